#ifndef VIREO_SQLENGINE_SEINVALIDOPERATIONEXCEPTION_H
#define VIREO_SQLENGINE_SEINVALIDOPERATIONEXCEPTION_H

#include <vector>

#include "Support/InvalidOperationException.h"

namespace Vireo
{
namespace SQLEngine
{
    // An operation the object does not support (a leaf asked for a child, a
    // node asked for a value of another kind): a defect, reported as
    // DIAG_GENERAL_ERROR of component 3 without row or column. The engine
    // raises it with VE_EK_INVALID_OPR and the site (SERaiseSite.h).
    class SEInvalidOperationException : public Support::InvalidOperationException
    {
    public:
        SEInvalidOperationException(const Support::vireo_wstring& in_msgKey,
                                    const std::vector<Support::vireo_wstring>& in_msgParams);

        SEInvalidOperationException(const Support::vireo_wstring& in_msgKey,
                                    std::vector<Support::LocalizableString> in_msgParams);

        ~SEInvalidOperationException() override;
    };
}
}

#endif
