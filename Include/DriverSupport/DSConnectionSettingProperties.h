#ifndef VIREO_DRIVERSUPPORT_DSCONNECTIONSETTINGPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSCONNECTIONSETTINGPROPERTIES_H

#include <map>
#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // How the setting readers look a key up. Owned by whoever creates it and
    // only read by the readers.
    class DSConnectionSettingProperties
    {
    public:
        // Canonical key to the other names of the same setting, tried in list
        // order. Ordered by code units, so case-sensitive, unlike the
        // settings map: an alias registered for "Schema" is not found for
        // "schema".
        typedef std::map<Support::vireo_wstring, std::vector<Support::vireo_wstring>> AliasTable;

        DSConnectionSettingProperties() :
            m_useDriverWideConfigs(false),
            m_isDriverConfigTakePrecedence(false),
            m_throwOnInvalidValue(false)
        {
        }

        AliasTable m_aliasTable;

        // The driver-wide configurations are a second source.
        bool m_useDriverWideConfigs;

        // With m_useDriverWideConfigs, they are consulted first.
        bool m_isDriverConfigTakePrecedence;

        // A value the typed readers cannot convert raises instead of being
        // logged and ignored.
        bool m_throwOnInvalidValue;
    };
}
}

#endif
