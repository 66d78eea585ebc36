/*
 * Checks searching, tokenizing, in-place editing and the building of new strings on vireo_wstring,
 * mostly with tables of rows that one loop per table runs. Subjects and arguments are built by W
 * from exact UTF-16 code units, and results go through ExpectString, which compares units and
 * keeps the null string apart from the empty one. Positions and lengths are therefore counted in
 * code units, and a surrogate pair counts as two. The last tests ask for results that are too
 * large and expect an assertion in place of a string. Rows that hold nullptr stand for the null
 * string on both the input and the expected side.
 */
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "Support/isolated/WStringTestUtils.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::Units;

namespace
{
    // A string of exactly the given code units (lone surrogates included,
    // which a decoder would replace); nullptr gives the null string.
    vireo_wstring W(const char16_t* in_units)
    {
        vireo_wstring result;
        if (nullptr != in_units)
        {
            // The constructor reads up to the first zero unit, so a subject with an embedded NUL
            // cannot be written this way.
            result.SetImpl(new icu::UnicodeString(in_units));
        }
        return result;
    }

    // The expected side: nullptr means "the null string".
    void ExpectString(const char16_t* in_expected, const vireo_wstring& in_actual,
                      const std::string& in_context)
    {
        // Null and empty are different results: an expected u"" fails on a null string, and an
        // expected nullptr fails on an empty one.
        if (nullptr == in_expected)
        {
            EXPECT_TRUE(in_actual.IsNull()) << in_context;
        }
        else
        {
            EXPECT_FALSE(in_actual.IsNull()) << in_context;
            // Code units are compared, not decoded text, so that a lone surrogate half in a result
            // is matched exactly.
            EXPECT_EQ(std::u16string(in_expected), Units(in_actual)) << in_context;
        }
    }

    // U+1F600 as a surrogate pair, and its halves.
    const char16_t* const GRIN = u"\xD83D\xDE00";

    // Search -------------------------------------------------------------------

    enum SearchOp
    {
        FIND,
        FIND_LAST,
        FIND_FIRST_NOT_OF
    };

    struct SearchCase
    {
        SearchOp m_op;
        const char16_t* m_subject;
        const char16_t* m_argument;
        // The lowest index at which a match may begin, for FIND_LAST too: the last "a" of "abab"
        // from 0 on is at 2, and "aab" searched from 2 gives -1 although there are matches before
        // it.
        vireo_int32 m_start;
        vireo_int32 m_expected;
    };

    // A negative start counts as 0. An empty argument is never found by FIND or FIND_LAST, but as
    // a set for FIND_FIRST_NOT_OF it excludes nothing, so the start itself is the answer: 1 gives
    // 1, and 99 is cut to the length and gives 3. With the non-empty set "x" a start at the end,
    // 3, gives -1. A null subject or argument gives -1 in each of the three operations.
    const SearchCase SEARCH_CASES[] = {
        {FIND, u"abab", u"b", 0, 1},
        {FIND, u"abab", u"b", 2, 3},
        {FIND, u"abab", u"b", -5, 1},
        {FIND, u"abab", u"b", 99, -1},
        {FIND, u"abab", u"ba", 0, 1},
        {FIND, u"abab", u"", 0, -1},
        {FIND, u"abab", nullptr, 0, -1},
        {FIND, nullptr, u"a", 0, -1},
        {FIND, u"a\xD83D\xDE00", u"\xD83D\xDE00", 0, 1},
        {FIND_LAST, u"abab", u"a", 2, 2},
        {FIND_LAST, u"aab", u"a", 2, -1},
        {FIND_LAST, u"abab", u"a", 0, 2},
        {FIND_LAST, u"abab", u"ab", 3, -1},
        {FIND_LAST, u"abab", u"ab", -1, 2},
        {FIND_LAST, u"abab", u"", 0, -1},
        {FIND_LAST, nullptr, u"a", 0, -1},
        {FIND_FIRST_NOT_OF, u"  x", u" ", 0, 2},
        {FIND_FIRST_NOT_OF, u" \tx ", u"\t ", 0, 2},
        {FIND_FIRST_NOT_OF, u"  x", u" x", 0, -1},
        {FIND_FIRST_NOT_OF, u"abc", u"a", 1, 1},
        {FIND_FIRST_NOT_OF, u"abc", u"", 1, 1},
        {FIND_FIRST_NOT_OF, u"abc", u"", -4, 0},
        {FIND_FIRST_NOT_OF, u"abc", u"", 99, 3},
        {FIND_FIRST_NOT_OF, u"abc", u"x", 3, -1},
        {FIND_FIRST_NOT_OF, u"abc", nullptr, 0, -1},
        {FIND_FIRST_NOT_OF, nullptr, u"a", 0, -1},
        // Unit by unit: the high half in the set does not cover the low half.
        {FIND_FIRST_NOT_OF, u"\xD83D\xDE00" u"a", u"\xD83D", 0, 1},
    };

