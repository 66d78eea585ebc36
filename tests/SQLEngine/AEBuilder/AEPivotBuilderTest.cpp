/*
 * Builds PIVOT clauses from SQL text and checks the result columns, the nested query scope, the
 * correlation name and the errors of refused clauses. Two routes lead there: PivotOutcome sends a
 * whole statement through the fixture's BuildQuery and turns the result into text, while
 * BuildPivot has AEPivotBuilder build the PIVOT node alone. Both replace m_scope with a new top
 * scope and leave it there, so a test can look afterwards at which table symbols the build
 * registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "SQLEngine/AEBuilder/Relational/AEPivotBuilder.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    class AEPivotBuilderTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        // The names of the query's columns, or the error's key with its
        // parameters (an internal error's key alone: its parameters are a
        // source line).
        std::string PivotOutcome(const std::string& in_sql)
        {
            // The statement is built twice: ErrorOf builds it once to learn whether it is refused
            // and drops that tree, and the build below supplies the names. The scope left in
            // m_scope is that of the last build.
            const std::string error = ErrorOf(in_sql);
            if ("built" != error)
            {
                // A position of 0 means the text starts with the key. The cut at the parenthesis
                // then turns "InvalidParseTree(x,y)" into "error InvalidParseTree", so the
                // expected rows do not depend on where in the source the error was raised.
                const bool internal = (0 == error.find("InvalidParseTree")) || (0 == error.find("InvalidOperation"));
                return "error " + (internal ? error.substr(0, error.find('(')) : error);
            }
            return Names(*BuildQuery(in_sql));
        }

        // The PIVOT of "SELECT * FROM <in_from>" built alone over a top
        // scope, which stays in m_scope.
        AutoPtr<AERelationalExpr> BuildPivot(const std::string& in_from)
        {
            // A new scope for each call makes the symbol count start at zero. It is stored before
            // the build runs, so it can still be examined when Build throws.
            m_scope = TopScope();
            AEPivotBuilder builder(m_scope);
            return builder.Build(ParseNode("SELECT * FROM " + in_from, PS_NT_PIVOT_CLAUSE));
        }
    };
}

TEST_F(AEPivotBuilderTest, ResultColumnsAndRefusals)
{
    // T has a, b and c. The columns the clause does not use come first, then one column for each
    // IN entry and aggregate: SUM(c) FOR a uses up c and a, which leaves "b 1 2". An alias on the
    // aggregate is appended to the entry's name or alias, as in "one_s". In
    // CorrelationSpecInvalidNumColumns(p,3,2) the pivot has three columns and the list names two.
    const struct
    {
        const char* m_sql;
        const char* m_outcome;
    } rows[] = {
        { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p", "b 1 2" },
        { "SELECT * FROM T PIVOT (SUM(c) AS s FOR a IN (1 AS one, 2)) p", "b one_s 2_s" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR b IN ('x', 'y')) p", "a x y" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR (a, b) IN ((1, 'x'), (2, 'y'))) p", "1_x 2_y" },
        { "SELECT p.b, p.\"2\" FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p", "b 2" },
        { "SELECT b FROM T PIVOT (COUNT(*) FOR a IN (1, 2))", "b" },
        { "SELECT * FROM T PIVOT (COUNT(*) AS n, MAX(c) AS m FOR a IN (1)) p", "b 1_n 1_m" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y)", "error CorrelationSpecInvalidNumColumns(p,3,2)" },
        // A correlation column list renames the result: the old names are
        // gone.
        { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)", "x y z" },
        { "SELECT p.z, x FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)", "z x" },
        { "SELECT p.\"1\" FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)", "error MultiPartColNameNotBound(p.1)" },
        { "SELECT * FROM T PIVOT (SUM(c) + 1 FOR a IN (1)) p", "error InvalidParseTree" },
        { "SELECT * FROM T PIVOT (SUM(c), MAX(c) FOR a IN (1)) p", "error AggrFunctionAliasInPivot()" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 1)) p", "error DuplicatedColumnName(1,p)" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR a IN (1 AS b)) p", "error DuplicatedColumnName(b,p)" },
        // Everything in the clause resolves against the operand alone.
        { "SELECT * FROM T PIVOT (SUM(x) FOR a IN (1)) p", "error ColumnNotFound(x)" },
        { "SELECT * FROM T PIVOT (SUM(c) FOR x IN (1)) p", "error ColumnNotFound(x)" },
        { "SELECT * FROM U, T PIVOT (SUM(c) FOR d IN (1)) p", "error ColumnNotFound(d)" },
        // A joined operand is no named relation.
        { "SELECT * FROM (T CROSS JOIN V) PIVOT (SUM(c) FOR a IN (1)) p", "error InvalidOperation" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_outcome, PivotOutcome(row.m_sql));
    }
}

TEST_F(AEPivotBuilderTest, InEntriesKeepSourceOrderInTheNestedScope)
{
    AutoPtr<AERelationalExpr> built = BuildPivot("T PIVOT (SUM(c) AS s FOR a IN (3 AS three, 1, 2 AS two)) p");
    AEPivot* pivot = built->GetAsPivot();
    // The pivot keeps a scope of its own whose clause is the PIVOT, apart from the enclosing scope
    // the builder was given.
    EXPECT_EQ(AE_QS_PIVOT, pivot->GetQueryScope()->GetCurrentClause());
    EXPECT_NE(m_scope.Get(), pivot->GetQueryScope().Get());
    const AEPivotColumnList* entries = pivot->GetPivotColumnList();
    ASSERT_EQ(3u, entries->GetChildCount());
    // The log string carries a written alias only. The entry 1 has none and shows the bare class
    // name, yet its result column is still called 1_s.
    EXPECT_EQ("AEPivotColumn: three", U8(entries->GetChild(0)->GetLogString()));
    EXPECT_EQ("AEPivotColumn", U8(entries->GetChild(1)->GetLogString()));
    EXPECT_EQ("AEPivotColumn: two", U8(entries->GetChild(2)->GetLogString()));
    EXPECT_EQ("b three_s 1_s two_s", Names(*pivot));
    // The alias s wraps the aggregate in a rename node, so the list's child is the rename and not
    // the SUM.
    EXPECT_EQ(AE_NT_VX_RENAME, pivot->GetAggregationList()->GetChild(0)->GetNodeType());
}

TEST_F(AEPivotBuilderTest, ColumnNamesNeedAWrittenCorrelationName)
{
    {
        AutoPtr<AERelationalExpr> named = BuildPivot("T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)");
        std::vector<vireo_wstring> names;
        named->GetAsNamedRelationalExpr()->GetColumnNames(names);
        // An assertion rather than an expectation, because the reads of names[0] and names[2]
        // below need three elements.
        ASSERT_EQ(3u, names.size());
        EXPECT_EQ("x", U8(names[0]));
        EXPECT_EQ("z", U8(names[2]));
    }
    PSParseNode* clause = ParseNode("SELECT * FROM T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y, z)", PS_NT_PIVOT_CLAUSE);
    ASSERT_NE(nullptr, clause);
    TestParseTreeBuilder hand;
    // Child 3 holds the correlation name and child 4 its column names. Emptying only the first
    // leaves column names without a name to belong to, which the builder refuses as an invalid
    // parse tree.
    clause->GetAsNonTerminalParseNode()->SetChild(3, hand.Null());
    m_scope = TopScope();
    AEPivotBuilder builder(m_scope);
    EngineTestHelpers::ExpectError<SEInvalidParseTreeException>([&] { builder.Build(clause); },
                                                               { "HY000", 4, "InvalidParseTree", { "*", "*" } });
    // Without the names it builds, under a generated name.
    clause->GetAsNonTerminalParseNode()->SetChild(4, hand.Null());
    // The same builder and clause are used again after the refusal, so a failed Build must leave
    // both usable.
    AutoPtr<AERelationalExpr> built = builder.Build(clause);
    const vireo_wstring name = built->GetAsNamedRelationalExpr()->GetCorName();
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_NE("p", U8(name));
}

TEST_F(AEPivotBuilderTest, ADataStoreAggregateIsAPivotAggregate)
{
    // The engine must offer MEDIAN before the pivot is built, since the builder resolves the
    // function name while it builds.
    SharedPtr<TestAggregateFunction> median(new TestAggregateFunction("MEDIAN", 8));
    m_engine.OfferAggregateFunction(median);
    AutoPtr<AERelationalExpr> built = BuildPivot("T PIVOT (MEDIAN(c) AS m FOR a IN (1, 2)) p");
    EXPECT_EQ("b 1_m 2_m", Names(*built));
    const AENode* aggregate = built->GetAsPivot()->GetAggregationList()->GetChild(0);
    ASSERT_EQ(AE_NT_VX_RENAME, aggregate->GetNodeType());
    EXPECT_EQ(AE_NT_VX_CUSTOM_AGGR_FN, aggregate->GetChild(0)->GetNodeType());
    // The single symbol is the PIVOT itself; its operand T is not registered in the enclosing
    // scope.
    EXPECT_EQ(1u, m_scope->GetTableSymbolCount());
}

// The enclosing scope learns of the PIVOT only once all of it stands: a
// refusal after the pivot itself was made registers nothing.
TEST_F(AEPivotBuilderTest, ARefusedPivotRegistersNothing)
{
    // The refusals have different causes: two names for three columns, two result columns both
    // called 1, and an aggregation that is an expression around an aggregate.
    const char* const refused[] = {
        "T PIVOT (SUM(c) FOR a IN (1, 2)) p (x, y)",
        "T PIVOT (SUM(c) FOR a IN (1, 1)) p",
        "T PIVOT (SUM(c) + 1 FOR a IN (1)) p",
    };
    for (const char* from : refused)
    {
        SCOPED_TRACE(from);
        EXPECT_THROW(BuildPivot(from), ErrorException);
        EXPECT_EQ(0u, m_scope->GetTableSymbolCount());
    }
}
