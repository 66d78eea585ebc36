#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AEBuilder/Value/AEScalarOrAggrFnBuilder.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/SQLState.h"
#include "Support/SharedPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZExactNumericType.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "support/TestSqlDataEngine/TestFunctionArguments.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectSqlError;
using EngineTestHelpers::W;

namespace
{
    // Function calls built from "SELECT <call> FROM F" over the table of
    // TestFunctionArguments (si, i, dbl, dec, num, v5 ... v5000, w5, ts6, d,
    // t, isec, ids, bin).
    class AEScalarOrAggrFnBuilderTest : public AEQueryBuildFixture
    {
    protected:
        AEScalarOrAggrFnBuilderTest()
        {
            m_engine.AddTable(MakeDataSourceTable("F", TestFunctionArguments::Columns()));
        }

        // The first function call of the query's tree, pre-order.
        static const AENode* FindCall(const AENode* in_node)
        {
            if (nullptr == in_node)
            {
                return nullptr;
            }
            switch (in_node->GetNodeType())
            {
                case AE_NT_VX_SCALAR_FN:
                case AE_NT_VX_CAST_FN:
                case AE_NT_VX_CUSTOM_SCALAR_FN:
                case AE_NT_VX_CUSTOM_AGGR_FN: return in_node;
                default: break;
            }
            for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
            {
                if (const AENode* call = FindCall(in_node->GetChild(i)))
                {
                    return call;
                }
            }
            return nullptr;
        }

        // What "SELECT <in_call> FROM F" gives: "AEScalarFn 35",
        // "AECastFn 73", "AECustomScalarFn", "AECustomAggregateFn"; or
        // "<SQLSTATE> <key>(<parameters>)" for an error.
        std::string CallOutcome(const std::string& in_call)
        {
            try
            {
                m_query = BuildQuery("SELECT " + in_call + " FROM F");
            }
            catch (const ErrorException& error)
            {
                std::string text = std::string(SQLState(error.GetStateKey()).c_str()) + " " +
                                   error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
                const std::vector<std::string> params = EngineTestHelpers::ParamsOf(error);
                for (size_t i = 0; i < params.size(); ++i)
                {
                    text += ((0 == i) ? "" : ",") + params[i];
                }
                return text + ")";
            }
            const AENode* call = FindCall(m_query.Get());
            if (nullptr == call)
            {
                return "no call";
            }
            switch (call->GetNodeType())
            {
                case AE_NT_VX_SCALAR_FN:
                case AE_NT_VX_CAST_FN:
                {
                    const AEScalarFn* scalarFn = static_cast<const AEScalarFn*>(call);
                    return ((AE_NT_VX_CAST_FN == call->GetNodeType()) ? "AECastFn " : "AEScalarFn ") +
                           std::to_string(scalarFn->GetScalarFnID());
                }
                case AE_NT_VX_CUSTOM_SCALAR_FN: return "AECustomScalarFn";
                default: return "AECustomAggregateFn";
            }
        }

        struct CallRow
        {
            const char* m_call;
            const char* m_outcome;
        };

        template <size_t N>
        void ExpectCallOutcomes(const CallRow (&in_rows)[N])
        {
            for (const CallRow& row : in_rows)
            {
                SCOPED_TRACE(row.m_call);
                EXPECT_EQ(row.m_outcome, CallOutcome(row.m_call));
            }
        }

        void TearDown() override
        {
            m_query.Reset(nullptr);
            AEQueryBuildFixture::TearDown();
        }

        AutoPtr<AERelationalExpr> m_query;
    };
}

TEST_F(AEScalarOrAggrFnBuilderTest, DataEngineFunctionsWinOverBuiltInOnes)
{
    SharedPtr<TestScalarFunction> abs(new TestScalarFunction("ABS", { SQL_INTEGER }, SQL_INTEGER));
    SharedPtr<TestAggregateFunction> median(new TestAggregateFunction("MEDIAN", SQL_DOUBLE));
    m_engine.OfferScalarFunction(abs, 1);
    m_engine.OfferAggregateFunction(median);

    EXPECT_EQ("AECustomScalarFn", CallOutcome("abs(i)"));
    EXPECT_EQ(std::vector<std::string>{ "true:1:4" }, abs->m_argumentUpdates);
    EXPECT_EQ(std::vector<std::string>({ "scalar abs/1" }), m_engine.GetFunctionLookups());

    // Another count falls to the built-in function, which counts itself.
    EXPECT_EQ("42000 InvalidScalarFnArgCount(ABS)", CallOutcome("ABS(i, si)"));
    EXPECT_EQ(1u, abs->m_argumentUpdates.size());

    EXPECT_EQ("AECustomAggregateFn", CallOutcome("Median(dbl)"));
    EXPECT_EQ(std::vector<std::string>{ "true:1:8" }, median->m_argumentUpdates);
    EXPECT_EQ("42000 InvalidScalarFnName(MEDIAN)", CallOutcome("MEDIAN(dbl, i)"));

    const std::vector<std::string> lookups = m_engine.GetFunctionLookups();
    EXPECT_EQ((std::vector<std::string>{ "scalar abs/1", "scalar ABS/2", "scalar Median/1", "aggregate Median ALL/1",
                                         "scalar MEDIAN/2" }),
              lookups);
}

