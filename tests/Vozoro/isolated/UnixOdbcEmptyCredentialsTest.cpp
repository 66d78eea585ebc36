// An empty user name or password counts as not given, as every empty value
// does, through unixODBC against the emulator: the connect fails 28000
// "(341) The credential PWD is missing." before 08001 (340), on every road
// that takes them and from every source, and no request reached the
// emulator. An empty PWD beside a key id went to the service unsigned.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcDsnConnectFixture.h"

namespace
{
    const char* const EMPTY_PWD_DSN = "EmptyPwd";

    std::vector<std::string> Missing(const std::string& in_keys)
    {
        const bool several = std::string::npos != in_keys.find(',');
        return { "28000: [Vireo][ODBC] (341) " +
                     (several ? "These credentials are missing: " + in_keys + "." : "The credential " + in_keys +
                                                                                        " is missing."),
                 "08001: [Vireo][ODBC] (340) Unable to establish a connection: " +
                     (several ? "these required settings are missing: " + in_keys + "."
                              : "the required setting " + in_keys + " is missing.") };
    }

    class UnixOdbcEmptyCredentialsTest : public VozoroTestHelpers::UnixOdbcDsnConnectFixture
    {
    protected:
        static void SetUpTestSuite()
        {
            SetUpIniFolder("vireo-tq-credentials", std::string("[") + EMPTY_PWD_DSN + "]\nDriver=" + DRIVER_NAME +
                                                       "\n" + EndpointLines() + "UID=" + VireoTest::EmulatorKeyId +
                                                       "\nPWD=\n");
        }
    };

    // Each form a client writes an empty credential in: a plain or braced
    // empty value, both empty, an empty obfuscated password in place of the
    // password, a DSN's empty line, and the password of every identity
    // provider that takes one.
    TEST_F(UnixOdbcEmptyCredentialsTest, AnEmptyUserNameOrPasswordIsAMissingCredential)
    {
        const std::string key = std::string("UID=") + VireoTest::EmulatorKeyId;
        const std::string idp = "idp_host=127.0.0.1:" + std::to_string(Emulator().Port("sts"));
        const struct
        {
            const char* m_name;
            std::string m_text;
            std::vector<std::string> m_records;
        } connects[] = {
            { "an empty PWD", ConnectionText(key + ";PWD=", false), Missing("PWD") },
            { "an empty PWD in braces", ConnectionText(key + ";PWD={}", false), Missing("PWD") },
            { "an empty UID", ConnectionText(std::string("UID=;PWD=") + VireoTest::EmulatorSecret, false),
              Missing("UID") },
            { "an empty UID and PWD", ConnectionText("UID=;PWD=", false), Missing("PWD, UID") },
            { "an empty EncryptedPWD", ConnectionText(key + ";EncryptedPWD=", false), Missing("PWD") },
            { "a DSN's empty PWD", std::string("DSN=") + EMPTY_PWD_DSN, Missing("PWD") },
            { "ADFS", ConnectionText("AuthenticationType=ADFS;" + idp + ";UID=user;PWD=", false), Missing("PWD") },
            { "Okta", ConnectionText("AuthenticationType=Okta;app_id=a;" + idp + ";UID=user;PWD=", false),
              Missing("PWD") },
            { "Ping", ConnectionText("AuthenticationType=Ping;" + idp + ";UID=user;PWD=", false), Missing("PWD") },
            { "AzureAD",
              ConnectionText("AuthenticationType=AzureAD;idp_tenant=t;client_id=c;client_secret=s;UID=user;PWD=",
                             false),
              Missing("PWD") },
            { "BrowserAzureAD", ConnectionText("AuthenticationType=BrowserAzureAD;UID=user;PWD=", false),
              Missing("PWD") },
            { "BrowserSAML", ConnectionText("AuthenticationType=BrowserSAML;UID=;PWD=", false), Missing("PWD, UID") },
        };
        ASSERT_NO_FATAL_FAILURE(ResetEmulator());
        for (const auto& connect : connects)
        {
            SCOPED_TRACE(connect.m_name);
            EXPECT_EQ(SQL_ERROR, DriverConnect(connect.m_text));
            EXPECT_EQ(connect.m_records, Diagnostics());
        }
        {
            // SQLConnect's empty arguments are none (the DSN's credentials
            // count); its refusal has no 28000 record, and unixODBC puts its
            // own name before the driver's.
            SCOPED_TRACE("SQLConnect on the DSN with empty arguments");
            EXPECT_EQ(SQL_ERROR, Connect(EMPTY_PWD_DSN, "", ""));
            EXPECT_EQ(std::vector<std::string>{ "08001: [unixODBC][Vireo][ODBC] (340) Unable to establish a "
                                                "connection: the required setting PWD is missing." },
                      Diagnostics());
        }
        EXPECT_EQ(std::vector<std::string>(), Requests()) << "no request reached the emulator";

        // The DSN with the password given to SQLConnect connects and reaches
        // the service.
        EXPECT_TRUE(SQL_SUCCEEDED(Connect(EMPTY_PWD_DSN, "", VireoTest::EmulatorSecret))) << Diagnostic();
        EXPECT_FALSE(Requests().empty());
    }

    // A browse connect on the DSN asks again for its empty password, as for
    // a missing one, and connects once it is given.
    TEST_F(UnixOdbcEmptyCredentialsTest, BrowseConnectAsksAgainForAnEmptyPassword)
    {
        ASSERT_NO_FATAL_FAILURE(ResetEmulator());
        const std::string first = std::string("DSN=") + EMPTY_PWD_DSN;
        SQLCHAR out[1024] = {};
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_NEED_DATA,
                  SQLBrowseConnect(m_dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(first.c_str())), SQL_NTS, out,
                                   sizeof(out), &length));
        // The required key first, then the optional ones, each marked "*".
        EXPECT_EQ(0U, std::string(reinterpret_cast<char*>(out)).find("PWD:PWD=?;*")) << out << Diagnostic();
        EXPECT_EQ(std::vector<std::string>(), Requests());
        const std::string second = std::string("PWD=") + VireoTest::EmulatorSecret;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLBrowseConnect(m_dbc,
                                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(second.c_str())),
                                                   SQL_NTS, out, sizeof(out), &length)))
            << Diagnostic();
        EXPECT_FALSE(Requests().empty());
    }
}
