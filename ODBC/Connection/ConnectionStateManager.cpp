#include "ODBC/ConnectionStateManager.h"

#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState3.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/ConnectionState6.h"
#include "ODBC/ConnectionTransactionManager.h"
#include "Support/CriticalSectionLock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ConnectionStateManager::ConnectionStateManager(
        const ConnectionTransactionManager& in_transactionManager) :
        m_transactionManager(in_transactionManager),
        m_numChildStatements(0),
        m_numOpenedCursors(0),
        m_isConnected(false),
        m_needsData(false)
    {
    }

    ConnectionStateManager::~ConnectionStateManager()
    {
    }

    ConnectionState* ConnectionStateManager::GetCurrentState() const
    {
        // The transaction flags are read before this lock is taken, which
        // stays a leaf: statements report closed cursors here from inside
        // their calls, under their own locks and the connection's.
        bool isTransactionInProgress = false;
        bool isAutoCommitEnabled = true;
        m_transactionManager.GetTransactionAndAutoCommitStatus(isTransactionInProgress,
                                                               isAutoCommitEnabled);
        CriticalSectionLock lock(m_criticalSection);
        if (m_isConnected)
        {
            if (isTransactionInProgress || (isAutoCommitEnabled && (0 != m_numOpenedCursors)))
            {
                return SingletonWrapperT<ConnectionState6>::GetInstance();
            }
            if (0 != m_numChildStatements)
            {
                return SingletonWrapperT<ConnectionState5>::GetInstance();
            }
            return SingletonWrapperT<ConnectionState4>::GetInstance();
        }
        if (m_needsData)
        {
            return SingletonWrapperT<ConnectionState3>::GetInstance();
        }
        return SingletonWrapperT<ConnectionState2>::GetInstance();
    }

    void ConnectionStateManager::NotifyStatementAllocated()
    {
        CriticalSectionLock lock(m_criticalSection);
        ++m_numChildStatements;
    }

    void ConnectionStateManager::NotifyStatementFreed(vireo_uint32 in_numFreed)
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ABORT_ASSERT(m_numChildStatements >= in_numFreed);
        m_numChildStatements -= in_numFreed;
    }

    void ConnectionStateManager::NotifyCursorOpened()
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT(m_numChildStatements);
        ++m_numOpenedCursors;
    }

    void ConnectionStateManager::NotifyCursorClosed(vireo_uint32 in_numClosed)
    {
        CriticalSectionLock lock(m_criticalSection);
        VIREO_ASSERT(m_numChildStatements >= in_numClosed);
        VIREO_ASSERT(m_numOpenedCursors >= in_numClosed);
        m_numOpenedCursors -= in_numClosed;
    }

    bool ConnectionStateManager::HasOpenCursors() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return 0 != m_numOpenedCursors;
    }

    void ConnectionStateManager::NotifyConnected()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isConnected = true;
    }

    void ConnectionStateManager::NotifyDisconnected()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isConnected = false;
        m_needsData = false;
    }

    bool ConnectionStateManager::GetIsConnected() const
    {
        return m_isConnected.load();
    }

    void ConnectionStateManager::NotifyNeedData()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_needsData = true;
    }

    bool ConnectionStateManager::GetNeedsData() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_needsData;
    }
}
}
