#ifndef VIREO_QIX_VIREOTOOLS_H
#define VIREO_QIX_VIREOTOOLS_H

// Bounded wrappers over the C library: every copy states the size of its
// destination, and a copy that does not fit ends the process instead of
// overrunning memory.

#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "vireotrace.h"

namespace Vireo
{
    // Copies in_sizeToCopy bytes; the ranges must not overlap.
    inline void vireo_memcpy(void* out_dest, size_t in_destSize, const void* in_src,
                             size_t in_sizeToCopy)
    {
        if (__builtin_expect(in_destSize < in_sizeToCopy, 0))
        {
            VIREO_TABORT("in_destSize = %zu < %zu = in_size_toCopy", in_destSize, in_sizeToCopy);
        }
        memcpy(out_dest, in_src, in_sizeToCopy);
    }

    // The bounded copy under the name the string helpers use.
    inline void bytecopy(void* out_dest, size_t in_destSize, const void* in_src,
                         size_t in_sizeToCopy)
    {
        vireo_memcpy(out_dest, in_destSize, in_src, in_sizeToCopy);
    }

    // The bounded copy for ranges that may overlap.
    inline void vireo_memmove(void* out_dest, size_t in_destSize, const void* in_src,
                              size_t in_sizeToCopy)
    {
        if (__builtin_expect(!out_dest || !in_src || (in_destSize < in_sizeToCopy), 0))
        {
            VIREO_TABORT("out_dest=%p in_src=%p in_sizeToCopy=%zu in_destSize=%zu", out_dest,
                         in_src, in_sizeToCopy, in_destSize);
        }
        memmove(out_dest, in_src, in_sizeToCopy);
    }

    // The number of characters the formatted text needs, without its NUL;
    // negative when the C library fails.
    int vireo_vscprintf(const char* in_format, va_list in_args)
        __attribute__((format(printf, 1, 0)));

    // Formats at most in_maxCount characters and a NUL into out_dest and
    // returns the count written. -1 when the text was cut or the C library
    // failed; errno is left as the library left it, so a cut text is -1 with
    // errno untouched. A limit not below the size is -1 with EINVAL.
    int vireo_vsnprintf(char* out_dest, size_t in_destSize, size_t in_maxCount,
                        const char* in_format, va_list in_args)
        __attribute__((format(printf, 4, 0)));

    // vireo_vsnprintf with room for in_destSize - 1 characters.
    int vireo_sprintf(char* out_dest, size_t in_destSize, const char* in_format, ...)
        __attribute__((format(printf, 3, 4)));
}

#endif
