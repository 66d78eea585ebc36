#ifndef VIREO_TESTS_TESTDATETIMETABLES_H
#define VIREO_TESTS_TESTDATETIMETABLES_H

#include "support/TestSqlDataEngine/TestRowTable.h"

// The date-time functions' tables.
namespace Vireo
{
namespace TestSqlEngine
{
    // dt(ts TIMESTAMP(6)) (the harness has a d already), its rows 2024-01-01, 2000-01-01, 2021-01-03,
    // 2024-12-30 and 2022-12-31, all at 00:00:00.
    RowTablePtr MakeDateTimeTableDt();
}
}

#endif