    TEST(vireo_wstringEditingTest, Search)
    {
        for (const SearchCase& c : SEARCH_CASES)
        {
            const vireo_wstring subject = W(c.m_subject);
            const vireo_wstring argument = W(c.m_argument);
            // No row expects -2, so an operation that the switch does not handle would show up as
            // a failure.
            vireo_int32 actual = -2;
            switch (c.m_op)
            {
                case FIND:
                    actual = subject.Find(argument, c.m_start);
                    break;
                case FIND_LAST:
                    actual = subject.FindLast(argument, c.m_start);
                    break;
                case FIND_FIRST_NOT_OF:
                    actual = subject.FindFirstNotOf(argument, c.m_start);
                    break;
            }
            // The row number is the distance of the element from the start of the table, which
            // works because c is a reference into the table and not a copy.
            EXPECT_EQ(c.m_expected, actual)
                << "op " << c.m_op << " on row " << (&c - SEARCH_CASES);
        }
    }

    // Tokenize -----------------------------------------------------------------

    struct TokenizeCase
    {
        const char16_t* m_subject;
        const char16_t* m_delimiter;
        // Each token (nullptr for the null token) with the position after it.
        std::vector<std::pair<const char16_t*, vireo_int32>> m_tokens;
    };

    // In "a,,b" the first token ends before index 1 and the position moves behind the delimiter to
    // 2; the empty token moves it to 3, and "b" ends the string, hence -1. "a," leaves the
    // position at 2, the length, so one more call is needed, and it yields the null token. In
    // "a\\,b,c" the backslash is dropped and its comma kept, and the next token starts at 5. An
    // escaped "::" leaves a single ":". In "a\\b\\,c" the first backslash precedes no delimiter,
    // so the second does not escape and stays in the token.
    const TokenizeCase TOKENIZE_CASES[] = {
        {u"a,,b", u",", {{u"a", 2}, {u"", 3}, {u"b", -1}}},
        {u",a", u",", {{u"", 1}, {u"a", -1}}},
        {u"a,", u",", {{u"a", 2}, {nullptr, -1}}},
        {u"", u",", {{nullptr, -1}}},
        {nullptr, u",", {{nullptr, -1}}},
        {u"a::b:c", u"::", {{u"a", 3}, {u"b:c", -1}}},
        {u"a,b", u"", {{u"a,b", -1}}},
        {u"a,b", nullptr, {{u"a,b", -1}}},
        // Escaped delimiters.
        {u"a\\,b,c", u",", {{u"a,b", 5}, {u"c", -1}}},
        {u"a\\,b\\,c,d", u",", {{u"a,b,c", 8}, {u"d", -1}}},
        {u"a\\,", u",", {{u"a,", -1}}},
        {u"a\\::b", u"::", {{u"a:b", -1}}},
        // Only the first backslash after the position counts.
        {u"a\\b\\,c", u",", {{u"a\\b\\", 5}, {u"c", -1}}},
        {u"x\xD83D\xDE00y", GRIN, {{u"x", 3}, {u"y", -1}}},
        // An escaped delimiter keeps one code unit of it.
        {u"x\\\xD83D\xDE00y", GRIN, {{u"x\xD83Dy", -1}}},
    };

