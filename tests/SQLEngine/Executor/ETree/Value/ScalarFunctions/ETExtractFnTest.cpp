// EXTRACT over every source member: each field the member carries, signed
// interval fields, SECOND at the source's precision, NULL, and the refusals.
// Each case keeps the SQL it stands for over the dt table (ts TIMESTAMP(6),
// ds INTERVAL DAY TO SECOND(1), sec INTERVAL SECOND(5,3), mo INTERVAL MONTH)
// or over a literal of the source type. The field-name argument is a node
// that fails if it is ever asked for its value.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDateTimeFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExtractFn.h"
#include "Support/SQLState.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;

namespace
{
    // The source's SQL type: fractional precision p (-1 keeps the default)
    // and, for intervals, the leading precision L.
    struct ExfSource
    {
        // Must match the member type T that ExfEvaluate is instantiated with, since the row's
        // value is stored as a T under this SQL type.
        vireo_int16 m_sqlType;
        // For SECOND it decides how many fraction digits the result has: 129000000 ns gives 7.12
        // with precision 2.
        vireo_int16 m_precision;
        // Greatest number of digits in the first interval field; 0 for the date and time sources,
        // which have no such field.
        vireo_int32 m_leading;
    };

    // Builds one comparable line from an exception. "HY000 ZUZNumericOutOfRangeError 123456.789
    // Adjust", for example, is the state, the key and two parameters.
    std::string ExfErrorText(const ErrorException& in_error)
    {
        std::string text = SQLState(in_error.GetStateKey()).c_str();
        text += " " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
        for (const std::string& param : ParamsOf(in_error))
        {
            text += " " + param;
        }
        return text;
    }

    // One evaluation of ETExtractFn<T> for in_field over one row (NULL when
    // in_value is empty): the integer, the exact number as "text (scale S)",
    // "NULL", or the error as "<SQLSTATE> <key> <params>".
    template <typename T>
    std::string ExfEvaluate(SEExtractType in_field, const ExfSource& in_source, const std::optional<T>& in_value)
    {
        FnArguments arguments;
        // The field name must be argument 0 and the source argument 1, because the leading
        // precision below is set on type 1.
        Vireo::TestSqlEngine::TestScriptedValue& name = arguments.Add(FnTypeOf(SQL_CHAR), "field");
        name.AddRow("FIELD");
        Vireo::TestSqlEngine::TestScriptedValue& source =
            arguments.Add(FnTypeOf(in_source.m_sqlType, false, in_source.m_precision), "source");
        // An empty optional still needs a value to store, so a default T is put beneath the NULL
        // flag.
        AddFnRow(source, in_value.value_or(T()), !in_value.has_value());
        // The owned type behind the span: the leading precision has no
        // place in FnType.
        const_cast<SqlTypeMetadata*>(arguments.Types()[1])->SetIntervalPrecision(in_source.m_leading);
        // The field is fixed by the constructor parameter, which is why the name argument need not
        // be read. Construction and Open lie outside the try block, so a field that the source
        // lacks must be refused on retrieval, not earlier.
        ETExtractFn<T> node(arguments.Types(), arguments.List(), in_field);
        node.Open();
        // Open was call 1: the first retrieval of the name would be call 2.
        name.m_throwOnCall = 2;
        // SECOND is the one field delivered as an exact number, since it can have a fraction; the
        // others are 32-bit integers. The choice governs both the result type and how the buffer
        // is read below.
        const bool isSecond = (SE_EXTRACT_SECOND == in_field);
        AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(FnTypeOf(isSecond ? SQL_NUMERIC : SQL_INTEGER));
        DataRequest request(*result, true);
        SqlData& data = *request.GetSqlData();
        // Starts from not NULL, so a NULL found afterwards was set by the node.
        data.SetNull(false);
        std::string text;
        try
        {
            // The return value is checked only if no exception is thrown; a refusal goes straight
            // to the handler.
            EXPECT_FALSE(node.RetrieveData(request));
            // Tested before the buffer is touched, because a NULL result has no value to read.
            if (data.IsNull())
            {
                text = "NULL";
            }
            else if (isSecond)
            {
                // The cast is valid because the result type was made as SQL_NUMERIC under the same
                // isSecond condition.
                const ZUZExactNumericType& value = *static_cast<const ZUZExactNumericType*>(data.GetBuffer());
                // The declared precision is the result type's; the value
                // carries its scale.
                text = value.ToString(true) + " (scale " + std::to_string(value.GetScale()) + ")";
            }
            else
            {
                text = std::to_string(*static_cast<const vireo_int32*>(data.GetBuffer()));
            }
        }
        catch (const ErrorException& e)
        {
            // Turns a refusal into ordinary result text, so the callers compare strings in every
            // case.
            text = ExfErrorText(e);
        }
        // Both counts are checked after the handler, so they hold for refusals as well: even for a
        // field that the source lacks, the source is read once and the name not at all.
        EXPECT_EQ(0, name.m_retrievals);
        EXPECT_EQ(1, source.m_retrievals);
        return text;
    }

