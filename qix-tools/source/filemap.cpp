// File mappings: one movable, resizable frame of a file in memory.

#include "filemap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // Keeps one stretch of a file mapped in memory and moves or grows it as callers ask for
        // offsets. filemap_view is the centre: a request inside the current frame is plain pointer
        // arithmetic; otherwise it rounds the range to pages, has Lengthen extend the file if
        // needed, and has MapFrame replace the mapping. New maps and clones start zeroed with
        // nothing mapped, so mapping waits for a view that needs it. The struct is changed without
        // a lock, so threads sharing one map must serialise their calls.
        const char* const TEMP_DIR_VARIABLE = "TMPDIR";
        const char* const TEMP_DIR_DEFAULT = "/tmp";
        const char* const TEMP_NAME_TEMPLATE = "/vireo.XXXXXX";
        // The template's length and its NUL, with room to spare.
        const size_t TEMP_NAME_EXTRA = 14;
        const mode_t CREATE_MODE = 0666;
        // Offsets reach the system as signed 32-bit values in the callers
        // this map serves, so no view may end at or beyond 2^31.
        const vireo_uint64 FILE_SIZE_LIMIT = vireo_uint64(1) << 31;

        // Asked of the system once and then kept. The rounding masks in filemap_view rely on the
        // page size being a power of two.
        vireo_uint64 GetPageSize()
        {
            static const vireo_uint64 pageSize = static_cast<vireo_uint64>(getpagesize());
            return pageSize;
        }

        // The bit test accepts powers of two: with 4096-byte pages 8192 passes, while 12288 fails
        // because 12288 & 12287 leaves 8192. The lower bound also keeps out zero, which would pass
        // the bit test alone.
        bool IsGoodFrameSize(vireo_uint64 in_framesize)
        {
            return (in_framesize >= 2 * GetPageSize()) && !(in_framesize & (in_framesize - 1));
        }

        vireo_uint64 FileLength(int in_fd)
        {
            struct stat64 info;
            return fstat64(in_fd, &info) ? 0 : static_cast<vireo_uint64>(info.st_size);
        }

        filemap_s* NewMap(int in_fd, vireo_uint64 in_framesize, bool in_ownsFd)
        {
            // Zeroed memory is the valid unmapped state: addr is null and the frame is the empty
            // [0, 0), so Unmap and MapFrame work on a map that was never viewed.
            filemap_s* map = static_cast<filemap_s*>(calloc(1, sizeof(filemap_s)));
            if (map)
            {
                map->fd = in_fd;
                map->filesize = FileLength(in_fd);
                map->framesize = in_framesize;
                map->owns_fd = in_ownsFd;
            }
            return map;
        }

        // Lets a failure path release its descriptor while the caller still sees the errno of the
        // call that failed first.
        void CloseKeepingErrno(int in_fd)
        {
            const int saved = errno;
            close(in_fd);
            errno = saved;
        }

        // An unlinked file under the temporary directory: it vanishes with
        // its last descriptor. -1 on failure.
        int OpenTemporaryFile()
        {
            const char* dir = getenv(TEMP_DIR_VARIABLE);
            if (!dir || !*dir)
            {
                dir = TEMP_DIR_DEFAULT;
            }
            // The template has 13 characters and its NUL makes 14, so "/tmp" needs a buffer of 4 +
            // 14 = 18 bytes.
            const size_t size = strlen(dir) + TEMP_NAME_EXTRA;
            char* name = nullptr;
            try
            {
                // An allocation failure arrives as an exception; it is turned into -1 here because
                // the map functions report errors by return value.
                name = static_cast<char*>(_malloca(size));
            }
            catch (const std::bad_alloc&)
            {
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_trace(1, "filemap_create", __FILE__, __LINE__, "_malloca(%zu) failed",
                                size);
                }
                return -1;
            }
            vireo_strcpy(name, size, dir);
            vireo_strcat(name, size, TEMP_NAME_TEMPLATE);
            // mkostemp writes the chosen name over the X characters, which is why the name is
            // built in a writable buffer and not passed as a constant.
            const int fd = mkostemp(name, O_CLOEXEC);
            if (fd >= 0)
            {
                // Must come before _freea, as it still needs the generated name. The open
                // descriptor keeps the file's data alive.
                unlink(name);
            }
            _freea(name);
            return fd;
        }

        // Resetting the frame to [0, 0) along with addr matters: a stale range would let
        // filemap_view answer from memory that is no longer mapped. The length unmapped is taken
        // from the frame, so both bounds must still describe the mapping on entry.
        void Unmap(filemap_s* io_map)
        {
            if (io_map->addr)
            {
                munmap(io_map->addr, static_cast<size_t>(io_map->frame_end - io_map->frame_start));
            }
            io_map->addr = nullptr;
            io_map->frame_start = 0;
            io_map->frame_end = 0;
        }

        // Makes the file at least in_newEnd bytes long; false (traced) on
        // failure, including an end the map must not reach.
        bool Lengthen(filemap_s* io_map, vireo_uint64 in_newEnd)
        {
            bool failed = false;
            if (in_newEnd >= FILE_SIZE_LIMIT)
            {
                errno = EFBIG;
                failed = true;
            }
            else
            {
                // The file has to grow before it is mapped, since touching a mapped page that lies
                // wholly past the end of the file raises SIGBUS.
                failed = 0 != ftruncate64(io_map->fd, static_cast<off64_t>(in_newEnd));
            }
            if (failed)
            {
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_trace(1, "filemap_view", __FILE__, __LINE__,
                                "ftrunctate %llu -> %llu failed ",
                                static_cast<unsigned long long>(io_map->filesize),
                                static_cast<unsigned long long>(in_newEnd));
                }
                return false;
            }
            // Recorded only after the system call succeeded, so a failed attempt leaves the known
            // length as it was.
            io_map->filesize = in_newEnd;
            return true;
        }

        // Maps [in_start, in_end) in place of the current frame; null on
        // failure, which leaves the map without a mapping.
        void* MapFrame(filemap_s* io_map, vireo_uint64 in_start, vireo_uint64 in_end)
        {
            const int protection = io_map->is_clone ? PROT_READ : (PROT_READ | PROT_WRITE);
            const size_t oldLength = static_cast<size_t>(io_map->frame_end - io_map->frame_start);
            const size_t newLength = static_cast<size_t>(in_end - in_start);
            void* addr = MAP_FAILED;
            // With an unchanged start the existing mapping can be stretched. The addr test is
            // needed because an unmapped map also has frame_start 0, which would otherwise match a
            // first view at offset 0.
            if (io_map->addr && (io_map->frame_start == in_start))
            {
                // The kernel may move the mapping to find room, so pointers handed out earlier
                // must be taken as invalid even though the start offset is the same.
                addr = mremap(io_map->addr, oldLength, newLength, MREMAP_MAYMOVE);
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_trace(1, "filemap_view", __FILE__, __LINE__, "mremap(%llu, %llu): %p",
                                static_cast<unsigned long long>(oldLength),
                                static_cast<unsigned long long>(newLength), addr);
                }
            }
            else
            {
                // Read before Unmap clears it. Without MAP_FIXED the old address is only a wish,
                // and the kernel may place the new frame elsewhere.
                void* hint = io_map->addr;
                Unmap(io_map);
                // MAP_SHARED makes writes through the view reach the file, and MAP_POPULATE loads
                // the pages now instead of at first touch.
                addr = mmap64(hint, newLength, protection, MAP_SHARED | MAP_POPULATE, io_map->fd,
                              static_cast<off64_t>(in_start));
            }
            if (MAP_FAILED == addr)
            {
                if (vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    vireo_trace(1, "filemap_view", __FILE__, __LINE__,
                                "resize %llu -> %llu failed ",
                                static_cast<unsigned long long>(oldLength),
                                static_cast<unsigned long long>(newLength));
                }
                // A failed mremap leaves the old mapping in place.
                const int saved = errno;
                // Dropping the old frame gives both branches the same outcome on failure: nothing
                // mapped, and a later view starts afresh with mmap64.
                Unmap(io_map);
                errno = saved;
                return nullptr;
            }
            io_map->addr = addr;
            io_map->frame_start = in_start;
            io_map->frame_end = in_end;
            return addr;
        }
    }

    filemap_s* filemap_create(const char* in_path, vireo_uint64 in_framesize)
    {
        const int fd = in_path ? open(in_path, O_RDWR | O_CREAT | O_CLOEXEC, CREATE_MODE)
                               : OpenTemporaryFile();
        if (fd < 0)
        {
            return nullptr;
        }
        if (!IsGoodFrameSize(in_framesize))
        {
            CloseKeepingErrno(fd);
            errno = EINVAL;
            return nullptr;
        }
        filemap_s* map = NewMap(fd, in_framesize, true);
        if (!map)
        {
            // NewMap does not close the descriptor when it fails, so it is released here, with the
            // allocation's errno kept.
            CloseKeepingErrno(fd);
        }
        return map;
    }

    filemap_s* filemap_create_with_file(int in_fd, vireo_uint64 in_framesize)
    {
        if ((in_fd < 0) || !IsGoodFrameSize(in_framesize))
        {
            errno = EINVAL;
            return nullptr;
        }
        // Passing false keeps filemap_destroy from closing the caller's descriptor; the failure
        // paths here leave it open too.
        return NewMap(in_fd, in_framesize, false);
    }

    void filemap_destroy(filemap_s* in_map)
    {
        if (!in_map)
        {
            return;
        }
        // Cleanup must not disturb errno, so a caller may destroy a map while handling an earlier
        // error and report that error afterwards.
        const int saved = errno;
        Unmap(in_map);
        if (in_map->owns_fd && (-1 != in_map->fd))
        {
            close(in_map->fd);
        }
        free(in_map);
        errno = saved;
    }

    filemap_s* filemap_clone(const filemap_s* in_map)
    {
        // With a descriptor of its own the clone can outlive the source map, even for an unlinked
        // temporary file.
        const int fd = fcntl(in_map->fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
        {
            return nullptr;
        }
        filemap_s* clone = static_cast<filemap_s*>(calloc(1, sizeof(filemap_s)));
        if (!clone)
        {
            CloseKeepingErrno(fd);
            return nullptr;
        }
        clone->fd = fd;
        // The length is the source's recorded one, not a fresh reading, and the frame is not
        // copied: the clone maps its own on demand.
        clone->filesize = in_map->filesize;
        clone->framesize = in_map->framesize;
        clone->is_clone = 1;
        clone->owns_fd = true;
        return clone;
    }

    vireo_uint64 filemap_size(filemap_s* in_map)
    {
        if (in_map->is_clone)
        {
            // This moves the file offset, which a duplicated descriptor shares with its source.
            // The map itself does not depend on that offset, as mmap64 is given explicit
            // positions. If the seek fails, the last known length stands.
            const off64_t end = lseek64(in_map->fd, 0, SEEK_END);
            if (end >= 0)
            {
                in_map->filesize = static_cast<vireo_uint64>(end);
            }
        }
        return in_map->filesize;
    }

    void* filemap_view(filemap_s* in_map, vireo_uint64 in_offset, vireo_uint64 in_size)
    {
        // Tested before adding, because a wrapped sum could look like a small end that lies inside
        // the frame.
        if (in_size > UINT64_MAX - in_offset)
        {
            errno = EINVAL;
            return nullptr;
        }
        const vireo_uint64 end = in_offset + in_size;
        if ((in_map->frame_start <= in_offset) && (end <= in_map->frame_end))
        {
            return static_cast<char*>(in_map->addr) + (in_offset - in_map->frame_start);
        }

        const vireo_uint64 page = GetPageSize();
        // Mappings must start on a page boundary. With 4096-byte pages, offset 5000 and size 100
        // give the frame [4096, 8192), and the caller receives addr + 904.
        const vireo_uint64 newStart = in_offset & ~(page - 1);
        if (end > UINT64_MAX - (page - 1))
        {
            errno = EFBIG;
            return nullptr;
        }
        const vireo_uint64 newEnd = (end + page - 1) & ~(page - 1);
        // The rounded end is compared, so the file grows in whole pages: a 100-byte file viewed at
        // [0, 10) becomes 4096 bytes long.
        if (in_map->filesize < newEnd)
        {
            // A clone is refused instead of growing the file. After the source has grown it,
            // filemap_size must be called on the clone before the new part can be viewed.
            if (in_map->is_clone)
            {
                errno = EINVAL;
                return nullptr;
            }
            if (!Lengthen(in_map, newEnd))
            {
                return nullptr;
            }
        }
        else if (newEnd >= FILE_SIZE_LIMIT)
        {
            errno = EFBIG;
            return nullptr;
        }

        char* addr = static_cast<char*>(MapFrame(in_map, newStart, newEnd));
        return addr ? addr + (in_offset - newStart) : nullptr;
    }

    void filemap_dump(const filemap_s* in_map, FILE* in_stream)
    {
        FILE* stream = in_stream ? in_stream : stderr;
        vireo_fprintf(stream,
                      "FILEMAP %p { fd=%llu filesize=%llu framesize=%llu frame=[%llu, %llu] "
                      "addr=%p%s}\n",
                      static_cast<const void*>(in_map),
                      static_cast<unsigned long long>(static_cast<vireo_int64>(in_map->fd)),
                      static_cast<unsigned long long>(in_map->filesize),
                      static_cast<unsigned long long>(in_map->framesize),
                      static_cast<unsigned long long>(in_map->frame_start),
                      static_cast<unsigned long long>(in_map->frame_end), in_map->addr,
                      in_map->is_clone ? " CLONE" : " ");
        fflush(stream);
    }
}
