#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETAddFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestArithmeticFunctorRecord;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    const std::string FACTORY_SITE = "ETree/Value/ETArithmeticExprFactory";

    std::string SqlTypeText(vireo_int16 in_sqlType)
    {
        return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType).GetAsUTF8();
    }

    class ETArithmeticFactoryTest : public ETArithmeticFixture
    {
    protected:
        // The call refuses with an engine error of the table, the operands'
        // counts unchanged and no node left (a node would hold them).
        void ExpectRefused(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result, const SqlTypeMetadata& in_left,
                           const SqlTypeMetadata* in_right, const char* in_state, const char* in_key,
                           const std::vector<std::string>& in_params)
        {
            SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(1);
            SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(1);
            ExpectSqlError(
                [&] {
                    if (nullptr == in_right)
                    {
                        Negation(in_left, left);
                    }
                    else
                    {
                        Binary(in_op, in_result, in_left, left, *in_right, right);
                    }
                },
                in_state, in_key, in_params);
            EXPECT_EQ(1u, left->RefCount());
            EXPECT_EQ(1u, right->RefCount());
        }

        void ExpectInvalidArgumentIn(const std::function<void(const SharedPtr<TestETScriptedValue>&)>& in_call,
                                     const std::string& in_site)
        {
            SharedPtr<TestETScriptedValue> operand = TestETScriptedValue::Of(1);
            ExpectInvalidArgumentAt([&] { in_call(operand); }, in_site);
            EXPECT_EQ(1u, operand->RefCount());
        }

        template <typename T>
        T Evaluate(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result, const SqlTypeMetadata& in_left,
                   const T& in_l, const SqlTypeMetadata& in_right, const T& in_r)
        {
            AutoPtr<ETValueExpr> node =
                Binary(in_op, in_result, in_left, TestETScriptedValue::Of(in_l), in_right, TestETScriptedValue::Of(in_r));
            DataRequest result = ResultRequest(in_result);
            node->RetrieveData(result);
            return ValueOf<T>(result);
        }

        std::string Concatenate(vireo_int16 in_sqlType, const std::string& in_left, const std::string& in_right)
        {
            AutoPtr<SqlTypeMetadata> type = Type(in_sqlType);
            AutoPtr<ETValueExpr> node = Binary(SE_ARITH_ADDITION, *type, *type, TestETScriptedValue::Text(in_left),
                                               *type, TestETScriptedValue::Text(in_right));
            DataRequest result = ResultRequest(*type);
            node->RetrieveData(result);
            return std::string(static_cast<const char*>(result.GetSqlData()->GetBuffer()),
                               result.GetSqlData()->GetLength());
        }
    };
}

// Signedness comes from the result, the value type from the left operand:
// inputs chosen so that each pair of functor types gives different results.
TEST_F(ETArithmeticFactoryTest, TheResultAndTheLeftOperandChooseTheFunctorType)
{
    AutoPtr<SqlTypeMetadata> unsignedInt = Type(SQL_INTEGER, true);
    AutoPtr<SqlTypeMetadata> signedInt = Type(SQL_INTEGER);
    EXPECT_EQ(2147483647u, Evaluate<vireo_uint32>(SE_ARITH_DIVISION, *unsignedInt, *signedInt, 0xFFFFFFFEu, *signedInt, 2u));
    EXPECT_EQ(-1, Evaluate<vireo_int32>(SE_ARITH_DIVISION, *signedInt, *unsignedInt, -2, *unsignedInt, 2));

    AutoPtr<SqlTypeMetadata> real = Type(SQL_REAL);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> flt = Type(SQL_FLOAT);
    EXPECT_EQ(1.0f / 3.0f, Evaluate<float>(SE_ARITH_DIVISION, *real, *real, 1.0f, *real, 3.0f));
    EXPECT_EQ(1.0 / 3.0, Evaluate<double>(SE_ARITH_DIVISION, *dbl, *dbl, 1.0, *dbl, 3.0));
    EXPECT_EQ(1.0 / 3.0, Evaluate<double>(SE_ARITH_DIVISION, *flt, *flt, 1.0, *flt, 3.0));

    EXPECT_EQ("abcd", Concatenate(SQL_VARCHAR, "ab", "cd"));
    EXPECT_EQ("abcd", Concatenate(SQL_CHAR, std::string("ab\0", 3), "cd"));
    EXPECT_EQ(std::string("cd\0", 3), Concatenate(SQL_LONGVARCHAR, "", std::string("cd\0", 3)));
}