TEST_F(AEScalarOrAggrFnBuilderTest, CustomAggregateSyntaxAsksForTheAggregateFirst)
{
    SharedPtr<TestAggregateFunction> median(new TestAggregateFunction("MEDIAN", SQL_DOUBLE));
    m_engine.OfferAggregateFunction(median);
    EXPECT_EQ("AECustomAggregateFn", CallOutcome("MEDIAN(DISTINCT dbl)"));
    EXPECT_EQ(std::vector<std::string>{ "true:1:8" }, median->m_argumentUpdates);
    EXPECT_EQ(std::vector<std::string>{ "aggregate MEDIAN DISTINCT/1" }, m_engine.GetFunctionLookups());

    // Unknown: refused before the argument (itself an error) is built.
    EXPECT_EQ("42000 InvalidSetFn(NoSuch)", CallOutcome("NoSuch(ALL nocolumn)"));
    EXPECT_EQ(1u, median->m_argumentUpdates.size());

    EXPECT_EQ("42000 NestedAggrFunctionNotAllowed()", CallOutcome("MEDIAN(ALL MAX(dbl))"));
    EXPECT_EQ(1u, median->m_argumentUpdates.size());

    // An aggregate stands where aggregates may.
    ExpectSqlError([&] { m_query = BuildQuery("SELECT i FROM F WHERE MEDIAN(dbl) > 1"); }, "42000",
                   "AggrFunctionInWhere");
    EXPECT_EQ(1u, median->m_argumentUpdates.size());
}

TEST_F(AEScalarOrAggrFnBuilderTest, BuiltInCallsWithoutDataEngineFunctions)
{
    SharedPtr<TestScalarFunction> none(new TestScalarFunction("NOW0", {}, SQL_TYPE_TIMESTAMP));
    m_engine.OfferScalarFunction(none, 0);
    EXPECT_EQ("AEScalarFn 35", CallOutcome("NOW()"));
    const AEScalarFn* now = static_cast<const AEScalarFn*>(FindCall(m_query.Get()));
    EXPECT_FALSE(now->HasArguments());
    EXPECT_EQ("AECustomScalarFn", CallOutcome("now0()"));
    EXPECT_EQ(std::vector<std::string>{ "true:0:" }, none->m_argumentUpdates);
    EXPECT_EQ("42000 InvalidScalarFnName(Foo)", CallOutcome("Foo(1)"));
}

TEST_F(AEScalarOrAggrFnBuilderTest, NameMap)
{
    struct NameRow
    {
        const char* m_name;
        unsigned int m_count;
        int m_id;
    };
    const NameRow rows[] = {
        { "now", 0, SE_FN_NOW },
        { "Now", 0, SE_FN_NOW },
        { "NOW", 3, SE_FN_NOW },
        { "", 0, SE_FN_UNKNOWN },
        { "NOWX", 0, SE_FN_UNKNOWN },
        { "insert", 4, SE_FN_INSERT },
        { "Char", 1, SE_FN_CHAR },
        { "ifnull", 2, SE_FN_IFNULL },
        { "abs", 2, SE_FN_ABS },
        { "current_time", 0, SE_FN_CURRENT_TIME },
        { "current_time", 1, SE_FN_CURRENT_TIME1 },
        { "CURRENT_TIMESTAMP", 0, SE_FN_CURRENT_TIMESTAMP },
        { "CURRENT_TIMESTAMP", 1, SE_FN_CURRENT_TIMESTAMP1 },
        { "rand", 0, SE_FN_RAND0 },
        { "rand", 1, SE_FN_RAND1 },
        { "locate", 2, SE_FN_LOCATE2 },
        { "locate", 3, SE_FN_LOCATE3 },
        { "substring", 2, SE_FN_SUBSTRING2 },
        { "substring", 3, SE_FN_SUBSTRING3 },
    };
    for (const NameRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_name) + "/" + std::to_string(row.m_count));
        EXPECT_EQ(row.m_id, AEScalarOrAggrFnBuilder::GetScalarFnID(W(row.m_name), row.m_count));
    }

    struct CountErrorRow
    {
        const char* m_name;
        unsigned int m_count;
        const char* m_reported;
    };
    const CountErrorRow errors[] = {
        { "current_time", 2, "CURRENT_TIME" },      { "Current_Time", 3, "CURRENT_TIME" },
        { "current_timestamp", 2, "CURRENT_TIMESTAMP" }, { "current_timestamp", 3, "CURRENT_TIMESTAMP" },
        { "Rand", 2, "RAND" },                      { "rand", 3, "RAND" },
        { "locate", 0, "LOCATE" },                  { "locate", 1, "LOCATE" },
        { "locate", 4, "LOCATE" },                  { "substring", 0, "SUBSTRING" },
        { "substring", 1, "SUBSTRING" },            { "substring", 4, "SUBSTRING" },
    };
    for (const CountErrorRow& row : errors)
    {
        SCOPED_TRACE(std::string(row.m_name) + "/" + std::to_string(row.m_count));
        ExpectSqlError([&] { AEScalarOrAggrFnBuilder::GetScalarFnID(W(row.m_name), row.m_count); }, "42000",
                       "InvalidScalarFnArgCount", { row.m_reported });
    }
}

