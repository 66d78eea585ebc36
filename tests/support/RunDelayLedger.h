#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VireoTest
{
    // What the program and the processes it works with (an emulator it
    // started, a fake server) spent, over all their threads: their CPU time,
    // and the time their threads were ready to run while no core was free
    // for them (the scheduler's run delay). BoundTimer allows a wait what
    // these grew by meanwhile.
    //
    // The kernel keeps a thread's run delay (/proc/<pid>/task/<tid>/schedstat)
    // only while the thread lives, and no process-wide sum of it, while the
    // driver's threads and the emulator's (one per connection) come and go
    // by the hundred within a call. So while some timer holds it, the ledger
    // reads every thread's count each SAMPLE_PERIOD and keeps what a thread
    // had when last seen once it has ended: what is lost is a thread's last
    // period, and the CPU time it spent unseen still counts (the process's
    // clock holds every thread's, ended ones' too). Process-wide: one per
    // program, never destroyed, as timers end in static destructors too.
    class RunDelayLedger
    {
    public:
        static constexpr std::chrono::milliseconds SAMPLE_PERIOD{ 10 };

        // Nanoseconds since a process was first watched; each only grows.
        struct Totals
        {
            // CPU time of every thread, those that ended included.
            std::int64_t m_cpu = 0;
            // Run delay of the threads seen.
            std::int64_t m_delay = 0;
        };

        static RunDelayLedger& Get()
        {
            static RunDelayLedger* const s_ledger = new RunDelayLedger();
            return *s_ledger;
        }

        // The program's own threads, and those of every process it watches:
        // sampled now.
        Totals Now()
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            SampleAll();
            Totals totals;
            for (const Process& process : m_processes)
            {
                totals.m_cpu += process.m_cpu;
                totals.m_delay += process.m_endedDelay;
                for (const auto& thread : process.m_threads)
                {
                    totals.m_delay += thread.second.m_delay;
                }
            }
            return totals;
        }

        // A process the program started to work for it, whose threads count
        // beside the program's own until it ends. Watching it twice counts it
        // once.
        void Watch(pid_t in_pid)
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const std::uint64_t started = StartTime(in_pid);
            const bool known = std::any_of(m_processes.begin(), m_processes.end(), [&](const Process& in_process) {
                return (in_process.m_pid == in_pid) && (in_process.m_started == started);
            });
            if ((0 < in_pid) && (0 != started) && !known)
            {
                Process process;
                process.m_pid = in_pid;
                process.m_started = started;
                Sample(process);
                m_processes.push_back(process);
            }
        }

        // A thread that ends before the wait it worked for is judged (a
        // guarded call's runner) calls this last: its run delay then counts
        // to its end, where the periodic reads may miss its last period.
        void NoteThreadEnd()
        {
            Thread now;
            if (!ReadSchedstat("/proc/thread-self/schedstat", now))
            {
                return;
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            Thread& known = m_processes.front().m_threads[static_cast<long>(syscall(SYS_gettid))];
            if (known.m_cpu <= now.m_cpu)
            {
                now.m_round = known.m_round;
                known = now;
            }
        }

        // The periodic reads run while a timer holds the ledger.
        void Hold()
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if ((0 == m_holders++) && !m_sampler.joinable())
            {
                m_sampler = std::thread([this] { SampleWhileHeld(); });
            }
            m_held.notify_one();
        }

        void Release()
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            --m_holders;
        }

    private:
        // The process's start, in clock ticks after boot.
        static constexpr std::size_t START_FIELD = 22;

        struct Thread
        {
            std::int64_t m_cpu = 0;
            std::int64_t m_delay = 0;
            std::uint64_t m_round = 0;
        };

        struct Process
        {
            // 0: the program itself.
            pid_t m_pid = 0;
            // Its start in clock ticks after boot: a pid the system hands out
            // again names another process.
            std::uint64_t m_started = 0;
            bool m_ended = false;
            std::int64_t m_cpu = 0;
            std::int64_t m_endedDelay = 0;
            std::map<long, Thread> m_threads;
        };

        RunDelayLedger() { m_processes.emplace_back(); }

        void SampleWhileHeld()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_samplerTask = static_cast<long>(syscall(SYS_gettid));
            for (;;)
            {
                m_held.wait(lock, [this] { return 0 < m_holders; });
                SampleAll();
                m_held.wait_for(lock, SAMPLE_PERIOD);
            }
        }

        void SampleAll()
        {
            for (Process& process : m_processes)
            {
                Sample(process);
            }
        }

        void Sample(Process& io_process)
        {
            if (io_process.m_ended)
            {
                return;
            }
            const std::string folder = (0 == io_process.m_pid) ? "/proc/self" : "/proc/" + std::to_string(io_process.m_pid);
            std::int64_t cpu = 0;
            if (0 == io_process.m_pid)
            {
                timespec own = {};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
                cpu = static_cast<std::int64_t>(own.tv_sec) * 1000000000 + own.tv_nsec;
            }
            else if (!PeerCpu(io_process, cpu))
            {
                // Ended, or its pid is another's: what it had stays. Out of
                // descriptors, say, it is read next time.
                io_process.m_ended = (ENOENT == errno) || (ESRCH == errno);
                return;
            }
            const std::uint64_t round = ++m_round;
            std::int64_t samplerCpu = 0;
            DIR* const tasks = opendir((folder + "/task").c_str());
            if (nullptr == tasks)
            {
                // Out of descriptors, say: no thread is known to have ended.
                return;
            }
            while (const dirent* const entry = readdir(tasks))
            {
                const long task = std::atol(entry->d_name);
                Thread now;
                if (task <= 0)
                {
                    continue;
                }
                const bool read = ReadSchedstat(folder + "/task/" + entry->d_name + "/schedstat", now);
                if ((0 == io_process.m_pid) && (m_samplerTask == task))
                {
                    // The ledger's own reads are no work of the program's.
                    samplerCpu = now.m_cpu;
                    continue;
                }
                // Listed, it lives, whether or not its figures could be read.
                Thread& known = io_process.m_threads[task];
                known.m_round = round;
                if (!read)
                {
                    continue;
                }
                if (now.m_cpu < known.m_cpu)
                {
                    // The id is another thread's now.
                    io_process.m_endedDelay += known.m_delay;
                }
                known.m_cpu = now.m_cpu;
                known.m_delay = now.m_delay;
            }
            closedir(tasks);
            io_process.m_cpu = std::max(io_process.m_cpu, cpu - samplerCpu);
            for (auto thread = io_process.m_threads.begin(); thread != io_process.m_threads.end();)
            {
                if (thread->second.m_round == round)
                {
                    ++thread;
                    continue;
                }
                io_process.m_endedDelay += thread->second.m_delay;
                thread = io_process.m_threads.erase(thread);
            }
        }

        // A peer's CPU time (its threads', those that ended included, and its
        // children's that it waited for) from /proc/<pid>/stat; false with
        // errno ENOENT when it ended or its pid names another process, with
        // another errno when the file could not be read.
        static bool PeerCpu(const Process& in_process, std::int64_t& out_cpu)
        {
            std::vector<unsigned long long> fields;
            if (!StatFields(in_process.m_pid, fields))
            {
                return false;
            }
            if ((fields.size() <= START_FIELD) || (fields[START_FIELD] != in_process.m_started))
            {
                errno = ENOENT;
                return false;
            }
            // utime, stime, cutime and cstime.
            const unsigned long long ticks = fields[14] + fields[15] + fields[16] + fields[17];
            out_cpu = static_cast<std::int64_t>(ticks * (1000000000ULL / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK))));
            return true;
        }

        static std::uint64_t StartTime(pid_t in_pid)
        {
            std::vector<unsigned long long> fields;
            return (StatFields(in_pid, fields) && (START_FIELD < fields.size())) ? fields[START_FIELD] : 0;
        }

        // The fields of /proc/<pid>/stat from the fourth on, at their number
        // in proc(5) (the first three, the pid, the name and the state, hold
        // 0); a zombie's too.
        static bool StatFields(pid_t in_pid, std::vector<unsigned long long>& out_fields)
        {
            char text[1024];
            const std::size_t length = ReadSmallFile("/proc/" + std::to_string(in_pid) + "/stat", text, sizeof(text));
            // The name in parentheses may hold blanks: the fourth field is
            // the second after it.
            const char* const name = static_cast<const char*>(memrchr(text, ')', length));
            const char* next = (nullptr == name) ? nullptr : std::strchr(name + 2, ' ');
            if (nullptr == next)
            {
                // Not read (errno says why), or not what proc(5) writes.
                errno = (0 == length) ? errno : EIO;
                return false;
            }
            out_fields.assign(4, 0);
            for (char* after = nullptr;; next = after)
            {
                const unsigned long long field = std::strtoull(next, &after, 10);
                if (after == next)
                {
                    break;
                }
                out_fields.push_back(field);
            }
            return true;
        }

        // A thread's CPU time and run delay, the first two numbers of its
        // schedstat, in nanoseconds.
        static bool ReadSchedstat(const std::string& in_path, Thread& out_thread)
        {
            char text[128];
            const std::size_t length = ReadSmallFile(in_path, text, sizeof(text));
            long long cpu = -1;
            long long delay = -1;
            if ((0 == length) || (2 != std::sscanf(text, "%lld %lld", &cpu, &delay)) || (cpu < 0) || (delay < 0))
            {
                return false;
            }
            out_thread.m_cpu = cpu;
            out_thread.m_delay = delay;
            return true;
        }

        // Reads up to in_size - 1 bytes, ending them with a zero; 0 when the
        // file cannot be read.
        static std::size_t ReadSmallFile(const std::string& in_path, char* out_text, std::size_t in_size)
        {
            const int descriptor = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0)
            {
                return 0;
            }
            const ssize_t length = read(descriptor, out_text, in_size - 1);
            const int error = errno;
            close(descriptor);
            errno = error;
            const std::size_t kept = (0 < length) ? static_cast<std::size_t>(length) : 0;
            out_text[kept] = '\0';
            return kept;
        }

        std::mutex m_mutex;
        std::condition_variable m_held;
        int m_holders = 0;
        long m_samplerTask = 0;
        std::uint64_t m_round = 0;
        std::vector<Process> m_processes;
        std::thread m_sampler;
    };
}
