/*
 * Drives DoTask with a fake statement and checks the roads a call can take: at once on the calling
 * thread behind the handle's synchronous mark, directly when async execution is disabled for the
 * driver, or on the thread pool. A global environment builds one driver and sees that a pool
 * exists before the first test, and the fixture resets the driver-wide switch and the event
 * recorder around each test. Latches hold the work open while the tests look at the pending state;
 * repeated calls then collect the result. Later tests check how the floating-point guard treats
 * flags, rounding and traps, and what a failed descriptor lookup traces.
 */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cfenv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "FrameTestDoubles.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/FPExceptionDisabler.h"
#include "ODBC/HandleObjectKinds.h"
#include "RUR/RURDriverFactory.h"
#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"
#include "vireotrace.h"

using namespace FrameTestDoubles;
using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    // Marks an output that nobody wrote. The work doubles its input (21 gives 42, 5 gives 10), so
    // no result expected here can be mistaken for it.
    const int UNTOUCHED_OUTPUT = -7777;

    // The test double of a concrete driver, with an event callback.
    class EventReportingDriver : public Vireo::TestDriver::TestRURDriver
    {
    public:
        // Routes the driver's function start and end events into EventRecorder, where a test
        // drains them with Take().
        ThreadEventHandler GetEventHandler() override
        {
            return &EventRecorder::Record;
        }
    };

    // One driver for the whole program, as the first environment allocation
    // builds it; the frame reads its log, callback and switches.
    class DriverEnvironment : public testing::Environment
    {
    public:
        // The log level and the encoding are set before GetDriver(), so that they already hold
        // when the driver is built.
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            // The pool thread and the application thread both log: the
            // double's log records from one thread only.
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_OFF;
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            Driver::GetDriver();
            // An instance that already exists is kept; a new pool is set and started only when
            // there is none.
            if (nullptr == SingletonWrapperT<ThreadPool>::s_instance)
            {
                SingletonWrapperT<ThreadPool>::SetInstance(new ThreadPool());
                SingletonWrapperT<ThreadPool>::GetInstance()->Start();
            }
        }

        void TearDown() override
        {
            AutoPtr<Driver> driver(Driver::TakeDriver());
        }
    };

    // Registered during static initialisation, so that it is known before the tests are run. gtest
    // takes ownership of the object and deletes it, so it must not be deleted here.
    const testing::Environment* const s_driverEnvironment =
        testing::AddGlobalTestEnvironment(new DriverEnvironment());

    // The statement double and the event recorder.
    class DoTaskTest : public testing::Test
    {
    protected:
        // The switch is static and the recorder is shared by the whole program, so both would
        // otherwise carry over from one test into the next.
        void SetUp() override
        {
            Driver::s_disableOdbcAsyncExecution = false;
            EventRecorder::Take();
        }

        void TearDown() override
        {
            Driver::s_disableOdbcAsyncExecution = false;
        }

        // Runs one call through DoTask. The parameters matter only when the call starts a task or
        // runs at once; a call that meets a pending task of the same kind just asks for its
        // result.
        template <class TaskT>
        SQLRETURN Call(int in_input, int* out_output)
        {
            WorkParameters parameters = { in_input, out_output };
            return DoTask<TaskT>("SQLTest", &m_statement, parameters);
        }

        // Polls until the task has finished; the result of the collecting
        // call.
        SQLRETURN Collect(int* out_output)
        {
            // Gives up after 20000 tries with a pause of a millisecond each, at least 20 seconds,
            // so that a stuck task fails the test instead of hanging it.
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                // Needs a pending ExecTask, because otherwise this call would start a new one with
                // -1. While one is pending the -1 is ignored and the result lands in this call's
                // output: a start with 21 ends as 42 here, not as -2.
                const SQLRETURN result = Call<ExecTask>(-1, out_output);
                if (SQL_STILL_EXECUTING != result)
                {
                    return result;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ADD_FAILURE() << "the task never finished";
            return SQL_STILL_EXECUTING;
        }

        void EnableAsync()
        {
            // Throws when s_disableOdbcAsyncExecution is set, so the switch has to be off at this
            // point.
            m_statement.SetExecutionModeAtomic(true);
        }

        FakeStatement m_statement;
    };

    std::string MessageOf(Vireo::ODBC::DiagManager& in_manager)
    {
        return DiagTestDoubles::ReadRec(in_manager, 1).m_message;
    }
}

