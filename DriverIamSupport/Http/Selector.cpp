#include "DriverIamSupport/Selector.h"

#include <stdexcept>

#include "DriverIamSupport/IAMConstants.h"
#include "Support/ILogger.h"

using Vireo::DriverIamSupport::IAM_LOG_COMPONENT;

namespace
{
    constexpr const char* SELECTOR_CLASS = "Selector";
}

Selector::Selector(Vireo::Support::ILogger* in_logger) : m_logger(in_logger), m_highestDescriptor(0)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SELECTOR_CLASS, "Selector");
    FD_ZERO(&m_readSet);
}

void Selector::Register(std::int32_t in_descriptor)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SELECTOR_CLASS, "Register");
    if (-1 == in_descriptor)
    {
        return;
    }
    // FD_SET past the set's end writes outside it.
    if ((in_descriptor < 0) || (in_descriptor >= FD_SETSIZE))
    {
        throw std::runtime_error("The listening descriptor " + std::to_string(in_descriptor) +
                                 " cannot be waited on.");
    }
    FD_SET(in_descriptor, &m_readSet);
    if (in_descriptor > m_highestDescriptor)
    {
        m_highestDescriptor = in_descriptor;
    }
}

void Selector::Unregister(std::int32_t in_descriptor)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SELECTOR_CLASS, "Unregister");
    if ((in_descriptor >= 0) && (in_descriptor < FD_SETSIZE))
    {
        FD_CLR(in_descriptor, &m_readSet);
    }
}

bool Selector::Select(struct timeval* in_timeout)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SELECTOR_CLASS, "Select");
    fd_set ready = m_readSet;
    if (select(m_highestDescriptor + 1, &ready, nullptr, nullptr, in_timeout) <= 0)
    {
        return false;
    }
    for (std::int32_t descriptor = 0; descriptor <= m_highestDescriptor; ++descriptor)
    {
        if (FD_ISSET(descriptor, &ready))
        {
            return true;
        }
    }
    return false;
}
