#include "ODBC/StatementAttributes.h"

#include <sqlext.h>

#include "Support/AttributeData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    bool StatementAttributes::IsValueSupported(SQLINTEGER in_attribute, const AttributeData& in_value)
    {
        // Every attribute checked here is an SQLULEN.
        switch (in_attribute)
        {
        case SQL_ATTR_CURSOR_TYPE:
            return SQL_CURSOR_FORWARD_ONLY == in_value.GetUIntNativeValue();
        case SQL_ATTR_CONCURRENCY:
            return SQL_CONCUR_READ_ONLY == in_value.GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SCROLLABLE:
            return SQL_NONSCROLLABLE == in_value.GetUIntNativeValue();
        case SQL_ATTR_CURSOR_SENSITIVITY:
            return SQL_INSENSITIVE == in_value.GetUIntNativeValue();
        case SQL_ATTR_USE_BOOKMARKS:
            return SQL_UB_OFF == in_value.GetUIntNativeValue();
        case SQL_ATTR_NOSCAN:
        case SQL_ATTR_ASYNC_ENABLE:
        case SQL_ATTR_RETRIEVE_DATA:
        case SQL_ATTR_ENABLE_AUTO_IPD:
        case SQL_ATTR_METADATA_ID:
            return in_value.GetUIntNativeValue() <= 1;
        default:
            return true;
        }
    }
}
}
