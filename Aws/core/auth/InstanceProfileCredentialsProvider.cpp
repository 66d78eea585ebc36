/*
 * Fetches the credentials of an EC2 instance's role from the metadata service and caches them.
 * GetAWSCredentials serves the cache under a shared lock and, when NeedsReload says so, runs
 * Reload under the exclusive one. Reload makes three dependent calls: a PUT for a session token, a
 * GET for the role name and a GET for that role's credentials. Its outcome, good or bad, replaces
 * the cached state, and the reason for a failure can be read through GetLoadFailure.
 */
#include <aws/core/auth/AWSCredentialsProvider.h>

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpClient.h>
#include <aws/core/platform/Environment.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <iterator>
#include <mutex>
#include <utility>

namespace Aws
{
namespace Auth
{
    namespace
    {
        constexpr const char METADATA_TAG[] = "InstanceProfileCredentialsProvider";
        constexpr const char DEFAULT_ENDPOINT[] = "http://169.254.169.254";
        constexpr const char TOKEN_PATH[] = "/latest/api/token";
        constexpr const char ROLE_PATH[] = "/latest/meta-data/iam/security-credentials/";
        constexpr const char TOKEN_TTL_HEADER[] = "x-aws-ec2-metadata-token-ttl-seconds";
        constexpr const char TOKEN_TTL_SECONDS[] = "21600";
        constexpr const char TOKEN_HEADER[] = "x-aws-ec2-metadata-token";
        constexpr long TIMEOUT_MS = 1000;
        constexpr int ATTEMPTS = 2;
        // 300000 ms: credentials with less than five minutes left are fetched anew, so that a
        // request signed with them does not meet their expiry.
        constexpr std::int64_t EXPIRY_MARGIN_MS = 5 * 60 * 1000;

        Aws::String MetadataEndpoint()
        {
            Aws::String endpoint = Environment::GetEnv("AWS_EC2_METADATA_SERVICE_ENDPOINT");
            if (endpoint.empty())
            {
                endpoint = DEFAULT_ENDPOINT;
            }
            while (!endpoint.empty() && endpoint.back() == '/')
            {
                endpoint.pop_back();
            }
            return endpoint;
        }

        bool IsDisabled()
        {
            // Any casing of "true" disables the lookup; other values, such as "1", leave it on.
            return Utils::StringUtils::ToLower(Environment::GetEnv("AWS_EC2_METADATA_DISABLED").c_str()) == "true";
        }

        // No proxy (none is configured), short time-outs, no retries of its own.
        Client::ClientConfiguration MetadataConfiguration(const std::shared_ptr<Client::CallDeadline>& in_deadline)
        {
            Client::ClientConfiguration configuration;
            configuration.connectTimeoutMs = TIMEOUT_MS;
            configuration.requestTimeoutMs = TIMEOUT_MS;
            configuration.maxConnections = 2;
            // The caller's deadline is handed to the client along with the fixed time-outs.
            configuration.deadline = in_deadline;
            return configuration;
        }

        // One call with one retry after a failure without an answer or a 5xx.
        // Empty on success, else why it failed; the body in out_body.
        Aws::String Call(Http::HttpClient& io_client, const Aws::String& in_url, Http::HttpMethod in_method,
                         const char* in_header, const Aws::String& in_headerValue, Aws::String& out_body)
        {
            Aws::String reason;
            // A negative status means that no answer came. That and a 5xx lead to the second
            // attempt; a 404, for example, ends the loop at once, since repeating the same request
            // would not help. The reason returned is that of the last attempt made.
            for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
            {
                const auto request = Http::CreateHttpRequest(Http::URI(in_url), in_method);
                request->SetHeaderValue(in_header, in_headerValue);
                const auto response = io_client.MakeRequest(request);
                const int status = static_cast<int>(response->GetResponseCode());
                if (status == 200)
                {
                    Aws::IOStream& body = response->GetResponseBody();
                    // Replaces whatever out_body held; on failure it stays untouched.
                    out_body.assign(std::istreambuf_iterator<char>(body), std::istreambuf_iterator<char>());
                    return Aws::String();
                }
                if (status < 0)
                {
                    reason = response->GetClientErrorMessage();
                }
                else
                {
                    reason = "HTTP status " + std::to_string(status);
                    if (status < 500)
                    {
                        break;
                    }
                }
            }
            return reason;
        }

        // Empty on success, else why the answer is refused.
        Aws::String ReadCredentials(const Aws::String& in_body, AWSCredentials& out_credentials)
        {
            const Utils::Json::JsonValue answer(in_body);
            if (!answer.WasParseSuccessful() || !answer.View().IsObject())
            {
                return "the credentials are not a JSON object";
            }
            const Utils::Json::JsonView view = answer.View();
            // An answer without a Code is accepted and judged by its keys alone.
            if (view.ValueExists("Code") && view.GetString("Code") != "Success")
            {
                return "the credentials answer has the code \"" + view.GetString("Code") + "\"";
            }
            AWSCredentials credentials(view.GetString("AccessKeyId"), view.GetString("SecretAccessKey"),
                                       view.GetString("Token"));
            if (credentials.IsEmpty())
            {
                return "the credentials answer lacks AccessKeyId or SecretAccessKey";
            }
            if (view.ValueExists("Expiration"))
            {
                credentials.SetExpiration(Utils::DateTime(view.GetString("Expiration"), Utils::DateFormat::ISO_8601));
            }
            // Assigned only after all checks, so a refused answer leaves the caller's object as it
            // was.
            out_credentials = credentials;
            return Aws::String();
        }
    }