    TEST(vireo_wstringEditingTest, Tokenize)
    {
        for (const TokenizeCase& c : TOKENIZE_CASES)
        {
            const std::string row = "row " + std::to_string(&c - TOKENIZE_CASES);
            const vireo_wstring subject = W(c.m_subject);
            const vireo_wstring delimiter = W(c.m_delimiter);
            vireo_int32 position = 0;
            for (const auto& expected : c.m_tokens)
            {
                // The position is both input and output, so each call depends on the one before.
                // Stopping here keeps a row from asking for more tokens once the subject is used
                // up.
                ASSERT_NE(-1, position) << row;
                const vireo_wstring token = subject.Tokenize(position, delimiter);
                ExpectString(expected.first, token, row);
                EXPECT_EQ(expected.second, position) << row;
            }
            // The row must have listed all its tokens: a position other than -1 means that the
            // string has more to give.
            EXPECT_EQ(-1, position) << row;
        }
    }

    TEST(vireo_wstringEditingTest, TokenizeFromAnExhaustedPosition)
    {
        const vireo_wstring subject = W(u"a,b");
        // Negative positions count as finished and do not restart at 0, unlike the starts in the
        // search table. 3 is the length of "a,b", and 10 lies beyond it.
        for (vireo_int32 start : {-1, -7, 3, 10})
        {
            vireo_int32 position = start;
            EXPECT_TRUE(subject.Tokenize(position, W(u",")).IsNull()) << start;
            EXPECT_EQ(-1, position) << start;
        }
    }

    // Editing in place -----------------------------------------------------------

    struct EditCase
    {
        const char* m_name;
        const char16_t* m_subject;
        std::function<void(vireo_wstring&)> m_edit;
        const char16_t* m_expected;
    };

