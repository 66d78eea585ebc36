#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/SharedFileLogger.h"
#include "Support/Thread.h"
#include "Support/VireoSettingReader.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // "context | Mon DD HH:MM:SS | TAG | tid | class::function | message".
    std::string SharedLinePattern(const std::string& in_context, const std::string& in_tag,
                                  const std::string& in_rest)
    {
        return in_context + " \\| [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \\| " + in_tag +
               " \\| " + std::to_string(Thread::GetThreadId()) + " \\| " + in_rest;
    }

    // The file loggers read their directory, size limit and count from the
    // settings; every test sets them and leaves them empty.
    class SharedFileLoggerTest : public testing::Test
    {
    protected:
        SharedFileLoggerTest()
        {
            VireoSettingReader::SetSetting("LogPath", m_dir.m_path);
        }

        ~SharedFileLoggerTest() override
        {
            for (const char* key : { "LogPath", "LogFileSize", "LogFileCount" })
            {
                VireoSettingReader::SetSetting(key, "");
            }
        }

        TempDir m_dir;
    };
}

TEST_F(SharedFileLoggerTest, LoggersMadeFromOneAnotherShareTheFile)
{
    SharedFileLogger first(vireo_wstring("shared.log"), "A", LOG_INFO, "", " | ");
    SharedFileLogger second(first, "B", LOG_INFO, "");
    EXPECT_EQ("A", first.GetLoggerContext());
    EXPECT_EQ("B", second.GetLoggerContext());
    first.LogInfo("Vireo::RUR", "Cls", "Fn", "count=%d", 1);
    second.LogWarning("Vireo::RUR", "Other", "Go", "text=%s", "x%y");
    second.LogDebug("Vireo::RUR", "Cls", "Fn", "dropped");

    const std::vector<std::string> lines = SplitLines(ReadFileText(m_dir.Path("shared.log")));
    ASSERT_EQ(2u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(SharedLinePattern("A", "INFO ",
                                                                         "Cls::Fn \\| count=1"))))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(SharedLinePattern("B", "WARN ",
                                                                        "Other::Go \\| text=x%y"))))
        << lines[1];
}

TEST_F(SharedFileLoggerTest, EverythingBeforeTheMessagePrintsLiterally)
{
    SharedFileLogger logger(vireo_wstring("literal.log"), "%s%n", LOG_INFO, "", "%d");
    logger.LogInfo("Vireo::RUR", "C%sls", "F%n", "value=%d", 7);
    const std::vector<std::string> lines = SplitLines(ReadFileText(m_dir.Path("literal.log")));
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("%s%n%d")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("%dINFO %d")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("%dC%sls::F%n%dvalue=7")) << lines[0];
}

TEST_F(SharedFileLoggerTest, SharedFileRotatesForAllItsLoggers)
{
    VireoSettingReader::SetSetting("LogFileSize", "300");
    VireoSettingReader::SetSetting("LogFileCount", "3");
    SharedFileLogger first(vireo_wstring("rot.log"), "A", LOG_INFO, "", " ");
    SharedFileLogger second(first, "B", LOG_INFO, "");
    for (int i = 0; i < 6; ++i)
    {
        first.LogInfo("Vireo::RUR", "Cls", "Fn", "first %d", i);
        second.LogInfo("Vireo::RUR", "Cls", "Fn", "second %d", i);
    }
    const std::string rotated = ReadFileText(m_dir.Path("rot.1.log"));
    EXPECT_NE(std::string::npos, rotated.find("first")) << rotated;
    EXPECT_NE(std::string::npos, rotated.find("second")) << rotated;
    EXPECT_TRUE(Exists(m_dir.Path("rot.log")));
    EXPECT_FALSE(Exists(m_dir.Path("rot.3.log")));
}

TEST_F(SharedFileLoggerTest, TheFileLivesWithTheLastLogger)
{
    std::unique_ptr<SharedFileLogger> first(
        new SharedFileLogger(vireo_wstring("last.log"), "A", LOG_INFO, "", " "));
    first->LogInfo("Vireo::RUR", "Cls", "Fn", "before");
    SharedFileLogger second(*first, "B", LOG_INFO, "");
    first.reset();
    testing::internal::CaptureStderr();
    second.LogInfo("Vireo::RUR", "Cls", "Fn", "after");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    const std::vector<std::string> lines = SplitLines(ReadFileText(m_dir.Path("last.log")));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ('B', lines[1][0]);
}

TEST_F(SharedFileLoggerTest, ALineThatCannotReachTheFileGoesToStandardError)
{
    WriteFileText(m_dir.Path("plain"), "not a directory");
    VireoSettingReader::SetSetting("LogPath", m_dir.Path("plain/sub"));
    SharedFileLogger logger(vireo_wstring("lost.log"), "ctx", LOG_INFO, "", " | ");
    testing::internal::CaptureStderr();
    logger.LogError("Vireo::RUR", "Cls", "Fn", "lost %d", 3);
    const std::vector<std::string> lines = SplitLines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(SharedLinePattern("ctx", "ERROR",
                                                                        "Cls::Fn \\| lost 3"))))
        << lines[0];
}
