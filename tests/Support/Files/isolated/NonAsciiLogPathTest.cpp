/*
 * Writes three lines through a rotating log handler whose directory and file name hold non-ASCII
 * letters, then reads the files back by the same UTF-8 names, so a name narrowed differently on
 * the way would not be found.
 */
#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

#include "Support/FileHandler.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/SharedPtr.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using namespace FileTestHelpers;

namespace
{
    // Eight letters and a line end make nine bytes, past this limit, so the next line goes to a
    // fresh file.
    const unsigned int LIMIT = 8;
}

TEST(FileHandler, ANonAsciiPathRotatesWhileBothNarrowEncodingsAreUtf8)
{
    // The binary file narrows with the default encoding, the file-system
    // utilities with the application encoding: they agree here.
    vireo_wstring::InitializeAppCharEncoding();
    ASSERT_EQ(ENC_UTF8, ICUUtils::GetDefaultAnsiEncoding());
    ASSERT_EQ(ENC_UTF8, vireo_wstring::GetAppCharEncoding());
    TempDir dir;
    const std::string directory = dir.Path("j\xC3\xB6urnal");
    {
        // The block drops the handler before the files are read.
        SharedPtr<FileHandler> handler(new FileHandler(
            vireo_wstring::CreateFromUTF8(directory + "/dr\xC3\xAFver.log"), LIMIT, 3));
        ASSERT_TRUE(WriteLine(*handler, "%s", "AAAAAAAA"));
        ASSERT_TRUE(WriteLine(*handler, "%s", "BBBBBBBB"));
        ASSERT_TRUE(WriteLine(*handler, "%s", "c"));
    }
    EXPECT_EQ("c\n", ReadFileText(directory + "/dr\xC3\xAFver.log"));
    EXPECT_EQ("BBBBBBBB\n", ReadFileText(directory + "/dr\xC3\xAFver.1.log"));
    EXPECT_EQ("AAAAAAAA\n", ReadFileText(directory + "/dr\xC3\xAFver.2.log"));
}
