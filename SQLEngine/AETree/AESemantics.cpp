#include "SQLEngine/AETree/AESemantics.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    [[noreturn]] void ThrowWithTexts(SESqlErrorType in_error, std::initializer_list<vireo_wstring> in_texts)
    {
        LocalizableStringVecBuilder params(static_cast<vireo_uint32>(in_texts.size()));
        for (const vireo_wstring& text : in_texts)
        {
            params.AddParameter(text);
        }
        SETHROW(SESqlErrorException(in_error, std::move(params.GetParameters())));
    }

    bool IsSubQueryKind(AENodeType in_type)
    {
        return (AE_NT_RX_SUBQUERY == in_type) || (AE_NT_VX_SUBQUERY == in_type);
    }

    // The value kinds from AE_NT_VX_ADD to AE_NT_VX_SUBTRACT.
    bool IsValueKind(AENodeType in_type)
    {
        return (AE_NT_VX_ADD <= in_type) && (in_type <= AE_NT_VX_SUBTRACT);
    }

    SqlDataTypeUtilities& SemanticsTypes()
    {
        return *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    bool AESemantics::FindSetFnsAndSubQueries(AEValueExpr* in_expr)
    {
        if (nullptr == in_expr)
        {
            return false;
        }
        for (AENodeType type : { AE_NT_VX_AGGR_FN, AE_NT_VX_COUNTSTAR, AE_NT_VX_SUBQUERY, AE_NT_RX_SUBQUERY,
                                 AE_NT_VX_CUSTOM_AGGR_FN })
        {
            if (nullptr != AEUtils::FindNextAENodeOfType(in_expr, type))
            {
                return true;
            }
        }
        return false;
    }

    SharedPtr<AEQueryScope> AESemantics::FindUniqueQueryScope(AEValueExpr& in_expr, bool in_raiseOnMany)
    {
        SharedPtr<AEQueryScope> found;
        AETreeWalker walker(&in_expr);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            const AENodeType type = node->GetNodeType();
            SharedPtr<AEQueryScope> qsFound2;
            if (IsSubQueryKind(type))
            {
                // Columns inside sub-queries take no part.
                walker.SkipCurSubTree();
                continue;
            }
            if (AE_NT_VX_COLUMN == type)
            {
                qsFound2 = node->GetAsValueExpr()->GetAsColumn()->GetColumnInfo().GetQueryScopeResolved();
            }
            else if (AE_NT_VX_PROXYCOLUMN == type)
            {
                qsFound2 = node->GetAsValueExpr()->GetAsProxyColumn()->GetQueryScopeResolved();
            }
            else
            {
                continue;
            }
            VIREO_ASSERT(!qsFound2.IsNull());
            if (found.IsNull())
            {
                found = qsFound2;
            }
            else if (found.Get() != qsFound2.Get())
            {
                if (in_raiseOnMany)
                {
                    SETHROW(SESqlErrorException(SE_ERR_MULTI_COLS_IN_AGGR_FN));
                }
                return SharedPtr<AEQueryScope>();
            }
        }
        return found;
    }

    SharedPtr<AEQueryScope> AESemantics::CheckAggrFnColRefs(AEValueExpr& in_argument, AEQueryScope& in_current)
    {
        SharedPtr<AEQueryScope> scope = FindUniqueQueryScope(in_argument, true);
        const AEQSClauseType clause = in_current.GetCurrentClause();
        const bool ownScope = scope.IsNull() || (scope.Get() == &in_current);
        if (AE_QS_GROUP_BY == clause)
        {
            SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_AND_SQ_IN_GROUP_BY));
        }
        if (ownScope)
        {
            if (AE_QS_WHERE == clause)
            {
                SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_IN_WHERE));
            }
            if (AE_QS_FROM == clause)
            {
                SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_IN_ON));
            }
            return scope;
        }
        // An aggregate of an outer query's columns.
        const AEQSClauseType outerClause = scope->GetCurrentClause();
        if ((AE_QS_HAVING == outerClause) || (AE_QS_SELECT_LIST == outerClause) || (AE_QS_PIVOT == clause))
        {
            return scope;
        }
        if (AE_QS_FROM == clause)
        {
            SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_IN_ON));
        }
        if (AE_QS_WHERE == clause)
        {
            SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_IN_WHERE));
        }
        SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_NOT_IN_SELLIST_HAVING));
    }

    vireo_int32 AESemantics::DetermineExprType(AENode& in_expr, AEQueryScope& in_scope, AEColumn*& out_column)
    {
        switch (in_expr.GetNodeType())
        {
            case AE_NT_VX_AGGR_FN:
            case AE_NT_VX_COUNTSTAR:
            case AE_NT_VX_CUSTOM_AGGR_FN:
                return 1;
            case AE_NT_VX_COLUMN:
            {
                AEColumn* column = in_expr.GetAsValueExpr()->GetAsColumn();
                out_column = column;
                if (column->GetQueryScopeResolved().Get() == &in_scope)
                {
                    return -1;
                }
                out_column = nullptr;
                return 0;
            }
            case AE_NT_VX_PROXYCOLUMN:
                return (in_expr.GetAsValueExpr()->GetAsProxyColumn()->GetQueryScopeResolved().Get() == &in_scope)
                           ? -1
                           : 0;
            case AE_NT_RX_SUBQUERY:
            case AE_NT_VX_LITERAL:
            case AE_NT_VX_SUBQUERY:
                return 0;
            default:
                break;
        }
        vireo_int32 result = 0;
        const vireo_uint32 count = in_expr.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            const vireo_int32 childType = DetermineExprType(*in_expr.GetChild(i), in_scope, out_column);
            if (0 == childType)
            {
                continue;
            }
            if (0 == result + childType)
            {
                // An aggregate and a column of the scope meet.
                VIREO_ASSERT(out_column);
                ThrowWithTexts(SE_ERR_NON_GROUPING_COL, { AEUtils::GetQColString(out_column) });
            }
            if (0 == result)
            {
                result = childType;
            }
        }
        return result;
    }

    void AESemantics::CheckSortKey(AEValueList* in_selectList, SharedPtr<AEValueExpr> in_key)
    {
        if ((AE_NT_VX_LITERAL == in_key->GetNodeType()) &&
            (PS_LITERAL_USINT == in_key->GetAsLiteral()->GetLiteralType()))
        {
            const vireo_uint32 position =
                NumberConverter::ConvertWStringToUInt32(in_key->GetAsLiteral()->GetLiteralValue(), true);
            if ((position < 1) || (position > in_selectList->GetChildCount()))
            {
                SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_POS_NUM_OUT_OF_RANGE));
            }
            in_key = in_selectList->GetValueExpr(position - 1);
        }
        if (AE_NT_VX_RENAME == in_key->GetNodeType())
        {
            in_key = in_key->GetChild(0)->GetAsValueExpr();
        }
        const AENodeType type = in_key->GetNodeType();
        if (AE_NT_VX_COLUMN == type)
        {
            if (!in_key->IsSortable())
            {
                ThrowWithTexts(SE_ERR_INVALID_ORDER_BY_COLUMN, { AEUtils::GetQColString(in_key->GetAsColumn()) });
            }
            return;
        }
        const bool refused = !IsValueKind(type) || (AE_NT_VX_DEFAULT == type) || (AE_NT_VX_PARAMETER == type) ||
                             (AE_NT_VX_PROXYCOLUMN == type) || (AE_NT_VX_RENAME == type) ||
                             (AE_NT_VX_SEARCHEDWHENCLAUSE == type) || (AE_NT_VX_SIMPLEWHENCLAUSE == type);
        if (refused || !in_key->IsSortable())
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_ORDER_BY_EXPR));
        }
    }

    void AESemantics::RejectLongVarBinInValExpr(AEValueExpr* in_expr)
    {
        if (SQL_LONGVARBINARY == in_expr->GetMetadata()->GetSqlType())
        {
            SETHROW(SESqlErrorException(SE_ERR_LOB_IN_GROUP_BY_OR_ORDER_BY));
        }
    }

    void AESemantics::RejectDynParamsInList(PSParseNode* in_list, const vireo_wstring& in_clauseType)
    {
        VIREO_ASSERT(in_list);
        const vireo_wstring marker(L"?");
        const vireo_uint32 count = in_list->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (nullptr != AEUtils::FindNextParseNodeOfType(in_list->GetChild(i), PS_DT_IDENTIFIER, marker))
            {
                ThrowWithTexts(SE_ERR_DYN_PARAM_NOT_ALLOWED, { in_clauseType });
            }
        }
    }

    void AESemantics::CanDynParamInferType(const AEAggregate* in_node)
    {
        if ((nullptr == in_node) || (AE_NT_RX_AGGREGATE != in_node->GetNodeType()))
        {
            return;
        }
        const AEValueList* list = in_node->GetAggregationList();
        const vireo_uint32 count = list->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (AE_NT_VX_PARAMETER == list->GetChild(i)->GetNodeType())
            {
                ThrowWithTexts(SE_ERR_DYN_PARAM_NOT_ALLOWED, { vireo_wstring(L"GROUP BY") });
            }
        }
    }

    void AESemantics::ValidateSortNode(AESort* in_sort)
    {
        VIREO_ASSERT(in_sort);
        const vireo_uint16 count = in_sort->GetOperand()->GetColumnCount();
        for (const SESortSpec& spec : in_sort->GetSortSpecs())
        {
            if (spec.m_colNumber >= count)
            {
                SETHROW(SESqlErrorException(SE_ERR_ORDER_BY_POS_NUM_OUT_OF_RANGE));
            }
        }
    }

    void AESemantics::ValidatePredicateOperands(vireo_int16 in_leftType, vireo_int16 in_rightType,
                                                PSNonTerminalType in_predicate)
    {
        SqlDataTypeUtilities& types = SemanticsTypes();
        if ((PS_NT_LIKE == in_predicate) &&
            (!types.IsAnyCharacterType(in_leftType) || !types.IsAnyCharacterType(in_rightType)))
        {
            SETHROW(SESqlErrorException(SE_ERR_LIKE_PRED_NEEDS_CHAR_TYPE));
        }
        if (types.IsBinaryType(in_leftType) || types.IsBinaryType(in_rightType))
        {
            SETHROW(SESqlErrorException(SE_ERR_COMP_BIN_TYPES_NOT_SUPPORTED));
        }
    }

    void AESemantics::RejectSQWithMultiExprs(AENode* in_sqNode)
    {
        VIREO_ASSERT(in_sqNode);
        AERelationalExpr* relation = nullptr;
        switch (in_sqNode->GetNodeType())
        {
            case AE_NT_VX_SUBQUERY:
                relation = in_sqNode->GetChild(0)->GetAsRelationalExpr();
                break;
            case AE_NT_RX_SUBQUERY:
                relation = in_sqNode->GetAsRelationalExpr();
                break;
            default:
                SE_THROW_INVALID_ARG("AETree/AESemantics");
        }
        if (1 != relation->GetColumnCount())
        {
            SETHROW(SESqlErrorException(SE_ERR_MULTI_EXPR_IN_SUB_QUERY));
        }
    }

    void AESemantics::ValidateSetOpSelLists(ISupportedConversions& in_conversions, AERelationalExpr& in_left,
                                            AERelationalExpr& in_right, const vireo_wstring& in_nonJoinType)
    {
        const vireo_uint16 count = in_left.GetColumnCount();
        if (count != in_right.GetColumnCount())
        {
            ThrowWithTexts(SE_ERR_INVALID_NUM_COLUMNS_SET, { in_nonJoinType });
        }
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            const vireo_int16 left = in_left.GetColumn(i)->GetMetadata()->GetSqlType();
            const vireo_int16 right = in_right.GetColumn(i)->GetMetadata()->GetSqlType();
            if (!in_conversions.IsSupportedConversion(left, right))
            {
                ThrowWithTexts(SE_ERR_INCOMP_COL_TYPE_FOR_SET,
                               { in_nonJoinType, SemanticsTypes().GetStringForSqlType(left),
                                 SemanticsTypes().GetStringForSqlType(right) });
            }
        }
    }
}
}
