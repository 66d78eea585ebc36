#include <sqlext.h>

#include <limits>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"

namespace NumToIntervalSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    typedef SqlToSqlConverterTest NumToIntervalSqlToSqlCvtTest;

    // The converted lengths of the two target structures.
    const vireo_uint32 FIELD = 8;
    const vireo_uint32 SECONDS = 12;

    TEST_F(NumToIntervalSqlToSqlCvtTest, IntegersAndBitIntoSingleFields)
    {
        const Column day2 = IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2);
        const Column sint = Col(ZUZ_SQL_SINTEGER);
        const MakeConverter intDay = Make<NumToSingleFieldIntervalCvt<int, ZUZ_SQL_INTERVAL_DAY>>;
        const MakeConverter bitHour =
            Make<NumToSingleFieldIntervalCvt<unsigned char, ZUZ_SQL_INTERVAL_HOUR>>;
        const MakeConverter uintYear =
            Make<NumToSingleFieldIntervalCvt<unsigned int, ZUZ_SQL_INTERVAL_YEAR>>;
        const MakeConverter bigMinute =
            Make<NumToSingleFieldIntervalCvt<long long, ZUZ_SQL_INTERVAL_MINUTE>>;
        const CastCase cases[] = {
            {"SINTEGER 42", intDay, sint, Of(42), day2, {"42", "", FIELD}},
            {"SINTEGER -42", intDay, sint, Of(-42), day2, {"-42", "", FIELD}},
            {"SINTEGER 100", intDay, sint, Of(100), day2, {"unchanged", IFO_0, FIELD}},
            {"SINTEGER -100", intDay, sint, Of(-100), day2, {"unchanged", IFO_1, FIELD}},
            {"SINTEGER minimum", intDay, sint, Of(std::numeric_limits<int>::min()),
             IntervalCol(ZUZ_SQL_INTERVAL_DAY, 10), {"unchanged", IFO_1, FIELD}},
            {"BIT 1", bitHour, Col(ZUZ_SQL_BIT), Of<unsigned char>(1),
             IntervalCol(ZUZ_SQL_INTERVAL_HOUR, 2), {"1", "", FIELD}},
            {"BIT 0", bitHour, Col(ZUZ_SQL_BIT), Of<unsigned char>(0),
             IntervalCol(ZUZ_SQL_INTERVAL_HOUR, 2), {"0", "", FIELD}},
            {"BIT 0 at leading precision 0", bitHour, Col(ZUZ_SQL_BIT), Of<unsigned char>(0),
             IntervalCol(ZUZ_SQL_INTERVAL_HOUR, 0), {"unchanged", IFO_0, FIELD}},
            {"UINTEGER 999999999", uintYear, Col(ZUZ_SQL_UINTEGER), Of(999999999u),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9), {"999999999", "", FIELD}},
            {"UINTEGER 1e9 at 9", uintYear, Col(ZUZ_SQL_UINTEGER), Of(1000000000u),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9), {"unchanged", IFO_0, FIELD}},
            {"UINTEGER 1e9 at 10", uintYear, Col(ZUZ_SQL_UINTEGER), Of(1000000000u),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 10), {"unchanged", IFO_0, FIELD}},
            {"SBIGINT -1e9 at 10", bigMinute, Col(ZUZ_SQL_SBIGINT), Of(-1000000000LL),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 10), {"unchanged", IFO_1, FIELD}},
            {"SBIGINT -1e9 at 9", bigMinute, Col(ZUZ_SQL_SBIGINT), Of(-1000000000LL),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 9), {"unchanged", IFO_1, FIELD}},
            {"SBIGINT minimum", bigMinute, Col(ZUZ_SQL_SBIGINT),
             Of(std::numeric_limits<long long>::min()), IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 9),
             {"unchanged", IFO_1, FIELD}},
            {"STINYINT -128 into MONTH", Make<NumToSingleFieldIntervalCvt<signed char,
                                                                          ZUZ_SQL_INTERVAL_MONTH>>,
             Col(ZUZ_SQL_STINYINT), Of<signed char>(-128), IntervalCol(ZUZ_SQL_INTERVAL_MONTH, 3),
             {"-128", "", FIELD}},
            {"UBIGINT maximum", Make<NumToSingleFieldIntervalCvt<unsigned long long,
                                                                 ZUZ_SQL_INTERVAL_DAY>>,
             Col(ZUZ_SQL_UBIGINT), Of(std::numeric_limits<unsigned long long>::max()),
             IntervalCol(ZUZ_SQL_INTERVAL_DAY, 9), {"unchanged", IFO_0, FIELD}},
            // A NULL sets the converted length too.
            {"NULL into DAY", intDay, sint, NullInput(), day2, {"NULL", "", FIELD}},
            {"SSMALLINT 7 into SECOND", Make<NumToSecondIntervalCvt<short>>,
             Col(ZUZ_SQL_SSMALLINT), Of<short>(7), IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6),
             {"7,0", "", SECONDS}},
            {"USMALLINT 100 into SECOND(2)", Make<NumToSecondIntervalCvt<unsigned short>>,
             Col(ZUZ_SQL_USMALLINT), Of<unsigned short>(100),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), {"unchanged", IFO_0, SECONDS}},
            {"NULL into SECOND", Make<NumToSecondIntervalCvt<int>>, sint, NullInput(),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), {"NULL", "", SECONDS}},
        };
        CheckCases(cases);
    }

    TEST_F(NumToIntervalSqlToSqlCvtTest, ExactValuesIntoSingleFieldsAndSeconds)
    {
        const Column numeric = Col(ZUZ_SQL_NUMERIC, 20, 5);
        const MakeConverter hour =
            Make<NumToSingleFieldIntervalCvt<ZUZExactNumericType, ZUZ_SQL_INTERVAL_HOUR>>;
        const MakeConverter minute =
            Make<NumToSingleFieldIntervalCvt<ZUZExactNumericType, ZUZ_SQL_INTERVAL_MINUTE>>;
        const MakeConverter second = Make<NumToSecondIntervalCvt<ZUZExactNumericType>>;
        const Column hour2 = IntervalCol(ZUZ_SQL_INTERVAL_HOUR, 2);
        const CastCase cases[] = {
            {"12.5 into HOUR", hour, numeric, Exact("12.5"), hour2, {"12", TRUNC_1, FIELD}},
            {"-12.5 into HOUR", hour, numeric, Exact("-12.5"), hour2, {"-12", TRUNC_0, FIELD}},
            {"12.0 into HOUR", hour, numeric, Exact("12.0"), hour2, {"12", "", FIELD}},
            {"-0.5 into HOUR", hour, numeric, Exact("-0.5"), hour2, {"-0", TRUNC_0, FIELD}},
            // The sign is written before the range test and stays.
            {"-123 into MINUTE(2)", minute, numeric, Exact("-123"),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 2), {"-2779096485", IFO_1, FIELD}},
            {"beyond 32 bits", minute, numeric, Exact("4294967296"),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 9), {"2779096485", IFO_0, FIELD}},
            {"1e9 at leading precision 10", minute, numeric, Exact("1000000000"),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 10), {"2779096485", IFO_0, FIELD}},
            {"NULL into HOUR", hour, numeric, NullInput(), hour2, {"NULL", "", FIELD}},
            {"12.345 into SECOND p 6", second, numeric, Exact("12.345"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), {"12,345000", "", SECONDS}},
            {"12.345 into SECOND p 2", second, numeric, Exact("12.345"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2), {"12,34", TRUNC_1, SECONDS}},
            {"-12.345 into SECOND p 2", second, numeric, Exact("-12.345"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2), {"-12,34", TRUNC_0, SECONDS}},
            // A scale above p warns even when only zeros are dropped.
            {"1.50 into SECOND p 1", second, numeric, Exact("1.50"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 1), {"1,5", TRUNC_1, SECONDS}},
            {"7 into SECOND", second, numeric, Exact("7"), IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6),
             {"7,0", "", SECONDS}},
            {"0.123456789012 into SECOND p 9", second, numeric, Exact("0.123456789012"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 9), {"0,123456789", TRUNC_1, SECONDS}},
            {"0.5 into SECOND p 0", second, numeric, Exact("0.5"),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 0), {"0,0", TRUNC_1, SECONDS}},
            {"NULL into SECOND", second, numeric, NullInput(),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 6), {"NULL", "", SECONDS}},
        };
        CheckCases(cases);
    }

    TEST_F(NumToIntervalSqlToSqlCvtTest, ExactSourceIsReadOnly)
    {
        NumToSingleFieldIntervalCvt<ZUZExactNumericType, ZUZ_SQL_INTERVAL_MINUTE> converter;
        std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_NUMERIC, 10, 0));
        std::unique_ptr<Holder> target = MakeHolder(IntervalCol(ZUZ_SQL_INTERVAL_MINUTE, 2));
        Load(*source->m_data, Exact("-123"));
        EXPECT_EQ((Outcome{ANY_VALUE, IFO_1, FIELD}),
                  ConvertInto(converter, *source->m_data, *target->m_data));
        EXPECT_EQ("-123", Spell(*source->m_data));
    }

    TEST_F(NumToIntervalSqlToSqlCvtTest, ApproximateValuesIntoSingleFieldsAndSeconds)
    {
        const Column dbl = Col(ZUZ_SQL_DOUBLE);
        const Column real = Col(ZUZ_SQL_REAL);
        const MakeConverter dblDay =
            Make<ApproxNumToSingleFieldIntervalCvt<double, ZUZ_SQL_INTERVAL_DAY>>;
        const MakeConverter realYear =
            Make<ApproxNumToSingleFieldIntervalCvt<float, ZUZ_SQL_INTERVAL_YEAR>>;
        const MakeConverter dblSecond =
            Make<ApproxNumToSingleFieldIntervalCvt<double, ZUZ_SQL_INTERVAL_SECOND>>;
        const MakeConverter realSecond =
            Make<ApproxNumToSingleFieldIntervalCvt<float, ZUZ_SQL_INTERVAL_SECOND>>;
        const Column day2 = IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2);
        const Column day9 = IntervalCol(ZUZ_SQL_INTERVAL_DAY, 9);
        const double infinity = std::numeric_limits<double>::infinity();
        // The negative flag is written first; a refused value keeps the
        // sentinel's field.
        const std::string sentinelField = "2779096485";
        const CastCase cases[] = {
            {"DOUBLE 2.5", dblDay, dbl, Of(2.5), day2, {"2", TRUNC_1, FIELD}},
            {"DOUBLE -2.5", dblDay, dbl, Of(-2.5), day2, {"-2", TRUNC_0, FIELD}},
            {"DOUBLE 3.0", dblDay, dbl, Of(3.0), day2, {"3", "", FIELD}},
            {"FLOAT 100.0 at 2", dblDay, Col(ZUZ_SQL_FLOAT), Of(100.0), day2,
             {sentinelField, IFO_0, FIELD}},
            {"DOUBLE 999999999.0", dblDay, dbl, Of(999999999.0), day9, {"999999999", "", FIELD}},
            {"DOUBLE 999999999.5", dblDay, dbl, Of(999999999.5), day9,
             {sentinelField, IFO_0, FIELD}},
            {"DOUBLE -999999999.5", dblDay, dbl, Of(-999999999.5), day9,
             {"-" + sentinelField, IFO_1, FIELD}},
            {"REAL 999999936", realYear, real, Of(999999936.0f),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9), {"999999936", "", FIELD}},
            // 1e9 is not above the single's bound; its ten digits refuse it.
            {"REAL 1e9", realYear, real, Of(1e9f), IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9),
             {sentinelField, IFO_0, FIELD}},
            {"DOUBLE infinity", dblDay, dbl, Of(infinity), day9, {sentinelField, IFO_0, FIELD}},
            {"DOUBLE -infinity", dblDay, dbl, Of(-infinity), day9,
             {"-" + sentinelField, IFO_1, FIELD}},
            {"DOUBLE NaN", dblDay, dbl, Of(std::numeric_limits<double>::quiet_NaN()), day9,
             {sentinelField, IFO_0, FIELD}},
            {"REAL NaN", realYear, real, Of(std::numeric_limits<float>::quiet_NaN()),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR, 9), {sentinelField, IFO_0, FIELD}},
            {"NULL", dblDay, dbl, NullInput(), day2, {"NULL", "", FIELD}},
            {"DOUBLE 12.25 into SECOND p 2", dblSecond, dbl, Of(12.25),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2), {"12,25", "", SECONDS}},
            {"DOUBLE 12.125 into SECOND p 2", dblSecond, dbl, Of(12.125),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2), {"12,12", TRUNC_1, SECONDS}},
            {"DOUBLE -12.125 into SECOND p 2", dblSecond, dbl, Of(-12.125),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 2), {"-12,12", TRUNC_0, SECONDS}},
            {"DOUBLE 1.5 into SECOND p 0", dblSecond, dbl, Of(1.5),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 0), {"1,0", TRUNC_1, SECONDS}},
            {"DOUBLE 1.5 into SECOND p 9", dblSecond, dbl, Of(1.5),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 9), {"1,500000000", "", SECONDS}},
            {"REAL 7.75 into SECOND p 3", realSecond, real, Of(7.75f),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 3), {"7,750", "", SECONDS}},
            {"REAL 100 into SECOND(2)", realSecond, real, Of(100.0f),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 3), {"2779096485,2779096485", IFO_0, SECONDS}},
            {"NULL into SECOND", realSecond, real, NullInput(),
             IntervalCol(ZUZ_SQL_INTERVAL_SECOND, 2, 3), {"NULL", "", SECONDS}},
        };
        CheckCases(cases);
    }

    // Every number into a multi-field interval is refused, a NULL too, and
    // the target is not touched: not its NULL flag, not its length.
    TEST_F(NumToIntervalSqlToSqlCvtTest, NumbersNeverBecomeMultiFieldIntervals)
    {
        const MakeConverter multi = Make<NumToIntervalCvt>;
        const Column dayHour = IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2);
        const Outcome untouchedNull{"NULL", "IntervalFieldOverflow 2", STALE_CONVERTED_LENGTH};
        const Outcome untouchedValue{"unchanged", "IntervalFieldOverflow 2",
                                     STALE_CONVERTED_LENGTH};
        const CastCase cases[] = {
            {"SINTEGER 1", multi, Col(ZUZ_SQL_SINTEGER), Of(1), dayHour, untouchedNull},
            {"NULL SINTEGER", multi, Col(ZUZ_SQL_SINTEGER), NullInput(), dayHour, untouchedValue},
            {"BIT", multi, Col(ZUZ_SQL_BIT), Of<unsigned char>(1),
             IntervalCol(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 2), untouchedNull},
            {"DOUBLE", multi, Col(ZUZ_SQL_DOUBLE), Of(1.0),
             IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 2, 6), untouchedNull},
            {"NUMERIC", multi, Col(ZUZ_SQL_NUMERIC, 10, 2), Exact("1.25"),
             IntervalCol(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, 2, 6), untouchedNull},
        };
        CheckCases(cases);
    }

    TEST_F(NumToIntervalSqlToSqlCvtTest, WrongTypesFailTheAssertions)
    {
        SCOPED_TRACE("DOUBLE into an integer's converter");
        ExpectConvertAssertion(Make<NumToSingleFieldIntervalCvt<int, ZUZ_SQL_INTERVAL_DAY>>,
                               Col(ZUZ_SQL_DOUBLE), IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
                               "NumToSingleFieldIntervalCvt.h",
                               "in_source.GetMetadata()->IsIntegerType() || "
                               "in_source.GetMetadata()->GetZUZType() == ZUZ_C_BIT || "
                               "in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT");
        SCOPED_TRACE("SINTEGER into SECOND's converter for DATE");
        ExpectConvertAssertion(Make<NumToSecondIntervalCvt<int>>, Col(ZUZ_SQL_SINTEGER),
                               Col(ZUZ_SQL_TYPE_DATE), "NumToSecondIntervalCvt.h",
                               "in_target.GetMetadata()->IsIntervalType()");
        SCOPED_TRACE("SINTEGER into the approximate converter");
        ExpectConvertAssertion(
            Make<ApproxNumToSingleFieldIntervalCvt<double, ZUZ_SQL_INTERVAL_DAY>>,
            Col(ZUZ_SQL_SINTEGER), IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2),
            "ApproxNumToSingleFieldIntervalCvt.h",
            "in_source.GetMetadata()->IsApproximateNumericType()");
        SCOPED_TRACE("DATE into a multi-field interval");
        ExpectConvertAssertion(Make<NumToIntervalCvt>, Col(ZUZ_SQL_TYPE_DATE),
                               IntervalCol(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2), "NumToIntervalCvt.h",
                               "in_source.GetMetadata()->IsIntegerType() || "
                               "in_source.GetMetadata()->IsApproximateNumericType() || "
                               "in_source.GetMetadata()->IsExactNumericType()|| "
                               "in_source.GetMetadata()->GetSqlType() == SQL_BIT");
    }

    TEST_F(NumToIntervalSqlToSqlCvtTest, NumericStructMembersAreRefused)
    {
        struct Case
        {
            const char* m_name;
            MakeConverter m_make;
            const char* m_file;
        };
        const Case cases[] = {
            {"single field",
             Make<NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, ZUZ_SQL_INTERVAL_DAY>>,
             "TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt"},
            {"SECOND", Make<NumToSecondIntervalCvt<tagSQL_NUMERIC_STRUCT>>,
             "TypedDataWrapper/Conversions/NumToSecondIntervalCvt"},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            std::unique_ptr<ISqlToSqlConverter> converter = row.m_make();
            std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_NUMERIC, 10, 0));
            std::unique_ptr<Holder> target = MakeHolder(IntervalCol(ZUZ_SQL_INTERVAL_DAY, 2));
            try
            {
                converter->Convert(*source->m_data, *target->m_data);
                ADD_FAILURE() << "accepted";
            }
            catch (const InvalidOperationException& e)
            {
                ASSERT_EQ(3u, e.GetMessageParams().size());
                EXPECT_EQ("Convert", e.GetMessageParams()[0].GetAsUTF8());
                EXPECT_EQ(row.m_file, e.GetMessageParams()[1].GetAsUTF8());
            }
        }
    }
}
