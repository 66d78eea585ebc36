#include <gtest/gtest.h>

#include <string>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/Relational/AENativeRelationExprBuilder.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    class AENativeQueryBuilderTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        // The pass-through query's relation in short: its parameter types
        // ("-" untyped) and names, and its columns as name:type; or
        // "error Key(p1,p2)".
        std::string NativeOutcome(const std::string& in_sql)
        {
            AutoPtr<AERelationalExpr> built;
            try
            {
                built = BuildQuery(in_sql);
            }
            catch (const ErrorException& error)
            {
                std::string text = "error " + U8(error.GetLocalizableDiagnostic().GetMessageKey()) + "(";
                const std::vector<std::string> params = EngineTestHelpers::ParamsOf(error);
                for (size_t i = 0; i < params.size(); ++i)
                {
                    text += ((0 == i) ? "" : ",") + params[i];
                }
                return text + ")";
            }
            AENativeRelationalExpr* native = built->GetAsNativeRelationalExpr();
            std::string text = "params";
            const Span<const SqlTypeMetadata* const> types = native->GetParamMetadata();
            for (size_t i = 0; i < types.size(); ++i)
            {
                const SqlTypeMetadata* type = types.data()[i];
                text += " " + ((nullptr == type) ? std::string("-") : std::to_string(type->GetSqlType()));
            }
            for (const vireo_wstring& name : native->GetParamNames())
            {
                text += " " + U8(name);
            }
            text += "; cols";
            for (vireo_uint16 i = 0; i < native->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                native->GetColumn(i)->GetName(name);
                text += " " + U8(name) + ":" + std::to_string(native->GetColumn(i)->GetMetadata()->GetSqlType());
            }
            return text;
        }
    };
}

struct NativeQueryRow
{
    const char* m_sql;
    // 0: the store leaves untyped parameters untyped.
    vireo_int16 m_storeFills;
    const char* m_outcome;
};

TEST_F(AENativeQueryBuilderTest, BuildsTheStoresQueryWithItsParametersAndColumns)
{
    const NativeQueryRow rows[] = {
        { "{NATIVE 'select 1' COLUMNS (c INTEGER)}", 0, "params; cols c:4" },
        { "{NATIVE 'q(?, ?)' PASSING (? AS p1, 5 : INTEGER AS p2) COLUMNS (c INTEGER)}", 0,
          "error InvalidSqlDataTypeSpecified(NULL)" },
        { "{NATIVE 'q(?, ?)' PASSING (? AS p1, 5 : INTEGER AS p2) COLUMNS (c INTEGER)}", 12,
          "params 12 4 p1 p2; cols c:4" },
        { "{NATIVE 'q(?)' PASSING (? : SMALLINT AS p) COLUMNS (c INTEGER)}", 0, "params 5 p; cols c:4" },
        { "{NATIVE 'q' COLUMNS (a INTEGER, b INTEGER, a INTEGER)}", 0, "error NonUniqueColRef(a)" },
    };
    for (const NativeQueryRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        SharedPtr<TestNativeQuery> query(new TestNativeQuery());
        query->FillUntypedWith(row.m_storeFills);
        m_engine.SetNextNativeQuery(query);
        EXPECT_EQ(row.m_outcome, NativeOutcome(row.m_sql));
    }
}

TEST_F(AENativeQueryBuilderTest, WithoutDeclaredColumnsTheStoreDescribesThem)
{
    // The grammar always writes COLUMNS: the clause is left out by hand.
    PSParseNode* root = ParseStatement("{NATIVE 'select 1' COLUMNS (c INTEGER)}");
    TestParseTreeBuilder hand;
    root->GetAsNonTerminalParseNode()->SetChild(2, hand.Null());

    SharedPtr<TestNativeQuery> describing(new TestNativeQuery());
    describing->DescribeColumns({ TypedColumn("x", 4), TypedColumn("y", 12) });
    m_engine.SetNextNativeQuery(describing);
    AENativeRelationExprBuilder builder(TopScope());
    AutoPtr<AERelationalExpr> built = builder.Build(root);
    EXPECT_EQ("x y", Names(*built));
    EXPECT_EQ(0u, built->GetAsNativeRelationalExpr()->GetParamList()->GetChildCount());

    // The store's base refuses to describe a query.
    m_engine.SetNextNativeQuery(SharedPtr<TestNativeQuery>(new TestNativeQuery()));
    try
    {
        builder.Build(root);
        ADD_FAILURE() << "built without columns";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ("EmptyColumnsClauseError", U8(error.GetLocalizableDiagnostic().GetMessageKey()));
    }
}

