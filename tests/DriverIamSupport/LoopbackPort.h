#pragma once

// Loopback ports for the listener tests: one held by the test, so that the
// listener cannot bind it, or one that was free a moment ago.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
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

        // A port that was free a moment ago. Where there is room, one below
        // the range the system takes the ports of port-0 binds and of
        // outgoing connections from (ip_local_port_range), so that no other
        // program's socket is given it before the caller binds it: a busy
        // machine churns through that range.
        static std::string Free()
        {
            int first = 0;
            int last = 0;
            std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first >> last;
            if (first - 1 > LOWEST_CHOSEN_PORT)
            {
                std::mt19937 random(std::random_device{}());
                std::uniform_int_distribution<int> ports(LOWEST_CHOSEN_PORT, first - 1);
                for (int attempt = 0; attempt < CHOSEN_PORT_ATTEMPTS; ++attempt)
                {
                    const int port = ports(random);
                    if (IsFree(port))
                    {
                        return std::to_string(port);
                    }
                }
            }
            return LoopbackPort(false).Port();
        }

    private:
        // Above the ports of well-known services.
        static constexpr int LOWEST_CHOSEN_PORT = 10000;
        static constexpr int CHOSEN_PORT_ATTEMPTS = 64;

        static bool IsFree(int in_port)
        {
            const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address;
            std::memset(&address, 0, sizeof(address));
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(in_port));
            const bool isFree = (0 <= descriptor) &&
                                (0 == bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
            if (0 <= descriptor)
            {
                close(descriptor);
            }
            return isFree;
        }

        LoopbackPort(const LoopbackPort&) = delete;
        LoopbackPort& operator=(const LoopbackPort&) = delete;

        int m_descriptor;
        std::string m_port;
    };
}
