/*
 * Runs tables of casts between exact numerics and the integer and floating types, in both
 * directions, and from one exact numeric type to another. A row couples a converter, a source
 * column with its input, a target column, and the expected outcome: value text, result text and
 * converted length. CheckCases takes each whole table, so a new case is normally one more row. Two
 * tests work without a table: one for the long types, whose width depends on the platform, and one
 * that calls the fitting routine directly on a single value.
 */
#include <limits>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/NumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace ExactNumericSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    // Rows with an exact target expect the size of the whole value type as converted length,
    // whatever the precision and scale, and also when the result is a truncation or a refusal.
    const vireo_uint32 EXACT_SIZE = sizeof(ZUZExactNumericType);

    // Precision counts all digits and scale those after the point, so NUMERIC(5,1) leaves four
    // digits before the point and NUMERIC(3,1) two. A precision below the scale is accepted here,
    // and the rows into NUMERIC(1,2) depend on that.
    Column Numeric(vireo_int32 in_precision, vireo_int32 in_scale)
    {
        return Col(ZUZ_SQL_NUMERIC, in_precision, in_scale);
    }

    // Kept apart from Numeric because the two types differ in their expected results. Exact and
    // integer sources may exceed a DECIMAL precision, as 123456 into DECIMAL(3,0) shows, while a
    // floating source is refused by it.
    Column Decimal(vireo_int32 in_precision, vireo_int32 in_scale)
    {
        return Col(ZUZ_SQL_DECIMAL, in_precision, in_scale);
    }

    // TEST_F takes its suite name from this alias, so the tests get a name of their own while
    // sharing the fixture class.
    typedef SqlToSqlConverterTest ExactNumericSqlToSqlCvtTest;

    // Extra decimals are cut toward zero, not rounded: 123.456 at scale 1 becomes 123.4. The
    // number after the result name carries the sign, and it runs opposite ways: a truncation
    // reports 1 for a positive value and 0 for a negative one, while an out-of-range value reports
    // 0 for positive and 1 for negative.
    TEST_F(ExactNumericSqlToSqlCvtTest, ExactIntoExact)
    {
        const MakeConverter exact = Make<QIXExactNumToQIXExactNumCvt>;
        // The digits before the point decide on a refusal: 123.4 has three, which fit the four of
        // NUMERIC(5,1) but not the two of NUMERIC(3,1). Dropping zeros is no truncation, so 12.500
        // at scale 1 gives 12.5 with an empty result, and raising the scale pads, so 12.5 at scale
        // 3 gives 12.500.
        const CastCase cases[] = {
            {"123.456 to NUMERIC(5,1)", exact, Numeric(10, 3), Exact("123.456"), Numeric(5, 1),
             {"123.4", "FractionalTrunc 1", EXACT_SIZE}},
            // The precision refusal replaces the truncation.
            {"123.456 to NUMERIC(3,1)", exact, Numeric(10, 3), Exact("123.456"), Numeric(3, 1),
             {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            {"-123.456 to NUMERIC(3,1)", exact, Numeric(10, 3), Exact("-123.456"), Numeric(3, 1),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
            // DECIMAL takes any number of digits.
            {"123.456 to DECIMAL(3,1)", exact, Numeric(10, 3), Exact("123.456"), Decimal(3, 1),
             {"123.4", "FractionalTrunc 1", EXACT_SIZE}},
            {"DECIMAL -123.456 to NUMERIC(5,1)", exact, Decimal(10, 3), Exact("-123.456"),
             Numeric(5, 1), {"-123.4", "FractionalTrunc 0", EXACT_SIZE}},
            // A value cut to zero counts as positive.
            {"-0.004 to NUMERIC(5,2)", exact, Numeric(5, 3), Exact("-0.004"), Numeric(5, 2),
             {"0.00", "FractionalTrunc 1", EXACT_SIZE}},
            // ... but the precision refusal takes the source's sign.
            {"-0.004 to NUMERIC(1,2)", exact, Numeric(5, 3), Exact("-0.004"), Numeric(1, 2),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
            {"12.5 to NUMERIC(5,3)", exact, Numeric(5, 1), Exact("12.5"), Numeric(5, 3),
             {"12.500", "", EXACT_SIZE}},
            {"12.500 to NUMERIC(3,1)", exact, Numeric(5, 3), Exact("12.500"), Numeric(3, 1),
             {"12.5", "", EXACT_SIZE}},
            // A magnitude the exact type cannot hold at the target's scale.
            {"-1E130 to DECIMAL(38,10)", exact, Numeric(38, 0), Exact("-1E130"), Decimal(38, 10),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
        };
        CheckCases(cases);
    }

    // For integer targets the fraction is cut before the range is tested. So -0.5 fits an unsigned
    // char as 0, while -1.5 becomes -1 and is refused, and 18446744073709551615.9 still fits the
    // largest unsigned 64-bit value. Unlike an exact target, an integer target keeps the source's
    // sign in the truncation result even when the value is cut to 0: -0.5 reports 0, not 1.
    TEST_F(ExactNumericSqlToSqlCvtTest, ExactIntoNumbers)
    {
        // The template argument has to match the C type of the target column, and the last number
        // in a row is that type's size. FLOAT columns pair with double and 8 bytes, REAL columns
        // with float and 4. The limits are tested from both sides: -2^63 fits a signed 64-bit
        // integer, but 2^63 is one too large. 1E39 passes the largest float, about 3.4E38, and
        // 1E309 the largest double, about 1.8E308.
        const CastCase cases[] = {
            {"2.7 to SINTEGER", Make<QIXExactNumToNumCvt<int>>, Numeric(5, 1), Exact("2.7"),
             Col(ZUZ_SQL_SINTEGER), {"2", "FractionalTrunc 1", 4}},
            {"-2.7 to SINTEGER", Make<QIXExactNumToNumCvt<int>>, Numeric(5, 1), Exact("-2.7"),
             Col(ZUZ_SQL_SINTEGER), {"-2", "FractionalTrunc 0", 4}},
            {"-0.5 to UTINYINT", Make<QIXExactNumToNumCvt<unsigned char>>, Numeric(5, 1),
             Exact("-0.5"), Col(ZUZ_SQL_UTINYINT), {"0", "FractionalTrunc 0", 1}},
            {"-1.5 to UTINYINT", Make<QIXExactNumToNumCvt<unsigned char>>, Numeric(5, 1),
             Exact("-1.5"), Col(ZUZ_SQL_UTINYINT), {ANY_VALUE, "NumericValOutOfRange 1", 1}},
            // Out of range is not also a truncation.
            {"300.5 to STINYINT", Make<QIXExactNumToNumCvt<signed char>>, Numeric(5, 1),
             Exact("300.5"), Col(ZUZ_SQL_STINYINT), {ANY_VALUE, "NumericValOutOfRange 0", 1}},
            {"3.000 to SINTEGER", Make<QIXExactNumToNumCvt<int>>, Numeric(5, 3), Exact("3.000"),
             Col(ZUZ_SQL_SINTEGER), {"3", "", 4}},
            {"SBIGINT minimum", Make<QIXExactNumToNumCvt<long long>>, Numeric(19, 0),
             Exact("-9223372036854775808"), Col(ZUZ_SQL_SBIGINT), {"-9223372036854775808", "", 8}},
            {"2^63 to SBIGINT", Make<QIXExactNumToNumCvt<long long>>, Numeric(19, 0),
             Exact("9223372036854775808"), Col(ZUZ_SQL_SBIGINT),
             {ANY_VALUE, "NumericValOutOfRange 0", 8}},
            {"UBIGINT maximum", Make<QIXExactNumToNumCvt<unsigned long long>>, Numeric(20, 1),
             Exact("18446744073709551615.9"), Col(ZUZ_SQL_UBIGINT),
             {"18446744073709551615", "FractionalTrunc 1", 8}},
            {"65536 to USMALLINT", Make<QIXExactNumToNumCvt<unsigned short>>, Numeric(5, 0),
             Exact("65536"), Col(ZUZ_SQL_USMALLINT), {ANY_VALUE, "NumericValOutOfRange 0", 2}},
            // Into the floating types no fraction is reported.
            {"1.5 to REAL", Make<QIXExactNumToNumCvt<float>>, Numeric(5, 1), Exact("1.5"),
             Col(ZUZ_SQL_REAL), {"1.5", "", 4}},
            {"0.1 to DOUBLE", Make<QIXExactNumToNumCvt<double>>, Numeric(5, 1), Exact("0.1"),
             Col(ZUZ_SQL_DOUBLE), {"0.10000000000000001", "", 8}},
            {"-0.1 to FLOAT", Make<QIXExactNumToNumCvt<double>>, Numeric(5, 1), Exact("-0.1"),
             Col(ZUZ_SQL_FLOAT), {"-0.10000000000000001", "", 8}},
            {"1E39 to REAL", Make<QIXExactNumToNumCvt<float>>, Numeric(38, 0), Exact("1E39"),
             Col(ZUZ_SQL_REAL), {ANY_VALUE, "NumericValOutOfRange 0", 4}},
            {"-1E309 to DOUBLE", Make<QIXExactNumToNumCvt<double>>, Numeric(38, 0), Exact("-1E309"),
             Col(ZUZ_SQL_DOUBLE), {ANY_VALUE, "NumericValOutOfRange 1", 8}},
        };
        CheckCases(cases);
    }

    TEST_F(ExactNumericSqlToSqlCvtTest, NumbersIntoExact)
    {
        // Infinities and NaN have no digits to fit, so their rows expect the target to stay
        // unchanged. NaN has no meaningful sign either and gets a number of its own, 2, where
        // positive infinity reports 0 and negative infinity 1.
        const double infinity = std::numeric_limits<double>::infinity();
        // A double of 0.1 reads as 0.10000000000000001 at 17 digits, so fitting it to scale 2
        // loses a nonzero digit and reports a truncation, while 0.5 is exact in binary and reports
        // none. A float of 0.1 reads as 0.100000001 at nine digits and fits scale 9 whole. Of is
        // given its type explicitly for the narrow integers, because a plain literal such as -128
        // would be deduced as int and not match the converter's width.
        const CastCase cases[] = {
            // Integers are fitted like any exact value.
            {"SINTEGER 123456 to NUMERIC(3,0)", Make<NumToQIXExactNumCvt<int>>,
             Col(ZUZ_SQL_SINTEGER), Of(123456), Numeric(3, 0),
             {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            {"SINTEGER -123456 to NUMERIC(3,0)", Make<NumToQIXExactNumCvt<int>>,
             Col(ZUZ_SQL_SINTEGER), Of(-123456), Numeric(3, 0),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
            {"SINTEGER 123456 to NUMERIC(10,2)", Make<NumToQIXExactNumCvt<int>>,
             Col(ZUZ_SQL_SINTEGER), Of(123456), Numeric(10, 2), {"123456.00", "", EXACT_SIZE}},
            {"SINTEGER 123456 to DECIMAL(3,0)", Make<NumToQIXExactNumCvt<int>>,
             Col(ZUZ_SQL_SINTEGER), Of(123456), Decimal(3, 0), {"123456", "", EXACT_SIZE}},
            {"STINYINT minimum", Make<NumToQIXExactNumCvt<signed char>>, Col(ZUZ_SQL_STINYINT),
             Of<signed char>(-128), Numeric(3, 0), {"-128", "", EXACT_SIZE}},
            {"USMALLINT maximum", Make<NumToQIXExactNumCvt<unsigned short>>, Col(ZUZ_SQL_USMALLINT),
             Of<unsigned short>(65535), Numeric(5, 0), {"65535", "", EXACT_SIZE}},
            {"SBIGINT minimum", Make<NumToQIXExactNumCvt<long long>>, Col(ZUZ_SQL_SBIGINT),
             Of(std::numeric_limits<long long>::min()), Numeric(19, 0),
             {"-9223372036854775808", "", EXACT_SIZE}},
            {"UBIGINT maximum", Make<NumToQIXExactNumCvt<unsigned long long>>, Col(ZUZ_SQL_UBIGINT),
             Of(std::numeric_limits<unsigned long long>::max()), Numeric(20, 0),
             {"18446744073709551615", "", EXACT_SIZE}},
            {"UBIGINT maximum to NUMERIC(19,0)", Make<NumToQIXExactNumCvt<unsigned long long>>,
             Col(ZUZ_SQL_UBIGINT), Of(std::numeric_limits<unsigned long long>::max()),
             Numeric(19, 0), {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            // Approximate values: their exact value to 17 (or 9) digits.
            {"DOUBLE 0.5 to NUMERIC(10,2)", Make<NumToQIXExactNumCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Of(0.5), Numeric(10, 2), {"0.50", "", EXACT_SIZE}},
            {"DOUBLE 0.1 to NUMERIC(10,2)", Make<NumToQIXExactNumCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Of(0.1), Numeric(10, 2), {"0.10", "FractionalTrunc 1", EXACT_SIZE}},
            {"FLOAT -0.1 to NUMERIC(10,2)", Make<NumToQIXExactNumCvt<double>>, Col(ZUZ_SQL_FLOAT),
             Of(-0.1), Numeric(10, 2), {"-0.10", "FractionalTrunc 0", EXACT_SIZE}},
            {"REAL 0.1 to NUMERIC(10,9)", Make<NumToQIXExactNumCvt<float>>, Col(ZUZ_SQL_REAL),
             Of(0.1f), Numeric(10, 9), {"0.100000001", "", EXACT_SIZE}},
            // The precision test applies to DECIMAL targets too.
            {"DOUBLE 123.25 to DECIMAL(4,2)", Make<NumToQIXExactNumCvt<double>>,
             Col(ZUZ_SQL_DOUBLE),
             Of(123.25), Decimal(4, 2), {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            {"DOUBLE -0.001 to NUMERIC(1,2)", Make<NumToQIXExactNumCvt<double>>,
             Col(ZUZ_SQL_DOUBLE), Of(-0.001), Numeric(1, 2),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
            {"DOUBLE 1e300 to NUMERIC(38,0)", Make<NumToQIXExactNumCvt<double>>,
             Col(ZUZ_SQL_DOUBLE),
             Of(1e300), Numeric(38, 0), {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            {"DOUBLE -1e300 to NUMERIC(38,0)", Make<NumToQIXExactNumCvt<double>>,
             Col(ZUZ_SQL_DOUBLE), Of(-1e300), Numeric(38, 0),
             {ANY_VALUE, "NumericValOutOfRange 1", EXACT_SIZE}},
            {"DOUBLE infinity to NUMERIC(38,2)", Make<NumToQIXExactNumCvt<double>>,
             Col(ZUZ_SQL_DOUBLE), Of(infinity), Numeric(38, 2),
             {"unchanged", "NumericValOutOfRange 0", EXACT_SIZE}},
            {"REAL -infinity to NUMERIC(38,2)", Make<NumToQIXExactNumCvt<float>>, Col(ZUZ_SQL_REAL),
             Of(-std::numeric_limits<float>::infinity()), Numeric(38, 2),
             {"unchanged", "NumericValOutOfRange 1", EXACT_SIZE}},
            {"DOUBLE NaN to DECIMAL(38,2)", Make<NumToQIXExactNumCvt<double>>, Col(ZUZ_SQL_DOUBLE),
             Of(std::numeric_limits<double>::quiet_NaN()), Decimal(38, 2),
             {"unchanged", "NumericValOutOfRange 2", EXACT_SIZE}},
        };
        CheckCases(cases);
    }

    // The members that no table cell creates read a long of its own width.
    TEST_F(ExactNumericSqlToSqlCvtTest, LongMembersReadTheirOwnWidth)
    {
        // The extreme values use the full width of long, so a converter that read fewer bytes
        // would give another number.
        const long lowest = std::numeric_limits<long>::min();
        // long has 4 bytes on some platforms and 8 on others, so the column type follows
        // sizeof(long). A fixed type would disagree with the width of the input on one of them.
        const Column integer = Col((8 == sizeof(long)) ? ZUZ_SQL_SBIGINT : ZUZ_SQL_SINTEGER);
        const Column unsignedInteger =
            Col((8 == sizeof(long)) ? ZUZ_SQL_UBIGINT : ZUZ_SQL_UINTEGER);
        // The expected text is computed with std::to_string, so it holds for either width, and 38
        // digits leave room for the 20 of the largest 64-bit value. The parentheses around Outcome
        // are needed: without them the preprocessor would split the macro's arguments at the
        // commas inside the braces.
        EXPECT_EQ((Outcome{std::to_string(lowest), "", EXACT_SIZE}),
                  Run(Make<NumToQIXExactNumCvt<long>>, integer, Of(lowest), Numeric(38, 0)));
        const unsigned long highest = std::numeric_limits<unsigned long>::max();
        EXPECT_EQ((Outcome{std::to_string(highest), "", EXACT_SIZE}),
                  Run(Make<NumToQIXExactNumCvt<unsigned long>>, unsignedInteger, Of(highest),
                      Numeric(38, 0)));
    }

    // The shared fitting routine works in place, and reads nothing but the
    // target's metadata.
    TEST_F(ExactNumericSqlToSqlCvtTest, ConvertNumericFitsInPlace)
    {
        std::unique_ptr<SqlTypeMetadata> target = Create(SQL_NUMERIC);
        // Precision 4 with scale 1 leaves three digits before the point, so -12.345 is refused for
        // nothing and loses just its last two decimals.
        target->SetPrecision(4);
        target->SetScale(1);
        ZUZExactNumericType value("-12.345", true);
        // The same object is passed as the first and the third argument, so the routine may not
        // spoil digits that it still has to read. The result is handed back as a pointer that the
        // caller owns, hence the unique_ptr.
        std::unique_ptr<ConversionResult> result(
            QIXExactNumToQIXExactNumCvt::ConvertNumeric(&value, 0, &value, target.get()));
        EXPECT_EQ("FractionalTrunc 0", ResultText(result.get()));
        // Cutting goes toward zero for negative values as well: -12.345 becomes -12.3, and the
        // result checked before it carries the 0 of a negative truncation.
        EXPECT_EQ("-12.3", value.ToString(true));
    }
}
