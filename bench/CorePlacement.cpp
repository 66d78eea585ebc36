#include "CorePlacement.h"

#include <dirent.h>

#include <cstdlib>

namespace VireoBench
{
    bool CorePlacement::Read()
    {
        CPU_ZERO(&m_given);
        CPU_ZERO(&m_client);
        CPU_ZERO(&m_servers);
        if (0 != sched_getaffinity(0, sizeof(m_given), &m_given))
        {
            return false;
        }
        const bool isShared = (CPU_COUNT(&m_given) <= CLIENT_CORES);
        int clientCores = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        {
            if (!CPU_ISSET(cpu, &m_given))
            {
                continue;
            }
            if (isShared)
            {
                CPU_SET(cpu, &m_client);
                CPU_SET(cpu, &m_servers);
            }
            else if (clientCores < CLIENT_CORES)
            {
                CPU_SET(cpu, &m_client);
                ++clientCores;
            }
            else
            {
                CPU_SET(cpu, &m_servers);
            }
        }
        return true;
    }

    bool CorePlacement::IsShared() const
    {
        return CPU_EQUAL(&m_client, &m_servers);
    }

    std::string CorePlacement::SharedNote() const
    {
        return "The servers share the client's cores: the " + std::to_string(CPU_COUNT(&m_given)) +
               " this program was given (" + Text(m_given) + ") leave none beside the client's own " +
               std::to_string(CLIENT_CORES) + ".";
    }

    std::string CorePlacement::Text(const cpu_set_t& in_cores)
    {
        std::string text;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        {
            if (!CPU_ISSET(cpu, &in_cores))
            {
                continue;
            }
            int last = cpu;
            while ((last + 1 < CPU_SETSIZE) && CPU_ISSET(last + 1, &in_cores))
            {
                ++last;
            }
            text += (text.empty() ? "" : ",") + std::to_string(cpu) +
                    ((last > cpu) ? "-" + std::to_string(last) : std::string());
            cpu = last;
        }
        return text;
    }

    void CorePlacement::Place(pid_t in_process, const cpu_set_t& in_cores)
    {
        if (in_process <= 0)
        {
            return;
        }
        const std::string tasks = "/proc/" + std::to_string(in_process) + "/task";
        if (DIR* dir = opendir(tasks.c_str()))
        {
            while (const dirent* entry = readdir(dir))
            {
                const pid_t task = static_cast<pid_t>(std::atoi(entry->d_name));
                if (task > 0)
                {
                    sched_setaffinity(task, sizeof(in_cores), &in_cores);
                }
            }
            closedir(dir);
        }
    }
}
