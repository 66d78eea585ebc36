#ifndef VIREO_SQLENGINE_ETVALUEEXPRMATERIALIZER_H
#define VIREO_SQLENGINE_ETVALUEEXPRMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;
    class ETMaterializer;
    class ETValueExpr;

    // Sends one value node to the materializer's operation for its kind and
    // records the new node on it. A CAST with a format string is refused with
    // SE_ERR_CAST_FORMAT_NOT_SUPPORTED; kinds without an operation (a value
    // list among them) reach the visitor's DefaultVisit.
    class ETValueExprMaterializer : private AENodeVisitor
    {
    public:
        // A null materializer raises SEInvalidArgumentException; it is not
        // owned.
        explicit ETValueExprMaterializer(ETMaterializer* in_materializer);

        ~ETValueExprMaterializer() override;

        // A null node raises SEInvalidArgumentException.
        Support::SharedPtr<ETValueExpr> Materialize(AEValueExpr* in_node);

    private:
        ETValueExprMaterializer(const ETValueExprMaterializer&) = delete;
        ETValueExprMaterializer& operator=(const ETValueExprMaterializer&) = delete;

        void VisitBooleanValue(AEBooleanValueExpr* in_node) override;
        void VisitCastFn(AECastFn* in_node) override;
        void VisitNativeValueExpr(AENativeValueExpr* in_node) override;
        void VisitAdd(AEAdd* in_node) override;
        void VisitAggrFunction(AEAggrFunction* in_node) override;
        void VisitColumn(AEColumn* in_node) override;
        void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node) override;
        void VisitCustomAggregateFn(AECustomAggregateFn* in_node) override;
        void VisitCustomScalarFn(AECustomScalarFn* in_node) override;
        void VisitDefault(AEDefault* in_node) override;
        void VisitDivide(AEDivide* in_node) override;
        void VisitLiteral(AELiteral* in_node) override;
        void VisitIntervalLiteral(AEIntervalLiteral* in_node) override;
        void VisitMultiply(AEMultiply* in_node) override;
        void VisitNegate(AENegate* in_node) override;
        void VisitNull(AENull* in_node) override;
        // The operand it stands for, which the CASE around it shares.
        void VisitCaseSharedValue(AECaseSharedValue* in_node) override;
        void VisitParameter(AEParameter* in_node) override;
        void VisitProxyColumn(AEProxyColumn* in_node) override;
        void VisitRename(AERename* in_node) override;
        void VisitScalarFn(AEScalarFn* in_node) override;
        void VisitSearchedCase(AESearchedCase* in_node) override;
        void VisitSearchedWhenClause(AESearchedWhenClause* in_node) override;
        void VisitSimpleCase(AESimpleCase* in_node) override;
        void VisitSimpleWhenClause(AESimpleWhenClause* in_node) override;
        void VisitSubtract(AESubtract* in_node) override;
        void VisitValueSubQuery(AEValueSubQuery* in_node) override;

        ETMaterializer* m_materializer;
        Support::SharedPtr<ETValueExpr> m_etValExpr;
    };
}
}

#endif
