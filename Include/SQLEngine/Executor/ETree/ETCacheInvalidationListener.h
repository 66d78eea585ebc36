#ifndef VIREO_SQLENGINE_ETCACHEINVALIDATIONLISTENER_H
#define VIREO_SQLENGINE_ETCACHEINVALIDATIONLISTENER_H

#include <set>
#include <vector>

namespace Vireo
{
namespace SQLEngine
{
    class AENode;
    class AEParameter;
    class AERelationalExpr;
    class ETParameter;
    class ETRelationalExpr;

    // The base of nodes that compute something once and reuse it until an
    // input changes. The relations and parameters it registers on set its
    // flag (a plain bool, never a call) when their data change; the node
    // reads it before reusing what it cached and clears it after recomputing.
    class ETCacheInvalidationListener
    {
    public:
        virtual ~ETCacheInvalidationListener();

        bool IsCacheInvalid() const
        {
            return m_isCacheInvalid;
        }

        void SetCacheInvalid(bool in_isCacheInvalid)
        {
            m_isCacheInvalid = in_isCacheInvalid;
        }

        // Registers this listener on every execution relation and execution
        // parameter that the algebraic subtree below in_node (itself included)
        // depends on, leaving out in_relExpr (may be null), the relations
        // first, each once. A missing execution counterpart fails an
        // assertion.
        void RegisterDependencies(AENode* in_node, AERelationalExpr* in_relExpr);

        // The same search on the algebraic side only; adds to the sets.
        static void ExtractDependencies(AENode* in_node, AERelationalExpr* in_relExpr,
                                        std::set<AERelationalExpr*>& out_aeRelations,
                                        std::set<AEParameter*>& out_aeParameters);

    protected:
        // Invalid: nothing is cached yet.
        ETCacheInvalidationListener();

    private:
        bool m_isCacheInvalid;
    };
}
}

#endif
