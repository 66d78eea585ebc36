#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "Support/ILogger.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // A logger that keeps every trace line as "namespace|class|function|text".
    class RecordingLogger : public ILogger
    {
    public:
        const std::string& GetLocale() const override
        {
            return m_locale;
        }

        LogLevel GetLogLevel() const override
        {
            return LOG_TRACE;
        }

        void LogDebug(const char*, const char*, const char*, const char*, ...) override
        {
        }

        void LogError(const char*, const char*, const char*, const ErrorException&) override
        {
        }

        void LogError(const char*, const char*, const char*, const char*, ...) override
        {
        }

        void LogFatal(const char*, const char*, const char*, const char*, ...) override
        {
        }

        void LogFunctionEntrance(const char*, const char*, const char*) override
        {
        }

        void LogInfo(const char*, const char*, const char*, const char*, ...) override
        {
        }

        void LogTrace(const char* in_namespace, const char* in_className, const char* in_functionName,
                      const char* in_format, ...) override
        {
            char text[512];
            va_list args;
            va_start(args, in_format);
            vsnprintf(text, sizeof(text), in_format, args);
            va_end(args);
            m_lines.push_back(std::string(in_namespace) + "|" + in_className + "|" + in_functionName + "|" + text);
        }

        void LogWarning(const char*, const char*, const char*, const char*, ...) override
        {
        }

        void SetLocale(const std::string&) override
        {
        }

        void SetLogLevel(LogLevel) override
        {
        }

        std::vector<std::string> m_lines;

    private:
        std::string m_locale = "en-US";
    };

    class AEValueExprTest : public AEValueFixture
    {
    protected:
        static AutoPtr<AEBooleanExpr> True()
        {
            return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
        }

        static AEQColumnName Reference(const char* in_catalog, const char* in_schema, const char* in_table,
                                       const char* in_column, bool in_quoted = false)
        {
            AEQColumnName name;
            name.m_catalog = W(in_catalog);
            name.m_schema = W(in_schema);
            name.m_table = W(in_table);
            name.m_column = W(in_column);
            name.m_isColumnQuoted = in_quoted;
            name.m_isTableQuoted = in_quoted;
            return name;
        }
    };
}

TEST_F(AEValueExprTest, BaseColumnMetadataStartsUnnamedAndUnknown)
{
    AEBooleanValueExpr value(True());
    EXPECT_TRUE(value.IsUnnamed());
    vireo_wstring text(L"x");
    value.GetName(text);
    EXPECT_EQ("", U8(text));
    value.GetLabel(text);
    EXPECT_TRUE(text.IsNull());
    value.GetTableName(text);
    EXPECT_EQ("", U8(text));
    EXPECT_EQ(RUR::RUR_NULLABLE_UNKNOWN, value.IsNullable());
    EXPECT_EQ(static_cast<RUR::RURSearchable>(3), value.GetSearchable());
    EXPECT_EQ(static_cast<RUR::RURUpdatable>(0), value.GetUpdatable());
    EXPECT_TRUE(value.IsCaseSensitive());
    EXPECT_TRUE(value.IsSortable());
    EXPECT_FALSE(value.IsAutoUnique());
    EXPECT_EQ(static_cast<RUR::RURCollatingCoercibility>(2), value.GetCollatingCoercibility());
    EXPECT_FALSE(value.IsDynamicParameterExpr());
    EXPECT_FALSE(value.IsNullExpr());
    EXPECT_EQ(nullptr, value.GetMaterializedExpr());
}

TEST_F(AEValueExprTest, SetNameNamesAnUnnamedValueOnce)
{
    AEBooleanValueExpr value(True());
    value.GetColumnMetadata()->m_name = W("n");
    EXPECT_EQ("n", U8(value.GetBaseName()));
    value.SetName(W("A"));
    EXPECT_EQ("A", U8(value.GetBaseName()));
    vireo_wstring label;
    value.GetLabel(label);
    EXPECT_EQ("A", U8(label));
    EXPECT_FALSE(value.IsUnnamed());
    ExpectAssertion([&] { value.SetName(W("B")); }, "m_colMetadata->m_unnamed");
    EXPECT_EQ("A", NameOf(value));
    value.GetColumnMetadata()->m_baseTableName = W("bt");
    EXPECT_EQ("bt", U8(value.GetBaseTableName()));
}

