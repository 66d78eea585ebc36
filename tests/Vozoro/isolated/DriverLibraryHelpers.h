#ifndef VIREO_TESTS_VOZORO_DRIVERLIBRARYHELPERS_H
#define VIREO_TESTS_VOZORO_DRIVERLIBRARYHELPERS_H

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

// For the programs that load the driver library through unixODBC; the library
// lies beside them (VIREO_TESSERA_DRIVER names it).
namespace DriverLibraryHelpers
{
    inline std::string DriverPath()
    {
        char self[PATH_MAX] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        std::string path(self, (length > 0) ? static_cast<size_t>(length) : 0);
        return path.substr(0, path.rfind('/') + 1) + VIREO_TESSERA_DRIVER;
    }

    // The names in the folder, hidden ones left out.
    inline std::vector<std::string> FilesIn(const std::string& in_folder)
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(in_folder.c_str()))
        {
            // readdir64: the 32-bit readdir fails on file systems with 64-bit inode numbers.
            while (const dirent64* entry = readdir64(dir))
            {
                if ('.' != entry->d_name[0])
                {
                    names.push_back(entry->d_name);
                }
            }
            closedir(dir);
        }
        return names;
    }
}

#endif
