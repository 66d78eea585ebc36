/*
 * Runs the engine's relational materializer over small AE trees and checks which ET nodes come
 * out, what they are bound to and, in many cases, which rows they deliver. A harness materializer
 * routes each relational slot to the engine's operator, join or table materializer, which calls
 * back into the same harness for operands, conditions and columns, so one object sees the whole
 * descent. At the table slot it plays the part of a store that takes offered filters, or records a
 * dependency, and it logs what it was offered. The tests set those switches, build SQL through the
 * fixture, materialize the whole statement or a single node, then compare the logs with the nodes
 * bound in the AE tree. Logs and switches outlive a materialization, so a test that runs several
 * cases on one materializer has to clear them in between.
 */
#include <sql.h>

#include <functional>
#include <map>
#include <typeinfo>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"
#include "SQLEngine/Executor/Materializer/ETRelationalOpMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

// The engine's projection, selection, sub-query, row constructors and table
// over operands and conditions the harness builds.
namespace RelationalOpTests
{
    // The bare table name in UTF-8 is the key of all the switches and logs of the materializer
    // below. Two scans of the same table therefore share one entry: the later scan overwrites the
    // node, the sort flag and the scope count, and appends to the offered filters.
    std::string RoTableName(AETable& in_table)
    {
        vireo_wstring name;
        in_table.GetTableName(name);
        return name.GetAsUTF8();
    }

    // The harness materializer with the engine's relational operators and
    // tables. A table in m_takes takes the offered filters that compare its
    // own columns (an ETSelect over the table, as an index seek would) and
    // marks them pushed down; one in m_dependsOn records that relation as a
    // dependency. Offered containers and built comparisons are noted.
    class RoMaterializer : public TestETMaterializer
    {
    public:
        explicit RoMaterializer(RURExtExecutorContext* in_context) : TestETMaterializer(in_context)
        {
        }

        // Like the slots after it, this makes a short-lived engine materializer over *this.
        // Whatever that one needs below the node it asks of this object again, so nested operands
        // pass through these overrides too. Dummy tables, row constructors and insertion tables
        // drop the container: a filter offered to them stays unmarked and is left for the operator
        // above.
        AutoPtr<ETRelationalExpr> MaterializeDummyTable(AEDummyTable* in_node, IPushDownContainer*) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeDummyTable(in_node);
        }

        AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer* in_container) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeProject(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* in_node, IPushDownContainer* in_container) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeSelect(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* in_node, IPushDownContainer* in_container) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeSubQuery(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeTableConstructor(AETableConstructor* in_node,
                                                              IPushDownContainer*) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeTableConstructor(in_node);
        }

        AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable* in_node, IPushDownContainer*) override
        {
            return ETRelationalOpMaterializer(*this).MaterializeInsertionTable(in_node);
        }

        // Joins have a materializer of their own. It gets the container as well, so filters can
        // travel on to the tables on either side.
        AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* in_node, IPushDownContainer* in_container) override
        {
            return ETJoinMaterializer(*this).MaterializeJoin(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeTable(AETable* in_node, IPushDownContainer* in_container) override
        {
            if (m_whileMaterializing)
            {
                // Once, with the statement's scopes open.
                std::function<void()> hook = std::move(m_whileMaterializing);
                // Emptied before the call because the hook comes back into this method for its own
                // tables; were it still set, it would start itself again. The move alone is not
                // enough, since a moved-from std::function has an unspecified state.
                m_whileMaterializing = nullptr;
                hook();
            }
            const std::string name = RoTableName(*in_node);
            // Taken while the table is being built, so a test can tell whether an operator above
            // it opened a memory scope around its operand.
            m_openScopesInTable[name] = GetMaterializerContext()->GetOpenScopeCount();
            // Written on each visit, so it tells about the latest scan only. No container counts
            // as no sort.
            m_sortSeen[name] = (nullptr != in_container) && (nullptr != in_container->GetSort());
            AutoPtr<ETRelationalExpr> table = ETTableMaterializer(*this).Materialize(*in_node, in_container);
            // Without a container there is nothing to take filters from or to record a dependency
            // in. Such a scan also leaves m_tables and m_offered as they were.
            if (nullptr == in_container)
            {
                return table;
            }
            for (IPushDownFilter* filter : in_container->GetFilters())
            {
                m_offered[name].push_back(filter->GetFilter());
                // The mark tells the operator above not to build the filter, yet no node here
                // evaluates it, so the tree would deliver too many rows if it were run.
                if (0 != m_marksAll.count(name))
                {
                    filter->SetIsPushedDown();
                    continue;
                }
                // The count is tested first because operator[] would otherwise add an empty entry
                // for each table visited. A table listed with an empty set still refuses filters
                // that read a column.
                if ((0 != m_takes.count(name)) && ReadsOnly(*filter->GetFilter(), *in_node, m_takes[name]))
                {
                    // Building the condition comes back through MaterializeComparison, which
                    // appends to m_builtComparisons. The growth of that list is what this table
                    // built: one for a condition such as a > 1.
                    const size_t before = m_builtComparisons.size();
                    AutoPtr<ETBooleanExpr> condition = MaterializeBooleanExpr(filter->GetFilter());
                    m_builtInTables += m_builtComparisons.size() - before;
                    // Each filter taken wraps the node so far. Taking a > 1 and then b < 30 gives
                    // an ETSelect over an ETSelect over the scan, and the outermost one is what
                    // gets returned.
                    table = AutoPtr<ETRelationalExpr>(new ETSelect(std::move(table), std::move(condition)));
                    filter->SetIsPushedDown();
                }
            }
            const auto dependency = m_dependsOn.find(name);
            if (m_dependsOn.end() != dependency)
            {
                in_container->AddSubtreeDependency(dependency->second);
            }
            // Stored after the filters have been applied, so it is the node handed to the operator
            // above and not the bare scan. The pointer does not own: the returned AutoPtr does,
            // and the entry may be compared only while that tree lives.
            m_tables[name] = table.Get();
            return table;
        }

        AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* in_node) override
        {
            // Logged whoever asked for it, a table taking a filter or a selection building what is
            // left. A conjunct built in both places would show up twice.
            m_builtComparisons.push_back(in_node);
            AEValueList& left = *in_node->GetLeftOperand();
            AEValueList& right = *in_node->GetRightOperand();
            // Two columns, as a join compares them, by the engine's own
            // comparison.
            if ((1 == left.GetChildCount()) && (1 == right.GetChildCount()) &&
                (AE_NT_VX_COLUMN == left.GetValueExpr(0)->GetNodeType()) &&
                (AE_NT_VX_COLUMN == right.GetValueExpr(0)->GetNodeType()))
            {
                return ETComparisonMaterializer(this).Materialize(in_node);
            }
            return TestETMaterializer::MaterializeComparison(in_node);
        }

        SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node) override
        {
            // The column's own binding comes first: a join may have re-pointed the column at
            // itself, and the named relation would then lead back to the table below the join.
            // Only a column bound neither way is left to the harness.
            ETRelationalExpr* relation = in_node->GetMaterializedRelationalExpr();
            if (nullptr == relation)
            {
                relation = in_node->GetNamedRelationalExpr()->GetMaterializedExpr();
            }
            if (nullptr != relation)
            {
                return SharedPtr<ETValueExpr>(new ETColumnRef(*relation, in_node->GetColumnNum(), false));
            }
            return TestETMaterializer::MaterializeColumn(in_node);
        }

        // By table, the columns whose filters it takes.
        std::map<std::string, std::set<vireo_uint16>> m_takes;
        // The share of m_builtComparisons that was built inside table slots; the rest was built by
        // operators above them.
        size_t m_builtInTables = 0;
        // Tables that mark every offered filter pushed down without building
        // it, for trees whose rows are not read.
        std::set<std::string> m_marksAll;
        // By table, the relation to record as a dependency. A table without an entry records none.
        std::map<std::string, AERelationalExpr*> m_dependsOn;
        // Conditions in the order they were offered, including those nobody took. They belong to
        // the AE tree, so the list has to be cleared before a new statement is looked at.
        std::map<std::string, std::vector<AEBooleanExpr*>> m_offered;
        std::map<std::string, bool> m_sortSeen;
        std::map<std::string, size_t> m_openScopesInTable;
        std::map<std::string, ETRelationalExpr*> m_tables;
        std::vector<AEComparison*> m_builtComparisons;
        // Run by the next table slot, before it builds.
        std::function<void()> m_whileMaterializing;

    private:
        // True when each column in the filter belongs to this very table node and is in the set.
        // With column 0 allowed, a > 1 passes and b < 30 does not; c = T.a fails for U because T.a
        // belongs to another node. A filter that reads no column passes.
        static bool ReadsOnly(AEBooleanExpr& in_filter, AETable& in_table, const std::set<vireo_uint16>& in_columns)
        {
            for (AETreeWalker walker(&in_filter); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_COLUMN != node->GetNodeType())
                {
                    continue;
                }
                AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                if ((column->GetNamedRelationalExpr() != &in_table) || (0 == in_columns.count(column->GetColumnNum())))
                {
                    return false;
                }
            }
            return true;
        }
    };

    // A pass-through query whose store reports, per column, the SQL type it
    // delivers in (OFFERED: the offered type itself; 0: that column
    // unreported; no entries: nothing reported) and answers as told.
    class RoNativeQuery : public TestNativeQuery
    {
    public:
        // The marker has the value of ODBC's SQL_LONGVARCHAR, so that type can be reported only by
        // offering it.
        static const vireo_int16 OFFERED = -1;

        // Entries beyond the shorter of the two lists are dropped, so a test may report fewer
        // columns than the query has. The answer is returned whatever was reported, which lets a
        // test vary the two independently.
        bool UpdateColumnMetadata(Span<const SqlTypeMetadata* const> in_columnTypes,
                                  AutoVector<SqlTypeMetadata>& io_expected) override
        {
            AutoVector<SqlTypeMetadata> reported;
            for (size_t i = 0; (i < m_reported.size()) && (i < in_columnTypes.size()); ++i)
            {
                if (OFFERED == m_reported[i])
                {
                    // A copy, because the offered types are only lent through const pointers while
                    // the AutoVector owns what it holds.
                    reported.push_back(in_columnTypes.data()[i]->Clone());
                    continue;
                }
                // The null keeps the later entries in their places: for { 0, SQL_INTEGER } the
                // INTEGER still stands at index 1, for the second column.
                reported.push_back((0 == m_reported[i])
                                       ? nullptr
                                       : SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()
                                             ->CreateNewSqlTypeMetadata(m_reported[i], false, ZUZ_BUFFER_OWNED));
            }
            // Replaces the caller's whole list and does not merge into it; what was there goes
            // with the local. With nothing to report the caller is left with an empty list.
            io_expected.swap(reported);
            return m_answer;
        }

        std::vector<vireo_int16> m_reported;
        bool m_answer = true;
    };

    // The first node of a type under in_root, depth first.
    AENode* RoFind(AENode* in_root, AENodeType in_type, int in_skip = 0)
    {
        // All matches are collected and in_skip picks among them, 0 being the first. A skip past
        // the end gives null, and so does a negative one, which turns into a huge size_t.
        std::vector<AENode*> found;
        for (AETreeWalker walker(in_root); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (in_type == node->GetNodeType())
            {
                found.push_back(node);
            }
        }
        return (static_cast<size_t>(in_skip) < found.size()) ? found[in_skip] : nullptr;
    }

    // Holds one engine with tables T(a, b) and U(c), and a materializer that the cases of a test
    // share. T's a is 1, 2, 3 and U's c is 2, 3, 4, so the two overlap in 2 and 3 only.
    class ETRelationalOpMaterializerTest : public ::testing::Test
    {
    protected:
        ETRelationalOpMaterializerTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            // As an execution sets it.
            m_executor.GetContext()->SetWarningListener(&m_warnings);
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "T", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) },
                { { IntCell(1), IntCell(10) }, { IntCell(2), IntCell(20) }, { IntCell(3), IntCell(30) } }, false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "U", { TypedColumn("c", SQL_INTEGER) }, { { IntCell(2) }, { IntCell(3) }, { IntCell(4) } }, false)));
        }

        // Replaces the previous build, so nodes found in the earlier tree must not be used after
        // this call.
        void Build(const std::string& in_sql)
        {
            m_build.reset(new TestStatementBuild(BuiltAndOptimized(m_engine, in_sql)));
            m_build->Rethrow();
            // As the result factory marks them before it materializes.
            for (AENamedRelationalExpr* relation : m_build->GetStatement()->GetReferencedNamedRelations())
            {
                for (AEColumn* column : relation->GetReferencedColumns())
                {
                    // The mark goes to the relation the column itself names, by column number.
                    // Tests that make their nodes without this method have to set the marks by
                    // hand.
                    column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
                }
            }
        }

        // Built and materialized; the rows of the query's relation.
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            // The order matters: the query's memory is allocated before the relation opens and
            // freed only after it has closed. The rows are gathered as strings in between, so they
            // outlive both. The statement stays in m_statement so that a test can still inspect
            // the nodes that produced the rows.
            Build(in_sql);
            m_statement = m_materializer.Materialize(m_build->GetStatement());
            ETQuery& query = *m_statement->GetAsQuery();
            query.GetMemoryManager()->Allocate();
            ETRelationalExpr& relation = *query.GetRelationalExpr();
            relation.Open(ETRelationalExpr::Context());
            std::vector<std::string> rows = EngineTestHelpers::RemainingRows(relation);
            relation.Close();
            query.GetMemoryManager()->Free();
            return rows;
        }

        AENode* Find(AENodeType in_type, int in_skip = 0)
        {
            return RoFind(m_build->GetStatement(), in_type, in_skip);
        }

        // Declaration order is construction order here: the executor is made from the engine's
        // context and the materializer from the executor's. On the way down the materialized
        // statement goes first, before the AE tree it was built from.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        TestSqlDataEngine m_engine;
        RURExtQueryExecutor m_executor;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        RoMaterializer m_materializer{ m_executor.GetContext() };
        std::unique_ptr<TestStatementBuild> m_build;
        SharedPtr<ETStatement> m_statement;
    };
}

