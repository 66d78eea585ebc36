#include <gtest/gtest.h>

#include <string>

#include "RUR/IColumns.h"
#include "SQLEngine/AEBuilder/Relational/AEInsertionTableBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AESetOperationBuilderTest : public AEQueryBuildFixture
    {
    protected:
        // Whether the set operation or union at in_node keeps ALL.
        static bool IsAll(const AENode* in_node)
        {
            return static_cast<const AESetOperation*>(in_node)->IsAllOptPresent();
        }
    };

    struct SetRow
    {
        const char* m_sql;
        const char* m_outcome;  // the tree in brief, or the error
    };
}

TEST_F(AESetOperationBuilderTest, SetOperationsAndValues)
{
    const SetRow rows[] = {
        { "SELECT a FROM T UNION SELECT x FROM U", "AEUnion(AEProject(AETable: T,T.a),AEProject(AETable: U,U.x))" },
        { "(SELECT a FROM T UNION SELECT x FROM U) EXCEPT SELECT v FROM V",
          "AEExcept(AEUnion(AEProject(AETable: T,T.a),AEProject(AETable: U,U.x)),AEProject(AETable: V,V.v))" },
        { "SELECT a FROM T INTERSECT SELECT x FROM U",
          "AEIntersect(AEProject(AETable: T,T.a),AEProject(AETable: U,U.x))" },
        { "SELECT TOP 2 a FROM T UNION SELECT x FROM U ORDER BY 1",
          "AESort(AEUnion(AETop(AEProject(AETable: T,T.a)),AEProject(AETable: U,U.x)))" },
        // The main query of a WITH clause keeps the TOP of its leftmost
        // specification as the statement's own query does.
        { "WITH w AS (SELECT a FROM T) SELECT TOP 2 a FROM w UNION SELECT x FROM U ORDER BY 1",
          "AECommonTableExprScope 1(AEWithClause(AESubQuery(AEProject(AETable: T,T.a))),AESort(AEUnion(AETop("
          "AEProject(AECommonTableExpr: w (CTE=\"w\" Scope=1),w.a)),AEProject(AETable: U,U.x))))" },
        { "VALUES (1, 'a')", "AETableConstructor(AEValueList(1,a))" },
        { "VALUES (1, 'a'), (2, 'b'), (3, 'c')",
          "AEUnion(AEUnion(AETableConstructor(AEValueList(1,a)),AETableConstructor(AEValueList(2,b))),"
          "AETableConstructor(AEValueList(3,c)))" },
        { "SELECT a, b FROM T UNION ALL SELECT x FROM U", "error InvalidNumberColumnsSet(UNION)" },
        { "SELECT a FROM T EXCEPT ALL SELECT x, a FROM U", "error InvalidNumberColumnsSet(EXCEPT)" },
        { "SELECT a FROM T UNION SELECT x FROM U ORDER BY c", "error OrderByExprNotInSelectList()" },
        { "SELECT DISTINCT a FROM T UNION SELECT x FROM U ORDER BY c", "error OrderByExprNotInSelectDistinct()" },
        { "VALUES (1, 2), (3)", "error TableValueConstructorRowsInconsistentCardinality()" },
        // Refused before any value is built.
        { "VALUES (1, nosuch), (3)", "error TableValueConstructorRowsInconsistentCardinality()" },
        { "VALUES (1, 2), (nosuch, 3)", "error ColumnNotFound(nosuch)" },
    };
    ExpectOutcomes(rows);
}

// A sorted set operation whose scope is not the statement's own still
// limits its leftmost specification there: the sort above it keeps no TOP.
TEST_F(AESetOperationBuilderTest, SortedSetOperationOfAnotherStatementKeepsItsLeftTop)
{
    const SetRow rows[] = {
        { "INSERT INTO T (a) SELECT TOP 2 x FROM U UNION SELECT a FROM T ORDER BY 1",
          "AEInsert(AETable: T,AESort(AEUnion(AETop(AEProject(AETable: U,U.x)),AEProject(AETable: T,T.a))),T.a)" },
        { "CREATE TABLE n AS SELECT TOP 2 x FROM U UNION SELECT a FROM T ORDER BY 1",
          "AECreateTableAsSelect(AESort(AEUnion(AETop(AEProject(AETable: U,U.x)),AEProject(AETable: T,T.a))))" },
    };
    for (const SetRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild built = TestStatementBuild::Run(m_engine, row.m_sql);
        ASSERT_NO_THROW(built.Rethrow());
        EXPECT_EQ(row.m_outcome, Brief(built.GetStatement()));
    }
}

