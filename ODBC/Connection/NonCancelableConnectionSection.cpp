/*
 * Holds a connection's cancel critical section for the life of the object, after clearing a
 * pending cancel and marking the connection as not in a cancelable function.
 */
#include "ODBC/NonCancelableConnectionSection.h"

#include "ODBC/Connection.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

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
            ErrorException::LogCurrentException(m_connection.GetLog(), __FILE__, "Vireo::ODBC",
                                                "NonCancelableConnectionSection",
                                                "NonCancelableConnectionSection", __LINE__);
            // A constructor that throws gets no destructor call, so the section must be left here.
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
