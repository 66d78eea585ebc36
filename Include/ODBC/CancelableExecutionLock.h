#ifndef VIREO_ODBC_CANCELABLEEXECUTIONLOCK_H
#define VIREO_ODBC_CANCELABLEEXECUTIONLOCK_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class CriticalSection;
}

namespace ODBC
{
    class Connection;
    class Statement;

    // The connection's execution lock, entered for one call of one of its
    // statements. The executions of a connection's statements run one at a
    // time; while another holds the lock, the call waits as a running one:
    // SQLCancel on its statement, from another thread or on the asynchronous
    // call, ends the wait with HY008 "OperationCanceled" (a RUR
    // OperationCanceledException thrown from the constructor) within
    // WAIT_SLICE_MS, and the other execution runs on. Left on destruction.
    class CancelableExecutionLock
    {
    public:
        // How often a waiting call looks for a cancel, in milliseconds.
        static const unsigned int WAIT_SLICE_MS = 50;

        // in_enters false enters nothing (the driver lets more statements
        // run at once).
        CancelableExecutionLock(Connection& in_connection, Statement& io_statement, bool in_enters = true);

        ~CancelableExecutionLock();

    private:
        CancelableExecutionLock(const CancelableExecutionLock&) = delete;
        CancelableExecutionLock& operator=(const CancelableExecutionLock&) = delete;

        void Wait(const Support::CriticalSection& in_lock);

        Statement& m_statement;
        // Entered; null when nothing was.
        const Support::CriticalSection* m_lock;
        // The serial the wait numbered the call with; 0 when it did not.
        vireo_uint32 m_numberedCall;
    };
}
}

#endif
