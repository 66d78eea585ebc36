#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/SEUtils.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestAggregateFunction.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    class AEAggregateTest : public AEValueFixture
    {
    };

    struct AggregateRow
    {
        const char* m_name;
        SEAggrFunctionID m_function;
        vireo_int16 m_operandType;
        int m_operandPrecision;
        int m_operandScale;
        // 0: the handler answers nothing.
        vireo_int16 m_handlerType;
        // 0: an error "InvalidOperandTypeForSetFn" with (operand type name, function).
        vireo_int16 m_resultType;
        int m_precision;
        int m_scale;
        bool m_unsigned;
    };
}

TEST_F(AEAggregateTest, ResultTypesByFunctionAndOperand)
{
    const AggregateRow rows[] = {
        { "COUNT(x)", SE_FUNCT_COUNT, SQL_INTEGER, -1, -1, 0, SQL_BIGINT, -1, -1, true },
        { "COUNT(long binary)", SE_FUNCT_COUNT, SQL_LONGVARBINARY, -1, -1, 0, SQL_BIGINT, -1, -1, true },
        { "AVG(DECIMAL(10,2))", SE_FUNCT_AVG, SQL_DECIMAL, 10, 2, 0, SQL_DECIMAL, 21, 13, false },
        { "AVG(DECIMAL(130,0))", SE_FUNCT_AVG, SQL_DECIMAL, 130, 0, 0, SQL_DECIMAL, 134, 4, false },
        { "SUM(DECIMAL(10,2))", SE_FUNCT_SUM, SQL_DECIMAL, 10, 2, 0, SQL_DECIMAL, 134, 2, false },
        { "SUM(INTEGER)", SE_FUNCT_SUM, SQL_INTEGER, -1, -1, 0, SQL_DOUBLE, -1, -1, false },
        { "AVG(BIT)", SE_FUNCT_AVG, SQL_BIT, -1, -1, 0, SQL_DOUBLE, -1, -1, false },
        { "SUM(REAL)", SE_FUNCT_SUM, SQL_REAL, -1, -1, 0, SQL_DOUBLE, -1, -1, false },
        { "SUM(interval)", SE_FUNCT_SUM, SQL_INTERVAL_DAY, -1, -1, 0, SQL_INTERVAL_DAY, -1, -1, false },
        { "AVG(interval)", SE_FUNCT_AVG, SQL_INTERVAL_HOUR_TO_MINUTE, -1, -1, 0, SQL_INTERVAL_HOUR_TO_MINUTE, -1, -1,
          false },
        { "VAR(NUMERIC(38,0))", SE_FUNCT_VAR, SQL_NUMERIC, 38, 0, 0, SQL_DECIMAL, 38, 11, false },
        { "VAR_POP(DECIMAL(40,30))", SE_FUNCT_VAR_POP, SQL_DECIMAL, 40, 30, 0, SQL_DECIMAL, 38, 37, false },
        { "STDDEV(INTEGER)", SE_FUNCT_STDDEV, SQL_INTEGER, -1, -1, 0, SQL_DOUBLE, -1, -1, false },
        { "STDDEV_POP(BIT)", SE_FUNCT_STDDEV_POP, SQL_BIT, -1, -1, 0, SQL_DOUBLE, -1, -1, false },
        { "MAX(LONGVARCHAR)", SE_FUNCT_MAX, SQL_LONGVARCHAR, -1, -1, 0, SQL_LONGVARCHAR, -1, -1, false },
        { "MIN(DECIMAL(10,2))", SE_FUNCT_MIN, SQL_DECIMAL, 10, 2, 0, SQL_DECIMAL, 10, 2, false },
        { "MAX(LONGVARBINARY)", SE_FUNCT_MAX, SQL_LONGVARBINARY, -1, -1, 0, 0, -1, -1, false },
        { "STDDEV(CHAR)", SE_FUNCT_STDDEV, SQL_CHAR, -1, -1, 0, 0, -1, -1, false },
        { "SUM(VARCHAR)", SE_FUNCT_SUM, SQL_VARCHAR, -1, -1, 0, 0, -1, -1, false },
        { "AVG(DATE)", SE_FUNCT_AVG, SQL_TYPE_DATE, -1, -1, 0, 0, -1, -1, false },
        { "AVG(GUID) passes the check, not the typing", SE_FUNCT_AVG, SQL_GUID, -1, -1, 0, 0, -1, -1, false },
        { "SUM(GUID) typed by the handler", SE_FUNCT_SUM, SQL_GUID, -1, -1, SQL_BIGINT, SQL_BIGINT, -1, -1, false },
        { "the check before the handler", SE_FUNCT_MAX, SQL_LONGVARBINARY, -1, -1, SQL_BIGINT, 0, -1, -1, false },
    };
    TestCoercionHandler& handler = UseRecordingHandler();
    for (const AggregateRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        handler.m_types.clear();
        handler.m_calls.clear();
        if (0 != row.m_handlerType)
        {
            handler.m_types["CoerceAggrFunctionType"] = row.m_handlerType;
        }
        const SharedPtr<AEValueExpr> operand = Typed(row.m_operandType, row.m_operandPrecision, row.m_operandScale);
        if (0 == row.m_resultType)
        {
            ExpectEngineSqlError([&] { AEAggrFunction(row.m_function, SE_SET_QUANTIFIER_ALL, operand, &handler); },
                                 "42000", "InvalidOperandTypeForSetFn",
                                 { SqlTypeName(row.m_operandType), U8(SEGetStringForAggrFn(row.m_function)) });
            continue;
        }
        const AEAggrFunction aggregate(row.m_function, SE_SET_QUANTIFIER_ALL, operand, &handler);
        const SqlTypeMetadata& type = *aggregate.GetMetadata();
        EXPECT_EQ(row.m_resultType, type.GetSqlType());
        // A copied operand type keeps its flag.
        EXPECT_EQ((row.m_resultType == row.m_operandType) ? operand->GetMetadata()->IsUnsigned() : row.m_unsigned,
                  type.IsUnsigned());
        if (row.m_precision >= 0)
        {
            EXPECT_EQ(row.m_precision, type.GetPrecision());
        }
        if (row.m_scale >= 0)
        {
            EXPECT_EQ(row.m_scale, type.GetScale());
        }
        EXPECT_NE(operand->GetMetadata(), &type);
        // The type hook first, the column-metadata hook last.
        EXPECT_EQ((std::vector<std::string>{ "CoerceAggrFunctionType", "CoerceAggrFunctionColumnMetadata" }),
                  handler.m_calls);
    }
    EXPECT_EQ(0, TestValue::Live());
}

