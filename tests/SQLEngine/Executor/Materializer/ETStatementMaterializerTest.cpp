#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerProbes.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // A statement kind that the builder never makes, dispatching to its
    // visit as a concrete node of the kind would.
    template <typename Placeholder, void (AENodeVisitor::*Visit)(Placeholder*)>
    class LifecycleDispatchingStatement : public Placeholder
    {
    public:
        void AcceptVisitor(AENodeVisitor& in_visitor) override
        {
            (in_visitor.*Visit)(this);
        }

        AENode* Clone() const override
        {
            return new LifecycleDispatchingStatement();
        }

        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        AENode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }

        const AENode* GetChild(vireo_uint32) const override
        {
            return nullptr;
        }

        const Vireo::RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
        {
            return m_info;
        }

    private:
        Vireo::RUR::ExecutedSQLInfo m_info;
    };

    // A query operation that is no relation, which the builder never makes.
    class LifecycleNonRelationalOperation : public AEQueryOperation
    {
    public:
        void AcceptVisitor(AENodeVisitor& in_visitor) override
        {
            in_visitor.DefaultVisit(this);
        }

        AENode* Clone() const override
        {
            return new LifecycleNonRelationalOperation();
        }

        AENodeType GetNodeType() const override
        {
            return AE_NT_WITHCLAUSE;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"LifecycleNonRelationalOperation");
        }

        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        AENode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }

        const AENode* GetChild(vireo_uint32) const override
        {
            return nullptr;
        }

        vireo_uint16 GetColumnCount() const override
        {
            return 0;
        }

        Vireo::RUR::IColumn* GetColumn(vireo_uint16) override
        {
            return nullptr;
        }
    };

    // One materializer and one executor context serving statement after
    // statement.
    class ETStatementMaterializerTest : public ::testing::Test
    {
    protected:
        ETStatementMaterializerTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr),
            m_recorder(m_executor.GetContext(), TestETMaterializer::TEST_RECORDING),
            m_dropTable(new AEDropTable(vireo_wstring(L""), vireo_wstring(L""), vireo_wstring(L"d")))
        {
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        TestStatementBuild Query()
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a FROM t");
            build.Rethrow();
            return build;
        }

        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
        TestETMaterializer m_recorder;
        AutoPtr<AEStatement> m_dropTable;
    };
}

// Each statement gets a context of its own, made at the start of its
// Materialize: the context of the statement before is gone by the time the
// next one reaches its first slot.
TEST_F(ETStatementMaterializerTest, EachStatementStartsAFreshContext)
{
    EXPECT_EQ(nullptr, m_recorder.GetMaterializerContext());
    SharedPtr<ETStatement> dropped = m_recorder.Materialize(m_dropTable.Get());
    ASSERT_FALSE(dropped.IsNull());
    ETMaterializerContext* first = m_recorder.GetMaterializerContext();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1u, first->GetOpenScopeCount());
    // A closed sub-scope's manager stays with the first context, registered
    // with the consumer until the context dies.
    TestProbeMemoryConsumer probe;
    first->AddSubScope();
    first->AddMemConsumer(&probe);
    first->GetScopeManager();
    ASSERT_NE(nullptr, probe.GetAgent());

    TestStatementBuild query = Query();
    std::vector<bool> firstGoneAtSlot;
    m_recorder.SetSlotHook([&](int) {
        firstGoneAtSlot.push_back(nullptr == probe.GetAgent());
        // The tree is complete only after the slot: the root is still open.
        EXPECT_EQ(1u, m_recorder.GetMaterializerContext()->GetOpenScopeCount());
    });
    SharedPtr<ETStatement> selected = m_recorder.Materialize(query.GetStatement());
    EXPECT_EQ(ET_NT_QUERY, selected->GetNodeType());
    EXPECT_EQ(std::vector<bool>{ true }, firstGoneAtSlot);
    EXPECT_NE(first, m_recorder.GetMaterializerContext());
    // The query's memory manager was built after the tree, closing the root.
    EXPECT_EQ(0u, m_recorder.GetMaterializerContext()->GetOpenScopeCount());
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
}