// Every built-in name maps to a distinct id, whatever its case.
TEST_F(AEScalarOrAggrFnBuilderTest, EveryFunctionNameMapsBack)
{
    std::vector<bool> seen(SE_FN_UNKNOWN, false);
    for (int id = 0; id < SE_FN_UNKNOWN; ++id)
    {
        if (SE_FN_EXTRACT == id)
        {
            seen[id] = (SE_FN_EXTRACT == AEScalarOrAggrFnBuilder::GetScalarFnID(W("extract"), 2));
            continue;
        }
        std::string name = SEGetStringForScalarFn(static_cast<SEScalarFnID>(id)).GetAsUTF8();
        unsigned int count = 0;
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) && ("LOG10" != name) &&
            ("ATAN2" != name))
        {
            count = static_cast<unsigned int>(name.back() - '0');
            name.pop_back();
        }
        for (char& ch : name)
        {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        SCOPED_TRACE(name);
        const SEScalarFnID mapped = AEScalarOrAggrFnBuilder::GetScalarFnID(W(name.c_str()), count);
        ASSERT_LT(static_cast<int>(mapped), static_cast<int>(SE_FN_UNKNOWN));
        EXPECT_FALSE(seen[mapped]);
        seen[mapped] = true;
    }
    EXPECT_EQ(std::vector<bool>(SE_FN_UNKNOWN, true), seen);
}

TEST_F(AEScalarOrAggrFnBuilderTest, CastFormatLeavesTheParseTree)
{
    struct FormatRow
    {
        const char* m_format;
        const char* m_expected;
    };
    const FormatRow rows[] = {
        { "'YYYY-MM-DD'", "YYYY-MM-DD" },
        { "'YYYY''s'", "YYYY's" },
    };
    for (const FormatRow& row : rows)
    {
        SCOPED_TRACE(row.m_format);
        const std::string sql = std::string("SELECT CAST(d AS VARCHAR(20) FORMAT ") + row.m_format + ") FROM F";
        m_query = BuildQuery(sql);
        const AENode* call = FindCall(m_query.Get());
        ASSERT_NE(nullptr, call);
        ASSERT_EQ(AE_NT_VX_CAST_FN, call->GetNodeType());
        const AECastFn* cast = static_cast<const AECastFn*>(call);
        EXPECT_EQ(row.m_expected, cast->GetFormatString().GetAsUTF8());
        EXPECT_EQ(3u, cast->GetArguments()->GetChildCount());
        // The parse tree kept by the fixture lost the literal.
        PSParseNode* function = TestParseTreeBuilder::FindFirst(m_trees.back()->GetRootNode(), PS_NT_SCALAR_OR_AGGR_FN);
        ASSERT_NE(nullptr, function);
        EXPECT_EQ(3u, function->GetChild(0)->GetChild(1)->GetChildCount());
    }
}

TEST_F(AEScalarOrAggrFnBuilderTest, CastAndConvertArguments)
{
    m_engine.TypeInfoRows().push_back({ "STRING", SQL_VARCHAR });
    const CallRow rows[] = {
        // The refused node's own text is its sign.
        { "CAST(i AS VARCHAR(-5))", "42000 InvalidTypeParamForCastOrConvert(-,CAST)" },
        { "CONVERT(i, SQL_DECIMAL(10, -2))", "42000 InvalidTypeParamForCastOrConvert(-,CONVERT)" },
        // The value is the metadata's to judge.
        { "CAST(i AS VARCHAR(0))", "AECastFn 73" },
        { "CAST(i AS VARCHAR(+5))", "AECastFn 73" },
        { "CAST(i AS STRING)", "AECastFn 73" },
        { "CAST(i AS INTEGER)", "AECastFn 73" },
        { "CAST(i AS SQL_INTEGER)", "AECastFn 73" },
        { "CAST(i AS NOSUCHTYPE)", "42000 InvalidSqlDataTypeSpecified(NOSUCHTYPE)" },
        { "CONVERT(i, SQL_INTEGER)", "AEScalarFn 72" },
        { "{fn CONVERT(i, SQL_INTEGER)}", "AEScalarFn 72" },
        { "CONVERT(i, INTEGER)", "42000 InvalidSecondArgForConvertFn()" },
    };
    ExpectCallOutcomes(rows);
}

