#ifndef VIREO_SQLENGINE_PSPARSEREXCEPTION_H
#define VIREO_SQLENGINE_PSPARSEREXCEPTION_H

#include <vector>

#include "SQLEngine/Parser/PSErrorInfo.h"
#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    // A statement the parser refuses ("ParsingFailure", an interval precision
    // out of range), with a copy of the parse's error record. With parameters
    // it reports 42000, without them HY000; component 4, no row or column.
    class PSParserException : public SESqlEngineException
    {
    public:
        PSParserException(PSErrorInfo& in_errorInfo, const Support::vireo_wstring& in_msgKey);

        PSParserException(PSErrorInfo& in_errorInfo, const Support::vireo_wstring& in_msgKey,
                          const std::vector<Support::vireo_wstring>& in_msgParams);

        ~PSParserException() override;

        PSErrorInfo& GetErrorInfo()
        {
            return m_errorInfo;
        }

        const PSErrorInfo& GetErrorInfo() const
        {
            return m_errorInfo;
        }

    private:
        PSErrorInfo m_errorInfo;
    };
}
}

#endif
