/*
 * Checks how an UNPIVOT in a FROM clause becomes a relational node, through whole queries and
 * through its builder alone. UnpivotOutcome flattens the column names and types of a built query,
 * or its error, into one string, so accepted and refused statements share one table of rows.
 * BuildUnpivot hands only the UNPIVOT clause of a parsed query to the builder and keeps the scope
 * in m_scope, so a test can look at both the node and the symbols registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/Relational/AEUnpivotBuilder.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    class AEUnpivotBuilderTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        AEUnpivotBuilderTest()
        {
            // A timestamp and a GUID, which no UNION types alike.
            m_engine.AddTable(MakeDataSourceTable("TG", { TypedColumn("ts", 93), TypedColumn("g", -11) }));
        }

        // The query's columns as name:type, a decimal with its precision
        // and scale; or "error Key(p1,p2)".
        std::string UnpivotOutcome(const std::string& in_sql)
        {
            // BuildQuery runs only once ErrorOf has answered "built", so an expected refusal comes
            // back as text and does not throw out of the helper.
            const std::string error = ErrorOf(in_sql);
            if ("built" != error)
            {
                return "error " + error;
            }
            AutoPtr<AERelationalExpr> built = BuildQuery(in_sql);
            std::string text;
            for (vireo_uint16 i = 0; i < built->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                built->GetColumn(i)->GetName(name);
                const SqlTypeMetadata* type = built->GetColumn(i)->GetMetadata();
                text += ((0 == i) ? "" : " ") + U8(name) + ":" + std::to_string(type->GetSqlType());
                // The type code alone would hide a wrong decimal result, so 3 is written as
                // 3(12,2) while other types show just their code, as in k:-9.
                if (3 == type->GetSqlType())
                {
                    text += "(" + std::to_string(type->GetPrecision()) + "," + std::to_string(type->GetScale()) + ")";
                }
            }
            return text;
        }

        // The UNPIVOT of "SELECT * FROM <in_from>" built alone over a top
        // scope, which stays in m_scope.
        AutoPtr<AERelationalExpr> BuildUnpivot(const std::string& in_from)
        {
            // The scope is assigned before the build, so it can still be examined when Build
            // throws; ARefusedUnpivotRegistersNothing counts on that.
            m_scope = TopScope();
            AEUnpivotBuilder builder(m_scope);
            return builder.Build(ParseNode("SELECT * FROM " + in_from, PS_NT_UNPIVOT_CLAUSE));
        }
    };
}

TEST_F(AEUnpivotBuilderTest, ResultColumnsAndRefusals)
{
    // Operand columns left out of the IN list come first, then the measures, then the FOR columns:
    // folding a and c of T leaves b, so the star gives b, v, k. The key is typed -9 when no
    // aliases are written and 5 for the aliases 1 and 2. The IN list sees its own operand only: an
    // outer T.a is refused, and so is d, although U stands beside T.
    const struct
    {
        const char* m_sql;
        const char* m_outcome;
    } rows[] = {
        { "SELECT * FROM T UNPIVOT (v FOR k IN (a, c)) u", "b:12 v:3(12,2) k:-9" },
        { "SELECT u.v, k FROM T UNPIVOT (v FOR k IN (a, c)) u", "v:3(12,2) k:-9" },
        { "SELECT v FROM T UNPIVOT (v FOR k IN (a, c))", "v:3(12,2)" },
        { "SELECT * FROM T UNPIVOT ((v, w) FOR k IN ((a, b) AS 1, (c, b) AS 2)) u", "v:3(12,2) w:12 k:5" },
        { "SELECT * FROM TG UNPIVOT (w FOR k IN (ts, g)) u", "error IncompatibleColumnTypes((SQL_TYPE_TIMESTAMP, SQL_GUID))" },
        { "SELECT * FROM T WHERE EXISTS (SELECT * FROM U UNPIVOT (v FOR k IN (T.a)) u)",
          "error ColumnNotReferToUnpivotOperand(a)" },
        { "SELECT * FROM U, T UNPIVOT (v FOR k IN (d)) u", "error ColumnNotFound(d)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_outcome, UnpivotOutcome(row.m_sql));
    }
}

TEST_F(AEUnpivotBuilderTest, NullsOptionNamesAndGroupsKeepSourceOrder)
{
    // With no option written nulls are excluded, so the first and third rows expect the same
    // answer.
    const struct
    {
        const char* m_option;
        bool m_includeNulls;
    } options[] = { { "", false }, { "INCLUDE NULLS ", true }, { "EXCLUDE NULLS ", false } };
    for (const auto& option : options)
    {
        SCOPED_TRACE(option.m_option);
        // The names run against alphabetical order and the second group swaps the columns of the
        // first, so sorting them or reusing a group would change the results below.
        AutoPtr<AERelationalExpr> built = BuildUnpivot(std::string("T UNPIVOT ") + option.m_option +
                                                       "((w, v) FOR (l, k) IN ((c, a) AS (2, 'x'), (a, c) AS (3, 'y')))");
        AEUnpivot* unpivot = built->GetAsUnpivot();
        EXPECT_EQ(option.m_includeNulls, unpivot->IncludeNulls());
        ASSERT_EQ(2u, unpivot->GetMeasureColumnList().size());
        EXPECT_EQ("w", U8(unpivot->GetMeasureColumnList()[0]));
        EXPECT_EQ("l", U8(unpivot->GetUnpivotColumnList()[0]));
        EXPECT_EQ("k", U8(unpivot->GetUnpivotColumnList()[1]));
        const AEUnpivotGroupDefinitionList* groups = unpivot->GetUnpivotGroupDefinitionList();
        ASSERT_EQ(2u, groups->GetChildCount());
        EXPECT_EQ("AEValueList(T.c,T.a)", Brief(groups->GetEntry(0)->GetColumnList()));
        EXPECT_EQ("AEValueList(2,x)", Brief(groups->GetEntry(0)->GetAliasList()));
        EXPECT_EQ("AEValueList(T.a,T.c)", Brief(groups->GetEntry(1)->GetColumnList()));
        // Without a written name one is generated.
        EXPECT_FALSE(unpivot->GetCorName().IsEmpty());
    }
}

TEST_F(AEUnpivotBuilderTest, AGroupWithoutAliasesHasTheColumnsAlone)
{
    AutoPtr<AERelationalExpr> built = BuildUnpivot("T UNPIVOT (v FOR k IN (a, c)) u");
    // Entry 1 is the group for c, the second name in the IN list.
    const AEUnpivotGroupDefinition* group = built->GetAsUnpivot()->GetUnpivotGroupDefinitionList()->GetEntry(1);
    EXPECT_FALSE(group->HasAlias());
    // Without aliases the group has no second child, and a single column prints as T.c with no
    // AEValueList around it.
    EXPECT_EQ(1u, group->GetChildCount());
    EXPECT_EQ("T.c", Brief(group->GetColumnList()));
    EXPECT_EQ("u", U8(built->GetAsUnpivot()->GetCorName()));
}

// The enclosing scope learns of the UNPIVOT only once all of it stands.
TEST_F(AEUnpivotBuilderTest, ARefusedUnpivotRegistersNothing)
{
    EXPECT_THROW(BuildUnpivot("TG UNPIVOT (w FOR k IN (ts, g)) u"), ErrorException);
    EXPECT_EQ(0u, m_scope->GetTableSymbolCount());
    // The accepted form registers one symbol, which shows that the zero above is not a count that
    // stays put whatever happens.
    AutoPtr<AERelationalExpr> built = BuildUnpivot("T UNPIVOT (v FOR k IN (a, c)) u");
    EXPECT_EQ(1u, m_scope->GetTableSymbolCount());
}
