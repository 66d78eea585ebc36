/*
 * Turns an IN condition over a list of integer values into an executable boolean node. The shape,
 * the comparison type and the list items are checked before the first value is materialized, so a
 * refused condition gives an empty holder with nothing half built. The left operand is then
 * materialized once and shared, either by a single predicate that holds the list and an equality
 * functor, or by a chain of ORed equalities.
 */
#include "support/TestSqlDataEngine/TestETMaterializerInList.h"

#include <sql.h>

#include <utility>

#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The values the harness delivers as an INTEGER buffer wants them:
        // INTEGER columns, integer literals (made INTEGER constants) and NULL.
        bool IsInListIntegerValue(AEValueExpr& in_value)
        {
            const SqlTypeMetadata& type = *in_value.GetMetadata();
            switch (in_value.GetNodeType())
            {
                case AE_NT_VX_COLUMN:
                    // A column is taken at exactly signed SQL_INTEGER, so SMALLINT and BIGINT
                    // columns are refused, while the literal arm below accepts the wider family of
                    // integer types.
                    return (SQL_INTEGER == type.GetSqlType()) && !type.IsUnsigned();
                case AE_NT_VX_LITERAL:
                    return type.IsIntegerType();
                case AE_NT_VX_NULL:
                    return true;
                default:
                    return false;
            }
        }

        SharedPtr<ETValueExpr> InListItem(ETMaterializer& in_materializer, AEValueExpr& in_value)
        {
            if (AE_NT_VX_NULL == in_value.GetNodeType())
            {
                return SharedPtr<ETValueExpr>(new ETNull());
            }
            return in_materializer.MaterializeValueExpr(&in_value);
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerInList::MaterializeCondition(ETMaterializer& in_materializer,
                                                                          AEBooleanExpr& in_condition)
    {
        if (AE_NT_BX_IN != in_condition.GetNodeType())
        {
            return AutoPtr<ETBooleanExpr>();
        }
        AEInPredicate& in = *in_condition.GetAsInPredicate();
        AEValueList* items = in.GetRightOperand()->GetAsValueList();
        const SqlTypeMetadata* type = in_condition.GetMetadata();
        // The tests run left to right, so type is dereferenced after its null test, and
        // GetValueExpr(0) is reached when the left side has exactly one child. A row value such as
        // (a, b) IN (...) has two and is refused.
        if (in.GetRightOperand()->IsRelationalExpr() || (nullptr == items) || (nullptr == type) ||
            (SQL_INTEGER != type->GetSqlType()) || type->IsUnsigned() || (1 != in.GetLeftOperand()->GetChildCount()) ||
            !IsInListIntegerValue(*in.GetLeftOperand()->GetValueExpr(0)))
        {
            return AutoPtr<ETBooleanExpr>();
        }
        // For the list (1, NULL, 'x') the scan passes i = 0 and i = 1, then gives up at i = 2,
        // before a node exists for the first two.
        for (vireo_uint32 i = 0; i < items->GetChildCount(); ++i)
        {
            if (!IsInListIntegerValue(*items->GetValueExpr(i)))
            {
                return AutoPtr<ETBooleanExpr>();
            }
        }
        RURExtDataEngineContext& engine = *in_materializer.GetExecutorContext()->GetDataEngineContext();
        IFunctorFactory& functors = *engine.GetCustomBehaviorProvider()->GetFunctorFactory();
        const RUR::RURColumnMetadata column{ SharedPtr<RUR::ICollation>(new RUR::RURBinaryCollation()) };
        SharedPtr<ETValueExpr> left = in_materializer.MaterializeValueExpr(in.GetLeftOperand()->GetValueExpr(0));
        AutoPtr<RURExtBinaryBooleanFunctor> equality = functors.CreateComparisonFunctor(SE_COMP_EQ, *type, column);
        // A null functor means the factory offers no equality for this type, and control falls
        // through to the OR chain.
        if (!equality.IsNull())
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (vireo_uint32 i = 0; i < items->GetChildCount(); ++i)
            {
                list->AddNode(InListItem(in_materializer, *items->GetValueExpr(i)));
            }
            return AutoPtr<ETBooleanExpr>(new ETInVLPredicate(*type, left, std::move(list), equality.Relinquish()));
        }
        AutoPtr<ETBooleanExpr> chain;
        for (vireo_uint32 i = 0; i < items->GetChildCount(); ++i)
        {
            AutoPtr<ETBooleanExpr> equal(ETComparisonFactory::MakeNewComparison(
                SE_COMP_EQ, *type, column, left, InListItem(in_materializer, *items->GetValueExpr(i)), functors,
                engine.IsEmptyStringNull()));
            // For items 1, 2, 3 the chain grows as a=1, then OR(a=1, a=2), then OR(OR(a=1, a=2),
            // a=3). The first item has nothing to join, hence the null test; an empty list leaves
            // chain null, which looks the same to the caller as a refusal.
            chain = chain.IsNull() ? std::move(equal) : AutoPtr<ETBooleanExpr>(new ETOr(std::move(chain), std::move(equal)));
        }
        return chain;
    }
}
}
