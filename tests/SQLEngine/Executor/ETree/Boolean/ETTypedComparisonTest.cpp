#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETTypedComparisonSqlTypes.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETModalOperand.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETConstant;
using Vireo::TestSqlEngine::TestETModalOperand;

namespace
{
    typedef ETComparisonT<ETLTFunctorT<int>> IntLess;

    // "SELECT a FROM u WHERE a < c": both operands are modal operands over
    // counting constants, which the test gives each row's value.
    struct ALessThanC
    {
        ALessThanC() :
            m_a(TestETConstant::Null()),
            m_c(TestETConstant::Null()),
            m_left(new TestETModalOperand(m_a)),
            m_right(new TestETModalOperand(m_c))
        {
            AutoPtr<SqlTypeMetadata> type = TypedComparisonMetadata(SQL_INTEGER, false);
            m_node.Reset(new IntLess(SE_COMP_LT, *type, SharedPtr<ETValueExpr>(m_left.Get()),
                                     SharedPtr<ETValueExpr>(m_right.Get())));
            m_node->Open();
        }

        // The next row: a and c take these constants' values.
        ETBoolean Row(const SharedPtr<TestETConstant>& in_a, const SharedPtr<TestETConstant>& in_c)
        {
            m_a->TakeValueOf(*in_a);
            m_c->TakeValueOf(*in_c);
            return m_node->Evaluate();
        }

        SharedPtr<TestETConstant> m_a;
        SharedPtr<TestETConstant> m_c;
        SharedPtr<TestETModalOperand> m_left;
        SharedPtr<TestETModalOperand> m_right;
        AutoPtr<IntLess> m_node;
    };

    ETBooleanValue Value(ETBoolean in_value)
    {
        return in_value;
    }

    class TypedComparisonVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitComparison(ETComparison*) override
        {
            ++m_comparisons;
        }

        int m_comparisons = 0;
    };

    class ETTypedComparisonTest : public ::testing::Test
    {
    protected:
        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // The node's buffers come from the process-wide data factory.
        LentDataFactory m_dataFactory;
        SharedPtr<TestETConstant> m_null = TestETConstant::Null();
        SharedPtr<TestETConstant> m_three = TestETConstant::Integer(3);
        SharedPtr<TestETConstant> m_seven = TestETConstant::Integer(7);
        SharedPtr<TestETConstant> m_nine = TestETConstant::Integer(9);
    };
}

// After a NULL left value the right operand is never asked, so its error
// (a division by zero, say) is not raised.
TEST_F(ETTypedComparisonTest, ANullLeftIsUnknownWithoutRetrievingTheRightOperand)
{
    ALessThanC node;
    node.m_right->m_failAt = 1;
    EXPECT_EQ(ET_UNKNOWN, Value(node.Row(m_null, m_seven)));
    EXPECT_EQ(1, node.m_left->m_retrievals);
    EXPECT_EQ(0, node.m_right->m_retrievals);
    EXPECT_EQ(0, node.m_c->m_retrievals);
    EXPECT_EQ(ET_UNKNOWN, Value(node.Row(m_null, m_null)));
    EXPECT_EQ(0, node.m_right->m_retrievals);
}

TEST_F(ETTypedComparisonTest, ANullRightIsUnknownAfterBothAreRetrieved)
{
    ALessThanC node;
    EXPECT_EQ(ET_UNKNOWN, Value(node.Row(m_three, m_null)));
    EXPECT_EQ(1, node.m_left->m_retrievals);
    EXPECT_EQ(1, node.m_right->m_retrievals);
    // The left operand's error is raised whatever the right one holds.
    node.m_left->m_failAt = 2;
    EXPECT_THROW(node.Row(m_three, m_null), std::runtime_error);
    EXPECT_EQ(1, node.m_right->m_retrievals);
}

// Every evaluation starts from clean buffers: a NULL does not stick to the
// next row, whether the next value comes from a column (which sets the flag
// either way) or from a literal (which never touches it).
TEST_F(ETTypedComparisonTest, ANullRowLeavesNothingBehindForTheNextRow)
{
    {
        SCOPED_TRACE("column a: NULL, then 7; c = 9");
        ALessThanC node;
        EXPECT_EQ(ET_UNKNOWN, Value(node.Row(m_null, m_nine)));
        EXPECT_EQ(ET_TRUE, Value(node.Row(m_seven, m_nine)));
        EXPECT_EQ(ET_FALSE, Value(node.Row(m_nine, m_seven)));
        // The constant saw its buffer cleared before every retrieval.
        for (const std::pair<bool, vireo_uint32>& arrival : node.m_a->m_arrivals)
        {
            EXPECT_FALSE(arrival.first);
        }
        EXPECT_EQ(3u, node.m_a->m_arrivals.size());
        EXPECT_EQ(2, node.m_right->m_retrievals);
    }
    const struct
    {
        const char* m_name;
        bool m_literalOnLeft;
    } sides[] = { { "a literal a after a NULL a", true }, { "a literal c after a NULL c", false } };
    for (const auto& side : sides)
    {
        SCOPED_TRACE(side.m_name);
        ALessThanC node;
        TestETModalOperand& literal = side.m_literalOnLeft ? *node.m_left : *node.m_right;
        EXPECT_EQ(ET_UNKNOWN, Value(side.m_literalOnLeft ? node.Row(m_null, m_nine) : node.Row(m_three, m_null)));
        literal.m_literal = true;
        EXPECT_EQ(ET_TRUE, Value(node.Row(m_three, m_nine)));
        EXPECT_EQ(ET_FALSE, Value(node.Row(m_nine, m_three)));
    }
}

