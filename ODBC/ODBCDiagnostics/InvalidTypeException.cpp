/*
 * Sits between ODBCInternalException and more specific type errors, passing message key and
 * parameters through, so that one handler can catch the whole group.
 */
#include "ODBC/InvalidTypeException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    InvalidTypeException::InvalidTypeException(const vireo_wstring& in_messageKey) :
        ODBCInternalException(in_messageKey)
    {
    }

    InvalidTypeException::InvalidTypeException(const vireo_wstring& in_messageKey,
                                               const std::vector<vireo_wstring>& in_parameters) :
        ODBCInternalException(in_messageKey, in_parameters)
    {
    }

    InvalidTypeException::~InvalidTypeException()
    {
    }
}
}
