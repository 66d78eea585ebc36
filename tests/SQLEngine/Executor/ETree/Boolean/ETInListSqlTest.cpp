#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::TestSqlEngine;

// Each statement prepared through the harness engine and executed twice:
// with the data engine's equality, the IN list is one ETInVLPredicate over
// it; without, the OR chain of the engine's equalities. Both give the same
// rows.
TEST(ETInListSqlTest, AnInListGivesItsRowsThroughTheFunctorAndThroughTheOrChain)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::InValueLists())
    {
        for (bool spy : { true, false })
        {
            SCOPED_TRACE(std::string(entry.m_sql) + (spy ? ", data engine equality" : ", OR chain"));
            EngineTestHelpers::LentDataFactory lent;
            TestExecutionDoubles::ExecutionEngine engine;
            engine.m_scripted = false;
            engine.FunctorJournal().m_spy = spy;
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
            ASSERT_NE(nullptr, engine.m_executor);
            EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
            EXPECT_EQ(entry.m_outcome, EngineTestHelpers::SqlRunRowsOf(engine, *executor));
            const std::string tree = EngineTestHelpers::SqlRunTreeOf(engine, entry.m_sql);
            EXPECT_EQ(spy, std::string::npos != tree.find("ETInVLPredicate")) << tree;
            EXPECT_EQ(!spy, std::string::npos != tree.find("ETOr")) << tree;
            if (spy)
            {
                int evaluations = 0;
                for (const auto& record : engine.FunctorJournal().m_comparisons)
                {
                    evaluations += record->m_evaluations;
                }
                EXPECT_LT(0, evaluations) << "the spy equality compared the rows";
            }
        }
    }
}
