#ifndef VIREO_DRIVERSUPPORT_DSUIDPWDPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSUIDPWDPROPERTIES_H

#include "DriverSupport/DSEncryptionProperties.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // Which keys carry a user name, a clear and an obfuscated password, and how
    // the obfuscated one is decoded.
    struct DSUidPwdProperties
    {
        // in_isRequired sets both required flags. in_fallback (may be null) is
        // not owned and must outlive these properties.
        DSUidPwdProperties(const DSEncryptionProperties& in_encryptionProperties,
                           Support::vireo_wstring in_uidKey, Support::vireo_wstring in_pwdKey,
                           Support::vireo_wstring in_encryptedPwdKey, bool in_isRequired,
                           Support::vireo_wstring in_keyPrefix,
                           const DSUidPwdProperties* in_fallback);

        // The prefixed key names, as they are looked up.
        Support::vireo_wstring GetUidKey() const;
        Support::vireo_wstring GetPwdKey() const;
        Support::vireo_wstring GetEncryptedPwdKey() const;

        DSEncryptionProperties m_encryptionProperties;
        Support::vireo_wstring m_uidKey;
        Support::vireo_wstring m_pwdKey;
        Support::vireo_wstring m_encryptedPwdKey;
        // Put in front of each of the three key names.
        Support::vireo_wstring m_keyPrefix;
        // A second key set, tried when this one gives nothing.
        const DSUidPwdProperties* m_fallback;
        bool m_isUidRequired;
        bool m_isPwdRequired;
    };
}
}

#endif