    // The year is signed, so -44 stands for the date literal -0044-03-15, while month and day stay
    // positive.
    ZUZDate ExfDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        ZUZDate date;
        date.Year = in_year;
        date.Month = in_month;
        date.Day = in_day;
        return date;
    }

    // All callers pass a fraction of 0, in keeping with the TIME(0) source they use.
    ZUZTime ExfTime(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second, vireo_uint32 in_fraction)
    {
        ZUZTime time;
        time.Hour = in_hour;
        time.Minute = in_minute;
        time.Second = in_second;
        time.Fraction = in_fraction;
        return time;
    }

    // Magnitude and sign are stored apart: -7 months is the value 7 with the flag set. The
    // unsigned magnitude can exceed the signed 32-bit range, which
    // FieldBeyond32BitsFailsTheNumberCast makes use of.
    ZUZSingleFieldInterval ExfSingle(vireo_uint32 in_value, bool in_isNegative)
    {
        ZUZSingleFieldInterval value;
        value.m_value = in_value;
        value.m_isNegative = in_isNegative;
        return value;
    }

    // dt's ds of the first row, -3 04:05:06.5 at precision 1.
    ZUZDaySecondInterval ExfDs()
    {
        ZUZDaySecondInterval value;
        value.m_day = 3;
        value.m_hour = 4;
        value.m_minute = 5;
        value.m_second = 6;
        // An interval fraction counts units of the last digit of its precision, so 5 at precision
        // 1 is .5. A timestamp fraction is in nanoseconds whatever the precision.
        value.m_fraction = 5;
        // One flag covers the whole interval, so each extracted field comes out negative: -3, -4,
        // -5 and -6.5.
        value.m_isNegative = true;
        return value;
    }

    // The separate sign allows a negative value of less than one second: 0 seconds with fraction 1
    // at precision 3 is -0.001.
    ZUZSecondInterval ExfSeconds(vireo_uint32 in_second, vireo_uint32 in_fraction, bool in_isNegative)
    {
        ZUZSecondInterval value;
        value.m_second = in_second;
        value.m_fraction = in_fraction;
        value.m_isNegative = in_isNegative;
        return value;
    }

    // -1-2, one year and two months under a single sign. YEAR gives -1 and MONTH gives -2.
    ZUZYearMonthInterval ExfYearMonth()
    {
        ZUZYearMonthInterval value;
        value.m_year = 1;
        value.m_month = 2;
        value.m_isNegative = true;
        return value;
    }

    // 3 04. The sign is left as the constructor sets it, and the cases expect positive fields.
    ZUZDayHourInterval ExfDayHour()
    {
        ZUZDayHourInterval value;
        value.m_day = 3;
        value.m_hour = 4;
        return value;
    }

    // -1 02:03, whose three fields differ, so a mix-up between them would show in the result.
    ZUZDayMinuteInterval ExfDayMinute()
    {
        ZUZDayMinuteInterval value;
        value.m_day = 1;
        value.m_hour = 2;
        value.m_minute = 3;
        value.m_isNegative = true;
        return value;
    }

    ZUZHourMinuteInterval ExfHourMinute()
    {
        ZUZHourMinuteInterval value;
        // The leading field of an interval does not wrap at the size of a day: 25 hours stay 25.
        value.m_hour = 25;
        value.m_minute = 59;
        return value;
    }

    // -100:01:02.250 at precision 3.
    ZUZHourSecondInterval ExfHourSecond()
    {
        ZUZHourSecondInterval value;
        value.m_hour = 100;
        value.m_minute = 1;
        value.m_second = 2;
        // Thousandths at precision 3. The result keeps its trailing zero and reads -2.250.
        value.m_fraction = 250;
        value.m_isNegative = true;
        return value;
    }

    ZUZMinuteSecondInterval ExfMinuteSecond()
    {
        ZUZMinuteSecondInterval value;
        // More than an hour, yet MINUTE must give 90, not the 30 left over after whole hours.
        value.m_minute = 90;
        value.m_second = 5;
        return value;
    }

    // Each constant lists the SQL type, the fractional precision and then the leading precision.
    const ExfSource EXF_DATE = { SQL_TYPE_DATE, -1, 0 };
    const ExfSource EXF_TIME0 = { SQL_TYPE_TIME, 0, 0 };
    // The three timestamp sources differ only in precision, which changes the digits of SECOND but
    // not the unit of the stored fraction.
    const ExfSource EXF_TS6 = { SQL_TYPE_TIMESTAMP, 6, 0 };
    const ExfSource EXF_TS2 = { SQL_TYPE_TIMESTAMP, 2, 0 };
    const ExfSource EXF_TS9 = { SQL_TYPE_TIMESTAMP, 9, 0 };
    const ExfSource EXF_DS1 = { SQL_INTERVAL_DAY_TO_SECOND, 1, 2 };
    // INTERVAL SECOND(5,3): SQL puts the leading precision first, this struct puts it last. The
    // result has room for 5 + 3 = 8 digits, so 99999.999 just fits and 123456.789, with nine, is
    // refused.
    const ExfSource EXF_SEC53 = { SQL_INTERVAL_SECOND, 3, 5 };
    const ExfSource EXF_MONTH = { SQL_INTERVAL_MONTH, 0, 2 };
    const ExfSource EXF_YEAR = { SQL_INTERVAL_YEAR, 0, 2 };
    const ExfSource EXF_YEAR_MONTH = { SQL_INTERVAL_YEAR_TO_MONTH, 0, 2 };
    const ExfSource EXF_DAY_HOUR = { SQL_INTERVAL_DAY_TO_HOUR, 0, 2 };
    const ExfSource EXF_DAY_MINUTE = { SQL_INTERVAL_DAY_TO_MINUTE, 0, 2 };
    const ExfSource EXF_HOUR_MINUTE = { SQL_INTERVAL_HOUR_TO_MINUTE, 0, 2 };
    // A leading precision of 3 is needed for the 100 hours of ExfHourSecond.
    const ExfSource EXF_HOUR_SECOND3 = { SQL_INTERVAL_HOUR_TO_SECOND, 3, 3 };
    const ExfSource EXF_MINUTE_SECOND0 = { SQL_INTERVAL_MINUTE_TO_SECOND, 0, 2 };

    // Holds one statement with the evaluation that stands for it. The results are plain text, so
    // sources of different C++ types fit in one table.
    struct ExfCase
    {
        const char* m_sql;
        // Runs only when the loop calls it, by which time the trace is set. A failed expectation
        // inside ExfEvaluate is thus reported with the SQL of its case.
        std::function<std::string()> m_run;
        const char* m_expected;
    };

    // Adds nothing to the base fixture; it gives these tests a suite name of their own.
    class ETExtractFnTest : public ValueLeafTest
    {
    };
}

