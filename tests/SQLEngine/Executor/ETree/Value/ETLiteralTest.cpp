/*
 * Checks what ETLiteralFactory builds from a text and a type, and how those nodes, with ETNull and
 * ETDefault, answer data requests and the common node calls. Two tables drive the fixed-size
 * types: a row of the first carries its own check of the delivered value, a row of the second the
 * error that building must raise. Both go through LitRowType for the metadata and LitMake for the
 * node. Binary and character literals are read in parts, where offset and maximum size select the
 * bytes and RetrieveData returns whether more remain. Holders are often preset with a value or a
 * NULL mark, so that a leftover cannot pass for a result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IResult.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETValueLeafTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETVariableLiteral.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLeafAssertion;
using EngineTestHelpers::LeafBytes;
using EngineTestHelpers::LeafOutcome;
using EngineTestHelpers::LeafOutcomeOf;

namespace
{
    // One literal the factory builds: the type (code, signedness, and for
    // intervals the leading and fractional precisions), its text, and what
    // a request of that type must then hold.
    struct LitRow
    {
        // Used as the trace label that identifies a failing row; the statement is not executed. In
        // a refusal's inner row it stays empty because LitRefusal has its own.
        std::string m_sql;
        vireo_int16 m_sqlType;
        bool m_unsigned;
        // Second type code for LeafType, 0 for none. The ODBC 2 rows use it: SQL_DATE is paired
        // with SQL_TYPE_DATE, SQL_TIME with SQL_TYPE_TIME, SQL_TIMESTAMP with SQL_TYPE_TIMESTAMP.
        vireo_int16 m_madeAs;
        std::string m_text;
        vireo_int32 m_leading;
        vireo_int16 m_fractional;
        std::function<void(ETLiteral&, SqlData&)> m_check;
    };

    // The node is the member for T and delivers exactly in_expected, whole,
    // as false.
    template <typename T>
    std::function<void(ETLiteral&, SqlData&)> LitHolds(const T& in_expected)
    {
        // The expected value is captured by copy, since the function runs long after the table
        // row's temporary is gone. The ASSERT lines leave only this function, so the test goes on
        // to its next row after a mismatch.
        return [in_expected](ETLiteral& io_literal, SqlData& io_holder) {
            // The dynamic_cast fixes the C++ type the factory chose. An unsigned TINYINT must be
            // ETFixedLiteral<vireo_uint8>, and the vireo_int8 member would fail here even for a
            // value like 5 that both can hold.
            ASSERT_NE(nullptr, dynamic_cast<ETFixedLiteral<T>*>(&io_literal)) << typeid(io_literal).name();
            // The holder must be exactly as long as T before it is read as a T below; the node
            // itself asserts the same length in RetrieveData.
            ASSERT_EQ(sizeof(T), io_holder.GetLength());
            DataRequest request(io_holder);
            EXPECT_FALSE(io_literal.RetrieveData(request));
            EXPECT_FALSE(io_holder.IsNull());
            // Compared with ==, also for float and double. That is exact here because 1.5, 2.25
            // and 2.5 have exact binary forms.
            EXPECT_TRUE(in_expected == *static_cast<const T*>(io_holder.GetBuffer()));
        };
    }

    // Row for a type that is not an interval. Only the ODBC 2 date and time rows pass in_madeAs.
    LitRow LitMember(const std::string& in_sql, vireo_int16 in_sqlType, bool in_unsigned, const std::string& in_text,
                     std::function<void(ETLiteral&, SqlData&)> in_check, vireo_int16 in_madeAs = 0)
    {
        // The precisions 2 and 6 merely fill the row, as LitRowType applies them to interval types
        // alone.
        return { in_sql, in_sqlType, in_unsigned, in_madeAs, in_text, 2, 6, in_check };
    }

    // Interval row with both precisions spelled out. The fractional one scales the expected
    // fraction: ".5" is 500 in SECOND(2, 3), 50 in DAY TO SECOND(2), 5 in HOUR TO SECOND(1) and
    // 500000 in MINUTE TO SECOND(6).
    LitRow LitInterval(const std::string& in_sql, vireo_int16 in_sqlType, const std::string& in_text,
                       vireo_int32 in_leading, vireo_int16 in_fractional,
                       std::function<void(ETLiteral&, SqlData&)> in_check)
    {
        return { in_sql, in_sqlType, false, 0, in_text, in_leading, in_fractional, in_check };
    }

    // Single way from a row to a node for both tables. Parsing happens in this call, so a bad text
    // raises its error here and not at the first read.
    SharedPtr<ETLiteral> LitMake(const LitRow& in_row, const SqlTypeMetadata& in_type)
    {
        return SharedPtr<ETLiteral>(ETLiteralFactory::MakeNewLiteral(EngineTestHelpers::W(in_row.m_text.c_str()), in_type));
    }

    // Adds the step from a table row to its metadata to the shared leaf fixture. It is static and
    // keeps no state between tests.
    class ETLiteralTest : public EngineTestHelpers::ValueLeafTest
    {
    protected:
        static AutoPtr<SqlTypeMetadata> LitRowType(const LitRow& in_row);
    };

    AutoPtr<SqlTypeMetadata> ETLiteralTest::LitRowType(const LitRow& in_row)
    {
        AutoPtr<SqlTypeMetadata> type = LeafType(in_row.m_sqlType, in_row.m_unsigned, in_row.m_madeAs);
        if (type->IsIntervalType())
        {
            // The leading precision limits the digits of the first field and the general precision
            // serves as the fractional one. Other types keep what LeafType gave them, so a NUMERIC
            // is not cut to the row's filler of 6.
            type->SetIntervalPrecision(in_row.m_leading);
            type->SetPrecision(in_row.m_fractional);
        }
        return type;
    }

    // Covers each fixed-size type with values near its limits or of a telling shape: 255 and 65535
    // are the largest of their unsigned types, 4000000000 and 18000000000000000000 fit only
    // unsigned, and "+5" has an explicit sign. An interval's sign is kept apart from its
    // magnitude, so "-11" MONTH is expected as 11 with the negative flag true.
    std::vector<LitRow> LitMemberTable()
    {
        // Last eight bytes of the GUID in the order of its text, "9abc-def012345678"; the first
        // three groups are passed as numbers.
        const unsigned char guidTail[8] = { 0x9a, 0xbc, 0xde, 0xf0, 0x12, 0x34, 0x56, 0x78 };
        return {
            LitMember("SELECT CAST(-5 AS TINYINT)", SQL_TINYINT, false, "-5", LitHolds<vireo_int8>(-5)),
            LitMember("SELECT CAST(+5 AS UNSIGNED TINYINT)", SQL_TINYINT, true, "+5", LitHolds<vireo_uint8>(5)),
            LitMember("SELECT CAST(255 AS UNSIGNED TINYINT)", SQL_TINYINT, true, "255", LitHolds<vireo_uint8>(255)),
            LitMember("SELECT CAST(-300 AS SMALLINT)", SQL_SMALLINT, false, "-300", LitHolds<vireo_int16>(-300)),
            LitMember("SELECT CAST(65535 AS UNSIGNED SMALLINT)", SQL_SMALLINT, true, "65535",
                      LitHolds<vireo_uint16>(65535)),
            LitMember("SELECT -70000", SQL_INTEGER, false, "-70000", LitHolds<vireo_int32>(-70000)),
            LitMember("SELECT CAST(4000000000 AS UNSIGNED INTEGER)", SQL_INTEGER, true, "4000000000",
                      LitHolds<vireo_uint32>(4000000000u)),
            LitMember("SELECT -9000000000", SQL_BIGINT, false, "-9000000000",
                      LitHolds<vireo_int64>(-9000000000LL)),
            LitMember("SELECT CAST(18000000000000000000 AS UNSIGNED BIGINT)", SQL_BIGINT, true,
                      "18000000000000000000", LitHolds<vireo_uint64>(18000000000000000000ULL)),
            LitMember("SELECT CAST(1.5 AS REAL)", SQL_REAL, false, "1.5", LitHolds<float>(1.5f)),
            LitMember("SELECT CAST(2.25 AS FLOAT)", SQL_FLOAT, false, "2.25", LitHolds<double>(2.25)),
            LitMember("SELECT 2.5E0", SQL_DOUBLE, false, "2.5E0", LitHolds<double>(2.5)),
            LitMember("SELECT {d '2024-02-29'} (ODBC 2)", SQL_DATE, false, "2024-02-29",
                      LitHolds(ZUZDate(2024, 2, 29)), SQL_TYPE_DATE),
            LitMember("SELECT DATE '2024-02-29'", SQL_TYPE_DATE, false, "2024-02-29", LitHolds(ZUZDate(2024, 2, 29))),
            LitMember("SELECT {t '13:14:15'} (ODBC 2)", SQL_TIME, false, "13:14:15", LitHolds(ZUZTime(13, 14, 15, 0)),
                      SQL_TYPE_TIME),
            LitMember("SELECT TIME '13:14:15'", SQL_TYPE_TIME, false, "13:14:15", LitHolds(ZUZTime(13, 14, 15, 0))),
            LitMember("SELECT {ts '2024-02-29 13:14:15'} (ODBC 2)", SQL_TIMESTAMP, false, "2024-02-29 13:14:15",
                      LitHolds(ZUZTimestamp(2024, 2, 29, 13, 14, 15, 0)), SQL_TYPE_TIMESTAMP),
            LitMember("SELECT TIMESTAMP '2024-02-29 13:14:15'", SQL_TYPE_TIMESTAMP, false, "2024-02-29 13:14:15",
                      LitHolds(ZUZTimestamp(2024, 2, 29, 13, 14, 15, 0))),
            LitMember("SELECT {guid '12345678-1234-5678-9abc-def012345678'}", SQL_GUID, false,
                      "12345678-1234-5678-9abc-def012345678", LitHolds(ZUZGuid(0x12345678, 0x1234, 0x5678, guidTail))),
            LitMember("SELECT CAST(-12.50 AS NUMERIC)", SQL_NUMERIC, false, "-12.50",
                      [](ETLiteral& io_literal, SqlData& io_holder) {
                          // The value check accepts "-12.5" for the text "-12.50", so equality
                          // does not tell the two scales apart. The scale therefore needs its own
                          // comparison, with 2 for the two digits written.
                          LitHolds(ZUZExactNumericType(vireo_wstring(L"-12.5"), true))(io_literal, io_holder);
                          // The text's own scale, not the metadata's.
                          EXPECT_EQ(2, static_cast<const ZUZExactNumericType*>(io_holder.GetBuffer())->GetScale());
                      }),
            LitMember("SELECT CAST(3.125 AS DECIMAL)", SQL_DECIMAL, false, "3.125",
                      LitHolds(ZUZExactNumericType(vireo_wstring(L"3.125"), true))),
            LitInterval("SELECT INTERVAL '7' YEAR", SQL_INTERVAL_YEAR, "7", 2, 6,
                        LitHolds(ZUZSingleFieldInterval(7, false))),
            LitInterval("SELECT INTERVAL '-11' MONTH", SQL_INTERVAL_MONTH, "-11", 2, 6,
                        LitHolds(ZUZSingleFieldInterval(11, true))),
            LitInterval("SELECT INTERVAL '123' DAY(3)", SQL_INTERVAL_DAY, "123", 3, 6,
                        LitHolds(ZUZSingleFieldInterval(123, false))),
            LitInterval("SELECT INTERVAL '23' HOUR", SQL_INTERVAL_HOUR, "23", 2, 6,
                        LitHolds(ZUZSingleFieldInterval(23, false))),
            LitInterval("SELECT INTERVAL '59' MINUTE", SQL_INTERVAL_MINUTE, "59", 2, 6,
                        LitHolds(ZUZSingleFieldInterval(59, false))),
            LitInterval("SELECT INTERVAL '6.5' SECOND(2, 3)", SQL_INTERVAL_SECOND, "6.5", 2, 3,
                        LitHolds(ZUZSecondInterval(6, 500, false))),
            LitInterval("SELECT INTERVAL '2-03' YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH, "2-03", 2, 6,
                        LitHolds(ZUZYearMonthInterval(2, 3, false))),
            // The fractional precision 1 means nothing to DAY TO HOUR.
            LitInterval("SELECT INTERVAL '3 04' DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR, "3 04", 2, 1,
                        LitHolds(ZUZDayHourInterval(3, 4, false))),
            LitInterval("SELECT INTERVAL '3 04:05' DAY TO MINUTE", SQL_INTERVAL_DAY_TO_MINUTE, "3 04:05", 2, 6,
                        LitHolds(ZUZDayMinuteInterval(3, 4, 5, false))),
            LitInterval("SELECT INTERVAL '3 04:05:06.5' DAY TO SECOND(2)", SQL_INTERVAL_DAY_TO_SECOND, "3 04:05:06.5",
                        2, 2, LitHolds(ZUZDaySecondInterval(3, 4, 5, 6, 50, false))),
            LitInterval("SELECT INTERVAL '4:05' HOUR TO MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE, "4:05", 2, 6,
                        LitHolds(ZUZHourMinuteInterval(4, 5, false))),
            LitInterval("SELECT INTERVAL '4:05:06.5' HOUR TO SECOND(1)", SQL_INTERVAL_HOUR_TO_SECOND, "4:05:06.5", 2,
                        1, LitHolds(ZUZHourSecondInterval(4, 5, 6, 5, false))),
            LitInterval("SELECT INTERVAL '5:06.5' MINUTE TO SECOND(6)", SQL_INTERVAL_MINUTE_TO_SECOND, "5:06.5", 2, 6,
                        LitHolds(ZUZMinuteSecondInterval(5, 6, 500000, false))),
        };
    }

    // A refused literal: the error's key and parameters.
    struct LitRefusal
    {
        std::string m_sql;
        // Only the type, the text and the precisions of this row are used; its check is empty and
        // must not be called.
        LitRow m_row;
        std::string m_key;
        // Compared as a whole, in order and number. Mostly this is the refused text, but the two
        // precision errors report the limit, "2", instead.
        std::vector<std::string> m_params;
    };

    // Texts that must fail while the node is built. The cases tell neighbouring errors apart: for
    // an unsigned TINYINT, "256" is an overflow, "-1" a sign error and " 5" no number at all, so a
    // leading blank is not skipped. "123" has three digits for a leading precision of 2, though
    // the other table accepts it as DAY(3), and "6.125" has three fractional digits where 2 are
    // allowed.
    std::vector<LitRefusal> LitRefusalTable()
    {
        // An empty std::function, which would throw if called. The refusal test never gets that
        // far, since it only builds the node.
        const auto none = std::function<void(ETLiteral&, SqlData&)>();
        return {
            { "SELECT CAST(256 AS UNSIGNED TINYINT)", LitMember("", SQL_TINYINT, true, "256", none),
              "StrToNumConvFailedOverflow", { "256" } },
            { "SELECT CAST(-1 AS UNSIGNED TINYINT)", LitMember("", SQL_TINYINT, true, "-1", none),
              "StrToNumConvFailedUnsigned", { "-1" } },
            { "SELECT CAST(' 5' AS UNSIGNED TINYINT)", LitMember("", SQL_TINYINT, true, " 5", none),
              "StrToNumConvFailed", { " 5" } },
            { "SELECT CAST('x' AS DOUBLE)", LitMember("", SQL_DOUBLE, false, "x", none), "StrToNumConvFailed", { "x" } },
            // Texts of the right shape whose fields are not numbers.
            { "SELECT DATE '2024-0x-01'", LitMember("", SQL_TYPE_DATE, false, "2024-0x-01", none), "InvalidDateValue",
              { "2024-0x-01" } },
            { "SELECT TIME '13:x4:15'", LitMember("", SQL_TYPE_TIME, false, "13:x4:15", none), "InvalidTimeValue",
              { "13:x4:15" } },
            { "SELECT TIMESTAMP '2024-0x-01 13:14:15'",
              LitMember("", SQL_TYPE_TIMESTAMP, false, "2024-0x-01 13:14:15", none), "InvalidTimestampValue",
              { "2024-0x-01 13:14:15" } },
            { "SELECT {guid 'x'}", LitMember("", SQL_GUID, false, "x", none), "InvalidGuidValue", { "x" } },
            { "SELECT CAST('1.2.3' AS DECIMAL)", LitMember("", SQL_DECIMAL, false, "1.2.3", none),
              "ZUZNumericStringError", { "1.2.3", "ToString" } },
            { "SELECT INTERVAL 'x' DAY TO HOUR", LitInterval("", SQL_INTERVAL_DAY_TO_HOUR, "x", 2, 6, none),
              "InvalidDayHourIntervalValue", { "x" } },
            { "SELECT INTERVAL '123' DAY", LitInterval("", SQL_INTERVAL_DAY, "123", 2, 6, none),
              "LeadingPrecisionExceeded", { "2" } },
            { "SELECT INTERVAL '6.125' SECOND(2, 2)", LitInterval("", SQL_INTERVAL_SECOND, "6.125", 2, 2, none),
              "FractionalPrecisionExceeded", { "2" } },
        };
    }

    // Which visit operation a node called.
    class LitVisitRecorder : public ETNodeVisitor
    {
    public:
        // The overrides store a name and leave the node alone, so a test can tell which operation
        // AcceptVisitor picked.
        void VisitLiteral(ETLiteral*) override
        {
            m_visited = "VisitLiteral";
        }

        void VisitNull(ETNull*) override
        {
            m_visited = "VisitNull";
        }

        void VisitDefault(ETDefault*) override
        {
            m_visited = "VisitDefault";
        }

        void DefaultVisit(ETNode*) override
        {
            m_visited = "DefaultVisit";
        }

        // Holds the last operation called and stays empty if a node called none of them. Each node
        // gets a new recorder, so no name carries over.
        std::string m_visited;
    };

    // Five UTF-16 code units, low byte first. The zero bytes inside mean it has to be used with an
    // explicit length of 10, as a plain C string it would end after "a".
    const char LIT_UTF16[] = "a\0b\0c\0d\0\xe9\0";
}

TEST_F(ETLiteralTest, EveryMemberOfTheTableParsesItsTextOnceAndDeliversItWhole)
{
    for (const LitRow& row : LitMemberTable())
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<SqlTypeMetadata> type = LitRowType(row);
        SharedPtr<ETLiteral> literal = LitMake(row, *type);
        // Checked apart from the cast in the row's check: all instances of the template share one
        // log name, whatever their T.
        EXPECT_EQ("ETFixedLiteral", literal->GetLogString().GetAsUTF8());
        // One holder serves both checks of a row, and it is made from the same metadata as the
        // literal, which gives it the length the node demands.
        DataRequest request(*type, true);
        row.m_check(*literal, *request.GetSqlData());
        // The offset and maximum size play no part, and the value repeats.
        request.SetOffset(3);
        request.SetMaxSize(1);
        row.m_check(*literal, *request.GetSqlData());
    }
}

// No request is made here, so an error that came only with RetrieveData would leave the outcome
// without the expected key.
TEST_F(ETLiteralTest, BadTextsFailWhenTheNodeIsBuilt)
{
    for (const LitRefusal& refusal : LitRefusalTable())
    {
        SCOPED_TRACE(refusal.m_sql);
        AutoPtr<SqlTypeMetadata> type = LitRowType(refusal.m_row);
        // Just the factory call is inside the lambda; the metadata is made before it, so a failure
        // there is not mistaken for the refusal.
        const LeafOutcome outcome = LeafOutcomeOf([&] { LitMake(refusal.m_row, *type); });
        EXPECT_EQ(refusal.m_key, outcome.m_key);
        EXPECT_EQ(refusal.m_params, outcome.m_params);
    }
}

TEST_F(ETLiteralTest, ATypeWithoutALiteralIsRefusedWithItsCode)
{
    // SELECT {fn CONVERT(1, SQL_BIT)} keeps its BIT type to the tree.
    AutoPtr<SqlTypeMetadata> bit = LeafType(SQL_BIT);
    // SQL_BIT has the code -7, which is what the message shows. The text "1" would parse as a
    // number, so it is the type that is refused.
    ExpectLeafAssertion(LeafOutcomeOf([&] { ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"1"), *bit); }),
                       "MakeNewLiteral", "Invalid enum value -7");

    // A data-source type of its own, neither character nor binary.
    AutoPtr<SqlTypeMetadata> custom = LeafType(-150, false, SQL_INTEGER);
    // The message shows -150 and not the code of SQL_INTEGER: the second type given to LeafType
    // does not make the factory treat the column as an INTEGER.
    ExpectLeafAssertion(LeafOutcomeOf([&] { ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"1"), *custom); }),
                       "MakeNewLiteral", "Invalid enum value -150");
}

// With an unknown code, only the character or binary flag can choose the node. Were the SQL type
// looked at first, -150 would be refused as in the test before.
TEST_F(ETLiteralTest, TheFlagsComeBeforeTheSqlType)
{
    // A data-source type flagged as character or binary, its code unknown.
    AutoPtr<SqlTypeMetadata> text = LeafType(-150, false, SQL_VARCHAR);
    // "0a" is valid both as characters and as a pair of hexadecimal digits, so the same text can
    // be given to both types and the class of the node depends on the type alone.
    SharedPtr<ETLiteral> variable(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"0a"), *text));
    EXPECT_EQ("ETVariableLiteral", variable->GetLogString().GetAsUTF8());
    AutoPtr<SqlTypeMetadata> bytes = LeafType(-150, false, SQL_VARBINARY);
    SharedPtr<ETLiteral> binary(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"0a"), *bytes));
    EXPECT_EQ("ETBinaryLiteral", binary->GetLogString().GetAsUTF8());
}

TEST_F(ETLiteralTest, ANegativeLeadingPrecisionFailsTheCheckedCast)
{
    // SELECT INTERVAL '5' DAY over metadata whose leading precision went bad.
    AutoPtr<SqlTypeMetadata> day = LeafType(SQL_INTERVAL_DAY);
    // Replaces the precision LeafType set. The text "5" is a valid DAY value, so the failure can
    // come only from converting -1 to an unsigned type.
    day->SetIntervalPrecision(-1);
    const LeafOutcome outcome = LeafOutcomeOf([&] { ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"5"), *day); });
    EXPECT_EQ("NumberCastError", outcome.m_key);
    // The message is looked for among all parameters, which leaves their order and the others'
    // content open.
    bool named = false;
    for (const std::string& param : outcome.m_params)
    {
        named = named || ("trying to assign a negative number to an unsigned type." == param);
    }
    EXPECT_TRUE(named);
}

// Hexadecimal text is decoded when the node is built, two digits to a byte, and read by byte
// offset. One request is used throughout, so each step has to set the offset or maximum size it
// depends on.
TEST_F(ETLiteralTest, BinaryTextsDecodeEitherCaseInPieces)
{
    // SELECT X'0a', X'0A', X'', X'00112233'
    AutoPtr<SqlTypeMetadata> type = LeafType(SQL_VARBINARY);
    DataRequest request(*type, true);
    SqlData& holder = *request.GetSqlData();
    request.SetMaxSize(Vireo::RUR::IResult::RETRIEVE_ALL_DATA);
    for (const wchar_t* text : { L"0a", L"0A" })
    {
        SharedPtr<ETLiteral> literal(ETLiteralFactory::MakeNewLiteral(vireo_wstring(text), *type));
        EXPECT_FALSE(literal->RetrieveData(request));
        // The expected strings are built with a length because the binary data may hold zero
        // bytes, where a C string would end.
        EXPECT_EQ(std::string("\x0a", 1), LeafBytes(holder));
    }

    SharedPtr<ETLiteral> empty(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L""), *type));
    // The offset lies beyond the value's end. That is no error: the read delivers zero bytes,
    // reports nothing more and leaves the value not NULL, which keeps an empty binary distinct
    // from NULL.
    request.SetOffset(5);
    EXPECT_FALSE(empty->RetrieveData(request));
    EXPECT_EQ(0u, holder.GetLength());
    EXPECT_FALSE(holder.IsNull());

    SharedPtr<ETLiteral> four(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"00112233"), *type));
    // Four bytes in parts of three: offset 0 gives 00 11 22 and true for more, offset 3 gives the
    // remaining 33 and false. The caller moves the offset on; the node does not remember how far
    // it was read.
    request.SetMaxSize(3);
    request.SetOffset(0);
    EXPECT_TRUE(four->RetrieveData(request));
    EXPECT_EQ(std::string("\x00\x11\x22", 3), LeafBytes(holder));
    // The offset equals the number of bytes already delivered. The maximum size is still 3, but
    // just one byte is left.
    request.SetOffset(3);
    EXPECT_FALSE(four->RetrieveData(request));
    EXPECT_EQ(std::string("\x33", 1), LeafBytes(holder));
}

TEST_F(ETLiteralTest, BadBinaryTextsAreRefused)
{
    AutoPtr<SqlTypeMetadata> type = LeafType(SQL_VARBINARY);
    // All three characters are hexadecimal digits, so only the odd length can be at fault. It is
    // an assertion, unlike the conversion error for a wrong character.
    ExpectLeafAssertion(LeafOutcomeOf([&] { ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"abc"), *type); }),
                       "ParseData", "in_hexString.GetLength() % 2 == 0");
    // The length is even here, so decoding starts and stops at "g". The error names that character
    // and not the whole text.
    const LeafOutcome bad = LeafOutcomeOf([&] { ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"0g"), *type); });
    EXPECT_EQ("RURHexToBinaryConversionInvalidCharacterError", bad.m_key);
    EXPECT_EQ(std::vector<std::string>({ "g" }), bad.m_params);
}

// Offsets and sizes count bytes of the encoding the request asks for, not characters of the
// literal. The text has five characters, which makes 10 bytes in UTF-16 and 6 in UTF-8.
TEST_F(ETLiteralTest, AVariableLiteralComesInWholeCodeUnitsOfTheRequestsEncoding)
{
    // SELECT N'abcdé' read by a UTF-16LE reader 4 bytes at a time.
    AutoPtr<SqlTypeMetadata> wide = LeafType(SQL_WVARCHAR);
    wide->SetEncoding(ENC_UTF16_LE);
    SharedPtr<ETLiteral> literal(ETLiteralFactory::MakeNewLiteral(EngineTestHelpers::W("abcd\xc3\xa9"), *wide));
    DataRequest request(*wide, true);
    SqlData& holder = *request.GetSqlData();
    // The length is given because the string's zero bytes are part of the expected data.
    const std::string all(LIT_UTF16, 10);
    struct Piece
    {
        // Byte offset into the converted text; the pieces are independent reads and do not
        // continue one another by themselves.
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        std::string m_bytes;
        // What RetrieveData must return: true while bytes remain after the piece. From offset 8,
        // two of the 10 bytes are left, so a maximum of 4 still ends the value.
        bool m_more;
    };
    const Piece pieces[] = {
        { 0, 4, all.substr(0, 4), true },
        { 4, 4, all.substr(4, 4), true },
        { 8, 4, all.substr(8, 2), false },
        // A part never ends inside a code unit.
        { 0, 3, all.substr(0, 2), true },
        { 0, Vireo::RUR::IResult::RETRIEVE_ALL_DATA, all, false },
    };
    // The maximum of 3 is rounded down to the two bytes of one code unit. A reader therefore has
    // to advance by the length it received and not by the size it asked for.
    for (const Piece& piece : pieces)
    {
        SCOPED_TRACE(std::to_string(piece.m_offset) + "/" + std::to_string(piece.m_maxSize));
        request.SetOffset(piece.m_offset);
        request.SetMaxSize(piece.m_maxSize);
        EXPECT_EQ(piece.m_more, literal->RetrieveData(request));
        EXPECT_EQ(piece.m_bytes, LeafBytes(holder));
        EXPECT_FALSE(holder.IsNull());
    }

    // The null string is NULL.
    SharedPtr<ETLiteral> null(new ETVariableLiteral(vireo_wstring()));
    // The holder was not NULL after the last piece, so the mark checked below must come from this
    // read.
    request.SetOffset(0);
    EXPECT_FALSE(null->RetrieveData(request));
    EXPECT_TRUE(holder.IsNull());

    // The same node read into UTF-8: converted per request.
    AutoPtr<SqlTypeMetadata> narrow = LeafType(SQL_VARCHAR);
    // Only the request changes. The node was made from UTF-16 metadata, yet the bytes follow the
    // encoding of the holder it is asked to fill.
    narrow->SetEncoding(ENC_UTF8);
    DataRequest utf8(*narrow, true);
    utf8.SetMaxSize(Vireo::RUR::IResult::RETRIEVE_ALL_DATA);
    EXPECT_FALSE(literal->RetrieveData(utf8));
    EXPECT_EQ("abcd\xc3\xa9", LeafBytes(*utf8.GetSqlData()));
}

// The length check comes before the copy. A holder of 2 bytes cannot take the 4 bytes of an
// INTEGER, so without it the write would run past the buffer.
TEST_F(ETLiteralTest, AFixedLiteralRefusesAHolderOfAnotherLengthAndWritesNothing)
{
    // SELECT 70000 read into a SMALLINT holder.
    AutoPtr<SqlTypeMetadata> integer = LeafType(SQL_INTEGER);
    SharedPtr<ETLiteral> literal(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"70000"), *integer));
    AutoPtr<SqlTypeMetadata> small = LeafType(SQL_SMALLINT);
    // The holder is set to 77 before the read, so that any write into it would show afterwards.
    DataRequest request(*small, true);
    *static_cast<vireo_int16*>(request.GetSqlData()->GetBuffer()) = 77;
    ExpectLeafAssertion(LeafOutcomeOf([&] { literal->RetrieveData(request); }), "RetrieveData",
                       "io_dataRequest.GetSqlData()->GetLength() == sizeof(vireo_type)");
    // Still 77: the refusal came before the first byte was written.
    EXPECT_EQ(77, *static_cast<const vireo_int16*>(request.GetSqlData()->GetBuffer()));

    // The NULL mark is the caller's to clear.
    request.GetSqlData()->SetNull(true);
    // This holder has the right length, so the read succeeds and the NULL mark is the one thing
    // left to observe. A caller that reuses a holder after a NULL has to call SetNull(false)
    // before the read, or a delivered value still counts as NULL.
    DataRequest right(*integer, true);
    right.GetSqlData()->SetNull(true);
    EXPECT_FALSE(literal->RetrieveData(right));
    EXPECT_TRUE(right.GetSqlData()->IsNull());
}

// The two nodes use different marks: ETNull sets the holder's NULL mark, ETDefault the request's
// default mark, and neither sets the other's. That lets the receiver of an INSERT tell NULL from
// DEFAULT.
TEST_F(ETLiteralTest, NullGivesNullAndDefaultOnlyTheDefaultMark)
{
    // INSERT INTO t VALUES (NULL, DEFAULT)
    AutoPtr<SqlTypeMetadata> integer = LeafType(SQL_INTEGER);
    DataRequest request(*integer, true);
    SharedPtr<ETValueExpr> null(new ETNull());
    for (int call = 0; call < 2; ++call)
    {
        // Cleared before each call, so the second pass proves that the node sets the mark again
        // and does not depend on what the first left.
        request.GetSqlData()->SetNull(false);
        EXPECT_FALSE(null->RetrieveData(request));
        EXPECT_TRUE(request.GetSqlData()->IsNull());
        EXPECT_FALSE(request.IsDefault());
    }

    // A separate request, since the first one's holder is already NULL and would hide whether
    // ETDefault touches that mark.
    DataRequest other(*integer, true);
    *static_cast<vireo_int32*>(other.GetSqlData()->GetBuffer()) = 9;
    SharedPtr<ETValueExpr> defaulted(new ETDefault());
    EXPECT_FALSE(defaulted->RetrieveData(other));
    EXPECT_TRUE(other.IsDefault());
    EXPECT_FALSE(other.GetSqlData()->IsNull());
    // The 9 written before the read is still there, so a DEFAULT leaves the buffer's old content
    // in place and only IsDefault tells that it is no value.
    EXPECT_EQ(9, *static_cast<const vireo_int32*>(other.GetSqlData()->GetBuffer()));
}

// All five nodes are leaves without children, but they refuse GetChild differently: the literals
// with an invalid argument, ETNull and ETDefault with an invalid operation.
TEST_F(ETLiteralTest, NodeSurfaceOfTheLiteralsNullAndDefault)
{
    AutoPtr<SqlTypeMetadata> integer = LeafType(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> bytes = LeafType(SQL_VARBINARY);
    AutoPtr<SqlTypeMetadata> text = LeafType(SQL_VARCHAR);
    struct Surface
    {
        std::string m_sql;
        SharedPtr<ETValueExpr> m_node;
        ETNodeType m_type;
        std::string m_log;
        std::string m_visit;
        // GetChild: "InvalidArgument" with the file, or "InvalidOperation"
        // ("GetChild") with the file.
        bool m_refusedAsOperation;
        // Source file the error must name. The three literal classes share ETLiteral, so their
        // refusal comes from common code, while ETNull and ETDefault each name their own file.
        std::string m_file;
    };
    const Surface surfaces[] = {
        { "SELECT 1", SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"1"), *integer)),
          ET_NT_LITERAL, "ETFixedLiteral", "VisitLiteral", false, "Executor/ETree/Value/ETLiteral" },
        { "SELECT X'01'", SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"01"), *bytes)),
          ET_NT_LITERAL, "ETBinaryLiteral", "VisitLiteral", false, "Executor/ETree/Value/ETLiteral" },
        { "SELECT 'x'", SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(vireo_wstring(L"x"), *text)),
          ET_NT_LITERAL, "ETVariableLiteral", "VisitLiteral", false, "Executor/ETree/Value/ETLiteral" },
        { "SELECT NULL", SharedPtr<ETValueExpr>(new ETNull()), ET_NT_NULL, "ETNull", "VisitNull", true,
          "Executor/ETree/Value/ETNull" },
        { "INSERT INTO t VALUES (DEFAULT)", SharedPtr<ETValueExpr>(new ETDefault()), ET_NT_DEFAULT, "ETDefault",
          "VisitDefault", true, "Executor/ETree/Value/ETDefault" },
    };
    for (const Surface& surface : surfaces)
    {
        SCOPED_TRACE(surface.m_sql);
        ETValueExpr& node = *surface.m_node;
        EXPECT_EQ(surface.m_type, node.GetNodeType());
        EXPECT_EQ(surface.m_log, node.GetLogString().GetAsUTF8());
        EXPECT_EQ(0u, node.GetChildCount());
        // Index 0 is already out of range, as the child count is 0; the flag picks which of the
        // two refusals to expect.
        if (surface.m_refusedAsOperation)
        {
            ExpectInvalidOperationAt([&] { node.GetChild(0); }, "GetChild", surface.m_file);
        }
        else
        {
            ExpectInvalidArgumentAt([&] { node.GetChild(0); }, surface.m_file);
        }
        LitVisitRecorder visitor;
        node.AcceptVisitor(&visitor);
        EXPECT_EQ(surface.m_visit, visitor.m_visited);
        // A null visitor must fail an assertion that names the parameter, and this is checked for
        // each node class.
        ExpectLeafAssertion(LeafOutcomeOf([&] { node.AcceptVisitor(nullptr); }), "AcceptVisitor", "in_visitor");
        // Always open; Open, Close and Reset change nothing.
        EXPECT_TRUE(node.IsOpen());
        // Close comes after Open and is followed by Reset before the state is read again, so a
        // node that kept an open flag would be caught by the last check.
        node.Open();
        node.Close();
        node.Reset();
        EXPECT_TRUE(node.IsOpen());
    }
}
