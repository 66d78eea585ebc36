#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Value/AENativeValueExprBuilder.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    class AENativeValueExprBuilderTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        // The pass-through value of the built query; null when it has none.
        static AENativeValueExpr* FindNativeValue(AERelationalExpr& in_query)
        {
            AETreeWalker walker(&in_query);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_NATIVE == node->GetNodeType())
                {
                    return static_cast<AENativeValueExpr*>(node);
                }
            }
            return nullptr;
        }

        // The value in short: its declared type, then each parameter's type
        // ("-" untyped) and name.
        static std::string Describe(AENativeValueExpr& in_value)
        {
            std::string text = "type " + std::to_string(in_value.GetMetadata()->GetSqlType()) + "; params";
            for (const SqlTypeMetadata* type : in_value.GetParamMetadata())
            {
                text += " " + ((nullptr == type) ? std::string("-") : std::to_string(type->GetSqlType()));
            }
            for (const vireo_wstring& name : in_value.GetParamNames())
            {
                text += " " + U8(name);
            }
            return text;
        }
    };
}

struct NativeValueRow
{
    const char* m_sql;
    // 0: the store leaves untyped parameters untyped.
    vireo_int16 m_storeFills;
    // The built value in short, or "error Key(p1,p2)".
    const char* m_outcome;
};

TEST_F(AENativeValueExprBuilderTest, BuildsTheStoresValueWithItsTypeAndParameters)
{
    const NativeValueRow rows[] = {
        { "SELECT {NATIVE 'f()' RETURNING VARCHAR(10)} FROM T", 0, "type 12; params" },
        { "SELECT {NATIVE 'f(:p, :q)' PASSING (a AS p, ? : SMALLINT AS q) RETURNING INTEGER} FROM T", 0,
          "type 4; params 4 5 p q" },
        { "SELECT {NATIVE 'f(?)' PASSING (? AS p) RETURNING INTEGER} FROM T", 0,
          "error InvalidSqlDataTypeSpecified(NULL)" },
        { "SELECT {NATIVE 'f(?)' PASSING (? AS p) RETURNING INTEGER} FROM T", 12, "type 4; params 12 p" },
        { "SELECT {NATIVE 'f(?)' PASSING (zz AS p) RETURNING INTEGER} FROM T", 0, "error ColumnNotFound(zz)" },
        // Under grouping, the passed values are held to the grouping.
        { "SELECT {NATIVE 'f(?)' PASSING (a AS p) RETURNING INTEGER} FROM T GROUP BY a", 0, "type 4; params 4 p" },
        { "SELECT {NATIVE 'f(?)' PASSING (b AS p) RETURNING INTEGER} FROM T GROUP BY a", 0,
          "error NonGroupingColInSelList(T.b)" },
        // Compared, the value takes the other side's collation.
        { "SELECT b FROM T WHERE b = {NATIVE 'f()' RETURNING VARCHAR(3)}", 0, "type 12; params" },
        // An enclosing block's column passed from a grouped sub-query.
        { "SELECT a FROM T GROUP BY a HAVING a = (SELECT {NATIVE 'f(?)' PASSING (T.a AS p) RETURNING INTEGER} FROM V)",
          0, "type 4; params 4 p" },
        { "SELECT a FROM T GROUP BY a HAVING a = (SELECT {NATIVE 'f(?)' PASSING (T.b AS p) RETURNING INTEGER} FROM V)",
          0, "error NonGroupingColInSelList(T.b)" },
    };
    for (const NativeValueRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        SharedPtr<TestNativeValue> store(new TestNativeValue());
        store->FillUntypedWith(row.m_storeFills);
        m_engine.SetNextNativeValue(store);
        AutoPtr<AERelationalExpr> query;
        try
        {
            query = BuildQuery(row.m_sql);
        }
        catch (const ErrorException& error)
        {
            const std::vector<std::string> params = EngineTestHelpers::ParamsOf(error);
            EXPECT_EQ(row.m_outcome, "error " + U8(error.GetLocalizableDiagnostic().GetMessageKey()) + "(" +
                                         (params.empty() ? std::string() : params[0]) + ")");
            continue;
        }
        AENativeValueExpr* value = FindNativeValue(*query);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(row.m_outcome, Describe(*value));
        // The first result column is the value or has its type.
        EXPECT_EQ(value->GetMetadata()->GetSqlType(), query->GetColumn(0)->GetMetadata()->GetSqlType());
    }
}

