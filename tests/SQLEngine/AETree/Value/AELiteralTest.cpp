/*
 * Exercises the constant nodes: literals, interval literals, NULL and DEFAULT. A literal is built
 * from a kind, its source text and flags for wide and unsigned, and from these it works out its
 * SQL type, the kind it reports and the text without quotes or prefix. Most tests are tables of
 * such inputs with the expected outcome, followed by the inputs that must be refused. Retyping
 * changes type and kind but not the text. NULL has a fixed type, while DEFAULT has none until its
 * target's type is set.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    class AELiteralTest : public AEValueFixture
    {
    };

    // One literal and what it should report. The mark -1 for a value that is not compared applies
    // to precision and scale as well as to length. m_kind is what the constructor is given, and
    // m_reportedKind is what the literal answers afterwards.
    struct LiteralRow
    {
        const char* m_name;
        PSLiteralType m_kind;
        const char* m_text;
        bool m_wide;
        bool m_unsigned;
        vireo_int16 m_sqlType;
        // -1: not compared.
        long long m_length;
        int m_precision;
        int m_scale;
        PSLiteralType m_reportedKind;
        const char* m_value;
    };

    // Returns the message key, so that a test can tell errors of the same class apart.
    std::string KeyOf(const ErrorException& in_error)
    {
        return in_error.GetMessageKeyOrText().GetAsUTF8();
    }
}

// Lengths and scales come from the text. "1.50" has scale 2, as the trailing zero counts, while
// "1.5E2" is 150 and has scale 0. 0xABCD is four hex digits and so two bytes. A time ending in
// .500 has precision 3, but one ending in .000 has precision 0. Quotes are removed from 'abc', a
// lone quote becomes empty text, and ab' keeps its quote because it does not start with one.
TEST_F(AELiteralTest, KindAndTextChooseTheType)
{
    // The integer rows stand on both sides of each limit. Signed texts step up in type at 128 and
    // at 32768, unsigned ones at 256 and at 65536, so the same text "128" can be typed differently
    // depending on the flag.
    const LiteralRow rows[] = {
        { "signed 127", PS_LITERAL_USINT, "127", false, false, SQL_SMALLINT, -1, -1, -1, PS_LITERAL_USINT, "127" },
        { "signed 128", PS_LITERAL_USINT, "128", false, false, SQL_INTEGER, -1, -1, -1, PS_LITERAL_USINT, "128" },
        { "signed 32767", PS_LITERAL_USINT, "32767", false, false, SQL_INTEGER, -1, -1, -1, PS_LITERAL_USINT, "32767" },
        { "signed 32768", PS_LITERAL_USINT, "32768", false, false, SQL_BIGINT, -1, -1, -1, PS_LITERAL_USINT, "32768" },
        { "unsigned 255", PS_LITERAL_USINT, "255", false, true, SQL_SMALLINT, -1, -1, -1, PS_LITERAL_USINT, "255" },
        { "unsigned 256", PS_LITERAL_USINT, "256", false, true, SQL_INTEGER, -1, -1, -1, PS_LITERAL_USINT, "256" },
        { "unsigned 65535", PS_LITERAL_USINT, "65535", false, true, SQL_INTEGER, -1, -1, -1, PS_LITERAL_USINT, "65535" },
        { "unsigned 65536", PS_LITERAL_USINT, "65536", false, true, SQL_BIGINT, -1, -1, -1, PS_LITERAL_USINT, "65536" },
        { "decimal", PS_LITERAL_DECIMAL, "1.50", false, true, SQL_DECIMAL, -1, 38, 2, PS_LITERAL_DECIMAL, "1.50" },
        { "approximate as exact", PS_LITERAL_APPROXNUM, "1.5E2", false, true, SQL_DECIMAL, -1, 38, 0,
          PS_LITERAL_DECIMAL, "1.5E2" },
        { "character, wide", PS_LITERAL_CHARSTR, "'abc'", true, true, SQL_WCHAR, 3, -1, -1, PS_LITERAL_CHARSTR, "abc" },
        { "character, UTF-8", PS_LITERAL_CHARSTR, "'h\xC3\xA9\xC3\xA9'", false, true, SQL_CHAR, 5, -1, -1,
          PS_LITERAL_CHARSTR, "h\xC3\xA9\xC3\xA9" },
        { "empty quoted", PS_LITERAL_CHARSTR, "''", false, true, SQL_CHAR, 0, -1, -1, PS_LITERAL_CHARSTR, "" },
        { "one quote", PS_LITERAL_CHARSTR, "'", false, true, SQL_CHAR, 0, -1, -1, PS_LITERAL_CHARSTR, "" },
        { "unquoted stays", PS_LITERAL_CHARSTR, "ab'", false, true, SQL_CHAR, 3, -1, -1, PS_LITERAL_CHARSTR, "ab'" },
        { "type keyword", PS_LITERAL_DATATYPE, "INTEGER", false, true, SQL_CHAR, 7, -1, -1, PS_LITERAL_CHARSTR,
          "INTEGER" },
        { "binary", PS_LITERAL_BINARY, "0xABCD", false, true, SQL_BINARY, 2, -1, -1, PS_LITERAL_BINARY, "ABCD" },
        { "date", PS_LITERAL_DATE, "'2021-01-02'", false, true, SQL_TYPE_DATE, -1, -1, -1, PS_LITERAL_DATE,
          "2021-01-02" },
        { "time with fraction", PS_LITERAL_TIME, "'10:11:12.500'", false, true, SQL_TYPE_TIME, -1, 3, -1,
          PS_LITERAL_TIME, "10:11:12.500" },
        { "time, zero fraction", PS_LITERAL_TIME, "'10:11:12.000'", false, true, SQL_TYPE_TIME, -1, 0, -1,
          PS_LITERAL_TIME, "10:11:12.000" },
        { "timestamp", PS_LITERAL_TIMESTAMP, "'2021-01-01 10:00:00.12'", false, true, SQL_TYPE_TIMESTAMP, -1, 2, -1,
          PS_LITERAL_TIMESTAMP, "2021-01-01 10:00:00.12" },
        { "guid", PS_LITERAL_GUID, "'12345678-1234-1234-1234-123456789ABC'", false, true, SQL_GUID, -1, -1, -1,
          PS_LITERAL_GUID, "12345678-1234-1234-1234-123456789ABC" },
    };
    for (const LiteralRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        AELiteral literal(row.m_kind, W(row.m_text), row.m_wide, row.m_unsigned);
        const SqlTypeMetadata& type = *literal.GetMetadata();
        EXPECT_EQ(row.m_sqlType, type.GetSqlType());
        if (row.m_length >= 0)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(row.m_length), type.GetLength());
        }
        if (row.m_precision >= 0)
        {
            EXPECT_EQ(row.m_precision, type.GetPrecision());
        }
        if (row.m_scale >= 0)
        {
            EXPECT_EQ(row.m_scale, type.GetScale());
        }
        // The reported kind can differ from the one given: an approximate number is typed as
        // DECIMAL and reports the decimal kind, and a type keyword reports the character kind.
        EXPECT_EQ(row.m_reportedKind, literal.GetLiteralType());
        EXPECT_EQ(row.m_value, U8(literal.GetLiteralValue()));
        EXPECT_EQ(static_cast<RUR::RURCollatingCoercibility>(0), literal.GetCollatingCoercibility());
    }
}

// The length counts the code units of the type's encoding: a character
// outside the basic plane is two in UTF-16, four bytes in UTF-8, one in UTF-32.
TEST_F(AELiteralTest, CharacterLengthCountsTheEncodingsCodeUnits)
{
    // The flag selects the character type, and the encoding that goes with it is read from the
    // type itself.
    for (const bool wide : { true, false })
    {
        SCOPED_TRACE(wide);
        AELiteral literal(PS_LITERAL_CHARSTR, W("'a\xF0\x9D\x84\x9E'"), wide, true);
        const SqlTypeMetadata& type = *literal.GetMetadata();
        // The text is the letter a and one character of four UTF-8 bytes. That makes 1 + 4 = 5
        // units of one byte, 1 + 2 = 3 units of two bytes, or 2 units of four bytes.
        vireo_uint64 expected = 5;
        switch (EncodingInfo::GetNumBytesInCodeUnit(type.GetEncoding()))
        {
            case 2:
                expected = 3;
                break;
            case 4:
                expected = 2;
                break;
            default:
                break;
        }
        EXPECT_EQ(expected, type.GetLength());
    }
}

TEST_F(AELiteralTest, TextsThatAreNoValueOfTheirKindAreRefused)
{
    // Three hex digits do not fill whole bytes. The message carries the text as written, with its
    // prefix.
    ExpectEngineSqlError([] { AELiteral(PS_LITERAL_BINARY, W("0xABC"), false, true); }, "42000",
                         "OddNumberHexDigitsNotSupported", { "0xABC" });
    ExpectInvalidArgumentAt([] { AELiteral(PS_LITERAL_DECIMAL, W(""), false, true); }, "AETree/Value/AELiteral");
    // Some kinds are not for this class at all. An interval kind is refused here even with a
    // usable text, since AEIntervalLiteral handles those.
    ExpectInvalidArgumentAt([] { AELiteral(PS_LITERAL_FORMAT, W("x"), false, true); }, "AETree/Value/AELiteral");
    ExpectInvalidArgumentAt([] { AELiteral(PS_LITERAL_INTERVAL_DAY, W("5"), false, true); }, "AETree/Value/AELiteral");

    // The parsers' own errors pass through unchanged.
    const struct
    {
        const char* m_name;
        PSLiteralType m_kind;
        const char* m_text;
    } bad[] = {
        { "date", PS_LITERAL_DATE, "'2021-13-45'" },
        { "guid", PS_LITERAL_GUID, "'not-a-guid'" },
        { "time", PS_LITERAL_TIME, "'25:61:00'" },
        { "integer", PS_LITERAL_USINT, "12x" },
        { "exponent beyond 32767", PS_LITERAL_APPROXNUM, "1E40000" },
    };
    for (const auto& row : bad)
    {
        SCOPED_TRACE(row.m_name);
        // This only proves that something derived from ErrorException is thrown. The literal is
        // then built a second time to look at the exception object itself.
        EXPECT_THROW(AELiteral(row.m_kind, W(row.m_text), false, true), ErrorException);
        try
        {
            AELiteral(row.m_kind, W(row.m_text), false, true);
        }
        catch (const ErrorException& e)
        {
            // The cast must fail: a parser's error has to arrive as it was thrown and not wrapped
            // in the engine's SQL error class. If it was wrapped, its key is printed.
            EXPECT_EQ(nullptr, dynamic_cast<const SESqlErrorException*>(&e)) << KeyOf(e);
        }
    }
    // The exponent 40000 is beyond 32767, so the number parser itself refuses the text. That the
    // construction throws was established by the table above, and only the key is compared here.
    try
    {
        AELiteral(PS_LITERAL_APPROXNUM, W("1E40000"), false, true);
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("ZUZNumericStringError", KeyOf(e));
    }
}

TEST_F(AELiteralTest, ExactNumericOutOfRangeExceedsTheMaximumPrecision)
{
    // 140 digits are far more than the 38 a decimal literal reports as its precision. The error
    // has to quote the whole text.
    const std::string text(140, '7');
    ExpectEngineSqlError([&] { AELiteral(PS_LITERAL_DECIMAL, W(text.c_str()), false, true); }, "22003",
                         "MaxPrecisionExceeded", { text, "134" });
}

TEST_F(AELiteralTest, RetypingKeepsTheText)
{
    AELiteral stamp(PS_LITERAL_CHARSTR, W("'2021-01-01 10:00:00.12'"), false, true);
    // The quoted text was typed as characters first. Retyping reads it again as a timestamp, so
    // the two digits of .12 give precision 2, just as if it had been a timestamp from the start.
    stamp.UpdateSqlType(SQL_TYPE_TIMESTAMP);
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, stamp.GetMetadata()->GetSqlType());
    EXPECT_EQ(2, stamp.GetMetadata()->GetPrecision());
    EXPECT_EQ(PS_LITERAL_TIMESTAMP, stamp.GetLiteralType());
    EXPECT_EQ("2021-01-01 10:00:00.12", U8(stamp.GetLiteralValue()));

    AELiteral decimal(PS_LITERAL_DECIMAL, W("1.50"), false, true);
    // The address is kept to show that asking for the type the literal already has leaves its
    // metadata object in place, so pointers to it stay good.
    const SqlTypeMetadata* before = decimal.GetMetadata();
    decimal.UpdateSqlType(SQL_DECIMAL);
    EXPECT_EQ(before, decimal.GetMetadata());

    // One object passes through three types in turn. The reported kind follows each time, from
    // characters to integer, approximate and decimal, and the text "12" can still be read as each
    // of them.
    AELiteral number(PS_LITERAL_CHARSTR, W("'12'"), false, true);
    number.UpdateSqlType(SQL_INTEGER);
    EXPECT_EQ(PS_LITERAL_USINT, number.GetLiteralType());
    EXPECT_EQ("12", U8(number.GetLiteralValue()));
    number.UpdateSqlType(SQL_DOUBLE);
    EXPECT_EQ(PS_LITERAL_APPROXNUM, number.GetLiteralType());
    number.UpdateSqlType(SQL_NUMERIC);
    EXPECT_EQ(PS_LITERAL_DECIMAL, number.GetLiteralType());
    // No precision was given, so the retyped literal gets 38, the same as one built as a decimal.
    EXPECT_EQ(38, number.GetMetadata()->GetPrecision());

    AELiteral word(PS_LITERAL_CHARSTR, W("'abc'"), false, true);
    // The text is parsed for the new type, and abc is no number.
    EXPECT_THROW(word.UpdateSqlType(SQL_DECIMAL), ErrorException);
    // The scale comes before the precision in this call: 5 is the scale and 3 the precision, which
    // is why the assertion fires.
    ExpectAssertion([&] { word.UpdateSqlType(SQL_DECIMAL, 5, 3); }, "in_scale <= in_precision");
}

TEST_F(AELiteralTest, EqualityByKind)
{
    // Case matters for characters but not for GUIDs or hex digits. Approximate numbers are
    // compared as text, so 1e2 and 1E2 are unequal although they denote the same number. Equal
    // text is not enough either: 12 as an integer and 12 as a decimal differ in kind.
    const struct
    {
        const char* m_name;
        PSLiteralType m_leftKind;
        const char* m_left;
        PSLiteralType m_rightKind;
        const char* m_right;
        bool m_equal;
    } rows[] = {
        { "characters differ by case", PS_LITERAL_CHARSTR, "'abc'", PS_LITERAL_CHARSTR, "'ABC'", false },
        { "same characters", PS_LITERAL_CHARSTR, "'abc'", PS_LITERAL_CHARSTR, "'abc'", true },
        { "guids differ by case", PS_LITERAL_GUID, "'12345678-1234-1234-1234-123456789abc'", PS_LITERAL_GUID,
          "'12345678-1234-1234-1234-123456789ABC'", true },
        { "binary by case", PS_LITERAL_BINARY, "0xab", PS_LITERAL_BINARY, "0xAB", true },
        { "approximate by case", PS_LITERAL_APPROXNUM, "1e2", PS_LITERAL_APPROXNUM, "1E2", false },
        // Typed as characters, a keyword reports the character kind.
        { "type keywords as characters", PS_LITERAL_DATATYPE, "INTEGER", PS_LITERAL_DATATYPE, "INTEGER", true },
        { "kinds differ", PS_LITERAL_USINT, "12", PS_LITERAL_DECIMAL, "12", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        AELiteral left(row.m_leftKind, W(row.m_left), false, true);
        AELiteral right(row.m_rightKind, W(row.m_right), false, true);
        EXPECT_EQ(row.m_equal, left.IsEqual(&right));
    }
    AELiteral literal(PS_LITERAL_USINT, W("12"), false, true);
    AENull null;
    // Another type of node is simply unequal, while a null pointer breaks the precondition and
    // asserts.
    EXPECT_FALSE(literal.IsEqual(&null));
    ExpectAssertion([&] { literal.IsEqual(nullptr); }, "in_another");
}

TEST_F(AELiteralTest, LogStringsNameTheKind)
{
    // The text and kind are the same in both calls, and only the unsigned flag changes the
    // wording. Character text is logged without its quotes.
    EXPECT_EQ("AELiteral: 12; Unsigned Integer Literal", U8(AELiteral(PS_LITERAL_USINT, W("12"), false, true).GetLogString()));
    EXPECT_EQ("AELiteral: 12; Signed Integer Literal", U8(AELiteral(PS_LITERAL_USINT, W("12"), false, false).GetLogString()));
    EXPECT_EQ("AELiteral: abc; Character String Literal",
              U8(AELiteral(PS_LITERAL_CHARSTR, W("'abc'"), false, true).GetLogString()));
    EXPECT_EQ("AEIntervalLiteral: 5; Day Interval",
              U8(AEIntervalLiteral(PS_LITERAL_INTERVAL_DAY, W("5"), 2, 0).GetLogString()));
    EXPECT_EQ("AENull", U8(AENull().GetLogString()));
    EXPECT_EQ("AEDefault", U8(AEDefault().GetLogString()));
}

TEST_F(AELiteralTest, IntervalKindsMapToTheirSqlTypes)
{
    // Indexed by the distance of the kind from the year kind, so this list must stay in the order
    // of the interval enumerators, one entry for each. The SQL codes do not run in that order, as
    // the second kind already maps to 107, so the mapping cannot be a fixed offset.
    const vireo_int16 expected[] = { 101, 107, 102, 103, 108, 109, 110, 104, 111, 112, 105, 113, 106 };
    for (int kind = PS_LITERAL_INTERVAL_YEAR; kind <= PS_LITERAL_INTERVAL_SECOND; ++kind)
    {
        SCOPED_TRACE(kind);
        AEIntervalLiteral literal(static_cast<PSLiteralType>(kind), W("5"), 4, 2);
        EXPECT_EQ(expected[kind - PS_LITERAL_INTERVAL_YEAR], literal.GetMetadata()->GetSqlType());
        // Of the two numbers passed, 4 and 2, the first is the interval precision.
        EXPECT_EQ(4, literal.GetMetadata()->GetIntervalPrecision());
        EXPECT_EQ(static_cast<AENodeType>(42), literal.GetNodeType());
    }
    // The kind must be one of the interval kinds and the text must not be empty; either failure is
    // an invalid argument.
    ExpectInvalidArgumentAt([] { AEIntervalLiteral(PS_LITERAL_DATE, W("5"), 2, 0); }, "AETree/Value/AEIntervalLiteral");
    ExpectInvalidArgumentAt([] { AEIntervalLiteral(PS_LITERAL_INTERVAL_DAY, W(""), 2, 0); },
                            "AETree/Value/AEIntervalLiteral");
    AEIntervalLiteral day(PS_LITERAL_INTERVAL_DAY, W("5"), 2, 0);
    // A clone is equal to its source. The second comparison has the same text and precisions and
    // differs only in kind, day against hour, which is enough to make it unequal.
    EXPECT_TRUE(day.IsEqual(AutoPtr<AEIntervalLiteral>(day.Clone()).Get()));
    EXPECT_FALSE(day.IsEqual(AutoPtr<AEIntervalLiteral>(new AEIntervalLiteral(PS_LITERAL_INTERVAL_HOUR, W("5"), 2, 0)).Get()));
}

TEST_F(AELiteralTest, NullIsAOneCharacterWideStringThatIsAlwaysNull)
{
    AENull null;
    EXPECT_EQ(SQL_WCHAR, null.GetMetadata()->GetSqlType());
    EXPECT_EQ(1u, null.GetMetadata()->GetLength());
    EXPECT_TRUE(null.IsNullExpr());
    EXPECT_EQ(static_cast<AENodeType>(47), null.GetNodeType());
    EXPECT_EQ(static_cast<RUR::RURCollatingCoercibility>(0), null.GetCollatingCoercibility());
    AutoPtr<AENull> copy(null.Clone());
    // Each NULL node owns its metadata, so a clone gets an object of its own with the same type.
    // DEFAULT, tested below, shares a pointer instead.
    EXPECT_NE(null.GetMetadata(), copy->GetMetadata());
    EXPECT_EQ(SQL_WCHAR, copy->GetMetadata()->GetSqlType());
    EXPECT_TRUE(copy->IsNullExpr());
}

TEST_F(AELiteralTest, DefaultTakesItsTargetsTypeLater)
{
    AEDefault value;
    // Until a target is known there is no type to return, so the call is refused. Anything that
    // reads the type of a DEFAULT must run after SetMetadata.
    ExpectInvalidOperationAt([&] { value.GetMetadata(); }, "GetMetadata", "AETree/Value/AEDefault");
    const SqlTypeMetadata& target = *m_t->GetColumn(2)->GetMetadata();
    value.SetMetadata(target);
    // The node keeps the address and makes no copy, so the target's metadata, here owned by the
    // table's column, has to outlive it. The clone carries the same pointer and depends on the
    // same owner.
    EXPECT_EQ(&target, value.GetMetadata());
    AutoPtr<AEDefault> copy(value.Clone());
    EXPECT_EQ(&target, copy->GetMetadata());
    EXPECT_EQ(&value, value.GetAsDefault());
    EXPECT_EQ(static_cast<AENodeType>(40), value.GetNodeType());
}
