#ifndef VIREO_SUPPORT_DIRECTORYUTIL_H
#define VIREO_SUPPORT_DIRECTORYUTIL_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Directory helpers of the platform.
    class DirectoryUtil
    {
    public:
        // False for an empty path; otherwise whether it does not start with
        // '/'.
        static bool IsPathRelative(const vireo_wstring& in_path);
    };
}
}

#endif
