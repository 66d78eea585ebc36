#ifndef VIREO_ODBC_DRIVER_H
#define VIREO_ODBC_DRIVER_H

#include <vector>

#include <sql.h>

#include "ODBC/HandleMap.h"
#include "Support/AutoPtr.h"
#include "Support/AutoThreadEventHandler.h"
#include "Support/CriticalSection.h"
#include "Support/HandleGenerator.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace RUR
{
    class IDriver;
    class ODBCSemantics;
}

namespace ODBC
{
    class AppDescriptor;
    class Connection;
    class Descriptor;
    class Environment;
    class Statement;

    // The one object of the ODBC layer, alive while an environment handle
    // exists: the first environment allocation builds it (through GetDriver)
    // and freeing the last environment hands it back to the caller, who
    // destroys it after the driver lock is released. Each new driver runs
    // the whole start-up again, re-reading the settings, and issues handles
    // from 1 again.
    class Driver
    {
    public:
        // The driver, built on first use (double-checked under the holder's
        // lock; only a fully built driver is published). A failed start-up
        // throws and publishes nothing.
        static Driver* GetDriver();

        // The existing driver; none is the assertion "result".
        static Driver* GetDriverUnchecked();

        // Takes the driver out of its holder; one must exist (assertion
        // "HasInstance()") and it must hold no environment (else the process
        // stops).
        static Support::AutoPtr<Driver> TakeDriver();

        // Unloads the installer library and ends the shared start-up; never
        // throws. Its environments must be gone.
        ~Driver();

        // SQL_ERROR after logging, when anything fails; out_handle is then
        // left as it was.
        SQLRETURN CreateEnvironment(SQLHANDLE* out_handle);

        // SQL_INVALID_HANDLE for a handle that is not an environment, and
        // SQL_ERROR with HY010 on the environment while one of its
        // connections is in use (Environment::HasConnectionInUse). Freeing
        // the last environment moves the driver itself into out_driver.
        SQLRETURN FreeEnvironment(SQLHANDLE in_handle, Support::AutoPtr<Driver>& out_driver);

        Environment* GetEnvironment(SQLHANDLE in_handle);

        Connection* GetConnection(SQLHANDLE in_handle)
        {
            return m_connectionHandleMap->MapHandle(in_handle);
        }

        Statement* GetStatement(SQLHANDLE in_handle)
        {
            return m_statementHandleMap->MapHandle(in_handle);
        }

        // Implementation descriptors first, then application descriptors.
        Descriptor* GetDescriptor(SQLHANDLE in_handle);

        AppDescriptor* GetAppDescriptor(SQLHANDLE in_handle);

        // Each generates the object's handle, stores it in the object and
        // returns it; "TooManyHandles" when none is left.
        SQLHANDLE RegisterEnvironment(Environment* in_environment);
        SQLHANDLE RegisterConnection(Connection* in_connection);
        SQLHANDLE RegisterStatement(Statement* in_statement);
        SQLHANDLE RegisterImplDescriptor(Descriptor* in_descriptor);
        SQLHANDLE RegisterAppDescriptor(AppDescriptor* in_descriptor);

        // Each handle is given back once.
        void UnregisterEnvironment(SQLHANDLE in_handle);
        void UnregisterConnection(SQLHANDLE in_handle);
        void UnregisterStatement(SQLHANDLE in_handle);
        void UnregisterImplDescriptor(SQLHANDLE in_handle);
        void UnregisterAppDescriptor(SQLHANDLE in_handle);

        Support::ILogger* GetRURLog() const { return m_log; }

        // Never null after start-up.
        RUR::ODBCSemantics* GetODBCSemantics() const { return m_odbcSemantics.Get(); }

        // The RUR driver's event callback, or null.
        Support::ThreadEventHandler GetEventHandler() const { return m_eventHandler; }

        // Written once by each start-up and read without a lock.
        static bool s_allowSqlGetDataToBeCancelledOrRunAsynchronously;
        static bool s_disableOdbcAsyncExecution;
        static bool s_allowIncreasedStmtConc;

    private:
        friend class DriverSingleton;

        Driver();

        Driver(const Driver&) = delete;
        Driver& operator=(const Driver&) = delete;

        void Initialize();
        void InitializeSingletons();
        void InitializeAfterSingletons();
        void LogStartupFacts();
        void ReportStartupFailure();
        void LogDriverWideSettingsRefusal(RUR::IDriver& in_rurDriver);
        void DestroySingletons();
        void InitializeHandleMaps(bool in_validateHandles);

        Support::CriticalSection m_criticalSection;
        Support::ILogger* m_log;
        Support::AutoPtr<RUR::ODBCSemantics> m_odbcSemantics;
        Support::ThreadEventHandler m_eventHandler;
        Support::HandleGenerator<void*> m_handleGenerator;
        Support::AutoPtr<HandleMap<Statement>> m_statementHandleMap;
        Support::AutoPtr<HandleMap<Connection>> m_connectionHandleMap;
        Support::AutoPtr<HandleMap<Environment>> m_environmentHandleMap;
        Support::AutoPtr<HandleMap<Descriptor>> m_descriptorHandleMap;
        Support::AutoPtr<HandleMap<AppDescriptor>> m_appDescriptorHandleMap;
        // Not owned here: the driver never deletes an environment.
        std::vector<Environment*> m_environments;
    };
}
}

#endif