TEST_F(AESetOperationBuilderTest, AllOptionFollowsTheOperator)
{
    const struct
    {
        const char* m_sql;
        bool m_all;
    } rows[] = {
        { "SELECT a FROM T UNION SELECT x FROM U", false },  { "SELECT a FROM T UNION ALL SELECT x FROM U", true },
        { "SELECT a FROM T EXCEPT ALL SELECT x FROM U", true }, { "SELECT a FROM T INTERSECT SELECT x FROM U", false },
        { "SELECT a FROM T INTERSECT ALL SELECT x FROM U", true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_all, IsAll(BuildQuery(row.m_sql).Get()));
    }
    AutoPtr<AERelationalExpr> values = BuildQuery("VALUES (1), (2), (3)");
    EXPECT_TRUE(IsAll(values.Get()));
    EXPECT_TRUE(IsAll(values->GetChild(0)));
}

TEST_F(AESetOperationBuilderTest, ColumnTypesTheEngineCannotConvertAreRefused)
{
    m_engine.SetSupportedConversion(4, 12, false);
    EXPECT_EQ("IncompatibleSetColumnTypes(INTERSECT,SQL_INTEGER,SQL_VARCHAR)",
              ErrorOf("SELECT a, a FROM T INTERSECT SELECT x, b FROM U, T"));
    EXPECT_EQ("built", ErrorOf("SELECT a, b FROM T INTERSECT SELECT x, b FROM U, T"));
}

TEST_F(AESetOperationBuilderTest, CorrelationOfEitherOperand)
{
    const SetRow rows[] = {
        { "SELECT a FROM T WHERE a IN (SELECT x FROM U UNION SELECT v FROM V WHERE V.v = T.a)", "1" },
        { "SELECT a FROM T WHERE a IN (SELECT x FROM U WHERE U.x = T.a UNION SELECT v FROM V)", "1" },
        { "SELECT a FROM T WHERE a IN (SELECT x FROM U UNION SELECT v FROM V)", "0" },
        { "SELECT a FROM T WHERE a IN (VALUES (1), (2))", "0" },
    };
    for (const SetRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<AERelationalExpr> query = BuildQuery(row.m_sql);
        const AENode* subQuery = query->GetChild(0)->GetChild(1)->GetChild(1);
        ASSERT_EQ(AE_NT_RX_SUBQUERY, subQuery->GetNodeType());
        EXPECT_EQ(row.m_outcome, std::string(subQuery->GetAsRelationalExpr()->GetAsSubQuery()->IsCorrelated() ? "1" : "0"));
    }
}

TEST_F(AESetOperationBuilderTest, MalformedSetOperationsAndValues)
{
    m_scope = TopScope();
    TestParseTreeBuilder made;
    PSParseNode* query = TestParseTreeBuilder::FindFirst(ParseStatement("SELECT a FROM T"), PS_NT_SELECT_STATEMENT);
    for (PSParseNode* node : { made.Node(PS_NT_UNION, { query, made.Null() }), made.Node(PS_NT_EXCEPT, { query }),
                               made.Node(PS_NT_TABLE_VALUE_LIST) })
    {
        EXPECT_THROW(AERelationalExprBuilder(m_scope, true).Build(node), SEInvalidParseTreeException);
    }
    EngineTestHelpers::ExpectInvalidArgument([]() { AETableConstructorListBuilder(SharedPtr<AEQueryScope>()); });
}

TEST_F(AESetOperationBuilderTest, InsertRowsAreMeasuredAgainstTheTargetColumns)
{
    const SetRow rows[] = {
        { "VALUES (1, 2), (3, 4, 5)", "InvalidNumberInsertValues(2,3)" },
        { "VALUES (1)", "InvalidNumberInsertValues(2,1)" },
        { "VALUES (1, 2)", "1" },
        { "VALUES (1, 2), (3, ?)", "2" },
    };
    for (const SetRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        m_scope = TopScope();
        AutoPtr<AETable> target = Table(Source("W", { "p", "q" }));
        AEInsertionTableBuilder builder(m_scope, AutoPtr<Vireo::RUR::IColumns>(target->CreateResultSetColumns().Relinquish()));
        PSParseNode* list = TestParseTreeBuilder::FindFirst(ParseStatement(row.m_sql), PS_NT_TABLE_VALUE_LIST);
        std::string outcome;
        try
        {
            AutoPtr<AEInsertionTable> table = builder.Build(list);
            outcome = std::to_string(table->GetChildCount());
        }
        catch (const ErrorException& error)
        {
            outcome = error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(" +
                      EngineTestHelpers::ParamsOf(error).at(0) + "," + EngineTestHelpers::ParamsOf(error).at(1) + ")";
            EXPECT_STREQ("21S01", Vireo::Support::SQLState(error.GetStateKey()).c_str());
        }
        EXPECT_EQ(row.m_outcome, outcome);
    }
}
