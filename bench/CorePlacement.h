#ifndef VIREO_BENCH_COREPLACEMENT_H
#define VIREO_BENCH_COREPLACEMENT_H

#include <sched.h>
#include <sys/types.h>

#include <string>

namespace VireoBench
{
    // Where the client and the servers it reads from (the emulator, the
    // peers' servers) run when the servers go to the free cores: all on the
    // cores the program was started with, the client on the first
    // CLIENT_CORES of them and the servers on the rest. With no more than
    // CLIENT_CORES given there is no rest: the servers share the client's
    // cores, and the placement says so (SharedNote). Nothing goes to a core
    // the caller did not give.
    class CorePlacement
    {
    public:
        // The application's thread and the driver's fetching thread.
        static constexpr int CLIENT_CORES = 2;

        // From the calling thread's affinity, the one the program was
        // started with; false when it cannot be read.
        bool Read();

        bool IsShared() const;

        const cpu_set_t& Given() const { return m_given; }
        const cpu_set_t& Client() const { return m_client; }
        const cpu_set_t& Servers() const { return m_servers; }

        // The line the program prints when the servers share the client's
        // cores.
        std::string SharedNote() const;

        // "0-1,4": the cores in ranges.
        static std::string Text(const cpu_set_t& in_cores);

        // Moves every thread of in_process onto in_cores; the threads it
        // starts later inherit them.
        static void Place(pid_t in_process, const cpu_set_t& in_cores);

    private:
        cpu_set_t m_given;
        cpu_set_t m_client;
        cpu_set_t m_servers;
    };
}

#endif
