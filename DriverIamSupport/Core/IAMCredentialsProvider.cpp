#include "DriverIamSupport/IAMCredentialsProvider.h"

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/SettingValueMask.h"

#include <cstring>
#include <string>

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* PROVIDER_CLASS = "IAMCredentialsProvider";
        constexpr const char* HTTPS_PREFIX = "https://";
        constexpr const char* INVALID_URL_TEXT = "LOGIN_URL is not a valid URL starting with https://.";
        constexpr const char* INVALID_BUILT_URL_TEXT = "The sign-in URL is not a valid URL starting with https://.";
        // The characters a sign-in URL may hold after its scheme, and those it
        // may end with.
        constexpr const char* URL_SYMBOLS = "-+&@#/%?=~_!:,.'";
        constexpr const char* URL_LAST_SYMBOLS = "-+&@#/%=~_'";

        // The characters of in_set, one space between each two.
        std::string Spaced(const char* in_set)
        {
            std::string spaced;
            for (const char* c = in_set; '\0' != *c; ++c)
            {
                if (!spaced.empty())
                {
                    spaced += ' ';
                }
                spaced += *c;
            }
            return spaced;
        }

        // The refusals name the sets as the checks take them.
        std::string UnfitCharacterText()
        {
            return " holds a character that a sign-in URL cannot hold: only letters, digits and " +
                   Spaced(URL_SYMBOLS) + " may stand in one.";
        }

        std::string UnfitEndText()
        {
            return " ends with a character that a sign-in URL cannot end with: it ends with a letter, a digit or one "
                   "of " + Spaced(URL_LAST_SYMBOLS) + ".";
        }

        bool IsAsciiAlnum(char in_char)
        {
            return (('a' <= in_char) && (in_char <= 'z')) || (('A' <= in_char) && (in_char <= 'Z')) ||
                   (('0' <= in_char) && (in_char <= '9'));
        }

        bool IsOneOf(char in_char, const char* in_set)
        {
            return ('\0' != in_char) && (nullptr != std::strchr(in_set, in_char));
        }

        bool IsUrlCharacter(char in_char)
        {
            return IsAsciiAlnum(in_char) || IsOneOf(in_char, URL_SYMBOLS);
        }

        bool IsUrlLastCharacter(char in_char)
        {
            return IsAsciiAlnum(in_char) || IsOneOf(in_char, URL_LAST_SYMBOLS);
        }

        // Whether the text from in_start on holds only characters of a URL.
        bool IsUrlText(const std::string& in_text, size_t in_start = 0)
        {
            for (size_t i = in_start; i < in_text.size(); ++i)
            {
                if (!IsUrlCharacter(in_text[i]))
                {
                    return false;
                }
            }
            return true;
        }

        bool EndsWith(const std::string& in_text, const std::string& in_end)
        {
            return (in_end.size() <= in_text.size()) &&
                   (0 == in_text.compare(in_text.size() - in_end.size(), in_end.size(), in_end));
        }

        // The key and its text, as the refusal shows them.
        std::string Shown(const IAMCredentialsProvider::UrlSetting& in_setting)
        {
            return std::string(in_setting.m_key) + " (" +
                   SettingValueMask::ForLog(vireo_wstring(in_setting.m_key), in_setting.m_value) + ")";
        }

        // The full match of "^(https)://[-a-zA-Z0-9+&@#/%?=~_!:,.']*[-a-zA-Z0-9+&@#/%=~_']",
        // scanned by hand: the rest after the scheme is non-empty, made of the
        // first set, and its last character is of the second.
        bool IsValidUrl(const std::string& in_url)
        {
            const size_t prefixLength = std::strlen(HTTPS_PREFIX);
            if ((in_url.size() <= prefixLength) || (0 != in_url.compare(0, prefixLength, HTTPS_PREFIX)))
            {
                return false;
            }
            if (!IsUrlText(in_url, prefixLength))
            {
                return false;
            }
            return IsUrlLastCharacter(in_url.back());
        }
    }

    IAMCredentialsProvider::IAMCredentialsProvider(ILogger* in_logger, const IAMConfiguration& in_configuration) :
        m_logger(in_logger),
        m_configuration(in_configuration),
        m_credentials("", "", "")
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROVIDER_CLASS, "IAMCredentialsProvider");
    }

    IAMCredentialsProvider::~IAMCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROVIDER_CLASS, "~IAMCredentialsProvider");
    }

    Aws::Auth::AWSCredentials IAMCredentialsProvider::GetAWSCredentials()
    {
        CriticalSectionLock lock(m_cacheLock);
        if (CanUseCachedAwsCredentials())
        {
            return m_credentials.GetAWSCredentials();
        }
        return Aws::Auth::AWSCredentials("", "", "", Aws::Utils::DateTime::Max());
    }

    IAMCredentials IAMCredentialsProvider::GetIAMCredentials()
    {
        GetAWSCredentials();
        CriticalSectionLock lock(m_cacheLock);
        return m_credentials;
    }

    bool IAMCredentialsProvider::CanUseCachedAwsCredentials()
    {
        CriticalSectionLock lock(m_cacheLock);
        return IAMUtils::CanReuseCredentials(m_credentials.GetAWSCredentials());
    }

    void IAMCredentialsProvider::SaveSettings(const Aws::Auth::AWSCredentials& in_credentials)
    {
        CriticalSectionLock lock(m_cacheLock);
        m_credentials.SetAWSCredentials(in_credentials);
    }

    void IAMCredentialsProvider::GetConnectionSettings(IAMCredentials& io_credentials)
    {
        GetAWSCredentials();
        // A copy first: the target may be another provider's cache.
        IAMCredentials cache("", "", "");
        {
            CriticalSectionLock lock(m_cacheLock);
            cache = m_credentials;
        }
        IAMUtils::CopyConnectionSettings(cache, io_credentials);
    }

    void IAMCredentialsProvider::ValidateURL(const std::string& in_url)
    {
        if (!IsValidUrl(in_url))
        {
            IAMUtils::ThrowConnectionError(INVALID_URL_TEXT);
        }
    }

    void IAMCredentialsProvider::ValidateURL(const std::string& in_url, const std::vector<UrlSetting>& in_settings)
    {
        if (IsValidUrl(in_url))
        {
            return;
        }
        for (const UrlSetting& setting : in_settings)
        {
            if (!IsUrlText(setting.m_value))
            {
                IAMUtils::ThrowConnectionError(Shown(setting) + UnfitCharacterText());
            }
        }
        // The last setting is at fault only where the URL's end is: a text
        // of the provider's (AD FS's form action) may end with its text and
        // be at fault elsewhere.
        if (!in_settings.empty() && !in_url.empty() && !IsUrlLastCharacter(in_url.back()) &&
            !in_settings.back().m_value.empty() && EndsWith(in_url, in_settings.back().m_value))
        {
            IAMUtils::ThrowConnectionError(Shown(in_settings.back()) + UnfitEndText());
        }
        IAMUtils::ThrowConnectionError(INVALID_BUILT_URL_TEXT);
    }
}
}
