#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverSupport/DSCommonConnection.h"
#include "DriverSupport/DSCommonDriver.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSODBCSemantics.h"
#include "DriverSupport/DSTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Platform.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;
using RURTestHelpers::Narrow;
using DSTestHelpers::Pairs;
using DSTestHelpers::Settings;

namespace
{
    class Request : public ConnectionSettingsRequest
    {
    public:
        explicit Request(const Pairs& in_pairs) : m_settings(Settings(in_pairs)) {}

        void AddOrUpdateConnectionSetting(const vireo_wstring& in_key, const Variant& in_value) override
        {
            m_settings[in_key] = in_value;
        }

        const RURConnSettingRequestMap& GetSettings() const override { return m_settings; }

        bool IsUserInputSetting(const vireo_wstring&) const override { return true; }

        void RemoveConnectionSetting(const vireo_wstring& in_key) override { m_settings.erase(in_key); }

        bool AreSettingsModifiable() const override { return false; }

        RURConnSettingRequestMap m_settings;
    };

    // A concrete connection that records its hooks, the settings its connect
    // hook saw and the RUR properties it was given.
    class FakeConnection : public DSCommonConnection
    {
    public:
        explicit FakeConnection(IEnvironment* in_environment) : DSCommonConnection(in_environment) {}

        IStatement* CreateStatement() override { return nullptr; }

        void Disconnect() override {}

        ILogger* GetLog() override
        {
            return (nullptr == m_dsLogger) ? DSCommonConnection::GetLog() : m_dsLogger;
        }

        DSLogger* GetDSLogger() override { return m_dsLogger; }

        void HandleConnect(const RURConnSettingRequestMap& in_settings) override
        {
            m_hooks.push_back("HandleConnect");
            m_seen.clear();
            for (const auto& entry : in_settings)
            {
                m_seen.emplace_back(Narrow(entry.first), Narrow(entry.second.GetWStringValue()));
            }
            if (m_connectThrows)
            {
                throw ErrorException(DIAG_GENERAL_ERROR, 101, vireo_wstring(L"NoService"));
            }
        }

        void HandleDoReset() override { m_hooks.push_back("HandleDoReset"); }

        void HandleUpdateConnectionSettings(const RURConnSettingRequestMap&,
                                            RURConnSettingResponseMap& io_needed) override
        {
            m_hooks.push_back("HandleUpdateConnectionSettings");
            for (const auto& entry : io_needed)
            {
                m_neededSeen.push_back(Narrow(entry.first));
            }
        }

        void SetProperty(RURConnPropertyKey in_key, AttributeData* in_value) override
        {
            m_propertiesSet.push_back(in_key);
            DSCommonConnection::SetProperty(in_key, in_value);
        }

        std::string Seen(const std::string& in_key) const
        {
            for (const auto& entry : m_seen)
            {
                if (entry.first == in_key)
                {
                    return entry.second;
                }
            }
            return "<absent>";
        }

        vireo_uint16 Limit(RURConnPropertyKey in_key) { return GetProperty(in_key)->GetUInt16Value(); }

        using DSCommonConnection::TestConfigValue;

        DSLogger* m_dsLogger = nullptr;
        bool m_connectThrows = false;
        std::vector<std::string> m_hooks;
        std::vector<std::pair<std::string, std::string>> m_seen;
        std::vector<std::string> m_neededSeen;
        std::vector<RURConnPropertyKey> m_propertiesSet;
    };

