#include "Support/step_at.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "vireotools.h"

namespace
{
    // The longest message, its NUL included.
    const size_t STEP_MESSAGE_SIZE = 999;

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

    if (!SendAll(io_handle->sock, message, prefixLength + locationLength + 1) ||
        !ReceiveGoAhead(io_handle->sock))
    {
        close(io_handle->sock);
        io_handle->sock = -1;
    }
}
