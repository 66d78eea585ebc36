// The bounded formatting wrappers over the C library.

#include "vireotools.h"

#include <cerrno>
#include <cstdio>

namespace Vireo
{
    int vireo_vscprintf(const char* in_format, va_list in_args)
    {
        return vsnprintf(nullptr, 0, in_format, in_args);
    }

    int vireo_vsnprintf(char* out_dest, size_t in_destSize, size_t in_maxCount,
                        const char* in_format, va_list in_args)
    {
        if (in_maxCount >= in_destSize)
        {
            errno = EINVAL;
            return -1;
        }
        // The checked entry point, so the C library's format checks apply.
        const int result = __builtin___vsnprintf_chk(out_dest, in_maxCount + 1, 1, in_destSize,
                                                     in_format, in_args);
        if ((result < 0) || (static_cast<size_t>(result) > in_maxCount))
        {
            return -1;
        }
        return result;
    }

    int vireo_sprintf(char* out_dest, size_t in_destSize, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const int result = vireo_vsnprintf(out_dest, in_destSize, in_destSize - 1, in_format, args);
        va_end(args);
        return result;
    }
}
