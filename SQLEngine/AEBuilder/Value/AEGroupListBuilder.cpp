/*
 * Builds the grouping list of a GROUP BY clause, where an item may be an expression or the number
 * of a select-list item. The constructor first collects the select list's expressions; the visit
 * then builds each item, swaps a number for the expression it points at, checks the result and
 * registers it with the query scope as a grouping expression. The list holds the proxy columns the
 * scope returns, and m_ordinalReferenceMap remembers which of them were written as numbers.
 */
#include "SQLEngine/AEBuilder/Value/AEGroupListBuilder.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const GROUP_LIST_BUILDER_FILE = "AEBuilder/Value/AEGroupListBuilder";

    [[noreturn]] void RaiseGroupByPositionOutOfRange()
    {
        SETHROW(SESqlErrorException(Vireo::SQLEngine::SE_ERR_GROUP_BY_POS_NUM_OUT_OF_RANGE, std::vector<vireo_wstring>()));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEGroupListBuilder::AEGroupListBuilder(const SharedPtr<AEQueryScope>& in_queryScope,
                                           PSNonTerminalParseNode* in_selectList) :
        AEBuilderBaseT(in_queryScope), m_hasStar(false)
    {
        m_hasStar = PreProcessSelectList(in_selectList);
    }

    AEGroupListBuilder::~AEGroupListBuilder()
    {
    }

    bool AEGroupListBuilder::PreProcessSelectList(PSNonTerminalParseNode* in_selectList)
    {
        VIREO_ASSERT(in_selectList);
        m_selectItems.clear();
        m_selectItems.reserve(in_selectList->GetChildCount());
        for (vireo_uint32 i = 0; i < in_selectList->GetChildCount(); ++i)
        {
            PSParseNode* item = in_selectList->GetChild(i);
            const PSNonTerminalType kind =
                ((nullptr != item) && (PS_DT_PARENT == item->GetDataType())) ? item->GetNonTerminalType() : PS_NT_INVALID;
            // A column reference standing directly in the select list ends the scan and sets
            // m_hasStar. m_selectItems is then incomplete, so the visit refuses positions on
            // m_hasStar before it looks into that vector.
            if (PS_NT_COLUMN_REFERENCE == kind)
            {
                return true;
            }
            if ((PS_NT_DERIVED_COLUMN != kind) || (2 != item->GetChildCount()))
            {
                SE_THROW_INVALID_PT(GROUP_LIST_BUILDER_FILE);
            }
            m_selectItems.push_back(item->GetChild(0));
        }
        return false;
    }

    bool AEGroupListBuilder::ProcessColumnNumber(AEValueExpr* in_expr, vireo_uint16& out_position)
    {
        // Only a bare unsigned integer literal counts as a position: GROUP BY 2 is one, while 1 +
        // 1 is an ordinary expression and returns false.
        if ((AE_NT_VX_LITERAL != in_expr->GetNodeType()) ||
            (PS_LITERAL_USINT != in_expr->GetAsLiteral()->GetLiteralType()))
        {
            return false;
        }
        vireo_uint16 value = 0;
        try
        {
            value = NumberConverter::ConvertWStringToUInt16(in_expr->GetAsLiteral()->GetLiteralValue(), true);
        }
        catch (const NumberConversionException&)
        {
            RaiseGroupByPositionOutOfRange();
        }
        if (0 == value)
        {
            RaiseGroupByPositionOutOfRange();
        }
        // Positions are written from 1 and kept from 0, so GROUP BY 3 gives 2. Zero was refused
        // above, so the subtraction cannot wrap.
        out_position = static_cast<vireo_uint16>(value - 1);
        return true;
    }

    void AEGroupListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (0 == in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(GROUP_LIST_BUILDER_FILE);
        }
        AutoPtr<AEValueList> list(new AEValueList());
        m_ordinalReferenceMap.clear();
        AEValueExprBuilder itemBuilder(m_queryScope);
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            PSParseNode* child = in_node->GetChild(i);
            VIREO_ASSERT(child && (PS_DT_NULL != child->GetDataType()));
            // A number is built like any other item first, because ProcessColumnNumber judges the
            // finished expression rather than the parse node.
            SharedPtr<AEValueExpr> item = itemBuilder.Build(child);
            vireo_uint16 position = SE_INVALID_COLUMN_NUMBER;
            if (ProcessColumnNumber(item.Get(), position))
            {
                if (m_hasStar)
                {
                    SETHROW(SESqlErrorException(SE_ERR_GROUP_BY_POS_NUM_WITH_STAR, std::vector<vireo_wstring>()));
                }
                // With three select items the valid positions here are 0 to 2, so GROUP BY 4,
                // which gives 3, is refused.
                if (m_selectItems.size() <= position)
                {
                    RaiseGroupByPositionOutOfRange();
                }
                // Built afresh: the grouping list never shares a node with
                // the select list.
                item = itemBuilder.Build(m_selectItems[position]);
            }
            // Markers written in the list itself come here as well: the
            // clause's parse-tree check looks only for an identifier "?".
            if (nullptr != AEUtils::FindNextAENodeOfType(item.Get(), AE_NT_VX_PARAMETER))
            {
                const std::vector<vireo_wstring> params(1, vireo_wstring(L"GROUP BY"));
                SETHROW(SESqlErrorException(SE_ERR_DYN_PARAM_NOT_ALLOWED, params));
            }
            if (AESemantics::FindSetFnsAndSubQueries(item.Get()))
            {
                SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_AND_SQ_IN_GROUP_BY, std::vector<vireo_wstring>()));
            }
            // The scope found for the item must be the very one this builder works in. Another
            // scope, or none, means that the item does not vary with this query's rows.
            if (AESemantics::FindUniqueQueryScope(*item, true).Get() != m_queryScope.Get())
            {
                SETHROW(SESqlErrorException(SE_ERR_EXPR_IN_GROUP_BY_NOT_ROW_BASED, std::vector<vireo_wstring>()));
            }
            SharedPtr<AEProxyColumn> grouping = m_queryScope->AddGroupingExpr(item);
            // The scope may return no column for an item. It then adds nothing to the list or the
            // map, so later items move up.
            if (grouping.IsNull())
            {
                continue;
            }
            list->AddNode(SharedPtr<AEValueExpr>(grouping.Get()));
            if (SE_INVALID_COLUMN_NUMBER != position)
            {
                // The key is the place in the finished list, not the loop index, because items may
                // have been skipped. If the first item gave no column and the second was written
                // as 3, the entry is 0 to 2.
                m_ordinalReferenceMap[VIREO_NUMBER_CAST(vireo_uint16, list->GetChildCount() - 1)] = position;
            }
        }
        // At least one item must have given a grouping column, so an empty list is never handed
        // on.
        VIREO_ASSERT(0 < list->GetChildCount());
        m_nodePtr = std::move(list);
    }
}
}
