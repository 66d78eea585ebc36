/*
 * Owns the connections of one ODBC environment and carries out the calls made on its handle. Each
 * entry method clears the diagnostics, takes the environment's lock and lets the current state
 * object do the work; the state may name a successor, and exceptions become posted errors with a
 * return code. A second lock guards only the count of active transactions. Release happens in two
 * steps: DecideRelease marks the environment and its connections while no call is running, and the
 * destructor then waits for late readers and deletes them.
 */
#include "ODBC/Environment.h"

#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/Driver.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentState1Allocated.h"
#include "ODBC/HandleCallGate.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvProperties.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

#define ENVIRONMENT_ENTRANCE(fn)                                                                 \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, "Vireo::ODBC", "Environment", fn)

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Used for naming attributes in the log only; a missing entry does not stop an attribute
        // from being set or read.
        const std::map<SQLINTEGER, const char*> ATTRIBUTE_NAMES = {
            { SQL_MAX_DRIVER_CONNECTIONS, "SQL_MAX_DRIVER_CONNECTIONS" },
            { SQL_ATTR_ODBC_VERSION, "SQL_ATTR_ODBC_VERSION" },
            { SQL_ATTR_CONNECTION_POOLING, "SQL_ATTR_CONNECTION_POOLING" },
            { SQL_ATTR_CP_MATCH, "SQL_ATTR_CP_MATCH" },
            { RUR::ENV_ATTR_APPLICATION_KEY, "SQL_ATTR_APPLICATION_KEY" },
            { RUR::ENV_ATTR_PRIVATE_DRIVER_LOCATION, "SQL_ATTR_PRIVATE_DRIVER_LOCATION" },
            { SQL_ATTR_OUTPUT_NTS, "SQL_ATTR_OUTPUT_NTS" }
        };

        const char* const MULTIPLE_ACTIVE_TRANSACTIONS_SUPPORTED = "Y";

        // The error an entry method posts for the exception in flight; an
        // allocation reports every failure as a general error naming it.
        ErrorException TranslateCurrentException(bool in_everythingIsGeneral)
        {
            // Both translations work on the exception in flight, so this may be called only from
            // within a handler.
            return in_everythingIsGeneral ? EntryExceptionTranslator::TranslateAsGeneralError()
                                          : EntryExceptionTranslator::Translate();
        }
    }

    // Takes the RUR environment out of the caller's pointer. Members are initialised in the order
    // of their declaration, so m_rurEnvironment has to be declared before m_log and
    // m_messageSource, and m_messageSource before m_diagMgr, whose initialisers use them.
    Environment::Environment(AutoPtr<RUR::IEnvironment>& io_rurEnvironment) :
        m_rurEnvironment(io_rurEnvironment.Relinquish()),
        m_numActiveTransactions(0),
        m_state(new EnvironmentState1Allocated(this)),
        m_log(m_rurEnvironment->GetLog()),
        m_messageSource(m_rurEnvironment->GetMessageSource()),
        m_diagMgr(*m_messageSource, vireo_wstring(L""), vireo_wstring(L"")),
        m_attributes(new EnvironmentAttributes(this))
    {
    }

    Environment::~Environment()
    {
        // A call that looked the environment up after its release decided
        // is still reading it until it has taken its mark back.
        HandleCallGate::Drain(*this);
        // Owned connections go with their handles, so that a handle the
        // application still keeps maps to nothing.
        for (Connection* connection : m_connections)
        {
            try
            {
                // Needs the driver to be in place still, which is why FreeEnvironment takes the
                // driver out of its holder only after deleting the environment.
                Driver::GetDriverUnchecked()->UnregisterConnection(connection->GetHandle());
            }
            catch (...)
            {
                // A handle that could not be removed is no reason to keep the connection: it is
                // deleted all the same, and the loop goes on.
                Impl::TraceCurrentException("~Environment", __FILE__, __LINE__);
            }
            delete connection;
        }
        m_connections.clear();
        // The state and the attributes were built on this environment, so they go while it is
        // whole. The RUR environment follows, still ahead of m_diagMgr, which is registered as its
        // warning listener.
        m_state.Reset(nullptr);
        m_attributes.Reset(nullptr);
        m_rurEnvironment.Reset(nullptr);
    }

    IMessageSource* Environment::GetMessageSource()
    {
        ENVIRONMENT_ENTRANCE("GetMessageSource");
        return m_messageSource.Get();
    }

    // Takes ownership. No lock is taken here, so the caller must hold the environment's, under
    // which DecideRelease and CompleteAllTransactions walk the list.
    void Environment::AddConnection(Connection* in_connection)
    {
        m_connections.push_back(in_connection);
    }

    // The pointer is only compared until it is found in the list, so null, a foreign connection or
    // one already deleted is ignored. Unlike the destructor, this leaves the handle alone: the
    // caller has to unregister it.
    void Environment::DeleteConnection(Connection* in_connection)
    {
        auto found = std::find(m_connections.begin(), m_connections.end(), in_connection);
        if (m_connections.end() != found)
        {
            m_connections.erase(found);
            delete in_connection;
        }
    }

    // Decides for the environment and its connections as a whole. With connection A idle and B in
    // use, it returns false and marks neither, so A stays usable. The gate is closed across both
    // the check and the marking, so no call can slip in between them.
    bool Environment::DecideRelease()
    {
        // The environment's lock before the gate, as the release of a
        // connection, which deletes it under this lock, takes them.
        CriticalSectionLock lock(m_criticalSection);
        HandleCallGate::Closed closed;
        if (HasExportCalls() ||
            std::any_of(m_connections.begin(), m_connections.end(),
                        [](const Connection* in_connection) { return in_connection->IsInUse(); }))
        {
            return false;
        }
        MarkReleased();
        for (Connection* connection : m_connections)
        {
            connection->MarkReleasedWithStatements();
        }
        return true;
    }

    void Environment::BeginTransaction(Connection* in_connection)
    {
        // Asked before any lock: the connection answers through its own.
        AttributeData* multiple = in_connection->GetInfo(SQL_MULTIPLE_ACTIVE_TXN);
        // Only an exact "Y" allows several transactions; missing information counts as a no.
        const bool allowsMultiple =
            (nullptr != multiple) &&
            (multiple->GetWStringValue() == vireo_wstring(MULTIPLE_ACTIVE_TRANSACTIONS_SUPPORTED));
        CriticalSectionLock lock(m_transactionCriticalSection);
        // With one transaction active, a connection that does not allow several is refused; with
        // none active it passes and the count becomes 1. Both checks come before the increment, so
        // a refused call leaves the count unchanged.
        if ((0 < m_numActiveTransactions) && !allowsMultiple)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"MultipleTransNotSupported")));
        }
        if (!in_connection->IsTransactionsSupported())
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"TransNotSupported"), -1, -1));
        }
        ++m_numActiveTransactions;
    }

    void Environment::FinishTransaction()
    {
        CriticalSectionLock lock(m_transactionCriticalSection);
        // A finish without a matching begin is ignored, so the count never falls below 0.
        if (0 < m_numActiveTransactions)
        {
            --m_numActiveTransactions;
        }
    }

    vireo_int32 Environment::GetNumActiveTransactions()
    {
        CriticalSectionLock lock(m_transactionCriticalSection);
        return m_numActiveTransactions;
    }

    // Ends the work of each connection that has some, and does not stop at a failure. If the
    // second of three fails, the third is still completed and the first stays completed, while the
    // result is SQL_ERROR. The connections get this environment's diagnostics to post to.
    SQLRETURN Environment::CompleteAllTransactions(SQLSMALLINT in_completionType)
    {
        CriticalSectionLock lock(m_criticalSection);
        bool failed = false;
        for (Connection* connection : m_connections)
        {
            // A connection without transactions whose statements may have
            // changed data with autocommit off is reached with nothing in
            // progress: a rollback refuses, and a commit ends what ran.
            if (!connection->IsTransactionInProgress() && !connection->HasUnendedChanges())
            {
                continue;
            }
            const SQLRETURN result = connection->SQLEndTran(SQL_HANDLE_ENV, in_completionType, &m_diagMgr);
            // A connection that succeeds with a warning does not count as failed.
            if ((SQL_SUCCESS != result) && (SQL_SUCCESS_WITH_INFO != result))
            {
                failed = true;
            }
        }
        return failed ? SQL_ERROR : SQL_SUCCESS;
    }

    SQLRETURN Environment::CommitAllTransactions()
    {
        return CompleteAllTransactions(SQL_COMMIT);
    }

    SQLRETURN Environment::RollbackAllTransactions()
    {
        return CompleteAllTransactions(SQL_ROLLBACK);
    }

    const char* Environment::GetAttributeName(SQLINTEGER in_attribute)
    {
        auto found = ATTRIBUTE_NAMES.find(in_attribute);
        return (ATTRIBUTE_NAMES.end() == found) ? "Unknown Attribute" : found->second;
    }

    void Environment::LogAttribute(SQLINTEGER in_attribute)
    {
        INFO_LOG(m_log, "Vireo::ODBC", "Environment", "LogAttribute", "Attribute: %s (%ld)",
                 GetAttributeName(in_attribute), static_cast<long>(in_attribute));
    }

    // Takes ownership of the next state. Null, or the current state itself, means no change;
    // resetting to the same pointer could delete the state still in use. Call it only after the
    // state's method has returned, because the reset deletes that object.
    void Environment::ReplaceState(EnvironmentState* in_next)
    {
        if ((nullptr != in_next) && (in_next != m_state.Get()))
        {
            m_state.Reset(in_next);
        }
    }

    // Turns SQL_SUCCESS into SQL_SUCCESS_WITH_INFO if a warning was collected during the call. Any
    // other result, such as SQL_ERROR, passes unchanged.
    SQLRETURN Environment::Finish(SQLRETURN in_stateResult)
    {
        if ((SQL_SUCCESS == in_stateResult) && m_diagMgr.HasWarning())
        {
            return SQL_SUCCESS_WITH_INFO;
        }
        return in_stateResult;
    }

    // Called in a handler, after the environment lock is released.
    void Environment::PostCurrentException(const char* in_function, bool in_everythingIsGeneral)
    {
        try
        {
            const ErrorException error = TranslateCurrentException(in_everythingIsGeneral);
            m_diagMgr.PostError(error);
            ERROR_LOG(m_log, "Vireo::ODBC", "Environment", in_function, error);
        }
        catch (...)
        {
            // Translating or posting failed in its turn: the failure is only logged, so that the
            // entry method can still return its code.
            ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Environment",
                                                in_function, __LINE__);
        }
    }

    SQLRETURN Environment::SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER in_length)
    {
        ENVIRONMENT_ENTRANCE("SQLSetEnvAttr");
        m_diagMgr.Clear();
        try
        {
            LogAttribute(in_attribute);
            // Declared inside the try block, so unwinding releases it before the handler runs and
            // PostCurrentException works without the lock.
            CriticalSectionLock lock(m_criticalSection);
            m_state->SQLSetEnvAttr(in_attribute, in_value, in_length);
            return Finish(SQL_SUCCESS);
        }
        catch (...)
        {
            PostCurrentException("SQLSetEnvAttr", false);
            return SQL_ERROR;
        }
    }

    SQLRETURN Environment::SQLGetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
    {
        ENVIRONMENT_ENTRANCE("SQLGetEnvAttr");
        m_diagMgr.Clear();
        try
        {
            LogAttribute(in_attribute);
            CriticalSectionLock lock(m_criticalSection);
            m_state->SQLGetEnvAttr(in_attribute, out_value, in_bufferLength, out_length);
            return Finish(SQL_SUCCESS);
        }
        catch (const NoDataException&)
        {
            // Has to be caught ahead of the general handler, which would post an error; having no
            // data is an answer here and leaves no diagnostic.
            return SQL_NO_DATA;
        }
        catch (...)
        {
            PostCurrentException("SQLGetEnvAttr", false);
            return SQL_ERROR;
        }
    }

    SQLRETURN Environment::SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                          SQLHANDLE* out_handle)
    {
        ENVIRONMENT_ENTRANCE("SQLAllocHandle");
        m_diagMgr.Clear();
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            const EnvironmentState::Outcome outcome =
                m_state->SQLAllocHandle(in_handleType, in_inputHandle, out_handle);
            // The outcome is a pair: the next state, or null to stay, and the return code. The
            // state is replaced even if that code is an error.
            ReplaceState(outcome.first);
            return Finish(outcome.second);
        }
        catch (...)
        {
            // Every failure of an allocation is a general error that names
            // the cause, "TooManyHandles" included.
            PostCurrentException("SQLAllocHandle", true);
            return SQL_ERROR;
        }
    }

    SQLRETURN Environment::SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        ENVIRONMENT_ENTRANCE("SQLFreeHandle");
        m_diagMgr.Clear();
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            // The state reports only its successor here, so a failure can arrive only as an
            // exception, and the old state is then kept.
            ReplaceState(m_state->SQLFreeHandle(in_handleType, in_handle));
            return SQL_SUCCESS;
        }
        catch (...)
        {
            PostCurrentException("SQLFreeHandle", false);
            return SQL_ERROR;
        }
    }

    SQLRETURN Environment::SQLEndTran(SQLSMALLINT in_completionType)
    {
        ENVIRONMENT_ENTRANCE("SQLEndTran");
        m_diagMgr.Clear();
        try
        {
            CriticalSectionLock lock(m_criticalSection);
            const EnvironmentState::Outcome outcome = m_state->SQLEndTran(in_completionType);
            ReplaceState(outcome.first);
            // A completion that failed on some connection can arrive as a plain return code,
            // without an exception; Finish hands it on as it is.
            return Finish(outcome.second);
        }
        catch (...)
        {
            PostCurrentException("SQLEndTran", false);
            return SQL_ERROR;
        }
    }
}
}