namespace Vireo
{
namespace RUR
{
    // Linked in place of the shared double's factory.
    IDriver* RURDriverFactory(unsigned int& out_instanceID)
    {
        out_instanceID = Vireo::TestDriver::TEST_DRIVER_INSTANCE_ID;
        // Handing out the subclass is what connects the driver's events to EventRecorder.
        return new EventReportingDriver();
    }
}
}

TEST_F(DoTaskTest, AsynchronousCallsAnswerStillExecutingUntilCollectedOnce)
{
    EnableAsync();
    ThreadTestUtils::Latch latch;
    // The work blocks on this latch, so the task is sure to be pending during the calls below,
    // however fast the pool thread is.
    m_statement.m_latch = &latch;
    int first = UNTOUCHED_OUTPUT;
    int second = UNTOUCHED_OUTPUT;

    EXPECT_EQ(SQL_STILL_EXECUTING, Call<ExecTask>(21, &first));
    // A repeated call is a poll: 99 and &second are dropped and no second task object comes to
    // life.
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<ExecTask>(99, &second));
    EXPECT_EQ(1, ExecTask::s_live.load());

    // Another task function while one is pending: refused without a record,
    // the diagnostics left as they were.
    m_statement.PostEarlierRecord();
    int fetched = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_ERROR, Call<FetchTask>(5, &fetched));
    EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement.m_diagManager));
    EXPECT_EQ("en-US:Earlier()", MessageOf(m_statement.m_diagManager));
    EXPECT_EQ(UNTOUCHED_OUTPUT, fetched);
    EXPECT_EQ(1, ExecTask::s_live.load());

    // Opened only after the checks that need a pending task.
    latch.Open();
    int collected = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_SUCCESS, Collect(&collected));
    EXPECT_EQ(42, collected);
    // The value goes to the pointer of the collecting call. The pointers given to the starting
    // call and to the early poll are not written.
    EXPECT_EQ(UNTOUCHED_OUTPUT, first);
    EXPECT_EQ(UNTOUCHED_OUTPUT, second);
    EXPECT_EQ(1, m_statement.m_workCalls.load());
    // The work ran on another thread than the one that made the calls.
    EXPECT_FALSE(pthread_equal(pthread_self(), m_statement.m_workThread));
    EXPECT_EQ(0, ExecTask::s_live.load());
    EXPECT_EQ(1, m_statement.m_tasksStarted.load());
    EXPECT_EQ(1, m_statement.m_tasksFinished.load());

    // The next call starts a new execution.
    m_statement.m_result = SQL_SUCCESS_WITH_INFO;
    // m_latch still points to the opened latch, so this run is not held up. The starting call
    // answers SQL_STILL_EXECUTING all the same; the work's SQL_SUCCESS_WITH_INFO and the 10 arrive
    // with the collecting call.
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<ExecTask>(5, &first));
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Collect(&collected));
    EXPECT_EQ(10, collected);
    EXPECT_EQ(2, m_statement.m_workCalls.load());
    EXPECT_EQ(2, m_statement.m_tasksFinished.load());
}

TEST_F(DoTaskTest, AsynchronousStartClearsTheDiagnostics)
{
    EnableAsync();
    // Posted so that a count of 0 at the end proves that the start removed it. The refused
    // FetchTask in the test above leaves such a record in place.
    m_statement.PostEarlierRecord();
    int output = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<ExecTask>(1, &output));
    EXPECT_EQ(SQL_SUCCESS, Collect(&output));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement.m_diagManager));
}

