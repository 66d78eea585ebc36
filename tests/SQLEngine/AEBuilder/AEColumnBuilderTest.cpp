/*
 * Resolves column references against a scope with two tables and compares the bound column, or the
 * error, with expected text. ResolveColumnOutcome does the whole round for one reference: it
 * parses it, fills a scope, runs the column builder and turns either result into a string. The
 * tests vary the engine's catalog, schema and identifier case properties, which must be set before
 * the scope is created. The last two tests leave the tables out: one feeds the builder malformed
 * nodes, the other looks at how a qualified name is split into its parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;

namespace
{
    class AEColumnBuilderTest : public AEBuilderFixture
    {
    };

    // The outcome of one column reference: the bound column as the tree log
    // shows it, or the error's key, state and parameter.
    std::string ResolveColumnOutcome(TestSqlDataEngine& io_engine, const std::string& in_reference)
    {
        // The tree is held in a local because the reference found in it is a plain pointer that
        // Build still needs.
        std::unique_ptr<PSRootParseNode> tree = io_engine.Parse("SELECT " + in_reference + " FROM X");
        PSParseNode* reference = TestParseTreeBuilder::FindFirst(tree->GetRootNode(), PS_NT_COLUMN_REFERENCE);
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(io_engine);
        // The column c exists only in k.s.t, while d exists in both tables, so a bare c binds and
        // a bare d is ambiguous.
        AutoPtr<AETable> t(new AETable(SharedPtr<RURExtResultSet>(
            MakeDataSourceTable("k.s.t", { TypedColumn("c", 4), TypedColumn("d", 4) }).Get())));
        AutoPtr<AETable> u(new AETable(
            SharedPtr<RURExtResultSet>(MakeDataSourceTable("u", { TypedColumn("a", 4), TypedColumn("d", 4) }).Get())));
        // The scope gets plain pointers; t and u go on owning the tables and have to live through
        // the build.
        scope->AddTableSymbol(t.Get());
        scope->AddTableSymbol(u.Get());
        scope->SetCurrentClause(AE_QS_SELECT_LIST);
        try
        {
            AEColumnBuilder builder(scope);
            SharedPtr<AEValueExpr> column = builder.Build(reference);
            // The column is turned into text here, while the tables it was bound to still exist.
            return AETreeLog::DumpToString(column.Get()).GetAsUTF8();
        }
        catch (const ErrorException& e)
        {
            std::string outcome = e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + " " +
                                  SQLState(e.GetStateKey()).c_str();
            // Parameters follow the key and the state, each after a space, as in
            // "MultiPartColNameNotBound 42S22 q.c". An error without parameters ends at its state.
            for (const vireo_wstring& parameter : e.GetMessageParams())
            {
                outcome += " " + parameter.GetAsUTF8();
            }
            return outcome;
        }
    }
}

TEST_F(AEColumnBuilderTest, ResolutionFollowsCatalogAndSchemaSupport)
{
    struct ResolutionRow
    {
        const char* m_reference;
        // By catalogs "Y" with a schema term, "Y" without, "N" with, "N"
        // without.
        const char* m_outcomes[4];
    };
    const char* const bound = "AEColumn: \"k\".\"s\".\"t\".\"c\"";
    // With catalogs but no schema term, the s of s.t.c is taken as the catalog. The name becomes
    // s..t.c and finds nothing, because the table's catalog is k. With neither, the same reference
    // is refused for its schema. For k.s.t.c with neither, the catalog is reported and not the
    // schema.
    const ResolutionRow rows[] = {
        { "c", { bound, bound, bound, bound } },
        { "t.c", { bound, bound, bound, bound } },
        { "s.t.c",
          { bound, "MultiPartColNameNotBound 42S22 s..t.c", bound, "SchemaNotSupported HYC00" } },
        { "k.s.t.c",
          { bound, "SchemaNotSupported HYC00", "CatalogNotSupported HYC00", "CatalogNotSupported HYC00" } },
        { "z", { "ColumnNotFound 42S22 z", "ColumnNotFound 42S22 z", "ColumnNotFound 42S22 z",
                 "ColumnNotFound 42S22 z" } },
        { "q.c", { "MultiPartColNameNotBound 42S22 q.c", "MultiPartColNameNotBound 42S22 q.c",
                   "MultiPartColNameNotBound 42S22 q.c", "MultiPartColNameNotBound 42S22 q.c" } },
        { "d", { "NonUniqueColRef 42000 d", "NonUniqueColRef 42000 d", "NonUniqueColRef 42000 d",
                 "NonUniqueColRef 42000 d" } },
    };
    // The order must match m_outcomes, since the same index picks the setting and the expected
    // outcome.
    const char* const settings[4][2] = { { "Y", "schema" }, { "Y", "" }, { "N", "schema" }, { "N", "" } };
    for (const ResolutionRow& row : rows)
    {
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(std::string(row.m_reference) + " catalogs " + settings[i][0] + " schema term '" +
                         settings[i][1] + "'");
            // A new engine for each combination keeps the properties and scopes of one case out of
            // the next.
            TestSqlDataEngine engine;
            engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, settings[i][0]);
            engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, settings[i][1]);
            EXPECT_EQ(row.m_outcomes[i], ResolveColumnOutcome(engine, row.m_reference));
        }
    }
}

TEST_F(AEColumnBuilderTest, QuotedAndUnquotedNamesFollowTheIdentifierCase)
{
    struct CaseRow
    {
        vireo_uint16 m_case;
        const char* m_reference;
        const char* m_outcome;
    };
    const char* const bound = "AEColumn: \"k\".\"s\".\"t\".\"c\"";
    // With case 1, T.C reaches t.c whether quoted or not. With case 3 the spelling must match
    // exactly, so T.c fails on its table and "C" on its column. The error repeats the name as
    // written, without quotes.
    const CaseRow rows[] = {
        { 1, "T.C", bound },
        { 1, "\"T\".\"C\"", bound },
        { 3, "T.c", "MultiPartColNameNotBound 42S22 T.c" },
        { 3, "\"C\"", "ColumnNotFound 42S22 C" },
        { 3, "\"t\".\"c\"", bound },
    };
    for (const CaseRow& row : rows)
    {
        SCOPED_TRACE(row.m_reference);
        TestSqlDataEngine engine;
        engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_IDENTIFIER_CASE,
                                           AttributeData::MakeNewUInt16AttributeData(row.m_case));
        // Both properties get the same value, so within a row quoted and unquoted names follow one
        // rule.
        engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE,
                                           AttributeData::MakeNewUInt16AttributeData(row.m_case));
        EXPECT_EQ(row.m_outcome, ResolveColumnOutcome(engine, row.m_reference));
    }
}

TEST_F(AEColumnBuilderTest, MalformedReferences)
{
    TestParseTreeBuilder made;
    ScopePtr scope = TopScope();
    const char* const site = "AEBuilder/Value/AEColumnBuilder";
    // A reference needs four children: catalog, schema, table and column. The rows have one child
    // too few, a placeholder where the column name belongs, a node of another kind, and a literal.
    PSParseNode* rows[] = {
        made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Identifier("c") }),
        made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Identifier("t"), made.Null() }),
        made.Node(PS_NT_DERIVED_COLUMN, { made.Identifier("c"), made.Null() }),
        made.Literal(PS_LITERAL_USINT, "1"),
    };
    for (PSParseNode* node : rows)
    {
        AEColumnBuilder builder(scope);
        // The first three rows are refused by the column builder itself. The literal is no
        // non-terminal and is stopped in the base visitor, so a different place is expected for
        // it.
        EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
            [&]() { builder.Build(node); },
            { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree",
              { (PS_DT_LITERAL == node->GetDataType()) ? "AEBuilder/AEParseTreeVisitor" : site, "*" } });
    }
}

TEST_F(AEColumnBuilderTest, AMovedSchemaLeavesItsQuotingBehind)
{
    // Only the text moves into the catalog position: the quoting stays
    // with the position each part was read from.
    TestSqlDataEngine engine;
    // Catalogs without a schema term is the setting in which the qualifier before the table is
    // read as a catalog.
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, "Y");
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, "");
    std::unique_ptr<PSRootParseNode> tree = engine.Parse("SELECT \"S\".t.\"C\" FROM X");
    PSParseNode* reference = TestParseTreeBuilder::FindFirst(tree->GetRootNode(), PS_NT_COLUMN_REFERENCE);
    AEQColumnName name;
    AEColumnBuilder::GetQualifiedColumnName(&engine.GetContext(), reference, name);
    EXPECT_EQ("S", U8(name.m_catalog));
    // The S was quoted in the statement, but its flag remains with the schema position. The
    // catalog therefore holds text marked as unquoted, and the empty schema is marked as quoted,
    // so a set flag does not mean that its part has any text.
    EXPECT_FALSE(name.m_isCatalogQuoted);
    EXPECT_TRUE(name.m_schema.IsEmpty());
    EXPECT_TRUE(name.m_isSchemaQuoted);
    EXPECT_EQ("t", U8(name.m_table));
    EXPECT_FALSE(name.m_isTableQuoted);
    EXPECT_EQ("C", U8(name.m_column));
    EXPECT_TRUE(name.m_isColumnQuoted);
}
