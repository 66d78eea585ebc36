// Settings in, client configuration out: what the service clients are built
// with.

#include <gtest/gtest.h>

#include <aws/core/client/CallDeadline.h>

#include <chrono>
#include <limits>
#include <string>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQVozoroClientExt.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using VozoroTestHelpers::BaseSettings;
using VozoroTestHelpers::With;

namespace
{
    class TQClientConfigurationTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    protected:
        void SetUp() override
        {
            // The product's own information: the default user agent names it.
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                vireo_wstring(L"Vireo Tessera Driver"), vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                nullptr, nullptr, vireo_wstring(L"Vireo"));
        }
    };

    TEST_F(TQClientConfigurationTest, FieldsFromTheSettings)
    {
        Connect(With(BaseSettings(), { { "AwsRegion", "eu-west-1" },
                                       { "EndpointOverride", "vozoro.example:8443" },
                                       { "TrustedCerts", "/certs/ca.pem" },
                                       { "MaxConnections", "7" },
                                       { "ConnectTimeout", "3" },
                                       { "RequestTimeout", "40" },
                                       { "VerifySSL", "0" },
                                       { "AllowHostNameCommonNameMismatch", "1" },
                                       { "NonProxyHost", "a, b" } }));
        const Aws::Client::ClientConfiguration configuration = TQClient::MakeClientConfiguration(Settings());
        EXPECT_EQ("eu-west-1", configuration.region);
        EXPECT_EQ("vozoro.example:8443", configuration.endpointOverride);
        EXPECT_EQ("/certs/ca.pem", configuration.caFile);
        EXPECT_EQ(7U, configuration.maxConnections);
        EXPECT_EQ(3000, configuration.connectTimeoutMs);
        EXPECT_EQ(40000, configuration.requestTimeoutMs);
        EXPECT_FALSE(configuration.verifySSL);
        EXPECT_TRUE(configuration.allowHostNameMismatch);
        EXPECT_FALSE(configuration.useSystemTrustStore);
        EXPECT_EQ("driver-name: VireoTesseraDriver-1.3.7.1000 os-version: Linux 32 plugin-name: IAM",
                  configuration.userAgent);
        EXPECT_TRUE((Aws::Utils::Array<std::string>{ "a", "b" }) == configuration.nonProxyHosts);
        EXPECT_TRUE(configuration.proxyHost.empty()) << "no proxy configured";

        const Aws::Client::ClientConfiguration glue = TQClient::MakeGlueConfiguration(configuration, Settings());
        EXPECT_EQ("", glue.endpointOverride) << "the Vozoro override never reaches Glue";
        EXPECT_EQ("eu-west-1", glue.region);

        // The Vozoro client of the connection: scheme, the whole override and "/".
        EXPECT_EQ("https://vozoro.example:8443/", m_connection->GetClient()->GetVozoroClient()->GetUri().GetURIString());
        EXPECT_EQ("https://vozoro.example:8443", m_connection->GetClient()->GetVozoroClient()->GetEndpoint());
    }

    TEST_F(TQClientConfigurationTest, TrustStoreProxyAndUserAgentRules)
    {
        Connect(With(BaseSettings(), { { "UseSystemTrustStore", "1" },
                                       { "TrustedCerts", "/certs/ca.pem" },
                                       { "UseProxy", "1" },
                                       { "ProxyHost", "proxy.example" },
                                       { "ProxyPort", "3128" },
                                       { "ProxyAuthType", "1" },
                                       { "ProxyUID", "pu" },
                                       { "ProxyPWD", "pp" },
                                       { "ProxyScheme", "https" },
                                       { "UserAgent", "my-agent" },
                                       { "GlueEndpointOverride", "glue.example" } }));
        const Aws::Client::ClientConfiguration configuration = TQClient::MakeClientConfiguration(Settings());
        EXPECT_TRUE(configuration.useSystemTrustStore);
        EXPECT_EQ("", configuration.caFile) << "the system store replaces the CA file";
        EXPECT_EQ(Aws::Http::Scheme::HTTPS, configuration.proxyScheme) << "the scheme ignores case";
        EXPECT_EQ("proxy.example", configuration.proxyHost);
        EXPECT_EQ(3128U, configuration.proxyPort);
        EXPECT_EQ("pu", configuration.proxyUserName);
        EXPECT_EQ("pp", configuration.proxyPassword);
        EXPECT_EQ("my-agent", configuration.userAgent);
        EXPECT_EQ("glue.example", TQClient::MakeGlueConfiguration(configuration, Settings()).endpointOverride);
        EXPECT_TRUE(Settings().IamSettings::m_proxy == Settings().m_proxy) << "one proxy, two references";

        Settings().m_proxyScheme = "HTTP";
        EXPECT_EQ(Aws::Http::Scheme::HTTP, TQClient::MakeClientConfiguration(Settings()).proxyScheme);
        Settings().m_pluginName = "IAM Profile";
        Settings().m_userAgent.clear();
        EXPECT_EQ("driver-name: VireoTesseraDriver-1.3.7.1000 os-version: Linux 32 plugin-name: IAM Profile",
                  TQClient::MakeClientConfiguration(Settings()).userAgent);
    }

    TEST_F(TQClientConfigurationTest, TimeOutsAreClampedNotOverflowed)
    {
        VozoroSettings settings(nullptr, "/lib/");
        settings.m_connectTimeout = std::numeric_limits<vireo_int32>::max();
        settings.m_requestTimeout = std::numeric_limits<vireo_int32>::min();
        const Aws::Client::ClientConfiguration configuration = TQClient::MakeClientConfiguration(settings);
        const long long connect = static_cast<long long>(std::numeric_limits<vireo_int32>::max()) * 1000;
        EXPECT_EQ(static_cast<long>(std::min<long long>(connect, std::numeric_limits<long>::max())),
                  configuration.connectTimeoutMs);
        EXPECT_GT(0, configuration.requestTimeoutMs);
        EXPECT_EQ("/lib/cacerts.pem", settings.m_caFile);
    }

    // No connect time-out (the application set none) would wait on a silent
    // host as long as the system lets it: the client's default applies.
    TEST_F(TQClientConfigurationTest, UnsetConnectTimeOutTakesTheClientDefault)
    {
        const long clientDefault = Aws::Client::ClientConfiguration().connectTimeoutMs;
        ASSERT_LT(0, clientDefault);
        for (const vireo_int32 seconds : { 0, -1 })
        {
            SCOPED_TRACE(seconds);
            VozoroSettings settings(nullptr, "/lib/");
            settings.m_connectTimeout = seconds;
            EXPECT_EQ(clientDefault, TQClient::MakeClientConfiguration(settings).connectTimeoutMs);
        }
        Connect(BaseSettings());
        EXPECT_EQ(clientDefault, TQClient::MakeClientConfiguration(Settings()).connectTimeoutMs);
        EXPECT_EQ(15000, TQClient::MakeClientConfiguration(Settings()).requestTimeoutMs);
    }

    // An override that names its scheme keeps it, for the raw results call
    // and the stream as for the service client.
    TEST_F(TQClientConfigurationTest, OverrideWithASchemeKeepsIt)
    {
        Connect(With(BaseSettings(), { { "EndpointOverride", "http://127.0.0.1:8080" } }));
        EXPECT_EQ("http://127.0.0.1:8080", m_connection->GetClient()->GetVozoroClient()->GetEndpoint());
        EXPECT_EQ("http://127.0.0.1:8080/", m_connection->GetClient()->GetVozoroClient()->GetUri().GetURIString());
        EXPECT_EQ("http://127.0.0.1:444", TQClient::MakeStreamingEndpointOverride(Settings()));
    }

    TEST_F(TQClientConfigurationTest, StreamingEndpointOverrideFirstMatchWins)
    {
        const struct
        {
            const char* m_name;
            const char* m_streaming;
            const char* m_endpoint;
            const char* m_port;
            const char* m_expected;
        } rows[] = {
            { "the streaming override unchanged", "s.example:1:2", "v.example:9", "444", "s.example:1:2" },
            { "the Vozoro override's host and the port", "", "v.example:9443", "555", "v.example:555" },
            { "an override without a port", "", "v.example", "444", "v.example:444" },
            { "an IPv6 host and a scheme", "", "https://[::1]:9443", "555", "https://[::1]:555" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            VozoroSettings settings(nullptr, "/");
            settings.m_streamingEndpointOverride = row.m_streaming;
            settings.m_endpointOverride = row.m_endpoint;
            settings.m_streamingClientPort = row.m_port;
            EXPECT_EQ(row.m_expected, TQClient::MakeStreamingEndpointOverride(settings));
        }
        // Without either: the regional host the Vozoro client itself resolves.
        VozoroSettings settings(nullptr, "/");
        settings.m_awsRegion = "eu-west-1";
        Connect(With(BaseSettings(), { { "AwsRegion", "eu-west-1" } }));
        const std::string regional = m_connection->GetClient()->GetVozoroClient()->GetEndpoint();
        ASSERT_EQ(0U, regional.find("https://")) << regional;
        EXPECT_EQ(regional.substr(8) + ":444", TQClient::MakeStreamingEndpointOverride(settings));
        EXPECT_NE(std::string::npos, regional.find("eu-west-1")) << regional;
    }

    // The streaming port completes an endpoint: one that is no port number
    // is refused naming the key, never sent to a host it does not name.
    TEST_F(TQClientConfigurationTest, StreamingPortThatIsNoNumberIsRefused)
    {
        for (const char* vozoro : { "v.example:9443", "" })
        {
            SCOPED_TRACE(vozoro);
            VozoroSettings settings(nullptr, "/");
            settings.m_awsRegion = "eu-west-1";
            settings.m_endpointOverride = vozoro;
            settings.m_streamingClientPort = "44x";
            try
            {
                TQClient::MakeStreamingEndpointOverride(settings);
                ADD_FAILURE() << "accepted";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(DIAG_CLIENT_CANT_CONNECT, e.GetStateKey());
                EXPECT_EQ(L"TQMalformedEndpoint", e.GetLocalizableDiagnostic().GetMessageKey());
                ASSERT_EQ(2U, e.GetMessageParams().size());
                EXPECT_EQ("StreamingClientPort", e.GetMessageParams()[0].GetAsUTF8());
            }
        }
    }

    // The login time-out's deadline reaches every configuration built while
    // connecting, the copies included, and nothing after the connect.
    TEST_F(TQClientConfigurationTest, ConnectDeadlineIsSharedWhileConnectingOnly)
    {
        VozoroSettings settings(nullptr, "/");
        EXPECT_EQ(nullptr, TQClient::MakeClientConfiguration(settings).deadline) << "none by default";
        settings.m_connectDeadline = std::make_shared<Aws::Client::CallDeadline>(std::chrono::steady_clock::now());
        const Aws::Client::ClientConfiguration configuration = TQClient::MakeClientConfiguration(settings);
        EXPECT_EQ(settings.m_connectDeadline, configuration.deadline);
        EXPECT_EQ(settings.m_connectDeadline, TQClient::MakeGlueConfiguration(configuration, settings).deadline);

        m_connection->SetProperty(Vireo::RUR::RUR_CONN_LOGIN_TIMEOUT, AttributeData::MakeNewUInt32AttributeData(5));
        Connect(BaseSettings());
        EXPECT_EQ(nullptr, Settings().m_connectDeadline) << "lifted once connected";
    }
}
