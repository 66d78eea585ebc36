/*
 * Rewrites a boolean tree in place so that NOT moves down towards the predicates it negates. Two
 * visitors run over the same root: the first collapses stacked NOTs, the second hands the operand
 * of a NOT to a negating visitor, which swaps AND with OR, flips comparisons, or puts a new NOT
 * above what it has no rule for. The push-down and the negating visitor call each other, because a
 * negated NOT leaves an expression that must be walked but no longer negated. Nodes are replaced
 * and destroyed during the walk, so pointers to visited nodes go stale.
 */
#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"

#include <utility>

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const DEMORGAN_SOURCE = "AEManipulator/AEDeMorgansProcessor";

    // Visits the children of a node in index order; a child replaced while
    // it is visited is read again from its slot only for the next index.
    void DeMorganVisitChildren(AENode* in_node, AENodeVisitor& in_visitor)
    {
        // Read once: a visitor may exchange the node in a slot, but it must not change the number
        // of slots.
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENode* child = in_node->GetChild(i);
            if (nullptr != child)
            {
                child->AcceptVisitor(in_visitor);
            }
        }
    }

    // The NOT's operand put where the NOT stands; the NOT is destroyed.
    AEBooleanExpr* DeMorganLiftOperand(AENot* in_not)
    {
        AutoPtr<AEBooleanExpr> operand = in_not->TakeOperand();
        // Kept as a plain pointer because the move below empties the handle. The tree owns the
        // node afterwards, so callers may visit it but not delete it.
        AEBooleanExpr* lifted = operand.Get();
        AETreeManipulator::FindAndReplaceFilter(in_not, std::move(operand));
        return lifted;
    }

    // First pass: runs of NOTs shrink to one or none.
    class AEDupNotVisitor : public AENodeVisitor
    {
    public:
        ~AEDupNotVisitor() override
        {
        }

        void VisitNot(AENot* in_node) override
        {
            AEBooleanExpr* operand = in_node->GetOperand();
            if (AE_NT_BX_NOT != operand->GetNodeType())
            {
                operand->AcceptVisitor(*this);
                return;
            }
            // Two NOTs go at once: the inner one, now without operand, still hangs under in_node
            // and goes with it. For NOT NOT NOT x the survivor is NOT x, whose own visit finds no
            // further NOT and walks on into x.
            AutoPtr<AEBooleanExpr> inner = operand->GetAsNot()->TakeOperand();
            AEBooleanExpr* survivor = inner.Get();
            AETreeManipulator::FindAndReplaceFilter(in_node, std::move(inner));
            survivor->AcceptVisitor(*this);
        }

        void DefaultVisit(AENode* in_node) override
        {
            DeMorganVisitChildren(in_node, *this);
        }
    };

    // Declared ahead because the negating visitor holds a pointer to it; the one method that uses
    // the pointer is defined after both classes.
    class AEDeMorgansVisitor;

    // Negates the expression it visits in place.
    class AENegateVisitor : public AENodeVisitor
    {
    public:
        explicit AENegateVisitor(AEDeMorgansVisitor* in_pushDown) : m_pushDown(in_pushDown)
        {
        }

        ~AENegateVisitor() override
        {
        }

        void VisitAnd(AEAnd* in_node) override
        {
            NegateBinary<AEOr>(in_node);
        }

        void VisitComparison(AEComparison* in_node) override
        {
            // Floating-point values may be NaN, for which x < y and x >= y are both false, so NOT
            // (x < y) cannot be written as x >= y. Such comparisons keep an explicit NOT; without
            // metadata the comparison is flipped.
            const Support::SqlTypeMetadata* type = in_node->GetMetadata();
            if ((nullptr != type) && type->IsApproximateNumericType())
            {
                AETreeManipulator::AddNotAbove(in_node);
                return;
            }
            in_node->Negate();
        }

        void VisitNot(AENot* in_node) override;

        void VisitOr(AEOr* in_node) override
        {
            NegateBinary<AEAnd>(in_node);
        }

        // Other predicates get a NOT directly above them and are not entered. Under a NOT this
        // briefly gives NOT NOT p, until the push-down lifts the inner NOT into the place of the
        // outer.
        void DefaultVisit(AENode* in_node) override
        {
            if (!in_node->IsBooleanExpr())
            {
                SE_THROW_INVALID_ARG(DEMORGAN_SOURCE);
            }
            AETreeManipulator::AddNotAbove(in_node->GetAsBooleanExpr());
        }

    private:
        // x AND y becomes (NOT x) OR (NOT y), and the other way round.
        template <typename Opposite>
        void NegateBinary(AEBinaryBooleanExpr* in_node)
        {
            // The operands are negated while still attached, since a visit may put a different
            // node into the slot. Taking them first would leave the replacements without a parent
            // to go into.
            in_node->GetLeftOperand()->AcceptVisitor(*this);
            in_node->GetRightOperand()->AcceptVisitor(*this);
            AutoPtr<AEBooleanExpr> left = in_node->TakeLeftOperand();
            AutoPtr<AEBooleanExpr> right = in_node->TakeRightOperand();
            AETreeManipulator::FindAndReplaceFilter(
                in_node, AutoPtr<AEBooleanExpr>(new Opposite(std::move(left), std::move(right))));
        }

        AEDeMorgansVisitor* m_pushDown;
    };

    // Second pass: every NOT is absorbed by what it negates.
    class AEDeMorgansVisitor : public AENodeVisitor
    {
    public:
        // Only the address is stored here. A copy of this visitor would have a negating part that
        // still points at the source object, so it must not be copied.
        AEDeMorgansVisitor() : m_negate(this)
        {
        }

        ~AEDeMorgansVisitor() override
        {
        }

        void VisitAnd(AEAnd* in_node) override
        {
            VisitBinary(in_node);
        }

        void VisitNot(AENot* in_node) override
        {
            // The operand is read again by the lift, as negating may have replaced it. NOT (p AND
            // NOT q): p gets a NOT, NOT q becomes q, the AND becomes (NOT p) OR q, and that OR
            // takes the place of the outer NOT.
            in_node->GetOperand()->AcceptVisitor(m_negate);
            DeMorganLiftOperand(in_node);
        }

        void VisitOr(AEOr* in_node) override
        {
            VisitBinary(in_node);
        }

        void DefaultVisit(AENode* in_node) override
        {
            DeMorganVisitChildren(in_node, *this);
        }

    private:
        void VisitBinary(AEBinaryBooleanExpr* in_node)
        {
            in_node->GetRightOperand()->AcceptVisitor(*this);
            in_node->GetLeftOperand()->AcceptVisitor(*this);
        }

        AENegateVisitor m_negate;
    };

    // NOT NOT x negated is x, in which the push-down goes on.
    void AENegateVisitor::VisitNot(AENot* in_node)
    {
        // Continues with the push-down visitor, not with this one: x must keep its meaning, yet
        // may hold further NOTs deeper down.
        DeMorganLiftOperand(in_node)->AcceptVisitor(*m_pushDown);
    }
}

    void AEDeMorgansProcessor::apply(RURExtDataEngineContext& in_context, AENode* io_node)
    {
        (void)in_context;
        // Runs first so that the second pass meets no NOT directly under another. io_node is used
        // again afterwards, so it must not itself be a NOT, which either pass could replace and
        // destroy.
        AEDupNotVisitor dupNot;
        io_node->AcceptVisitor(dupNot);
        AEDeMorgansVisitor deMorgans;
        io_node->AcceptVisitor(deMorgans);
    }
}
}
