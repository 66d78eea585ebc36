#pragma once

// Loopback ports for the listener tests: one held by the test, so that the
// listener cannot bind it, or one that was free a moment ago.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace IamTestSupport
{
    // A socket bound to a system-chosen loopback port, listening while it
    // lives; Port() is "" when that failed.
    class LoopbackPort
    {
    public:
        explicit LoopbackPort(bool in_listen = true) : m_descriptor(socket(AF_INET, SOCK_STREAM, 0))
        {
            sockaddr_in address;
            std::memset(&address, 0, sizeof(address));
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            if ((0 == bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address))) &&
                (!in_listen || (0 == listen(m_descriptor, 1))) &&
                (0 == getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length)))
            {
                m_port = std::to_string(ntohs(address.sin_port));
            }
        }

        ~LoopbackPort()
        {
            close(m_descriptor);
        }

        const std::string& Port() const { return m_port; }

        // A port that was free a moment ago.
        static std::string Free()
        {
            return LoopbackPort(false).Port();
        }

    private:
        LoopbackPort(const LoopbackPort&) = delete;
        LoopbackPort& operator=(const LoopbackPort&) = delete;

        int m_descriptor;
        std::string m_port;
    };
}
