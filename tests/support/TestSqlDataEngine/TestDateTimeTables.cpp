#include "support/TestSqlDataEngine/TestDateTimeTables.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "support/TestSqlDataEngine/TestDataSourceTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    RowTablePtr MakeDateTimeTableDt()
    {
        TestColumnSpec ts = TypedColumn("ts", SQL_TYPE_TIMESTAMP);
        ts.m_precision = 6;
        TestColumnSpec ds = TypedColumn("ds", SQL_INTERVAL_DAY_TO_SECOND);
        ds.m_length = 2;
        ds.m_precision = 1;
        TestColumnSpec sec = TypedColumn("sec", SQL_INTERVAL_SECOND);
        sec.m_length = 5;
        sec.m_precision = 3;
        TestColumnSpec mo = TypedColumn("mo", SQL_INTERVAL_MONTH);
        mo.m_length = 2;
        // The intervals of the first row are EXTRACT's edge values; the
        // second row's are NULL.
        const std::vector<std::vector<TestCell>> rows = {
            { TextCell("2024-01-01 00:00:00"), TextCell("-3 04:05:06.5"), TextCell("12345.678"), TextCell("-7") },
            { TextCell("2000-01-01 00:00:00"), NullCell(), NullCell(), NullCell() },
            { TextCell("2021-01-03 00:00:00"), TextCell("1 00:00:00.0"), TextCell("0.001"), TextCell("7") },
            { TextCell("2024-12-30 00:00:00"), TextCell("-0 23:59:59.9"), TextCell("-59.5"), TextCell("12") },
            { TextCell("2022-12-31 00:00:00"), TextCell("10 10:10:10.1"), TextCell("99999.999"), TextCell("-1") },
        };
        return RowTablePtr(new TestRowTable("dt", { ts, ds, sec, mo }, rows, false));
    }
}
}
