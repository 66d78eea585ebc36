/*
 * Reports an error in a SQL statement, in two families of constructors. One takes state, key, row
 * and column from an SESqlError; the other takes just a key and fills in a general error with -1
 * for row and column. Each family accepts no parameters, plain strings or localizable strings.
 */
#include "SQLEngine/SESqlErrorException.h"

#include "SQLEngine/SESqlError.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    SESqlErrorException::SESqlErrorException(const SESqlError& in_error) :
        SESqlEngineException(in_error.GetDiagState(), in_error.GetMsgKey(),
                             in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    SESqlErrorException::SESqlErrorException(const SESqlError& in_error,
                                             const std::vector<vireo_wstring>& in_msgParams) :
        SESqlEngineException(in_error.GetDiagState(), in_error.GetMsgKey(), in_msgParams,
                             in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    // The list is taken by value so that it can be moved into the diagnostic; a caller that passes
    // it with std::move avoids copying the strings.
    SESqlErrorException::SESqlErrorException(const SESqlError& in_error,
                                             std::vector<LocalizableString> in_msgParams) :
        SESqlEngineException(
            in_error.GetDiagState(),
            LocalizableDiagnostic(SQL_ENGINE_ERROR, in_error.GetMsgKey(), std::move(in_msgParams)),
            in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    // For errors with no known place in the statement. Where a position is known, the SESqlError
    // form has to be used, or it is lost.
    SESqlErrorException::SESqlErrorException(const vireo_wstring& in_msgKey) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, -1, -1)
    {
    }

    SESqlErrorException::SESqlErrorException(const vireo_wstring& in_msgKey,
                                             const std::vector<vireo_wstring>& in_msgParams) :
        SESqlEngineException(DIAG_GENERAL_ERROR, in_msgKey, in_msgParams, -1, -1)
    {
    }

    SESqlErrorException::SESqlErrorException(const vireo_wstring& in_msgKey,
                                             std::vector<LocalizableString> in_msgParams) :
        SESqlEngineException(DIAG_GENERAL_ERROR,
                             LocalizableDiagnostic(SQL_ENGINE_ERROR, in_msgKey,
                                                   std::move(in_msgParams)),
                             -1, -1)
    {
    }

    SESqlErrorException::~SESqlErrorException()
    {
    }
}
}
