#ifndef VIREO_TESTS_FRAMETESTDOUBLES_H
#define VIREO_TESTS_FRAMETESTDOUBLES_H

#include <stdint.h>

#include <atomic>
#include <cfenv>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/DoTask.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCTask.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "Support/AutoThreadEventHandler.h"
#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ThreadTestUtils.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}
}

namespace FrameTestDoubles
{
    using Vireo::Support::vireo_wstring;

    // What a double's work does when it runs.
    enum WorkFailure
    {
        FAILS_NOT,
        THROWS_ERROR_EXCEPTION,
        THROWS_BAD_ALLOC,
        THROWS_RUNTIME_ERROR
    };

    // A statement handle object: its work for the two test task classes
    // blocks on a latch when one is set, and records the thread it ran on.
    class FakeStatement : public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        FakeStatement() : m_diagManager(m_messageSource)
        {
            for (const char* key : { "GenErr1", "MemAllocErr", "FuncSeqErr", "TestError",
                                     "SetAsyncEnabNotSupported", "Earlier" })
            {
                m_messageSource.m_nativeCodes[key] = 1;
            }
        }

        ~FakeStatement() override
        {
            // As the real statement does: a remaining task is removed with
            // its notification.
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            if (nullptr != GetTask())
            {
                SetTask(nullptr);
            }
        }

        Vireo::Support::ILogger* GetLog() const override
        {
            return nullptr;
        }

        void OnTaskStarted() override
        {
            ++m_tasksStarted;
            if (m_refuseTaskStart)
            {
                throw std::overflow_error("Too many async statements.");
            }
        }

        void OnTaskFinished() override
        {
            ++m_tasksFinished;
        }

        // The work of both task classes: input times two into the output.
        SQLRETURN Work(int in_input, int* out_output)
        {
            ++m_workCalls;
            m_workThread = pthread_self();
            // Read before the latch: a test may change it for the next call.
            const WorkFailure failure = m_failure;
            if (nullptr != m_entered)
            {
                m_entered->Open();
            }
            if (nullptr != m_latch)
            {
                m_latch->Wait();
            }
            if (m_raiseOverflow)
            {
                std::feraiseexcept(FE_OVERFLOW);
            }
            switch (failure)
            {
                case THROWS_ERROR_EXCEPTION:
                    throw Vireo::Support::ErrorException(Vireo::Support::DIAG_INVALID_ATTR_VAL,
                                                         Vireo::Support::ODBC_ERROR,
                                                         L"TestError", -1, -1);
                case THROWS_BAD_ALLOC:
                    throw std::bad_alloc();
                case THROWS_RUNTIME_ERROR:
                    throw std::runtime_error("boom");
                case FAILS_NOT:
                    break;
            }
            *out_output = 2 * in_input;
            return m_result;
        }

        // A handle whose diagnostics hold one record, to see it replaced.
        void PostEarlierRecord()
        {
            m_diagManager.PostError(Vireo::Support::DIAG_GENERAL_ERROR, Vireo::Support::ODBC_ERROR,
                                    vireo_wstring(L"Earlier"), -1, -1);
        }

        DiagTestDoubles::RenderingMessageSource m_messageSource;
        DiagTestDoubles::TestDiagManager m_diagManager;

        ThreadTestUtils::Latch* m_latch = nullptr;
        ThreadTestUtils::Latch* m_entered = nullptr;
        WorkFailure m_failure = FAILS_NOT;
        bool m_raiseOverflow = false;
        bool m_refuseTaskStart = false;
        SQLRETURN m_result = SQL_SUCCESS;

