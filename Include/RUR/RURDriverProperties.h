#ifndef VIREO_RUR_RURDRIVERPROPERTIES_H
#define VIREO_RUR_RURDRIVERPROPERTIES_H

#include <map>

#include "RUR/RURDriverPropertyKey.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Which SQLGetInfo information types the driver's properties answer.
    class RURDriverProperties
    {
    public:
        static RURDriverProperties& GetInstance();

        // True and out_key set when the type is mapped; otherwise out_key is
        // left as it was.
        bool MapDriverInfoKeyToRURDriverPropKey(vireo_int32 in_infoType,
                                                RURDriverPropertyKey& out_key) const;

    private:
        RURDriverProperties();

        std::map<vireo_int32, RURDriverPropertyKey> m_infoKeyMap;

        static RURDriverProperties s_instance;
    };
}
}

#endif
