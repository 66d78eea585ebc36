#ifndef VIREO_SQLENGINE_PSPARSERLOGICEXCEPTION_H
#define VIREO_SQLENGINE_PSPARSERLOGICEXCEPTION_H

#include <vector>

#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    // A parser failure that is not the statement's fault ("LexerScannerInitFail",
    // "UknownParsingFailure"): HY000 of component 4, no row or column.
    class PSParserLogicException : public SESqlEngineException
    {
    public:
        explicit PSParserLogicException(const Support::vireo_wstring& in_msgKey);

        PSParserLogicException(const Support::vireo_wstring& in_msgKey,
                               const std::vector<Support::vireo_wstring>& in_msgParams);

        ~PSParserLogicException() override;
    };
}
}

#endif