        std::atomic<int> m_workCalls{ 0 };
        std::atomic<int> m_tasksStarted{ 0 };
        std::atomic<int> m_tasksFinished{ 0 };
        pthread_t m_workThread = pthread_t();
    };

    // The arguments of both test exports: an input and an output buffer.
    struct WorkParameters
    {
        int m_input;
        int* m_output;
    };

    // A task class over the statement double; outputs land in the buffers of
    // the call that collects the task.
    template <Vireo::ODBC::ODBCTaskKind KIND>
    class WorkTask : public Vireo::ODBC::ODBCTask<FakeStatement, WorkTask<KIND>>
    {
    public:
        static const Vireo::ODBC::ODBCTaskKind TASK_KIND = KIND;
        typedef WorkParameters TaskParameters;

        WorkTask(FakeStatement& in_handle, const TaskParameters& in_parameters) :
            Vireo::ODBC::ODBCTask<FakeStatement, WorkTask<KIND>>(in_handle),
            m_parameters(in_parameters),
            m_output(0)
        {
            m_parameters.m_output = &m_output;
            ++s_live;
        }

        ~WorkTask() override
        {
            --s_live;
        }

        static SQLRETURN DoSynchronously(FakeStatement& in_handle,
                                         const TaskParameters& in_parameters)
        {
            return in_handle.Work(in_parameters.m_input, in_parameters.m_output);
        }

        SQLRETURN GetResults(TaskParameters& io_parameters)
        {
            const SQLRETURN result =
                Vireo::ODBC::ODBCTask<FakeStatement, WorkTask<KIND>>::GetResults(io_parameters);
            *io_parameters.m_output = m_output;
            return result;
        }

        TaskParameters m_parameters;
        int m_output;

        static std::atomic<int> s_live;
    };

    template <Vireo::ODBC::ODBCTaskKind KIND>
    std::atomic<int> WorkTask<KIND>::s_live(0);

    // An asynchronous-capable function and one that never runs on the pool.
    typedef WorkTask<Vireo::ODBC::TASK_SQL_EXEC_DIRECT> ExecTask;
    typedef WorkTask<Vireo::ODBC::TASK_SQL_FETCH> FetchTask;
    typedef WorkTask<Vireo::ODBC::TASK_SQL_PREPARE> PrepareTask;

    // The event callback's calls from the call frame, in order. The pool's
    // threads report their start and end through the same callback whenever
    // the pool grows, which depends on what ran before and on how soon a
    // thread went idle: those events are not the frame's and are left out.
    class EventRecorder
    {
    public:
        static void Record(Vireo::Support::ThreadEventID in_code, void* in_argument)
        {
            if ((Vireo::Support::THREAD_EVENT_STARTED == in_code) ||
                (Vireo::Support::THREAD_EVENT_FINISHED == in_code))
            {
                return;
            }
            std::lock_guard<std::mutex> lock(s_mutex);
            s_events.emplace_back(static_cast<int>(in_code),
                                  static_cast<intptr_t>(reinterpret_cast<uintptr_t>(in_argument)));
        }

        static std::vector<std::pair<int, intptr_t>> Take()
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            std::vector<std::pair<int, intptr_t>> events;
            events.swap(s_events);
            return events;
        }

    private:
        static inline std::mutex s_mutex;
        static inline std::vector<std::pair<int, intptr_t>> s_events;
    };

    // The address the statement double reports as its RUR statement.
    inline Vireo::RUR::IStatement* RURStatementOf(FakeStatement& in_statement)
    {
        return reinterpret_cast<Vireo::RUR::IStatement*>(&in_statement.m_workCalls);
    }
}

namespace Vireo
{
namespace ODBC
{
    // With handle validation off a handle is its object's address.
    template <>
    struct HandleObjectTraits<FrameTestDoubles::FakeStatement>
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid statement handle.";

        static void BeforeLookup(const char*)
        {
        }

        static FrameTestDoubles::FakeStatement* Lookup(void* in_handle)
        {
            return static_cast<FrameTestDoubles::FakeStatement*>(in_handle);
        }

        static DiagManager* GetDiagManager(FrameTestDoubles::FakeStatement& in_statement)
        {
            return &in_statement.m_diagManager;
        }

        static void StartFunction(EventHandlerHelper& io_helper,
                                  FrameTestDoubles::FakeStatement& in_statement)
        {
            io_helper.StartStatementFunction(FrameTestDoubles::RURStatementOf(in_statement));
        }
    };
}
}

#endif