TEST_F(AEAggregateTest, CountStarIsASignedBigint)
{
    AECountStarAggrFunction countStar;
    EXPECT_EQ(SQL_BIGINT, countStar.GetMetadata()->GetSqlType());
    EXPECT_FALSE(countStar.GetMetadata()->IsUnsigned());
    EXPECT_EQ(SE_FUNCT_COUNT_STAR, countStar.GetAggrFunctionID());
    EXPECT_EQ(static_cast<AENodeType>(37), countStar.GetNodeType());
    EXPECT_EQ("AECountStarAggrFunction", U8(countStar.GetLogString()));
    EXPECT_TRUE(countStar.IsUnnamed());
    AutoPtr<AECountStarAggrFunction> copy(countStar.Clone());
    EXPECT_TRUE(copy->IsEquivalent(&countStar));
    EXPECT_EQ(SQL_BIGINT, copy->GetMetadata()->GetSqlType());
}

TEST_F(AEAggregateTest, ColumnMetadataIsTheOperandsWithoutItsNames)
{
    const AEAggrFunction sum(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Value("T.c"), Handler());
    EXPECT_TRUE(sum.IsUnnamed());
    vireo_wstring text(L"x");
    for (void (AEValueExpr::*getter)(vireo_wstring&) const :
         { &AEValueExpr::GetName, &AEValueExpr::GetTableName, &AEValueExpr::GetSchemaName, &AEValueExpr::GetCatalogName })
    {
        (sum.*getter)(text);
        EXPECT_EQ("", U8(text));
    }
    sum.GetLabel(text);
    EXPECT_EQ("c", U8(text));
    EXPECT_EQ(RUR::RUR_NULLABLE, sum.IsNullable());
    EXPECT_EQ(static_cast<AENodeType>(33), sum.GetNodeType());
}

