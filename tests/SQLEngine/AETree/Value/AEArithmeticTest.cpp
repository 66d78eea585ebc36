#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // What an operator node stands for: its lookup-table code.
    SharedPtr<AEValueExpr> Operation(AELookupTableCode in_code, ICoercionHandler* in_handler,
                                     const SharedPtr<AEValueExpr>& in_left, const SharedPtr<AEValueExpr>& in_right)
    {
        switch (in_code)
        {
            case AE_LTC_PLUS:
                return SharedPtr<AEValueExpr>(new AEAdd(in_handler, in_left, in_right));
            case AE_LTC_MINUS:
                return SharedPtr<AEValueExpr>(new AESubtract(in_handler, in_left, in_right));
            case AE_LTC_MULTIPLY:
                return SharedPtr<AEValueExpr>(new AEMultiply(in_handler, in_left, in_right));
            default:
                return SharedPtr<AEValueExpr>(new AEDivide(in_handler, in_left, in_right));
        }
    }

    class AEArithmeticTest : public AEValueFixture
    {
    protected:
        SharedPtr<AEValueExpr> Make(AELookupTableCode in_code, const std::string& in_left, const std::string& in_right)
        {
            return Operation(in_code, Handler(), Value(in_left), Value(in_right));
        }
    };

    struct DerivationRow
    {
        const char* m_name;
        AELookupTableCode m_code;
        const char* m_left;
        const char* m_right;
        vireo_int16 m_sqlType;
        // -1: not compared.
        int m_precision;
        int m_scale;
        vireo_uint64 m_length;
        bool m_convertOperands;
        bool m_isNull;
    };
}

// Precision and scale follow the operator, not the lookup code: codes 2 and 3
// are divide and multiply while the operator ids cross (multiply 2, divide 3).
TEST_F(AEArithmeticTest, ResultTypesFollowTheOperatorAndTheOperands)
{
    const vireo_int16 concatType = AESqlTypesLookupTable::GetEntry(AE_LTC_PLUS, SQL_CHAR, false, SQL_CHAR, false);
    const DerivationRow rows[] = {
        { "decimal plus", AE_LTC_PLUS, "T.c", "W.e", SQL_DECIMAL, 13, 4, 0, true, false },
        { "decimal minus", AE_LTC_MINUS, "T.c", "W.e", SQL_DECIMAL, 13, 4, 0, true, false },
        { "decimal times", AE_LTC_MULTIPLY, "T.c", "W.e", SQL_DECIMAL, 16, 6, 0, true, false },
        { "decimal divided", AE_LTC_DIVIDE, "T.c", "W.e", SQL_DECIMAL, 20, 8, 0, true, false },
        { "capped precision and scale", AE_LTC_MULTIPLY, "W.big", "W.big", SQL_DECIMAL, 134, 37, 0, true, false },
        { "integer plus null", AE_LTC_PLUS, "T.a", "NULL", SQL_INTEGER, -1, -1, 0, true, true },
        { "null minus decimal", AE_LTC_MINUS, "NULL", "T.c", SQL_DECIMAL, 10, 2, 0, true, true },
        { "concatenation of 4096", AE_LTC_PLUS, "W.c4000", "W.c96", concatType, -1, -1, 4096, true, false },
        { "concatenation of 4097", AE_LTC_PLUS, "W.c4000", "W.c97", SQL_LONGVARCHAR, -1, -1, 4097, true, false },
        { "wide concatenation of 4097", AE_LTC_PLUS, "W.w4000", "W.w97", SQL_WLONGVARCHAR, -1, -1, 4097, true,
          false },
        { "date minus interval", AE_LTC_MINUS, "W.dt", "V.iv", SQL_TYPE_DATE, -1, -1, 0, false, false },
        { "interval times integer", AE_LTC_MULTIPLY, "V.iv", "T.a", SQL_INTERVAL_DAY, 0, -1, 0, false, false },
        { "integer times interval", AE_LTC_MULTIPLY, "T.a", "V.iv", SQL_INTERVAL_DAY, 0, -1, 0, false, false },
        { "interval divided by bit", AE_LTC_DIVIDE, "V.iv", "W.bit", SQL_INTERVAL_DAY, 1, -1, 0, false, false },
        { "interval plus interval", AE_LTC_PLUS, "V.iv", "V.iv", SQL_INTERVAL_DAY, 0, -1, 0, true, false },
        { "timestamp plus interval", AE_LTC_PLUS, "V.ts", "V.iv", SQL_TYPE_TIMESTAMP, 3, -1, 0, false, false },
        { "integer literal plus decimal", AE_LTC_PLUS, "12", "T.c", SQL_DECIMAL, 41, 2, 0, true, false },
        { "integer plus double", AE_LTC_PLUS, "T.a", "W.dbl", SQL_DOUBLE, -1, -1, 0, true, false },
    };
    for (const DerivationRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const SharedPtr<AEValueExpr> node = Make(row.m_code, row.m_left, row.m_right);
        const SqlTypeMetadata& type = *node->GetMetadata();
        EXPECT_EQ(row.m_sqlType, type.GetSqlType());
        if (row.m_precision >= 0)
        {
            EXPECT_EQ(row.m_precision, type.GetPrecision());
        }
        if (row.m_scale >= 0)
        {
            EXPECT_EQ(row.m_scale, type.GetScale());
        }
        if (0 != row.m_length)
        {
            EXPECT_EQ(row.m_length, type.GetLength());
        }
        if (type.IsIntervalType() && !row.m_isNull)
        {
            EXPECT_EQ(9, type.GetIntervalPrecision());
        }
        EXPECT_EQ(row.m_convertOperands, node->GetAsBinaryValueExpr()->IsConvertOperands());
        EXPECT_EQ(row.m_isNull, node->IsNullExpr());
        EXPECT_TRUE(node->IsUnnamed());
    }
}

