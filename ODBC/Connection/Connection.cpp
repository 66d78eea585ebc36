/*
 * Carries ODBC calls on a connection from their entry to the current state object, and owns the
 * connection's statements, explicit descriptors, info values and cursor names. The usual entry
 * takes the connection's lock, opens a section that tells whether it can be canceled, and lets
 * RunEntry clear the old records, run the state's work and turn an exception into SQL_ERROR. The
 * three ways to connect share FinishConnect. Lists, counts, names and info values have small locks
 * of their own, usable while a query holds the connection's lock. Releases close the call gate
 * before taking a list's lock, and delete outside both.
 */
#include "ODBC/Connection.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/CancelableConnectionSection.h"
#include "ODBC/CancelableExecutionLock.h"
#include "ODBC/CatalogFunctionInfo.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionLogNames.h"
#include "ODBC/ConnectionSettings.h"
#include "ODBC/ConnectionState.h"
#include "ODBC/DiagRecord.h"
#include "ODBC/Driver.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/HandleCallGate.h"
#include "ODBC/NoDataException.h"
#include "ODBC/NonCancelableConnectionSection.h"
#include "ODBC/ODBCConnectionSettingsRequest.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURDriverProperties.h"
#include "RUR/RUREnvProperties.h"
#include "Support/AttributeData.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/StepUtilities.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const CONNECTION_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const CONNECTION_LOG_CLASS = "Connection";

        // The largest vireo_uint32. The child counts are refused at this value instead of wrapping
        // to 0, which would read as no busy statement at all.
        const vireo_uint32 MAX_COUNT = 4294967295u;

        // Only plain success is upgraded: SQL_SUCCESS with a warning among the records becomes
        // SQL_SUCCESS_WITH_INFO, while SQL_NEED_DATA, SQL_NO_DATA or SQL_ERROR passes through
        // unchanged, warnings or not. It reads the records as they stand, so it has to be called
        // after the work that may post them.
        SQLRETURN GetReturnCode(SQLRETURN in_result, const DiagManager& in_diagnostics)
        {
            return ((SQL_SUCCESS == in_result) && in_diagnostics.HasWarning()) ? SQL_SUCCESS_WITH_INFO
                                                                                : in_result;
        }

        // A catalog argument for the log: NULL, or its text with NUL shown as
        // "\0", quoted for the string types.
        std::string FormatCatalogArgument(const Variant& in_argument)
        {
            const vireo_wstring& text = in_argument.GetWStringValue();
            if (text.IsNull())
            {
                return "NULL";
            }
            std::string result;
            // A NUL is spelled out because LogCatalogCall prints the finished list through %s,
            // which would stop at the first one: a, NUL, b is shown as a\0b.
            for (char c : text.GetAsUTF8())
            {
                if ('\0' == c)
                {
                    result += "\\0";
                }
                else
                {
                    result += c;
                }
            }
            const Variant::ValueType type = in_argument.GetValueType();
            if ((Variant::TYPE_WSTRING == type) || (Variant::TYPE_STRING == type))
            {
                return "\"" + result + "\"";
            }
            return result;
        }
    }

    // Members are initialized in the order in which the class declares them, so m_rurConnection
    // has to be declared ahead of m_messageSource and m_log, which are read through it, and
    // m_messageSource ahead of m_diagMgr. The two cursor behaviors start at -1, which
    // AnswerKeptCursorBehavior takes as no answer kept.
    Connection::Connection(Environment* in_environment, AutoPtr<RUR::IConnection> in_rurConnection,
                           AutoPtr<ICredentials> in_credentials) :
        OdbcContextImpl(in_rurConnection.Get()),
        m_transactionManager(*this),
        m_stateManager(m_transactionManager),
        m_rurConnection(in_rurConnection),
        m_messageSource(m_rurConnection->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_attributes(nullptr),
        m_parentEnvironment(in_environment),
        m_log(m_rurConnection->GetLog()),
        m_defaultQueryTimeout(0),
        m_isInCancelableFunction(false),
        m_credentials(in_credentials),
        m_delayedAutocommitOff(0),
        m_numChildStatementsInAsync(0),
        m_numChildStatementsInNeedData(0),
        m_asyncStatementExecution(false),
        m_isCancelIssued(false),
        m_maskedConnectionString(AttributeData::MakeNewWStringAttributeData(vireo_wstring(L""))),
        m_cursorCommitBehavior(-1),
        m_cursorRollbackBehavior(-1)
    {
        // If the body of a constructor throws, the object's destructor does not run, so the
        // handler deletes what is held by raw pointers: the attributes and the info values made so
        // far. If the attributes themselves could not be made, the pointer is still null and
        // deleting it does nothing.
        try
        {
            m_attributes = new ConnectionAttributes(this, m_parentEnvironment->GetAttributes());
            // SQLSTATEs differ between ODBC 2 and ODBC 3, so the diagnostics are told the
            // environment's version before an entry can post its first record.
            m_diagMgr.SetODBCVersion(static_cast<vireo_uint32>(
                m_parentEnvironment->GetRUREnvironment()
                    ->GetProperty(RUR::RUR_ENV_ODBC_VERSION)
                    ->GetInt32Value()));
            InitializeInfoValues();
            m_rurConnection->RegisterTransactionStateListener(&m_transactionManager);
            ApplyDataEncodings();
        }
        catch (...)
        {
            delete m_attributes;
            m_attributes = nullptr;
            for (auto& entry : m_infoValues)
            {
                delete entry.second;
            }
            m_infoValues.clear();
            throw;
        }
    }

    // Fills m_infoValues with fixed answers for info types. GetInfo looks there last, so a value
    // set here is seen just as long as no driver, environment or connection property is mapped to
    // its type. The map owns the values through raw pointers, and Destroy or the constructor's
    // handler deletes them.
    void Connection::InitializeInfoValues()
    {
        const AttributeData* retrieveOrder =
            m_rurConnection->GetParentEnvironment()->GetParentDriver()->GetProperty(
                RUR::RUR_DRIVER_RETRIEVE_DATA_ORDER);
        // A missing property counts like any value other than 1: the extensions are then 0, and an
        // application has to read unbound columns in ascending order, after the last bound one.
        // With 1 it may read columns in any order, bound ones included.
        const bool anyOrder = (nullptr != retrieveOrder) && (1 == retrieveOrder->GetInt16Value());
        const std::pair<SQLUSMALLINT, AttributeData*> values[] = {
            { SQL_FETCH_DIRECTION, AttributeData::MakeNewInt32AttributeData(SQL_FD_FETCH_NEXT) },
            { SQL_ODBC_API_CONFORMANCE, AttributeData::MakeNewInt16AttributeData(SQL_OAC_LEVEL2) },
            { SQL_ODBC_SAG_CLI_CONFORMANCE,
              AttributeData::MakeNewInt16AttributeData(SQL_OSCC_NOT_COMPLIANT) },
            { SQL_SCROLL_CONCURRENCY, AttributeData::MakeNewInt32AttributeData(SQL_SCCO_READ_ONLY) },
            { SQL_SCROLL_OPTIONS, AttributeData::MakeNewUInt32AttributeData(SQL_SO_FORWARD_ONLY) },
            // SQLSetPos positions, locks and changes no row: no lock types,
            // and no change a static cursor could see.
            { SQL_LOCK_TYPES, AttributeData::MakeNewInt32AttributeData(0) },
            { SQL_POS_OPERATIONS, AttributeData::MakeNewInt32AttributeData(0) },
            { SQL_POSITIONED_STATEMENTS, AttributeData::MakeNewInt32AttributeData(0) },
            { SQL_GETDATA_EXTENSIONS,
              AttributeData::MakeNewUInt32AttributeData(
                  anyOrder ? (SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND) : 0) },
            { SQL_STATIC_SENSITIVITY, AttributeData::MakeNewInt32AttributeData(0) },
            { SQL_NEED_LONG_DATA_LEN,
              AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")) }
        };
        for (const auto& entry : values)
        {
            m_infoValues[entry.first] = entry.second;
        }
    }

    void Connection::ApplyDataEncodings()
    {
        SqlTypeMetadataFactory* factory = m_rurConnection->GetSqlTypeMetadataFactory();
        factory->SetSqlCharEncoding(static_cast<EncodingType>(
            m_rurConnection->GetProperty(RUR::RUR_CONN_STRING_DATA_ENCODING)->GetInt16Value()));
        factory->SetSqlWCharEncoding(static_cast<EncodingType>(
            m_rurConnection->GetProperty(RUR::RUR_CONN_WIDE_STRING_DATA_ENCODING)->GetInt16Value()));
    }

    Connection::~Connection()
    {
        // A call that looked the connection up after its release decided
        // is still reading it until it has taken its mark back.
        HandleCallGate::Drain(*this);
        Destroy();
    }

    // Tears down from the users to the used: statements first, then the live connection, the
    // attributes, the descriptors and at last the RUR connection. Deleting the statements and
    // disconnecting have a handler each, so that a failure in one is logged and the rest is still
    // freed. Nothing may leave this method, since the destructor calls it.
    void Connection::Destroy() noexcept
    {
        try
        {
            DeleteAllStatements(false);
        }
        catch (...)
        {
            ErrorException::LogCurrentException(m_log, __FILE__, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS,
                                                "~Connection", __LINE__);
        }
        try
        {
            // A browse that still waits for more attributes does not count as connected, yet the
            // RUR connection may already have begun its work, so that state is disconnected too.
            if (m_stateManager.GetIsConnected() || m_stateManager.GetNeedsData())
            {
                m_rurConnection->Disconnect();
            }
        }
        catch (...)
        {
            ErrorException::LogCurrentException(m_log, __FILE__, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS,
                                                "~Connection", __LINE__);
        }
        delete m_attributes;
        m_attributes = nullptr;
        for (AppDescriptor* descriptor : m_explicitAppDescriptors)
        {
            // This deletes the descriptor but leaves the list alone, so the loop's iterator stays
            // valid. The pointers left behind go with the clear that follows.
            DestroyExplicitAppDescriptor(descriptor);
        }
        m_explicitAppDescriptors.clear();
        // The RUR connection was given the address of m_transactionManager as its listener, so it
        // is let go here, while that member is still alive.
        m_rurConnection.Reset(nullptr);
        for (auto& entry : m_infoValues)
        {
            delete entry.second;
        }
        m_infoValues.clear();
    }

    void Connection::SetSettings(AutoPtr<ConnectionSettings> in_settings)
    {
        // Being handed the object already owned is no replacement: two owners then hold one
        // pointer, and in_settings has to give it up, or its end would delete what m_settings goes
        // on using.
        if (in_settings.Get() != m_settings.Get())
        {
            m_settings = in_settings;
        }
        else
        {
            in_settings.Relinquish();
        }
    }

    bool Connection::IsConnected() const
    {
        return m_stateManager.GetIsConnected();
    }

    bool Connection::HasOpenCursors() const
    {
        return m_stateManager.HasOpenCursors();
    }

    void Connection::NotifyCursorOpened()
    {
        m_stateManager.NotifyCursorOpened();
    }

    void Connection::NotifyCursorClosed()
    {
        m_stateManager.NotifyCursorClosed(1);
    }

    bool Connection::BeginTransaction(Statement* in_statement)
    {
        return m_transactionManager.BeginTransaction(in_statement);
    }

    void Connection::CommitAllTransactions(bool in_keepExecutedState)
    {
        m_transactionManager.CommitAllTransactions(in_keepExecutedState);
    }

    void Connection::RollbackAllTransactions(bool in_keepExecutedState)
    {
        m_transactionManager.RollbackAllTransactions(in_keepExecutedState);
    }

    void Connection::CompleteStatementTransactions()
    {
        m_transactionManager.CompleteStatementTransactions();
    }

    bool Connection::IsAutocommitEnabled() const
    {
        return m_transactionManager.GetAutoCommitEnabled();
    }

    void Connection::SetAutocommitEnabled(bool in_isEnabled)
    {
        m_transactionManager.SetAutoCommitEnabled(in_isEnabled);
    }

    bool Connection::IsTransactionInProgress() const
    {
        return m_transactionManager.GetTransactionInProgress();
    }

    // A change that is merely possible counts as well: the test is against DATA_UNCHANGED, not for
    // DATA_CHANGED.
    bool Connection::HasUnendedChanges() const
    {
        return RUR::DATA_UNCHANGED != m_transactionManager.GetUnendedChange();
    }

    bool Connection::IsInSuspendedState() const
    {
        return m_transactionManager.IsInSuspendedState();
    }

    void Connection::AddStatement(Statement* in_statement)
    {
        {
            CriticalSectionLock lock(m_statementsCriticalSection);
            // A statement listed twice would be deleted twice by DeleteAllStatements.
            VIREO_ASSERT(m_statements.end() == std::find( m_statements.begin(), m_statements.end(), in_statement));
            m_statements.push_back(in_statement);
        }
        // Told after the list's lock is left, and after the insertion: if push_back throws, no
        // statement is counted that the list does not hold.
        m_stateManager.NotifyStatementAllocated();
    }

    // Releases a statement in two phases. Under the gate and the list's lock it is found, judged
    // free and taken off the list, after which no other release can find it; then it is destroyed
    // without either. An unknown pointer throws InvalidStmt. A statement in use stays listed and
    // throws a function sequence error.
    void Connection::DeleteStatement(Statement* in_statement)
    {
        {
            // The gate before the list's lock, as every release takes them.
            // Nothing of the statement is read until it is found: another
            // release may have freed it.
            HandleCallGate::Closed closed;
            CriticalSectionLock lock(m_statementsCriticalSection);
            auto found = std::find(m_statements.begin(), m_statements.end(), in_statement);
            if (m_statements.end() == found)
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidStmt")));
            }
            // Looked at again, now that no call can begin: one may have begun
            // since the release looked.
            ExportCallCount::WorkCalls seen;
            if (in_statement->IsHeldBack(0, false, [&in_statement] { return in_statement->IsInUse(); }, seen))
            {
                // The refusal goes two ways: into the diagnostics of the statement itself, with
                // the calls the check saw, and to the caller as the exception.
                in_statement->GetDiagManager().PostReleaseRefused(*in_statement, seen);
                VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr")));
            }
            // Marked while the gate is still closed, so that no call can begin between the
            // decision to release and the mark.
            in_statement->MarkReleased();
            // The order of the list has no meaning, so the last entry takes the freed place and
            // nothing is shifted: A B C D without B becomes A D C. If the statement is the last
            // one, it is swapped with itself.
            std::iter_swap(found, m_statements.end() - 1);
            m_statements.pop_back();
        }
        // The statement is this release's alone now.
        const bool hadCursor = in_statement->HasCursor();
        // Outside the gate: deleting a statement may wait for its threads.
        DestroyStatement(in_statement);
        // The statement no longer exists here, which is why its cursor was asked about before. The
        // cursor is reported ahead of the statement, in the same order as in DeleteAllStatements.
        if (hadCursor)
        {
            m_stateManager.NotifyCursorClosed(1);
        }
        m_stateManager.NotifyStatementFreed(1);
    }

    void Connection::DestroyStatement(Statement* in_statement) noexcept
    {
        // Unregistered first, so that a stale handle finds nothing and its
        // value can be handed out again.
        try
        {
            Driver::GetDriverUnchecked()->UnregisterStatement(in_statement->GetHandle());
        }
        catch (...)
        {
            // The deletion goes ahead even so: the callers have already taken the statement off
            // the connection's list, and no later release would find it there.
            Impl::TraceCurrentException("DestroyStatement", __FILE__, __LINE__);
        }
        delete in_statement;
    }

    // Empties the list as a whole. With in_isRefusedInUse set, one statement in use makes it throw
    // before any is marked or removed, so the connection keeps them all. Destroy passes false and
    // takes the statements whatever they are doing.
    void Connection::DeleteAllStatements(bool in_isRefusedInUse)
    {
        vireo_uint32 numWithCursor = 0;
        std::vector<Statement*> released;
        {
            HandleCallGate::Closed closed;
            CriticalSectionLock lock(m_statementsCriticalSection);
            if (in_isRefusedInUse &&
                std::any_of(m_statements.begin(), m_statements.end(),
                            [](const Statement* in_statement) { return in_statement->IsInUse(); }))
            {
                RefuseDisconnect();
            }
            for (Statement* statement : m_statements)
            {
                // Counted while the statements still exist, since the state manager is told the
                // number after they are gone.
                if (statement->HasCursor())
                {
                    ++numWithCursor;
                }
                statement->MarkReleased();
            }
            // The swap leaves the member list empty before the gate opens again. The deletions,
            // which may wait for the statements' threads, then work on the local list and hold up
            // no other call.
            released.swap(m_statements);
        }
        for (Statement* statement : released)
        {
            DestroyStatement(statement);
        }
        // Both reports are also made for an empty list, with a count of 0.
        m_stateManager.NotifyCursorClosed(numWithCursor);
        m_stateManager.NotifyStatementFreed(static_cast<vireo_uint32>(released.size()));
    }

    // Marks the connection, then its statements, then its explicit descriptors, and deletes
    // nothing. The locks of the two lists are held one after the other, not together: the inner
    // block ends the first before the second is taken.
    void Connection::MarkReleasedWithStatements()
    {
        MarkReleased();
        {
            CriticalSectionLock lock(m_statementsCriticalSection);
            for (Statement* statement : m_statements)
            {
                statement->MarkReleased();
            }
        }
        CriticalSectionLock lock(m_appDescriptorsCriticalSection);
        for (AppDescriptor* descriptor : m_explicitAppDescriptors)
        {
            descriptor->GetExportCallCount().MarkReleased();
        }
    }

    bool Connection::HasStatements()
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        return !m_statements.empty();
    }

    // Returns a copy, so that the caller can walk it without the lock. The copy does not keep the
    // statements alive: a pointer in it is good only until that statement is released.
    std::vector<Statement*> Connection::GetStatements() const
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        return m_statements;
    }

    // The list's lock is held for the whole loop, so no statement can be taken off the list and
    // deleted while its cursor is being closed. The return codes are not looked at: a close that
    // answers with an error does not keep the others from being tried.
    void Connection::CloseOpenCursors()
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        for (Statement* statement : m_statements)
        {
            if (statement->HasCursor())
            {
                statement->SQLCloseCursor();
            }
        }
    }

    // Switches the existing statements and records the mode under one lock.
    // GetStatementExecutionMode takes the same lock, so another thread does not read the mode
    // while just some of the statements have been switched.
    void Connection::SetStatementExecutionMode(bool in_isAsync)
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        const SQLULEN value = in_isAsync ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF;
        for (Statement* statement : m_statements)
        {
            // ODBC passes an integer attribute in the pointer argument itself, hence the cast: the
            // value is not an address and nothing is read through it.
            statement->SQLSetStmtAttrW(SQL_ATTR_ASYNC_ENABLE, reinterpret_cast<SQLPOINTER>(value),
                                       SQL_IS_UINTEGER);
        }
        m_asyncStatementExecution = in_isAsync;
    }

    bool Connection::GetStatementExecutionMode()
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        return m_asyncStatementExecution;
    }

    // Reserves the name in m_cursorNames and only then gives it to the statement, so that two
    // threads cannot both pass the duplicate check with the same name. If the statement does not
    // take it, the reservation is undone and the exception goes on to the caller.
    void Connection::SetCursorNameForStatement(const vireo_wstring& in_cursorName,
                                               Statement& in_statement)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS,
                                        "SetCursorNameForStatement");
        // Read first: the registry lock is a leaf.
        const AttributeData* maxLength = GetInfo(SQL_MAX_CURSOR_NAME_LEN);
        // 0 stands for no limit, and a missing value is treated the same way. With a limit of 18,
        // a name of length 18 passes and one of length 19 is refused.
        const vireo_uint16 limit = (nullptr == maxLength) ? 0 : maxLength->GetUInt16Value();
        vireo_wstring previous;
        {
            CriticalSectionLock lock(m_cursorNamesCriticalSection);
            if ((0 != limit) && (limit < in_cursorName.GetLength()))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_NAME, ODBC_ERROR,
                                           vireo_wstring(L"CursorNameTooLong")));
            }
            for (const auto& entry : m_cursorNames)
            {
                // The statement's own entry is passed over, so giving it the name it already has
                // is no duplicate.
                if ((entry.first != &in_statement) && (entry.second == in_cursorName))
                {
                    VIREO_THROW(ErrorException(DIAG_DUPLICATE_CURSOR_NAME, ODBC_ERROR,
                                               vireo_wstring(L"DuplicateCursorName")));
                }
            }
            Statement::CheckCursorNamePrefix(in_cursorName);
            // For a statement without an entry, operator[] adds one with a default string, and
            // this is what previous then holds. The entry is changed after the last check that can
            // throw, so a refused name leaves no reservation.
            vireo_wstring& reserved = m_cursorNames[&in_statement];
            previous = reserved;
            reserved = in_cursorName;
        }
        try
        {
            in_statement.SetCursorName(in_cursorName);
        }
        catch (...)
        {
            // The map's lock was not held while the statement took the name, so the entry may have
            // been erased or given another name since. It is set back only if it still holds the
            // name this call reserved.
            CriticalSectionLock lock(m_cursorNamesCriticalSection);
            const auto entry = m_cursorNames.find(&in_statement);
            if ((m_cursorNames.end() != entry) && (entry->second == in_cursorName))
            {
                entry->second = previous;
            }
            throw;
        }
    }

    // Records the name as it comes, replacing an earlier one of the same statement. Length, prefix
    // and duplicates are checked in SetCursorNameForStatement, not here.
    void Connection::RegisterCursorName(const Statement& in_statement,
                                        const vireo_wstring& in_cursorName)
    {
        CriticalSectionLock lock(m_cursorNamesCriticalSection);
        m_cursorNames[&in_statement] = in_cursorName;
    }

    // The key is the statement's address, which a later statement may be given again, so an entry
    // must not outlive its statement. Erasing a statement that has no entry does nothing, so
    // callers need not know whether it had a name.
    void Connection::UnregisterCursorName(const Statement& in_statement) noexcept
    {
        CriticalSectionLock lock(m_cursorNamesCriticalSection);
        m_cursorNames.erase(&in_statement);
    }

    // Passes the end of a transaction on to each statement of the connection. The list's lock is
    // held throughout, so none can be added or taken off in the middle.
    void Connection::EndStatementTransactions(SQLSMALLINT in_completionType,
                                              bool in_keepExecutedState,
                                              vireo_uint32 in_endedTransaction)
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        for (Statement* statement : m_statements)
        {
            statement->EndTransaction(in_completionType, in_keepExecutedState, in_endedTransaction);
        }
    }

    void Connection::AddExplicitAppDescriptor(AppDescriptor* in_descriptor)
    {
        CriticalSectionLock lock(m_appDescriptorsCriticalSection);
        VIREO_ASSERT(m_explicitAppDescriptors.end() == std::find( m_explicitAppDescriptors.begin(), m_explicitAppDescriptors.end(), in_descriptor));
        m_explicitAppDescriptors.push_back(in_descriptor);
    }

    // Works in the same two phases as DeleteStatement: found, judged and taken off the list under
    // the gate and the lock, destroyed outside both. The state manager is not told, as it is for a
    // statement. An unknown pointer throws before anything is read through it.
    void Connection::DeleteExplicitAppDescriptor(AppDescriptor* in_descriptor)
    {
        {
            // The gate before the list's lock, as every release takes them.
            HandleCallGate::Closed closed;
            CriticalSectionLock lock(m_appDescriptorsCriticalSection);
            auto found = std::find(m_explicitAppDescriptors.begin(), m_explicitAppDescriptors.end(),
                                   in_descriptor);
            if (m_explicitAppDescriptors.end() == found)
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidExplAppDesc")));
            }
            const ExportCallCount& calls = in_descriptor->GetExportCallCount();
            ExportCallCount::WorkCalls seen;
            if (calls.IsHeldBack(0, false, [&calls] { return calls.HasExportCalls(); }, seen))
            {
                // As with a statement, the descriptor's own diagnostics get the refusal, and the
                // exception takes it to the caller. The descriptor stays in the list and can be
                // released later.
                in_descriptor->GetDiagManager().PostReleaseRefused(calls, seen);
                VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr")));
            }
            in_descriptor->GetExportCallCount().MarkReleased();
            // The last entry takes the freed place, since the order of this list carries no
            // meaning either.
            std::iter_swap(found, m_explicitAppDescriptors.end() - 1);
            m_explicitAppDescriptors.pop_back();
        }
        DestroyExplicitAppDescriptor(in_descriptor);
    }

    // Unregisters, then waits, then deletes. The handle has to go first: once it can no longer be
    // looked up, no new reader arrives, and the wait has just the calls to outlast that found the
    // descriptor earlier. The caller must already have marked or abandoned the descriptor, since
    // its use is not judged here.
    void Connection::DestroyExplicitAppDescriptor(AppDescriptor* in_descriptor) noexcept
    {
        try
        {
            Driver::GetDriverUnchecked()->UnregisterAppDescriptor(in_descriptor->GetHandle());
        }
        catch (...)
        {
            Impl::TraceCurrentException("DestroyExplicitAppDescriptor", __FILE__, __LINE__);
        }
        // A call that looked the descriptor up after its release decided
        // is still reading it until it has taken its mark back.
        HandleCallGate::Drain(in_descriptor->GetExportCallCount());
        delete in_descriptor;
    }

    bool Connection::HasExplicitAppDescriptorInUse() const
    {
        CriticalSectionLock lock(m_appDescriptorsCriticalSection);
        return std::any_of(m_explicitAppDescriptors.begin(), m_explicitAppDescriptors.end(),
                           [](AppDescriptor* in_descriptor) {
                               return in_descriptor->GetExportCallCount().HasExportCalls();
                           });
    }

    // Compares addresses and reads nothing of the descriptor, so the answer is simply false for a
    // pointer that does not belong to this connection.
    bool Connection::HasExplicitAppDescriptor(AppDescriptor* in_descriptor) const
    {
        CriticalSectionLock lock(m_appDescriptorsCriticalSection);
        return m_explicitAppDescriptors.end() != std::find(m_explicitAppDescriptors.begin(),
                                                           m_explicitAppDescriptors.end(),
                                                           in_descriptor);
    }

    // Counts the statements that run asynchronously, so that SQLSetConnectAttr can refuse to
    // change anything beneath them. Each start needs exactly one OnChildStatementFinishAsync: a
    // start left unmatched would keep every later attribute change refused. The counts have their
    // own lock, so a statement can report without the connection's.
    void Connection::OnChildStatementStartAsync()
    {
        CriticalSectionLock lock(m_childStatementsCriticalSection);
        if (MAX_COUNT == m_numChildStatementsInAsync)
        {
            VIREO_THROW(std::overflow_error("Too many async statements."));
        }
        ++m_numChildStatementsInAsync;
    }

    void Connection::OnChildStatementFinishAsync()
    {
        CriticalSectionLock lock(m_childStatementsCriticalSection);
        // The count is unsigned: taken down from 0 it would become 4294967295, which reads as
        // statements still running.
        VIREO_ASSERT_MSG(0 != m_numChildStatementsInAsync, "%s",
                         "Should not be called when no m_numChildStatementsInAsync is 0.");
        --m_numChildStatementsInAsync;
    }

    // The same bookkeeping for statements that wait for parameter data. It must be paired with
    // OnChildStatementExitingNeedData, or the connection goes on refusing attributes after the
    // data has come.
    void Connection::OnChildStatementEnteringNeedData()
    {
        CriticalSectionLock lock(m_childStatementsCriticalSection);
        if (MAX_COUNT == m_numChildStatementsInNeedData)
        {
            VIREO_THROW(std::overflow_error("Too many NEED DATA statements."));
        }
        ++m_numChildStatementsInNeedData;
    }

    void Connection::OnChildStatementExitingNeedData()
    {
        CriticalSectionLock lock(m_childStatementsCriticalSection);
        VIREO_ASSERT_MSG(0 != m_numChildStatementsInNeedData, "%s",
                         "Should not be called when no m_numChildStatementsInNeedData is 0.");
        --m_numChildStatementsInNeedData;
    }

    // Both counts are read under one lock and so belong to the same moment. The two outputs are
    // set whatever the answer, since the caller puts them into its log text; false means that both
    // are 0.
    bool Connection::HasStatementsInAsyncOrNeedData(vireo_uint32& out_numAsync,
                                                    vireo_uint32& out_numNeedData)
    {
        CriticalSectionLock lock(m_childStatementsCriticalSection);
        out_numAsync = m_numChildStatementsInAsync;
        out_numNeedData = m_numChildStatementsInNeedData;
        return (0 != out_numAsync) || (0 != out_numNeedData);
    }

    // Tries four places and stops at the first that knows the type: driver property, environment
    // property, connection property, then m_infoValues. A type mapped to a property does not reach
    // the map, even if the property has no value. Null is the answer for a type that is found
    // nowhere, so callers have to test for it. A value out of the map stays owned by the map.
    AttributeData* Connection::GetInfo(SQLUSMALLINT in_infoType)
    {
        RUR::RURDriverPropertyKey driverKey;
        if (RUR::RURDriverProperties::GetInstance().MapDriverInfoKeyToRURDriverPropKey(in_infoType,
                                                                                      driverKey))
        {
            return m_rurConnection->GetParentEnvironment()->GetParentDriver()->GetProperty(driverKey);
        }
        RUR::RUREnvPropertyKey envKey;
        if (RUR::RUREnvProperties::GetInstance().MapEnvInfoKeyToRUREnvPropKey(in_infoType, envKey))
        {
            return m_rurConnection->GetParentEnvironment()->GetProperty(envKey);
        }
        RUR::RURConnPropertyKey connectionKey;
        if (RUR::RURConnProperties::MapConnInfoKeyToRURConnPropKey(in_infoType, connectionKey))
        {
            return m_rurConnection->GetProperty(connectionKey);
        }
        // Needed for the map alone, whose data source name is replaced after construction.
        CriticalSectionLock lock(m_infoCriticalSection);
        const auto found = m_infoValues.find(in_infoType);
        return (m_infoValues.end() == found) ? nullptr : found->second;
    }

    // A missing value counts as no support for transactions, so that nothing is promised that the
    // data source has not stated.
    bool Connection::IsTransactionsSupported()
    {
        const AttributeData* capable = GetInfo(SQL_TXN_CAPABLE);
        return (nullptr != capable) && (SQL_TC_NONE != capable->GetUInt16Value());
    }

    // Tells what a rollback could not undo. With transactions there is nothing of the kind, and
    // without a connection the data source is not asked at all. Otherwise each statement took
    // effect as it ran, and the answer is what the transaction manager has noted since the last
    // end: unchanged, changed or possibly changed.
    RUR::DataChange Connection::GetChangeARollbackKeeps()
    {
        if (!IsConnected() || IsTransactionsSupported())
        {
            return RUR::DATA_UNCHANGED;
        }
        return m_transactionManager.GetUnendedChange();
    }

    // The new value is made before the lock is taken and before the old one is deleted, so if
    // making it fails the earlier name is still there. At the first call operator[] supplies a
    // null slot, and deleting null does nothing.
    void Connection::SetDataSourceName()
    {
        AutoPtr<AttributeData> name(
            AttributeData::MakeNewWStringAttributeData(m_rurConnection->GetDataSourceName()));
        CriticalSectionLock lock(m_infoCriticalSection);
        AttributeData*& slot = m_infoValues[SQL_DATA_SOURCE_NAME];
        delete slot;
        slot = name.Relinquish();
    }

    // Turns the collected settings into a live RUR connection: driver-wide check, the two
    // connection strings, the connect itself, then what depends on its outcome. The strings are in
    // place before the connect begins. If it fails they are cleared again, so that a failed
    // attempt leaves neither the plain nor the masked one behind.
    void Connection::CompleteConnection(ConnectionSettings& in_settings)
    {
        m_rurConnection->GetParentEnvironment()->GetParentDriver()->CheckDriverWideSettings();
        // The plain string first: the masked one reuses the settings as the
        // RUR connection's completion of the string left them.
        AutoPtr<AttributeData> plain(
            AttributeData::MakeNewWStringAttributeData(in_settings.GetResultConnectionString(*this)));
        AutoPtr<AttributeData> masked(AttributeData::MakeNewWStringAttributeData(
            in_settings.GetMaskedResultConnectionString(*this)));
        m_rurConnection->SetProperty(RUR::RUR_CONN_CONNECTION_STRING, plain.Relinquish());
        m_maskedConnectionString = masked;
        try
        {
            // Made within the try block, so that a failure in building the request clears the
            // strings too.
            AutoPtr<ODBCConnectionSettingsRequest> request(in_settings.GetConnectionSettingRequest());
            m_rurConnection->Connect(*request);
        }
        catch (...)
        {
            ClearConnectionStrings();
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
        m_diagMgr.SetLocale(m_rurConnection->GetLocale());
        const RUR::IConnection::DefaultConnStrBehaviourMap& behaviours =
            m_rurConnection->GetDefaultConnStrBehaviour();
        // Two lookups are needed: the first map gives the key under which this driver takes the
        // query timeout, and the user's input is then searched for that key. If either finds
        // nothing, the default timeout stays as it was. Only what the user put in is looked at
        // here, not a value the driver filled in.
        const auto timeoutKey = behaviours.find(RUR::DEFAULT_CONN_STR_QUERY_TIMEOUT);
        if (behaviours.end() != timeoutKey)
        {
            const RUR::RURConnSettingRequestMap& userInput = in_settings.GetUserInputSettings();
            const auto value = userInput.find(timeoutKey->second);
            if (userInput.end() != value)
            {
                SetDefaultQueryTimeout(
                    VIREO_NUMBER_CAST(vireo_uint32, value->second.GetUIntNativeValue()));
            }
        }
    }

    // Puts string values without text in place of both, not null pointers, so that whoever asks
    // for a connection string afterwards still finds a value to read.
    void Connection::ClearConnectionStrings()
    {
        m_rurConnection->SetProperty(RUR::RUR_CONN_CONNECTION_STRING,
                                     AttributeData::MakeNewWStringAttributeData(vireo_wstring()));
        m_maskedConnectionString.Reset(AttributeData::MakeNewWStringAttributeData(vireo_wstring()));
    }

    // The locale of the RUR connection goes first, and the driver's own setting is used only if
    // that one is empty. The outcome is kept in m_locale and decides the language of the
    // diagnostics.
    void Connection::SetConnectionLocale()
    {
        m_locale = m_rurConnection->GetLocale();
        if (m_locale.empty())
        {
            m_locale = VireoSettingReader::GetDriverLocale();
        }
        m_diagMgr.SetLocale(m_locale);
    }

    // True asks for autocommit to be off, not on: it stores 1, which ApplyDelayedAutocommitSetting
    // acts on once a connect has succeeded.
    void Connection::SetDelayedAutocommitOff(bool in_autocommitSetting)
    {
        DEBUG_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SetDelayedAutocommitOff",
                  "in_autocommitSetting=%s", in_autocommitSetting ? "True" : "False");
        m_delayedAutocommitOff = in_autocommitSetting ? 1 : 0;
    }

    // Switches autocommit off if that was asked for before the connection was made, when it was
    // not yet known whether the data source has transactions. Without them the wish is passed over
    // and the attribute stays as it is.
    void Connection::ApplyDelayedAutocommitSetting()
    {
        if ((0 == m_delayedAutocommitOff) || !IsTransactionsSupported())
        {
            return;
        }
        m_attributes->SetAttribute(SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_INTEGER);
        // Read back instead of taken for granted, so that the transaction manager follows the
        // value the attributes really hold.
        const AttributeData* value = m_attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT);
        VIREO_ASSERT(value);
        SetAutocommitEnabled(SQL_AUTOCOMMIT_ON == value->GetUInt32Value());
    }

    // Brings the transaction manager into line with the attribute. A missing attribute counts as
    // on, which is the ODBC default. FinishConnect calls this after the state has changed, because
    // the test for a data source without transactions holds only on a connected one.
    void Connection::GetAndSetAutocommitEnabled()
    {
        const AttributeData* value = m_attributes->GetAttribute(SQL_ATTR_AUTOCOMMIT);
        const bool isOn = (nullptr == value) || (SQL_AUTOCOMMIT_ON == value->GetUInt32Value());
        // Off as kept from before a disconnect, on a data source without
        // transactions, which accepted it: statements still take effect as
        // they run.
        const bool isManualWithoutTransactions = !isOn && IsConnected() && !IsTransactionsSupported();
        // Three outcomes are possible. On gives false here and true below. Off with transactions,
        // or while not connected, gives false and false. Off when connected to a data source
        // without transactions gives true and true: the manager runs as in autocommit but knows
        // that the application believes in manual mode.
        m_transactionManager.SetManualWithoutTransactions(isManualWithoutTransactions);
        SetAutocommitEnabled(isOn || isManualWithoutTransactions);
    }

    // To be called with the cancel lock held, as CancelableConnectionSection and SQLCancelHandle
    // do, so that the flag and the RUR connection's cancel change together. If no cancel was
    // issued, the RUR connection is not touched.
    void Connection::ClearPendingCancel()
    {
        if (m_isCancelIssued)
        {
            m_rurConnection->ClearCancel();
            m_isCancelIssued = false;
        }
    }

    // Takes the cancel lock and not the connection's: the call to be canceled may hold the latter
    // for as long as it runs, and the cancel would wait for the very call it is meant to stop. It
    // neither clears the records nor posts its own errors, which go to the log, since the records
    // may be those of the running call.
    SQLRETURN Connection::SQLCancelHandle()
    {
        CriticalSectionLock lock(m_cancelCriticalSection);
        try
        {
            ClearPendingCancel();
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLCancelHandle");
            // Set before the state is asked, so that a cancel that fails halfway is still known as
            // issued and is cleared by the next call of ClearPendingCancel.
            m_isCancelIssued = true;
            return GetReturnCode(m_stateManager.GetCurrentState()->SQLCancelHandle(*this), m_diagMgr);
        }
        catch (...)
        {
            try
            {
                ERROR_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLCancelHandle",
                          EntryExceptionTranslator::Translate(false));
            }
            catch (...)
            {
                Impl::TraceCurrentException("SQLCancelHandle", __FILE__, __LINE__);
            }
            return SQL_ERROR;
        }
    }

    // Works only inside a catch handler, since it translates the exception that is being handled.
    // It gives way in steps: if posting or logging fails, it tries a plainer log, and if that
    // fails too, a trace. Whatever happens, the entry answers SQL_ERROR and nothing is thrown.
    SQLRETURN Connection::PostCurrentException(const char* in_function) noexcept
    {
        try
        {
            const ErrorException error = EntryExceptionTranslator::Translate(true);
            // Posted before it is logged, so that a failing log does not cost the application its
            // record.
            m_diagMgr.PostError(error);
            ERROR_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, in_function, error);
        }
        catch (...)
        {
            try
            {
                ErrorException::LogCurrentException(m_log, __FILE__, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS,
                                                    in_function, __LINE__);
            }
            catch (...)
            {
                vireo_trace(1, in_function, __FILE__, __LINE__, "Exception thrown during %s",
                            "ERROR_LOG");
            }
        }
        return SQL_ERROR;
    }

    // The frame around an entry's work. The records of the previous call are cleared first, which
    // is why a refusal given beside another thread's running call must not come through here: it
    // would wipe that call's records. If given, out_failed tells an exception from an SQL_ERROR
    // that the work returned by itself. It is only ever set to true, so the caller has to start it
    // at false.
    template <class WorkT>
    SQLRETURN Connection::RunEntry(const char* in_function, WorkT in_work, bool* out_failed)
    {
        try
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, in_function);
            m_diagMgr.Clear();
            return in_work();
        }
        catch (...)
        {
            if (nullptr != out_failed)
            {
                *out_failed = true;
            }
            return PostCurrentException(in_function);
        }
    }

    SQLRETURN Connection::SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                         SQLHANDLE* out_handle)
    {
        // A connection that is not connected allocates nothing. Beside a
        // call of another thread that holds it, a connect say, the refusal is
        // kept apart from that call's records, which this frame would clear
        // and fail; otherwise the lock is held, so that a connect that begins
        // meanwhile waits.
        bool isLocked = !Driver::s_allowIncreasedStmtConc;
        bool isTried = false;
        // Only reached with the increased statement concurrency, where an allocation normally goes
        // without the lock. If the try succeeds, the call goes on as a locked one.
        if (!isLocked && !IsConnected())
        {
            // Read before the lock is tried, so that a call which ends just after a failed try is
            // still known to the refusal.
            const ExportCallCount::WorkCalls seen = GetWorkCalls(1, true);
            if (!m_criticalSection.TryEnter())
            {
                try
                {
                    // The refusal comes as an exception. It is caught on the spot and posted
                    // apart, since leaving it to RunEntry would clear the records of the call that
                    // holds the lock.
                    ConnectionState::RefuseAllocationWithoutConnection(in_handleType);
                }
                catch (const ErrorException& e)
                {
                    m_diagMgr.PostRefusal(e, *this, seen);
                }
                return SQL_ERROR;
            }
            isTried = true;
            isLocked = true;
        }
        // After a successful try this enters the section a second time on the same thread, which a
        // critical section allows and counts. The single leave that follows undoes the first
        // entry, and the lock object answers for the second.
        ConditionalCriticalSectionLock lock(m_criticalSection, isLocked);
        if (isTried)
        {
            // Held by the lock now, without a moment free between.
            m_criticalSection.Leave();
        }
        StepUtilities::SendStepMessage("GetConnectionLock_SQLAllocHandle");
        NonCancelableConnectionSection section(*this);
        bool failed = false;
        const SQLRETURN result = RunEntry(
            "SQLAllocHandle",
            [&]() {
                return GetReturnCode(m_stateManager.GetCurrentState()->SQLAllocHandle(
                                         *this, in_handleType, in_inputHandle, out_handle),
                                     m_diagMgr);
            },
            &failed);
        // The step is announced only when no exception was thrown. The lock is in fact left a
        // little later, when the lock object goes out of scope at the return.
        if (!failed)
        {
            StepUtilities::SendStepMessage("FreeConnectionLock_SQLAllocHandle");
        }
        return result;
    }

    // With the increased statement concurrency the connection's lock is not taken, so a statement
    // can be freed while a query of another one holds it. The gate and the list's lock in
    // DeleteStatement and DeleteExplicitAppDescriptor then keep the release orderly on their own.
    SQLRETURN Connection::SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        ConditionalCriticalSectionLock lock(m_criticalSection, !Driver::s_allowIncreasedStmtConc);
        StepUtilities::SendStepMessage("GetConnectionLock_SQLFreeHandle");
        NonCancelableConnectionSection section(*this);
        bool failed = false;
        const SQLRETURN result = RunEntry(
            "SQLFreeHandle",
            [&]() {
                // The state's method gives no code back: a refusal, such as a statement still in
                // use, arrives as an exception, and RunEntry makes SQL_ERROR of it.
                m_stateManager.GetCurrentState()->SQLFreeHandle(*this, in_handleType, in_handle);
                return GetReturnCode(SQL_SUCCESS, m_diagMgr);
            },
            &failed);
        if (!failed)
        {
            StepUtilities::SendStepMessage("FreeConnectionLock_SQLFreeHandle");
        }
        return result;
    }

    SQLRETURN Connection::SQLGetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                            SQLINTEGER in_bufferLength,
                                            SQLINTEGER* out_stringLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        NonCancelableConnectionSection section(*this);
        // The return type is spelled out because SQL_NO_DATA is a plain int and GetReturnCode
        // gives an SQLRETURN: a lambda cannot deduce its type from two different ones.
        return RunEntry("SQLGetConnectAttr", [&]() -> SQLRETURN {
            INFO_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLGetConnectAttr", "Attribute: %s (%ld)",
                     ConnectionLogNames::GetAttributeName(in_attribute),
                     static_cast<long>(in_attribute));
            // Having no data is an answer and not an error. It is caught inside the work, so that
            // RunEntry neither posts a record nor turns it into SQL_ERROR.
            try
            {
                m_stateManager.GetCurrentState()->SQLGetConnectAttr(
                    *this, in_attribute, out_value, in_bufferLength, out_stringLength);
            }
            catch (const NoDataException&)
            {
                return SQL_NO_DATA;
            }
            return GetReturnCode(SQL_SUCCESS, m_diagMgr);
        });
    }

    SQLRETURN Connection::SQLGetFunctions(SQLUSMALLINT in_functionId, SQLUSMALLINT* out_supported)
    {
        CriticalSectionLock lock(m_criticalSection);
        NonCancelableConnectionSection section(*this);
        return RunEntry("SQLGetFunctions", [&]() {
            return GetReturnCode(m_stateManager.GetCurrentState()->SQLGetFunctions(
                                     *this, in_functionId, out_supported),
                                 m_diagMgr);
        });
    }

    // Keeps two answers where SQLGetInfoW can read them without the connection's lock.
    // FinishConnect fills them after a successful connect, and SQLDisconnect resets both to -1 by
    // passing false, so that an old answer is not given for a connection that is gone.
    void Connection::KeepCursorBehaviors(bool in_isConnected)
    {
        const auto behavior = [&](SQLUSMALLINT in_infoType) -> vireo_int32 {
            const AttributeData* value = in_isConnected ? GetInfo(in_infoType) : nullptr;
            // The 32-bit signed type leaves room for -1 beside the whole range of 0 to 65535 that
            // an unsigned 16-bit answer can have.
            return (nullptr == value) ? -1 : value->GetUInt16Value();
        };
        m_cursorCommitBehavior.store(behavior(SQL_CURSOR_COMMIT_BEHAVIOR));
        m_cursorRollbackBehavior.store(behavior(SQL_CURSOR_ROLLBACK_BEHAVIOR));
    }

    // Answers from the kept values, or returns false if the caller has to go the usual way: for
    // another info type, or if nothing is kept. With SQL_CB_CLOSE, which is 1, kept for the commit
    // behavior, it writes 1 and a length of 2 and returns true. An output passed as null is left
    // out.
    bool Connection::AnswerKeptCursorBehavior(SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                                              SQLSMALLINT* out_stringLength) const
    {
        vireo_int32 behavior = -1;
        if (SQL_CURSOR_COMMIT_BEHAVIOR == in_infoType)
        {
            behavior = m_cursorCommitBehavior.load();
        }
        else if (SQL_CURSOR_ROLLBACK_BEHAVIOR == in_infoType)
        {
            behavior = m_cursorRollbackBehavior.load();
        }
        if (behavior < 0)
        {
            return false;
        }
        if (nullptr != out_value)
        {
            *static_cast<SQLUSMALLINT*>(out_value) = static_cast<SQLUSMALLINT>(behavior);
        }
        if (nullptr != out_stringLength)
        {
            *out_stringLength = static_cast<SQLSMALLINT>(sizeof(SQLUSMALLINT));
        }
        return true;
    }

    SQLRETURN Connection::SQLGetInfoW(SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                                      SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength)
    {
        // Beside another thread's call that holds the lock, the answers a
        // driver manager reads after an end of transaction come at once, as
        // the end did (SQLEndTran); the records stay that call's.
        const bool isEntered = m_criticalSection.TryEnter();
        // Other info types, and these two when nothing is kept, fall through and wait for the lock
        // below like an ordinary call.
        if (!isEntered && AnswerKeptCursorBehavior(in_infoType, out_value, out_stringLength))
        {
            return SQL_SUCCESS;
        }
        // Either waits for the thread that holds the lock or, after a successful try, enters a
        // second time, which the leave below evens out.
        CriticalSectionLock lock(m_criticalSection);
        if (isEntered)
        {
            // Held by the lock now, without a moment free between.
            m_criticalSection.Leave();
        }
        NonCancelableConnectionSection section(*this);
        return RunEntry("SQLGetInfoW", [&]() {
            INFO_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLGetInfoW", "InfoType: %s (%u)",
                     ConnectionLogNames::GetInfoTypeName(in_infoType),
                     static_cast<unsigned int>(in_infoType));
            return GetReturnCode(m_stateManager.GetCurrentState()->SQLGetInfoW(
                                     *this, in_infoType, out_value, in_bufferLength,
                                     out_stringLength),
                                 m_diagMgr);
        });
    }

    SQLRETURN Connection::SQLNativeSqlW(SQLWCHAR* in_text, SQLINTEGER in_textLength,
                                        SQLWCHAR* out_text, SQLINTEGER in_bufferLength,
                                        SQLINTEGER* out_textLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        NonCancelableConnectionSection section(*this);
        return RunEntry("SQLNativeSqlW", [&]() {
            m_stateManager.GetCurrentState()->SQLNativeSqlW(*this, in_text, in_textLength, out_text,
                                                            in_bufferLength, out_textLength);
            return GetReturnCode(SQL_SUCCESS, m_diagMgr);
        });
    }

    SQLRETURN Connection::SQLSetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                            SQLINTEGER in_stringLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        // Declared after the lock and therefore destroyed before it. The cancelable flag is down
        // again when the next call gets the lock, so this section cannot clear the flag which that
        // call has set.
        CancelableConnectionSection section(*this);
        return RunEntry("SQLSetConnectAttr", [&]() {
            INFO_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLSetConnectAttr", "Attribute: %s (%ld)",
                     ConnectionLogNames::GetAttributeName(in_attribute),
                     static_cast<long>(in_attribute));
            vireo_uint32 numAsync = 0;
            vireo_uint32 numNeedData = 0;
            // Tested before the state sees the attribute, and for whatever attribute is set: with
            // one statement running asynchronously and none waiting for data the outputs are 1 and
            // 0, and the call is refused.
            if (HasStatementsInAsyncOrNeedData(numAsync, numNeedData))
            {
                ERROR_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLSetConnectAttr",
                          "Cannot set an attribute, since %u child statements are running "
                          "asynchronously, and %u child statements are in a NEED DATA state.",
                          numAsync, numNeedData);
                VIREO_THROW(
                    ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr")));
            }
            m_stateManager.GetCurrentState()->SQLSetConnectAttr(*this, in_attribute, in_value,
                                                                in_stringLength);
            return GetReturnCode(SQL_SUCCESS, m_diagMgr);
        });
    }

    // A connection is in use if a call beyond the caller's own in_ownCalls is in progress, if
    // another thread holds its lock, or if one of its statements or explicit descriptors is busy.
    // The answer describes one moment: nothing stays locked afterwards, so a caller that acts on
    // it has to keep new calls out by other means.
    bool Connection::IsInUse(vireo_uint32 in_ownCalls) const
    {
        if (HasCallInProgress(in_ownCalls))
        {
            return true;
        }
        // Only tried, not waited for, since a holder may keep the lock for a whole query. A thread
        // that holds it already gets in again and does not count as a user of its own.
        if (!m_criticalSection.TryEnter())
        {
            return true;
        }
        m_criticalSection.Leave();
        return HasStatementInUse() || HasExplicitAppDescriptorInUse();
    }

    bool Connection::HasStatementInUse() const
    {
        CriticalSectionLock lock(m_statementsCriticalSection);
        return std::any_of(m_statements.begin(), m_statements.end(),
                           [](const Statement* in_statement) { return in_statement->IsInUse(); });
    }

    // Returns the error and does not throw it, because it is needed in two ways: SQLDisconnect
    // posts it apart from the running call's records, and RefuseDisconnect throws it for RunEntry
    // to post.
    ErrorException Connection::LogDisconnectRefused()
    {
        ERROR_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLDisconnect", "%s",
                  "Cannot disconnect while a call runs on one of the connection's statements.");
        return ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr"));
    }

    void Connection::RefuseDisconnect()
    {
        VIREO_THROW(LogDisconnectRefused());
    }

    SQLRETURN Connection::SQLDisconnect()
    {
        // Refused at once: the running call may hold the connection's lock
        // for as long as its query runs. Its records, and those of the
        // connection that its execution frame keeps, stay as they are: the
        // refusal is kept apart.
        ExportCallCount::WorkCalls seen;
        if (IsHeldBack(1, true, [this] { return HasStatementInUse(); }, seen))
        {
            try
            {
                m_diagMgr.PostRefusal(LogDisconnectRefused(), *this, seen);
            }
            catch (...)
            {
                // Reached only if the refusal could not be built or posted. The exception at hand
                // is then posted in its place, and the answer is SQL_ERROR either way.
                return PostCurrentException("SQLDisconnect");
            }
            return SQL_ERROR;
        }
        CriticalSectionLock lock(m_criticalSection);
        CancelableConnectionSection section(*this);
        return RunEntry("SQLDisconnect", [&]() {
            // Again under the lock: a call may have begun meanwhile.
            if (HasStatementInUse())
            {
                RefuseDisconnect();
            }
            // An open transaction forbids the disconnect, because the application has not said
            // whether to commit it or roll it back. In the suspended state it is given up instead
            // of refused.
            if (m_transactionManager.GetTransactionInProgress())
            {
                if (!m_transactionManager.IsInSuspendedState())
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_TRANSACTION_STATE, ODBC_ERROR,
                                               vireo_wstring(L"OutstandingTransDuringDisconn")));
                }
                WARNING_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLDisconnect",
                            "Allowing disconnect because connection is in suspended state");
                // The transaction is written off without a commit or a rollback. Autocommit is
                // turned on at the same time, so the next test holds and the open cursors are
                // closed as well.
                m_transactionManager.SetTransactionInProgress(false);
                m_transactionManager.SetAutoCommitEnabled(true);
                // The environment counted the abandoned transaction; left
                // counted, it would refuse the other connections theirs.
                m_parentEnvironment->FinishTransaction();
            }
            if (m_transactionManager.GetAutoCommitEnabled())
            {
                CloseOpenCursors();
            }
            const SQLRETURN result = m_stateManager.GetCurrentState()->SQLDisconnect(*this);
            // Reached only if the state's disconnect returned. If it threw, neither the notice nor
            // the reset of the kept cursor behaviors happens, and RunEntry reports the failure.
            m_stateManager.NotifyDisconnected();
            KeepCursorBehaviors(false);
            m_transactionManager.OnEndWithoutTransaction();
            return GetReturnCode(result, m_diagMgr);
        });
    }

    // Builds the refusal and leaves the throwing to the caller. The text depends on two questions:
    // whether a change is certain or only possible, and whether a failed statement is at hand. A
    // certain change with a failure, for example, gives RollbackKeepsChangesAfterFailure, with
    // that statement's SQLSTATE and message as its parameters.
    ErrorException Connection::RefuseRollback(RUR::DataChange in_kept, const DiagRecord* in_failure)
    {
        const bool isKept = (RUR::DATA_CHANGED == in_kept);
        if (nullptr == in_failure)
        {
            return ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                  vireo_wstring(isKept ? L"RollbackKeepsChanges" : L"RollbackMayKeepChanges"), -1,
                                  -1);
        }
        // A client that shows the rollback's error alone (one that rolls back
        // when a statement fails, and raises what the rollback says) shows
        // why too: the failed statement's error ends the rollback's text, and
        // follows it as a record of its own.
        m_diagMgr.PostCause(*in_failure);
        return ErrorException(
            DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
            vireo_wstring(isKept ? L"RollbackKeepsChangesAfterFailure" : L"RollbackMayKeepChangesAfterFailure"),
            std::vector<vireo_wstring>{ vireo_wstring::CreateFromUTF8(in_failure->m_sqlState.c_str()),
                                        in_failure->m_message },
            -1, -1);
    }

    // SQLEndTran also asks this without holding the connection's lock. An unconnected connection
    // gives false, so that the end goes on to the full check and is refused there instead of being
    // answered with success.
    bool Connection::HasNothingToEnd() const
    {
        return IsConnected() && m_transactionManager.HasNothingToEnd();
    }

    // Settles the cases in a fixed order: a completion type that is none, a missing connection, a
    // rollback that cannot undo what took effect, and no transaction in progress. Only what
    // remains goes to the state through DoEndTransaction. The environment passes its diagnostics
    // along and gets a copy of the records; a call on the connection itself passes null.
    SQLRETURN Connection::SQLEndTran(SQLSMALLINT in_originHandleType, SQLSMALLINT in_completionType,
                                     DiagManager* in_parentEnvDiagManager)
    {
        // An end with nothing to do, or with a completion type that is none,
        // waits for no other thread's call (a query of another statement,
        // say) that holds the lock: it answers at once, without it.
        const bool isCompletionType = (SQL_COMMIT == in_completionType) || (SQL_ROLLBACK == in_completionType);
        // Gathered only for a wrong completion type, the one case in which AnswerBesideHolder
        // posts a refusal and needs to know the calls that were running. It is read before the
        // lock is tried.
        const ExportCallCount::WorkCalls seen =
            isCompletionType ? ExportCallCount::WorkCalls() : GetWorkCalls(1, true);
        const bool isEntered = m_criticalSection.TryEnter();
        // A valid type with something to end does not stop here: it waits for the lock, since the
        // end must not run in the middle of another call.
        if (!isEntered && (!isCompletionType || HasNothingToEnd()))
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "SQLEndTran");
            return AnswerBesideHolder(isCompletionType, in_originHandleType, in_completionType, seen);
        }
        CriticalSectionLock lock(m_criticalSection);
        if (isEntered)
        {
            // Held by the lock now, without a moment free between.
            m_criticalSection.Leave();
        }
        CancelableConnectionSection section(*this);
        const SQLRETURN result = RunEntry("SQLEndTran", [&]() {
            VIREO_ASSERT_MSG((SQL_HANDLE_ENV == in_originHandleType) ==
                                 (in_parentEnvDiagManager != nullptr),
                             "%s",
                             "(SQL_HANDLE_ENV == OriginHandleType) == (in_parentEnvDiagManager != "
                             "nullptr)");
            // Whatever the state: success would say that something was ended.
            ConnectionTransactionManager::CheckCompletionType(in_completionType);
            // Success would tell the application that a commit was made; the
            // environment's end of transactions only reaches connected ones.
            if (!IsConnected())
            {
                VIREO_THROW(ErrorException(DIAG_CONN_DOES_NOT_EXIST, ODBC_ERROR, vireo_wstring(L"NoEstConn")));
            }
            // Success would tell the application that its changes were undone.
            // They took effect as they ran and stay whatever the answer, so
            // the refusal says so once and ends what it could not undo: the
            // next transaction is judged by its own statements alone. Where
            // no statement is known to have changed anything, but one may
            // have, it says "may".
            const RUR::DataChange kept =
                (SQL_ROLLBACK == in_completionType) ? GetChangeARollbackKeeps() : RUR::DATA_UNCHANGED;
            // Comes ahead of the test for a transaction in progress, which answers with success
            // when there is none and would hide that the changes stay.
            if (RUR::DATA_UNCHANGED != kept)
            {
                // Taken out before the bookkeeping is ended. The pointer owns the failure until
                // RefuseRollback has built its error from it, and null means that no statement
                // failure was noted.
                const std::unique_ptr<DiagRecord> failure = m_transactionManager.TakeStatementFailure();
                m_transactionManager.OnEndWithoutTransaction();
                VIREO_THROW(RefuseRollback(kept, failure.get()));
            }
            // With nothing begun, a commit or a rollback is a success in ODBC. The manager is
            // still told, so that what it has noted up to here does not count against the next
            // transaction.
            if (!m_transactionManager.GetTransactionInProgress())
            {
                m_transactionManager.OnEndWithoutTransaction();
                return static_cast<SQLRETURN>(SQL_SUCCESS);
            }
            const SQLRETURN stateResult = m_transactionManager.DoEndTransaction([&]() {
                return m_stateManager.GetCurrentState()->SQLEndTran(*this, in_originHandleType,
                                                                    in_completionType);
            });
            return GetReturnCode(stateResult, m_diagMgr);
        });
        // The environment's caller reads every record, that of a failed end
        // included.
        if ((nullptr != in_parentEnvDiagManager) && (SQL_HANDLE_ENV == in_originHandleType))
        {
            m_diagMgr.CopyDiagnosticsTo(*in_parentEnvDiagManager);
        }
        return result;
    }

    // Answers an end of transaction without the connection's lock, so it goes neither to the state
    // object nor through RunEntry. Only two cases come here: a wrong completion type, which gives
    // SQL_ERROR, and an end with nothing to do, which gives SQL_SUCCESS.
    SQLRETURN Connection::AnswerBesideHolder(bool in_isCompletionType, SQLSMALLINT in_originHandleType,
                                             SQLSMALLINT in_completionType, const ExportCallCount::WorkCalls& in_seen)
    {
        if (!in_isCompletionType)
        {
            // Kept apart from the records of the call that holds the lock,
            // which may be a connection call of its own judging by them.
            try
            {
                // Called for its exception: the type is already known to be wrong, and the error
                // raised here has the same content as the one an unhindered call would get.
                ConnectionTransactionManager::CheckCompletionType(in_completionType);
            }
            catch (const ErrorException& e)
            {
                m_diagMgr.PostRefusal(e, *this, in_seen);
            }
            return SQL_ERROR;
        }
        // The records of an earlier call go, as with every call; those of a
        // call of the connection's own that runs meanwhile (with the
        // asynchronous execution disabled) are that call's.
        if (!HasWorkCalls((SQL_HANDLE_DBC == in_originHandleType) ? 1 : 0))
        {
            m_diagMgr.Clear();
        }
        return SQL_SUCCESS;
    }

    // The common end of the three ways to connect. The state's connect is evaluated as the first
    // argument, so it has already run, and if it throws nothing in here happens. SQLConnectW sets
    // in_isConnect, SQLBrowseConnectW sets in_isBrowse, and SQLDriverConnectW sets neither.
    SQLRETURN Connection::FinishConnect(SQLRETURN in_result, bool in_isConnect, bool in_isBrowse)
    {
        // A browse that asks for more attributes is not connected yet. The state manager notes it,
        // and Destroy relies on the note to disconnect a browse that was never finished.
        if (in_isBrowse && (SQL_NEED_DATA == in_result))
        {
            m_stateManager.NotifyNeedData();
        }
        if ((SQL_SUCCESS == in_result) || (SQL_SUCCESS_WITH_INFO == in_result))
        {
            // Applied before the state manager hears of the connection, so that the autocommit
            // wish is in the attributes by the time the connection counts as connected. The cursor
            // behaviors come last, as they are read from the data source just reached.
            // SQL_NEED_DATA skips all three.
            ApplyDelayedAutocommitSetting();
            m_stateManager.NotifyConnected();
            KeepCursorBehaviors(true);
        }
        // Runs for whatever result, and after NotifyConnected on purpose: it asks IsConnected in
        // order to recognize manual mode on a data source without transactions.
        GetAndSetAutocommitEnabled();
        SetDataSourceName();
        if (in_isConnect)
        {
            SetConnectionLocale();
        }
        CacheAppCharEncoding(*m_rurConnection);
        return GetReturnCode(in_result, m_diagMgr);
    }

    // Runs in a cancelable section, so that another thread can cancel a connect that takes long,
    // although this one holds the connection's lock the whole time.
    SQLRETURN Connection::SQLConnectW(SQLWCHAR* in_serverName, SQLSMALLINT in_serverNameLength,
                                      SQLWCHAR* in_userName, SQLSMALLINT in_userNameLength,
                                      SQLWCHAR* in_authentication,
                                      SQLSMALLINT in_authenticationLength)
    {
        CriticalSectionLock lock(m_criticalSection);
        CancelableConnectionSection section(*this);
        return RunEntry("SQLConnectW", [&]() {
            return FinishConnect(m_stateManager.GetCurrentState()->SQLConnectW(
                                     *this, in_serverName, in_serverNameLength, in_userName,
                                     in_userNameLength, in_authentication, in_authenticationLength),
                                 true, false);
        });
    }

    SQLRETURN Connection::SQLDriverConnectW(SQLHWND in_windowHandle, SQLWCHAR* in_connStr,
                                            SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                            SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length,
                                            SQLUSMALLINT in_driverCompletion)
    {
        CriticalSectionLock lock(m_criticalSection);
        CancelableConnectionSection section(*this);
        return RunEntry("SQLDriverConnectW", [&]() {
            return FinishConnect(m_stateManager.GetCurrentState()->SQLDriverConnectW(
                                     *this, in_windowHandle, in_connStr, in_length, out_connStr,
                                     in_bufferLength, out_length, in_driverCompletion),
                                 false, false);
        });
    }

    // An application calls this repeatedly, once for each SQL_NEED_DATA. Each round is a complete
    // entry of its own: the lock is left and the section ended between rounds, and the records are
    // cleared at the start of the next.
    SQLRETURN Connection::SQLBrowseConnectW(SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                            SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                            SQLSMALLINT* out_length)
    {
        CriticalSectionLock lock(m_criticalSection);
        CancelableConnectionSection section(*this);
        return RunEntry("SQLBrowseConnectW", [&]() {
            return FinishConnect(m_stateManager.GetCurrentState()->SQLBrowseConnectW(
                                     *this, in_connStr, in_length, out_connStr, in_bufferLength,
                                     out_length),
                                 false, true);
        });
    }

    void Connection::LogCatalogCall(CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        // Tested first because the list is costly to build: each argument is converted to UTF-8
        // and copied character by character, for nothing if no one reads it.
        if (!Impl::WillLogOrTr4ce(m_log, LOG_INFO))
        {
            return;
        }
        std::string list;
        for (const Variant& argument : in_arguments)
        {
            // The separator depends on whether the list already has text, so none stands at the
            // front: the arguments sales, NULL and t% become "sales", NULL, "t%".
            list += (list.empty() ? "" : ", ") + FormatCatalogArgument(argument);
        }
        INFO_LOG(m_log, CONNECTION_LOG_NAMESPACE, CONNECTION_LOG_CLASS, "ExecuteCatalogFunction", "%s(%s)",
                 CatalogFunctionInfo::GetInstance().GetString(in_id), list.c_str());
    }

    // Waits for the connection in a way that a cancel of the statement can end. A canceled wait
    // throws from the lock's constructor, before RunEntry is reached, so the exception goes on to
    // the calling statement and the connection's records stay untouched.
    SQLRETURN Connection::ExecuteCatalogFunction(Statement* in_statement, CatalogFunctionId in_id,
                                                 const std::vector<Variant>& in_arguments)
    {
        const CancelableExecutionLock lock(*this, *in_statement);
        StepUtilities::SendStepMessage("GetConnectionLock_ExecuteCatalogFunction");
        CancelableConnectionSection section(*this);
        const SQLRETURN result = RunEntry("ExecuteCatalogFunction", [&]() {
            LogCatalogCall(in_id, in_arguments);
            return GetReturnCode(m_stateManager.GetCurrentState()->ExecuteCatalogFunction(
                                     *this, *in_statement, in_id, in_arguments),
                                 m_diagMgr);
        });
        StepUtilities::SendStepMessage("FreeConnectionLock_ExecuteCatalogFunction");
        return result;
    }

    // Runs a prepared statement under the connection's lock, waiting for it as
    // ExecuteCatalogFunction does. The result starts as SQL_ERROR and is replaced by what RunEntry
    // returns.
    SQLRETURN Connection::SQLExecute(Statement* in_statement)
    {
        const CancelableExecutionLock lock(*this, *in_statement);
        StepUtilities::SendStepMessage("GetConnectionLock_SQLExecute");
        SQLRETURN result = SQL_ERROR;
        {
            // With false, a cancel that was issued before this point is not wiped but stays
            // pending for the execution. The block around the section takes the cancelable flag
            // down before the step message is sent, while the lock is held until the return.
            CancelableConnectionSection section(*this, false);
            result = RunEntry("SQLExecute", [&]() {
                return GetReturnCode(
                    m_stateManager.GetCurrentState()->SQLExecute(*this, *in_statement), m_diagMgr);
            });
        }
        StepUtilities::SendStepMessage("FreeConnectionLock_SQLExecute");
        return result;
    }

    // Has the same frame as SQLExecute: a wait that can be canceled, a section that ends before
    // the closing step message, and the lock kept to the end. Only the state's method differs,
    // which gets the text and its length just as the application passed them.
    SQLRETURN Connection::SQLExecDirectW(Statement* in_statement, SQLWCHAR* in_statementText,
                                         SQLINTEGER in_textLength)
    {
        const CancelableExecutionLock lock(*this, *in_statement);
        StepUtilities::SendStepMessage("GetConnectionLock_SQLExecDirect");
        SQLRETURN result = SQL_ERROR;
        {
            // As in SQLExecute, a cancel that is already pending must survive the start of the
            // section, or a cancel sent just before the query began would be lost.
            CancelableConnectionSection section(*this, false);
            result = RunEntry("SQLExecDirectW", [&]() {
                return GetReturnCode(m_stateManager.GetCurrentState()->SQLExecDirectW(
                                         *this, *in_statement, in_statementText, in_textLength),
                                     m_diagMgr);
            });
        }
        StepUtilities::SendStepMessage("FreeConnectionLock_SQLExecDirect");
        return result;
    }
}
}
