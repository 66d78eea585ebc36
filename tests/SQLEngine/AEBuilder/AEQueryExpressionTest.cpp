#include <gtest/gtest.h>

#include <string>

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AEQueryExpressionTest : public AEQueryBuildFixture
    {
    };

    struct ExpressionRow
    {
        const char* m_sql;
        const char* m_outcome;
    };
}

TEST_F(AEQueryExpressionTest, CommonTableExpressionsAndDerivedTables)
{
    const ExpressionRow rows[] = {
        { "WITH a1 AS (SELECT a FROM T), b1 AS (SELECT a FROM a1) SELECT a FROM b1",
          "AECommonTableExprScope 1(AEWithClause(AESubQuery(AEProject(AETable: T,T.a)),AESubQuery(AEProject("
          "AECommonTableExpr: a1 (CTE=\"a1\" Scope=1),a1.a))),AEProject(AECommonTableExpr: b1 (CTE=\"b1\" Scope=1),b1.a))" },
        { "WITH b1 AS (SELECT a FROM a1), a1 AS (SELECT a FROM T) SELECT a FROM b1", "error TableOrViewNotFound(a1)" },
        { "WITH x AS (SELECT a FROM T), X AS (SELECT a FROM T) SELECT a FROM x",
          "error CteNameNotUniqueWithinWithClause(X)" },
        { "WITH c1 (p, q) AS (SELECT 1) SELECT p FROM c1", "error CorrelationSpecInvalidNumColumns(c1,1,2)" },
        { "SELECT p, q FROM (SELECT a, b FROM T) AS x (p, q)",
          "AEProject(AESubQuery(AEProject(AETable: T,AEValueList(T.a,T.b))),AEValueList(x.p,x.q))" },
        { "SELECT * FROM (SELECT a, b FROM T) AS x (p, q, r)", "error CorrelationSpecInvalidNumColumns(x,2,3)" },
    };
    ExpectOutcomes(rows);
}

TEST_F(AEQueryExpressionTest, NestedWithClausesNumberInnerFirst)
{
    EXPECT_EQ("AECommonTableExprScope 2(AEWithClause(AESubQuery(AECommonTableExprScope 1(AEWithClause(AESubQuery("
              "AEProject(AETable: T,T.a))),AEProject(AECommonTableExpr: i (CTE=\"i\" Scope=1),i.a)))),AEProject("
              "AECommonTableExpr: o (CTE=\"o\" Scope=2),o.a))",
              Outcome("WITH o AS (WITH i AS (SELECT a FROM T) SELECT a FROM i) SELECT a FROM o"));
}

TEST_F(AEQueryExpressionTest, DerivedTableWithoutAliasGetsAGeneratedName)
{
    AutoPtr<AERelationalExpr> query = BuildQuery("SELECT * FROM (SELECT a, b FROM T)");
    const AENamedRelationalExpr* derived = query->GetChild(0)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
    ASSERT_NE(nullptr, derived);
    EXPECT_EQ(30u, derived->GetCorName().GetLength());
    EXPECT_EQ("a b", Names(*query));
}

TEST_F(AEQueryExpressionTest, SortKeyEquivalentToTwoItemsTakesTheFirst)
{
    for (const char* sql : { "SELECT c + 1, c + 1 FROM T ORDER BY c + 1", "SELECT a AS p, a AS q FROM T ORDER BY a" })
    {
        SCOPED_TRACE(sql);
        AutoPtr<AERelationalExpr> query = BuildQuery(sql);
        const AESort* sort = query->GetAsSort();
        ASSERT_NE(nullptr, sort);
        ASSERT_EQ(1u, sort->GetSortSpecs().size());
        EXPECT_EQ(0, sort->GetSortSpecs()[0].m_colNumber);
        EXPECT_EQ(2, query->GetChild(0)->GetAsRelationalExpr()->GetColumnCount());
    }
}
