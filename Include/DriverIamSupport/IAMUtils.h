#ifndef VIREO_DRIVERIAMSUPPORT_IAMUTILS_H
#define VIREO_DRIVERIAMSUPPORT_IAMUTILS_H

#include <aws/core/client/ClientConfiguration.h>

#include <string>
#include <vector>

#include "Support/vireo_wstring.h"

namespace Aws
{
namespace Auth
{
    class AWSCredentials;
}
}

namespace Vireo
{
namespace DriverIamSupport
{
    class IAMConfiguration;
    class IAMCredentials;

    // The layer's static helpers.
    class IAMUtils
    {
    public:
        // True only for "true" or "1" after trimming, in any case ("yes" and
        // "on" read false, unlike Variant::GetBoolValue).
        static bool ConvertWStringToBool(const Support::vireo_wstring& in_text);
        static bool ConvertStringToBool(const std::string& in_text);

        // The driver folder directly followed by "cacerts.pem".
        static Support::vireo_wstring GetDefaultCaFile();

        // The configured CA file, else GetDefaultCaFile in the application
        // encoding.
        static std::string GetCaFileOrDefault(const IAMConfiguration& in_configuration);

        // A role-assumption client's settings (STS, Lake Formation): the
        // connection's region when it names one, that CA file, verification
        // by "VerifySSL", and the connection's proxy, with a 10000 ms connect
        // time-out, when one is set.
        static Aws::Client::ClientConfiguration GetRoleClientConfiguration(const IAMConfiguration& in_configuration);

        // The same for an STS client, with "STSEndpointOverride" as its
        // endpoint (empty: the region's own STS endpoint).
        static Aws::Client::ClientConfiguration GetStsClientConfiguration(const IAMConfiguration& in_configuration);

        // Raises ErrorException: SQLSTATE "08S01", component 860, in_key, the
        // information text as its one parameter, row and column -1.
        [[noreturn]] static void ThrowConnectionExceptionWithInfo(const Support::vireo_wstring& in_info,
                                                                  const std::string& in_key);

        // The same with the key "IAMConnectionError" and a UTF-8 text.
        [[noreturn]] static void ThrowConnectionError(const std::string& in_info);

        // Every piece between separators, trimmed, in UTF-8; a trailing
        // separator gives a final empty piece and "" one empty piece.
        static std::vector<std::string> TokenizeSetting(const Support::vireo_wstring& in_text,
                                                        const Support::vireo_wstring& in_separator);

        // The providers' cache rule: key id and secret non-empty and more
        // than 4999 ms left before the expiration (the session token takes no
        // part).
        static bool CanReuseCredentials(const Aws::Auth::AWSCredentials& in_credentials);

        // The database user and groups of in_cache when non-empty, and
        // auto-create when set, into io_target; nothing is cleared.
        static void CopyConnectionSettings(const IAMCredentials& in_cache, IAMCredentials& io_target);
    };
}
}

#endif
