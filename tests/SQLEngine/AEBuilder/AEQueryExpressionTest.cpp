/*
 * Builds statements and query expressions from SQL text and compares what comes out with expected
 * text. Entries of the shared corpus run through TestStatementBuild, and StatementOutcome writes
 * the result as an error or as a list of typed columns. The remaining tests build through the
 * fixture and look at the tree's shape, generated names and sort keys. The corpus text is compared
 * character by character, so the spacing and order that ColumnOutcome and StatementOutcome write
 * are part of the expectation.
 */
#include <gtest/gtest.h>

#include <string>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AEQueryExpressionTest : public AEQueryBuildFixture
    {
    };

    // ExpectOutcomes is a template that reads m_sql and m_outcome from whatever row type it gets,
    // so these two names must stay.
    struct ExpressionRow
    {
        const char* m_sql;
        const char* m_outcome;
    };

    // One result column in the corpus's notation: "name TYPE" with
    // "(precision,scale)" or "(length)", " unsigned", " null".
    std::string ColumnOutcome(Vireo::RUR::IColumn& in_column, bool in_isNull)
    {
        const SqlTypeMetadata& type = *in_column.GetMetadata();
        vireo_wstring name;
        in_column.GetName(name);
        const SqlDataTypeUtilities& utilities = *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        std::string text = name.GetAsUTF8() + " " + utilities.GetStringForSqlType(type.GetSqlType()).GetAsUTF8();
        // A type gets precision and scale, or a length, or neither. A column of precision 10 and
        // scale 2 ends in "(10,2)".
        if (type.IsExactNumericType())
        {
            text += "(" + std::to_string(type.GetPrecision()) + "," + std::to_string(type.GetScale()) + ")";
        }
        else if (type.IsCharacterOrBinaryType())
        {
            text += "(" + std::to_string(type.GetLength()) + ")";
        }
        // The sign is reported for integer types alone; an unsigned flag on another type does not
        // show in the text.
        if (type.IsIntegerType() && type.IsUnsigned())
        {
            text += " unsigned";
        }
        return text + (in_isNull ? " null" : "");
    }

    // What building the whole statement gives: "error STATE Key(params)",
    // or the result columns joined by ", ".
    std::string StatementOutcome(const TestStatementBuild& in_built)
    {
        try
        {
            // Rethrow raises the error the build ended with, if there was one. When it returns,
            // the build succeeded and the statement can be read below.
            in_built.Rethrow();
        }
        catch (const ErrorException& error)
        {
            // Unlike the fixture's Outcome, the SQL state stands before the key here, because the
            // corpus lists it.
            std::string text = "error " + std::string(SQLState(error.GetStateKey()).c_str()) + " " +
                               error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
            const std::vector<std::string> params = EngineTestHelpers::ParamsOf(error);
            for (size_t i = 0; i < params.size(); ++i)
            {
                text += ((0 == i) ? "" : ",") + params[i];
            }
            return text + ")";
        }
        // The cast is unchecked: an entry that builds must be a statement whose first child is a
        // query operation.
        AEQueryOperation* query = static_cast<AEQueryOperation*>(in_built.GetStatement()->GetChild(0));
        std::string columns;
        for (vireo_uint16 i = 0; i < query->GetColumnCount(); ++i)
        {
            Vireo::RUR::IColumn* column = query->GetColumn(i);
            // The column need not be a value expression. When it is not, the cast gives null and
            // the column is simply not marked as null.
            const AEValueExpr* value = dynamic_cast<const AEValueExpr*>(column);
            // Renames are peeled off until the real value is reached, so NULL under an alias still
            // counts as null. The name is taken from the outer column, the null mark from the
            // innermost operand.
            while ((nullptr != value) && (AE_NT_VX_RENAME == value->GetNodeType()))
            {
                value = value->GetAsUnaryValueExpr()->GetOperand();
            }
            columns += ((0 == i) ? "" : ", ") + ColumnOutcome(*column, (nullptr != value) && value->IsNullExpr());
        }
        return columns;
    }
}

// Statements whose text once brought an assertion or an internal error out
// of the build, or a wrong type or name: the SQL error or the columns.
TEST_F(AEQueryExpressionTest, StatementsGiveSqlErrorsOrTheirResultColumns)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::ErrorsAndResultColumns())
    {
        SCOPED_TRACE(entry.m_sql);
        // The temporary build result lives to the end of this full expression, so the statement
        // still exists while its columns are being written.
        EXPECT_EQ(entry.m_outcome, StatementOutcome(TestStatementBuild::Run(m_engine, entry.m_sql)));
    }
}

TEST_F(AEQueryExpressionTest, CommonTableExpressionsAndDerivedTables)
{
    // A common table expression sees only those written before it: b1 may read a1 when a1 comes
    // first, and gets TableOrViewNotFound when it comes second. In
    // CorrelationSpecInvalidNumColumns(c1,1,2) the query has one column and the list names two.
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
    // The WITH inside the definition of o ends up as scope 1 and the outer one as scope 2, and
    // each reference carries the number of the scope that defines it.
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
    // Only the length of the generated name is checked, not its text.
    EXPECT_EQ(30u, derived->GetCorName().GetLength());
    EXPECT_EQ("a b", Names(*query));
}

TEST_F(AEQueryExpressionTest, SortKeyEquivalentToTwoItemsTakesTheFirst)
{
    // In the first statement the key repeats both items; in the second it matches them beneath
    // their aliases p and q.
    for (const char* sql : { "SELECT c + 1, c + 1 FROM T ORDER BY c + 1", "SELECT a AS p, a AS q FROM T ORDER BY a" })
    {
        SCOPED_TRACE(sql);
        AutoPtr<AERelationalExpr> query = BuildQuery(sql);
        const AESort* sort = query->GetAsSort();
        ASSERT_NE(nullptr, sort);
        ASSERT_EQ(1u, sort->GetSortSpecs().size());
        // Column numbers count from zero, so 0 is the first item.
        EXPECT_EQ(0, sort->GetSortSpecs()[0].m_colNumber);
        // The key was matched to an existing item, so no hidden third column was added below the
        // sort.
        EXPECT_EQ(2, query->GetChild(0)->GetAsRelationalExpr()->GetColumnCount());
    }
}
