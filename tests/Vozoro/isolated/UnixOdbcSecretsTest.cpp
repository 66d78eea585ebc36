// Secrets in malformed connection strings, through unixODBC with the
// driver's logs at their most talkative (the driver-wide ini of the test's
// own folder says LogLevel=6, and so does every string): no diagnostic and no
// line of any log holds a fragment of the secret, whatever the string around
// it does wrong. A refusal names the part at fault by its number and by keys
// the driver reads, never by its text. The driver reads its ini once per
// process, so every test of this program shares one folder.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace
{
    using DriverLibraryHelpers::DriverPath;

    // The keys whose values the driver holds secret.
    const char* const SECRET_KEYS[] = { "PWD",          "ProxyPWD",      "EncryptedPWD",     "ProxyEncryptedPWD",
                                        "SessionToken", "client_secret", "web_identity_token", "access_token" };

    std::string ReadFile(const std::string& in_path)
    {
        std::ifstream in(in_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    class UnixOdbcSecretsTest : public VireoTest::EmulatorTest
    {
    protected:
        static void SetUpTestSuite()
        {
            char pattern[] = "/tmp/vireo_tq_secretsXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            s_folder = pattern;
            const std::string ini = s_folder + "/vireo.tessera.ini";
            std::ofstream(ini) << "[Driver]\nLogLevel=6\nLogPath=" << s_folder << "\n";
            ASSERT_EQ(0, setenv("VIREO_TESSERA_DRV_INI", ini.c_str(), 1));
        }

        static void TearDownTestSuite()
        {
            const std::string command = "rm -rf '" + s_folder + "'";
            EXPECT_EQ(0, system(command.c_str()));
        }

        void SetUp() override
        {
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EmulatorTest::TearDown();
        }

        // The keys after DRIVER, the secret's part among them; every value but
        // the secret's is one the driver takes, and the connect makes no
        // request.
        static std::string Keys(const std::string& in_secretPart)
        {
            VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string api = "127.0.0.1:" + std::to_string(emulator.Port("api"));
            return std::string("AwsRegion=") + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                   ";PWD=" + VireoTest::EmulatorSecret + ";" + in_secretPart + ";EndpointOverride=" + api +
                   ";GlueEndpointOverride=" + api + ";TrustedCerts=" + emulator.CaFile() +
                   ";UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=6;LogPath=" +
                   s_folder + ";";
        }

        static std::string Text(const std::string& in_secretPart)
        {
            return "DRIVER={" + DriverPath() + "};" + Keys(in_secretPart);
        }

        // Connects a new handle with the text and its explicit length, through
        // the ANSI or the wide export; the state of the first diagnostic
        // ("" after success), every diagnostic's text in out_messages.
        std::string Connect(const std::string& in_text, bool in_wide, std::string& out_messages)
        {
            SQLHDBC dbc = SQL_NULL_HDBC;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &dbc)));
            SQLRETURN rc = SQL_ERROR;
            if (in_wide)
            {
                // The text is ASCII: one unit per byte, NULs included.
                std::vector<SQLWCHAR> wide(in_text.begin(), in_text.end());
                rc = SQLDriverConnectW(dbc, nullptr, wide.data(), static_cast<SQLSMALLINT>(wide.size()), nullptr, 0,
                                       nullptr, SQL_DRIVER_NOPROMPT);
            }
            else
            {
                std::string copy(in_text);
                rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(&copy[0]),
                                      static_cast<SQLSMALLINT>(copy.size()), nullptr, 0, nullptr,
                                      SQL_DRIVER_NOPROMPT);
            }
            std::string state;
            out_messages.clear();
            for (SQLSMALLINT record = 1;; ++record)
            {
                SQLCHAR recordState[6] = {};
                SQLINTEGER native = 0;
                SQLCHAR message[2048] = {};
                SQLSMALLINT length = 0;
                if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_DBC, dbc, record, recordState, &native, message,
                                                 sizeof(message), &length)))
                {
                    break;
                }
                if (1 == record)
                {
                    state = reinterpret_cast<char*>(recordState);
                }
                out_messages += std::string(reinterpret_cast<char*>(message)) + "\n";
            }
            if (SQL_SUCCEEDED(rc))
            {
                SQLDisconnect(dbc);
                state.clear();
            }
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            return state;
        }

        static std::string AllLogs()
        {
            std::string text;
            for (const std::string& name : DriverLibraryHelpers::FilesIn(s_folder))
            {
                if (std::string::npos != name.find(".log"))
                {
                    text += ReadFile(s_folder + "/" + name);
                }
            }
            return text;
        }

        static void ExpectNoFragment(const std::string& in_text, const std::vector<std::string>& in_fragments,
                                     const char* in_where)
        {
            for (const std::string& fragment : in_fragments)
            {
                EXPECT_EQ(std::string::npos, in_text.find(fragment)) << fragment << " in the " << in_where;
            }
        }

        static std::string s_folder;
        SQLHENV m_env = SQL_NULL_HENV;
    };

    std::string UnixOdbcSecretsTest::s_folder;

    // Every secret key in every malformed shape: the secret's tail with ";"
    // and "=" unbraced, with the rest of the string after it or not; a "}"
    // inside a braced value that is not doubled. Each fragment of the secret
    // is distinct, so that a search for it finds nothing by chance.
    TEST_F(UnixOdbcSecretsTest, NoDiagnosticOrLogLineHoldsAFragmentOfAMalformedSecret)
    {
        int number = 0;
        for (const char* key : SECRET_KEYS)
        {
            for (int shape = 0; shape < 3; ++shape)
            {
                ++number;
                const std::string n = std::to_string(number);
                const std::vector<std::string> fragments = { "Qz7frag" + n + "x", "Kq9frag" + n + "x",
                                                             "Vv3frag" + n + "x", "Ww5frag" + n + "x" };
                const std::string k(key);
                // The secret's part is the fourth, after AwsRegion, UID and PWD
                // (PWD itself is the third: the base's PWD is then a duplicate
                // that comes second and is ignored).
                std::string part;
                std::string state;
                std::string expected;
                switch (shape)
                {
                    case 0:
                        part = k + "=" + fragments[0] + ";" + fragments[1] + "=" + fragments[2] + ";" + fragments[3];
                        state = "HY000";
                        expected = "(640) The connection string is not valid: part 7 of it has no \"=\"";
                        break;
                    case 1:
                        part = k + "=" + fragments[0] + ";" + fragments[1] + "=" + fragments[2];
                        break;
                    default:
                        part = k + "={" + fragments[0] + "}" + fragments[1] + "=" + fragments[2] + "}";
                        state = "HY000";
                        expected = "(648) The connection string is not valid: in the value of " + k +
                                   " (part 5 of it), more text follows the \"}\"";
                        break;
                }
                SCOPED_TRACE(k + " shape " + std::to_string(shape) + ": " + part);
                std::string messages;
                EXPECT_EQ(state, Connect(Text(part), false, messages)) << messages;
                if (!expected.empty())
                {
                    EXPECT_NE(std::string::npos, messages.find(expected)) << messages;
                }
                ExpectNoFragment(messages, fragments, "diagnostics");
                const std::string logs = AllLogs();
                ExpectNoFragment(logs, fragments, "logs");
                if (1 == shape)
                {
                    EXPECT_NE(std::string::npos, logs.find("more, of keys the driver does not read, not shown"));
                }
            }
        }
        // The logs are on: known keys are there, with secrets masked.
        const std::string logs = AllLogs();
        EXPECT_NE(std::string::npos, logs.find(std::string("UID: ") + VireoTest::EmulatorKeyId)) << logs.size();
        EXPECT_NE(std::string::npos, logs.find("PWD: *****"));
        EXPECT_NE(std::string::npos, logs.find("ConnString setting: \"AwsRegion\""));
        EXPECT_EQ(std::string::npos, logs.find(VireoTest::EmulatorSecret));
    }

    // A user and password written into a URL-valued setting are masked in
    // every log at every level as the endpoint's refusal masks them
    // ("https://****@127.0.0.1:1"), where the settings dump at debug and
    // trace level wrote them as given. An endpoint with a user part is
    // refused; a proxy host with one is taken (its user and password reach
    // the proxy) and the connect succeeds.
    TEST_F(UnixOdbcSecretsTest, NoLogAtAnyLevelHoldsTheUserPartOfAUrl)
    {
        VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
        const std::string api = "127.0.0.1:" + std::to_string(emulator.Port("api"));
        const std::string proxy = std::to_string(emulator.Port("proxy"));
        std::vector<std::string> all;
        for (int level = 0; level <= 6; ++level)
        {
            SCOPED_TRACE("LogLevel " + std::to_string(level));
            const std::string n = std::to_string(level);
            const auto fragment = [&](const char* in_tag) { return std::string(in_tag) + "url" + n + "x"; };
            const std::vector<std::string> refused = { fragment("Qz7"), fragment("Kq9"), fragment("Vv3"),
                                                       fragment("Ww5") };
            const std::vector<std::string> taken = { fragment("Jx4"), fragment("Hy6") };
            // The level comes first: the first of a key counts.
            std::string messages;
            EXPECT_EQ("08001", Connect(Text("LogLevel=" + n + ";EndpointOverride=https://" + refused[0] + ":" +
                                            refused[1] + "@" + api + ";idp_host=" + refused[2] + ":" + refused[3] +
                                            "@idp.example;login_url=https://" + refused[2] + ":" + refused[3] +
                                            "@idp.example/login"),
                                       false, messages))
                << messages;
            EXPECT_NE(std::string::npos, messages.find("https://****@" + api)) << messages;
            ExpectNoFragment(messages, refused, "diagnostics");
            EXPECT_EQ("", Connect(Text("LogLevel=" + n + ";UseProxy=1;ProxyHost=http://" + taken[0] + ":" + taken[1] +
                                       "@127.0.0.1;ProxyPort=" + proxy + ";NonProxyHost=127.0.0.1"),
                                  false, messages))
                << messages;
            ExpectNoFragment(messages, taken, "diagnostics");
            all.insert(all.end(), refused.begin(), refused.end());
            all.insert(all.end(), taken.begin(), taken.end());
            ExpectNoFragment(AllLogs(), all, "logs");
        }
        // The dump was written, the user parts masked.
        const std::string logs = AllLogs();
        const std::string masked[] = { "EndpointOverride: https://****@" + api, "ProxyHost: http://****@127.0.0.1",
                                       "idp_host: ****@idp.example", "login_url: https://****@idp.example/login" };
        for (const std::string& shown : masked)
        {
            EXPECT_NE(std::string::npos, logs.find(shown)) << shown;
        }
    }

    // A user and password written into the identity provider's host: each
    // sign-in's "Using URI" lines wrote them in clear at debug level (Okta's
    // twice), and a password that no URL holds was refused naming LOGIN_URL.
    // Every log at every level masks them, as the settings dump does; with a
    // password of URL characters the sign-in goes on and the connect
    // succeeds, with one that no URL holds it fails naming idp_host.
    TEST_F(UnixOdbcSecretsTest, NoSignInLogHoldsTheUserPartOfItsHost)
    {
        VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
        const std::string sts = "127.0.0.1:" + std::to_string(emulator.Port("sts"));
        const struct
        {
            const char* m_type;
            const char* m_listener;
            const char* m_keys;
            const char* m_path;
            // Okta takes its port in idp_host, the others in idp_port.
            bool m_isPortInHost;
        } providers[] = {
            { "ADFS", "adfs", "", "/adfs/ls/IdpInitiatedSignOn.aspx?loginToRp=urn:voriri:webservices", false },
            { "Okta", "okta", "app_id=app1;", "/api/v1/authn", true },
            { "Ping", "ping", "", "/idp/startSSO.ping?PartnerSpId=urn%3Avoriri%3Awebservices", false },
        };
        std::vector<std::string> all;
        for (int level = 0; level <= 6; ++level)
        {
            const std::string n = std::to_string(level);
            for (const auto& provider : providers)
            {
                const std::string port = std::to_string(emulator.Port(provider.m_listener));
                const std::string host = "127.0.0.1" + (provider.m_isPortInHost ? ":" + port : std::string());
                const std::string portKey = provider.m_isPortInHost ? "" : "idp_port=" + port + ";";
                const std::string refusal =
                    "idp_host (****@" + host + ") holds a character that a sign-in URL cannot hold";
                const std::string tag = std::string(provider.m_listener) + n + "x";
                const std::vector<std::string> fragments = { "Qz7" + tag, "Kq9" + tag, "Vv3" + tag };
                for (const bool isRefused : { false, true })
                {
                    SCOPED_TRACE(std::string(provider.m_type) + ", LogLevel " + n + (isRefused ? ", refused" : ""));
                    const std::string userPart =
                        fragments[0] + ":" + fragments[1] + (isRefused ? "$" + fragments[2] : std::string());
                    // The level and the detection come first: the first of a
                    // key counts. The detection's request signs in.
                    std::string messages;
                    EXPECT_EQ(isRefused ? "08S01" : "",
                              Connect(Text("LogLevel=" + n + ";MetadataRetrievalMethod=Auto;AuthenticationType=" +
                                           provider.m_type + ";idp_host=" + userPart + "@" + host + ";" + portKey +
                                           provider.m_keys + "STSEndpointOverride=" + sts),
                                      false, messages))
                        << messages;
                    EXPECT_EQ(isRefused, std::string::npos != messages.find(refusal)) << messages;
                    ExpectNoFragment(messages, fragments, "diagnostics");
                }
                all.insert(all.end(), fragments.begin(), fragments.end());
            }
            SCOPED_TRACE("LogLevel " + n);
            ExpectNoFragment(AllLogs(), all, "logs");
        }
        // The lines were written, the user parts masked.
        const std::string logs = AllLogs();
        for (const auto& provider : providers)
        {
            const std::string shown = "Using URI: https://****@127.0.0.1:" +
                                      std::to_string(emulator.Port(provider.m_listener)) + provider.m_path;
            EXPECT_NE(std::string::npos, logs.find(shown)) << shown;
        }
        EXPECT_NE(std::string::npos, logs.find("idp_host: ****@127.0.0.1"));
    }

    // A NUL inside a string given with its length was taken for the end: the
    // rest was dropped without a word and the connect failed on a missing
    // key. It is refused, named by its place, through either export.
    TEST_F(UnixOdbcSecretsTest, ANulInTheStringIsRefusedByItsPlace)
    {
        const struct
        {
            const char* m_name;
            std::string m_part;
            const char* m_expected;
        } cases[] = {
            { "in a password", std::string("PWD=Qz7nulA\0Kq9nulB", 20),
              "(650) The connection string is not valid: the value of PWD (part 14 of it) holds a NUL character" },
            { "in a braced secret", std::string("client_secret={Qz7nulA\0Kq9nulB}", 32),
              "(650) The connection string is not valid: the value of client_secret (part 14 of it) holds a NUL" },
            { "in a key the driver does not read", std::string("Qz7nulA\0Kq9nulB=1", 17),
              "(649) The connection string is not valid: part 14 of it holds a NUL character" },
        };
        for (const auto& c : cases)
        {
            for (const bool wide : { false, true })
            {
                SCOPED_TRACE(std::string(c.m_name) + (wide ? ", SQLDriverConnectW" : ", SQLDriverConnect"));
                // The endpoints come first: were the text cut at the NUL, the
                // connect would still reach only the emulator.
                const std::string text = "DRIVER={" + DriverPath() + "};" + Keys("ConnectionTest=0") + c.m_part +
                                         ";AwsRegion=" + VireoTest::EmulatorRegion;
                std::string messages;
                EXPECT_EQ("HY000", Connect(text, wide, messages)) << messages;
                EXPECT_NE(std::string::npos, messages.find(c.m_expected)) << messages;
                EXPECT_EQ(std::string::npos, messages.find("required")) << messages;
                ExpectNoFragment(messages, { "Qz7nulA", "Kq9nulB" }, "diagnostics");
                ExpectNoFragment(AllLogs(), { "Qz7nulA", "Kq9nulB" }, "logs");
            }
        }
    }
}