    // Insert limits its index to the string, so 99 appends and -5 puts the text in front. A null
    // subject stays null under each operation here, and a null argument to Insert or Replace
    // changes nothing, whereas an empty replacement deletes the matches. Replacing a range writes
    // one character for the whole range: (1, 2) turns "abcd" into "axd". The character is cut to
    // 16 bits, so 0x1F600 is stored as 0xF600. Trim also takes line feeds and the ideographic
    // space, while the rows for LTrim and RTrim show those two kept.
    const EditCase EDIT_CASES[] = {
        {"Insert", u"ac", [](vireo_wstring& s) { s.Insert(1, W(u"b")); }, u"abc"},
        {"Insert past the end", u"ab", [](vireo_wstring& s) { s.Insert(99, W(u"x")); }, u"abx"},
        {"Insert before 0", u"ab", [](vireo_wstring& s) { s.Insert(-5, W(u"x")); }, u"xab"},
        {"Insert into null", nullptr, [](vireo_wstring& s) { s.Insert(0, W(u"x")); }, nullptr},
        {"Insert null", u"ab", [](vireo_wstring& s) { s.Insert(1, W(nullptr)); }, u"ab"},
        {"Remove", u"abcd", [](vireo_wstring& s) { s.Remove(1, 2); }, u"ad"},
        {"Remove past the end", u"abcd", [](vireo_wstring& s) { s.Remove(2, 100); }, u"ab"},
        {"Remove negative length", u"abcd", [](vireo_wstring& s) { s.Remove(1, -1); }, u"abcd"},
        {"Remove all", u"abcd", [](vireo_wstring& s) { s.Remove(-1, VIREO_INT32_MAX); }, u""},
        {"Remove from null", nullptr, [](vireo_wstring& s) { s.Remove(0, 1); }, nullptr},
        {"Replace", u"aXbXc", [](vireo_wstring& s) { s.Replace(W(u"X"), W(u"YY")); }, u"aYYbYYc"},
        {"Replace does not rescan", u"aa", [](vireo_wstring& s) { s.Replace(W(u"a"), W(u"aa")); },
         u"aaaa"},
        {"Replace by empty", u"a--b", [](vireo_wstring& s) { s.Replace(W(u"-"), W(u"")); }, u"ab"},
        {"Replace empty", u"ab", [](vireo_wstring& s) { s.Replace(W(u""), W(u"x")); }, u"ab"},
        {"Replace null", u"ab", [](vireo_wstring& s) { s.Replace(W(nullptr), W(u"x")); }, u"ab"},
        {"Replace by null", u"ab", [](vireo_wstring& s) { s.Replace(W(u"a"), W(nullptr)); }, u"ab"},
        {"Replace in null", nullptr, [](vireo_wstring& s) { s.Replace(W(u"a"), W(u"b")); },
         nullptr},
        {"Replace a pair", u"a\xD83D\xDE00" u"b",
         [](vireo_wstring& s) { s.Replace(W(GRIN), W(u"-")); }, u"a-b"},
        {"Replace range", u"abcd", [](vireo_wstring& s) { s.Replace(1, 2, L'x'); }, u"axd"},
        {"Replace range past the end", u"abcd", [](vireo_wstring& s) { s.Replace(3, 10, L'x'); },
         u"abcx"},
        {"Replace range by the low 16 bits", u"ab",
         [](vireo_wstring& s) { s.Replace(0, 1, static_cast<wchar_t>(0x1F600)); }, u"\xF600" u"b"},
        {"Replace range in null", nullptr, [](vireo_wstring& s) { s.Replace(0, 1, L'x'); },
         nullptr},
        {"Trim", u" \t\na\n\x3000", [](vireo_wstring& s) { s.Trim(); }, u"a"},
        {"LTrim", u" \t a \t", [](vireo_wstring& s) { s.LTrim(); }, u"a \t"},
        {"LTrim keeps a line feed", u"\n a", [](vireo_wstring& s) { s.LTrim(); }, u"\n a"},
        {"RTrim", u" \t a \t", [](vireo_wstring& s) { s.RTrim(); }, u" \t a"},
        {"RTrim keeps an ideographic space", u"a\x3000 ", [](vireo_wstring& s) { s.RTrim(); },
         u"a\x3000"},
        {"LTrim all", u" \t ", [](vireo_wstring& s) { s.LTrim(); }, u""},
        {"RTrim all", u" \t ", [](vireo_wstring& s) { s.RTrim(); }, u""},
        {"Trim null", nullptr, [](vireo_wstring& s) { s.Trim(); }, nullptr},
        {"LTrim null", nullptr, [](vireo_wstring& s) { s.LTrim(); }, nullptr},
        {"RTrim null", nullptr, [](vireo_wstring& s) { s.RTrim(); }, nullptr},
    };

    TEST(vireo_wstringEditingTest, EditInPlace)
    {
        for (const EditCase& c : EDIT_CASES)
        {
            // A fresh subject for each row, since the edit changes it in place.
            vireo_wstring subject = W(c.m_subject);
            c.m_edit(subject);
            ExpectString(c.m_expected, subject, c.m_name);
        }
    }

    // The target is the total length and not the number of characters to add: "ab" with 4 gets two
    // dots. The return value tells whether characters were added. It does not tell whether the
    // string changed, because a null string with target 0 returns false and yet becomes empty. The
    // fill character is cut to 16 bits, so 0x10041 pads with 0x0041, an "A".
    TEST(vireo_wstringEditingTest, PadTrailing)
    {
        const struct
        {
            const char16_t* m_subject;
            vireo_int32 m_target;
            wchar_t m_char;
            bool m_padded;
            const char16_t* m_expected;
        } cases[] = {
            {u"ab", 4, L'.', true, u"ab.."},
            {u"abc", 2, L'.', false, u"abc"},
            {u"abc", 3, L'.', false, u"abc"},
            {nullptr, 3, L'x', true, u"xxx"},
            {nullptr, 0, L'x', false, u""},
            {u"", 2, static_cast<wchar_t>(0x10041), true, u"AA"},
        };
        for (const auto& c : cases)
        {
            vireo_wstring subject = W(c.m_subject);
            EXPECT_EQ(c.m_padded, subject.PadTrailing(c.m_target, c.m_char)) << c.m_target;
            ExpectString(c.m_expected, subject, "target " + std::to_string(c.m_target));
        }
    }

