#ifndef VIREO_ODBC_CONNECTIONTRANSACTIONMANAGER_H
#define VIREO_ODBC_CONNECTIONTRANSACTIONMANAGER_H

#include <atomic>
#include <memory>

#include <sql.h>

#include "RUR/DataChange.h"
#include "RUR/ITransactionStateListener.h"
#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class DiagManager;
    class DiagRecord;
    class Statement;

    // The error posted or raised whenever a transaction is needed and the
    // data source has none.
    extern const Support::ErrorException g_transactionNotSupportedEE;

    // The transaction bookkeeping of one connection: autocommit, the manual
    // transaction in progress, how the last one ended and whether the
    // statements still have to hear of it, and the suspended state a failed
    // end of transaction leaves. A manual transaction begins lazily, on the
    // first execution or catalog call.
    //
    // The lock is recursive and is held across the calls into the RUR
    // connection and the environment. It is taken under a statement's lock
    // (a preparation or SQLMoreResults begins a transaction from inside its
    // statement's call) and never held while one is taken: the statements
    // hear of an end after it is released. Nesting: a statement's lock, this
    // lock, then the environment's transaction-count lock; a connection's
    // state-manager lock is never taken under it.
    class ConnectionTransactionManager : public RUR::ITransactionStateListener
    {
    public:
        // Brackets one execution of a statement, so that the listener
        // operations can tell they were called from inside one.
        class NotifyExecuting
        {
        public:
            explicit NotifyExecuting(ConnectionTransactionManager& in_parent);
            // The count cannot fall below zero while guards pair up: a
            // mismatch stops the process.
            ~NotifyExecuting();

        private:
            NotifyExecuting(const NotifyExecuting&) = delete;
            NotifyExecuting& operator=(const NotifyExecuting&) = delete;

            ConnectionTransactionManager& m_parent;
        };

        explicit ConnectionTransactionManager(Connection& in_connection);

        ~ConnectionTransactionManager() override;

        bool GetAutoCommitEnabled() const;
        void SetAutoCommitEnabled(bool in_isEnabled);

        bool GetTransactionInProgress() const;
        void SetTransactionInProgress(bool in_isInProgress);

        // Both flags under one lock.
        void GetTransactionAndAutoCommitStatus(bool& out_isTransactionInProgress,
                                               bool& out_isAutoCommitEnabled) const;

        // Autocommit off as the application asked for it of a data source
        // without transactions, which accepts the request and keeps the
        // autocommit flag on: every statement still takes effect as it runs,
        // so from the first one that changed data or the catalog, or may
        // have, a rollback cannot say that nothing changed. Switching
        // autocommit on ends that (as a commit would); switching it off
        // again does not.
        void SetManualWithoutTransactions(bool in_isManual);

        // The data store ran an execution of a statement: what it did to
        // data or the catalog. Kept once it ended, so that a refused
        // statement counts for nothing, and one that ends while an end of
        // transaction runs beside it counts after that end.
        void OnExecutionEnded(RUR::DataChange in_change);

        // A statement's execution or preparation returned in_code, its
        // records in in_diagnostics. The first error of one that failed is
        // kept, with autocommit off on a data source without transactions,
        // until a later one succeeds or what ran is over, so that a rollback
        // refused meanwhile can tell why the application asked for it.
        void OnStatementEnded(SQLRETURN in_code, DiagManager& in_diagnostics);

        // The first error of the failed statement that OnStatementEnded
        // keeps, handed over; null when none is kept.
        std::unique_ptr<DiagRecord> TakeStatementFailure();

        // A commit or rollback succeeded without a transaction in progress,
        // or a rollback was refused because what ran cannot be undone: what
        // ran before it is over.
        void OnEndWithoutTransaction();

        // The most that the statements run with autocommit off, on a data
        // source without transactions, did to data or the catalog since the
        // last commit, rollback, disconnect or switch of autocommit: what a
        // rollback would leave. Queries and catalog calls change nothing.
        RUR::DataChange GetUnendedChange() const;

        // No transaction in progress and no unended changes: a commit or a
        // rollback has nothing to do. Without the lock, so that it answers
        // beside a call that holds it.
        bool HasNothingToEnd() const;

        // SQL_COMMIT and SQL_ROLLBACK pass; any other completion type raises
        // HY012 "InvalidTransType".
        static void CheckCompletionType(SQLSMALLINT in_completionType);

        // A transaction in progress whose end failed without saying what
        // became of it.
        bool IsInSuspendedState() const;

        // Read without the lock.
        bool ExecutionInProgress() const;

        // Begins a manual transaction when none is in progress. False when it
        // could not: the error is posted to the statement (or, for null, to
        // the connection). With in_isNewWork, what the statement makes next
        // (a preparation) belongs to the transaction in progress, or to the
        // next one: an end of an earlier one that reaches the statement later
        // leaves it alone (Statement::EndTransaction).
        bool BeginTransaction(Statement* in_statement, bool in_isNewWork = false);

        // Nothing without a transaction in progress. A failure of the RUR
        // connection propagates with the transaction still in progress.
        void CommitAllTransactions(bool in_keepExecutedState);
        void RollbackAllTransactions(bool in_keepExecutedState);

        // Tells every statement how the last transaction ended, once, under
        // the connection's statement-list lock and each statement's lock,
        // without this one: a statement's call that waits for it meanwhile
        // (a preparation) goes on. A failure leaves the end to tell again.
        void CompleteStatementTransactions();

        void NotifyBegin() override;
        void NotifyCommit(bool in_keepExecutedState) override;
        void NotifyRollback(bool in_keepExecutedState) override;

        // Runs an end of transaction; when it fails the failure is examined
        // (OnEndTranError) before it propagates unchanged.
        template <class OperationT>
        auto DoEndTransaction(OperationT in_operation) -> decltype(in_operation())
        {
            try
            {
                return in_operation();
            }
            catch (...)
            {
                OnEndTranError();
                VIREO_TRACE(1, "Rethrowing current exception");
                throw;
            }
        }

        // Inside a catch handler only: rolled-back states end the
        // transaction, unknown failures suspend the connection.
        void OnEndTranError();

        void OnEndTranSuccess();

    private:
        ConnectionTransactionManager(const ConnectionTransactionManager&) = delete;
        ConnectionTransactionManager& operator=(const ConnectionTransactionManager&) = delete;

        // Under the lock.
        void ForgetStatementFailure();
        void DoNotifyBegin();
        // Under the lock, once in_statement may go on.
        void MarkNewWork(Statement* in_statement, bool in_isNewWork) const;
        void NotifyEndTran(SQLSMALLINT in_type, bool in_keepExecutedState);
        void EndAllTransactions(SQLSMALLINT in_type, bool in_keepExecutedState);
        void CheckExecutionInProgress() const;
        void PostBeginFailure(Statement* in_statement, const Support::ErrorException& in_error);

        Support::CriticalSection m_criticalSection;
        Connection& m_connection;
        SQLSMALLINT m_endTransactionType;
        // The number of the last transaction begun (0 before the first), and
        // that of the one m_endTransactionType ended, which the statements
        // compare with the transaction their work began in.
        vireo_uint32 m_lastBegun;
        vireo_uint32 m_lastEnded;
        bool m_isAutoCommitEnabled;
        // This flag and m_unendedChange are written with the lock and read
        // without it by HasNothingToEnd.
        std::atomic<bool> m_isTransactionInProgress;
        bool m_hasPendingStatementEnds;
        bool m_statementEndFlag;
        bool m_isSuspended;
        bool m_isManualWithoutTransactions;
        std::atomic<RUR::DataChange> m_unendedChange;
        // Written with the lock; the flag is read without it, so that a
        // statement that succeeds with nothing kept takes no lock.
        std::unique_ptr<DiagRecord> m_statementFailure;
        std::atomic<bool> m_hasStatementFailure;
        std::atomic<vireo_uint32> m_executionsInProgress;
    };
}
}

#endif
