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
using Vireo::RUR::RUR_PARAMSET_ERROR;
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
                m_store.m_off.clear();
                // Rows are given exactly for the statements the store takes.
                EXPECT_EQ(!entry.m_rows.empty(), ExpectRun(entry, entry.m_withAll));
            }
            for (const TestHandlerKind kind : AllTestHandlerKinds())
            {
                SCOPED_TRACE(std::string("without ") + TestHandlerKindName(kind));
                m_store.m_off = { kind };
                std::string expected = entry.m_withAll;
                for (const auto& without : entry.m_without)
                {
                    expected = (kind == without.first) ? without.second : expected;
                }
                ExpectRun(entry, expected);
            }
            {
                SCOPED_TRACE("no factory");
                m_store.m_off.clear();
                m_engine.UseOperationHandlers(false);
                ExpectRun(entry, entry.m_withNone);
                m_engine.UseOperationHandlers(true);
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

        RURExtExecutionFakes::FakeSets m_inputs;
        RURExtExecutionFakes::FakeSets m_outputs;
        RURExtExecutionFakes::FakeStatuses m_statuses;
        RURExtExecutionFakes::ExecutionWarningListener m_listener;
    };

    // A parameterless statement is optimized in place on every execution: a
    // store that fails once must leave it as it was prepared, so that the
    // next execution gives the tree a fresh preparation gives.
    TEST_F(AEPassdownEquivalenceTest, AHandlerErrorLeavesThePreparedStatementForTheNextExecution)
    {
        m_engine.AddRowTable(MakeRowTableD());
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
            AutoPtr<IQueryExecutor> fresh = m_engine.Prepare(vireo_wstring::CreateFromUTF8(c.m_sql), false);
            RURExtExecutionFakes::ScriptedResultFactory* freshFactory = m_engine.m_executor->m_factory;
            PassdownExecution freshRun(*fresh);
            ASSERT_NE(nullptr, freshFactory->GetOptimizedTree());
            const vireo_wstring expected = AETreeLog::DumpToString(freshFactory->GetOptimizedTree());

            AutoPtr<IQueryExecutor> prepared = m_engine.Prepare(vireo_wstring::CreateFromUTF8(c.m_sql), false);
            RURExtExecutionFakes::ScriptedResultFactory* factory = m_engine.m_executor->m_factory;
            m_store.m_failOnce = { c.m_failing };
            PassdownExecution failed(*prepared);
            EXPECT_EQ(std::vector<RURParamSetStatus>{ RUR_PARAMSET_ERROR }, failed.m_statuses.m_statuses);
            ASSERT_EQ(1u, failed.m_listener.m_posted.size());
            EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, failed.m_listener.m_posted[0].m_state);
            EXPECT_EQ("PassdownFailed", failed.m_listener.m_posted[0].m_key);

            // As the statement layer does before it executes again.
            prepared->ClearCancel();
            PassdownExecution again(*prepared);
            EXPECT_EQ(std::vector<RURParamSetStatus>{ RUR_PARAMSET_SUCCESS }, again.m_statuses.m_statuses);
            ASSERT_NE(nullptr, factory->GetOptimizedTree());
            EXPECT_EQ(expected.GetAsUTF8(), AETreeLog::DumpToString(factory->GetOptimizedTree()).GetAsUTF8());
        }
    }
}
