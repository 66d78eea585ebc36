#include "support/TestSqlDataEngine/TestETMaterializerCharComparisons.h"

#include <stdexcept>

#include "RUR/RURBinaryCollation.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETExistsPredicate.h"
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
        typedef AutoPtr<ETComparison> (*CharComparisonMaker)(SEComparisonType, bool, const SqlTypeMetadata&,
                                                             SharedPtr<ETValueExpr>, SharedPtr<ETValueExpr>,
                                                             AutoPtr<RUR::ICollator>);

        template <template <bool> class F>
        AutoPtr<ETComparison> CharComparisonOf(SEComparisonType in_op, bool in_emptyIsNull,
                                               const SqlTypeMetadata& in_type, SharedPtr<ETValueExpr> in_left,
                                               SharedPtr<ETValueExpr> in_right, AutoPtr<RUR::ICollator> in_collator)
        {
            if (in_emptyIsNull)
            {
                return AutoPtr<ETComparison>(
                    new ETCharComparisonT<F<true>>(in_op, in_type, in_left, in_right, std::move(in_collator)));
            }
            return AutoPtr<ETComparison>(
                new ETCharComparisonT<F<false>>(in_op, in_type, in_left, in_right, std::move(in_collator)));
        }

        AutoPtr<ETBooleanExpr> CharComparison(ETMaterializer& in_materializer, AEComparison& in_comparison)
        {
            AEValueList& left = *in_comparison.GetLeftOperand();
            AEValueList& right = *in_comparison.GetRightOperand();
            if ((1 != left.GetChildCount()) || (1 != right.GetChildCount()) ||
                (AE_NT_VX_COLUMN != left.GetValueExpr(0)->GetNodeType()) ||
                (AE_NT_VX_LITERAL != right.GetValueExpr(0)->GetNodeType()))
            {
                return AutoPtr<ETBooleanExpr>();
            }
            const SqlTypeMetadata& type = *left.GetValueExpr(0)->GetAsColumn()->GetMetadata();
            if (!type.IsCharacterType() || !right.GetValueExpr(0)->GetMetadata()->IsAnyCharacterType())
            {
                return AutoPtr<ETBooleanExpr>();
            }
            const bool emptyIsNull = in_materializer.GetExecutorContext()->GetDataEngineContext()->IsEmptyStringNull();
            SharedPtr<ETValueExpr> column = in_materializer.MaterializeValueExpr(left.GetValueExpr(0));
            SharedPtr<ETValueExpr> literal = in_materializer.MaterializeValueExpr(right.GetValueExpr(0));
            AutoPtr<RUR::ICollator> collator = RUR::RURBinaryCollation().CreateCollator(type.GetEncoding());
            return AutoPtr<ETBooleanExpr>(TestETMaterializerCharComparisons::MakeCharComparison(
                                              in_comparison.GetComparisonOp(), emptyIsNull, type, column, literal,
                                              std::move(collator))
                                              .Relinquish());
        }
    }

    AutoPtr<ETComparison> TestETMaterializerCharComparisons::MakeCharComparison(
        SEComparisonType in_op, bool in_emptyIsNull, const SqlTypeMetadata& in_type, SharedPtr<ETValueExpr> in_left,
        SharedPtr<ETValueExpr> in_right, AutoPtr<RUR::ICollator> in_collator)
    {
        CharComparisonMaker maker = nullptr;
        switch (in_op)
        {
            case SE_COMP_EQ: maker = &CharComparisonOf<ETEQCharFunctorT>; break;
            case SE_COMP_NE: maker = &CharComparisonOf<ETNECharFunctorT>; break;
            case SE_COMP_LT: maker = &CharComparisonOf<ETLTCharFunctorT>; break;
            case SE_COMP_LE: maker = &CharComparisonOf<ETLECharFunctorT>; break;
            case SE_COMP_GT: maker = &CharComparisonOf<ETGTCharFunctorT>; break;
            case SE_COMP_GE: maker = &CharComparisonOf<ETGECharFunctorT>; break;
            default: throw std::logic_error("the test materializer has no character comparison for this operator");
        }
        return maker(in_op, in_emptyIsNull, in_type, in_left, in_right, std::move(in_collator));
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerCharComparisons::MaterializeCondition(ETMaterializer& in_materializer,
                                                                                   AEBooleanExpr& in_condition,
                                                                                   const RelationStep& in_relationStep)
    {
        switch (in_condition.GetNodeType())
        {
            case AE_NT_BX_COMPARISON:
                return CharComparison(in_materializer, *in_condition.GetAsComparison());
            case AE_NT_BX_EXISTS:
                return AutoPtr<ETBooleanExpr>(
                    new ETExistsPredicate(in_relationStep(*in_condition.GetAsExistsPredicate()->GetOperand())));
            default:
                return AutoPtr<ETBooleanExpr>();
        }
    }
}
}
