/*
 * Defines a parser error with a message key and optional parameters, reported as a general error
 * in both forms, unlike PSParserException, whose parameterised form reports a syntax error.
 */
#include "SQLEngine/Parser/PSParserLogicException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    PSParserLogicException::PSParserLogicException(const vireo_wstring& in_msgKey) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, -1, -1)
    {
    }

    PSParserLogicException::PSParserLogicException(
        const vireo_wstring& in_msgKey, const std::vector<vireo_wstring>& in_msgParams) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, in_msgParams, -1, -1)
    {
    }

    PSParserLogicException::~PSParserLogicException()
    {
    }
}
}
