// The interval rows of the SQL-to-SQL table, 65 to 77, into text, numbers
// and binary data.

#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    // A row whose text-and-number converter template is X and whose value
    // type is V. Only the text converters read the padding flag.
    template <template <typename> class X, typename V>
    void FillIntervalRow(Table io_table, ZUZType in_row)
    {
        // The range names only its ends; VARCHAR lies between them and gets the same builder, so
        // this relies on the narrow text codes being consecutive.
        PutRange(io_table, in_row, ZUZ_SQL_CHAR, ZUZ_SQL_LONGVARCHAR,
                 &SqlToSqlBuilder<X<char*>, WithIntervalPadding>);
        PutRange(io_table, in_row, ZUZ_SQL_WCHAR, ZUZ_SQL_WLONGVARCHAR,
                 &SqlToSqlBuilder<X<wchar_t*>, WithIntervalPadding>);
        // V is used for these cells alone, and nothing here ties it to X. Each call below
        // therefore has to name the converter template and the value type of the same interval.
        PutRange(io_table, in_row, ZUZ_SQL_BINARY, ZUZ_SQL_LONGVARBINARY,
                 &SqlToSqlBuilder<FixedToBinaryCvt<V>>);
        // NUMERIC and DECIMAL hold the same value type, so one instantiation serves both.
        PutRange(io_table, in_row, ZUZ_SQL_NUMERIC, ZUZ_SQL_DECIMAL,
                 &SqlToSqlBuilder<X<ZUZExactNumericType>>);
        // The lambda is instantiated once per integer type. Only the type of in_held matters: it
        // carries the target's code and its value type, and the value itself is never read. No
        // pass over ApproximateTypes follows, so this function puts no cell for REAL, FLOAT or
        // DOUBLE.
        ForEach<IntegerTypes>([&](auto in_held) {
            typedef decltype(in_held) H;
            Put(io_table, in_row, H::CODE, &SqlToSqlBuilder<X<typename H::Type>>);
        });
    }
}

namespace SqlToSqlTable
{
    // The loop fills five rows and the eight calls after it one each, which makes the thirteen
    // rows 65 to 77. No call depends on another, since each writes a row of its own.
    void FillIntervalRows(Table io_table)
    {
        // These five share one converter template and one value type, so only the row code
        // changes. SECOND stays out of the list because it has its own of both.
        for (const ZUZType row : {ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR,
                                  ZUZ_SQL_INTERVAL_MINUTE, ZUZ_SQL_INTERVAL_MONTH,
                                  ZUZ_SQL_INTERVAL_YEAR})
        {
            FillIntervalRow<STSIntervalSingleFieldCvt, ZUZSingleFieldInterval>(io_table, row);
        }
        FillIntervalRow<STSIntervalSecondCvt, ZUZSecondInterval>(io_table,
                                                                 ZUZ_SQL_INTERVAL_SECOND);
        FillIntervalRow<STSIntervalDayHourCvt, ZUZDayHourInterval>(io_table,
                                                                   ZUZ_SQL_INTERVAL_DAY_TO_HOUR);
        FillIntervalRow<STSIntervalDayMinuteCvt, ZUZDayMinuteInterval>(
            io_table, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE);
        FillIntervalRow<STSIntervalDaySecondCvt, ZUZDaySecondInterval>(
            io_table, ZUZ_SQL_INTERVAL_DAY_TO_SECOND);
        FillIntervalRow<STSIntervalHourMinuteCvt, ZUZHourMinuteInterval>(
            io_table, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE);
        FillIntervalRow<STSIntervalHourSecondCvt, ZUZHourSecondInterval>(
            io_table, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND);
        FillIntervalRow<STSIntervalMinuteSecondCvt, ZUZMinuteSecondInterval>(
            io_table, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND);
        FillIntervalRow<STSIntervalYearMonthCvt, ZUZYearMonthInterval>(
            io_table, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    }
}
}
}
