/*
 * Exercises the ETComparison node with spy operands and a spy functor that count and record the
 * calls reaching them. A test builds a node over two constants, drives it through Open, Evaluate,
 * Reset or Close, and then reads the spies' counters. Evaluate fetches both operands into buffers
 * owned by the node and leaves the verdict to the functor, which sees those same buffers.
 * Ownership is checked through live-object counts taken before and after a node is built or
 * destroyed. Tests that need no verdict share one prebuilt "2 <op> 1" node without a functor.
 */
#include <gtest/gtest.h>

#include <sql.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestComparisonFunctor;
using Vireo::TestSqlEngine::TestETConstant;

namespace
{
    // Expected origin of the invalid-argument errors: both the null operand check and the child
    // index check are raised from the binary expression template, not from ETComparison's own
    // source.
    const std::string COMPARISON_BINARY_FILE = "Executor/ETree/ETBinaryExprT";

    // Returns new metadata owned by the caller. The node clones what it is given, so the result
    // only has to live until the constructor returns.
    AutoPtr<SqlTypeMetadata> ComparisonType(vireo_int16 in_sqlType)
    {
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, false, ZUZ_BUFFER_OWNED));
    }

    // "a <op> 1" over the integer constants a = 2 and 1, without a functor.
    struct IntegerComparison
    {
        explicit IntegerComparison(SEComparisonType in_compType) :
            m_a(TestETConstant::Integer(2)), m_one(TestETConstant::Integer(1))
        {
            AutoPtr<SqlTypeMetadata> type = ComparisonType(SQL_INTEGER);
            // A second owner is made from the raw pointer, so the node and the fixture share one
            // constant and the counters stay readable through m_a and m_one.
            SharedPtr<ETValueExpr> left(m_a.Get());
            SharedPtr<ETValueExpr> right(m_one.Get());
            m_node = AutoPtr<ETComparison>(new ETComparison(in_compType, *type, left, right, nullptr));
        }

        // Kept under the concrete test type, because the retrieval, open and close counters are
        // not reachable through ETValueExpr.
        SharedPtr<TestETConstant> m_a;
        SharedPtr<TestETConstant> m_one;
        AutoPtr<ETComparison> m_node;
    };

    // Counts the visits that arrive as a comparison, which shows that AcceptVisitor dispatches to
    // the matching overload.
    class ComparisonVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitComparison(ETComparison*) override
        {
            ++m_comparisons;
        }

        int m_comparisons = 0;
    };

    class ETComparisonTest : public ::testing::Test
    {
    protected:
        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // What the driver's start-up installs: the node's buffers come from it.
        LentDataFactory m_dataFactory;
    };
}

