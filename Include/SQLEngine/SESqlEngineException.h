#ifndef VIREO_SQLENGINE_SESQLENGINEEXCEPTION_H
#define VIREO_SQLENGINE_SESQLENGINEEXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the engine's own exceptions: an ErrorException of the SQL
    // engine's message component (4). Row and column -1 mean none.
    class SESqlEngineException : public Support::ErrorException
    {
    public:
        // A preformatted message; the bool only selects this form.
        SESqlEngineException(bool in_isPreformatted, Support::DiagState in_stateKey,
                             int in_nativeErrorCode, const Support::vireo_wstring& in_messageText,
                             vireo_int32 in_rowNum, vireo_int32 in_colNum);

        SESqlEngineException(Support::DiagState in_stateKey, const Support::vireo_wstring& in_msgKey,
                             vireo_int32 in_rowNum, vireo_int32 in_colNum);

        SESqlEngineException(Support::DiagState in_stateKey, const Support::vireo_wstring& in_msgKey,
                             const std::vector<Support::vireo_wstring>& in_msgParams,
                             vireo_int32 in_rowNum, vireo_int32 in_colNum);

        SESqlEngineException(Support::DiagState in_stateKey,
                             const Support::LocalizableDiagnostic& in_diagnostic,
                             vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~SESqlEngineException() override;
    };
}
}

#endif
