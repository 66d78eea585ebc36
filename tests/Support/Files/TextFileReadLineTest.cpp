/*
 * Checks how ReadLine splits a file: which characters it strips, what it makes of empty and
 * unterminated lines, and how it signals the end.
 */
#include <string>

#include <gtest/gtest.h>

#include "FileTestHelpers.h"
#include "Support/TextFile.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

TEST(TextFile, ReadLineKeepsLongLinesWholeAndCarriageReturns)
{
    TempDir dir;
    const std::string longLine(10000, 'x');
    WriteFileText(dir.Path("lines.txt"), longLine + "\nwin\r\n\nlast");
    TextFile file(vireo_wstring::CreateFromUTF8(dir.Path("lines.txt")), OPENMODE_READONLY,
                  nullptr, true, false);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(longLine, line);
    ASSERT_TRUE(file.ReadLine(line));
    // Only the newline is removed; a carriage return before it stays in the line.
    EXPECT_EQ("win\r", line);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ("", line);
    ASSERT_TRUE(file.ReadLine(line));
    // The unterminated last line still counts as a line; only the next call returns false, and it
    // empties the string.
    EXPECT_EQ("last", line);
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ("", line);

    WriteFileText(dir.Path("empty.txt"), "");
    TextFile empty(vireo_wstring::CreateFromUTF8(dir.Path("empty.txt")), OPENMODE_READONLY,
                   nullptr, true, false);
    EXPECT_FALSE(empty.ReadLine(line));
}