TEST_F(AEArithmeticTest, NullOperandGivesANullOfTheOtherOperandsTypeWithoutAsking)
{
    TestCoercionHandler& handler = UseRecordingHandler();
    handler.m_types["CoercePlusType"] = SQL_GUID;
    const SharedPtr<AEValueExpr> sum = Make(AE_LTC_PLUS, "T.a", "NULL");
    EXPECT_TRUE(sum->IsNullExpr());
    EXPECT_EQ(SQL_INTEGER, sum->GetMetadata()->GetSqlType());
    EXPECT_TRUE(handler.m_calls.empty());
    vireo_wstring name(L"x");
    sum->GetName(name);
    EXPECT_TRUE(name.IsNull());
    EXPECT_TRUE(sum->IsUnnamed());
    // A copy, not the operand's own type object.
    EXPECT_NE(sum->GetChild(0)->GetAsValueExpr()->GetMetadata(), sum->GetMetadata());
    EXPECT_EQ(RUR::RUR_NO_NULLS, sum->IsNullable());
}

TEST_F(AEArithmeticTest, OperandAttributesMergeIntoAnUnnamedResult)
{
    const SharedPtr<AEValueExpr> sum = Make(AE_LTC_PLUS, "T.a", "T.c");
    EXPECT_EQ(RUR::RUR_NULLABLE, sum->IsNullable());
    EXPECT_TRUE(sum->IsUnnamed());
    vireo_wstring name;
    sum->GetName(name);
    EXPECT_EQ("", U8(name));
}

TEST_F(AEArithmeticTest, IncompatibleOperandsNameBothTypesAndTheOperator)
{
    const struct
    {
        AELookupTableCode m_code;
        const char* m_operator;
    } rows[] = {
        { AE_LTC_PLUS, "binary plus" },
        { AE_LTC_MINUS, "binary minus" },
        { AE_LTC_MULTIPLY, "multiply" },
        { AE_LTC_DIVIDE, "divide" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_operator);
        ExpectEngineSqlError([&] { Make(row.m_code, "T.a", "V.g"); }, "42000", "IncompatibleBinaryOperandTypes",
                             { SqlTypeName(SQL_INTEGER), SqlTypeName(SQL_GUID), row.m_operator });
    }
    EXPECT_EQ(0, TestValue::Live());
}

// Each code asks its own pair of hooks, the type hook first and the
// column-metadata hook last, once.
TEST_F(AEArithmeticTest, HandlerTypeReplacesTheLookupAndEachCodeAsksItsOwnHooks)
{
    const struct
    {
        AELookupTableCode m_code;
        const char* m_typeHook;
        const char* m_columnHook;
    } rows[] = {
        { AE_LTC_PLUS, "CoercePlusType", "CoercePlusColumnMetadata" },
        { AE_LTC_MINUS, "CoerceMinusType", "CoerceMinusColumnMetadata" },
        { AE_LTC_MULTIPLY, "CoerceMultiplyType", "CoerceMultiplyColumnMetadata" },
        { AE_LTC_DIVIDE, "CoerceDivideType", "CoerceDivideColumnMetadata" },
    };
    TestCoercionHandler& handler = UseRecordingHandler();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_typeHook);
        handler.m_calls.clear();
        handler.m_types.clear();
        handler.m_types[row.m_typeHook] = SQL_BIGINT;
        // The lookup table has no result for the pair: it is never asked.
        const SharedPtr<AEValueExpr> node = Make(row.m_code, "W.dt", "V.g");
        EXPECT_EQ(SQL_BIGINT, node->GetMetadata()->GetSqlType());
        EXPECT_TRUE(node->GetAsBinaryValueExpr()->IsConvertOperands());
        EXPECT_EQ((std::vector<std::string>{ row.m_typeHook, row.m_columnHook }), handler.m_calls);
        EXPECT_EQ(RUR::RUR_NULLABLE, node->IsNullable());
    }
}