using namespace RelationalOpTests;

// The selection offers each conjunct below and builds only those nobody
// took, each conjunct built once in all: with every conjunct taken there is
// no ETSelect of its own and the AE select is bound to the operand's node.
TEST_F(ETRelationalOpMaterializerTest, SelectionBuildsOnlyTheConjunctsNotPushedDown)
{
    // The columns T takes, and how many of the two conjuncts it then builds itself. The selection
    // has to build the rest, two minus that number.
    const struct
    {
        std::set<vireo_uint16> m_taken;
        size_t m_builtByTable;
    } cases[] = { { {}, 0 }, { { 0 }, 1 }, { { 1 }, 1 }, { { 0, 1 }, 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_taken.size() << " columns taken, first "
                                        << (c.m_taken.empty() ? -1 : *c.m_taken.begin()));
        // The cases run on one materializer, so its logs are emptied each time; otherwise the
        // second round would count four offered filters instead of two.
        m_materializer.m_takes.clear();
        m_materializer.m_offered.clear();
        m_materializer.m_builtComparisons.clear();
        m_materializer.m_builtInTables = 0;
        m_materializer.m_takes["T"] = c.m_taken;
        // a > 1 keeps 2 and 3, b < 30 keeps 1 and 2, so only 2 passes both. Losing either conjunct
        // on the way would let a second row through.
        EXPECT_EQ(std::vector<std::string>({ "2" }), Rows("SELECT a FROM T WHERE a > 1 AND b < 30"));
        EXPECT_EQ(2u, m_materializer.m_offered["T"].size()) << "each conjunct is offered";
        EXPECT_EQ(2u, m_materializer.m_builtComparisons.size()) << "each conjunct is built once";
        EXPECT_EQ(c.m_builtByTable, m_materializer.m_builtInTables);
        // Read after Rows has returned; the node is still there because the fixture keeps the
        // statement.
        ETRelationalExpr* bound = Find(AE_NT_RX_SELECT)->GetAsRelationalExpr()->GetMaterializedExpr();
        if (2 == c.m_builtByTable)
        {
            // The type would prove nothing here, since the table slot itself wraps its scan in
            // ETSelect nodes. Only the identity of the node shows that the selection added none of
            // its own.
            EXPECT_EQ(m_materializer.m_tables["T"], bound) << "bound to the operand's node";
        }
        else
        {
            ASSERT_NE(nullptr, dynamic_cast<ETSelect*>(bound));
            // The child is whatever the table returned: the plain scan if it took nothing, its own
            // ETSelect if it took one conjunct. The cast gives both sides of the comparison the
            // type ETNode*.
            EXPECT_EQ(static_cast<ETNode*>(m_materializer.m_tables["T"]), bound->GetChild(0));
        }
    }
}