TEST_F(AENativeValueExprBuilderTest, TheStoreGetsTheTextAsWrittenAndBindsTheValuesByName)
{
    SharedPtr<TestNativeValue> store(new TestNativeValue());
    m_engine.SetNextNativeValue(store);
    AutoPtr<AERelationalExpr> query =
        BuildQuery("SELECT {NATIVE 'g(''x'', :b); drop y' PASSING (a AS b, 'z' : VARCHAR) RETURNING INTEGER} FROM T");
    EXPECT_EQ("g('x', :b); drop y", store->GetText());
    EXPECT_EQ((std::vector<std::string>{ "b", "" }), store->GetNames());
    EXPECT_EQ(1, store->GetBuildRefreshes());
    AENativeValueExpr* value = FindNativeValue(*query);
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(store.Get(), value->GetNativeValue().Get());
    // The values travel apart from the text, under the value.
    AEValueList* values = value->GetParamList();
    ASSERT_EQ(2u, values->GetChildCount());
    EXPECT_EQ(AE_NT_VX_COLUMN, values->GetChild(0)->GetNodeType());
    EXPECT_EQ(value, values->GetParent());

    // Without a PASSING clause: an empty list and no names.
    SharedPtr<TestNativeValue> bare(new TestNativeValue());
    m_engine.SetNextNativeValue(bare);
    query = BuildQuery("SELECT {NATIVE 'now()' RETURNING TIMESTAMP} FROM T");
    EXPECT_EQ("now()", bare->GetText());
    EXPECT_TRUE(bare->GetNames().empty());
    ASSERT_NE(nullptr, FindNativeValue(*query));
    EXPECT_EQ(0u, FindNativeValue(*query)->GetParamList()->GetChildCount());
}

TEST_F(AENativeValueExprBuilderTest, AnEngineWithoutPassThroughRefusesOnlyAfterTheParametersWereBuilt)
{
    // No store value given: the base engine answers.
    EXPECT_EQ("FuncNotSupported()", ErrorOf("SELECT {NATIVE 'f(?)' PASSING (a AS p) RETURNING INTEGER} FROM T"));
    EXPECT_EQ("ColumnNotFound(zz)", ErrorOf("SELECT {NATIVE 'f(?)' PASSING (zz AS p) RETURNING INTEGER} FROM T"));
    // The RETURNING type is read before the store is asked as well.
    EXPECT_EQ("InvalidSqlDataTypeSpecified(NOSUCHTYPE)",
              ErrorOf("SELECT {NATIVE 'f(?)' PASSING (a AS p) RETURNING NOSUCHTYPE(3)} FROM T"));
}

TEST_F(AENativeValueExprBuilderTest, MalformedValuesAreInvalidParseTrees)
{
    const std::string sql = "SELECT {NATIVE 'f()' RETURNING INTEGER} FROM T";
    TestParseTreeBuilder hand;
    struct MalformedRow
    {
        vireo_uint32 m_child;
        PSParseNode* m_replacement;
    };
    const MalformedRow rows[] = {
        { 0, hand.Null() },
        { 0, hand.Identifier("f") },
        { 2, hand.Null() },
        { 2, hand.Node(PS_NT_PASSING_CLAUSE_LIST) },
    };
    for (const MalformedRow& row : rows)
    {
        PSNonTerminalParseNode* native = ParseNode(sql, PS_NT_NATIVE_VALUE)->GetAsNonTerminalParseNode();
        native->SetChild(row.m_child, row.m_replacement);
        AENativeValueExprBuilder builder(TopScope());
        EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
            [&] { builder.Build(native); },
            { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "AEBuilder/Value/AENativeValueExprBuilder", "*" } });
    }
}
