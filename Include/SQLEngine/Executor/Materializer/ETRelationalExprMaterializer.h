#ifndef VIREO_SQLENGINE_ETRELATIONALEXPRMATERIALIZER_H
#define VIREO_SQLENGINE_ETRELATIONALEXPRMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class ETMaterializer;
    class ETRelationalExpr;
    class IPushDownContainer;

    // Sends one relational node to the materializer's operation for its kind,
    // with the container the enclosing operator offers. It records nothing in
    // the algebraic tree: the operations bind their own nodes. Kinds without
    // an operation (a pivot among them) reach the visitor's DefaultVisit.
    class ETRelationalExprMaterializer : private AENodeVisitor
    {
    public:
        // A null materializer raises SEInvalidArgumentException; the
        // container may be null. Neither is owned.
        ETRelationalExprMaterializer(ETMaterializer* in_materializer, IPushDownContainer* in_container);

        ~ETRelationalExprMaterializer() override;

        // A new node that the caller owns; a null node raises
        // SEInvalidArgumentException.
        Support::AutoPtr<ETRelationalExpr> Materialize(AERelationalExpr* in_node);

    private:
        ETRelationalExprMaterializer(const ETRelationalExprMaterializer&) = delete;
        ETRelationalExprMaterializer& operator=(const ETRelationalExprMaterializer&) = delete;

        void VisitAggregate(AEAggregate* in_node) override;
        void VisitCommonTableExpr(AECommonTableExpr* in_node) override;
        void VisitCommonTableExprScope(AECommonTableExprScope* in_node) override;
        void VisitCrossJoin(AECrossJoin* in_node) override;
        void VisitDistinct(AEDistinct* in_node) override;
        void VisitDummyTable(AEDummyTable* in_node) override;
        void VisitExcept(AEExcept* in_node) override;
        void VisitIntersect(AEIntersect* in_node) override;
        void VisitJoin(AEJoin* in_node) override;
        void VisitProject(AEProject* in_node) override;
        void VisitSelect(AESelect* in_node) override;
        void VisitSubQuery(AESubQuery* in_node) override;
        void VisitTable(AETable* in_node) override;
        void VisitTableConstructor(AETableConstructor* in_node) override;
        void VisitTop(AETop* in_node) override;
        void VisitTopNSort(AETopNSort* in_node) override;
        void VisitUnion(AEUnion* in_node) override;
        void VisitNativeRelationalExpr(AENativeRelationalExpr* in_node) override;
        void VisitProcedure(AEProcedure* in_node) override;
        void VisitSort(AESort* in_node) override;
        void VisitInsertionTable(AEInsertionTable* in_node) override;
        void VisitUnpivot(AEUnpivot* in_node) override;

        ETMaterializer* m_materializer;
        IPushDownContainer* m_container;
        Support::AutoPtr<ETRelationalExpr> m_etRelExpr;
    };
}
}

#endif