// The enclosing operator's filters and sort travel through a selection to
// the table; a filter of its own that nobody takes is the enclosing
// operator's to evaluate, so the selection builds TRUE for it. A projection
// passes the filters and stops the sort.
TEST_F(ETRelationalOpMaterializerTest, SelectionPassesFiltersAndSortProjectionStopsTheSort)
{
    Build("SELECT a FROM T WHERE a > 1");
    m_materializer.Materialize(m_build->GetStatement());
    AESelect* select = Find(AE_NT_RX_SELECT)->GetAsRelationalExpr()->GetAsSelect();
    AEProject* project = Find(AE_NT_RX_PROJECT)->GetAsRelationalExpr()->GetAsProject();
    // The selection's own condition serves as the enclosing filter too, so a > 1 reaches T twice,
    // once from outside and once as the selection's conjunct.
    ETPushDownFilter enclosing(select->GetSelectCond());
    ETPushDownSort sort(std::vector<SESortSpec>{ SESortSpec{ 0, true } }, false, false);
    ETPushDownContainer offered(nullptr);
    offered.AddFilter(&enclosing);
    offered.SetSort(&sort);

    m_materializer.m_offered.clear();
    // Column 0 is enough for T to take both copies. The selection is then left with nothing to
    // build and returns the table's node as it is.
    m_materializer.m_takes["T"] = { 0 };
    AutoPtr<ETRelationalExpr> taken = ETRelationalOpMaterializer(m_materializer).MaterializeSelect(select, &offered);
    EXPECT_TRUE(m_materializer.m_sortSeen["T"]);
    EXPECT_EQ(2u, m_materializer.m_offered["T"].size()) << "the enclosing filter and its own";
    EXPECT_TRUE(enclosing.WasPushedDown()) << "the mark stays for the enclosing operator";
    EXPECT_EQ(m_materializer.m_tables["T"], taken.Get());

    m_materializer.m_takes.clear();
    m_materializer.m_builtComparisons.clear();
    // A fresh filter and container, since the first filter already carries its mark and would not
    // show whether this round set one.
    ETPushDownFilter other(select->GetSelectCond());
    ETPushDownContainer untaken(nullptr);
    untaken.AddFilter(&other);
    AutoPtr<ETRelationalExpr> kept = ETRelationalOpMaterializer(m_materializer).MaterializeSelect(select, &untaken);
    ETSelect* built = dynamic_cast<ETSelect*>(kept.Get());
    ASSERT_NE(nullptr, built);
    // Two filters were offered and none taken, yet just one comparison is built. A count of two
    // would mean the selection had also evaluated the enclosing operator's filter.
    EXPECT_EQ(1u, m_materializer.m_builtComparisons.size()) << "its own conjunct, left by the table";
    EXPECT_FALSE(other.WasPushedDown());

    m_materializer.m_offered.clear();
    // The container still holds the sort and the enclosing filter, so a missing sort at T is the
    // projection's doing. The two filters seen are the enclosing one and the conjunct of the
    // selection underneath.
    AutoPtr<ETRelationalExpr> projected = ETRelationalOpMaterializer(m_materializer).MaterializeProject(project, &offered);
    EXPECT_FALSE(m_materializer.m_sortSeen["T"]) << "a projection stops the sort";
    EXPECT_EQ(2u, m_materializer.m_offered["T"].size()) << "and passes the filters";
    EXPECT_NE(nullptr, dynamic_cast<ETProject*>(projected.Get()));
    EXPECT_EQ(projected.Get(), project->GetMaterializedExpr());
}

