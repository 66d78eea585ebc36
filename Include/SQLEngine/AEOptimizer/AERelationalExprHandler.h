#ifndef VIREO_SQLENGINE_AERELATIONALEXPRHANDLER_H
#define VIREO_SQLENGINE_AERELATIONALEXPRHANDLER_H

#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AENode;
    class AERelationalExpr;
    class AESetClauseList;
    class AETable;
    class AEValueList;
    class RURExtOperationHandlerFactory;
    class RURExtResultSet;

    // Walks a relational expression bottom-up and offers each operator whose
    // operands have all become data-store tables to the store's handlers. A
    // taken operator is replaced by the node the visit produces. With a null
    // factory nothing is offered, but CTE references still expand and WITH
    // scopes and sub-queries over tables still collapse onto the table.
    class AERelationalExprHandler : public AENodeVisitor
    {
    public:
        explicit AERelationalExprHandler(RURExtOperationHandlerFactory* in_factory);

        ~AERelationalExprHandler() override;

        // The replacement of io_queryOp, or null when it stays (its
        // sub-trees may be rewritten in place) or, for a PIVOT, when it was
        // converted and destroyed. The caller puts a non-null result in
        // io_queryOp's place and then deletes io_queryOp, which is never
        // unlinked here.
        Support::AutoPtr<AENode> Passdown(AERelationalExpr* io_queryOp);

        // Hands every sub-query inside the expression to the sub-query
        // pass-down; those nested deeper are reached through it.
        static void PassdownSubQueries(AEBooleanExpr& in_expr, RURExtOperationHandlerFactory* in_factory);
        static void PassdownSubQueries(AEValueList& in_expr, RURExtOperationHandlerFactory* in_factory);
        static void PassdownSubQueries(AESetClauseList& in_expr, RURExtOperationHandlerFactory* in_factory);

        void VisitAggregate(AEAggregate* io_node) override;
        void VisitCommonTableExpr(AECommonTableExpr* io_node) override;
        void VisitCommonTableExprScope(AECommonTableExprScope* io_node) override;
        void VisitCrossJoin(AECrossJoin* io_node) override;
        void VisitDistinct(AEDistinct* io_node) override;
        void VisitExcept(AEExcept* io_node) override;
        void VisitIntersect(AEIntersect* io_node) override;
        void VisitJoin(AEJoin* io_node) override;
        // A PIVOT that the store does not take is converted to an
        // aggregation in its parent and destroyed: Passdown then answers
        // null, and the caller finds the conversion in the parent's slot.
        void VisitPivot(AEPivot* io_node) override;
        void VisitProject(AEProject* io_node) override;
        void VisitSelect(AESelect* io_node) override;
        void VisitSubQuery(AESubQuery* io_node) override;
        void VisitTable(AETable* io_node) override;
        void VisitTableConstructor(AETableConstructor* io_node) override;
        void VisitTop(AETop* io_node) override;
        void VisitTopNSort(AETopNSort* io_node) override;
        void VisitUnion(AEUnion* io_node) override;
        void VisitNativeRelationalExpr(AENativeRelationalExpr* io_node) override;
        void VisitInsertionTable(AEInsertionTable* io_node) override;
        void VisitSort(AESort* io_node) override;
        // An UNPIVOT that the store does not take stays.
        void VisitUnpivot(AEUnpivot* io_node) override;

    private:
        AERelationalExprHandler(const AERelationalExprHandler&) = delete;
        AERelationalExprHandler& operator=(const AERelationalExprHandler&) = delete;

        void SetResult(Support::AutoPtr<AENode> in_result);

        // The table that replaces an aggregation taken by the store; its
        // grouping columns take the grouping expressions' names when the old
        // table had renamed columns. A table with fewer columns than
        // grouping expressions raises SELogicErrorException before the
        // aggregation loses its operand.
        void CreateAggregateTable(AEAggregate* io_node, const Support::SharedPtr<RURExtResultSet>& in_table);

        RURExtOperationHandlerFactory* m_factory;
        Support::AutoPtr<AENode> m_result;
    };

    // The operand of a node with one relational operand, as a table;
    // another kind raises SEInvalidArgumentException.
    template <typename NodeT>
    AETable* AEGetOperandAsTable(NodeT* in_node)
    {
        VIREO_ASSERT(in_node);
        return AEGetAsTable(in_node->GetOperand());
    }
}
}

#endif