TEST_F(AEArithmeticTest, NumericLiteralsAreRetypedToTheOtherOperand)
{
    // An integer literal beside a DECIMAL column becomes DECIMAL(38, 0).
    const SharedPtr<AEValueExpr> sum = Make(AE_LTC_PLUS, "T.c", "12");
    const SqlTypeMetadata& literal = *sum->GetChild(1)->GetAsValueExpr()->GetMetadata();
    EXPECT_EQ(SQL_DECIMAL, literal.GetSqlType());
    EXPECT_EQ(38, literal.GetPrecision());
    EXPECT_EQ(0, literal.GetScale());

    // Two literals of one type: nothing changes.
    const SharedPtr<AEValueExpr> same = Make(AE_LTC_PLUS, "12", "13");
    EXPECT_EQ(SQL_SMALLINT, same->GetChild(0)->GetAsValueExpr()->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_SMALLINT, same->GetChild(1)->GetAsValueExpr()->GetMetadata()->GetSqlType());

    // An integer and a decimal literal: only the left one, to the right one's type.
    const SharedPtr<AEValueExpr> mixed = Make(AE_LTC_MULTIPLY, "12", "2.5");
    EXPECT_EQ(SQL_DECIMAL, mixed->GetChild(0)->GetAsValueExpr()->GetMetadata()->GetSqlType());
    EXPECT_EQ(PS_LITERAL_DECIMAL, mixed->GetChild(0)->GetAsValueExpr()->GetAsLiteral()->GetLiteralType());
    EXPECT_EQ(SQL_DECIMAL, mixed->GetChild(1)->GetAsValueExpr()->GetMetadata()->GetSqlType());

    // Beside a DOUBLE, the lookup's result for the pair.
    const SharedPtr<AEValueExpr> approximate = Make(AE_LTC_PLUS, "W.dbl", "12");
    EXPECT_EQ(AESqlTypesLookupTable::GetEntry(AE_LTC_PLUS, SQL_DOUBLE, false, SQL_SMALLINT, true),
              approximate->GetChild(1)->GetAsValueExpr()->GetMetadata()->GetSqlType());
}

// The update derives again only where the result may have changed; a NULL
// operand and a handler-typed pair never met the lookup table.
TEST_F(AEArithmeticTest, UpdateMetadataDerivesAgainOnlyWhenNeeded)
{
    const SharedPtr<AEValueExpr> unchanged = Make(AE_LTC_PLUS, "T.a", "T.c");
    const SqlTypeMetadata* before = unchanged->GetMetadata();
    unchanged->UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(before, unchanged->GetMetadata());

    const SharedPtr<AEValueExpr> withNull = Make(AE_LTC_PLUS, "T.a", "NULL");
    withNull->UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(SQL_INTEGER, withNull->GetMetadata()->GetSqlType());
    EXPECT_TRUE(withNull->IsNullExpr());

    TestCoercionHandler& handler = UseRecordingHandler();
    handler.m_types["CoercePlusType"] = SQL_BIGINT;
    const SharedPtr<AEValueExpr> handled = Make(AE_LTC_PLUS, "W.dt", "V.g");
    handled->UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(SQL_BIGINT, handled->GetMetadata()->GetSqlType());

    // An operand whose type changed underneath: the lookup now differs.
    handler.m_types.clear();
    SharedPtr<AEValueExpr> left = Typed(SQL_INTEGER);
    const SharedPtr<AEValueExpr> changing(new AEAdd(Handler(), left, Typed(SQL_INTEGER)));
    EXPECT_EQ(AESqlTypesLookupTable::GetEntry(AE_LTC_PLUS, SQL_INTEGER, false, SQL_INTEGER, false),
              changing->GetMetadata()->GetSqlType());
    AutoPtr<SqlTypeMetadata> date(
        SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_TYPE_DATE, false,
                                                                                         ZUZ_BUFFER_OWNED));
    static_cast<TestValue*>(left.Get())->SetType(*date);
    changing->UpdateMetadata(m_engine.GetContext());
    EXPECT_EQ(SQL_TYPE_DATE, changing->GetMetadata()->GetSqlType());

    // Into an incompatible pair: the error, and the node keeps its type.
    AutoPtr<SqlTypeMetadata> guid(
        SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_GUID, false,
                                                                                         ZUZ_BUFFER_OWNED));
    static_cast<TestValue*>(left.Get())->SetType(*guid);
    ExpectEngineSqlError([&] { changing->UpdateMetadata(m_engine.GetContext()); }, "42000",
                         "IncompatibleBinaryOperandTypes", { SqlTypeName(SQL_GUID), SqlTypeName(SQL_INTEGER), "binary plus" });
    EXPECT_EQ(SQL_TYPE_DATE, changing->GetMetadata()->GetSqlType());
}

