#include "support/TestSqlDataEngine/TestETMaterializerValuePredicates.h"

#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/Materializer/ETVireoValueMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestETMaterializerValuePredicates::TestETMaterializerValuePredicates(RURExtExecutorContext* in_context) :
        TestETMaterializerComparing(in_context)
    {
        m_predicateSlots = true;
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeAnd(AEAnd* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeAnd(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeBooleanValue(AEBooleanValueExpr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeBooleanValue(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeBooleanTrue(AEBooleanTrue* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeBooleanTrue(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeExistsPredicate(AEExistsPredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeExistsPredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeLikePredicate(AELikePredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeLikePredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeNot(AENot* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNot(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeNullPredicate(AENullPredicate* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNullPredicate(in_node);
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerValuePredicates::MaterializeOr(AEOr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeOr(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeAggrFunction(AEAggrFunction* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeAggrFunction(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeColumn(AEColumn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeColumn(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeCountStarAggrFunction(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        ETVireoValueMaterializer(*this).MaterializeCustomAggregateFn(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeCustomScalarFn(AECustomScalarFn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeCustomScalarFn(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeDefault(AEDefault* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeDefault(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeLiteral(AELiteral* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeLiteral(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeIntervalLiteral(AEIntervalLiteral* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeIntervalLiteral(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeNativeValue(AENativeValueExpr* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNativeValue(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeNull(AENull* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeNull(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeParameter(AEParameter* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeParameter(in_node);
    }


    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeRename(AERename* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeRename(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeScalarFn(AEScalarFn* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeScalarFn(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeSearchedCase(AESearchedCase* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSearchedCase(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSearchedWhenClause(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeSimpleCase(AESimpleCase* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSimpleCase(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSimpleWhenClause(in_node);
    }

    SharedPtr<ETValueExpr> TestETMaterializerValuePredicates::MaterializeValueSubQuery(AEValueSubQuery* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeValueSubQuery(in_node);
    }

    SharedPtr<ETSetClause> TestETMaterializerValuePredicates::MaterializeSetClause(AESetClause* in_node)
    {
        return ETVireoValueMaterializer(*this).MaterializeSetClause(in_node);
    }
}
}
