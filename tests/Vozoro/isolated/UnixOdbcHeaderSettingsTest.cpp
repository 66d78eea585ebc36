// Settings whose text the driver writes into the head of its requests, with
// control characters in them, through unixODBC against the emulator: a CR or
// LF there wrote headers, and requests, of the value's making to the service.
// Each fails the connect with 08001 naming the key (and its part of the
// connection string), and the emulator's journal shows that no request of
// any kind reached it.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <fstream>
#include <string>
#include <vector>

#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcDsnConnectFixture.h"

namespace
{
    const char* const CLEAN_DSN = "HeaderClean";
    const char* const MESSAGE_TAIL =
        ", and the driver writes that value into the head of its requests, which cannot hold control characters "
        "(U+0000 to U+001F and U+007F).";

    class UnixOdbcHeaderSettingsTest : public VozoroTestHelpers::UnixOdbcDsnConnectFixture
    {
    protected:
        static void SetUpTestSuite()
        {
            const std::string keys = EndpointLines();
            SetUpIniFolder("vireo-tq-header",
                           std::string("[") + CLEAN_DSN + "]\nDriver=" + DRIVER_NAME + "\n" + keys + "PWD=" +
                               VireoTest::EmulatorSecret +
                               "\n"
                               // A DSN's value can hold a control character too.
                               "[HeaderControl]\nDriver=" +
                               DRIVER_NAME + "\n" + keys + "UID=" + VireoTest::EmulatorKeyId +
                               "\nPWD=" + VireoTest::EmulatorSecret + "\nUserAgent=agent\x01 1\n");
            // The file DSN of ConfigsFromFileDSN, whose values replace the
            // connection's.
            std::ofstream(Folder() + "/head.dsn") << "[ODBC]\nSessionToken=tok\x0bX-Injected-Token: 1\n";
        }
    };

    // Every key whose text stands in a request's head, on the road that
    // writes it there, with the forms that reached the service: CR LF and a
    // bare LF before a header of the value's making, an empty line before a
    // second request, and another control character. Each is refused with
    // 08001 naming the key, its part and the character, and no request of any
    // listener reached the emulator. The same strings with the values clean
    // connect and do reach it.
    TEST_F(UnixOdbcHeaderSettingsTest, EveryRequestHeadKeyWithAControlCharacterFailsTheConnectUnsent)
    {
        const std::string api = "127.0.0.1:" + std::to_string(Emulator().Port("api"));
        const std::string idp = "127.0.0.1:" + std::to_string(Emulator().Port("sts"));
        const std::string proxy = "UseProxy=1;ProxyPort=" + std::to_string(Emulator().Port("proxy"));
        const struct
        {
            const char* m_key;
            std::string m_clean;
            // The other keys of the road that writes the value.
            std::string m_road;
        } keys[] = {
            { "AwsRegion", VireoTest::EmulatorRegion, "" },
            { "UID", VireoTest::EmulatorKeyId, "" },
            { "SessionToken", "token", "" },
            { "UserAgent", "agent", "" },
            { "Workgroup", "primary", "" },
            { "EndpointOverride", api, "" },
            { "GlueEndpointOverride", api, "MetadataRetrievalMethod=Glue" },
            { "StreamingEndpointOverride", "127.0.0.1:" + std::to_string(Emulator().Port("streaming")), "" },
            { "STSEndpointOverride", idp, "AuthenticationType=ADFS;idp_host=" + idp },
            { "LakeFormationEndpointOverride", idp, "AuthenticationType=ADFS;LakeformationEnabled=1;idp_host=" + idp },
            { "ProxyHost", "127.0.0.1", proxy },
            { "idp_host", idp, "AuthenticationType=ADFS" },
            { "LoginToRP", "urn:voriri:webservices", "AuthenticationType=ADFS;idp_host=" + idp },
            { "app_id", "app", "AuthenticationType=Okta;idp_host=" + idp },
            { "app_name", "voriri_aws", "AuthenticationType=Okta;app_id=app;idp_host=" + idp },
            { "partner_spid", "urn:voriri:webservices", "AuthenticationType=Ping;idp_host=" + idp },
            { "idp_tenant", "tenant", "AuthenticationType=AzureAD;client_id=c;client_secret=s" },
            { "client_id", "client", "AuthenticationType=AzureAD;idp_tenant=t;client_secret=s" },
            { "login_url", "https://" + idp + "/login", "AuthenticationType=BrowserSAML" },
        };
        const struct
        {
            const char* m_name;
            std::string m_tail;
            const char* m_character;
        } forms[] = {
            { "CR LF", "\r\nX-Injected: 1", "U+000D" },
            { "a bare LF", "\nHost: evil", "U+000A" },
            { "an empty line", "\r\nContent-Length: 0\r\n\r\nGET /smuggled HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Second: 1",
              "U+000D" },
            { "another control character", "\x1b[0m", "U+001B" },
        };
        ASSERT_NO_FATAL_FAILURE(ResetEmulator());
        for (const auto& key : keys)
        {
            for (const auto& form : forms)
            {
                SCOPED_TRACE(std::string(key.m_key) + " with " + form.m_name);
                const std::string road = key.m_road.empty() ? std::string() : ";" + key.m_road;
                EXPECT_EQ(SQL_ERROR, DriverConnect(ConnectionText(key.m_key + ("=" + key.m_clean) + form.m_tail + road)));
                EXPECT_EQ("08001: [Vireo][Support] (661) The value of " + std::string(key.m_key) +
                              " (part 2 of the connection string) holds the control character " + form.m_character +
                              MESSAGE_TAIL,
                          Diagnostic());
            }
        }
        EXPECT_EQ(std::vector<std::string>(), Requests()) << "no request reached the emulator";

        // The clean values of the roads that sign with the emulator's key
        // reach it.
        for (const auto& key : keys)
        {
            if (!key.m_road.empty())
            {
                continue;
            }
            SCOPED_TRACE(key.m_key);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            EXPECT_TRUE(SQL_SUCCEEDED(DriverConnect(ConnectionText(key.m_key + ("=" + key.m_clean)))))
                << Diagnostic();
            EXPECT_FALSE(Requests().empty());
        }
    }

