#ifndef VIREO_DRIVERIAMSUPPORT_IAMCONFIGFILEPROFILECONFIGLOADER_H
#define VIREO_DRIVERIAMSUPPORT_IAMCONFIGFILEPROFILECONFIGLOADER_H

#include <string>

#include "DriverIamSupport/IAMProfileConfigLoader.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // One file of the INI-like AWS format. Reading: "[name]" headers ("profile "
    // removed anywhere in the name), "key = value" lines (keys lower-cased),
    // no comment syntax, lines under 3 characters skipped, a repeated section
    // replacing the earlier one. Key lines under a header whose name is empty
    // are dropped until the next named header. A missing file yields nothing.
    class IAMConfigFileProfileConfigLoader : public IAMProfileConfigLoader
    {
    public:
        // in_useProfilePrefix: headers are written as "[profile name]". No file access.
        IAMConfigFileProfileConfigLoader(const std::string& in_fileName, bool in_useProfilePrefix);

        ~IAMConfigFileProfileConfigLoader() override;

    protected:
        bool LoadInternal() override;

        // Replaces the file: per profile in name order the header, the key id
        // and secret, the token, region, role, credential source and source
        // profile when non-empty, then an empty line.
        bool PersistInternal(const std::map<std::string, IAMProfile>& in_profiles) override;

    private:
        std::string m_fileName;
        bool m_useProfilePrefix;
    };
}
}

#endif
