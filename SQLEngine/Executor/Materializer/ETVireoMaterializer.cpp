#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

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
#include "SQLEngine/Executor/Materializer/ETUnpivotMaterializer.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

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

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDistinct(AEDistinct*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeDistinct", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeDummyTable(AEDummyTable*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeDummyTable", VIREO_MATERIALIZER_FILE);
    }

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

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProject(AEProject*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeProject", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeNativeRelationalExpr(
        AENativeRelationalExpr*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeNativeRelationalExpr", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSelect(AESelect*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeSelect", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSort(AESort*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeSort", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeSubQuery(AESubQuery*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeSubQuery", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTable(AETable*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeTable", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTableConstructor(
        AETableConstructor*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeTableConstructor", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTop(AETop*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeTop", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeTopNSort(AETopNSort*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeTopNSort", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnion(AEUnion*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeUnion", VIREO_MATERIALIZER_FILE);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeUnpivot(AEUnpivot* in_node)
    {
        return ETUnpivotMaterializer(*this).Materialize(in_node);
    }

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeInsertionTable(AEInsertionTable*, IPushDownContainer*)
    {
        SE_THROW_INVALID_OPR("MaterializeInsertionTable", VIREO_MATERIALIZER_FILE);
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

    AutoPtr<ETRelationalExpr> ETVireoMaterializer::MaterializeProcedure(AEProcedure*)
    {
        SE_THROW_INVALID_OPR("MaterializeProcedure", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETSetClause> ETVireoMaterializer::MaterializeSetClause(AESetClause*)
    {
        SE_THROW_INVALID_OPR("MaterializeSetClause", VIREO_MATERIALIZER_FILE);
    }
}
}
