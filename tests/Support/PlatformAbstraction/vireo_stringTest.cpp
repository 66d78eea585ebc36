/*
 * Checks the narrow and wide free functions on strings: replacing, removing, trimming, case
 * mapping, comparing, splitting and formatting. The in-place edits run as a parameterized suite,
 * in which each row carries a subject, a lambda that calls one overload, and the text that must
 * result. The remaining helpers have plain tests with their own inputs. No state passes between
 * tests except errno, which the formatting test sets itself before it looks at it.
 */
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace
{
    // One in-place edit. The call is held as a lambda because the rows use different overloads
    // (text, byte, pointer with length), which a table of plain arguments could not express.
    struct EditCase
    {
        const char* m_name;
        std::string m_subject;
        std::function<void(std::string&)> m_edit;
        std::string m_expected;
    };

    class NarrowStringEdit : public testing::TestWithParam<EditCase>
    {
    };

    // A null that already has the type const char*, so overload resolution treats it as a C
    // string; a bare nullptr could also match other pointer-like parameters.
    const char* const NULL_TEXT = nullptr;
}

TEST_P(NarrowStringEdit, GivesTheExpectedText)
{
    const EditCase& c = GetParam();
    // The edit works on a copy because GetParam returns a const reference to the row.
    std::string subject = c.m_subject;
    c.m_edit(subject);
    EXPECT_EQ(c.m_expected, subject);
}

// Several rows fix where the search resumes. With "aa" replaced by 'a', "aaa" becomes "aa": the
// first two bytes give one 'a', and the search goes on behind it with the last byte. Removing "ab"
// from "aabb" leaves "ab", since the halves that meet are not searched again. The length 2 cuts
// "bcX" to "bc", so "abcabc" gives "aZaZ". The literal before "e" is split because 'e' is a hex
// digit and would be read into the escape. The closing lambda supplies the test names, which must
// be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    ReplaceAndRemove, NarrowStringEdit,
    testing::Values(
        EditCase{ "InsertedTextIsNotSearchedAgain", "aba", [](std::string& s) { ReplaceAll(s, "a", "aa"); }, "aabaa" },
        EditCase{ "EmptyFromChangesNothing", "abc", [](std::string& s) { ReplaceAll(s, "", "x"); }, "abc" },
        EditCase{ "EmptyToRemoves", "banana", [](std::string& s) { ReplaceAll(s, std::string("an"), ""); }, "ba" },
        EditCase{ "NullToRemoves", "banana", [](std::string& s) { ReplaceAll(s, "na", NULL_TEXT); }, "ba" },
        EditCase{ "LengthsBoundTheTexts", "abcabc", [](std::string& s) { ReplaceAll(s, "bcX", 2, "Z", 1); }, "aZaZ" },
        EditCase{ "EmbeddedNulCounts", std::string("a\0b", 3), [](std::string& s) { ReplaceAll(s, std::string(1, '\0'), "-"); }, "a-b" },
        EditCase{ "ByteByEmptyText", "banana", [](std::string& s) { ReplaceAll(s, 'a', ""); }, "bnn" },
        EditCase{ "ByteByText", "aba", [](std::string& s) { ReplaceAll(s, 'a', std::string("aa")); }, "aabaa" },
        EditCase{ "TextByByte", "banana", [](std::string& s) { ReplaceAll(s, "an", 'X'); }, "bXXa" },
        EditCase{ "TextByByteResumesAfterIt", "aaa", [](std::string& s) { ReplaceAll(s, "aa", 'a'); }, "aa" },
        EditCase{ "ByteByByte", "banana", [](std::string& s) { ReplaceAll(s, 'a', 'o'); }, "bonono" },
        EditCase{ "RemoveDoesNotRejoin", "aabb", [](std::string& s) { RemoveAll(s, "ab"); }, "ab" },
        EditCase{ "RemoveByte", "banana", [](std::string& s) { RemoveAll(s, 'a'); }, "bnn" },
        EditCase{ "RemoveEmptyText", "abc", [](std::string& s) { RemoveAll(s, std::string()); }, "abc" },
        EditCase{ "RemoveNullText", "abc", [](std::string& s) { RemoveAll(s, NULL_TEXT); }, "abc" },
        EditCase{ "RemoveAdjacent", "xyxyz", [](std::string& s) { RemoveAll(s, "xy", 2); }, "z" },
        EditCase{ "LTrim", " \t\nabc ", [](std::string& s) { LTrim(s); }, "abc " },
        EditCase{ "RTrim", " \t\nabc ", [](std::string& s) { RTrim(s); }, " \t\nabc" },
        EditCase{ "LTrimAllBlank", "\v\f", [](std::string& s) { LTrim(s); }, "" },
        EditCase{ "RTrimAllBlank", "\v\f\r", [](std::string& s) { RTrim(s); }, "" },
        EditCase{ "ToUpperAsciiOnly", "stra\xC3\x9F" "e", [](std::string& s) { StrToUpper(s); }, "STRA\xC3\x9F" "E" },
        EditCase{ "ToLower", "MiXeD 1", [](std::string& s) { StrToLower(s); }, "mixed 1" }),
    [](const testing::TestParamInfo<EditCase>& in_info) { return std::string(in_info.param.m_name); });

