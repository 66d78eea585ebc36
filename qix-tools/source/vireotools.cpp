// The bounded formatting wrappers over the C library.

#include "vireotools.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Vireo
{
    int vireo_vscprintf(const char* in_format, va_list in_args)
    {
        // With a null buffer of size 0, vsnprintf only measures: "%d" with 123 gives 3. The call
        // uses up in_args, so a caller that formats the same arguments afterwards needs a va_copy
        // made beforehand.
        return vsnprintf(nullptr, 0, in_format, in_args);
    }

    int vireo_vsnprintf(char* out_dest, size_t in_destSize, size_t in_maxCount,
                        const char* in_format, va_list in_args)
    {
        // The limit must stay below the size so that the NUL has a byte: size 8 accepts limits 0
        // to 7. This also refuses size 0 and keeps in_maxCount + 1 from wrapping.
        if (in_maxCount >= in_destSize)
        {
            errno = EINVAL;
            return -1;
        }
        // The checked entry point, so the C library's format checks apply.
        const int result = __builtin___vsnprintf_chk(out_dest, in_maxCount + 1, 1, in_destSize,
                                                     in_format, in_args);
        // The library returns the length of the uncut text. With a limit of 7, a text of 10
        // characters gives 10 and so -1, while out_dest already holds the first 7 and a NUL.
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
        // A size of 0 wraps the limit to the largest size_t, which vireo_vsnprintf refuses before
        // it touches out_dest.
        const int result = vireo_vsnprintf(out_dest, in_destSize, in_destSize - 1, in_format, args);
        va_end(args);
        return result;
    }

    int vireo_vfprintf(FILE* io_stream, const char* in_format, va_list in_args)
    {
        return __builtin___vfprintf_chk(io_stream, 1, in_format, in_args);
    }

    int vireo_fprintf(FILE* io_stream, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const int result = vireo_vfprintf(io_stream, in_format, args);
        va_end(args);
        return result;
    }

    FILE* vireo_fopen(FILE** out_file, const char* in_path, const char* in_mode)
    {
        *out_file = fopen64(in_path, in_mode);
        return *out_file;
    }

    char* vireo_getenv(char** out_value, vireo_uint32* out_length, const char* in_name)
    {
        *out_value = getenv(in_name);
        if (out_length)
        {
            *out_length = *out_value ? static_cast<vireo_uint32>(strlen(*out_value)) : 0;
        }
        return *out_value;
    }

    char* vireo_getenv(const char* in_name)
    {
        const char* value = getenv(in_name);
        // strdup must not get null, so an unset variable is answered here. A variable set to an
        // empty text still yields a heap copy.
        return value ? strdup(value) : nullptr;
    }

    char* vireo_strcat(char* out_dest, size_t in_destSize, const char* in_src)
    {
        const size_t used = strlen(out_dest);
        // Without this test the subtraction below would wrap and defeat the bound.
        if (in_destSize < used)
        {
            return nullptr;
        }
        char* end = out_dest + used;
        // With size 8 and "abc" in place, 5 bytes remain: "defg" and its NUL just fit.
        vireo_memcpy(end, in_destSize - used, in_src, strlen(in_src) + 1);
        return end;
    }

    char* vireo_strcpy(char* out_dest, size_t in_destSize, const char* in_src)
    {
        vireo_memcpy(out_dest, in_destSize, in_src, strlen(in_src) + 1);
        return out_dest;
    }

    char* vireo_strncpy(char* out_dest, size_t in_destSize, const char* in_src,
                        vireo_uint32 in_count)
    {
        // 0xFFFFFFFF is -1 here and takes the whole source. For other counts in_src must have that
        // many readable bytes, since the copy does not stop at a NUL.
        const size_t count = (static_cast<vireo_int32>(in_count) < 0) ? strlen(in_src) + 1
                                                                      : in_count;
        vireo_memcpy(out_dest, in_destSize, in_src, count);
        return out_dest;
    }

    std::string vireo_strerror(int in_errno)
    {
        char work[256];
        // The GNU form: the result may be a static text instead of work.
        return std::string(strerror_r(in_errno, work, sizeof(work)));
    }
}
