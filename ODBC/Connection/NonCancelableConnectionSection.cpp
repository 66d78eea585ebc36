#include "ODBC/NonCancelableConnectionSection.h"

#include "ODBC/Connection.h"

namespace Vireo
{
namespace ODBC
{
    NonCancelableConnectionSection::NonCancelableConnectionSection(Connection& in_connection) :
        m_connection(in_connection)
    {
        m_connection.m_cancelCriticalSection.Enter();
        try
        {
            m_connection.ClearPendingCancel();
        }
        catch (...)
        {
            m_connection.m_cancelCriticalSection.Leave();
            throw;
        }
        m_connection.m_isInCancelableFunction = false;
    }

    NonCancelableConnectionSection::~NonCancelableConnectionSection()
    {
        m_connection.m_cancelCriticalSection.Leave();
    }
}
}
