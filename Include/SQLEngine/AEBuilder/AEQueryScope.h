#ifndef VIREO_SQLENGINE_AEQUERYSCOPE_H
#define VIREO_SQLENGINE_AEQUERYSCOPE_H

#include <vector>

#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEProxyColumn;
    class RURExtSqlDataEngine;

    // The name-resolution context of one query block, held by SharedPtr;
    // column references and proxy columns keep the scope that resolved them.
    // It keeps the clause being built, the enclosing scope, the identifier
    // case rules, the block's aggregate bookkeeping and its live proxy
    // columns. Name resolution comes with the builders.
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

        AEQSClauseType GetCurrentClause() const
        {
            return m_currentClause;
        }

        void SetCurrentClause(AEQSClauseType in_clause)
        {
            m_currentClause = in_clause;
        }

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

        bool m_isIdentifierCaseSensitive;
        bool m_isQuotedIdentifierCaseSensitive;
        RURExtSqlDataEngine* m_dataEngine;
        Support::SharedPtr<AEQueryScope> m_parent;
        RURExtTableOpenType m_tableOpenType;
        AEQSClauseType m_currentClause;
        AEQuerySpecInfo m_querySpecInfo;
        std::vector<AEProxyColumn*> m_proxyColumns;
        bool m_coalesceDuplicateGroupByExprs;
    };
}
}

#endif
