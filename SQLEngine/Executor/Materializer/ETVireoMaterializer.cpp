#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/Materializer/ETAggregateMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETArithmeticExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETRelationalOpMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETSortMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETUnpivotMaterializer.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const VIREO_MATERIALIZER_FILE = "Executor/Materializer/ETVireoMaterializer";
    }

    ETVireoMaterializer::ETVireoMaterializer(RURExtExecutorContext* in_context) : ETMaterializer(in_context)
    {
    }

    ETVireoMaterializer::~ETVireoMaterializer()
    {
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeAnd(AEAnd*)
    {
        SE_THROW_INVALID_OPR("MaterializeAnd", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeBooleanValue(AEBooleanValueExpr*)
    {
        SE_THROW_INVALID_OPR("MaterializeBooleanValue", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeBooleanTrue(AEBooleanTrue*)
    {
        SE_THROW_INVALID_OPR("MaterializeBooleanTrue", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeComparison(AEComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeExistsPredicate(AEExistsPredicate*)
    {
        SE_THROW_INVALID_OPR("MaterializeExistsPredicate", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeInPredicate(AEInPredicate* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeLikePredicate(AELikePredicate*)
    {
        SE_THROW_INVALID_OPR("MaterializeLikePredicate", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeNot(AENot*)
    {
        SE_THROW_INVALID_OPR("MaterializeNot", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeNullPredicate(AENullPredicate*)
    {
        SE_THROW_INVALID_OPR("MaterializeNullPredicate", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeOr(AEOr*)
    {
        SE_THROW_INVALID_OPR("MaterializeOr", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETBooleanExpr> ETVireoMaterializer::MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        ETComparisonMaterializer comparisons(this);
        return comparisons.Materialize(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeAggregate(AEAggregate* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETAggregateMaterializer(*this, in_container).Materialize(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeCrossJoin(AECrossJoin* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETJoinMaterializer(*this).MaterializeCrossJoin(*in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDistinct(AEDistinct* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeDistinct(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDummyTable(AEDummyTable* in_node, IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeDummyTable(in_node);
    }

    // The executor has no EXCEPT or INTERSECT operator: the data engine
    // must take them before materialization.
    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeExcept", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeIntersect(AEIntersect*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeIntersect", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeJoin(AEJoin* in_node, IPushDownContainer* in_container)
    {
        return ETJoinMaterializer(*this).MaterializeJoin(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProject(AEProject* in_node,
                                                                     IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeProject(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeNativeRelationalExpr(
        AENativeRelationalExpr* in_node, IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeNativeRelationalExpr(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSelect(AESelect* in_node,
                                                                    IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeSelect(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSort(AESort* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeSort(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSubQuery(AESubQuery* in_node,
                                                                      IPushDownContainer* in_container)
    {
        return ETRelationalOpMaterializer(*this).MaterializeSubQuery(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTable(AETable* in_node, IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return ETTableMaterializer(*this).Materialize(*in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTableConstructor(AETableConstructor* in_node,
                                                                              IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeTableConstructor(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTop(AETop* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeTop(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTopNSort(AETopNSort* in_node,
                                                                       IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeTopNSort(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnion(AEUnion* in_node, IPushDownContainer* in_container)
    {
        return ETSortMaterializer(*this).MaterializeUnion(in_node, in_container);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnpivot(AEUnpivot* in_node)
    {
        return ETUnpivotMaterializer(*this).Materialize(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeInsertionTable(AEInsertionTable* in_node,
                                                                            IPushDownContainer*)
    {
        return ETRelationalOpMaterializer(*this).MaterializeInsertionTable(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeAdd(AEAdd* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_ADDITION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeAggrFunction(AEAggrFunction*)
    {
        SE_THROW_INVALID_OPR("MaterializeAggrFunction", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeColumn(AEColumn*)
    {
        SE_THROW_INVALID_OPR("MaterializeColumn", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCountStarAggrFunction(AECountStarAggrFunction*)
    {
        SE_THROW_INVALID_OPR("MaterializeCountStarAggrFunction", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCustomAggregateFn(AECustomAggregateFn*)
    {
        SE_THROW_INVALID_OPR("MaterializeCustomAggregateFn", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeCustomScalarFn(AECustomScalarFn*)
    {
        SE_THROW_INVALID_OPR("MaterializeCustomScalarFn", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeDefault(AEDefault*)
    {
        SE_THROW_INVALID_OPR("MaterializeDefault", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeDivide(AEDivide* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_DIVISION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeLiteral(AELiteral*)
    {
        SE_THROW_INVALID_OPR("MaterializeLiteral", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral*)
    {
        SE_THROW_INVALID_OPR("MaterializeIntervalLiteral", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeMultiply(AEMultiply* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_MULTIPLICATION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNativeValue(AENativeValueExpr*)
    {
        SE_THROW_INVALID_OPR("MaterializeNativeValue", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNegate(AENegate* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeNull(AENull*)
    {
        SE_THROW_INVALID_OPR("MaterializeNull", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeParameter(AEParameter*)
    {
        SE_THROW_INVALID_OPR("MaterializeParameter", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeProxyColumn(AEProxyColumn*)
    {
        SE_THROW_INVALID_OPR("MaterializeProxyColumn", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeRename(AERename*)
    {
        SE_THROW_INVALID_OPR("MaterializeRename", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeScalarFn(AEScalarFn*)
    {
        SE_THROW_INVALID_OPR("MaterializeScalarFn", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSearchedCase(AESearchedCase*)
    {
        SE_THROW_INVALID_OPR("MaterializeSearchedCase", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause*)
    {
        SE_THROW_INVALID_OPR("MaterializeSearchedWhenClause", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSimpleCase(AESimpleCase*)
    {
        SE_THROW_INVALID_OPR("MaterializeSimpleCase", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause*)
    {
        SE_THROW_INVALID_OPR("MaterializeSimpleWhenClause", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeSubtract(AESubtract* in_node)
    {
        return ETArithmeticExprMaterializer(this).Materialize(in_node, SE_ARITH_SUBTRACTION);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::MaterializeValueSubQuery(AEValueSubQuery*)
    {
        SE_THROW_INVALID_OPR("MaterializeValueSubQuery", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProcedure(AEProcedure* in_node)
    {
        return ETRelationalOpMaterializer(*this).MaterializeProcedure(in_node);
    }

    SharedPtr<ETSetClause> ETVireoMaterializer::MaterializeSetClause(AESetClause*)
    {
        SE_THROW_INVALID_OPR("MaterializeSetClause", VIREO_MATERIALIZER_FILE);
    }
}
}
