/*
 * Checks the log class by writing lines to a file in a TempDir and matching the whole text against
 * a regular expression, so a missing, extra or reordered line fails just like a wrong one.
 * TreeLogPattern builds the expected text of one line, and the first test joins its results in the
 * order of the log calls. The cases cover switching the level, a path that can't be opened, names
 * that hold format characters, and empty file names.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "RUR/RURLog.h"
#include "Support/Thread.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // "Mon DD HH:MM:SS TAG tid " before the names.
    std::string TreeLogPattern(const std::string& in_tag, const std::string& in_rest)
    {
        // The thread id is read here, so the pattern fits only lines logged by the calling thread.
        // Both arguments go in unescaped: the caller escapes regex characters and pads the tag to
        // five characters, as in "INFO ".
        return "[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} " + in_tag + " " +
               std::to_string(Thread::GetThreadId()) + " " + in_rest + "\n";
    }
}

TEST(RURLog, LevelChangesOpenAndCloseTheFile)
{
    TempDir dir;
    const std::string path = dir.Path("tree.log");
    // Text that exists beforehand shows that opening the log appends instead of truncating.
    WriteFileText(path, "earlier\n");
    RURLog log(path, LOG_OFF, "");
    log.LogFatal("Vireo::SQLEngine", "Cls", "Fn", "dropped while off");
    EXPECT_EQ("earlier\n", ReadFileText(path));

    log.SetLogLevel(LOG_INFO);
    log.LogInfo("Vireo::SQLEngine", "Cls", "Fn", "kept %d", 1);
    log.LogDebug("Vireo::SQLEngine", "Cls", "Fn", "above the level");
    log.LogInfo("Vireo::RUR", "Cls", "Fn", "namespace filter is empty");
    // A line of level LOG_OFF is written while the log is on.
    log.Log(LOG_OFF, "Vireo::SQLEngine", "Cls", "Fn", "off line");
    log.SetLogLevel(LOG_OFF);
    log.LogFatal("Vireo::SQLEngine", "Cls", "Fn", "dropped again");

    const std::string text = ReadFileText(path);
    EXPECT_TRUE(std::regex_match(
        text, std::regex("earlier\n" + TreeLogPattern("INFO ", "Vireo::SQLEngine::Cls::Fn: kept 1") +
                         TreeLogPattern("INFO ", "Vireo::RUR::Cls::Fn: namespace filter is empty") +
                         TreeLogPattern("OFF  ", "Vireo::SQLEngine::Cls::Fn: off line"))))
        << text;
}

TEST(RURLog, NoFileIsCreatedWhileOff)
{
    TempDir dir;
    const std::string path = dir.Path("never.log");
    {
        // The inner scope destroys the log before the check, so a file created as late as the
        // destructor would be noticed too.
        RURLog log(path, LOG_OFF, "");
        log.Log(LOG_OFF, "Vireo::SQLEngine", "Cls", "Fn", "not written");
    }
    EXPECT_FALSE(Exists(path));
}

TEST(RURLog, AnUnopenableFileMeansStandardErrorUntilANewName)
{
    TempDir dir;
    testing::internal::CaptureStderr();
    RURLog log(dir.Path("missing/tree.log"), LOG_TRACE, "Vireo::SQL");
    log.LogWarning("Vireo::SQLEngine", "Cls", "Fn", "to stderr");
    // The filter "Vireo::SQL" let "Vireo::SQLEngine" through above, so it isn't compared for
    // equality with the namespace.
    log.LogWarning("Vireo::RUR", "Cls", "Fn", "filtered out");
    const std::string captured = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(
        captured, std::regex(TreeLogPattern("WARN ", "Vireo::SQLEngine::Cls::Fn: to stderr"))))
        << captured;

    const std::string path = dir.Path("tree.log");
    log.SetFilename(vireo_wstring(path));
    log.LogFunctionEntrance("Vireo::SQLEngine", "Cls", "Fn");
    // The plus signs are escaped because a bare one is a repeat operator in a regular expression.
    EXPECT_TRUE(std::regex_match(ReadFileText(path),
                                 std::regex(TreeLogPattern(
                                     "TRACE", "Vireo::SQLEngine::Cls::Fn: \\+\\+\\+\\+\\+ enter "
                                              "\\+\\+\\+\\+\\+"))))
        << ReadFileText(path);
}

TEST(RURLog, NamesPrintLiterally)
{
    TempDir dir;
    const std::string path = dir.Path("names.log");
    {
        RURLog log(path, LOG_INFO, "");
        // Only the message is a format string. If the names were formatted as well, "F%%" would
        // shrink to "F%".
        log.LogInfo("%s%n", "C%d", "F%%", "value=%d", 5);
    }
    EXPECT_TRUE(std::regex_match(ReadFileText(path),
                                 std::regex(TreeLogPattern("INFO ", "%s%n::C%d::F%%: value=5"))))
        << ReadFileText(path);
}

TEST(RURLog, EmptyNamesAreRefused)
{
    EXPECT_THROW(RURLog(std::string(), LOG_INFO, ""), std::runtime_error);
    EXPECT_THROW(RURLog(vireo_wstring(L"")), std::runtime_error);
}
