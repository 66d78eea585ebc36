#include "DriverIamSupport/IAMJwtPluginCredentialsProvider.h"

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/utils/base64/Base64.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/sts/STSClient.h>

#include <sstream>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* JWT_CLASS = "IAMJwtPluginCredentialsProvider";
        constexpr size_t JWT_SEGMENTS = 3;

        // Tried in this order for the database user.
        constexpr const char* DB_USER_CLAIMS[] = { "DbUser", "upn", "preferred_username", "email" };

        constexpr const char* JWT_NO_TOKEN_TEXT = "Failed to retrieve JWT assertion. Please verify the connection settings.";
        constexpr const char* JWT_SEGMENT_COUNT_TEXT = "Invalid number of tokens inside JWT assertion.";
        constexpr const char* JWT_BAD_PAYLOAD_TEXT = "Failed to get JSON from JWT assertion.";
        constexpr const char* JWT_NO_DB_USER_TEXT = "DbUser is missing in the JWT assertion.";
    }

    IAMJwtPluginCredentialsProvider::IAMJwtPluginCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "IAMJwtPluginCredentialsProvider");
    }

    IAMJwtPluginCredentialsProvider::~IAMJwtPluginCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "~IAMJwtPluginCredentialsProvider");
    }

    Aws::Auth::AWSCredentials IAMJwtPluginCredentialsProvider::GetAWSCredentials()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "GetAWSCredentials");
        CriticalSectionLock lock(m_cacheLock);
        if (CanUseCachedAwsCredentials())
        {
            return m_credentials.GetAWSCredentials();
        }
        ValidateArgumentsMap();
        const Aws::Auth::AWSCredentials credentials = GetAWSCredentialsWithJwt(GetJwtAssertion());
        SaveSettings(credentials);
        return credentials;
    }

    void IAMJwtPluginCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "ValidateArgumentsMap");
    }

    std::string IAMJwtPluginCredentialsProvider::GetJwtAssertion()
    {
        return std::string();
    }

    Aws::Auth::AWSCredentials IAMJwtPluginCredentialsProvider::GetAWSCredentialsWithJwt(const std::string& in_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "GetAWSCredentialsWithJwt");
        if (in_token.empty())
        {
            IAMUtils::ThrowConnectionError(JWT_NO_TOKEN_TEXT);
        }
        RetrieveDbUserField(DecodeJwtToken(in_token));
        const std::string roleSessionName = m_argumentsMap["role_session_name"];
        const std::string roleArn = m_argumentsMap["preferred_role"];
        return AssumeRoleWithJwtRequest(in_token, roleArn, roleSessionName);
    }

    JWTAssertion IAMJwtPluginCredentialsProvider::DecodeJwtToken(const std::string& in_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "DecodeJwtToken");
        // Line reading with "." as the end of line: a final "." adds no
        // piece, an empty token none at all, two adjacent dots an empty one.
        std::vector<std::string> segments;
        std::istringstream stream(in_token);
        std::string segment;
        while (std::getline(stream, segment, '.'))
        {
            segments.push_back(segment);
        }
        if (JWT_SEGMENTS != segments.size())
        {
            IAMUtils::ThrowConnectionError(JWT_SEGMENT_COUNT_TEXT);
        }
        AlignPayloadToken(segments[0]);
        AlignPayloadToken(segments[1]);
        JWTAssertion assertion;
        assertion.m_header = DecodeBase64String(segments[0]);
        assertion.m_payload = DecodeBase64String(segments[1]);
        assertion.m_signature = segments[2];
        return assertion;
    }

    void IAMJwtPluginCredentialsProvider::AlignPayloadToken(std::string& io_segment)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "AlignPayloadToken");
        while (0 != (io_segment.size() % 4))
        {
            io_segment += '=';
        }
    }

    std::string IAMJwtPluginCredentialsProvider::DecodeBase64String(const std::string& in_segment)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "DecodeBase64String");
        std::string standard = in_segment;
        for (char& character : standard)
        {
            if ('-' == character)
            {
                character = '+';
            }
            else if ('_' == character)
            {
                character = '/';
            }
        }
        const Aws::Utils::ByteBuffer decoded = Aws::Utils::Base64::Base64().Decode(standard);
        return std::string(reinterpret_cast<const char*>(decoded.GetUnderlyingData()), decoded.GetLength());
    }

    void IAMJwtPluginCredentialsProvider::RetrieveDbUserField(const JWTAssertion& in_assertion)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "RetrieveDbUserField");
        const Aws::Utils::Json::JsonValue claims(in_assertion.m_payload);
        if (!claims.WasParseSuccessful())
        {
            IAMUtils::ThrowConnectionError(JWT_BAD_PAYLOAD_TEXT);
        }
        for (const char* claim : DB_USER_CLAIMS)
        {
            const std::string user = GetValueByKeyFromJson(claims, claim);
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "RetrieveDbUserField", "%s: %s", claim, user.c_str());
            if (!user.empty())
            {
                m_argumentsMap["dbuser"] = user;
                m_argumentsMap["autocreate"] = "1";
                return;
            }
        }
        IAMUtils::ThrowConnectionError(JWT_NO_DB_USER_TEXT);
    }

    Aws::Auth::AWSCredentials IAMJwtPluginCredentialsProvider::AssumeRoleWithJwtRequest(
        const std::string& in_token, const std::string& in_roleArn, const std::string& in_roleSessionName)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, JWT_CLASS, "AssumeRoleWithJwtRequest");
        // The CA file, the proxy, and the connection's region and STS
        // endpoint, as for every role assumption; TLS verification stays the
        // client's default for this call.
        Aws::Client::ClientConfiguration client;
        const std::string region = m_argumentsMap["aws_region"];
        if (!region.empty())
        {
            client.region = region;
        }
        client.endpointOverride = m_configuration.GetSTSEndpointOverride();
        client.caFile = IAMUtils::GetCaFileOrDefault(m_configuration);
        client.deadline = m_configuration.GetCallDeadline();
        if (m_configuration.GetUsingHTTPSProxy())
        {
            client.proxyHost = m_configuration.GetHTTPSProxyHost();
            client.proxyPort = m_configuration.GetHTTPSProxyPort();
            client.proxyUserName = m_configuration.GetHTTPSProxyUser();
            client.proxyPassword = m_configuration.GetHTTPSProxyPassword();
        }

        Aws::STS::Model::AssumeRoleWithWebIdentityRequest request;
        request.SetWebIdentityToken(in_token);
        request.SetRoleArn(in_roleArn);
        request.SetRoleSessionName(in_roleSessionName);
        const std::int32_t duration = GetDurationSeconds();
        if (duration > 0)
        {
            request.SetDurationSeconds(duration);
        }

        const Aws::STS::STSClient sts(std::make_shared<Aws::Auth::AnonymousAWSCredentialsProvider>(), client);
        const Aws::STS::Model::AssumeRoleWithWebIdentityOutcome outcome = sts.AssumeRoleWithWebIdentity(request);
        if (!outcome.IsSuccess())
        {
            ThrowServiceError(outcome.GetError().GetExceptionName(), outcome.GetError().GetMessage(),
                              static_cast<std::uint16_t>(outcome.GetError().GetResponseCode()));
        }
        const Aws::STS::Model::Credentials& issued = outcome.GetResult().GetCredentials();
        return Aws::Auth::AWSCredentials(issued.GetAccessKeyId(), issued.GetSecretAccessKey(),
                                         issued.GetSessionToken(), issued.GetExpiration());
    }
}
}
