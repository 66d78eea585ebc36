/*
 * Fixes the diagnostic state at DIAG_GENERAL_ERROR for each way of building the exception and
 * passes -1 for both trailing arguments, so a caller chooses just the message.
 */
#include "ODBC/ODBCInternalException.h"

#include <utility>

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ODBCInternalException::ODBCInternalException(const vireo_wstring& in_messageKey) :
        ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, in_messageKey, -1, -1)
    {
    }

    ODBCInternalException::ODBCInternalException(const vireo_wstring& in_messageKey,
                                                 const std::vector<vireo_wstring>& in_parameters) :
        ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, in_messageKey, in_parameters, -1, -1)
    {
    }

    // Taken by value and then moved, so a diagnostic passed as a temporary need not be copied on
    // its way to the base class.
    ODBCInternalException::ODBCInternalException(LocalizableDiagnostic in_diagnostic) :
        ErrorException(DIAG_GENERAL_ERROR, std::move(in_diagnostic), -1, -1)
    {
    }

    ODBCInternalException::~ODBCInternalException()
    {
    }
}
}
