#ifndef VIREO_TESTS_STEPTOOL_H
#define VIREO_TESTS_STEPTOOL_H

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Support/step_at.h"

namespace StepTest
{
    // The stepping tool's end of a socketpair, and a host-made STEP record
    // over the driver's end.
    class StepTool
    {
    public:
        explicit StepTool(const std::string& in_prefix) :
            m_record(offsetof(STEP, prefix) + in_prefix.size() + 1, '\0')
        {
            int fds[2] = { -1, -1 };
            m_ok = (0 == socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
            m_toolSocket = fds[1];
            Handle()->sock = fds[0];
            memcpy(&m_record[offsetof(STEP, prefix)], in_prefix.c_str(), in_prefix.size() + 1);
        }

        ~StepTool()
        {
            if (-1 != Handle()->sock)
            {
                close(Handle()->sock);
            }
            if (-1 != m_toolSocket)
            {
                close(m_toolSocket);
            }
        }

        bool IsOk() const
        {
            return m_ok;
        }

        STEP* Handle()
        {
            return reinterpret_cast<STEP*>(m_record.data());
        }

        // One message up to its NUL (included), "" after the driver closed its
        // end, "<timeout>" when nothing complete came within the time.
        std::string Read(int in_timeoutMs = 10000)
        {
            std::string message;
            for (;;)
            {
                pollfd p = { m_toolSocket, POLLIN, 0 };
                if (poll(&p, 1, in_timeoutMs) <= 0)
                {
                    return "<timeout>";
                }
                char c;
                const ssize_t n = recv(m_toolSocket, &c, 1, 0);
                if (n <= 0)
                {
                    return message;
                }
                message.push_back(c);
                if ('\0' == c)
                {
                    return message;
                }
            }
        }

        // True when nothing is waiting to be read.
        bool NothingSent()
        {
            pollfd p = { m_toolSocket, POLLIN, 0 };
            return 0 == poll(&p, 1, 50);
        }

        void Reply(char in_byte)
        {
            send(m_toolSocket, &in_byte, 1, MSG_NOSIGNAL);
        }

        // The tool goes away.
        void Close()
        {
            close(m_toolSocket);
            m_toolSocket = -1;
        }

    private:
        StepTool(const StepTool&) = delete;
        StepTool& operator=(const StepTool&) = delete;

        std::vector<char> m_record;
        int m_toolSocket = -1;
        bool m_ok = false;
    };

    inline std::string Message(const std::string& in_text)
    {
        return in_text + std::string(1, '\0');
    }
}

#endif
