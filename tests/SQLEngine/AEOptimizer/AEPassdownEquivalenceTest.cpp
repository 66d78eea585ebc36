#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEOptimizer/AEPassdownStoreFixture.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::vireo_wstring;
using Vireo::RUR::IQueryExecutor;
using Vireo::RUR::RURParamSetStatus;
using Vireo::RUR::RUR_PARAMSET_SUCCESS;

namespace
{
    class AEPassdownEquivalenceTest : public EngineTestHelpers::AEPassdownStoreFixture
    {
    protected:
        // The picture of the corpus: a CTE scope without its number.
        static std::string CorpusShape(const AENode* in_node)
        {
            return std::regex_replace(Shape(in_node), std::regex("CommonTableExprScope [0-9]+"), "CommonTableExprScope");
        }

        // The store's table when it took the whole statement: a query's one
        // relation, or the target of a DML statement left with TRUE.
        static RURExtResultSet* TakenWhole(AEStatement& in_statement)
        {
            AENode* first = in_statement.GetChild(0);
            if (AE_NT_STMT_QUERY == in_statement.GetNodeType())
            {
                return (AE_NT_RX_TABLE == first->GetNodeType()) ? first->GetAsRelationalExpr()->GetAsTable()->GetTable().Get()
                                                               : nullptr;
            }
            const AENode* condition = in_statement.GetChild(in_statement.GetChildCount() - 1);
            return (AE_NT_BX_BOOLEANTRUE == condition->GetNodeType())
                       ? first->GetAsRelationalExpr()->GetAsTable()->GetTable().Get()
                       : nullptr;
        }

        // One run of a statement: the picture it must give and, when the
        // store takes it whole, the rows; whether it took it whole.
        bool ExpectRun(const TestStatementCorpus::PassdownEntry& in_entry, const std::string& in_shape)
        {
            TestStatementBuild built = Optimized(in_entry.m_sql);
            EXPECT_EQ(in_shape, CorpusShape(built.GetStatement()));
            RURExtResultSet* taken = TakenWhole(*built.GetStatement());
            if (nullptr != taken)
            {
                EXPECT_EQ(std::vector<std::string>(in_entry.m_rows.begin(), in_entry.m_rows.end()), RowsOf(*taken));
            }
            return nullptr != taken;
        }
    };

    // With every handler, with each kind off in turn and with no factory:
    // the expected picture, and the same rows whenever the store takes the
    // whole statement.
    TEST_F(AEPassdownEquivalenceTest, EverySwitchSettingGivesItsTreeAndTheSameRows)
    {
        for (const TestStatementCorpus::PassdownEntry& entry : TestStatementCorpus::PassdownStatements())
        {
            SCOPED_TRACE(entry.m_sql);
            {
                SCOPED_TRACE("every handler");
                TakeEveryKind();
                // Rows are given exactly for the statements the store takes.
                EXPECT_EQ(!entry.m_rows.empty(), ExpectRun(entry, entry.m_withAll));
            }
            for (const TestHandlerKind kind : AllTestHandlerKinds())
            {
                SCOPED_TRACE(std::string("without ") + TestHandlerKindName(kind));
                TakeEveryKind();
                m_switches.m_taking.erase(kind);
                std::string expected = entry.m_withAll;
                for (const auto& without : entry.m_without)
                {
                    expected = (kind == without.first) ? without.second : expected;
                }
                ExpectRun(entry, expected);
            }
            {
                SCOPED_TRACE("no factory");
                TakeEveryKind();
                m_engine.UseHandlerFactory(false);
                ExpectRun(entry, entry.m_withNone);
                m_engine.UseHandlerFactory(true);
            }
        }
    }

    // One execution of a prepared statement over one parameter set.
    struct PassdownExecution
    {
        explicit PassdownExecution(IQueryExecutor& io_executor) : m_inputs(1), m_outputs(1), m_statuses(1)
        {
            io_executor.Execute(&m_listener, &m_inputs, &m_outputs, &m_statuses);
        }

        TestExecutionDoubles::FakeSets m_inputs;
        TestExecutionDoubles::FakeSets m_outputs;
        TestExecutionDoubles::FakeStatuses m_statuses;
        TestExecutionDoubles::ExecutionWarningListener m_listener;
    };

    // A parameterless statement is optimized in place until an optimization
    // succeeds: a store that fails once must leave it as it was prepared, so
    // that the next execution gives the tree a fresh preparation gives.
    TEST_F(AEPassdownEquivalenceTest, AHandlerErrorLeavesThePreparedStatementForTheNextExecution)
    {
        struct ReexecutionCase
        {
            const char* m_sql;
            TestHandlerKind m_failing;
        };
        const ReexecutionCase cases[] = {
            { "SELECT a FROM t WHERE b = 'x'", TestHandlerKind::FILTER },
            { "DELETE FROM d WHERE k = 1", TestHandlerKind::FILTER },
            { "SELECT t.a, u.c FROM t INNER JOIN u ON t.a = u.a", TestHandlerKind::JOIN },
        };
        for (const ReexecutionCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            AutoPtr<IQueryExecutor> fresh = m_engine.PrepareSql(c.m_sql);
            TestExecutionDoubles::ScriptedResultFactory& freshFactory = *m_engine.m_executor->m_factory;
            freshFactory.m_optimize = true;
            PassdownExecution freshRun(*fresh);
            ASSERT_EQ(1u, freshFactory.m_optimizedTrees.size());

            AutoPtr<IQueryExecutor> prepared = m_engine.PrepareSql(c.m_sql);
            TestExecutionDoubles::ScriptedResultFactory& factory = *m_engine.m_executor->m_factory;
            factory.m_optimize = true;
            m_switches.m_failOnce = { c.m_failing };
            // The optimization comes before the sets run: its error ends the
            // execution (a general error, HY000).
            try
            {
                PassdownExecution failed(*prepared);
                ADD_FAILURE() << "the store did not fail";
            }
            catch (const Vireo::Support::ErrorException& error)
            {
                EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, error.GetStateKey());
                EXPECT_EQ("PassdownFailed", error.GetMessageKeyOrText().GetAsUTF8());
            }
            EXPECT_TRUE(factory.m_optimizedTrees.empty());

            // As the statement layer does before it executes again.
            prepared->ClearCancel();
            PassdownExecution again(*prepared);
            EXPECT_EQ(std::vector<RURParamSetStatus>{ RUR_PARAMSET_SUCCESS }, again.m_statuses.m_statuses);
            ASSERT_EQ(1u, factory.m_optimizedTrees.size());
            EXPECT_EQ(freshFactory.m_optimizedTrees[0], factory.m_optimizedTrees[0]);
        }
    }
}
