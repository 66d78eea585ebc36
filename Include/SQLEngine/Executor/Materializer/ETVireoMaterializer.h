#ifndef VIREO_SQLENGINE_ETVIREOMATERIALIZER_H
#define VIREO_SQLENGINE_ETVIREOMATERIALIZER_H

#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

namespace Vireo
{
namespace SQLEngine
{
    // The engine's default materializer. Each slot hands its node to the
    // class that builds that kind: relational operators, tables, values and
    // predicates, joins, aggregation, sorting and set operations,
    // arithmetic, comparisons and UNPIVOT. EXCEPT and INTERSECT raise
    // SEInvalidOperationException: the executor has no operator for them.
    class ETVireoMaterializer : public ETMaterializer
    {
    public:
        // A null context fails the assertion.
        explicit ETVireoMaterializer(RURExtExecutorContext* in_context);

        ~ETVireoMaterializer() override;

        Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeBooleanValue(AEBooleanValueExpr* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeExistsPredicate(AEExistsPredicate* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeLikePredicate(AELikePredicate* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* in_node) override;
        Support::AutoPtr<ETBooleanExpr> MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeAggregate(
            AEAggregate* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(
            AECrossJoin* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeDistinct(
            AEDistinct* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeDummyTable(
            AEDummyTable* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeExcept(
            AEExcept* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeIntersect(
            AEIntersect* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeJoin(
            AEJoin* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeProject(
            AEProject* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeNativeRelationalExpr(
            AENativeRelationalExpr* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeSelect(
            AESelect* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeSort(
            AESort* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(
            AESubQuery* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeTable(
            AETable* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeTableConstructor(
            AETableConstructor* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeTop(AETop* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeTopNSort(
            AETopNSort* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeUnion(
            AEUnion* in_node, IPushDownContainer* in_container) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeUnpivot(AEUnpivot* in_node) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(
            AEInsertionTable* in_node, IPushDownContainer* in_container) override;
        Support::SharedPtr<ETValueExpr> MaterializeAdd(AEAdd* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeCustomAggregateFn(AECustomAggregateFn* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeCustomScalarFn(AECustomScalarFn* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeDefault(AEDefault* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeDivide(AEDivide* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeIntervalLiteral(AEIntervalLiteral* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeMultiply(AEMultiply* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeNativeValue(AENativeValueExpr* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeNegate(AENegate* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeNull(AENull* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeParameter(AEParameter* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeScalarFn(AEScalarFn* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeSearchedCase(AESearchedCase* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeSearchedWhenClause(AESearchedWhenClause* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeSimpleCase(AESimpleCase* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeSimpleWhenClause(AESimpleWhenClause* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeSubtract(AESubtract* in_node) override;
        Support::SharedPtr<ETValueExpr> MaterializeValueSubQuery(AEValueSubQuery* in_node) override;
        Support::AutoPtr<ETRelationalExpr> MaterializeProcedure(AEProcedure* in_node) override;
        Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* in_node) override;

    private:
        ETVireoMaterializer(const ETVireoMaterializer&) = delete;
        ETVireoMaterializer& operator=(const ETVireoMaterializer&) = delete;
    };
}
}

#endif
