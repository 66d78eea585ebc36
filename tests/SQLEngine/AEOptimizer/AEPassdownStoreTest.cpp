#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEOptimizer/AEPassdownStoreFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // The conditions, lists and aggregations as written: the rewrite passes
    // are off, so that the handlers see what the SQL text says.
    class AEPassdownStoreTest : public EngineTestHelpers::AEPassdownStoreFixture
    {
    protected:
        AEPassdownStoreTest()
        {
            m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_OPTIMIZE_AETREE, "N");
        }

        static std::vector<std::string> NamesOf(AENamedRelationalExpr& in_table)
        {
            std::vector<std::string> names;
            for (vireo_uint16 i = 0; i < in_table.GetColumnCount(); ++i)
            {
                vireo_wstring name;
                in_table.GetColumn(i)->GetName(name);
                names.push_back(name.GetAsUTF8());
            }
            return names;
        }
    };

    struct StoreDecodeCase
    {
        const char* m_sql;
        TestHandlerKind m_kind;
        // The kind's record lines, without their prefix.
        std::vector<std::string> m_record;
        // The statement's picture after pass-down.
        const char* m_after;
    };

    TEST_F(AEPassdownStoreTest, TheHandlerBasesHandTheStoreDecodedHookCalls)
    {
        const TestHandlerKind FILTER = TestHandlerKind::FILTER;
        const TestHandlerKind PROJECTION = TestHandlerKind::PROJECTION;
        const TestHandlerKind AGGREGATION = TestHandlerKind::AGGREGATION;
        const StoreDecodeCase cases[] = {
            // Filters: the literal's side does not matter; a unary minus
            // over a literal is a flag, over another minus it refuses.
            { "SELECT a FROM u WHERE 5 < a", FILTER,
              { "PassdownSimpleComparison(a, 5, false, >) -> true", "offer AEComparison -> true", "result 0 rows" },
              "Query(projection)" },
            { "SELECT a FROM u WHERE a = -3", FILTER,
              { "PassdownSimpleComparison(a, 3, true, =) -> true", "offer AEComparison -> true", "result 0 rows" },
              "Query(projection)" },
            { "SELECT a FROM u WHERE a = -(-3)", FILTER, { "offer AEComparison -> false" },
              "Query(Project(Select[u.a = AENegate(AENegate(3))](u), u.a))" },
            { "SELECT a FROM u WHERE a = c", FILTER,
              { "PassdownColumnComparison(a, c, =) -> true", "offer AEComparison -> true", "result 1 rows" },
              "Query(projection)" },
            { "SELECT a FROM u WHERE a IN (1, -2, 3)", FILTER,
              { "PassdownSimpleInPredicate(a, (1, -2, 3)) -> true", "offer AEInPredicate -> true", "result 2 rows" },
              "Query(projection)" },
            { "SELECT a FROM u WHERE a IN (1, c)", FILTER, { "offer AEInPredicate -> false" },
              "Query(Project(Select[u.a IN (1, u.c)](u), u.a))" },
            { "SELECT a FROM t WHERE NOT (b IS NULL)", FILTER,
              { "PassdownSimpleNullPredicate(b, false) -> true", "offer AENot -> true", "result 2 rows" },
              "Query(projection)" },
            { "SELECT a FROM u WHERE NOT (a = 1)", FILTER, { "offer AENot -> false" },
              "Query(Project(Select[NOT u.a = 1](u), u.a))" },
            { "SELECT a FROM u WHERE (a, c) = (1, 2)", FILTER, { "offer AEComparison -> false" },
              "Query(Project(Select[u.a, u.c = 1, 2](u), u.a))" },
            // Refused whole, then conjunct by conjunct: the select keeps
            // only what the store did not take.
            { "SELECT a FROM t WHERE b = 'x' AND a + 1 > 1", FILTER,
              { "offer AEAnd -> false", "PassdownSimpleComparison(b, x, false, =) -> true", "offer AEComparison -> true",
                "offer AEComparison -> false", "result 1 rows" },
              "Query(Project(Select[AEAdd(t.a, 1) > 1](t), t.a))" },
            // Projections: a refused item has its columns offered, and every
            // offer takes the next result column, a repeat included.
            { "SELECT a + c FROM u", PROJECTION,
              { "PassdownAdd -> false", "PassdownColumn(a) -> 0", "PassdownColumn(c) -> 1", "result 3 rows" },
              "Query(Project(projection, AERename: EXPR_1(AEAdd(projection.a, projection.c))))" },
            { "SELECT a AS x, 2 * c FROM u", PROJECTION,
              { "PassdownColumn(a) -> 0", "PassdownMultiply -> 1", "result 3 rows" }, "Query(projection)" },
            { "SELECT a, a FROM u", PROJECTION, { "PassdownColumn(a) -> 0", "PassdownColumn(a) -> 1", "result 3 rows" },
              "Query(projection)" },
            // Aggregations: items in list order; the first refusal ends the
            // offer without a result.
            { "SELECT a, SUM(c) FROM u GROUP BY a", AGGREGATION,
              { "SetGroupingColumn(a) -> true", "SetAggregateColumn(SUM, c, false) -> true", "result 2 rows" },
              "Query(projection)" },
            { "SELECT COUNT(*), COUNT(DISTINCT a) FROM u", AGGREGATION,
              { "SetAggregateFn(COUNT(*)) -> true", "SetAggregateColumn(COUNT, a, true) -> true", "result 1 rows" },
              "Query(projection)" },
            { "SELECT SUM(c), AVG(c + 1), MIN(c) FROM u", AGGREGATION,
              { "SetAggregateColumn(SUM, c, false) -> true", "SetAggregateFn(AVG, AEAdd) -> false" },
              "Query(Project(Aggregate(u, SUM(u.c), AVG(AEAdd(u.c, 1)), MIN(u.c)), AERename: EXPR_1(AEProxyColumn: "
              "AEAggregate - column #0()), AERename: EXPR_2(AEProxyColumn: AEAggregate - column #1()), AERename: "
              "EXPR_3(AEProxyColumn: AEAggregate - column #2())))" },
            { "SELECT MAX(-3) FROM u", AGGREGATION, { "SetAggregateFn(MAX, AENegate) -> false" },
              "Query(Project(Aggregate(u, MAX(AENegate(3))), AERename: EXPR_1(AEProxyColumn: AEAggregate - column "
              "#0())))" },
            // Without FROM an aggregation is not offered.
            { "SELECT COUNT(*)", AGGREGATION, {},
              "Query(Project(Aggregate(DummyTable(), COUNT(*)), AERename: EXPR_1(AEProxyColumn: AEAggregate - column "
              "#0())))" },
            { "SELECT a + 1 FROM u GROUP BY a + 1", AGGREGATION, { "SetGroupingExpr(AEAdd) -> false" },
              "Query(Project(Aggregate(u, AEAdd(u.a, 1), AEProxyColumn: AEAggregate - column #0()), AERename: "
              "EXPR_1(AEProxyColumn: AEAggregate - column #0())))" },
        };
        for (const StoreDecodeCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            m_switches.m_recorder.clear();
            TestStatementBuild built = Optimized(c.m_sql);
            EXPECT_EQ(c.m_record, RecordOf(c.m_kind));
            EXPECT_EQ(c.m_after, Shape(built.GetStatement()));
        }
    }

    TEST_F(AEPassdownStoreTest, TakenOperatorsKeepTheNamesTheQueryGaveTheirColumns)
    {
        struct NamingCase
        {
            const char* m_sql;
            std::vector<std::string> m_names;
            std::vector<std::string> m_rows;
        };
        // Projections: the builder names an item without alias EXPR_n. Over
        // the one-row table of a query without FROM there is no table whose
        // names the new one could take. A derived table's column list names
        // the grouping columns of the aggregation over it, and so the
        // columns read from them.
        const NamingCase cases[] = {
            { "SELECT a AS x, 2 * c FROM u", { "x", "EXPR_1" }, { "1|2", "1|4", "4|2" } },
            { "SELECT 1 AS one, 'q'", { "one", "EXPR_1" }, { "1|q" } },
            { "SELECT s.x, COUNT(*) FROM (SELECT a, c FROM u) s (x, y) GROUP BY s.x", { "x", "EXPR_1" },
              { "1|2", "4|1" } },
            { "SELECT s.a, COUNT(*) FROM (SELECT a, c FROM u) s GROUP BY s.a", { "a", "EXPR_1" }, { "1|2", "4|1" } },
            // A sorted table shows the names of the table it sorts.
            { "SELECT s.x FROM (SELECT a FROM u) s (x) ORDER BY s.x DESC", { "x" }, { "4", "1", "1" } },
        };
        for (const NamingCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            TestStatementBuild built = Optimized(c.m_sql);
            AENode* top = built.GetStatement()->GetChild(0);
            ASSERT_EQ(AE_NT_RX_TABLE, top->GetNodeType());
            AETable* table = top->GetAsRelationalExpr()->GetAsTable();
            EXPECT_EQ(c.m_names, NamesOf(*table));
            EXPECT_EQ(c.m_rows, RowsOf(*table->GetTable()));
        }
    }

    TEST_F(AEPassdownStoreTest, AParameterThatVariesWhileTheStatementRunsIsNotOffered)
    {
        for (const bool varies : { false, true })
        {
            SCOPED_TRACE(varies);
            m_switches.m_recorder.clear();
            TestStatementBuild built = Optimized("SELECT a, ? FROM u", [varies](AEStatement& io_statement) {
                for (AETreeWalker walker(&io_statement); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    if (AE_NT_VX_PARAMETER == node->GetNodeType())
                    {
                        node->GetAsValueExpr()->GetAsParameter()->SetValueVariesDuringExecution(varies);
                    }
                }
            });
            const std::vector<std::string> offered = { "PassdownColumn(a) -> 0", "PassdownParameter -> false",
                                                       "result 3 rows" };
            const std::vector<std::string> notOffered = { "PassdownColumn(a) -> 0", "result 3 rows" };
            EXPECT_EQ(varies ? notOffered : offered, RecordOf(TestHandlerKind::PROJECTION));
            EXPECT_EQ("Query(Project(projection, projection.a, AERename: EXPR_1(?)))", Shape(built.GetStatement()));
        }
    }

    TEST_F(AEPassdownStoreTest, AnAggregateInAProjectionListHasNoVisit)
    {
        AutoPtr<AETable> u(new AETable(m_engine.OpenTable(vireo_wstring(), vireo_wstring(), vireo_wstring("u"),
                                                          TABLE_OPEN_READ_ONLY)));
        AutoPtr<AEValueList> list(new AEValueList());
        list->AddNode(SharedPtr<AEValueExpr>(new AEAggrFunction(
            SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL, SharedPtr<AEValueExpr>(new AEColumn(u.Get(), 0)), nullptr)));
        SharedPtr<RURExtResultSet> table = u->GetTable();
        AEProject projection(AutoPtr<AERelationalExpr>(u.Relinquish()), std::move(list));
        TestOperationHandlerFactory factory(m_switches);
        AutoPtr<IProjectionHandler> handler = factory.CreateProjectionHandler(table);
        EngineTestHelpers::ExpectInvalidOperation([&] { handler->Passdown(&projection); }, "DefaultVisit");
    }

    TEST_F(AEPassdownStoreTest, APassThroughQueryWithDynamicParametersIsNeverOffered)
    {
        m_switches.m_nativeResult =
            RowTablePtr(new TestRowTable("q", { TypedColumn("c", SQL_INTEGER) }, { { IntCell(7) } }, false));
        struct NativeCase
        {
            const char* m_sql;
            std::vector<std::string> m_record;
            const char* m_after;
        };
        const NativeCase cases[] = {
            { "{NATIVE 'q' COLUMNS (c INTEGER)}", { "offer -> true" }, "Query(q)" },
            { "{NATIVE 'q(?)' PASSING (? : INTEGER AS p) COLUMNS (c INTEGER)}", {},
              "Query(NativeRelationalExpr(?))" },
        };
        for (const NativeCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            m_switches.m_recorder.clear();
            m_engine.SetNextNativeQuery(SharedPtr<TestNativeQuery>(new TestNativeQuery()));
            TestStatementBuild built = Optimized(c.m_sql);
            EXPECT_EQ(c.m_record, RecordOf(TestHandlerKind::NATIVE_QUERY));
            EXPECT_EQ(c.m_after, Shape(built.GetStatement()));
        }
    }

    TEST_F(AEPassdownStoreTest, TheOptimizerTellsTheFactoryTheParameterSetCount)
    {
        Optimized("SELECT a FROM t");
        EXPECT_EQ(std::vector<vireo_uint32>{ 1 }, m_switches.m_parameterSetCounts);
    }
}