TEST_F(ETArithmeticFactoryTest, WideConcatenationDropsOneTrailingCodeUnit)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_WVARCHAR);
    const vireo_uint32 unit = EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding());
    const std::string a = std::string("a") + std::string(unit - 1, '\0');
    const std::string terminator(unit, '\0');
    EXPECT_EQ(a + a, Concatenate(SQL_WVARCHAR, a + terminator, a));
    if (1 < unit)
    {
        ExpectAssertion([&] { Concatenate(SQL_WVARCHAR, a + "x", a); }, "0 == (length % encodingLength)");
    }
}

TEST_F(ETArithmeticFactoryTest, UnsupportedPairsAreRefusedWithTheirTypes)
{
    AutoPtr<SqlTypeMetadata> chr = Type(SQL_CHAR);
    AutoPtr<SqlTypeMetadata> varchar = Type(SQL_VARCHAR);
    AutoPtr<SqlTypeMetadata> wchr = Type(SQL_WCHAR);
    AutoPtr<SqlTypeMetadata> bit = Type(SQL_BIT);
    AutoPtr<SqlTypeMetadata> binary = Type(SQL_VARBINARY);
    AutoPtr<SqlTypeMetadata> smallint = Type(SQL_SMALLINT);
    AutoPtr<SqlTypeMetadata> bigint = Type(SQL_BIGINT);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> date = Type(SQL_TYPE_DATE);
    AutoPtr<SqlTypeMetadata> interval = Type(SQL_INTERVAL_DAY);
    const std::string chrName = chr->GetTypeName().GetAsUTF8();
    ExpectRefused(SE_ARITH_SUBTRACTION, *chr, *chr, chr.Get(), "42000", "InvalidBinaryArithmeticOperandType",
                  { chrName, chrName, "subtraction" });
    ExpectRefused(SE_ARITH_DIVISION, *wchr, *wchr, wchr.Get(), "42000", "InvalidBinaryArithmeticOperandType",
                  { wchr->GetTypeName().GetAsUTF8(), wchr->GetTypeName().GetAsUTF8(), "division" });
    ExpectRefused(SE_ARITH_NEGATION, *varchar, *varchar, nullptr, "42000", "InvalidArithmeticOperandType",
                  { SqlTypeText(SQL_VARCHAR), "negation" });
    ExpectRefused(SE_ARITH_ADDITION, *bit, *bit, bit.Get(), "42000", "InvalidBinaryArithmeticOperandType",
                  { bit->GetTypeName().GetAsUTF8(), bit->GetTypeName().GetAsUTF8(), "addition" });
    ExpectRefused(SE_ARITH_NEGATION, *binary, *binary, nullptr, "42000", "InvalidArithmeticOperandType",
                  { SqlTypeText(SQL_VARBINARY), "negation" });
    // The storage agreement: a SMALLINT functor cannot read a BIGINT holder.
    ExpectRefused(SE_ARITH_MULTIPLICATION, *smallint, *smallint, bigint.Get(), "42000",
                  "InvalidBinaryArithmeticOperandType",
                  { smallint->GetTypeName().GetAsUTF8(), bigint->GetTypeName().GetAsUTF8(), "multiplication" });
    ExpectRefused(SE_ARITH_ADDITION, *dbl, *integer, integer.Get(), "42000", "InvalidBinaryArithmeticOperandType",
                  { integer->GetTypeName().GetAsUTF8(), integer->GetTypeName().GetAsUTF8(), "addition" });
    // Date and interval results are decided before the operands, even numeric
    // ones; the interval rules are refusals until they are built.
    ExpectRefused(SE_ARITH_ADDITION, *date, *integer, integer.Get(), "42000", "InvalidBinaryArithmeticOperandType",
                  { integer->GetTypeName().GetAsUTF8(), integer->GetTypeName().GetAsUTF8(), "addition" });
    AutoPtr<SqlTypeMetadata> time = Type(SQL_TYPE_TIME);
    ExpectRefused(SE_ARITH_NEGATION, *time, *time, nullptr, "42000", "InvalidArithmeticOperandType",
                  { SqlTypeText(SQL_TYPE_TIME), "negation" });
    ExpectRefused(SE_ARITH_MULTIPLICATION, *interval, *integer, integer.Get(), "42000",
                  "InvalidBinaryArithmeticOperandType",
                  { integer->GetTypeName().GetAsUTF8(), integer->GetTypeName().GetAsUTF8(), "multiplication" });

    AutoPtr<SqlTypeMetadata> guid = Type(SQL_GUID);
    for (int op = SE_ARITH_ADDITION; op <= SE_ARITH_NEGATION; ++op)
    {
        SCOPED_TRACE(op);
        SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(1);
        try
        {
            if (SE_ARITH_NEGATION == op)
            {
                Negation(*guid, left);
            }
            else
            {
                Binary(static_cast<SEArithmeticExprType>(op), *guid, *guid, left, *guid, TestETScriptedValue::Of(1));
            }
            ADD_FAILURE() << "GUID arithmetic built";
        }
        catch (const SESqlErrorException& e)
        {
            EXPECT_STREQ("HY004", SQLState(e.GetStateKey()).c_str());
            EXPECT_EQ("InvalidSqlDataType", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            const std::vector<std::string> params = ParamsOf(e);
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(SqlTypeText(SQL_GUID), params[0]);
            EXPECT_EQ(FACTORY_SITE, params[1].substr(params[1].size() - FACTORY_SITE.size()));
        }
        EXPECT_EQ(1u, left->RefCount());
    }
}

TEST_F(ETArithmeticFactoryTest, InvalidArgumentsBuildNoNode)
{
    AutoPtr<SqlTypeMetadata> ubigint = Type(SQL_BIGINT, true);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> chr = Type(SQL_CHAR);
    const SEArithmeticExprType five = static_cast<SEArithmeticExprType>(5);
    ExpectInvalidArgumentIn([&](const SharedPtr<TestETScriptedValue>& in_v) { Negation(*ubigint, in_v); },
                            FACTORY_SITE);
    ExpectInvalidArgumentIn(
        [&](const SharedPtr<TestETScriptedValue>& in_v) { Binary(five, *integer, *integer, in_v, *integer, in_v); },
        FACTORY_SITE);
    // Elsewhere the operator's text cannot be built for the refusal.
    ExpectInvalidArgumentIn([&](const SharedPtr<TestETScriptedValue>& in_v) { Binary(five, *dbl, *dbl, in_v, *dbl, in_v); },
                            "SEUtils");
    ExpectInvalidArgumentIn([&](const SharedPtr<TestETScriptedValue>& in_v) { Binary(five, *chr, *chr, in_v, *chr, in_v); },
                            "SEUtils");
    // Empty operands are refused before the data engine is asked.
    m_functors.m_arithmeticSpy = true;
    m_functors.m_questions = 0;
    ExpectInvalidArgumentIn(
        [&](const SharedPtr<TestETScriptedValue>& in_v) {
            ETArithmeticExprFactory::MakeNewBinaryExpr(SE_ARITH_ADDITION, *dbl, *dbl, AsValue(in_v), *dbl,
                                                       SharedPtr<ETValueExpr>(), m_functors);
        },
        FACTORY_SITE);
    ExpectInvalidArgumentAt(
        [&] { ETArithmeticExprFactory::MakeNewUnaryExpr(*dbl, SharedPtr<ETValueExpr>(), m_functors); }, FACTORY_SITE);
    EXPECT_EQ(0, m_functors.m_questions);
    ExpectAssertion(
        [&] {
            ETArithmeticExprFactory::MakeNewExpr(SE_ARITH_ADDITION, *chr, *chr, AsValue(TestETScriptedValue::Of(1)),
                                                 nullptr, SharedPtr<ETValueExpr>());
        },
        "(SE_ARITH_NEGATION == in_exprType) || in_rMetadata");
}

// The data engine's functor wins whatever the types, sees the operator and
// the result type, and is bound to the node's own requests.
TEST_F(ETArithmeticFactoryTest, TheDataEnginesFunctorWinsOverTheBuiltInTable)
{
    m_functors.m_arithmeticSpy = true;
    AutoPtr<SqlTypeMetadata> chr = Type(SQL_CHAR);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<ETValueExpr> full =
        Binary(SE_ARITH_SUBTRACTION, *dbl, *chr, TestETScriptedValue::Text("a"), *chr, TestETScriptedValue::Text("b"));
    AutoPtr<ETValueExpr> brief(ETArithmeticExprFactory::MakeNewBinaryExpr(
        SE_ARITH_SUBTRACTION, *dbl, AsValue(TestETScriptedValue::Of(1.0)), AsValue(TestETScriptedValue::Of(2.0)),
        m_functors));
    AutoPtr<ETValueExpr> negation = Negation(*chr, TestETScriptedValue::Text("a"));
    ASSERT_EQ(3u, m_functors.m_functors.size());
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(SE_ARITH_SUBTRACTION, m_functors.m_functors[i]->m_op);
        EXPECT_EQ(SQL_DOUBLE, m_functors.m_functors[i]->m_resultSqlType);
    }
    EXPECT_EQ(SE_ARITH_NEGATION, m_functors.m_functors[2]->m_op);
    EXPECT_EQ(SQL_CHAR, m_functors.m_functors[2]->m_resultSqlType);
    for (ETValueExpr* node : { full.Get(), brief.Get() })
    {
        DataRequest result = ResultRequest(*dbl);
        EXPECT_FALSE(node->RetrieveData(result));
        EXPECT_EQ(99.0, ValueOf<double>(result));
        EXPECT_EQ(SE_ARITH_SUBTRACTION, static_cast<ETBinaryArithmeticExpr*>(node)->GetExprType());
    }
    EXPECT_EQ(SQL_DOUBLE, m_functors.m_functors[1]->m_left->GetSqlData()->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_CHAR, m_functors.m_functors[0]->m_right->GetSqlData()->GetMetadata()->GetSqlType());
    EXPECT_EQ(-1, m_functors.m_functors[0]->m_left->GetMaxSize());
    DataRequest negated = ResultRequest(*chr);
    negation->RetrieveData(negated);
    EXPECT_EQ(1, m_functors.m_functors[2]->m_evaluations);
    full.Reset(nullptr);
    brief.Reset(nullptr);
    negation.Reset(nullptr);
    for (const std::shared_ptr<TestArithmeticFunctorRecord>& record : m_functors.m_functors)
    {
        EXPECT_EQ(1, record->m_destructions);
    }
}

