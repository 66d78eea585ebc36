#include "SQLEngine/AEBuilder/AEQueryScope.h"

#include <algorithm>
#include <sqlext.h>

#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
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
        m_currentClause(AE_QS_FROM),
        m_coalesceDuplicateGroupByExprs(true)
    {
        if (!in_parent.IsNull())
        {
            m_isIdentifierCaseSensitive = in_parent->m_isIdentifierCaseSensitive;
            m_isQuotedIdentifierCaseSensitive = in_parent->m_isQuotedIdentifierCaseSensitive;
            m_dataEngine = in_parent->m_dataEngine;
            m_coalesceDuplicateGroupByExprs = in_parent->m_coalesceDuplicateGroupByExprs;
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
        return scope;
    }

    SharedPtr<AEQueryScope> AEQueryScope::CreateQueryScope(const SharedPtr<AEQueryScope>& in_parent)
    {
        VIREO_ASSERT(!in_parent.IsNull());
        return SharedPtr<AEQueryScope>(new AEQueryScope(in_parent));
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
