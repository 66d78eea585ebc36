#ifndef VIREO_ODBC_CONNECTIONSTATEMANAGER_H
#define VIREO_ODBC_CONNECTIONSTATEMANAGER_H

#include <atomic>

#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    class ConnectionState;
    class ConnectionTransactionManager;

    // Works out the state of one connection (C2 to C6) on every call from
    // what the connection reports to it and from its transaction manager.
    // The state is never stored, so a cursor opened by a statement on
    // another thread counts from the next call on.
    class ConnectionStateManager
    {
    public:
        explicit ConnectionStateManager(const ConnectionTransactionManager& in_transactionManager);

        ~ConnectionStateManager();

        // The shared state object for the current values.
        ConnectionState* GetCurrentState() const;

        void NotifyStatementAllocated();

        // More than are counted stops the process.
        void NotifyStatementFreed(vireo_uint32 in_numFreed);

        void NotifyCursorOpened();
        void NotifyCursorClosed(vireo_uint32 in_numClosed);
        bool HasOpenCursors() const;

        void NotifyConnected();
        void NotifyDisconnected();
        // Without the lock: the end of a transaction with nothing to end
        // asks it beside a call that holds the connection's locks.
        bool GetIsConnected() const;

        void NotifyNeedData();
        bool GetNeedsData() const;

    private:
        ConnectionStateManager(const ConnectionStateManager&) = delete;
        ConnectionStateManager& operator=(const ConnectionStateManager&) = delete;

        Support::CriticalSection m_criticalSection;
        const ConnectionTransactionManager& m_transactionManager;
        vireo_uint32 m_numChildStatements;
        vireo_uint32 m_numOpenedCursors;
        // Written with the lock, read without it by GetIsConnected.
        std::atomic<bool> m_isConnected;
        bool m_needsData;
    };
}
}

#endif
