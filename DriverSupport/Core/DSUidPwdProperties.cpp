#include "DriverSupport/DSUidPwdProperties.h"

#include <utility>

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    DSUidPwdProperties::DSUidPwdProperties(const DSEncryptionProperties& in_encryptionProperties,
                                           vireo_wstring in_uidKey, vireo_wstring in_pwdKey,
                                           vireo_wstring in_encryptedPwdKey, bool in_isRequired,
                                           vireo_wstring in_keyPrefix,
                                           const DSUidPwdProperties* in_fallback)
        : m_encryptionProperties(in_encryptionProperties),
          m_uidKey(std::move(in_uidKey)),
          m_pwdKey(std::move(in_pwdKey)),
          m_encryptedPwdKey(std::move(in_encryptedPwdKey)),
          m_keyPrefix(std::move(in_keyPrefix)),
          m_fallback(in_fallback),
          m_isUidRequired(in_isRequired),
          m_isPwdRequired(in_isRequired)
    {
    }

    vireo_wstring DSUidPwdProperties::GetUidKey() const
    {
        return m_keyPrefix + m_uidKey;
    }

    vireo_wstring DSUidPwdProperties::GetPwdKey() const
    {
        return m_keyPrefix + m_pwdKey;
    }

    vireo_wstring DSUidPwdProperties::GetEncryptedPwdKey() const
    {
        return m_keyPrefix + m_encryptedPwdKey;
    }
}
}