// Sub-queries: in FROM an ETSubQuery; in a predicate, not correlated, a row
// cache (compressed or not, the same rows); with a dependency recorded
// below, an ETSubQuery; correlated, an ETSubQuery whose operand is built in
// a memory scope of its own, closed after.
TEST_F(ETRelationalOpMaterializerTest, SubQueryFormsByPlaceCorrelationAndDependency)
{
    for (vireo_uint16 compress : { 0, 1 })
    {
        SCOPED_TRACE(compress ? "compressed" : "not compressed");
        m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, compress);
        EXPECT_EQ(std::vector<std::string>({ "2", "3" }), Rows("SELECT x.a FROM (SELECT a FROM T WHERE a > 1) x"));
        ETRelationalExpr* from = Find(AE_NT_RX_SUBQUERY)->GetAsRelationalExpr()->GetMaterializedExpr();
        ASSERT_NE(nullptr, dynamic_cast<ETSubQuery*>(from));
        EXPECT_TRUE(static_cast<ETSubQuery*>(from)->IsInClause());
        EXPECT_FALSE(static_cast<ETSubQuery*>(from)->IsCorrelated());
    }

    // The second case differs from the first only in the recorded dependency, and that alone rules
    // out the cache: rows that depend on the outer relation cannot be kept from one outer row to
    // the next.
    const struct
    {
        const char* m_sql;
        bool m_dependent;
        bool m_cached;
        bool m_correlated;
    } cases[] = {
        { "SELECT a FROM T WHERE EXISTS (SELECT c FROM U)", false, true, false },
        { "SELECT a FROM T WHERE EXISTS (SELECT c FROM U)", true, false, false },
        { "SELECT a FROM T WHERE EXISTS (SELECT c FROM U WHERE c = T.a)", false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_sql) + (c.m_dependent ? ", U depends on T" : ""));
        Build(c.m_sql);
        // Relies on the search order: T, in the outer FROM, is met before U inside the predicate.
        AETable* outer = Find(AE_NT_RX_TABLE)->GetAsRelationalExpr()->GetAsTable();
        AESubQuery* subquery = Find(AE_NT_RX_SUBQUERY)->GetAsRelationalExpr()->GetAsSubQuery();
        ASSERT_EQ(c.m_correlated, subquery->IsCorrelated());
        m_materializer.m_dependsOn.clear();
        // The correlation's equality of two columns is left to U.
        m_materializer.m_marksAll = { "U" };
        if (c.m_dependent)
        {
            m_materializer.m_dependsOn["U"] = outer;
        }
        // Inside another statement's materialization, so that its scopes
        // are open, with T built as the enclosing query would build it.
        AutoPtr<ETRelationalExpr> built;
        size_t scopes = 0;
        size_t scopesAfter = 0;
        // Only stored here. It runs inside the Materialize call below, when that statement's table
        // slot is reached, and is used up within the same round, so capturing the locals by
        // reference holds.
        m_materializer.m_whileMaterializing = [&] {
            m_materializer.MaterializeRelationalExpr(outer, nullptr);
            scopes = m_materializer.GetMaterializerContext()->GetOpenScopeCount();
            // Although no container is passed in, U must be given one further down:
            // MaterializeTable can record the dependency nowhere else, and the second case needs
            // it to be seen.
            built = ETRelationalOpMaterializer(m_materializer).MaterializeSubQuery(subquery, nullptr);
            scopesAfter = m_materializer.GetMaterializerContext()->GetOpenScopeCount();
        };
        TestStatementBuild context = BuiltAndOptimized(m_engine, "SELECT a FROM T");
        m_materializer.Materialize(context.GetStatement());
        // Also shows that the hook ran at all; without that, the scope counts below would both be
        // 0 and compare equal.
        ASSERT_FALSE(built.IsNull());
        EXPECT_EQ(built.Get(), subquery->GetMaterializedExpr());
        EXPECT_EQ(scopes, scopesAfter) << "every scope opened is closed";
        // U's slot noted the count while it was being built. Only the correlated form may add one
        // to the count outside.
        EXPECT_EQ(scopes + (c.m_correlated ? 1 : 0), m_materializer.m_openScopesInTable["U"]);
        EXPECT_EQ(c.m_cached, nullptr != dynamic_cast<ETRelationalCache*>(built.Get()));
        ETSubQuery* node = dynamic_cast<ETSubQuery*>(built.Get());
        EXPECT_EQ(!c.m_cached, nullptr != node);
        if (nullptr != node)
        {
            EXPECT_EQ(c.m_correlated, node->IsCorrelated());
            EXPECT_FALSE(node->IsInClause());
        }
    }
}