struct NativeColumnCaseRow
{
    const char* m_columns;
    vireo_uint16 m_identifierCase;
    vireo_uint16 m_quotedCase;
    const char* m_outcome;
};

class AENativeQueryColumnCaseTest :
    public AENativeQueryBuilderTest,
    public ::testing::WithParamInterface<NativeColumnCaseRow>
{
};

TEST_P(AENativeQueryColumnCaseTest, DeclaredNamesAreUniqueUnderTheirCaseRule)
{
    const NativeColumnCaseRow& row = GetParam();
    SetIdentifierCases(row.m_identifierCase, row.m_quotedCase);
    m_engine.SetNextNativeQuery(SharedPtr<TestNativeQuery>(new TestNativeQuery()));
    EXPECT_EQ(row.m_outcome, NativeOutcome(std::string("{NATIVE 'q' COLUMNS (") + row.m_columns + ")}"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AENativeQueryColumnCaseTest,
    ::testing::Values(NativeColumnCaseRow{ "a INTEGER, A VARCHAR(3)", 4, 3, "error NonUniqueColRef(A)" },
                      NativeColumnCaseRow{ "a INTEGER, A VARCHAR(3)", 3, 3, "params; cols a:4 A:12" },
                      NativeColumnCaseRow{ "\"a\" INTEGER, \"A\" VARCHAR(3)", 4, 3, "params; cols a:4 A:12" },
                      NativeColumnCaseRow{ "\"a\" INTEGER, \"A\" VARCHAR(3)", 3, 4, "error NonUniqueColRef(A)" },
                      NativeColumnCaseRow{ "\"a\" INTEGER, A VARCHAR(3)", 4, 3, "error NonUniqueColRef(A)" }));

TEST_F(AENativeQueryBuilderTest, TheStoreGetsTheTextAsWrittenAndTheNamesInPassingOrder)
{
    SharedPtr<TestNativeQuery> query(new TestNativeQuery());
    query->FillUntypedWith(4);
    m_engine.SetNextNativeQuery(query);
    const std::string sql = "{NATIVE 'f(:b, :a); drop x' PASSING (? AS b, 'x' : VARCHAR AS a, ?) COLUMNS (c INTEGER)}";
    AutoPtr<AERelationalExpr> built = BuildQuery(sql);
    EXPECT_EQ("f(:b, :a); drop x", query->GetText());
    EXPECT_EQ((std::vector<std::string>{ "b", "a", "" }), query->GetNames());
    // One refresh at build time, the metadata in the same order as the names.
    EXPECT_EQ((std::vector<std::string>{ "build - 12 -" }), query->GetRefreshes());
    AENativeRelationalExpr* native = built->GetAsNativeRelationalExpr();
    ASSERT_EQ(3u, native->GetParamList()->GetChildCount());
    EXPECT_EQ(AE_NT_VX_PARAMETER, native->GetParamList()->GetChild(0)->GetNodeType());
    EXPECT_EQ(native, native->GetParamList()->GetParent());
}

TEST_F(AENativeQueryBuilderTest, AnEmptyDeclaredColumnListIsAnInvalidParseTree)
{
    PSParseNode* root = ParseStatement("{NATIVE 'select 1' COLUMNS (c INTEGER)}");
    ASSERT_EQ(PS_NT_NATIVE_QUERY, root->GetNonTerminalType());
    TestParseTreeBuilder hand;
    root->GetAsNonTerminalParseNode()->SetChild(2, hand.Node(PS_NT_COLUMN_DEFINITION_LIST));
    AENativeRelationExprBuilder builder(TopScope());
    EngineTestHelpers::ExpectError<SEInvalidParseTreeException>([&] { builder.Build(root); },
                                                               { "HY000", 4, "InvalidParseTree", { "*", "*" } });
    // A text that is no literal is refused alike.
    root->GetAsNonTerminalParseNode()->SetChild(0, hand.Identifier("q"));
    EngineTestHelpers::ExpectError<SEInvalidParseTreeException>([&] { builder.Build(root); },
                                                               { "HY000", 4, "InvalidParseTree", { "*", "*" } });
}