TEST_F(AEArithmeticTest, NodeTypesAndLogStrings)
{
    const struct
    {
        AELookupTableCode m_code;
        AENodeType m_type;
        const char* m_log;
    } rows[] = {
        { AE_LTC_PLUS, static_cast<AENodeType>(32), "AEAdd" },
        { AE_LTC_MINUS, static_cast<AENodeType>(57), "AESubtract" },
        { AE_LTC_MULTIPLY, static_cast<AENodeType>(44), "AEMultiply" },
        { AE_LTC_DIVIDE, static_cast<AENodeType>(41), "AEDivide" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        const SharedPtr<AEValueExpr> node = Make(row.m_code, "T.a", "T.c");
        EXPECT_EQ(row.m_type, node->GetNodeType());
        EXPECT_EQ(row.m_log, U8(node->GetLogString()));
        EXPECT_TRUE(node->IsBinaryValueExpr());
        EXPECT_FALSE(node->IsUnaryValueExpr());
        ExpectInvalidArgumentAt([&] { node->GetChild(2); }, "Include/SQLEngine/AETree/AEBinaryExprT");
    }
    const SharedPtr<AEValueExpr> negation(new AENegate(Value("T.a")));
    EXPECT_EQ(static_cast<AENodeType>(46), negation->GetNodeType());
    EXPECT_EQ("AENegate", U8(negation->GetLogString()));
    ExpectInvalidArgumentAt([&] { negation->GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");
    ExpectInvalidArgumentAt([&] { AEAdd(Handler(), Value("T.a"), SharedPtr<AEValueExpr>()); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
}

TEST_F(AEArithmeticTest, CommutativeOperatorsAreEquivalentInEitherOrderAtEveryLevel)
{
    const auto a = [&] { return Value("T.a"); };
    const auto b = [&] { return Value("T.c"); };
    const auto c = [&] { return Value("U.a"); };
    const auto op = [&](AELookupTableCode in_code, const SharedPtr<AEValueExpr>& in_left,
                        const SharedPtr<AEValueExpr>& in_right) { return Operation(in_code, Handler(), in_left, in_right); };
    const struct
    {
        const char* m_name;
        SharedPtr<AEValueExpr> m_left;
        SharedPtr<AEValueExpr> m_right;
        bool m_equivalent;
    } rows[] = {
        { "a+b, b+a", op(AE_LTC_PLUS, a(), b()), op(AE_LTC_PLUS, b(), a()), true },
        { "a*b, b*a", op(AE_LTC_MULTIPLY, a(), b()), op(AE_LTC_MULTIPLY, b(), a()), true },
        { "a-b, b-a", op(AE_LTC_MINUS, a(), b()), op(AE_LTC_MINUS, b(), a()), false },
        { "a/b, b/a", op(AE_LTC_DIVIDE, a(), b()), op(AE_LTC_DIVIDE, b(), a()), false },
        { "a+b, a-b", op(AE_LTC_PLUS, a(), b()), op(AE_LTC_MINUS, a(), b()), false },
        { "(a+b)*c, c*(b+a)", op(AE_LTC_MULTIPLY, op(AE_LTC_PLUS, a(), b()), c()),
          op(AE_LTC_MULTIPLY, c(), op(AE_LTC_PLUS, b(), a())), true },
        { "a+b, a+c", op(AE_LTC_PLUS, a(), b()), op(AE_LTC_PLUS, a(), c()), false },
        { "-a, -a", SharedPtr<AEValueExpr>(new AENegate(a())), SharedPtr<AEValueExpr>(new AENegate(a())), true },
        { "-a, a", SharedPtr<AEValueExpr>(new AENegate(a())), a(), false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_equivalent, row.m_left->IsEquivalent(row.m_right.Get()));
        EXPECT_EQ(row.m_equivalent, row.m_right->IsEquivalent(row.m_left.Get()));
    }
    const SharedPtr<AEValueExpr> sum = op(AE_LTC_PLUS, a(), b());
    ExpectAssertion([&] { sum->IsEquivalent(nullptr); }, "in_another");
}

TEST_F(AEArithmeticTest, CloneIsADetachedDeepCopy)
{
    const int liveBefore = TestValue::Live();
    SharedPtr<AEValueExpr> parentHolder(new AENegate(Make(AE_LTC_PLUS, "T.a", "T.c")));
    AEValueExpr& sum = *parentHolder->GetChild(0)->GetAsValueExpr();
    sum.SetMaterializedExpr(reinterpret_cast<ETValueExpr*>(&sum));
    {
        SharedPtr<AEValueExpr> copy(sum.Clone());
        EXPECT_EQ(nullptr, copy->GetParent());
        EXPECT_EQ(nullptr, copy->GetMaterializedExpr());
        EXPECT_NE(sum.GetChild(0), copy->GetChild(0));
        EXPECT_EQ(copy.Get(), copy->GetChild(0)->GetParent());
        EXPECT_EQ(copy.Get(), copy->GetChild(1)->GetParent());
        EXPECT_EQ(sum.GetAsBinaryValueExpr()->GetCoercionHandler(), copy->GetAsBinaryValueExpr()->GetCoercionHandler());
        EXPECT_NE(sum.GetMetadata(), copy->GetMetadata());
        EXPECT_EQ(sum.GetMetadata()->GetPrecision(), copy->GetMetadata()->GetPrecision());
        EXPECT_TRUE(copy->IsEquivalent(&sum));
    }
    // A clone starts without references: one holder frees it and its operands.
    const SharedPtr<AEValueExpr> typedSum(new AEAdd(Handler(), Typed(SQL_INTEGER), Typed(SQL_INTEGER)));
    EXPECT_EQ(liveBefore + 2, TestValue::Live());
    {
        SharedPtr<AEValueExpr> copy(typedSum->Clone());
        EXPECT_EQ(liveBefore + 4, TestValue::Live());
    }
    EXPECT_EQ(liveBefore + 2, TestValue::Live());
}

TEST_F(AEArithmeticTest, NegationAnswersFromItsOperandAndRefusesWithoutOne)
{
    SharedPtr<AEValueExpr> operand = Value("U.a");
    AENegate negation(operand);
    EXPECT_EQ(operand->GetMetadata(), negation.GetMetadata());
    EXPECT_EQ(RUR::RUR_NULLABLE, negation.IsNullable());
    EXPECT_TRUE(negation.IsUnnamed());
    vireo_wstring name;
    negation.GetName(name);
    EXPECT_EQ("", U8(name));
    // Through the column face as well.
    const RUR::IColumn& column = negation;
    EXPECT_EQ(operand->GetMetadata(), column.GetMetadata());
    EXPECT_EQ(RUR::RUR_NULLABLE, column.IsNullable());

    SharedPtr<AEValueExpr> taken = negation.TakeOperand();
    const char* const file = "AETree/Value/AEUnaryValueExpr";
    ExpectInvalidOperationAt([&] { negation.GetMetadata(); }, "GetMetadata", file);
    ExpectInvalidOperationAt([&] { negation.IsNullable(); }, "IsNullable", file);
    ExpectInvalidOperationAt([&] { negation.GetCollation(); }, "GetCollation", file);
    ExpectInvalidOperationAt([&] { negation.TakeOperand(); }, "TakeOperand", "Include/SQLEngine/AETree/AEUnaryExprT");
    ExpectInvalidOperationAt([&] { negation.GetAsRename(); }, "GetAsRename", file);
    negation.SetOperand(Value("T.c"));
    EXPECT_EQ(SQL_DECIMAL, negation.GetMetadata()->GetSqlType());
    ExpectInvalidOperationAt([&] { negation.SetOperand(taken); }, "SetOperand", "Include/SQLEngine/AETree/AEUnaryExprT");
    SharedPtr<AEValueExpr> old = negation.ReplaceOperand(taken);
    EXPECT_EQ(SQL_DECIMAL, old->GetMetadata()->GetSqlType());
    EXPECT_EQ(&negation, taken->GetParent());
}