// Shapes the parser does not write.
TEST_F(AEScalarOrAggrFnBuilderTest, HandMadeCalls)
{
    TestParseTreeBuilder b;
    const auto call = [&](const char* in_name, PSParseNode* in_target) {
        return b.Node(PS_NT_SCALAR_OR_AGGR_FN,
                      { b.Node(PS_NT_FUNC, { b.FunctionName(in_name),
                                             b.Node(PS_NT_PARAMETER_LIST,
                                                    { b.Literal(PS_LITERAL_USINT, "7"), in_target }) }) });
    };
    const auto sum = [&] {
        return b.Node(PS_NT_BINARY_PLUS_SIGN, { b.Literal(PS_LITERAL_USINT, "1"), b.Literal(PS_LITERAL_USINT, "2") });
    };
    const ScopePtr scope = TopScope();
    scope->SetCurrentClause(AE_QS_SELECT_LIST);
    AEScalarOrAggrFnBuilder builder(scope);
    ExpectSqlError([&] { builder.Build(call("CAST", sum())); }, "42000", "InvalidSecondArgForCastFn");
    ExpectSqlError([&] { builder.Build(call("Convert", sum())); }, "42000", "InvalidSecondArgForConvertFn");

    // An identifier names the type as a character literal would.
    SharedPtr<AEValueExpr> cast = builder.Build(call("CAST", b.Identifier("VARCHAR")));
    EXPECT_EQ(AE_NT_VX_CAST_FN, cast->GetNodeType());
    EXPECT_EQ(SQL_VARCHAR, cast->GetMetadata()->GetSqlType());

    // A column reference as the target: its name part only is built.
    SharedPtr<AEValueExpr> convert = builder.Build(
        call("CONVERT", b.Node(PS_NT_COLUMN_REFERENCE, { b.Null(), b.Null(), b.Null(), b.Identifier("SQL_INTEGER") })));
    EXPECT_EQ(AE_NT_VX_SCALAR_FN, convert->GetNodeType());
    EXPECT_EQ(SQL_INTEGER, convert->GetMetadata()->GetSqlType());
    EXPECT_EQ(AE_NT_VX_LITERAL, static_cast<AEScalarFn*>(convert.Get())->GetArguments()->GetValueExpr(1)->GetNodeType());

    // A format quoted on one side keeps its text.
    PSParseNode* formatted = b.Node(
        PS_NT_SCALAR_OR_AGGR_FN,
        { b.Node(PS_NT_FUNC, { b.FunctionName("CAST"),
                               b.Node(PS_NT_PARAMETER_LIST, { b.Literal(PS_LITERAL_USINT, "7"), b.Identifier("VARCHAR"),
                                                              b.Literal(PS_LITERAL_FORMAT, "'YYYY") }) }) });
    SharedPtr<AEValueExpr> oneSided = builder.Build(formatted);
    EXPECT_EQ("'YYYY", static_cast<AECastFn*>(oneSided.Get())->GetFormatString().GetAsUTF8());

    PSParseNode* twoCalls = b.Node(PS_NT_SCALAR_OR_AGGR_FN, { b.Node(PS_NT_FUNC, { b.FunctionName("PI"), b.Null() }),
                                                              b.Node(PS_NT_FUNC, { b.FunctionName("PI"), b.Null() }) });
    ExpectError<SEInvalidParseTreeException>([&] { builder.Build(twoCalls); },
                                             { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree",
                                               { "AEBuilder/Value/AEScalarOrAggrFnBuilder", "*" } });
}

TEST_F(AEScalarOrAggrFnBuilderTest, RefusedArguments)
{
    m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_POWER_REAL_EXPONENT, "N");
    m_engine.SetSupportedConversion(SQL_TYPE_DATE, SQL_INTEGER, false);
    const CallRow rows[] = {
        { "ACOS(1.5)", "22003 ScalarFnDomainError(ACOS)" },
        { "ACOS(-2)", "22003 ScalarFnDomainError(ACOS)" },
        { "ACOS(1)", "AEScalarFn 44" },
        { "ACOS(-1)", "AEScalarFn 44" },
        // Only a literal or a negated literal is read.
        { "ACOS(-(-2))", "AEScalarFn 44" },
        { "ACOS(dbl + 2)", "AEScalarFn 44" },
        { "ASIN(1.0001)", "22003 ScalarFnDomainError(ASIN)" },
        { "LOG(0)", "22003 ScalarFnDomainError(LOG)" },
        { "LOG10(-1)", "22003 ScalarFnDomainError(LOG10)" },
        { "COT(0)", "22003 ScalarFnDomainError(COT)" },
        { "COT(-0)", "22003 ScalarFnDomainError(COT)" },
        { "SQRT(0)", "AEScalarFn 65" },
        { "SQRT(-0)", "AEScalarFn 65" },
        { "SQRT(-1E0)", "22003 ScalarFnDomainError(SQRT)" },
        { "MOD(5, 0)", "22012 DivisionByZero()" },
        { "MOD(5, 0.0)", "22012 DivisionByZero()" },
        { "MOD(0, 5)", "AEScalarFn 56" },
        { "MOD('x', 5)", "22018 ScalarFnLiteralConvError(x)" },
        { "ATAN2(0, 0)", "22003 ScalarFnDomainError(ATAN2)" },
        { "ATAN2(0, 1)", "AEScalarFn 47" },
        { "ATAN2(0, dbl)", "AEScalarFn 47" },
        // Argument 2 is read first.
        { "ATAN2('a', 'b')", "22018 ScalarFnLiteralConvError(b)" },
        { "POWER(2, 0.5)", "22018 ScalarFnIntegerLiteralConvError(0.5)" },
        { "POWER('a', 'b')", "22018 ScalarFnIntegerLiteralConvError(b)" },
        { "POWER(0, -1)", "22003 ScalarFnDomainError(POWER)" },
        { "RAND(-2147483648)", "22018 ScalarFnIntegerLiteralConvError(2147483648)" },
        { "RAND(-2147483647)", "AEScalarFn 61" },
        { "SQRT(-'abc')", "22018 ScalarFnLiteralConvError(abc)" },
        { "CHAR(2.5)", "22018 ScalarFnIntegerLiteralConvError(2.5)" },
        { "REPEAT(v5, 'x')", "22018 ScalarFnIntegerLiteralConvError(x)" },
        { "ROUND('a', 'b')", "22018 ScalarFnLiteralConvError(a)" },
        // The timestamp type's own refusal.
        { "DAYOFMONTH('2020-13-01')", "22007 InvalidTimestampValue(2020-13-01)" },
        // The month-level parts read no literal.
        { "MONTH('2020-13-01')", "AEScalarFn 33" },
        { "HOUR('nonsense')", "22007 InvalidTimestampFormat(nonsense)" },
        { "TIMESTAMPADD(SQL_TSI_DAY, 1, ts6)", "AEScalarFn 38" },
        { "{fn TIMESTAMPADD(sql_tsi_day, 1, ts6)}", "AEScalarFn 38" },
        { "TIMESTAMPADD(SQL_TSI_DAY, 'x', ts6)", "22018 ScalarFnIntegerLiteralConvError(x)" },
        { "TIMESTAMPDIFF(SQL_TSI_DAY, ts6, 'x')", "22007 InvalidTimestampFormat(x)" },
        { "IFNULL(d, i)", "22018 IncompatibleArgTypeForScalarFn(SQL_INTEGER,2,IFNULL)" },
        // The count first, then the types, then the literals.
        { "ABS('x', 'y')", "42000 InvalidScalarFnArgCount(ABS)" },
        { "NOW(1)", "42000 InvalidScalarFnArgCount(NOW)" },
        { "LOWER(v5, v10)", "42000 InvalidScalarFnArgCount(LOWER)" },
        { "lcase(v5, v10)", "42000 InvalidScalarFnArgCount(lcase)" },
    };
    ExpectCallOutcomes(rows);
}

