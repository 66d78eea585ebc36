#include "Support/step_at.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sock.h"
#include "vireotools.h"
#include "vireotrace.h"

namespace
{
    // The longest message, its NUL included.
    const size_t STEP_MESSAGE_SIZE = 999;

    const int STEP_DEFAULT_PORT = 5305;
    // The go-ahead wait: a tool that never answers silences the handle
    // instead of blocking the thread for ever.
    const unsigned STEP_RECEIVE_TIMEOUT_MS = 60 * 1000;
    // The handle holds the prefix "@name:" and its NUL after the socket.
    const size_t STEP_RECORD_EXTRA = 10;
    const int STEP_TRACE_LEVEL = 2;

    std::atomic<unsigned> g_receiveTimeoutMs(STEP_RECEIVE_TIMEOUT_MS);

    // "localhost", 127.0.0.0/8 or ::1; the address to connect to, or null.
    const char* LoopbackAddress(const char* in_host)
    {
        if ((nullptr == in_host) || ('\0' == in_host[0]) || (0 == strcmp(in_host, "localhost")))
        {
            return "127.0.0.1";
        }
        in_addr v4;
        if ((1 == inet_pton(AF_INET, in_host, &v4)) &&
            (127 == (ntohl(v4.s_addr) >> 24)))
        {
            return in_host;
        }
        in6_addr v6;
        if ((1 == inet_pton(AF_INET6, in_host, &v6)) && IN6_IS_ADDR_LOOPBACK(&v6))
        {
            return in_host;
        }
        return nullptr;
    }

    // Splits "name[:host[:port]]" in place; false for a bad port.
    bool SplitSetting(char* io_value, const char** out_name, const char** out_host,
                      int* out_port)
    {
        *out_name = io_value;
        *out_host = nullptr;
        *out_port = STEP_DEFAULT_PORT;
        char* const hostStart = strchr(io_value, ':');
        if (nullptr == hostStart)
        {
            return true;
        }
        *hostStart = '\0';
        *out_host = hostStart + 1;
        char* const portStart = strchr(hostStart + 1, ':');
        if (nullptr == portStart)
        {
            return true;
        }
        *portStart = '\0';
        char* end = nullptr;
        errno = 0;
        const long port = strtol(portStart + 1, &end, 10);
        if ((0 != errno) || (end == portStart + 1) || ('\0' != *end) || (port < 0) ||
            (65535 < port))
        {
            return false;
        }
        if (0 != port)
        {
            *out_port = static_cast<int>(port);
        }
        return true;
    }

    void SetReceiveTimeout(int in_socket)
    {
        const unsigned ms = g_receiveTimeoutMs.load(std::memory_order_relaxed);
        timeval timeout;
        timeout.tv_sec = static_cast<time_t>(ms / 1000);
        timeout.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
        setsockopt(in_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }

    // Sends the whole message; false when the connection fails.
    bool SendAll(int in_socket, const char* in_message, size_t in_length)
    {
        while (in_length > 0)
        {
            // No SIGPIPE when the tool has gone: the failure closes this
            // connection only.
            const ssize_t sent = send(in_socket, in_message, in_length, MSG_NOSIGNAL);
            if (sent < 0)
            {
                if (EINTR == errno)
                {
                    continue;
                }
                return false;
            }
            if (0 == sent)
            {
                return false;
            }
            in_message += sent;
            in_length -= static_cast<size_t>(sent);
        }
        return true;
    }

    // Waits for the tool's answer; true for the go-ahead byte 0.
    bool ReceiveGoAhead(int in_socket)
    {
        char reply = 1;
        ssize_t received;
        do
        {
            received = recv(in_socket, &reply, 1, 0);
        } while ((received < 0) && (EINTR == errno));
        return (1 == received) && (0 == reply);
    }
}

extern "C" void step_set_receive_timeout_ms(unsigned in_milliseconds)
{
    g_receiveTimeoutMs.store(in_milliseconds, std::memory_order_relaxed);
}

extern "C" STEP* step_create(const char* in_name)
{
    char* setting = nullptr;
    vireo_uint32 settingLength = 0;
    Vireo::vireo_getenv(&setting, &settingLength, "STEP");
    if ((nullptr == setting) || (0 == settingLength))
    {
        return nullptr;
    }
    char value[STEP_MESSAGE_SIZE];
    if (STEP_MESSAGE_SIZE <= settingLength)
    {
        return nullptr;
    }
    memcpy(value, setting, settingLength + 1);

    const char* defaultName = nullptr;
    const char* host = nullptr;
    int port = STEP_DEFAULT_PORT;
    if (!SplitSetting(value, &defaultName, &host, &port))
    {
        return nullptr;
    }
    const char* const name =
        ((nullptr != in_name) && ('\0' != in_name[0])) ? in_name : defaultName;
    if ('\0' == name[0])
    {
        return nullptr;
    }
    const char* const address = LoopbackAddress(host);
    if (nullptr == address)
    {
        if (Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
        {
            Vireo::vireo_trace(STEP_TRACE_LEVEL, __func__, __FILE__, __LINE__,
                               "STEP host %s is not a loopback address: hook off", host);
        }
        return nullptr;
    }

    Vireo::sock_init();
    const int socket = Vireo::sock_connect(address, port, 0);
    if (-1 == socket)
    {
        Vireo::sock_exit();
        return nullptr;
    }
    const size_t nameLength = strlen(name);
    STEP* const handle = static_cast<STEP*>(malloc(nameLength + STEP_RECORD_EXTRA));
    if (nullptr == handle)
    {
        Vireo::sock_close(socket);
        Vireo::sock_exit();
        return nullptr;
    }
    SetReceiveTimeout(socket);
    handle->sock = socket;
    char* const prefix = reinterpret_cast<char*>(handle) + offsetof(STEP, prefix);
    snprintf(prefix, nameLength + STEP_RECORD_EXTRA - offsetof(STEP, prefix), "@%s:", name);
    return handle;
}

extern "C" void step_destroy(STEP* io_handle)
{
    if (nullptr == io_handle)
    {
        return;
    }
    if (-1 != io_handle->sock)
    {
        Vireo::sock_close(io_handle->sock);
    }
    free(io_handle);
    Vireo::sock_exit();
}

extern "C" void step_send(STEP* io_handle, const char* in_message)
{
    if ((nullptr == io_handle) || (-1 == io_handle->sock))
    {
        return;
    }
    if (!SendAll(io_handle->sock, in_message, strlen(in_message) + 1) ||
        !ReceiveGoAhead(io_handle->sock))
    {
        close(io_handle->sock);
        io_handle->sock = -1;
    }
}

extern "C" void step_at(STEP* io_handle, const char* in_location)
{
    if (!io_handle || (-1 == io_handle->sock))
    {
        return;
    }

    // The prefix runs on past the declared array, so read it through a plain
    // pointer into the host's record.
    const char* prefix = reinterpret_cast<const char*>(io_handle) + offsetof(STEP, prefix);
    const size_t prefixLength = strlen(prefix);
    const size_t locationLength = strlen(in_location);

    char message[STEP_MESSAGE_SIZE];
    Vireo::vireo_memcpy(message, sizeof(message), prefix, prefixLength);
    Vireo::vireo_memcpy(message + prefixLength, sizeof(message) - prefixLength, in_location,
                        locationLength + 1);

    step_send(io_handle, message);
}
