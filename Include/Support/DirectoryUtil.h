#ifndef VIREO_SUPPORT_DIRECTORYUTIL_H
#define VIREO_SUPPORT_DIRECTORYUTIL_H

#include <string>
#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Where the driver library lies, and path helpers of the platform.
    class DirectoryUtil
    {
    public:
        // The full path of the shared object holding this code; null while
        // the loader gives no path with a "/" (asked again on each call).
        static const vireo_wstring& GetBinaryPath();

        // Its directory, with a trailing "/".
        static const vireo_wstring& GetDirectoryPath();

        // Its file name.
        static const vireo_wstring& GetDriverLibFileName();

        // Asks the loader for the file of this code and stores it, once.
        static void ReadDriverLibDirPathAndLibFileName();

        // A path with a "/" becomes the full path, its directory (with the
        // "/") and its file name; a path without "/" changes nothing.
        static void ExtractDriverLibDirPathAndLibFileName(const vireo_wstring& in_path);

        // False for an empty path; otherwise whether it does not start with
        // '/'.
        static bool IsPathRelative(const vireo_wstring& in_path);
        static bool IsPathRelative(const std::string& in_path);
    };

    // No symbolic call stack on this platform.
    class CallStack
    {
    public:
        // out_callstack must be empty; it stays empty.
        static void Generate(std::vector<std::string>& out_callstack);
    };
}
}

#endif
