/*
 * Asks the expression factory for arithmetic nodes against a data engine that may supply its own
 * functors, and checks which kind of node results. The fixture installs a recording functor
 * factory that supplies addition only, so a test can build a node, retrieve its value and then
 * read from the spy what it was asked and given. Operand reference counts are checked as well,
 * because a request that yields no node must hand its references back. The last test needs no
 * engine: it pins the operator symbols and number texts used in range errors.
 */
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestArithmeticFunctorFactory;
using Vireo::TestSqlEngine::TestArithmeticFunctorRecord;
using Vireo::TestSqlEngine::TestETScriptedValue;
using Vireo::TestSqlEngine::TestFunctorFactoryFailure;

namespace
{
    // A data engine's provider whose functor factory is the spy.
    class DeaSpyProvider : public RURExtCustomBehaviorProvider
    {
    public:
        // The inherited m_functorFactory takes the new spy, while m_spy remains a typed view of
        // the same object through which tests reach its records. Nothing here deletes through
        // m_spy. A second call would install another factory, and pointers copied earlier would no
        // longer refer to the installed one.
        void InitializeFunctorFactory() override
        {
            m_spy = new TestArithmeticFunctorFactory();
            m_functorFactory.Reset(m_spy);
        }

        // Null until InitializeFunctorFactory has run.
        TestArithmeticFunctorFactory* m_spy = nullptr;
    };

    // The count belongs to the node itself, so a SharedPtr built from the raw pointer joins the
    // existing count instead of starting another. Each call adds one reference, held until the
    // returned pointer, or the node that took it over, goes away.
    SharedPtr<ETValueExpr> DeaValue(const SharedPtr<TestETScriptedValue>& in_node)
    {
        return SharedPtr<ETValueExpr>(in_node.Get());
    }

    class ETDataEngineArithmeticTest : public ETArithmeticFixture
    {
    protected:
        // The order matters: the spy exists only after InitializeFunctorFactory, so its pointer is
        // copied next and its switches are set last.
        ETDataEngineArithmeticTest()
        {
            m_provider.InitializeFunctorFactory();
            m_spy = m_provider.m_spy;
            m_spy->m_arithmeticSpy = true;
            // An operator missing from this list gets no functor, which is why subtraction,
            // multiplication and division give null in the first test.
            m_spy->m_operators = { SE_ARITH_ADDITION };
        }

        DeaSpyProvider m_provider;
        TestArithmeticFunctorFactory* m_spy = nullptr;
        AutoPtr<SqlTypeMetadata> m_integer = Type(SQL_INTEGER);
        AutoPtr<SqlTypeMetadata> m_double = Type(SQL_DOUBLE);
    };
}

