/*
 * Checks vireo_wstring, a nullable UTF-16 string, from construction and comparison through
 * decoding, encoding, buffer access and case mapping. Much of it is table-driven: rows hold a
 * lambda or plain data, a test loops over them, and Units turns the result into a std::u16string
 * to compare. The thread through the tests is that null and empty are different states, which
 * operations must keep apart. The decoding table is a parameter of a fixture, so its two tests run
 * once per encoding case. Failed calls are followed, in several tests, by a check that the target
 * kept its old contents.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <unicode/unistr.h>

#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::ExpectSupportError;
using VireoTest::U8;
using VireoTest::Units;

namespace
{
    // Shared null operand. It is const because many tests read it, and it is defined before the
    // tables whose lambdas refer to it.
    const vireo_wstring NULL_STRING;

    vireo_wstring Abc()
    {
        return vireo_wstring("abc");
    }

    // Null and empty ---------------------------------------------------------

    struct MadeString
    {
        const char* m_name;
        // Builds the string when the test calls it, not when the table is set up, so a failure
        // inside falls under the SCOPED_TRACE that names the row.
        std::function<vireo_wstring()> m_make;
        bool m_isNull;
        std::u16string m_units;
    };

    // A null pointer gives a null string even when a length comes with it, while a valid pointer
    // with length zero gives an empty one. A repeat count of zero or below also gives empty.
    const MadeString MADE_STRINGS[] = {
        {"default", []() { return vireo_wstring(); }, true, u""},
        {"Empty()", []() { return vireo_wstring::Empty(); }, false, u""},
        {"null const char*", []() { return vireo_wstring(static_cast<const char*>(NULL)); }, true,
         u""},
        {"null const char* with length",
         []() { return vireo_wstring(static_cast<const char*>(NULL), 5); }, true, u""},
        {"null wchar_t*", []() { return vireo_wstring(static_cast<const wchar_t*>(NULL)); }, true,
         u""},
        {"null buffer", []() { return vireo_wstring(static_cast<const void*>(NULL), 4, ENC_UTF8); },
         true, u""},
        {"zero-length buffer", []() { return vireo_wstring("xyz", 0); }, false, u""},
        {"zero-length bytes", []() { return vireo_wstring(static_cast<const void*>("x"), 0, ENC_UTF16_BE); },
         false, u""},
        {"empty std::string", []() { return vireo_wstring(std::string()); }, false, u""},
        {"empty std::wstring", []() { return vireo_wstring(std::wstring()); }, false, u""},
        {"char x 0", []() { return vireo_wstring('x', 0); }, false, u""},
        {"char x -1", []() { return vireo_wstring('x', -1); }, false, u""},
        {"SetFromUTF8(null)",
         []() {
             // SetFromUTF8 is the exception among the null-pointer rows: it leaves an empty
             // string, whereas CreateFromUTF8 in the next row gives a null one.
             vireo_wstring s;
             s.SetFromUTF8(NULL, 3);
             return s;
         },
         false, u""},
        {"CreateFromUTF8(null)",
         []() { return vireo_wstring::CreateFromUTF8(static_cast<const char*>(NULL)); }, true, u""},
        {"copy of null", []() { return vireo_wstring(NULL_STRING); }, true, u""},
        {"null assigned over text",
         []() {
             // The assignment rows start from text, so they prove that the old contents are
             // dropped. Starting from a null string they would pass even if the assignment did
             // nothing.
             vireo_wstring s = Abc();
             s = NULL_STRING;
             return s;
         },
         true, u""},
        {"null const char* assigned over text",
         []() {
             vireo_wstring s = Abc();
             s = static_cast<const char*>(NULL);
             return s;
         },
         true, u""},
        {"null wchar_t* assigned over text",
         []() {
             vireo_wstring s = Abc();
             s = static_cast<const wchar_t*>(NULL);
             return s;
         },
         true, u""},
        {"Assign(null) over text",
         []() {
             vireo_wstring s = Abc();
             s.Assign(NULL, 3, ENC_UTF8);
             return s;
         },
         true, u""},
        {"Clear()",
         []() {
             vireo_wstring s = Abc();
             s.Clear();
             return s;
         },
         true, u""},
        {"empty assigned over text",
         []() {
             vireo_wstring s = Abc();
             s = vireo_wstring::Empty();
             return s;
         },
         false, u""},
        {"text", []() { return Abc(); }, false, u"abc"},
    };

    TEST(vireo_wstringTest, NullIsNotEmpty)
    {
        for (const MadeString& made : MADE_STRINGS)
        {
            SCOPED_TRACE(made.m_name);
            const vireo_wstring s = made.m_make();
            EXPECT_EQ(made.m_isNull, s.IsNull());
            // IsEmpty is true for null as well as for empty, so it cannot tell the two apart;
            // IsNull must be asked for that.
            EXPECT_EQ(made.m_units.empty(), s.IsEmpty());
            EXPECT_EQ(static_cast<vireo_int32>(made.m_units.size()), s.GetLength());
            // The buffer pointer is NULL for the null string alone. An empty string must still
            // hand out a readable buffer.
            EXPECT_EQ(made.m_isNull, NULL == s.GetConstBuffer());
            EXPECT_EQ(made.m_units, Units(s));
        }
    }

    // Comparisons ------------------------------------------------------------

    enum Operand
    {
        // The numeric order of these values matters: the comparison test uses them as indexes into
        // "NEABC" to print operand names, so a new operand needs a letter at the same place.
        N, // null
        E, // empty
        A, // "abc"
        B, // "ab"
        C  // "abC"
    };

    vireo_wstring Make(Operand in_operand)
    {
        switch (in_operand)
        {
            case N:
                return vireo_wstring();
            case E:
                return vireo_wstring::Empty();
            case A:
                return vireo_wstring("abc");
            case B:
                return vireo_wstring("ab");
            default:
                return vireo_wstring("abC");
        }
    }

    // Reduces a comparison result to -1, 0 or 1, because Compare promises a sign and the tables
    // should not depend on its size. For 32 this is 1 - 0 = 1, for -32 it is 0 - 1 = -1.
    int Sign(int in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }

    // Returns int so that one table can hold both kinds of check: a bool from == or StartsWith
    // converts to 0 or 1, and a Compare result goes through Sign first.
    typedef std::function<int(const vireo_wstring&, const vireo_wstring&)> Comparison;

    struct ComparisonRow
    {
        const char* m_name;
        Comparison m_compare;
        Operand m_left;
        Operand m_right;
        int m_expected; // a sign, or a bool
    };

    // These function objects are copied into COMPARISONS during static initialization, which runs
    // in order of definition within a file. They must therefore stay above that table, or it would
    // copy objects not yet constructed.
    const Comparison EQ = [](const vireo_wstring& l, const vireo_wstring& r) { return l == r; };
    const Comparison NE = [](const vireo_wstring& l, const vireo_wstring& r) { return l != r; };
    const Comparison LT = [](const vireo_wstring& l, const vireo_wstring& r) { return l < r; };
    const Comparison LE = [](const vireo_wstring& l, const vireo_wstring& r) { return l <= r; };
    const Comparison GT = [](const vireo_wstring& l, const vireo_wstring& r) { return l > r; };
    // The type of the second argument picks the overload: a bool selects case sensitivity here, an
    // int would be taken as a length, and an enum value as a folding behaviour.
    const Comparison CMP_CS = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, true));
    };
    const Comparison CMP_CI = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, false));
    };
    const Comparison CMP_DOTTED = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    };
    // Cuts the left string to two units and leaves the right one whole. "abc" against "ab" is
    // therefore 0, while "abc" against itself is -1, since "ab" is shorter than "abc".
    const Comparison CMP_LEN2 = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, 2));
    };
    // Takes two units of the left string from index 1, so "abc" contributes "bc", which sorts
    // after "ab".
    const Comparison CMP_START1_LEN2 = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, 1, 2));
    };
    // Unlike the plain length form, this one limits both sides: "ab" against "abc" gives 0.
    const Comparison CMP_LEN2_DOTTED = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, 2, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    };
    // Passing true keeps the one-sided cut, so "abc" against "abC" compares "ab" with "abC" and
    // gives -1 before case can matter.
    const Comparison CMP_LEN2_CS = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, 2, true));
    };
    const Comparison CMP_LEN2_CI = [](const vireo_wstring& l, const vireo_wstring& r) {
        return Sign(l.Compare(r, 2, false));
    };
    const Comparison EQUAL_CS = [](const vireo_wstring& l, const vireo_wstring& r) {
        return l.IsEqual(r, true);
    };
    const Comparison EQUAL_CI = [](const vireo_wstring& l, const vireo_wstring& r) {
        return l.IsEqual(r, false);
    };
    const Comparison EQUAL_DOTTED = [](const vireo_wstring& l, const vireo_wstring& r) {
        return l.IsEqual(r, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I);
    };
    // An empty prefix matches "abc", but a null prefix matches nothing, not even the null string.
    const Comparison STARTS = [](const vireo_wstring& l, const vireo_wstring& r) {
        return l.StartsWith(r);
    };

    // The ordering rules are null before empty, empty before text, and a string before its own
    // extensions. Null equals null in both case modes. Case-sensitive order follows code units, so
    // "abc" (0x63 last) comes after "abC" (0x43 last).
    const ComparisonRow COMPARISONS[] = {
        {"==", EQ, N, N, true},
        {"==", EQ, N, E, false},
        {"==", EQ, E, N, false},
        {"==", EQ, E, E, true},
        {"==", EQ, A, C, false},
        {"!=", NE, N, E, true},
        {"<", LT, N, E, true},
        {"<", LT, E, N, false},
        {"<", LT, N, N, false},
        {"<", LT, B, A, true},
        {"<=", LE, N, N, true},
        {">", GT, A, N, true},
        {"Compare(bool true)", CMP_CS, N, N, 0},
        {"Compare(bool true)", CMP_CS, N, E, -1},
        {"Compare(bool true)", CMP_CS, E, N, 1},
        {"Compare(bool true)", CMP_CS, A, C, 1},
        {"Compare(bool false)", CMP_CI, N, A, -1},
        {"Compare(bool false)", CMP_CI, A, N, 1},
        {"Compare(bool false)", CMP_CI, N, N, 0},
        {"Compare(bool false)", CMP_CI, A, C, 0},
        {"Compare(bool false)", CMP_CI, B, C, -1},
        {"Compare(behaviour)", CMP_DOTTED, N, N, 0},
        {"Compare(behaviour)", CMP_DOTTED, E, N, 1},
        {"Compare(behaviour)", CMP_DOTTED, A, C, 0},
        {"Compare(length)", CMP_LEN2, N, E, -1},
        {"Compare(length)", CMP_LEN2, A, B, 0},
        {"Compare(length)", CMP_LEN2, A, A, -1},
        {"Compare(start, length)", CMP_START1_LEN2, A, N, 1},
        {"Compare(start, length)", CMP_START1_LEN2, A, B, 1}, // "bc" against "ab"
        {"Compare(length, behaviour)", CMP_LEN2_DOTTED, N, N, 0},
        {"Compare(length, behaviour)", CMP_LEN2_DOTTED, A, C, 0},
        {"Compare(length, behaviour)", CMP_LEN2_DOTTED, B, A, 0},
        // Case-sensitive cuts this string only; case-insensitive cuts both.
        {"Compare(length, true)", CMP_LEN2_CS, A, B, 0},
        {"Compare(length, true)", CMP_LEN2_CS, A, A, -1},
        {"Compare(length, true)", CMP_LEN2_CS, A, C, -1},
        {"Compare(length, false)", CMP_LEN2_CI, A, C, 0},
        {"Compare(length, false)", CMP_LEN2_CI, A, A, 0},
        {"Compare(length, false)", CMP_LEN2_CI, N, A, -1},
        {"Compare(length, false)", CMP_LEN2_CI, A, N, 1},
        {"IsEqual(true)", EQUAL_CS, N, N, true},
        {"IsEqual(true)", EQUAL_CS, N, E, false},
        {"IsEqual(true)", EQUAL_CS, A, C, false},
        {"IsEqual(false)", EQUAL_CI, A, C, true},
        {"IsEqual(false)", EQUAL_CI, E, N, false},
        {"IsEqual(behaviour)", EQUAL_DOTTED, N, N, true},
        {"IsEqual(behaviour)", EQUAL_DOTTED, C, A, true},
        {"StartsWith", STARTS, A, B, true},
        {"StartsWith", STARTS, B, A, false},
        {"StartsWith", STARTS, A, E, true},
        {"StartsWith", STARTS, A, N, false},
        {"StartsWith", STARTS, N, N, false},
    };

    TEST(vireo_wstringTest, ComparisonsAndTheirNullRules)
    {
        const char* const names = "NEABC";
        for (const ComparisonRow& row : COMPARISONS)
        {
            // Operands are made afresh for each row, so no comparison can see state left by
            // another.
            EXPECT_EQ(row.m_expected, row.m_compare(Make(row.m_left), Make(row.m_right)))
                << row.m_name << " " << names[row.m_left] << " " << names[row.m_right];
        }
    }

    TEST(vireo_wstringTest, ConcatenationTreatsNullAsAbsent)
    {
        struct Row
        {
            const char* m_name;
            std::function<vireo_wstring()> m_make;
            // The result is null only if both operands are. Null plus empty gives empty in either
            // order, so an empty operand counts as present.
            bool m_isNull;
            std::u16string m_units;
        };
        const Row rows[] = {
            {"null + null", []() { return NULL_STRING + NULL_STRING; }, true, u""},
            {"null + x", []() { return NULL_STRING + Abc(); }, false, u"abc"},
            {"x + null", []() { return Abc() + NULL_STRING; }, false, u"abc"},
            {"empty + null", []() { return vireo_wstring::Empty() + NULL_STRING; }, false, u""},
            {"null + empty", []() { return NULL_STRING + vireo_wstring::Empty(); }, false, u""},
            {"x + y", []() { return Abc() + vireo_wstring(L"d\U0001F600"); }, false,
             u"abcd\U0001F600"},
            {"null += x",
             []() {
                 vireo_wstring s;
                 s += Abc();
                 return s;
             },
             false, u"abc"},
            {"x += null",
             []() {
                 vireo_wstring s = Abc();
                 s += NULL_STRING;
                 return s;
             },
             false, u"abc"},
            {"null += null",
             []() {
                 vireo_wstring s;
                 s += NULL_STRING;
                 return s;
             },
             true, u""},
            {"const char* + null", []() { return "xy" + NULL_STRING; }, false, u"xy"},
            {"std::string + x", []() { return std::string("xy") + Abc(); }, false, u"xyabc"},
            {"wchar_t* + x", []() { return L"\u00E9" + Abc(); }, false, u"\u00E9abc"},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const vireo_wstring s = row.m_make();
            EXPECT_EQ(row.m_isNull, s.IsNull());
            EXPECT_EQ(row.m_units, Units(s));
        }

        // The operands are not changed by +.
        const vireo_wstring left = Abc();
        // A named left operand is used here because the rows above work on temporaries or shared
        // constants and do not look at the operands afterwards.
        const vireo_wstring sum = left + vireo_wstring("d");
        EXPECT_EQ(u"abc", Units(left));
        EXPECT_EQ(u"abcd", Units(sum));
    }
}

// Decoding and encoding ------------------------------------------------------

// One case of bytes in an encoding and the code units they decode to. The
// table is a fixture parameter so that it can run again on another
// conversion route.
struct DecodeCase
{
    const char* m_name;
    EncodingType m_encoding;
    // Raw input bytes, kept as a vector so that zero bytes inside the data count towards the
    // length.
    std::vector<unsigned char> m_bytes;
    // Expected UTF-16 units. A character above U+FFFF takes two: U+1F600 is stored as 0xD83D
    // 0xDE00, which the UTF-16LE row spells as the bytes 3D D8 00 DE.
    std::u16string m_units;
    // Whether GetAsAnsiString gives the same bytes back (one-byte units only).
    bool m_roundTrips;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of a dump of the object's bytes.
void PrintTo(const DecodeCase& in_case, std::ostream* out_stream)
{
    *out_stream << in_case.m_name;
}

// The expected text with an embedded NUL is built with an explicit length of 3, since a bare
// literal would end at the NUL. In the CESU-8 row each surrogate is encoded on its own, as ED A0
// BD and ED B8 80, and the two must join into one pair.
const DecodeCase DECODE_CASES[] = {
    {"UTF-8", ENC_UTF8, {0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80},
     u"a\u00E9\u20AC\U0001F600", true},
    {"UTF-8 lone continuation byte", ENC_UTF8, {0x61, 0x80, 0x62}, u"a\uFFFDb", false},
    {"UTF-8 embedded NUL", ENC_UTF8, {0x61, 0x00, 0x62}, std::u16string(u"a\0b", 3), true},
    {"UTF-16LE", ENC_UTF16_LE, {0x61, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE},
     u"a\u00E9\U0001F600", false},
    {"UTF-16BE", ENC_UTF16_BE, {0x00, 0x61, 0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00},
     u"a\u00E9\U0001F600", false},
    {"UTF-32LE", ENC_UTF32_LE, {0x61, 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}, u"a\U0001F600", false},
    {"UTF-32BE", ENC_UTF32_BE, {0, 0, 0, 0x61, 0x00, 0x01, 0xF6, 0x00}, u"a\U0001F600", false},
    {"latin1", ENC_LATIN1, {0x61, 0xE9, 0xFF}, u"a\u00E9\u00FF", true},
    {"cp1252", ENC_CP1252, {0x61, 0x80, 0xE9}, u"a\u20AC\u00E9", true},
    {"ibm-5348", ENC_IBM_5348, {0x61, 0x80, 0xE9}, u"a\u20AC\u00E9", true},
    {"US-ASCII", ENC_US_ASCII, {0x61, 0x62, 0x7E}, u"ab~", true},
    {"ISO-8859-2", ENC_ISO_8859_2, {0x61, 0xB1, 0xE6}, u"a\u0105\u0107", true},
    {"SJIS", ENC_SJIS, {0x61, 0x82, 0xA0}, u"a\u3042", true},
    {"EUC-JP", ENC_EUC_JP, {0x61, 0xA4, 0xA2}, u"a\u3042", true},
    {"KOI8-R", ENC_KOI8_R, {0x61, 0xF6, 0xD6}, u"a\u0416\u0436", true},
    {"CESU-8", ENC_CESU8, {0x61, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"a\U0001F600", true},
    {"IBM037 (EBCDIC)", ENC_IBM037, {0x81, 0x82, 0xF1}, u"ab1", true},
};

// Holds no state; it ties the DecodeCase parameter type to the tests below.
class vireo_wstringDecodeTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(vireo_wstringDecodeTest, DecodesAndEncodesBack)
{
    const DecodeCase& c = GetParam();
    const vireo_int32 length = static_cast<vireo_int32>(c.m_bytes.size());

    const vireo_wstring decoded(c.m_bytes.data(), length, c.m_encoding);
    EXPECT_FALSE(decoded.IsNull());
    EXPECT_EQ(c.m_units, Units(decoded));

    // Assign replaces earlier contents and yields the same.
    vireo_wstring assigned("old");
    // Starting from "old" shows that Assign replaces the text and does not append to it.
    assigned.Assign(c.m_bytes.data(), length, c.m_encoding);
    EXPECT_EQ(c.m_units, Units(assigned));

    // GetAsAnsiString hands back a std::string and serves encodings with one-byte units only.
    // Multi-byte ones such as SJIS still qualify, because what counts is the size of the unit and
    // not of the character.
    if (1 == EncodingInfo::GetNumBytesInCodeUnit(c.m_encoding))
    {
        const std::string encoded = decoded.GetAsAnsiString(c.m_encoding);
        // Malformed input cannot give its bytes back. The lone 0x80 decodes to U+FFFD, which
        // encodes as EF BF BD, so the bytes differ while the text decoded from them is the same.
        if (c.m_roundTrips)
        {
            EXPECT_EQ(std::string(c.m_bytes.begin(), c.m_bytes.end()), encoded);
        }
        // Whatever came out decodes to the same text again.
        EXPECT_EQ(c.m_units, Units(vireo_wstring(encoded.data(),
                                                 static_cast<vireo_int32>(encoded.size()),
                                                 c.m_encoding)));
    }
    else
    {
        ExpectAssertion([&]() { decoded.GetAsAnsiString(c.m_encoding); },
                        "EncodingInfo::GetNumBytesInCodeUnit(in_encoding) == 1");
    }
}

TEST_P(vireo_wstringDecodeTest, NulTerminatedLengthStopsAtTheTerminator)
{
    const DecodeCase& c = GetParam();
    if (std::u16string::npos != c.m_units.find(u'\0'))
    {
        return; // the text itself holds a terminator
    }
    std::vector<unsigned char> terminated(c.m_bytes);
    // Four zero bytes make a full terminator for the widest unit, UTF-32, and are more than enough
    // for the narrower ones.
    terminated.insert(terminated.end(), 4, 0);
    // If the terminator were searched with the wrong unit size or passed over, this byte would end
    // up in the decoded text and fail the comparison.
    terminated.push_back(0x41); // must not be read
    EXPECT_EQ(c.m_units, Units(vireo_wstring(terminated.data(), VIREO_NTS, c.m_encoding)));
}

// The prefix labels this run of the table. Another instantiation with a different prefix can reuse
// the same tests and cases.
INSTANTIATE_TEST_SUITE_P(DirectRoute, vireo_wstringDecodeTest, testing::ValuesIn(DECODE_CASES));

// ICU 72 cannot open the catalogue's "td_" entries; that must be an error,
// never an empty string standing in for the data.
TEST(vireo_wstringTest, EncodingsICUCannotOpenRaiseAnError)
{
    const unsigned char bytes[] = {0x61, 0x62};
    // Walks the whole catalogue by number, ENC_MAX included, so an encoding added to the enum is
    // checked without a change here.
    for (int i = 0; i <= ENC_MAX; ++i)
    {
        const EncodingType encoding = static_cast<EncodingType>(i);
        SCOPED_TRACE(EncodingInfo::GetEncodingName(encoding));
        // The range is written as enum positions, both ends included. If entries are added or
        // moved ahead of it, these bounds must move too.
        if ((119 <= i) && (i <= 139))
        {
            vireo_wstring kept("kept");
            ExpectSupportError([&]() { kept.Assign(bytes, 2, encoding); }, "ICUCreateUConverterErr",
                               {EncodingInfo::GetEncodingName(encoding)});
            // The converter has to be opened before the old contents are given up, so a failed
            // Assign leaves "kept" in place.
            EXPECT_EQ(u"kept", Units(kept));
            ExpectSupportError([&]() { U8("ab").GetAsAnsiString(encoding); },
                               "ICUCreateUConverterErr", {EncodingInfo::GetEncodingName(encoding)});
            // Nothing to convert needs no converter.
            EXPECT_EQ(u"", Units(vireo_wstring(bytes, 0, encoding)));
        }
        else
        {
            // Two bytes are less than one UTF-32 unit and mean different characters in different
            // code pages, so the check asks just for some output, not for a given text.
            const vireo_wstring decoded(bytes, 2, encoding);
            EXPECT_FALSE(decoded.IsEmpty());
        }
    }
}

TEST(vireo_wstringTest, EncodingOutsideTheCatalogueIsAnAssertion)
{
    const unsigned char bytes[] = {0x61, 0x62};
    ExpectAssertion([&]() { vireo_wstring(bytes, 2, static_cast<EncodingType>(141)); },
                    "ENC_MAX >= in_encType");
    // ENC_INVALID trips the lower bound and 141 the upper one, so both ends of the range check are
    // covered.
    ExpectAssertion([&]() { vireo_wstring(bytes, 2, ENC_INVALID); }, "0 <= in_encType");
    ExpectAssertion([&]() { vireo_wstring(bytes, -2, ENC_UTF8); }, "in_lengthInBytes >= 0");
}

TEST(vireo_wstringTest, EncodingOut)
{
    // The unit-size check comes before the null and empty shortcuts.
    for (EncodingType wide : {ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE})
    {
        // NULL_STRING has nothing to convert, yet the assertion still fires, so a wrong encoding
        // shows up whatever the string holds.
        ExpectAssertion([wide]() { NULL_STRING.GetAsAnsiString(wide); },
                        "EncodingInfo::GetNumBytesInCodeUnit(in_encoding) == 1");
    }
    // Encoding loses the difference between null and empty: both come out as an empty standard
    // string. Callers who need it must ask IsNull first.
    EXPECT_EQ("", NULL_STRING.GetAsAnsiString(ENC_UTF8));
    EXPECT_EQ("", vireo_wstring::Empty().GetAsUTF8());
    EXPECT_EQ(L"", NULL_STRING.GetAsPlatformWString());

    // Unmappable characters take the code page's substitution byte.
    EXPECT_EQ(std::string("a\x1A"), U8("a\u20AC").GetAsAnsiString(ENC_LATIN1));

    const vireo_wstring text = U8("a\u00E9\U0001F600");
    EXPECT_EQ(std::wstring(L"a\u00E9\U0001F600"), text.GetAsPlatformWString());
    // The text has four UTF-16 units but three characters, and each fits one wchar_t. The count of
    // 3 relies on a 32-bit wchar_t.
    EXPECT_EQ(3u, text.GetAsPlatformWString().size());
    EXPECT_EQ("a\xC3\xA9\xF0\x9F\x98\x80", text.GetAsUTF8());
}

TEST(vireo_wstringTest, WideAndNarrowLengthArguments)
{
    EXPECT_EQ(u"ab", Units(vireo_wstring(L"abc", 2)));
    EXPECT_EQ(u"abc", Units(vireo_wstring(L"abc", VIREO_NTS)));
    // A std::wstring carries its own length, so the NUL in the middle is kept. A bare pointer
    // would stop there.
    EXPECT_EQ(std::u16string(u"a\0b", 3), Units(vireo_wstring(std::wstring(L"a\0b", 3))));
    EXPECT_EQ(u"\U0001F600", Units(vireo_wstring(L"\U0001F600")));
    EXPECT_EQ(u"ab", Units(vireo_wstring("abc", 2)));
    EXPECT_EQ(u"abc", Units(vireo_wstring("abc", VIREO_NTS)));
    EXPECT_EQ(std::u16string(u"a\0b", 3), Units(vireo_wstring(std::string("a\0b", 3))));

    vireo_wstring assigned;
    assigned = std::wstring(L"x\U0001F600");
    EXPECT_EQ(u"x\U0001F600", Units(assigned));
    assigned = L"yz";
    EXPECT_EQ(u"yz", Units(assigned));
    assigned = std::string("pq");
    EXPECT_EQ(u"pq", Units(assigned));

    // -1 does not stand for "NUL-terminated" here; VIREO_NTS is a value of its own, and both
    // constructors refuse -1.
    ExpectAssertion([]() { vireo_wstring(L"abc", -1); }, "in_length >= 0");
    ExpectAssertion([]() { vireo_wstring("abc", -1); },
                    "(in_length >= 0) || (VIREO_NTS == in_length)");
}

TEST(vireo_wstringTest, RepeatedCharacterWidensTheByteUnsigned)
{
    struct Row
    {
        char m_char;
        vireo_int32 m_count;
        std::u16string m_units;
    };
    // Where char is signed, '\xE9' is negative, and widening it directly would give 0xFFE9. The
    // expected U+00E9 needs a conversion through unsigned char first.
    const Row rows[] = {
        {'a', 3, u"aaa"},
        {' ', 1, u" "},
        {'\x7F', 2, u"\u007F\u007F"},
        {'\xE9', 2, u"\u00E9\u00E9"},
        {'\xFF', 1, u"\u00FF"},
        {'\x80', 1, u"\u0080"},
    };
    for (const Row& row : rows)
    {
        // The same two-step cast makes the message show 233 for '\xE9' and not a negative number.
        EXPECT_EQ(row.m_units, Units(vireo_wstring(row.m_char, row.m_count)))
            << static_cast<int>(static_cast<unsigned char>(row.m_char));
    }
}

TEST(vireo_wstringTest, ByteSpansDecodeTheirWholeSize)
{
    const std::vector<unsigned char> bytes = {0x61, 0x00, 0xE9, 0x00};
    // A span brings its size in bytes, so four bytes of UTF-16LE give two units and the zero bytes
    // within do not end the text.
    EXPECT_EQ(u"a\u00E9", Units(vireo_wstring(bytes, ENC_UTF16_LE)));
    EXPECT_EQ(std::u16string(u"a\0", 2), Units(vireo_wstring(std::string("a\0", 2), ENC_LATIN1)));
    // A span's null data pointer is a null buffer.
    EXPECT_TRUE(vireo_wstring(std::vector<char>(), ENC_UTF8).IsNull());
    // The data pointer of an empty std::string is never null, so this gives an empty string, in
    // contrast to the empty vector above.
    EXPECT_FALSE(vireo_wstring(std::string(), ENC_UTF8).IsNull());
}

namespace
{
    // A value over a caller-owned buffer.
    class TestSqlData : public SqlData
    {
    public:
        // The size is taken from the parameter and not from m_bytes, because the base class is
        // constructed before the member exists.
        TestSqlData(const SqlTypeMetadata* in_metadata, const std::string& in_bytes, bool in_isNull)
            : SqlData(in_metadata, static_cast<vireo_uint32>(in_bytes.size())), m_bytes(in_bytes)
        {
            SetNull(in_isNull);
        }

        void* GetBuffer() override
        {
            // Hands out the object's own storage. The pointer holds as long as the object lives,
            // since m_bytes is not changed after construction.
            return &m_bytes[0];
        }

    private:
        std::string m_bytes;
    };
}

TEST(vireo_wstringTest, SqlDataDecodesInItsMetadataEncoding)
{
    // Declared ahead of the factory that is given its address, so it is destroyed after it.
    SqlDataTypeUtilities typeUtilities;
    SqlTypeMetadataFactory factory(&typeUtilities, ENC_LATIN1, ENC_UTF16_LE);
    std::unique_ptr<SqlTypeMetadata> varchar(
        factory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    std::unique_ptr<SqlTypeMetadata> integer(
        factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    // The decoding follows this setting: in Latin-1 the byte 0xE9 is U+00E9, whereas in UTF-8 it
    // would be the start of an incomplete sequence.
    varchar->SetEncoding(ENC_LATIN1);

    // The value gets a raw pointer, while the unique_ptr keeps ownership. The metadata is declared
    // first and so outlives the value.
    TestSqlData text(varchar.get(), "a\xE9", false);
    EXPECT_EQ(u"a\u00E9", Units(vireo_wstring(text)));

    // The null flag wins over the buffer: the bytes are there but must not be decoded.
    TestSqlData sqlNull(varchar.get(), "ignored", true);
    EXPECT_TRUE(vireo_wstring(sqlNull).IsNull());

    TestSqlData number(integer.get(), "1234", false);
    // The braces are needed. Written with parentheses, the statement would declare a new variable
    // called number instead of converting the existing one.
    ExpectAssertion([&]() { vireo_wstring{number}; }, "typeMeta && typeMeta->IsAnyCharacterType()");
    TestSqlData noMetadata(NULL, "x", false);
    ExpectAssertion([&]() { vireo_wstring{noMetadata}; },
                    "typeMeta && typeMeta->IsAnyCharacterType()");
}

// Ownership ------------------------------------------------------------------

TEST(vireo_wstringTest, SwapAndSetImplHandOverWithoutCopying)
{
    vireo_wstring first("first");
    vireo_wstring second;
    // The tests below compare buffer addresses, not text, because a hidden copy would have equal
    // text but a different address.
    const char16_t* buffer = first.GetConstBuffer();

    first.Swap(second);
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(buffer, second.GetConstBuffer());

    swap(first, second);
    EXPECT_EQ(buffer, first.GetConstBuffer());

    // The moved-from string is not looked at again, so nothing here fixes the state it is left in.
    vireo_wstring moved(std::move(first));
    EXPECT_EQ(buffer, moved.GetConstBuffer());

    icu::UnicodeString* impl = new icu::UnicodeString(u"impl");
    const char16_t* implBuffer = impl->getBuffer();
    // Ownership of impl passes to the string, so the test does not delete it. The unchanged buffer
    // address shows that the object was adopted and not copied.
    moved.SetImpl(impl);
    EXPECT_EQ(implBuffer, moved.GetConstBuffer());
    EXPECT_EQ(u"impl", Units(moved));
    // Setting a null implementation is another way to reach the null state.
    moved.SetImpl(NULL);
    EXPECT_TRUE(moved.IsNull());
}

TEST(vireo_wstringTest, EmptyIsOneSharedUnchangedString)
{
    const vireo_wstring& empty = vireo_wstring::Empty();
    // Comparing addresses shows that both calls return a reference to one object, not two equal
    // strings.
    EXPECT_EQ(&empty, &vireo_wstring::Empty());
    EXPECT_FALSE(empty.IsNull());

    vireo_wstring copy = empty;
    // Appending to a copy must not write through to the shared instance, or Empty() would stop
    // being empty for the whole process.
    copy += vireo_wstring("x");
    EXPECT_NE(empty.GetConstBuffer(), copy.GetConstBuffer());
    EXPECT_TRUE(vireo_wstring::Empty().IsEmpty());
}

TEST(vireo_wstringTest, WritableBufferProtocol)
{
    vireo_wstring s;
    // Without a size there is nothing to open on a null string, so the result is a null pointer
    // and the string stays closed. That is why the next call may open it.
    EXPECT_EQ(nullptr, s.GetWritableBuffer());

    // Asking for a size creates the storage, and the string stops being null. Sizes are in bytes:
    // 7 bytes hold three whole units, hence the lower limit of 6 below.
    vireo_uint8* buffer = s.GetWritableBuffer(7);
    ASSERT_NE(nullptr, buffer);
    EXPECT_FALSE(s.IsNull());
    EXPECT_GE(s.GetBufferLength(), 6);
    // Open: reads as empty, with no readable buffer, and cannot be reopened.
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.GetConstBuffer());
    try
    {
        s.GetWritableBuffer(4);
        ADD_FAILURE() << "reopened";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ("vireo_wstring already open for writing.", e.what());
    }
    // The form without a size is refused as well while the buffer is open.
    EXPECT_THROW(s.GetWritableBuffer(), std::logic_error);

    const char16_t text[] = u"hi!";
    memcpy(buffer, text, 6);
    // The release closes the buffer and fixes the length, given in bytes: 5 / 2 = 2 units, so the
    // "!" is dropped.
    s.ReleaseWritableBuffer(5); // an odd count rounds down
    EXPECT_EQ(u"hi", Units(s));

    // Releasing a closed buffer changes nothing.
    s.ReleaseWritableBuffer(0);
    EXPECT_EQ(u"hi", Units(s));

    // The units already there stay in place; NTS stops at the first U+0000.
    vireo_wstring t("abcdef");
    // Twenty bytes is room for ten units, more than the six in use, so the old text has to survive
    // any growth of the storage.
    char16_t* units = reinterpret_cast<char16_t*>(t.GetWritableBuffer(20));
    EXPECT_EQ(u'a', units[0]);
    EXPECT_EQ(u'f', units[5]);
    units[3] = 0;
    // With VIREO_NTS the length is found by scanning, so the zero written at index 3 makes the
    // text "abc".
    t.ReleaseWritableBuffer(VIREO_NTS);
    EXPECT_EQ(u"abc", Units(t));

    // A length beyond the capacity is cut to it.
    vireo_wstring u("xy");
    u.GetWritableBuffer();
    // About a million bytes, far more than a two-letter string would hold. An unchecked length
    // would make the string claim memory it does not own.
    u.ReleaseWritableBuffer(1 << 20);
    EXPECT_EQ(u.GetBufferLength(), u.GetLengthInBytes());
    // The check stops at the first unit, because the test never wrote the units after "xy" and
    // their contents are not defined.
    EXPECT_EQ(u'x', u.CodeUnitAt(0));
}

TEST(vireo_wstringDeathTest, ReleasingTheBufferOfTheNullStringAborts)
{
    // The failure ends the process instead of throwing, so ExpectAssertion cannot be used.
    // EXPECT_DEATH runs the block in a child process and matches the text against its stderr.
    EXPECT_DEATH(
        {
            vireo_wstring s;
            s.ReleaseWritableBuffer(0);
        },
        "Assertion Failed: m_string");
}

// Access by index --------------------------------------------------------------

TEST(vireo_wstringTest, IndexAccess)
{
    // The units are 'a', '1', a space, and the surrogates at indexes 3 and 4. That gives 5 units,
    // 4 code points and 10 bytes.
    const vireo_wstring s = U8("a1 \U0001F600");
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(4, s.GetLengthInCodePoints());
    EXPECT_EQ(10, s.GetLengthInBytes());
    EXPECT_EQ(u'1', s.CodeUnitAt(1));
    EXPECT_EQ(0x1F600, s.Char32At(3));
    EXPECT_EQ(0x1F600, s.Char32At(4)); // the trail surrogate belongs to the same code point
    EXPECT_EQ(0x1F600, s.CharAt(4));
    // Moves count code points while indexes count units. One step forward from 3 crosses the whole
    // pair and lands on 5, the end of the string.
    EXPECT_EQ(5, s.MoveIndex32(3, 1));
    EXPECT_EQ(3, s.MoveIndex32(4, -1));
    EXPECT_EQ(0, s.MoveIndex32(3, -9)); // pinned to the start

    struct Row
    {
        vireo_int32 m_index;
        bool m_alpha;
        bool m_alnum;
        bool m_digit;
        bool m_space;
    };
    // The last two rows lie just outside the string, at -1 and at the length. The classification
    // methods answer false there, whereas CodeUnitAt and the others below assert.
    const Row rows[] = {
        {0, true, true, false, false},   {1, false, true, true, false},
        {2, false, false, false, true},  {3, false, false, false, false},
        {-1, false, false, false, false}, {5, false, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_index);
        EXPECT_EQ(row.m_alpha, s.IsAlpha(row.m_index));
        EXPECT_EQ(row.m_alnum, s.IsAlphaNumeric(row.m_index));
        EXPECT_EQ(row.m_digit, s.IsDigit(row.m_index));
        EXPECT_EQ(row.m_space, s.IsWhitespace(row.m_index));
    }
    EXPECT_FALSE(NULL_STRING.IsAlpha(0));

    ExpectAssertion([&]() { s.CodeUnitAt(5); }, "Index 5 not in valid range [0, 5)");
    ExpectAssertion([&]() { s.Char32At(-1); }, "Index -1 not in valid range [0, 5)");
    // An index equal to the length is refused as a starting point, even though MoveIndex32 itself
    // can return it, as it did above for (3, 1).
    ExpectAssertion([&]() { s.MoveIndex32(5, -1); }, "Index 5 not in valid range [0, 5)");
    // The null check comes ahead of the range check, so the message names the null string and not
    // an empty range.
    ExpectAssertion([]() { NULL_STRING.CodeUnitAt(0); }, "Object is NULL");
    ExpectAssertion([]() { NULL_STRING.MoveIndex32(0, 0); }, "Object is NULL");
}

TEST(vireo_wstringTest, ShrinkToNullCharAndWideLengths)
{
    // Seven units with NULs at indexes 2 and 5. The explicit length keeps the literal from ending
    // at the first one.
    vireo_wstring s(std::wstring(L"ab\0cd\0e", 7));
    // The argument is where the search for a NUL starts. From 3 the first one found is at 5, so
    // the earlier NUL at 2 stays in the text.
    s.ShrinkToNullChar(3);
    EXPECT_EQ(std::u16string(u"ab\0cd", 5), Units(s));
    // A negative start counts as the beginning, so the NUL at 2 is found and the text is cut to
    // "ab".
    s.ShrinkToNullChar(-4);
    EXPECT_EQ(u"ab", Units(s));
    // A start past the end finds nothing and changes nothing; it is not an error.
    s.ShrinkToNullChar(99);
    EXPECT_EQ(u"ab", Units(s));
    vireo_wstring n;
    n.ShrinkToNullChar(0);
    EXPECT_TRUE(n.IsNull());

    EXPECT_EQ(3, vireo_wstring::WideCharStringLength(L"abc"));
    EXPECT_EQ(2, vireo_wstring::WideCharStringLength(L"abc", 2));
    // The length is an upper limit: counting stops at the NUL after one character, or at the limit
    // if that comes first, as in the line above.
    EXPECT_EQ(1, vireo_wstring::WideCharStringLength(L"a\0c", 3));
}

// Case -------------------------------------------------------------------------

TEST(vireo_wstringTest, DottedIFoldsToIInEveryLocale)
{
    const vireo_wstring istanbul = U8("\u0130STANBUL");
    for (const char* other : {"istanbul", "Istanbul", "ISTANBUL"})
    {
        // The folding takes the dotted capital U+0130 to a plain i, where standard full case
        // folding would give i plus a combining dot and so a mismatch.
        EXPECT_EQ(0, istanbul.Compare(U8(other), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I)) << other;
    }
    // The dotless small U+0131 is left out of this rule and matches neither i nor I.
    EXPECT_NE(0, U8("\u0131").Compare(U8("i"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    EXPECT_NE(0, U8("\u0131").Compare(U8("I"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    // The length form cuts before folding: "İs" is two units.
    EXPECT_EQ(0, istanbul.Compare(U8("ISX"), 2, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
    // Case differences that are not about i fold in any locale.
    EXPECT_EQ(0, U8("STRASSE").Compare(U8("stra\u00DFe"), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I));
}

TEST(vireo_wstringTest, UnknownBehaviourOrLocaleIsAnAssertion)
{
    // The string is compared with itself, so the assertions also show that equal operands do not
    // bypass the check of the enum value.
    const vireo_wstring a = Abc();
    ExpectAssertion(
        [&]() { a.Compare(a, static_cast<vireo_wstring::CaseInsensitiveBehaviour>(7)); },
        "Invalid enum value 7");
    ExpectAssertion(
        [&]() { a.Compare(a, 1, static_cast<vireo_wstring::CaseInsensitiveBehaviour>(-2)); },
        "Invalid enum value -2");
    vireo_wstring b = Abc();
    ExpectAssertion([&]() { b.ToUpper(static_cast<vireo_wstring::Locale>(5)); },
                    "Invalid enum value 5");
    ExpectAssertion([&]() { b.ToLower(static_cast<vireo_wstring::Locale>(2)); },
                    "Invalid enum value 2");
    // The locale is checked before any mapping starts, so the text is still intact after both
    // failed calls.
    EXPECT_EQ(u"abc", Units(b));
}

TEST(vireo_wstringTest, CaseMappingInUSEnglish)
{
    struct Row
    {
        const char* m_text;
        bool m_upper;
        const char16_t* m_expected;
    };
    const Row rows[] = {
        {"stra\u00DFe", true, u"STRASSE"}, // full mapping changes the length
        {"\u0130", false, u"i\u0307"},
        {"I", false, u"i"},
        {"i", true, u"I"},
        {"\u03A3A\u03A3", false, u"\u03C3a\u03C2"}, // final sigma
    };
    for (const Row& row : rows)
    {
        vireo_wstring s = U8(row.m_text);
        if (row.m_upper)
        {
            s.ToUpper(vireo_wstring::US_LOCALE);
        }
        else
        {
            s.ToLower(vireo_wstring::US_LOCALE);
        }
        EXPECT_EQ(row.m_expected, Units(s)) << row.m_text;
    }

    vireo_wstring n;
    // Both calls return the string itself, which allows the chain, and neither turns null into
    // empty.
    n.ToUpper(vireo_wstring::US_LOCALE).ToLower(vireo_wstring::DEFAULT_LOCALE);
    EXPECT_TRUE(n.IsNull());
}

TEST(vireo_wstringTest, CaseInsensitiveComparatorKeysMaps)
{
    std::map<vireo_wstring, int, vireo_wstring::CaseInsensitiveComparator> byLocale;
    byLocale[vireo_wstring("Key")] = 1;
    // Counts as the same key as "Key", so this overwrites the value 1 with 2 and adds no entry.
    byLocale[vireo_wstring("KEY")] = 2;
    byLocale[vireo_wstring("other")] = 3;
    EXPECT_EQ(2u, byLocale.size());
    // Size is checked before this lookup on purpose: operator[] would insert a missing key and
    // hide a failure of the count.
    EXPECT_EQ(2, byLocale[vireo_wstring("key")]);

    // The folding behaviour is part of the comparator object, so it has to be passed in when the
    // map is built.
    std::map<vireo_wstring, int, vireo_wstring::CaseInsensitiveComparator> dotted{
        vireo_wstring::CaseInsensitiveComparator(vireo_wstring::CASE_FOLD_DOTTED_I_AS_I)};
    dotted[U8("\u0130D")] = 1;
    dotted[vireo_wstring("id")] = 2;
    EXPECT_EQ(1u, dotted.size());

    // std::less keeps case apart.
    std::map<vireo_wstring, int> exact;
    exact[vireo_wstring("Key")] = 1;
    exact[vireo_wstring("KEY")] = 2;
    exact[NULL_STRING] = 0;
    EXPECT_EQ(3u, exact.size());
    // Null is a usable key. It sorts ahead of any text under operator<, so it comes first although
    // it was inserted last.
    EXPECT_TRUE(exact.begin()->first.IsNull());
}
