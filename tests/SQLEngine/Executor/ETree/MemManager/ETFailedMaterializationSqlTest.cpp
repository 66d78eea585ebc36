#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;

namespace
{
    // Statements whose materialization by the default materializer fails
    // after a correlated sub-query has closed its memory scope over a
    // hash join, over p(a, b), q(a, c) and r(a, c), all INTEGER.
    class ETFailedMaterializationSqlTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETFailedMaterializationSqlTest()
        {
            for (const char* name : { "p", "q", "r" })
            {
                m_engine.AddTable(RowTablePtr(new TestRowTable(
                    name, { TypedColumn("a", SQL_INTEGER), TypedColumn(('p' == name[0]) ? "b" : "c", SQL_INTEGER) },
                    { { IntCell(1), IntCell(10) }, { IntCell(2), IntCell(20) } }, false)));
            }
        }

        // The message keys one execution posts.
        std::vector<std::string> PostedKeys(const std::string& in_sql)
        {
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            executor->ClearCancel();
            std::vector<std::string> keys;
            {
                TestExecutionDoubles::ExecutionRun run(1);
                run.Execute(*executor);
                for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
                {
                    keys.push_back(record.m_key);
                }
            }
            return keys;
        }
    };
}

// The scope managers a failed build leaves behind never call back into the
// joins that died with the partial tree (the sanitizer sees any such call),
// and the engine runs the next statement.
TEST_F(ETFailedMaterializationSqlTest, AFailureAfterACorrelatedJoinLeavesTheEngineWorking)
{
    const struct
    {
        const char* m_sql;
        const char* m_key;
    } cases[] = {
        // The right conjunct is built first.
        { "SELECT a FROM p WHERE (a, b) = (1, 2) AND "
          "EXISTS (SELECT q.a FROM q INNER JOIN r ON q.a = r.a WHERE r.c = p.b)",
          "RowConstructorNotSupported" },
        { "SELECT a FROM p WHERE (a, b) = (1, 2) AND "
          "a IN (SELECT q.a FROM q INNER JOIN r ON q.a = r.a WHERE r.c = p.b)",
          "RowConstructorNotSupported" },
        // A value sub-query in the select list, the failure in a later item.
        { "SELECT (SELECT MAX(q.c) FROM q INNER JOIN r ON q.a = r.a WHERE r.c = p.b), "
          "CAST(a AS VARCHAR(10) FORMAT 'x') FROM p",
          "CastFormatNotSupported" },
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.m_sql);
        EXPECT_EQ(std::vector<std::string>{ one.m_key }, PostedKeys(one.m_sql));
        EXPECT_EQ("1", Rows("SELECT CAST(1 AS INTEGER)"));
        EXPECT_EQ("1|2", Rows("SELECT a FROM p WHERE EXISTS (SELECT q.a FROM q INNER JOIN r ON q.a = r.a "
                              "WHERE r.c = p.b) ORDER BY a"));
    }
}
