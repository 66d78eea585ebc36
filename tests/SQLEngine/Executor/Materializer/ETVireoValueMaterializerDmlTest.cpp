/*
 * Runs UPDATE statements through build, optimization, materialization and execution, then checks
 * the reported row count and the rows left in the table. RunOnce makes a new execution tree for
 * each SQL text. Table E is shared through the fixture, so a second update in one test starts from
 * what the first one wrote.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestETMaterializerValuePredicates.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::SharedPtr;
using namespace ETDmlTestHelpers;

namespace
{
    // UPDATE with the engine's values behind the SET clauses, the WHERE
    // condition and the values they read.
    class ETVireoValueMaterializerDmlTest : public ETDmlFixture
    {
    protected:
        ETVireoValueMaterializerDmlTest()
        {
            // m_e already exists here, since member initializers run before the constructor body.
            // The same pointer later lets the test read the rows an update left.
            m_engine.AddTable(m_e);
            // Conversions post to the execution's listener.
            m_executor.GetContext()->SetWarningListener(&m_listener);
        }

        std::string RunOnce(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializerValuePredicates materializer(m_executor.GetContext());
            SharedPtr<ETStatement> tree = materializer.Materialize(build.GetStatement());
            // This is a reference into tree, which has to stay in scope until EndExecution has
            // run.
            ETRowCountStatement& statement = *tree->GetAsRowCountStatement();
            statement.BeginExecution(1);
            const std::string outcome = RunSet(statement);
            statement.EndExecution();
            return outcome;
        }

        TypedDataTestFakes::RecordingWarningListener m_listener;
        RowTablePtr m_e = WritableTable("E",
                                        { Column("k", SQL_INTEGER), Column("w", SQL_INTEGER),
                                          Column("v", SQL_VARCHAR, 3) },
                                        { { IntCell(1), IntCell(10), TextCell("a") },
                                          { IntCell(2), IntCell(20), NullCell() },
                                          { IntCell(3), IntCell(30), TextCell("c") } });
    };
}

// Each SET clause writes its value, converted to its column's type, or the
// column's default; only the rows the condition holds for change.
TEST_F(ETVireoValueMaterializerDmlTest, SetClausesWriteTheirValuesIntoTheRowsTheConditionHolds)
{
    // Row 2 has k = 2, so the OR holds although LIKE on its NULL v is unknown; rows 1 and 3 fail
    // both sides.
    EXPECT_EQ("count 1", RunOnce("UPDATE E SET w = 5, v = DEFAULT WHERE k = 2 OR v LIKE 'x%'"));
    EXPECT_EQ((std::vector<std::string>{ "1|10|a", "2|5|-", "3|30|c" }), m_e->LiveRows());
    // Row 2 still has a NULL v and is skipped. The CASE gives 0 for k = 1 and 3 for k = 3.
    EXPECT_EQ("count 2", RunOnce("UPDATE E SET w = CASE WHEN k > 1 THEN k ELSE 0 END, v = 'b' WHERE v IS NOT NULL"));
    EXPECT_EQ((std::vector<std::string>{ "1|0|b", "2|5|-", "3|3|b" }), m_e->LiveRows());
}