// The statements the engine does not execute are refused naming their visit,
// and the mark is cleared; the materializer's own operations refuse naming
// themselves.
TEST_F(ETStatementMaterializerTest, TheRefusedStatementsNameTheirVisit)
{
    LifecycleDispatchingStatement<AEAlterTable, &AENodeVisitor::VisitAlterTable> alterTable;
    LifecycleDispatchingStatement<AECreateView, &AENodeVisitor::VisitCreateView> createView;
    LifecycleDispatchingStatement<AEDropView, &AENodeVisitor::VisitDropView> dropView;
    LifecycleDispatchingStatement<AEGrant, &AENodeVisitor::VisitGrant> grant;
    LifecycleDispatchingStatement<AERevoke, &AENodeVisitor::VisitRevoke> revoke;
    LifecycleDispatchingStatement<AESetCatalog, &AENodeVisitor::VisitSetCatalog> setCatalog;
    LifecycleDispatchingStatement<AESetSchema, &AENodeVisitor::VisitSetSchema> setSchema;
    ETMaterializer& base = m_recorder;
    const struct
    {
        const char* m_kind;
        AEStatement* m_statement;
        std::function<void(bool)> m_operation;  // with the node, or with none
    } rows[] = {
        { "AlterTable", &alterTable, [&](bool none) { base.MaterializeAlterTable(none ? nullptr : &alterTable); } },
        { "CreateView", &createView, [&](bool none) { base.MaterializeCreateView(none ? nullptr : &createView); } },
        { "DropView", &dropView, [&](bool none) { base.MaterializeDropView(none ? nullptr : &dropView); } },
        { "Grant", &grant, [&](bool none) { base.MaterializeGrant(none ? nullptr : &grant); } },
        { "Revoke", &revoke, [&](bool none) { base.MaterializeRevoke(none ? nullptr : &revoke); } },
        { "SetCatalog", &setCatalog, [&](bool none) { base.MaterializeSetCatalog(none ? nullptr : &setCatalog); } },
        { "SetSchema", &setSchema, [&](bool none) { base.MaterializeSetSchema(none ? nullptr : &setSchema); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_kind);
        const std::string kind = row.m_kind;
        ExpectInvalidOperationAt([&] { m_recorder.Materialize(row.m_statement); }, ("Visit" + kind).c_str(),
                                 "Executor/Materializer/ETStatementMaterializer");
        EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
        ExpectInvalidOperationAt([&] { row.m_operation(false); }, ("Materialize" + kind).c_str(),
                                 "Executor/Materializer/ETMaterializer");
        if ("Grant" == kind)
        {
            // Refused before its node is looked at.
            ExpectInvalidOperationAt([&] { row.m_operation(true); }, "MaterializeGrant",
                                     "Executor/Materializer/ETMaterializer");
        }
        else
        {
            ExpectAssertion([&] { row.m_operation(true); }, "in_node");
        }
    }
    TestStatementBuild merge =
        TestStatementBuild::Run(m_engine, "MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN UPDATE SET b = 'z'");
    ASSERT_NO_THROW(merge.Rethrow());
    ExpectInvalidOperationAt([&] { m_recorder.Materialize(merge.GetStatement()); }, "VisitMerge",
                             "Executor/Materializer/ETStatementMaterializer");
    ExpectInvalidOperationAt([&] { base.MaterializeMerge(merge.GetStatement()->GetAsMerge()); }, "MaterializeMerge",
                             "Executor/Materializer/ETMaterializer");
    ExpectAssertion([&] { base.MaterializeMerge(nullptr); }, "in_node");
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    EXPECT_TRUE(m_recorder.GetSlotRecords().empty());
}

// A failure inside the visit clears the mark on its way out, so the next
// statement is accepted on the same executor context.
TEST_F(ETStatementMaterializerTest, AFailingSlotLeavesTheMarkClear)
{
    TestStatementBuild query = Query();
    m_recorder.SetSlotHook([](int) { throw std::logic_error("refused by the slot"); });
    EXPECT_THROW(m_recorder.Materialize(query.GetStatement()), std::logic_error);
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());

    m_recorder.SetSlotHook(nullptr);
    SharedPtr<ETStatement> selected = m_recorder.Materialize(query.GetStatement());
    EXPECT_EQ(ET_NT_QUERY, selected->GetNodeType());
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
}

// While another statement is being materialized on the context, a statement
// is refused before anything is built, and the other keeps its mark.
TEST_F(ETStatementMaterializerTest, AnotherStatementsMarkRefusesTheStatement)
{
    TestStatementBuild query = Query();
    TestMaterializingMark other(Context(), m_dropTable.Get());
    ExpectInvalidArgumentAt([&] { m_recorder.Materialize(query.GetStatement()); }, "RURExt/RURExtExecutorContext");
    EXPECT_TRUE(m_recorder.GetSlotRecords().empty());
    EXPECT_EQ(m_dropTable.Get(), Context().GetCurrentlyMaterializingStatement());
}

// The query's memory manager is built once the tree stands; a sub-scope the
// tree left open makes that fail, and the mark is still cleared.
TEST_F(ETStatementMaterializerTest, AnOpenSubScopeFailsTheQuerysMemoryManager)
{
    TestStatementBuild query = Query();
    m_recorder.SetSlotHook([&](int) { m_recorder.GetMaterializerContext()->AddSubScope(); });
    ExpectAssertion([&] { m_recorder.Materialize(query.GetStatement()); }, "1 == m_scopeStack.size()");
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
}

// A query's operation must be there and be a relation; neither failure
// builds anything, and the mark is cleared.
TEST_F(ETStatementMaterializerTest, AQueryNeedsARelation)
{
    AutoPtr<AEQuery> query(new AEQuery(AutoPtr<AEQueryOperation>(new LifecycleNonRelationalOperation())));
    ExpectInvalidArgumentAt([&] { m_recorder.Materialize(query.Get()); }, "Executor/Materializer/ETMaterializer");
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    AutoPtr<AEQueryOperation> taken = query->TakeOperand();
    ExpectAssertion([&] { m_recorder.Materialize(query.Get()); }, "queryOp");
    EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    EXPECT_TRUE(m_recorder.GetSlotRecords().empty());
}

