// Where a connection sends its requests, and for how long it tries, through
// unixODBC against the emulator: endpoint overrides are used as written
// (the scheme in any case) or refused before any request, and a connect to
// endpoints that never answer ends with the application's login time-out.
//
// Every connection goes through the emulator's CONNECT proxy for any host
// but 127.0.0.1, so a request meant for a service host outside this machine
// shows up in the journal as a tunnel the proxy refuses, and never leaves it.
// Every call that could hang runs under a watchdog.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "BoundTimer.h"
#include "ScratchFolder.h"
#include "DriverIamSupport/LoopbackPort.h"
#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/GuardedCall.h"

namespace
{
    using Clock = std::chrono::steady_clock;
    using VozoroTestHelpers::Guarded;

    // A TCP socket bound to a free loopback port, listening when asked; -1
    // when that failed.
    int BoundSocket(bool in_listen, std::uint16_t& out_port)
    {
        const int bound = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if ((0 > bound) || (0 != bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof(address))) ||
            (in_listen && (0 != listen(bound, 64))) ||
            (0 != getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length)))
        {
            ADD_FAILURE() << "no loopback socket";
            if (0 <= bound)
            {
                close(bound);
            }
            return -1;
        }
        out_port = ntohs(address.sin_port);
        return bound;
    }

    // A loopback port that takes every TCP connection and never says a word.
    class SilentListener
    {
    public:
        SilentListener()
        {
            m_socket = BoundSocket(true, m_port);
            if (0 > m_socket)
            {
                return;
            }
            m_acceptor = std::thread([this] { Accept(); });
        }

        ~SilentListener()
        {
            m_stop = true;
            if (m_acceptor.joinable())
            {
                m_acceptor.join();
            }
            for (const int connection : m_connections)
            {
                close(connection);
            }
            if (0 <= m_socket)
            {
                close(m_socket);
            }
        }

        std::string Endpoint() const { return "127.0.0.1:" + std::to_string(m_port); }

        int Connections() const { return m_accepted.load(); }

    private:
        void Accept()
        {
            while (!m_stop)
            {
                pollfd ready = { m_socket, POLLIN, 0 };
                if ((1 == poll(&ready, 1, 50)) && (0 != (ready.revents & POLLIN)))
                {
                    const int connection = accept(m_socket, nullptr, nullptr);
                    if (0 <= connection)
                    {
                        m_connections.push_back(connection);
                        ++m_accepted;
                    }
                }
            }
        }

        int m_socket = -1;
        std::uint16_t m_port = 0;
        std::atomic<bool> m_stop{ false };
        std::atomic<int> m_accepted{ 0 };
        std::vector<int> m_connections;
        std::thread m_acceptor;
    };

    // A loopback port bound and never listened on: a connection to it is
    // refused for as long as it lives.
    class RefusingPort
    {
    public:
        RefusingPort() : m_socket(BoundSocket(false, m_port)) {}

        ~RefusingPort()
        {
            if (0 <= m_socket)
            {
                close(m_socket);
            }
        }

        std::string Endpoint() const { return "127.0.0.1:" + std::to_string(m_port); }

    private:
        std::uint16_t m_port = 0;
        const int m_socket;
    };

    struct DiagRecord
    {
        std::string m_state;
        std::string m_message;
    };

    class UnixOdbcEndpointTest : public VireoTest::EmulatorTest
    {
    protected:
        // The UID and PWD of the connects: the emulator's key, which its
        // identity providers know as a user too.
        std::string m_user = VireoTest::EmulatorKeyId;
        std::string m_password = VireoTest::EmulatorSecret;

        void SetUp() override
        {
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
        }

        void TearDown() override
        {
            Disconnect();
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EmulatorTest::TearDown();
        }

        void Disconnect()
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                m_stmt = SQL_NULL_HSTMT;
            }
            if (SQL_NULL_HDBC != m_dbc)
            {
                SQLDisconnect(m_dbc);
                SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
                m_dbc = SQL_NULL_HDBC;
            }
        }

        std::string Port(const char* in_listener) { return std::to_string(Emulator().Port(in_listener)); }

        std::string Api() { return "127.0.0.1:" + Port("api"); }

        // A fresh handle connected with the credentials, the emulator's CA,
        // the trap proxy and in_keys; 0 leaves the login time-out unset.
        SQLRETURN Connect(const std::string& in_keys, SQLULEN in_loginTimeout = 0)
        {
            Disconnect();
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)))
            {
                return SQL_ERROR;
            }
            const SQLRETURN rc = ConnectHandle(m_dbc, in_keys, in_loginTimeout);
            if (SQL_SUCCEEDED(rc) && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)))
            {
                return SQL_ERROR;
            }
            return rc;
        }

        // Connects the allocated in_dbc as Connect does, on any thread.
        SQLRETURN ConnectHandle(SQLHDBC in_dbc, const std::string& in_keys, SQLULEN in_loginTimeout)
        {
            if ((0 != in_loginTimeout) &&
                !SQL_SUCCEEDED(SQLSetConnectAttr(in_dbc, SQL_ATTR_LOGIN_TIMEOUT,
                                                 reinterpret_cast<SQLPOINTER>(in_loginTimeout), 0)))
            {
                return SQL_ERROR;
            }
            const std::string text = "DRIVER={" + DriverLibraryHelpers::DriverPath() +
                                     "};AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + m_user +
                                     ";PWD=" + m_password + ";TrustedCerts=" + Emulator().CaFile() +
                                     ";LogLevel=0;UseProxy=1;ProxyHost=127.0.0.1;ProxyPort=" + Port("proxy") +
                                     ";NonProxyHost=127.0.0.1;" + in_keys;
            // A connect with a login time-out waits for nothing longer.
            return Guarded(
                "SQLDriverConnect",
                [&] {
                    return SQLDriverConnect(in_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                            SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
                },
                (0 != in_loginTimeout) ? std::chrono::seconds(in_loginTimeout) + VireoTest::BOUND_MARGIN
                                       : std::chrono::steady_clock::duration(VozoroTestHelpers::WATCHDOG));
        }

        DiagRecord ConnectionDiagnostic() const { return HandleDiagnostic(m_dbc); }

        static DiagRecord HandleDiagnostic(SQLHDBC in_dbc)
        {
            DiagRecord diagnostic;
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[2048] = {};
            SQLSMALLINT length = 0;
            if (SQL_SUCCEEDED(
                    SQLGetDiagRec(SQL_HANDLE_DBC, in_dbc, 1, state, &native, message, sizeof(message), &length)))
            {
                diagnostic.m_state = reinterpret_cast<char*>(state);
                diagnostic.m_message = reinterpret_cast<char*>(message);
            }
            return diagnostic;
        }

        // Runs the scripted two-row query and reads it to the end.
        void ReadTwoRows()
        {
            VireoTest::PostControl(Emulator(), "/script",
                                   R"({"text":"select n from t","columns":[{"name":"n","type":"integer"}],)"
                                   R"("pageSize":5,"rows":[["1"],["2"]]})");
            const char* sql = "select n from t";
            ASSERT_TRUE(SQL_SUCCEEDED(Guarded("SQLExecDirect", [&] {
                return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
            })));
            int rows = 0;
            while (SQL_SUCCEEDED(Guarded("SQLFetch", [&] { return SQLFetch(m_stmt); })))
            {
                ++rows;
            }
            EXPECT_EQ(2, rows);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        // "operation@listener" of every journal entry but the control port's,
        // the proxy's with the host it was asked for.
        std::vector<std::string> Requests()
        {
            std::vector<std::string> requests;
            rapidjson::Document journal;
            const std::string text = Emulator().Control("GET", "/journal").body;
            journal.Parse(text.data(), text.size());
            if (!journal.IsObject())
            {
                ADD_FAILURE() << text;
                return requests;
            }
            for (const auto& entry : journal["entries"].GetArray())
            {
                const std::string operation = entry["operation"].GetString();
                if (0 == operation.find("Control."))
                {
                    continue;
                }
                requests.push_back(operation + "@" + entry["listener"].GetString() +
                                   (("Proxy.CONNECT" == operation) ? std::string(" ") + entry["path"].GetString()
                                                                   : std::string()));
            }
            return requests;
        }

        // The emulator's statistics; ADD_FAILURE and an empty object when
        // they could not be read.
        rapidjson::Document Stats()
        {
            rapidjson::Document stats;
            const std::string text = Emulator().Control("GET", "/stats").body;
            stats.Parse(text.data(), text.size());
            if (!stats.IsObject() || !stats.HasMember("listeners") || !stats["listeners"].IsObject())
            {
                ADD_FAILURE() << text;
                stats.SetObject();
                stats.AddMember("listeners", rapidjson::Value(rapidjson::kObjectType), stats.GetAllocator());
            }
            return stats;
        }

        // Requests any listener but the control port took since the reset,
        // whether the journal has them or not.
        int ListenerRequests()
        {
            const rapidjson::Document stats = Stats();
            int requests = 0;
            for (const auto& listener : stats["listeners"].GetObject())
            {
                if (std::string("control") != listener.name.GetString())
                {
                    requests += listener.value["requests"].GetInt();
                }
            }
            return requests;
        }

        // Requests in_listener took since the reset, answered or not yet.
        int RequestsAt(const char* in_listener)
        {
            const rapidjson::Document stats = Stats();
            const auto listener = stats["listeners"].FindMember(in_listener);
            return (stats["listeners"].MemberEnd() == listener) ? 0 : listener->value["requests"].GetInt();
        }

        void ResetEmulator()
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    };

    // The trap itself: with no override the connection test goes to the
    // region's service host, which the journal shows as a refused tunnel.
    TEST_F(UnixOdbcEndpointTest, ARequestForAServiceHostShowsInTheJournal)
    {
        EXPECT_EQ(SQL_ERROR, Connect("MetadataRetrievalMethod=Query;UseResultsetStreaming=0;"));
        const std::vector<std::string> requests = Requests();
        ASSERT_FALSE(requests.empty());
        for (const std::string& request : requests)
        {
            EXPECT_EQ(0U, request.find("Proxy.CONNECT@proxy ")) << request;
            EXPECT_NE(std::string::npos, request.find(VireoTest::EmulatorRegion)) << request;
        }
    }

    // An override the driver cannot split into scheme, host and port fails the
    // connect with 08001 naming the key and the value, and no listener sees a
    // request: neither the emulator's services nor the proxy that a request
    // for the region's real host would cross.
    TEST_F(UnixOdbcEndpointTest, MalformedOverridesAreRefusedBeforeAnyRequest)
    {
        const std::string api = Api();
        const std::string streaming = "127.0.0.1:" + Port("streaming");
        // Every case would make a request at connect, or at the first query,
        // if the connect went on.
        const std::string query = "MetadataRetrievalMethod=Query;UseResultsetStreaming=0;";
        const std::string glue = "MetadataRetrievalMethod=Glue;UseResultsetStreaming=0;EndpointOverride=" + api + ";";
        const std::string stream = "MetadataRetrievalMethod=Glue;ConnectionTest=0;EndpointOverride=" + api + ";";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            const char* m_key;
            std::string m_value;
        } cases[] = {
            { "an unknown scheme", query, "EndpointOverride", "ftp://" + api },
            { "a query", query, "EndpointOverride", "https://" + api + "/?x=1" },
            { "a fragment", query, "EndpointOverride", "HTTPS://" + api + "#top" },
            { "a blank", query, "EndpointOverride", "https://" + api + "/a b" },
            { "a path", query, "EndpointOverride", "https://" + api + "/base" },
            { "a port that is no number", query, "EndpointOverride", "127.0.0.1:44x" },
            { "no host", query, "EndpointOverride", "https://:" + Port("api") },
            { "Glue with a fragment", glue, "GlueEndpointOverride", "Https://" + api + "#x" },
            { "the stream, unknown scheme", stream, "StreamingEndpointOverride", "ftp://" + streaming },
            { "the stream with a query", stream, "StreamingEndpointOverride", "https://" + streaming + "?a" },
            { "STS with a blank", query + "EndpointOverride=" + api + ";", "STSEndpointOverride",
              "https://127.0.0.1 :1" },
            { "Lake Formation, unknown scheme", query + "EndpointOverride=" + api + ";",
              "LakeFormationEndpointOverride", "gopher://127.0.0.1:1" },
            { "a streaming port that is no number", stream, "StreamingClientPort", "44x" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            const SQLRETURN rc = Connect(c.m_keys + c.m_key + "=" + c.m_value + ";");
            if (SQL_SUCCEEDED(rc))
            {
                // Where the first query would have gone.
                ReadTwoRows();
            }
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = ConnectionDiagnostic();
            EXPECT_EQ("08001", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_NE(std::string::npos, diagnostic.m_message.find(c.m_key)) << diagnostic.m_message;
            EXPECT_NE(std::string::npos, diagnostic.m_message.find(c.m_value)) << diagnostic.m_message;
            EXPECT_EQ(std::vector<std::string>(), Requests());
            EXPECT_EQ(0, ListenerRequests());
        }

        // A user name and password in the URL are refused too, and the
        // password stays out of the message.
        ASSERT_NO_FATAL_FAILURE(ResetEmulator());
        EXPECT_EQ(SQL_ERROR, Connect(query + "EndpointOverride=https://me:hunter2@" + api + ";"));
        const DiagRecord diagnostic = ConnectionDiagnostic();
        EXPECT_EQ("08001", diagnostic.m_state) << diagnostic.m_message;
        EXPECT_NE(std::string::npos, diagnostic.m_message.find("EndpointOverride")) << diagnostic.m_message;
        EXPECT_NE(std::string::npos, diagnostic.m_message.find(api)) << diagnostic.m_message;
        EXPECT_EQ(std::string::npos, diagnostic.m_message.find("hunter2")) << diagnostic.m_message;
        EXPECT_EQ(0, ListenerRequests());
    }

    // The scheme is compared without regard to case, and the override is
    // used as written: every request lands on the listener it names.
    TEST_F(UnixOdbcEndpointTest, SchemeInAnyCaseReachesTheNamedListener)
    {
        const std::string api = Api();
        const std::string streaming = "127.0.0.1:" + Port("streaming");
        const struct
        {
            const char* m_name;
            std::string m_keys;
            bool m_query;
            const char* m_operation;
            const char* m_listener;
        } cases[] = {
            { "Vozoro API, upper case", "MetadataRetrievalMethod=Query;EndpointOverride=HTTPS://" + api + ";", false,
              "Vozoro.StartQueryExecution", "api" },
            { "Vozoro API, mixed case and a slash", "MetadataRetrievalMethod=Query;EndpointOverride=Https://" + api + "/;",
              false, "Vozoro.StartQueryExecution", "api" },
            { "Glue", "MetadataRetrievalMethod=Glue;EndpointOverride=" + api + ";GlueEndpointOverride=HTTPS://" + api + ";",
              false, "Glue.GetDatabases", "api" },
            { "the stream", "MetadataRetrievalMethod=Glue;ConnectionTest=0;EndpointOverride=" + api +
                  ";StreamingEndpointOverride=HTTPS://" + streaming + ";",
              true, "Streaming.GetQueryResultsStream", "streaming" },
            { "the stream at the API's host", "MetadataRetrievalMethod=Glue;ConnectionTest=0;EndpointOverride=hTTps://" +
                  api + ";StreamingClientPort=" + Port("streaming") + ";",
              true, "Streaming.GetQueryResultsStream", "streaming" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            ASSERT_TRUE(SQL_SUCCEEDED(Connect(c.m_keys))) << ConnectionDiagnostic().m_message;
            if (c.m_query)
            {
                ReadTwoRows();
            }
            const rapidjson::Document calls = VireoTest::Journal(Emulator(), c.m_operation);
            ASSERT_LE(1U, calls["entries"].Size());
            for (const std::string& request : Requests())
            {
                EXPECT_EQ(std::string::npos, request.find("Proxy.CONNECT")) << request;
                if (0 == request.find(c.m_operation))
                {
                    EXPECT_EQ(std::string(c.m_operation) + "@" + c.m_listener, request);
                }
            }
        }
    }

    // Endpoints that take the connection and never answer the handshake:
    // the connect, its attempts and their retries together end with the
    // login time-out, reported as such (HYT00), whatever the connect
    // time-out of a single attempt.
    TEST_F(UnixOdbcEndpointTest, SilentEndpointsFailTheConnectWithTheLoginTimeOut)
    {
        const SilentListener silent;
        const struct
        {
            const char* m_name;
            std::string m_keys;
            SQLULEN m_loginTimeout;
        } cases[] = {
            { "the client's connect time-out", "", 3 },
            { "a connect time-out of 1 s", "ConnectTimeout=1;", 3 },
            { "a connect time-out beyond the login time-out", "ConnectTimeout=3;", 2 },
            { "the issue's 5 s and 3 s", "ConnectTimeout=3;", 5 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const int before = silent.Connections();
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            const SQLRETURN rc = Connect("EndpointOverride=" + silent.Endpoint() + ";GlueEndpointOverride=" +
                                             silent.Endpoint() + ";UseResultsetStreaming=0;" + c.m_keys,
                                         c.m_loginTimeout);
            const double seconds = timer.Seconds();
            const testing::AssertionResult within = timer.Within(static_cast<double>(c.m_loginTimeout) + 1.5, seconds);
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = ConnectionDiagnostic();
            EXPECT_EQ("HYT00", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_LE(static_cast<double>(c.m_loginTimeout) - 0.1, seconds);
            EXPECT_TRUE(within);
            EXPECT_LT(before, silent.Connections()) << "the silent endpoint was tried";
        }

        // The bound ends with the connect: later calls have their own limits.
        ASSERT_TRUE(SQL_SUCCEEDED(Connect("EndpointOverride=" + Api() + ";UseResultsetStreaming=0;", 1)))
            << ConnectionDiagnostic().m_message;
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        ReadTwoRows();
    }

    // With no login time-out, a sign-in that cannot go on fails the connect
    // within its own bounds, before any request to the service: an identity
    // provider that takes the connection and never shakes hands within the
    // connect time-out, one that takes the request and never answers within
    // the request time-out, each naming the provider's host; a browser
    // sign-in with no launcher on PATH at once, naming what it tried; the
    // instance profile whose metadata endpoint is silent or refuses with the
    // credentials error and the reason.
    TEST_F(UnixOdbcEndpointTest, WithoutALoginTimeOutASignInFailsWithinItsOwnBounds)
    {
        const SilentListener silent;
        const RefusingPort refusing;
        const std::string silentPort = silent.Endpoint().substr(silent.Endpoint().rfind(':') + 1);
        const std::string adfs = "127.0.0.1:" + Port("adfs");
        const VireoTest::ScratchFolder noLaunchers("vozoro-no-launchers");
        ASSERT_FALSE(noLaunchers.Path().empty());
        const VireoTest::ScopedEnvironment environment({
            { "PATH", noLaunchers.Path().c_str() },
            { "AWS_EC2_METADATA_DISABLED", nullptr },
        });
        const std::string credentialsError = "(8600) The AWS credentials could not be obtained: ";
        const std::string noBrowser = credentialsError +
                                      "Couldn't open a URI or some error occurred. No browser could be started; "
                                      "tried xdg-open (not found), sensible-browser (not found), x-www-browser "
                                      "(not found), gnome-open (not found).";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            std::string m_metadata;
            const char* m_faults;
            std::string m_message;
            double m_seconds;
            // The silences the connect waits out, each noticed at one of
            // libcurl's progress ticks, up to a second after its limit.
            int m_silences;
        } cases[] = {
            { "AD FS that never shakes hands, the default connect time-out",
              "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + silentPort + ";", "", nullptr,
              credentialsError + "Failed to authenticate server: " + silent.Endpoint() +
                  ": No connection within 1000 ms (the connect time-out)",
              1, 0 },
            { "AD FS that never shakes hands, a connect time-out of 2 s",
              "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + silentPort + ";ConnectTimeout=2;", "",
              nullptr,
              credentialsError + "Failed to authenticate server: " + silent.Endpoint() +
                  ": No connection within 2000 ms (the connect time-out)",
              2, 0 },
            { "AD FS that never answers the request",
              "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + Port("adfs") + ";RequestTimeout=2;", "",
              R"({"faults":[{"operation":"Adfs.SignOn","kind":"silence"}]})",
              credentialsError + "Failed to authenticate server: " + adfs +
                  ": No data sent or received for 2000 ms (the request time-out)",
              2, 1 },
            // A port of its own: another copy of this program may run.
            { "BrowserSAML without a browser",
              "AuthenticationType=BrowserSAML;login_url=https://" + silent.Endpoint() +
                  "/sso;listen_port=" + IamTestSupport::LoopbackPort::Free() + ";",
              "", nullptr,
              noBrowser, 0, 0 },
            { "BrowserAzureAD without a browser", "AuthenticationType=BrowserAzureAD;idp_tenant=t1;client_id=c1;", "",
              nullptr, noBrowser, 0, 0 },
            // Each of the metadata's two attempts waits its one second.
            { "the instance profile, the metadata silent", "AuthenticationType=Instance Profile;",
              "http://" + silent.Endpoint(), nullptr,
              credentialsError + "Instance metadata at http://" + silent.Endpoint() +
                  " gives no credentials: no session token: No data sent or received for 1000 ms (the request "
                  "time-out)",
              2, 2 },
            { "the instance profile, the metadata refusing", "AuthenticationType=Instance Profile;",
              "http://" + refusing.Endpoint(), nullptr,
              credentialsError + "Instance metadata at http://" + refusing.Endpoint() +
                  " gives no credentials: no session token: ",
              0, 0 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            if (nullptr != c.m_faults)
            {
                VireoTest::PostControl(Emulator(), "/faults", c.m_faults);
            }
            const VireoTest::ScopedEnvironment metadata(
                { { "AWS_EC2_METADATA_SERVICE_ENDPOINT", c.m_metadata.empty() ? nullptr : c.m_metadata.c_str() } });
            const VireoTest::Watchdog watchdog(
                c.m_name, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(c.m_seconds + c.m_silences)) +
                              VireoTest::BOUND_MARGIN);
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            const SQLRETURN rc = Connect("EndpointOverride=" + Api() + ";MetadataRetrievalMethod=Query;" + c.m_keys);
            const double seconds = timer.Seconds();
            const testing::AssertionResult within = timer.Within(c.m_seconds + c.m_silences + 2.0, seconds);
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = ConnectionDiagnostic();
            EXPECT_EQ("08S01", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_NE(std::string::npos, diagnostic.m_message.find(c.m_message)) << diagnostic.m_message;
            // Two seconds beyond the ticks for a loaded machine: a wait that
            // no time-out reaches lasts minutes.
            EXPECT_LE(c.m_seconds - 0.1, seconds);
            EXPECT_TRUE(within);
            for (const std::string& request : Requests())
            {
                EXPECT_EQ(0U, request.find("Adfs.")) << request;
            }
        }
    }

    // Every road of the connect against endpoints that take the connection
    // and never answer: the sign-in at an identity provider, the role
    // assumption at STS, the instance metadata, the Lake Formation
    // credentials, the Glue detection and the connection test share the
    // login time-out, and so does the connection test's polling of a query
    // the service holds. Each road meets a connect time-out below, equal to
    // and above the login time-out. The connect ends with HYT00 within a
    // second of the login time-out; only a sign-in at an identity provider,
    // whose one connection attempt is not retried, ends sooner at a shorter
    // connect time-out, with the provider's host named.
    TEST_F(UnixOdbcEndpointTest, EveryRoadOfTheConnectEndsWithinTheLoginTimeOut)
    {
        constexpr SQLULEN LOGIN_TIMEOUT = 2;
        const SilentListener silent;
        const std::string quiet = silent.Endpoint();
        const std::string quietPort = quiet.substr(quiet.rfind(':') + 1);
        const VireoTest::ScratchFolder folder("vozoro-connect-roads");
        ASSERT_FALSE(folder.Path().empty());
        const std::string config = folder.Path() + "/aws-config";
        std::ofstream(config) << "[profile role]\nrole_arn = arn:aws:iam::123456789012:role/reader\n"
                              << "source_profile = keys\n[profile keys]\naws_access_key_id = "
                              << VireoTest::EmulatorKeyId << "\naws_secret_access_key = " << VireoTest::EmulatorSecret
                              << "\n";
        const std::string credentials = folder.Path() + "/aws-credentials";
        const std::string metadata = "http://" + quiet;
        const VireoTest::ScopedEnvironment environment({
            { "AWS_CONFIG_FILE", config.c_str() },
            { "AWS_SHARED_CREDENTIALS_FILE", credentials.c_str() },
            { "AWS_EC2_METADATA_SERVICE_ENDPOINT", metadata.c_str() },
            { "AWS_EC2_METADATA_DISABLED", nullptr },
            { "AWS_ACCESS_KEY_ID", nullptr },
            { "AWS_SECRET_ACCESS_KEY", nullptr },
            { "AWS_PROFILE", nullptr },
            { "AWS_DEFAULT_PROFILE", nullptr },
        });
        // The service starts every query and keeps it running.
        VireoTest::PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":"hold"}})");
        // The emulator's AD FS answers: the silent service is the one after it.
        const std::string adfs = "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + Port("adfs") + ";";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            // The one attempt at a silent identity provider.
            bool m_isSignIn;
            // The service answers and holds the connection test's query.
            bool m_isHeld;
        } roads[] = {
            { "static keys, the Glue detection", "MetadataRetrievalMethod=Auto;", false, false },
            { "static keys, the connection test", "MetadataRetrievalMethod=Query;", false, false },
            // Its first poll would be due long after the login time-out.
            { "static keys, the connection test's query held",
              "MetadataRetrievalMethod=Query;MinQueryExecutionPollingInterval=10000;", false, true },
            { "a profile's role at STS", "AuthenticationType=IAM Profile;AwsProfile=role;", false, false },
            { "the instance profile", "AuthenticationType=Instance Profile;", false, false },
            { "the default chain's instance profile", "AuthenticationType=Default Credentials;", false, false },
            { "AD FS at the identity provider",
              "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + quietPort + ";", true, false },
            { "Okta at the identity provider", "AuthenticationType=Okta;idp_host=" + quiet + ";app_id=app1;", true,
              false },
            { "PingFederate at the identity provider",
              "AuthenticationType=Ping;idp_host=127.0.0.1;idp_port=" + quietPort + ";", true, false },
            { "AD FS, then STS", adfs, false, false },
            { "AD FS, then Lake Formation", adfs + "LakeformationEnabled=1;", false, false },
            { "a web identity token at STS",
              // {"alg":"none"}, {"DbUser":"alice"} and a signature, each in base64url.
              "AuthenticationType=JWT;web_identity_token=eyJhbGciOiJub25lIn0.eyJEYlVzZXIiOiJhbGljZSJ9.c2ln;"
              "preferred_role=arn:aws:iam::123456789012:role/reader;",
              false, false },
        };
        for (const auto& road : roads)
        {
            for (const SQLULEN connectTimeout : { LOGIN_TIMEOUT - 1, LOGIN_TIMEOUT, LOGIN_TIMEOUT + 1 })
            {
                SCOPED_TRACE(std::string(road.m_name) + ", ConnectTimeout=" + std::to_string(connectTimeout));
                const std::string service = road.m_isHeld ? Api() : quiet;
                const size_t started = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size();
                const VireoTest::BoundTimer timer(Emulator().ProcessId());
                const SQLRETURN rc =
                    Connect("EndpointOverride=" + service + ";GlueEndpointOverride=" + service +
                                ";StreamingEndpointOverride=" + quiet + ";STSEndpointOverride=" + quiet +
                                ";LakeFormationEndpointOverride=" + quiet + ";" + road.m_keys +
                                "ConnectTimeout=" + std::to_string(connectTimeout) + ";",
                            LOGIN_TIMEOUT);
                const double seconds = timer.Seconds();
                const bool isSooner = road.m_isSignIn && (connectTimeout < LOGIN_TIMEOUT);
                const double bound = static_cast<double>(isSooner ? connectTimeout : LOGIN_TIMEOUT);
                const testing::AssertionResult within = timer.Within(bound + 1.0, seconds);
                EXPECT_EQ(SQL_ERROR, rc);
                const DiagRecord diagnostic = ConnectionDiagnostic();
                EXPECT_EQ(isSooner ? "08S01" : "HYT00", diagnostic.m_state) << diagnostic.m_message;
                if (isSooner)
                {
                    EXPECT_NE(std::string::npos, diagnostic.m_message.find(quiet + ": No connection within"))
                        << diagnostic.m_message;
                }
                EXPECT_LE(bound - 0.1, seconds);
                EXPECT_TRUE(within);
                // The held road's query reached the service.
                EXPECT_EQ(started + (road.m_isHeld ? 1 : 0),
                          VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size());
            }
        }
    }

    // A Glue detection whose next retry would pause past the login time-out:
    // its client ends the call then, long before the clock reaches the limit.
    // That is the login time-out all the same, and the connect sends nothing
    // more; an error the service gives for good stays the service's error.
    TEST_F(UnixOdbcEndpointTest, ARetryThatWouldOutlastTheLoginTimeOutEndsWithTheLoginTimeOut)
    {
        constexpr SQLULEN LOGIN_TIMEOUT = 30;
        const struct
        {
            const char* m_keys;
            const char* m_fault;
            const char* m_state;
            const char* m_message;
            // The faulted operation is the only one sent, so often.
            const char* m_operation;
            size_t m_requests;
        } cases[] = {
            // The second retry would pause 200 s.
            { "MetadataRetrievalMethod=Auto;GlueDetectionMaxRetry=10;GlueDetectionScaleFactor=100000;",
              R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"InternalFailure",)"
              R"("status":500,"times":null})",
              "HYT00", "within the login time-out of 30 seconds", "Glue.GetCatalogImportStatus@", 2 },
            { "MetadataRetrievalMethod=Query;",
              R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException",)"
              R"("status":400,"times":null})",
              "HY000", "InvalidRequestException", "Vozoro.StartQueryExecution@", 1 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_fault);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            VireoTest::PostControl(Emulator(), "/faults", c.m_fault);
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            EXPECT_EQ(SQL_ERROR, Connect("EndpointOverride=" + Api() + ";GlueEndpointOverride=" + Api() + ";" +
                                             c.m_keys,
                                         LOGIN_TIMEOUT));
            const double seconds = timer.Seconds();
            const testing::AssertionResult within = timer.Within(LOGIN_TIMEOUT / 3.0, seconds);
            const DiagRecord diagnostic = ConnectionDiagnostic();
            EXPECT_EQ(c.m_state, diagnostic.m_state) << diagnostic.m_message;
            EXPECT_NE(std::string::npos, diagnostic.m_message.find(c.m_message)) << diagnostic.m_message;
            // Attempts that fail at once, even on a loaded machine.
            EXPECT_TRUE(within);
            const std::vector<std::string> requests = Requests();
            EXPECT_EQ(c.m_requests, requests.size());
            for (const std::string& request : requests)
            {
                EXPECT_EQ(0U, request.find(c.m_operation)) << request;
            }
        }
    }

    // A connect waits for no other thread's connect. While one thread's
    // connect waits at an identity provider that never shakes hands or never
    // answers, for a browser's answer, or for a query the service holds,
    // another thread's connect with a login time-out of 2 s succeeds at once,
    // and one against a silent service ends at its own 2 s with HYT00; the
    // waiting connect then ends at its own bound, 6 s after it began.
    TEST_F(UnixOdbcEndpointTest, AConnectWaitsForNoOtherThreadsConnect)
    {
        constexpr double BOUND = 6;
        const SilentListener silentProvider;
        const SilentListener silentService;
        const std::string providerPort =
            silentProvider.Endpoint().substr(silentProvider.Endpoint().rfind(':') + 1);
        const VireoTest::ScratchFolder folder("vozoro-parallel-connects");
        ASSERT_FALSE(folder.Path().empty());
        // A browser that opens and never comes back, as a user who does not
        // sign in; it leaves a mark when started.
        const std::string opened = folder.Path() + "/opened";
        const std::string launcher = folder.Path() + "/xdg-open";
        std::ofstream(launcher) << "#!/bin/sh\necho \"$1\" > '" << opened << "'\n";
        ASSERT_EQ(0, chmod(launcher.c_str(), 0700));
        const VireoTest::ScopedEnvironment environment({ { "PATH", folder.Path().c_str() } });
        const std::string adfs = "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            const char* m_faults;
            SQLULEN m_loginTimeout;
            const char* m_state;
            // True once the connect waits where its road makes it wait.
            std::function<bool()> m_isWaiting;
            // The silences the waiting connect waits out, each noticed at
            // one of libcurl's progress ticks, up to a second after its
            // limit.
            int m_silences;
        } roads[] = {
            { "AD FS that never shakes hands", adfs + providerPort + ";ConnectTimeout=6;", nullptr, 0, "08S01",
              [&] { return 0 < silentProvider.Connections(); }, 0 },
            { "AD FS that never answers", adfs + Port("adfs") + ";RequestTimeout=6;",
              R"({"faults":[{"operation":"Adfs.SignOn","kind":"silence"}]})", 0, "08S01",
              [&] { return 0 < RequestsAt("adfs"); }, 1 },
            { "a browser sign-in that the user never ends",
              "AuthenticationType=BrowserSAML;login_url=https://127.0.0.1:1/sso;idp_response_timeout=6;"
              "listen_port=" +
                  IamTestSupport::LoopbackPort::Free() + ";",
              nullptr, 0, "08S01", [&] { return 0 == access(opened.c_str(), F_OK); }, 0 },
            { "the connection test's query held by the service", "MetadataRetrievalMethod=Query;",
              R"({"knobs":{"runningPolls":"hold"}})", 6, "HYT00",
              [&] { return 0 < VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size(); },
              0 },
        };
        for (const auto& road : roads)
        {
            SCOPED_TRACE(road.m_name);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            std::remove(opened.c_str());
            if (nullptr != road.m_faults)
            {
                VireoTest::PostControl(Emulator(), "/faults", road.m_faults);
            }
            SQLHDBC waiting = SQL_NULL_HDBC;
            SQLHDBC other = SQL_NULL_HDBC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &waiting)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &other)));
            const VireoTest::BoundTimer begun(Emulator().ProcessId());
            std::future<SQLRETURN> waited = std::async(std::launch::async, [&] {
                return ConnectHandle(waiting, "EndpointOverride=" + Api() + ";" + road.m_keys, road.m_loginTimeout);
            });
            while (!road.m_isWaiting() && (begun.Seconds() < begun.Allowed(4.0)))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ASSERT_TRUE(road.m_isWaiting()) << "the connect never came to its wait";

            VireoTest::BoundTimer timer(Emulator().ProcessId());
            EXPECT_TRUE(SQL_SUCCEEDED(ConnectHandle(
                other, "EndpointOverride=" + Api() + ";MetadataRetrievalMethod=Glue;GlueEndpointOverride=" + Api() +
                           ";UseResultsetStreaming=0;",
                2)))
                << HandleDiagnostic(other).m_message;
            EXPECT_TRUE(timer.Within(1.5));
            SQLDisconnect(other);

            timer.Restart();
            EXPECT_EQ(SQL_ERROR, ConnectHandle(other,
                                               "EndpointOverride=" + silentService.Endpoint() +
                                                   ";GlueEndpointOverride=" + silentService.Endpoint() +
                                                   ";UseResultsetStreaming=0;",
                                               2));
            const double seconds = timer.Seconds();
            EXPECT_TRUE(timer.Within(3.0, seconds));
            EXPECT_EQ("HYT00", HandleDiagnostic(other).m_state) << HandleDiagnostic(other).m_message;
            EXPECT_LE(1.9, seconds);
            // Unless load held this thread so long that the bound has come.
            if (begun.Seconds() < BOUND - 0.5)
            {
                EXPECT_EQ(std::future_status::timeout, waited.wait_for(std::chrono::seconds(0)))
                    << "the waiting connect ended before the other thread's were done";
            }

            EXPECT_EQ(SQL_ERROR, waited.get());
            const double waitedSeconds = begun.Seconds();
            EXPECT_TRUE(begun.Within(BOUND + road.m_silences + 2.0, waitedSeconds));
            EXPECT_EQ(road.m_state, HandleDiagnostic(waiting).m_state) << HandleDiagnostic(waiting).m_message;
            EXPECT_LE(BOUND - 0.1, waitedSeconds);
            SQLFreeHandle(SQL_HANDLE_DBC, other);
            SQLFreeHandle(SQL_HANDLE_DBC, waiting);
        }
    }

    // A sign-in at an identity provider with a wrong password, or as a user
    // it does not know, fails the connect with the driver's record naming
    // what the provider answered (AD FS and PingFederate show their form
    // again, Okta refuses with 401), and nothing reaches STS or the
    // service; the user's own password connects.
    TEST_F(UnixOdbcEndpointTest, AWrongPasswordAtTheIdentityProviderFailsTheConnect)
    {
        const std::string noAssertion = "SAML assertion not found.";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            std::string m_refusal;
        } providers[] = {
            { "AD FS", "AuthenticationType=ADFS;idp_host=127.0.0.1;idp_port=" + Port("adfs") + ";", noAssertion },
            { "Okta", "AuthenticationType=Okta;idp_host=127.0.0.1:" + Port("okta") + ";app_id=app1;",
              "Connection or authentication failed to the Okta server. Please check the IdP Host, user and password. "
              "Response code: 401" },
            { "PingFederate", "AuthenticationType=Ping;idp_host=127.0.0.1;idp_port=" + Port("ping") + ";",
              noAssertion },
        };
        const struct
        {
            const char* m_name;
            std::string m_user;
            std::string m_password;
        } users[] = {
            { "the user's password", VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret },
            { "a wrong password", VireoTest::EmulatorKeyId, std::string(VireoTest::EmulatorSecret) + "x" },
            { "a user it does not know", "nobody@corp.example", VireoTest::EmulatorSecret },
        };
        for (const auto& provider : providers)
        {
            for (const auto& user : users)
            {
                SCOPED_TRACE(std::string(provider.m_name) + ", " + user.m_name);
                ASSERT_NO_FATAL_FAILURE(ResetEmulator());
                m_user = user.m_user;
                m_password = user.m_password;
                const bool isRight = (&user == &users[0]);
                const SQLRETURN rc = Connect("EndpointOverride=" + Api() + ";GlueEndpointOverride=" + Api() +
                                             ";STSEndpointOverride=127.0.0.1:" + Port("sts") + ";" + provider.m_keys);
                const DiagRecord diagnostic = ConnectionDiagnostic();
                EXPECT_EQ(isRight ? SQL_SUCCESS : SQL_ERROR, rc) << diagnostic.m_message;
                EXPECT_EQ(isRight ? 1u : 0u,
                          VireoTest::Journal(Emulator(), "STS.AssumeRoleWithSAML")["entries"].Size());
                if (isRight)
                {
                    continue;
                }
                EXPECT_EQ("08S01", diagnostic.m_state) << diagnostic.m_message;
                EXPECT_EQ("[Vireo][DriverIamSupport] (8600) The AWS credentials could not be obtained: " +
                              provider.m_refusal,
                          diagnostic.m_message);
                for (const std::string& request : Requests())
                {
                    EXPECT_TRUE((0U == request.find("Adfs.")) || (0U == request.find("Okta.")) ||
                                (0U == request.find("Ping.")))
                        << request;
                }
            }
        }
    }
}