// One row after another of "SELECT a FROM t WHERE b = 'y'" over the rows
// (NULL) and ('y'): the data engine's functor decides, the node fetches.
TEST_F(ETComparisonTest, TheDataEngineFunctorComparesBothFetchedOperandsInCleanBuffers)
{
    SharedPtr<TestETConstant> b = TestETConstant::Null();
    SharedPtr<TestETConstant> literal = TestETConstant::Text("y");
    // The functor is scripted: the first evaluation answers ET_UNKNOWN, the second ET_TRUE. The
    // node takes ownership, so the raw pointer may be used only while the node lives.
    TestComparisonFunctor* functor = new TestComparisonFunctor({ ET_UNKNOWN, ET_TRUE });
    AutoPtr<SqlTypeMetadata> type = ComparisonType(SQL_VARCHAR);
    AutoPtr<ETComparison> comparison(
        new ETComparison(SE_COMP_EQ, *type, SharedPtr<ETValueExpr>(b.Get()), SharedPtr<ETValueExpr>(literal.Get()),
                         functor));
    // Kept purely as an address to compare with; the object behind it is gone after the next
    // statement, so it must not be dereferenced.
    const SqlTypeMetadata* callerType = type.Get();
    // The node owns clones: the caller's metadata may go at once.
    type = AutoPtr<SqlTypeMetadata>();

    // Both requests are set before Open, so the constructor has already handed them over. The
    // pointers are remembered to prove later that evaluation does not replace them.
    DataRequest* left = functor->GetLeftData();
    DataRequest* right = functor->GetRightData();
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    ASSERT_NE(left, right);
    for (DataRequest* request : { left, right })
    {
        EXPECT_EQ(-1, request->GetMaxSize());
        EXPECT_EQ(0, request->GetOffset());
        ASSERT_NE(nullptr, request->GetSqlData());
        EXPECT_NE(callerType, request->GetSqlData()->GetMetadata());
        EXPECT_EQ(SQL_VARCHAR, request->GetSqlData()->GetMetadata()->GetSqlType());
    }
    // Each side has its own clone, so neither operand's metadata aliases the other's.
    EXPECT_NE(left->GetSqlData()->GetMetadata(), right->GetSqlData()->GetMetadata());

    comparison->Open();
    EXPECT_EQ(ET_UNKNOWN, static_cast<ETBooleanValue>(comparison->Evaluate()));
    // A NULL left value does not spare the right fetch on this path.
    EXPECT_EQ(1, b->m_retrievals);
    EXPECT_EQ(1, literal->m_retrievals);
    // The NULL flag is still readable after Evaluate; the buffer is emptied ahead of the next
    // fetch instead.
    EXPECT_TRUE(left->GetSqlData()->IsNull());

    SharedPtr<TestETConstant> y = TestETConstant::Text("y");
    // Changes the operand in place from NULL to 'y', so the same node evaluates the second row
    // without being rebuilt or reopened.
    b->TakeValueOf(*y);
    EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(comparison->Evaluate()));
    EXPECT_EQ(2, functor->m_evaluations);
    // One pair per evaluation, left flag first: row one is NULL against 'y', row two has a value
    // on both sides.
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{ { true, false }, { false, false } }), functor->m_nulls);
    // Each fetch found its buffer emptied: no NULL flag, length 0.
    const std::vector<std::pair<bool, vireo_uint32>> clean = { { false, 0u }, { false, 0u } };
    // The second entry is the telling one: b's first fetch left a NULL flag and the literal's left
    // a text, yet neither is present when the next fetch arrives.
    EXPECT_EQ(clean, b->m_arrivals);
    EXPECT_EQ(clean, literal->m_arrivals);
    // The buffers were made once: the functor still holds the node's own.
    EXPECT_EQ(left, functor->GetLeftData());
    EXPECT_EQ(right, functor->GetRightData());

    // Taken while the node is alive; a drop of exactly one shows that destroying the node deletes
    // its functor.
    const int liveFunctors = TestComparisonFunctor::Live();
    comparison = AutoPtr<ETComparison>();
    EXPECT_EQ(liveFunctors - 1, TestComparisonFunctor::Live());
}

TEST_F(ETComparisonTest, WithoutAFunctorTheBaseEvaluateFailsAfterFetchingBothOperands)
{
    IntegerComparison built(SE_COMP_GT);
    ETComparison& comparison = *built.m_node;
    SharedPtr<TestETConstant> a = built.m_a;
    SharedPtr<TestETConstant> one = built.m_one;
    comparison.Open();
    ExpectAssertion([&] { comparison.Evaluate(); }, "!m_functor.IsNull()");
    // The assertion comes after the fetches, so each operand has been retrieved once although no
    // result was produced.
    EXPECT_EQ(1, a->m_retrievals);
    EXPECT_EQ(1, one->m_retrievals);
}

