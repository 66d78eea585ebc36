/*
 * Makes a temporary folder with ini files and points the process's environment at them, then
 * deletes the folder again. Create stores the path as soon as the folder exists, so Remove, which
 * the destructor calls, also clears up after a Create that failed later on.
 */
#include "ProcessFolder.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace Differential
{
    namespace
    {
        int RemoveEntry(const char* in_path, const struct stat*, int, struct FTW*)
        {
            // Deletes a file or an empty directory. A result other than 0 makes nftw stop, so one
            // entry that can't be deleted ends the walk.
            return remove(in_path);
        }

        bool WriteText(const std::string& in_path, const std::string& in_text)
        {
            std::ofstream file(in_path.c_str(), std::ios::binary);
            file << in_text;
            // The flush brings a write error to light before the answer; a file that didn't open
            // fails here too.
            return static_cast<bool>(file.flush());
        }
    }

    ProcessFolder::ProcessFolder()
    {
    }

    ProcessFolder::~ProcessFolder()
    {
        Remove();
    }

    std::string ProcessFolder::Create(const std::string& in_driverLibrary,
                                      const std::vector<std::pair<std::string, std::string>>& in_settings)
    {
        const char* temporary = getenv("TMPDIR");
        // An empty TMPDIR counts as unset.
        std::string pattern = std::string(((nullptr != temporary) && ('\0' != *temporary)) ? temporary : "/tmp") +
                              "/vireo-differential-XXXXXX";
        // Replaces the X's in place, so the pattern holds the folder's real name afterwards.
        if (nullptr == mkdtemp(&pattern[0]))
        {
            return "no folder from " + pattern;
        }
        m_path = pattern;
        const std::string swap = m_path + "/swap";
        const std::string log = GetLogPath();
        if ((0 != mkdir(swap.c_str(), 0700)) || (0 != mkdir(log.c_str(), 0700)))
        {
            return "no swap or log folder in " + m_path;
        }
        std::string settings = "[Driver]\nLogPath=" + log + "\nSWAPFILEPATH=" + swap + "\n";
        for (const auto& setting : in_settings)
        {
            settings += setting.first + "=" + setting.second + "\n";
        }
        // Threading 0, so that the driver manager lets a cancel through.
        if (!WriteText(m_path + "/odbcinst.ini",
                       "[VireoEngineTestDriver]\nDescription=Engine test driver\nDriver=" + in_driverLibrary +
                           "\nThreading=0\n") ||
            !WriteText(m_path + "/odbc.ini", "") || !WriteText(m_path + "/vireo.ini", settings))
        {
            return "no ini files in " + m_path;
        }
        // The last argument replaces values the process inherited. ODBCINSTINI is a name within
        // ODBCSYSINI, ODBCINI a full path.
        if ((0 != setenv("ODBCSYSINI", m_path.c_str(), 1)) || (0 != setenv("ODBCINSTINI", "odbcinst.ini", 1)) ||
            (0 != setenv("ODBCINI", (m_path + "/odbc.ini").c_str(), 1)) ||
            (0 != setenv("VIREOINI", (m_path + "/vireo.ini").c_str(), 1)) ||
            (0 != setenv("VIREO_APP_ANSI_ENCODING", "UTF-8", 1)))
        {
            return "no environment";
        }
        return std::string();
    }

    void ProcessFolder::Remove()
    {
        if (!m_path.empty())
        {
            // Depth first, without following links out of the folder.
            nftw(m_path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
            // Makes a second call do nothing.
            m_path.clear();
        }
    }

    std::string ProcessFolder::GetLogPath() const
    {
        // Has a meaning only between Create and Remove.
        return m_path + "/log";
    }
}
