#include <atomic>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/SharedSingletonManager.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/ITask.h"
#include "Support/Platform.h"
#include "Support/Semaphore.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    std::atomic<int> g_threadsStarted(0);
    std::atomic<int> g_threadsFinished(0);

    void CountThreadEvents(ThreadEventID in_event, void*)
    {
        ++((THREAD_EVENT_STARTED == in_event) ? g_threadsStarted : g_threadsFinished);
    }

    // What the fake driver saw; reset by each test.
    struct DriverRecord
    {
        int m_created = 0;
        int m_deleted = 0;
        int m_flagCalls = 0;
        bool m_poolGoneAtDelete = false;
        int m_threadsRunningAtDelete = -1;
        std::string m_settingAtDelete;
    };

    DriverRecord g_record;
    bool g_startUnloading = false;
    bool g_throwFromFlag = false;
    bool g_factoryGivesNull = false;

    class TeardownDriver : public IDriver
    {
    public:
        TeardownDriver() : m_log(LOG_OFF)
        {
            ++g_record.m_created;
            if (g_startUnloading)
            {
                IDriver::SetDriverUnloadingFlag();
            }
        }

        ~TeardownDriver() override
        {
            ++g_record.m_deleted;
            g_record.m_poolGoneAtDelete = (nullptr == SingletonWrapperT<ThreadPool>::s_instance);
            g_record.m_threadsRunningAtDelete = g_threadsStarted - g_threadsFinished;
            // The settings are released after the driver.
            g_record.m_settingAtDelete = VireoSettingReader::ReadSetting("TeardownProbe");
        }

        const vireo_wstring& GetDriverLocation() override
        {
            return m_location;
        }

        SharedPtr<IMessageSource> GetMessageSource() override
        {
            return SharedPtr<IMessageSource>();
        }

        ILogger* GetDriverLog() override
        {
            return &m_log;
        }

        ThreadEventHandler GetEventHandler() override
        {
            return &CountThreadEvents;
        }

        void SetDriverUnloadingFlag() override
        {
            ++g_record.m_flagCalls;
            if (g_throwFromFlag)
            {
                throw std::runtime_error("unloading refused");
            }
            IDriver::SetDriverUnloadingFlag();
        }

    private:
        vireo_wstring m_location = vireo_wstring(L"/opt/drv/");
        ExceptionTestFakes::FakeLogger m_log;
    };

    IDriver* MakeDriver(unsigned int& out_instanceId)
    {
        out_instanceId = 7;
        return g_factoryGivesNull ? nullptr : new TeardownDriver();
    }

    // Waits until a pooled thread has taken it, so the pool has a thread.
    class SignalTask : public ITask
    {
    public:
        void Run() override
        {
            m_ran.Up();
        }

        Semaphore m_ran;
    };

    class SharedSingletonManagerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            g_record = DriverRecord();
            g_startUnloading = false;
            g_throwFromFlag = false;
            g_factoryGivesNull = false;
            ASSERT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
            ASSERT_EQ(nullptr, Platform::s_platform);
        }

        void Start()
        {
            SharedSingletonManager::Initialize(Platform::DRIVER, &MakeDriver);
        }

        // Runs one task, so that the pool holds a live thread at teardown.
        // The task outlives the pool's threads.
        void UseThePool()
        {
            SingletonWrapperT<ThreadPool>::GetInstance()->PostTask(m_task);
            ASSERT_TRUE(m_task.m_ran.Down());
        }

        void ExpectTornDown()
        {
            EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
            EXPECT_EQ(nullptr, Platform::s_platform);
            EXPECT_EQ(nullptr, SingletonWrapperT<ThreadPool>::s_instance);
            EXPECT_EQ(1, g_record.m_deleted);
        }

        SignalTask m_task;
    };

    using SharedSingletonManagerDeathTest = SharedSingletonManagerTest;
}

