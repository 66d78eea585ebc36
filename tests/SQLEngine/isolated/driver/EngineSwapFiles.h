#ifndef VIREO_TESTS_ENGINESWAPFILES_H
#define VIREO_TESTS_ENGINESWAPFILES_H

// The swap files the driver holds open, read from the process's descriptor
// table: the engine deletes each file as soon as it opens it, so only the
// descriptor shows it.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"

namespace EngineDriverTests
{
    // The GROUP BY that spills over the swap test's table; the product
    // driver's test sends the same text.
    constexpr const char* SPILLING_GROUP_BY = "SELECT id, MAX(name) FROM swap_t GROUP BY id";

    struct OpenSwapFile
    {
        std::string m_target;
        mode_t m_mode = 0;
        std::string m_bytes;
    };

    // The process's open files below the swap folder, with what they hold now.
    inline std::vector<OpenSwapFile> OpenSwapFiles()
    {
        std::vector<OpenSwapFile> files;
        // The links name the folder without symbolic links.
        char real[PATH_MAX] = {};
        if (nullptr == realpath(EngineDriverFolder::SwapFolder().c_str(), real))
        {
            ADD_FAILURE() << "no swap folder";
            return files;
        }
        const std::string folder = std::string(real) + "/";
        DIR* descriptors = opendir("/proc/self/fd");
        if (nullptr == descriptors)
        {
            ADD_FAILURE() << "no /proc/self/fd";
            return files;
        }
        // The 64-bit forms: on i386 the plain ones fail on file systems with
        // 64-bit inode numbers.
        while (const dirent64* entry = readdir64(descriptors))
        {
            const std::string link = std::string("/proc/self/fd/") + entry->d_name;
            char target[PATH_MAX] = {};
            const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
            if ((length <= 0) || (0 != std::string(target, length).compare(0, folder.size(), folder)))
            {
                continue;
            }
            OpenSwapFile file;
            file.m_target.assign(target, length);
            struct stat64 status = {};
            if (0 == stat64(link.c_str(), &status))
            {
                file.m_mode = status.st_mode & 07777;
            }
            const int reading = open(link.c_str(), O_RDONLY);
            if (reading >= 0)
            {
                char buffer[65536];
                ssize_t got;
                while ((got = read(reading, buffer, sizeof(buffer))) > 0)
                {
                    file.m_bytes.append(buffer, static_cast<size_t>(got));
                }
                close(reading);
            }
            files.push_back(file);
        }
        closedir(descriptors);
        return files;
    }

}

#endif
