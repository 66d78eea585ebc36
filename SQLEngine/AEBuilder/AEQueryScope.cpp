#include "SQLEngine/AEBuilder/AEQueryScope.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <sqlext.h>

#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUERY_SCOPE_FILE = "AEBuilder/AEQueryScope";
    const wchar_t* const QUERY_SCOPE_EXPR_PREFIX = L"EXPR_";

    // Whether a connection's identifier-case property makes comparison
    // case-sensitive.
    bool IsCaseSensitive(Vireo::SQLEngine::RURExtDataEngineContext& in_context, Vireo::RUR::RURConnPropertyKey in_key)
    {
        const AttributeData* value = in_context.GetProperty(in_key);
        return (nullptr != value) && (SQL_IC_SENSITIVE == value->GetUInt16Value());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEQueryScope::AEQueryScope(const SharedPtr<AEQueryScope>& in_parent) :
        m_isIdentifierCaseSensitive(false),
        m_isQuotedIdentifierCaseSensitive(false),
        m_dataEngine(nullptr),
        m_parent(in_parent),
        m_tableOpenType(TABLE_OPEN_READ_ONLY),
        m_currentJoinExpr(nullptr),
        m_withClause(nullptr),
        m_currentClause(AE_QS_FROM),
        m_symbols(false, false),
        m_ptSortSpecList(nullptr),
        m_hasSetOperation(false),
        m_nextExprColumnNumber(1),
        m_isQueryCorrelated(false),
        m_coalesceDuplicateGroupByExprs(true),
        m_unnamedExprsAllowedInQuerySpec(true),
        m_isUpsertStmt(false),
        m_hasImpliedGroupBy(false)
    {
        if (!in_parent.IsNull())
        {
            m_isIdentifierCaseSensitive = in_parent->m_isIdentifierCaseSensitive;
            m_isQuotedIdentifierCaseSensitive = in_parent->m_isQuotedIdentifierCaseSensitive;
            m_dataEngine = in_parent->m_dataEngine;
            m_coalesceDuplicateGroupByExprs = in_parent->m_coalesceDuplicateGroupByExprs;
            m_unnamedExprsAllowedInQuerySpec = in_parent->m_unnamedExprsAllowedInQuerySpec;
            m_symbols = AETableSymbols(m_isIdentifierCaseSensitive, m_isQuotedIdentifierCaseSensitive);
        }
    }

    AEQueryScope::~AEQueryScope()
    {
    }

    SharedPtr<AEQueryScope> AEQueryScope::CreateQueryScope(RURExtSqlDataEngine& in_dataEngine)
    {
        RURExtDataEngineContext* context = in_dataEngine.GetContext();
        VIREO_ASSERT(context);
        SharedPtr<AEQueryScope> scope(new AEQueryScope());
        scope->m_dataEngine = &in_dataEngine;
        scope->m_isIdentifierCaseSensitive = IsCaseSensitive(*context, RUR::RUR_CONN_IDENTIFIER_CASE);
        scope->m_isQuotedIdentifierCaseSensitive = IsCaseSensitive(*context, RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE);
        scope->m_symbols = AETableSymbols(scope->m_isIdentifierCaseSensitive, scope->m_isQuotedIdentifierCaseSensitive);
        const AttributeData* coalesce = context->GetProperty(RUREXT_DATAENGINE_COALESCE_DUPLICATE_GROUP_BY_EXPRS);
        scope->m_coalesceDuplicateGroupByExprs =
            (nullptr != coalesce) && (vireo_wstring(L"Y") == coalesce->GetWStringValue());
        return scope;
    }

    SharedPtr<AEQueryScope> AEQueryScope::CreateQueryScope(const SharedPtr<AEQueryScope>& in_parent)
    {
        VIREO_ASSERT(!in_parent.IsNull());
        return SharedPtr<AEQueryScope>(new AEQueryScope(in_parent));
    }

    SharedPtr<AEQueryScope> AEQueryScope::Clone()
    {
        SharedPtr<AEQueryScope> clone(new AEQueryScope(m_parent));
        clone->m_isIdentifierCaseSensitive = m_isIdentifierCaseSensitive;
        clone->m_isQuotedIdentifierCaseSensitive = m_isQuotedIdentifierCaseSensitive;
        clone->m_dataEngine = m_dataEngine;
        clone->m_tableOpenType = m_tableOpenType;
        clone->m_currentJoinExpr = m_currentJoinExpr;
        clone->m_withClause = m_withClause;
        clone->m_currentClause = m_currentClause;
        clone->m_symbols = m_symbols;
        m_querySpecInfo.MoveInto(clone->m_querySpecInfo);
        clone->m_ptSortSpecList = m_ptSortSpecList;
        clone->m_sortSpec = std::move(m_sortSpec);
        clone->m_hasSetOperation = m_hasSetOperation;
        // The proxies registered here answer to this scope: the clone's list
        // starts empty.
        clone->m_selListSubQueryColRefs = m_selListSubQueryColRefs;
        clone->m_nextExprColumnNumber = m_nextExprColumnNumber;
        clone->m_isQueryCorrelated = m_isQueryCorrelated;
        clone->m_coalesceDuplicateGroupByExprs = m_coalesceDuplicateGroupByExprs;
        clone->m_unnamedExprsAllowedInQuerySpec = m_unnamedExprsAllowedInQuerySpec;
        clone->m_isUpsertStmt = m_isUpsertStmt;
        clone->m_hasImpliedGroupBy = m_hasImpliedGroupBy;
        return clone;
    }

    void AEQueryScope::ResolveColumn(const AEQColumnName& in_qColName, AEColumnInfo& out_colInfo)
    {
        if (!FindColumnHelper(in_qColName, out_colInfo))
        {
            const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(in_qColName));
            if (!in_qColName.m_table.IsEmpty())
            {
                SETHROW(SESqlErrorException(SE_ERR_MULTI_PART_COL_NOT_BOUND, params));
            }
            SETHROW(SESqlErrorException(SE_ERR_COLUMN_NOT_FOUND, params));
        }
        const SharedPtr<AEQueryScope> resolving = out_colInfo.GetQueryScopeResolved();
        VIREO_ASSERT(!resolving.IsNull());
        VIREO_ASSERT(nullptr != out_colInfo.GetNamedRelationalExpr());
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != out_colInfo.GetColumnNumberInNamedRelationalExpr());
        AEQueryScope* current = this;
        while (current != resolving.Get())
        {
            current->SetQueryCorrelated(true);
            VIREO_ASSERT(!current->m_parent.IsNull());
            current = current->m_parent.Get();
        }
        out_colInfo.SetOuterRef(this != resolving.Get());
    }

    bool AEQueryScope::FindColumnHelper(const AEQColumnName& in_qColName, AEColumnInfo& io_colInfo)
    {
        bool found = false;
        if (AE_QS_FROM == m_currentClause)
        {
            // Only the join being built is visible in the FROM clause.
            if (nullptr != m_currentJoinExpr)
            {
                found = m_currentJoinExpr->FindQColumn(in_qColName, m_isIdentifierCaseSensitive,
                                                       m_isQuotedIdentifierCaseSensitive, io_colInfo);
            }
        }
        else
        {
            found = m_symbols.FindUniqueColumn(in_qColName, io_colInfo);
        }
        if (found)
        {
            io_colInfo.SetQueryScopeResolved(SharedPtr<AEQueryScope>(this));
            return true;
        }
        if (ShouldSearchParent())
        {
            VIREO_ASSERT(!m_parent.IsNull());
            return m_parent->FindColumnHelper(in_qColName, io_colInfo);
        }
        return false;
    }

    bool AEQueryScope::ShouldSearchParent() const
    {
        if (IsTopMost() || (AE_QS_GROUP_BY == m_currentClause))
        {
            return false;
        }
        if (AE_QS_GROUP_BY == m_parent->m_currentClause)
        {
            SETHROW(SESqlErrorException(SE_ERR_AGGR_FN_AND_SQ_IN_GROUP_BY, std::vector<vireo_wstring>()));
        }
        return true;
    }

    std::optional<AEWithClause::CTERef> AEQueryScope::ResolveCommonTableExpression(const vireo_wstring& in_name,
                                                                                  bool in_isCaseSensitive)
    {
        for (AEQueryScope* scope = this; nullptr != scope; scope = scope->m_parent.Get())
        {
            if (nullptr != scope->m_withClause)
            {
                std::optional<AEWithClause::CTERef> found =
                    scope->m_withClause->ResolveCommonTableExpression(in_name, in_isCaseSensitive);
                if (found)
                {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    void AEQueryScope::AddTableSymbol(AENamedRelationalExpr* in_namedExpr)
    {
        m_symbols.AddTable(in_namedExpr);
    }

    AEColumnIterator AEQueryScope::GetColumns() const
    {
        return AEColumnIterator(m_symbols.Begin(), m_symbols.End());
    }

    AEColumnIterator AEQueryScope::GetColumns(const AEQTableName& in_qTabName) const
    {
        size_t matches = 0;
        AETableSymbols::ConstIterator match = m_symbols.End();
        for (AETableSymbols::ConstIterator it = m_symbols.Begin(); it != m_symbols.End(); ++it)
        {
            if ((*it)->MatchName(in_qTabName, m_isIdentifierCaseSensitive, m_isQuotedIdentifierCaseSensitive))
            {
                ++matches;
                match = it;
            }
        }
        if (1 < matches)
        {
            // Names are unique by AddTable; two matches are the engine's fault.
            SE_THROW_LOGIC_ERROR(QUERY_SCOPE_FILE);
        }
        if (0 == matches)
        {
            const std::vector<vireo_wstring> params(1, AEUtils::GetQualifier(in_qTabName));
            SETHROW(SESqlErrorException(SE_ERR_INVALID_COL_PREFIX, params));
        }
        return AEColumnIterator(match, match + 1);
    }

    AEQSClauseType AEQueryScope::GetParentClause() const
    {
        if (IsTopMost())
        {
            SE_THROW_INVALID_OPR("GetParentClause", QUERY_SCOPE_FILE);
        }
        return m_parent->m_currentClause;
    }

    void AEQueryScope::SetQueryCorrelated(bool in_isCorrelated)
    {
        if (m_isQueryCorrelated && !in_isCorrelated)
        {
            SE_THROW_LOGIC_ERROR(QUERY_SCOPE_FILE);
        }
        m_isQueryCorrelated = in_isCorrelated;
    }

    vireo_wstring AEQueryScope::GetNextExprColumnName()
    {
        vireo_wstring name(QUERY_SCOPE_EXPR_PREFIX);
        name += NumberConverter::ConvertUInt16ToWString(m_nextExprColumnNumber);
        ++m_nextExprColumnNumber;
        return name;
    }

    bool AEQueryScope::HasAggregation() const
    {
        const AEValueList* list = m_querySpecInfo.GetAggrList();
        if ((nullptr != list) && (0 != list->GetChildCount()))
        {
            return true;
        }
        return m_hasImpliedGroupBy;
    }

    SharedPtr<AEProxyColumn> AEQueryScope::MakeProxy(const SharedPtr<AEValueExpr>& in_refExpr, vireo_uint16 in_index)
    {
        SharedPtr<AEProxyColumn> proxy(new AEProxyColumn(in_refExpr, SharedPtr<AEQueryScope>(this), nullptr, in_index));
        RegisterProxyColumn(proxy.Get());
        return proxy;
    }

    SharedPtr<AEProxyColumn> AEQueryScope::AddAggrFunction(const SharedPtr<AEValueExpr>& in_aggrFn)
    {
        VIREO_ASSERT(!in_aggrFn.IsNull());
        VIREO_ASSERT(AE_QS_GROUP_BY != m_currentClause);
        SharedPtr<AEValueExpr> refExpr;
        const vireo_uint16 index = m_querySpecInfo.AddAggrFunctionIfNotFound(in_aggrFn, m_currentClause, refExpr);
        VIREO_ASSERT(!refExpr.IsNull());
        return MakeProxy(refExpr, index);
    }

    SharedPtr<AEProxyColumn> AEQueryScope::AddGroupingExpr(const SharedPtr<AEValueExpr>& in_grpExpr)
    {
        VIREO_ASSERT(!in_grpExpr.IsNull());
        VIREO_ASSERT((AE_QS_GROUP_BY == m_currentClause) || (AE_QS_PIVOT == m_currentClause));
        if (m_coalesceDuplicateGroupByExprs)
        {
            vireo_uint16 index = 0;
            SharedPtr<AEValueExpr> refExpr;
            if (m_querySpecInfo.FindGroupingExpr(in_grpExpr.Get(), index, refExpr))
            {
                return SharedPtr<AEProxyColumn>();
            }
        }
        const vireo_uint16 index = m_querySpecInfo.AddGroupingExpr(in_grpExpr);
        return MakeProxy(in_grpExpr, index);
    }

    SharedPtr<AEProxyColumn> AEQueryScope::ProxyGroupingExpr(AEValueExpr* in_grpExpr)
    {
        VIREO_ASSERT(in_grpExpr);
        vireo_uint16 index = SE_INVALID_COLUMN_NUMBER;
        SharedPtr<AEValueExpr> refExpr;
        if (!m_querySpecInfo.FindGroupingExpr(in_grpExpr, index, refExpr))
        {
            return SharedPtr<AEProxyColumn>();
        }
        VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != index);
        return MakeProxy(refExpr, index);
    }

    void AEQueryScope::RegisterSelListSubQueryColRef(AEColumn* in_column)
    {
        VIREO_ASSERT(in_column);
        m_selListSubQueryColRefs.push_back(in_column);
    }

    void AEQueryScope::SetPtSortSpecList(PSParseNode* in_sortSpecList)
    {
        if (nullptr == in_sortSpecList)
        {
            SE_THROW_INVALID_ARG(QUERY_SCOPE_FILE);
        }
        m_ptSortSpecList = in_sortSpecList;
    }

    void AEQueryScope::SetSortSpec(AutoPtr<std::vector<SESortSpec>>& io_sortSpec)
    {
        if (io_sortSpec.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_SCOPE_FILE);
        }
        if (!m_sortSpec.IsNull())
        {
            SE_THROW_INVALID_OPR("SetSortSpec", QUERY_SCOPE_FILE);
        }
        m_sortSpec = std::move(io_sortSpec);
    }

    AutoPtr<std::vector<SESortSpec>> AEQueryScope::TakeSortSpec()
    {
        if (m_sortSpec.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeSortSpec", QUERY_SCOPE_FILE);
        }
        return std::move(m_sortSpec);
    }

    void AEQueryScope::RegisterProxyColumn(AEProxyColumn* in_proxyColumn)
    {
        VIREO_ASSERT(in_proxyColumn);
        VIREO_ASSERT(this == in_proxyColumn->GetQueryScopeResolved().Get());
        m_proxyColumns.push_back(in_proxyColumn);
    }

    void AEQueryScope::UnregisterProxyColumn(AEProxyColumn* in_proxyColumn)
    {
        const auto found = std::find(m_proxyColumns.begin(), m_proxyColumns.end(), in_proxyColumn);
        if (m_proxyColumns.end() != found)
        {
            m_proxyColumns.erase(found);
        }
    }
}
}
