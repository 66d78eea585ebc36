/*
 * Checks how the NOT, OR and IS NULL nodes of the execution tree evaluate, pass on their lifecycle
 * and identify themselves. The tests wrap scripted operands in a real node, keep a raw pointer to
 * an operand after ownership has moved into the node, and read its counters or its journal of
 * opens, closes and deletions. The fixture must stand before a test asks for type metadata,
 * because that comes from a process-wide factory. Null operands, out-of-range children and null
 * visitors are expected to fail with a particular source site or text.
 */
#include <gtest/gtest.h>

#include <sql.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETBoolean;
using Vireo::TestSqlEngine::TestETConstant;

namespace
{
    // Path fragments expected as the site of an invalid argument: the child range and null operand
    // checks are made in the shared unary and binary templates, not in the node classes under
    // test.
    const std::string NOR_UNARY_FILE = "Include/SQLEngine/Executor/ETree/ETUnaryExprT";
    const std::string NOR_BINARY_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";

    // A scripted condition with a fixed answer, journalled under its name.
    AutoPtr<ETBooleanExpr> NorOperand(ETBooleanValue in_answer, const char* in_name,
                                      std::vector<std::string>* io_journal, TestETBoolean** out_node)
    {
        TestETBoolean* node = new TestETBoolean([in_answer] { return ETBoolean(in_answer); });
        node->m_name = in_name;
        node->m_journal = io_journal;
        *out_node = node;
        // The caller's raw pointer only borrows the node: it dangles once the AutoPtr, or the tree
        // node that took it over, is destroyed.
        return AutoPtr<ETBooleanExpr>(node);
    }

    // Records visits in order in a list rather than a flag, so a node that made a second or a
    // different one of these visits would fail the comparison.
    class NorVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitNot(ETNot*) override
        {
            m_visited.push_back("VisitNot");
        }

        void VisitOr(ETOr*) override
        {
            m_visited.push_back("VisitOr");
        }

        void VisitNullPredicate(ETNullPredicate*) override
        {
            m_visited.push_back("VisitNullPredicate");
        }

        std::vector<std::string> m_visited;
    };

    AutoPtr<SqlTypeMetadata> NorType(vireo_int16 in_sqlType)
    {
        // The factory singleton is the one that the fixture's engine installs, so this works only
        // while a fixture object exists.
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, false, ZUZ_BUFFER_OWNED));
    }

    class ETNotOrNullTest : public ::testing::Test
    {
    protected:
        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        // Declared after m_engine, so it is built after it and destroyed before it.
        LentDataFactory m_dataFactory;
    };
}

TEST_F(ETNotOrNullTest, NotNegatesInThreeValuedLogicAndRefusesACorruptOperand)
{
    const struct
    {
        ETBooleanValue m_operand;
        ETBooleanValue m_negated;
    } cases[] = { { ET_TRUE, ET_FALSE }, { ET_FALSE, ET_TRUE }, { ET_UNKNOWN, ET_UNKNOWN } };
    for (const auto& c : cases)
    {
        TestETBoolean* inner = nullptr;
        ETNot negation(NorOperand(c.m_operand, "x", nullptr, &inner));
        negation.Open();
        EXPECT_EQ(c.m_negated, static_cast<ETBooleanValue>(negation.Evaluate())) << c.m_operand;

        // Two negations must give back the operand, UNKNOWN included. The inner pointer is
        // overwritten here and now refers to the operand of the second tree.
        ETNot twice(AutoPtr<ETBooleanExpr>(new ETNot(NorOperand(c.m_operand, "x", nullptr, &inner))));
        twice.Open();
        EXPECT_EQ(c.m_operand, static_cast<ETBooleanValue>(twice.Evaluate())) << c.m_operand;
    }

    TestETBoolean* corrupt = nullptr;
    // 3 lies outside the three truth values. The constructor and Open accept it; only Evaluate
    // looks at the answer and asserts.
    ETNot negation(NorOperand(static_cast<ETBooleanValue>(3), "corrupt", nullptr, &corrupt));
    negation.Open();
    ExpectAssertion([&] { negation.Evaluate(); }, "Invalid enum value 3");
}