TEST_F(DoTaskTest, OnlyConfiguredFunctionsRunOnThePool)
{
    EnableAsync();
    int output = UNTOUCHED_OUTPUT;
    // The result and the output are there when the call returns, with nothing to collect, although
    // the attribute is on.
    EXPECT_EQ(SQL_SUCCESS, Call<PrepareTask>(4, &output));
    EXPECT_EQ(8, output);
    EXPECT_TRUE(pthread_equal(pthread_self(), m_statement.m_workThread));
    EXPECT_EQ(0, m_statement.m_tasksStarted.load());

    // Without the attribute the configured function runs at once too.
    m_statement.SetExecutionModeAtomic(false);
    EXPECT_EQ(SQL_SUCCESS, Call<ExecTask>(5, &output));
    EXPECT_EQ(10, output);
    EXPECT_EQ(0, m_statement.m_tasksStarted.load());
}

TEST_F(DoTaskTest, ShouldRunAsynchronouslyFollowsTheConfigurationAndTheAttribute)
{
    // ShouldRunAsynchronously only decides and runs no work, so a null output pointer will do.
    const WorkParameters parameters = { 0, nullptr };
    EXPECT_FALSE(ShouldRunAsynchronously<ExecTask>(&m_statement, parameters));
    EnableAsync();
    EXPECT_TRUE(ShouldRunAsynchronously<ExecTask>(&m_statement, parameters));
    // A fetch and a preparation always run on the calling thread.
    EXPECT_FALSE(ShouldRunAsynchronously<FetchTask>(&m_statement, parameters));
    EXPECT_FALSE(ShouldRunAsynchronously<PrepareTask>(&m_statement, parameters));
    // The connection-attribute task never consults the table.
    EXPECT_FALSE(ShouldRunAsynchronously<WorkTask<TASK_SQL_SET_CONNECT_ATTR>>(&m_statement,
                                                                              parameters));
}

TEST_F(DoTaskTest, DisabledAsyncExecutionRunsDirectlyAndRefusesTheAttribute)
{
    // Set before the attribute is touched, because the refusal depends on this switch.
    Driver::s_disableOdbcAsyncExecution = true;
    try
    {
        // The refusal arrives as an exception, so the next statement is reached only if the
        // attribute was wrongly accepted.
        m_statement.SetExecutionModeAtomic(true);
        ADD_FAILURE() << "the attribute was accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_OPTL_FEAT_NOT_IMPLD, e.GetStateKey());
        EXPECT_EQ("SetAsyncEnabNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
    }
    EXPECT_FALSE(m_statement.IsAsyncEnabled());

    // The direct road neither waits for a synchronous mark nor starts tasks.
    {
        // The mark is set by hand with no call behind it that would ever clear it. A road that
        // waits for the mark would block here for good, so the call below returning at all is part
        // of the check.
        CriticalSectionLock lock(m_statement.GetCondition());
        m_statement.MarkSynchronousOperation(true);
    }
    int output = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_SUCCESS, Call<ExecTask>(3, &output));
    EXPECT_EQ(6, output);
    EXPECT_EQ(0, m_statement.m_tasksStarted.load());
    // Takes the mark back under the same lock, so that the statement does not end its life looking
    // busy.
    CriticalSectionLock lock(m_statement.GetCondition());
    m_statement.MarkSynchronousOperation(false);
}

namespace
{
    // SYNCHRONOUS leaves both the switch and the attribute off, DIRECT turns the driver-wide
    // switch on, and POOL turns the statement's attribute on. A failure message shows them as 0, 1
    // and 2.
    enum Road
    {
        SYNCHRONOUS,
        DIRECT,
        POOL
    };

    // One kind of exception thrown by the work, with the SQLSTATE and the message text of the
    // record it has to become.
    struct ExceptionCase
    {
        const char* m_name;
        WorkFailure m_failure;
        const char* m_sqlState;
        const char* m_message;
    };
}

