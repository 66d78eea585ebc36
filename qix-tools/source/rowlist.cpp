// Row lists: rows appended into views of a mapped file.

#include "rowlist.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // The starting capacity of both per-view arrays; GrowViewArrays doubles it when
        // rowlist_flush needs another slot.
        const vireo_uint32 INITIAL_VIEW_SLOTS = 16;
        // An empty view consists of its header alone, so the first row goes right behind it.
        const vireo_uint32 EMPTY_VIEW_BYTES = sizeof(rowlist_view_s);
        const vireo_uint32 MAX_VIEW_ROWS = 0x3ffffffd;
        const size_t MAX_ROW_SIZE = 0xffff8;
        // A view grows in these steps, so a run of appends remaps rarely.
        const vireo_uint64 VIEW_GROWTH_STEP = 1048576;
        const vireo_uint64 MAX_ARRAY_BYTES = UINT32_MAX;

        // in_align must be a power of two. The 64-bit arithmetic lets sums near 4 GiB go past 32
        // bits without wrapping, so that callers can compare them with UINT32_MAX.
        inline vireo_uint64 RoundUp(vireo_uint64 in_value, vireo_uint64 in_align)
        {
            return (in_value + in_align - 1) & ~(in_align - 1);
        }

        // Throws before a null _currview can be read. in_operation is the name of the calling
        // function and opens the message.
        void CheckValid(const rowlist_s* in_list, const char* in_operation)
        {
            if (!in_list->_currview)
            {
                VIREO_THROW(std::runtime_error(std::string(in_operation) +
                                               ": rowlist is not valid!"));
            }
        }

        // The last view is the one still open for rows. Its row ends live in _addv, while a closed
        // view carries its own in the file. There is at least one view, so the subtraction does
        // not wrap.
        bool IsLastCurrent(const rowlist_s* in_list)
        {
            return in_list->_viewno == in_list->_viewv_count - 1;
        }

        // _viewv holds the file offset at which each closed view ends, and the next view starts at
        // the following multiple of 8: after an end of 17 it starts at 24.
        vireo_uint64 ViewStart(const rowlist_s* in_list, vireo_uint64 in_viewno)
        {
            return in_viewno ? RoundUp(in_list->_viewv[in_viewno - 1], 8) : 0;
        }

        char* ViewBytes(const rowlist_s* in_list)
        {
            return reinterpret_cast<char*>(in_list->_currview);
        }

        // Row ends are relative to view offset 8; row i starts at the end
        // of row i - 1 rounded up to 8.
        vireo_uint32 RowStart(const rowlist_s* in_list, vireo_uint32 in_rowno)
        {
            // With row 0 ending at 10, row 1 starts at 16, and the six bytes between belong to no
            // row.
            return in_rowno
                ? static_cast<vireo_uint32>(RoundUp(in_list->_rowends[in_rowno - 1], 8))
                : 0;
        }

        // A null _currview is what marks the list invalid. The state is final: rowlist_clear and
        // rowlist_view also check validity first, so neither can bring the list back.
        void MakeInvalid(rowlist_s* io_list)
        {
            io_list->_currview = nullptr;
        }

        void TraceTooMuchData(vireo_uint64 in_currBytes, vireo_uint64 in_newBytes)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, "rowlist_alloc", __FILE__, __LINE__,
                            "Too much data: CurrBytes=%zu newBytes=%zu",
                            static_cast<size_t>(in_currBytes), static_cast<size_t>(in_newBytes));
            }
        }

        // Doubles the capacity of an array (1 entry at first). False with
        // errno (ENOMEM when the bytes would pass 32 bits); the array is
        // then unchanged.
        template <typename T>
        bool GrowExponentially(T*& io_toGrow, vireo_uint32& io_numElements)
        {
            VIREO_TASSERT(io_toGrow || !io_numElements);
            // The capacity runs 1, 2, 4, 8 and so on. Doubling in 64 bits keeps the count from
            // wrapping before the limit is tested.
            const vireo_uint64 count = io_numElements ? vireo_uint64(io_numElements) * 2 : 1;
            if (count * sizeof(T) > MAX_ARRAY_BYTES)
            {
                errno = ENOMEM;
                return false;
            }
            // Held in a local, because a failed realloc leaves the old block alive and overwriting
            // the pointer would lose it.
            T* grown = static_cast<T*>(realloc(io_toGrow, static_cast<size_t>(count * sizeof(T))));
            if (!grown)
            {
                return false;
            }
            io_toGrow = grown;
            io_numElements = static_cast<vireo_uint32>(count);
            return true;
        }

        // Both per-view arrays to twice their capacity, the new entries
        // zeroed.
        bool GrowViewArrays(rowlist_s* io_list)
        {
            const vireo_uint64 count = vireo_uint64(io_list->_viewv_limit) * 2;
            if (count * sizeof(vireo_uint64) > MAX_ARRAY_BYTES)
            {
                errno = ENOMEM;
                return false;
            }
            const size_t bytes = static_cast<size_t>(count * sizeof(vireo_uint64));
            const size_t oldBytes = io_list->_viewv_limit * sizeof(vireo_uint64);
            vireo_uint64* viewv = static_cast<vireo_uint64*>(realloc(io_list->_viewv, bytes));
            if (!viewv)
            {
                return false;
            }
            // Stored at once, since realloc may already have freed the old block. If the second
            // array then fails to grow, _viewv is longer than _viewv_limit says, which does no
            // harm; the limit moves after both have succeeded.
            io_list->_viewv = viewv;
            memset(reinterpret_cast<char*>(viewv) + oldBytes, 0, bytes - oldBytes);
            vireo_uint64* counts = static_cast<vireo_uint64*>(realloc(io_list->_row_counts, bytes));
            if (!counts)
            {
                return false;
            }
            io_list->_row_counts = counts;
            memset(reinterpret_cast<char*>(counts) + oldBytes, 0, bytes - oldBytes);
            io_list->_viewv_limit = static_cast<vireo_uint32>(count);
            return true;
        }

        // Writes the header into the mapped memory and mirrors it in the _last_ fields, which
        // stand in for it while another view is mapped.
        void StartEmptyView(rowlist_s* io_list)
        {
            io_list->_currview->nbytes = EMPTY_VIEW_BYTES;
            io_list->_currview->nrows = 0;
            io_list->_last_nbytes = EMPTY_VIEW_BYTES;
            io_list->_last_nrows = 0;
        }

        // Maps the last view larger; false when the list became invalid.
        bool GrowLastView(rowlist_s* io_list, vireo_uint64 in_newSize)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, "rowlist_alloc", __FILE__, __LINE__,
                            "_curr_view_size: %zu  _max_view_size: %zu  newRequiredSize: %zu",
                            static_cast<size_t>(io_list->_curr_view_size),
                            static_cast<size_t>(io_list->_max_view_size),
                            static_cast<size_t>(in_newSize));
            }
            // The start in the file stays the same and only the size changes. The mapping may come
            // back at another address, so pointers into the view have to be worked out after this
            // call.
            void* view = filemap_view(io_list->_filemap, ViewStart(io_list, io_list->_viewno),
                                      in_newSize);
            if (!view)
            {
                MakeInvalid(io_list);
                return false;
            }
            io_list->_currview = static_cast<rowlist_view_s*>(view);
            // The cast loses nothing, because rowlist_alloc refuses a grown size above UINT32_MAX
            // before it gets here.
            io_list->_curr_view_size = static_cast<vireo_uint32>(in_newSize);
            // Remembers the largest mapping so far; rowlist_clear maps that much at once when the
            // list is filled again.
            io_list->_max_view_size = std::max(io_list->_max_view_size, io_list->_curr_view_size);
            return true;
        }
    }

    rowlist_s* rowlist_create(filemap_s* in_filemap, vireo_uint32 in_viewChunkSize)
    {
        if (0 == in_viewChunkSize)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "viewChunkSize cannot be 0");
            }
            errno = EINVAL;
            return nullptr;
        }
        // Zeroing also sets _viewno to 0 and leaves _addv null with a limit of 0, so the first
        // rowlist_alloc allocates the array.
        rowlist_s* list = static_cast<rowlist_s*>(calloc(1, sizeof(rowlist_s)));
        if (!list)
        {
            return nullptr;
        }
        list->_filemap = in_filemap;
        list->_max_view_size = in_viewChunkSize;
        list->_curr_view_size = in_viewChunkSize;
        list->_viewv_limit = INITIAL_VIEW_SLOTS;
        list->_viewv_count = 1;
        list->_viewv = static_cast<vireo_uint64*>(calloc(INITIAL_VIEW_SLOTS, sizeof(vireo_uint64)));
        list->_row_counts =
            static_cast<vireo_uint64*>(calloc(INITIAL_VIEW_SLOTS, sizeof(vireo_uint64)));
        // The view is mapped only when both arrays exist, which lets one branch handle all three
        // failures.
        void* view = (list->_viewv && list->_row_counts)
            ? filemap_view(in_filemap, 0, in_viewChunkSize)
            : nullptr;
        if (!view)
        {
            // Freeing may change errno, so the cause of the failure is carried across the
            // clean-up.
            const int saved = errno;
            rowlist_destroy(list);
            errno = saved;
            return nullptr;
        }
        list->_currview = static_cast<rowlist_view_s*>(view);
        // Still null at this point. The assignment sets up the rule that _rowends equals _addv
        // whenever the last view is the mapped one.
        list->_rowends = list->_addv;
        StartEmptyView(list);
        return list;
    }

    // Accepts null. _rowends is not freed, as it points into _addv or into a mapped view, and the
    // file map passed to rowlist_create is left alone.
    void rowlist_destroy(rowlist_s* in_list)
    {
        if (in_list)
        {
            free(in_list->_viewv);
            free(in_list->_row_counts);
            free(in_list->_addv);
            free(in_list);
        }
    }

    // Can be asked of an invalid list, where most other calls throw.
    bool rowlist_valid(const rowlist_s* in_list)
    {
        return nullptr != in_list->_currview;
    }

    // Includes the open last view even when it has no rows, so the result is at least 1.
    vireo_uint64 rowlist_count(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        return in_list->_viewv_count;
    }

    // Counts the rows of the mapped view, not of the whole list.
    vireo_uint32 rowlist_rows(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        return in_list->_currview->nrows;
    }

    vireo_uint32 rowlist_max_view_size(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        return in_list->_max_view_size;
    }

    // Nothing is mapped here. The size takes effect at the next rowlist_clear, and growth of the
    // last view may raise it before then.
    void rowlist_set_view_size(rowlist_s* io_list, vireo_uint32 in_size)
    {
        CheckValid(io_list, __FUNCTION__);
        io_list->_max_view_size = in_size;
    }

    // Adds four bytes per row for the row ends, which nbytes leaves out while a view is open.
    // rowlist_flush adds them to nbytes, so in a closed view they are already included.
    vireo_uint64 rowlist_last_view_size(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        return vireo_uint64(in_list->_currview->nbytes) + 4 * vireo_uint64(in_list->_currview->nrows);
    }

    vireo_uint64 rowlist_rowcount(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        // The open view's slot stays 0 until rowlist_flush fills it, so its rows have to come from
        // the header.
        VIREO_TASSERT_AS(!in_list->_row_counts[in_list->_viewv_count - 1],
                         "!my->_row_counts[my->_viewv_count - 1]");
        const vireo_uint32 nrows = in_list->_currview->nrows;
        if (1 == in_list->_viewv_count)
        {
            return nrows;
        }
        // _row_counts is cumulative, so the slot before the open view covers all closed ones. With
        // closed counts 3 and 5 and two rows in the mapped open view the result is 7; while a
        // closed view is mapped it is 5.
        return in_list->_row_counts[in_list->_viewv_count - 2] +
            (IsLastCurrent(in_list) ? nrows : 0);
    }

    // Judges the last view alone: it is left out when it has no rows or is not the mapped one.
    // Closed views are counted without looking at their rows.
    vireo_uint64 rowlist_nonempty_count(const rowlist_s* in_list)
    {
        CheckValid(in_list, __FUNCTION__);
        const bool lastEmpty = !IsLastCurrent(in_list) || (0 == in_list->_currview->nrows);
        return in_list->_viewv_count - (lastEmpty ? 1 : 0);
    }

    // The rows of all earlier views give the first row number. With counts 3 and 5, view 1 starts
    // at row 3 and view 2 at row 5.
    vireo_uint64 rowlist_start_row(const rowlist_s* in_list, vireo_uint64 in_viewno)
    {
        CheckValid(in_list, __FUNCTION__);
        VIREO_TASSERT(in_viewno < in_list->_viewv_count);
        return in_viewno ? in_list->_row_counts[in_viewno - 1] : 0;
    }

    vireo_uint64 rowlist_end_row(const rowlist_s* in_list, vireo_uint64 in_viewno)
    {
        CheckValid(in_list, __FUNCTION__);
        VIREO_TASSERT(in_viewno < in_list->_viewv_count);
        // The only view is still open and its slot is 0, so the header is used. An empty view and
        // a view with one row both give 0.
        if (1 == in_list->_viewv_count)
        {
            const vireo_uint32 nrows = in_list->_currview->nrows;
            return nrows ? nrows - 1 : 0;
        }
        // With several views in_viewno must name a closed one, because the open view's slot is 0
        // and subtracting 1 would wrap. A cumulative count of 3 gives row 2.
        VIREO_TASSERT(in_list->_row_counts[in_viewno] > 0);
        return in_list->_row_counts[in_viewno] - 1;
    }

    // Takes the size from wherever it is known: a closed view from the end offsets, the open view
    // from its header while mapped, and otherwise from the _last_ copies. With ends 17 and 41,
    // view 1 starts at 24 and has 17 bytes.
    vireo_uint64 rowlist_size(const rowlist_s* in_list, vireo_uint64 in_viewno)
    {
        CheckValid(in_list, __FUNCTION__);
        VIREO_TASSERT(in_viewno < in_list->_viewv_count);
        if (in_viewno < in_list->_viewv_count - 1)
        {
            return in_list->_viewv[in_viewno] - ViewStart(in_list, in_viewno);
        }
        if (IsLastCurrent(in_list))
        {
            return rowlist_last_view_size(in_list);
        }
        return vireo_uint64(in_list->_last_nbytes) + 4 * vireo_uint64(in_list->_last_nrows);
    }

    // Reserves in_size bytes for a new last row and returns their address for the caller to fill.
    // Null from a size or row limit leaves the list usable; null from a failed allocation or
    // mapping leaves it invalid, and rowlist_valid tells the two apart.
    void* rowlist_alloc(rowlist_s* io_list, size_t in_size)
    {
        CheckValid(io_list, __FUNCTION__);
        VIREO_TASSERT_AS(io_list->_viewno == io_list->_viewv_count - 1,
                         "my->_viewno == my->_viewv_count - 1");
        const vireo_uint32 nrows = io_list->_currview->nrows;
        if (nrows > MAX_VIEW_ROWS)
        {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "Too many rows.");
            }
            return nullptr;
        }
        const vireo_uint64 nbytes = io_list->_currview->nbytes;
        // Bounding in_size first keeps the 64-bit sums here and below from wrapping.
        if ((in_size > MAX_ROW_SIZE) || (nbytes + in_size > UINT32_MAX))
        {
            TraceTooMuchData(nbytes, in_size);
            return nullptr;
        }
        // In an empty view, where nbytes is 8, a row of 10 bytes gets start 8, end 18 and need 24.
        // A second row of 5 bytes then gets start 24, end 29 and need 40.
        const vireo_uint64 start = RoundUp(nbytes, 8);
        const vireo_uint64 end = start + in_size;
        // Counts the row-end table as well, with an entry for the new row, because rowlist_flush
        // writes the table behind the rows without mapping more.
        const vireo_uint64 need = RoundUp(end, 4) + 4 * (vireo_uint64(nrows) + 1);
        const vireo_uint64 newSize = RoundUp(need, VIEW_GROWTH_STEP);
        // The rounded size matters only if the mapping has to grow. Near 4 GiB it can reach 2^32,
        // which does not fit _curr_view_size, although the row itself may still fit the present
        // mapping.
        if ((end > UINT32_MAX) || (need > UINT32_MAX) ||
            ((need > io_list->_curr_view_size) && (newSize > UINT32_MAX)))
        {
            TraceTooMuchData(nbytes, in_size);
            return nullptr;
        }

        // Each call adds one row, so the array is full exactly when the two numbers meet, and one
        // doubling is enough.
        if (nrows == io_list->_addv_limit)
        {
            if (!GrowExponentially(io_list->_addv, io_list->_addv_limit))
            {
                MakeInvalid(io_list);
                return nullptr;
            }
            // realloc may have moved the array, and _rowends must follow it while the open view is
            // mapped.
            io_list->_rowends = io_list->_addv;
        }
        if ((need > io_list->_curr_view_size) && !GrowLastView(io_list, newSize))
        {
            return nullptr;
        }

        // The stored end counts from behind the header, while nbytes counts from the start of the
        // view: an end of 29 is stored as 21. The header is updated after every step that can
        // fail, so a refused row is not counted.
        io_list->_addv[nrows] = static_cast<vireo_uint32>(end - EMPTY_VIEW_BYTES);
        io_list->_currview->nrows = nrows + 1;
        io_list->_currview->nbytes = static_cast<vireo_uint32>(end);
        return ViewBytes(io_list) + start;
    }

    // Shortens the last row in place, for a caller that reserved more than it used. A row starting
    // at 16 and ending at 21, cut to 2 bytes, ends at 18, and nbytes goes from 29 to 26. The
    // mapping keeps its size.
    void rowlist_trim(rowlist_s* io_list, size_t in_size)
    {
        CheckValid(io_list, __FUNCTION__);
        VIREO_TASSERT_AS(io_list->_viewno == io_list->_viewv_count - 1,
                         "my->_viewno == my->_viewv_count - 1");
        VIREO_TASSERT_AS(io_list->_currview->nrows > 0, "my->_currview->nrows > 0");
        const vireo_uint32 last = io_list->_currview->nrows - 1;
        const vireo_uint32 start = RowStart(io_list, last);
        const size_t oldsize = io_list->_rowends[last] - start;
        // A row cannot be lengthened here: the room behind it is not checked, and the unsigned
        // difference below would wrap.
        VIREO_TASSERT_AS(in_size <= oldsize, "nbytes <= oldsize");
        io_list->_rowends[last] = start + static_cast<vireo_uint32>(in_size);
        io_list->_currview->nbytes -= static_cast<vireo_uint32>(oldsize - in_size);
    }

    // Closes the open view by writing its row ends behind its rows and recording where it ends,
    // then opens an empty view after it. Returns true on failure, and the list is then invalid.
    bool rowlist_flush(rowlist_s* io_list)
    {
        CheckValid(io_list, __FUNCTION__);
        VIREO_TASSERT_AS(io_list->_viewno == io_list->_viewv_count - 1,
                         "my->_viewno == my->_viewv_count - 1");
        // The new view needs a slot in both arrays, so they grow before anything in the old view
        // is changed.
        if ((io_list->_viewv_count == io_list->_viewv_limit) && !GrowViewArrays(io_list))
        {
            MakeInvalid(io_list);
            return true;
        }

        rowlist_view_s* view = io_list->_currview;
        const vireo_uint32 nrows = view->nrows;
        VIREO_TASSERT_AS(nrows <= io_list->_addv_limit, "my->_currview->nrows <= my->_addv_limit");
        // The table holds 32-bit numbers and starts at a multiple of 4: with nbytes 13 it goes to
        // 16.
        const vireo_uint64 destOffset = RoundUp(view->nbytes, 4);
        VIREO_TASSERT_AS(destOffset <= io_list->_curr_view_size, "destOffset <= my->_curr_view_size");
        // Without rows _addv may still be null, so the copy is skipped.
        if (nrows)
        {
            vireo_memcpy(ViewBytes(io_list) + destOffset,
                         static_cast<size_t>(io_list->_curr_view_size - destOffset),
                         io_list->_addv, nrows * sizeof(vireo_uint32));
        }
        // The padding in front of the table is not added: nbytes 13 with one row becomes 17.
        // rowlist_view rounds up again to find the table, so the two calculations must change
        // together.
        view->nbytes += 4 * nrows;
        VIREO_TASSERT_AS(view->nbytes <= io_list->_curr_view_size,
                         "my->_currview->nbytes <= my->_curr_view_size");

        const vireo_uint64 last = io_list->_viewv_count - 1;
        // Turns the size within the view into an end offset in the file, from which ViewStart
        // derives the next view's start.
        io_list->_viewv[last] = ViewStart(io_list, last) + view->nbytes;
        // Running totals allow a binary search in rowlist_move_to_row: views with 3 and 2 rows
        // store 3 and 5.
        io_list->_row_counts[last] = nrows + (last ? io_list->_row_counts[last - 1] : 0);

        // The new view is first mapped with the closed view's size, as the
        // current header reckons it; that covers its header with room.
        io_list->_last_nbytes = view->nbytes;
        io_list->_last_nrows = nrows;
        // From here on _viewno no longer names the last view. rowlist_view therefore leaves the
        // _last_ fields alone, and rowlist_size takes the new view's size from them, so they must
        // be set before this.
        ++io_list->_viewv_count;
        if (rowlist_view(io_list, io_list->_viewv_count - 1))
        {
            return true;
        }
        // The file may hold old bytes at this place, so the header is written before anyone reads
        // a count from it.
        StartEmptyView(io_list);
        io_list->_row_counts[io_list->_viewv_count - 1] = 0;
        return false;
    }

    // Starts over with a single empty view at the beginning of the file and keeps the arrays for
    // reuse. Returns true on failure, like rowlist_flush.
    bool rowlist_clear(rowlist_s* io_list)
    {
        CheckValid(io_list, __FUNCTION__);
        io_list->_rowends = io_list->_addv;
        io_list->_viewv_count = 1;
        // With a count of 1 this makes view 0 both the mapped and the last view, which
        // rowlist_alloc requires.
        io_list->_viewno = 0;
        void* view = filemap_view(io_list->_filemap, 0, io_list->_max_view_size);
        if (!view)
        {
            MakeInvalid(io_list);
            return true;
        }
        io_list->_currview = static_cast<rowlist_view_s*>(view);
        io_list->_curr_view_size = io_list->_max_view_size;
        StartEmptyView(io_list);
        // All slots are cleared, not just the first, so that totals from the previous filling
        // cannot turn up; rowlist_rowcount asserts that the open view's slot is 0.
        memset(io_list->_viewv, 0, io_list->_viewv_limit * sizeof(vireo_uint64));
        memset(io_list->_row_counts, 0, io_list->_viewv_limit * sizeof(vireo_uint64));
        return false;
    }

    // Makes another view the mapped one and points _rowends at its row ends. Returns true on
    // failure, and the list is then invalid.
    bool rowlist_view(rowlist_s* io_list, vireo_uint64 in_viewno)
    {
        CheckValid(io_list, __FUNCTION__);
        VIREO_TASSERT_AS(in_viewno < io_list->_viewv_count, "viewno < my->_viewv_count");
        // The open view's header is about to be out of reach, so its numbers are saved for sizing
        // the view when it is mapped again.
        if (IsLastCurrent(io_list))
        {
            io_list->_last_nbytes = io_list->_currview->nbytes;
            io_list->_last_nrows = io_list->_currview->nrows;
        }
        // Must come before _viewno changes: rowlist_size uses _viewno to tell whether the mapped
        // header belongs to the last view.
        const vireo_uint64 size = rowlist_size(io_list, in_viewno);
        io_list->_viewno = in_viewno;
        void* mapped =
            filemap_view(io_list->_filemap, ViewStart(io_list, in_viewno), size);
        if (!mapped)
        {
            MakeInvalid(io_list);
            return true;
        }
        rowlist_view_s* view = static_cast<rowlist_view_s*>(mapped);
        io_list->_currview = view;
        io_list->_curr_view_size = static_cast<vireo_uint32>(size);
        if (IsLastCurrent(io_list))
        {
            // The open view's row ends are not in the file until rowlist_flush writes them.
            io_list->_rowends = io_list->_addv;
        }
        else
        {
            // Reverses the layout made by rowlist_flush: with nbytes 17 and one row, 20 - 4 puts
            // the table at 16.
            const vireo_uint64 table = RoundUp(view->nbytes, 4) - 4 * vireo_uint64(view->nrows);
            io_list->_rowends = reinterpret_cast<vireo_uint32*>(ViewBytes(io_list) + table);
        }
        return false;
    }

    // Maps the view that holds in_row and returns the number of its first row, with its last row
    // in out_last. Returns -1 when the row is not found and -2 when mapping fails.
    vireo_int64 rowlist_move_to_row(rowlist_s* io_list, vireo_uint64 in_row,
                                    vireo_int64* out_last)
    {
        CheckValid(io_list, __FUNCTION__);
        const vireo_uint64* closedBegin = io_list->_row_counts;
        const vireo_uint64* closedEnd = closedBegin + (io_list->_viewv_count - 1);
        // Finds the first running total above in_row. With totals 3 and 5, row 3 lands in view 1,
        // which holds rows 3 to 4. A closed view without rows repeats the total before it and is
        // passed over.
        const vireo_uint64* found = std::upper_bound(closedBegin, closedEnd, in_row);
        if (found == closedEnd)
        {
            // The search covers closed views; the open view is looked at only when it is the sole
            // one. out_last is not written when the result is -1.
            if ((1 == io_list->_viewv_count) && (in_row < io_list->_currview->nrows))
            {
                *out_last = static_cast<vireo_int64>(io_list->_currview->nrows) - 1;
                return 0;
            }
            return -1;
        }
        const vireo_uint64 viewno = static_cast<vireo_uint64>(found - closedBegin);
        *out_last = static_cast<vireo_int64>(*found) - 1;
        // A view that is already mapped is not mapped again. When mapping fails, out_last has been
        // set already.
        if ((viewno != io_list->_viewno) && rowlist_view(io_list, viewno))
        {
            return -2;
        }
        return viewno ? static_cast<vireo_int64>(io_list->_row_counts[viewno - 1]) : 0;
    }

    // The value points into the mapped view, and in_rowno counts within that view, not within the
    // list. The length leaves out the padding before the next row.
    val_s rowlist_val(const rowlist_s* in_list, vireo_uint32 in_rowno)
    {
        CheckValid(in_list, __FUNCTION__);
        VIREO_TASSERT_AS(in_rowno < in_list->_currview->nrows, "rowno < rowlist_rows(my)");
        const vireo_uint32 start = RowStart(in_list, in_rowno);
        val_s value;
        value.data = ViewBytes(in_list) + EMPTY_VIEW_BYTES + start;
        value.leng = static_cast<vireo_int32>(in_list->_rowends[in_rowno] - start);
        return value;
    }

    // Reads the end of the row before but not of the row itself. In the open view, in_rowno equal
    // to the row count gives the place where the next row would start.
    void* rowlist_data(const rowlist_s* in_list, vireo_uint32 in_rowno)
    {
        CheckValid(in_list, __FUNCTION__);
        return ViewBytes(in_list) + EMPTY_VIEW_BYTES + RowStart(in_list, in_rowno);
    }

    // Does not check validity, so an invalid list can be printed too; its header and row lengths
    // are then left out.
    void rowlist_dump(const rowlist_s* in_list, FILE* in_stream)
    {
        FILE* stream = in_stream ? in_stream : stderr;
        vireo_fprintf(stream,
                      "ROWLIST %p { maxview:%zu currview:%zu nviews:%llu _viewv:%p viewno:%llu "
                      "addv:%p[%zu] currview:%p",
                      static_cast<const void*>(in_list),
                      static_cast<size_t>(in_list->_max_view_size),
                      static_cast<size_t>(in_list->_curr_view_size),
                      static_cast<unsigned long long>(in_list->_viewv_count),
                      static_cast<void*>(in_list->_viewv),
                      static_cast<unsigned long long>(in_list->_viewno),
                      static_cast<void*>(in_list->_addv),
                      static_cast<size_t>(in_list->_addv_limit),
                      static_cast<void*>(in_list->_currview));
        if (const rowlist_view_s* view = in_list->_currview)
        {
            vireo_fprintf(stream, " {nbytes:%zu nrows:%zu}\n", static_cast<size_t>(view->nbytes),
                          static_cast<size_t>(view->nrows));
            if (view->nrows)
            {
                vireo_fprintf(stream, "\t[");
                for (vireo_uint32 i = 0; i < view->nrows; ++i)
                {
                    // Measured from the rounded start, so these are the lengths rowlist_val
                    // reports.
                    vireo_fprintf(stream, " %zu",
                                  static_cast<size_t>(in_list->_rowends[i] - RowStart(in_list, i)));
                }
                vireo_fprintf(stream, " ]\n");
            }
        }
        vireo_fprintf(stream, "\t");
        filemap_dump(in_list->_filemap, stream);
        vireo_fprintf(stream, "}\n");
    }
}
