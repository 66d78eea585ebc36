// The growable byte buffer, its stack-or-heap start and its printf.

#include "tools.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Vireo
{
    namespace
    {
        // Capacities are powers of two; the largest that 32 bits can count.
        const vireo_uint64 BUF_MAX_CAPACITY = 0x80000000ull;
        const vireo_uint32 BUF_MIN_CAPACITY = 8;

        std::string QuotedCall(const char* in_call, const char* in_format)
        {
            return std::string("Vireo::buf_vprintf(): ") + in_call + "(\"" + in_format + "\")";
        }

        // The bytes the formatted text needs with its NUL. Only called after an
        // attempt with in_spaceAvailable bytes found them too few.
        vireo_uint32 NeededSpace(int in_spaceAvailable, const char* in_format, va_list in_args)
        {
            va_list args;
            // Formatting uses up a va_list, and buf_vprintf needs in_args again for its next
            // attempt, so the measuring runs on a copy.
            va_copy(args, in_args);
            const int length = vireo_vscprintf(in_format, args);
            va_end(args);
            if (length < 0)
            {
                VIREO_THROW(std::runtime_error(QuotedCall("vireo_vscprintf", in_format) + " => " +
                                               std::to_string(length) + " < 0 (Failed?)"));
            }
            if (INT_MAX == length)
            {
                VIREO_THROW(std::runtime_error(QuotedCall("vireo_vsnprintf", in_format) +
                                               " needed more than INT_MAX bytes!"));
            }
            // The text did not fit, so it cannot be shorter than the space tried.
            const int spaceAvailable = in_spaceAvailable;
            const int size = length;
            VIREO_TASSERT(spaceAvailable <= size);
            return static_cast<vireo_uint32>(length) + 1;
        }
    }

    void* _handle_malloca_result(void* in_heapBlock)
    {
        if (!in_heapBlock)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return _markMallocaBlock(in_heapBlock, _malloca_heap_marker);
    }

    // Takes over a block obtained through _malloca, with in_size as its capacity. _BUF_STACK makes
    // buf_exit release it through _freea and makes _buf_fit copy out of it instead of
    // reallocating.
    Buf::Buf(void* in_allocatedBuffer, vireo_uint32 in_size, WasMallocaD) : BUF(BUF_INIT)
    {
        VIREO_TASSERT(in_allocatedBuffer);
        _getMallocaType(in_allocatedBuffer);
        data = static_cast<char*>(in_allocatedBuffer);
        size = in_size;
        flag = _BUF_STACK;
    }

    int Buf::printf(const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        int written;
        // va_start needs its va_end on the failing way out too, so the exception is caught, the
        // list closed and the exception passed on.
        try
        {
            written = buf_vprintf(this, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        return written;
    }

    // Releases by origin: a heap block goes to free, a _BUF_STACK block to _freea, and mapped
    // memory is left alone. A null my is accepted.
    void buf_exit(BUF* my)
    {
        if (!my)
        {
            return;
        }
        // Freeing may change errno, and vireo_asprintf relies on the formatting error still being
        // there after its buffer is released.
        const int savedErrno = errno;
        if (!(my->flag & (_BUF_MAPPED | _BUF_STACK)))
        {
            free(my->data);
        }
        else if (!(my->flag & _BUF_MAPPED) && my->data)
        {
            _freea(my->data);
        }
        *my = BUF_INIT;
        errno = savedErrno;
    }

    // Moves the unread bytes to the front, so that the consumed ones become room at the end: get 4
    // and put 10 turn into 0 and 6. Pointers into the data taken earlier no longer match.
    BUF* buf_pack(BUF* my)
    {
        if (my->get)
        {
            vireo_memmove(my->data, my->size, my->data + my->get, my->put - my->get);
            my->put -= my->get;
            my->get = 0;
        }
        return my;
    }

    // Makes room for n more bytes at put. Unread bytes survive, but may move to the front or into
    // another block, so data has to be read again afterwards. A mapped buffer passes as long as
    // its room suffices.
    void _buf_fit(BUF* my, vireo_uint32 n)
    {
        if (buf_left(my) >= n)
        {
            return;
        }
        if (my->flag & _BUF_MAPPED)
        {
            VIREO_THROW(std::runtime_error(
                "Vireo::_buf_fit(): Cannot grow as size unalterable due to being set by "
                "buf_map*()"));
        }
        buf_pack(my);
        // Counts the packed content, so the new capacity can be below the old: size 64, get 50,
        // put 60 and n 20 pack to put 10, which makes wanted 30 and capacity 32. The sum is 64
        // bits wide, as it could wrap in 32.
        const vireo_uint64 wanted = static_cast<vireo_uint64>(my->put) + n;
        if (wanted > BUF_MAX_CAPACITY)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        vireo_uint64 capacity = BUF_MIN_CAPACITY;
        while (capacity < wanted)
        {
            capacity <<= 1;
        }
        if (my->flag & _BUF_STACK)
        {
            // The stack block cannot be resized: copy out once, then the
            // buffer is an ordinary heap buffer.
            char* block = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
            if (!block)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            vireo_memcpy(block, static_cast<size_t>(capacity), my->data, my->put);
            _freea(my->data);
            // From here on the block is released with free and grown with REALLOC.
            my->flag &= ~_BUF_STACK;
            my->data = block;
        }
        else
        {
            REALLOC(my->data, static_cast<size_t>(capacity), false);
        }
        my->size = static_cast<vireo_uint32>(capacity);
    }

    // Trims a heap buffer to its unread bytes: size 16, get 2 and put 7 end as size 5, get 0 and
    // put 5. A stack block is packed but keeps its size.
    BUF* buf_fix(BUF* my)
    {
        if (my->flag & _BUF_MAPPED)
        {
            VIREO_THROW(std::runtime_error(
                "Vireo::buf_fix(): Size unalterable due to being set by buf_map*()"));
        }
        buf_pack(my);
        if (!(my->flag & _BUF_STACK) && (my->put < my->size))
        {
            REALLOC(my->data, my->put, false);
            my->size = my->put;
        }
        return my;
    }

    BUF* buf_fill(BUF* my, int in_byte)
    {
        if (my->size)
        {
            memset(my->data, in_byte, my->size);
        }
        my->get = 0;
        my->put = my->size;
        return my;
    }

    // Appends at put. The first attempt writes straight into the room left; if that is short,
    // NeededSpace measures the text, _buf_fit grows the buffer and the outer loop starts over.
    // Returns the length without the NUL.
    int buf_vprintf(BUF* my, const char* in_format, va_list in_args)
    {
        for (;;)
        {
            const vireo_uint32 left = buf_left(my);
            int available =
                (left > static_cast<vireo_uint32>(INT_MAX)) ? INT_MAX : static_cast<int>(left);
            for (;;)
            {
                if (available > 0)
                {
                    // Cleared because a negative result alone does not tell a short buffer from a
                    // real failure, and a stale errno would look like the latter.
                    errno = 0;
                    va_list args;
                    va_copy(args, in_args);
                    const int written =
                        vireo_vsnprintf(my->data + my->put, static_cast<size_t>(available),
                                        static_cast<size_t>(available) - 1, in_format, args);
                    va_end(args);
                    if (written >= 0)
                    {
                        // The NUL is written but not counted: "abc" takes 4 bytes and moves put by
                        // 3, so the next append overwrites the NUL.
                        buf_gain(my, static_cast<size_t>(written));
                        return written;
                    }
                    // -1 with errno 0 (or ENOMEM) only says the space was short.
                    if ((0 != errno) && (ENOMEM != errno))
                    {
                        // Kept before the message is built, as the string work could change errno.
                        const int error = errno;
                        VIREO_THROW(std::runtime_error(
                            QuotedCall("vireo_vsnprintf", in_format) + " failed: (" +
                            std::to_string(error) + ") " + errname(error)));
                    }
                }
                if (INT_MAX == available)
                {
                    VIREO_THROW(std::runtime_error(QuotedCall("vireo_vsnprintf", in_format) +
                                                   " needed more than INT_MAX bytes!"));
                }
                if (my->flag & _BUF_MAPPED)
                {
                    VIREO_THROW(std::runtime_error(
                        "Vireo::buf_vprintf(): Not enough space left (" +
                        std::to_string(buf_left(my)) +
                        " bytes), and cannot reallocate as it was a mapped buffer!"));
                }
                const vireo_uint32 needed = NeededSpace(available, in_format, in_args);
                // With 10 bytes left and a text of 25, needed is 26. _buf_fit may move the data,
                // so the outer loop takes the room and the write position afresh.
                if (buf_left(my) < needed)
                {
                    _buf_fit(my, needed);
                    break;
                }
                available = static_cast<int>(buf_left(my));
            }
        }
    }

    int buf_printf(BUF* my, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        int written;
        try
        {
            written = buf_vprintf(my, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        return written;
    }

    // Formats into a buffer first, then gives the caller a block of its own. Returns the length
    // without the NUL; a failed format or allocation gives -1 and leaves *out_text untouched.
    int vireo_asprintf(char** out_text, const char* in_format, ...)
    {
        if (!out_text)
        {
            return -1;
        }
        VIREO_STACK_BUF(text);
        va_list args;
        va_start(args, in_format);
        bool formatted = true;
        try
        {
            buf_vprintf(&text, in_format, args);
        }
        catch (...)
        {
            formatted = false;
        }
        va_end(args);
        if (!formatted)
        {
            // The Buf's release keeps errno.
            return -1;
        }
        try
        {
            if (text.put == text.size)
            {
                _buf_fit(&text, 1);
            }
            text.data[text.put] = '\0';
            buf_gain(&text, 1);
            const vireo_uint32 length = buf_leng(&text);
            if (text.flag & _BUF_STACK)
            {
                char* copy = MALLOC<char>(length);
                memcpy(copy, text.data + text.get, length);
                *out_text = copy;
            }
            else
            {
                // The heap block is handed over: the buffer must not free it.
                *out_text = text.data + text.get;
                // Nothing was consumed, so get is 0 and the pointer handed over is the start of
                // the block, which is what freeing it needs.
                text.data = nullptr;
                text.size = text.get = text.put = 0;
            }
            return static_cast<int>(length - 1);
        }
        catch (...)
        {
            return -1;
        }
    }

    // Called by Allow when the room at the put mark is short. Packs first and reallocates if that
    // is not enough. Pointers from an earlier Allow or GetData may be stale afterwards.
    void Buffer::AllowHelper(vireo_uint32 in_byteCount)
    {
        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            const bool moves = m_getMark || (m_capacity - m_putMark < in_byteCount);
            vireo_trace(4, __FUNCTION__, __FILE__, __LINE__, "Allowing %u on buffer %p%s",
                        in_byteCount, static_cast<void*>(this),
                        moves ? "; requires REALLOC or move" : "");
        }
        if (m_getMark && (m_getMark < m_putMark))
        {
            vireo_memmove(m_buffer, m_capacity, m_buffer + m_getMark, m_putMark - m_getMark);
            m_putMark -= m_getMark;
            m_getMark = 0;
        }
        // Capacity 16, get mark 10, put mark 14 and 8 bytes asked: packing moves the put mark to
        // 4, and the 12 bytes now free suffice.
        if (m_capacity - m_putMark >= in_byteCount)
        {
            return;
        }
        // Computed wide, so that an overflow shows as a capacity of 0.
        const vireo_uint64 wanted = static_cast<vireo_uint64>(m_putMark) + in_byteCount;
        vireo_uint32 newCapacity = 0;
        if (wanted <= BUF_MAX_CAPACITY)
        {
            vireo_uint64 capacity = BUF_MIN_CAPACITY;
            while (capacity < wanted)
            {
                capacity <<= 1;
            }
            newCapacity = static_cast<vireo_uint32>(capacity);
        }
        // wanted exceeds m_capacity by now, so a computed capacity is larger than the present one;
        // this catches the 0 left by a request above BUF_MAX_CAPACITY.
        if (newCapacity <= m_capacity)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__,
                            "newCapacity= %u in_byteCount=%u m_capacity=%u m_putMark=%u",
                            newCapacity, in_byteCount, m_capacity, m_putMark);
            }
            VIREO_THROW_BAD_ALLOC();
        }
        // realloc leaves the old block alone when it fails, so its result is held apart and
        // m_buffer still owns that block when the exception leaves.
        char* block = static_cast<char*>(realloc(m_buffer, newCapacity));
        if (!block)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        m_buffer = block;
        m_capacity = newCapacity;
    }
}