// Every road ends with exactly one record and -1, and reports the start and
// the end of the function to the event callback.
TEST_F(DoTaskTest, ExceptionsBecomeTheHandlesOneRecordOnEveryRoad)
{
    // An ErrorException keeps its own state and message key, a bad_alloc gets the memory state
    // HY001, and another standard exception becomes a general error with its text as the argument:
    // "boom" ends as GenErr1(boom).
    const ExceptionCase cases[] = {
        { "ErrorException", THROWS_ERROR_EXCEPTION, "HY024", "en-US:TestError()" },
        { "bad_alloc", THROWS_BAD_ALLOC, "HY001", "en-US:MemAllocErr()" },
        { "runtime_error", THROWS_RUNTIME_ERROR, "HY000", "en-US:GenErr1(boom)" },
    };
    // The start event carries the statement's address as a signed integer, so the expected value
    // is converted the same way.
    const intptr_t statementObject =
        static_cast<intptr_t>(reinterpret_cast<uintptr_t>(RURStatementOf(m_statement)));
    for (Road road : { SYNCHRONOUS, DIRECT, POOL })
    {
        for (const ExceptionCase& row : cases)
        {
            SCOPED_TRACE(std::string(row.m_name) + " on road " + std::to_string(road));
            // Turned off before the attribute is set: with the switch still on from a DIRECT row,
            // asking for the attribute would throw. DIRECT turns it on again only after the
            // attribute call.
            Driver::s_disableOdbcAsyncExecution = false;
            m_statement.SetExecutionModeAtomic(POOL == road);
            Driver::s_disableOdbcAsyncExecution = (DIRECT == road);
            m_statement.m_failure = row.m_failure;
            // The earlier record has to be gone after the call. If it stayed, the count below
            // would be 2 instead of 1.
            m_statement.PostEarlierRecord();
            EventRecorder::Take();

            int output = UNTOUCHED_OUTPUT;
            SQLRETURN result = Call<ExecTask>(1, &output);
            if (POOL == road)
            {
                // On the pool the exception cannot reach the starting call; it comes out as the
                // result of the collecting call.
                EXPECT_EQ(SQL_STILL_EXECUTING, result);
                result = Collect(&output);
            }
            EXPECT_EQ(SQL_ERROR, result);
            EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement.m_diagManager));
            const DiagTestDoubles::ReadRecord record =
                DiagTestDoubles::ReadRec(m_statement.m_diagManager, 1);
            EXPECT_EQ(row.m_sqlState, record.m_sqlState);
            EXPECT_EQ(row.m_message, record.m_message);

            // The list is compared as a whole and in order. On the POOL road one start and
            // possibly many polls still give just these two events, so a poll reports nothing of
            // its own.
            const std::vector<std::pair<int, intptr_t>> expected = {
                { EventHandlerHelper::STATEMENT_FUNCTION_START, statementObject },
                { EventHandlerHelper::FUNCTION_END, SQL_API_SQLEXECDIRECT },
            };
            EXPECT_EQ(expected, EventRecorder::Take());
            // Neither a task nor a mark may survive the exception, since the next row uses the
            // same statement and would meet it.
            CriticalSectionLock lock(m_statement.GetCondition());
            EXPECT_EQ(nullptr, m_statement.GetTask());
            EXPECT_FALSE(m_statement.IsOperationExecutingSynchronously());
        }
    }
}

TEST_F(DoTaskTest, RefusedTaskStartEndsAsGeneralErrorWithTheTaskDestroyed)
{
    EnableAsync();
    // The refusal's text becomes the argument of GenErr1. As nothing is left pending, the starting
    // call itself returns SQL_ERROR and there is nothing to collect.
    m_statement.m_refuseTaskStart = true;
    int output = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_ERROR, Call<ExecTask>(1, &output));
    EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement.m_diagManager));
    EXPECT_EQ("en-US:GenErr1(Too many async statements.)", MessageOf(m_statement.m_diagManager));
    EXPECT_EQ(0, ExecTask::s_live.load());
    // The work never began, so the untouched counter tells a refused start from a task that ran
    // and failed.
    EXPECT_EQ(0, m_statement.m_workCalls.load());
    CriticalSectionLock lock(m_statement.GetCondition());
    EXPECT_EQ(nullptr, m_statement.GetTask());
}

TEST_F(DoTaskTest, NullHandleIsInvalidWithoutRecords)
{
    // Without a handle there is nowhere to post a record. The earlier record on the statement
    // stays the only one, and no start or end event is reported either.
    m_statement.PostEarlierRecord();
    WorkParameters parameters = { 1, nullptr };
    EXPECT_EQ(SQL_INVALID_HANDLE, DoTask<ExecTask>("SQLTest", nullptr, parameters));
    EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement.m_diagManager));
    EXPECT_TRUE(EventRecorder::Take().empty());
}

