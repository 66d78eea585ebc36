/*
 * Defines the parser error that carries the error info of the failure besides its message; the
 * constructor used decides the diagnostic state.
 */
#include "SQLEngine/Parser/PSParserException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    PSParserException::PSParserException(PSErrorInfo& in_errorInfo,
                                         const vireo_wstring& in_msgKey) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, -1, -1), m_errorInfo(in_errorInfo)
    {
    }

    // With message parameters the error counts as a syntax or access violation, without them as a
    // general error.
    PSParserException::PSParserException(PSErrorInfo& in_errorInfo,
                                         const vireo_wstring& in_msgKey,
                                         const std::vector<vireo_wstring>& in_msgParams) :
        SESqlEngineException(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, in_msgKey, in_msgParams, -1,
                             -1),
        m_errorInfo(in_errorInfo)
    {
    }

    PSParserException::~PSParserException()
    {
    }
}
}