TEST_F(AEScalarOrAggrFnBuilderTest, PowerTakesARealExponentWhenTheDataEngineSaysSo)
{
    m_engine.SetDataEngineProperty(RUREXT_DATAENGINE_POWER_REAL_EXPONENT, "y");
    const CallRow rows[] = {
        { "POWER(2, 0.5)", "AEScalarFn 58" },
        { "POWER(-8, 0.5)", "22003 ScalarFnDomainError(POWER)" },
        { "POWER('a', 'b')", "22018 ScalarFnLiteralConvError(b)" },
    };
    ExpectCallOutcomes(rows);
}

TEST_F(AEScalarOrAggrFnBuilderTest, ExtractSources)
{
    const CallRow rows[] = {
        { "EXTRACT(YEAR FROM '2020-13-01')", "22007 InvalidTimestampValue(2020-13-01)" },
        { "EXTRACT(YEAR FROM '2020-12-01 00:00:00')", "AEScalarFn 30" },
        { "EXTRACT(SECOND FROM isec)", "AEScalarFn 30" },
        { "EXTRACT(DAY FROM d)", "AEScalarFn 30" },
        { "EXTRACT(DAY FROM v10)", "AEScalarFn 30" },
        { "EXTRACT(DAY FROM i)", "22018 IncompatibleArgTypeForScalarFn(SQL_INTEGER,2,EXTRACT)" },
        { "EXTRACT(HOUR FROM d)", "42000 InvalidExtractType(SQL_TYPE_DATE,HOUR)" },
    };
    ExpectCallOutcomes(rows);
}

TEST_F(AEScalarOrAggrFnBuilderTest, ArgumentClassesComeFromTheConversionsTable)
{
    // What the data engine's default table says of these pairs.
    for (const vireo_int16 source : { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_VARBINARY })
    {
        for (const vireo_int16 target : { SQL_NUMERIC, SQL_DECIMAL, SQL_FLOAT, SQL_REAL, SQL_INTEGER, SQL_TINYINT,
                                          SQL_SMALLINT, SQL_BIGINT, SQL_DOUBLE })
        {
            m_engine.SetSupportedConversion(source, target, false);
        }
    }
    m_engine.SetSupportedConversion(SQL_TYPE_DATE, SQL_INTEGER, false);
    const CallRow rows[] = {
        { "ABS(d)", "22018 IncompatibleArgTypeForScalarFn(SQL_TYPE_DATE,1,ABS)" },
        { "FLOOR(bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,FLOOR)" },
        { "SUBSTRING(v10, t)", "22018 IncompatibleArgTypeForScalarFn(SQL_TYPE_TIME,2,SUBSTRING2)" },
        { "LOCATE(v5, v10, ts6)", "22018 IncompatibleArgTypeForScalarFn(SQL_TYPE_TIMESTAMP,3,LOCATE3)" },
        // The lowest argument's type error wins over later ones and over literals.
        { "ROUND(d, t)", "22018 IncompatibleArgTypeForScalarFn(SQL_TYPE_DATE,1,ROUND)" },
        { "ROUND('x', d)", "22018 IncompatibleArgTypeForScalarFn(SQL_TYPE_DATE,2,ROUND)" },
        { "ABS(v10)", "AEScalarFn 43" },
        { "YEAR(i)", "AEScalarFn 42" },
        // A cast the table does not make.
        { "CAST(d AS INTEGER)", "07006 CastConversionNotSupported(TYPE_DATE,INTEGER)" },
        { "CONVERT(d, SQL_INTEGER)", "07006 ConvertConversionNotSupported(TYPE_DATE,SQL_INTEGER)" },
    };
    ExpectCallOutcomes(rows);
}

