#include "RUR/RURDriverSingleton.h"

#include <atomic>

#include "RUR/IDriver.h"
#include "Support/ILogger.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        std::atomic<IDriver*> s_driver(nullptr);
    }

    IDriver* RURDriverSingleton::GetRURDriver()
    {
        return s_driver.load(std::memory_order_acquire);
    }

    void RURDriverSingleton::SetInstance(IDriver* in_driver, unsigned int /* in_instanceId */)
    {
        IDriver* previous = s_driver.exchange(in_driver, std::memory_order_acq_rel);
        if (previous == in_driver)
        {
            return;
        }
        if (nullptr != previous)
        {
            Support::ILogger::UnregisterGlobalLoggerSink(*previous->GetDriverLog());
        }
        if (nullptr != in_driver)
        {
            Support::ILogger::RegisterGlobalLoggerSink(*in_driver->GetDriverLog());
        }
    }
}
}
