#include "DriverIamSupport/IAMCredentialsProvider.h"

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

#include <cstring>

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
        // The characters a sign-in URL may hold after its scheme, and those it
        // may end with.
        constexpr const char* URL_SYMBOLS = "-+&@#/%?=~_!:,.'";
        constexpr const char* URL_LAST_SYMBOLS = "-+&@#/%=~_'";

        bool IsAsciiAlnum(char in_char)
        {
            return (('a' <= in_char) && (in_char <= 'z')) || (('A' <= in_char) && (in_char <= 'Z')) ||
                   (('0' <= in_char) && (in_char <= '9'));
        }

        bool IsOneOf(char in_char, const char* in_set)
        {
            return ('\0' != in_char) && (nullptr != std::strchr(in_set, in_char));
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
            for (size_t i = prefixLength; i < in_url.size(); ++i)
            {
                if (!IsAsciiAlnum(in_url[i]) && !IsOneOf(in_url[i], URL_SYMBOLS))
                {
                    return false;
                }
            }
            const char last = in_url.back();
            return IsAsciiAlnum(last) || IsOneOf(last, URL_LAST_SYMBOLS);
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
}
}
