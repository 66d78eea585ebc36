/*
 * Builds the FROM clause of small queries against a scope and checks the resulting relation, the
 * table symbols left in the scope and the requests that reached the data engine. The FROM text is
 * parsed as part of a SELECT, its table reference list is cut out of the parse tree, and the list
 * builder turns it into a relation. The engine used here logs table requests, so a test can tell a
 * name refused early from one that was looked up and not found. Connection properties must be set
 * before a scope is created, since they decide how qualified names are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefListBuilder.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "SQLEngine/EngineInternalErrors.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectSqlError;

namespace
{
    // The fields are catalog, schema, table and open type, in the order of OpenTable's parameters.
    typedef std::tuple<std::string, std::string, std::string, RURExtTableOpenType> TableRequest;

    // The harness engine, remembering every table it was asked to open.
    class TableRequestEngine : public TestSqlDataEngine
    {
    public:
        // The request is logged before the harness looks for the table, so names that are not
        // found are logged too. An empty log therefore means that the builder never asked.
        SharedPtr<RURExtResultSet> OpenTable(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                             const vireo_wstring& in_table, RURExtTableOpenType in_openType) override
        {
            m_requests.push_back(TableRequest(in_catalog.GetAsUTF8(), in_schema.GetAsUTF8(), in_table.GetAsUTF8(),
                                              in_openType));
            return TestSqlDataEngine::OpenTable(in_catalog, in_schema, in_table, in_openType);
        }

        // Requests stay in call order and are not reset, so within one test the count adds up over
        // all scopes that use the same engine.
        std::vector<TableRequest> m_requests;
    };

    class AETableRefBuilderTest : public testing::Test
    {
    protected:
        // t has two columns so that column lists of the right and the wrong length can be tried,
        // and w shares its name with a common table expression used further down.
        AETableRefBuilderTest()
        {
            m_engine.AddTable(MakeDataSourceTable("a", { TypedColumn("a1", 4) }));
            m_engine.AddTable(MakeDataSourceTable("b", { TypedColumn("b1", 4) }));
            m_engine.AddTable(MakeDataSourceTable("c", { TypedColumn("c1", 4) }));
            m_engine.AddTable(MakeDataSourceTable("t", { TypedColumn("x", 4), TypedColumn("y", 4) }));
            m_engine.AddTable(MakeDataSourceTable("w", { TypedColumn("z", 4) }));
        }

        void TearDown() override
        {
            // Parse trees and tables are released first, and then no test table may be left alive.
            // A count above zero means that something still holds a reference to one. Scopes and
            // relations local to a test are already gone by now.
            m_trees.clear();
            m_engine.ClearTables();
            EXPECT_EQ(0, TestDataSourceTable::Live());
        }

        // Catalog support (9), schema term (99), current catalog (22),
        // separator (10); before the first scope.
        void SetCatalogs(const char* in_catalogs, const char* in_schemaTerm, const char* in_separator = ".")
        {
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, in_catalogs);
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, in_schemaTerm);
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "cur");
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME_SEPARATOR, in_separator);
        }

        PSParseNode* FromList(const std::string& in_from)
        {
            // The tree is stored before the search because the returned node points into it. It
            // stays valid until TearDown clears the list.
            m_trees.push_back(m_engine.Parse("SELECT * FROM " + in_from));
            return TestParseTreeBuilder::FindFirst(m_trees.back()->GetRootNode(), PS_NT_TABLE_REFERENCE_LIST);
        }

        // The builder lasts for this call only. What remains is the relation, owned by the caller,
        // and the table symbols entered in in_scope, which the tests count afterwards.
        AutoPtr<AERelationalExpr> BuildFrom(const SharedPtr<AEQueryScope>& in_scope, const std::string& in_from)
        {
            AETableRefListBuilder builder(in_scope);
            return builder.Build(FromList(in_from));
        }

        // The relation must be a named one, such as a table or a common table expression, and not
        // a cross join. Where a correlation name was given, that is the name returned.
        static std::string TableNameOf(AERelationalExpr* in_relation)
        {
            vireo_wstring name;
            in_relation->GetAsNamedRelationalExpr()->GetTableName(name);
            return name.GetAsUTF8();
        }

        // The engine is declared before the trees, so on destruction the trees go first, in the
        // same order as in TearDown.
        TableRequestEngine m_engine;
        std::vector<std::unique_ptr<PSRootParseNode>> m_trees;
    };
}

TEST_F(AETableRefBuilderTest, FromListIsALeftDeepCrossJoinRegisteredInWrittenOrder)
{
    SetCatalogs("N", "");
    SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(m_engine);
    AutoPtr<AERelationalExpr> from = BuildFrom(scope, "a, b, c");
    ASSERT_EQ(AE_NT_RX_CROSSJOIN, from->GetNodeType());
    // The list a, b, c is grouped as (a x b) x c: the left child is again a cross join, and the
    // last table is the right child of the top node.
    AENode* left = from->GetChild(0);
    ASSERT_EQ(AE_NT_RX_CROSSJOIN, left->GetNodeType());
    EXPECT_EQ("a", TableNameOf(left->GetChild(0)->GetAsRelationalExpr()));
    EXPECT_EQ("b", TableNameOf(left->GetChild(1)->GetAsRelationalExpr()));
    EXPECT_EQ("c", TableNameOf(from->GetChild(1)->GetAsRelationalExpr()));
    ASSERT_EQ(3u, scope->GetTableSymbolCount());
    std::vector<std::string> order;
    // The iterator goes over columns, not tables. It gives one entry per table here because a, b
    // and c have one column each.
    for (AEColumnIterator it = scope->GetColumns(); it.HasNext();)
    {
        order.push_back(TableNameOf(it.Next().GetNamedRelationalExpr()));
    }
    EXPECT_EQ((std::vector<std::string>{ "a", "b", "c" }), order);
    // Three names lead to exactly three requests, so no table is opened twice.
    EXPECT_EQ(3u, m_engine.m_requests.size());
}

TEST_F(AETableRefBuilderTest, CorrelationNameRegistersOnceAndRenamesColumns)
{
    SetCatalogs("N", "");
    SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(m_engine);
    AutoPtr<AERelationalExpr> from = BuildFrom(scope, "t x");
    // The table is known to the scope as x only. A count of two would mean that it had been
    // entered under t as well.
    EXPECT_EQ(1u, scope->GetTableSymbolCount());
    EXPECT_EQ("x", TableNameOf(from.Get()));

    SharedPtr<AEQueryScope> renamed = AEQueryScope::CreateQueryScope(m_engine);
    // The list renames by position, so column 1, which is y in the table, is now called c2.
    AutoPtr<AERelationalExpr> two = BuildFrom(renamed, "t AS y (c1, c2)");
    vireo_wstring name;
    two->GetColumn(1)->GetName(name);
    EXPECT_EQ("c2", name.GetAsUTF8());
    EXPECT_EQ(1u, renamed->GetTableSymbolCount());

    SharedPtr<AEQueryScope> refused = AEQueryScope::CreateQueryScope(m_engine);
    try
    {
        // The parameters expected below are the correlation name, the number of columns the table
        // has and the number of names given: z, 2 and 3.
        BuildFrom(refused, "t AS z (c1, c2, c3)");
        ADD_FAILURE() << "three names for two columns";
    }
    catch (const SESqlErrorException& e)
    {
        EXPECT_EQ("CorrelationSpecInvalidNumColumns", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        const std::vector<std::string> params = EngineTestHelpers::ParamsOf(e);
        ASSERT_EQ(3u, params.size());
        EXPECT_EQ("z", params[0]);
        EXPECT_EQ("2", params[1]);
        EXPECT_EQ("3", params[2]);
    }
    // The column count is checked before the table is registered, so the refused reference leaves
    // nothing behind in the scope.
    EXPECT_EQ(0u, refused->GetTableSymbolCount());

    SharedPtr<AEQueryScope> twice = AEQueryScope::CreateQueryScope(m_engine);
    // The tables differ, but both would be known as x, and the name seen by the query has to be
    // unique.
    ExpectSqlError([&]() { BuildFrom(twice, "a x, b x"); }, "42000", "TableOrCorNameNotUnique", { "x" });
}

TEST_F(AETableRefBuilderTest, CatalogAndSchemaReachTheDataEngineOrAreRefused)
{
    // m_key decides how a row is read. When it is null, the build succeeds and m_catalog and
    // m_schema are the values asked for; otherwise m_catalog holds the expected SQL state and
    // m_schema is not used.
    struct CatalogRow
    {
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_from;
        const char* m_catalog;  // asked for, or the error's state and key
        const char* m_schema;
        const char* m_key;
    };
    // With catalogs on, a name without a catalog gets the current one, so s.t asks for catalog cur
    // and schema s. With an empty schema term there are no schemas, and the same s.t now means
    // catalog s. With catalogs off, the current catalog is not sent even though it is set. A name
    // with a part that the connection does not support is refused.
    const CatalogRow rows[] = {
        { "Y", "schema", "t", "cur", "", nullptr },
        { "Y", "schema", "s.t", "cur", "s", nullptr },
        { "Y", "schema", "c.s.t", "c", "s", nullptr },
        { "Y", "", "s.t", "s", "", nullptr },
        { "N", "schema", "s.t", "", "s", nullptr },
        { "N", "", "t", "", "", nullptr },
        { "Y", "", "c.s.t", "HYC00", "", "SchemaNotSupported" },
        { "N", "", "s.t", "HYC00", "", "SchemaNotSupported" },
        { "N", "schema", "c.s.t", "HYC00", "", "CatalogNotSupported" },
    };
    for (const CatalogRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_catalogs) + "/" + row.m_schemaTerm + "/" + row.m_from);
        // Each row gets a new engine, so its properties are in place before the first scope and
        // its request log starts empty.
        TableRequestEngine engine;
        engine.AddTable(MakeDataSourceTable("t", { TypedColumn("x", 4) }));
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, row.m_catalogs);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, row.m_schemaTerm);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "cur");
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(engine);
        m_trees.push_back(engine.Parse(std::string("SELECT * FROM ") + row.m_from));
        PSParseNode* list = TestParseTreeBuilder::FindFirst(m_trees.back()->GetRootNode(), PS_NT_TABLE_REFERENCE_LIST);
        AETableRefListBuilder builder(scope);
        if (nullptr == row.m_key)
        {
            AutoPtr<AERelationalExpr> from = builder.Build(list);
            ASSERT_EQ(1u, engine.m_requests.size());
            EXPECT_EQ(TableRequest(row.m_catalog, row.m_schema, "t", TABLE_OPEN_READ_ONLY), engine.m_requests[0]);
        }
        else
        {
            ExpectSqlError([&]() { builder.Build(list); }, row.m_catalog, row.m_key);
            // An unsupported qualifier is refused from the name alone, before the data engine is
            // asked.
            EXPECT_TRUE(engine.m_requests.empty());
        }
        scope = SharedPtr<AEQueryScope>();
        engine.ClearTables();
    }
}

TEST_F(AETableRefBuilderTest, MissingTableIsNamedAsWritten)
{
    // The separator is set to a colon while the SQL text still uses dots, so the messages show
    // whether the connection's separator is used.
    SetCatalogs("Y", "schema", ":");
    SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(m_engine);
    ExpectSqlError([&]() { BuildFrom(scope, "nosuch"); }, "42S02", "TableOrViewNotFound", { "nosuch" });
    ExpectSqlError([&]() { BuildFrom(scope, "c.s.nosuch"); }, "42S02", "TableOrViewNotFound", { "c:s:nosuch" });
    // With a schema but no catalog, the catalog's place stays empty and its separator remains,
    // which gives the leading colon. The current catalog cur is not filled in, as the message
    // repeats what was written. A name without qualifiers gets no separator.
    ExpectSqlError([&]() { BuildFrom(scope, "s.nosuch"); }, "42S02", "TableOrViewNotFound", { ":s:nosuch" });
    EXPECT_EQ(0u, scope->GetTableSymbolCount());
}

TEST_F(AETableRefBuilderTest, CommonTableExpressionsBeforeTables)
{
    // w is both a common table expression and a table of the data source.
    SetCatalogs("Y", "schema");
    // The scope below is given a plain pointer to this local, so it is declared first and thereby
    // outlives the scope.
    AEWithClause withClause;
    // The expression w is built by hand over a table called inner that is not added to the engine,
    // so it cannot be confused with the engine's own w.
    withClause.AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(new AESubQuery(
        AutoPtr<AERelationalExpr>(new AETable(SharedPtr<RURExtResultSet>(
            MakeDataSourceTable("inner", { TypedColumn("q", 4) }).Get()))),
        vireo_wstring(L"w"), false, AE_QS_NO_CLAUSE)));
    SharedPtr<AEQueryScope> outer = AEQueryScope::CreateQueryScope(m_engine);
    outer->SetWithClause(&withClause);
    // The WITH clause is set on the outer scope, and the query is built in a child scope, so the
    // name has to be found through the parent.
    SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(outer);

    // The unquoted W matches w regardless of case, and the log stays empty because a common table
    // expression is not opened through the data engine.
    AutoPtr<AERelationalExpr> cte = BuildFrom(scope, "W");
    EXPECT_EQ(AE_NT_RX_COMMON_TABLE_EXPR, cte->GetNodeType());
    EXPECT_TRUE(m_engine.m_requests.empty());
    EXPECT_EQ(1u, scope->GetTableSymbolCount());

    // Quoted, the name compares case-sensitively under the default rules;
    // qualified, it is never a common table expression.
    for (const char* from : { "\"W\"", "s.w" })
    {
        SCOPED_TRACE(from);
        // Both scopes have the same parent and can see the expression, yet the name is passed on
        // to the engine, which supplies its own table w.
        SharedPtr<AEQueryScope> other = AEQueryScope::CreateQueryScope(outer);
        AutoPtr<AERelationalExpr> table = BuildFrom(other, from);
        EXPECT_EQ(AE_NT_RX_TABLE, table->GetNodeType());
    }
    // One request for each of the two spellings; the earlier reference to W added none.
    EXPECT_EQ(2u, m_engine.m_requests.size());

    SharedPtr<AEQueryScope> target = AEQueryScope::CreateQueryScope(outer);
    // With this open type set, the name still resolves to the common table expression first and is
    // refused, rather than falling back to the table w that also exists.
    target->SetTableOpenType(static_cast<RURExtTableOpenType>(1));
    ExpectSqlError([&]() { BuildFrom(target, "w"); }, "42000", "DmlOnCteNotSupported");
    // The scope is detached from the local clause before either of them is destroyed.
    outer->SetWithClause(nullptr);
}

TEST_F(AETableRefBuilderTest, MalformedReferences)
{
    SetCatalogs("N", "");
    SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(m_engine);
    TestParseTreeBuilder made;
    AETableRefListBuilder builder(scope);
    // A table reference list without children cannot come from a written FROM clause, so it is
    // made by hand. The list builder itself must refuse it, as the expected site shows.
    EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
        [&]() { builder.Build(made.Node(PS_NT_TABLE_REFERENCE_LIST)); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "AEBuilder/Relational/AETableRefListBuilder", "*" } });
    // The name builder needs a scope, and an empty pointer is refused in the constructor as an
    // invalid argument, not as a bad parse tree.
    EngineTestHelpers::ExpectInvalidArgument([&]() { AETableNameBuilder nameBuilder(SharedPtr<AEQueryScope>(), false); });
}
