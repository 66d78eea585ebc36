/*
 * Takes CPU, wall and memory readings from getrusage, the steady clock and /proc, and converts
 * them to nanoseconds or bytes. The methods keep no state of their own; only ResetPeak changes
 * something, namely the kernel's peak that PeakBytes reads later.
 */
#include "ProcessMeter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace VireoBench
{
    namespace
    {
        std::int64_t Nanos(const timeval& in_time)
        {
            return static_cast<std::int64_t>(in_time.tv_sec) * 1000000000LL +
                   static_cast<std::int64_t>(in_time.tv_usec) * 1000LL;
        }

        // A "Vm...:   1234 kB" line of /proc/self/status, in bytes.
        std::int64_t StatusKiloBytes(const char* in_key)
        {
            // in_key includes the colon. The number parser skips the blanks and stops before "kB",
            // so 1234 kB gives 1,263,616; a missing line or file gives 0.
            std::ifstream status("/proc/self/status");
            std::string line;
            const std::size_t keyLength = std::strlen(in_key);
            while (std::getline(status, line))
            {
                if (0 == line.compare(0, keyLength, in_key))
                {
                    return std::stoll(line.substr(keyLength)) * 1024;
                }
            }
            return 0;
        }
    }

    std::int64_t ProcessMeter::CpuNanos()
    {
        rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        return Nanos(usage.ru_utime) + Nanos(usage.ru_stime);
    }

    // The steady clock has an arbitrary origin, so only the difference of two readings means
    // anything.
    std::int64_t ProcessMeter::WallNanos()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::int64_t ProcessMeter::ResidentBytes()
    {
        // statm is one short line, cheap enough to read once per rowset.
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (nullptr == statm)
        {
            return 0;
        }
        long long size = 0;
        long long resident = 0;
        const int read = std::fscanf(statm, "%lld %lld", &size, &resident);
        std::fclose(statm);
        // The second field counts pages: 2500 pages of 4096 bytes are 10,240,000 bytes.
        return (2 == read) ? resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE)) : 0;
    }

    bool ProcessMeter::ResetPeak()
    {
        std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
        if (nullptr == refs)
        {
            return false;
        }
        const bool written = (1 == std::fwrite("5", 1, 1, refs));
        // The byte sits in the stdio buffer until fclose, so a refusal by the kernel shows in the
        // result of fclose and not in that of fwrite.
        return (0 == std::fclose(refs)) && written;
    }

    std::int64_t ProcessMeter::PeakBytes() { return StatusKiloBytes("VmHWM:"); }

    std::int64_t ProcessMeter::CpuNanosOf(pid_t in_pid)
    {
        std::ifstream file("/proc/" + std::to_string(in_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The command name may hold blanks and parentheses: fields count from the last ')'.
        const std::size_t close = text.rfind(')');
        if (std::string::npos == close)
        {
            return -1;
        }
        // Skips the parenthesis and the blank after it, so the first field extracted is the state.
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long long user = -1;
        long long system = -1;
        // Field 3 (state) is the first here; utime and stime are fields 14 and 15.
        for (int number = 3; number <= 15 && (fields >> field); ++number)
        {
            if (14 == number)
            {
                user = std::stoll(field);
            }
            else if (15 == number)
            {
                system = std::stoll(field);
            }
        }
        if (user < 0 || system < 0)
        {
            return -1;
        }
        // Times come in clock ticks: at 100 per second a tick is 10,000,000 ns, so 150 user and 50
        // system ticks give 2 seconds.
        return (user + system) * (1000000000LL / sysconf(_SC_CLK_TCK));
    }
}