    // Values from elsewhere than the connection string: a DSN, SQLConnect's
    // user name and a file DSN of ConfigsFromFileDSN. Each is refused with
    // 08001 naming the key, and nothing reached the emulator.
    TEST_F(UnixOdbcHeaderSettingsTest, AControlCharacterFromADsnOrSqlConnectFailsTheConnectUnsent)
    {
        ASSERT_NO_FATAL_FAILURE(ResetEmulator());
        const std::string fileDsn = "ConfigsFromFileDSN=SessionToken;FILEDSNPATH=" + Folder() + "/head.dsn";
        const struct
        {
            const char* m_name;
            std::string m_text;
            const char* m_key;
            const char* m_character;
        } connects[] = {
            { "a DSN's value", "DSN=HeaderControl", "UserAgent", "U+0001" },
            { "a file DSN's value",
              std::string("DSN=") + CLEAN_DSN + ";UID=" + VireoTest::EmulatorKeyId + ";" + fileDsn, "SessionToken",
              "U+000B" },
        };
        for (const auto& connect : connects)
        {
            SCOPED_TRACE(connect.m_name);
            EXPECT_EQ(SQL_ERROR, DriverConnect(connect.m_text));
            EXPECT_EQ("08001: [Vireo][Support] (662) The value of " + std::string(connect.m_key) +
                          " holds the control character " + connect.m_character + MESSAGE_TAIL,
                      Diagnostic());
        }
        {
            SCOPED_TRACE("SQLConnect's user name");
            const std::string user = std::string(VireoTest::EmulatorKeyId) + "\r\nX-Injected-Uid: 1";
            EXPECT_EQ(SQL_ERROR, Connect(CLEAN_DSN, user, VireoTest::EmulatorSecret));
            // unixODBC puts its own name before the driver's on SQLConnect.
            EXPECT_EQ(std::string("08001: [unixODBC][Vireo][Support] (662) The value of UID holds the control "
                                  "character U+000D") +
                          MESSAGE_TAIL,
                      Diagnostic());
        }
        EXPECT_EQ(std::vector<std::string>(), Requests()) << "no request reached the emulator";

        // The same DSN with a clean user name connects.
        EXPECT_TRUE(SQL_SUCCEEDED(Connect(CLEAN_DSN, VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret)))
            << Diagnostic();
        EXPECT_FALSE(Requests().empty());
    }
}
