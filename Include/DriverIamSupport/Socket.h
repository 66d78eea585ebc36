#ifndef VIREO_DRIVERIAMSUPPORT_SOCKET_H
#define VIREO_DRIVERIAMSUPPORT_SOCKET_H

#include <netdb.h>

#include <cstdint>
#include <string>

namespace Vireo
{
namespace Support
{
    class ILogger;
}
}

class Selector;

// One TCP descriptor of the redirect listener: the listening one or an
// accepted one. Owns its descriptor and closes it on destruction.
class Socket
{
public:
    Socket(Vireo::Support::ILogger* in_logger, std::int32_t in_backlog, std::int32_t in_descriptor = -1);

    Socket(Socket&& io_other) noexcept;

    ~Socket();

    // Binds a non-blocking listening socket on the loopback address at
    // in_port ("0": a port the system chooses). Raises std::runtime_error
    // naming the step that failed; the socket is then closed.
    void PrepareListenSocket(const std::string& in_port);

    // The next pending connection; its descriptor is -1 when accept failed.
    Socket Accept() const;

    // Gathers what arrives within about one second, at most in_capacity - 1
    // bytes. Returns the bytes received when any, else the last recv result.
    // in_flags is not used.
    std::int32_t Receive(char* out_buffer, std::int32_t in_capacity, std::int32_t in_flags) const;

    // Sends until everything went out or a send returns 0 or less.
    std::int32_t Send(const char* in_data, std::int32_t in_length, std::int32_t in_flags) const;

    // False when already closed or when close fails.
    bool Close();

    bool SetReusable();
    bool Bind(const struct addrinfo& in_address);
    bool SetNonBlocking();
    bool Listen();

    // The port the descriptor is bound to; raises std::runtime_error when it
    // cannot be read.
    std::int32_t GetListenPort() const;

    void Register(Selector& io_selector) const;

    std::int32_t GetDescriptor() const { return m_descriptor; }

private:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket& operator=(Socket&&) = delete;

    Vireo::Support::ILogger* m_logger;
    std::int32_t m_backlog;
    std::int32_t m_descriptor;
};

#endif
