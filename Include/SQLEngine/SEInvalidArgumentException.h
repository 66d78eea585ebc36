#ifndef VIREO_SQLENGINE_SEINVALIDARGUMENTEXCEPTION_H
#define VIREO_SQLENGINE_SEINVALIDARGUMENTEXCEPTION_H

#include <vector>

#include "Support/InvalidArgumentException.h"

namespace Vireo
{
namespace SQLEngine
{
    // An engine function called with an argument it does not accept: a defect,
    // reported as DIAG_GENERAL_ERROR without row or column. The engine raises
    // it with VE_EK_INVALID_ARG and the site (SERaiseSite.h).
    class SEInvalidArgumentException : public Support::InvalidArgumentException
    {
    public:
        // Component 3, where the support layer keeps the key's text.
        SEInvalidArgumentException(const Support::vireo_wstring& in_msgKey,
                                   const std::vector<Support::vireo_wstring>& in_msgParams);

        // Component 4, the engine's own message file.
        SEInvalidArgumentException(const Support::vireo_wstring& in_msgKey,
                                   std::vector<Support::LocalizableString> in_msgParams);

        ~SEInvalidArgumentException() override;
    };
}
}

#endif
