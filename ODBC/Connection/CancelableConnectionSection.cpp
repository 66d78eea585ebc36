/*
 * Marks the connection as inside a cancelable function for the length of a scope. The cancel lock
 * is held just while the flag changes, so another thread's SQLCancelHandle can get in during the
 * work.
 */
#include "ODBC/CancelableConnectionSection.h"

#include "ODBC/Connection.h"
#include "Support/CriticalSectionLock.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    CancelableConnectionSection::CancelableConnectionSection(Connection& in_connection,
                                                             bool in_clearsPendingCancel) :
        m_connection(in_connection)
    {
        CriticalSectionLock lock(m_connection.m_cancelCriticalSection);
        // With false, a cancel issued before this section began stays pending.
        if (in_clearsPendingCancel)
        {
            m_connection.ClearPendingCancel();
        }
        m_connection.m_isInCancelableFunction = true;
    }

    CancelableConnectionSection::~CancelableConnectionSection()
    {
        CriticalSectionLock lock(m_connection.m_cancelCriticalSection);
        m_connection.m_isInCancelableFunction = false;
    }
}
}
