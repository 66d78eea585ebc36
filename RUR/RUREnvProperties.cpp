#include "RUR/RUREnvProperties.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/PropertyKeyLookup.h"

namespace Vireo
{
namespace RUR
{
    RUREnvProperties RUREnvProperties::s_instance;

    RUREnvProperties::RUREnvProperties() :
        m_attrKeyMap{ { SQL_ATTR_OUTPUT_NTS, RUR_ENV_OUTPUT_NTS },
                      { SQL_ATTR_ODBC_VERSION, RUR_ENV_ODBC_VERSION },
                      { ENV_ATTR_APPLICATION_KEY, RUR_ENV_APPLICATION_KEY },
                      { ENV_ATTR_PRIVATE_DRIVER_LOCATION, RUR_ENV_PRIVATE_DRIVER_LOCATION } },
        m_infoKeyMap{ { SQL_MAX_DRIVER_CONNECTIONS, RUR_ENV_MAX_DRIVER_CONNECTIONS } }
    {
    }

    RUREnvProperties& RUREnvProperties::GetInstance()
    {
        return s_instance;
    }

    bool RUREnvProperties::MapEnvAttrKeyToRUREnvPropKey(vireo_int32 in_attribute,
                                                        RUREnvPropertyKey& out_key) const
    {
        return LookupPropertyKey(m_attrKeyMap, in_attribute, out_key);
    }

    bool RUREnvProperties::MapEnvInfoKeyToRUREnvPropKey(vireo_int32 in_infoType,
                                                        RUREnvPropertyKey& out_key) const
    {
        return LookupPropertyKey(m_infoKeyMap, in_infoType, out_key);
    }
}
}