TEST_F(ETExtractFnTest, FieldsOfEverySource)
{
    // Captured by reference in the cases below, which is sound because they run before this
    // function returns. The fraction 123456000 ns is .123456, exactly the six digits of
    // TIMESTAMP(6).
    const ZUZTimestamp ts6 = FnTs(2024, 5, 6, 10, 20, 7, 123456000);
    const std::vector<ExfCase> cases = {
        { "EXTRACT(YEAR FROM {d '2024-05-06'})",
          [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_YEAR, EXF_DATE, ExfDate(2024, 5, 6)); }, "2024" },
        { "EXTRACT(YEAR FROM {d '-0044-03-15'})",
          [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_YEAR, EXF_DATE, ExfDate(-44, 3, 15)); }, "-44" },
        { "EXTRACT(MONTH FROM {d '-0044-03-15'})",
          [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_MONTH, EXF_DATE, ExfDate(-44, 3, 15)); }, "3" },
        { "EXTRACT(DAY FROM {d '-0044-03-15'})",
          [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_DAY, EXF_DATE, ExfDate(-44, 3, 15)); }, "15" },
        { "EXTRACT(HOUR FROM {t '10:20:30'})",
          [] { return ExfEvaluate<ZUZTime>(SE_EXTRACT_HOUR, EXF_TIME0, ExfTime(10, 20, 30, 0)); }, "10" },
        { "EXTRACT(MINUTE FROM {t '10:20:30'})",
          [] { return ExfEvaluate<ZUZTime>(SE_EXTRACT_MINUTE, EXF_TIME0, ExfTime(10, 20, 30, 0)); }, "20" },
        { "EXTRACT(SECOND FROM {t '10:20:30'}) -- TIME(0)",
          [] { return ExfEvaluate<ZUZTime>(SE_EXTRACT_SECOND, EXF_TIME0, ExfTime(10, 20, 30, 0)); }, "30 (scale 0)" },
        { "EXTRACT(YEAR FROM ts) FROM dt -- -0044-...",
          [] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_YEAR, EXF_TS6, FnTs(-44, 3, 15, 0, 0, 0, 0)); },
          "-44" },
        { "EXTRACT(MONTH FROM ts) FROM dt", [&] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_MONTH, EXF_TS6, ts6); },
          "5" },
        { "EXTRACT(DAY FROM ts) FROM dt", [&] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_DAY, EXF_TS6, ts6); },
          "6" },
        { "EXTRACT(HOUR FROM ts) FROM dt", [&] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_HOUR, EXF_TS6, ts6); },
          "10" },
        { "EXTRACT(MINUTE FROM ts) FROM dt",
          [&] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_MINUTE, EXF_TS6, ts6); }, "20" },
        { "EXTRACT(SECOND FROM ts) FROM dt -- TIMESTAMP(6) 10:20:07.123456",
          [&] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_SECOND, EXF_TS6, ts6); }, "7.123456 (scale 6)" },
        // Digits past p are cut, never carried: 7.129 is 7.12.
        { "EXTRACT(SECOND FROM CAST(ts AS TIMESTAMP(2))) FROM dt -- 10:20:07.129",
          [] {
              // 129000000 ns is .129. At two digits the final 9 is dropped, while rounding would
              // have given 7.13.
              return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_SECOND, EXF_TS2,
                                               FnTs(2024, 5, 6, 10, 20, 7, 129000000));
          },
          "7.12 (scale 2)" },
        { "EXTRACT(SECOND FROM CAST(ts AS TIMESTAMP(9))) FROM dt -- 23:59:59.999999999",
          [] {
              // The largest fraction at full precision. Rounding it up would carry into a 60th
              // second, so all nine digits must come through unchanged.
              return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_SECOND, EXF_TS9,
                                               FnTs(2024, 12, 31, 23, 59, 59, 999999999));
          },
          "59.999999999 (scale 9)" },
        { "EXTRACT(SECOND FROM ts) FROM dt -- NULL",
          [] { return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_SECOND, EXF_TS6, std::nullopt); }, "NULL" },
        { "EXTRACT(DAY FROM ds) FROM dt -- -3 04:05:06.5",
          [] { return ExfEvaluate<ZUZDaySecondInterval>(SE_EXTRACT_DAY, EXF_DS1, ExfDs()); }, "-3" },
        { "EXTRACT(HOUR FROM ds) FROM dt",
          [] { return ExfEvaluate<ZUZDaySecondInterval>(SE_EXTRACT_HOUR, EXF_DS1, ExfDs()); }, "-4" },
        { "EXTRACT(MINUTE FROM ds) FROM dt",
          [] { return ExfEvaluate<ZUZDaySecondInterval>(SE_EXTRACT_MINUTE, EXF_DS1, ExfDs()); }, "-5" },
        { "EXTRACT(SECOND FROM ds) FROM dt",
          [] { return ExfEvaluate<ZUZDaySecondInterval>(SE_EXTRACT_SECOND, EXF_DS1, ExfDs()); }, "-6.5 (scale 1)" },
        { "EXTRACT(DAY FROM ds) FROM dt -- NULL",
          [] { return ExfEvaluate<ZUZDaySecondInterval>(SE_EXTRACT_DAY, EXF_DS1, std::nullopt); }, "NULL" },
        { "EXTRACT(SECOND FROM sec) FROM dt -- 12345.678",
          [] { return ExfEvaluate<ZUZSecondInterval>(SE_EXTRACT_SECOND, EXF_SEC53, ExfSeconds(12345, 678, false)); },
          "12345.678 (scale 3)" },
        { "EXTRACT(SECOND FROM sec) FROM dt -- -0.001",
          [] { return ExfEvaluate<ZUZSecondInterval>(SE_EXTRACT_SECOND, EXF_SEC53, ExfSeconds(0, 1, true)); },
          "-0.001 (scale 3)" },
        { "EXTRACT(SECOND FROM sec) FROM dt -- 99999.999, the eight digits of L + p",
          [] { return ExfEvaluate<ZUZSecondInterval>(SE_EXTRACT_SECOND, EXF_SEC53, ExfSeconds(99999, 999, false)); },
          "99999.999 (scale 3)" },
        // Longer than its leading precision of 5.
        { "EXTRACT(SECOND FROM sec) FROM dt -- 123456.789",
          [] { return ExfEvaluate<ZUZSecondInterval>(SE_EXTRACT_SECOND, EXF_SEC53, ExfSeconds(123456, 789, false)); },
          "HY000 ZUZNumericOutOfRangeError 123456.789 Adjust" },
        { "EXTRACT(MONTH FROM mo) FROM dt -- -7 months",
          [] { return ExfEvaluate<ZUZSingleFieldInterval>(SE_EXTRACT_MONTH, EXF_MONTH, ExfSingle(7, true)); }, "-7" },
        { "EXTRACT(YEAR FROM {INTERVAL '5' YEAR})",
          [] { return ExfEvaluate<ZUZSingleFieldInterval>(SE_EXTRACT_YEAR, EXF_YEAR, ExfSingle(5, false)); }, "5" },
        { "EXTRACT(YEAR FROM {INTERVAL '-1-2' YEAR TO MONTH})",
          [] { return ExfEvaluate<ZUZYearMonthInterval>(SE_EXTRACT_YEAR, EXF_YEAR_MONTH, ExfYearMonth()); }, "-1" },
        { "EXTRACT(MONTH FROM {INTERVAL '-1-2' YEAR TO MONTH})",
          [] { return ExfEvaluate<ZUZYearMonthInterval>(SE_EXTRACT_MONTH, EXF_YEAR_MONTH, ExfYearMonth()); }, "-2" },
        { "EXTRACT(DAY FROM {INTERVAL '3 04' DAY TO HOUR})",
          [] { return ExfEvaluate<ZUZDayHourInterval>(SE_EXTRACT_DAY, EXF_DAY_HOUR, ExfDayHour()); }, "3" },
        { "EXTRACT(HOUR FROM {INTERVAL '3 04' DAY TO HOUR})",
          [] { return ExfEvaluate<ZUZDayHourInterval>(SE_EXTRACT_HOUR, EXF_DAY_HOUR, ExfDayHour()); }, "4" },
        { "EXTRACT(DAY FROM {INTERVAL '-1 02:03' DAY TO MINUTE})",
          [] { return ExfEvaluate<ZUZDayMinuteInterval>(SE_EXTRACT_DAY, EXF_DAY_MINUTE, ExfDayMinute()); }, "-1" },
        { "EXTRACT(HOUR FROM {INTERVAL '-1 02:03' DAY TO MINUTE})",
          [] { return ExfEvaluate<ZUZDayMinuteInterval>(SE_EXTRACT_HOUR, EXF_DAY_MINUTE, ExfDayMinute()); }, "-2" },
        { "EXTRACT(MINUTE FROM {INTERVAL '-1 02:03' DAY TO MINUTE})",
          [] { return ExfEvaluate<ZUZDayMinuteInterval>(SE_EXTRACT_MINUTE, EXF_DAY_MINUTE, ExfDayMinute()); },
          "-3" },
        { "EXTRACT(HOUR FROM {INTERVAL '25:59' HOUR TO MINUTE})",
          [] { return ExfEvaluate<ZUZHourMinuteInterval>(SE_EXTRACT_HOUR, EXF_HOUR_MINUTE, ExfHourMinute()); },
          "25" },
        { "EXTRACT(MINUTE FROM {INTERVAL '25:59' HOUR TO MINUTE})",
          [] { return ExfEvaluate<ZUZHourMinuteInterval>(SE_EXTRACT_MINUTE, EXF_HOUR_MINUTE, ExfHourMinute()); },
          "59" },
        { "EXTRACT(HOUR FROM {INTERVAL '-100:01:02.250' HOUR(3) TO SECOND(3)})",
          [] { return ExfEvaluate<ZUZHourSecondInterval>(SE_EXTRACT_HOUR, EXF_HOUR_SECOND3, ExfHourSecond()); },
          "-100" },
        { "EXTRACT(MINUTE FROM {INTERVAL '-100:01:02.250' HOUR(3) TO SECOND(3)})",
          [] { return ExfEvaluate<ZUZHourSecondInterval>(SE_EXTRACT_MINUTE, EXF_HOUR_SECOND3, ExfHourSecond()); },
          "-1" },
        { "EXTRACT(SECOND FROM {INTERVAL '-100:01:02.250' HOUR(3) TO SECOND(3)})",
          [] { return ExfEvaluate<ZUZHourSecondInterval>(SE_EXTRACT_SECOND, EXF_HOUR_SECOND3, ExfHourSecond()); },
          "-2.250 (scale 3)" },
        { "EXTRACT(MINUTE FROM {INTERVAL '90:05' MINUTE TO SECOND(0)})",
          [] {
              // The source has minutes as its leading field, so the whole 90 is expected.
              return ExfEvaluate<ZUZMinuteSecondInterval>(SE_EXTRACT_MINUTE, EXF_MINUTE_SECOND0, ExfMinuteSecond());
          },
          "90" },
        { "EXTRACT(SECOND FROM {INTERVAL '90:05' MINUTE TO SECOND(0)})",
          [] {
              // With precision 0 the number is printed without a decimal point, and its scale is
              // still reported.
              return ExfEvaluate<ZUZMinuteSecondInterval>(SE_EXTRACT_SECOND, EXF_MINUTE_SECOND0, ExfMinuteSecond());
          },
          "5 (scale 0)" },
    };
    for (const ExfCase& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_expected, row.m_run());
    }
}