    // New strings ----------------------------------------------------------------

    struct MakeCase
    {
        const char* m_name;
        std::function<vireo_wstring()> m_make;
        const char16_t* m_expected;
    };

    // Substr moves a negative start to 0 and then counts the full length from there, so (-3, 2) on
    // "abcd" gives "ab", not an empty string. A start past the end or a negative length gives the
    // empty string, but a null subject gives null. Cutting through a pair is allowed and returns
    // the lone half. Repeat follows the same split: 0 copies give an empty string, while null
    // stays null.
    const MakeCase MAKE_CASES[] = {
        {"Substr(2, 10)", []() { return W(u"abcd").Substr(2, 10); }, u"cd"},
        {"Substr(-3, 2)", []() { return W(u"abcd").Substr(-3, 2); }, u"ab"},
        {"Substr(1, -1)", []() { return W(u"abcd").Substr(1, -1); }, u""},
        {"Substr(9)", []() { return W(u"abcd").Substr(9); }, u""},
        {"Substr(1)", []() { return W(u"abcd").Substr(1); }, u"bcd"},
        {"Substr(-1)", []() { return W(u"abcd").Substr(-1); }, u"abcd"},
        {"Substr of null", []() { return W(nullptr).Substr(0, 1); }, nullptr},
        {"Substr(0) of null", []() { return W(nullptr).Substr(0); }, nullptr},
        {"Substr of half a pair", []() { return W(u"a\xD83D\xDE00").Substr(1, 1); }, u"\xD83D"},
        {"Repeat(3)", []() { return W(u"ab").Repeat(3); }, u"ababab"},
        {"Repeat(1)", []() { return W(u"ab").Repeat(1); }, u"ab"},
        {"Repeat(0)", []() { return W(u"ab").Repeat(0); }, u""},
        {"Repeat(5) of empty", []() { return W(u"").Repeat(5); }, u""},
        {"Repeat(3) of null", []() { return W(nullptr).Repeat(3); }, nullptr},
        {"Repeat of a pair", []() { return W(GRIN).Repeat(2); },
         u"\xD83D\xDE00\xD83D\xDE00"},
        {"Join", []() {
             // The null element adds no text but still counts as an element, so both separators
             // appear.
             const std::vector<vireo_wstring> parts = {W(u"a"), W(nullptr), W(u"b")};
             return vireo_wstring::Join(parts.begin(), parts.end(), W(u","));
         },
         u"a,,b"},
        {"Join of a set", []() {
             // A set hands out its elements in sorted order, whatever the order in the
             // initializer, and its iterators are bidirectional: Join cannot rely on random
             // access.
             const std::set<vireo_wstring> parts = {W(u"b"), W(u"a"), W(u"c")};
             return vireo_wstring::Join(parts.begin(), parts.end(), W(u"::"));
         },
         u"a::b::c"},
        {"Join without separator", []() {
             // Not const, unlike the other vectors here, so Join is also used with a plain
             // iterator and not just with a const_iterator. The null separator acts as an empty
             // one.
             std::vector<vireo_wstring> parts = {W(u"a"), W(u"b")};
             return vireo_wstring::Join(parts.begin(), parts.end(), W(nullptr));
         },
         u"ab"},
        {"Join of one null", []() {
             // One null element gives an empty string, whereas the empty range in the next row
             // gives null: the number of elements decides, not their content.
             const std::vector<vireo_wstring> parts = {W(nullptr)};
             return vireo_wstring::Join(parts.begin(), parts.end(), W(u","));
         },
         u""},
        {"Join of an empty range", []() {
             const std::vector<vireo_wstring> parts;
             return vireo_wstring::Join(parts.begin(), parts.end(), W(u","));
         },
         nullptr},
    };

