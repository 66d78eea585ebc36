#include "RUR/IDriver.h"

namespace Vireo
{
namespace RUR
{
    IDriver::IDriver() : m_isDriverUnloading(false)
    {
    }

    IDriver::~IDriver()
    {
    }

    Support::ThreadEventHandler IDriver::GetEventHandler()
    {
        return nullptr;
    }

    bool IDriver::IsDriverUnloading()
    {
        return m_isDriverUnloading.load(std::memory_order_acquire);
    }

    void IDriver::SetDriverUnloadingFlag()
    {
        m_isDriverUnloading.store(true, std::memory_order_release);
    }
}
}