// A field the member does not carry raises the engine's logic error with
// the node's source, whatever built the node.
TEST_F(ETExtractFnTest, FieldTheSourceDoesNotCarryRaisesLogicError)
{
    // The state, the key and the node's source path, each followed by a space. What remains of the
    // text after this prefix is the line number.
    const std::string prefix = "HY000 LogicError Executor/ETree/Value/ScalarFunctions/ETExtractFn ";
    const std::vector<std::function<std::string()>> runs = {
        [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_HOUR, EXF_DATE, ExfDate(2024, 5, 6)); },
        [] { return ExfEvaluate<ZUZDate>(SE_EXTRACT_SECOND, EXF_DATE, ExfDate(2024, 5, 6)); },
        [] { return ExfEvaluate<ZUZTime>(SE_EXTRACT_YEAR, EXF_TIME0, ExfTime(10, 20, 30, 0)); },
        [] {
            // WEEK is a valid extract type that a timestamp does not store as a field, so it is
            // refused in the same way as HOUR from a date.
            return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_WEEK, EXF_TS6, FnTs(2024, 5, 6, 10, 20, 7, 0));
        },
        [] {
            // Even the enumeration's invalid marker must end in the logic error and not in a
            // value.
            return ExfEvaluate<ZUZTimestamp>(SE_EXTRACT_INVALID, EXF_TS6, FnTs(2024, 5, 6, 10, 20, 7, 0));
        },
        [] { return ExfEvaluate<ZUZDayHourInterval>(SE_EXTRACT_MINUTE, EXF_DAY_HOUR, ExfDayHour()); },
        [] { return ExfEvaluate<ZUZMinuteSecondInterval>(SE_EXTRACT_HOUR, EXF_MINUTE_SECOND0, ExfMinuteSecond()); },
        [] { return ExfEvaluate<ZUZSecondInterval>(SE_EXTRACT_MINUTE, EXF_SEC53, ExfSeconds(1, 0, false)); },
        // The one field of a single-field interval is an integer: never
        // the exact number SECOND asks for.
        [] { return ExfEvaluate<ZUZSingleFieldInterval>(SE_EXTRACT_SECOND, EXF_MONTH, ExfSingle(7, true)); },
    };
    for (size_t i = 0; i < runs.size(); ++i)
    {
        // The cases carry no SQL text, so a failure is identified by its index in the list.
        SCOPED_TRACE(i);
        const std::string text = runs[i]();
        // Must stop the test on a mismatch: taking the rest of a text shorter than the prefix
        // would throw std::out_of_range.
        ASSERT_EQ(prefix, text.substr(0, prefix.size())) << text;
        const std::string line = text.substr(prefix.size());
        // An empty remainder would pass the digit check below, so it is ruled out first.
        EXPECT_FALSE(line.empty());
        // Only digits are required, not a particular number, so the test survives edits to the
        // node's source.
        EXPECT_EQ(std::string::npos, line.find_first_not_of("0123456789")) << text;
    }
}