// SELECT a + 1, a - 1, -a FROM t with a data engine that supplies "+" only:
// "+" is its node, offered the result type, its requests of the operand
// types, NULL operands passed to it; the rest is built in.
TEST_F(ETDataEngineArithmeticTest, OnlyTheSuppliedOperatorBecomesADataEngineNode)
{
    IFunctorFactory& functors = *m_provider.GetFunctorFactory();
    SharedPtr<TestETScriptedValue> a = TestETScriptedValue::Of(vireo_int32(4));
    SharedPtr<TestETScriptedValue> one = TestETScriptedValue::Of(vireo_int32(1));
    SharedPtr<TestETScriptedValue> nullA = TestETScriptedValue::Null();

    // a + 1, with a DOUBLE result over INTEGER operands.
    SharedPtr<ETValueExpr> sum(ETArithmeticExprFactory::MakeNewCustomBinaryExpr(
        functors, SE_ARITH_ADDITION, *m_double, *m_integer, DeaValue(a), *m_integer, DeaValue(one)));
    ASSERT_FALSE(sum.IsNull());
    ASSERT_EQ(1u, m_spy->m_asked.size());
    // Compares addresses: the factory must see the caller's own metadata object, not an equal
    // copy.
    EXPECT_EQ(m_double.Get(), m_spy->m_asked[0].m_metadata) << "the result metadata is offered";
    EXPECT_EQ(SQL_DOUBLE, m_spy->m_asked[0].m_sqlType);
    EXPECT_EQ(a.Get(), sum->GetChild(0));
    EXPECT_EQ(one.Get(), sum->GetChild(1));
    DataRequest result = ResultRequest(*m_double);
    sum->RetrieveData(result);
    // The 99 comes from the spy's functor. Built-in addition of 4 and 1 would give 5, so this
    // value proves which code computed the sum.
    EXPECT_EQ(99.0, ValueOf<double>(result));
    const std::shared_ptr<TestArithmeticFunctorRecord> spy = m_spy->m_functors[0];
    // The operands reach the functor as INTEGER although the result is DOUBLE, so they follow the
    // operand metadata passed in and are not widened to the result type.
    EXPECT_EQ(SQL_INTEGER, spy->m_left->GetSqlData()->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_INTEGER, spy->m_right->GetSqlData()->GetMetadata()->GetSqlType());
    // NULL + 1 reaches the functor.
    SharedPtr<ETValueExpr> nullSum(ETArithmeticExprFactory::MakeNewCustomBinaryExpr(
        functors, SE_ARITH_ADDITION, *m_double, *m_integer, DeaValue(nullA), *m_integer, DeaValue(one)));
    DataRequest nullResult = ResultRequest(*m_double);
    nullSum->RetrieveData(nullResult);
    ASSERT_EQ(2u, m_spy->m_functors.size());
    // The pair is (left is null, right is null). Index 1 is the functor of nullSum, as index 0
    // belongs to sum.
    EXPECT_EQ(std::make_pair(true, false), m_spy->m_functors[1]->m_nulls.at(0));

    // a - 1, a * 1, a / 1 and -a: no node, the operands untouched.
    for (SEArithmeticExprType op : { SE_ARITH_SUBTRACTION, SE_ARITH_MULTIPLICATION, SE_ARITH_DIVISION })
    {
        // Null means the data engine has no node to offer; it is an ordinary answer, not an error.
        EXPECT_EQ(nullptr, ETArithmeticExprFactory::MakeNewCustomBinaryExpr(functors, op, *m_integer, *m_integer,
                                                                             DeaValue(a), *m_integer, DeaValue(one)));
    }
    EXPECT_EQ(nullptr, ETArithmeticExprFactory::MakeNewCustomUnaryExpr(functors, *m_integer, DeaValue(a)));
    EXPECT_EQ(2u, m_spy->m_functors.size());
    // Three refused binary requests and one refused negation each took a temporary reference to a.
    // Had any been kept, the count would exceed 2.
    EXPECT_EQ(2u, a->RefCount()) << "held by the test and the sum";
    // The three holders are the test, sum and nullSum.
    EXPECT_EQ(3u, one->RefCount());

    // The entry points fall back to the built-in nodes: 4 - 1 and -4.
    SharedPtr<ETValueExpr> difference(ETArithmeticExprFactory::MakeNewBinaryExpr(
        SE_ARITH_SUBTRACTION, *m_integer, *m_integer, DeaValue(a), *m_integer, DeaValue(one), functors));
    SharedPtr<ETValueExpr> negation(ETArithmeticExprFactory::MakeNewUnaryExpr(*m_integer, DeaValue(a), functors));
    // One request serves both nodes; the second retrieval overwrites the 3 with -4.
    DataRequest integer = ResultRequest(*m_integer);
    difference->RetrieveData(integer);
    EXPECT_EQ(3, ValueOf<vireo_int32>(integer));
    negation->RetrieveData(integer);
    EXPECT_EQ(-4, ValueOf<vireo_int32>(integer));
    // Still the two functors of the additions, so the built-in nodes were made without one.
    EXPECT_EQ(2u, m_spy->m_functors.size());

    // Each functor dies with its node, once.
    sum = SharedPtr<ETValueExpr>();
    nullSum = SharedPtr<ETValueExpr>();
    // The records are held through shared_ptr and outlive the functors they describe, so the
    // destruction counts can still be read once both nodes are gone. A count of 0 would mean a
    // leak, 2 a double delete.
    for (const std::shared_ptr<TestArithmeticFunctorRecord>& record : m_spy->m_functors)
    {
        EXPECT_EQ(1, record->m_destructions);
    }
}

