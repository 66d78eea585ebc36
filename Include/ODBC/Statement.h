#ifndef VIREO_ODBC_STATEMENT_H
#define VIREO_ODBC_STATEMENT_H

#include <atomic>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/ColAttrStrings.h"
#include "ODBC/DiagManager.h"
#include "ODBC/IDescriptorListener.h"
#include "ODBC/IDescriptorParentStatement.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ObjectWithHandle.h"
#include "ODBC/StatementState.h"
#include "ODBC/StmtAttrStrings.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IMessageSource;
    class SqlTypeMetadata;
}

namespace RUR
{
    class IDataEngine;
    class IStatement;
}

namespace ODBC
{
    class AppDescriptor;
    class AppDescriptorRecord;
    class Connection;
    class Descriptor;
    class ImplParamDescriptor;
    class ImplRowDescriptor;
    class ImplicitAppDescriptor;
    class QueryManager;
    class StatementAttributes;

    // The object behind a statement handle, over one RUR statement, which it
    // owns together with its attribute store, its own descriptors (locked by
    // the statement's lock), its current state, query manager and data
    // engine. Every ODBC function on the handle is a member here: it locks the
    // statement, opens a cancel section, clears the diagnostics, delegates to
    // the current state and applies the state that the call hands back.
    //
    // Two locks: the statement lock, held through every function but
    // SQLCancel (which only tries it), and the cancel lock, which guards the current state, the
    // query manager, the data engine and the cancel flags. Order: the
    // connection's lock (where a function takes it), the statement lock, the
    // cancel lock. Both are recursive. The connection's transaction manager's
    // lock comes after the statement lock: a preparation or SQLMoreResults
    // begins a transaction under it, and the end of a transaction tells the
    // statements without holding the manager's lock.
    //
    // The current application descriptors are never null; the statement
    // listens to the current ones exactly when they are explicit.
    class Statement : public IDescriptorListener,
                      public ODBCTaskContainer,
                      public ObjectWithHandle,
                      public IDescriptorParentStatement
    {
    public:
        // Not owned. Takes its RUR statement from the connection's RUR
        // connection and the connection's statement execution mode. Its
        // descriptors are registered with the driver when the statement is.
        explicit Statement(Connection* in_connection);

        // A remaining task is removed with its notification; a statement in
        // need data tells the connection it left; the statement stops
        // listening to explicit descriptors and gives its own descriptors'
        // handles back.
        ~Statement() override;

        Connection* GetParentConnection() const override { return m_connection; }

        RUR::IStatement* GetRURStatement() const { return m_rurStatement.Get(); }

        StatementAttributes* GetAttributes() const { return m_attributes.Get(); }

        // The current descriptors.
        AppDescriptor* GetARD() const { return m_ARD; }
        AppDescriptor* GetAPD() const { return m_APD; }
        Descriptor* GetIRD() const;
        Descriptor* GetIPD() const;

        // The implicit descriptors allocated with the statement.
        AppDescriptor* GetImplicitARD() const;
        AppDescriptor* GetImplicitAPD() const;

        // Makes the descriptor (never null: the implicit one to return to
        // it) the current ARD or APD, listening to it when it is explicit.
        void SetARDExplicitDescriptor(AppDescriptor* in_descriptor);
        void SetAPDExplicitDescriptor(AppDescriptor* in_descriptor);

        // Whether the descriptor is the implicit one allocated with this
        // statement for that role.
        bool IsOriginalImplicitARD(const AppDescriptor* in_descriptor) const;
        bool IsOriginalImplicitAPD(const AppDescriptor* in_descriptor) const;

        // An explicit descriptor in use is being freed: the roles it held
        // return to the implicit descriptors. "DropImplicitAppDesc" for an
        // implicit one, "ExplAppDescNotFound" for one not in use.
        void DropDescriptor(Descriptor* in_descriptor) override;

        // DropDescriptor under the statement lock, so that it waits for the
        // call that runs on the statement.
        void LeaveDescriptor(Descriptor* in_descriptor) override;

        // The statement lock, shared with its own descriptors.
        Support::CriticalSection& GetCriticalSection() const override { return m_criticalSection; }

        // The cancel lock, under which SQLCancel reaches the query manager
        // while a function of the statement runs.
        Support::CriticalSection& GetCancelCriticalSection() const { return m_cancelCriticalSection; }

        vireo_uint32 GetApplicationODBCVersion() const override;

        bool IsUsingBookmarks() const override;

        Support::EncodingType GetApplicationCharEncoding() const override;

        DiagManager& GetDiagManager() { return m_diagMgr; }

        // Its connection's log.
        Support::ILogger* GetLog() const override;

        // The connection counts the statement's asynchronous tasks. A task
        // started here is a call running for the application from now on,
        // before its work begins on the pool: a cancel that comes meanwhile
        // is that call's (SQLCancel).
        void OnTaskStarted() override;
        void OnTaskFinished() override;

        // Under the cancel lock: whether the current state has a cursor.
        bool HasCursor() const;

        // Whether a call runs on the statement, on another thread or on the
        // pool: a task not yet finished, an export call (also one that waits
        // for a lock, on every road, or one on the statement's descriptors)
        // beyond in_ownCalls, the asking release's own, or one holding the
        // statement's lock or its cancel lock. A statement in use is not
        // released, so that the call goes on unharmed. Takes the container's
        // lock when no export call runs; never waits for the other two.
        bool IsInUse(vireo_uint32 in_ownCalls = 0) const;

        // The current state; for the states themselves and for tests.
        StatementState* GetCurrentState() const { return m_state.Get(); }

        // Installs the next state (null: no change; the object in place:
        // kept), deleting the one it replaces, then tells the connection of
        // a cursor opened or closed and of a need-data sequence entered or
        // left, after the cancel lock is released.
        void TransitionState(StatementState* in_nextState);

        // The current query (none at first); owned.
        QueryManager* GetQueryManager() const { return m_queryManager.Get(); }

        // Takes the manager over (null allowed). A null manager drops the
        // data engine too; another manager keeps it for the next query.
        void ReplaceQueryManager(QueryManager* in_queryManager);

        // The data engine, made by the RUR statement on first need and kept
        // for later queries.
        RUR::IDataEngine* GetDataEngine() const { return m_dataEngine.Get(); }
        RUR::IDataEngine& GetOrCreateDataEngine();

        bool GetPreparedBySQLPrepare() const { return m_preparedBySQLPrepare; }
        void SetPreparedBySQLPrepare(bool in_prepared) { m_preparedBySQLPrepare = in_prepared; }

        // A plain read; the states ask it from SQLCancel, under the cancel
        // lock.
        bool IsInCancelableFunction() const { return m_isInCancelableFunction; }

        // HY008 "OperationCanceled" when SQLCancel arrived during the running
        // cancelable function; it keeps throwing until the next section.
        void CheckAndThrowCanceledOperation();

        // A call about to wait for its connection's execution lock: the
        // serial that a cancel meanwhile aims at. An asynchronous call has
        // had one since it was dispatched; a synchronous one is numbered here
        // (out_isNumbered), and its first cancelable section takes the
        // serial, as an asynchronous call's, or EndAwaitingWork gives it back
        // when the call ends.
        vireo_uint32 BeginAwaitingWork(bool& out_isNumbered);
        void EndAwaitingWork(vireo_uint32 in_call);

        // HY008 "OperationCanceled" once SQLCancel came for the call that
        // BeginAwaitingWork named.
        void CheckAndThrowCanceledCall(vireo_uint32 in_call);

        // The name set by the application, else "SQL_CUR" and the handle.
        Support::vireo_wstring GetCursorName() const;

        // Only through the connection, which checks length and uniqueness
        // first. 34000 "CursorNameBeginWithReservedPrefix" for a name that
        // begins with "SQL_CUR" or "SQLCUR".
        void SetCursorName(const Support::vireo_wstring& in_cursorName);

        // 34000 "CursorNameBeginWithReservedPrefix" for a name that begins
        // with "SQL_CUR" or "SQLCUR" (case-sensitive).
        static void CheckCursorNamePrefix(const Support::vireo_wstring& in_cursorName);

        // The attributes that change the cursor.
        static bool IsSpecialAttrToSetOnStmt(SQLINTEGER in_attribute);

        // False when both sides of a pushed parameter are character or
        // binary data (or the C side is SQL_C_DEFAULT): the data store then
        // takes the pieces as they arrive.
        bool ShouldQIXHandlePushedParamsFor(const Support::SqlTypeMetadata& in_sqlMetadata,
                                            AppDescriptorRecord& in_appRecord) const;

        // Run by the connection after a commit or rollback, without
        // clearing the diagnostics.
        SQLRETURN EndTransaction(SQLSMALLINT in_completionType, bool in_keepExecutedState);

        // The same for the end of transaction number in_endedTransaction
        // (ConnectionTransactionManager), which changes nothing when the
        // statement's preparation began after it: the end reached the
        // statement late, and what the statement holds is not of it.
        SQLRETURN EndTransaction(SQLSMALLINT in_completionType, bool in_keepExecutedState,
                                 vireo_uint32 in_endedTransaction);

        // The number of the transaction a preparation of the statement began
        // in, or of the next one when none was in progress. Under the
        // statement lock and the transaction manager's.
        void SetWorkTransaction(vireo_uint32 in_transaction) { m_workTransaction = in_transaction; }

        // The ODBC functions on the handle.
        SQLRETURN SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                             SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                             SQLLEN* in_strLenOrInd);
        SQLRETURN SQLBindParameter(SQLUSMALLINT in_parameterNumber,
                                   SQLSMALLINT in_inputOutputType, SQLSMALLINT in_valueType,
                                   SQLSMALLINT in_parameterType, SQLULEN in_columnSize,
                                   SQLSMALLINT in_decimalDigits, SQLPOINTER in_parameterValue,
                                   SQLLEN in_bufferLength, SQLLEN* in_strLenOrInd);
        // Takes the cancel lock, so it reaches a running cancelable function
        // at once and waits for a non-cancelable one. An asynchronous call
        // whose work has not yet begun on the pool takes the cancel when it
        // begins, and answers HY008. With no function running it changes the
        // statement only when it gets the statement lock without waiting;
        // otherwise it only records the request.
        SQLRETURN SQLCancel();
        SQLRETURN SQLCloseCursor();
        SQLRETURN SQLColAttributeW(SQLUSMALLINT in_columnNumber, SQLUSMALLINT in_fieldIdentifier,
                                   SQLPOINTER out_characterAttribute, SQLSMALLINT in_bufferLength,
                                   SQLSMALLINT* out_stringLength, SQLLEN* out_numericAttribute);
        SQLRETURN SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                                  SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                                  SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                                  SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable);
        SQLRETURN SQLDescribeParam(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                   SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                   SQLSMALLINT* out_nullable);
        SQLRETURN SQLExecDirectW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength);
        SQLRETURN SQLExecute();
        SQLRETURN SQLExtendedFetch(SQLUSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset,
                                   SQLULEN* out_rowCount, SQLUSMALLINT* out_rowStatus);
        SQLRETURN SQLFetch();
        SQLRETURN SQLFetchScroll(SQLSMALLINT in_fetchOrientation, SQLLEN in_fetchOffset);
        SQLRETURN SQLFreeStmt(SQLUSMALLINT in_option);
        SQLRETURN SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_nameLength);
        SQLRETURN SQLGetData(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                             SQLPOINTER out_targetValue, SQLLEN in_bufferLength,
                             SQLLEN* out_strLenOrInd);
        SQLRETURN SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                  SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength);
        SQLRETURN SQLMoreResults();
        SQLRETURN SQLNumParams(SQLSMALLINT* out_parameterCount);
        SQLRETURN SQLNumResultCols(SQLSMALLINT* out_columnCount);
        SQLRETURN SQLParamData(SQLPOINTER* out_value);
        SQLRETURN SQLPrepareW(SQLWCHAR* in_statementText, SQLINTEGER in_textLength);
        SQLRETURN SQLPutData(SQLPOINTER in_data, SQLLEN in_length);
        SQLRETURN SQLRowCount(SQLLEN* out_rowCount);
        SQLRETURN SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength);
        SQLRETURN SQLSetPos(SQLSETPOSIROW in_rowNumber, SQLUSMALLINT in_operation,
                            SQLUSMALLINT in_lockType);
        SQLRETURN SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                  SQLINTEGER in_stringLength);
        SQLRETURN ExecuteCatalogFunction(CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments);

        // Names for log lines only, built while the library loads.
        static const StmtAttrStrings s_stmtAttrStrings;
        static const ColAttrStrings s_colAttrStrings;

    private:
        friend class CancelableStatementSection;
        friend class NonCancelableStatementSection;

        // Builds the IPD, the IRD and the implicit APD and ARD, in this
        // order, and makes the implicit ones current.
        void InitializeDescriptors(Support::IMessageSource& in_messageSource);

        // Registers the statement's own descriptors with the driver and
        // gives the default cursor name, "SQL_CUR" and the handle.
        void OnHandleSet() override;

        // Gives the handles of the statement's own descriptors back.
        void UnregisterDescriptors() noexcept;

        // Under the cancel lock, as a section begins: drops a cancel left
        // from before (telling the RUR statement) unless it came for an
        // asynchronous call whose work has not begun. A cancelable section
        // (in_beginsWork) begins that work, which then runs cancelled.
        void ClearCancelBetweenCalls(bool in_beginsWork);

        // The INFO line naming a statement attribute.
        void LogAttribute(const char* in_function, SQLINTEGER in_attribute) const;

        // The driver's hooks after a successful SQLDescribeParam.
        void RunDescribeParamHooks(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* in_dataType,
                                   SQLULEN* in_parameterSize, SQLSMALLINT* in_decimalDigits,
                                   SQLSMALLINT* in_nullable);

        // Stops listening to an explicit current descriptor and listens to
        // a new explicit one.
        void SwitchAppDescriptor(AppDescriptor*& io_current, AppDescriptor* in_descriptor);

        // The next serial of m_lastTaskSerial, never 0.
        vireo_uint32 NextCallSerial();

        // Members in this order: the destruction order depends on it.
        Support::AutoPtr<StatementState> m_state;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        // Before the RUR statement, which reports its warnings here until it
        // is gone.
        DiagManager m_diagMgr;
        Support::AutoPtr<RUR::IStatement> m_rurStatement;
        Connection* m_connection;
        Support::AutoPtr<StatementAttributes> m_attributes;
        Support::ILogger* m_log;
        Support::AutoPtr<ImplParamDescriptor> m_IPD;
        Support::AutoPtr<ImplRowDescriptor> m_IRD;
        Support::AutoPtr<ImplicitAppDescriptor> m_implicitAPD;
        Support::AutoPtr<ImplicitAppDescriptor> m_implicitARD;
        AppDescriptor* m_ARD;
        AppDescriptor* m_APD;
        mutable Support::CriticalSection m_criticalSection;
        // Innermost: the attribute store asks HasCursor while it holds its
        // own lock (and the connection store's).
        mutable Support::CriticalSection m_cancelCriticalSection;
        bool m_isCanceled;
        bool m_isInCancelableFunction;
        // The asynchronous call whose work has not begun: a serial of the
        // statement's tasks (never 0), or 0. Set as its task is installed,
        // before it is posted, and taken by the first cancelable section of
        // its work. Atomic: the installer holds the container's lock, under
        // which the cancel lock must not be taken (SQLCancel and the
        // attribute calls take the two the other way round).
        std::atomic<vireo_uint32> m_callAwaitingWork;
        // The serial of the last call numbered: a task (under the container's
        // lock) or a synchronous call waiting for the connection's execution
        // lock, which no task runs beside.
        std::atomic<vireo_uint32> m_lastTaskSerial;
        // Under the cancel lock: m_callAwaitingWork when the last cancel
        // came.
        vireo_uint32 m_canceledCall;
        Support::vireo_wstring m_cursorName;
        bool m_preparedBySQLPrepare;
        // SetWorkTransaction; 0 before the first preparation. Under the
        // statement lock.
        vireo_uint32 m_workTransaction;
        Support::AutoPtr<RUR::IDataEngine> m_dataEngine;
        Support::AutoPtr<QueryManager> m_queryManager;
    };
}
}

#endif