TEST_F(ETComparisonTest, NamesItsOperatorAndItsChildren)
{
    const struct
    {
        SEComparisonType m_type;
        const char* m_text;
    } cases[] = { { SE_COMP_EQ, "ETComparison: EQ" }, { SE_COMP_NE, "ETComparison: NE" },
                  { SE_COMP_GT, "ETComparison: GT" }, { SE_COMP_GE, "ETComparison: GE" },
                  { SE_COMP_LT, "ETComparison: LT" }, { SE_COMP_LE, "ETComparison: LE" } };
    for (const auto& c : cases)
    {
        IntegerComparison built(c.m_type);
        ETComparison& comparison = *built.m_node;
        SharedPtr<TestETConstant> a = built.m_a;
        SharedPtr<TestETConstant> one = built.m_one;
        EXPECT_EQ(c.m_text, comparison.GetLogString().GetAsUTF8());
        EXPECT_EQ(c.m_type, comparison.GetComparisonType());
        EXPECT_EQ(ET_NT_COMPARISON, comparison.GetNodeType());
        // Pins the numeric value as well, so reordering the enumeration fails here.
        EXPECT_EQ(5, static_cast<int>(comparison.GetNodeType()));
        ASSERT_EQ(2u, comparison.GetChildCount());
        EXPECT_EQ(a.Get(), comparison.GetChild(0));
        EXPECT_EQ(one.Get(), comparison.GetChild(1));
        // Valid indexes are 0 and 1, which makes 2 the first one out of range.
        ExpectInvalidArgumentAt([&] { comparison.GetChild(2); }, COMPARISON_BINARY_FILE);

        ComparisonVisitRecorder visitor;
        comparison.AcceptVisitor(&visitor);
        EXPECT_EQ(1, visitor.m_comparisons);
        ExpectAssertion([&] { comparison.AcceptVisitor(nullptr); }, "in_visitor");
    }
}

TEST_F(ETComparisonTest, OpenCloseAndResetAlwaysReachBothOperands)
{
    IntegerComparison built(SE_COMP_LT);
    ETComparison& comparison = *built.m_node;
    SharedPtr<TestETConstant> a = built.m_a;
    SharedPtr<TestETConstant> one = built.m_one;
    // Never opened, yet both operands are closed: no open check first.
    comparison.Close();
    EXPECT_EQ(1, a->m_closes);
    EXPECT_EQ(1, one->m_closes);
    comparison.Open();
    EXPECT_EQ(1, a->m_opens);
    EXPECT_EQ(1, one->m_opens);
    comparison.Reset();
    comparison.Close();
    // One close came before Open and one after Reset, so Reset itself closes nothing.
    EXPECT_EQ(2, a->m_closes);
    EXPECT_EQ(2, one->m_closes);

    // Unlike AND, a right operand that fails to open leaves the left one
    // as it is: open, not closed again.
    one->m_throwOnOpen = true;
    EXPECT_THROW(comparison.Open(), std::runtime_error);
    // The left operand was opened before the right one threw. The right one's count also rises,
    // since the spy counts the attempt before failing.
    EXPECT_EQ(2, a->m_opens);
    EXPECT_EQ(2, one->m_opens);
    EXPECT_EQ(2, a->m_closes);
}

// Run under the sanitizers too: a leak or a second release fails there.
TEST_F(ETComparisonTest, ANullOperandRaisesAndDeletesTheFunctorAndReleasesTheOther)
{
    AutoPtr<SqlTypeMetadata> type = ComparisonType(SQL_INTEGER);
    for (const bool leftIsNull : { true, false })
    {
        const int liveFunctors = TestComparisonFunctor::Live();
        // Both baselines are read before the inner block creates anything, so equality afterwards
        // means that nothing was left behind.
        const int liveValues = TestETConstant::Live();
        {
            SharedPtr<ETValueExpr> given(TestETConstant::Integer(1).Get());
            SharedPtr<ETValueExpr> none;
            // An empty script is enough, because construction fails before any evaluation.
            TestComparisonFunctor* functor = new TestComparisonFunctor(std::vector<ETBoolean>());
            ExpectInvalidArgumentAt(
                [&] {
                    ETComparison comparison(SE_COMP_EQ, *type, leftIsNull ? none : given, leftIsNull ? given : none,
                                            functor);
                },
                COMPARISON_BINARY_FILE);
            // Checked inside the block: the functor must be gone as soon as the constructor
            // raises, while the constant is still held by given.
            EXPECT_EQ(liveFunctors, TestComparisonFunctor::Live()) << leftIsNull;
        }
        EXPECT_EQ(liveValues, TestETConstant::Live()) << leftIsNull;
    }
}
