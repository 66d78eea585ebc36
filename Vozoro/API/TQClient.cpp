#include "Vozoro/TQClient.h"

#include <aws/core/Aws.h>
#include <aws/core/http/RequestCancellation.h>
#include <aws/core/utils/logging/FormattedLogSystem.h>
#include <aws/glue/GlueClient.h>
#include <aws/vozoro/VozoroEndpointProvider.h>

#include <algorithm>
#include <limits>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURExceptionUtilities.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ExitStop.h"
#include "Support/ILogger.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQEndpoint.h"
#include "Vozoro/TQVozoroClientExt.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* CLIENT_SOURCE = "API/TQClient";
        constexpr const char* BRIDGE_CLASS = "TQAwsSDKLogger";
        constexpr vireo_int64 MILLISECONDS_PER_SECOND = 1000;

        CriticalSection s_sdkLock;
        int s_sdkUserCount = 0;
        std::unique_ptr<Aws::SDKOptions> s_sdkOptions;
        ILogger* s_sdkLogger = nullptr;

        // A driver level of 1 to 6 is the same SDK level; anything else is off.
        Aws::Utils::Logging::LogLevel BridgeLevel(const ILogger* in_logger)
        {
            const int level = (nullptr == in_logger) ? 0 : static_cast<int>(in_logger->GetLogLevel());
            return ((1 <= level) && (level <= 6)) ? static_cast<Aws::Utils::Logging::LogLevel>(level)
                                                  : Aws::Utils::Logging::LogLevel::Off;
        }

        // The environment logs of the clients that hold the SDK, one entry a
        // client, oldest first; the bridge writes to the oldest. A client's
        // environment outlives it and the client takes its entry off before
        // it goes, so every log listed is alive: the bridge never writes to
        // the log of an environment already freed, also while another
        // environment's client keeps the SDK running, nor once the SDK is
        // shut down, however long one of its threads keeps the bridge.
        CriticalSection s_bridgeLock;
        std::vector<ILogger*> s_bridgeLogs;

        void LendBridgeLog(ILogger* in_log)
        {
            CriticalSectionLock lock(s_bridgeLock);
            s_bridgeLogs.push_back(in_log);
        }

        void TakeBackBridgeLog(ILogger* in_log)
        {
            CriticalSectionLock lock(s_bridgeLock);
            const auto entry = std::find(s_bridgeLogs.begin(), s_bridgeLogs.end(), in_log);
            if (s_bridgeLogs.end() != entry)
            {
                s_bridgeLogs.erase(entry);
            }
        }

        // Routes the SDK's formatted lines into the driver log, each at the
        // bridge's own level whatever the statement's level was. It writes
        // under the bridge lock: a client taking its log back waits for the
        // line being written to it.
        class TQAwsSDKLogger : public Aws::Utils::Logging::FormattedLogSystem
        {
        public:
            explicit TQAwsSDKLogger(Aws::Utils::Logging::LogLevel in_level) : FormattedLogSystem(in_level)
            {
                CriticalSectionLock lock(s_bridgeLock);
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(BridgeLog(), TQ_LOG_COMPONENT, BRIDGE_CLASS, "TQAwsSDKLogger");
            }

            ~TQAwsSDKLogger() override
            {
                CriticalSectionLock lock(s_bridgeLock);
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(BridgeLog(), TQ_LOG_COMPONENT, BRIDGE_CLASS, "~TQAwsSDKLogger");
            }

            void Flush() override
            {
                CriticalSectionLock lock(s_bridgeLock);
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(BridgeLog(), TQ_LOG_COMPONENT, BRIDGE_CLASS, "Flush");
            }

        protected:
            void ProcessFormattedStatement(Aws::String&& io_statement) override
            {
                const int level = static_cast<int>(GetLogLevel());
                if ((level < 1) || (6 < level))
                {
                    return;
                }
                const LogLevel driverLevel = static_cast<LogLevel>(level);
                CriticalSectionLock lock(s_bridgeLock);
                ILogger* const log = BridgeLog();
                if (nullptr == log)
                {
                    return;
                }
                try
                {
                    if (Impl::WillLogOrTr4ce(log, driverLevel))
                    {
                        // The SDK's own threads call this: nothing may escape.
                        Impl::LogAndOrTr4ce(log, Impl::ToLogAndTr4ceType(driverLevel), LOG_ERROR == driverLevel,
                                            CLIENT_SOURCE, TQ_LOG_COMPONENT, BRIDGE_CLASS,
                                            "ProcessFormattedStatement", __LINE__, "%s", io_statement.c_str());
                    }
                }
                catch (...)
                {
                    Impl::SwallowLogFailure(log, CLIENT_SOURCE, TQ_LOG_COMPONENT, BRIDGE_CLASS,
                                            "ProcessFormattedStatement", __LINE__,
                                            "Exception thrown while bridging an SDK log line");
                }
            }

        private:
            // Under the bridge lock; null when no client lends a log.
            static ILogger* BridgeLog()
            {
                return s_bridgeLogs.empty() ? nullptr : s_bridgeLogs.front();
            }
        };

        std::shared_ptr<Aws::Utils::Logging::LogSystemInterface> CreateAwsSdkLogger()
        {
            return std::make_shared<TQAwsSDKLogger>(BridgeLevel(s_sdkLogger));
        }

        // Seconds into the configuration's milliseconds, clamped to its range
        // (32 bits on i386) rather than overflowed.
        long ToMilliseconds(vireo_int32 in_seconds)
        {
            const vireo_int64 product = static_cast<vireo_int64>(in_seconds) * MILLISECONDS_PER_SECOND;
            const vireo_int64 low = std::numeric_limits<long>::min();
            const vireo_int64 high = std::numeric_limits<long>::max();
            return static_cast<long>(std::min(std::max(product, low), high));
        }

        // The host (and port) of a URL, without its scheme and path.
        std::string HostOf(const std::string& in_url)
        {
            const size_t schemeEnd = in_url.find("://");
            const size_t hostStart = (std::string::npos == schemeEnd) ? 0 : schemeEnd + 3;
            const size_t hostEnd = in_url.find('/', hostStart);
            return in_url.substr(hostStart, (std::string::npos == hostEnd) ? std::string::npos : hostEnd - hostStart);
        }

    }

    TQClient::TQClient(VozoroSettings& in_settings, ILogger* in_log) :
        m_settings(in_settings),
        m_log(in_log),
        m_sdkLog(in_settings.m_environmentLog),
        m_isReset(false),
        m_holdsSdk(true),
        m_isBuilding(true)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "TQClient");
        {
            CriticalSectionLock lock(s_sdkLock);
            // Lent before the start: the bridge's first line goes to it.
            LendBridgeLog(m_sdkLog);
            if (0 == s_sdkUserCount)
            {
                try
                {
                    StartSdk(m_settings);
                }
                catch (...)
                {
                    TakeBackBridgeLog(m_sdkLog);
                    throw;
                }
            }
            ++s_sdkUserCount;
        }
        // The sign-in and the requests of one connect run outside the SDK
        // lock, so that they never hold another thread's connect, whose own
        // login time-out then bounds it whatever this one waits for.
        try
        {
            Build();
        }
        catch (...)
        {
            // Build's credentials and clients are gone by now: the SDK may go
            // too, also when the authentication path reset the client.
            m_isBuilding = false;
            Reset();
            throw;
        }
        m_isBuilding = false;
    }

    TQClient::~TQClient()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "~TQClient");
        if (m_holdsSdk)
        {
            Reset();
        }
    }

    void TQClient::StartSdk(const VozoroSettings& in_settings)
    {
        s_sdkOptions.reset(new Aws::SDKOptions());
        // Read only here: later connections share the bridge as it was made.
        if ("1" == VireoSettingReader::ReadSetting("UseAWSLogger"))
        {
            s_sdkLogger = in_settings.m_environmentLog;
            s_sdkOptions->loggingOptions.logger_create_fn = CreateAwsSdkLogger;
            s_sdkOptions->loggingOptions.logLevel = BridgeLevel(s_sdkLogger);
        }
        Aws::InitAPI(*s_sdkOptions);
        // A process that exits with a transfer of a result or a query's
        // polling under way on a thread of the driver ends it first.
        Support::ExitStop::AddStep(&Aws::Http::RequestCancellation::CancelAll);
    }

    void TQClient::Build()
    {
        const Aws::Client::ClientConfiguration configuration = MakeClientConfiguration(m_settings);
        // The identity provider is waited for as the service is; a day in
        // milliseconds, the longest time-out, fits 32 bits.
        m_settings.m_connectTimeoutMs = static_cast<vireo_int32>(configuration.connectTimeoutMs);
        m_settings.m_requestTimeoutMs = static_cast<vireo_int32>(configuration.requestTimeoutMs);
        const std::shared_ptr<Aws::Auth::AWSCredentialsProvider> provider =
            CreateCredentialsProvider(m_settings, *m_log);
        m_vozoroClient.reset(new TQVozoroClientExt(provider, m_log, configuration));
        const Aws::Client::ClientConfiguration glueConfiguration = MakeGlueConfiguration(configuration, m_settings);
        m_glueClient.reset(new Aws::Glue::GlueClient(provider, glueConfiguration));
        if (m_settings.m_useResultsetStreaming)
        {
            Aws::Client::ClientConfiguration streamingConfiguration = configuration;
            streamingConfiguration.endpointOverride = MakeStreamingEndpointOverride(m_settings);
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "TQClient", "Streaming endpoint: %s",
                      streamingConfiguration.endpointOverride.c_str());
            m_streamingClient.reset(new Aws::VozoroStreaming::VozoroStreamingClient(provider, streamingConfiguration));
        }
        SettleMetadataAccess(glueConfiguration, provider);
    }

    void TQClient::Reset()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "Reset");
        m_isReset = true;
        m_vozoroClient.reset();
        m_glueClient.reset();
        m_streamingClient.reset();
        // While the construction runs its credentials and clients still
        // live: the constructor gives the reference back once they are gone.
        if (m_isBuilding || !m_holdsSdk)
        {
            return;
        }
        m_holdsSdk = false;
        CriticalSectionLock lock(s_sdkLock);
        --s_sdkUserCount;
        if (0 == s_sdkUserCount)
        {
            Aws::ShutdownAPI(*s_sdkOptions);
            s_sdkOptions.reset();
            s_sdkLogger = nullptr;
        }
        // After the shut-down, whose last lines may still go to it.
        TakeBackBridgeLog(m_sdkLog);
    }

    Aws::Client::ClientConfiguration TQClient::MakeClientConfiguration(const VozoroSettings& in_settings)
    {
        Aws::Client::ClientConfiguration configuration;
        configuration.region = in_settings.m_awsRegion;
        if (in_settings.m_proxy)
        {
            const DriverSupport::Proxy& proxy = *in_settings.m_proxy;
            configuration.proxyScheme = IsEqualCI(in_settings.m_proxyScheme, std::string(HTTPS_SCHEME_NAME))
                                            ? Aws::Http::Scheme::HTTPS
                                            : Aws::Http::Scheme::HTTP;
            configuration.proxyHost = proxy.GetHost();
            configuration.proxyPort = proxy.GetPort();
            configuration.proxyUserName = proxy.GetUid();
            configuration.proxyPassword = proxy.GetPwd();
        }
        configuration.nonProxyHosts = in_settings.m_nonProxyHosts;
        configuration.userAgent =
            in_settings.m_userAgent.empty() ? MakeDefaultUserAgent(in_settings) : in_settings.m_userAgent;
        if (!in_settings.m_endpointOverride.empty())
        {
            configuration.endpointOverride = in_settings.m_endpointOverride;
        }
        configuration.maxConnections = in_settings.m_maxConnections;
        // 0 (the application set no time-out) would wait on a silent host for
        // as long as the operating system lets it: the client's default applies.
        if (0 < in_settings.m_connectTimeout)
        {
            configuration.connectTimeoutMs = ToMilliseconds(in_settings.m_connectTimeout);
        }
        configuration.requestTimeoutMs = ToMilliseconds(in_settings.m_requestTimeout);
        configuration.verifySSL = in_settings.m_verifySsl;
        configuration.useSystemTrustStore = in_settings.m_useSystemTrustStore;
        configuration.allowHostNameMismatch = in_settings.m_allowHostNameCommonNameMismatch;
        configuration.caFile = in_settings.m_useSystemTrustStore ? std::string() : in_settings.m_caFile;
        configuration.deadline = in_settings.m_connectDeadline;
        return configuration;
    }

    std::string TQClient::MakeDefaultUserAgent(const VozoroSettings& in_settings)
    {
        std::string product = DriverSupport::DSProductHelper::GetProductName();
        product.erase(std::remove(product.begin(), product.end(), ' '), product.end());
        return "driver-name: " + product + "-" +
               DriverSupport::DSProductHelper::GetVersionNumber().GetAsUTF8() + " os-version: Linux 32 plugin-name: " +
               in_settings.m_pluginName;
    }

    Aws::Client::ClientConfiguration TQClient::MakeGlueConfiguration(
        const Aws::Client::ClientConfiguration& in_configuration, const VozoroSettings& in_settings)
    {
        Aws::Client::ClientConfiguration glue = in_configuration;
        // Also when empty: a Vozoro override must never reach Glue.
        glue.endpointOverride = in_settings.m_glueEndpointOverride;
        return glue;
    }

    std::string TQClient::MakeStreamingEndpointOverride(const VozoroSettings& in_settings)
    {
        if (!in_settings.m_streamingEndpointOverride.empty())
        {
            return in_settings.m_streamingEndpointOverride;
        }
        // The override's own port goes; a scheme it names stays.
        const std::string& vozoro = in_settings.m_endpointOverride;
        std::string host = vozoro;
        if (vozoro.empty())
        {
            Aws::Client::ClientConfiguration regional;
            regional.region = in_settings.m_awsRegion;
            Aws::Vozoro::Endpoint::VozoroEndpointProvider provider;
            provider.InitBuiltInParameters(regional);
            const Aws::Endpoint::ResolveEndpointOutcome endpoint = provider.ResolveEndpoint({});
            if (!endpoint.IsSuccess())
            {
                // The streaming client's own rules then resolve the region,
                // or fail as the Vozoro client's did.
                return std::string();
            }
            host = HostOf(endpoint.GetResult().GetURL());
        }
        // The connection's reading has refused a malformed override already.
        return TQEndpoint::Read(L"EndpointOverride", host)
            .WithPort(L"StreamingClientPort", in_settings.m_streamingClientPort);
    }

    int TQClient::GetSdkUserCount()
    {
        CriticalSectionLock lock(s_sdkLock);
        return s_sdkUserCount;
    }
}
}
