#ifndef VIREO_ODBC_CONNECTION_H
#define VIREO_ODBC_CONNECTION_H

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include <sql.h>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/ConnectionStateManager.h"
#include "ODBC/ConnectionTransactionManager.h"
#include "ODBC/DiagManager.h"
#include "ODBC/IConnectionAttributesOwner.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"
#include "ODBC/OdbcContextImpl.h"
#include "RUR/DataChange.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ICredentials.h"
#include "Support/SharedPtr.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class IMessageSource;
}

namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    class AppDescriptor;
    class ConnectionAttributes;
    class ConnectionSettings;
    class Environment;
    class Statement;

    // The object behind a connection handle, over one RUR connection, which
    // it owns together with its attribute store, its settings, its child
    // statements and its explicitly allocated application descriptors.
    //
    // Its state (C2 to C6) is never stored: the state manager derives it on
    // every call. The entry methods serialise on the connection lock, except
    // that allocating and freeing children skip it while the driver allows
    // more statement concurrency; SQLCancelHandle never takes it.
    //
    // Lock order: the connection lock, then the cancel lock, then the inner
    // locks (statement list, descriptor list, information map, child
    // counters). Every lock is recursive: statements called under the
    // statement-list lock take the connection lock again. The statement-list
    // lock comes before the statements' locks, and those before the
    // transaction manager's (ConnectionTransactionManager).
    class Connection : public ODBCTaskContainer,
                       public ObjectWithHandle,
                       private OdbcContextImpl,
                       public IConnectionAttributesOwner
    {
    public:
        // Takes both over. A null RUR connection is an assertion; a failure
        // destroys what was built and propagates.
        Connection(Environment* in_environment, Support::AutoPtr<RUR::IConnection> in_rurConnection,
                   Support::AutoPtr<Support::ICredentials> in_credentials);

        // Never throws: frees the statements, disconnects a connected RUR
        // connection and frees the explicit descriptors.
        ~Connection() override;

        Support::ILogger* GetLog() const override { return m_log; }

        DiagManager& GetDiagManager() override { return m_diagMgr; }
        Environment* GetParentEnvironment() const { return m_parentEnvironment; }
        RUR::IConnection* GetRURConnection() const override { return m_rurConnection.Get(); }
        ODBCTaskContainer& GetTaskContainer() override { return *this; }
        ConnectionAttributes* GetAttributes() { return m_attributes; }

        // Null until a connect installs settings.
        ConnectionSettings* GetSettings() { return m_settings.Get(); }

        // Takes the settings over and deletes the previous ones.
        void SetSettings(Support::AutoPtr<ConnectionSettings> in_settings);

        // For the statements' own use of the connection lock.
        const Support::CriticalSection& GetCriticalSection() const { return m_criticalSection; }

        ConnectionStateManager& GetStateManager() { return m_stateManager; }
        ConnectionTransactionManager& GetTransactionManager() { return m_transactionManager; }

        bool IsConnected() const;
        bool HasOpenCursors() const;
        void NotifyCursorOpened();
        void NotifyCursorClosed();

        // Transactions, forwarded to the transaction manager.
        bool BeginTransaction(Statement* in_statement);
        void CommitAllTransactions(bool in_keepExecutedState);
        void RollbackAllTransactions(bool in_keepExecutedState);
        void CompleteStatementTransactions();
        bool IsAutocommitEnabled() const;
        void SetAutocommitEnabled(bool in_isEnabled);
        bool IsTransactionInProgress() const;
        bool HasUnendedChanges() const;
        // Connected, with no transaction in progress and nothing that a
        // rollback could not undo: a commit or rollback answers success
        // without doing anything.
        bool HasNothingToEnd() const;
        bool IsInSuspendedState() const;

        void SetDefaultQueryTimeout(vireo_uint32 in_timeout) { m_defaultQueryTimeout = in_timeout; }
        vireo_uint32 GetDefaultQueryTimeout() const { return m_defaultQueryTimeout; }

        // Child statements. The connection owns them; deleting one it does
        // not hold is the internal error "InvalidStmt", and one in use
        // (Statement::IsInUse) HY010 "FuncSeqErr", posted on the statement
        // too. The decision is one step with the calls' lookups
        // (HandleCallGate): a call that starts after it finds no statement.
        // The statement's handle is given back before it is deleted.
        // Deleting swaps the last statement into the freed place.
        void AddStatement(Statement* in_statement);
        void DeleteStatement(Statement* in_statement);

        // Unregisters every statement from the driver and deletes it; the
        // state manager hears of the counts, also when both are 0. With
        // in_isRefusedInUse, HY010 "FuncSeqErr" (RefuseDisconnect) while a
        // statement is in use, decided as DeleteStatement decides.
        void DeleteAllStatements(bool in_isRefusedInUse);

        // The release of the connection, or of its environment, has decided
        // that the connection goes: a call that looks it or one of its
        // statements or descriptors up from now finds nothing. With the
        // HandleCallGate closed.
        void MarkReleasedWithStatements();

        // Whether a call runs on the connection or waits in it (an export
        // call beyond in_ownCalls, the asking release's own, or one holding
        // the connection's lock), on one of its statements
        // (Statement::IsInUse) or on one of its explicit descriptors: a
        // connection in use is not released, so that the call goes on
        // unharmed. Never waits for a lock that a call holds while it works.
        bool IsInUse(vireo_uint32 in_ownCalls = 0) const;

        bool HasStatements() override;

        // The statements in the order of the list.
        std::vector<Statement*> GetStatements() const;

        void CloseOpenCursors();

        // Applies SQL_ATTR_ASYNC_ENABLE to every statement and to the ones
        // created later.
        void SetStatementExecutionMode(bool in_isAsync) override;
        bool GetStatementExecutionMode() override;

        // 34000 "CursorNameTooLong" past SQL_MAX_CURSOR_NAME_LEN (0: no
        // limit); 3C000 "DuplicateCursorName" when another statement of the
        // connection has the name (case-sensitive), default names included;
        // then the statement's own prefix rule. Checked and reserved in the
        // name registry, never under the statement-list lock, so the end of
        // a transaction can take each statement's lock meanwhile.
        void SetCursorNameForStatement(const Support::vireo_wstring& in_cursorName,
                                       Statement& in_statement);

        // The registry of the statements' cursor names: a statement enters
        // its default name when it gets its handle and leaves when it goes.
        void RegisterCursorName(const Statement& in_statement,
                                const Support::vireo_wstring& in_cursorName);
        void UnregisterCursorName(const Statement& in_statement) noexcept;

        // Tells every statement how transaction number in_endedTransaction
        // ended, under the statement-list lock; for the transaction manager,
        // which holds no lock of its own meanwhile.
        void EndStatementTransactions(SQLSMALLINT in_completionType, bool in_keepExecutedState,
                                      vireo_uint32 in_endedTransaction);

        // Explicit application descriptors; the caller registers the
        // handle. Deleting one the connection does not hold is the internal
        // error "InvalidExplAppDesc"; one on which an export call runs, HY010
        // "FuncSeqErr", posted on the descriptor too, decided in one step
        // with the calls' lookups (HandleCallGate). Its handle is given back
        // before it is deleted. Only the address is compared until the
        // descriptor is found.
        void AddExplicitAppDescriptor(AppDescriptor* in_descriptor);
        void DeleteExplicitAppDescriptor(AppDescriptor* in_descriptor);
        bool HasExplicitAppDescriptor(AppDescriptor* in_descriptor) const;

        // Counters of the children that are busy.
        void OnChildStatementStartAsync();
        void OnChildStatementFinishAsync();
        void OnChildStatementEnteringNeedData();
        void OnChildStatementExitingNeedData();
        bool HasStatementsInAsyncOrNeedData(vireo_uint32& out_numAsync,
                                            vireo_uint32& out_numNeedData);

        // The value answering an information type, lent, or null: driver,
        // environment and RUR connection properties first, then the
        // connection's own.
        Support::AttributeData* GetInfo(SQLUSMALLINT in_infoType) override;

        // SQL_TXN_CAPABLE is not SQL_TC_NONE.
        bool IsTransactionsSupported();

        // Connected to a data source without transactions, what the
        // statements run with autocommit off since the last end did to data:
        // a change, or one that may have happened, is kept, so
        // SQLEndTran(SQL_ROLLBACK) is refused (HYC00). In autocommit mode,
        // and where every such statement only read or was refused, a
        // rollback has nothing to undo and succeeds.
        RUR::DataChange GetChangeARollbackKeeps();

        // HYC00, RollbackKeepsChanges or RollbackMayKeepChanges by in_kept;
        // after a failed statement (in_failure, not null) their
        // ...AfterFailure forms, of the same native codes, ending with that
        // statement's SQLSTATE and text, whose record is posted as the
        // refusal's cause.
        Support::ErrorException RefuseRollback(RUR::DataChange in_kept, const DiagRecord* in_failure);

        void SetDataSourceName();

        // Stores the completed connection string and its masked form, then
        // connects the RUR connection. A failed connect leaves both null and
        // propagates.
        void CompleteConnection(ConnectionSettings& in_settings);

        // The completed connection string with every sensitive value
        // replaced by "***": empty before a connect, null after a failed
        // connect or a disconnect. Lent.
        Support::AttributeData* GetMaskedConnectionString() override
        {
            return m_maskedConnectionString.Get();
        }

        // Both connection strings become null (a disconnect).
        void ClearConnectionStrings();

        void SetConnectionLocale();
        const std::string& GetLocale() const { return m_locale; }

        void SetDelayedAutocommitOff(bool in_autocommitSetting);
        void ApplyDelayedAutocommitSetting();
        void GetAndSetAutocommitEnabled();

        // Read by the states under the cancel lock.
        bool IsInCancelableFunction() const { return m_isInCancelableFunction; }

        // Never takes the connection lock and never posts a record.
        SQLRETURN SQLCancelHandle();

        // The entry methods: each clears the diagnostics, asks the current
        // state and turns every exception into a record and SQL_ERROR.
        SQLRETURN SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                 SQLHANDLE* out_handle);
        SQLRETURN SQLBrowseConnectW(SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                    SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_length);
        SQLRETURN SQLConnectW(SQLWCHAR* in_serverName, SQLSMALLINT in_serverNameLength,
                              SQLWCHAR* in_userName, SQLSMALLINT in_userNameLength,
                              SQLWCHAR* in_authentication, SQLSMALLINT in_authenticationLength);
        SQLRETURN SQLDisconnect();
        SQLRETURN SQLDriverConnectW(SQLHWND in_windowHandle, SQLWCHAR* in_connStr,
                                    SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length,
                                    SQLUSMALLINT in_driverCompletion);
        // The environment passes its diagnostics, which receive the records;
        // the application's call passes null.
        SQLRETURN SQLEndTran(SQLSMALLINT in_originHandleType, SQLSMALLINT in_completionType,
                             DiagManager* in_parentEnvDiagManager);
        SQLRETURN SQLExecDirectW(Statement* in_statement, SQLWCHAR* in_statementText,
                                 SQLINTEGER in_textLength);
        SQLRETURN SQLExecute(Statement* in_statement);
        SQLRETURN ExecuteCatalogFunction(Statement* in_statement, CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments);
        SQLRETURN SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle);
        SQLRETURN SQLGetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                    SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength);
        SQLRETURN SQLGetFunctions(SQLUSMALLINT in_functionId, SQLUSMALLINT* out_supported);
        SQLRETURN SQLGetInfoW(SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                              SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength);
        SQLRETURN SQLNativeSqlW(SQLWCHAR* in_text, SQLINTEGER in_textLength, SQLWCHAR* out_text,
                                SQLINTEGER in_bufferLength, SQLINTEGER* out_textLength);
        SQLRETURN SQLSetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                    SQLINTEGER in_stringLength);

    private:
        friend class CancelableConnectionSection;
        friend class NonCancelableConnectionSection;

        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        void InitializeInfoValues();
        void ApplyDataEncodings();
        void Destroy() noexcept;

        // Under the cancel lock: clears a pending cancel in the RUR
        // connection first.
        void ClearPendingCancel();

        // The frame's exception handler: posts the exception in flight.
        SQLRETURN PostCurrentException(const char* in_function) noexcept;

        // Steps 4 to 10 of every entry method: the entry record, clearing the
        // diagnostics, the work, and every exception posted as SQL_ERROR
        // (out_failed then set).
        template <class WorkT>
        SQLRETURN RunEntry(const char* in_function, WorkT in_work, bool* out_failed = nullptr);

        // Whether a call runs on one of the statements (Statement::IsInUse),
        // which a disconnect would delete under it.
        bool HasStatementInUse() const;

        // HY010 "FuncSeqErr" for a disconnect while a statement is in use,
        // logged.
        Support::ErrorException LogDisconnectRefused();
        [[noreturn]] void RefuseDisconnect();

        // Gives back the handle of a statement taken from the list, then
        // deletes it.
        static void DestroyStatement(Statement* in_statement) noexcept;

        // The same for an explicit descriptor.
        static void DestroyExplicitAppDescriptor(AppDescriptor* in_descriptor) noexcept;

        // Whether an export call runs on one of the explicit descriptors.
        bool HasExplicitAppDescriptorInUse() const;

        // SQLEndTran's answer beside another thread's call that holds the
        // lock: success with nothing to end, HY012 for a completion type
        // that is none (!in_isCompletionType); in_seen read before the lock
        // was tried.
        SQLRETURN AnswerBesideHolder(bool in_isCompletionType, SQLSMALLINT in_originHandleType,
                                     SQLSMALLINT in_completionType, const ExportCallCount::WorkCalls& in_seen);

        // After a connect call's state returned.
        SQLRETURN FinishConnect(SQLRETURN in_result, bool in_isConnect, bool in_isBrowse);

        // Keeps the two cursor behaviors of a connection just made; forgets
        // them with false.
        void KeepCursorBehaviors(bool in_isConnected);

        // An answer to SQLGetInfo of a kept cursor behavior, given without
        // the connection's lock; false for any other information type or
        // while none is kept.
        bool AnswerKeptCursorBehavior(SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                                      SQLSMALLINT* out_stringLength) const;
        void LogCatalogCall(CatalogFunctionId in_id,
                            const std::vector<Support::Variant>& in_arguments);

        ConnectionTransactionManager m_transactionManager;
        ConnectionStateManager m_stateManager;
        Support::AutoPtr<RUR::IConnection> m_rurConnection;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        DiagManager m_diagMgr;
        ConnectionAttributes* m_attributes;
        Support::AutoPtr<ConnectionSettings> m_settings;
        Environment* m_parentEnvironment;
        Support::ILogger* m_log;
        std::vector<AppDescriptor*> m_explicitAppDescriptors;
        Support::CriticalSection m_criticalSection;
        Support::CriticalSection m_appDescriptorsCriticalSection;
        Support::CriticalSection m_cancelCriticalSection;
        Support::CriticalSection m_infoCriticalSection;
        Support::CriticalSection m_statementsCriticalSection;
        std::vector<Statement*> m_statements;
        std::map<SQLUSMALLINT, Support::AttributeData*> m_infoValues;
        std::string m_locale;
        vireo_uint32 m_defaultQueryTimeout;
        bool m_isInCancelableFunction;
        Support::AutoPtr<Support::ICredentials> m_credentials;
        vireo_uint32 m_delayedAutocommitOff;
        Support::CriticalSection m_childStatementsCriticalSection;
        vireo_uint32 m_numChildStatementsInAsync;
        vireo_uint32 m_numChildStatementsInNeedData;
        bool m_asyncStatementExecution;
        bool m_isCancelIssued;
        // Beside RUR property 167, which keeps the string in clear for the
        // driver's own use.
        Support::AutoPtr<Support::AttributeData> m_maskedConnectionString;
        // SQL_CURSOR_COMMIT_BEHAVIOR and SQL_CURSOR_ROLLBACK_BEHAVIOR as the
        // connect found them, -1 while not connected: unixODBC asks for them
        // after every SQLEndTran, which must then wait no more than the end
        // (AnswerKeptCursorBehavior).
        std::atomic<vireo_int32> m_cursorCommitBehavior;
        std::atomic<vireo_int32> m_cursorRollbackBehavior;
        // A leaf lock: nothing else is taken while it is held.
        Support::CriticalSection m_cursorNamesCriticalSection;
        std::map<const Statement*, Support::vireo_wstring> m_cursorNames;
    };
}
}

#endif
