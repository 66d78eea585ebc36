#include <gtest/gtest.h>

#include <string>

#include "SQLEngine/AEBuilder/Relational/AEJoinedTableBuilder.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AEJoinedTableBuilderTest : public AEQueryBuildFixture
    {
    };
}

TEST_F(AEJoinedTableBuilderTest, JoinKindsAndOuterJoinOperands)
{
    const struct
    {
        const char* m_join;
        AEJoinType m_type;
        bool m_outer;
    } rows[] = {
        { "JOIN", AE_INNER_JOIN, false },
        { "INNER JOIN", AE_INNER_JOIN, false },
        { "LEFT JOIN", AE_LEFT_OUTER_JOIN, true },
        { "RIGHT OUTER JOIN", AE_RIGHT_OUTER_JOIN, true },
        { "FULL JOIN", AE_FULL_OUTER_JOIN, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_join);
        AutoPtr<AERelationalExpr> query = BuildQuery(std::string("SELECT * FROM T ") + row.m_join + " U ON T.a = U.x");
        AERelationalExpr* join = query->GetChild(0)->GetAsRelationalExpr();
        ASSERT_NE(nullptr, join->GetAsJoin());
        EXPECT_EQ(row.m_type, join->GetAsJoin()->GetJoinType());
        EXPECT_EQ(row.m_outer, join->GetChild(0)->GetAsRelationalExpr()->IsOuterJoinExpr());
        EXPECT_EQ(row.m_outer, join->GetChild(1)->GetAsRelationalExpr()->IsOuterJoinExpr());
        EXPECT_EQ("T.a EQ U.x", Brief(join->GetChild(2)));
    }
}

TEST_F(AEJoinedTableBuilderTest, JoinedTablesAndWhatTheirConditionSees)
{
    const struct
    {
        const char* m_sql;
        const char* m_outcome;
    } rows[] = {
        { "SELECT * FROM T CROSS JOIN U",
          "AEProject(AECrossJoin(AETable: T,AETable: U),AEValueList(T.a,T.b,T.c,U.x,U.a,U.c,U.d))" },
        { "SELECT x FROM {oj T LEFT OUTER JOIN U ON T.a = U.x}",
          "AEProject(AEJoin(AETable: T,AETable: U,T.a EQ U.x),U.x)" },
        { "SELECT x FROM T LEFT OUTER JOIN U ON T.a = U.x", "AEProject(AEJoin(AETable: T,AETable: U,T.a EQ U.x),U.x)" },
        { "SELECT v FROM T JOIN U ON T.a = U.x JOIN V ON V.v = T.a",
          "AEProject(AEJoin(AEJoin(AETable: T,AETable: U,T.a EQ U.x),AETable: V,V.v EQ T.a),V.v)" },
        // A third table of the FROM list is not visible in the ON condition.
        { "SELECT * FROM V, T JOIN U ON T.a = V.v", "error MultiPartColNameNotBound(V.v)" },
        { "SELECT * FROM T JOIN U ON T.a = V.v JOIN V ON V.v = 1", "error MultiPartColNameNotBound(V.v)" },
        { "SELECT a FROM T WHERE EXISTS (SELECT * FROM U JOIN V ON U.x = V.v AND V.v = T.a)",
          "AEProject(AESelect(AETable: T,AEExistsPredicate(AESubQuery(AEProject(AEJoin(AETable: U,AETable: V,"
          "And(U.x EQ V.v,V.v EQ T.a)),AEValueList(U.x,U.a,U.c,U.d,V.v))))),T.a)" },
        { "SELECT a FROM T JOIN U ON SUM(T.a) = 1", "error AggrFunctionInOn()" },
    };
    ExpectOutcomes(rows);
}

TEST_F(AEJoinedTableBuilderTest, OuterReferencesOfAnOnConditionAreRouted)
{
    const struct
    {
        const char* m_sql;
        const char* m_outcome;
    } rows[] = {
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U JOIN V ON U.x = V.v AND V.v = T.a)", "built" },
        { "SELECT a FROM T GROUP BY a HAVING EXISTS (SELECT * FROM U JOIN V ON U.x = V.v AND V.v = T.c)",
          "NonGroupingColInSelList(T.c)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_outcome, ErrorOf(row.m_sql));
    }
    AutoPtr<AERelationalExpr> query = BuildQuery(rows[0].m_sql);
    const std::string shape = Shape(query.Get());
    EXPECT_NE(std::string::npos, shape.find("AEComparison(AEValueList(AEColumn: \"V\".\"v\"),AEValueList(AEProxyColumn"))
        << shape;
}

TEST_F(AEJoinedTableBuilderTest, MalformedJoinsAreInvalidParseTrees)
{
    m_scope = TopScope();
    TestParseTreeBuilder made;
    PSParseNode* reference = TestParseTreeBuilder::FindFirst(ParseStatement("SELECT * FROM T"), PS_NT_TABLE_REFERENCE);
    PSParseNode* condition = TestParseTreeBuilder::FindFirst(ParseStatement("SELECT a FROM T WHERE a = 1"),
                                                             PS_NT_EQUALS_OP);
    for (PSParseNode* node : { made.Node(PS_NT_LEFT_OUTER_JOIN, { reference, reference, made.Null() }),
                               made.Node(PS_NT_INNER_JOIN, { reference, reference }),
                               made.Node(PS_NT_CROSS_JOIN, { reference, made.Null() }),
                               made.Node(PS_NT_OUTER_JOIN_VT, { made.Null() }),
                               made.Node(PS_NT_OUTER_JOIN_VT, { reference }),
                               made.Node(PS_NT_WHERE_CLAUSE, { condition }) })
    {
        EXPECT_THROW(AEJoinedTableBuilder(m_scope).Build(node), SEInvalidParseTreeException);
    }
}
