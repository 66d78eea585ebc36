/*
 * Turns a condition's node kind into a yes or no from the filter handler. Passdown is the entry
 * point: the node's visit reaches one of the private overrides, which asks m_handler and leaves
 * the answer in m_result, since a visit returns void.
 */
#ifndef VIREO_SQLENGINE_RUREXTBOOLEANEXPRPASSDOWNVISITOR_H
#define VIREO_SQLENGINE_RUREXTBOOLEANEXPRPASSDOWNVISITOR_H

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class RURExtAbstractBooleanExprHandler;

    // Hands a condition to the filter handler's hook of its top node's
    // kind, without descending; another node kind raises
    // SEInvalidOperationException naming "DefaultVisit".
    class RURExtBooleanExprPassdownVisitor : private AENodeVisitor
    {
    public:
        explicit RURExtBooleanExprPassdownVisitor(RURExtAbstractBooleanExprHandler& in_handler);

        ~RURExtBooleanExprPassdownVisitor() override;

        // The hook's answer.
        bool Passdown(AEBooleanExpr* in_node);

    private:
        // The visitor base is private too, so callers outside the class can reach these overrides
        // only through Passdown.
        void VisitAnd(AEAnd* in_node) override;
        void VisitBooleanTrue(AEBooleanTrue* in_node) override;
        void VisitComparison(AEComparison* in_node) override;
        void VisitExistsPredicate(AEExistsPredicate* in_node) override;
        void VisitInPredicate(AEInPredicate* in_node) override;
        void VisitLikePredicate(AELikePredicate* in_node) override;
        void VisitNot(AENot* in_node) override;
        void VisitNullPredicate(AENullPredicate* in_node) override;
        void VisitOr(AEOr* in_node) override;
        void VisitQuantifiedComparison(AEQuantifiedComparison* in_node) override;

        // Held by reference, not owned: the handler must outlive the visitor.
        RURExtAbstractBooleanExprHandler& m_handler;
        // One slot shared by all visits, so each Passdown call overwrites the answer of the one
        // before.
        bool m_result;
    };
}
}

#endif
