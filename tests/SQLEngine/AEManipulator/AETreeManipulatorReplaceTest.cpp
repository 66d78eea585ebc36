/*
 * Tests how AETreeManipulator exchanges the condition or value held in a slot of a tree. MakeSlot
 * builds a tree for one kind of slot, with the condition in it and a picture of the tree;
 * FindAndReplaceFilter and AddNotAbove are run over every name in SLOTS and the result is compared
 * with the filled picture. ReplaceValueExpr is tested on a value list, where the first equivalent
 * element goes, and on LIKE, TOP and a searched CASE, where the exact node goes. Some refusals are
 * provoked by giving a node a parent link although that parent does not hold it.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    class AETreeManipulatorReplaceTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // One holder of a boolean slot: the tree, the condition in the slot
        // and the picture of the tree with X standing for that condition.
        struct Slot
        {
            const char* m_name;
            // Owns the nodes; m_condition points into this tree and is good until that condition
            // is replaced.
            AutoPtr<AENode> m_tree;
            AEBooleanExpr* m_condition;
            std::string m_picture;
        };

        // Expects one of the names in SLOTS. A call replaces m_a and m_b, so a slot from an
        // earlier call has to be gone by then, or its condition could read from deleted tables;
        // the loops below keep one slot per turn.
        Slot MakeSlot(const char* in_name)
        {
            // Columns a.* and b.* of the slots outside a relational tree
            // bind to these.
            m_a = Tab("a");
            m_b = Tab("b");
            const std::string name(in_name);
            Slot slot{ in_name, AutoPtr<AENode>(), nullptr, "" };
            if (("and-left" == name) || ("and-right" == name) || ("or" == name) || ("not" == name))
            {
                const bool isNot = ("not" == name);
                RelPtr a = Tab("a");
                RelPtr select = Select(std::move(a), Cond(isNot ? "NOT (a.id = 1)"
                                                                : ("or" == name) ? "(a.id = 1) OR (a.uid = 2)"
                                                                                 : "(a.id = 1) AND (a.uid = 2)"));
                AENode* parent = select->GetAsSelect()->GetSelectCond();
                // Child 0 is the left operand, or the single operand of a NOT; and-right alone
                // takes child 1. For and-right the condition is therefore a.uid = 2 and the
                // picture Select[(a.id = 1 AND X)](a).
                slot.m_condition = parent->GetChild(("and-right" == name) ? 1 : 0)->GetAsBooleanExpr();
                slot.m_picture = isNot ? "Select[NOT X](a)"
                                       : ("or" == name) ? "Select[(X OR a.uid = 2)](a)"
                                                        : ("and-left" == name) ? "Select[(X AND a.uid = 2)](a)"
                                                                               : "Select[(a.id = 1 AND X)](a)";
                slot.m_tree.Reset(select.Relinquish());
            }
            else if ("join" == name)
            {
                RelPtr a = Tab("a");
                RelPtr b = Tab("b");
                RelPtr join = Join(AE_LEFT_OUTER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id"));
                slot.m_condition = join->GetAsJoin()->GetJoinCond();
                slot.m_picture = "JoinL[X](a, b)";
                slot.m_tree.Reset(join.Relinquish());
            }
            else if ("select" == name)
            {
                RelPtr a = Tab("a");
                RelPtr select = Select(std::move(a), Cond("a.id = 1"));
                slot.m_condition = select->GetAsSelect()->GetSelectCond();
                slot.m_picture = "Select[X](a)";
                slot.m_tree.Reset(select.Relinquish());
            }
            else if ("when" == name)
            {
                AESearchedWhenClause* when = new AESearchedWhenClause(Cond("a.id = 1"), Val("2"));
                slot.m_tree.Reset(when);
                slot.m_condition = when->GetLeftOperand();
                slot.m_picture = "AESearchedWhenClause(X, 2)";
            }
            else if ("delete" == name)
            {
                AESearchedDelete* statement = new AESearchedDelete(Target(), Cond("a.id = 1"));
                slot.m_tree.Reset(statement);
                slot.m_condition = statement->GetRightOperand();
                slot.m_picture = "d";
            }
            else if (("update" == name) || ("upsert" == name))
            {
                AutoPtr<AESetClauseList> noAssignments(new AESetClauseList());
                // One arm of the conditional runs, so noAssignments is moved from once. The casts
                // give both arms the same type, which the two statement pointers lack by
                // themselves.
                AENode* statement = ("update" == name)
                                        ? static_cast<AENode*>(new AESearchedUpdate(Target(), std::move(noAssignments),
                                                                                    Cond("a.id = 1")))
                                        : static_cast<AENode*>(new AESearchedUpsert(Target(), std::move(noAssignments),
                                                                                    Cond("a.id = 1")));
                slot.m_tree.Reset(statement);
                // The condition follows the target and the set clauses as child 2. It is also the
                // last child, which SlotShape relies on.
                slot.m_condition = statement->GetChild(2)->GetAsBooleanExpr();
                slot.m_picture = "d";
            }
            else
            {
                // Reached for "value", and also for a name misspelt in SLOTS, which would then be
                // tested as a boolean value without notice.
                AEBooleanValueExpr* value = new AEBooleanValueExpr(Cond("a.id = 1"));
                slot.m_tree.Reset(value);
                slot.m_condition = value->GetChild(0)->GetAsBooleanExpr();
                slot.m_picture = "AEBooleanValueExpr(X)";
            }
            return slot;
        }

        // The picture with the condition's own picture for X.
        static std::string Expected(const std::string& in_picture, const std::string& in_x)
        {
            // The search is case-sensitive: in AEBooleanValueExpr(X) the x of Expr is passed over
            // and the X in brackets is filled. With a.small = 7, Select[NOT X](a) becomes
            // Select[NOT a.small = 7](a). A picture without an X comes back unchanged.
            const size_t x = in_picture.find('X');
            return (std::string::npos == x) ? in_picture : in_picture.substr(0, x) + in_x + in_picture.substr(x + 1);
        }

        // A DML target over the catalog's T.
        static AutoPtr<AETable> Target()
        {
            return AutoPtr<AETable>(new AETable(SharedPtr<RURExtResultSet>(
                Vireo::TestSqlEngine::MakeDataSourceTable("d", Vireo::TestSqlEngine::CatalogColumns("T")).Get())));
        }

        // Whether the slot is the condition of a DML statement, which is
        // pictured alone.
        static bool IsStatementSlot(const Slot& in_slot)
        {
            return in_slot.m_tree->IsStatement();
        }

        // The condition's picture read from its slot again.
        static std::string SlotShape(Slot& in_slot)
        {
            if (IsStatementSlot(in_slot))
            {
                AENode* statement = in_slot.m_tree.Get();
                // The last child is the condition in all three statements: child 2 of an update or
                // upsert, the right operand of a delete. It is read from the tree again, so it
                // shows what the slot holds now and not what m_condition pointed to.
                return Shape(statement->GetChild(statement->GetChildCount() - 1));
            }
            return Shape(in_slot.m_tree.Get());
        }

        // A new literal no tree holds yet: an unsigned integer, or a
        // character string when quoted.
        static AutoPtr<AEValueExpr> Fresh(const std::string& in_text)
        {
            // The input '#' gives the text # as a character string: the substring starts after the
            // first quote and is two characters shorter than the input. Text without a leading
            // quote goes in whole as an unsigned integer, with no check that it is a number.
            const bool quoted = ('\'' == in_text[0]);
            return AutoPtr<AEValueExpr>(new AELiteral(quoted ? PS_LITERAL_CHARSTR : PS_LITERAL_USINT,
                                                      EngineTestHelpers::W(quoted ? in_text.substr(1, in_text.size() - 2).c_str()
                                                                                  : in_text.c_str()),
                                                      false, true));
        }

        // Members, so that the tables outlive MakeSlot: the conditions of the when, DML and
        // boolean value slots read from them after it returns.
        RelPtr m_a;
        RelPtr m_b;
    };

    // A name added here needs its own branch in MakeSlot; "value" is the one served by the final
    // else.
    const char* const SLOTS[] = { "and-left", "and-right", "or",     "not",    "join", "select",
                                  "when",     "delete",    "update", "upsert", "value" };

    TEST_F(AETreeManipulatorReplaceTest, FindAndReplaceFilterFillsEverySlotKind)
    {
        for (const char* name : SLOTS)
        {
            SCOPED_TRACE(name);
            Slot slot = MakeSlot(name);
            // Read before the call, because m_condition is no longer part of the tree afterwards
            // and is not used again.
            const AENode* parent = slot.m_condition->GetParent();
            AETreeManipulator::FindAndReplaceFilter(slot.m_condition, Cond("a.small = 7"));
            if (IsStatementSlot(slot))
            {
                EXPECT_EQ("a.small = 7", SlotShape(slot));
                EXPECT_EQ(slot.m_tree.Get(), slot.m_tree->GetChild(slot.m_tree->GetChildCount() - 1)->GetParent());
                continue;
            }
            EXPECT_EQ(Expected(slot.m_picture, "a.small = 7"), SlotShape(slot));
            // The new condition names the slot's holder as its parent.
            AETreeWalker walker(slot.m_tree.Get());
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if ((AE_NT_BX_COMPARISON == node->GetNodeType()) && ("a.small = 7" == Shape(node)))
                {
                    EXPECT_EQ(parent, node->GetParent());
                }
            }
        }
    }

    TEST_F(AETreeManipulatorReplaceTest, AddNotAboveWrapsEverySlotButABooleanValue)
    {
        for (const char* name : SLOTS)
        {
            SCOPED_TRACE(name);
            Slot slot = MakeSlot(name);
            const std::string before = SlotShape(slot);
            const std::string condition = Shape(slot.m_condition);
            // FindAndReplaceFilter fills this slot but AddNotAbove refuses it, and the tree has to
            // come out as it went in.
            if (AE_NT_VX_BOOLEANVALUE == slot.m_tree->GetNodeType())
            {
                ExpectInvalidArgumentAt([&] { AETreeManipulator::AddNotAbove(slot.m_condition); }, MANIPULATOR_FILE);
                EXPECT_EQ(before, SlotShape(slot));
                continue;
            }
            // The same node stays in the tree with a new NOT between it and its old holder, so the
            // pointer remains good. An existing NOT is not cancelled out: the "not" slot ends as
            // Select[NOT NOT a.id = 1](a).
            AEBooleanExpr* negated = slot.m_condition;
            AETreeManipulator::AddNotAbove(negated);
            const std::string expected = IsStatementSlot(slot)
                                             ? "NOT " + condition
                                             : Expected(slot.m_picture, "NOT " + condition);
            EXPECT_EQ(expected, SlotShape(slot));
            EXPECT_EQ(AE_NT_BX_NOT, negated->GetParent()->GetNodeType());
        }
    }

    TEST_F(AETreeManipulatorReplaceTest, ABooleanWithoutAHandledParentIsRefused)
    {
        RelPtr c = Tab("c");
        RelPtr select = Select(std::move(c), Cond("c.id = 1"));
        CondPtr lonely = Cond("c.id = 2");
        ExpectAssertion([&] { AETreeManipulator::AddNotAbove(lonely.Get()); }, "parent");
        // A comparison's value list holds no condition.
        AEBooleanExpr* comparison = select->GetAsSelect()->GetSelectCond();
        // Sets the upward link alone; the comparison does not have this node as a child. The link
        // is enough to take both calls past the check for a missing parent and on to the parent's
        // kind.
        lonely->SetParent(comparison);
        ExpectInvalidArgumentAt([&] { AETreeManipulator::FindAndReplaceFilter(lonely.Get(), Cond("c.id = 3")); },
                                MANIPULATOR_FILE);
        ExpectInvalidArgumentAt([&] { AETreeManipulator::AddNotAbove(lonely.Get()); }, MANIPULATOR_FILE);
        lonely->SetParent(nullptr);
        EXPECT_EQ("Select[c.id = 1](c)", Shape(select.Get()));
    }

    TEST_F(AETreeManipulatorReplaceTest, AValueListExchangesTheFirstEquivalentElement)
    {
        RelPtr a = Tab("a");
        AutoPtr<AEValueList> list(new AEValueList());
        list->AddNode(Val("a.id"));
        list->AddNode(Val("a.uid"));
        list->AddNode(Val("a.id"));
        // Index 2 is the third element and the second a.id of the list. The call looks for an
        // equivalent element, meets index 0 first and puts 5 there; the node that was asked for
        // stays where it is.
        AEValueExpr* second = list->GetValueExpr(2);
        SharedPtr<AEValueExpr> old = AETreeManipulator::ReplaceValueExpr(second, Fresh("5"));
        EXPECT_EQ("5, a.uid, a.id", Shape(list.Get()));
        EXPECT_NE(second, old.Get());
        EXPECT_EQ("a.id", Shape(old.Get()));
        EXPECT_EQ(list.Get(), list->GetValueExpr(0)->GetParent());
    }

    TEST_F(AETreeManipulatorReplaceTest, OtherValueSlotsAreFoundByIdentity)
    {
        RelPtr a = Tab("a");
        // LIKE: operand, pattern and escape character.
        SharedPtr<AEValueExpr> operand = Val("a.name");
        SharedPtr<AEValueExpr> pattern = Val("'x%'");
        SharedPtr<AEValueExpr> escape = Val("'!'");
        // The locals share ownership with the predicate, so their pointers stay valid as search
        // keys and for comparison after a replacement.
        AutoPtr<AELikePredicate> like(new AELikePredicate(&m_engine.GetContext(), operand, pattern, escape));
        SharedPtr<AEValueExpr> old =
            AETreeManipulator::ReplaceValueExpr(escape.Get(), Fresh("'#'"));
        EXPECT_EQ(escape.Get(), old.Get());
        EXPECT_EQ("#", Shape(like->GetEscapeCharacter()));
        EXPECT_EQ("a.name LIKE x% ESCAPE #", Shape(like.Get()));
        AETreeManipulator::ReplaceValueExpr(pattern.Get(), Fresh("'y%'"));
        EXPECT_EQ("a.name LIKE y% ESCAPE #", Shape(like.Get()));
        EXPECT_EQ(like.Get(), like->GetRightOperand()->GetParent());

        // TOP: the row count and the skip count.
        SharedPtr<AEValueExpr> skip = Val("2");
        SharedPtr<AEValueExpr> top = Val("10");
        // The skip count comes before the row count in this constructor. A search that mixed up
        // the two slots would print 11 as the skip count.
        AutoPtr<AETop> topNode(new AETop(Tab("c"), skip, top));
        AETreeManipulator::ReplaceValueExpr(top.Get(), Fresh("11"));
        AETreeManipulator::ReplaceValueExpr(skip.Get(), Fresh("3"));
        EXPECT_EQ("11", Shape(topNode->GetTopValueExpr()));
        EXPECT_EQ("3", Shape(topNode->GetSkipValueExpr()));
        EXPECT_EQ(topNode.Get(), topNode->GetSkipValueExpr()->GetParent());

        // A searched CASE: the THEN value, and the ELSE value where there is one.
        SharedPtr<AEValueExpr> then = Val("1");
        SharedPtr<AEValueExpr> otherwise = Val("0");
        AutoPtr<AEValueList> whens(new AEValueList());
        // The THEN value hangs under the when clause and not under the CASE itself, so the two
        // replacements below go through different kinds of parent.
        whens->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(Cond("a.id = 1"), then)));
        SharedPtr<AEValueExpr> searchedCase(new AESearchedCase(std::move(whens), otherwise, m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler()));
        AETreeManipulator::ReplaceValueExpr(otherwise.Get(), Fresh("9"));
        AETreeManipulator::ReplaceValueExpr(then.Get(), Fresh("8"));
        EXPECT_EQ("9", Shape(searchedCase->GetAsSearchedCase()->GetElseClause()));
        // The old THEN value has left the tree but still names the when clause as its parent,
        // which is used here to reach the clause and read its new value.
        EXPECT_EQ("8", Shape(then->GetParent()->GetAsValueExpr()->GetAsSearchedWhenClause()->GetRightOperand()));
        // What was taken out stays alive for the caller.
        SharedPtr<AEValueExpr> nine = AETreeManipulator::ReplaceValueExpr(
            searchedCase->GetAsSearchedCase()->GetElseClause(), Fresh("0"));
        EXPECT_EQ("9", Shape(nine.Get()));
        AutoPtr<AEValueList> noElse(new AEValueList());
        SharedPtr<AEValueExpr> lonelyThen = Val("1");
        noElse->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(Cond("a.id = 2"), lonelyThen)));
        SharedPtr<AEValueExpr> withoutElse(new AESearchedCase(std::move(noElse), SharedPtr<AEValueExpr>(),
                                                                      m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler()));
        SharedPtr<AEValueExpr> stray = Val("4");
        // The CASE was built with an empty handle for ELSE and has no such slot. The value claims
        // the CASE as its parent without being in it, and the assertion on HasElseClause stops the
        // call.
        stray->SetParent(withoutElse.Get());
        ExpectAssertion([&] { AETreeManipulator::ReplaceValueExpr(stray.Get(), Fresh("5")); },
                        "parentAsSearchedCase->HasElseClause()");
    }

    TEST_F(AETreeManipulatorReplaceTest, AValueWithoutAHandledParentIsRefusedBeforeAnythingChanges)
    {
        RelPtr c = Tab("c");
        RelPtr select = Select(std::move(c), Cond("c.id = 1"));
        SharedPtr<AEValueExpr> stray = Val("4");
        // A relational parent other than TOP, a boolean one other than LIKE.
        for (AENode* parent : { static_cast<AENode*>(select.Get()),
                                static_cast<AENode*>(select->GetAsSelect()->GetSelectCond()) })
        {
            stray->SetParent(parent);
            ExpectInvalidOperationAt(
                [&] { AETreeManipulator::ReplaceValueExpr(stray.Get(), Fresh("5")); },
                "ReplaceValueExpr", MANIPULATOR_FILE);
        }
        // Clearing the link also sets up the last check, where a value without a parent fails an
        // assertion instead of raising the invalid operation.
        stray->SetParent(nullptr);
        EXPECT_EQ("Select[c.id = 1](c)", Shape(select.Get()));
        ExpectAssertion([&] { AETreeManipulator::ReplaceValueExpr(stray.Get(), Fresh("5")); },
                        "toReplaceParent");
    }
}
