#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "DriverSupport/DSLogger.h"
#include "DriverSupport/DSLoggerFactory.h"
#include "DriverSupport/DSTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ErrorException.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Platform.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::ExpectError;
using RURTestHelpers::Narrow;
using DSTestHelpers::Settings;

namespace
{
    const char* const LOG_NAME = "vireotesseradriver_connection_1.log";

    bool Exists(const std::string& in_path)
    {
        struct stat info;
        return 0 == stat(in_path.c_str(), &info);
    }

    std::string FileText(const std::string& in_path)
    {
        return Exists(in_path) ? FileTestHelpers::ReadFileText(in_path) : std::string();
    }

    class DSLoggerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::InitializePlatform(false, Platform::DRIVER);
            m_logger.reset(DSLoggerFactory::CreateLogger(vireo_wstring(LOG_NAME)));
        }

        void TearDown() override
        {
            m_logger.reset();
            Platform::UninitializePlatform();
        }

        void Configure(const std::vector<std::pair<std::string, std::string>>& in_pairs)
        {
            m_logger->UpdateLoggingConfigs(Settings(in_pairs));
        }

        std::string Prefix() const
        {
            const Platform* platform = Platform::GetPlatform();
            return Narrow(platform->GetCurrentUserName()) + "_" +
                   Narrow(platform->GetDriverProcessId()) + "_";
        }

        FileTestHelpers::TempDir m_dir;
        std::unique_ptr<DSLogger> m_logger;
    };
}

TEST_F(DSLoggerTest, LogLevelAndPathNameTheConnectionFile)
{
    Configure({ { "LogLevel", "trace" }, { "LogPath", m_dir.m_path } });
    EXPECT_EQ(LOG_TRACE, m_logger->GetLogLevel());
    m_logger->LogTrace("Vireo::DriverSupport", "C", "F", "record %d", 1);
    const std::string text = FileText(m_dir.Path(LOG_NAME));
    EXPECT_NE(std::string::npos, text.find("Vendor name: Vireo")) << "the product information comes first";
    EXPECT_NE(std::string::npos, text.find("Driver is read-only"));
    EXPECT_NE(std::string::npos, text.find("Vireo::DriverSupport::C::F: record 1")) << text;
    EXPECT_LT(text.find("Vendor name"), text.find("record 1"));
}

TEST_F(DSLoggerTest, LevelTexts)
{
    const struct
    {
        const char* m_text;
        LogLevel m_level;
    } rows[] = { { "6", LOG_TRACE },       { "LOG_TRACE", LOG_TRACE }, { "Debug", LOG_DEBUG },
                 { "log_info", LOG_INFO }, { "warning", LOG_WARNING }, { "", LOG_OFF } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        Configure({ { "LogLevel", row.m_text }, { "LogPath", m_dir.m_path + "/" } });
        EXPECT_EQ(row.m_level, m_logger->GetLogLevel());
    }
}

// A level that is none was clamped (9 logged as 6) or turned logging off
// (-1, "verbose"): refused, the log stays as it was.
TEST_F(DSLoggerTest, ALevelThatIsNoneIsRefused)
{
    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path } });
    for (const char* text : { "7", "9", "-1", "verbose", "LOG_", "WARN" })
    {
        SCOPED_TRACE(text);
        ExpectError([&] { Configure({ { "LogLevel", text }, { "LogPath", m_dir.m_path } }); },
                    { "08001", 110, "DSSettingNotALogLevel", { "LogLevel", text } });
        EXPECT_EQ(LOG_DEBUG, m_logger->GetLogLevel());
    }
    ExpectError([&] { Configure({ { "LogLevel", "trace" }, { "UseLogPrefix", "maybe" } }); },
                { "08001", 110, "DSSettingNotABoolean", { "UseLogPrefix", "maybe" } });
    EXPECT_EQ(LOG_DEBUG, m_logger->GetLogLevel());
}

TEST_F(DSLoggerTest, UseLogPrefixSwitchesTheFileName)
{
    const std::string prefixed = m_dir.Path(Prefix() + LOG_NAME);
    const std::string plain = m_dir.Path(LOG_NAME);
    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path }, { "UseLogPrefix", "1" } });
    m_logger->LogDebug("Vireo::X", "C", "F", "prefixed");
    EXPECT_NE(std::string::npos, FileText(prefixed).find("prefixed"));
    EXPECT_FALSE(Exists(plain));

    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path }, { "UseLogPrefix", "0" } });
    m_logger->LogDebug("Vireo::X", "C", "F", "plain");
    EXPECT_NE(std::string::npos, FileText(plain).find("plain"));
    EXPECT_EQ(std::string::npos, FileText(prefixed).find("plain"));

    // "off" and "no" are off; absent clears too.
    for (const char* value : { "off", "no" })
    {
        Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path }, { "UseLogPrefix", "1" } });
        Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path }, { "UseLogPrefix", value } });
        m_logger->LogDebug("Vireo::X", "C", "F", "again %s", value);
        EXPECT_NE(std::string::npos, FileText(plain).find(std::string("again ") + value)) << value;
    }
}

