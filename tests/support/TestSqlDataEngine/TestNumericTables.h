#ifndef VIREO_TESTS_TESTNUMERICTABLES_H
#define VIREO_TESTS_TESTNUMERICTABLES_H

#include "support/TestSqlDataEngine/TestRowTable.h"

// The numeric functions' tables.
namespace Vireo
{
namespace TestSqlEngine
{
    // num: one column per numeric value type, st, ut, ss, us, si, ui, sb,
    // ub (TINYINT to BIGINT, signed and unsigned), r REAL, d DOUBLE, n
    // NUMERIC(6,3), n42 NUMERIC(4,2) and d42 DECIMAL(4,2). Row 1: -5, 200,
    // -300, 60000, -7, 4000000000, -9, 18446744073709551615, -1.5, -2.5,
    // 123.456, 99.95, 99.95; row 2: every column NULL.
    RowTablePtr MakeNumericTableNum();

    // one(k INTEGER), its one row k = 1.
    RowTablePtr MakeOneRowTableOne();
}
}

#endif
