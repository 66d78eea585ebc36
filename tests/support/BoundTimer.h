#pragma once

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace VireoTest
{
    // Times a wait for a bound (a time-out, a deadline, a cancel) and says
    // how long it may take. The wait itself is sleep, which load hardly
    // stretches; the work around it (loading, handshakes, building and
    // unwinding the call) is CPU time, which a machine loaded to twice its
    // cores stretches to twice its length or more. So the wall time it may
    // take is the bound, the wait's own slack (libcurl's progress ticks, a
    // poll's step) and LOAD_STRETCH times the CPU time the process, and the
    // peer process it waits on (the emulator) if any, and of the children it
    // waited for, used meanwhile: a
    // margin that load cannot eat, and no larger than the work makes it. An
    // upper bound of wall time alone fails on a busy machine.
    class BoundTimer
    {
    public:
        // A machine loaded to twice its cores gives a thread half a core or
        // more; once more for the scheduler's wake-ups and the caches.
        static constexpr double LOAD_STRETCH = 3.0;

        // in_peer: a process whose CPU time counts too; 0 for none.
        explicit BoundTimer(pid_t in_peer = 0) : m_peer(in_peer) { Restart(); }

        void Restart()
        {
            m_wall = std::chrono::steady_clock::now();
            m_cpu = CpuSeconds();
        }

        std::chrono::steady_clock::duration Elapsed() const { return std::chrono::steady_clock::now() - m_wall; }

        // Wall seconds since the start.
        double Seconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

        // CPU seconds of the process (and the peer) since the start.
        double Cpu() const { return CpuSeconds() - m_cpu; }

        // The most Seconds() may be for a wait that ends at its bound, where
        // in_boundAndSlack is the bound and the wait's own slack.
        double Allowed(double in_boundAndSlack) const { return in_boundAndSlack + LOAD_STRETCH * Cpu(); }

        // The same for Elapsed().
        std::chrono::steady_clock::duration Allowed(std::chrono::steady_clock::duration in_boundAndSlack) const
        {
            return in_boundAndSlack + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(LOAD_STRETCH * Cpu()));
        }

    private:
        double CpuSeconds() const
        {
            timespec own = {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
            // The programs it started and has waited for (a browser's
            // launcher, a helper) worked on its behalf.
            rusage children = {};
            getrusage(RUSAGE_CHILDREN, &children);
            return static_cast<double>(own.tv_sec) + static_cast<double>(own.tv_nsec) / 1e9 +
                   Seconds(children.ru_utime) + Seconds(children.ru_stime) + PeerSeconds();
        }

        static double Seconds(const timeval& in_time)
        {
            return static_cast<double>(in_time.tv_sec) + static_cast<double>(in_time.tv_usec) / 1e6;
        }

        // The peer's user and system time from /proc, in clock ticks; 0 when
        // it cannot be read.
        double PeerSeconds() const
        {
            if (m_peer <= 0)
            {
                return 0;
            }
            std::ifstream file("/proc/" + std::to_string(m_peer) + "/stat");
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The name in parentheses may hold blanks; the fields count from
            // after it: state is field 3, utime 14 and stime 15.
            const std::string::size_type end = text.rfind(')');
            if (std::string::npos == end)
            {
                return 0;
            }
            std::istringstream fields(text.substr(end + 1));
            std::string skipped;
            for (int field = 3; field < 14; ++field)
            {
                fields >> skipped;
            }
            unsigned long long user = 0;
            unsigned long long system = 0;
            fields >> user >> system;
            return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }

        const pid_t m_peer;
        std::chrono::steady_clock::time_point m_wall;
        double m_cpu = 0;
    };
}