    class DSCommonConnectionTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            Platform::InitializePlatform(false, Platform::DRIVER);
            m_driver.reset(new Vireo::TestDriver::TestRURDriver());
            RURDriverSingleton::SetInstance(m_driver.get(), 0);
            m_environment.reset(new Vireo::TestDriver::TestRUREnvironment(m_driver.get()));
            m_connection.reset(new FakeConnection(m_environment.get()));
        }

        void TearDown() override
        {
            m_connection.reset();
            m_environment.reset();
            RURDriverSingleton::SetInstance(nullptr, 0);
            m_driver.reset();
            Platform::UninitializePlatform();
        }

        void Connect(const Pairs& in_pairs)
        {
            Request request(in_pairs);
            m_connection->Connect(request);
        }

        bool Logged(const std::string& in_text) const
        {
            for (const std::string& call : m_driver->m_log.m_calls)
            {
                if (std::string::npos != call.find(in_text))
                {
                    return true;
                }
            }
            return false;
        }

        std::string WriteFileDsn(const std::string& in_name, const std::string& in_text)
        {
            FileTestHelpers::WriteFileText(m_dir.Path(in_name), in_text);
            return m_dir.Path(in_name);
        }

        FileTestHelpers::TempDir m_dir;
        std::unique_ptr<Vireo::TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<Vireo::TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<FakeConnection> m_connection;
    };

    const char* const FILE_DSN = "[ODBC]\nschema=fromFile\nOther=x\n[Elsewhere]\nRegion=wrong\n";
}

TEST_F(DSCommonConnectionTest, FileDsnOverridesExactlyTheListedKeys)
{
    const std::string path = WriteFileDsn("a.dsn", FILE_DSN);
    Request request({ { "ConfigsFromFileDSN", " Schema , Region,,Other" },
                      { "FILEDSN", " " + path + " " },
                      { "SCHEMA", "conn" },
                      { "Region", "connRegion" } });
    m_connection->Connect(request);
    EXPECT_EQ("fromFile", m_connection->Seen("Schema")) << "stored under the list's spelling";
    EXPECT_EQ("<absent>", m_connection->Seen("SCHEMA"));
    EXPECT_EQ("connRegion", m_connection->Seen("Region"));
    EXPECT_EQ("x", m_connection->Seen("Other"));
    EXPECT_EQ(std::vector<std::string>{ "HandleConnect" }, m_connection->m_hooks);
    EXPECT_EQ("conn", Narrow(request.GetSettings().find(vireo_wstring(L"Schema"))->second.GetWStringValue()))
        << "the request itself is untouched";
    EXPECT_TRUE(Logged("LogDebug:Successfully read the section ODBC from the file DSN " + path + "."));
    EXPECT_TRUE(Logged("LogDebug:The configuration, Schema, can be found in the file DSN."));
    EXPECT_TRUE(Logged("LogDebug:The configuration, Region, cannot be found in the file DSN."));
    EXPECT_TRUE(Logged("LogDebug:The configuration, , cannot be found in the file DSN."))
        << "an empty entry is looked up too";
}

TEST_F(DSCommonConnectionTest, FileDsnPathRules)
{
    const std::string path = WriteFileDsn("b.dsn", FILE_DSN);
    const struct
    {
        const char* m_name;
        Pairs m_pathSettings;
        const char* m_schema;
        const char* m_record;
    } rows[] = {
        { "FILEDSNPATH without FILEDSN", { { "FILEDSNPATH", path } }, "fromFile",
          "Successfully read the section ODBC" },
        { "blank FILEDSN hides FILEDSNPATH", { { "FILEDSN", "  " }, { "FILEDSNPATH", path } }, "conn",
          "Unable to read a valid value for FILEDSN" },
        { "no path at all", {}, "conn", "Unable to read a valid value for FILEDSN" },
        { "a file that does not open", { { "FILEDSN", m_dir.Path("missing.dsn") } }, "conn",
          "Unable to open the file DSN " },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_driver->m_log.m_calls.clear();
        Pairs pairs = { { "ConfigsFromFileDSN", "Schema" }, { "Schema", "conn" } };
        pairs.insert(pairs.end(), row.m_pathSettings.begin(), row.m_pathSettings.end());
        Connect(pairs);
        EXPECT_EQ(row.m_schema, m_connection->Seen("Schema"));
        EXPECT_TRUE(Logged(row.m_record)) << testing::PrintToString(m_driver->m_log.m_calls);
    }
    for (const char* list : { "", "  " })
    {
        m_driver->m_log.m_calls.clear();
        Connect({ { "ConfigsFromFileDSN", list }, { "FILEDSN", path }, { "Schema", "conn" } });
        EXPECT_EQ("conn", m_connection->Seen("Schema"));
        EXPECT_TRUE(Logged("LogDebug:Unable to read a valid value for ConfigsFromFileDSN"));
    }
}

