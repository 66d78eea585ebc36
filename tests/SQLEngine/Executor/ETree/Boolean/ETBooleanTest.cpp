/*
 * Drives the AND node and the constant TRUE node directly, with scripted operands that count their
 * evaluations and write each open, close and deletion to a journal, so the tests can check the
 * order of calls as well as the answers. ScriptedConjunction hands both operands to the ETAnd and
 * keeps raw pointers to them for setting failures and reading counters. A journal belongs to the
 * test and must outlive the nodes, which still write to it when they are deleted. No SQL runs
 * here: the one corpus statement is only compared as text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETBoolean;
using Vireo::TestSqlEngine::TestStatementCorpus;

namespace
{
    // Where an error is expected to be raised: a bad child index or a null operand of an ETAnd is
    // reported from the binary base, not from ETAnd itself.
    const std::string BINARY_EXPR_FILE = "Executor/ETree/ETBinaryExprT";
    const std::string BOOLEAN_TRUE_FILE = "Executor/ETree/Boolean/ETBooleanTrue";

    // A scripted operand with a fixed answer, journalled under its name.
    AutoPtr<ETBooleanExpr> BooleanOperand(ETBoolean in_answer, const char* in_name,
                                          std::vector<std::string>* io_journal, TestETBoolean** out_node)
    {
        // The answer is captured by value, so the lambda stays valid after this function has
        // returned.
        TestETBoolean* node = new TestETBoolean([in_answer] { return in_answer; });
        node->m_name = in_name;
        // May be null: tests that look only at answers or structure pass no journal.
        node->m_journal = io_journal;
        *out_node = node;
        // The AutoPtr owns the node; the pointer left in out_node is a view that lasts only as
        // long as the owner keeps the node.
        return AutoPtr<ETBooleanExpr>(node);
    }

    // An AND over two scripted operands named "left" and "right", a
    // filter's when in_isFilter.
    struct ScriptedConjunction
    {
        ScriptedConjunction(ETBoolean in_left, ETBoolean in_right, std::vector<std::string>* io_journal,
                            bool in_isFilter = false)
        {
            AutoPtr<ETBooleanExpr> left = BooleanOperand(in_left, "left", io_journal, &m_left);
            AutoPtr<ETBooleanExpr> right = BooleanOperand(in_right, "right", io_journal, &m_right);
            // Both locals are empty after the moves, so the ETAnd alone deletes the operands.
            m_and = AutoPtr<ETAnd>(new ETAnd(std::move(left), std::move(right), in_isFilter));
        }

        // Not owned: both point to operands of m_and and dangle once it is destroyed.
        TestETBoolean* m_left = nullptr;
        TestETBoolean* m_right = nullptr;
        AutoPtr<ETAnd> m_and;
    };

    // Records which Visit method a node calls back, so a test sees that AcceptVisitor reached the
    // method for the node's own type, and only once.
    class ETBooleanVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitAnd(ETAnd*) override
        {
            m_visited.push_back("VisitAnd");
        }

        void VisitBooleanTrue(ETBooleanTrue*) override
        {
            m_visited.push_back("VisitBooleanTrue");
        }

        std::vector<std::string> m_visited;
    };
}

// TRUE and FALSE swap and UNKNOWN stays itself, so negating twice gives back the operand in all
// three cases.
TEST(ETBooleanTest, NegationIsThreeValuedAndRefusesOtherValues)
{
    const struct
    {
        ETBooleanValue m_operand;
        ETBooleanValue m_negated;
    } cases[] = { { ET_TRUE, ET_FALSE }, { ET_FALSE, ET_TRUE }, { ET_UNKNOWN, ET_UNKNOWN } };
    for (const auto& c : cases)
    {
        const ETBoolean operand(c.m_operand);
        EXPECT_EQ(c.m_negated, static_cast<ETBooleanValue>(!operand)) << c.m_operand;
        EXPECT_EQ(c.m_operand, static_cast<ETBooleanValue>(!!operand)) << c.m_operand;
        // The bare value negates the same way, not as the integer 0, 1, 2.
        EXPECT_EQ(c.m_negated, static_cast<ETBooleanValue>(!c.m_operand)) << c.m_operand;
    }
    // TRUE is 0, so a built-in ! on the bare value would go wrong: ET_UNKNOWN (2) would become 0,
    // which reads as ET_TRUE, while ET_TRUE would become 1 and look right by chance.
    EXPECT_EQ(0, static_cast<int>(ET_TRUE));
    EXPECT_EQ(1, static_cast<int>(ET_FALSE));
    EXPECT_EQ(2, static_cast<int>(ET_UNKNOWN));

    // Building an ETBoolean from a value outside the three raises nothing; the negation is what
    // asserts, naming both the value and the operator.
    const ETBoolean invalid(static_cast<ETBooleanValue>(7));
    ExpectAssertion([&] { !invalid; }, "Invalid enum value 7");
    ExpectAssertion([&] { !invalid; }, "operator!");
}

// Each row stands for one row of t under "SELECT a FROM t WHERE a > 1 AND
// b = 'y'" (a NULL a or b gives UNKNOWN). The AND of a value (under NOT, in
// a select list) skips its right operand only after FALSE; a filter's,
// whose row FALSE and UNKNOWN reject alike, after UNKNOWN too, answering
// UNKNOWN where the value's AND may answer FALSE.
TEST(ETBooleanTest, AndSkipsTheRightOperandAfterFalseAndInAFilterAfterUnknown)
{
    // Ties the table below to the corpus: if its first statement changes, the test stops here
    // instead of checking rows that no longer describe it.
    ASSERT_EQ(std::string("SELECT a FROM t WHERE a > 1 AND b = 'y'"), TestStatementCorpus::Conjunctions()[0].m_sql);
    const struct
    {
        const char* m_row;
        ETBooleanValue m_left;
        ETBooleanValue m_right;
        ETBooleanValue m_result;
        // 0 where the left operand already decides. For (NULL,'x') the value's AND evaluates the
        // right operand once and gets FALSE, while the filter's stops at UNKNOWN with 0
        // evaluations.
        int m_rightEvaluations;
        ETBooleanValue m_filterResult;
        int m_filterRightEvaluations;
    } cases[] = {
        { "(2,'y')", ET_TRUE, ET_TRUE, ET_TRUE, 1, ET_TRUE, 1 },
        { "(2,'x')", ET_TRUE, ET_FALSE, ET_FALSE, 1, ET_FALSE, 1 },
        { "(2,NULL)", ET_TRUE, ET_UNKNOWN, ET_UNKNOWN, 1, ET_UNKNOWN, 1 },
        { "(1,'y')", ET_FALSE, ET_TRUE, ET_FALSE, 0, ET_FALSE, 0 },
        { "(1,'x')", ET_FALSE, ET_FALSE, ET_FALSE, 0, ET_FALSE, 0 },
        { "(1,NULL)", ET_FALSE, ET_UNKNOWN, ET_FALSE, 0, ET_FALSE, 0 },
        { "(NULL,'y')", ET_UNKNOWN, ET_TRUE, ET_UNKNOWN, 1, ET_UNKNOWN, 0 },
        { "(NULL,'x')", ET_UNKNOWN, ET_FALSE, ET_FALSE, 1, ET_UNKNOWN, 0 },
        { "(NULL,NULL)", ET_UNKNOWN, ET_UNKNOWN, ET_UNKNOWN, 1, ET_UNKNOWN, 0 },
    };
    for (const auto& c : cases)
    {
        for (const bool isFilter : { false, true })
        {
            SCOPED_TRACE(std::string(c.m_row) + (isFilter ? " in a filter" : " as a value"));
            // New nodes for each pass, so the counts checked below come from a single Evaluate.
            ScriptedConjunction scripted(c.m_left, c.m_right, nullptr, isFilter);
            EXPECT_EQ(isFilter, scripted.m_and->IsFilter());
            scripted.m_and->Open();
            EXPECT_EQ(isFilter ? c.m_filterResult : c.m_result, static_cast<ETBooleanValue>(scripted.m_and->Evaluate()));
            // The left operand is evaluated once in both modes; only the right one can be skipped.
            EXPECT_EQ(1, scripted.m_left->m_evaluations);
            EXPECT_EQ(isFilter ? c.m_filterRightEvaluations : c.m_rightEvaluations, scripted.m_right->m_evaluations);
        }
    }
}

// Takes one AND through Close before Open, then Open, Reset, Close and deletion. Reset leaves no
// journal entry, so it is checked through the counters instead.
TEST(ETBooleanTest, AndOpensClosesAndResetsBothOperandsInOrder)
{
    std::vector<std::string> journal;
    {
        // The inner scope deletes the AND while the journal lives on, so the deletions can be read
        // afterwards.
        ScriptedConjunction scripted(ET_TRUE, ET_TRUE, &journal);
        ETAnd& conjunction = *scripted.m_and;
        TestETBoolean* left = scripted.m_left;
        TestETBoolean* right = scripted.m_right;
        EXPECT_FALSE(conjunction.IsOpen());

        // Not open: Close touches neither operand.
        conjunction.Close();
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(0, left->m_closes + right->m_closes);

        conjunction.Open();
        EXPECT_TRUE(conjunction.IsOpen());
        conjunction.Reset();
        EXPECT_EQ(1, left->m_resets);
        EXPECT_EQ(1, right->m_resets);
        conjunction.Close();
        EXPECT_FALSE(conjunction.IsOpen());
        EXPECT_EQ((std::vector<std::string>{ "left Open", "right Open", "left Close", "right Close" }), journal);

        // Half open (only the right operand): not open, so Close does nothing.
        journal.clear();
        right->Open();
        EXPECT_FALSE(conjunction.IsOpen());
        conjunction.Close();
        EXPECT_EQ((std::vector<std::string>{ "right Open" }), journal);
        // The right operand is still open when the scope ends; with the journal emptied here, the
        // last check also shows that deletion writes no Close entry.
        journal.clear();
    }
    // The node deletes its right operand first.
    EXPECT_EQ((std::vector<std::string>{ "right deleted", "left deleted" }), journal);
}

// The left operand has to be closed within the failing Open: the AND then counts as not open, so a
// later Close would touch neither operand and leave the left one open.
TEST(ETBooleanTest, AndWhoseRightOperandFailsToOpenClosesItsLeftOperandAndRethrows)
{
    std::vector<std::string> journal;
    ScriptedConjunction scripted(ET_TRUE, ET_TRUE, &journal);
    ETAnd& conjunction = *scripted.m_and;
    TestETBoolean* left = scripted.m_left;
    TestETBoolean* right = scripted.m_right;
    right->m_throwOnOpen = true;
    EXPECT_THROW(conjunction.Open(), std::runtime_error);
    EXPECT_FALSE(left->IsOpen());
    EXPECT_FALSE(conjunction.IsOpen());
    // The entry "right Open" marks the attempt, not a success, and an operand that failed to open
    // gets no Close.
    EXPECT_EQ((std::vector<std::string>{ "left Open", "right Open", "left Close" }), journal);

    // A left operand that fails propagates at once: the right one is not opened.
    journal.clear();
    // The left operand was closed again, so the same tree can serve for the opposite failure.
    right->m_throwOnOpen = false;
    left->m_throwOnOpen = true;
    EXPECT_THROW(conjunction.Open(), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{ "left Open" }), journal);
}

TEST(ETBooleanTest, AndNamesItselfAndItsChildren)
{
    ScriptedConjunction scripted(ET_TRUE, ET_TRUE, nullptr);
    ETAnd& conjunction = *scripted.m_and;
    TestETBoolean* left = scripted.m_left;
    TestETBoolean* right = scripted.m_right;
    EXPECT_EQ(ET_NT_AND, conjunction.GetNodeType());
    // Pins the number as well as the name, so a renumbering of the node types shows up here.
    EXPECT_EQ(1, static_cast<int>(conjunction.GetNodeType()));
    EXPECT_EQ("ETAnd", conjunction.GetLogString().GetAsUTF8());
    EXPECT_FALSE(conjunction.IsRelationalExpr());
    EXPECT_FALSE(conjunction.IsValueExpr());
    ASSERT_EQ(2u, conjunction.GetChildCount());
    // Child 0 is the left operand and child 1 the right, the same nodes the named getters return;
    // 2 is the first index out of range.
    EXPECT_EQ(left, conjunction.GetChild(0));
    EXPECT_EQ(right, conjunction.GetChild(1));
    EXPECT_EQ(left, conjunction.GetLeftOperand());
    EXPECT_EQ(right, conjunction.GetRightOperand());
    ExpectInvalidArgumentAt([&] { conjunction.GetChild(2); }, BINARY_EXPR_FILE);

    ETBooleanVisitRecorder visitor;
    conjunction.AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "VisitAnd" }), visitor.m_visited);
    ExpectAssertion([&] { conjunction.AcceptVisitor(nullptr); }, "in_visitor");
}

// Run under the sanitizers too: a leak or double delete fails there.
TEST(ETBooleanTest, AndWithANullOperandRaisesAndDeletesTheOther)
{
    for (const bool leftIsNull : { true, false })
    {
        std::vector<std::string> journal;
        TestETBoolean* given = nullptr;
        AutoPtr<ETBooleanExpr> operand = BooleanOperand(ET_TRUE, "given", &journal, &given);
        AutoPtr<ETBooleanExpr> none;
        // The constructor throws, so no ETAnd destructor runs; the operand must still be deleted,
        // because its ownership had already moved in.
        ExpectInvalidArgumentAt(
            [&] {
                if (leftIsNull)
                {
                    ETAnd conjunction(std::move(none), std::move(operand));
                }
                else
                {
                    ETAnd conjunction(std::move(operand), std::move(none));
                }
            },
            BINARY_EXPR_FILE);
        // The move empties the caller's pointer even though construction failed, so the operand
        // can't be used again.
        EXPECT_TRUE(operand.IsNull());
        EXPECT_EQ((std::vector<std::string>{ "given deleted" }), journal) << leftIsNull;
    }
}

// Open, Reset and Close don't change the constant: it is open from construction and still answers
// TRUE after Close.
TEST(ETBooleanTest, BooleanTrueIsAlwaysOpenAndTrueAndHasNoChildren)
{
    ETBooleanTrue always;
    EXPECT_TRUE(always.IsOpen());
    EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(always.Evaluate()));
    always.Open();
    always.Reset();
    always.Close();
    EXPECT_TRUE(always.IsOpen());
    EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(always.Evaluate()));

    EXPECT_EQ(ET_NT_BOOLEAN_TRUE, always.GetNodeType());
    EXPECT_EQ(3, static_cast<int>(always.GetNodeType()));
    EXPECT_EQ("ETBooleanTrue", always.GetLogString().GetAsUTF8());
    EXPECT_EQ(0u, always.GetChildCount());
    // Without children even index 0 is refused, and as an invalid operation, where ETAnd reports
    // an invalid argument.
    for (const vireo_uint32 index : { 0u, 1u })
    {
        ExpectInvalidOperationAt([&] { always.GetChild(index); }, "GetChild", BOOLEAN_TRUE_FILE);
    }

    ETBooleanVisitRecorder visitor;
    always.AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "VisitBooleanTrue" }), visitor.m_visited);
    ExpectAssertion([&] { always.AcceptVisitor(nullptr); }, "in_visitor");
}
