#ifndef VIREO_TESTS_LOADEDMODULE_H
#define VIREO_TESTS_LOADEDMODULE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace VireoTest
{
    // The path of the file mapped at in_address, read from the process's own
    // memory map rather than from the loader the code under test asks: the
    // test library for the library's code, the program for its own; "" when
    // no file is mapped there.
    inline std::string PathOfFileHolding(const void* in_address)
    {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(in_address);
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
        {
            std::istringstream fields(line);
            std::string range;
            std::string permissions;
            std::string offset;
            std::string device;
            std::string inode;
            std::string path;
            fields >> range >> permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            const std::string::size_type dash = range.find('-');
            const std::uintptr_t start =
                static_cast<std::uintptr_t>(std::strtoull(range.substr(0, dash).c_str(), nullptr, 16));
            const std::uintptr_t end =
                static_cast<std::uintptr_t>(std::strtoull(range.substr(dash + 1).c_str(), nullptr, 16));
            if ((start <= address) && (address < end))
            {
                return path;
            }
        }
        return std::string();
    }

    // The file name alone of the file mapped at in_address.
    inline std::string NameOfFileHolding(const void* in_address)
    {
        const std::string path = PathOfFileHolding(in_address);
        return path.substr(path.rfind('/') + 1);
    }

    // The same name as a regular expression that matches it alone: a file
    // name's only special character is its dot.
    inline std::string NameOfFileHoldingAsRegex(const void* in_address)
    {
        std::string name = NameOfFileHolding(in_address);
        for (std::string::size_type dot = name.find('.'); std::string::npos != dot;
             dot = name.find('.', dot + 2))
        {
            name.insert(dot, "\\");
        }
        return name;
    }
}

#endif
