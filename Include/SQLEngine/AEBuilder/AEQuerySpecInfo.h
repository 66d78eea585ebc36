#ifndef VIREO_SQLENGINE_AEQUERYSPECINFO_H
#define VIREO_SQLENGINE_AEQUERYSPECINFO_H

#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // What a query scope records of its query specification: the grouping
    // expressions, then the aggregate functions, in one list whose positions
    // become the columns of the aggregation; the visible select-list size;
    // DISTINCT, ORDER BY and whether hidden columns need a projection.
    // Aggregate functions come in clause order (HAVING, PIVOT, select list,
    // ORDER BY) after every grouping expression; an equivalent aggregate
    // registered before is reused.
    class AEQuerySpecInfo
    {
    public:
        AEQuerySpecInfo();
        ~AEQuerySpecInfo();

        // The list; null once taken.
        AEValueList* GetAggrList()
        {
            return m_aggrList.Get();
        }

        const AEValueList* GetAggrList() const
        {
            return m_aggrList.Get();
        }

        // Hands the list over; a second take raises SEInvalidOperationException.
        Support::AutoPtr<AEValueList> TakeAggrList();

        // Gives io_target this record's state: the list moves (this record
        // is left without one), the counts and flags are copied.
        void MoveInto(AEQuerySpecInfo& io_target);

        bool HasGroupBy() const
        {
            return 0 != m_groupingExprCount;
        }

        vireo_uint16 GetSelectItemCount() const
        {
            return m_selectItemCount;
        }

        void SetSelectItemCount(vireo_uint16 in_count)
        {
            m_selectItemCount = in_count;
        }

        // Each may be set once per specification (assertion).
        void SetHasDistinct(bool in_hasDistinct);
        void SetHasOrderBy(bool in_hasOrderBy);

        bool HasDistinct() const
        {
            return m_hasDistinct;
        }

        bool HasOrderBy() const
        {
            return m_hasOrderBy;
        }

        void SetProjectionNeeded()
        {
            m_isProjectionNeeded = true;
        }

        bool IsProjectionNeeded() const
        {
            return m_isProjectionNeeded;
        }

        // The position of in_aggrFn, or of an equivalent function registered
        // before (then out_refExpr is that one). A clause before the last
        // one's, or GROUP BY: SELogicErrorException; a new function from
        // another clause than HAVING, PIVOT, select list or ORDER BY:
        // SEInvalidArgumentException. A new one from ORDER BY needs the
        // projection.
        vireo_uint16 AddAggrFunctionIfNotFound(const Support::SharedPtr<AEValueExpr>& in_aggrFn,
                                               AEQSClauseType in_clause, Support::SharedPtr<AEValueExpr>& out_refExpr);

        // Appends a grouping expression; after an aggregate function,
        // SELogicErrorException.
        vireo_uint16 AddGroupingExpr(const Support::SharedPtr<AEValueExpr>& in_grpExpr);

        // An equivalent registered expression: its position and a reference.
        bool FindAggrFunction(AEValueExpr* in_expr, vireo_uint16& out_index,
                              Support::SharedPtr<AEValueExpr>& out_refExpr) const;
        bool FindGroupingExpr(AEValueExpr* in_expr, vireo_uint16& out_index,
                              Support::SharedPtr<AEValueExpr>& out_refExpr) const;
        bool FindInAggrList(AEValueExpr* in_valExpr, vireo_uint32 in_startPos, vireo_uint32 in_endPos,
                            vireo_uint16& out_index, Support::SharedPtr<AEValueExpr>& out_refExpr) const;

    private:
        AEQuerySpecInfo(const AEQuerySpecInfo&) = delete;
        AEQuerySpecInfo& operator=(const AEQuerySpecInfo&) = delete;

        Support::AutoPtr<AEValueList> m_aggrList;
        AEQSClauseType m_lastAggrClause;
        vireo_uint16 m_groupingExprCount;
        vireo_uint16 m_selectItemCount;
        bool m_hasDistinct;
        bool m_hasOrderBy;
        bool m_isProjectionNeeded;
    };
}
}

#endif
