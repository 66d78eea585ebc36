#ifndef VIREO_QIX_TOOLS_H
#define VIREO_QIX_TOOLS_H

// The chief header of the first-party library: the process trace and the
// fatal abort, the bounded wrappers, the stack-or-heap allocator, the clock
// and the growable byte buffer.

#include <alloca.h>
#include <sys/time.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Support/VireoTypes.h"
#include "vireotools.h"
#include "vireotrace.h"

namespace Vireo
{
    // The symbolic name of an error number ("ENOENT"); "Eunknown" outside the
    // table and the empty text for 0.
    const char* errname(int in_errno);

    // The calling thread's identifier as decimal text, or null on failure.
    const char* GetThreadID();

    // Writes "Current stack trace:" and one line per frame to the stream.
    void vireo_stack(FILE* in_stream);

    // The file name of the running executable; never null. Throws
    // std::runtime_error when the executable's link cannot be read (a later
    // call tries again).
    const char* getprogname();

    // The file name of the shared object (or executable) that holds this
    // library, or null when the loader cannot tell.
    const char* GetModuleName();

    // Ends the program with status 1 after writing the message to standard
    // error: a format beginning with ':' is preceded by the program name, and
    // one ending with ':' is followed by a space and the name of errno.
    [[noreturn]] void die(const char* in_format, ...) __attribute__((format(printf, 1, 2)));

    // The time of day in seconds with a microsecond fraction.
    inline double tick()
    {
        struct timeval t;
        VIREO_TASSERT(!gettimeofday(&t, 0));
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    }

    // ---- Stack-or-heap blocks -------------------------------------------------
    // A block carries a 16-byte header whose first byte tells where it lives,
    // so that one release call serves both kinds.
    constexpr char _malloca_stack_marker = 'A';
    constexpr char _malloca_heap_marker = 'M';
    constexpr char _malloca_free_marker = 'Z';
    constexpr size_t _MALLOCA_HEADER_SIZE = 16;
    // Requests up to this size, header included, come from the caller's stack.
    constexpr size_t _MALLOCA_STACK_LIMIT = 1024;

    inline void* _markMallocaBlock(void* in_block, char in_marker)
    {
        static_cast<char*>(in_block)[0] = in_marker;
        return static_cast<char*>(in_block) + _MALLOCA_HEADER_SIZE;
    }

    // The heap path of _malloca; null when the size cannot take the header.
    inline void* _mallocaHeap(size_t in_size)
    {
        return (in_size > SIZE_MAX - _MALLOCA_HEADER_SIZE)
            ? nullptr
            : malloc(in_size + _MALLOCA_HEADER_SIZE);
    }

    // Marks a heap block 'M' and returns its usable area; a null block traces
    // and throws std::bad_alloc.
    void* _handle_malloca_result(void* in_heapBlock);

    // The marker of a live block; anything else ends the process.
    inline char _getMallocaType(void* in_block)
    {
        const char* header = static_cast<char*>(in_block) - _MALLOCA_HEADER_SIZE;
        const char type = header[0];
        VIREO_TASSERT((_malloca_heap_marker == type) || (_malloca_stack_marker == type));
        return type;
    }

    // Releases a block from _malloca: marks it 'Z' and frees heap blocks.
    inline void _freea(void* in_block)
    {
        if (in_block)
        {
            const char type = _getMallocaType(in_block);
            char* header = static_cast<char*>(in_block) - _MALLOCA_HEADER_SIZE;
            header[0] = _malloca_free_marker;
            if (_malloca_heap_marker == type)
            {
                free(header);
            }
        }
    }
}

namespace Vireo
{
    // malloc that traces and throws std::bad_alloc when a non-zero size
    // cannot be had.
    template <typename T>
    T* MALLOC(size_t in_size)
    {
        T* block = static_cast<T*>(malloc(in_size));
        if (!block && in_size)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return block;
    }

    // Resizes io_block to in_size bytes. Size 0 frees it and leaves it null.
    // On failure the pointer is left as it was and std::bad_alloc is thrown;
    // with in_freeOnFailure the old block is freed first, so the caller must
    // not use it any more.
    template <typename T>
    void REALLOC(T*& io_block, size_t in_size, bool in_freeOnFailure)
    {
        if (0 == in_size)
        {
            free(io_block);
            io_block = nullptr;
            return;
        }
        T* block = static_cast<T*>(realloc(io_block, in_size));
        if (!block)
        {
            if (in_freeOnFailure)
            {
                free(io_block);
            }
            VIREO_THROW_BAD_ALLOC();
        }
        io_block = block;
    }
}

// A block of n bytes on the caller's stack when it fits, else on the heap;
// released with _freea. A macro because the stack block must belong to the
// caller's frame; it evaluates n once. Not for loops: each stack block lives
// until the caller returns.
#define _malloca(n)                                                                              \
    (__extension__({                                                                             \
        const size_t vireo_mallocaSize_ = (n);                                                   \
        (vireo_mallocaSize_ <= ::Vireo::_MALLOCA_STACK_LIMIT - ::Vireo::_MALLOCA_HEADER_SIZE)    \
            ? ::Vireo::_markMallocaBlock(                                                        \
                  alloca(vireo_mallocaSize_ + ::Vireo::_MALLOCA_HEADER_SIZE),                    \
                  ::Vireo::_malloca_stack_marker)                                                \
            : ::Vireo::_handle_malloca_result(::Vireo::_mallocaHeap(vireo_mallocaSize_));        \
    }))

