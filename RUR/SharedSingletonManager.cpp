#include "RUR/SharedSingletonManager.h"

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/StepUtilities.h"
#include "Support/ThreadPool.h"
#include "Support/Vireo.h"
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
        vireo_uint32 g_initCount = 0;
        CriticalSection g_lock;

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
            if (pool->IsStopped())
            {
                DeleteSingleton<ThreadPool>();
            }
        }

        // Pooled threads report their end to the driver's event handler, so
        // the pool is stopped and joined before the driver is deleted.
        void DoCleanup()
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            if (nullptr != driver)
            {
                DetachDriver(*driver);
            }
            DMCharacteristicsSingleton::DestroyInstance();
            DeleteSingleton<SqlCDataTypeUtilities>();
            DeleteSingleton<SqlDataFactory>();
            DeleteSingleton<SqlDataTypeUtilities>();
            DeleteSingleton<SqlTypeMetadataFactory>();
            StopThreadPool();
            delete driver;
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
            StepUtilities::GetStepKey();
        }

        // Everything after the driver is installed; on failure the caller
        // runs the teardown.
        void StartSharedServices(IDriver& in_driver)
        {
            VIREO_ASSERT(DMCharacteristicsSingleton::GetInstance());
            Platform::SetLogToStdErr(VireoSettingReader::GetTraceToStdErr());

            ThreadPool* pool = new ThreadPool();
            SingletonWrapperT<ThreadPool>::SetInstance(pool);
            pool->SetThreadEventHandler(in_driver.GetEventHandler());
            pool->Start();
        }

        void FirstInitialize(Platform::DriverType in_driverType,
                             SharedSingletonManager::DriverFactory in_driverFactory)
        {
            Platform::InitializePlatform(false, in_driverType);
            try
            {
                InitializeSettingReader(in_driverType);
                unsigned int instanceId = 0;
                IDriver* rurDriver = in_driverFactory(instanceId);
                VIREO_ASSERT(rurDriver);
                try
                {
                    RURDriverSingleton::SetInstance(rurDriver, instanceId);
                }
                catch (...)
                {
                    delete rurDriver;
                    throw;
                }
                try
                {
                    StartSharedServices(*rurDriver);
                }
                catch (...)
                {
                    DoCleanup();
                    VIREO_TRACE(1, "Rethrowing current exception");
                    throw;
                }
            }
            catch (...)
            {
                Platform::UninitializePlatform();
                VIREO_TRACE(1, "Rethrowing current exception");
                throw;
            }
        }
    }

    void SharedSingletonManager::Initialize(Platform::DriverType in_driverType,
                                            DriverFactory in_driverFactory)
    {
        CriticalSectionLock lock(g_lock);
        VIREO_ASSERT(g_initCount != VIREO_UINT32_MAX);
        if (0 != g_initCount++)
        {
            Platform::GetPlatform()->AddDriverType(in_driverType);
            return;
        }
        try
        {
            FirstInitialize(in_driverType, in_driverFactory);
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            g_initCount = 0;
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
    }

    void SharedSingletonManager::Uninitialize()
    {
        CriticalSectionLock lock(g_lock);
        VIREO_ABORT_ASSERT(g_initCount);
        if (0 != --g_initCount)
        {
            return;
        }
        DoCleanup();
        Platform::UninitializePlatform();
    }
}
}