// A field past the signed 32-bit range (only a broken interval has one)
// fails the checked narrowing, which names ConditionallyNegate.
TEST_F(ETExtractFnTest, FieldBeyond32BitsFailsTheNumberCast)
{
    // The magnitude 3000000000 fits the unsigned field, but its negation lies below -2147483648,
    // the least value of the integer result.
    const std::string text =
        ExfEvaluate<ZUZSingleFieldInterval>(SE_EXTRACT_MONTH, EXF_MONTH, ExfSingle(3000000000u, true));
    // Position 0 means that the text starts this way. The negated number in the message shows that
    // the sign is applied before the value is narrowed.
    EXPECT_EQ(0u, text.find("HY000 NumberCastError -3000000000 ")) << text;
    // Only fixed parts of the message are matched; whatever stands between them and after them is
    // left open.
    EXPECT_NE(std::string::npos, text.find(" due to being outside the minimum bound of the new type. "
                                           "ConditionallyNegate "))
        << text;
    // The boundary itself is accepted: 2147483648 does not fit a signed 32-bit integer, but its
    // negation does. The sign must therefore be applied in a wider type, or this case would fail.
    EXPECT_EQ("-2147483648",
              ExfEvaluate<ZUZSingleFieldInterval>(SE_EXTRACT_MONTH, EXF_MONTH, ExfSingle(2147483648u, true)));
}

