/*
 * Forwards its message key and optional parameters to InvalidTypeException unchanged; what it adds
 * is a type of its own, which handlers can tell from its siblings.
 */
#include "ODBC/InvalidSQLTypeException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    InvalidSQLTypeException::InvalidSQLTypeException(const vireo_wstring& in_messageKey) :
        InvalidTypeException(in_messageKey)
    {
    }

    InvalidSQLTypeException::InvalidSQLTypeException(const vireo_wstring& in_messageKey,
                                                     const std::vector<vireo_wstring>& in_parameters) :
        InvalidTypeException(in_messageKey, in_parameters)
    {
    }

    InvalidSQLTypeException::~InvalidSQLTypeException()
    {
    }
}
}
