#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURFileLogger.h"
#include "Support/ProductException.h"
#include "Support/Thread.h"
#include "Support/VireoSettingReader.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestDriver/InstallableDriverFacts.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // "Mon DD HH:MM:SS.mmm TAG tid " before the names.
    std::string LinePattern(const std::string& in_tag, const std::string& in_rest)
    {
        return "[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} " + in_tag + " " +
               std::to_string(Thread::GetThreadId()) + " " + in_rest;
    }

    class FakeDriver : public IDriver
    {
    public:
        explicit FakeDriver(ILogger& in_log) : m_log(in_log) {}

        const vireo_wstring& GetDriverLocation() override { return m_location; }

        SharedPtr<IMessageSource> GetMessageSource() override
        {
            return SharedPtr<IMessageSource>(new ExceptionTestFakes::FakeMessageSource());
        }

        ILogger* GetDriverLog() override { return &m_log; }

        AttributeData* GetProperty(RURDriverPropertyKey in_key) override
        {
            AttributeData* value = m_facts.Find(in_key);
            return (nullptr != value) ? value : IDriver::GetProperty(in_key);
        }

    private:
        ILogger& m_log;
        vireo_wstring m_location;
        Vireo::TestDriver::InstallableDriverFacts m_facts;
    };
}

TEST(RURFileLogger, ALineShowsTimeTagThreadAndNamesWithPercentLiteral)
{
    TempDir dir;
    const std::string path = dir.Path("driver.log");
    {
        RURFileLogger logger(vireo_wstring(path), LOG_TRACE, "");
        logger.LogInfo("Vireo::RUR", "Cls%d", "Fn%s", "count=%d text=%s", 42, "a%b");
        logger.LogFunctionEntrance("Vireo::RUR", "Cls", "Enter");
        logger.LogWarning("Vireo::RUR", "Cls", "Fn", "plain");
    }
    const std::vector<std::string> lines = SplitLines(ReadFileText(path));
    ASSERT_EQ(3u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex(LinePattern("INFO ", "Vireo::RUR::Cls%d::Fn%s: "
                                                                 "count=42 text=a%b"))))
        << lines[0];
    EXPECT_TRUE(std::regex_match(
        lines[1], std::regex(LinePattern("TRACE", "Vireo::RUR::Cls::Enter: \\+\\+\\+\\+\\+ enter "
                                                  "\\+\\+\\+\\+\\+"))))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(LinePattern("WARN ", "Vireo::RUR::Cls::Fn: plain"))))
        << lines[2];
}

TEST(RURFileLogger, MillisecondsAreRightAligned)
{
    const struct
    {
        long m_nanos;
        const char* m_millis;
    } cases[] = { { 5000000, ".005" }, { 0, ".000" }, { 999999999, ".999" }, { 70000000, ".070" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_millis);
        timespec now;
        now.tv_sec = 1700000000;
        now.tv_nsec = c.m_nanos;
        struct tm local;
        const time_t seconds = now.tv_sec;
        localtime_r(&seconds, &local);
        char expected[64];
        strftime(expected, sizeof(expected), "%b %d %H:%M:%S", &local);
        EXPECT_EQ(std::string(expected) + c.m_millis, RURFileLogger::FormatLineTime(now));
    }
}

TEST(RURFileLogger, LinesGoToStandardErrorWhenTheDirectoryIsMissing)
{
    TempDir dir;
    RURFileLogger logger(vireo_wstring(dir.Path("gone/deeper/driver.log")), LOG_INFO, "");
    testing::internal::CaptureStderr();
    logger.LogError("Vireo::RUR", "Cls", "Fn", "lost %d", 1);
    logger.LogError("Vireo::RUR", "Cls", "Fn", "lost %d", 2);
    const std::vector<std::string> lines = SplitLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(LinePattern("ERROR", "Vireo::RUR::Cls::Fn: lost 1"))))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(LinePattern("ERROR", "Vireo::RUR::Cls::Fn: lost 2"))))
        << lines[1];
}

TEST(RURFileLogger, TheFileNameJoinsTheLogPathAndTheSettingsApply)
{
    TempDir dir;
    VireoSettingReader::SetSetting("LogPath", dir.m_path);
    VireoSettingReader::SetSetting("LogLevel", "LOG_warning");
    VireoSettingReader::SetSetting("LogNamespace", "Vireo::RUR");
    VireoSettingReader::SetSetting("DriverLocale", "fr-CA");
    {
        RURFileLogger logger(vireo_wstring("named.log"));
        EXPECT_EQ(LOG_WARNING, logger.GetLogLevel());
        EXPECT_EQ("fr-CA", logger.GetLocale());
        logger.LogWarning("Vireo::RURExt", "C", "F", "kept");
        logger.LogWarning("Vireo::ODBC", "C", "F", "filtered by namespace");
        logger.LogInfo("Vireo::RUR", "C", "F", "filtered by level");
        logger.Log(LOG_OFF, "Vireo::RUR", "C", "F", "off");
        logger.LogFunctionEntrance("Vireo::RUR", "C", "F");
    }
    VireoSettingReader::SetSetting("LogPath", "");
    VireoSettingReader::SetSetting("LogLevel", "");
    VireoSettingReader::SetSetting("LogNamespace", "");
    VireoSettingReader::SetSetting("DriverLocale", "");
    const std::vector<std::string> lines = SplitLines(ReadFileText(dir.Path("named.log")));
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Vireo::RURExt::C::F: kept"));
}

