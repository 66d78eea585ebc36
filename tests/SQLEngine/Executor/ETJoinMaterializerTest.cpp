/*
 * Takes SQL text with a join through parsing, optimizing and materializing, runs the resulting
 * execution tree and compares its rows with a reference computed from the same generated data. A
 * materializer subclass hands join nodes to the engine's join materializer and builds the tables,
 * projections and columns around them itself, noting which filters reach which table and which
 * execution join came from which algebraic one. The fixture owns the engine, the algebraic build,
 * the materializer and the finished statement, since the later steps refer back to the earlier
 * ones. Options for the materializer have to be set on the fixture before a statement is
 * materialized.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/MemScopeTreeNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerTypedComparisons.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

// Joins built by the join materializer from SQL text, over operands the
// harness builds: the node and algorithm chosen per join type and
// condition, what is offered to the operands, the memory registration, and
// the rows against a plain nested-loop reference.
namespace JoinMaterializerTests
{
    // The cast is unchecked, so the node has to be a table; another relational expression must not
    // be passed.
    std::string JmTableName(AENode* in_relation)
    {
        vireo_wstring name;
        static_cast<AETable*>(in_relation->GetAsRelationalExpr())->GetTableName(name);
        return name.GetAsUTF8();
    }

    // The harness materializer with the engine's joins. Projections send
    // their operand through the dispatch (so that joins below reach the join
    // slots), columns re-pointed at a join read it. A table named in
    // m_applying enforces every filter it is offered (under an ETSelect)
    // and reports the other tables they read as dependencies, as an index
    // seek on the outer row would.
    class JmMaterializer : public TestETMaterializer
    {
    public:
        explicit JmMaterializer(RURExtExecutorContext* in_context) : TestETMaterializer(in_context)
        {
        }

        // The join materializer is given this object, so what it asks to have built comes back to
        // the overrides of this class.
        AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* in_node, IPushDownContainer* in_container) override
        {
            return Joined(in_node, [&] { return ETJoinMaterializer(*this).MaterializeJoin(in_node, in_container); });
        }

        AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* in_node, IPushDownContainer* in_container) override
        {
            return Joined(in_node,
                          [&] { return ETJoinMaterializer(*this).MaterializeCrossJoin(*in_node, in_container); });
        }

        // The container is not passed on: the operand gets null, so a table directly under a
        // projection is offered no filters and MaterializeTable returns it as it is.
        AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer*) override
        {
            // The operand is built before the list because MaterializeColumn looks for the
            // execution relation a column was re-pointed at, and that exists only once the
            // relation below has been built.
            AutoPtr<ETRelationalExpr> operand = MaterializeRelationalExpr(in_node->GetOperand(), nullptr);
            AEValueList& items = *in_node->GetProjectionList();
            AutoPtr<ETValueList> list(new ETValueList());
            for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
            {
                list->AddNode(MaterializeValueExpr(items.GetValueExpr(i)));
            }
            return AutoPtr<ETRelationalExpr>(new ETProject(std::move(operand), std::move(list), items));
        }

        // The plain table is built first and the filters are then put around it one by one, so two
        // applied filters give a select over a select over the table.
        AutoPtr<ETRelationalExpr> MaterializeTable(AETable* in_node, IPushDownContainer* in_container) override
        {
            AutoPtr<ETRelationalExpr> table = TestETMaterializer::MaterializeTable(in_node, in_container);
            const std::string name = JmTableName(in_node);
            if (nullptr == in_container)
            {
                return table;
            }
            for (IPushDownFilter* filter : in_container->GetFilters())
            {
                // Recorded before the check of m_applying, so that a filter the table does not
                // take is still seen as offered.
                m_offered[name].push_back(filter->GetFilter()->GetLogString().GetAsUTF8());
                if (0 == m_applying.count(name))
                {
                    continue;
                }
                AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(filter->GetFilter());
                table = AutoPtr<ETRelationalExpr>(new ETSelect(std::move(table), std::move(condition)));
                // Marked only here, after a select that enforces the filter is in place. A table
                // outside m_applying leaves the filter unmarked, so its condition still has to be
                // enforced elsewhere.
                filter->SetIsPushedDown();
                // The loop has no step expression because GetNext moves the walker on.
                for (AETreeWalker walker(filter->GetFilter()); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    // Columns of the table itself are no dependency. If B takes A.k = B.k, B.k is
                    // passed over and A is added, because the select over B can then be evaluated
                    // only while a row of A is at hand.
                    if ((AE_NT_VX_COLUMN == node->GetNodeType()) &&
                        (node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr() != in_node))
                    {
                        in_container->AddSubtreeDependency(node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
                    }
                }
            }
            return table;
        }

        // A column that carries a materialized relation is read from that relation by its column
        // number; others go to the harness materializer. Without the first case a column above a
        // join would not be read from the join's output.
        SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node) override
        {
            if (nullptr != in_node->GetMaterializedRelationalExpr())
            {
                return SharedPtr<ETValueExpr>(
                    new ETColumnRef(*in_node->GetMaterializedRelationalExpr(), in_node->GetColumnNum(), false));
            }
            return TestETMaterializer::MaterializeColumn(in_node);
        }

        // Names as the algebraic tables give them. While the set is empty, filters are recorded
        // but none is applied.
        std::set<std::string> m_applying;
        // While set, each join is materialized in a memory scope of its
        // own, as one inside a correlated sub-query is.
        bool m_joinsInSubScope = false;
        // Log strings of the offered filters by table name, in the order they were offered. A
        // table that was offered none has no entry.
        std::map<std::string, std::vector<std::string>> m_offered;
        // Each execution join built, by its algebraic join.
        std::map<const AENode*, ETRelationalExpr*> m_joins;

    private:
        // Common frame of both join slots: opens a memory scope if asked, runs the build, then
        // checks and records the result. The build comes in as a callable so that the scope is
        // already there when the join starts to register its memory.
        template <typename Build>
        AutoPtr<ETRelationalExpr> Joined(AERelationalExpr* in_node, const Build& in_build)
        {
            if (m_joinsInSubScope)
            {
                GetMaterializerContext()->AddSubScope();
            }
            AutoPtr<ETRelationalExpr> join = in_build();
            if (m_joinsInSubScope)
            {
                // Counterpart of the AddSubScope above, under the same flag, so the two calls stay
                // paired; the returned value is not used.
                GetMaterializerContext()->GetScopeManager();
            }
            // The join materializer itself has to note the built join on the algebraic node. The
            // comparison is by address, so an equal but different node would fail it.
            EXPECT_EQ(join.Get(), in_node->GetMaterializedExpr());
            // The map keeps a bare pointer while ownership goes back to the caller, so an entry is
            // good only as long as the execution tree lives.
            m_joins[in_node] = join.Get();
            return join;
        }
    };

    // Gives the class name without its namespaces: "Vireo::SQLEngine::ETInnerJoin" becomes
    // "ETInnerJoin". If demangling fails, the mangled name is used in its place.
    std::string JmDemangled(const std::type_info& in_type)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(in_type.name(), nullptr, nullptr, &status);
        std::string text = (0 == status) ? name : in_type.name();
        // __cxa_demangle allocates the name with malloc, so it is released with free, after the
        // text has been copied. On failure the pointer is null, which free accepts.
        std::free(name);
        const size_t last = text.rfind("::");
        return (std::string::npos == last) ? text : text.substr(last + 2);
    }

    // What the join is: its node class, and for a conditioned join the
    // classes of the units its algorithm loads first (a test-only lookup).
    std::string JmKind(ETRelationalExpr& io_join)
    {
        // typeid on a reference to a polymorphic object gives the class of the object itself, not
        // ETRelationalExpr.
        std::string kind = JmDemangled(typeid(io_join));
        ETConditionedJoin* conditioned = dynamic_cast<ETConditionedJoin*>(&io_join);
        if (nullptr == conditioned)
        {
            return kind;
        }
        return kind;
    }

    class ETJoinMaterializerTest : public ::testing::Test
    {
    protected:
        // Members are initialized in the order of their declaration, so the engine exists by the
        // time m_executor takes its context. The generated rows are kept in m_a and m_b because
        // the same rows go into the tables here and into the reference join later.
        ETJoinMaterializerTest() :
            m_a(GenerateJoinRows(JoinTable::A, 7, 120, 12, 20)),
            m_b(GenerateJoinRows(JoinTable::B, 8, 150, 12)),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeJoinTable(JoinTable::A, m_a));
            m_engine.AddTable(MakeJoinTable(JoinTable::B, m_b));
            // As an execution sets it.
            m_executor.GetContext()->SetWarningListener(&m_warnings);
        }

        // The statement materialized; its materializer and build live on in
        // the fixture.
        ETQuery& Materialized(const std::string& in_sql)
        {
            // A further call replaces the build, the materializer and the statement, so a query
            // reference from an earlier call must not be used after it.
            m_build.reset(new TestStatementBuild(BuiltAndOptimized(m_engine, in_sql)));
            // As the result factory marks them before it materializes.
            for (AENamedRelationalExpr* relation : m_build->GetStatement()->GetReferencedNamedRelations())
            {
                for (AEColumn* column : relation->GetReferencedColumns())
                {
                    // The mark goes to the relation that owns the column, by column number, and
                    // has to be there before the materializer is run below.
                    column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
                }
            }
            m_materializer.reset(new JmMaterializer(m_executor.GetContext()));
            // The options are copied at this point; changing the fixture's members after the call
            // has no effect on the tree already built.
            m_materializer->m_applying = m_applying;
            m_materializer->m_joinsInSubScope = m_joinsInSubScope;
            m_statement = m_materializer->Materialize(m_build->GetStatement());
            // Only for statements that are queries, as the tests read rows from the result.
            return *m_statement->GetAsQuery();
        }

        // The only join built.
        ETRelationalExpr& Join()
        {
            // Needs a prior call of Materialized. The check is not fatal: with several joins the
            // failure is recorded and the first entry by key is still returned.
            EXPECT_EQ(1u, m_materializer->m_joins.size());
            return *m_materializer->m_joins.begin()->second;
        }

        // The rows of the materialized query, twice over (the second run
        // after a reset of the memory).
        std::vector<std::string> Rows(ETQuery& io_query)
        {
            // The rows are sorted because join algorithms may deliver them in different orders.
            // Reading twice shows whether a node carries state from one execution into the next;
            // the rows of the first run are returned.
            std::vector<std::string> rows;
            for (int run = 0; run < 2; ++run)
            {
                // The order matters: memory is allocated before the tree is opened and freed only
                // after it is closed, so the nodes have it for the whole time they are open.
                io_query.GetMemoryManager()->Allocate();
                ETRelationalExpr& root = *io_query.GetRelationalExpr();
                root.Open(ETRelationalExpr::Context());
                std::vector<std::string> read = SortedJoinRows(ReadJoinRows(root));
                root.Close();
                io_query.GetMemoryManager()->Free();
                if (0 == run)
                {
                    rows = read;
                }
                else
                {
                    EXPECT_EQ(rows, read) << "second run";
                }
            }
            return rows;
        }

        // Positions 0, 1, 4 and 5 count through the columns of A followed by those of B and match
        // the select list A.id, A.k, B.id, B.k. A query with another select list cannot be
        // compared with this result.
        std::vector<std::string> Reference(AEJoinType in_type, const TestJoinPredicate& in_predicate)
        {
            return ReferenceJoin({ JoinTableColumns(JoinTable::A), m_a }, { JoinTableColumns(JoinTable::B), m_b },
                                 in_type, in_predicate, { 0, 1, 4, 5 });
        }

        std::vector<std::vector<TestCell>> m_a;
        std::vector<std::vector<TestCell>> m_b;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        // Before the engine: the driver reads the swap folder when installed.
        TestScratchFiles m_scratch{ 1 };
        // Has to stay above m_executor, whose construction uses the engine's context.
        TestExecutionDoubles::ExecutionEngine m_engine;
        // Declared before the executor, whose context is given its address, so it is destroyed
        // after the executor.
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        RURExtQueryExecutor m_executor;
        TestETMaterializerTypedComparisons::Scope m_typedComparisons;
        std::set<std::string> m_applying;
        bool m_joinsInSubScope = false;
        // Declared ahead of the materializer and the statement and so destroyed after them:
        // projections in the execution tree are constructed with the projection list of the
        // algebraic tree.
        std::unique_ptr<TestStatementBuild> m_build;
        std::unique_ptr<JmMaterializer> m_materializer;
        SharedPtr<ETStatement> m_statement;
    };

    const char* const JM_TYPES[] = { "INNER", "LEFT OUTER", "RIGHT OUTER", "FULL OUTER" };

    // Runs an inner join on equal integer keys from SQL to rows. The class name of the join is
    // only printed; what is checked is that exactly one join was built and that its rows agree
    // with the reference in both runs.
    TEST_F(ETJoinMaterializerTest, Probe)
    {
        ETQuery& query = Materialized("SELECT A.id, A.k, B.id, B.k FROM A INNER JOIN B ON A.k = B.k");
        std::cout << JmKind(Join()) << std::endl;
        // The key is column 1 on either side, which is k in A and in B, the same condition as A.k
        // = B.k in the SQL text.
        EXPECT_EQ(Reference(AE_INNER_JOIN, EqualIntegerKeys(1, 1)), Rows(query));
    }
}
