#include "RUR/RURDriverProperties.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/PropertyKeyLookup.h"

namespace Vireo
{
namespace RUR
{
    RURDriverProperties RURDriverProperties::s_instance;

    RURDriverProperties::RURDriverProperties() :
        m_infoKeyMap{ { SQL_ACTIVE_ENVIRONMENTS, RUR_DRIVER_ACTIVE_ENVIRONMENTS },
                      { SQL_ASYNC_DBC_FUNCTIONS, RUR_DRIVER_ASYNC_DBC_FUNCTIONS },
                      { SQL_ASYNC_MODE, RUR_DRIVER_ASYNC_MODE },
                      { SQL_DRIVER_ODBC_VER, RUR_DRIVER_DRIVER_ODBC_VER },
                      { SQL_FILE_USAGE, RUR_DRIVER_FILE_USAGE },
                      { SQL_ODBC_INTERFACE_CONFORMANCE, RUR_DRIVER_ODBC_INTERFACE_CONFORMANCE },
                      { SQL_STANDARD_CLI_CONFORMANCE, RUR_DRIVER_STANDARD_CLI_CONFORMANCE },
                      { SQL_XOPEN_CLI_YEAR, RUR_DRIVER_XOPEN_CLI_YEAR } }
    {
    }

    RURDriverProperties& RURDriverProperties::GetInstance()
    {
        return s_instance;
    }

    bool RURDriverProperties::MapDriverInfoKeyToRURDriverPropKey(vireo_int32 in_infoType,
                                                                 RURDriverPropertyKey& out_key) const
    {
        return LookupPropertyKey(m_infoKeyMap, in_infoType, out_key);
    }
}
}