TEST(RURFileLogger, ExceptionsAreRenderedThroughTheDriverWhenOneIsInstalled)
{
    TempDir dir;
    const std::string path = dir.Path("errors.log");
    RURFileLogger logger(vireo_wstring(path), LOG_ERROR, "");
    logger.SetLocale("de-DE");
    const ProductException error(vireo_wstring(L"ReadFullyEOF"),
                                 std::vector<vireo_wstring>{ vireo_wstring(L"10") });
    logger.LogError("Vireo::RUR", "C", "NoDriver", error);

    ExceptionTestFakes::FakeLogger driverLog(LOG_OFF);
    FakeDriver driver(driverLog);
    RURDriverSingleton::SetInstance(&driver, 1);
    const ProductException second(vireo_wstring(L"ReadFullyEOF"),
                                  std::vector<vireo_wstring>{ vireo_wstring(L"10") });
    logger.LogError("Vireo::RUR", "C", "WithDriver", second);
    RURDriverSingleton::SetInstance(nullptr, 0);
    EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());

    const std::vector<std::string> lines = SplitLines(ReadFileText(path));
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[0].find("ERROR " + std::to_string(Thread::GetThreadId()) +
                            " Vireo::RUR::C::NoDriver: " + error.ToString().GetAsUTF8()))
        << lines[0];
    EXPECT_NE(std::string::npos, lines[1].find("Vireo::RUR::C::WithDriver: "));
    EXPECT_NE(std::string::npos, lines[1].find("de-DE:ReadFullyEOF(10)")) << lines[1];
}

TEST(RURLogger, LevelTextsAndTags)
{
    // A text that is no level (past 6, below 0, a word of its own) is
    // refused, never taken for the nearest level: ReadLogLevel says so, and
    // the conversion gives the default, off.
    const struct
    {
        const char* m_text;
        bool m_isLevel;
        LogLevel m_level;
    } cases[] = {
        { "LOG_DEBUG", true, LOG_DEBUG }, { "debug", true, LOG_DEBUG },       { "5", true, LOG_DEBUG },
        { "LOG_", false, LOG_OFF },       { "9", false, LOG_OFF },            { "7", false, LOG_OFF },
        { "-1", false, LOG_OFF },         { "-2", false, LOG_OFF },           { "verbose", false, LOG_OFF },
        { "", false, LOG_OFF },           { "log_trace", true, LOG_TRACE },   { "Warning", true, LOG_WARNING },
        { "LOG_3", true, LOG_WARNING },   { "FATAL", true, LOG_FATAL },       { "off", true, LOG_OFF },
        { "LOG_INFO", true, LOG_INFO },   { "6", true, LOG_TRACE },           { "06", true, LOG_TRACE },
        { "6 ", false, LOG_OFF },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        LogLevel level = static_cast<LogLevel>(-1);
        EXPECT_EQ(c.m_isLevel, RURLogger::ReadLogLevel(c.m_text, level));
        EXPECT_EQ(c.m_isLevel ? c.m_level : static_cast<LogLevel>(-1), level);
        EXPECT_EQ(c.m_level, RURLogger::ConvertStringToLogLevel(std::string(c.m_text)));
        EXPECT_EQ(c.m_level, RURLogger::ConvertStringToLogLevel(vireo_wstring(c.m_text)));
    }
    const char* const tags[] = { "OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE" };
    for (int level = LOG_OFF; level <= LOG_TRACE; ++level)
    {
        EXPECT_STREQ(tags[level], RURLogger::ConvertLogLevelToCString(static_cast<LogLevel>(level)));
    }
    EXPECT_EQ("UNKWN", RURLogger::ConvertLogLevelToString(static_cast<LogLevel>(7)));
    EXPECT_EQ("UNKWN", RURLogger::ConvertLogLevelToString(static_cast<LogLevel>(-1)));

    TempDir dir;
    EXPECT_THROW(RURFileLogger(vireo_wstring(dir.Path("x.log")), static_cast<LogLevel>(7), ""),
                 std::runtime_error);
}
