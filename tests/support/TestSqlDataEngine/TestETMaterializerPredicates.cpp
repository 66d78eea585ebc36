#include "support/TestSqlDataEngine/TestETMaterializerPredicates.h"

#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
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
        bool PredicatesEmptyIsNull(ETMaterializer& in_materializer)
        {
            return in_materializer.GetExecutorContext()->GetDataEngineContext()->IsEmptyStringNull();
        }

        // The operand in the predicate's type: converted when its own SQL
        // type is another. The conversion reads the operand in its own
        // metadata, which the statement keeps alive.
        SharedPtr<ETValueExpr> LikeOperand(ETMaterializer& in_materializer, AEValueExpr* in_operand,
                                           const SqlTypeMetadata& in_type)
        {
            SharedPtr<ETValueExpr> value = in_materializer.MaterializeValueExpr(in_operand);
            const SqlTypeMetadata& source = *in_operand->GetMetadata();
            if (source.GetSqlType() == in_type.GetSqlType())
            {
                return value;
            }
            return SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                in_type, value, source, *in_materializer.GetExecutorContext()->GetWarningListener(),
                *in_materializer.GetConnection()));
        }

        AutoPtr<ETBooleanExpr> MaterializeLike(ETMaterializer& in_materializer, AELikePredicate& in_like)
        {
            const SqlTypeMetadata& type = *in_like.GetMetadata();
            SharedPtr<ETValueExpr> match = LikeOperand(in_materializer, in_like.GetLeftOperand(), type);
            SharedPtr<ETValueExpr> pattern = LikeOperand(in_materializer, in_like.GetRightOperand(), type);
            SharedPtr<ETValueExpr> escape;
            if (in_like.HasEscapeCharacter())
            {
                escape = LikeOperand(in_materializer, in_like.GetEscapeCharacter(), type);
            }
            return AutoPtr<ETBooleanExpr>(
                new ETLikePredicate(&in_like, PredicatesEmptyIsNull(in_materializer), match, pattern, escape));
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerPredicates::MaterializeCondition(ETMaterializer& in_materializer,
                                                                             AEBooleanExpr& in_condition,
                                                                             const ConditionStep& in_conditionStep)
    {
        switch (in_condition.GetNodeType())
        {
            case AE_NT_BX_NOT:
                return AutoPtr<ETBooleanExpr>(new ETNot(in_conditionStep(*in_condition.GetAsNot()->GetOperand())));
            case AE_NT_BX_OR:
            {
                AEOr* disjunction = in_condition.GetAsOr();
                AutoPtr<ETBooleanExpr> left = in_conditionStep(*disjunction->GetLeftOperand());
                AutoPtr<ETBooleanExpr> right = in_conditionStep(*disjunction->GetRightOperand());
                return AutoPtr<ETBooleanExpr>(new ETOr(std::move(left), std::move(right)));
            }
            case AE_NT_BX_NULL:
            {
                AEValueList& values = *in_condition.GetAsNullPredicate()->GetOperand();
                if (1 != values.GetChildCount())
                {
                    return AutoPtr<ETBooleanExpr>();
                }
                AEValueExpr* value = values.GetValueExpr(0);
                return AutoPtr<ETBooleanExpr>(new ETNullPredicate(*value->GetMetadata(),
                                                                  in_materializer.MaterializeValueExpr(value),
                                                                  PredicatesEmptyIsNull(in_materializer)));
            }
            case AE_NT_BX_LIKE:
                return MaterializeLike(in_materializer, *in_condition.GetAsLikePredicate());
            default:
                return AutoPtr<ETBooleanExpr>();
        }
    }
}
}