// The default functor factory supplies nothing, for every operator and
// type; a creator that raises lets its error through, leaving the operands
// as they were.
TEST_F(ETDataEngineArithmeticTest, TheDefaultFactorySuppliesNothingAndACreatorsErrorPassesThrough)
{
    RURExtCustomBehaviorProvider plain;
    plain.InitializeFunctorFactory();
    IFunctorFactory& defaults = *plain.GetFunctorFactory();
    SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(vireo_int32(1));
    SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(vireo_int32(2));
    // Taken after both operands exist, so a node leaked or released once too often by the requests
    // below shifts the number.
    const int liveBefore = TestETScriptedValue::Live();
    for (vireo_int16 sqlType : { SQL_INTEGER, SQL_DOUBLE, SQL_VARCHAR, SQL_TYPE_DATE, SQL_INTERVAL_DAY })
    {
        AutoPtr<SqlTypeMetadata> type = Type(sqlType);
        for (SEArithmeticExprType op :
             { SE_ARITH_ADDITION, SE_ARITH_SUBTRACTION, SE_ARITH_MULTIPLICATION, SE_ARITH_DIVISION })
        {
            EXPECT_EQ(nullptr, ETArithmeticExprFactory::MakeNewCustomBinaryExpr(defaults, op, *type, *type,
                                                                                 DeaValue(left), *type, DeaValue(right)));
        }
        EXPECT_EQ(nullptr, ETArithmeticExprFactory::MakeNewCustomUnaryExpr(defaults, *type, DeaValue(left)));
    }
    // Five types with four binary requests and one unary each leave only the test's own reference.
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, right->RefCount());
    EXPECT_EQ(liveBefore, TestETScriptedValue::Live());

    // From here the spy raises when asked to create, instead of returning a functor or null.
    m_spy->m_throws = true;
    IFunctorFactory& functors = *m_provider.GetFunctorFactory();
    try
    {
        ETArithmeticExprFactory::MakeNewCustomBinaryExpr(functors, SE_ARITH_ADDITION, *m_integer, *m_integer,
                                                         DeaValue(left), *m_integer, DeaValue(right));
        // Reached only if the call returns normally; without it a swallowed error would pass
        // unnoticed.
        ADD_FAILURE() << "the creator's error was lost";
    }
    catch (const TestFunctorFactoryFailure& e)
    {
        EXPECT_EQ(7, e.m_code);
    }
    // Negation is not among the spy's operators, yet the error still arrives. The general entry
    // point therefore asks the data engine first and does not turn a failure into a built-in node.
    EXPECT_THROW(ETArithmeticExprFactory::MakeNewUnaryExpr(*m_integer, DeaValue(left), functors),
                 TestFunctorFactoryFailure);
    // The exception unwinds through the temporary operand pointers, which must release their
    // references on the way out.
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, right->RefCount());
    EXPECT_TRUE(m_spy->m_functors.empty());
}

// The texts of the double range errors: one table of four symbols, and
// every digit "%f" writes, however long.
TEST(ETArithmeticOperatorTextTest, FourSymbolsAndTheWholeFixedNotation)
{
    const std::map<SEArithmeticExprType, std::string>& table = ArithExprToStr();
    EXPECT_EQ((std::map<SEArithmeticExprType, std::string>{ { SE_ARITH_ADDITION, "+" },
                                                            { SE_ARITH_SUBTRACTION, "-" },
                                                            { SE_ARITH_MULTIPLICATION, "*" },
                                                            { SE_ARITH_DIVISION, "/" } }),
              table);
    EXPECT_EQ(&table, &ArithExprToStr()) << "one table";
    // Negation has no symbol in the table, so a lookup with at() throws rather than yielding an
    // empty text.
    EXPECT_THROW(table.at(SE_ARITH_NEGATION), std::out_of_range);
    // The integer 2 is written as 2.000000, since both operands are formatted as doubles.
    EXPECT_EQ("(1.500000 * 2.000000)", MakeBinaryExpr(1.5, 2, SE_ARITH_MULTIPLICATION));
    const std::string huge = MakeBinaryExpr(1e308, 1e308, SE_ARITH_MULTIPLICATION);
    // 1e308 has 309 integer digits; with the point and six decimals that is 316 characters. Two
    // operands, " * " and two parentheses give 2 * 316 + 3 + 2 = 637. A fixed buffer that cut the
    // text short would fail here.
    ASSERT_EQ(637u, huge.size());
    // Starts at 1 to skip the opening parenthesis.
    const std::string operand = huge.substr(1, 316);
    EXPECT_EQ("(" + operand + " * " + operand + ")", huge);
    // The digits after the leading 1 are not all zero because "%f" prints the exact value of the
    // double nearest to 1e308.
    EXPECT_EQ("1000000000000000010979063629440455417404923096773118463368106829031575854049114915371633289784946888"
              "9906124966972117251561159028374314008832830700919814604603127166450293302718569748969958855904333838"
              "4466165001178426897626212945177628091195786707458122783970171784415105291802893207873272974885715430223118336.000000",
              operand);
}
