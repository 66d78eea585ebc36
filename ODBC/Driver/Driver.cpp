/*
 * Starts and stops the process's one driver object and maps ODBC handles to the objects behind
 * them. The first GetDriver creates the driver, whose constructor sets up the shared singletons
 * and connection states, reads the settings and then makes the handle maps. CreateEnvironment and
 * FreeEnvironment change the list of owned environments under the driver's lock, and freeing the
 * last one hands the driver itself to the caller. The Register, Unregister and Get methods pass on
 * to one map per kind of object; a handle has to leave its map before its object is deleted.
 */
#include "ODBC/Driver.h"

#include <algorithm>
#include <string>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionState2.h"
#include "ODBC/ConnectionState3.h"
#include "ODBC/ConnectionState4.h"
#include "ODBC/ConnectionState5.h"
#include "ODBC/ConnectionState6.h"
#include "ODBC/Descriptor.h"
#include "ODBC/Environment.h"
#include "ODBC/GeneratedHandleMap.h"
#include "ODBC/HandleCallGate.h"
#include "ODBC/ODBCIniReader.h"
#include "ODBC/PointerToHandleMap.h"
#include "ODBC/Statement.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/SharedSingletonManager.h"
#include "Support/AttributeData.h"
#include "Support/ConversionUtilities.h"
#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadSafeLazy.h"
#include "Support/Variant.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

// Names m_log, so it can be used only where that member is in scope.
#define DRIVER_ENTRANCE(fn)                                                                      \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, "Vireo::ODBC", "Driver", fn)

namespace Vireo
{
namespace ODBC
{
    // The holder of the one driver. Its destruction at unload never deletes a
    // driver that still exists.
    class DriverSingleton : private ThreadSafeLazy<Driver, DriverSingleton, NonDeleter<Driver>, void>
    {
    public:
        using ThreadSafeLazy::GetInstance;
        using ThreadSafeLazy::GetInstanceUnlocked;
        using ThreadSafeLazy::HasInstance;
        using ThreadSafeLazy::TakeInstance;

    protected:
        Driver* DoCreateInstance() override
        {
            // The constructor does the whole start-up and rethrows what fails, so a driver that
            // could not start never becomes the instance.
            return new Driver();
        }
    };

    namespace
    {
        DriverSingleton s_driverSingleton;

        const vireo_int32 BITS_PER_BYTE = 8;

        template <typename T>
        void InstallState()
        {
            // The state is reached and owned through the wrapper's pointer until DeleteState takes
            // it out.
            SingletonWrapperT<T>::SetInstance(new T());
        }

        template <typename T>
        void DeleteState()
        {
            T* instance = SingletonWrapperT<T>::s_instance;
            // Cleared before the delete, so that the wrapper never points at a dying state. A
            // repeated call finds null, and deleting null does nothing.
            SingletonWrapperT<T>::s_instance = nullptr;
            delete instance;
        }

        // Absent or empty is false, anything else as Variant::StringToBool.
        bool ReadBooleanSetting(const std::string& in_name)
        {
            const std::string value = VireoSettingReader::ReadSetting(in_name);
            return !value.empty() && Variant::StringToBool(value);
        }

        bool IsOne(RUR::IDriver& in_driver, RUR::RURDriverPropertyKey in_key)
        {
            // Only the value 1 switches a property on: 0 and, say, 2 both read as off.
            return 1 == in_driver.GetProperty(in_key)->GetUInt32Value();
        }

        // The caller owns the new map. The generator is used by the validating kind alone, which
        // keeps a reference to the caller's generator in play for as long as it makes handles.
        template <typename T>
        HandleMap<T>* MakeMap(bool in_validateHandles, HandleGenerator<void*>& io_generator)
        {
            if (in_validateHandles)
            {
                return new GeneratedHandleMap<T>(io_generator);
            }
            return new PointerToHandleMap<T>();
        }
    }

    // These values hold until InitializeAfterSingletons overwrites them. They are static, so each
    // later start of a driver in the same process sets them anew.
    bool Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = false;
    bool Driver::s_disableOdbcAsyncExecution = false;
    bool Driver::s_allowIncreasedStmtConc = true;

    Driver* Driver::GetDriver()
    {
        return s_driverSingleton.GetInstance();
    }

