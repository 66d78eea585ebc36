/*
 * Base of the SQL engine's exceptions, passing state, message and position on to ErrorException.
 * The constructors differ in where the message comes from: a finished text, a key with or without
 * parameters, or a complete diagnostic.
 */
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // Takes the text and the native error code directly, without a message key or component.
    SESqlEngineException::SESqlEngineException(bool in_isPreformatted, DiagState in_stateKey,
                                               int in_nativeErrorCode,
                                               const vireo_wstring& in_messageText,
                                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_isPreformatted, in_stateKey, in_nativeErrorCode, in_messageText,
                       in_rowNum, in_colNum)
    {
    }

    // For messages without parameters. SQL_ENGINE_ERROR is supplied here, so callers pass only the
    // key.
    SESqlEngineException::SESqlEngineException(DiagState in_stateKey,
                                               const vireo_wstring& in_msgKey,
                                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, SQL_ENGINE_ERROR, in_msgKey, in_rowNum, in_colNum)
    {
    }

    SESqlEngineException::SESqlEngineException(DiagState in_stateKey,
                                               const vireo_wstring& in_msgKey,
                                               const std::vector<vireo_wstring>& in_msgParams,
                                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, SQL_ENGINE_ERROR, in_msgKey, in_msgParams, in_rowNum,
                       in_colNum)
    {
    }

    // The component is whatever the diagnostic was built with. Derived classes that come this way
    // with localizable parameters have to name SQL_ENGINE_ERROR themselves.
    SESqlEngineException::SESqlEngineException(DiagState in_stateKey,
                                               const LocalizableDiagnostic& in_diagnostic,
                                               vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        ErrorException(in_stateKey, in_diagnostic, in_rowNum, in_colNum)
    {
    }

    SESqlEngineException::~SESqlEngineException()
    {
    }
}
}
