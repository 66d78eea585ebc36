/*
 * Carries a message key and optional parameters to ODBCInternalException, and thereby takes on the
 * general error state that its base class sets.
 */
#include "ODBC/NoDataException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    NoDataException::NoDataException(const vireo_wstring& in_messageKey) :
        ODBCInternalException(in_messageKey)
    {
    }

    NoDataException::NoDataException(const vireo_wstring& in_messageKey,
                                     const std::vector<vireo_wstring>& in_parameters) :
        ODBCInternalException(in_messageKey, in_parameters)
    {
    }

    NoDataException::~NoDataException()
    {
    }
}
}
