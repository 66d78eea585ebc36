/*
 * Runs FileHandler through log rotation, failed opens and the reading of its size and count
 * settings. The rotation test fills a temporary directory with older files, writes lines through a
 * handler, destroys the handler and then compares the files left behind. The setting tests pair a
 * reader that reports refusal with a converter that puts a default in its place.
 */
#include <cstdarg>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Support/FileHandler.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SharedPtr.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // A line at least as long as the limit of the table below rotates.
    const unsigned int LIMIT = 8;
    // Marks a file that must not exist. It differs from "", which expects a file that exists and
    // is empty, as driver.log is right after a rotation.
    const char* const ABSENT = nullptr;
}

TEST(FileHandler, RotationKeepsTheChainInOrder)
{
    const struct
    {
        const char* m_name;
        // These files are written before the handler is created, so they stand for logs left by an
        // earlier run.
        std::vector<std::pair<std::string, std::string>> m_existing;
        // A line that reaches the limit is written first and rotated at once: after a single
        // "XXXXXXXX", driver.log is empty and driver.1.log holds the line. A size of 0 turns
        // rotation off.
        unsigned int m_size;
        // Counts the current file too. With 3, the chain is driver.log, driver.1.log and
        // driver.2.log, so after three rotations the "AAAAAAAA" line is gone. With 1 there is no
        // older file and driver.log is just emptied.
        unsigned int m_count;
        bool m_bareName;
        std::vector<std::string> m_lines;
        // Numbers outside the chain stay untouched: with a count of 5, "3" moves into driver.4.log
        // and replaces "4", while files 5 and 6 keep their content. A gap is not closed: files 1
        // and 3 move to 2 and 4.
        std::vector<std::pair<std::string, const char*>> m_expected;
    } cases[] = {
        { "count 3, three rotations", {}, LIMIT, 3, false,
          { "AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "d" },
          { { "driver.log", "d\n" }, { "driver.1.log", "CCCCCCCC\n" },
            { "driver.2.log", "BBBBBBBB\n" }, { "driver.3.log", ABSENT } } },
        { "six older files, count 5",
          { { "driver.1.log", "1" }, { "driver.2.log", "2" }, { "driver.3.log", "3" },
            { "driver.4.log", "4" }, { "driver.5.log", "5" }, { "driver.6.log", "6" } },
          LIMIT, 5, false, { "XXXXXXXX" },
          { { "driver.log", "" }, { "driver.1.log", "XXXXXXXX\n" }, { "driver.2.log", "1" },
            { "driver.3.log", "2" }, { "driver.4.log", "3" }, { "driver.5.log", "5" },
            { "driver.6.log", "6" } } },
        { "count 1 truncates", {}, LIMIT, 1, false, { "XXXXXXXX", "y" },
          { { "driver.log", "y\n" }, { "driver.1.log", ABSENT } } },
        { "size 0 never rotates", {}, 0, 3, false, { "XXXXXXXX", "YYYYYYYY" },
          { { "driver.log", "XXXXXXXX\nYYYYYYYY\n" }, { "driver.1.log", ABSENT } } },
        { "other names are no older files",
          { { "driver.x.log", "x" }, { "other.1.log", "o" }, { "driver.1.txt", "t" } }, LIMIT, 3,
          false, { "XXXXXXXX" },
          { { "driver.1.log", "XXXXXXXX\n" }, { "driver.2.log", ABSENT },
            { "driver.x.log", "x" }, { "other.1.log", "o" }, { "driver.1.txt", "t" } } },
        { "a missing middle member", { { "driver.1.log", "1" }, { "driver.3.log", "3" } }, LIMIT,
          5, false, { "XXXXXXXX", "z" },
          { { "driver.log", "z\n" }, { "driver.1.log", "XXXXXXXX\n" }, { "driver.2.log", "1" },
            { "driver.3.log", ABSENT }, { "driver.4.log", "3" } } },
        { "a bare name in the working directory", { { "driver.1.log", "1" } }, LIMIT, 3, true,
          { "XXXXXXXX", "z" },
          { { "driver.log", "z\n" }, { "driver.1.log", "XXXXXXXX\n" }, { "driver.2.log", "1" } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        TempDir dir;
        for (const auto& file : c.m_existing)
        {
            WriteFileText(dir.Path(file.first), file.second);
        }
        {
            // A bare file name is looked up in the working directory, so that is the temporary
            // directory while the handler lives. The handler is declared later and so is destroyed
            // first.
            WorkingDirectory cwd(dir.m_path);
            const std::string path = c.m_bareName ? "driver.log" : dir.Path("driver.log");
            SharedPtr<FileHandler> handler(new FileHandler(vireo_wstring(path), c.m_size, c.m_count));
            for (const std::string& line : c.m_lines)
            {
                ASSERT_TRUE(handler->CanWrite());
                ASSERT_TRUE(WriteLine(*handler, "%s", line.c_str()));
            }
            EXPECT_TRUE(handler->IsOpen());
        }
        for (const auto& expected : c.m_expected)
        {
            SCOPED_TRACE(expected.first);
            // A pointer comparison, which works because the marker is null and no string literal
            // is.
            if (ABSENT == expected.second)
            {
                EXPECT_FALSE(Exists(dir.Path(expected.first)));
            }
            else
            {
                EXPECT_EQ(expected.second, ReadFileText(dir.Path(expected.first)));
            }
        }
    }
}

TEST(FileHandler, AFileThatCannotBeOpenedIsReportedNotThrownUnlessAsked)
{
    TempDir dir;
    SharedPtr<FileHandler> handler(
        new FileHandler(vireo_wstring(dir.Path("no/such/driver.log")), 0, 3));
    // Two directory levels are missing, so the open fails. Construction does not throw, and the
    // caller learns of it through CanWrite, whereas writing anyway throws.
    EXPECT_FALSE(handler->CanWrite());
    EXPECT_FALSE(handler->IsOpen());
    EXPECT_THROW(WriteLine(*handler, "x"), ErrorException);

    // Giving a usable path opens the file on the same handler, with no need to make a new one.
    handler->SetFilepath(vireo_wstring(dir.Path("driver.log")));
    EXPECT_TRUE(handler->CanWrite());
    EXPECT_TRUE(WriteLine(*handler, "%d%%", 5));
    // The handler is still alive here, so the line must have reached the file without waiting for
    // a close.
    EXPECT_EQ("5%\n", ReadFileText(dir.Path("driver.log")));

    // A count of 0 is refused when the handler is built, as the current file itself counts as one.
    EXPECT_THROW(FileHandler(vireo_wstring(dir.Path("x.log")), 10, 0), InvalidArgumentException);
}

// A size is read with its unit or refused: never capped to the largest one
// (4294967295), which would be a limit other than the one asked for. The
// loggers take their default for a refused text.
TEST(FileHandler, SizeTextsReadUnitsOrAreRefused)
{
    const unsigned int DEFAULT = 20971520;
    // Marks a refused row and also serves as the starting value of the output, so a refusal must
    // leave that output unchanged. No accepted row may use this number as its size.
    const unsigned int REFUSED = 777;
    const struct
    {
        // Units are accepted in either case, with spaces before or after them. A unit without a
        // number, two units or a negative number is refused.
        const char* m_text;
        // Units are powers of 1024, and a fraction of a byte is dropped: 1.5K is 1536 and 0.9 is
        // 0. The range check applies to the product, so 4194303.5K fits as 4294966784, while
        // 4194304K is 4294967296, one too many.
        unsigned int m_size;
    } cases[] = {
        { "10M", 10485760 },          { "10 mb", 10485760 },       { "1.5K", 1536 },
        { "0", 0 },                   { "100", 100 },              { "2kB ", 2048 },
        { "4294967295", 4294967295u }, { "3G", 3221225472u },      { "20MB", 20971520u },
        { "1.5 k", 1536u },           { "2g", 2147483648u },       { "100b", 100u },
        { "7 KB  ", 7168u },          { "0.9", 0u },               { "1e3k", 1024000u },
        { "4194303.5K", 4294966784u }, { "3.9999G", 4294859921u },
        { "", REFUSED },              { "   ", REFUSED },          { "B", REFUSED },
        { "K", REFUSED },             { "KB", REFUSED },           { "word", REFUSED },
        { "-5", REFUSED },            { "-1M", REFUSED },          { "nan", REFUSED },
        { "10K B", REFUSED },         { "10KK", REFUSED },         { "5G", REFUSED },
        { "4G", REFUSED },            { "4294967296", REFUSED },   { "4294967296B", REFUSED },
        { "99999999999", REFUSED },   { "4194304K", REFUSED },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        unsigned int size = REFUSED;
        EXPECT_EQ(REFUSED != c.m_size, FileHandler::ReadMaxFileSize(c.m_text, size));
        EXPECT_EQ(c.m_size, size);
        EXPECT_EQ((REFUSED == c.m_size) ? DEFAULT : c.m_size, FileHandler::ConvertStringToMaxFileSize(c.m_text, DEFAULT));
    }
}

TEST(FileHandler, CountTextsAreWholeNumbersFromOne)
{
    const struct
    {
        const char* m_text;
        // 0 marks a refused text, which is possible because 0 itself is not a valid count. The
        // whole text must be digits, so " 7", "7x" and "1.5" are refused, as is 4294967296, which
        // does not fit.
        unsigned int m_count;
    } cases[] = {
        { "3", 3 },      { "1", 1 },         { "4294967295", 4294967295u }, { "0", 0 },    { "", 0 },
        { "many", 0 },   { "-2", 0 },        { "7x", 0 },                   { " 7", 0 },   { "1.5", 0 },
        { "4294967296", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        unsigned int count = 0;
        EXPECT_EQ(0 != c.m_count, FileHandler::ReadMaxFileCount(c.m_text, count));
        EXPECT_EQ(c.m_count, count);
        // The converter answers a refused text with the default passed in, here 50.
        EXPECT_EQ((0 == c.m_count) ? 50 : c.m_count, FileHandler::ConvertStringToMaxFileCount(c.m_text, 50));
    }
}