    Driver* Driver::GetDriverUnchecked()
    {
        return s_driverSingleton.GetInstanceUnlocked();
    }

    AutoPtr<Driver> Driver::TakeDriver()
    {
        // Moves ownership from the holder to the caller's AutoPtr. There must be a driver, and its
        // environments must all be freed by now: the list holds plain pointers, so ~Driver would
        // not delete any that were left.
        Driver* result = s_driverSingleton.TakeInstance();
        VIREO_ABORT_ASSERT(result->m_environments.empty());
        return AutoPtr<Driver>(result);
    }

    Driver::Driver() : m_log(nullptr), m_eventHandler(nullptr)
    {
        // m_log is null at this point on purpose: the failure paths below test it to learn whether
        // there is a log to write to.
        Initialize();
    }

    Driver::~Driver()
    {
        // An exception that left the destructor would end the process, so whatever the teardown
        // throws is traced and dropped.
        try
        {
            ODBCIniReader::UnloadODBCInstLib();
            DestroySingletons();
        }
        catch (...)
        {
            Impl::TraceCurrentException("~Driver", __FILE__, __LINE__);
        }
    }

    void Driver::Initialize()
    {
        // Stands before the try blocks: if it throws, no state has been installed yet and
        // DestroySingletons has nothing to take back.
        RUR::SharedSingletonManager::Initialize(Platform::DRIVER);
        try
        {
            InitializeSingletons();
        }
        catch (...)
        {
            // C++ runs no destructor for an object whose constructor threw, so ~Driver never does
            // this cleanup for a failed start; each handler has to do it before it rethrows.
            DestroySingletons();
            throw;
        }
        try
        {
            InitializeAfterSingletons();
        }
        catch (...)
        {
            // Must come before the teardown: the log was obtained from the RUR driver, one of the
            // shared singletons that DestroySingletons shuts down.
            ReportStartupFailure();
            DestroySingletons();
            throw;
        }
    }

    void Driver::InitializeSingletons()
    {
        try
        {
            RUR::IDriver* rurDriver = RUR::RURDriverSingleton::GetRURDriver();
            // Without a RUR driver the log stays null and this step still succeeds; the assertion
            // in InitializeAfterSingletons is what then objects.
            m_log = (nullptr == rurDriver) ? nullptr : rurDriver->GetDriverLog();
            InstallState<ConnectionState2>();
            InstallState<ConnectionState3>();
            InstallState<ConnectionState4>();
            InstallState<ConnectionState5>();
            InstallState<ConnectionState6>();
        }
        catch (...)
        {
            if (nullptr != m_log)
            {
                ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Driver",
                                                     "InitializeSingletons", __LINE__);
            }
            // Initialize goes on to shut down the shared singletons, so the logger obtained from
            // them is forgotten here, after its last use.
            m_log = nullptr;
            throw;
        }
    }

