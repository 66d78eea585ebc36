#ifndef VIREO_SQLENGINE_RUREXTPROJECTVALPASSDOWNVISITOR_H
#define VIREO_SQLENGINE_RUREXTPROJECTVALPASSDOWNVISITOR_H

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;
    class RURExtAbstractProjectionHandler;

    // Offers one projected value to the projection handler's hook of its
    // kind; when refused, offers the table columns below it instead. A
    // value kind without a hook (an aggregate, DEFAULT, a proxy column)
    // raises SEInvalidOperationException naming "DefaultVisit".
    class RURExtProjectValPassdownVisitor : private AENodeVisitor
    {
    public:
        explicit RURExtProjectValPassdownVisitor(RURExtAbstractProjectionHandler& in_handler);

        ~RURExtProjectValPassdownVisitor() override;

        // Whether the value was taken whole.
        bool Passdown(AEValueExpr* in_expr);

    private:
        void PassdownAllColumns(AEValueExpr* in_expr);

        void VisitAdd(AEAdd* in_node) override;
        void VisitBooleanValue(AEBooleanValueExpr* in_node) override;
        void VisitColumn(AEColumn* in_node) override;
        void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node) override;
        void VisitDivide(AEDivide* in_node) override;
        void VisitIntervalLiteral(AEIntervalLiteral* in_node) override;
        void VisitLiteral(AELiteral* in_node) override;
        void VisitMultiply(AEMultiply* in_node) override;
        void VisitNegate(AENegate* in_node) override;
        void VisitNull(AENull* in_node) override;
        void VisitParameter(AEParameter* in_node) override;
        void VisitRename(AERename* in_node) override;
        void VisitScalarFn(AEScalarFn* in_node) override;
        void VisitSearchedCase(AESearchedCase* in_node) override;
        void VisitSimpleCase(AESimpleCase* in_node) override;
        void VisitSubtract(AESubtract* in_node) override;
        void VisitValueSubQuery(AEValueSubQuery* in_node) override;

        RURExtAbstractProjectionHandler& m_handler;
        bool m_result;
    };
}
}

#endif