TEST_F(AEAggregateTest, UnknownFunctionsAreRefusedBeforeTheOperandIsAttached)
{
    const SharedPtr<AEValueExpr> operand = Value("T.a");
    ExpectInvalidArgumentAt([&] { AEAggrFunction(SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL, operand, Handler()); },
                            "SEUtils");
    ExpectInvalidArgumentAt(
        [&] { AEAggrFunction(static_cast<SEAggrFunctionID>(10), SE_SET_QUANTIFIER_ALL, operand, Handler()); },
        "SEUtils");
    EXPECT_EQ(nullptr, operand->GetParent());
    ExpectInvalidArgumentAt(
        [&] { AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, SharedPtr<AEValueExpr>(), Handler()); },
        "Include/SQLEngine/AETree/AEUnaryExprT");
}

TEST_F(AEAggregateTest, IdentityIsFunctionAndQuantifier)
{
    const AEAggrFunction count(SE_FUNCT_COUNT, SE_SET_QUANTIFIER_DISTINCT, Value("T.a"), nullptr);
    EXPECT_EQ("AEAggrFunction: COUNT DISTINCT", U8(count.GetLogString()));
    EXPECT_EQ("AEAggrFunction: SUM ALL",
              U8(AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Value("T.a"), nullptr).GetLogString()));
    const AEAggrFunction otherOperand(SE_FUNCT_COUNT, SE_SET_QUANTIFIER_DISTINCT, Value("U.x"), nullptr);
    EXPECT_TRUE(count.IsEqual(&otherOperand));
    EXPECT_FALSE(count.IsEquivalent(&otherOperand));
    const AEAggrFunction all(SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL, Value("T.a"), nullptr);
    EXPECT_FALSE(count.IsEqual(&all));
    const AEAggrFunction max(SE_FUNCT_MAX, SE_SET_QUANTIFIER_DISTINCT, Value("T.a"), nullptr);
    EXPECT_FALSE(count.IsEqual(&max));
    ExpectAssertion([&] { count.IsEqual(nullptr); }, "in_another");

    AutoPtr<AEAggrFunction> copy(count.Clone());
    EXPECT_TRUE(copy->IsEquivalent(&count));
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_EQ(SQL_BIGINT, copy->GetMetadata()->GetSqlType());
    EXPECT_TRUE(copy->GetMetadata()->IsUnsigned());
}

TEST_F(AEAggregateTest, CustomAggregateTakesTheFunctionsNameAndType)
{
    SharedPtr<TestAggregateFunction> median(new TestAggregateFunction("Median", SQL_DOUBLE));
    const SharedPtr<AEValueExpr> operand = Value("T.c");
    AECustomAggregateFn call(SharedPtr<RURExtAggregateFunction>(median.Get()), operand);
    EXPECT_EQ("Median", U8(call.GetAggrFnName()));
    EXPECT_EQ(SQL_DOUBLE, call.GetMetadata()->GetSqlType());
    EXPECT_TRUE(call.IsUnnamed());
    EXPECT_EQ(static_cast<AENodeType>(38), call.GetNodeType());
    EXPECT_EQ("AECustomAggregateFn: Median ALL", U8(call.GetLogString()));

    // Read again only when the function asks for it.
    median->SetOutputType(SQL_DECIMAL);
    call.UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(SQL_DOUBLE, call.GetMetadata()->GetSqlType());
    median->m_updateAnswer = true;
    call.UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(SQL_DECIMAL, call.GetMetadata()->GetSqlType());
    EXPECT_EQ((std::vector<std::vector<vireo_int16>>{ { SQL_DECIMAL }, { SQL_DECIMAL } }), median->m_updates);

    // Names compare exactly; the quantifier is asked of the function.
    SharedPtr<TestAggregateFunction> lower(new TestAggregateFunction("median", SQL_DOUBLE));
    const AECustomAggregateFn other(SharedPtr<RURExtAggregateFunction>(lower.Get()), Value("U.a"));
    EXPECT_FALSE(call.IsEqual(&other));
    lower->m_name = "Median";
    const AECustomAggregateFn same(SharedPtr<RURExtAggregateFunction>(lower.Get()), Value("U.a"));
    EXPECT_TRUE(call.IsEqual(&same));
    lower->m_setQuantifier = SE_SET_QUANTIFIER_DISTINCT;
    EXPECT_FALSE(call.IsEqual(&same));
    EXPECT_EQ("AECustomAggregateFn: Median DISTINCT", U8(same.GetLogString()));

    AutoPtr<AECustomAggregateFn> copy(call.Clone());
    EXPECT_EQ(median.Get(), copy->GetRURCustomAggrFunction().Get());
    EXPECT_EQ(SQL_DECIMAL, copy->GetMetadata()->GetSqlType());
}
