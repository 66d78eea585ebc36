/*
 * Checks how tree nodes hold their operands, then how the EXISTS predicate drives its subquery.
 * Small probe classes supply the overrides that the holder bases leave open, so null refusal,
 * child access and lifecycle can be tested on the bases themselves. A node takes over an operand
 * given by AutoPtr and shares one given by SharedPtr; the tests keep raw pointers or a counted
 * value to look at afterwards, and a raw pointer to an owned operand is good only while its node
 * lives. The EXISTS tests read the counters and recorded contexts of a relation made by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <sql.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURCursorType.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETUnaryBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::NullCell;
using Vireo::TestSqlEngine::RowTablePtr;
using Vireo::TestSqlEngine::TestETBoolean;
using Vireo::TestSqlEngine::TestRowTable;
using Vireo::TestSqlEngine::TestSubqueryRelation;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    // The file each refusal is expected to report. It is the holder template's and not the derived
    // node's, so ETExistsPredicate and UnaryBooleanProbe share the first one.
    const std::string EXISTS_UNARY_FILE = "Executor/ETree/ETUnaryExprT";
    const std::string EXISTS_BINARY_FILE = "Executor/ETree/ETBinaryExprT";

    // A value operand whose references a test can count.
    class HolderCountedValue : public ETValueExpr
    {
    public:
        // The count sits in the object itself, so a second SharedPtr made from value.Get() joins
        // the same count instead of starting its own.
        vireo_size_t RefCount() const
        {
            return m_refCount;
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_LITERAL;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"HolderCountedValue");
        }

        void Open() override
        {
        }

        void Close() override
        {
        }

        bool IsOpen() const override
        {
            return true;
        }

        // Throws so that a holder reading its operand while it is constructed or asked for a child
        // would fail the test.
        bool RetrieveData(DataRequest&) override
        {
            throw std::logic_error("a holder test retrieves nothing");
        }
    };

    // The least node over one of the holder instances.
    template <typename Holders>
    class HolderProbeT : public Holders
    {
    public:
        // One constructor serves the one-operand and two-operand holders. Forwarding matters: an
        // AutoPtr has to arrive as a move, while a SharedPtr passed as an lvalue is copied and the
        // caller keeps its reference.
        template <typename... Operands>
        explicit HolderProbeT(Operands&&... in_operands) : Holders(std::forward<Operands>(in_operands)...)
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        // The same type for unary and binary probes; the tests tell them apart by their operands,
        // not by this value.
        ETNodeType GetNodeType() const override
        {
            return ET_NT_NOT;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"HolderProbe");
        }

        void Close() override
        {
        }

        bool IsOpen() const override
        {
            return false;
        }

        void Open() override
        {
        }

        ETBoolean Evaluate() override
        {
            return ET_UNKNOWN;
        }
    };

    // NOT's place: the lifecycle is ETUnaryBooleanExpr's own.
    class UnaryBooleanProbe : public ETUnaryBooleanExpr
    {
    public:
        explicit UnaryBooleanProbe(AutoPtr<ETBooleanExpr> in_operand) : ETUnaryBooleanExpr(std::move(in_operand))
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_NOT;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"UnaryBooleanProbe");
        }

        ETBoolean Evaluate() override
        {
            // Negates the operand, so a FALSE operand must give TRUE; that shows the operand was
            // really asked.
            return !GetOperand()->Evaluate();
        }
    };

    // The trailing template arguments choose how each operand is held: here one counted value,
    // next a counted left with an owned list, and last two counted values. ETAnd covers the pair
    // of owned conditions.
    typedef HolderProbeT<ETUnaryExprT<ETBooleanExpr, ETValueExpr, SharedPtr<ETValueExpr>>> ValueUnaryProbe;
    typedef HolderProbeT<ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueList, SharedPtr<ETValueExpr>,
                                       AutoPtr<ETValueList>>>
        ValueListProbe;
    typedef HolderProbeT<ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, SharedPtr<ETValueExpr>,
                                       SharedPtr<ETValueExpr>>>
        ValuePairProbe;

    class ExistsVisitRecorder : public ETNodeVisitor
    {
    public:
        // Nothing else adds to m_visited, so a node that dispatched to another visit method would
        // leave it empty.
        void VisitExistsPredicate(ETExistsPredicate* in_node) override
        {
            m_visited.push_back(in_node);
        }

        std::vector<ETNode*> m_visited;
    };

    // Adds nothing, because the flag kept by the base, set with SetCacheInvalid and read with
    // IsCacheInvalid, is what the test looks at.
    class ExistsListener : public ETCacheInvalidationListener
    {
    };

    // The caller must take ownership of the returned condition. The condition keeps the journal's
    // address and writes its name and "deleted" there when it goes, so the journal has to outlive
    // it.
    TestETBoolean* JournaledCondition(const std::string& in_name, std::vector<std::string>& io_journal)
    {
        TestETBoolean* condition = new TestETBoolean([] { return ET_TRUE; });
        condition->m_name = in_name;
        condition->m_journal = &io_journal;
        return condition;
    }

    class ETExistsPredicateTest : public ::testing::Test
    {
    protected:
        // A one-column relation over the rows, each a single INTEGER cell.
        TestSubqueryRelation* Subquery(const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_rows)
        {
            // Each call replaces m_table, so a test that reads the table's calls must do so before
            // it asks for another subquery.
            m_table = RowTablePtr(new TestRowTable("s", { TypedColumn("c", SQL_INTEGER) }, in_rows, false));
            // Returned raw for the caller to wrap in an AutoPtr; the pointer can then still be
            // used to inspect the relation inside the node.
            return new TestSubqueryRelation(m_table, 0);
        }

        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RowTablePtr m_table;
    };
}

// Each instance of the holders refuses a null operand after storing what it
// was given: the owned operand is deleted once, the counted one keeps the
// count it had.
TEST_F(ETExistsPredicateTest, EachHolderInstanceRefusesANullOperandAndFreesTheOther)
{
    // The extra parentheses are needed: without them the statement would declare a function named
    // node, construct nothing and raise no error.
    ExpectInvalidArgumentAt([] { ETExistsPredicate node((AutoPtr<ETRelationalExpr>())); }, EXISTS_UNARY_FILE);
    ExpectInvalidArgumentAt([] { UnaryBooleanProbe node((AutoPtr<ETBooleanExpr>())); }, EXISTS_UNARY_FILE);
    ExpectInvalidArgumentAt([] { ValueUnaryProbe node((SharedPtr<ETValueExpr>())); }, EXISTS_UNARY_FILE);

    SharedPtr<HolderCountedValue> value(new HolderCountedValue());
    ASSERT_EQ(1u, value->RefCount());
    {
        SCOPED_TRACE("IN (value list): null left, owned list");
        AutoPtr<ETValueList> list(new ETValueList());
        // The list's item is a second reference to value, which makes the list's deletion visible
        // as a drop from 2 to 1.
        list->AddNode(SharedPtr<ETValueExpr>(value.Get()));
        ASSERT_EQ(2u, value->RefCount());
        ExpectInvalidArgumentAt([&] { ValueListProbe node(SharedPtr<ETValueExpr>(), std::move(list)); },
                                EXISTS_BINARY_FILE);
        EXPECT_EQ(1u, value->RefCount()) << "the list went, releasing its item";
    }
    {
        SCOPED_TRACE("IN (value list): counted left, null list");
        // value and left are the two references; the node's copy would be a third and has to be
        // gone again after the refusal.
        SharedPtr<ETValueExpr> left(value.Get());
        ExpectInvalidArgumentAt([&] { ValueListProbe node(left, AutoPtr<ETValueList>()); }, EXISTS_BINARY_FILE);
        EXPECT_EQ(2u, value->RefCount()) << "only the test's two references";
    }
    // Both sides are tried because the refusal must release a good operand whether it is the first
    // or the second one stored.
    for (bool leftIsNull : { true, false })
    {
        SCOPED_TRACE(leftIsNull ? "two values: null left" : "two values: null right");
        SharedPtr<ETValueExpr> given(value.Get());
        SharedPtr<ETValueExpr> none;
        // The conditional yields an lvalue, so the node gets a copy and given keeps its reference:
        // value plus given is 2.
        ExpectInvalidArgumentAt([&] { ValuePairProbe node(leftIsNull ? none : given, leftIsNull ? given : none); },
                                EXISTS_BINARY_FILE);
        EXPECT_EQ(2u, value->RefCount());
    }
    for (bool leftIsNull : { true, false })
    {
        SCOPED_TRACE(leftIsNull ? "two conditions: null left" : "two conditions: null right");
        std::vector<std::string> journal;
        AutoPtr<ETBooleanExpr> given(JournaledCondition("given", journal));
        ExpectInvalidArgumentAt(
            [&] {
                // Written as two branches because given has to be moved into a different position
                // each time.
                if (leftIsNull)
                {
                    ETAnd node(AutoPtr<ETBooleanExpr>(), std::move(given));
                }
                else
                {
                    ETAnd node(std::move(given), AutoPtr<ETBooleanExpr>());
                }
            },
            EXISTS_BINARY_FILE);
        // One entry is the whole expectation: an empty journal would mean the condition was not
        // freed, two entries that it was freed twice. given was emptied by the move and adds
        // nothing itself.
        EXPECT_EQ((std::vector<std::string>{ "given deleted" }), journal);
    }
    EXPECT_EQ(1u, value->RefCount());
}

// One operand is child 0; two are children 0 and 1; any other index is
// refused with the template's file.
TEST_F(ETExistsPredicateTest, ChildAccessStopsAtTheOperandCount)
{
    SharedPtr<HolderCountedValue> value(new HolderCountedValue());
    TestSubqueryRelation* subquery = Subquery({});
    ETExistsPredicate exists((AutoPtr<ETRelationalExpr>(subquery)));
    TestETBoolean* operand = new TestETBoolean([] { return ET_TRUE; });
    UnaryBooleanProbe unary((AutoPtr<ETBooleanExpr>(operand)));
    ValueUnaryProbe valueUnary((SharedPtr<ETValueExpr>(value.Get())));
    // Pairs of a node and the child it must return, both as ETNode pointers so that one loop can
    // compare identity across unrelated operand types.
    const std::vector<std::pair<ETNode*, ETNode*>> unaries = { { &exists, subquery },
                                                               { &unary, operand },
                                                               { &valueUnary, value.Get() } };
    for (const std::pair<ETNode*, ETNode*>& node : unaries)
    {
        SCOPED_TRACE(node.first->GetLogString().GetAsUTF8());
        EXPECT_EQ(1u, node.first->GetChildCount());
        EXPECT_EQ(node.second, node.first->GetChild(0));
        ExpectInvalidArgumentAt([&] { node.first->GetChild(1); }, EXISTS_UNARY_FILE);
    }

    AutoPtr<ETValueList> list(new ETValueList());
    // Taken before the move below, after which list no longer holds the pointer.
    ETValueList* listSeen = list.Get();
    ValueListProbe inList(SharedPtr<ETValueExpr>(value.Get()), std::move(list));
    SharedPtr<HolderCountedValue> other(new HolderCountedValue());
    ValuePairProbe pair((SharedPtr<ETValueExpr>(value.Get())), SharedPtr<ETValueExpr>(other.Get()));
    TestETBoolean* left = new TestETBoolean([] { return ET_TRUE; });
    TestETBoolean* right = new TestETBoolean([] { return ET_TRUE; });
    ETAnd conjunction((AutoPtr<ETBooleanExpr>(left)), AutoPtr<ETBooleanExpr>(right));
    // Element 0 is the node, elements 1 and 2 are its expected left and right children.
    const std::vector<std::vector<ETNode*>> binaries = { { &inList, value.Get(), listSeen },
                                                         { &pair, value.Get(), other.Get() },
                                                         { &conjunction, left, right } };
    for (const std::vector<ETNode*>& node : binaries)
    {
        SCOPED_TRACE(node[0]->GetLogString().GetAsUTF8());
        EXPECT_EQ(2u, node[0]->GetChildCount());
        EXPECT_EQ(node[1], node[0]->GetChild(0));
        EXPECT_EQ(node[2], node[0]->GetChild(1));
        ExpectInvalidArgumentAt([&] { node[0]->GetChild(2); }, EXISTS_BINARY_FILE);
    }
}

// The unary boolean base is exactly as open as its operand.
TEST_F(ETExistsPredicateTest, TheUnaryBooleanBaseForwardsItsLifecycleToItsOperand)
{
    TestETBoolean* operand = new TestETBoolean([] { return ET_FALSE; });
    UnaryBooleanProbe node((AutoPtr<ETBooleanExpr>(operand)));
    EXPECT_FALSE(node.IsOpen());
    node.Open();
    EXPECT_EQ(1, operand->m_opens);
    EXPECT_TRUE(node.IsOpen());
    // The cast turns the ETBoolean result into its plain enum value for the comparison. The
    // operand answers FALSE, so its negation is TRUE.
    EXPECT_EQ(ET_TRUE, static_cast<ETBooleanValue>(node.Evaluate()));
    node.Reset();
    EXPECT_EQ(1, operand->m_resets);
    node.Close();
    EXPECT_EQ(1, operand->m_closes);
    EXPECT_FALSE(node.IsOpen());
}

// SELECT a FROM t WHERE EXISTS (SELECT c FROM u WHERE c IS NULL), its
// subquery with no row and with one all-NULL row: each evaluation rewinds
// the subquery and moves it once (offset 1, which a next move ignores), and
// reads no column.
TEST_F(ETExistsPredicateTest, ExistsIsTrueExactlyWhenTheRewoundSubqueryHasARow)
{
    // The second case has a row whose single cell is NULL and must still be TRUE: a row counts by
    // being there, whatever it holds.
    const struct
    {
        const char* m_name;
        std::vector<std::vector<Vireo::TestSqlEngine::TestCell>> m_rows;
        ETBooleanValue m_expected;
    } cases[] = { { "no row", {}, ET_FALSE }, { "one all-NULL row", { { NullCell() } }, ET_TRUE } };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        // A new subquery for each case, so its counters do not carry over from the case before.
        TestSubqueryRelation* subquery = Subquery(row.m_rows);
        ETExistsPredicate exists((AutoPtr<ETRelationalExpr>(subquery)));
        exists.Open();
        ASSERT_EQ(1u, subquery->m_openContexts.size());
        const ETRelationalExpr::Context& context = subquery->m_openContexts[0];
        EXPECT_EQ(Vireo::RUR::RUR_FORWARD_ONLY, context.GetCursorType());
        ASSERT_TRUE(context.HasRowLimit());
        // One row is enough to decide EXISTS, so the subquery is opened with a limit of 1.
        EXPECT_EQ(1u, context.GetRowLimit());
        EXPECT_TRUE(exists.IsOpen());
        // Taken after Open so that resets made while opening do not matter; the checks below count
        // from here.
        const vireo_uint32 resetsAtOpen = subquery->m_resets;
        // The second pass shows that the rewind works: without it, the one-row subquery would
        // already be past its row and the answer would turn FALSE.
        for (vireo_uint32 i = 1; i <= 2; ++i)
        {
            EXPECT_EQ(row.m_expected, static_cast<ETBooleanValue>(exists.Evaluate()));
            EXPECT_EQ(resetsAtOpen + i, subquery->m_resets);
            EXPECT_EQ(i, subquery->m_moves);
        }
        for (const std::string& call : m_table->m_calls)
        {
            EXPECT_EQ(std::string::npos, call.find("RetrieveData")) << call;
        }
        exists.Reset();
        // Two evaluations made two resets and the explicit Reset makes the third.
        EXPECT_EQ(resetsAtOpen + 3, subquery->m_resets);
        exists.Close();
        EXPECT_EQ(1u, subquery->m_closes);
        EXPECT_FALSE(exists.IsOpen());
    }
}

// A listener on the subquery learns of every evaluation's move, also of
// one that found no row.
TEST_F(ETExistsPredicateTest, AListenerOnTheSubqueryIsSetByAnEvaluationThatFoundNoRow)
{
    TestSubqueryRelation* subquery = Subquery({});
    ETExistsPredicate exists((AutoPtr<ETRelationalExpr>(subquery)));
    ExistsListener listener;
    subquery->RegisterCacheInvalidationListener(&listener);
    exists.Open();
    // Cleared after Open, so that the flag seen below can come only from the evaluation.
    listener.SetCacheInvalid(false);
    EXPECT_EQ(ET_FALSE, static_cast<ETBooleanValue>(exists.Evaluate()));
    EXPECT_TRUE(listener.IsCacheInvalid());
    exists.Close();
}

// Pins the node's number, its log name and its visitor dispatch, then the assertion raised for a
// null visitor. Renumbering the node types would fail the first check.
TEST_F(ETExistsPredicateTest, ExistsIsNodeSixAndVisitsAsItself)
{
    ETExistsPredicate exists((AutoPtr<ETRelationalExpr>(Subquery({}))));
    EXPECT_EQ(6, static_cast<int>(exists.GetNodeType()));
    EXPECT_EQ("ETExistsPredicate", exists.GetLogString().GetAsUTF8());
    EXPECT_FALSE(exists.IsRelationalExpr());
    EXPECT_FALSE(exists.IsValueExpr());
    ExistsVisitRecorder visitor;
    exists.AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<ETNode*>{ &exists }), visitor.m_visited);
    try
    {
        exists.AcceptVisitor(nullptr);
        ADD_FAILURE() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        const std::string text = e.what();
        // The message is checked at both ends, the site at the start and the failed condition at
        // the end; what stands between them is left open.
        const std::string site = "Assertion Failed at AcceptVisitor:Executor/ETree/Boolean/ETExistsPredicate:";
        EXPECT_EQ(0u, text.find(site)) << text;
        EXPECT_EQ(": in_visitor", text.substr(text.size() - std::string(": in_visitor").size())) << text;
    }
}
