/*
 * Builds executable IN and quantified comparisons whose right side is a subquery.
 * MaterializeCondition picks out the two operands, has SubqueryPredicateValue check the left one,
 * then materializes the value through the materializer and the subquery through the caller's
 * in_relationStep. A null result means that the predicate has another shape and was not built. The
 * shape checks come before any materializing, so a refused predicate leaves no half-built operands
 * behind.
 */
#include "support/TestSqlDataEngine/TestETMaterializerSubqueryPredicates.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The one value compared, when the predicate has exactly one and
        // its type is the predicate's.
        AEValueExpr* SubqueryPredicateValue(AEBooleanExpr& in_condition, AEValueList& in_left)
        {
            // A row such as (a, b) IN (SELECT ...) has two children and is refused. Testing the
            // metadata here is what lets MaterializeCondition dereference it later without a test
            // of its own.
            if ((1 != in_left.GetChildCount()) || (nullptr == in_condition.GetMetadata()))
            {
                return nullptr;
            }
            AEValueExpr* value = in_left.GetValueExpr(0);
            // No conversion is added on this path, so an INTEGER value under a BIGINT predicate is
            // refused.
            if (value->GetMetadata()->GetSqlType() != in_condition.GetMetadata()->GetSqlType())
            {
                return nullptr;
            }
            return value;
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerSubqueryPredicates::MaterializeCondition(
        ETMaterializer& in_materializer, AEBooleanExpr& in_condition, const RelationStep& in_relationStep)
    {
        AEValueList* left = nullptr;
        AERelationalExpr* subquery = nullptr;
        if (AE_NT_BX_QUANTIFIEDCOMPARISON == in_condition.GetNodeType())
        {
            AEQuantifiedComparison* quantified = in_condition.GetAsQuantifiedComparison();
            left = quantified->GetLeftOperand();
            subquery = quantified->GetRightOperand();
        }
        else if (AE_NT_BX_IN == in_condition.GetNodeType())
        {
            AEInPredicate* in = in_condition.GetAsInPredicate();
            left = in->GetLeftOperand();
            // For a list such as a IN (1, 2) the right operand is no relation. The subquery then
            // stays null and the test below returns the empty result.
            subquery =
                in->GetRightOperand()->IsRelationalExpr() ? in->GetRightOperand()->GetAsRelationalExpr() : nullptr;
        }
        if ((nullptr == left) || (nullptr == subquery))
        {
            return AutoPtr<ETBooleanExpr>();
        }
        AEValueExpr* value = SubqueryPredicateValue(in_condition, *left);
        if (nullptr == value)
        {
            return AutoPtr<ETBooleanExpr>();
        }
        const SqlTypeMetadata& type = *in_condition.GetMetadata();
        RURExtDataEngineContext& engine = *in_materializer.GetExecutorContext()->GetDataEngineContext();
        // The predicate's column attributes when they carry a collation,
        // else the binary collation's.
        const RUR::RURColumnMetadata* given = in_condition.GetColumnMetadata();
        // Since column is a reference that may bind to this object, it has to live in the
        // function's scope until the factory calls are done.
        RUR::RURColumnMetadata fallback{ SharedPtr<RUR::ICollation>(new RUR::RURBinaryCollation()) };
        const RUR::RURColumnMetadata& column = ((nullptr != given) && !given->m_collation.IsNull()) ? *given : fallback;
        SharedPtr<ETValueExpr> leftValue = in_materializer.MaterializeValueExpr(value);
        // Separate statements fix the order, value first and then relation; as arguments of one
        // call they could be evaluated in either order.
        AutoPtr<ETRelationalExpr> rightRelation = in_relationStep(*subquery);
        if (AE_NT_BX_IN == in_condition.GetNodeType())
        {
            return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewInPredicate(
                type, column, leftValue, std::move(rightRelation),
                *engine.GetCustomBehaviorProvider()->GetFunctorFactory(), engine.IsEmptyStringNull()));
        }
        // For a > ANY (SELECT ...) the quantifier and the operator both come from the node. The
        // functor factory is passed only for IN.
        AEQuantifiedComparison* quantified = in_condition.GetAsQuantifiedComparison();
        return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewQuantifiedComparison(
            quantified->GetQuantifierType(), quantified->GetComparisonOp(), type, column, leftValue,
            std::move(rightRelation), engine.IsEmptyStringNull()));
    }
}
}
