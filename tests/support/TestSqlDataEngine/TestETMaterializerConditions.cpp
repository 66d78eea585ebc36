/*
 * Builds an ETAnd from an AND condition by offering each side in turn to the data engine and
 * falling back to the caller's condition step. An engine comparison needs a column on the left, a
 * literal on the right and a functor from the executor context's factory. A null from that attempt
 * means "not this shape" or "declined", and both lead to the same fallback. The left side is built
 * before the right.
 */
#include "support/TestSqlDataEngine/TestETMaterializerConditions.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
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
        // The data engine's comparison of a column with a literal, or null
        // when the condition is another shape or the data engine declines.
        AutoPtr<ETBooleanExpr> EngineComparison(ETMaterializer& in_materializer, AEBooleanExpr& in_condition)
        {
            // The node type is tested first, as the comparison accessors below are meant for
            // comparison nodes only.
            if (AE_NT_BX_COMPARISON != in_condition.GetNodeType())
            {
                return AutoPtr<ETBooleanExpr>();
            }
            AEComparison* comparison = in_condition.GetAsComparison();
            AEValueList& left = *comparison->GetLeftOperand();
            AEValueList& right = *comparison->GetRightOperand();
            // The child counts are checked before the first children are read. Order matters: C1 <
            // 5 passes, while 5 < C1 has its literal on the left and goes to the condition step,
            // as does a row comparison such as (C1, C2) = (1, 2).
            if ((1 != left.GetChildCount()) || (1 != right.GetChildCount()) ||
                (AE_NT_VX_COLUMN != left.GetValueExpr(0)->GetNodeType()) ||
                (AE_NT_VX_LITERAL != right.GetValueExpr(0)->GetNodeType()))
            {
                return AutoPtr<ETBooleanExpr>();
            }
            const SqlTypeMetadata& type = *left.GetValueExpr(0)->GetAsColumn()->GetMetadata();
            IFunctorFactory* factory =
                in_materializer.GetExecutorContext()->GetDataEngineContext()->GetCustomBehaviorProvider()->GetFunctorFactory();
            // The factory sees the operator, the column's type and metadata that holds a null
            // collation.
            RUR::RURColumnMetadata column{ SharedPtr<RUR::ICollation>() };
            AutoPtr<RURExtBinaryBooleanFunctor> functor =
                factory->CreateComparisonFunctor(comparison->GetComparisonOp(), type, column);
            // Declining returns before either operand is materialized, so the fallback starts from
            // an untouched condition.
            if (functor.IsNull())
            {
                return AutoPtr<ETBooleanExpr>();
            }
            SharedPtr<ETValueExpr> leftValue = in_materializer.MaterializeValueExpr(left.GetValueExpr(0));
            SharedPtr<ETValueExpr> rightValue = in_materializer.MaterializeValueExpr(right.GetValueExpr(0));
            // Relinquish empties the local pointer and passes the functor to the new node.
            return AutoPtr<ETBooleanExpr>(
                new ETComparison(comparison->GetComparisonOp(), type, leftValue, rightValue, functor.Relinquish()));
        }

        AutoPtr<ETBooleanExpr> Conjunct(ETMaterializer& in_materializer, AEBooleanExpr& in_condition,
                                        const TestETMaterializerConditions::ConditionStep& in_conditionStep)
        {
            AutoPtr<ETBooleanExpr> built = EngineComparison(in_materializer, in_condition);
            // A nested AND is no comparison, so it also reaches the step, whose result is passed
            // on as it comes.
            return built.IsNull() ? in_conditionStep(in_condition) : std::move(built);
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerConditions::MaterializeAnd(ETMaterializer& in_materializer,
                                                                        AEBooleanExpr& in_condition,
                                                                        const ConditionStep& in_conditionStep)
    {
        // The caller must pass an AND node, since the result is used without a check.
        AEAnd* conjunction = in_condition.GetAsAnd();
        AutoPtr<ETBooleanExpr> left = Conjunct(in_materializer, *conjunction->GetLeftOperand(), in_conditionStep);
        AutoPtr<ETBooleanExpr> right = Conjunct(in_materializer, *conjunction->GetRightOperand(), in_conditionStep);
        return AutoPtr<ETBooleanExpr>(new ETAnd(std::move(left), std::move(right)));
    }
}
}