// Taking the context moves it: from itself nothing changes, from a
// materializer without one this one is left without one and its own dies.
TEST_F(ETStatementMaterializerTest, TakingTheContextMovesIt)
{
    TestETMaterializer lender(m_executor.GetContext(), TestETMaterializer::TEST_RECORDING);
    lender.Materialize(m_dropTable.Get());
    ETMaterializerContext* lent = lender.GetMaterializerContext();
    ASSERT_NE(nullptr, lent);
    lender.TakeMaterializerContext(&lender);
    EXPECT_EQ(lent, lender.GetMaterializerContext());

    m_recorder.TakeMaterializerContext(&lender);
    EXPECT_EQ(lent, m_recorder.GetMaterializerContext());
    EXPECT_EQ(nullptr, lender.GetMaterializerContext());

    TestProbeMemoryConsumer probe;
    lent->AddSubScope();
    lent->AddMemConsumer(&probe);
    lent->GetScopeManager();
    ASSERT_NE(nullptr, probe.GetAgent());
    m_recorder.TakeMaterializerContext(&lender);
    EXPECT_EQ(nullptr, m_recorder.GetMaterializerContext());
    EXPECT_EQ(nullptr, probe.GetAgent());
}

namespace
{
    // The harness engine preparing SQL through its executors, whose
    // materializer is the test materializer building.
    class ETStatementMaterializerSqlTest : public ::testing::Test
    {
    protected:
        ETStatementMaterializerSqlTest()
        {
            m_engine.m_scripted = false;
            // The cases count the statements materialized, which only the
            // recording harness materializer tells.
            m_engine.m_harnessMaterializer = true;
        }

        // One execution's rows, "|" between rows, the parameter (when given)
        // bound to in_parameter.
        std::string Rows(Vireo::RUR::IQueryExecutor& io_executor, const std::vector<vireo_int32>& in_parameter)
        {
            io_executor.ClearCancel();
            TestExecutionDoubles::ExecutionRun run(1);
            if (!in_parameter.empty())
            {
                run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), in_parameter);
            }
            run.Execute(io_executor);
            for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return "?";
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            std::string joined;
            for (const std::string& row : RowsOf(m_engine, *result))
            {
                joined += (joined.empty() ? "" : "|") + row;
            }
            result->CloseCursor();
            return joined;
        }

        TestMemoryManagerScope m_memory;
        TestExecutionDoubles::ExecutionEngine m_engine;
    };
}

// From SQL text to rows through the executor's materializer: the mark is
// clear after each execution, and a query without joins reserves no memory.
TEST_F(ETStatementMaterializerSqlTest, QueriesRunThroughTheEntry)
{
    const struct
    {
        const char* m_sql;
        std::vector<vireo_int32> m_parameter;
        const char* m_rows;
    } rows[] = {
        { "SELECT b FROM t WHERE a > 1", {}, "y|-" },
        { "SELECT b FROM t WHERE a > ?", { 2 }, "-" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(row.m_sql);
        TestExecutionDoubles::TestQueryExecutor& prepared = *m_engine.m_executor;
        EXPECT_EQ(std::string(row.m_rows), Rows(*executor, row.m_parameter));
        EXPECT_EQ(1u, prepared.m_materialized.size());
        EXPECT_EQ(nullptr, prepared.GetContext()->GetCurrentlyMaterializingStatement());
        EXPECT_TRUE(m_memory.Get().GetReserveBlocksCalls().empty());
    }
}

// The DDL that once was refused is built now, each kind into its own
// statement; the statement materializer clears the mark behind it.
TEST_F(ETStatementMaterializerTest, TheIndexAndQueryDdlIsBuilt)
{
    const struct
    {
        const char* m_sql;
        std::function<bool(ETStatement*)> m_isExpected;
    } rows[] = {
        { "CREATE TABLE n (p, q) AS SELECT a, b FROM t",
          [](ETStatement* in_built) { return nullptr != dynamic_cast<ETCreateTableAsSelectStatement*>(in_built); } },
        { "CREATE UNIQUE INDEX i ON t (a DESC, b)",
          [](ETStatement* in_built) { return nullptr != dynamic_cast<ETCreateIndexStatement*>(in_built); } },
        { "DROP INDEX i ON t",
          [](ETStatement* in_built) { return nullptr != dynamic_cast<ETDropIndexStatement*>(in_built); } },
    };
    EngineTestHelpers::LentDataFactory lent;
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1 | 0x2);
    TestETMaterializer builder(m_executor.GetContext());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild build = TestStatementBuild::Run(m_engine, row.m_sql);
        ASSERT_NO_THROW(build.Rethrow());
        SharedPtr<ETStatement> built = builder.Materialize(build.GetStatement());
        EXPECT_TRUE(row.m_isExpected(built.Get()));
        EXPECT_EQ(nullptr, Context().GetCurrentlyMaterializingStatement());
    }
}