TEST_F(ETNotOrNullTest, NotForwardsItsLifecycleAndNamesItself)
{
    // Declared outside the block because the operand still writes to it while the node is being
    // destroyed at the closing brace.
    std::vector<std::string> journal;
    {
        TestETBoolean* inner = nullptr;
        ETNot negation(NorOperand(ET_TRUE, "inner", &journal, &inner));
        EXPECT_EQ(10, static_cast<int>(negation.GetNodeType()));
        EXPECT_EQ("ETNot", negation.GetLogString().GetAsUTF8());
        ASSERT_EQ(1u, negation.GetChildCount());
        EXPECT_EQ(inner, negation.GetChild(0));
        ExpectInvalidArgumentAt([&] { negation.GetChild(1); }, NOR_UNARY_FILE);
        negation.Open();
        EXPECT_TRUE(negation.IsOpen());
        negation.Reset();
        EXPECT_EQ(1, inner->m_resets);
        negation.Close();
        EXPECT_FALSE(negation.IsOpen());

        NorVisitRecorder visitor;
        negation.AcceptVisitor(&visitor);
        EXPECT_EQ((std::vector<std::string>{ "VisitNot" }), visitor.m_visited);
        ExpectAssertion([&] { negation.AcceptVisitor(nullptr); }, "in_visitor");
    }
    // Reset leaves no entry, it is only counted in m_resets. The deletion comes last and once,
    // which shows that the node owned its operand.
    EXPECT_EQ((std::vector<std::string>{ "inner Open", "inner Close", "inner deleted" }), journal);
    // The braces matter: with parentheses this would declare a function and construct nothing.
    ExpectInvalidArgumentAt([] { ETNot negation{ AutoPtr<ETBooleanExpr>() }; }, NOR_UNARY_FILE);
}

// Each row stands for one row of t under "SELECT a FROM t WHERE a > 1 OR
// b = 'y'" (a NULL a or b gives UNKNOWN).
TEST_F(ETNotOrNullTest, OrIsThreeValuedAndSkipsTheRightOperandOnlyAfterTrue)
{
    const struct
    {
        const char* m_row;
        ETBooleanValue m_left;
        ETBooleanValue m_right;
        ETBooleanValue m_result;
        // 0 only where the left operand is TRUE. After UNKNOWN the right one must still be asked,
        // since a TRUE there wins: (NULL,'y') gives TRUE, whereas (NULL,'x') stays UNKNOWN.
        int m_rightEvaluations;
    } cases[] = {
        { "(2,'y')", ET_TRUE, ET_TRUE, ET_TRUE, 0 },          { "(2,'x')", ET_TRUE, ET_FALSE, ET_TRUE, 0 },
        { "(2,NULL)", ET_TRUE, ET_UNKNOWN, ET_TRUE, 0 },      { "(1,'y')", ET_FALSE, ET_TRUE, ET_TRUE, 1 },
        { "(1,'x')", ET_FALSE, ET_FALSE, ET_FALSE, 1 },       { "(1,NULL)", ET_FALSE, ET_UNKNOWN, ET_UNKNOWN, 1 },
        { "(NULL,'y')", ET_UNKNOWN, ET_TRUE, ET_TRUE, 1 },    { "(NULL,'x')", ET_UNKNOWN, ET_FALSE, ET_UNKNOWN, 1 },
        { "(NULL,NULL)", ET_UNKNOWN, ET_UNKNOWN, ET_UNKNOWN, 1 },
    };
    for (const auto& c : cases)
    {
        TestETBoolean* left = nullptr;
        TestETBoolean* right = nullptr;
        AutoPtr<ETBooleanExpr> leftOperand = NorOperand(c.m_left, "left", nullptr, &left);
        // A right operand that would fail is never reached after a left TRUE.
        TestETBoolean* failing = new TestETBoolean([c]() -> ETBoolean {
            if (ET_TRUE == c.m_left)
            {
                throw std::runtime_error("right operand reached");
            }
            return ETBoolean(c.m_right);
        });
        // Borrowed before ownership passes to the ETOr below, so that the evaluations can be
        // counted afterwards.
        right = failing;
        ETOr disjunction(std::move(leftOperand), AutoPtr<ETBooleanExpr>(failing));
        disjunction.Open();
        EXPECT_EQ(c.m_result, static_cast<ETBooleanValue>(disjunction.Evaluate())) << c.m_row;
        EXPECT_EQ(1, left->m_evaluations) << c.m_row;
        EXPECT_EQ(c.m_rightEvaluations, right->m_evaluations) << c.m_row;
    }
}