TEST_F(AEScalarOrAggrFnBuilderTest, CharacterClassNamesTheFunctionByItsCanonicalForm)
{
    m_engine.RefuseCharacterConversions(SQL_VARBINARY);
    const CallRow rows[] = {
        { "UPPER(bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,UCASE)" },
        { "lower(bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,LCASE)" },
        { "SUBSTRING(bin, 1)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,SUBSTRING2)" },
        { "CONCAT(v5, bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,2,CONCAT)" },
        // The result types are made first, and their refusal wins.
        { "LOCATE(v10, bin)",
          "42000 IncompatibleBinaryOperandTypes(SQL_VARCHAR,SQL_VARBINARY,boolean operation)" },
    };
    ExpectCallOutcomes(rows);
}

// The date and time classes try the four short character types and never
// the long ones, which count for the character class only.
TEST_F(AEScalarOrAggrFnBuilderTest, ClassTargetsAreExact)
{
    const vireo_int16 source = SQL_VARBINARY;
    m_engine.RefuseCharacterConversions(source);
    for (const vireo_int16 target : { SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_DATE, SQL_TIME,
                                      SQL_TIMESTAMP })
    {
        m_engine.SetSupportedConversion(source, target, false);
    }
    m_engine.SetSupportedConversion(source, SQL_LONGVARCHAR, true);
    m_engine.SetSupportedConversion(source, SQL_WLONGVARCHAR, true);
    const CallRow rows[] = {
        { "UPPER(bin)", "AEScalarFn 75" },
        { "HOUR(bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,HOUR)" },
        { "DAYOFWEEK(bin)", "22018 IncompatibleArgTypeForScalarFn(SQL_VARBINARY,1,DAYOFWEEK)" },
    };
    ExpectCallOutcomes(rows);

    // Class 2 has no DOUBLE; class 3 has BIGINT; class 8 has NUMERIC.
    m_engine.SetSupportedConversion(SQL_DOUBLE, SQL_FLOAT, false);
    m_engine.SetSupportedConversion(SQL_DOUBLE, SQL_REAL, false);
    for (const vireo_int16 target : { SQL_INTEGER, SQL_TINYINT, SQL_SMALLINT, SQL_NUMERIC })
    {
        m_engine.SetSupportedConversion(SQL_DECIMAL, target, false);
    }
    const CallRow classRows[] = {
        { "COS(dbl)", "22018 IncompatibleArgTypeForScalarFn(SQL_DOUBLE,1,COS)" },
        { "CHAR(dec)", "AEScalarFn 1" },
        { "SPACE(dec)", "22018 IncompatibleArgTypeForScalarFn(SQL_DECIMAL,1,SPACE)" },
    };
    ExpectCallOutcomes(classRows);
}

