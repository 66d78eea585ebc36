#ifndef VIREO_ODBC_ENVIRONMENT_H
#define VIREO_ODBC_ENVIRONMENT_H

#include <vector>

#include <sql.h>

#include "ODBC/DiagManager.h"
#include "ODBC/ExportCallCount.h"
#include "ODBC/ObjectWithHandle.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class IMessageSource;
}

namespace RUR
{
    class IEnvironment;
}

namespace ODBC
{
    class Connection;
    class EnvironmentAttributes;
    class EnvironmentState;

    // The object behind an environment handle, over one RUR environment. It
    // owns the connections allocated on it, its attributes and diagnostics,
    // and counts the transactions in progress on its connections. Its entry
    // methods delegate to the current state: E1 (no connection) or E2.
    class Environment : public ObjectWithHandle, public ExportCallCount
    {
    public:
        // Takes the RUR environment over; starts in E1.
        explicit Environment(Support::AutoPtr<RUR::IEnvironment>& io_rurEnvironment);

        // Unregisters and deletes every connection still owned, so that a
        // stale connection handle finds nothing.
        ~Environment() override;

        EnvironmentAttributes* GetAttributes() { return m_attributes.Get(); }

        Support::IMessageSource* GetMessageSource();

        size_t NumAssociatedConnections() const { return m_connections.size(); }

        // The release of the environment decides: false while an export
        // call runs on it or one of the connections is in use
        // (Connection::IsInUse), which the release would delete under its
        // call; otherwise the environment and every connection with its
        // statements and descriptors are marked released, in one step with
        // the calls' lookups (HandleCallGate), so that a call that starts
        // from now finds nothing.
        bool DecideRelease();

        void AddConnection(Connection* in_connection);

        // Removes the connection and deletes it; one not in the list is
        // ignored.
        void DeleteConnection(Connection* in_connection);

        // Counts a new transaction of one of the connections: "MultipleTrans
        // NotSupported" when another is counted and the connection cannot
        // run several, HYC00 "TransNotSupported" without transactions.
        void BeginTransaction(Connection* in_connection);

        // Never below 0.
        void FinishTransaction();

        vireo_int32 GetNumActiveTransactions();

        // Ends the transactions of every connection with one in progress;
        // SQL_ERROR when any of them failed, all are tried.
        SQLRETURN CompleteAllTransactions(SQLSMALLINT in_completionType);
        SQLRETURN CommitAllTransactions();
        SQLRETURN RollbackAllTransactions();

        Support::CriticalSection* GetCriticalSection() { return &m_criticalSection; }
        RUR::IEnvironment* GetRUREnvironment() { return m_rurEnvironment.Get(); }
        Support::ILogger* GetLog() { return m_log; }
        DiagManager& GetDiagManager() { return m_diagMgr; }

        // The entry methods: diagnostics cleared first, errors posted after
        // the environment lock is released.
        SQLRETURN SQLSetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER in_value, SQLINTEGER in_length);
        SQLRETURN SQLGetEnvAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                SQLINTEGER in_bufferLength, SQLINTEGER* out_length);
        SQLRETURN SQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                                 SQLHANDLE* out_handle);
        SQLRETURN SQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle);
        SQLRETURN SQLEndTran(SQLSMALLINT in_completionType);

        // The name of an environment attribute for the log, "Unknown
        // Attribute" for any number without one.
        static const char* GetAttributeName(SQLINTEGER in_attribute);

    private:
        Environment(const Environment&) = delete;
        Environment& operator=(const Environment&) = delete;

        void ReplaceState(EnvironmentState* in_next);
        SQLRETURN Finish(SQLRETURN in_stateResult);
        void PostCurrentException(const char* in_function, bool in_everythingIsGeneral);
        void LogAttribute(SQLINTEGER in_attribute);

        Support::AutoPtr<RUR::IEnvironment> m_rurEnvironment;
        vireo_int32 m_numActiveTransactions;
        Support::CriticalSection m_transactionCriticalSection;
        Support::AutoPtr<EnvironmentState> m_state;
        Support::ILogger* m_log;
        // Keeps the message source alive as long as the diagnostics.
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        DiagManager m_diagMgr;
        Support::AutoPtr<EnvironmentAttributes> m_attributes;
        Support::CriticalSection m_criticalSection;
        std::vector<Connection*> m_connections;
    };
}
}

#endif