TEST_F(ETNotOrNullTest, OrKeepsTheBinaryLifecycleAndDeletesRightFirst)
{
    std::vector<std::string> journal;
    {
        TestETBoolean* left = nullptr;
        TestETBoolean* right = nullptr;
        AutoPtr<ETBooleanExpr> l = NorOperand(ET_FALSE, "left", &journal, &left);
        AutoPtr<ETBooleanExpr> r = NorOperand(ET_FALSE, "right", &journal, &right);
        ETOr disjunction(std::move(l), std::move(r));
        EXPECT_EQ(12, static_cast<int>(disjunction.GetNodeType()));
        EXPECT_EQ("ETOr", disjunction.GetLogString().GetAsUTF8());
        ASSERT_EQ(2u, disjunction.GetChildCount());
        EXPECT_EQ(left, disjunction.GetChild(0));
        EXPECT_EQ(right, disjunction.GetChild(1));
        ExpectInvalidArgumentAt([&] { disjunction.GetChild(2); }, NOR_BINARY_FILE);

        // The right operand journals its Open and then throws, so the entry is there although the
        // call failed; the left one, already open, has to be closed again by the node.
        right->m_throwOnOpen = true;
        EXPECT_THROW(disjunction.Open(), std::runtime_error);
        EXPECT_FALSE(left->IsOpen());
        EXPECT_EQ((std::vector<std::string>{ "left Open", "right Open", "left Close" }), journal);

        NorVisitRecorder visitor;
        disjunction.AcceptVisitor(&visitor);
        EXPECT_EQ((std::vector<std::string>{ "VisitOr" }), visitor.m_visited);
        ExpectAssertion([&] { disjunction.AcceptVisitor(nullptr); }, "in_visitor");
        // Drops the entries of the failed Open, so the check after the block sees only what
        // destruction writes: two deletions and no Close.
        journal.clear();
    }
    EXPECT_EQ((std::vector<std::string>{ "right deleted", "left deleted" }), journal);
}

