#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"
#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"
#include "SQLEngine/AEOptimizer/AEValueExprSimplifier.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;

namespace
{
    // One pass of the optimizer over statements built from SQL text as the
    // data engine builds them, pictured below the select list's projection.
    class AEOptimizerSqlTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        enum Pass
        {
            NOT_PUSH_DOWN,
            REORDER,
            FILTER,
            SIMPLIFY
        };

        struct Row
        {
            const char* m_sql;
            const char* m_after;
        };

        AEOptimizerSqlTest()
        {
            // W(i INTEGER, f DOUBLE) beside the fixture's T, U and V.
            m_engine.AddTable(Vireo::TestSqlEngine::MakeDataSourceTable(
                "W", { Vireo::TestSqlEngine::TypedColumn("i", 4), Vireo::TestSqlEngine::TypedColumn("f", 8) }));
        }

        // The statement after the pass, below its projection.
        std::string After(Pass in_pass, const std::string& in_sql)
        {
            AutoPtr<AEQuery> query(new AEQuery(AutoPtr<AEQueryOperation>(BuildQuery(in_sql).Relinquish())));
            switch (in_pass)
            {
                case NOT_PUSH_DOWN:
                    AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get());
                    break;
                case REORDER:
                    AEReorderer(m_engine.GetContext()).Optimize(query.Get());
                    break;
                case FILTER:
                    AEFilterOptimizer(m_engine.GetContext(), m_passdown).Optimize(query.Get());
                    break;
                case SIMPLIFY:
                    AEValueExprSimplifier().Optimize(query.Get());
                    break;
            }
            const AENode* top = query->GetChild(0);
            return EngineTestHelpers::AERewriteFixture::Shape(
                (AE_NT_RX_PROJECT == top->GetNodeType()) ? top->GetChild(0) : top);
        }

        template <size_t N>
        void ExpectRows(Pass in_pass, const Row (&in_rows)[N])
        {
            for (const Row& row : in_rows)
            {
                SCOPED_TRACE(row.m_sql);
                EXPECT_EQ(row.m_after, After(in_pass, row.m_sql));
            }
        }

        RURExtPassdownInformation m_passdown;
    };

    TEST_F(AEOptimizerSqlTest, NotPushDown)
    {
        const Row ROWS[] = {
            { "SELECT T.a FROM T WHERE NOT (NOT (NOT (T.a = 1)))", "Select[T.a <> 1](T)" },
            { "SELECT T.a FROM T WHERE NOT (T.a = 1 AND (T.c < 2 OR NOT T.b LIKE 'x%'))",
              "Select[(T.a <> 1 OR (T.c >= 2 AND T.b LIKE x%))](T)" },
            { "SELECT W.i FROM W WHERE NOT (W.f > 1.5)", "Select[NOT W.f > 1.5](W)" },
            { "SELECT W.i FROM W WHERE NOT (W.i > 1)", "Select[W.i <= 1](W)" },
            { "SELECT T.a FROM T WHERE NOT (T.a IS NULL) AND NOT (T.a IN (1, 2))",
              "Select[(NOT T.a IS NULL AND NOT T.a IN (1, 2))](T)" },
            { "SELECT T.a FROM T WHERE NOT EXISTS (SELECT * FROM V)", "Select[NOT EXISTS Sub(Project(V, V.v))](T)" },
        };
        ExpectRows(NOT_PUSH_DOWN, ROWS);
    }

    TEST_F(AEOptimizerSqlTest, FilterPlacement)
    {
        const Row ROWS[] = {
            { "SELECT T.a FROM T, U WHERE T.a = 1 AND U.x = 2", "Cross(Select[T.a = 1](T), Select[U.x = 2](U))" },
            { "SELECT T.a FROM T, U WHERE T.a = U.a AND U.x = 2", "JoinI[T.a = U.a](T, Select[U.x = 2](U))" },
            { "SELECT T.a FROM T INNER JOIN U ON T.a = U.a WHERE T.c = 1",
              "JoinI[T.a = U.a](Select[T.c = 1](T), U)" },
            { "SELECT T.a FROM T LEFT OUTER JOIN U ON T.a = U.a AND U.x = 1 WHERE U.d = 2 AND T.c = 3",
              "Select[U.d = 2](JoinL[T.a = U.a](Select[T.c = 3](T), Select[U.x = 1](U)))" },
            { "SELECT T.a FROM T RIGHT OUTER JOIN U ON T.a = U.a WHERE T.c = 3 AND U.d = 2",
              "Select[T.c = 3](JoinR[T.a = U.a](T, Select[U.d = 2](U)))" },
            { "SELECT T.a FROM T FULL OUTER JOIN U ON T.a = U.a AND U.x = 1 WHERE T.c = 3",
              "Select[T.c = 3](JoinF[(T.a = U.a AND U.x = 1)](T, U))" },
            { "SELECT T.a FROM T, U WHERE 1 = 1 AND T.a = U.a", "JoinI[T.a = U.a](Select[1 = 1](T), U)" },
            { "SELECT T.a FROM T, U WHERE T.a IN (SELECT v FROM V) AND U.x IN (1, 2)",
              "JoinI[T.a IN Sub(Project(V, V.v))](T, Select[U.x IN (1, 2)](U))" },
            { "SELECT T.a FROM T WHERE EXISTS (SELECT * FROM U, V WHERE U.a = T.a AND V.v = 1)",
              "Select[EXISTS Sub(Project(JoinI[U.a = T.a](U, Select[V.v = 1](V)), U.x, U.a, U.c, U.d, V.v))](T)" },
            { "SELECT T.a FROM T, U WHERE T.a = (SELECT v FROM V)",
              "JoinI[T.a = AEValueSubQuery(Project(V, V.v))](T, U)" },
            { "SELECT COUNT(*) FROM T, U HAVING 1 = 0", "Select[1 = 0](Aggregate(Cross(T, U), COUNT(*)))" },
            { "SELECT COUNT(*) FROM T, U HAVING ? = 1", "Select[? = 1](Aggregate(Cross(T, U), COUNT(*)))" },
        };
        ExpectRows(FILTER, ROWS);
    }

    TEST_F(AEOptimizerSqlTest, Reordering)
    {
        const Row ROWS[] = {
            { "SELECT t1.a FROM T t1, U t2, V t3, T t4 WHERE t3.v = t4.a",
              "Select[t3.v = t4.a](Cross(Cross(Cross(t3, t4), t1), t2))" },
            { "SELECT t1.a FROM T t1, U t2, V t3, W t4 WHERE t1.a = t4.i AND t2.x = t3.v",
              "Select[(t1.a = t4.i AND t2.x = t3.v)](Cross(Cross(Cross(t1, t4), t2), t3))" },
            { "SELECT T.a FROM T, U WHERE T.a = U.a", "Select[T.a = U.a](Cross(T, U))" },
            { "SELECT T.a FROM T, U, V WHERE V.v = 1 AND T.a = T.c", "Select[(V.v = 1 AND T.a = T.c)](Cross(Cross(T, U), V))" },
            { "SELECT T.a FROM T, U INNER JOIN V ON U.x = V.v, W WHERE T.a = W.i",
              "Select[T.a = W.i](Cross(Cross(T, JoinI[U.x = V.v](U, V)), W))" },
        };
        ExpectRows(REORDER, ROWS);
    }

    TEST_F(AEOptimizerSqlTest, CountSimplification)
    {
        const Row ROWS[] = {
            { "SELECT COUNT(1), COUNT('x'), COUNT(T.a), COUNT(DISTINCT 1), SUM(1) FROM T",
              "Aggregate(T, COUNT(*), COUNT(*), COUNT(T.a), COUNT(DISTINCT 1), SUM(1))" },
            { "SELECT COUNT(NULL), COUNT(T.a + 1) FROM T", "Aggregate(T, COUNT(NULL), COUNT(AEAdd(T.a, 1)))" },
        };
        ExpectRows(SIMPLIFY, ROWS);
    }
}