TEST(vireo_string, CaseInsensitivePrefixAndEquality)
{
    EXPECT_TRUE(DoesStringBeginWithCI("SELECT x", 8, "select", 6));
    EXPECT_TRUE(DoesStringBeginWithCI(std::string("SELECT x"), std::string("sElEcT")));
    EXPECT_FALSE(DoesStringBeginWithCI(std::string("sel"), std::string("select")));
    EXPECT_TRUE(DoesStringBeginWithCI(std::string("abc"), std::string()));
    EXPECT_FALSE(DoesStringBeginWithCI(std::string("abc"), "abd", 3));

    EXPECT_TRUE(IsEqualCI(std::string("abc"), std::string("ABC")));
    EXPECT_FALSE(IsEqualCI(std::string("abc"), std::string("abcd")));
    EXPECT_FALSE(IsEqualCI("abc", 3, "abd", 3));
    // The length 3 leaves the X out of the comparison; the other side brings its own length.
    EXPECT_TRUE(IsEqualCI("abcX", 3, std::string("ABC")));
}

TEST(vireo_string, SplitAppendsEveryPieceAfterExistingContent)
{
    const struct
    {
        const char* m_text;
        std::vector<std::string> m_pieces;
    } cases[] = {
        { "a,,b", { "a", "", "b" } },
        { ",", { "", "" } },
        { "", {} },
        { "abc", { "abc" } },
        { ",a,", { "", "a", "" } },
    };
    for (const auto& c : cases)
    {
        // The element that is already there shows that Split appends and does not clear. One
        // separator gives two empty pieces, while an empty text gives none at all.
        std::vector<std::string> out(1, "kept");
        Split(c.m_text, ',', out);
        std::vector<std::string> expected(1, "kept");
        expected.insert(expected.end(), c.m_pieces.begin(), c.m_pieces.end());
        EXPECT_EQ(expected, out) << '"' << c.m_text << '"';
    }
}

TEST(vireo_string, FormatStringReturnsTheWholeTextAndKeepsErrno)
{
    EXPECT_EQ("x=5", FormatString("%s=%d", "x", 5));

    const std::string longText(3000, 'q');
    // EDOM is a value that successful formatting has no reason to set, so finding it afterwards
    // shows that errno came through the call unchanged.
    errno = EDOM;
    const std::string formatted = FormatString("<%s|%d>", longText.c_str(), 42);
    EXPECT_EQ(EDOM, errno);
    EXPECT_EQ("<" + longText + "|42>", formatted);

    // Just past the stack area.
    const std::string edge(1008, 'e');
    EXPECT_EQ(edge + "!", FormatString("%s!", edge.c_str()));
}

TEST(vireo_string, WideCaseMappingIsFullUnicode)
{
    // The sharp s becomes two letters, so the string grows from 6 to 7 characters; a mapping of
    // one character to one character could not give this result.
    std::wstring upper = L"stra\u00DFe";
    StrToUpper(upper);
    EXPECT_EQ(L"STRASSE", upper);

    // The last character lies above U+FFFF, so the mapping has to treat it as one code point and
    // not as two 16-bit halves.
    std::wstring lower = L"\u00C0B\U0001041C";
    StrToLower(lower);
    EXPECT_EQ(L"\u00E0b\U00010444", lower);
}

TEST(vireo_string, ComparatorIgnoresAsciiCase)
{
    std::map<std::string, int, VireoStringCaseInsensitiveComparator> keys;
    keys["Driver"] = 1;
    keys["DRIVER"] = 2;
    keys["dsn"] = 3;
    // The size is checked before the lookup below, because operator[] would insert a key it does
    // not find. "DRIVER" meets the entry made for "Driver" and overwrites its 1 with 2.
    EXPECT_EQ(2u, keys.size());
    EXPECT_EQ(2, keys["driver"]);
    EXPECT_EQ("dsn", keys.rbegin()->first);
}
