// Parameters bound as application text into BIT, the numbers and GUID: the
// blanks around the value, the special words, bad text (22018), values out of
// range (22003) and the fraction digits a parameter may not lose.

#include <string>

#include <gtest/gtest.h>

#include "CToSqlNumericTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToNumberSqlFunctor.h"

namespace
{
    using namespace Vireo::Support;
    using namespace CToSqlNumericTest;

    // Adds no state of its own. The rows call free functions that build a new functor for each
    // conversion, so no row depends on an earlier one.
    class CToSqlCharToNumericTest : public PlatformTest
    {
    };

    // A setup step that gives the functor the column's size before it runs. Precision counts all
    // digits and scale those after the point, so CharColumn<5, 2> leaves room for three whole
    // digits.
    template <int PRECISION, int SCALE>
    struct CharColumn : NoSetup
    {
        // A template, because the same column setup is applied to the narrow and to the wide
        // functor, which are different types.
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_precision = PRECISION;
            io_functor.m_scale = SCALE;
        }
    };

    // Narrow text as it is; wide text as UTF-16LE code units.
    template <ZUZType C, ZUZType S, typename Setup = NoSetup>
    Outcome RunText(const std::string& in_text, Setup in_setup = Setup())
    {
        CCharToNumberSqlFunctor<C, S> functor;
        // The setup has to come before Run, since the conversion reads the precision and scale
        // from the functor.
        in_setup(functor);
        // Decided at compile time: the branch not taken is never instantiated, so only the wide
        // functor has to offer m_encoding.
        if constexpr (ZUZ_C_WCHAR == C)
        {
            // Must match the byte order in which the loop below lays out the units.
            functor.m_encoding = ENC_UTF16_LE;
            std::string wide;
            // Each char becomes its low byte followed by a zero high byte, so "1.2" turns into six
            // bytes. Only units up to U+00FF can be made this way; the last test builds its bytes
            // by hand for that reason.
            for (char c : in_text)
            {
                wide += c;
                wide += '\0';
            }
            // The length is in bytes, not in code units: "0.5" is passed as 6.
            return Run<S>(functor, wide.data(), static_cast<vireo_int32>(wide.size()));
        }
        else
        {
            return Run<S>(functor, in_text.data(), static_cast<vireo_int32>(in_text.size()));
        }
    }

    // Shortens the rows of the narrow tests, which make up most of the tables.
    template <ZUZType S, typename Setup = NoSetup>
    Outcome RunChar(const std::string& in_text, Setup in_setup = Setup())
    {
        return RunText<ZUZ_C_CHAR, S>(in_text, in_setup);
    }


    // Range is judged before lost digits, and on the whole part alone. "32767.9" has the whole
    // part 32767, which fits SSMALLINT, so only the fraction is at fault; "32768.1" is already out
    // of range. In the same way "-0.5" into an unsigned type is a lost fraction, because its whole
    // part is 0, while "-1" is too low.
    TEST_F(CToSqlCharToNumericTest, IntegersRefuseLostFractionDigits)
    {
        // A row holds its label, the call, the expected status (empty for none), the length and
        // the value. The call is wrapped in a lambda so that the conversion happens when RunTable
        // reaches the row. Zeros after the point may go, so "42.000" posts nothing, and an
        // exponent is applied first, so "1e2" is 100. An integer has no form for the special
        // words: the infinities count as out of range by their sign, and nan has a status of its
        // own.
        const Case cases[] = {
            { "' 42 '", [] { return RunChar<ZUZ_SQL_SINTEGER>(" 42 "); }, "", 4, "42" },
            { "'42.5'", [] { return RunChar<ZUZ_SQL_SINTEGER>("42.5"); }, "StrRightTruncErr", 4, "42" },
            { "'42.000'", [] { return RunChar<ZUZ_SQL_SINTEGER>("42.000"); }, "", 4, "42" },
            { "'1e2'", [] { return RunChar<ZUZ_SQL_SSMALLINT>("1e2"); }, "", 2, "100" },
            // The whole part decides the range.
            { "'32767.9' to SSMALLINT", [] { return RunChar<ZUZ_SQL_SSMALLINT>("32767.9"); }, CUT, 2, nullptr },
            { "'32768.1' to SSMALLINT", [] { return RunChar<ZUZ_SQL_SSMALLINT>("32768.1"); }, HIGH, 2, nullptr },
            { "'-0.5' to UTINYINT", [] { return RunChar<ZUZ_SQL_UTINYINT>("-0.5"); }, CUT, 1, nullptr },
            { "'300' to UTINYINT", [] { return RunChar<ZUZ_SQL_UTINYINT>("300"); }, HIGH, 1, nullptr },
            { "'-1' to UTINYINT", [] { return RunChar<ZUZ_SQL_UTINYINT>("-1"); }, LOW, 1, nullptr },
            { "'-128' to STINYINT", [] { return RunChar<ZUZ_SQL_STINYINT>("-128"); }, "", 1, "-128" },
            { "'9223372036854775808' to SBIGINT", [] { return RunChar<ZUZ_SQL_SBIGINT>("9223372036854775808"); }, HIGH, 8, nullptr },
            { "'-9223372036854775808' to SBIGINT", [] { return RunChar<ZUZ_SQL_SBIGINT>("-9223372036854775808"); }, "", 8, "-9223372036854775808" },
            { "'18446744073709551615' to UBIGINT", [] { return RunChar<ZUZ_SQL_UBIGINT>("18446744073709551615"); }, "", 8, "18446744073709551615" },
            { "'4294967296' to UINTEGER", [] { return RunChar<ZUZ_SQL_UINTEGER>("4294967296"); }, HIGH, 4, nullptr },
            { "'inf'", [] { return RunChar<ZUZ_SQL_SINTEGER>("inf"); }, HIGH, 4, "untouched" },
            { "'  Infinity  '", [] { return RunChar<ZUZ_SQL_SINTEGER>("  Infinity  "); }, HIGH, 4, "untouched" },
            { "'nan'", [] { return RunChar<ZUZ_SQL_SINTEGER>("nan"); }, DIGITS, 4, "untouched" },
            { "'-inf'", [] { return RunChar<ZUZ_SQL_SINTEGER>("-inf"); }, LOW, 4, "untouched" },
            { "'infinityx'", [] { return RunChar<ZUZ_SQL_SINTEGER>("infinityx"); }, INVALID, 4, "untouched" },
            { "''", [] { return RunChar<ZUZ_SQL_SINTEGER>(""); }, INVALID, 4, "untouched" },
            { "'\\t1': only spaces are blanks", [] { return RunChar<ZUZ_SQL_SINTEGER>("\t1"); }, INVALID, 4, "untouched" },
            { "'12a'", [] { return RunChar<ZUZ_SQL_SBIGINT>("12a"); }, INVALID, 8, "untouched" },
        };
        RunTable(cases);
    }

    // Unlike the integers, these types can hold an infinity, so "INF" is stored and posts nothing,
    // while a finite number too large for the type is refused.
    TEST_F(CToSqlCharToNumericTest, ApproximateNumbersKeepTheSpecialWords)
    {
        // The two ends of the range differ: "1e400" is refused as too high, but "1e-400" quietly
        // becomes 0. For REAL the limit is that of a four-byte float, about 3.4028e38, so "3.5e38"
        // fails and "3.4e38" passes. The latter reads back as 3.3999999521443642e+38, the nearest
        // float shown with the digits of a double. FLOAT takes eight bytes, as DOUBLE does.
        const Case cases[] = {
            { "'abc'", [] { return RunChar<ZUZ_SQL_DOUBLE>("abc"); }, INVALID, 8, "untouched" },
            { "'   '", [] { return RunChar<ZUZ_SQL_FLOAT>("   "); }, INVALID, 8, "untouched" },
            { "'1e400'", [] { return RunChar<ZUZ_SQL_DOUBLE>("1e400"); }, HIGH, 8, "untouched" },
            { "'-1e400'", [] { return RunChar<ZUZ_SQL_DOUBLE>("-1e400"); }, LOW, 8, "untouched" },
            { "'1e-400'", [] { return RunChar<ZUZ_SQL_DOUBLE>("1e-400"); }, "", 8, "0" },
            { "'INF'", [] { return RunChar<ZUZ_SQL_DOUBLE>("INF"); }, "", 8, "inf" },
            { "' -2.5 '", [] { return RunChar<ZUZ_SQL_FLOAT>(" -2.5 "); }, "", 8, "-2.5" },
            { "'3.5e38' to REAL", [] { return RunChar<ZUZ_SQL_REAL>("3.5e38"); }, HIGH, 4, "untouched" },
            { "'3.4e38' to REAL", [] { return RunChar<ZUZ_SQL_REAL>("3.4e38"); }, "", 4, "3.3999999521443642e+38" },
        };
        RunTable(cases);
    }

    // Whole digits a NUMERIC or DECIMAL column has no room for are out of
    // range, fraction digits it would drop "StrRightTruncErr", for both
    // types alike; nothing is rounded, and dropped zeros lose nothing.
    TEST_F(CToSqlCharToNumericTest, ExactNumbersFitTheColumnOrFail)
    {
        // Static because the lambdas capture nothing and so could not use an ordinary local
        // string.
        static const std::string DIGITS_135(135, '7');
        // When a value has too many whole digits and too many fraction digits, the range status
        // wins: "-1234.567" into NUMERIC(5,2) is too low, not cut. The exponent is applied before
        // the digits are counted, so "1.5e2" is 150.0 and fits DECIMAL(4,1). The 68 bytes are the
        // full number record whatever the column's size: 4 for the exponent, 56 for fourteen
        // magnitude words and 8 for the count, sign, flag and pads.
        const Case cases[] = {
            { "'1.2' NUMERIC(5,2)", [] { return RunChar<ZUZ_SQL_NUMERIC>("1.2", CharColumn<5, 2>()); }, "", 68, "1.20" },
            { "'1.500' NUMERIC(5,1)", [] { return RunChar<ZUZ_SQL_NUMERIC>("1.500", CharColumn<5, 1>()); }, "", 68, "1.5" },
            { "'1.239' NUMERIC(5,2)", [] { return RunChar<ZUZ_SQL_NUMERIC>("1.239", CharColumn<5, 2>()); }, CUT, 68, nullptr },
            { "'-1.239' NUMERIC(5,2)", [] { return RunChar<ZUZ_SQL_NUMERIC>("-1.239", CharColumn<5, 2>()); }, CUT, 68, nullptr },
            { "'1234.5' NUMERIC(5,2)", [] { return RunChar<ZUZ_SQL_NUMERIC>("1234.5", CharColumn<5, 2>()); }, HIGH, 68, nullptr },
            { "'-1234.567' NUMERIC(5,2)", [] { return RunChar<ZUZ_SQL_NUMERIC>("-1234.567", CharColumn<5, 2>()); }, LOW, 68, nullptr },
            { "'999.99' NUMERIC(0,0)", [] { return RunChar<ZUZ_SQL_NUMERIC>(" 999.99 "); }, HIGH, 68, nullptr },
            { "'1' NUMERIC(2,3)", [] { return RunChar<ZUZ_SQL_NUMERIC>("0.001", CharColumn<2, 3>()); }, HIGH, 68, nullptr },
            { "'12.345' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("12.345", CharColumn<4, 1>()); }, CUT, 68, nullptr },
            { "'123.45' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("123.45", CharColumn<4, 1>()); }, CUT, 68, nullptr },
            { "'123.4' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("123.4", CharColumn<4, 1>()); }, "", 68, "123.4" },
            { "'1234' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("1234", CharColumn<4, 1>()); }, HIGH, 68, nullptr },
            { "'-0.05' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("-0.05", CharColumn<4, 1>()); }, CUT, 68, nullptr },
            { "'1.5e2' DECIMAL(4,1)", [] { return RunChar<ZUZ_SQL_DECIMAL>("1.5e2", CharColumn<4, 1>()); }, "", 68, "150.0" },
            { "'123456789.5' DECIMAL(5,0)", [] { return RunChar<ZUZ_SQL_DECIMAL>("123456789.5", CharColumn<5, 0>()); }, HIGH, 68, nullptr },
            { "'12345' DECIMAL(5,0)", [] { return RunChar<ZUZ_SQL_DECIMAL>("12345", CharColumn<5, 0>()); }, "", 68, "12345" },
            { "'-inf' DECIMAL", [] { return RunChar<ZUZ_SQL_DECIMAL>("-inf", CharColumn<5, 0>()); }, LOW, 68, "0" },
            { "135 digits NUMERIC", [] { return RunChar<ZUZ_SQL_NUMERIC>(DIGITS_135, CharColumn<38, 0>()); }, DIGITS, 68, nullptr },
            { "'12a' NUMERIC", [] { return RunChar<ZUZ_SQL_NUMERIC>("12a", CharColumn<38, 0>()); }, INVALID, 68, nullptr },
            { "'' NUMERIC", [] { return RunChar<ZUZ_SQL_NUMERIC>("", CharColumn<38, 0>()); }, INVALID, 68, "0" },
        };
        RunTable(cases);
    }

    // ODBC's character-to-SQL table for a bit: 0 and 1 go; a number between
    // 0 and 2 other than 1 is 22001 and one beyond 22003, nothing stored;
    // text that is no number 22018. A parameter of '1.5' once went as true
    // with 01S07.
    TEST_F(CToSqlCharToNumericTest, BitTakesZeroOrOneAndRefusesTheRest)
    {
        // The limits apply to the whole value, not to its whole part as with the integers: "-0.1"
        // is too low here, though "-0.5" into UTINYINT only loses its fraction. "1.999" is still
        // below 2 and so counts as cut, while "2" is too high. Infinity posts DIGITS here and HIGH
        // for an integer.
        const Case cases[] = {
            { "' 1 '", [] { return RunChar<ZUZ_SQL_BIT>(" 1 "); }, "", 1, "1" },
            { "'0'", [] { return RunChar<ZUZ_SQL_BIT>("0"); }, "", 1, "0" },
            { "'1.0'", [] { return RunChar<ZUZ_SQL_BIT>("1.0"); }, "", 1, "1" },
            { "'-0'", [] { return RunChar<ZUZ_SQL_BIT>("-0"); }, "", 1, "0" },
            { "'1e0'", [] { return RunChar<ZUZ_SQL_BIT>("1e0"); }, "", 1, "1" },
            { "'0.5'", [] { return RunChar<ZUZ_SQL_BIT>("0.5"); }, CUT, 1, "untouched" },
            { "'1.5'", [] { return RunChar<ZUZ_SQL_BIT>("1.5"); }, CUT, 1, "untouched" },
            { "'1.999'", [] { return RunChar<ZUZ_SQL_BIT>("1.999"); }, CUT, 1, "untouched" },
            { "'2'", [] { return RunChar<ZUZ_SQL_BIT>("2"); }, HIGH, 1, "untouched" },
            { "'2.5'", [] { return RunChar<ZUZ_SQL_BIT>("2.5"); }, HIGH, 1, "untouched" },
            { "'-0.1'", [] { return RunChar<ZUZ_SQL_BIT>("-0.1"); }, LOW, 1, "untouched" },
            { "'inf'", [] { return RunChar<ZUZ_SQL_BIT>("inf"); }, DIGITS, 1, "untouched" },
            { "''", [] { return RunChar<ZUZ_SQL_BIT>(""); }, INVALID, 1, "untouched" },
            { "'  '", [] { return RunChar<ZUZ_SQL_BIT>("  "); }, INVALID, 1, "untouched" },
            { "'x'", [] { return RunChar<ZUZ_SQL_BIT>("x"); }, INVALID, 1, "untouched" },
            { "'true'", [] { return RunChar<ZUZ_SQL_BIT>("true"); }, INVALID, 1, "untouched" },
        };
        RunTable(cases);
    }

    // Hexadecimal digits of either case are read; the value is written back
    // in upper case.
    const char* const GUID_TEXT = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    // Must keep the same digits as GUID_TEXT, since the rows compare the value read back with it.
    const char* const GUID_VALUE = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

    // Bad GUID text posts DIGITS where bad number text posts INVALID; even the empty string
    // follows this rule.
    TEST_F(CToSqlCharToNumericTest, GuidTextErrorsAreOutOfRange)
    {
        // Three forms are read: bare digits with blanks around them, braces, and the escape with
        // "guid" in lower case. Dropping the first character leaves 35, one short of a GUID. A
        // refused value also leaves the length at INCOMING_LENGTH, unlike the numbers, which
        // report their size even when they fail.
        const Case cases[] = {
            { "bare", [] { return RunChar<ZUZ_SQL_GUID>(std::string(" ") + GUID_TEXT + " "); }, "", 20, GUID_VALUE },
            { "braces", [] { return RunChar<ZUZ_SQL_GUID>(std::string("{") + GUID_TEXT + "}"); }, "", 20, GUID_VALUE },
            { "escape", [] { return RunChar<ZUZ_SQL_GUID>(std::string("{guid '") + GUID_TEXT + "'}"); }, "", 20, GUID_VALUE },
            { "escape in upper case", [] { return RunChar<ZUZ_SQL_GUID>(std::string("{GUID '") + GUID_TEXT + "'}"); }, DIGITS, INCOMING_LENGTH, "invalid" },
            { "35 characters", [] { return RunChar<ZUZ_SQL_GUID>(std::string(GUID_TEXT).substr(1)); }, DIGITS, INCOMING_LENGTH, "invalid" },
            { "empty", [] { return RunChar<ZUZ_SQL_GUID>(""); }, DIGITS, INCOMING_LENGTH, "invalid" },
        };
        RunTable(cases);
    }

    // One row for each kind of target is enough here, as the narrow tests above cover the reading
    // rules in detail.
    TEST_F(CToSqlCharToNumericTest, WideTextIsNarrowedFirst)
    {
        // The expectations are those of the same narrow text: "1.239" into NUMERIC(5,2) is cut in
        // either encoding.
        const Case cases[] = {
            { "integer", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_SINTEGER>(" -17 "); }, "", 4, "-17" },
            { "numeric", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_NUMERIC>("1.239", CharColumn<5, 2>()); }, CUT, 68, nullptr },
            { "double", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_DOUBLE>("0.5"); }, "", 8, "0.5" },
            { "real", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_REAL>("-inf"); }, "", 4, "-inf" },
            { "bit", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_BIT>("1"); }, "", 1, "1" },
            { "guid", [] { return RunText<ZUZ_C_WCHAR, ZUZ_SQL_GUID>(GUID_TEXT); }, "", 20, GUID_VALUE },
        };
        RunTable(cases);
    }

    // The low byte of the second unit is 0x31, the digit 1. If the high byte were dropped, the
    // text would read "11" and convert to an integer without complaint.
    TEST_F(CToSqlCharToNumericTest, WideTextAboveLatin1IsInvalidForEveryTarget)
    {
        // "1" then U+0131: the second unit has a non-zero high byte.
        static const char TEXT[] = { '1', 0, 0x31, 0x01 };
        // The target type is a template argument, so each target needs a functor of its own.
        CCharToNumberSqlFunctor<ZUZ_C_WCHAR, ZUZ_SQL_SINTEGER> integer;
        CCharToNumberSqlFunctor<ZUZ_C_WCHAR, ZUZ_SQL_GUID> guid;
        CCharToNumberSqlFunctor<ZUZ_C_WCHAR, ZUZ_SQL_BIT> bit;
        integer.m_encoding = guid.m_encoding = bit.m_encoding = ENC_UTF16_LE;
        // The name is qualified because googletest's Test class has a member called Run, which an
        // unqualified call inside a test body would find first. The 4 is the size in bytes of the
        // two units.
        for (const Outcome& outcome : { CToSqlNumericTest::Run<ZUZ_SQL_SINTEGER>(integer, TEXT, 4),
                                        CToSqlNumericTest::Run<ZUZ_SQL_GUID>(guid, TEXT, 4),
                                        CToSqlNumericTest::Run<ZUZ_SQL_BIT>(bit, TEXT, 4) })
        {
            // This holds for the GUID too, although its other text errors post DIGITS.
            EXPECT_EQ(INVALID, outcome.m_posted);
            // The integer and the bit report their size when narrow text is bad, but here the
            // length stays as it came in.
            EXPECT_EQ(INCOMING_LENGTH, outcome.m_length);
        }
    }
}
