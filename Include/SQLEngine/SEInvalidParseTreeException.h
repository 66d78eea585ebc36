#ifndef VIREO_SQLENGINE_SEINVALIDPARSETREEEXCEPTION_H
#define VIREO_SQLENGINE_SEINVALIDPARSETREEEXCEPTION_H

#include <vector>

#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    // "InvalidParseTree": the key of SEInvalidParseTreeException.
    extern const Support::vireo_wstring SE_EK_INVALID_PT;

    // A parse tree not shaped as its reader expects: a defect, reported as
    // DIAG_GENERAL_ERROR of component 4 without row or column. The engine
    // raises it with SE_EK_INVALID_PT and the site (SERaiseSite.h).
    class SEInvalidParseTreeException : public SESqlEngineException
    {
    public:
        SEInvalidParseTreeException(const Support::vireo_wstring& in_msgKey,
                                    const std::vector<Support::vireo_wstring>& in_msgParams);

        SEInvalidParseTreeException(const Support::vireo_wstring& in_msgKey,
                                    std::vector<Support::LocalizableString> in_msgParams);

        ~SEInvalidParseTreeException() override;
    };
}
}

#endif
