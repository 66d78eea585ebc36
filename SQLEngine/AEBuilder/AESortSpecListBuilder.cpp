#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SORT_SPEC_LIST_BUILDER_FILE = "AEBuilder/AESortSpecListBuilder";

    // The PERCENT option of TOP.
    const Vireo::SQLEngine::PSFlagValue SORT_SPEC_PERCENT_FLAG = static_cast<Vireo::SQLEngine::PSFlagValue>(20);

    [[noreturn]] void RaiseOrderByPositionOutOfRange()
    {
        SETHROW(SESqlErrorException(Vireo::SQLEngine::SE_ERR_ORDER_BY_POS_NUM_OUT_OF_RANGE, std::vector<vireo_wstring>()));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AESortSpecListBuilder::AESortSpecListBuilder(const SharedPtr<AEQueryScope>& in_queryScope,
                                                 AEValueList& in_selectList) :
        AEBuilderBaseT(in_queryScope), m_selectList(in_selectList)
    {
    }

    AESortSpecListBuilder::~AESortSpecListBuilder()
    {
    }

    AutoPtr<std::vector<SESortSpec>> AESortSpecListBuilder::TakeSortSpecs()
    {
        if (m_sortSpecs.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeSortSpecs", SORT_SPEC_LIST_BUILDER_FILE);
        }
        return std::move(m_sortSpecs);
    }

    void AESortSpecListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(0 < in_node->GetChildCount());
        VIREO_ASSERT(m_sortSpecs.IsNull());
        if (PS_NT_SORT_SPECIFICATION_LIST != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_PT(SORT_SPEC_LIST_BUILDER_FILE);
        }
        AESemantics::RejectDynParamsInList(in_node, vireo_wstring(L"ORDER BY"));
        // The list check looks for the marker's text; the parser gives
        // markers a node kind of their own, looked for here.
        if (nullptr != AEUtils::FindNextParseNodeOfType(in_node, PS_DT_PARAMETER, vireo_wstring()))
        {
            const std::vector<vireo_wstring> params(1, vireo_wstring(L"ORDER BY"));
            SETHROW(SESqlErrorException(SE_ERR_DYN_PARAM_NOT_ALLOWED, params));
        }

        const vireo_uint32 count = in_node->GetChildCount();
        AutoPtr<std::vector<SESortSpec>> sortSpecs(new std::vector<SESortSpec>());
        sortSpecs->reserve(count);
        AutoPtr<AEValueList> keys(new AEValueList());
        AEValueExprBuilder keyBuilder(m_queryScope);
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* spec = in_node->GetChild(i);
            VIREO_ASSERT(spec);
            VIREO_ASSERT(2 == spec->GetChildCount());
            PSParseNode* keyNode = spec->GetChild(0);
            VIREO_ASSERT(keyNode);
            vireo_uint16 column = SE_INVALID_COLUMN_NUMBER;
            SharedPtr<AEValueExpr> key;
            if ((PS_DT_PARENT == keyNode->GetDataType()) &&
                (PS_NT_COLUMN_REFERENCE == keyNode->GetNonTerminalType()) && FindColumnInSelList(keyNode, column))
            {
                // A named item becomes the equivalent ordinal.
                const vireo_wstring ordinal = NumberConverter::ConvertUInt32ToWString(static_cast<vireo_uint32>(column) + 1);
                key = new AELiteral(PS_LITERAL_USINT, ordinal, false, true);
            }
            else
            {
                key = keyBuilder.Build(keyNode);
                if (AE_NT_VX_LITERAL == key->GetNodeType())
                {
                    column = DecodeColumnNumber(key.Get());
                }
            }
            AESemantics::CheckSortKey(&m_selectList, key);
            AESemantics::RejectLongVarBinInValExpr(key.Get());
            SESortSpec sortSpec;
            sortSpec.m_colNumber = column;
            sortSpec.m_isAscending = IsOrderSpecAscending(spec->GetChild(1));
            sortSpecs->push_back(sortSpec);
            keys->AddNode(key);
        }
        m_sortSpecs = std::move(sortSpecs);
        m_nodePtr = std::move(keys);
    }

    bool AESortSpecListBuilder::FindColumnInSelList(PSParseNode* in_node, vireo_uint16& out_index)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType());
        AEQColumnName name;
        AEColumnBuilder::GetQualifiedColumnName(m_queryScope->GetDataEngine()->GetContext(), in_node, name);
        const bool caseSensitive = m_queryScope->IsIdentifierCaseSensitive();
        const bool quotedCaseSensitive = m_queryScope->IsQuotedIdentifierCaseSensitive();
        AEValueExpr* match = nullptr;
        vireo_uint16 matchIndex = SE_INVALID_COLUMN_NUMBER;
        const vireo_uint32 count = m_selectList.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AEValueExpr* item = m_selectList.GetValueExpr(i);
            if (!item->MatchName(name, caseSensitive, quotedCaseSensitive))
            {
                continue;
            }
            if (!item->IsSortable())
            {
                AEQColumnName itemName;
                item->GetQColName(itemName);
                const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(itemName));
                SETHROW(SESqlErrorException(SE_ERR_INVALID_ORDER_BY_COLUMN, params));
            }
            if (nullptr == match)
            {
                match = item;
                matchIndex = static_cast<vireo_uint16>(i);
            }
            else if (!match->IsEquivalent(item))
            {
                const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(name));
                SETHROW(SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, params));
            }
        }
        if (nullptr == match)
        {
            return false;
        }
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != matchIndex);
        out_index = matchIndex;
        return true;
    }

    vireo_uint16 AESortSpecListBuilder::DecodeColumnNumber(AEValueExpr* in_valueExpr)
    {
        VIREO_ASSERT(in_valueExpr);
        const AELiteral* literal = in_valueExpr->GetAsLiteral();
        if (PS_LITERAL_USINT != literal->GetLiteralType())
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_ORDER_BY_EXPR, std::vector<vireo_wstring>()));
        }
        vireo_uint16 value = 0;
        try
        {
            value = NumberConverter::ConvertWStringToUInt16(literal->GetLiteralValue(), true);
        }
        catch (const NumberConversionException&)
        {
            RaiseOrderByPositionOutOfRange();
        }
        if (0 == value)
        {
            RaiseOrderByPositionOutOfRange();
        }
        return static_cast<vireo_uint16>(value - 1);
    }

    bool AESortSpecListBuilder::IsOrderSpecAscending(PSParseNode* in_orderSpec)
    {
        VIREO_ASSERT(in_orderSpec);
        if (PS_DT_NULL == in_orderSpec->GetDataType())
        {
            return true;
        }
        if (PS_DT_FLAG != in_orderSpec->GetDataType())
        {
            SE_THROW_INVALID_PT(SORT_SPEC_LIST_BUILDER_FILE);
        }
        return PS_FLAG_ASC == in_orderSpec->GetFlagValue();
    }

    AETopNSort* BuildTopNSortNode(PSNonTerminalParseNode* in_selLimitNode, AutoPtr<AERelationalExpr> in_relExpr,
                                  const SharedPtr<AEQueryScope>& in_queryScope)
    {
        VIREO_ASSERT(in_selLimitNode);
        VIREO_ASSERT(!in_relExpr.IsNull());
        VIREO_ASSERT(!in_queryScope.IsNull());
        const PSNonTerminalType kind = in_selLimitNode->GetNonTerminalType();
        if ((PS_NT_SELECT_LIMIT != kind) && (PS_NT_SELECT_LIMIT_SKIP != kind))
        {
            SE_THROW_INVALID_PT(SORT_SPEC_LIST_BUILDER_FILE);
        }
        // The row counts stand outside every clause of the query.
        in_queryScope->SetCurrentClause(AE_QS_NONE);
        if (PS_NT_SELECT_LIMIT == kind)
        {
            AEValueExprBuilder countBuilder(in_queryScope);
            SharedPtr<AEValueExpr> count = countBuilder.Build(in_selLimitNode->GetChild(0));
            PSParseNode* percent = in_selLimitNode->GetChild(1);
            VIREO_ASSERT(percent);
            const bool isPercent =
                (PS_DT_NULL != percent->GetDataType()) && (SORT_SPEC_PERCENT_FLAG == percent->GetFlagValue());
            AutoPtr<std::vector<SESortSpec>> sortSpecs = in_queryScope->TakeSortSpec();
            return new AETopNSort(std::move(in_relExpr), count, isPercent, std::move(sortSpecs),
                                  in_queryScope->GetSelectItemCount());
        }
        AEValueExprBuilder skipBuilder(in_queryScope);
        SharedPtr<AEValueExpr> skip = skipBuilder.Build(in_selLimitNode->GetChild(0));
        AEValueExprBuilder countBuilder(in_queryScope);
        SharedPtr<AEValueExpr> count = countBuilder.Build(in_selLimitNode->GetChild(1));
        AutoPtr<std::vector<SESortSpec>> sortSpecs = in_queryScope->TakeSortSpec();
        return new AETopNSort(std::move(in_relExpr), skip, count, std::move(sortSpecs),
                              in_queryScope->GetSelectItemCount());
    }
}
}