    // The second half of start-up, for what needs the RUR driver and the log. An exception from
    // here is reported by ReportStartupFailure and undoes the first half too.
    void Driver::InitializeAfterSingletons()
    {
        RUR::IDriver* rurDriver = RUR::RURDriverSingleton::GetRURDriver();
        VIREO_ASSERT(rurDriver);
        m_odbcSemantics.Reset(rurDriver->CreateODBCSemantics());
        m_eventHandler = rurDriver->GetEventHandler();

        // Static switches, shared by all conversions in the process. They are set inside the
        // constructor, before CreateEnvironment can give an application its first handle.
        ConversionUtilities::s_keepNumstringLeadingZero =
            IsOne(*rurDriver, RUR::RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO);
        ConversionUtilities::s_numstringTruncateZero =
            IsOne(*rurDriver, RUR::RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO);
        ConversionUtilities::s_padIntervalLeadingField =
            IsOne(*rurDriver, RUR::RUR_DRIVER_PAD_LEADING_INTERVAL_FIELD);
        ConversionUtilities::s_keepZeroTimestampFraction =
            IsOne(*rurDriver, RUR::RUR_DRIVER_KEEP_TIMESTAMPSTRING_FRACTION_ZERO);
        ConversionUtilities::s_keepZeroTimeFraction =
            IsOne(*rurDriver, RUR::RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO);
        s_allowIncreasedStmtConc = IsOne(*rurDriver, RUR::RUR_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY);

        s_allowSqlGetDataToBeCancelledOrRunAsynchronously =
            ReadBooleanSetting("SqlGetDataCanBeCancelledOrRunAsynchronously");
        if (s_allowSqlGetDataToBeCancelledOrRunAsynchronously)
        {
            INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize",
                     "SqlGetDataCanBeCancelledOrRunAsynchronously enabled by config.");
        }
        s_disableOdbcAsyncExecution = ReadBooleanSetting("DisableOdbcAsyncExecution");
        if (s_disableOdbcAsyncExecution)
        {
            INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize",
                     "DisableOdbcAsyncExecution enabled by config (async execution support disabled).");
        }
        LogStartupFacts();
        LogDriverWideSettingsRefusal(*rurDriver);
        // The maps come last, and every Register, Unregister and Get method needs them: none of
        // those may be called from the start-up steps above.
        InitializeHandleMaps(ReadBooleanSetting("EnableODBCHandleValidation"));
    }

    // Each line is its own statement: one that fails is logged and the
    // others still go out.
    void Driver::LogStartupFacts()
    {
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Default Database CHAR Encoding: %s",
                 vireo_wstring::GetEncodingName(vireo_wstring::GetDatabaseCharEncoding()));
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Default Database WCHAR Encoding: %s",
                 vireo_wstring::GetEncodingName(vireo_wstring::GetDatabaseWCharEncoding()));
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Driver ANSI CHAR Encoding: %s",
                 vireo_wstring::GetEncodingName(vireo_wstring::GetAppCharEncoding()));
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Driver Manager WCHAR Encoding: %s",
                 vireo_wstring::GetEncodingName(vireo_wstring::GetDriverManagerEncoding()));
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Detected Driver Manager: %s, %s",
                 DMCharacteristicsSingleton::GetInstance()->GetName().c_str(),
                 DMCharacteristicsSingleton::GetInstance()->GetVersion().c_str());
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Locale name: %s",
                 Platform::GetPlatform()->GetLocaleName().GetAsUTF8().c_str());
        // With 8-byte pointers this logs 8 * 8 = 64, with 4-byte pointers 4 * 8 = 32.
        INFO_LOG(m_log, "Vireo::ODBC", "Driver", "Initialize", "Bitness: %d-bit",
                 static_cast<int>(sizeof(void*) * BITS_PER_BYTE));
    }

    // The driver starts on the defaults; every connect then fails with the
    // refusal (Connection::CompleteConnection), which the log shows at once.
    void Driver::LogDriverWideSettingsRefusal(RUR::IDriver& in_rurDriver)
    {
        // Only an ErrorException counts as a refusal that the driver survives. Anything else
        // passes through to Initialize and fails the start-up.
        try
        {
            in_rurDriver.CheckDriverWideSettings();
        }
        catch (const ErrorException&)
        {
            ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Driver", "Initialize", __LINE__);
        }
    }

    // Called in the handler of a failed start-up, with the exception in
    // flight.
    void Driver::ReportStartupFailure()
    {
        // The failure is reported once: to the log if there is one, otherwise to standard error,
        // so that a start that failed without a log still leaves a trace.
        if (nullptr != m_log)
        {
            ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Driver", "Initialize",
                                                __LINE__);
            // The caller tears down the logger's owner next.
            m_log = nullptr;
            return;
        }
        try
        {
            Platform::SetLogToStdErr(true);
            // The shared start-up has set the application encoding before
            // any step whose failure comes here.
            const std::string message =
                "[ODBC] Driver initialization error: " +
                ErrorException::GetCurrentExceptionMessage().GetAsAnsiString(
                    vireo_wstring::GetAppCharEncoding());
            Platform::LogToStdErr(message);
        }
        catch (...)
        {
            Impl::TraceCurrentException("ReportStartupFailure", __FILE__, __LINE__);
        }
    }

    // Undoes the start-up in reverse: first the semantics object that the RUR driver made, then
    // the states from 6 down to 2, and last the shared singletons on which the others may rest. It
    // also runs after a start that stopped part way.
    void Driver::DestroySingletons()
    {
        m_odbcSemantics.Reset(nullptr);
        DeleteState<ConnectionState6>();
        DeleteState<ConnectionState5>();
        DeleteState<ConnectionState4>();
        DeleteState<ConnectionState3>();
        DeleteState<ConnectionState2>();
        RUR::SharedSingletonManager::Uninitialize();
    }

    void Driver::InitializeHandleMaps(bool in_validateHandles)
    {
        DRIVER_ENTRANCE("InitializeHandleMaps");
        // Validated handles are looked up in maps whose entries a release
        // removes before it deletes the object; without validation a
        // lookup takes the handle for the address (HandleObjectKinds), as
        // these maps do.
        HandleCallGate::SetLookupGuarded(in_validateHandles);
        // All five maps are of the same kind, and the validating ones draw their handles from the
        // one m_handleGenerator. Changing the kind for a single map would break the agreement with
        // the lookup guard set above.
        m_statementHandleMap.Reset(MakeMap<Statement>(in_validateHandles, m_handleGenerator));
        m_connectionHandleMap.Reset(MakeMap<Connection>(in_validateHandles, m_handleGenerator));
        m_environmentHandleMap.Reset(MakeMap<Environment>(in_validateHandles, m_handleGenerator));
        m_descriptorHandleMap.Reset(MakeMap<Descriptor>(in_validateHandles, m_handleGenerator));
        m_appDescriptorHandleMap.Reset(MakeMap<AppDescriptor>(in_validateHandles, m_handleGenerator));
    }

    // Wraps a new RUR environment and returns its handle. A failure while building or registering
    // is logged and gives SQL_ERROR; out_handle is written only after registration has succeeded,
    // so it then keeps its old value.
    SQLRETURN Driver::CreateEnvironment(SQLHANDLE* out_handle)
    {
        DRIVER_ENTRANCE("CreateEnvironment");
        CriticalSectionLock lock(m_criticalSection);
        AutoPtr<Environment> environment;
        try
        {
            AutoPtr<RUR::IEnvironment> rurEnvironment(
                RUR::RURDriverSingleton::GetRURDriver()->CreateEnvironment());
            VIREO_ASSERT(!rurEnvironment.IsNull());
            // The constructor relinquishes rurEnvironment, so the new Environment owns it from
            // here on.
            environment.Reset(new Environment(rurEnvironment));
            RUR::IEnvironment* rur = environment->GetRUREnvironment();
            // The listener is a member of the environment that owns the sender; ~Environment lets
            // go of the sender first, so it never outlives its listener.
            rur->RegisterWarningListener(&environment->GetDiagManager());
            rur->SetProperty(RUR::RUR_ENV_DATA_ACCESS_API, AttributeData::MakeNewInt32AttributeData(0));
            // Listed before it is registered, so that no handle exists for an environment the
            // driver does not own. If registration fails, pop_back removes just this entry,
            // because the lock has kept others from appending.
            m_environments.push_back(environment.Get());
            SQLHANDLE handle = nullptr;
            try
            {
                handle = RegisterEnvironment(environment.Get());
            }
            catch (...)
            {
                m_environments.pop_back();
                throw;
            }
            // Up to this line the AutoPtr deletes the environment on any failure. Now the list
            // holds it, and FreeEnvironment is what deletes it.
            environment.Relinquish();
            *out_handle = handle;
            return SQL_SUCCESS;
        }
        catch (...)
        {
            // Logging can throw as well; the inner handler makes sure that the caller still gets
            // its SQL_ERROR.
            try
            {
                ErrorException::LogCurrentException(m_log, __FILE__, "Vireo::ODBC", "Driver",
                                                    "CreateEnvironment", __LINE__);
            }
            catch (...)
            {
            }
            return SQL_ERROR;
        }
    }

    // Deletes an environment with its connections. out_driver is filled only when this was the
    // last one: with two environments, freeing the first leaves it alone and freeing the second
    // hands over the driver.
    SQLRETURN Driver::FreeEnvironment(SQLHANDLE in_handle, AutoPtr<Driver>& out_driver)
    {
        DRIVER_ENTRANCE("FreeEnvironment");
        CriticalSectionLock lock(m_criticalSection);
        Environment* environment = GetEnvironment(in_handle);
        // Without handle validation any value maps; one that is not an
        // environment of this driver is still never deleted.
        auto owned = std::find(m_environments.begin(), m_environments.end(), environment);
        if ((nullptr == environment) || (m_environments.end() == owned))
        {
            return SQL_INVALID_HANDLE;
        }
        // Its connections go with it: refused as their own releases are
        // while a call runs on one of them.
        ExportCallCount::WorkCalls seen;
        // Once DecideRelease has agreed, the environment and its connections are marked released,
        // so the steps below must carry the release through. A refusal leaves the environment
        // listed and registered, and the reason goes to its own diagnostics.
        if (environment->IsHeldBack(0, false, [&environment] { return !environment->DecideRelease(); }, seen))
        {
            environment->GetDiagManager().PostReleaseRefused(*environment, seen);
            return SQL_ERROR;
        }
        m_environments.erase(owned);
        // Goes before the delete: with validation on, a lookup that starts later finds nothing,
        // and ~Environment waits for the calls that found the handle earlier.
        UnregisterEnvironment(in_handle);
        delete environment;
        if (m_environments.empty())
        {
            // The driver cannot be deleted here, since the lock on its own critical section is
            // released only on return. Ownership goes to out_driver, which lives in the caller and
            // so outlasts that lock.
            Driver* self = s_driverSingleton.TakeInstance();
            VIREO_ASSERT(this == self);
            out_driver.Reset(self);
        }
        return SQL_SUCCESS;
    }

    Environment* Driver::GetEnvironment(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("GetEnvironment");
        return m_environmentHandleMap->MapHandle(in_handle);
    }

    // Tries the map filled by RegisterImplDescriptor, then the one filled by
    // RegisterAppDescriptor; null means that neither knew the handle.
    Descriptor* Driver::GetDescriptor(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("GetDescriptor");
        Descriptor* found = m_descriptorHandleMap->MapHandle(in_handle);
        return (nullptr != found) ? found : m_appDescriptorHandleMap->MapHandle(in_handle);
    }

    // Asks one map only, so with validation on the handle of an implementation descriptor gives
    // null here, though GetDescriptor finds it.
    AppDescriptor* Driver::GetAppDescriptor(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("GetAppDescriptor");
        return m_appDescriptorHandleMap->MapHandle(in_handle);
    }

    SQLHANDLE Driver::RegisterEnvironment(Environment* in_environment)
    {
        DRIVER_ENTRANCE("RegisterEnvironment");
        // With validation on the handle is a generated value, otherwise it stands for the object's
        // address. The map does not take ownership, here or in the other Register methods.
        return m_environmentHandleMap->GenerateHandle(in_environment);
    }

    SQLHANDLE Driver::RegisterConnection(Connection* in_connection)
    {
        DRIVER_ENTRANCE("RegisterConnection");
        return m_connectionHandleMap->GenerateHandle(in_connection);
    }

    SQLHANDLE Driver::RegisterStatement(Statement* in_statement)
    {
        DRIVER_ENTRANCE("RegisterStatement");
        return m_statementHandleMap->GenerateHandle(in_statement);
    }

    SQLHANDLE Driver::RegisterImplDescriptor(Descriptor* in_descriptor)
    {
        DRIVER_ENTRANCE("RegisterImplDescriptor");
        return m_descriptorHandleMap->GenerateHandle(in_descriptor);
    }

    SQLHANDLE Driver::RegisterAppDescriptor(AppDescriptor* in_descriptor)
    {
        DRIVER_ENTRANCE("RegisterAppDescriptor");
        return m_appDescriptorHandleMap->GenerateHandle(in_descriptor);
    }

    void Driver::UnregisterEnvironment(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("UnregisterEnvironment");
        // Only the handle goes; deleting the object is left to its owner, here as in the other
        // Unregister methods.
        m_environmentHandleMap->RemoveHandle(in_handle);
    }

    void Driver::UnregisterConnection(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("UnregisterConnection");
        m_connectionHandleMap->RemoveHandle(in_handle);
    }

    void Driver::UnregisterStatement(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("UnregisterStatement");
        m_statementHandleMap->RemoveHandle(in_handle);
    }

    // Pairs with RegisterImplDescriptor. Application descriptors live in a map of their own and
    // have to be removed through UnregisterAppDescriptor.
    void Driver::UnregisterImplDescriptor(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("UnregisterImplDescriptor");
        m_descriptorHandleMap->RemoveHandle(in_handle);
    }

    void Driver::UnregisterAppDescriptor(SQLHANDLE in_handle)
    {
        DRIVER_ENTRANCE("UnregisterAppDescriptor");
        m_appDescriptorHandleMap->RemoveHandle(in_handle);
    }
}
}
