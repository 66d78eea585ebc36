#ifndef VIREO_QIX_VIREOTOOLS_H
#define VIREO_QIX_VIREOTOOLS_H

// Bounded wrappers over the C library: every copy states the size of its
// destination, and a copy that does not fit ends the process instead of
// overrunning memory.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "Support/VireoTypes.h"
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

    int vireo_vfprintf(FILE* io_stream, const char* in_format, va_list in_args)
        __attribute__((format(printf, 2, 0)));

    int vireo_fprintf(FILE* io_stream, const char* in_format, ...)
        __attribute__((format(printf, 2, 3)));

    // Opens with large-file support; the stream (null on failure, errno set)
    // is stored through out_file and returned.
    FILE* vireo_fopen(FILE** out_file, const char* in_path, const char* in_mode);

    // The value in place in the environment (null when unset) and, when
    // out_length is given, its length (0 when unset). The value is not
    // copied: a later change of the variable may invalidate it.
    char* vireo_getenv(char** out_value, vireo_uint32* out_length, const char* in_name);

    // A private heap copy of the value, released with free; null when the
    // variable is unset or the copy cannot be made (ENOMEM).
    char* vireo_getenv(const char* in_name);

    // Appends in_src with its NUL and returns where it was copied (the old
    // end). Null, with nothing written, when the string in out_dest already
    // overruns in_destSize. A source that does not fit ends the process.
    char* vireo_strcat(char* out_dest, size_t in_destSize, const char* in_src);

    // Copies in_src with its NUL; one that does not fit ends the process.
    char* vireo_strcpy(char* out_dest, size_t in_destSize, const char* in_src);

    // Copies exactly in_count bytes without adding a NUL; a count that is
    // negative as a signed 32-bit value means the whole source with its NUL.
    // A count that does not fit ends the process.
    char* vireo_strncpy(char* out_dest, size_t in_destSize, const char* in_src,
                        vireo_uint32 in_count);

    // The system's text for an error number.
    std::string vireo_strerror(int in_errno);
}

#endif
