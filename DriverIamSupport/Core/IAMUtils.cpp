/*
 * Collects stateless helpers for the sign-in code: reading settings text, raising connection
 * errors, judging and merging cached credentials, and building AWS client configurations. The two
 * configuration builders are layered: the role one fills in region, CA file, TLS check, deadline
 * and proxy, and the STS one starts from it and adds an endpoint. Errors raised here go through
 * one throwing method, so they share one SQL state and component.
 */
#include "DriverIamSupport/IAMUtils.h"

#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* CA_FILE_NAME = "cacerts.pem";
        constexpr long ROLE_PROXY_CONNECT_TIMEOUT_MS = 10000;
    }

    // Blanks around the text and its case don't matter: " TRUE " becomes "true" and gives true, as
    // does "1". Anything else, such as "yes" or an empty text, is false rather than an error.
    bool IAMUtils::ConvertWStringToBool(const vireo_wstring& in_text)
    {
        vireo_wstring text(in_text);
        text.Trim();
        text.ToLower();
        return (vireo_wstring("true") == text) || (vireo_wstring("1") == text);
    }

    bool IAMUtils::ConvertStringToBool(const std::string& in_text)
    {
        return ConvertWStringToBool(vireo_wstring::CreateFromUTF8(in_text));
    }

    vireo_wstring IAMUtils::GetDefaultCaFile()
    {
        // No separator is put between the two parts, so the directory path must already end with
        // one.
        return DriverSupport::DSProductHelper::GetDirectoryPath() + vireo_wstring(CA_FILE_NAME);
    }

    void IAMUtils::ThrowConnectionExceptionWithInfo(const vireo_wstring& in_info, const std::string& in_key)
    {
        VIREO_THROW(ErrorException(SQLState(IAM_CONNECTION_ERROR_STATE), IAM_ERROR_COMPONENT_ID,
                                   vireo_wstring::CreateFromUTF8(in_key), std::vector<vireo_wstring>{ in_info },
                                   -1, -1));
    }

    void IAMUtils::ThrowConnectionError(const std::string& in_info)
    {
        ThrowConnectionExceptionWithInfo(vireo_wstring::CreateFromUTF8(in_info), IAM_CONNECTION_ERROR_KEY);
    }

    // The loop runs at least once, so even an empty text yields one piece. Tokenize advances
    // position, and -1 ends the loop. A piece that trims to nothing stays in the result as an
    // empty string.
    std::vector<std::string> IAMUtils::TokenizeSetting(const vireo_wstring& in_text,
                                                       const vireo_wstring& in_separator)
    {
        std::vector<std::string> pieces;
        vireo_int32 position = 0;
        do
        {
            vireo_wstring piece = in_text.Tokenize(position, in_separator);
            piece.Trim();
            pieces.push_back(piece.GetAsUTF8());
        } while (-1 != position);
        return pieces;
    }
    // Reuse needs both key parts and strictly more than IAM_CACHE_MIN_REMAINING_MS left until
    // expiry; exactly that much left is already too little.
    bool IAMUtils::CanReuseCredentials(const Aws::Auth::AWSCredentials& in_credentials)
    {
        if (in_credentials.GetAWSAccessKeyId().empty() || in_credentials.GetAWSSecretKey().empty())
        {
            return false;
        }
        return Aws::Utils::DateTime::DifferenceMillis(in_credentials.GetExpiration(), Aws::Utils::DateTime::Now()) >
               IAM_CACHE_MIN_REMAINING_MS;
    }

    // Only settings the cache really has are copied: an empty user or group text leaves the
    // target's own value, and auto-create can be switched on here but never off.
    void IAMUtils::CopyConnectionSettings(const IAMCredentials& in_cache, IAMCredentials& io_target)
    {
        const std::string dbUser = in_cache.GetDbUser();
        const std::string dbGroups = in_cache.GetDbGroups();
        if (!dbUser.empty())
        {
            io_target.SetDbUser(dbUser);
        }
        if (!dbGroups.empty())
        {
            io_target.SetDbGroups(dbGroups);
        }
        if (in_cache.GetAutoCreate())
        {
            io_target.SetAutoCreate(true);
        }
    }

    std::string IAMUtils::GetCaFileOrDefault(const IAMConfiguration& in_configuration)
    {
        const std::string caFile = in_configuration.GetCaFile();
        return caFile.empty() ? GetDefaultCaFile().GetAsAnsiString(vireo_wstring::GetAppCharEncoding()) : caFile;
    }

    Aws::Client::ClientConfiguration IAMUtils::GetRoleClientConfiguration(const IAMConfiguration& in_configuration)
    {
        Aws::Client::ClientConfiguration client;
        // The connection's region, not the process's default one: the role
        // is assumed where the connection works.
        const std::string region = in_configuration.GetAwsRegion();
        // An empty region leaves the one the SDK chose when the configuration was constructed.
        if (!region.empty())
        {
            client.region = region;
        }
        client.caFile = GetCaFileOrDefault(in_configuration);
        client.verifySSL = in_configuration.GetVerifySsl();
        client.deadline = in_configuration.GetCallDeadline();
        if (in_configuration.GetUsingHTTPSProxy())
        {
            client.proxyHost = in_configuration.GetHTTPSProxyHost();
            client.proxyPort = in_configuration.GetHTTPSProxyPort();
            client.proxyUserName = in_configuration.GetHTTPSProxyUser();
            client.proxyPassword = in_configuration.GetHTTPSProxyPassword();
            client.nonProxyHosts = in_configuration.GetNonProxyHost();
            // Set only behind a proxy; a direct connection keeps the SDK's own connect time-out.
            client.connectTimeoutMs = ROLE_PROXY_CONNECT_TIMEOUT_MS;
        }
        return client;
    }

    Aws::Client::ClientConfiguration IAMUtils::GetStsClientConfiguration(const IAMConfiguration& in_configuration)
    {
        Aws::Client::ClientConfiguration client = GetRoleClientConfiguration(in_configuration);
        client.endpointOverride = in_configuration.GetSTSEndpointOverride();
        return client;
    }
}
}
