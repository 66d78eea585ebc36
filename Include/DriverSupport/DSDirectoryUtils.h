#ifndef VIREO_DRIVERSUPPORT_DSDIRECTORYUTILS_H
#define VIREO_DRIVERSUPPORT_DSDIRECTORYUTILS_H

#include <string>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // Where the loaded driver library lies. The loader is asked once, for the
    // file that holds the library's own code; when it names no path with a
    // "/" all three texts are null.
    class DSDirectoryUtils
    {
    public:
        // The folder, ending in "/".
        static const Support::vireo_wstring& GetDirectoryPath();
        static const Support::vireo_wstring& GetDirectoryPath(const unsigned int& in_unused);

        static const Support::vireo_wstring& GetDriverLibFileName();

        // Folder and file name together.
        static const Support::vireo_wstring& GetBinaryPath();
        static const Support::vireo_wstring& GetBinaryPath(const unsigned int& in_unused);

        // True for an absolute path without "../".
        static bool IsValidPath(const std::string& in_path);
    };
}
}

#endif