// A VALUES row becomes an ETTableConstructor over the node's columns,
// bound to its node, that delivers the row.
TEST_F(ETRelationalOpMaterializerTest, TableConstructorRows)
{
    Build("SELECT v.x, v.y FROM (VALUES ('p', 'qr')) v(x, y)");
    AETableConstructor* node = Find(AE_NT_RX_TABLECONSTRUCTOR)->GetAsRelationalExpr()->GetAsTableConstructor();
    // The node is materialized alone, without the projection above it, so the row read below comes
    // from the constructor itself.
    AutoPtr<ETRelationalExpr> built = ETRelationalOpMaterializer(m_materializer).MaterializeTableConstructor(node);
    ASSERT_NE(nullptr, dynamic_cast<ETTableConstructor*>(built.Get()));
    EXPECT_EQ(built.Get(), node->GetMaterializedExpr());
    built->Open(ETRelationalExpr::Context());
    EXPECT_EQ(std::vector<std::string>({ "p|qr" }), EngineTestHelpers::RemainingRows(*built));
    built->Close();
}

// A table without indexes is scanned whatever push-down says;
// with table caching exactly "Y" and a node that allows caching it is
// cached, compressed or not, with the same rows; either is bound to the
// table node.
TEST_F(ETRelationalOpMaterializerTest, TablesArePlainOrCachedScans)
{
    // Caching needs both the exact "Y" and the node's consent: the lower-case "y" fails the first,
    // the fourth case the second. The push-down value changes between otherwise equal cases
    // without changing the outcome.
    const struct
    {
        const char* m_caching;
        const char* m_pushDown;
        bool m_canUseCache;
        bool m_cached;
    } cases[] = {
        { "N", "N", true, false }, { "Y", "N", true, true },  { "y", "N", true, false },
        { "Y", "Y", false, false }, { "Y", "Y", true, true },
    };
    for (const auto& c : cases)
    {
        for (vireo_uint16 compress : { 0, 1 })
        {
            SCOPED_TRACE(testing::Message() << "caching " << c.m_caching << ", push-down " << c.m_pushDown
                                            << ", can cache " << c.m_canUseCache << ", compress " << compress);
            // An engine, executor and materializer for each case, with the properties set before
            // the executor is created, so that no case sees the settings or logs of another.
            TestSqlDataEngine engine;
            engine.AddTable(RowTablePtr(new TestRowTable("T", { TypedColumn("a", SQL_INTEGER) },
                                                         { { IntCell(5) }, { IntCell(6) } }, false)));
            engine.SetDataEngineProperty(2, c.m_caching);
            engine.SetDataEngineProperty(9, c.m_pushDown);
            engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, compress);
            RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                         SharedPtr<RURExtDataEngineContext>(&engine.GetContext()), nullptr);
            RoMaterializer materializer(executor.GetContext());
            TestStatementBuild build = BuiltAndOptimized(engine, "SELECT a FROM T WHERE a > 5");
            build.Rethrow();
            AETable* table = RoFind(build.GetStatement(), AE_NT_RX_TABLE)->GetAsRelationalExpr()->GetAsTable();
            // Both marks have to be on the AE node before the statement is materialized. The
            // fixture's Build is not used here, so column 0 is marked as needed by hand.
            table->SetCanUseCache(c.m_canUseCache);
            table->SetDataNeeded(0, true);
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            ETRelationalExpr* bound = table->GetMaterializedExpr();
            EXPECT_EQ(c.m_cached, nullptr != dynamic_cast<ETCachedTable*>(bound));
            // typeid compares the exact class, where a dynamic_cast would also accept anything
            // derived from ETTable. An unbound node would make it throw std::bad_typeid.
            EXPECT_EQ(!c.m_cached, typeid(ETTable) == typeid(*bound));
            EXPECT_EQ(1u, materializer.m_offered["T"].size()) << "offered, not taken";
            ETRelationalExpr& relation = *statement->GetAsQuery()->GetRelationalExpr();
            relation.Open(ETRelationalExpr::Context());
            // T took nothing, so the selection above evaluates a > 5 on the rows 5 and 6, whether
            // they come from the scan or from the cache.
            EXPECT_EQ(std::vector<std::string>({ "6" }), EngineTestHelpers::RemainingRows(relation));
            relation.Close();
        }
    }
}

