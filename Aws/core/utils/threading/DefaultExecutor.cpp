#include <aws/core/utils/threading/Executor.h>

#include <system_error>

namespace Aws
{
namespace Utils
{
namespace Threading
{
    DefaultExecutor::~DefaultExecutor()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            threads.swap(m_threads);
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
    }

    bool DefaultExecutor::SubmitToThread(std::function<void()>&& in_task)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        try
        {
            m_threads.emplace_back(std::move(in_task));
        }
        catch (const std::system_error&)
        {
            return false;
        }
        return true;
    }
}
}
}
