// Runs in a process of its own with VIREO_APP_ANSI_ENCODING=UTF-16.

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::Units;

namespace
{
    // A narrow text in a heap block of exactly its length and one zero byte,
    // so that a read past the zero byte is out of bounds.
    std::unique_ptr<char[]> Exact(const char* in_text)
    {
        const size_t length = strlen(in_text) + 1;
        std::unique_ptr<char[]> copy(new char[length]);
        memcpy(copy.get(), in_text, length);
        return copy;
    }
}

TEST(vireo_wstringAppEncodingUtf16Test, NarrowTextEndsAtItsFirstZeroByte)
{
    vireo_wstring::InitializeAppCharEncoding();
    ASSERT_EQ(ENC_UTF16_LE, vireo_wstring::GetAppCharEncoding());

    // Two bytes are one UTF-16LE unit; the zero byte after them ends the text
    // even though it is only half a unit.
    const std::unique_ptr<char[]> even = Exact("AB");
    EXPECT_EQ(u"\u4241", Units(vireo_wstring(even.get())));
    EXPECT_EQ(u"\u4241", Units(vireo_wstring(even.get(), VIREO_NTS)));
    vireo_wstring assigned;
    assigned = even.get();
    EXPECT_EQ(u"\u4241", Units(assigned));

    // One byte: never a whole unit, and nothing past the zero byte is read.
    const std::unique_ptr<char[]> odd = Exact("_");
    EXPECT_NE(u"_", Units(vireo_wstring(odd.get())));
    const std::unique_ptr<char[]> three = Exact("ABC");
    EXPECT_EQ(u'\u4241', Units(vireo_wstring(three.get())).at(0));
}
