#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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
    // poll's step), LOAD_STRETCH times the CPU time the process, and the
    // peer process it waits on (the emulator) if any, and of the children it
    // waited for, used meanwhile, and the time their threads waited for a
    // core that other programs held (RunDelay): a margin that load cannot
    // eat, and no larger than the work and the machine make it. An upper
    // bound of wall time alone fails on a busy machine.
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
            m_ownDelays = TaskDelays("self");
            m_peerDelays = (m_peer > 0) ? TaskDelays(std::to_string(m_peer)) : Delays();
            m_endedDelay = EndedThreadsDelay().load();
        }

        std::chrono::steady_clock::duration Elapsed() const { return std::chrono::steady_clock::now() - m_wall; }

        // Wall seconds since the start.
        double Seconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

        // CPU seconds of the process (and the peer) since the start.
        double Cpu() const { return CpuSeconds() - m_cpu; }

        // Seconds the threads of the process (and of the peer) spent ready
        // to run while no core was free for them, since the start: the
        // scheduler's run delay of each (/proc/<pid>/task/<tid>/schedstat),
        // of the threads that ended meanwhile those that told it
        // (NoteThreadEnd). 0 where the kernel keeps no such count.
        double RunDelay() const
        {
            const std::int64_t ended = EndedThreadsDelay().load() - m_endedDelay;
            const std::int64_t peer = (m_peer > 0) ? DelaySince(std::to_string(m_peer), m_peerDelays) : 0;
            return static_cast<double>(DelaySince("self", m_ownDelays) + peer + ended) / 1e9;
        }

        // The most Seconds() may be for a wait that ends at its bound, where
        // in_boundAndSlack is the bound and the wait's own slack.
        double Allowed(double in_boundAndSlack) const
        {
            return in_boundAndSlack + LOAD_STRETCH * Cpu() + RunDelay();
        }

        // The same for Elapsed().
        std::chrono::steady_clock::duration Allowed(std::chrono::steady_clock::duration in_boundAndSlack) const
        {
            return in_boundAndSlack + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(LOAD_STRETCH * Cpu() + RunDelay()));
        }

        // A thread of the process that does a timed wait's work and ends
        // before the wait is judged (a guarded call's runner) calls this
        // last, so that its run delay still counts.
        static void NoteThreadEnd()
        {
            const std::int64_t delay = ReadDelay("/proc/thread-self/schedstat");
            if (0 < delay)
            {
                EndedThreadsDelay() += delay;
            }
        }

    private:
        using Delays = std::map<long, std::int64_t>;

        static std::atomic<std::int64_t>& EndedThreadsDelay()
        {
            static std::atomic<std::int64_t> s_delay{ 0 };
            return s_delay;
        }

        // The second field of a schedstat file, in nanoseconds; -1 when it
        // cannot be read.
        static std::int64_t ReadDelay(const std::string& in_path)
        {
            std::ifstream file(in_path);
            long long running = 0;
            long long waiting = -1;
            file >> running >> waiting;
            return file ? static_cast<std::int64_t>(waiting) : -1;
        }

        // The run delay of every thread of the process in_process ("self",
        // or a number).
        static Delays TaskDelays(const std::string& in_process)
        {
            Delays delays;
            const std::string tasks = "/proc/" + in_process + "/task";
            if (DIR* dir = opendir(tasks.c_str()))
            {
                while (const dirent* entry = readdir(dir))
                {
                    const long task = std::atol(entry->d_name);
                    const std::int64_t delay =
                        (0 < task) ? ReadDelay(tasks + "/" + entry->d_name + "/schedstat") : -1;
                    if (0 <= delay)
                    {
                        delays[task] = delay;
                    }
                }
                closedir(dir);
            }
            return delays;
        }

        // The run delay in_process's threads added since in_start; a thread
        // that began meanwhile counts from 0.
        static std::int64_t DelaySince(const std::string& in_process, const Delays& in_start)
        {
            std::int64_t added = 0;
            for (const auto& task : TaskDelays(in_process))
            {
                const auto start = in_start.find(task.first);
                const std::int64_t since = task.second - ((in_start.end() == start) ? 0 : start->second);
                added += (0 < since) ? since : 0;
            }
            return added;
        }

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
        Delays m_ownDelays;
        Delays m_peerDelays;
        std::int64_t m_endedDelay = 0;
    };
}