TEST_F(DSCommonConnectionTest, ConfigValToTestAlwaysEndsTheConnect)
{
    const Pairs common = { { "MaxTableNameLen", "128" }, { "PWD", "s3cr3t-pwd" },
                           { "client_secret", "s3cr3t-client" }, { "SessionToken", "s3cr3t-token" },
                           { "Region", "s3cr3t-unknown" } };
    const struct
    {
        const char* m_tested;
        const char* m_key;
        std::vector<std::string> m_params;
    } rows[] = {
        { "PWD", "DSSensitiveConfigUsedInTestError", { "PWD" } },
        { " client_secret ", "DSSensitiveConfigUsedInTestError", { "client_secret" } },
        { "SessionToken", "DSSensitiveConfigUsedInTestError", { "SessionToken" } },
        { "uid", "DSSensitiveConfigUsedInTestError", { "uid" } },
        { "MaxTableNameLen", "DSConfigValTest", { "MaxTableNameLen", "128" } },
        { "maxtablenamelen", "DSConfigValTest", { "maxtablenamelen", "128" } },
        { "LogPath", "DSTestConfigNotPassedInError", { "LogPath" } },
        // Not read by the driver, it may be the rest of a secret.
        { "Region", "DSUnknownConfigUsedInTestError", { "Region" } },
        { "Missing", "DSUnknownConfigUsedInTestError", { "Missing" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_tested);
        m_driver->m_log.m_calls.clear();
        m_connection->m_hooks.clear();
        Pairs pairs = common;
        pairs.emplace_back("ConfigValToTest", row.m_tested);
        ExpectError([&] { Connect(pairs); }, { "HY000", 110, row.m_key, row.m_params });
        EXPECT_TRUE(m_connection->m_hooks.empty()) << "the driver's connect never runs";
        EXPECT_TRUE(Logged("LogWarning:The configuration, " + row.m_params[0] +
                           ", was passed in via the ConfigValToTest configuration."));
        for (const std::string& call : m_driver->m_log.m_calls)
        {
            EXPECT_EQ(std::string::npos, call.find("s3cr3t")) << call;
        }
    }
    m_driver->m_log.m_calls.clear();
    Connect({ { "ConfigValToTest", "   " } });
    EXPECT_EQ(std::vector<std::string>{ "HandleConnect" }, m_connection->m_hooks);
    EXPECT_TRUE(Logged("LogTrace:An empty string was passed in via the ConfigValToTest configuration."));
}

TEST_F(DSCommonConnectionTest, IdentifierLimitsApplyAfterConnectAndEveryReset)
{
    Connect({ { "MaxColumnNameLen", "128" }, { "maxtablenamelen", "12" }, { "MaxSchemaNameLen", "0" },
              { "MaxCatalogNameLen", "65535" } });
    const std::vector<RURConnPropertyKey> order = { RUR_CONN_MAX_CATALOG_NAME_LEN,
                                                    RUR_CONN_MAX_SCHEMA_NAME_LEN,
                                                    RUR_CONN_MAX_TABLE_NAME_LEN,
                                                    RUR_CONN_MAX_COLUMN_NAME_LEN };
    EXPECT_EQ(order, m_connection->m_propertiesSet);
    EXPECT_EQ(128u, m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN));
    EXPECT_EQ(12u, m_connection->Limit(RUR_CONN_MAX_TABLE_NAME_LEN));
    EXPECT_EQ(0u, m_connection->Limit(RUR_CONN_MAX_SCHEMA_NAME_LEN));
    EXPECT_EQ(65535u, m_connection->Limit(RUR_CONN_MAX_CATALOG_NAME_LEN));

    m_connection->m_hooks.clear();
    m_connection->Reset();
    EXPECT_EQ(std::vector<std::string>{ "HandleDoReset" }, m_connection->m_hooks);
    EXPECT_EQ(128u, m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN));
    EXPECT_EQ(12u, m_connection->Limit(RUR_CONN_MAX_TABLE_NAME_LEN));
    EXPECT_EQ(65535u, m_connection->Limit(RUR_CONN_MAX_CATALOG_NAME_LEN));
}

