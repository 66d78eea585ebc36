/*
 * Checks what the driver writes to its log about a connection: secret settings appear as "*****",
 * the others in clear, and control characters in escaped form. The fixture fills a settings map
 * from one table and points a real logger at a temporary directory, so a test can call the dump
 * and read the file back as text. Tests that care about log levels or exact records pass a fake
 * logger instead and inspect the calls it recorded. The platform has to be initialised before the
 * fixture builds its map and logger, and both are released before it is shut down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSODBCSemantics.h"
#include "RUR/ErrorExpectations.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Platform.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::Narrow;

// Runs once under an English and once under a Turkish process locale: the
// masking must not depend on how the locale folds "I".
namespace
{
    const struct
    {
        const char* m_key;
        const char* m_value;
        bool m_masked;
    } SETTINGS[] = {
        { "pwd", "secret-pwd", true },
        { "Proxypwd", "secret-proxy", true },
        { "CLIENT_SECRET", "secret-client", true },
        { "access_token", "secret-access", true },
        { "WEB_IDENTITY_TOKEN", "secret-web", true },
        { "EncryptedPWD", "secret-encrypted", true },
        { "MyApiToken", "secret-api", true },
        { "KERBEROSPASSWORD", "secret-kerberos", true },
        { "SessionToken", "secret-session", true },
        { "ClientPrivateKeyPWD", "secret-key", true },
        { "UID", "alice", false },
        { "AwsRegion", "us-east-1", false },
        { "Identifier", "id-7", false },
    };

    class DSSettingsDumpTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::InitializePlatform(false, Platform::DRIVER);
            m_behaviour = DSODBCSemantics::GetCaseInsensitiveBehaviourForDriver();
            // The map orders its keys with the same case behaviour that is later passed to the
            // dump. Keys that differ only in case would share one entry, so the table must not
            // hold two such rows.
            m_settings.reset(new RURConnSettingRequestMap(vireo_wstring::CaseInsensitiveComparator(m_behaviour)));
            for (const auto& setting : SETTINGS)
            {
                (*m_settings)[vireo_wstring(setting.m_key)] = Variant(vireo_wstring(setting.m_value));
            }
            m_logger.reset(new DSLogger(vireo_wstring(L"dump.log")));
            // Debug is the level the dump needs: at info level it writes nothing, as a later test
            // shows, and the file searches would then fail.
            RURConnSettingRequestMap logging;
            logging[vireo_wstring(L"LogLevel")] = Variant(vireo_wstring(L"debug"));
            logging[vireo_wstring(L"LogPath")] = Variant(vireo_wstring::CreateFromUTF8(m_dir.m_path));
            m_logger->UpdateLoggingConfigs(logging);
        }

        // The logger and the map go while the platform is still up. The temporary directory is a
        // member, so it outlives this method and with it the logger.
        void TearDown() override
        {
            m_logger.reset();
            m_settings.reset();
            Platform::UninitializePlatform();
        }

        // Reads the file while the logger is still alive, so the tests depend on records reaching
        // the file without the logger being closed first.
        std::string LogText() const { return FileTestHelpers::ReadFileText(m_dir.Path("dump.log")); }

        FileTestHelpers::TempDir m_dir;
        // Only a starting value; SetUp replaces it with the driver's own behaviour before a test
        // body runs.
        vireo_wstring::CaseInsensitiveBehaviour m_behaviour = vireo_wstring::CASE_FOLD_BY_LOCALE;
        std::unique_ptr<RURConnSettingRequestMap> m_settings;
        std::unique_ptr<DSLogger> m_logger;
    };
}

TEST_F(DSSettingsDumpTest, NoSecretReachesTheConnectionLog)
{
    DSConnectionUtils::LogConnectionSettings(m_logger.get(), *m_settings, nullptr, m_behaviour, true);
    const std::string text = LogText();
    EXPECT_EQ(std::string::npos, text.find("secret-")) << text;
    size_t previous = 0;
    // Walks the map rather than the table, because the order of the records is under test and the
    // table is not sorted. The inner loop finds the expected value by exact spelling; a key
    // missing from the table would be expected in clear with an empty value.
    for (const auto& entry : *m_settings)
    {
        const std::string key = Narrow(entry.first);
        bool masked = false;
        std::string value;
        for (const auto& setting : SETTINGS)
        {
            if (key == setting.m_key)
            {
                masked = setting.m_masked;
                value = setting.m_value;
            }
        }
        SCOPED_TRACE(key);
        // The searched text is, for example, ": UID: alice\n" or ": pwd: *****\n". The leading ":
        // " keeps "pwd" from matching inside "Proxypwd", and the line break proves that nothing
        // follows the value.
        const size_t at = text.find(": " + key + ": " + (masked ? std::string("*****") : value) + "\n");
        // Has to stop the test: npos is the largest size_t, so the order check below would pass
        // for a missing record.
        ASSERT_NE(std::string::npos, at) << text;
        EXPECT_LT(previous, at) << "records follow the map's order";
        previous = at;
    }
    // After the loop, previous holds the offset of the last setting. The check against npos is
    // needed here too, since npos would also satisfy the order check.
    const size_t version = text.find("DSSSLHelperMethods::LogSslVersion: OpenSSL Version: OpenSSL 3");
    EXPECT_NE(std::string::npos, version) << text;
    EXPECT_LT(previous, version) << "the library version comes last";
}

TEST_F(DSSettingsDumpTest, CallersMaskFurtherKeys)
{
    // "awsregion" differs in case from the stored "AwsRegion" and must still mask it. "Identifier"
    // brings in the capital I, whose folding depends on the locale. UID is not listed and so stays
    // readable.
    const std::vector<std::string> extra = { "awsregion", "Identifier" };
    DSConnectionUtils::LogConnectionSettings(m_logger.get(), *m_settings, &extra, m_behaviour, true);
    std::string text = LogText();
    EXPECT_NE(std::string::npos, text.find(": AwsRegion: *****\n")) << text;
    EXPECT_NE(std::string::npos, text.find(": Identifier: *****\n")) << text;
    EXPECT_NE(std::string::npos, text.find(": UID: alice\n"));

    // The wide-key forms write no library version.
    const std::vector<vireo_wstring> wide = { vireo_wstring(L"UID") };
    // Each pass sends the same logger to a fresh directory, so the text read back holds the
    // records of one form only. The file name stays the one given to the logger's constructor.
    for (int form = 0; form < 2; ++form)
    {
        FileTestHelpers::TempDir dir;
        RURConnSettingRequestMap logging;
        logging[vireo_wstring(L"LogLevel")] = Variant(vireo_wstring(L"debug"));
        logging[vireo_wstring(L"LogPath")] = Variant(vireo_wstring::CreateFromUTF8(dir.m_path));
        m_logger->UpdateLoggingConfigs(logging);
        if (0 == form)
        {
            DSConnectionUtils::LogSettings(m_logger.get(), *m_settings, wide, m_behaviour);
        }
        else
        {
            DSConnectionUtils::LogConnectionSettings(m_logger.get(), *m_settings, wide, m_behaviour);
        }
        text = FileTestHelpers::ReadFileText(dir.Path("dump.log"));
        EXPECT_NE(std::string::npos, text.find(": UID: *****\n")) << text;
        EXPECT_NE(std::string::npos, text.find(": pwd: *****\n"));
        EXPECT_EQ(std::string::npos, text.find("secret-"));
        EXPECT_EQ(std::string::npos, text.find("OpenSSL Version"));
    }
}

TEST_F(DSSettingsDumpTest, NothingIsFormattedBelowDebugLevel)
{
    ExceptionTestFakes::FakeLogger info(LOG_INFO);
    DSConnectionUtils::LogConnectionSettings(&info, *m_settings, nullptr, m_behaviour, true);
    EXPECT_TRUE(info.m_calls.empty()) << testing::PrintToString(info.m_calls);

    ExceptionTestFakes::FakeLogger trace(LOG_TRACE);
    // With no settings to print, only the entry record and the library version remain, which is
    // why exactly two calls are expected.
    RURConnSettingRequestMap empty;
    DSConnectionUtils::LogConnectionSettings(&trace, empty, nullptr, m_behaviour, true);
    ASSERT_EQ(2u, trace.m_calls.size()) << testing::PrintToString(trace.m_calls);
    EXPECT_EQ("LogFunctionEntrance:LogConnectionSettings", trace.m_calls[0]);
    // Comparing the position with 0 makes this a prefix check, so the version text after it may
    // vary.
    EXPECT_EQ(0u, trace.m_calls[1].find("LogDebug:OpenSSL Version: "));
}

// The connection-string reader takes a key with a line break (it ignores a
// key it does not know), and the dump shows every key it is given: the key
// stays on its line, as a value does.
TEST_F(DSSettingsDumpTest, AKeysControlCharactersStayOnItsLine)
{
    // The last column is the complete expected record. A line feed becomes the four characters
    // \x0a, a carriage return \x0d and an escape \x1b. The third row shows that a line break at
    // the end of "Pwd" does not stop the value from being masked.
    const struct
    {
        const char* m_key;
        const char* m_value;
        const char* m_shown;
    } rows[] = {
        { "A\nFORGED", "1", "LogDebug:A\\x0aFORGED: 1" },
        { "B\r\nX-Forged\x1b", "v\n2", "LogDebug:B\\x0d\\x0aX-Forged\\x1b: v\\x0a2" },
        { "Pwd\n", "secret-pwd", "LogDebug:Pwd\\x0a: *****" },
    };
    RURConnSettingRequestMap settings{ vireo_wstring::CaseInsensitiveComparator(m_behaviour) };
    for (const auto& row : rows)
    {
        settings[vireo_wstring(row.m_key)] = Variant(vireo_wstring(row.m_value));
    }
    ExceptionTestFakes::FakeLogger logger(LOG_TRACE);
    DSConnectionUtils::LogConnectionSettings(&logger, settings, nullptr, m_behaviour, true);
    for (const std::string& line : logger.m_calls)
    {
        EXPECT_EQ(std::string::npos, line.find_first_of("\r\n\x1b")) << line;
    }
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_shown);
        // Counts whole records that are equal to the expected text, so a missing record, a
        // repeated one or one with extra text fails.
        EXPECT_EQ(1, std::count(logger.m_calls.begin(), logger.m_calls.end(), row.m_shown));
    }
}

TEST_F(DSSettingsDumpTest, TheBlurredKeysAreNamedOnce)
{
    const std::vector<std::string> keys = DSConnectionUtils::GetSettingsToBlur();
    // Adding a key to the list means changing this number. The table at the top has ten masked
    // rows, so a new key is not exercised in the dump until it gets a row there.
    EXPECT_EQ(12u, keys.size());
    for (const std::string& key : keys)
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(DSConnectionUtils::IsSensitiveKey(vireo_wstring::CreateFromUTF8(key)));
        EXPECT_EQ(1, std::count(keys.begin(), keys.end(), key));
    }
    EXPECT_FALSE(DSConnectionUtils::IsSensitiveKey(vireo_wstring(L"UID")));
    // The beginning of a sensitive name is not enough: "pw" must not match "pwd".
    EXPECT_FALSE(DSConnectionUtils::IsSensitiveKey(vireo_wstring(L"pw")));
}

TEST_F(DSSettingsDumpTest, CallingApplicationAtInfoLevelOnly)
{
    const std::string expected =
        "LogInfo:" + Narrow(Platform::GetPlatform()->GetApplicationName()) + " loaded the 32-bit driver.";
    for (LogLevel level : { LOG_OFF, LOG_ERROR, LOG_WARNING, LOG_INFO, LOG_TRACE })
    {
        SCOPED_TRACE(level);
        ExceptionTestFakes::FakeLogger logger(level);
        DSConnectionUtils::LogCallingApplicationInfo(&logger);
        // Relies on the order of the level constants: off, error and warning expect no record,
        // info and trace expect exactly one.
        EXPECT_EQ((level > LOG_WARNING) ? std::vector<std::string>{ expected } : std::vector<std::string>(),
                  logger.m_calls);
    }
    DSConnectionUtils::LogCallingApplicationInfo(nullptr);
}
