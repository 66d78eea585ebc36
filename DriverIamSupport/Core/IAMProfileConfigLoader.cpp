#include "DriverIamSupport/IAMProfileConfigLoader.h"

namespace Vireo
{
namespace DriverIamSupport
{
    IAMProfileConfigLoader::~IAMProfileConfigLoader() = default;

    bool IAMProfileConfigLoader::Load()
    {
        return LoadInternal();
    }

    bool IAMProfileConfigLoader::PersistProfiles(const std::map<std::string, IAMProfile>& in_profiles)
    {
        if (!PersistInternal(in_profiles))
        {
            return false;
        }
        m_profiles = in_profiles;
        return true;
    }

    bool IAMProfileConfigLoader::PersistInternal(const std::map<std::string, IAMProfile>&)
    {
        return false;
    }
}
}
