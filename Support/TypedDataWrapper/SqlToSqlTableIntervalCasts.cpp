// The interval-to-interval cells of the SQL-to-SQL table: each day-time
// interval into every day-time interval, each year-month interval into every
// year-month interval; the two families never meet.

#include "Support/TypedDataWrapper/Conversions/STSIntervalDayHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDaySecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalDayToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalHourToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMinuteToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalSecondToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearMonthToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STSIntervalYearToIntervalCvt.h"
#include "Support/TypedDataWrapper/SqlToSqlTableBuilders.h"

namespace Vireo
{
namespace Support
{
namespace
{
    using namespace SqlToSqlTable;

    template <template <ZUZType> class Y>
    void FillDayTimeRow(Table io_table, ZUZType in_row)
    {
        PutEach<Y, ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_DAY_TO_HOUR,
                ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_INTERVAL_DAY_TO_SECOND,
                ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE,
                ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE,
                ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_SECOND>(io_table, in_row);
    }

    template <template <ZUZType> class Y>
    void FillYearMonthRow(Table io_table, ZUZType in_row)
    {
        PutEach<Y, ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_YEAR,
                ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>(io_table, in_row);
    }
}

namespace SqlToSqlTable
{
    void FillIntervalToIntervalCells(Table io_table)
    {
        FillDayTimeRow<STSIntervalDayToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_DAY);
        FillDayTimeRow<STSIntervalDayHourToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_DAY_TO_HOUR);
        FillDayTimeRow<STSIntervalDayMinuteToIntervalCvt>(io_table,
                                                          ZUZ_SQL_INTERVAL_DAY_TO_MINUTE);
        FillDayTimeRow<STSIntervalDaySecondToIntervalCvt>(io_table,
                                                          ZUZ_SQL_INTERVAL_DAY_TO_SECOND);
        FillDayTimeRow<STSIntervalHourToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_HOUR);
        FillDayTimeRow<STSIntervalHourMinuteToIntervalCvt>(io_table,
                                                           ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE);
        FillDayTimeRow<STSIntervalHourSecondToIntervalCvt>(io_table,
                                                           ZUZ_SQL_INTERVAL_HOUR_TO_SECOND);
        FillDayTimeRow<STSIntervalMinuteToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_MINUTE);
        FillDayTimeRow<STSIntervalMinuteSecondToIntervalCvt>(io_table,
                                                             ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND);
        FillDayTimeRow<STSIntervalSecondToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_SECOND);
        FillYearMonthRow<STSIntervalMonthToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_MONTH);
        FillYearMonthRow<STSIntervalYearToIntervalCvt>(io_table, ZUZ_SQL_INTERVAL_YEAR);
        FillYearMonthRow<STSIntervalYearMonthToIntervalCvt>(io_table,
                                                            ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    }
}
}
}
