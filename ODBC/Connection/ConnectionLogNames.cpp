#include "ODBC/ConnectionLogNames.h"

#include <map>

#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/InfoTypeStrings.h"
#include "ODBC/ODBC4Constants.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const std::map<SQLINTEGER, const char*> s_connAttrStrings = {
            { SQL_ATTR_ACCESS_MODE, "SQL_ATTR_ACCESS_MODE" },
            { SQL_ATTR_ANSI_APP, "SQL_ATTR_ANSI_APP" },
            { SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, "SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE" },
            { SQL_ATTR_ASYNC_ENABLE, "SQL_ATTR_ASYNC_ENABLE" },
            { SQL_ATTR_AUTO_IPD, "SQL_ATTR_AUTO_IPD" },
            { SQL_ATTR_AUTOCOMMIT, "SQL_ATTR_AUTOCOMMIT" },
            { SQL_ATTR_CONNECTION_DEAD, "SQL_ATTR_CONNECTION_DEAD" },
            { SQL_ATTR_CONNECTION_TIMEOUT, "SQL_ATTR_CONNECTION_TIMEOUT" },
            { SQL_ATTR_CURRENT_CATALOG, "SQL_ATTR_CURRENT_CATALOG" },
            { SQL_ATTR_DISCONNECT_BEHAVIOR, "SQL_ATTR_DISCONNECT_BEHAVIOR" },
            { SQL_ATTR_ENLIST_IN_DTC, "SQL_ATTR_ENLIST_IN_DTC" },
            { SQL_ATTR_ENLIST_IN_XA, "SQL_ATTR_ENLIST_IN_XA" },
            { SQL_ATTR_LOGIN_TIMEOUT, "SQL_ATTR_LOGIN_TIMEOUT" },
            { SQL_ATTR_METADATA_ID, "SQL_ATTR_METADATA_ID" },
            { SQL_ATTR_MAX_ROWS, "SQL_ATTR_MAX_ROWS" },
            { SQL_ATTR_PACKET_SIZE, "SQL_ATTR_PACKET_SIZE" },
            { SQL_ATTR_RESET_CONNECTION, "SQL_ATTR_RESET_CONNECTION" },
            { SQL_ATTR_QUIET_MODE, "SQL_ATTR_QUIET_MODE" },
            { SQL_ATTR_QUERY_TIMEOUT, "SQL_ATTR_QUERY_TIMEOUT" },
            { SQL_ATTR_TXN_ISOLATION, "SQL_ATTR_TXN_ISOLATION" },
            { SQL_ATTR_TRANSLATE_LIB, "SQL_ATTR_TRANSLATE_LIB" },
            { SQL_ATTR_TRANSLATE_OPTION, "SQL_ATTR_TRANSLATE_OPTION" },
            { SQL_ATTR_CREDENTIALS, "SQL_ATTR_CREDENTIALS" },
            { SQL_ATTR_REFRESH_CONNECTION, "SQL_ATTR_REFRESH_CONNECTION" }
        };

    }

    const char* ConnectionLogNames::GetAttributeName(SQLINTEGER in_attribute)
    {
        const auto found = s_connAttrStrings.find(in_attribute);
        return (s_connAttrStrings.end() == found) ? "Unknown Attribute" : found->second;
    }

    const char* ConnectionLogNames::GetInfoTypeName(SQLUSMALLINT in_infoType)
    {
        const char* const name = InfoTypeStrings::Find(in_infoType);
        return (nullptr == name) ? "Unknown InfoType" : name;
    }

    std::size_t ConnectionLogNames::GetNumAttributeNames()
    {
        return s_connAttrStrings.size();
    }

    std::size_t ConnectionLogNames::GetNumInfoTypeNames()
    {
        return InfoTypeStrings::GetCount();
    }
}
}