// An operand's error passes through unchanged, and the next evaluation
// starts again.
TEST_F(ETTypedComparisonTest, AnOperandErrorPassesThroughAndTheNodeStaysUsable)
{
    ALessThanC node;
    node.m_right->m_failAt = 1;
    EXPECT_THROW(node.Row(m_three, m_seven), std::runtime_error);
    EXPECT_EQ(ET_TRUE, Value(node.Row(m_three, m_seven)));
    // Evaluating again without a new row retrieves both operands again.
    EXPECT_EQ(ET_TRUE, Value(node.m_node->Evaluate()));
    EXPECT_EQ(3, node.m_left->m_retrievals);
    EXPECT_EQ(3, node.m_right->m_retrievals);
}

TEST_F(ETTypedComparisonTest, IsAComparisonNodeOfItsOperator)
{
    ALessThanC node;
    IntLess& comparison = *node.m_node;
    EXPECT_EQ(ET_NT_COMPARISON, comparison.GetNodeType());
    EXPECT_EQ(5, static_cast<int>(comparison.GetNodeType()));
    EXPECT_EQ("ETComparison: LT", comparison.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, comparison.GetChildCount());
    EXPECT_EQ(node.m_left.Get(), comparison.GetChild(0));
    EXPECT_EQ(node.m_right.Get(), comparison.GetChild(1));
    TypedComparisonVisitRecorder visitor;
    comparison.AcceptVisitor(&visitor);
    EXPECT_EQ(1, visitor.m_comparisons);
    ExpectAssertion([&] { comparison.AcceptVisitor(nullptr); }, "in_visitor");
}

// The functor's assertion leaves after the comparison part is destroyed
// again: the operands are released and nothing is left behind.
TEST_F(ETTypedComparisonTest, AFailedFunctorConstructionReleasesTheOperands)
{
    const int live = TestETConstant::Live();
    {
        SharedPtr<TestETConstant> a = TestETConstant::Integer(1);
        SharedPtr<TestETConstant> c = TestETConstant::Integer(2);
        // An attached character holder has no storage for the functor.
        AutoPtr<SqlTypeMetadata> storeless = TypedComparisonMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_ATTACHED);
        SharedPtr<ETValueExpr> left(a.Get());
        SharedPtr<ETValueExpr> right(c.Get());
        ExpectAssertion([&] { IntLess failed(SE_COMP_LT, *storeless, left, right); }, "m_leftBuffer");
        ExpectAssertion(
            [&] { AutoPtr<ETBooleanExpr> failed(new IntLess(SE_COMP_LT, *storeless, left, right)); }, "m_leftBuffer");
    }
    EXPECT_EQ(live, TestETConstant::Live());
    // A null operand is the base's refusal, with the other one released.
    {
        SharedPtr<TestETConstant> a = TestETConstant::Integer(1);
        AutoPtr<SqlTypeMetadata> type = TypedComparisonMetadata(SQL_INTEGER, false);
        SharedPtr<ETValueExpr> left(a.Get());
        ExpectInvalidArgumentAt([&] { IntLess failed(SE_COMP_LT, *type, left, SharedPtr<ETValueExpr>()); },
                                std::string("Executor/ETree/ETBinaryExprT"));
    }
    EXPECT_EQ(live, TestETConstant::Live());
}

namespace
{
    // One node of every typed comparison, over holders of the SQL type the
    // comparison factory picks its value type for: NULL on the left is
    // UNKNOWN without the right operand, whatever the functor.
    template <typename Node, typename T>
    void ExpectUnknownForANullLeft(const char* in_name)
    {
        SCOPED_TRACE(in_name);
        AutoPtr<SqlTypeMetadata> type =
            TypedComparisonMetadata(TypedComparisonSqlType<T>::SQL_TYPE, TypedComparisonSqlType<T>::IS_UNSIGNED);
        SharedPtr<TestETConstant> null = TestETConstant::Null();
        SharedPtr<TestETModalOperand> right(new TestETModalOperand(TestETConstant::Null()));
        right->m_failAt = 1;
        Node node(SE_COMP_EQ, *type, SharedPtr<ETValueExpr>(null.Get()), SharedPtr<ETValueExpr>(right.Get()));
        EXPECT_EQ(ET_UNKNOWN, Value(node.Evaluate()));
        EXPECT_EQ(0, right->m_retrievals);
        EXPECT_EQ(ET_NT_COMPARISON, node.GetNodeType());
    }
}

TEST_F(ETTypedComparisonTest, EveryTypedComparisonIsUnknownForANullLeft)
{
    int nodes = 0;
#define TYPED_COMPARISON_CASE(Functor, T)                                                        \
    ExpectUnknownForANullLeft<ETComparisonT<Functor<T>>, T>(#Functor "<" #T ">");                \
    ++nodes;
#define TYPED_COMPARISON_CASES(T) VIREO_ET_FOR_EACH_TYPED_FUNCTOR(TYPED_COMPARISON_CASE, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(TYPED_COMPARISON_CASES)
#undef TYPED_COMPARISON_CASES
#undef TYPED_COMPARISON_CASE
    EXPECT_EQ(144, nodes);
}