    // The endpoint is read from the environment once, here, while the switch that disables the
    // lookup is read at each reload. No network call happens until credentials are first asked
    // for.
    InstanceProfileCredentialsProvider::InstanceProfileCredentialsProvider(
        long in_refreshRateMs, std::shared_ptr<Client::CallDeadline> in_deadline)
        : m_refreshRateMs(in_refreshRateMs),
          m_endpoint(MetadataEndpoint()),
          m_deadline(std::move(in_deadline)),
          m_credentials("", "")
    {
    }

    InstanceProfileCredentialsProvider::~InstanceProfileCredentialsProvider() = default;

    // The caller must hold m_reloadLock, shared or exclusive. A refresh rate of zero or less
    // reloads on each call. Otherwise the age of the load and the remaining lifetime both count:
    // credentials that end in four minutes are reloaded even if they were loaded a second ago.
    bool InstanceProfileCredentialsProvider::NeedsReload()
    {
        if (!m_loaded || m_refreshRateMs <= 0 || IsTimeToRefresh(m_refreshRateMs))
        {
            return true;
        }
        return Utils::DateTime::DifferenceMillis(m_credentials.GetExpiration(), Utils::DateTime::Now()) <
               EXPIRY_MARGIN_MS;
    }

    AWSCredentials InstanceProfileCredentialsProvider::GetAWSCredentials()
    {
        {
            std::shared_lock<std::shared_mutex> reading(m_reloadLock);
            if (!NeedsReload())
            {
                return m_credentials;
            }
        }
        // A shared lock can't be turned into an exclusive one, so it is released first. Another
        // thread may reload in that gap, hence the second check, which spares the waiting threads
        // a fetch of their own.
        std::unique_lock<std::shared_mutex> writing(m_reloadLock);
        if (NeedsReload())
        {
            Reload();
        }
        return m_credentials;
    }

    Aws::String InstanceProfileCredentialsProvider::GetLoadFailure() const
    {
        // Reload writes this string under the exclusive lock, so even a plain copy needs the
        // shared one.
        std::shared_lock<std::shared_mutex> reading(m_reloadLock);
        return m_loadFailure;
    }

    // Runs with m_reloadLock held exclusively by the caller and must not take it again, as the
    // mutex isn't recursive.
    void InstanceProfileCredentialsProvider::Reload()
    {
        AWSCredentials loaded("", "");
        Aws::String reason;
        if (IsDisabled())
        {
            reason = "disabled by AWS_EC2_METADATA_DISABLED";
        }
        else
        {
            // Made at the first reload that needs it and kept for later ones; a disabled provider
            // makes none.
            if (!m_httpClient)
            {
                m_httpClient = Http::CreateHttpClient(MetadataConfiguration(m_deadline));
            }
            Aws::String token;
            Aws::String role;
            Aws::String document;
            // Each step stores its outcome in reason within the condition itself. An empty reason
            // means success and lets the chain go on to the next step; the first failure gets a
            // prefix that names the step and skips the rest.
            reason = Call(*m_httpClient, m_endpoint + TOKEN_PATH, Http::HttpMethod::HTTP_PUT, TOKEN_TTL_HEADER,
                          TOKEN_TTL_SECONDS, token);
            if (!reason.empty())
            {
                reason = "no session token: " + reason;
            }
            else if (!(reason = Call(*m_httpClient, m_endpoint + ROLE_PATH, Http::HttpMethod::HTTP_GET,
                                     TOKEN_HEADER, token, role))
                          .empty())
            {
                reason = "no role: " + reason;
            }
            else
            {
                // The first line names the role.
                role = Utils::StringUtils::Trim(role.substr(0, role.find('\n')).c_str());
                // An empty name would turn the next URL back into the role listing, whose text
                // would then be read as credentials.
                if (role.empty())
                {
                    reason = "no role is attached";
                }
                else if (!(reason = Call(*m_httpClient, m_endpoint + ROLE_PATH + role, Http::HttpMethod::HTTP_GET,
                                         TOKEN_HEADER, token, document))
                              .empty())
                {
                    reason = "no credentials for role \"" + role + "\": " + reason;
                }
                else
                {
                    reason = ReadCredentials(document, loaded);
                }
            }
        }
        m_loadFailure.clear();
        if (!reason.empty())
        {
            m_loadFailure = "Instance metadata at " + m_endpoint + " gives no credentials: " + reason;
            AWS_LOGSTREAM_WARN(METADATA_TAG, m_loadFailure);
        }
        // After a failure loaded is still empty, so the earlier credentials are dropped and not
        // served further.
        m_credentials = loaded;
        // Set after a failure too: it says that a load was tried, not that keys exist.
        m_loaded = true;
        // Stamped last, so the time spent on the calls doesn't count towards the refresh interval.
        AWSCredentialsProvider::Reload();
    }
}
}