// A native query is converted exactly when the store reports a column type
// other than the one offered, whatever the store answers; an unreported
// column counts as offered. A converted VARCHAR column delivered as INTEGER
// reads back as text.
TEST_F(ETRelationalOpMaterializerTest, NativeQueryIsConvertedOnlyWhereReportedTypesDiffer)
{
    // Column a is offered as INTEGER, so reporting INTEGER for it is no difference. In the three
    // converted cases it is b, offered as VARCHAR, that decides.
    const struct
    {
        std::vector<vireo_int16> m_reported;
        bool m_converted;
    } cases[] = {
        { { RoNativeQuery::OFFERED, RoNativeQuery::OFFERED }, false },
        { {}, false },
        { { 0, 0 }, false },
        { { SQL_INTEGER, SQL_INTEGER }, true },
        { { 0, SQL_INTEGER }, true },
        { { RoNativeQuery::OFFERED, SQL_INTEGER }, true },
    };
    const std::vector<TestColumnSpec> columns = { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) };
    for (const auto& c : cases)
    {
        // Each list runs with both answers, so an implementation that trusted the return value
        // instead of comparing the types would fail one of the two.
        for (bool answer : { true, false })
        {
            SCOPED_TRACE(testing::Message() << c.m_reported.size() << " reported, converted " << c.m_converted
                                            << ", answer " << answer);
            SharedPtr<RoNativeQuery> query(new RoNativeQuery());
            query->m_reported = c.m_reported;
            query->m_answer = answer;
            query->DescribeColumns(columns);
            if (c.m_converted)
            {
                // The rows have to match what was reported: b now arrives as the integer 42, while
                // the node still describes it as VARCHAR.
                query->SetResultColumns({ TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) });
                query->SetResultRows({ { IntCell(1), IntCell(42) } });
            }
            else
            {
                query->SetResultRows({ { IntCell(1), TextCell("x") } });
            }
            AutoVector<SqlTypeMetadata> noParameters;
            AutoPtr<Vireo::RUR::RURResultSetColumns> described(MakeTestColumns("", "", "q", columns).release());
            AENativeRelationalExpr node(SharedPtr<RURExtNativeResultSet>(query.Get()), AutoPtr<AEValueList>(),
                                        noParameters, {}, std::move(described));
            node.SetDataNeeded(0, true);
            node.SetDataNeeded(1, true);
            AutoPtr<ETRelationalExpr> built = ETRelationalOpMaterializer(m_materializer).MaterializeNativeRelationalExpr(&node);
            EXPECT_EQ(c.m_converted, nullptr != dynamic_cast<ETRelationalConvert*>(built.Get()));
            EXPECT_EQ(!c.m_converted, nullptr != dynamic_cast<ETNativeRelationalExpr*>(built.Get()));
            EXPECT_EQ(nullptr, node.GetMaterializedExpr()) << "not recorded";
            built->Open(ETRelationalExpr::Context());
            // The unconverted query hands through its text "x"; the converted one must turn the
            // integer 42 into the text 42.
            EXPECT_EQ(std::vector<std::string>({ c.m_converted ? "1|42" : "1|x" }),
                      EngineTestHelpers::RemainingRows(*built));
            built->Close();
        }
    }
}