    TEST(vireo_wstringEditingTest, NewStrings)
    {
        for (const MakeCase& c : MAKE_CASES)
        {
            ExpectString(c.m_expected, c.m_make(), c.m_name);
        }
    }

    TEST(vireo_wstringEditingTest, RepeatRefusesAResultOf2GiB)
    {
        // Two units take 4 bytes, and VIREO_INT32_MAX / 4 is 536870911. The condition needs a
        // quotient strictly above the count, so this is the smallest count it refuses for this
        // string. For the single unit below, 2 bytes, the limit is 1073741823 in the same way.
        const vireo_wstring two = W(u"ab");
        ExpectAssertion([&]() { two.Repeat(VIREO_INT32_MAX / 4); },
                        "VIREO_INT32_MAX/(toRepeatbytes) > in_repeatCount");
        const vireo_wstring one = W(u"a");
        ExpectAssertion([&]() { one.Repeat(VIREO_INT32_MAX / 2); },
                        "VIREO_INT32_MAX/(toRepeatbytes) > in_repeatCount");
    }

    // The same string n times, without n copies in memory.
    class RepeatIterator
    {
    public:
        // These five types are what std::iterator_traits looks for. The forward category promises
        // that the range can be walked more than once, so a caller may add up the lengths first
        // and copy afterwards.
        typedef std::forward_iterator_tag iterator_category;
        typedef vireo_wstring value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const vireo_wstring* pointer;
        typedef const vireo_wstring& reference;

        // Keeps the address and not a copy, so the string must outlive the iterator.
        RepeatIterator(const vireo_wstring& in_string, size_t in_index)
            : m_string(&in_string), m_index(in_index)
        {
        }

        reference operator*() const { return *m_string; }
        pointer operator->() const { return m_string; }
        RepeatIterator& operator++()
        {
            ++m_index;
            return *this;
        }
        // Just the index is compared, so the two ends of a range must be made from the same
        // string; iterators over different strings with equal indexes would count as equal.
        bool operator==(const RepeatIterator& in_other) const { return m_index == in_other.m_index; }
        bool operator!=(const RepeatIterator& in_other) const { return m_index != in_other.m_index; }

    private:
        const vireo_wstring* m_string;
        size_t m_index;
    };

    TEST(vireo_wstringEditingTest, JoinRefusesAResultOf2GiB)
    {
        // 1024 elements of 2^20 units and one-unit separators: 2^31 + 2046
        // bytes, checked before anything is allocated.
        const vireo_wstring block = W(u"x").Repeat(1u << 20);
        // The block itself holds 2 MiB; the range of 1024 elements refers to it again and again,
        // which keeps the test small while the computed total passes the limit.
        ExpectAssertion(
            [&]() {
                vireo_wstring::Join(RepeatIterator(block, 0), RepeatIterator(block, 1024), W(u","));
            },
            "resultSizeInBytes <= VIREO_INT32_MAX");
        try
        {
            // The refused join is repeated to read the message of the exception, which has to name
            // the header: Join is a template over the iterator type, and its check is located
            // there.
            vireo_wstring::Join(RepeatIterator(block, 0), RepeatIterator(block, 1024), W(u","));
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find(":include/Support/vireo_wstring.h:"))
                << e.what();
        }

        // The same iterator over a few elements joins.
        const vireo_wstring joined =
            vireo_wstring::Join(RepeatIterator(block, 0), RepeatIterator(block, 3), W(u","));
        // Three blocks and two separators make 3145730 units, and the first separator follows
        // directly after the first block, at index 1048576. This shows that the refusal above
        // comes from the size and not from the iterator type.
        EXPECT_EQ(3 * (1 << 20) + 2, joined.GetLength());
        EXPECT_EQ(u',', joined.CodeUnitAt(1 << 20));
    }
}