// A second synchronous call on the handle waits for the first, also when the
// first one throws.
TEST_F(DoTaskTest, SynchronousCallsOnOneHandleAreSerialised)
{
    for (WorkFailure failure : { FAILS_NOT, THROWS_RUNTIME_ERROR })
    {
        SCOPED_TRACE(failure);
        ThreadTestUtils::Latch entered;
        ThreadTestUtils::Latch latch;
        m_statement.m_workCalls = 0;
        // m_entered tells the test that the first call is inside the work, and m_latch keeps it
        // there.
        m_statement.m_entered = &entered;
        m_statement.m_latch = &latch;
        m_statement.m_failure = failure;

        int firstOutput = UNTOUCHED_OUTPUT;
        SQLRETURN firstResult = SQL_SUCCESS;
        std::thread first([&] { firstResult = Call<ExecTask>(2, &firstOutput); });
        // The second thread may start only once the first call occupies the handle; otherwise
        // either call could come first.
        entered.Wait();

        ThreadTestUtils::Latch secondDone;
        int secondOutput = UNTOUCHED_OUTPUT;
        SQLRETURN secondResult = SQL_ERROR;
        std::thread second([&] {
            secondResult = Call<FetchTask>(3, &secondOutput);
            secondDone.Open();
        });
        // Time alone shows only that the second call has not returned within 100 ms. The work
        // count of 1 adds that it has not entered the work.
        EXPECT_FALSE(secondDone.WaitFor(std::chrono::milliseconds(100)));
        EXPECT_EQ(1, m_statement.m_workCalls.load());

        // Reset while the second call still waits, so that only the first one fails. This relies
        // on the work reading m_failure before it blocks on the latch, as the first call is still
        // expected to end with SQL_ERROR in the throwing round.
        m_statement.m_failure = FAILS_NOT;
        latch.Open();
        first.join();
        second.join();
        EXPECT_EQ(2, m_statement.m_workCalls.load());
        EXPECT_EQ((FAILS_NOT == failure) ? SQL_SUCCESS : SQL_ERROR, firstResult);
        EXPECT_EQ(SQL_SUCCESS, secondResult);
        EXPECT_EQ(6, secondOutput);
        // Both latches are locals of this round, so the statement must not keep pointers to them.
        m_statement.m_entered = nullptr;
        m_statement.m_latch = nullptr;
    }
}

