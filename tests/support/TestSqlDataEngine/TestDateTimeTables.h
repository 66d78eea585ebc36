#ifndef VIREO_TESTS_TESTDATETIMETABLES_H
#define VIREO_TESTS_TESTDATETIMETABLES_H

#include "support/TestSqlDataEngine/TestRowTable.h"

// The date-time functions' tables.
namespace Vireo
{
namespace TestSqlEngine
{
    // dt(ts TIMESTAMP(6), ds INTERVAL DAY(2) TO SECOND(1), sec INTERVAL SECOND(5,3), mo INTERVAL
    // MONTH(2)) (the harness has a d already), its ts rows 2024-01-01, 2000-01-01, 2021-01-03,
    // 2024-12-30 and 2022-12-31, all at 00:00:00; the first row's intervals are -3 04:05:06.5,
    // 12345.678 and -7 months, the second row's NULL.
    RowTablePtr MakeDateTimeTableDt();
}
}

#endif
