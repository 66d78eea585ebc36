// Moving a buffer's contents between memory and files, and its diagnostic
// print.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // The room reserved for a stream whose size is unknown.
        const vireo_uint32 UNSIZED_RESERVE = 4096;

        bool IsStandardInput(const char* in_path)
        {
            return !in_path || (0 == strcmp(in_path, "-"));
        }

        // Room for the whole stream: a regular file's size and one byte more,
        // so that the read that meets the end needs no growth and an empty
        // file still gets a read that sees its end.
        void ReserveFor(BUF* io_buffer, FILE* in_stream)
        {
            struct stat64 info;
            vireo_uint32 wanted = UNSIZED_RESERVE;
            if ((0 == fstat64(fileno(in_stream), &info)) && S_ISREG(info.st_mode))
            {
                wanted = static_cast<vireo_uint32>(
                    std::min<vireo_uint64>(static_cast<vireo_uint64>(info.st_size) + 1, INT_MAX));
            }
            if (buf_left(io_buffer) < wanted)
            {
                _buf_fit(io_buffer, wanted);
            }
        }

        // Writes the unread bytes; false with errno when the stream reports
        // an error, the write or the flush having failed.
        bool WriteAll(BUF* io_buffer, FILE* io_stream)
        {
            const size_t length = buf_len(io_buffer);
            if ((1 != fwrite(io_buffer->data + io_buffer->get, length, 1, io_stream)) ||
                (0 != fflush(io_stream)))
            {
                VIREO_TASSERT(ferror(io_stream));
                return false;
            }
            return true;
        }
    }

    int buf_load(BUF* my, const char* in_path)
    {
        FILE* stream = stdin;
        const bool opened = !IsStandardInput(in_path);
        if (opened && !vireo_fopen(&stream, in_path, "r"))
        {
            return -1;
        }
        bool atEnd = false;
        try
        {
            buf_pack(my);
            ReserveFor(my, stream);
            for (;;)
            {
                const size_t read = fread(my->data + my->put, 1, buf_left(my), stream);
                if (0 == read)
                {
                    break;
                }
                buf_gain(my, read);
                _buf_fit(my, my->size);
            }
            buf_fix(my);
            atEnd = feof(stream);
        }
        catch (...)
        {
            if (opened)
            {
                fclose(stream);
            }
            throw;
        }
        const int saved = errno;
        if (opened)
        {
            fclose(stream);
        }
        errno = saved;
        return atEnd ? 0 : -1;
    }

    int buf_save(BUF* my, const char* in_path)
    {
        FILE* stream = stdout;
        if (in_path && !vireo_fopen(&stream, in_path, "w"))
        {
            return -1;
        }
        const size_t length = buf_len(my);
        // Buffered bytes fail only when flushed: the write counts once the
        // stream has been flushed (and a file closed) without an error.
        bool written = (0 == length) || WriteAll(my, stream);
        int error = written ? 0 : errno;
        if (in_path && (0 != fclose(stream)) && written)
        {
            error = errno;
            written = false;
        }
        if (written)
        {
            buf_lose(my, length);
            return 0;
        }
        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "Failed to write %zu bytes to %s:",
                        length, in_path ? in_path : "<STDOUT>");
        }
        if (in_path)
        {
            rmpath(in_path);
        }
        errno = error;
        return -1;
    }

    void buf_dump(const BUF* my, FILE* in_stream)
    {
        FILE* stream = in_stream ? in_stream : stderr;
        vireo_fprintf(stream, "BUF %p { data=%p%s size=%zu get=%zu put=%zu ",
                      static_cast<const void*>(my), static_cast<const void*>(my->data),
                      (my->flag & _BUF_MAPPED) ? " mapped" : "", static_cast<size_t>(my->size),
                      static_cast<size_t>(my->get), static_cast<size_t>(my->put));
        if (buf_len(my))
        {
            vireo_fprintf(stream, "\n");
            hexdumpf(stream, my->data + my->get, std::min(buf_len(my), buf_dump_max), "");
        }
        vireo_fprintf(stream, "}\n");
    }
}
