#ifndef VIREO_SQLENGINE_AEVALUEEXPRREWRITER_H
#define VIREO_SQLENGINE_AEVALUEEXPRREWRITER_H

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AEUnaryValueExpr;
    class AEValueList;

    // The walk shared by the composer and the outer-reference processor: a
    // composite expression is first tried whole against grouping
    // expressions, otherwise its operands are rewritten left to right in
    // place (taken out after their rewrite and set back); literals,
    // parameters, nulls and scalar sub-queries stay. Columns, aggregates,
    // proxy columns and boolean values, and which boolean twin takes a
    // condition, are the subclass's rules. Each visit sets the result once.
    class AEValueExprRewriter : protected AENodeVisitor
    {
    public:
        ~AEValueExprRewriter() override;

    protected:
        // A null scope fails the assertion.
        explicit AEValueExprRewriter(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        // One visit; the node's rewritten form.
        Support::SharedPtr<AEValueExpr> Rewrite(AENode* in_node);

        // A new rewriter of the same kind over the same scope, for an
        // operand.
        virtual Support::SharedPtr<AEValueExpr> RewriteOperand(AEValueExpr& in_operand) = 0;

        // Whether the whole expression became a grouping proxy (the result
        // is then set).
        virtual bool CreateEquivalent(AEValueExpr* in_valueExpr) = 0;

        // The subclass's list operation over an operand list, in place.
        virtual void RewriteOperandList(AEValueList& in_list) = 0;

        // The boolean twin of the subclass over a condition, in place.
        virtual void RewriteCondition(AEBooleanExpr& in_condition) = 0;

        void SetResult(const Support::SharedPtr<AEValueExpr>& in_result);

        void VisitAdd(AEAdd* in_node) override;
        void VisitSubtract(AESubtract* in_node) override;
        void VisitMultiply(AEMultiply* in_node) override;
        void VisitDivide(AEDivide* in_node) override;
        void VisitNegate(AENegate* in_node) override;
        void VisitRename(AERename* in_node) override;
        void VisitScalarFn(AEScalarFn* in_node) override;
        void VisitCustomScalarFn(AECustomScalarFn* in_node) override;
        void VisitNativeValueExpr(AENativeValueExpr* in_node) override;
        void VisitSimpleCase(AESimpleCase* in_node) override;
        void VisitSearchedCase(AESearchedCase* in_node) override;
        void VisitSimpleWhenClause(AESimpleWhenClause* in_node) override;
        void VisitSearchedWhenClause(AESearchedWhenClause* in_node) override;
        void VisitLiteral(AELiteral* in_node) override;
        void VisitIntervalLiteral(AEIntervalLiteral* in_node) override;
        void VisitNull(AENull* in_node) override;
        // Stays: the operand it stands for is rewritten where it stands.
        void VisitCaseSharedValue(AECaseSharedValue* in_node) override;
        void VisitParameter(AEParameter* in_node) override;
        void VisitValueSubQuery(AEValueSubQuery* in_node) override;
        // Raises SQL error 74 with the node's log string.
        void DefaultVisit(AENode* in_node) override;

        Support::SharedPtr<AEQueryScope> m_queryScope;

    private:
        // The arithmetic operators and the simple WHEN clause share it.
        typedef AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>,
                              Support::SharedPtr<AEValueExpr>>
            BinaryValueNode;

        void RewriteBinary(BinaryValueNode* in_valueExpr);
        void RewriteRight(BinaryValueNode* in_valueExpr);

        // A built-in or data-store scalar function call.
        template <typename CallT>
        void RewriteCall(CallT* in_call);

        // The ELSE expression of either CASE form, when present.
        template <typename CaseT>
        void RewriteElse(CaseT* in_case);

        void RewriteUnary(AEUnaryValueExpr* in_valueExpr, bool in_tryWhole);
        void KeepAsIs(AEValueExpr* in_valueExpr);

        Support::SharedPtr<AEValueExpr> m_result;
    };
}
}

#endif
