#ifndef VIREO_RUR_RURENVPROPERTIES_H
#define VIREO_RUR_RURENVPROPERTIES_H

#include <map>

#include "RUR/RUREnvPropertyKey.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Environment attributes that the driver-manager headers do not name.
    const vireo_int32 ENV_ATTR_APPLICATION_KEY = 203;
    const vireo_int32 ENV_ATTR_PRIVATE_DRIVER_LOCATION = 204;

    // Which environment attributes and information types the environment's
    // properties hold.
    class RUREnvProperties
    {
    public:
        static RUREnvProperties& GetInstance();

        // True and out_key set when the code is mapped; otherwise out_key is
        // left as it was.
        bool MapEnvAttrKeyToRUREnvPropKey(vireo_int32 in_attribute,
                                          RUREnvPropertyKey& out_key) const;
        bool MapEnvInfoKeyToRUREnvPropKey(vireo_int32 in_infoType,
                                          RUREnvPropertyKey& out_key) const;

    private:
        RUREnvProperties();

        std::map<vireo_int32, RUREnvPropertyKey> m_attrKeyMap;
        std::map<vireo_int32, RUREnvPropertyKey> m_infoKeyMap;

        static RUREnvProperties s_instance;
    };
}
}

#endif
