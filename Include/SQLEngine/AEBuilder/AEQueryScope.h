#ifndef VIREO_SQLENGINE_AEQUERYSCOPE_H
#define VIREO_SQLENGINE_AEQUERYSCOPE_H

#include <optional>
#include <vector>

#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/AEBuilder/AETableSymbols.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEColumn;
    class AEColumnInfo;
    class AEColumnIterator;
    class AEJoin;
    class AEProxyColumn;
    class AEValueExpr;
    class PSParseNode;
    class RURExtSqlDataEngine;
    struct AEQColumnName;
    struct AEQTableName;

    // The name-resolution context of one query block, held by SharedPtr;
    // column references and proxy columns keep the scope that resolved them.
    // It keeps the clause being built, the enclosing scope, the identifier
    // case rules, the block's aggregate bookkeeping and its live proxy
    // columns, the relations of its FROM clause and the ORDER BY waiting to
    // be bound. Resolution searches its FROM relations, then the enclosing
    // scopes outward, marking every scope crossed as correlated.
    //
    // The proxy list holds plain pointers: a proxy holds its scope, and a
    // counted reference back would keep both alive for ever. A proxy leaves
    // the list when it dies.
    class AEQueryScope : public Support::UnsafeSharedObject
    {
    public:
        // A scope without a data engine (case-insensitive names); a
        // top-level one when in_parent is null.
        explicit AEQueryScope(const Support::SharedPtr<AEQueryScope>& in_parent = Support::SharedPtr<AEQueryScope>());

        ~AEQueryScope() override;

        // A top-level scope of the data engine: the identifier case rules
        // from the connection, grouping expressions coalesced.
        static Support::SharedPtr<AEQueryScope> CreateQueryScope(RURExtSqlDataEngine& in_dataEngine);

        // A child scope, with its parent's engine and rules.
        static Support::SharedPtr<AEQueryScope> CreateQueryScope(const Support::SharedPtr<AEQueryScope>& in_parent);

        // A copy of every field, except that the aggregate list and the sort
        // specifications move to the copy and its proxy list starts empty.
        Support::SharedPtr<AEQueryScope> Clone();

        // Binds the name to a column of this scope's relations or of an
        // enclosing scope's, or raises SQL error 127 (no table part) or 129.
        // Scopes crossed on the way out are marked correlated.
        void ResolveColumn(const AEQColumnName& in_qColName, AEColumnInfo& out_colInfo);

        // The common table expression of that name visible from here: the
        // nearest WITH clause that knows it.
        std::optional<AEWithClause::CTERef> ResolveCommonTableExpression(const Support::vireo_wstring& in_name,
                                                                        bool in_isCaseSensitive);

        // The WITH clause visible from this scope (not owned); null clears it.
        void SetWithClause(AEWithClause* in_withClause)
        {
            m_withClause = in_withClause;
        }

        AEWithClause* GetWithClause() const
        {
            return m_withClause;
        }

        // Registers a FROM relation (see AETableSymbols::AddTable).
        void AddTableSymbol(AENamedRelationalExpr* in_namedExpr);

        size_t GetTableSymbolCount() const
        {
            return m_symbols.GetCount();
        }

        // The columns of every FROM relation, in FROM and column order; on a
        // scope without relations SEInvalidArgumentException.
        AEColumnIterator GetColumns() const;

        // The columns of the one relation the qualifier names; none raises
        // SQL error 48 with the qualifier, several SELogicErrorException.
        AEColumnIterator GetColumns(const AEQTableName& in_qTabName) const;

        // The join whose ON condition is being built (not owned), the only
        // relation visible in the FROM clause.
        void SetCurrentJoinExpr(AEJoin* in_joinExpr)
        {
            m_currentJoinExpr = in_joinExpr;
        }

        AEQSClauseType GetCurrentClause() const
        {
            return m_currentClause;
        }

        void SetCurrentClause(AEQSClauseType in_clause)
        {
            m_currentClause = in_clause;
        }

        // The parent's clause; at top level SEInvalidOperationException.
        AEQSClauseType GetParentClause() const;

        const Support::SharedPtr<AEQueryScope>& GetParent() const
        {
            return m_parent;
        }

        bool IsTopMost() const
        {
            return m_parent.IsNull();
        }

        // Null for a scope made without one.
        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

        bool IsIdentifierCaseSensitive() const
        {
            return m_isIdentifierCaseSensitive;
        }

        bool IsQuotedIdentifierCaseSensitive() const
        {
            return m_isQuotedIdentifierCaseSensitive;
        }

        RURExtTableOpenType GetTableOpenType() const
        {
            return m_tableOpenType;
        }

        void SetTableOpenType(RURExtTableOpenType in_openType)
        {
            m_tableOpenType = in_openType;
        }

        bool IsCoalescingDuplicateGroupByExprs() const
        {
            return m_coalesceDuplicateGroupByExprs;
        }

        bool IsQueryCorrelated() const
        {
            return m_isQueryCorrelated;
        }

        // The mark only goes from false to true: clearing a set mark raises
        // SELogicErrorException.
        void SetQueryCorrelated(bool in_isCorrelated);

        void SetHasSetOperation(bool in_hasSetOperation)
        {
            m_hasSetOperation = in_hasSetOperation;
        }

        bool HasSetOperation() const
        {
            return m_hasSetOperation;
        }

        void SetIsUpsertStmt(bool in_isUpsert)
        {
            m_isUpsertStmt = in_isUpsert;
        }

        bool IsUpsertStmt() const
        {
            return m_isUpsertStmt;
        }

        void SetUnnamedExprsAllowedInQuerySpec(bool in_allowed)
        {
            m_unnamedExprsAllowedInQuerySpec = in_allowed;
        }

        bool GetUnnamedExprsAllowedInQuerySpec() const
        {
            return m_unnamedExprsAllowedInQuerySpec;
        }

        // "EXPR_" and this scope's next number, from 1.
        Support::vireo_wstring GetNextExprColumnName();

        void SetImpliedGroupBy()
        {
            m_hasImpliedGroupBy = true;
        }

        // Grouping expressions or aggregates registered, or grouping implied
        // by HAVING.
        bool HasAggregation() const;

        bool HasGroupBy() const
        {
            return m_querySpecInfo.HasGroupBy();
        }

        bool IsProjectionNeeded() const
        {
            return m_querySpecInfo.IsProjectionNeeded();
        }

        void SetProjectionNeeded()
        {
            m_querySpecInfo.SetProjectionNeeded();
        }

        AEValueList* GetAggrList()
        {
            return m_querySpecInfo.GetAggrList();
        }

        Support::AutoPtr<AEValueList> TakeAggrList()
        {
            return m_querySpecInfo.TakeAggrList();
        }

        vireo_uint16 GetSelectItemCount() const
        {
            return m_querySpecInfo.GetSelectItemCount();
        }

        void SetSelectItemCount(vireo_uint16 in_count)
        {
            m_querySpecInfo.SetSelectItemCount(in_count);
        }

        void SetHasDistinct(bool in_hasDistinct)
        {
            m_querySpecInfo.SetHasDistinct(in_hasDistinct);
        }

        bool HasDistinct() const
        {
            return m_querySpecInfo.HasDistinct();
        }

        void SetHasOrderBy(bool in_hasOrderBy)
        {
            m_querySpecInfo.SetHasOrderBy(in_hasOrderBy);
        }

        bool HasOrderBy() const
        {
            return m_querySpecInfo.HasOrderBy();
        }

        // Registers the aggregate function (not from GROUP BY) and returns a
        // new proxy for its aggregation column.
        Support::SharedPtr<AEProxyColumn> AddAggrFunction(const Support::SharedPtr<AEValueExpr>& in_aggrFn);

        // Registers a grouping expression (from GROUP BY or PIVOT) and returns
        // a proxy for it; null when an equivalent one is registered and
        // duplicates are coalesced.
        Support::SharedPtr<AEProxyColumn> AddGroupingExpr(const Support::SharedPtr<AEValueExpr>& in_grpExpr);

        // A new proxy for the registered grouping expression equivalent to
        // in_grpExpr; null when there is none.
        Support::SharedPtr<AEProxyColumn> ProxyGroupingExpr(AEValueExpr* in_grpExpr);

        // A column of a select-list sub-query that refers into this scope.
        void RegisterSelListSubQueryColRef(AEColumn* in_column);

        const std::vector<AEColumn*>& GetSelListSubQueryColRefs() const
        {
            return m_selListSubQueryColRefs;
        }

        // The ORDER BY list kept until the select list exists (not owned); a
        // null list raises SEInvalidArgumentException.
        void SetPtSortSpecList(PSParseNode* in_sortSpecList);

        PSParseNode* GetPtSortSpecList() const
        {
            return m_ptSortSpecList;
        }

        // Set once (null: SEInvalidArgumentException; again:
        // SEInvalidOperationException "SetSortSpec") and taken once
        // (SEInvalidOperationException "TakeSortSpec").
        void SetSortSpec(Support::AutoPtr<std::vector<SESortSpec>>& io_sortSpec);
        Support::AutoPtr<std::vector<SESortSpec>> TakeSortSpec();

        const std::vector<SESortSpec>* GetSortSpec() const
        {
            return m_sortSpec.Get();
        }

        AEQuerySpecInfo& GetQuerySpecInfo()
        {
            return m_querySpecInfo;
        }

        const AEQuerySpecInfo& GetQuerySpecInfo() const
        {
            return m_querySpecInfo;
        }

        // Records a proxy resolved in this scope (assertion otherwise).
        void RegisterProxyColumn(AEProxyColumn* in_proxyColumn);

        // Called by a proxy that dies; nothing when it is not registered.
        void UnregisterProxyColumn(AEProxyColumn* in_proxyColumn);

        // The live registered proxies, in registration order.
        const std::vector<AEProxyColumn*>& GetProxyColumns() const
        {
            return m_proxyColumns;
        }

    private:
        AEQueryScope(const AEQueryScope&) = delete;
        AEQueryScope& operator=(const AEQueryScope&) = delete;

        // Searches this scope, then outward; records the resolving scope.
        bool FindColumnHelper(const AEQColumnName& in_qColName, AEColumnInfo& io_colInfo);

        // Whether a name missed here is looked for in the parent; a
        // sub-query of a GROUP BY expression raises SQL error 31.
        bool ShouldSearchParent() const;

        // A new proxy of in_refExpr at in_index, registered here.
        Support::SharedPtr<AEProxyColumn> MakeProxy(const Support::SharedPtr<AEValueExpr>& in_refExpr,
                                                    vireo_uint16 in_index);

        bool m_isIdentifierCaseSensitive;
        bool m_isQuotedIdentifierCaseSensitive;
        RURExtSqlDataEngine* m_dataEngine;
        Support::SharedPtr<AEQueryScope> m_parent;
        RURExtTableOpenType m_tableOpenType;
        AEJoin* m_currentJoinExpr;
        AEWithClause* m_withClause;
        AEQSClauseType m_currentClause;
        AETableSymbols m_symbols;
        AEQuerySpecInfo m_querySpecInfo;
        PSParseNode* m_ptSortSpecList;
        Support::AutoPtr<std::vector<SESortSpec>> m_sortSpec;
        bool m_hasSetOperation;
        std::vector<AEProxyColumn*> m_proxyColumns;
        std::vector<AEColumn*> m_selListSubQueryColRefs;
        vireo_uint16 m_nextExprColumnNumber;
        bool m_isQueryCorrelated;
        bool m_coalesceDuplicateGroupByExprs;
        bool m_unnamedExprsAllowedInQuerySpec;
        bool m_isUpsertStmt;
        bool m_hasImpliedGroupBy;
    };
}
}

#endif