// A limit that is no 16-bit number fails the connect naming the key, the
// value and the range, before the connection is made; an empty one is none.
TEST_F(DSCommonConnectionTest, InvalidLimitsFailTheConnect)
{
    const vireo_uint16 initial = m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN);
    for (const char* value : { "70000", "-1", "abc", "1.5", " 7" })
    {
        SCOPED_TRACE(value);
        m_connection->m_hooks.clear();
        m_connection->m_propertiesSet.clear();
        ExpectError([&] { Connect({ { "MaxColumnNameLen", value } }); },
                    { "08001", 110, "DSSettingNotInRange", { "MaxColumnNameLen", value, "0", "65535" } });
        EXPECT_TRUE(m_connection->m_hooks.empty());
        EXPECT_TRUE(m_connection->m_propertiesSet.empty());
        EXPECT_EQ(initial, m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN));
    }
    for (const char* key : { "MaxCatalogNameLen", "MaxSchemaNameLen", "MaxTableNameLen" })
    {
        SCOPED_TRACE(key);
        ExpectError([&] { Connect({ { key, "x" } }); }, { "08001", 110, "DSSettingNotInRange", { key, "x", "0", "65535" } });
    }
    Connect({ { "MaxColumnNameLen", "" } });
    EXPECT_EQ(initial, m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN));
}

TEST_F(DSCommonConnectionTest, AFailedDriverConnectAppliesNoLimits)
{
    const vireo_uint16 initial = m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN);
    ASSERT_NE(128u, initial);
    m_connection->m_connectThrows = true;
    ExpectError([this] { Connect({ { "MaxColumnNameLen", "128" } }); }, { "HY000", 101, "NoService", {} });
    EXPECT_TRUE(m_connection->m_propertiesSet.empty());
    EXPECT_EQ(initial, m_connection->Limit(RUR_CONN_MAX_COLUMN_NAME_LEN));
}

TEST_F(DSCommonConnectionTest, IgnoredTransactionsAreFake)
{
    DSODBCSemantics semantics;
    const struct
    {
        const char* m_value; // null: absent
        bool m_ignored;
    } rows[] = { { "TRUE", true }, { "1", true }, { "true", true }, { "yes", true },
                 { "0", false },   { "No", false }, { nullptr, false } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE((nullptr == row.m_value) ? "absent" : row.m_value);
        FakeConnection connection(m_environment.get());
        Request request((nullptr == row.m_value) ? Pairs() : Pairs{ { "IgnoreTransactions", row.m_value } });
        connection.Connect(request);
        EXPECT_EQ(row.m_ignored, connection.IsTransactionIgnored());
        EXPECT_EQ(row.m_ignored, semantics.AllowFakeTransactions(connection));
        for (void (DSCommonConnection::*end)() :
             { &DSCommonConnection::BeginTransaction, &DSCommonConnection::Commit,
               &DSCommonConnection::Rollback })
        {
            if (row.m_ignored)
            {
                EXPECT_NO_THROW((connection.*end)());
            }
            else
            {
                try
                {
                    (connection.*end)();
                    ADD_FAILURE() << "nothing thrown";
                }
                catch (const ErrorException& e)
                {
                    EXPECT_EQ("FuncNotSupported", Narrow(e.GetMessageKeyOrText()));
                }
            }
        }
    }
}

// A switch that is none was read as off: refused, it is not taken either way.
TEST_F(DSCommonConnectionTest, IgnoreTransactionsThatIsNoSwitchIsRefused)
{
    for (const char* text : { "2", "ignore", "maybe" })
    {
        SCOPED_TRACE(text);
        FakeConnection connection(m_environment.get());
        ExpectError([&] { connection.Connect(Request(Pairs{ { "IgnoreTransactions", text } })); },
                    { "08001", 110, "DSSettingNotABoolean", { "IgnoreTransactions", text } });
        EXPECT_FALSE(connection.IsTransactionIgnored());
    }
}