// Under the flag an empty string counts as NULL; a fixed-length value never
// reads as empty, and a NULL row does not stick to the next one.
TEST_F(ETNotOrNullTest, IsNullIsNeverUnknownAndCountsEmptyOnlyUnderTheFlag)
{
    enum Operand
    {
        NOR_NULL,
        NOR_EMPTY,
        NOR_TEXT_A,
        NOR_INTEGER_0,
        // Starts as NULL and is turned into 'x' between two evaluations of the same node.
        NOR_NULL_THEN_X
    };
    const struct
    {
        Operand m_operand;
        bool m_emptyIsNull;
        // One expected answer for each evaluation, so two for NOR_NULL_THEN_X and one for the
        // others.
        std::vector<ETBooleanValue> m_results;
    } cases[] = {
        { NOR_NULL, false, { ET_TRUE } },          { NOR_NULL, true, { ET_TRUE } },
        { NOR_EMPTY, false, { ET_FALSE } },        { NOR_EMPTY, true, { ET_TRUE } },
        { NOR_TEXT_A, false, { ET_FALSE } },       { NOR_TEXT_A, true, { ET_FALSE } },
        { NOR_INTEGER_0, false, { ET_FALSE } },    { NOR_INTEGER_0, true, { ET_FALSE } },
        { NOR_NULL_THEN_X, false, { ET_TRUE, ET_FALSE } }, { NOR_NULL_THEN_X, true, { ET_TRUE, ET_FALSE } },
    };
    for (const auto& c : cases)
    {
        SharedPtr<TestETConstant> value;
        switch (c.m_operand)
        {
            case NOR_NULL:
            case NOR_NULL_THEN_X:
                value = TestETConstant::Null();
                break;
            case NOR_EMPTY:
                value = TestETConstant::Text("");
                break;
            case NOR_TEXT_A:
                value = TestETConstant::Text("a");
                break;
            case NOR_INTEGER_0:
                value = TestETConstant::Integer(0);
                break;
        }
        AutoPtr<SqlTypeMetadata> type = NorType((NOR_INTEGER_0 == c.m_operand) ? SQL_INTEGER : SQL_VARCHAR);
        // The reference count lives in the object, so a second SharedPtr made from the raw pointer
        // shares ownership with value instead of deleting it twice.
        ETNullPredicate isNull(*type, SharedPtr<ETValueExpr>(value.Get()), c.m_emptyIsNull);
        isNull.Open();
        std::vector<ETBooleanValue> results;
        results.push_back(isNull.Evaluate());
        if (NOR_NULL_THEN_X == c.m_operand)
        {
            // Changes the constant in place, so the predicate keeps the same operand and is not
            // reopened; the answer must go from TRUE to FALSE.
            value->TakeValueOf(*TestETConstant::Text("x"));
            results.push_back(isNull.Evaluate());
        }
        EXPECT_EQ(c.m_results, results) << c.m_operand << " flag " << c.m_emptyIsNull;
        // Every retrieval arrives with the NULL flag cleared.
        for (const auto& arrival : value->m_arrivals)
        {
            // For NOR_NULL_THEN_X this covers the second retrieval too, where a flag left over
            // from the first row would make 'x' look NULL.
            EXPECT_FALSE(arrival.first) << c.m_operand;
        }
    }
}

TEST_F(ETNotOrNullTest, IsNullForwardsItsLifecycleAndRefusesANullOperand)
{
    AutoPtr<SqlTypeMetadata> type = NorType(SQL_VARCHAR);
    SharedPtr<TestETConstant> value = TestETConstant::Text("a");
    {
        ETNullPredicate isNull(*type, SharedPtr<ETValueExpr>(value.Get()), false);
        EXPECT_EQ(11, static_cast<int>(isNull.GetNodeType()));
        EXPECT_EQ("ETNullPredicate", isNull.GetLogString().GetAsUTF8());
        ASSERT_EQ(1u, isNull.GetChildCount());
        EXPECT_EQ(value.Get(), isNull.GetChild(0));
        isNull.Open();
        EXPECT_TRUE(isNull.IsOpen());
        isNull.Reset();
        isNull.Close();
        // Counted after one Open, one Reset and one Close: Reset must neither reopen nor close the
        // operand.
        EXPECT_EQ(1, value->m_opens);
        EXPECT_EQ(1, value->m_closes);

        NorVisitRecorder visitor;
        isNull.AcceptVisitor(&visitor);
        EXPECT_EQ((std::vector<std::string>{ "VisitNullPredicate" }), visitor.m_visited);
        ExpectAssertion([&] { isNull.AcceptVisitor(nullptr); }, "in_visitor");
    }

    const int live = TestETConstant::Live();
    ExpectInvalidArgumentAt([&] { ETNullPredicate isNull(*type, SharedPtr<ETValueExpr>(), true); }, NOR_UNARY_FILE);
    EXPECT_EQ(live, TestETConstant::Live());
}