namespace
{
    // A fresh folder of the process's own: another run of this program, in
    // this build or another, may capture at the same time.
    std::string MakeCaptureFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer. Its
        // result points into pattern and is copied into the returned string before pattern goes
        // away.
        std::string pattern = testing::TempDir() + "vireo-do-task-XXXXXX";
        const char* made = mkdtemp(&pattern[0]);
        EXPECT_NE(nullptr, made) << pattern;
        return (nullptr != made) ? made : std::string();
    }

    // The process's standard error sent to a file while it lives, so that a
    // test can wait for a trace line that another thread writes.
    class StderrToFile
    {
    public:
        StderrToFile() : m_folder(MakeCaptureFolder()), m_path(m_folder + "/trace.txt")
        {
            // Text still buffered is flushed first, so that it reaches the old destination and not
            // the file.
            fflush(stderr);
            m_saved = dup(STDERR_FILENO);
            FILE* file = fopen(m_path.c_str(), "w");
            // After dup2 the standard error descriptor refers to the open file by itself, so the
            // FILE can be closed right away.
            dup2(fileno(file), STDERR_FILENO);
            fclose(file);
        }

        // Undoes the constructor in order: flush while the descriptor still leads to the file, put
        // the old one back, then delete the file before the folder, because rmdir removes only an
        // empty folder.
        ~StderrToFile()
        {
            fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            remove(m_path.c_str());
            rmdir(m_folder.c_str());
        }

        bool WaitForText(const std::string& in_text) const
        {
            // Opens and reads the whole file anew on each try, since another thread may still be
            // writing to it. Gives up after 10000 tries, at least 10 seconds.
            for (int attempt = 0; attempt < 10000; ++attempt)
            {
                fflush(stderr);
                std::ifstream file(m_path);
                std::stringstream content;
                content << file.rdbuf();
                if (std::string::npos != content.str().find(in_text))
                {
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return false;
        }

    private:
        // Has to stay declared before m_path, which is built from it; members are initialised in
        // the order of their declaration.
        std::string m_folder;
        std::string m_path;
        int m_saved;
    };
}

TEST_F(DoTaskTest, WaitingSynchronousCallTracesItsWait)
{
    ThreadTestUtils::Latch entered;
    ThreadTestUtils::Latch latch;
    m_statement.m_workCalls = 0;
    m_statement.m_entered = &entered;
    m_statement.m_latch = &latch;
    m_statement.m_failure = FAILS_NOT;

    int firstOutput = UNTOUCHED_OUTPUT;
    int secondOutput = UNTOUCHED_OUTPUT;
    bool traced = false;
    {
        // Lives in an inner scope together with the threads. They are joined before the capture
        // ends, so what they trace goes into the file.
        StderrToFile capture;
        Vireo::vireo_trace_mode = 2;
        std::thread first([&] { Call<ExecTask>(2, &firstOutput); });
        entered.Wait();
        std::thread second([&] { Call<FetchTask>(3, &secondOutput); });
        // The latch stays closed until the line appears. Opened sooner, it could let the first
        // call finish before the second one had any reason to wait.
        traced = capture.WaitForText("Waiting for synchronous operation to finish...");
        Vireo::vireo_trace_mode = 0;
        latch.Open();
        first.join();
        second.join();
    }
    EXPECT_TRUE(traced);
    EXPECT_EQ(2, m_statement.m_workCalls.load());
    EXPECT_EQ(6, secondOutput);
    m_statement.m_entered = nullptr;
    m_statement.m_latch = nullptr;
}

TEST_F(DoTaskTest, ReleaseCheckSeesOnlyAnUnfinishedTask)
{
    EnableAsync();
    ThreadTestUtils::Latch latch;
    m_statement.m_latch = &latch;
    int output = UNTOUCHED_OUTPUT;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<ExecTask>(1, &output));
    {
        // The task state is read under the statement's lock, as the pool thread changes it.
        CriticalSectionLock lock(m_statement.GetCondition());
        EXPECT_TRUE(m_statement.IsTaskRunning());
    }
    latch.Open();
    // The lock is taken anew in each round, which leaves the pool thread a chance to finish the
    // task in between.
    for (;;)
    {
        CriticalSectionLock lock(m_statement.GetCondition());
        if (!m_statement.IsTaskRunning())
        {
            // Finished but not collected: removed with one notification.
            EXPECT_NE(nullptr, m_statement.GetTask());
            m_statement.RemoveFinishedTask();
            break;
        }
    }
    EXPECT_EQ(1, m_statement.m_tasksFinished.load());
    EXPECT_EQ(0, ExecTask::s_live.load());
}

