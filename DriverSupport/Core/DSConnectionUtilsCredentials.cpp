#include "DriverSupport/DSConnectionUtils.h"

#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSEncryptionUtils.h"
#include "RUR/RURConnection.h"
#include "RUR/RURExceptionUtilities.h"
#include "Support/ILogger.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const CREDENTIALS_CLASS = "DSConnectionUtils";

        // The fallback's key, or a null string (no alias) without a fallback.
        template <typename KeyOf>
        vireo_wstring FallbackKey(const DSUidPwdProperties& in_properties, KeyOf in_keyOf)
        {
            return (nullptr == in_properties.m_fallback) ? vireo_wstring()
                                                         : in_keyOf(*in_properties.m_fallback);
        }

        // The built-in key set: "UID", "PWD" and "EncryptedPWD", both required,
        // no prefix, no fallback.
        DSUidPwdProperties DefaultUidPwdProperties(const unsigned char* in_key,
                                                   const unsigned char* in_salt)
        {
            DSEncryptionProperties encryption;
            encryption.m_key = in_key;
            encryption.m_salt = in_salt;
            encryption.m_keyLength = (nullptr == in_key) ? 0 : 32;
            return DSUidPwdProperties(encryption, vireo_wstring(L"UID"), vireo_wstring(L"PWD"),
                                      vireo_wstring(L"EncryptedPWD"), true, vireo_wstring(L""),
                                      nullptr);
        }

        // An empty required user name or password counts as not given, as
        // an empty value of any key does: the required setting's refusal.
        void RefuseEmptyRequired(bool in_isRequired, const std::string& in_value, const vireo_wstring& in_key)
        {
            if (in_isRequired && in_value.empty())
            {
                RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(in_key);
            }
        }

        // One key set's password, read through ReadEncryptedConfigSetting.
        bool ReadPassword(const RURConnSettingRequestMap& in_settings,
                          const DSUidPwdProperties& in_keys,
                          const DSEncryptionProperties& in_encryption, bool in_isRequired,
                          DSUidPwdSettings& io_settings, ILogger* in_logger,
                          const DSConnectionSettingProperties& in_lookup)
        {
            DSEncryptedConfigProperties password(in_encryption, in_keys.GetPwdKey(),
                                                 vireo_wstring(L""), in_keys.GetEncryptedPwdKey(),
                                                 in_isRequired);
            if (!DSConnectionUtils::ReadEncryptedConfigSetting(in_settings, password, in_logger,
                                                               in_lookup))
            {
                return false;
            }
            io_settings.m_pwd.swap(password.m_value);
            return true;
        }
    }

    void DSConnectionUtils::ReadUidPwdConnectionSettings(
        const RURConnSettingRequestMap& in_settings, DSUidPwdSettings& out_settings,
        ILogger* in_logger, const DSUidPwdProperties& in_properties,
        const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, CREDENTIALS_CLASS,
                                        "ReadUidPwdConnectionSettings");
        ReadUTF8StringSetting(in_properties.GetUidKey(), in_settings, out_settings.m_uid,
                              in_properties.m_isUidRequired, in_logger, in_lookup,
                              FallbackKey(in_properties, [](const DSUidPwdProperties& in_keys)
                                          { return in_keys.GetUidKey(); }));
        RefuseEmptyRequired(in_properties.m_isUidRequired, out_settings.m_uid, in_properties.GetUidKey());

        const DSUidPwdProperties* fallback = in_properties.m_fallback;
        if (nullptr == fallback)
        {
            ReadPassword(in_settings, in_properties, in_properties.m_encryptionProperties,
                         in_properties.m_isPwdRequired, out_settings, in_logger, in_lookup);
            RefuseEmptyRequired(in_properties.m_isPwdRequired, out_settings.m_pwd, in_properties.GetPwdKey());
            return;
        }
        // With a fallback, a required password is missing only when neither
        // key set gives one; the error still names this set's key.
        if ((ReadPassword(in_settings, in_properties, in_properties.m_encryptionProperties, false,
                          out_settings, in_logger, in_lookup) &&
             !out_settings.m_pwd.empty()) ||
            (ReadPassword(in_settings, *fallback, in_properties.m_encryptionProperties, false,
                          out_settings, in_logger, in_lookup) &&
             !out_settings.m_pwd.empty()))
        {
            return;
        }
        if (in_properties.m_isPwdRequired)
        {
            RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(
                in_properties.GetPwdKey());
        }
    }

    void DSConnectionUtils::ReadUidPwdConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnection&, DSUidPwdSettings& out_settings,
        ILogger* in_logger, const DSUidPwdProperties& in_properties,
        const DSConnectionSettingProperties& in_lookup)
    {
        ReadUidPwdConnectionSettings(in_settings, out_settings, in_logger, in_properties, in_lookup);
    }

    void DSConnectionUtils::ReadUidPwdConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnection&, DSUidPwdSettings& out_settings,
        ILogger* in_logger, const unsigned char* in_key, const unsigned char* in_salt)
    {
        ReadUidPwdConnectionSettings(in_settings, out_settings, in_logger,
                                     DefaultUidPwdProperties(in_key, in_salt),
                                     DSConnectionSettingProperties());
    }

    void DSConnectionUtils::UpdateUidPwdConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnSettingResponseMap& io_neededSettings,
        const DSUidPwdProperties& in_properties, ILogger* in_logger,
        const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, CREDENTIALS_CLASS,
                                        "UpdateUidPwdConnectionSettings");
        // An empty user name or password is still needed: it counts as not
        // given, so that the connect asks for it (28000, "CredentialMissing")
        // instead of sending requests that no secret signs.
        if (in_properties.m_isUidRequired)
        {
            VerifyRequiredSetting(in_properties.GetUidKey(), in_settings, io_neededSettings,
                                  in_logger, in_lookup,
                                  FallbackKey(in_properties, [](const DSUidPwdProperties& in_keys)
                                              { return in_keys.GetUidKey(); }),
                                  false);
        }
        else
        {
            RURConnection::VerifyOptionalSetting(in_properties.GetUidKey(), in_settings,
                                                 io_neededSettings, true);
        }

        if (in_properties.m_isPwdRequired)
        {
            vireo_wstring encrypted;
            if (!ReadSetting(in_properties.GetEncryptedPwdKey(), in_settings, encrypted, in_logger,
                             false, in_lookup,
                             FallbackKey(in_properties, [](const DSUidPwdProperties& in_keys)
                                         { return in_keys.GetEncryptedPwdKey(); })) ||
                encrypted.IsEmpty())
            {
                VerifyRequiredSetting(in_properties.GetPwdKey(), in_settings, io_neededSettings,
                                      in_logger, in_lookup,
                                      FallbackKey(in_properties, [](const DSUidPwdProperties& in_keys)
                                                  { return in_keys.GetPwdKey(); }),
                                      false);
                return;
            }
        }
        RURConnection::VerifyOptionalSetting(in_properties.GetPwdKey(), in_settings,
                                             io_neededSettings, true);
    }

    void DSConnectionUtils::UpdateUidPwdConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnSettingResponseMap& io_neededSettings,
        ILogger* in_logger)
    {
        UpdateUidPwdConnectionSettings(in_settings, io_neededSettings,
                                       DefaultUidPwdProperties(nullptr, nullptr), in_logger,
                                       DSConnectionSettingProperties());
    }

    bool DSConnectionUtils::ReadEncryptedConfigSetting(
        const RURConnSettingRequestMap& in_settings, DSEncryptedConfigProperties& io_properties,
        ILogger* in_logger, const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, CREDENTIALS_CLASS,
                                        "ReadEncryptedConfigSetting");
        std::string obfuscated;
        // An empty obfuscated value counts as not given.
        if (!ReadUTF8StringSetting(io_properties.m_encryptedKey, in_settings, obfuscated, false,
                                   in_logger, in_lookup, vireo_wstring()) ||
            obfuscated.empty())
        {
            return ReadUTF8StringSetting(io_properties.m_plainKey, in_settings,
                                         io_properties.m_value, io_properties.m_isRequired,
                                         in_logger, in_lookup, vireo_wstring());
        }
        // A clear value beside the obfuscated one wins; the obfuscated one is
        // then not decoded at all, even when it is malformed.
        if (!ReadUTF8StringSetting(io_properties.m_plainKey, in_settings, io_properties.m_value,
                                   false, in_logger, in_lookup, vireo_wstring()))
        {
            DSEncryptionUtils::DecryptFromHex(obfuscated, io_properties.m_value,
                                              io_properties.m_encryptionProperties);
        }
        return true;
    }

    vireo_wstring DSConnectionUtils::GetDelegationUID(
        ILogger* in_logger, const RURConnSettingRequestMap& in_settings,
        const DSConnectionSettingProperties& in_lookup,
        vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, CREDENTIALS_CLASS,
                                        "GetDelegationUID");
        vireo_wstring identity;
        if (!ReadSetting(vireo_wstring(L"DelegationUID"), in_settings, identity, in_logger, false,
                         in_lookup, vireo_wstring()))
        {
            return vireo_wstring(L"");
        }
        vireo_wstring caseRule;
        if (!ReadSetting(vireo_wstring(L"DelegationUserIDCase"), in_settings, caseRule, in_logger,
                         false, in_lookup, vireo_wstring()))
        {
            return identity;
        }
        vireo_wstring locale(L"0");
        ReadSetting(vireo_wstring(L"DelegationUserIDLocale"), in_settings, locale, in_logger, false,
                    in_lookup, vireo_wstring());
        caseRule.Trim();
        const vireo_wstring::Locale mapping = locale.IsEqual(vireo_wstring(L"0"), true)
                                                  ? vireo_wstring::US_LOCALE
                                                  : vireo_wstring::DEFAULT_LOCALE;
        if (caseRule.IsEqual(vireo_wstring(L"Upper"), in_behaviour))
        {
            identity.ToUpper(mapping);
        }
        else if (caseRule.IsEqual(vireo_wstring(L"Lower"), in_behaviour))
        {
            identity.ToLower(mapping);
        }
        return identity;
    }
}
}