TEST_F(AEValueExprTest, RefusedDownCastsNameThemselves)
{
    const SharedPtr<AEValueExpr> sum(new AEAdd(Handler(), Value("T.a"), Value("T.c")));
    const char* const file = "AETree/Value/AEValueExpr";
    ExpectInvalidOperationAt([&] { sum->GetAsColumn(); }, "GetAsColumn", file);
    ExpectInvalidOperationAt([&] { sum->GetAsLiteral(); }, "GetAsLiteral", file);
    ExpectInvalidOperationAt([&] { sum->GetAsScalarFn(); }, "GetAsScalarFn", file);
    ExpectInvalidOperationAt([&] { sum->GetAsUnaryValueExpr(); }, "GetAsUnaryValueExpr", file);
    ExpectInvalidOperationAt([&] { static_cast<const AEValueExpr&>(*sum).GetAsAggrFunction(); }, "GetAsAggrFunction",
                             file);
    EXPECT_EQ(sum.Get(), sum->GetAsValueExpr());
    EXPECT_EQ(sum.Get(), sum->GetAsBinaryValueExpr());
    // A value without a type of its own.
    TestValue untyped("u", AE_NT_VX_LITERAL);
    ExpectInvalidOperationAt([&] { untyped.GetMetadata(); }, "GetMetadata", file);
}

TEST_F(AEValueExprTest, MatchNameComparesTheGivenPartsUnderTheirCaseRule)
{
    const ColumnPtr c = ColumnRef("T.c");
    const struct
    {
        const char* m_name;
        AEQColumnName m_reference;
        bool m_caseSensitive;
        bool m_quotedCaseSensitive;
        bool m_matches;
    } rows[] = {
        { "column alone", Reference("", "", "", "c"), false, true, true },
        { "table and column", Reference("", "", "T", "c"), false, true, true },
        { "other table", Reference("", "", "U", "c"), false, true, false },
        { "schema given", Reference("", "s", "T", "c"), false, true, true },
        { "other schema", Reference("", "x", "T", "c"), false, true, false },
        { "catalog given, node has none", Reference("k", "s", "T", "c"), false, true, false },
        { "unquoted other case", Reference("", "", "t", "C"), false, true, true },
        { "unquoted other case, sensitive", Reference("", "", "t", "C"), true, false, false },
        { "quoted other case", Reference("", "", "t", "C", true), false, true, false },
        { "quoted same case", Reference("", "", "T", "c", true), false, true, true },
        { "other column", Reference("", "", "T", "a"), false, true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_matches, c->MatchName(row.m_reference, row.m_caseSensitive, row.m_quotedCaseSensitive));
    }
    // A value without a name matches nothing.
    AEBooleanValueExpr unnamed(True());
    EXPECT_FALSE(unnamed.MatchName(Reference("", "", "", "c"), false, false));
    ExpectAssertion([&] { c->MatchName(Reference("", "", "T", ""), false, false); },
                    "in_qColName.m_column.GetLength() > 0");
}

TEST_F(AEValueExprTest, LogColumnWritesNameAndTypeAsRurColumn)
{
    RecordingLogger logger;
    ColumnRef("T.b")->LogColumn(&logger);
    const std::string typeName = m_t->GetColumn(1)->GetMetadata()->GetTypeName().GetAsUTF8();
    EXPECT_EQ((std::vector<std::string>{ "Vireo::RUR|RURColumn|LogColumn|Column name: \tName: b",
                                         "Vireo::RUR|RURColumn|LogColumn|Column type: \tType: " + typeName }),
              logger.m_lines);
    ExpectAssertion([&] { ColumnRef("T.b")->LogColumn(nullptr); }, "in_log");
}

