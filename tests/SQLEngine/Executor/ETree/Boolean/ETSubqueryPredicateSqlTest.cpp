/*
 * Runs the corpus's subquery statements through the whole engine over two small tables and
 * compares the rows with the recorded outcome. Each statement gets a fresh engine and one executor
 * that is run twice, and the tree's text then shows which predicate node was chosen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // The harness engine with p(a) = 1, 3, 5, NULL and q(b) = 1, 2, NULL.
    class SubqueryEngine : public ExecutionEngine
    {
    public:
        SubqueryEngine()
        {
            // The NULLs matter: for a = 3, a IN (SELECT b FROM q) is UNKNOWN, not FALSE, since 3
            // matches neither 1 nor 2 and the NULL leaves it open.
            AddTable(RowTablePtr(new TestRowTable("p", { TypedColumn("a", SQL_INTEGER) },
                                                  { { IntCell(1) }, { IntCell(3) }, { IntCell(5) }, { NullCell() } },
                                                  false)));
            AddTable(RowTablePtr(new TestRowTable("q", { TypedColumn("b", SQL_INTEGER) },
                                                  { { IntCell(1) }, { IntCell(2) }, { NullCell() } }, false)));
            m_scripted = false;
        }
    };
}

// Each statement prepared once through the harness engine (parse, build,
// optimize, materialize) and executed twice: the same rows both times, from
// the node the comparison factory built in the filter.
TEST(ETSubqueryPredicateSqlTest, SubqueryPredicatesGiveTheirRowsOnEveryExecution)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::SubqueryPredicates())
    {
        SCOPED_TRACE(entry.m_sql);
        EngineTestHelpers::LentDataFactory lent;
        SubqueryEngine engine;
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
        ASSERT_NE(nullptr, engine.m_executor);
        EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
        // The same executor again: a subquery left at its end or at a deciding row must be
        // rewound.
        EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
        const std::string tree = EngineTestHelpers::SqlRunTreeOf(engine, entry.m_sql);
        // Also true for NOT IN, whose text contains " IN " as well.
        const bool in = (std::string::npos != std::string(entry.m_sql).find(" IN "));
        // The trailing space is followed by the quantifier in the node's text, as in
        // ETQuantifiedComparison ANY.
        EXPECT_NE(std::string::npos, tree.find(in ? "ETInSQPredicate" : "ETQuantifiedComparison ")) << tree;
    }
}
