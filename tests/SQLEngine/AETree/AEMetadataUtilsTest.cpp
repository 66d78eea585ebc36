/*
 * Checks how the type, precision, scale, length, column attributes and collation of a result are
 * derived from its operands by the static functions of AEMetadataUtils. The cases run from plain
 * arithmetic on precision and scale, through the types of comparisons and set operations, up to
 * result columns, where a coercion handler is asked for the type and then for the column metadata.
 * Operands come from the fixture's helpers, as bare types or as columns of its catalog tables T
 * and U. Tables of rows drive many of the checks, and SCOPED_TRACE names the row that failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;
using Vireo::RUR::RURColumnMetadata;

namespace
{
    class AEMetadataUtilsTest : public AECatalogFixture
    {
    protected:
        // Looks the handler up through the engine's context at each call, so a test that wants
        // another handler installs it first. The pointer is dereferenced at once, so the provider
        // must have a handler.
        ICoercionHandler& Handler()
        {
            return *m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
        }
    };

    // The largest signed 64-bit value. Octet lengths stop here instead of growing into the sign
    // bit or wrapping.
    const vireo_uint64 MAX_OCTETS = 0x7FFFFFFFFFFFFFFFULL;
}

TEST_F(AEMetadataUtilsTest, PrecisionAndScaleOfOperations)
{
    // Add keeps the larger scale and the larger number of whole digits, plus one digit for the
    // carry: 10 - 2 = 8 and 5 - 3 = 2 whole digits give 8 + 3 + 1 = 12 with scale 3. Multiply sums
    // the precisions plus one, 10 + 5 + 1 = 16, and the scales, 2 + 3 = 5. Past the limits, 151 is
    // cut to 134 and 40 to 37.
    const struct
    {
        const char* m_case;
        SEOperatorID m_operation;
        // Both precisions come before both scales, in the same order as the arguments of
        // CalcPrecision and CalcScale.
        vireo_int16 m_p1, m_p2, m_s1, m_s2;
        vireo_int16 m_precision, m_scale;
    } rows[] = {
        { "add", SE_OP_ADD, 10, 5, 2, 3, 12, 3 },
        { "subtract", SE_OP_SUBTRACT, 5, 10, 3, 2, 12, 3 },
        { "multiply", SE_OP_MULTIPLY, 10, 5, 2, 3, 16, 5 },
        { "multiply past both limits", SE_OP_MULTIPLY, 100, 50, 20, 20, 134, 37 },
        { "divide below 5", SE_OP_DIVIDE, 10, 3, 1, 0, 15, 6 },
        { "divide at 5", SE_OP_DIVIDE, 10, 4, 1, 0, 15, 6 },
        { "divide above 5", SE_OP_DIVIDE, 10, 10, 4, 0, 21, 15 },
        { "union", SE_OP_UNION, 10, 5, 2, 4, 12, 4 },
        { "except", SE_OP_EXCEPT, 10, 5, 2, 4, 12, 4 },
        { "intersect over the limit", SE_OP_INTERSECT, 134, 134, 0, 40, 134, 37 },
    };
    // The divide rows follow a scale of s1 + p2 + 1, but at least 6, and a precision of p1 - s1 +
    // s2 plus that scale. With p2 = 3 the sum is 5 and is raised to 6, with p2 = 4 it is exactly
    // 6, and the last divide row gives 4 + 10 + 1 = 15 and 6 + 0 + 15 = 21.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // Set operations need no carry digit: the union row has 8 whole digits and scale 4, hence
        // 12. In the intersect row 134 + 40 = 174 is cut to 134 and the scale 40 to 37, each limit
        // on its own.
        EXPECT_EQ(row.m_precision, AEMetadataUtils::CalcPrecision(row.m_operation, row.m_p1, row.m_p2, row.m_s1, row.m_s2));
        EXPECT_EQ(row.m_scale, AEMetadataUtils::CalcScale(row.m_operation, row.m_p1, row.m_p2, row.m_s1, row.m_s2));
    }
    // Both functions refuse these operators as an invalid argument instead of returning a default.
    // Comparisons have their own pair of functions, checked below.
    for (SEOperatorID operation : { SE_OP_CONCAT, SE_OP_COMPARISON, SE_OP_LIKE })
    {
        SCOPED_TRACE(operation);
        ExpectInvalidArgument([&] { AEMetadataUtils::CalcPrecision(operation, 1, 1, 0, 0); });
        ExpectInvalidArgument([&] { AEMetadataUtils::CalcScale(operation, 1, 1, 0, 0); });
    }
    // Comparisons limit exact numerics only.
    EXPECT_EQ(134, AEMetadataUtils::CalcComparePrecision(SQL_DECIMAL, 150, 10));
    EXPECT_EQ(150, AEMetadataUtils::CalcComparePrecision(SQL_DOUBLE, 150, 10));
    // Both scale calls pass 10, 12 and 3. The larger scale is 12; for NUMERIC the leading 10 holds
    // it down to 10, while DOUBLE keeps the 12.
    EXPECT_EQ(10, AEMetadataUtils::CalcCompareScale(SQL_NUMERIC, 10, 12, 3));
    EXPECT_EQ(12, AEMetadataUtils::CalcCompareScale(SQL_DOUBLE, 10, 12, 3));
}

TEST_F(AEMetadataUtilsTest, ComparisonTypes)
{
    // What the common type of a comparison must look like. The rows expect m_isUnsigned to be true
    // for character, interval and timestamp results too, so true does not by itself mean an
    // unsigned integer.
    struct Expected
    {
        vireo_int16 m_type;
        bool m_isUnsigned;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        long long m_length;   // -1: not checked
        vireo_int32 m_leading; // -1: not checked
    };
    const struct
    {
        const char* m_case;
        // Operand text for the fixture's Value: a quoted literal or a qualified column.
        const char* m_left;
        const char* m_right;
        Expected m_expected;
    } rows[] = {
        { "'abc' = id", "'abc'", "T.id",
          { SQL_INTEGER, false, 10, 0, -1, -1 } },
        // The table has no entry for an interval (left) with a character type.
        { "span = 'x'", "T.span", "'x'",
          { SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, -1, 9 } },
        { "name = id", "T.name", "T.id",
          { SQL_INTEGER, false, 10, 0, -1, -1 } },
        { "uid = uid", "T.uid", "U.uid",
          { SQL_INTEGER, true, 10, 0, -1, -1 } },
        { "uid = id", "T.uid", "T.id",
          { SQL_BIGINT, false, 10, 0, -1, -1 } },
        { "amount = amount", "T.amount", "U.amount",
          { SQL_DECIMAL, false, 10, 4, -1, -1 } },
        { "code = code", "T.code", "U.code",
          { SQL_CHAR, true, 0, 0, 20, -1 } },
        { "span = span, same leading field", "T.span", "U.span",
          { SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, -1, 5 } },
        { "span = hours", "U.span", "T.hours",
          { SQL_INTERVAL_DAY_TO_HOUR, true, 0, 0, -1, 9 } },
        { "stamp = stamp", "T.stamp", "U.stamp",
          { SQL_TYPE_TIMESTAMP, true, 6, 0, -1, -1 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        SharedPtr<AEValueExpr> left = Value(row.m_left);
        SharedPtr<AEValueExpr> right = Value(row.m_right);
        // An unsigned with a signed INTEGER widens to a signed BIGINT, which holds the values of
        // both, yet the precision stays 10. The set operation test expects 19 for such a pair, so
        // the two paths must not be merged without care.
        AEMetadataUtils::TypePtr type = AEMetadataUtils::CoerceComparisonType(*left, *right);
        EXPECT_EQ(row.m_expected.m_type, type->GetSqlType());
        EXPECT_EQ(row.m_expected.m_isUnsigned, type->IsUnsigned());
        EXPECT_EQ(row.m_expected.m_precision, type->GetPrecision());
        EXPECT_EQ(row.m_expected.m_scale, type->GetScale());
        // The check has to come before the cast: -1 converted to unsigned would become the largest
        // 64-bit value.
        if (0 <= row.m_expected.m_length)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(row.m_expected.m_length), type->GetLength());
        }
        // Two span columns keep a leading precision of 5, while a character literal or the hours
        // column on the other side gives 9.
        if (0 <= row.m_expected.m_leading)
        {
            EXPECT_EQ(row.m_expected.m_leading, type->GetIntervalPrecision());
        }
    }

    // Precision and scale are maximised apart; DOUBLE keeps the factory's.
    AEMetadataUtils::TypePtr decimal =
        AEMetadataUtils::CoerceComparisonType(*Type(SQL_DECIMAL, 10, 2), *Type(SQL_DECIMAL, 8, 5), false, false);
    // The 10 comes from the left operand and the 5 from the right, so the result DECIMAL(10,5)
    // equals neither input.
    EXPECT_EQ(10, decimal->GetPrecision());
    EXPECT_EQ(5, decimal->GetScale());
    // The 40 and 30 of the decimal side do not reach the result once the common type is DOUBLE.
    AEMetadataUtils::TypePtr real =
        AEMetadataUtils::CoerceComparisonType(*Type(SQL_DOUBLE), *Type(SQL_DECIMAL, 40, 30), false, false);
    EXPECT_EQ(Type(SQL_DOUBLE)->GetPrecision(), real->GetPrecision());
    EXPECT_EQ(Type(SQL_DOUBLE)->GetScale(), real->GetScale());

    // Errors: a binary operand first; an incompatible pair, also when filling
    // the new type failed first; a type the table does not know.
    ExpectError<SESqlErrorException>(
        [&] { AEMetadataUtils::CoerceComparisonType(*Col("T.bin"), *Col("T.id")); },
        { "22018", SQL_ENGINE_ERROR, "CompareBinaryTypesNotSupported", {} });
    // A DATE and an interval have no common type. The message parameters are the two type names in
    // operand order, then the words for the kind of operation.
    ExpectError<SESqlErrorException>(
        [&] { AEMetadataUtils::CoerceComparisonType(*Col("T.day"), *Col("T.span")); },
        { "42000", SQL_ENGINE_ERROR, "IncompatibleBinaryOperandTypes",
          { TypeName(SQL_TYPE_DATE), TypeName(SQL_INTERVAL_DAY_TO_HOUR), "boolean operation" } });
    // Here the caller sees the incompatibility and not the filling failure, in contrast to the
    // DECIMAL and TIMESTAMP pair below.
    ExpectError<SESqlErrorException>(
        [&] {
            AEMetadataUtils::CoerceComparisonType(*Type(SQL_INTERVAL_SECOND, 6), *Type(SQL_VARCHAR, 20), false, true);
        },
        { "42000", SQL_ENGINE_ERROR, "IncompatibleBinaryOperandTypes",
          { TypeName(SQL_INTERVAL_SECOND), TypeName(SQL_VARCHAR), "boolean operation" } });
    // A compatible pair lets the filling error through.
    try
    {
        // The two types are comparable, but the larger precision, 38, is more than a TIMESTAMP
        // accepts, so filling the new type throws.
        AEMetadataUtils::CoerceComparisonType(*Type(SQL_DECIMAL, 38, 0), *Type(SQL_TYPE_TIMESTAMP), false, false);
        ADD_FAILURE() << "a TIMESTAMP of precision 38";
    }
    catch (const ErrorException& e)
    {
        // Catching by reference keeps the dynamic type, so the cast can show that the error was
        // not turned into an SQL error about the operands.
        EXPECT_EQ(nullptr, dynamic_cast<const SESqlErrorException*>(&e));
    }
}

TEST_F(AEMetadataUtilsTest, SetOperationTypes)
{
    const struct
    {
        const char* m_case;
        // Callables build the operands when the row runs, so a failure to build them falls under
        // that row's trace.
        std::function<AEMetadataUtils::TypePtr()> m_left;
        std::function<AEMetadataUtils::TypePtr()> m_right;
        vireo_int16 m_type;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        // -1 where the length is not checked.
        long long m_length;
    } rows[] = {
        { "VARCHAR(200) with VARCHAR(100)", [] { return Type(SQL_VARCHAR, -1, -1, 200); },
          [] { return Type(SQL_VARCHAR, -1, -1, 100); }, SQL_VARCHAR, 0, 0, 200 },
        { "VARCHAR(300) with CHAR(10)", [] { return Type(SQL_VARCHAR, -1, -1, 300); },
          [] { return Type(SQL_CHAR, -1, -1, 10); }, SQL_LONGVARCHAR, 0, 0, 300 },
        { "WCHAR(256) with WCHAR(1)", [] { return Type(SQL_WCHAR, -1, -1, 256); },
          [] { return Type(SQL_WCHAR, -1, -1, 1); }, SQL_WLONGVARCHAR, 0, 0, 256 },
        { "VARBINARY(300) with BINARY(10)", [] { return Type(SQL_VARBINARY, -1, -1, 300); },
          [] { return Type(SQL_BINARY, -1, -1, 10); }, SQL_VARBINARY, 0, 0, 300 },
        { "DECIMAL(10,2) with DECIMAL(5,4)", [] { return Type(SQL_DECIMAL, 10, 2); },
          [] { return Type(SQL_DECIMAL, 5, 4); }, SQL_DECIMAL, 12, 4, -1 },
        { "TIMESTAMP(3) with TIMESTAMP(6)", [] { return Type(SQL_TYPE_TIMESTAMP, 3); },
          [] { return Type(SQL_TYPE_TIMESTAMP, 6); }, SQL_TYPE_TIMESTAMP, 6, 0, -1 },
        { "unsigned INTEGER with INTEGER", [] { return Type(SQL_INTEGER, -1, -1, -1, true); },
          [] { return Type(SQL_INTEGER); }, SQL_BIGINT, 19, 0, -1 },
    };
    // Long character results move to the LONG type: lengths 256 and 300 do, 200 does not. Binary
    // data does not follow, as 300 stays VARBINARY. DECIMAL(10,2) with DECIMAL(5,4) keeps 8 whole
    // digits and 4 decimals, hence precision 12.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        AEMetadataUtils::TypePtr type = AEMetadataUtils::CoerceTypeMetadataSetOp(*row.m_left(), *row.m_right(), AE_LTC_UNION);
        // Null means that there is no common type. ASSERT leaves the test at this point because
        // the lines below dereference the result.
        ASSERT_FALSE(type.IsNull());
        EXPECT_EQ(row.m_type, type->GetSqlType());
        // Types other than integers may report themselves as unsigned, so the flag counts only
        // together with IsIntegerType.
        EXPECT_FALSE(type->IsUnsigned() && type->IsIntegerType());
        EXPECT_EQ(row.m_precision, type->GetPrecision());
        EXPECT_EQ(row.m_scale, type->GetScale());
        if (0 <= row.m_length)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(row.m_length), type->GetLength());
        }
    }
    // The result takes the interval type that covers both field ranges and the larger leading
    // precision, 5 against 3. For intervals the fourth argument of Type, elsewhere a length,
    // carries that precision.
    AEMetadataUtils::TypePtr interval =
        AEMetadataUtils::CoerceTypeMetadataSetOp(*Type(SQL_INTERVAL_DAY_TO_HOUR, 0, -1, 5),
                                                 *Type(SQL_INTERVAL_DAY, 0, -1, 3), AE_LTC_INTERSECT);
    EXPECT_EQ(SQL_INTERVAL_DAY_TO_HOUR, interval->GetSqlType());
    EXPECT_EQ(5, interval->GetIntervalPrecision());
    // Incompatible types give a null result and no exception, which leaves the choice of error to
    // the caller. GetMetadataColsForSetOperation, tested below, reports such a pair with the error
    // code passed to it.
    EXPECT_TRUE(AEMetadataUtils::CoerceTypeMetadataSetOp(*Type(SQL_INTEGER), *Type(SQL_TYPE_DATE), AE_LTC_EXCEPT).IsNull());
    // INTEGER with INTEGER is a valid pair, so the exception is due to the table code alone, which
    // is not one of a set operation.
    EXPECT_THROW(AEMetadataUtils::CoerceTypeMetadataSetOp(*Type(SQL_INTEGER), *Type(SQL_INTEGER), AE_LTC_PLUS),
                 std::runtime_error);
}

// A data store that reports explicit octet lengths gets them from the
// result's length: times the largest code point of the encoding for
// characters, the length itself for binary data, never past 2^63 - 1.
TEST_F(AEMetadataUtilsTest, ExplicitOctetLengths)
{
    // 2^62 still fits a signed length argument, but twice that is 2^63, one past the cap, and four
    // times is 2^64, which wraps to 0.
    const vireo_uint64 huge = 0x4000000000000000ULL;
    // 2^63 + 5, a length that is above the cap before any multiplication.
    const vireo_uint64 topBit = 0x8000000000000005ULL;
    for (bool explicitLengths : { false, true })
    {
        SCOPED_TRACE(explicitLengths);
        // Set before the coercions below, whose results are expected to follow the mode of this
        // pass.
        m_engine.GetProcessTypeFactory().m_storeOctetLengths = explicitLengths;
        AEMetadataUtils::TypePtr text = AEMetadataUtils::CoerceTypeMetadataSetOp(
            *Type(SQL_VARCHAR, -1, -1, 300), *Type(SQL_CHAR, -1, -1, 10), AE_LTC_UNION);
        AEMetadataUtils::TypePtr wide = AEMetadataUtils::CoerceTypeMetadataSetOp(
            *Type(SQL_WVARCHAR, -1, -1, static_cast<long long>(huge)), *Type(SQL_WCHAR, -1, -1, 1), AE_LTC_UNION);
        // The length is set afterwards because 2^63 + 5 has no positive value as a signed 64-bit
        // argument.
        AutoPtr<SqlTypeMetadata> topBitBinary = Type(SQL_VARBINARY);
        topBitBinary->SetLength(topBit);
        AEMetadataUtils::TypePtr binary =
            AEMetadataUtils::CoerceTypeMetadataSetOp(*topBitBinary, *Type(SQL_BINARY, -1, -1, 1), AE_LTC_UNION);
        EXPECT_EQ(explicitLengths, text->IsOctetLengthStored());
        // A stored length reserves the worst case for each character, a derived one counts code
        // units. For UTF-8 that would be 300 * 4 = 1200 against 300 * 1 = 300.
        const vireo_uint64 textUnit = explicitLengths ? EncodingInfo::GetMaxBytesInCodePoint(text->GetEncoding())
                                                      : EncodingInfo::GetNumBytesInCodeUnit(text->GetEncoding());
        EXPECT_EQ(300 * textUnit, text->GetOctetLength());
        // Derived from the length as the type has it, or stored: past the cap.
        // The product is taken without overflow: a unit of 4 bytes would wrap.
        const vireo_uint64 wideUnit = EncodingInfo::GetNumBytesInCodeUnit(wide->GetEncoding());
        // With a unit of 2 bytes, MAX_OCTETS / 2 is 2^62 - 1, which huge exceeds by one, so the
        // cap is chosen without multiplying. With a unit of 1 byte the product is huge itself and
        // stays below the cap.
        const vireo_uint64 wideOctets = (huge > MAX_OCTETS / wideUnit) ? MAX_OCTETS : huge * wideUnit;
        EXPECT_EQ(explicitLengths ? MAX_OCTETS : wideOctets, wide->GetOctetLength());
        // Binary data has no unit to multiply by, but this length is already too large and is cut
        // in both modes.
        EXPECT_EQ(MAX_OCTETS, binary->GetOctetLength());
    }
}

TEST_F(AEMetadataUtilsTest, SetOperationColumnsAskTheDataEngineFirst)
{
    // Has to come before Handler(): the cast in the next line yields null for a handler of another
    // class, and its result is dereferenced at once.
    m_engine.UseTestCoercionHandler();
    TestCoercionHandler& handler = *dynamic_cast<TestCoercionHandler*>(&Handler());
    // The tables are named l and r although their columns come from T and U; the error parameters
    // checked further down use the new names.
    std::unique_ptr<TestTable> left(new TestTable("l", { CatalogColumns("T")[0], CatalogColumns("T")[6] }));
    std::unique_ptr<TestTable> right(new TestTable("r", { CatalogColumns("U")[2], CatalogColumns("U")[5] }));
    // Columns are paired by position, and a pair that cannot be combined raises the error type
    // passed as the last argument.
    AutoPtr<Vireo::RUR::RURResultSetColumns> columns =
        AEMetadataUtils::GetMetadataColsForSetOperation(handler, *left, *right, AE_LTC_UNION, SE_ERR_INCOMP_UNION_COLUMN_TYPES);
    // The accesses to columns 0 and 1 below rely on this count, so a wrong one ends the test.
    ASSERT_EQ(2, columns->GetColumnCount());
    // id with small; name (VARCHAR(100)) with code (CHAR(20)).
    EXPECT_EQ(SQL_INTEGER, columns->GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(Vireo::RUR::RUR_NULLABLE_UNKNOWN, columns->GetColumn(0)->IsNullable());
    EXPECT_EQ(SQL_VARCHAR, columns->GetColumn(1)->GetMetadata()->GetSqlType());
    EXPECT_EQ(100u, columns->GetColumn(1)->GetMetadata()->GetLength());
    // For each pair the type is asked for first and the column metadata second, so two pairs leave
    // four calls.
    EXPECT_EQ((std::vector<std::string>{ "CoerceUnionType", "CoerceUnionColumnMetadata", "CoerceUnionType",
                                         "CoerceUnionColumnMetadata" }),
              handler.m_calls);

    // A type set here is the handler's answer for that method. VARCHAR with CHAR would not give
    // DOUBLE by itself, so the check shows that the handler's answer decides.
    handler.m_types["CoerceExceptType"] = SQL_DOUBLE;
    columns = AEMetadataUtils::GetMetadataColsForSetOperation(handler, *left, *right, AE_LTC_EXCEPT,
                                                              SE_ERR_INCOMP_EXCEPT_COLUMN_TYPES);
    EXPECT_EQ(SQL_DOUBLE, columns->GetColumn(1)->GetMetadata()->GetSqlType());

    // Incompatible columns: the caller's error with "table.column" of each.
    std::unique_ptr<TestTable> dates(new TestTable("d", { CatalogColumns("T")[10], CatalogColumns("T")[10] }));
    // The table code selects the operation and the error type selects the message, so a caller has
    // to pass two values that belong together.
    const struct
    {
        AELookupTableCode m_code;
        SESqlErrorType m_error;
        const char* m_key;
    } errors[] = {
        { AE_LTC_UNION, SE_ERR_INCOMP_UNION_COLUMN_TYPES, "IncompatibleUnionColumnTypes" },
        { AE_LTC_EXCEPT, SE_ERR_INCOMP_EXCEPT_COLUMN_TYPES, "IncompatibleExceptColumnTypes" },
        { AE_LTC_INTERSECT, SE_ERR_INCOMP_INTERSECT_COLUMN_TYPES, "IncompatibleIntersectColumnTypes" },
    };
    // Without this the handler would still answer DOUBLE for EXCEPT, and the pair of INTEGER and
    // DATE could pass as compatible in that row.
    handler.m_types.clear();
    for (const auto& row : errors)
    {
        SCOPED_TRACE(row.m_key);
        // The first pair, l.id with d.day, already fails, so the parameters name these columns and
        // not those of the second pair.
        ExpectError<SESqlErrorException>(
            [&] { AEMetadataUtils::GetMetadataColsForSetOperation(handler, *left, *dates, row.m_code, row.m_error); },
            { "42000", SQL_ENGINE_ERROR, row.m_key, { "l.id", "d.day" } });
    }
}

TEST_F(AEMetadataUtilsTest, FoldedUnionOfColumns)
{
    ICoercionHandler& handler = Handler();
    // The calls below receive raw pointers, so these holders keep the columns alive throughout the
    // test.
    SharedPtr<AEColumn> id = Col("T.id");
    SharedPtr<AEColumn> small = Col("U.small");
    SharedPtr<AEColumn> day = Col("T.day");
    AEMetadataUtils::TypePtr type;
    AutoPtr<RURColumnMetadata> column;
    // INTEGER with SMALLINT folds to INTEGER. Type and column come back through the last two
    // arguments, which start out empty.
    AEMetadataUtils::CoerceMetadataForUnion(handler, { id.Get(), small.Get() }, type, column);
    EXPECT_EQ(SQL_INTEGER, type->GetSqlType());
    EXPECT_TRUE(column->m_unnamed);
    EXPECT_EQ(Vireo::RUR::RUR_NULLABLE_UNKNOWN, column->m_nullable);

    // The first two columns still combine, and the DATE then has no common type with them. The
    // message lists the types of the three inputs as given, not the intermediate result.
    ExpectError<SESqlErrorException>(
        [&] { AEMetadataUtils::CoerceMetadataForUnion(handler, { id.Get(), small.Get(), day.Get() }, type, column); },
        { "42000", SQL_ENGINE_ERROR, "IncompatibleColumnTypes",
          { "(" + TypeName(SQL_INTEGER) + ", " + TypeName(SQL_SMALLINT) + ", " + TypeName(SQL_TYPE_DATE) + ")" } });
    // The outputs keep what they held.
    EXPECT_EQ(SQL_INTEGER, type->GetSqlType());
}

TEST_F(AEMetadataUtilsTest, ColumnAttributesMerge)
{
    using namespace Vireo::RUR;
    const struct
    {
        // NULLABLE wins over unknown, and unknown over NO_NULLS; two NO_NULLS operands keep
        // NO_NULLS.
        RURNullable m_left, m_right, m_nullable;
        // The narrower ability wins over SEARCHABLE, be it BASIC or NONE, and CHAR wins over
        // BASIC.
        RURSearchable m_leftSearch, m_rightSearch, m_searchable;
        // A read-only operand, or one of unknown updatability, displaces WRITE.
        RURUpdatable m_leftUpdate, m_rightUpdate, m_updatable;
    } rows[] = {
        { RUR_NO_NULLS, RUR_NULLABLE_UNKNOWN, RUR_NULLABLE_UNKNOWN, RUR_PRED_SEARCHABLE, RUR_PRED_BASIC, RUR_PRED_BASIC,
          RUR_WRITE, RUR_READWRITE_UNKNOWN, RUR_READWRITE_UNKNOWN },
        { RUR_NULLABLE_UNKNOWN, RUR_NULLABLE, RUR_NULLABLE, RUR_PRED_CHAR, RUR_PRED_BASIC, RUR_PRED_CHAR, RUR_WRITE,
          RUR_READ_ONLY, RUR_READ_ONLY },
        { RUR_NO_NULLS, RUR_NO_NULLS, RUR_NO_NULLS, RUR_PRED_SEARCHABLE, RUR_PRED_NONE, RUR_PRED_NONE, RUR_WRITE,
          RUR_WRITE, RUR_WRITE },
    };
    for (const auto& row : rows)
    {
        RURColumnMetadata left{ MakeCollation(COLLATION_A) };
        RURColumnMetadata right{ MakeCollation(COLLATION_A) };
        RURColumnMetadata result{ MakeCollation(COLLATION_B) };
        left.m_nullable = row.m_left;
        right.m_nullable = row.m_right;
        left.m_searchable = row.m_leftSearch;
        right.m_searchable = row.m_rightSearch;
        left.m_updatable = row.m_leftUpdate;
        right.m_updatable = row.m_rightUpdate;
        // The left operand is set case-insensitive and the right one auto-unique; the result must
        // come out true for both flags.
        left.m_caseSensitive = false;
        right.m_autoUnique = true;
        // Preset to show that this merge leaves the flag alone, whereas CoerceMetadataForUnion
        // delivers an unnamed column.
        result.m_unnamed = false;
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_ADD, SQL_INTEGER, true, left, right, result);
        EXPECT_EQ(row.m_nullable, result.m_nullable);
        EXPECT_EQ(row.m_searchable, result.m_searchable);
        EXPECT_EQ(row.m_updatable, result.m_updatable);
        EXPECT_TRUE(result.m_caseSensitive);
        EXPECT_TRUE(result.m_autoUnique);
        EXPECT_FALSE(result.m_unnamed);
    }
}

// The collation of a result by the operands' coercibilities, for equal and
// for different collations, as a comparison and as a union, also when the
// result is one of the operands.
TEST_F(AEMetadataUtilsTest, CollationMatrix)
{
    // By (left, right): the result's coercibility and whose collation, L or
    // R; "E" an error whatever the operation, "C" a conflict (an error for a
    // comparison, coercibility 3 otherwise); "=" as L when the collations are
    // equal, else the letter after it.
    const char* const MATRIX[4][4] = {
        { "0L", "1R", "2R", "C" },
        { "1L", "=E", "1L", "1L" },
        { "2L", "1R", "=C", "C" },
        { "C", "1R", "C", "C" },
    };
    for (bool differentCollations : { false, true })
    {
        // The two operations part at the cells marked C, where a comparison fails and a union goes
        // on without a collation.
        for (SEOperatorID operation : { SE_OP_COMPARISON, SE_OP_UNION })
        {
            // 0 writes to a separate object, 1 over the left operand and 2 over the right. The
            // last two would expose a function that overwrites a field of the result before it has
            // finished reading the operands.
            for (int resultIs = 0; resultIs < 3; ++resultIs)
            {
                for (int l = 0; l < 4; ++l)
                {
                    for (int r = 0; r < 4; ++r)
                    {
                        SCOPED_TRACE(std::to_string(differentCollations) + " " + std::to_string(operation) + " " +
                                     std::to_string(resultIs) + " " + std::to_string(l) + std::to_string(r));
                        RURColumnMetadata left{ MakeCollation(COLLATION_A) };
                        // The equal case uses a second identifier instead of COLLATION_A twice, so
                        // that the pointer comparison at the end can tell the left object from the
                        // right one.
                        RURColumnMetadata right{ MakeCollation(differentCollations ? COLLATION_B : COLLATION_A_AGAIN) };
                        RURColumnMetadata other{ MakeCollation(COLLATION_A) };
                        left.m_collatingCoercibility = static_cast<Vireo::RUR::RURCollatingCoercibility>(l);
                        right.m_collatingCoercibility = static_cast<Vireo::RUR::RURCollatingCoercibility>(r);
                        RURColumnMetadata& result = (0 == resultIs) ? other : ((1 == resultIs) ? left : right);
                        // Taken before the call, since the result may be one of the operands and
                        // its m_collation may then be replaced.
                        const SharedPtr<Vireo::RUR::ICollation> leftCollation = left.m_collation;
                        const SharedPtr<Vireo::RUR::ICollation> rightCollation = right.m_collation;
                        const SharedPtr<Vireo::RUR::ICollation> before = result.m_collation;

                        // Left 0 with right 2 reads 2R: coercibility 2 with the right operand's
                        // collation, whether or not the collations are equal.
                        std::string cell = MATRIX[l][r];
                        if ('=' == cell[0])
                        {
                            // Left 1 with right 1 holds =E, which becomes 1L for equal collations
                            // and E for different ones. Left 2 with right 2 holds =C and becomes
                            // 2L or C.
                            cell = differentCollations ? cell.substr(1) : std::to_string(l) + "L";
                        }
                        const bool error = ("E" == cell) || (("C" == cell) && (SE_OP_COMPARISON == operation));
                        if (error)
                        {
                            ExpectError<SESqlErrorException>(
                                [&] { AEMetadataUtils::CoerceCollationMetadata(operation, left, right, result); },
                                { "22018", SQL_ENGINE_ERROR, "IncompatibleCollations", {} });
                            continue;
                        }
                        AEMetadataUtils::CoerceCollationMetadata(operation, left, right, result);
                        if ("C" == cell)
                        {
                            // The conflict shows in the coercibility alone. The result keeps the
                            // collation object it had, so a non-null m_collation does not prove
                            // that a collation was agreed on.
                            EXPECT_EQ(AE_NO_COLLATION, result.m_collatingCoercibility);
                            EXPECT_EQ(before.Get(), result.m_collation.Get());
                            continue;
                        }
                        // Subtracting the character 0 turns the digit into its number, so 2R gives
                        // 2.
                        EXPECT_EQ(cell[0] - '0', static_cast<int>(result.m_collatingCoercibility));
                        EXPECT_EQ(('L' == cell[1]) ? leftCollation.Get() : rightCollation.Get(),
                                  result.m_collation.Get());
                    }
                }
            }
        }
    }
    RURColumnMetadata withCollation{ MakeCollation(COLLATION_A) };
    RURColumnMetadata without{ MakeCollation(COLLATION_A) };
    without.m_collation = SharedPtr<Vireo::RUR::ICollation>();
    // A missing collation is an invalid argument even for a union, which would accept a mere
    // conflict.
    ExpectInvalidArgument([&] { AEMetadataUtils::CoerceCollationMetadata(SE_OP_UNION, withCollation, without, withCollation); });
}
