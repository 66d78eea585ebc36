#ifndef VIREO_DRIVERIAMSUPPORT_IAMPROFILECONFIGLOADER_H
#define VIREO_DRIVERIAMSUPPORT_IAMPROFILECONFIGLOADER_H

#include <map>
#include <string>

#include "DriverIamSupport/IAMProfile.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The profiles of one file, by name. No lock: its owner serialises use.
    class IAMProfileConfigLoader
    {
    public:
        virtual ~IAMProfileConfigLoader();

        // Rebuilds the map from the source; true when it yields a profile.
        bool Load();

        // Writes the profiles; on success they become the map.
        bool PersistProfiles(const std::map<std::string, IAMProfile>& in_profiles);

        const std::map<std::string, IAMProfile>& GetProfiles() const
        {
            return m_profiles;
        }

    protected:
        virtual bool LoadInternal() = 0;

        // Writes nothing here.
        virtual bool PersistInternal(const std::map<std::string, IAMProfile>& in_profiles);

        std::map<std::string, IAMProfile> m_profiles;
    };
}
}

#endif
