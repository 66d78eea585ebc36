#ifndef VIREO_ODBC_STATEMENTATTRIBUTES_H
#define VIREO_ODBC_STATEMENTATTRIBUTES_H

#include <sql.h>

#include "ODBC/Attributes.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
}

namespace ODBC
{
    // The attribute store of a statement. So far it holds the value check
    // that the connection's store shares for statement attributes set on the
    // connection.
    class StatementAttributes : public Attributes
    {
    public:
        // Only forward-only, read-only, non-scrollable, insensitive cursors
        // without bookmarks; the switches accept 0 and 1; every other id any
        // value.
        static bool IsValueSupported(SQLINTEGER in_attribute, const Support::AttributeData& in_value);
    };
}
}

#endif