TEST_F(SharedSingletonManagerTest, OnlyTheLastUninitializeTearsDown)
{
    Start();
    Start();
    EXPECT_EQ(1, g_record.m_created);
    IDriver* driver = RURDriverSingleton::GetRURDriver();
    ASSERT_NE(nullptr, driver);
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::s_instance;
    ASSERT_NE(nullptr, pool);
    EXPECT_FALSE(pool->IsStopped());
    EXPECT_EQ(&CountThreadEvents, pool->GetThreadEventHandler());

    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(driver, RURDriverSingleton::GetRURDriver());
    EXPECT_EQ(pool, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_NE(nullptr, Platform::s_platform);
    EXPECT_EQ(0, g_record.m_deleted);

    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
    EXPECT_EQ(1, g_record.m_flagCalls);
}

// Pooled threads report their end to the driver's handler: the pool must be
// gone, its threads ended, before the driver is deleted; the settings the
// driver may read still stand.
TEST_F(SharedSingletonManagerTest, ThePoolStopsBeforeTheDriverIsDeleted)
{
    Start();
    VireoSettingReader::SetSetting("TeardownProbe", "still here");
    UseThePool();
    EXPECT_GT(g_threadsStarted.load(), 0);

    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
    EXPECT_TRUE(g_record.m_poolGoneAtDelete);
    EXPECT_EQ(0, g_record.m_threadsRunningAtDelete);
    EXPECT_EQ("still here", g_record.m_settingAtDelete);
    EXPECT_EQ("", VireoSettingReader::ReadSetting("TeardownProbe"));
}

TEST_F(SharedSingletonManagerTest, UnloadingFlagStepVariations)
{
    const struct
    {
        const char* m_name;
        bool m_startUnloading;
        bool m_throwFromFlag;
        int m_flagCalls;
    } cases[] = {
        { "told once", false, false, 1 },
        { "already unloading: not told again", true, false, 0 },
        { "a throwing flag step still ends deleted", false, true, 1 },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_name);
        g_record = DriverRecord();
        g_startUnloading = testCase.m_startUnloading;
        g_throwFromFlag = testCase.m_throwFromFlag;
        ExceptionTestFakes::TraceMode trace(1);
        Start();
        SharedSingletonManager::Uninitialize();
        ExpectTornDown();
        EXPECT_EQ(testCase.m_flagCalls, g_record.m_flagCalls);
    }
}

TEST_F(SharedSingletonManagerTest, WithoutAnInstalledDriverTheRestStillGoes)
{
    Start();
    IDriver* driver = RURDriverSingleton::GetRURDriver();
    RURDriverSingleton::SetInstance(nullptr, 0);
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(nullptr, Platform::s_platform);
    EXPECT_EQ(nullptr, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_EQ(0, g_record.m_deleted);
    EXPECT_EQ(0, g_record.m_flagCalls);
    delete driver;
}

TEST_F(SharedSingletonManagerTest, AFreshStartAfterTheTeardownMakesNewObjects)
{
    Start();
    SharedSingletonManager::Uninitialize();
    Start();
    EXPECT_EQ(2, g_record.m_created);
    EXPECT_NE(nullptr, RURDriverSingleton::GetRURDriver());
    EXPECT_NE(nullptr, Platform::s_platform);
    ASSERT_NE(nullptr, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_FALSE(SingletonWrapperT<ThreadPool>::s_instance->IsStopped());
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(2, g_record.m_deleted);
}

TEST_F(SharedSingletonManagerTest, APoolStillRunningAfterItsStopStaysInstalled)
{
    Start();
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::GetInstance();
    pool->Start();
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
    EXPECT_EQ(pool, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_FALSE(pool->IsStopped());

    pool->Stop();
    EXPECT_TRUE(pool->IsStopped());
    SingletonWrapperT<ThreadPool>::s_instance = nullptr;
    delete pool;
}

TEST_F(SharedSingletonManagerTest, AFailedFirstStartLeavesNothing)
{
    g_factoryGivesNull = true;
    EXPECT_THROW(Start(), std::exception);
    EXPECT_EQ(nullptr, Platform::s_platform);
    EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
    // The count went back to 0: a start now is a first start.
    g_factoryGivesNull = false;
    Start();
    EXPECT_EQ(1, g_record.m_created);
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

// The refusal comes after counting: the start still needs its shut-down.
TEST_F(SharedSingletonManagerTest, ARefusedDriverTypeKeepsItsCount)
{
    Start();
    EXPECT_THROW(SharedSingletonManager::Initialize(Platform::SERVER, &MakeDriver),
                 std::exception);
    SharedSingletonManager::Uninitialize();
    EXPECT_NE(nullptr, RURDriverSingleton::GetRURDriver());
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

TEST_F(SharedSingletonManagerDeathTest, UninitializeWithoutAStartAborts)
{
    EXPECT_DEATH(SharedSingletonManager::Uninitialize(),
                 "vireo_abort\\(\\) called from Uninitialize\\(\\) at .*for reason: \n\n"
                 "Assertion Failed: g_initCount\n");
}
