#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Aws
{
namespace Utils
{
namespace Threading
{
    class Executor
    {
    public:
        virtual ~Executor() = default;

        // False when the task could not be started.
        bool Submit(std::function<void()>&& in_task) { return SubmitToThread(std::move(in_task)); }

    protected:
        virtual bool SubmitToThread(std::function<void()>&& in_task) = 0;
    };

    // Runs each task on a thread of its own; the destructor joins them all.
    class DefaultExecutor : public Executor
    {
    public:
        DefaultExecutor() = default;
        DefaultExecutor(const DefaultExecutor&) = delete;
        DefaultExecutor& operator=(const DefaultExecutor&) = delete;
        ~DefaultExecutor() override;

    protected:
        bool SubmitToThread(std::function<void()>&& in_task) override;

    private:
        std::mutex m_lock;
        std::vector<std::thread> m_threads;
    };
}
}
}
