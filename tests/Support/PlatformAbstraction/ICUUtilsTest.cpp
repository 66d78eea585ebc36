#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::ExpectSupportError;

namespace
{
    std::string Lower(std::string in_text)
    {
        for (char& c : in_text)
        {
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        }
        return in_text;
    }
}

// Every converter name maps back to its own number in any ASCII case, which
// also proves that no two names collide.
TEST(ICUUtilsTest, EveryConverterNameMapsToItsNumber)
{
    std::set<std::string> seen;
    for (int i = 0; i <= ENC_MAX; ++i)
    {
        const std::string name = ICUUtils::GetEncoding(static_cast<EncodingType>(i));
        EXPECT_TRUE(seen.insert(Lower(name)).second) << name;
        EXPECT_EQ(i, ICUUtils::GetEncodingEnum(name)) << name;
        EXPECT_EQ(i, ICUUtils::GetEncodingEnum(Lower(name))) << name;
        EXPECT_STREQ(ICUUtils::s_encodings[i], name.c_str());
    }
}

TEST(ICUUtilsTest, NameLookup)
{
    struct Row
    {
        const char* m_name;
        int m_expected;
    };
    const Row rows[] = {
        // Case variants.
        {"UTF-8", ENC_UTF8},
        {"utf-8", ENC_UTF8},
        {"uTf-8", ENC_UTF8},
        {"LATIN1", ENC_LATIN1},
        {"shift-jis", ENC_SJIS},
        // The extra common names.
        {"ISO-2022-JP-1", 17},
        {"jis_encoding", 17},
        {"SHIFT-JIS", 18},
        {"ISO-646-IRV", 20},
        {"ISO-2022-KR", 22},
        {"ISO-2022-JP", 24},
        {"ISO-2022-JP-2", 25},
        {"TIS-620", 90},
        {"windows-949", 111},
        {"WINDOWS-936", 113},
        {"WINDOWS-950", 115},
        {"IBM-1363", 112},
        // Through ICU's aliases, first match in ICU 72's alias order.
        {"utf8", ENC_UTF8},
        {"ISO-8859-1", ENC_LATIN1},
        {"windows-1252", 96},
        {"Shift_JIS", 37},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.m_expected, ICUUtils::GetEncodingEnum(row.m_name)) << row.m_name;
    }
}

TEST(ICUUtilsTest, UnrecognisedNames)
{
    // Unknown to ICU; known to ICU but with no alias in the table; a prefix
    // of a known name; empty.
    for (const char* name : {"no-such-encoding", "GB18030", "UTF-", ""})
    {
        SCOPED_TRACE(name);
        ExpectSupportError([name]() { ICUUtils::GetEncodingEnum(name); }, "EncodingNotRecog");
    }
}

TEST(ICUUtilsTest, GetEncodingRefusesNumbersOutsideTheCatalogue)
{
    EXPECT_STREQ("CESU-8", ICUUtils::GetEncoding(ENC_MAX));
    EXPECT_STREQ("US-ASCII", ICUUtils::GetEncoding(ENC_US_ASCII));
    ExpectAssertion([]() { ICUUtils::GetEncoding(static_cast<EncodingType>(141)); },
                    "ENC_MAX >= in_encType");
    ExpectAssertion([]() { ICUUtils::GetEncoding(ENC_INVALID); }, "0 <= in_encType");
}