// The source is asked afresh on every row; the field name never.
TEST_F(ETExtractFnTest, EveryRowReadsTheSourceAgain)
{
    FnArguments arguments;
    Vireo::TestSqlEngine::TestScriptedValue& name = arguments.Add(FnTypeOf(SQL_CHAR), "field");
    name.AddRow("DAY");
    Vireo::TestSqlEngine::TestScriptedValue& source = arguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 6), "ts");
    // The three rows give day 1, NULL and day 31. The NULL in the middle shows that a null result
    // does not stick to the next row.
    source.AddFixedRow(FnTs(2024, 1, 1, 0, 0, 0, 0));
    source.AddNullRow();
    source.AddFixedRow(FnTs(2022, 12, 31, 0, 0, 0, 0));
    ETExtractFn<ZUZTimestamp> node(arguments.Types(), arguments.List(), SE_EXTRACT_DAY);
    // The label is the plain class name, without the template argument.
    EXPECT_EQ("ETExtractFn", node.GetLogString().GetAsUTF8());
    node.Open();
    // Set once for the whole loop, so reading the name on any of the three rows would raise an
    // error.
    name.m_throwOnCall = 2;
    AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(FnTypeOf(SQL_INTEGER));
    std::vector<std::string> days;
    for (size_t row = 0; row < 3; ++row)
    {
        // Selects the scripted row by hand; the node stays open throughout, so a value cached from
        // an earlier row would show up here.
        source.m_row = row;
        const FnResult outcome = RetrieveFn(node, *result);
        days.push_back(outcome.m_isNull ? "NULL" : std::to_string(outcome.As<vireo_int32>()));
        if (outcome.m_isNull)
        {
            // For NULL the node sets just the flag and leaves the value buffer alone.
            EXPECT_FALSE(outcome.m_written);
        }
    }
    EXPECT_EQ((std::vector<std::string>{ "1", "NULL", "31" }), days);
    // One read per row, the NULL row included: 3 rows, 3 retrievals.
    EXPECT_EQ(3, source.m_retrievals);
    EXPECT_EQ(0, name.m_retrievals);
}
