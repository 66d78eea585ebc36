#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"

#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUERY_SPEC_INFO_FILE = "AEBuilder/AEQuerySpecInfo";

    bool IsAggregate(Vireo::SQLEngine::AENodeType in_type)
    {
        using namespace Vireo::SQLEngine;
        return (AE_NT_VX_AGGR_FN == in_type) || (AE_NT_VX_COUNTSTAR == in_type) ||
               (AE_NT_VX_CUSTOM_AGGR_FN == in_type);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEQuerySpecInfo::AEQuerySpecInfo() :
        m_aggrList(new AEValueList()),
        m_lastAggrClause(AE_QS_GROUP_BY),
        m_groupingExprCount(0),
        m_selectItemCount(0),
        m_hasDistinct(false),
        m_hasOrderBy(false),
        m_isProjectionNeeded(false)
    {
    }

    AEQuerySpecInfo::~AEQuerySpecInfo()
    {
    }

    AutoPtr<AEValueList> AEQuerySpecInfo::TakeAggrList()
    {
        if (m_aggrList.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeAggrList", QUERY_SPEC_INFO_FILE);
        }
        return std::move(m_aggrList);
    }

    void AEQuerySpecInfo::MoveInto(AEQuerySpecInfo& io_target)
    {
        io_target.m_aggrList = std::move(m_aggrList);
        io_target.m_lastAggrClause = m_lastAggrClause;
        io_target.m_groupingExprCount = m_groupingExprCount;
        io_target.m_selectItemCount = m_selectItemCount;
        io_target.m_hasDistinct = m_hasDistinct;
        io_target.m_hasOrderBy = m_hasOrderBy;
        io_target.m_isProjectionNeeded = m_isProjectionNeeded;
    }

    void AEQuerySpecInfo::SetHasDistinct(bool in_hasDistinct)
    {
        VIREO_ASSERT(!m_hasDistinct);
        m_hasDistinct = in_hasDistinct;
    }

    void AEQuerySpecInfo::SetHasOrderBy(bool in_hasOrderBy)
    {
        VIREO_ASSERT(!m_hasOrderBy);
        m_hasOrderBy = in_hasOrderBy;
    }

    vireo_uint16 AEQuerySpecInfo::AddAggrFunctionIfNotFound(const SharedPtr<AEValueExpr>& in_aggrFn,
                                                            AEQSClauseType in_clause, SharedPtr<AEValueExpr>& out_refExpr)
    {
        VIREO_ASSERT(!in_aggrFn.IsNull() && IsAggregate(in_aggrFn->GetNodeType()));
        if ((in_clause < m_lastAggrClause) || (AE_QS_GROUP_BY == in_clause))
        {
            SE_THROW_LOGIC_ERROR(QUERY_SPEC_INFO_FILE);
        }
        vireo_uint16 index = SE_INVALID_COLUMN_NUMBER;
        if (!FindAggrFunction(in_aggrFn.Get(), index, out_refExpr))
        {
            switch (in_clause)
            {
                case AE_QS_HAVING:
                case AE_QS_PIVOT:
                case AE_QS_SELECT_LIST:
                    break;
                case AE_QS_ORDER_BY:
                    // Not in the select list: a projection drops it again.
                    m_isProjectionNeeded = true;
                    break;
                default:
                    SE_THROW_INVALID_ARG(QUERY_SPEC_INFO_FILE);
            }
            // The list refuses an entry past the last column number.
            m_aggrList->AddNode(in_aggrFn);
            index = static_cast<vireo_uint16>(m_aggrList->GetChildCount() - 1);
            out_refExpr = in_aggrFn;
        }
        m_lastAggrClause = in_clause;
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != index);
        return index;
    }

    vireo_uint16 AEQuerySpecInfo::AddGroupingExpr(const SharedPtr<AEValueExpr>& in_grpExpr)
    {
        VIREO_ASSERT(!in_grpExpr.IsNull());
        if (AE_QS_GROUP_BY != m_lastAggrClause)
        {
            SE_THROW_LOGIC_ERROR(QUERY_SPEC_INFO_FILE);
        }
        m_aggrList->AddNode(in_grpExpr);
        ++m_groupingExprCount;
        return static_cast<vireo_uint16>(m_aggrList->GetChildCount() - 1);
    }

    bool AEQuerySpecInfo::FindAggrFunction(AEValueExpr* in_expr, vireo_uint16& out_index,
                                           SharedPtr<AEValueExpr>& out_refExpr) const
    {
        const vireo_uint32 count = m_aggrList->GetChildCount();
        return (count > m_groupingExprCount) &&
               FindInAggrList(in_expr, m_groupingExprCount, count, out_index, out_refExpr);
    }

    bool AEQuerySpecInfo::FindGroupingExpr(AEValueExpr* in_expr, vireo_uint16& out_index,
                                           SharedPtr<AEValueExpr>& out_refExpr) const
    {
        return (0 != m_groupingExprCount) && FindInAggrList(in_expr, 0, m_groupingExprCount, out_index, out_refExpr);
    }

    bool AEQuerySpecInfo::FindInAggrList(AEValueExpr* in_valExpr, vireo_uint32 in_startPos, vireo_uint32 in_endPos,
                                         vireo_uint16& out_index, SharedPtr<AEValueExpr>& out_refExpr) const
    {
        VIREO_ASSERT(in_valExpr);
        VIREO_ASSERT(in_endPos <= m_aggrList->GetChildCount());
        for (vireo_uint32 i = in_startPos; i < in_endPos; ++i)
        {
            const AEValueExpr* entry = m_aggrList->GetValueExpr(i);
            if (entry->IsEquivalent(in_valExpr))
            {
                VIREO_ASSERT(i <= SE_MAX_COLUMN_NUMBER);
                out_index = static_cast<vireo_uint16>(i);
                out_refExpr = const_cast<AEValueExpr*>(entry);
                return true;
            }
        }
        return false;
    }
}
}