TEST_F(AEScalarOrAggrFnBuilderTest, ResultColumnTypesFromSqlText)
{
    struct TypeRow
    {
        const char* m_call;
        vireo_int16 m_sqlType;
        vireo_uint64 m_length;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
    };
    const TypeRow rows[] = {
        { "CONCAT(v4000, v97)", SQL_VARCHAR, 4097, -1, -1 },
        { "CONCAT(v4000, v98)", SQL_LONGVARCHAR, 4098, -1, -1 },
        { "CONCAT(i, v10)", SQL_VARCHAR, 21, -1, -1 },
        { "CONCAT(w5, v5)", SQL_WVARCHAR, 10, -1, -1 },
        { "ASCII(i)", SQL_INTEGER, 0, -1, -1 },
        { "CHAR(i)", SQL_CHAR, 1, -1, -1 },
        { "INSERT(v10, 1, 2, v30)", SQL_VARCHAR, 40, -1, -1 },
        { "LCASE(v1000)", SQL_VARCHAR, 3000, -1, -1 },
        { "LOWER(?)", SQL_VARCHAR, 765, -1, -1 },
        { "LCASE(i)", SQL_WVARCHAR, 256, -1, -1 },
        { "UPPER(v1000)", SQL_VARCHAR, 3000, -1, -1 },
        { "LEFT(v10, 2)", SQL_VARCHAR, 10, -1, -1 },
        { "RIGHT(w5, 2)", SQL_WVARCHAR, 5, -1, -1 },
        { "LENGTH(i)", SQL_INTEGER, 0, -1, -1 },
        { "LOCATE(v5, w5, 2)", SQL_INTEGER, 0, -1, -1 },
        { "LTRIM(v30)", SQL_VARCHAR, 30, -1, -1 },
        { "SUBSTRING(v10, 1, 2)", SQL_VARCHAR, 10, -1, -1 },
        { "SUBSTRING(v10, 1)", SQL_VARCHAR, 10, -1, -1 },
        { "REPEAT(v10, 3)", SQL_VARCHAR, 4096, -1, -1 },
        { "REPEAT(v5000, 3)", SQL_LONGVARCHAR, 2147483647, -1, -1 },
        { "REPLACE(v10, v5, v30)", SQL_VARCHAR, 4096, -1, -1 },
        { "REPLACE(v10, v5, v5000)", SQL_LONGVARCHAR, 2147483647, -1, -1 },
        { "SOUNDEX(i)", SQL_VARCHAR, 4, -1, -1 },
        { "SPACE(3)", SQL_WVARCHAR, 256, -1, -1 },
        { "CURRENT_DATE", SQL_TYPE_DATE, 0, -1, -1 },
        { "CURTIME()", SQL_TYPE_TIME, 0, 0, -1 },
        { "CURRENT_TIME(3)", SQL_TYPE_TIME, 0, 3, -1 },
        { "NOW()", SQL_TYPE_TIMESTAMP, 0, 6, -1 },
        { "CURRENT_TIMESTAMP(3)", SQL_TYPE_TIMESTAMP, 0, 3, -1 },
        { "CURRENT_TIMESTAMP(i)", SQL_TYPE_TIMESTAMP, 0, 9, -1 },
        { "DAYNAME(d)", SQL_WVARCHAR, 64, -1, -1 },
        { "WEEK_ISO(d)", SQL_INTEGER, 0, -1, -1 },
        { "ABS(si)", SQL_SMALLINT, 0, -1, -1 },
        { "ABS(v10)", SQL_DOUBLE, 0, -1, -1 },
        { "ABS(?)", SQL_DOUBLE, 0, -1, -1 },
        { "FLOOR(-si)", SQL_SMALLINT, 0, -1, -1 },
        { "ATAN2(i, si)", SQL_DOUBLE, 0, -1, -1 },
        { "MOD(dec, num)", SQL_DECIMAL, 0, 12, 4 },
        { "MOD(?, ?)", SQL_BIGINT, 0, -1, -1 },
        { "POWER(dbl, 2)", SQL_DOUBLE, 0, -1, -1 },
        { "ROUND(si, 1)", SQL_SMALLINT, 0, -1, -1 },
        { "IFNULL(v10, v30)", SQL_VARCHAR, 30, -1, -1 },
        { "IFNULL(i, dbl)", SQL_INTEGER, 0, -1, -1 },
        { "DATABASE()", SQL_WVARCHAR, 128, -1, -1 },
        { "NULL()", SQL_WCHAR, 1, -1, -1 },
        { "USER()", SQL_WVARCHAR, 128, -1, -1 },
        { "CAST('12.345' AS DECIMAL)", SQL_DECIMAL, 0, -1, 3 },
        { "CAST('12.345' AS DECIMAL(10, 2))", SQL_DECIMAL, 0, 10, 2 },
        { "CAST(12 AS DECIMAL)", SQL_DECIMAL, 0, -1, 0 },
        { "CAST(v50 AS VARCHAR(20))", SQL_VARCHAR, 20, -1, -1 },
        { "CAST(v50 AS VARCHAR(+5))", SQL_VARCHAR, 5, -1, -1 },
        { "CAST(i AS VARCHAR)", SQL_VARCHAR, 256, -1, -1 },
        { "CAST('10:11:12.25' AS TIME)", SQL_TYPE_TIME, 0, 2, -1 },
        { "CAST(v10 AS TIMESTAMP)", SQL_TYPE_TIMESTAMP, 0, 9, -1 },
        { "CAST(v10 AS TIME(3))", SQL_TYPE_TIME, 0, 3, -1 },
        { "CAST(si AS DOUBLE PRECISION)", SQL_DOUBLE, 0, -1, -1 },
        { "CAST(bin AS VARBINARY)", SQL_VARBINARY, 16, -1, -1 },
        { "CONVERT(v10, SQL_WVARCHAR)", SQL_WVARCHAR, 10, -1, -1 },
        { "EXTRACT(YEAR FROM d)", SQL_INTEGER, 0, -1, -1 },
        { "EXTRACT(SECOND FROM ts6)", SQL_NUMERIC, 0, 8, 6 },
        { "EXTRACT(SECOND FROM isec)", SQL_NUMERIC, 0, 8, 3 },
        { "EXTRACT(SECOND FROM ids)", SQL_NUMERIC, 0, 5, 3 },
        { "EXTRACT(SECOND FROM '2024-01-02 03:04:05.123')", SQL_NUMERIC, 0, 5, 3 },
        { "EXTRACT(SECOND FROM v10)", SQL_NUMERIC, 0, 11, 9 },
        { "TIMESTAMPADD(SQL_TSI_DAY, 1, '2024-01-01 00:00:00.12')", SQL_TYPE_TIMESTAMP, 0, 2, -1 },
        { "TIMESTAMPADD(sql_tsi_day, 1, ts6)", SQL_TYPE_TIMESTAMP, 0, 6, -1 },
        { "TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 1, ts6)", SQL_TYPE_TIMESTAMP, 0, 9, -1 },
        { "TIMESTAMPDIFF(SQL_TSI_MINUTE, d, ts6)", SQL_BIGINT, 0, -1, -1 },
    };
    for (const TypeRow& row : rows)
    {
        SCOPED_TRACE(row.m_call);
        m_query = BuildQuery(std::string("SELECT ") + row.m_call + " FROM F");
        ASSERT_EQ(1u, m_query->GetColumnCount());
        const SqlTypeMetadata* type = m_query->GetColumn(0)->GetMetadata();
        ASSERT_NE(nullptr, type);
        EXPECT_EQ(row.m_sqlType, type->GetSqlType());
        if (type->IsCharacterOrBinaryType())
        {
            EXPECT_EQ(row.m_length, type->GetLength());
        }
        if (-1 != row.m_precision)
        {
            EXPECT_EQ(row.m_precision, type->GetPrecision());
        }
        if (-1 != row.m_scale)
        {
            EXPECT_EQ(row.m_scale, type->GetScale());
        }
    }
}