namespace Vireo
{
    // ---- Growable byte buffer ---------------------------------------------
    // Unread bytes run from get to put; the free space is size - put.
    struct BUF
    {
        char* data;
        vireo_uint32 size;
        vireo_uint32 flag;
        vireo_uint32 get;
        vireo_uint32 put;
    };

    constexpr BUF BUF_INIT = { nullptr, 0, 0, 0, 0 };

    // The memory belongs to someone else and never grows, shrinks or is freed.
    constexpr vireo_uint32 _BUF_MAPPED = 1;
    // The memory is a stack-or-heap block from _malloca.
    constexpr vireo_uint32 _BUF_STACK = 2;

    // The usable bytes of the stack start of a Buf: 1024 less the header.
    constexpr vireo_uint32 VIREO_BUF_STACK_SIZE =
        static_cast<vireo_uint32>(_MALLOCA_STACK_LIMIT - _MALLOCA_HEADER_SIZE);

    inline vireo_uint32 buf_len(const BUF* my)
    {
        return my->put - my->get;
    }

    inline vireo_uint32 buf_leng(const BUF* my)
    {
        return my->put - my->get;
    }

    inline vireo_uint32 buf_left(const BUF* my)
    {
        return my->size - my->put;
    }

    // Counts n bytes that the caller wrote at data + put. The comparison is
    // made against the free space so that a huge n cannot wrap past the check.
    inline void buf_gain(BUF* my, size_t n)
    {
        VIREO_TASSERT_AS(n <= static_cast<size_t>(my->size - my->put), "my->put + n <= my->size");
        my->put += static_cast<vireo_uint32>(n);
    }

    // Consumes n unread bytes.
    inline void buf_lose(BUF* my, size_t n)
    {
        VIREO_TASSERT_AS(n <= static_cast<size_t>(my->put - my->get), "my->get + n <= my->put");
        my->get += static_cast<vireo_uint32>(n);
    }

    // Reads the byte at get and moves past it.
    inline unsigned char buf_get(BUF* my)
    {
        VIREO_TASSERT(buf_leng(my));
        return static_cast<unsigned char>(my->data[my->get++]);
    }

    // Releases the memory by its ownership and resets the buffer to BUF_INIT;
    // errno is kept, so clean-up paths can still report it. Null is ignored.
    void buf_exit(BUF* my);

    // Makes at least n bytes free after put, packing and growing to a power
    // of two (at least 8) when needed. Throws std::bad_alloc when out of
    // memory and std::runtime_error for a mapped buffer that is short.
    void _buf_fit(BUF* my, vireo_uint32 n);

    // Moves the unread bytes to offset 0.
    BUF* buf_pack(BUF* my);

    // Packs, then shrinks an owned heap buffer to exactly its contents (no
    // contents: the block is freed). A stack block is left as it is; a mapped
    // buffer throws std::runtime_error.
    BUF* buf_fix(BUF* my);

    // Fills the whole capacity with in_byte and marks it all unread.
    BUF* buf_fill(BUF* my, int in_byte);

    // Appends the formatted text, growing the buffer as needed, and returns
    // the number of characters appended. A NUL follows the text at put and
    // is not counted. On failure the text already there and put are unchanged.
    int buf_vprintf(BUF* my, const char* in_format, va_list in_args)
        __attribute__((format(printf, 2, 0)));

    int buf_printf(BUF* my, const char* in_format, ...) __attribute__((format(printf, 2, 3)));

    // Appends a whole file (standard input for null or "-") and trims the
    // buffer to its contents: 0 at the end of the file, -1 on failure.
    int buf_load(BUF* my, const char* in_path);

    // Writes the unread bytes to the file (standard output for null) and
    // consumes them: 0, or -1 with errno, the partly written file removed.
    int buf_save(BUF* my, const char* in_path);

    // The most unread bytes that buf_dump shows.
    constexpr vireo_uint32 buf_dump_max = 1024;

    // A diagnostic print of the buffer (standard error when null).
    void buf_dump(const BUF* my, FILE* in_stream);

    // Formats into a new heap string for the caller to free, stored through
    // out_text; returns its length, or -1 (out_text untouched) on any failure
    // or when out_text is null.
    int vireo_asprintf(char** out_text, const char* in_format, ...)
        __attribute__((format(printf, 2, 3)));

    // A BUF bound to a scope, started on a block from _malloca (usually the
    // caller's stack) and moved to the heap only when it outgrows it.
    class Buf : public BUF
    {
    public:
        // Marks at the call site that the block came from _malloca.
        enum WasMallocaD
        {
            WAS_MALLOCAD
        };

        Buf(void* in_allocatedBuffer, vireo_uint32 in_size, WasMallocaD in_tag);

        ~Buf()
        {
            buf_exit(this);
        }

        int printf(const char* in_format, ...) __attribute__((format(printf, 2, 3)));

    private:
        Buf(const Buf&) = delete;
        Buf& operator=(const Buf&) = delete;
    };
}

// Declares a Buf named `name` over a 1,008-byte block on the caller's stack.
#define VIREO_STACK_BUF(name)                                                                    \
    void* name##Area_ = _malloca(::Vireo::VIREO_BUF_STACK_SIZE);                                 \
    ::Vireo::Buf name(name##Area_, ::Vireo::VIREO_BUF_STACK_SIZE, ::Vireo::Buf::WAS_MALLOCAD)

#include "Buffer.h"

// The chief header brings every family of the library.
#include "siconv.h"
#include "rowform.h"
#include "smalltools.h"
#include "strtools.h"
#include "filemap.h"
#include "rowlist.h"
#include "RowStore.h"
#include "chilbert.h"
#include "plat.h"
#include "ThreadVar.h"
#include "sock.h"
#include "swatch.h"
#include "thread.h"

#endif