TEST_F(DSCommonConnectionTest, BrowseConnectAsksForTheFiveOptionalKeysFirst)
{
    RURConnSettingResponseMap needed;
    m_connection->UpdateConnectionSettings(Request(Pairs{ { "MaxTableNameLen", "" } }), needed);
    const std::vector<std::string> expected = { "IgnoreTransactions", "MaxCatalogNameLen",
                                                "MaxColumnNameLen", "MaxSchemaNameLen" };
    EXPECT_EQ(expected, m_connection->m_neededSeen) << "present keys, even empty, are not asked for";
    EXPECT_EQ(std::vector<std::string>{ "HandleUpdateConnectionSettings" }, m_connection->m_hooks);
    for (auto& entry : needed)
    {
        EXPECT_TRUE(entry.second->IsOptional());
        delete entry.second;
    }
}

TEST_F(DSCommonConnectionTest, SensitiveAndKnownAttributes)
{
    const struct
    {
        const char* m_key;
        bool m_sensitive;
        bool m_known;
    } rows[] = {
        { "PWD", true, true },        { "uid", true, true },           { "UID", true, true },
        { "LogLevel", false, true },  { "maxtablenamelen", false, true }, { "DSN", false, true },
        { "driver", false, true },    { "LOCALE", false, true },       { "FILEDSN", false, true },
        // The layer reads none of these: the driver names its own keys.
        { "proxypwd", true, false },  { "MyApiToken", true, false },   { "Client_Secret", true, false },
        // An unknown key may be the rest of a secret whose ";" was not braced.
        { "AwsRegion", true, false }, { "Kq9", true, false },          { "", true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        EXPECT_EQ(row.m_sensitive, m_connection->IsSensitiveAttribute(vireo_wstring(row.m_key)));
        EXPECT_EQ(row.m_known, m_connection->IsKnownAttribute(vireo_wstring(row.m_key)));
    }
}

TEST_F(DSCommonConnectionTest, LoggingSettingsApplyBeforeTheEntranceRecord)
{
    std::unique_ptr<DSLogger> logger(new DSLogger(vireo_wstring(L"conn.log")));
    m_connection->m_dsLogger = logger.get();
    Connect({ { "LogLevel", "trace" }, { "LogPath", m_dir.m_path } });
    const std::string text = FileTestHelpers::ReadFileText(m_dir.Path("conn.log"));
    EXPECT_NE(std::string::npos, text.find("DSCommonConnection::Connect: +++++ enter +++++")) << text;
    m_connection->m_dsLogger = nullptr;
}

TEST_F(DSCommonConnectionTest, SemanticsOfTheLayer)
{
    class Driver : public DSCommonDriver
    {
    public:
        IEnvironment* CreateEnvironment() override { return nullptr; }
    } driver;
    std::unique_ptr<ODBCSemantics> semantics(driver.CreateODBCSemantics());
    ASSERT_NE(nullptr, dynamic_cast<DSODBCSemantics*>(semantics.get()));

    const std::string language = Narrow(Platform::GetPlatform()->GetLocaleLanguage());
    const vireo_wstring::CaseInsensitiveBehaviour expected =
        (("tr" == language) || ("az" == language)) ? vireo_wstring::CASE_FOLD_DOTTED_I_AS_I
                                                   : vireo_wstring::CASE_FOLD_BY_LOCALE;
    EXPECT_EQ(expected, semantics->GetCaseInsensitiveBehaviourForConnSettings(*m_connection));
    EXPECT_EQ(expected, DSODBCSemantics::GetCaseInsensitiveBehaviourForDriver());

    // A connection of another kind never has fake transactions.
    RURTestHelpers::TestConnection plain(m_environment.get());
    EXPECT_FALSE(semantics->AllowFakeTransactions(plain));
}