// A flag raised before the call is still raised after it and one raised
// inside is dropped; with no flag at entry the guard leaves everything alone.
TEST_F(DoTaskTest, FloatingPointGuardActsOnlyWhenAFlagIsRaisedAtEntry)
{
    // Makes the work raise FE_OVERFLOW, the flag that the two halves below follow.
    m_statement.m_raiseOverflow = true;
    int output = UNTOUCHED_OUTPUT;

    std::feclearexcept(FE_ALL_EXCEPT);
    // With division by zero raised at entry, the guard clears it, the call raises overflow, and
    // the guard's end brings back division by zero alone.
    std::feraiseexcept(FE_DIVBYZERO);
    {
        FPExceptionDisabler guard;
        EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
        EXPECT_EQ(SQL_SUCCESS, Call<ExecTask>(1, &output));
    }
    EXPECT_NE(0, std::fetestexcept(FE_DIVBYZERO));
    EXPECT_EQ(0, std::fetestexcept(FE_OVERFLOW));

    // Nothing is raised at entry this time, so the overflow from inside is still there after the
    // guard has gone.
    std::feclearexcept(FE_ALL_EXCEPT);
    {
        FPExceptionDisabler guard;
        EXPECT_EQ(SQL_SUCCESS, Call<ExecTask>(1, &output));
    }
    EXPECT_NE(0, std::fetestexcept(FE_OVERFLOW));
    // The flags belong to the thread and would still be raised when the next test starts.
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Whatever unit a flag lives in (on x86-64 glibc raises invalid and division
// by zero through SSE, the others through the x87 unit) and whatever the call
// changes, the caller gets back its own flags and rounding, and the call runs
// with none raised and nothing trapping.
TEST_F(DoTaskTest, FloatingPointGuardGivesBackTheCallersFlagsAndRounding)
{
    struct Case
    {
        const char* name;
        int atEntry;
        int raisedInside;
        int roundingInside;
    };
    const Case cases[] = {
        {"inexact kept, overflow dropped", FE_INEXACT, FE_OVERFLOW, FE_TONEAREST},
        {"division kept, invalid and inexact dropped", FE_DIVBYZERO, FE_INVALID | FE_INEXACT, FE_TONEAREST},
        {"both units at entry", FE_DIVBYZERO | FE_UNDERFLOW, FE_INVALID | FE_OVERFLOW, FE_TONEAREST},
        {"rounding changed inside", FE_INEXACT, 0, FE_TOWARDZERO},
        {"SSE flag, rounding changed inside", FE_DIVBYZERO, 0, FE_TOWARDZERO},
        {"SSE flag, nothing changed inside", FE_INVALID, 0, FE_UPWARD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        // Upward is not the default rounding, so a guard that merely went back to the default
        // would be caught.
        ASSERT_EQ(0, std::fesetround(FE_UPWARD));
        std::feraiseexcept(c.atEntry);
        {
            FPExceptionDisabler guard;
            EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
            EXPECT_EQ(0, fegetexcept());
            std::feraiseexcept(c.raisedInside);
            std::fesetround(c.roundingInside);
        }
        // Compares the complete set of flags: with division by zero at entry and invalid plus
        // inexact inside, only division by zero may remain.
        EXPECT_EQ(c.atEntry, std::fetestexcept(FE_ALL_EXCEPT));
        EXPECT_EQ(FE_UPWARD, std::fegetround());
    }
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// A caller that traps an exception and has a flag raised: the call runs with
// nothing trapping and no flag raised (a raise inside would otherwise kill the
// process), and the caller gets back its trap and its flag.
TEST_F(DoTaskTest, FloatingPointGuardHoldsTheTrapsOfACallerThatTraps)
{
    struct Case
    {
        const char* name;
        int trapped;
        int atEntry;
        int raisedInside;
    };
    // In each row the flag at entry differs from the trapped exception. Inside the guard the
    // trapped one is raised as well, which is harmless only while the trap is held.
    const Case cases[] = {
        {"SSE trap, SSE flag", FE_DIVBYZERO, FE_INVALID, FE_DIVBYZERO},
        {"SSE trap, x87 flag", FE_INVALID, FE_INEXACT, FE_INVALID | FE_OVERFLOW},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(c.atEntry);
        ASSERT_NE(-1, feenableexcept(c.trapped));
        {
            FPExceptionDisabler guard;
            EXPECT_EQ(0, fegetexcept());
            EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
            std::feraiseexcept(c.raisedInside);
        }
        // Traps and flags are read into locals and the traps switched off before the checks, so
        // that gtest's own code does not run with a trap enabled.
        const int traps = fegetexcept();
        const int flags = std::fetestexcept(FE_ALL_EXCEPT);
        fedisableexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(c.trapped, traps);
        EXPECT_EQ(c.atEntry, flags);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST_F(DoTaskTest, DescriptorLookupWritesTheEntranceRecordForAnUnknownHandle)
{
    // The trace mode is global: it is raised for this one lookup and set back to 0 before the
    // checks.
    Vireo::vireo_trace_mode = 4;
    testing::internal::CaptureStderr();
    Descriptor* const descriptor = GetHandleObject<Descriptor>(nullptr, "SQLGetDescField");
    const std::string trace = testing::internal::GetCapturedStderr();
    Vireo::vireo_trace_mode = 0;
    EXPECT_EQ(nullptr, descriptor);
    EXPECT_NE(std::string::npos, trace.find("SQLGetDescField:419\tunused")) << trace;
}