// A dummy table is one row without columns. A multi-row INSERT's VALUES
// become one ETTableConstructor with the rows in list order; an insertion
// table without rows fails the assertion. Neither is recorded.
TEST_F(ETRelationalOpMaterializerTest, DummyAndInsertionTables)
{
    AEDummyTable dummyNode;
    AutoPtr<ETRelationalExpr> dummy = ETRelationalOpMaterializer(m_materializer).MaterializeDummyTable(&dummyNode);
    ASSERT_NE(nullptr, dynamic_cast<ETDummyTable*>(dummy.Get()));
    EXPECT_EQ(nullptr, dummyNode.GetMaterializedExpr());
    // The second argument is the text expected of the assertion, here and at the end of the test,
    // so rewording the asserted condition in the materializer means changing it here too.
    EngineTestHelpers::ExpectAssertion(
        [&] { ETRelationalOpMaterializer(m_materializer).MaterializeDummyTable(nullptr); }, "in_node");

    Build("INSERT INTO T VALUES (70000, 70001), (80000, 80001), (90000, 90001)");
    AENode* found = Find(AE_NT_RX_INSERTIONTABLE);
    ASSERT_NE(nullptr, found);
    // The cast is unchecked; it rests on Find having matched the node type and on the null check
    // before it.
    AEInsertionTable* rows = static_cast<AEInsertionTable*>(found->GetAsRelationalExpr());
    AutoPtr<ETRelationalExpr> built = ETRelationalOpMaterializer(m_materializer).MaterializeInsertionTable(rows);
    ASSERT_NE(nullptr, dynamic_cast<ETTableConstructor*>(built.Get()));
    EXPECT_EQ(nullptr, rows->GetMaterializedExpr());
    built->Open(ETRelationalExpr::Context());
    EXPECT_EQ(std::vector<std::string>({ "70000|70001", "80000|80001", "90000|90001" }),
              EngineTestHelpers::RemainingRows(*built));
    built->Close();

    // One column but no rows, so of the two conditions in the expected text only the one on the
    // child count fails.
    AutoVector<AEValueList> none;
    AEInsertionTable empty(AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "T", { TypedColumn("a", SQL_INTEGER) }).release()), none);
    EngineTestHelpers::ExpectAssertion(
        [&] { ETRelationalOpMaterializer(m_materializer).MaterializeInsertionTable(&empty); },
        "(in_node->GetChildCount() >= 1) && (in_node->GetColumnCount() >= 1)");
}

// A projection over an inner join reads the join's node: U's column 0 is
// the join's column 2 behind T's two. A reference the join already
// re-pointed is found at once and not moved again.
TEST_F(ETRelationalOpMaterializerTest, ProjectionOverAJoinReadsTheJoin)
{
    // The join's columns are T's a and b at 0 and 1, then U's c at 2. The select list names them
    // in the opposite order, so a projection that merely counted its items would not match.
    Build("SELECT U.c, T.a FROM T JOIN U ON T.a = U.c");
    m_statement = m_materializer.Materialize(m_build->GetStatement());
    AENode* join = Find(AE_NT_RX_JOIN);
    ASSERT_NE(nullptr, join);
    ETRelationalExpr* joinNode = join->GetAsRelationalExpr()->GetMaterializedExpr();
    ETProject* project =
        dynamic_cast<ETProject*>(Find(AE_NT_RX_PROJECT)->GetAsRelationalExpr()->GetMaterializedExpr());
    ASSERT_NE(nullptr, project);
    const vireo_uint16 expected[] = { 2, 0 };
    ASSERT_EQ(2u, project->GetProjectList()->GetChildCount());
    for (vireo_uint32 i = 0; i < 2; ++i)
    {
        ETColumnRef* reference = project->GetProjectList()->GetItem(i)->GetAsColumnRef();
        ASSERT_NE(nullptr, reference);
        // Both references must name the join and not T or U, since the projection reads its rows
        // from the join. A reference moved twice would show in the column number, with c beyond 2.
        EXPECT_EQ(joinNode, reference->GetRelationalExpr());
        EXPECT_EQ(expected[i], reference->GetColumnNum());
    }
}

// A literal among the items of a projection over a join stays as it is;
// the column beside it is re-pointed at the join.
TEST_F(ETRelationalOpMaterializerTest, ProjectionOverAJoinKeepsItsOtherItems)
{
    Build("SELECT 1, U.c FROM T JOIN U ON T.a = U.c");
    m_statement = m_materializer.Materialize(m_build->GetStatement());
    ETRelationalExpr* joinNode = Find(AE_NT_RX_JOIN)->GetAsRelationalExpr()->GetMaterializedExpr();
    ETProject* project =
        dynamic_cast<ETProject*>(Find(AE_NT_RX_PROJECT)->GetAsRelationalExpr()->GetMaterializedExpr());
    ASSERT_NE(nullptr, project);
    ASSERT_EQ(2u, project->GetProjectList()->GetChildCount());
    // With the literal first, c is item 1 of the list but column 2 of the join, which keeps the
    // two numberings apart. Re-pointing must pass over the literal without shifting or replacing
    // it.
    EXPECT_NE(ET_NT_COLUMN_REF, project->GetProjectList()->GetItem(0)->GetNodeType());
    ETColumnRef* reference = project->GetProjectList()->GetItem(1)->GetAsColumnRef();
    EXPECT_EQ(joinNode, reference->GetRelationalExpr());
    EXPECT_EQ(2u, reference->GetColumnNum());
}
