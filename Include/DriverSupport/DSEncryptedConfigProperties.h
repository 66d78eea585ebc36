#ifndef VIREO_DRIVERSUPPORT_DSENCRYPTEDCONFIGPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSENCRYPTEDCONFIGPROPERTIES_H

#include <string>
#include <utility>

#include "DriverSupport/DSEncryptionProperties.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // One setting that may be given in clear or obfuscated, in and out of
    // DSConnectionUtils::ReadEncryptedConfigSetting.
    struct DSEncryptedConfigProperties
    {
        DSEncryptedConfigProperties(const DSEncryptionProperties& in_encryptionProperties,
                                    Support::vireo_wstring in_plainKey,
                                    Support::vireo_wstring in_aliasKey,
                                    Support::vireo_wstring in_encryptedKey, bool in_isRequired)
            : m_encryptionProperties(in_encryptionProperties),
              m_plainKey(std::move(in_plainKey)),
              m_aliasKey(std::move(in_aliasKey)),
              m_encryptedKey(std::move(in_encryptedKey)),
              m_isRequired(in_isRequired)
        {
        }

        DSEncryptionProperties m_encryptionProperties;
        Support::vireo_wstring m_plainKey;
        // Carried for the callers; the reader does not consult it.
        Support::vireo_wstring m_aliasKey;
        Support::vireo_wstring m_encryptedKey;
        // The result, UTF-8. A secret: never logged.
        std::string m_value;
        // The clear key is required when no obfuscated value is present.
        bool m_isRequired;
    };
}
}

#endif
