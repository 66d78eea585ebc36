#ifndef VIREO_TESTS_PROCESSFOLDER_H
#define VIREO_TESTS_PROCESSFOLDER_H

// The folder of one process of the differential check, under TMPDIR: the
// driver registered in its odbcinst.ini, an empty odbc.ini, and a vireo.ini
// whose log and swap folders lie inside it, named to the driver manager and
// the driver through the environment before the first handle. Everything in
// it goes when it is removed.

#include <string>
#include <utility>
#include <vector>

namespace Differential
{
    class ProcessFolder
    {
    public:
        ProcessFolder();

        ~ProcessFolder();

        ProcessFolder(const ProcessFolder&) = delete;
        ProcessFolder& operator=(const ProcessFolder&) = delete;

        // Makes the folder and its files, with the driver-wide settings
        // added to vireo.ini, and sets the variables. Returns the failure,
        // empty when there is none.
        std::string Create(const std::string& in_driverLibrary,
                           const std::vector<std::pair<std::string, std::string>>& in_settings);

        // Removes the folder with everything in it.
        void Remove();

        // Where "LogPath" points.
        std::string GetLogPath() const;

    private:
        std::string m_path;
    };
}

#endif
