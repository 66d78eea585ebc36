#include "DriverSupport/DSConnectionUtils.h"

#include <openssl/crypto.h>

#include <cstring>
#include <iterator>

#include "DriverSupport/DSConstants.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/SettingValueMask.h"
#include "Support/vireo_string.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const LOGGING_CLASS = "DSConnectionUtils";
        const char* const MASKED_VALUE = "*****";

        const char* const BLURRED_KEYS[] = {
            "PWD",
            "PASSWORD",
            "ProxyPWD",
            "ClientPrivateKeyPWD",
            "KerberosPassword",
            "SessionToken",
            "client_secret",
            "access_token",
            "web_identity_token",
            "EncryptedPWD",
            "ProxyEncryptedPWD",
            "ProxyPassword",
        };

        const char* const SECRET_WORDS[] = { "pwd", "password", "secret", "token" };

        // The separators of a user-agent token; space and tab close the list.
        const char USER_AGENT_SEPARATORS[] = "()<>@,;:\\\"/[]?={} \t";

        std::string AsciiLower(const std::string& in_text)
        {
            std::string lower(in_text);
            for (char& c : lower)
            {
                if (('A' <= c) && (c <= 'Z'))
                {
                    c = static_cast<char>(c - 'A' + 'a');
                }
            }
            return lower;
        }

        bool IsMasked(const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_extraKeys,
                      vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
        {
            if (DSConnectionUtils::IsSensitiveKey(in_key))
            {
                return true;
            }
            for (const vireo_wstring& extra : in_extraKeys)
            {
                if (in_key.IsEqual(extra, in_behaviour))
                {
                    return true;
                }
            }
            return false;
        }

        void LogEachSetting(ILogger* in_logger, const char* in_function,
                            const RURConnSettingRequestMap& in_settings,
                            const std::vector<vireo_wstring>& in_extraKeys,
                            vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
        {
            if (!Impl::WillLogOrTr4ce(in_logger, LOG_DEBUG))
            {
                return;
            }
            for (const RURConnSettingRequestMap::value_type& entry : in_settings)
            {
                const std::string value =
                    IsMasked(entry.first, in_extraKeys, in_behaviour)
                        ? std::string(MASKED_VALUE)
                        : SettingValueMask::ForLog(entry.first, entry.second.GetWStringValue().GetAsUTF8());
                DEBUG_LOG(in_logger, DS_LOG_COMPONENT, LOGGING_CLASS, in_function, "%s: %s",
                          SettingValueMask::KeyForLog(entry.first).c_str(), value.c_str());
            }
        }

        bool IsTokenCharacter(char in_char)
        {
            return (static_cast<signed char>(in_char) > 31) &&
                   (nullptr ==
                    memchr(USER_AGENT_SEPARATORS, in_char, sizeof(USER_AGENT_SEPARATORS) - 1));
        }

        [[noreturn]] void ThrowUserAgentError(const char* in_key, const char* in_character)
        {
            std::vector<vireo_wstring> parameters;
            if (nullptr != in_character)
            {
                parameters.push_back(vireo_wstring::CreateFromUTF8(std::string(in_character, 1)));
            }
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, DS_ERROR_COMPONENT_ID,
                                       vireo_wstring::CreateFromUTF8(in_key), parameters));
        }

        void CheckToken(const std::string& in_token, bool in_hadSlash, const char* in_emptyKey,
                        const char* in_invalidKey)
        {
            if (in_token.empty())
            {
                if (in_hadSlash)
                {
                    ThrowUserAgentError(in_emptyKey, nullptr);
                }
                return;
            }
            for (const char& c : in_token)
            {
                if (!IsTokenCharacter(c))
                {
                    ThrowUserAgentError(in_invalidKey, &c);
                }
            }
        }

        // Between the first "(" and the last ")": comments closed by ")" and
        // separated by spaces only.
        void CheckComments(const std::string& in_comment)
        {
            const char* const invalidKey = "InvalidCharacterInUserAgentComment";
            if ((in_comment.size() < 2) || (')' != in_comment.back()))
            {
                ThrowUserAgentError("UserAgentCommentNotEnclosedInParen", nullptr);
            }
            bool isInComment = true;
            for (size_t i = 1; i + 1 < in_comment.size(); ++i)
            {
                const char& c = in_comment[i];
                if (isInComment)
                {
                    if ((static_cast<unsigned char>(c) < 32) || ('(' == c))
                    {
                        ThrowUserAgentError(invalidKey, &c);
                    }
                    isInComment = (')' != c);
                }
                else if ('(' == c)
                {
                    isInComment = true;
                }
                else if (' ' != c)
                {
                    ThrowUserAgentError(invalidKey, &c);
                }
            }
        }

        std::string Trimmed(std::string in_text)
        {
            LTrim(in_text);
            return RTrim(in_text);
        }
    }

    bool DSConnectionUtils::IsSensitiveKey(const vireo_wstring& in_key)
    {
        const std::string key = AsciiLower(in_key.GetAsUTF8());
        for (const char* blurred : BLURRED_KEYS)
        {
            if (key == AsciiLower(blurred))
            {
                return true;
            }
        }
        for (const char* word : SECRET_WORDS)
        {
            if (std::string::npos != key.find(word))
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> DSConnectionUtils::GetSettingsToBlur()
    {
        return std::vector<std::string>(std::begin(BLURRED_KEYS), std::end(BLURRED_KEYS));
    }

    void DSConnectionUtils::LogConnectionSettings(
        ILogger* in_logger, const RURConnSettingRequestMap& in_settings,
        const std::vector<std::string>* in_extraMaskedKeys,
        vireo_wstring::CaseInsensitiveBehaviour in_behaviour, bool)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, LOGGING_CLASS,
                                        "LogConnectionSettings");
        std::vector<vireo_wstring> extraKeys;
        if (nullptr != in_extraMaskedKeys)
        {
            for (const std::string& key : *in_extraMaskedKeys)
            {
                extraKeys.push_back(vireo_wstring::CreateFromUTF8(key));
            }
        }
        LogEachSetting(in_logger, "LogConnectionSettings", in_settings, extraKeys, in_behaviour);
        DEBUG_LOG(in_logger, DS_LOG_COMPONENT, "DSSSLHelperMethods", "LogSslVersion",
                  "OpenSSL Version: %s", OpenSSL_version(OPENSSL_VERSION));
    }

    void DSConnectionUtils::LogConnectionSettings(
        ILogger* in_logger, const RURConnSettingRequestMap& in_settings,
        const std::vector<vireo_wstring>& in_maskedKeys,
        vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        LogSettings(in_logger, in_settings, in_maskedKeys, in_behaviour);
    }

    void DSConnectionUtils::LogSettings(ILogger* in_logger,
                                        const RURConnSettingRequestMap& in_settings,
                                        const std::vector<vireo_wstring>& in_maskedKeys,
                                        vireo_wstring::CaseInsensitiveBehaviour in_behaviour)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, LOGGING_CLASS, "LogSettings");
        LogEachSetting(in_logger, "LogSettings", in_settings, in_maskedKeys, in_behaviour);
    }

    void DSConnectionUtils::LogCallingApplicationInfo(ILogger* in_logger)
    {
        if ((nullptr == in_logger) || (in_logger->GetLogLevel() <= LOG_WARNING))
        {
            return;
        }
        const Platform* platform = Platform::GetPlatform();
        const std::string application =
            (nullptr == platform) ? std::string() : platform->GetApplicationName().GetAsUTF8();
        INFO_LOG(in_logger, DS_LOG_COMPONENT, LOGGING_CLASS, "LogCallingApplicationInfo", "%s",
                 (application + " loaded the 32-bit driver.").c_str());
    }

    bool DSConnectionUtils::ReadUserAgentSettings(
        const RURConnSettingRequestMap& in_settings, std::string& out_userAgent, bool in_isRequired,
        ILogger* in_logger, const DSConnectionSettingProperties& in_properties)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, LOGGING_CLASS,
                                        "ReadUserAgentSettings");
        vireo_wstring entry;
        if (!ReadSetting(vireo_wstring(L"UserAgentEntry"), in_settings, entry, in_logger,
                         in_isRequired, in_properties, vireo_wstring()))
        {
            return false;
        }
        entry.Trim();
        const std::string text = entry.GetAsUTF8();
        ValidateUserAgentEntry(text);
        out_userAgent = text;
        return true;
    }

    void DSConnectionUtils::ValidateUserAgentEntry(const std::string& in_entry)
    {
        const size_t paren = in_entry.find('(');
        const std::string product = in_entry.substr(0, paren);
        const std::string comment =
            (std::string::npos == paren) ? std::string() : Trimmed(in_entry.substr(paren));
        const size_t slash = product.find('/');
        const bool hadSlash = (std::string::npos != slash);
        const std::string name = Trimmed(product.substr(0, slash));
        const std::string version = hadSlash ? Trimmed(product.substr(slash + 1)) : std::string();

        CheckToken(name, hadSlash, "UserAgentEmptyProductName",
                   "InvalidCharacterInUserAgentProductName");
        CheckToken(version, hadSlash, "UserAgentEmptyProductVer",
                   "InvalidCharacterInUserAgentProductVer");
        if (!comment.empty())
        {
            CheckComments(comment);
        }
    }
}
}
