/*
 * Brings up and tears down the process-wide objects a driver needs, counted so that the first
 * Initialize does the work and the last matching Uninitialize undoes it. A first start goes
 * through the platform, the settings, the driver, then trace, log, thread pool, encodings and type
 * objects, as later steps read from earlier ones. A failure after the driver is made runs the same
 * DoCleanup as a normal shut-down, so the teardown has to cope with objects that were never
 * created. The public calls hold g_lock throughout; the helpers rely on that and do not take it.
 */
#include "RUR/SharedSingletonManager.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverFactory.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/DirectoryUtil.h"
#include "Support/ILogger.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/StepUtilities.h"
#include "Support/ThreadPool.h"
#include "Support/UtilityFactory.h"
#include "Support/Vireo.h"
#include "Support/VireoSecurity.h"
#include "Support/VireoSettingReader.h"
#include "Support/VireoTypes.h"
#include "tools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The framework's version, logged at start-up.
        const int SDK_VERSION[] = { 10, 3, 6, 1000 };

        // Initialize calls not yet matched by an Uninitialize; read and written only under g_lock.
        vireo_uint32 g_initCount = 0;
        CriticalSection g_lock;

        // The slot is cleared before the delete, so code reached from the destructor finds null
        // and not a half-destroyed object. An empty slot is fine, as deleting null does nothing.
        template <typename T>
        void DeleteSingleton()
        {
            T* instance = SingletonWrapperT<T>::s_instance;
            SingletonWrapperT<T>::s_instance = nullptr;
            delete instance;
        }

        // The driver is told it is unloading before anything it may use goes;
        // a failure there must not stop the rest of the teardown.
        void DetachDriver(IDriver& io_driver)
        {
            // This empties the slot only. The driver itself is still needed: DoCleanup keeps the
            // pointer and deletes it later.
            RURDriverSingleton::SetInstance(nullptr, 0);
            try
            {
                if (!io_driver.IsDriverUnloading())
                {
                    io_driver.SetDriverUnloadingFlag();
                }
            }
            catch (...)
            {
                Impl::TraceCurrentException("DoCleanup", "SharedSingletonManager", __LINE__);
            }
        }

        // A pool started more often than stopped keeps running, and installed.
        void StopThreadPool()
        {
            ThreadPool* pool = SingletonWrapperT<ThreadPool>::s_instance;
            if (nullptr == pool)
            {
                return;
            }
            pool->Stop();
            // If it still runs, another start is outstanding, and deleting the pool now would pull
            // it from under its threads.
            if (pool->IsStopped())
            {
                DeleteSingleton<ThreadPool>();
            }
        }

        void DeleteApplicationBufferPool()
        {
            SqlCDataPool* pool = SqlCDataPool::s_poolInstance;
            SqlCDataPool::s_poolInstance = nullptr;
            delete pool;
        }

        // Pooled threads report their end to the driver's event handler, so
        // the pool is stopped and joined before the driver is deleted.
        void DoCleanup()
        {
            // Read before DetachDriver empties the slot, or the pointer would be lost and the
            // driver never deleted. It is null when start-up failed before the driver was
            // installed; the rest of the teardown runs all the same.
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            if (nullptr != driver)
            {
                DetachDriver(*driver);
            }
            DMCharacteristicsSingleton::DestroyInstance();
            // The converter and type-metadata factories were given the driver as their source of
            // conversion flags, so they go while it still exists.
            DeleteSingleton<SqlCDataTypeUtilities>();
            DeleteSingleton<SqlCTypeMetadataFactory>();
            DeleteSingleton<SqlConverterFactory>();
            DeleteSingleton<SqlDataFactory>();
            DeleteSingleton<SqlDataTypeUtilities>();
            DeleteSingleton<SqlTypeMetadataFactory>();
            DeleteSingleton<VireoSecurity>();
            DeleteApplicationBufferPool();
            StopThreadPool();
            delete driver;
            // The settings were the first thing InstallDriver set up, and they are the last to go
            // here.
            VireoSettingReader::Finalize();
        }

        void InitializeSettingReader(Platform::DriverType in_driverType)
        {
            if (Platform::SERVER == in_driverType)
            {
                VireoSettingReader::InitializeInstance(vireo_wstring(L"vireoserver.ini"),
                                                       vireo_wstring(L"VIREOINI"),
                                                       vireo_wstring(L"Server"));
                return;
            }
            VireoSettingReader::InitializeInstance(
                vireo_wstring(L"vireo.ini"), vireo_wstring(L"VIREOINI"), vireo_wstring(L"Driver"));
            // The answer is dropped; a server start has returned above and does not make this
            // call.
            StepUtilities::GetStepKey();
        }

        // True in two cases: the mode is not decided yet, or it is decided with a level of 0. Bits
        // outside the level mask do not count, so a mode with only such bits set is still off.
        bool IsTraceOffOrUndetermined()
        {
            const int mode = vireo_trace_mode.load(std::memory_order_relaxed);
            return (VIREO_TRACE_UNSET == mode) || (0 == (mode & VIREO_TRACE_LEVEL_MASK));
        }

        // The "TR4CE" setting applies only while nothing else switched the
        // trace on; the environment is asked first, so that a trace it
        // switches on stays as it is.
        void ApplyTraceSetting()
        {
            if (VIREO_TRACE_UNSET == vireo_trace_mode.load(std::memory_order_relaxed))
            {
                _vireo_trace_check();
            }
            if (!IsTraceOffOrUndetermined())
            {
                return;
            }
            const std::string setting = VireoSettingReader::ReadSetting("TR4CE");
            // Asked again because the mode is shared and may have changed while the setting was
            // read; a trace switched on in the meantime is kept.
            if (IsTraceOffOrUndetermined())
            {
                _vireo_trace_check(setting.c_str());
            }
        }

        // Puts the log's level back however the lines went.
        class LogLevelRestorer
        {
        public:
            // Changes nothing yet: in_level is the level to put back at the end. The log is held
            // by reference and has to outlive this object.
            LogLevelRestorer(ILogger& io_log, LogLevel in_level) : m_log(io_log), m_level(in_level)
            {
            }

            ~LogLevelRestorer()
            {
                // A destructor is noexcept by default, so an exception leaving it would end the
                // process.
                try
                {
                    m_log.SetLogLevel(m_level);
                }
                catch (...)
                {
                    Impl::TraceCurrentException(
                        "LogVersionsAndLocation", "SharedSingletonManager", __LINE__);
                }
            }

        private:
            ILogger& m_log;
            const LogLevel m_level;
        };

        // Three INFO lines whatever the log's level, unless both the log and
        // the process trace are off. Nothing here stops the start-up.
        void LogVersionsAndLocation(IDriver& in_driver)
        {
            // Declared outside the try because the handler logs through it as well.
            ILogger* log = nullptr;
            try
            {
                log = in_driver.GetDriverLog();
                const LogLevel level = log->GetLogLevel();
                if ((LOG_OFF == level) && (0 == Impl::GetTr4ceLevel()))
                {
                    return;
                }
                LogLevelRestorer restorer(*log, level);
                // A log that is off stays off, and the lines are then for the process trace alone.
                // Any other level becomes LOG_INFO for these lines, a more detailed one too, until
                // the restorer puts it back.
                if (LOG_OFF != level)
                {
                    log->SetLogLevel(LOG_INFO);
                }
                // The padding is a minimum width, not a limit: 10, 3, 6, 1000 comes out as
                // 10.03.06.1000.
                INFO_LOG(log, "Vireo::RUR", "SharedSingletonManager", "LogVersionsAndLocation",
                         "SDK Version: %02d.%02d.%02d.%02d", SDK_VERSION[0], SDK_VERSION[1],
                         SDK_VERSION[2], SDK_VERSION[3]);
                INFO_LOG(log, "Vireo::RUR", "SharedSingletonManager", "LogVersionsAndLocation",
                         "RUR Version: %s",
                         in_driver.GetProperty(RUR_DRIVER_DRIVER_VER)
                             ->GetWStringValue()
                             .GetAsUTF8()
                             .c_str());
                INFO_LOG(log, "Vireo::RUR", "SharedSingletonManager", "LogVersionsAndLocation",
                         "Executing binary located at %s",
                         DirectoryUtil::GetBinaryPath().GetAsUTF8().c_str());
            }
            catch (...)
            {
                Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
                ERROR_LOG(log, "Vireo::RUR", "SharedSingletonManager", "LogVersionsAndLocation",
                          "Wasn't able to log versions and/or location.");
            }
        }

        // A pool left installed by an earlier shut-down still runs: it is
        // stopped before the new one replaces it, never deleted live.
        void StartThreadPool(IDriver& in_driver)
        {
            ThreadPool* previous = SingletonWrapperT<ThreadPool>::s_instance;
            // One Stop takes back one start, so a pool started three times needs three calls
            // before it counts as stopped.
            while ((nullptr != previous) && !previous->IsStopped())
            {
                previous->Stop();
            }
            ThreadPool* pool = new ThreadPool();
            SingletonWrapperT<ThreadPool>::SetInstance(pool);
            // Set before Start, so that the first threads already report to the driver's handler.
            pool->SetThreadEventHandler(in_driver.GetEventHandler());
            pool->Start();
        }

        // The type-metadata factory takes the data-source encodings as they
        // stand when it is made, so they are set before it.
        void SetEncodings(IDriver& in_driver)
        {
            vireo_wstring::SetDatabaseWCharEncoding(static_cast<EncodingType>(
                in_driver.GetProperty(RUR_DRIVER_WIDE_STRING_DATA_ENCODING)->GetInt16Value()));
            vireo_wstring::SetDatabaseCharEncoding(static_cast<EncodingType>(
                in_driver.GetProperty(RUR_DRIVER_STRING_DATA_ENCODING)->GetInt16Value()));
            // This encoding comes from the settings and not from the driver, so the setting reader
            // must be up by now.
            vireo_wstring::SetDriverManagerEncoding(VireoSettingReader::GetDriverManagerEncoding());
            vireo_wstring::InitializeAppCharEncoding();
        }

        // Installs first and gives up ownership after: should SetInstance throw, the AutoPtr still
        // owns the object and deletes it. An empty AutoPtr puts null in the slot, which
        // DeleteSingleton accepts.
        template <typename T>
        void Install(AutoPtr<T>& io_instance)
        {
            SingletonWrapperT<T>::SetInstance(io_instance.Get());
            io_instance.Relinquish();
        }

        // All six are made before any is installed; what is not installed
        // yet is deleted should a step fail.
        void MakeTypeObjects(UtilityFactory& io_utilities, IDriver& in_driver)
        {
            AutoPtr<SqlConverterFactory> converters = io_utilities.CreateSqlConverterFactory();
            AutoPtr<SqlDataFactory> data = io_utilities.CreateSqlDataFactory();
            AutoPtr<SqlDataTypeUtilities> typeUtilities = io_utilities.CreateSqlDataTypeUtilities();
            AutoPtr<SqlTypeMetadataFactory> metadata = io_utilities.CreateSqlTypeMetadataFactory();
            AutoPtr<SqlCDataTypeUtilities> cTypeUtilities =
                io_utilities.CreateSqlCDataTypeUtilities();
            AutoPtr<SqlCTypeMetadataFactory> cMetadata =
                io_utilities.CreateSqlCTypeMetadataFactory();
            // The utility factory may answer with nothing, hence the null checks. The link to the
            // driver is made before the installs, so that nobody finds a factory in its slot
            // without its flags source.
            if (!converters.IsNull())
            {
                converters->AssociateConversionFlagsSource(in_driver);
            }
            if (!metadata.IsNull())
            {
                metadata->AssociateConversionFlagsSource(in_driver);
            }
            Install(converters);
            Install(data);
            Install(typeUtilities);
            Install(metadata);
            Install(cTypeUtilities);
            Install(cMetadata);
        }

        // Everything after the driver is installed; on failure the caller
        // runs the teardown.
        void StartSharedServices(IDriver& io_driver)
        {
            // The trace comes first, so that the steps after it, the version lines included,
            // already run at the chosen trace level.
            ApplyTraceSetting();
            LogVersionsAndLocation(io_driver);
            VIREO_ASSERT(DMCharacteristicsSingleton::GetInstance());
            Platform::SetLogToStdErr(VireoSettingReader::GetTraceToStdErr());
            StartThreadPool(io_driver);
            SingletonWrapperT<VireoSecurity>::SetInstance(new VireoSecurity());

            // Needed only while the type objects are made; the AutoPtr deletes it when this
            // function ends, by return or by exception.
            AutoPtr<UtilityFactory> utilities = io_driver.CreateUtilityFactory();
            VIREO_ASSERT(!utilities.IsNull());
            SetEncodings(io_driver);
            MakeTypeObjects(*utilities, io_driver);
            // A pool that is already there is kept. DoCleanup deletes it and clears the pointer,
            // so a start after a full shut-down makes a new one.
            if (nullptr == SqlCDataPool::s_poolInstance)
            {
                SqlCDataPool::s_poolInstance = new SqlCDataPool();
            }
        }

        void InstallDriver(Platform::DriverType in_driverType)
        {
            InitializeSettingReader(in_driverType);
            unsigned int instanceId = 0;
            // Until SetInstance has stored it, this local is the only hold on the driver, which is
            // why the handler below must tell the two cases apart.
            IDriver* rurDriver = RURDriverFactory(instanceId);
            VIREO_ASSERT(rurDriver);
            try
            {
                RURDriverSingleton::SetInstance(rurDriver, instanceId);
                StartSharedServices(*rurDriver);
            }
            catch (...)
            {
                // Once installed, the teardown deletes the driver.
                if (RURDriverSingleton::GetRURDriver() != rurDriver)
                {
                    delete rurDriver;
                }
                // Has to come after the comparison above: it empties the slot, so a later check
                // would take an installed driver for one that was not and delete it a second time.
                DoCleanup();
                VIREO_TRACE(1, "Rethrowing current exception");
                throw;
            }
        }

        void FirstInitialize(Platform::DriverType in_driverType)
        {
            Platform::InitializePlatform(false, in_driverType);
            try
            {
                InstallDriver(in_driverType);
            }
            catch (...)
            {
                // The platform goes down after DoCleanup has run, the order Uninitialize keeps as
                // well.
                Platform::UninitializePlatform();
                VIREO_TRACE(1, "Rethrowing current exception");
                throw;
            }
        }
    }

    void SharedSingletonManager::Initialize(Platform::DriverType in_driverType)
    {
        CriticalSectionLock lock(g_lock);
        // At the maximum, one more increment would wrap the count to 0, and the next call would
        // start everything again over live objects.
        VIREO_ASSERT(g_initCount != VIREO_UINT32_MAX);
        // The old value is tested. From 0 the count becomes 1 and the full start below runs; from
        // 1 it becomes 2 and only the driver type is added to the running platform.
        if (0 != g_initCount++)
        {
            try
            {
                Platform::GetPlatform()->AddDriverType(in_driverType);
            }
            catch (...)
            {
                // A refused start-up is not counted: its caller will not
                // shut it down.
                --g_initCount;
                throw;
            }
            return;
        }
        try
        {
            FirstInitialize(in_driverType);
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            // The count was already raised to 1. Back at 0, a later Initialize tries the whole
            // start again instead of taking the short path to objects that are gone.
            g_initCount = 0;
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
    }

    void SharedSingletonManager::Initialize(bool in_isServer)
    {
        Initialize(in_isServer ? Platform::SERVER : Platform::DRIVER);
    }

    void SharedSingletonManager::Uninitialize()
    {
        CriticalSectionLock lock(g_lock);
        // Without a matching Initialize the count is 0, and decrementing it would wrap to
        // 4294967295.
        VIREO_ABORT_ASSERT(g_initCount);
        // From 2 the count drops to 1 and the objects stay for the remaining user; from 1 it drops
        // to 0 and the teardown runs.
        if (0 != --g_initCount)
        {
            return;
        }
        // The lock is still held here, so an Initialize on another thread waits until the old
        // objects are gone before it builds new ones.
        DoCleanup();
        Platform::UninitializePlatform();
    }

    // A call from another thread during a start or shut-down waits for it to finish, so it does
    // not see a count that is later taken back. The answer may be out of date once the lock is
    // released.
    vireo_uint32 SharedSingletonManager::GetInitCount()
    {
        CriticalSectionLock lock(g_lock);
        return g_initCount;
    }

    // Changes the number only; nothing is started or torn down. After setting 2, one Uninitialize
    // merely leaves 1; after setting 0, the next Initialize does a full start even if objects are
    // still installed.
    void SharedSingletonManager::SetInitCountForTesting(vireo_uint32 in_count)
    {
        CriticalSectionLock lock(g_lock);
        g_initCount = in_count;
    }
}
}
