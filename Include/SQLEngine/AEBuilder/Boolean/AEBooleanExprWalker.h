#ifndef VIREO_SQLENGINE_AEBOOLEANEXPRWALKER_H
#define VIREO_SQLENGINE_AEBOOLEANEXPRWALKER_H

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBinaryBooleanExpr;
    class AENode;
    class AEValueExpr;
    class AEValueList;

    // The walk over a built condition that the grouping pass and the
    // outer-reference pass share: connectives left then right, the value
    // operands of each predicate handed to the subclass in place (a LIKE
    // operand taken out and set back), sub-queries never entered. Any
    // other node goes to the subclass's DefaultVisit.
    class AEBooleanExprWalker : protected AENodeVisitor
    {
    public:
        ~AEBooleanExprWalker() override;

        // A null node fails the assertion.
        void Process(AENode* in_node);

    protected:
        // A null scope fails the assertion.
        explicit AEBooleanExprWalker(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        // The replacement of a single operand.
        virtual Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* in_valueExpr) = 0;

        // Rewrites the list's elements in place.
        virtual void ProcessValueList(AEValueList* in_valueList) = 0;

        void VisitAnd(AEAnd* in_node) override;
        void VisitComparison(AEComparison* in_node) override;
        void VisitExistsPredicate(AEExistsPredicate* in_node) override;
        void VisitInPredicate(AEInPredicate* in_node) override;
        void VisitLikePredicate(AELikePredicate* in_node) override;
        void VisitNot(AENot* in_node) override;
        void VisitNullPredicate(AENullPredicate* in_node) override;
        void VisitOr(AEOr* in_node) override;
        void VisitQuantifiedComparison(AEQuantifiedComparison* in_node) override;

        Support::SharedPtr<AEQueryScope> m_queryScope;

    private:
        AEBooleanExprWalker(const AEBooleanExprWalker&) = delete;
        AEBooleanExprWalker& operator=(const AEBooleanExprWalker&) = delete;

        void ProcessBinary(AEBinaryBooleanExpr* in_boolExpr);
    };
}
}

#endif
