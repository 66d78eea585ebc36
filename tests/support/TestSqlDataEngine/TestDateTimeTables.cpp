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
        std::vector<std::vector<TestCell>> rows;
        for (const char* text : { "2024-01-01 00:00:00", "2000-01-01 00:00:00", "2021-01-03 00:00:00",
                                  "2024-12-30 00:00:00", "2022-12-31 00:00:00" })
        {
            rows.push_back({ TextCell(text) });
        }
        return RowTablePtr(new TestRowTable("dt", { ts }, rows, false));
    }
}
}