// The column face reaches the subclasses' own answers.
TEST_F(AEValueExprTest, ColumnFaceForwardsToTheNodesOperations)
{
    const ColumnPtr b = ColumnRef("T.b");
    const RUR::IColumn& column = *b;
    EXPECT_EQ("b", NameOf(column));
    EXPECT_EQ(SQL_VARCHAR, column.GetMetadata()->GetSqlType());
    EXPECT_EQ(RUR::RUR_NULLABLE, column.IsNullable());
    EXPECT_FALSE(column.IsUnnamed());
    vireo_wstring table;
    column.GetTableName(table);
    EXPECT_EQ("T", U8(table));
}

TEST_F(AEValueExprTest, DynamicParameterMarkSpreadsThroughTheSubtree)
{
    const SharedPtr<AEValueExpr> sum(new AEAdd(Handler(), Value("T.a"), m_engine.MakeParameter()));
    EXPECT_TRUE(sum->IsDynamicParameterExpr());
    const SharedPtr<AEValueExpr> negation(new AENegate(sum));
    negation->SetDynamicParameterExpr(false);
    EXPECT_FALSE(sum->IsDynamicParameterExpr());
    EXPECT_FALSE(sum->GetChild(1)->GetAsValueExpr()->IsDynamicParameterExpr());
    negation->SetDynamicParameterExpr(true);
    EXPECT_TRUE(sum->GetChild(0)->GetAsValueExpr()->IsDynamicParameterExpr());
}

TEST_F(AEValueExprTest, BooleanValueIsABitOverItsOneCondition)
{
    AEBooleanValueExpr value(True());
    EXPECT_EQ(static_cast<AENodeType>(34), value.GetNodeType());
    EXPECT_EQ(SQL_BIT, value.GetMetadata()->GetSqlType());
    EXPECT_EQ(1u, value.GetChildCount());
    EXPECT_EQ("AEBooleanValueExpr", U8(value.GetLogString()));
    EXPECT_EQ(&value, value.GetChild(0)->GetParent());
    EXPECT_EQ(&value, value.GetAsBooleanValueExpr());
    const char* const file = "AETree/Value/AEBooleanValueExpr";
    ExpectInvalidArgumentAt([&] { value.GetChild(1); }, file);
    value.Validate();

    // Replacing with itself keeps the condition; with another frees the old.
    AENode* installed = value.GetChild(0);
    value.ReplaceBooleanExpr(AutoPtr<AEBooleanExpr>(static_cast<AEBooleanExpr*>(installed)));
    EXPECT_EQ(installed, value.GetChild(0));
    value.ReplaceBooleanExpr(AutoPtr<AEBooleanExpr>(new AENot(True())));
    EXPECT_EQ(&value, value.GetChild(0)->GetParent());

    AutoPtr<AEBooleanValueExpr> copy(value.Clone());
    EXPECT_NE(value.GetChild(0), copy->GetChild(0));
    EXPECT_EQ(copy.Get(), copy->GetChild(0)->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(&value));
    AEBooleanValueExpr other(True());
    EXPECT_FALSE(other.IsEquivalent(&value));
}

// A condition replaced by nothing leaves a value the tree check refuses,
// never one that reads a freed or missing condition.
TEST_F(AEValueExprTest, BooleanValueWithoutConditionIsAnInvalidTree)
{
    const char* const file = "AETree/Value/AEBooleanValueExpr";
    ExpectInvalidArgumentAt([] { AEBooleanValueExpr(AutoPtr<AEBooleanExpr>()); }, file);
    AEBooleanValueExpr value(True());
    value.ReplaceBooleanExpr(AutoPtr<AEBooleanExpr>());
    ExpectInvalidOperationAt([&] { value.GetChild(0); }, "GetChild", file);
    ExpectInvalidArgumentAt([&] { value.GetChild(1); }, file);
    ExpectInvalidAetAt([&] { value.Validate(); }, file);
    value.ReplaceBooleanExpr(True());
    value.Validate();
}
