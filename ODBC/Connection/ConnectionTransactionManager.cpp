/*
 * Tracks a connection's one open transaction and what its statements must be told when it ends.
 * BeginTransaction, or NotifyBegin during an execution, registers the transaction with the
 * environment and numbers it. An end takes two steps: NotifyEndTran records the outcome under
 * m_criticalSection, then CompleteStatementTransactions delivers it to the statements with that
 * lock released. OnEndTranError, called while a failed end is being handled, closes the
 * transaction, leaves it open or suspends the connection. A separate mode, manual without
 * transactions, remembers the largest data change and the latest statement error until the
 * application ends its work.
 */
#include "ODBC/ConnectionTransactionManager.h"

#include <climits>
#include <exception>

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/DiagManager.h"
#include "ODBC/DiagRecord.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "RUR/IConnection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // Shared by BeginTransaction, which posts it to a diagnostics manager and returns false, and
    // EndAllTransactions, which throws a copy.
    const ErrorException g_transactionNotSupportedEE(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                                     vireo_wstring(L"TransNotSupported"), -1, -1);

    namespace
    {
        const char* const TRANSACTION_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const TRANSACTION_LOG_CLASS = "ConnectionTransactionManager";

        // The states that tell what became of a transaction whose end failed.
        bool TellsTransactionState(DiagState in_state)
        {
            // After the first of these states the transaction is still open; OnEndTranError
            // records the other three as a rollback.
            return (DIAG_TRANSACTION_STILL_ACTIVE == in_state) ||
                   (DIAG_TRANSACTION_ROLLED_BACK == in_state) ||
                   (DIAG_TRANSACTION_SERIALIZATION_FAILURE == in_state) ||
                   (DIAG_TRANSACTION_INTEG_CONSTRAINT_VIOLATION == in_state);
        }
    }

    ConnectionTransactionManager::NotifyExecuting::NotifyExecuting(
        ConnectionTransactionManager& in_parent) :
        m_parent(in_parent)
    {
        // fetch_add returns the count before the add, so the check fails only when the count stood
        // at UINT_MAX and has just wrapped to 0.
        VIREO_ASSERT(m_parent.m_executionsInProgress.fetch_add(1, std::memory_order_relaxed) !=
                     UINT_MAX);
    }

    ConnectionTransactionManager::NotifyExecuting::~NotifyExecuting()
    {
        // fetch_sub also returns the old count. A 0 here means an end without a matching start,
        // which would wrap the counter and make ExecutionInProgress answer true with nothing
        // running.
        VIREO_ABORT_ASSERT(m_parent.m_executionsInProgress.fetch_sub(1, std::memory_order_relaxed));
    }

    // Both counters start at 0 and DoNotifyBegin adds one before it marks a transaction open, so
    // the first transaction is number 1.
    ConnectionTransactionManager::ConnectionTransactionManager(Connection& in_connection) :
        m_connection(in_connection),
        m_endTransactionType(SQL_ROLLBACK),
        m_lastBegun(0),
        m_lastEnded(0),
        m_isAutoCommitEnabled(true),
        m_isTransactionInProgress(false),
        m_hasPendingStatementEnds(false),
        m_statementEndFlag(false),
        m_isSuspended(false),
        m_isManualWithoutTransactions(false),
        m_unendedChange(RUR::DATA_UNCHANGED),
        m_hasStatementFailure(false),
        m_executionsInProgress(0)
    {
    }

    ConnectionTransactionManager::~ConnectionTransactionManager()
    {
    }

    bool ConnectionTransactionManager::GetAutoCommitEnabled() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_isAutoCommitEnabled;
    }

    // Changes only what later BeginTransaction calls do; a transaction already open is not ended
    // here.
    void ConnectionTransactionManager::SetAutoCommitEnabled(bool in_isEnabled)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isAutoCommitEnabled = in_isEnabled;
    }

    bool ConnectionTransactionManager::GetTransactionInProgress() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_isTransactionInProgress;
    }

    // Sets the flag alone. Unlike DoNotifyBegin and NotifyEndTran, it neither tells the
    // environment nor moves the transaction numbers.
    void ConnectionTransactionManager::SetTransactionInProgress(bool in_isInProgress)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isTransactionInProgress = in_isInProgress;
    }

    // Reads both flags under one lock, so the caller gets a matching pair; two separate getter
    // calls could straddle a change.
    void ConnectionTransactionManager::GetTransactionAndAutoCommitStatus(
        bool& out_isTransactionInProgress, bool& out_isAutoCommitEnabled) const
    {
        CriticalSectionLock lock(m_criticalSection);
        out_isTransactionInProgress = m_isTransactionInProgress;
        out_isAutoCommitEnabled = m_isAutoCommitEnabled;
    }

    // A real change of mode, in either direction, drops the recorded data change and statement
    // error. Setting the mode it already has keeps them.
    void ConnectionTransactionManager::SetManualWithoutTransactions(bool in_isManual)
    {
        CriticalSectionLock lock(m_criticalSection);
        // Off again ends nothing: what ran stays unended.
        if (m_isManualWithoutTransactions != in_isManual)
        {
            m_isManualWithoutTransactions = in_isManual;
            m_unendedChange = RUR::DATA_UNCHANGED;
            ForgetStatementFailure();
        }
    }

    // An error replaces the remembered failure, and a success or SQL_NO_DATA clears it. Other
    // codes, such as SQL_NEED_DATA or SQL_STILL_EXECUTING, leave it alone because the call has not
    // finished.
    void ConnectionTransactionManager::OnStatementEnded(SQLRETURN in_code, DiagManager& in_diagnostics)
    {
        if (SQL_ERROR == in_code)
        {
            // Copied before the lock: the statement's records have a lock of
            // their own.
            std::unique_ptr<DiagRecord> failure = in_diagnostics.CopyFirstError();
            CriticalSectionLock lock(m_criticalSection);
            if (m_isManualWithoutTransactions && (nullptr != failure))
            {
                m_statementFailure = std::move(failure);
                m_hasStatementFailure = true;
            }
            return;
        }
        const bool isSuccess = SQL_SUCCEEDED(in_code) || (SQL_NO_DATA == in_code);
        // The atomic flag is read without the lock, so a successful call takes the connection's
        // lock only when there is a failure to forget.
        if (isSuccess && m_hasStatementFailure.load())
        {
            CriticalSectionLock lock(m_criticalSection);
            ForgetStatementFailure();
        }
    }

    // Hands ownership of the remembered error to the caller, so it is reported at most once. The
    // result is null when nothing is remembered.
    std::unique_ptr<DiagRecord> ConnectionTransactionManager::TakeStatementFailure()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_hasStatementFailure = false;
        return std::move(m_statementFailure);
    }

    // The caller must hold m_criticalSection, since the record and its flag have to change
    // together.
    void ConnectionTransactionManager::ForgetStatementFailure()
    {
        m_statementFailure.reset();
        m_hasStatementFailure = false;
    }

    // Keeps the largest change seen since the last end, which relies on the DataChange values
    // being ordered by weight. A smaller change after a larger one alters nothing.
    void ConnectionTransactionManager::OnExecutionEnded(RUR::DataChange in_change)
    {
        if (RUR::DATA_UNCHANGED == in_change)
        {
            return;
        }
        CriticalSectionLock lock(m_criticalSection);
        if (m_isManualWithoutTransactions && (m_unendedChange.load() < in_change))
        {
            m_unendedChange = in_change;
        }
    }

    // Starts a new span of work in the mode without transactions: afterwards HasNothingToEnd
    // depends on the transaction flag alone, until the next change is recorded.
    void ConnectionTransactionManager::OnEndWithoutTransaction()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_unendedChange = RUR::DATA_UNCHANGED;
        ForgetStatementFailure();
    }

    RUR::DataChange ConnectionTransactionManager::GetUnendedChange() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_unendedChange;
    }

    // Reads two atomics without the lock, so it is cheap, but the two values are not one snapshot.
    bool ConnectionTransactionManager::HasNothingToEnd() const
    {
        return !m_isTransactionInProgress.load() && (RUR::DATA_UNCHANGED == m_unendedChange.load());
    }

    void ConnectionTransactionManager::CheckCompletionType(SQLSMALLINT in_completionType)
    {
        if ((SQL_COMMIT != in_completionType) && (SQL_ROLLBACK != in_completionType))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_TRANSACTION_OPCODE, ODBC_ERROR,
                                       vireo_wstring(L"InvalidTransType"), -1, -1));
        }
    }

    // OnEndTranError raises m_isSuspended even when no transaction is open, so the flag counts
    // only together with m_isTransactionInProgress.
    bool ConnectionTransactionManager::IsInSuspendedState() const
    {
        CriticalSectionLock lock(m_criticalSection);
        return m_isTransactionInProgress && m_isSuspended;
    }

    bool ConnectionTransactionManager::ExecutionInProgress() const
    {
        return 0 != m_executionsInProgress.load(std::memory_order_relaxed);
    }

    // Returns true when the statement may go ahead, which includes the cases where nothing is
    // started because a transaction is already open or auto-commit is on. On false the reason has
    // been posted to the statement, or to the connection when in_statement is null. The lock is
    // held throughout, so two statements cannot both start a transaction.
    bool ConnectionTransactionManager::BeginTransaction(Statement* in_statement, bool in_isNewWork)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_isTransactionInProgress || m_isAutoCommitEnabled)
        {
            MarkNewWork(in_statement, in_isNewWork);
            return true;
        }
        m_isSuspended = false;
        // Tested after the early return, so a connection without transaction support still runs
        // statements while auto-commit is on.
        if (!m_connection.IsTransactionsSupported())
        {
            DiagManager& target = (nullptr == in_statement) ? m_connection.GetDiagManager()
                                                            : in_statement->GetDiagManager();
            target.PostError(g_transactionNotSupportedEE);
            return false;
        }
        bool hasNotifiedBegin = false;
        try
        {
            // The bookkeeping precedes the real begin. hasNotifiedBegin records whether it
            // succeeded, so that a failure in the environment's own call is not answered with a
            // FinishTransaction that has no matching begin.
            DoNotifyBegin();
            hasNotifiedBegin = true;
            m_connection.GetRURConnection()->BeginTransaction();
            MarkNewWork(in_statement, in_isNewWork);
            return true;
        }
        catch (const ErrorException& e)
        {
            PostBeginFailure(in_statement, e);
            if (hasNotifiedBegin)
            {
                // Undoes the registration made by DoNotifyBegin. The lock is still held, so the
                // statement ends stay pending until CompleteStatementTransactions next runs.
                NotifyEndTran(SQL_ROLLBACK, false);
            }
            return false;
        }
    }

    // Stamps the statement with the number of the transaction its work belongs to. With
    // m_lastBegun at 3, that is 3 while transaction 3 is open and 4 when none is, the number the
    // next DoNotifyBegin will assign.
    void ConnectionTransactionManager::MarkNewWork(Statement* in_statement, bool in_isNewWork) const
    {
        if (in_isNewWork && (nullptr != in_statement))
        {
            in_statement->SetWorkTransaction(m_isTransactionInProgress ? m_lastBegun : m_lastBegun + 1);
        }
    }

    // Lets nothing escape: it runs inside BeginTransaction's handler, and an exception from here
    // would skip the NotifyEndTran that follows.
    void ConnectionTransactionManager::PostBeginFailure(Statement* in_statement,
                                                        const ErrorException& in_error)
    {
        try
        {
            if (nullptr == in_statement)
            {
                m_connection.GetDiagManager().PostError(in_error);
            }
            else
            {
                in_statement->GetDiagManager().Clear();
                in_statement->GetDiagManager().PostError(in_error);
            }
            ERROR_LOG(m_connection.GetLog(), TRANSACTION_LOG_NAMESPACE, TRANSACTION_LOG_CLASS, "BeginTransaction", in_error);
        }
        catch (...)
        {
            Impl::TraceCurrentException("BeginTransaction", __FILE__, __LINE__);
        }
    }

    // Does nothing without an open transaction, not even deliver pending statement ends. If the
    // commit or rollback throws, the transaction stays marked as open and the caller is expected
    // to reach OnEndTranError, which decides what became of it.
    void ConnectionTransactionManager::EndAllTransactions(SQLSMALLINT in_type,
                                                          bool in_keepExecutedState)
    {
        {
            CriticalSectionLock lock(m_criticalSection);
            if (!m_isTransactionInProgress)
            {
                return;
            }
            if (!m_connection.IsTransactionsSupported())
            {
                VIREO_THROW(ErrorException(g_transactionNotSupportedEE));
            }
            try
            {
                if (SQL_COMMIT == in_type)
                {
                    m_connection.GetRURConnection()->Commit();
                }
                else
                {
                    m_connection.GetRURConnection()->Rollback();
                }
            }
            catch (...)
            {
                // Kept for OnEndTranError, which has no such parameter and reads the flag back if
                // the failure turns out to have ended the transaction.
                m_statementEndFlag = in_keepExecutedState;
                throw;
            }
            NotifyEndTran(in_type, in_keepExecutedState);
        }
        // Called after the block above has released the lock, as the statements' own locks are
        // taken in there.
        CompleteStatementTransactions();
    }

    void ConnectionTransactionManager::CommitAllTransactions(bool in_keepExecutedState)
    {
        EndAllTransactions(SQL_COMMIT, in_keepExecutedState);
    }

    void ConnectionTransactionManager::RollbackAllTransactions(bool in_keepExecutedState)
    {
        EndAllTransactions(SQL_ROLLBACK, in_keepExecutedState);
    }

    // Copies the recorded end under the lock and passes it on without it. The number in ended
    // comes from the same counter MarkNewWork stamps on statements, so the work of the ended
    // transaction can be told from work begun later.
    void ConnectionTransactionManager::CompleteStatementTransactions()
    {
        SQLSMALLINT type = SQL_ROLLBACK;
        bool keepExecutedState = false;
        vireo_uint32 ended = 0;
        {
            CriticalSectionLock lock(m_criticalSection);
            if (!m_hasPendingStatementEnds)
            {
                return;
            }
            type = m_endTransactionType;
            keepExecutedState = m_statementEndFlag;
            ended = m_lastEnded;
            // Lowered before the call, so a second thread arriving meanwhile returns at once
            // instead of delivering the same end again.
            m_hasPendingStatementEnds = false;
        }
        // Each statement's lock is taken without this one: a statement whose
        // call holds its own lock and waits for this one would otherwise
        // wait for ever.
        try
        {
            m_connection.EndStatementTransactions(type, keepExecutedState, ended);
        }
        catch (...)
        {
            CriticalSectionLock lock(m_criticalSection);
            // Raised again so that a later call retries the delivery.
            m_hasPendingStatementEnds = true;
            throw;
        }
    }

    void ConnectionTransactionManager::CheckExecutionInProgress() const
    {
        VIREO_ASSERT_MSG(ExecutionInProgress(), "%s",
                         "Should only be called in the context of an execution.");
    }

    // Records a transaction that an execution started by itself, so no begin is sent to the RUR
    // connection. Undelivered statement ends also forbid it: their type, flag and number sit in
    // single fields which the end of the new transaction would overwrite.
    void ConnectionTransactionManager::NotifyBegin()
    {
        CriticalSectionLock lock(m_criticalSection);
        if (m_isTransactionInProgress || m_hasPendingStatementEnds)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransState")));
        }
        CheckExecutionInProgress();
        DoNotifyBegin();
    }

    // Records a commit that has already happened during an execution; nothing is sent to the RUR
    // connection. The statement ends stay pending, since the lock is held here.
    void ConnectionTransactionManager::NotifyCommit(bool in_keepExecutedState)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (!m_isTransactionInProgress)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransState")));
        }
        CheckExecutionInProgress();
        NotifyEndTran(SQL_COMMIT, in_keepExecutedState);
    }

    // The counterpart of NotifyCommit, with the same preconditions; only the recorded type
    // differs.
    void ConnectionTransactionManager::NotifyRollback(bool in_keepExecutedState)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (!m_isTransactionInProgress)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidTransState")));
        }
        CheckExecutionInProgress();
        NotifyEndTran(SQL_ROLLBACK, in_keepExecutedState);
    }

    // Must be called from within a catch block, because it rethrows the current exception to sort
    // it by type. An ErrorException whose state tells the transaction's fate settles the matter;
    // anything else leaves the outcome unknown and suspends the connection.
    void ConnectionTransactionManager::OnEndTranError()
    {
        const std::exception_ptr currException = std::current_exception();
        VIREO_ASSERT(currException);
        try
        {
            std::rethrow_exception(currException);
        }
        catch (const ErrorException& e)
        {
            const DiagState state = e.GetStateKey();
            if (TellsTransactionState(state))
            {
                INFO_LOG(m_connection.GetLog(), TRANSACTION_LOG_NAMESPACE, TRANSACTION_LOG_CLASS, "OnSQLEndTranError",
                         "Exception thrown from RUR during SQLEndTran(), but the DiagState(=%s) "
                         "indicated the transaction state, so not putting the connection into a "
                         "suspended state",
                         ToString(state));
                if (DIAG_TRANSACTION_STILL_ACTIVE != state)
                {
                    {
                        CriticalSectionLock lock(m_criticalSection);
                        NotifyEndTran(SQL_ROLLBACK, m_statementEndFlag);
                    }
                    // The inner block has released the lock. An exception thrown from here leaves
                    // the function, as the catch (...) below does not cover its sibling handler.
                    CompleteStatementTransactions();
                }
                return;
            }
        }
        catch (...)
        {
        }
        CriticalSectionLock lock(m_criticalSection);
        if (m_isTransactionInProgress)
        {
            WARNING_LOG(m_connection.GetLog(), TRANSACTION_LOG_NAMESPACE, TRANSACTION_LOG_CLASS, "OnSQLEndTranError",
                        "Exception thrown from RUR during SQLEndTran(), putting the connection "
                        "into a suspended state");
        }
        m_isSuspended = true;
    }

    void ConnectionTransactionManager::OnEndTranSuccess()
    {
        CriticalSectionLock lock(m_criticalSection);
        m_isSuspended = false;
    }

    // The caller holds the lock. The environment comes first: if it throws, neither the number nor
    // the flag has changed.
    void ConnectionTransactionManager::DoNotifyBegin()
    {
        m_connection.GetParentEnvironment()->BeginTransaction(&m_connection);
        ++m_lastBegun;
        m_isTransactionInProgress = true;
    }

    // The caller holds the lock and must see to it that CompleteStatementTransactions runs after
    // releasing it. Only one transaction is open at a time, so the one that ends is the one begun
    // last.
    void ConnectionTransactionManager::NotifyEndTran(SQLSMALLINT in_type, bool in_keepExecutedState)
    {
        m_connection.GetParentEnvironment()->FinishTransaction();
        m_isTransactionInProgress = false;
        m_hasPendingStatementEnds = true;
        m_lastEnded = m_lastBegun;
        m_endTransactionType = in_type;
        m_statementEndFlag = in_keepExecutedState;
    }
}
}
