/*
 * Resolves the loopback address and a port into the address list a TCP listener can bind to, and
 * owns that list from constructor to destructor.
 */
#include "DriverIamSupport/AddrInformation.h"

#include <sys/socket.h>

#include <cstring>
#include <stdexcept>

#include "DriverIamSupport/IAMConstants.h"
#include "Support/ILogger.h"

using Vireo::DriverIamSupport::IAM_LOG_COMPONENT;

namespace
{
    constexpr const char* ADDR_CLASS = "AddrInformation";
    // The listener is reachable from this machine only.
    constexpr const char* LOOPBACK_ADDRESS = "127.0.0.1";
}

AddrInformation::AddrInformation(Vireo::Support::ILogger* in_logger, const std::string& in_port) :
    m_logger(in_logger),
    m_addresses(nullptr)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADDR_CLASS, "AddrInformation");
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_flags = AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    if ((0 != getaddrinfo(LOOPBACK_ADDRESS, in_port.c_str(), &hints, &m_addresses)) || (nullptr == m_addresses))
    {
        // A constructor that throws gets no destructor call, so nothing may be left owned here.
        m_addresses = nullptr;
        throw std::runtime_error("Unable to get address information.");
    }
}

AddrInformation::~AddrInformation()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADDR_CLASS, "~AddrInformation");
    // The list came from getaddrinfo, so only freeaddrinfo may release it; the whole chain goes in
    // one call.
    if (nullptr != m_addresses)
    {
        freeaddrinfo(m_addresses);
    }
}