TEST_F(DSLoggerTest, WithoutLogLevelNothingChanges)
{
    FileTestHelpers::TempDir other;
    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path } });
    Configure({ { "LogPath", other.m_path }, { "UseLogPrefix", "1" }, { "loglevel ", "trace" } });
    EXPECT_EQ(LOG_DEBUG, m_logger->GetLogLevel());
    m_logger->LogDebug("Vireo::X", "C", "F", "still here");
    EXPECT_NE(std::string::npos, FileText(m_dir.Path(LOG_NAME)).find("still here"));
    EXPECT_FALSE(Exists(other.Path(LOG_NAME)));
    EXPECT_FALSE(Exists(other.Path(Prefix() + LOG_NAME)));
}

TEST_F(DSLoggerTest, KeysAreLookedUpExactly)
{
    // "LogLevel " (a trailing blank) is another key.
    const LogLevel before = m_logger->GetLogLevel();
    Configure({ { "LogLevel ", "trace" }, { "LogPath", m_dir.m_path } });
    EXPECT_EQ(before, m_logger->GetLogLevel());
    Configure({ { "LOGLEVEL", "trace" }, { "logpath", m_dir.m_path } });
    EXPECT_EQ(LOG_TRACE, m_logger->GetLogLevel()) << "the settings map ignores case";
}

TEST_F(DSLoggerTest, RecordsOutsideTheLevelsOrTheNamespaceAreDropped)
{
    VireoSettingReader::SetLogNamespace("Vireo::DriverSupport");
    std::unique_ptr<DSLogger> filtered(DSLoggerFactory::CreateLogger(vireo_wstring(LOG_NAME)));
    VireoSettingReader::SetLogNamespace("");
    filtered->UpdateLoggingConfigs(Settings({ { "LogLevel", "trace" }, { "LogPath", m_dir.m_path } }));

    filtered->LogDebug("Vireo::RUR", "C", "F", "other namespace");
    filtered->LogDebug("Vireo::DriverSupport", "C", "F", "own namespace");
    filtered->LogLineVarArgs(LOG_OFF, "Vireo::DriverSupport", "C", "F", "level off");
    filtered->LogLineVarArgs(static_cast<LogLevel>(7), "Vireo::DriverSupport", "C", "F", "level seven");
    filtered->LogLineVarArgs(LOG_FATAL, "Vireo::DriverSupport", "C", "F", "level fatal");
    filtered->LogLineVarArgs(LOG_INFO, "Vireo", "C", "F", "shorter namespace");

    const std::string text = FileText(m_dir.Path(LOG_NAME));
    EXPECT_NE(std::string::npos, text.find("own namespace"));
    EXPECT_NE(std::string::npos, text.find("level fatal"));
    for (const char* dropped : { "other namespace", "level off", "level seven", "shorter namespace" })
    {
        EXPECT_EQ(std::string::npos, text.find(dropped)) << dropped;
    }
}

TEST_F(DSLoggerTest, ThreadsLogWhileTheFileLoggerIsReplaced)
{
    FileTestHelpers::TempDir other;
    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path } });
    std::atomic<bool> stop(false);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
    {
        writers.emplace_back([this, t, &stop] {
            for (int i = 0; !stop.load() || (i < 50); ++i)
            {
                m_logger->LogDebug("Vireo::DriverSupport", "W", "Run", "writer %d line %d", t, i);
            }
        });
    }
    for (int i = 0; i < 100; ++i)
    {
        Configure({ { "LogLevel", (0 == i % 3) ? "info" : "debug" },
                    { "LogPath", (0 == i % 2) ? other.m_path : m_dir.m_path },
                    { "LogFileSize", "4k" },
                    { "LogFileCount", "2" } });
    }
    // The last logger takes the writers' records: they keep writing until
    // one shows in its file (bounded), whatever the scheduling was so far.
    Configure({ { "LogLevel", "debug" }, { "LogPath", m_dir.m_path } });
    bool written = false;
    for (int attempt = 0; (attempt < 10000) && !written; ++attempt)
    {
        written = (std::string::npos != FileText(m_dir.Path(LOG_NAME)).find("writer"));
        if (!written)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    stop = true;
    for (std::thread& writer : writers)
    {
        writer.join();
    }
    EXPECT_TRUE(written);
}

TEST(DSLoggerFactoryTest, EnglishMessagesNeedAnInstalledDriver)
{
    const ErrorException error(DIAG_GENERAL_ERROR, 110, vireo_wstring(L"DSSettingNotInRange"),
                               std::vector<vireo_wstring>(1, vireo_wstring(L"Port")));
    RURDriverSingleton::SetInstance(nullptr, 0);
    EXPECT_TRUE(DSLoggerFactory::GetErrorMessageEnUS(error).IsNull());

    Vireo::TestDriver::TestRURDriver driver;
    RURDriverSingleton::SetInstance(&driver, 0);
    EXPECT_EQ("en-US:DSSettingNotInRange(Port)", Narrow(DSLoggerFactory::GetErrorMessageEnUS(error)));
    RURDriverSingleton::SetInstance(nullptr, 0);
}

TEST(DSLoggerFactoryTest, ActivityIdsChangeNothing)
{
    std::unique_ptr<DSLogger> logger(DSLoggerFactory::CreateLogger(vireo_wstring(LOG_NAME)));
    const LogLevel level = logger->GetLogLevel();
    DSLoggerFactory::SetActivityId(vireo_wstring(L"activity-1"), *logger);
    logger->SetActivityId(vireo_wstring(L"activity-2"));
    EXPECT_EQ(level, logger->GetLogLevel());
}
