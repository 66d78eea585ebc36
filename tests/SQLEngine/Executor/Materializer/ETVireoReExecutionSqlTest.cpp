#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

namespace
{
    // A query prepared once is reset and materialized again by the default
    // materializer at every execution, over p(a INTEGER, b VARCHAR) and
    // q(a INTEGER, c INTEGER), whose columns the joins re-number.
    class ETVireoReExecutionSqlTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoReExecutionSqlTest()
        {
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "p", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                { { IntCell(1), TextCell("x") }, { IntCell(2), TextCell("y") }, { IntCell(3), NullCell() },
                  { IntCell(2), TextCell("z") } },
                false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "q", { TypedColumn("a", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                { { IntCell(2), IntCell(20) }, { IntCell(3), IntCell(30) }, { IntCell(4), IntCell(40) },
                  { IntCell(2), IntCell(21) } },
                false)));
        }
    };
}

// Every execution of the prepared statement gives the rows of the first:
// the links the first materialization left on the tree (relations, column
// numbers inside a join) do not lead the next one into a tree already gone.
TEST_F(ETVireoReExecutionSqlTest, EveryExecutionGivesTheFirstExecutionsRows)
{
    const struct
    {
        const char* m_sql;
        const char* m_rows;
    } cases[] = {
        { "SELECT p.b, q.c FROM p INNER JOIN q ON p.a = q.a ORDER BY q.c, p.b", "y|20|z|20|y|21|z|21|-|30" },
        { "SELECT p.a, q.c FROM p INNER JOIN q ON p.a < q.a ORDER BY p.a, q.c",
          "1|20|1|21|1|30|1|40|2|30|2|30|2|40|2|40|3|40" },
        { "SELECT p.a, q.c FROM p LEFT OUTER JOIN q ON p.a = q.a ORDER BY p.a, q.c", "1|-|2|20|2|20|2|21|2|21|3|30" },
        { "SELECT a, MIN(b) FROM p GROUP BY a HAVING COUNT(*) > 0 ORDER BY a", "1|x|2|y|3|-" },
        { "SELECT p.a, MAX(q.c) FROM p INNER JOIN q ON p.a = q.a GROUP BY p.a ORDER BY p.a", "2|21|3|30" },
        { "SELECT DISTINCT a FROM p ORDER BY a DESC", "3|2|1" },
        { "SELECT a FROM p WHERE a IN (SELECT a FROM q) ORDER BY a", "2|2|3" },
        { "SELECT a, (SELECT MAX(c) FROM q WHERE q.a = p.a) FROM p ORDER BY a, b", "1|-|2|21|2|21|3|30" },
        { "SELECT a FROM p UNION SELECT a FROM q ORDER BY 1", "1|2|3|4" },
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.m_sql);
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(one.m_sql);
        for (int execution = 1; execution <= 3; ++execution)
        {
            SCOPED_TRACE("execution " + std::to_string(execution));
            EXPECT_EQ(std::string(one.m_rows), EngineTestHelpers::SqlRunRowsOf(m_engine, *executor));
        }
    }
}