TEST(AEScalarFnDomainChecksTest, EdgesFollowIeeeRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct DomainRow
    {
        const char* m_name;
        void (*m_check)(double);
        double m_value;
        bool m_refused;
    };
    const DomainRow rows[] = {
        { "ACOS", &AEScalarFnMetadataFactory::ValidateACosArgs, -1.0, false },
        { "ACOS", &AEScalarFnMetadataFactory::ValidateACosArgs, std::nextafter(1.0, 2.0), true },
        { "ACOS", &AEScalarFnMetadataFactory::ValidateACosArgs, nan, false },
        { "ASIN", &AEScalarFnMetadataFactory::ValidateASinArgs, 1.0, false },
        { "ASIN", &AEScalarFnMetadataFactory::ValidateASinArgs, -inf, true },
        { "COT", &AEScalarFnMetadataFactory::ValidateCotArgs, -0.0, true },
        { "COT", &AEScalarFnMetadataFactory::ValidateCotArgs, std::numeric_limits<double>::denorm_min(), false },
        { "LOG", &AEScalarFnMetadataFactory::ValidateLogArgs, 0.0, true },
        { "LOG", &AEScalarFnMetadataFactory::ValidateLogArgs, nan, false },
        { "LOG10", &AEScalarFnMetadataFactory::ValidateLog10Args, -0.0, true },
        { "SQRT", &AEScalarFnMetadataFactory::ValidateSqrtArgs, -0.0, false },
        { "SQRT", &AEScalarFnMetadataFactory::ValidateSqrtArgs, -std::numeric_limits<double>::denorm_min(), true },
    };
    for (const DomainRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_name) + " " + std::to_string(row.m_value));
        if (row.m_refused)
        {
            ExpectSqlError([&] { row.m_check(row.m_value); }, "22003", "ScalarFnDomainError", { row.m_name });
        }
        else
        {
            EXPECT_NO_THROW(row.m_check(row.m_value));
        }
    }
    ExpectSqlError([] { AEScalarFnMetadataFactory::ValidateATan2Args(-0.0, 0.0); }, "22003", "ScalarFnDomainError",
                   { "ATAN2" });
    EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidateATan2Args(0.0, nan));
    ExpectSqlError([] { AEScalarFnMetadataFactory::ValidateModArgs(-0.0); }, "22012", "DivisionByZero");
    EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidateModArgs(nan));
    ExpectSqlError([] { AEScalarFnMetadataFactory::ValidateModArgs(ZUZExactNumericType(0)); }, "22012",
                   "DivisionByZero");
    EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidateModArgs(ZUZExactNumericType(3)));
}

// Calls the parser cannot write, checked on argument lists of their own.
TEST_F(AEScalarOrAggrFnBuilderTest, ValidationOfArgumentLists)
{
    TestFunctionArguments arguments(m_engine);
    auto validate = [&](SEScalarFnID in_id, const char* in_name, const char* in_arguments) {
        AEScalarFnMetadataFactory::ValidateMetadata(&m_engine.GetContext(), W(in_name), in_id,
                                                    arguments.Build(in_arguments));
    };
    EXPECT_NO_THROW(validate(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'sql_tsi_day', 1, ts6"));
    ExpectSqlError([&] { validate(SE_FN_TIMESTAMPADD, "TIMESTAMPADD", "'SQL_TSI_CENTURY', 1, ts6"); }, "42000",
                   "InvalidFirstArgForTSAddFn");
    ExpectSqlError([&] { validate(SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", "'SQL_TSI_CENTURY', ts6, ts6"); }, "42000",
                   "InvalidFirstArgForTSDiffFn");
    // A fifth argument of a conversion is the count check's.
    ExpectSqlError([&] { validate(SE_FN_CAST, "CAST", "i, 'VARCHAR', 1, 2, 3"); }, "42000",
                   "InvalidScalarFnArgCount", { "CAST" });
    ExpectSqlError([&] { validate(SE_FN_CONVERT, "CONVERT", "i"); }, "42000", "InvalidScalarFnArgCount",
                   { "CONVERT" });
}

TEST_F(AEScalarOrAggrFnBuilderTest, UnknownIdsAreRefusedByName)
{
    for (const int id : { static_cast<int>(SE_FN_UNKNOWN), -1 })
    {
        SCOPED_TRACE(id);
        ExpectSqlError(
            [&] {
                AEScalarFnMetadataFactory::ValidateMetadata(&m_engine.GetContext(), W("Foo"),
                                                            static_cast<SEScalarFnID>(id), nullptr);
            },
            "42000", "InvalidScalarFnName", { "Foo" });
    }
    // Without an argument list a function without arguments passes.
    EXPECT_NO_THROW(AEScalarFnMetadataFactory::ValidateMetadata(&m_engine.GetContext(), W("PI"), SE_FN_PI, nullptr));
    ExpectSqlError(
        [&] { AEScalarFnMetadataFactory::ValidateMetadata(&m_engine.GetContext(), W("ABS"), SE_FN_ABS, nullptr); },
        "42000", "InvalidScalarFnArgCount", { "ABS" });
}
