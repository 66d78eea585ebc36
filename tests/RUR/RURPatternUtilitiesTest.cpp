/*
 * Checks LIKE matching against a table of values, patterns and escapes, running each row with
 * narrow and with wide strings so that both overloads have to give the same answer. Further cases
 * cover matching without an escape, wide characters beyond one byte, and CreateLikeMatcher, which
 * is expected to throw an ErrorException.
 */
#include <string>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURPatternUtilities.h"
#include "RUR/RURResultSetColumn.h"
#include "Support/ErrorException.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    // One row of the table. The escape is a plain char because the test itself turns it into a
    // one-character string or a null pointer.
    struct LikeCase
    {
        const char* m_value;
        const char* m_pattern;
        // 0 for no escape character.
        char m_escape;
        bool m_matches;
    };

    // Trailing spaces of the value are ignored once the pattern has run out: "abc  " matches
    // "abc", but "abc  x" doesn't. Leading spaces count. The row "abcbc" LIKE "a%bc" needs
    // backtracking: with % empty, the first "bc" matches but two characters are left over, so %
    // has to grow to take in "bc". With the escape '!', "!!" is one literal '!' and the _ after it
    // is still a wildcard, which is why "tab!x1" matches "tab!!_1".
    const LikeCase LIKE_CASES[] = {
        { "abc  ", "abc", 0, true },
        { "abc  x", "abc", 0, false },
        { "  abc", "abc", 0, false },
        { "abc", "a%", 0, true },
        { "abc", "%c", 0, true },
        { "abc", "%b%", 0, true },
        { "abcbd", "%b_", 0, true },
        { "abcbc", "a%bc", 0, true },
        { "abcbcx", "a%bc", 0, false },
        { "aXbXc", "a%b%c%", 0, true },
        { "ab", "a_", 0, true },
        { "a", "a_", 0, false },
        { "", "%%", 0, true },
        { "", "", 0, true },
        { "", "_", 0, false },
        { "a", "", 0, false },
        { "ABC", "abc", 0, false },
        { "a_c", "a\\_c", '\\', true },
        { "abc", "a\\_c", '\\', false },
        { "a%c", "a\\%c", '\\', true },
        { "axc", "a\\%c", '\\', false },
        { "a\\c", "a\\\\c", '\\', true },
        // An escape before an ordinary character is itself literal.
        { "a\\bc", "a\\bc", '\\', true },
        { "abc", "a\\bc", '\\', false },
        // A pattern ending in the escape compares it literally.
        { "ab\\", "ab\\", '\\', true },
        { "ab", "ab\\", '\\', false },
        { "ab_", "ab_", '!', true },
        { "tab_x1", "tab!!_1", '!', false },
        { "tab!_1", "tab!!_1", '!', true },
        { "tab!x1", "tab!!_1", '!', true },
        { "tab_1", "tab!_%", '!', true },
        { "tabx1", "tab!_%", '!', false },
    };

    std::wstring Wide(const char* in_text)
    {
        // Widens each byte by itself without decoding, which suits only ASCII text such as the
        // table holds.
        return std::wstring(in_text, in_text + std::char_traits<char>::length(in_text));
    }
}

TEST(RURPatternUtilitiesTest, LikeInBothWidths)
{
    for (const LikeCase& c : LIKE_CASES)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.m_value << "' LIKE '" << c.m_pattern << "'");
        // The escape is passed as a zero-terminated string, hence the second element.
        const char narrowEscape[2] = { c.m_escape, 0 };
        const char* escape = (0 == c.m_escape) ? nullptr : narrowEscape;
        EXPECT_EQ(c.m_matches, RURPatternUtilities::LikeCompare(c.m_value, c.m_pattern, escape));

        const wchar_t wideEscape[2] = { static_cast<wchar_t>(c.m_escape), 0 };
        const std::wstring value = Wide(c.m_value);
        const std::wstring pattern = Wide(c.m_pattern);
        EXPECT_EQ(c.m_matches, RURPatternUtilities::LikeCompare(value.c_str(), pattern.c_str(),
                                                                (0 == c.m_escape) ? nullptr : wideEscape));
    }
}

TEST(RURPatternUtilitiesTest, WithoutAnEscapeTheBackslashIsOrdinary)
{
    // The _ stays a wildcard here, so the pattern is four characters long and its second one has
    // to be a backslash; "a_c" has none.
    EXPECT_TRUE(RURPatternUtilities::LikeCompare("a\\bc", "a\\_c", nullptr));
    EXPECT_FALSE(RURPatternUtilities::LikeCompare("a_c", "a\\_c", nullptr));
    // Wide characters beyond one byte compare exactly.
    EXPECT_TRUE(RURPatternUtilities::LikeCompare(L"\u00e9t\u00e9", L"%t_", nullptr));
    // The value holds the capital forms of the letters, so a match would mean that case was
    // folded.
    EXPECT_FALSE(RURPatternUtilities::LikeCompare(L"\u00c9T\u00c9", L"\u00e9%", nullptr));
}

TEST(RURPatternUtilitiesTest, NoLikeMatcherOnThisPlatform)
{
    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory factory(&utilities, ENC_UTF8, ENC_UTF16_LE);
    RURResultSetColumn column(
        AutoPtr<SqlTypeMetadata>(factory.CreateNewSqlTypeMetadata(12, false, ZUZ_BUFFER_OWNED)),
        AutoPtr<RURColumnMetadata>(new RURColumnMetadata(RURColumnMetadata::GetDefaultCollation())));
    // A try block is used because the test looks into the exception, which EXPECT_THROW doesn't
    // hand over.
    try
    {
        RURPatternUtilities::CreateLikeMatcher("a%", 2, nullptr, 0, column);
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidOperation", RURTestHelpers::Narrow(e.GetMessageKeyOrText()));
        // Asserted, since the next lines index the parameters and must not run on an empty list.
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ("CreateLikeMatcher", RURTestHelpers::Narrow(e.GetMessageParams()[0]));
        EXPECT_EQ("RURPatternUtilities", RURTestHelpers::Narrow(e.GetMessageParams()[1]));
    }
}
