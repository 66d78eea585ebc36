#include "DriverIamSupport/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "DriverIamSupport/AddrInformation.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/Selector.h"
#include "Support/ILogger.h"

using Vireo::DriverIamSupport::IAM_LOG_COMPONENT;

namespace
{
    constexpr const char* SOCKET_CLASS = "Socket";
    // One receive window, and the pause between empty reads within it.
    constexpr std::chrono::nanoseconds RECEIVE_WINDOW(999999999);
    constexpr long RECEIVE_PAUSE_NS = 200000000;

    void PauseBetweenReads()
    {
        struct timespec pause = { 0, RECEIVE_PAUSE_NS };
        struct timespec rest;
        while ((0 != nanosleep(&pause, &rest)) && (EINTR == errno))
        {
            pause = rest;
        }
    }
}

Socket::Socket(Vireo::Support::ILogger* in_logger, std::int32_t in_backlog, std::int32_t in_descriptor) :
    m_logger(in_logger),
    m_backlog(in_backlog),
    m_descriptor(in_descriptor)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Socket");
}

Socket::Socket(Socket&& io_other) noexcept :
    m_logger(io_other.m_logger),
    m_backlog(io_other.m_backlog),
    m_descriptor(io_other.m_descriptor)
{
    io_other.m_descriptor = -1;
}

Socket::~Socket()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "~Socket");
    Close();
}

void Socket::PrepareListenSocket(const std::string& in_port)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "PrepareListenSocket");
    const AddrInformation addresses(m_logger, in_port);
    // Why the last address could not be bound: the owner's message names it.
    int bindError = 0;
    for (const struct addrinfo* address = addresses.GetAddresses(); nullptr != address; address = address->ai_next)
    {
        // Close-on-exec: the browser the plug-in starts must not inherit the
        // port and keep it open after the listener has closed it.
        m_descriptor = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (-1 == m_descriptor)
        {
            continue;
        }
        if (!SetReusable())
        {
            Close();
            throw std::runtime_error("Unable to reuse the address.");
        }
        if (Bind(*address))
        {
            break;
        }
        bindError = errno;
        Close();
    }
    if (-1 == m_descriptor)
    {
        WARNING_LOG(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "PrepareListenSocket",
                    "Can not start listening on port: %s", in_port.c_str());
        throw std::runtime_error("Can not start listening on port: " + in_port +
                                 ((0 != bindError) ? std::string(" (") + std::strerror(bindError) + ")" : ""));
    }
    if (!SetNonBlocking())
    {
        Close();
        throw std::runtime_error("Unable to set socket to non-blocking mode.");
    }
    if (!Listen())
    {
        const int listenError = errno;
        Close();
        throw std::runtime_error("Can not start listening on port: " + in_port + " (" + std::strerror(listenError) +
                                 ")");
    }
}

Socket Socket::Accept() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Accept");
    return Socket(m_logger, m_backlog, accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

std::int32_t Socket::Receive(char* out_buffer, std::int32_t in_capacity, std::int32_t /* in_flags */) const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Receive");
    const auto start = std::chrono::steady_clock::now();
    std::int32_t received = 0;
    ssize_t result = 0;
    while ((std::chrono::steady_clock::now() - start) <= RECEIVE_WINDOW)
    {
        const std::int32_t room = in_capacity - received - 1;
        result = recv(m_descriptor, out_buffer + received, (room > 0) ? static_cast<size_t>(room) : 0u, 0);
        if (result > 0)
        {
            received += static_cast<std::int32_t>(result);
            continue;
        }
        PauseBetweenReads();
    }
    return (received > 0) ? received : static_cast<std::int32_t>(result);
}

std::int32_t Socket::Send(const char* in_data, std::int32_t in_length, std::int32_t in_flags) const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Send");
    std::int32_t sent = 0;
    ssize_t result = 0;
    while (sent < in_length)
    {
        // MSG_NOSIGNAL: a browser that already left must not end the process.
        result = send(m_descriptor, in_data + sent, static_cast<size_t>(in_length - sent), in_flags | MSG_NOSIGNAL);
        if (result <= 0)
        {
            break;
        }
        sent += static_cast<std::int32_t>(result);
    }
    return (sent > 0) ? sent : static_cast<std::int32_t>(result);
}

bool Socket::Close()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Close");
    if (-1 == m_descriptor)
    {
        return false;
    }
    const int result = close(m_descriptor);
    m_descriptor = -1;
    return 0 == result;
}

bool Socket::SetReusable()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "SetReusable");
    const int reuse = 1;
    return 0 == setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
}

bool Socket::Bind(const struct addrinfo& in_address)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Bind");
    return 0 == bind(m_descriptor, in_address.ai_addr, in_address.ai_addrlen);
}

bool Socket::SetNonBlocking()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "SetNonBlocking");
    const int flags = fcntl(m_descriptor, F_GETFL, 0);
    return (-1 != flags) && (-1 != fcntl(m_descriptor, F_SETFL, flags | O_NONBLOCK));
}

bool Socket::Listen()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Listen");
    return 0 == listen(m_descriptor, m_backlog);
}

std::int32_t Socket::GetListenPort() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "GetListenPort");
    struct sockaddr_storage address;
    socklen_t length = sizeof(address);
    std::memset(&address, 0, sizeof(address));
    if (0 != getsockname(m_descriptor, reinterpret_cast<struct sockaddr*>(&address), &length))
    {
        throw std::runtime_error("Unable to read the listening port.");
    }
    if (AF_INET6 == address.ss_family)
    {
        return ntohs(reinterpret_cast<const struct sockaddr_in6*>(&address)->sin6_port);
    }
    return ntohs(reinterpret_cast<const struct sockaddr_in*>(&address)->sin_port);
}

void Socket::Register(Selector& io_selector) const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SOCKET_CLASS, "Register");
    io_selector.Register(m_descriptor);
}