// A construction that fails deletes what it built, the data engine's
// functor once, and gives the operands' references back.
TEST_F(ETArithmeticFactoryTest, AFailedConstructionReleasesEverything)
{
    m_functors.m_arithmeticSpy = true;
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> unmakeable = Type(SQL_DOUBLE);
    unmakeable->SetZUZType(ZUZ_SQL_CUSTOM);
    SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(1.0);
    SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(1.0);
    EXPECT_THROW(Binary(SE_ARITH_ADDITION, *dbl, *dbl, left, *unmakeable, right), ErrorException);
    EXPECT_THROW(Negation(*unmakeable, left), ErrorException);
    ASSERT_EQ(2u, m_functors.m_functors.size());
    EXPECT_EQ(1, m_functors.m_functors[0]->m_destructions);
    EXPECT_EQ(1, m_functors.m_functors[1]->m_destructions);
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, right->RefCount());

    // A null operand: the functor handed over is still deleted once.
    std::shared_ptr<TestArithmeticFunctorRecord> record(new TestArithmeticFunctorRecord());
    ExpectInvalidArgumentAt(
        [&] {
            new ETBinaryArithmeticExpr(SE_ARITH_ADDITION, *dbl, AsValue(left), *dbl, SharedPtr<ETValueExpr>(),
                                       new Vireo::TestSqlEngine::TestBinaryArithmeticSpy(record));
        },
        "Include/SQLEngine/Executor/ETree/ETBinaryExprT");
    EXPECT_EQ(1, record->m_destructions);
    EXPECT_EQ(1u, left->RefCount());

    // A built-in functor that finds no buffer fails its assertion.
    AutoPtr<SqlTypeMetadata> attached(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
        SQL_VARCHAR, false, ZUZ_BUFFER_ATTACHED));
    ExpectAssertion(
        [&] {
            new ETBinaryArithmeticExprT<ETAddFunctorT<double, double, double>>(SE_ARITH_ADDITION, *attached,
                                                                               AsValue(left), *dbl, AsValue(right));
        },
        "m_leftBuffer");
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, right->RefCount());
}
