/*
 * Takes the connection's lock for a statement's execution while staying open to a cancel: a free
 * lock is taken at once, a busy one is waited for in slices, with a check of the statement's call
 * before each slice. The destructor ends the numbered wait first, then leaves the lock if it was
 * entered.
 */
#include "ODBC/CancelableExecutionLock.h"

#include "ODBC/Connection.h"
#include "ODBC/Statement.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace ODBC
{
    CancelableExecutionLock::CancelableExecutionLock(Connection& in_connection, Statement& io_statement,
                                                     bool in_enters) :
        m_statement(io_statement),
        m_lock(nullptr),
        m_numberedCall(0)
    {
        if (!in_enters)
        {
            return;
        }
        const Support::CriticalSection& lock = in_connection.GetCriticalSection();
        if (!lock.TryEnter())
        {
            Wait(lock);
        }
        m_lock = &lock;
    }

    CancelableExecutionLock::~CancelableExecutionLock()
    {
        if (0 != m_numberedCall)
        {
            m_statement.EndAwaitingWork(m_numberedCall);
        }
        if (nullptr != m_lock)
        {
            m_lock->Leave();
        }
    }

    void CancelableExecutionLock::Wait(const Support::CriticalSection& in_lock)
    {
        bool isNumbered = false;
        const vireo_uint32 call = m_statement.BeginAwaitingWork(isNumbered);
        try
        {
            for (;;)
            {
                m_statement.CheckAndThrowCanceledCall(call);
                if (in_lock.TryEnterFor(WAIT_SLICE_MS))
                {
                    break;
                }
            }
        }
        catch (...)
        {
            // The constructor is failing, so the destructor will not run: the number has to be
            // given back here.
            if (isNumbered)
            {
                m_statement.EndAwaitingWork(call);
            }
            throw;
        }
        m_numberedCall = isNumbered ? call : 0;
    }
}
}
