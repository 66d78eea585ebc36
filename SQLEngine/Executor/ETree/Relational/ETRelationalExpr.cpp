/*
 * Supplies what relational nodes share: default answers for subclasses to override, calls that
 * pass a setting or request down to child nodes, and a list of listeners to be told when their
 * caches no longer hold. The type queries and the matching GetAs methods belong together: here the
 * query answers false and the conversion throws, so a caller has to ask first. Closer ties Close
 * to a scope.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"

#include <algorithm>

#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETTreeWalker.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const RELATIONAL_FILE = "Executor/ETree/Relational/ETRelationalExpr";
    const char* const RELATIONAL_HEADER = "Include/SQLEngine/Executor/ETree/Relational/ETRelationalExpr";
}

namespace Vireo
{
namespace SQLEngine
{
    vireo_uint64 ETRelationalExpr::Context::GetRowLimit() const
    {
        // A caller has to know that a limit was set; no returned value stands for "no limit".
        if (!m_hasRowLimit)
        {
            SE_THROW_INVALID_OPR("GetRowLimit", RELATIONAL_HEADER);
        }
        return m_rowLimit;
    }

    // Takes an expression that is already open and closes it when the scope ends, by return or by
    // exception. A reference is kept, so the expression has to outlive the guard.
    ETRelationalExpr::Closer::Closer(ETRelationalExpr& in_relationalExpr) : m_relationalExpr(in_relationalExpr)
    {
        VIREO_ASSERT(in_relationalExpr.IsOpen());
    }

    ETRelationalExpr::Closer::~Closer()
    {
        m_relationalExpr.Close();
    }

    ETRelationalExpr::ETRelationalExpr() : m_canReopenAfterClose(false)
    {
    }

    ETRelationalExpr::~ETRelationalExpr()
    {
    }

    bool ETRelationalExpr::IsRelationalExpr() const
    {
        return true;
    }

    // The base has no cache of its own to disable and merely passes the call down. A child that is
    // not relational ends the descent on its branch.
    void ETRelationalExpr::DisableCacheSelectivelyInSubtree()
    {
        const vireo_uint32 childCount = GetChildCount();
        for (vireo_uint32 index = 0; index < childCount; ++index)
        {
            ETNode* child = GetChild(index);
            if (child->IsRelationalExpr())
            {
                static_cast<ETRelationalExpr*>(child)->DisableCacheSelectivelyInSubtree();
            }
        }
    }

    bool ETRelationalExpr::IsJoinExpr()
    {
        return false;
    }

    bool ETRelationalExpr::IsUpdatableRelationalExpr() const
    {
        return false;
    }

    ETTable* ETRelationalExpr::GetAsTable()
    {
        SE_THROW_INVALID_OPR("GetAsTable", RELATIONAL_FILE);
    }

    ETUpdatableRelationalExpr* ETRelationalExpr::GetAsUpdatableRelationalExpr()
    {
        SE_THROW_INVALID_OPR("GetAsUpdatableRelationalExpr", RELATIONAL_FILE);
    }

    ETJoin* ETRelationalExpr::GetAsJoin()
    {
        SE_THROW_INVALID_OPR("GetAsJoin", RELATIONAL_FILE);
    }

    bool ETRelationalExpr::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    void ETRelationalExpr::SetCanReopenAfterClose()
    {
        // The flag is set for a whole subtree at once, so finding it here means an earlier walk
        // has covered the nodes below. Nodes attached after that walk are not marked by calling
        // this again.
        if (m_canReopenAfterClose)
        {
            return;
        }
        for (ETTreeWalker walker(this); walker.HasMore();)
        {
            ETNode* node = walker.GetNext();
            if (node->IsRelationalExpr())
            {
                static_cast<ETRelationalExpr*>(node)->m_canReopenAfterClose = true;
            }
        }
    }

    bool ETRelationalExpr::EnableRowWarnings()
    {
        // The request ends at a node that keeps this default. ETProject and ETRelationalConvert
        // override it to pass the request on to their children.
        return false;
    }

    void ETRelationalExpr::PostRowWarnings()
    {
    }

    bool ETRelationalExpr::EnableChildRowWarnings()
    {
        bool enabled = false;
        for (vireo_uint32 child = 0; child < GetChildCount(); ++child)
        {
            ETNode* node = GetChild(child);
            // A child slot may be empty, and children that are not relational take no part.
            if ((nullptr != node) && node->IsRelationalExpr())
            {
                // The call stands left of the || so that it runs for each child. If the first of
                // two children returns true, the second is still enabled, and the result is true.
                enabled = static_cast<ETRelationalExpr*>(node)->EnableRowWarnings() || enabled;
            }
        }
        return enabled;
    }

    void ETRelationalExpr::PostChildRowWarnings()
    {
        for (vireo_uint32 child = 0; child < GetChildCount(); ++child)
        {
            ETNode* node = GetChild(child);
            if ((nullptr != node) && node->IsRelationalExpr())
            {
                static_cast<ETRelationalExpr*>(node)->PostRowWarnings();
            }
        }
    }

    void ETRelationalExpr::NotifyCacheInvalidationListeners()
    {
        for (ETCacheInvalidationListener* listener : m_listeners)
        {
            listener->SetCacheInvalid(true);
        }
    }

    void ETRelationalExpr::RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener)
    {
        if (nullptr == in_listener)
        {
            SE_THROW_INVALID_ARG(RELATIONAL_FILE);
        }
        // Registering a listener twice still notifies it once. Bare pointers are kept, so a
        // listener has to stay alive for as long as this node may notify it.
        if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), in_listener))
        {
            m_listeners.push_back(in_listener);
        }
    }
}
}
