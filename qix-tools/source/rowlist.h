#ifndef VIREO_QIX_ROWLIST_H
#define VIREO_QIX_ROWLIST_H

// An append-only sequence of variable-length rows kept in a file through a
// file mapping. The file is divided into views, consecutive blocks of rows
// mapped one at a time: rows are appended to the last view, a flush closes it
// (appending a table of row ends) and opens a new one behind it, and readers
// map any view by number or by a row number.
//
// A view: nbytes (u32, bytes in use from the view's start, 8 when empty),
// nrows (u32), then the rows, each starting on an 8-byte boundary; a closed
// view carries after its rows, at nbytes rounded up to 4, the row ends
// relative to view offset 8. View k > 0 starts at the end of view k - 1
// rounded up to 8.
//
// Pointers from rowlist_alloc, rowlist_val and rowlist_data die at the next
// call that may remap (alloc, flush, view, move-to-row, clear). A failed
// remapping or array growth makes the list invalid: every operation except
// rowlist_destroy, rowlist_valid and rowlist_dump then throws
// std::runtime_error "<operation>: rowlist is not valid!".

#include <cstdio>

#include "Support/VireoTypes.h"
#include "filemap.h"
#include "rowform.h"

namespace Vireo
{
    struct rowlist_view_s
    {
        vireo_uint32 nbytes;
        vireo_uint32 nrows;
    };

    struct rowlist_s
    {
        // Not owned.
        filemap_s* _filemap;
        // The size to map when the list starts over; raised to every larger
        // size a view grows to.
        vireo_uint32 _max_view_size;
        // The size of the present mapping of the current view.
        vireo_uint32 _curr_view_size;
        // For every closed view, the file offset one past its last byte.
        vireo_uint64* _viewv;
        // The capacity of _viewv and _row_counts.
        vireo_uint32 _viewv_limit;
        // The number of views, the open last one included.
        vireo_uint64 _viewv_count;
        vireo_uint64 _viewno;
        // Null once the list has become invalid.
        rowlist_view_s* _currview;
        // The row ends of the current view: its end table, or _addv.
        vireo_uint32* _rowends;
        // The row ends of the open last view, written at flush.
        vireo_uint32* _addv;
        vireo_uint32 _addv_limit;
        // For every closed view k, the rows in views 0 to k; 0 for the last.
        vireo_uint64* _row_counts;
        // The last view's header while another view is current, so that its
        // size is known whichever view is current.
        vireo_uint32 _last_nbytes;
        vireo_uint32 _last_nrows;
    };

    // A list on the mapping with view 0 mapped with in_viewChunkSize bytes;
    // null with errno (EINVAL for a size of 0).
    rowlist_s* rowlist_create(filemap_s* in_filemap, vireo_uint32 in_viewChunkSize);

    // Frees the list (null is ignored); the mapping stays with its owner.
    void rowlist_destroy(rowlist_s* in_list);

    bool rowlist_valid(const rowlist_s* in_list);

    // The number of views, the open last one included.
    vireo_uint64 rowlist_count(const rowlist_s* in_list);

    // The rows of the current view.
    vireo_uint32 rowlist_rows(const rowlist_s* in_list);

    vireo_uint32 rowlist_max_view_size(const rowlist_s* in_list);
    void rowlist_set_view_size(rowlist_s* io_list, vireo_uint32 in_size);

    // The current view's bytes in use plus the room its end table will take.
    vireo_uint64 rowlist_last_view_size(const rowlist_s* in_list);

    // The number of rows of the list as far as the current view tells.
    vireo_uint64 rowlist_rowcount(const rowlist_s* in_list);

    // The number of views less an empty last one.
    vireo_uint64 rowlist_nonempty_count(const rowlist_s* in_list);

    // The first and the last row number of a view.
    vireo_uint64 rowlist_start_row(const rowlist_s* in_list, vireo_uint64 in_viewno);
    vireo_uint64 rowlist_end_row(const rowlist_s* in_list, vireo_uint64 in_viewno);

    // The byte size of a view.
    vireo_uint64 rowlist_size(const rowlist_s* in_list, vireo_uint64 in_viewno);

    // Room for a new last row of in_size bytes (at most 1048568) on an
    // 8-byte boundary, or null (traced).
    void* rowlist_alloc(rowlist_s* io_list, size_t in_size);

    // Shrinks the last row of the last view to in_size bytes.
    void rowlist_trim(rowlist_s* io_list, size_t in_size);

    // Closes the last view and opens a new empty one. True on failure.
    bool rowlist_flush(rowlist_s* io_list);

    // Starts over with one empty view at offset 0; the file keeps its
    // length. True on failure.
    bool rowlist_clear(rowlist_s* io_list);

    // Makes view in_viewno current. True on failure.
    bool rowlist_view(rowlist_s* io_list, vireo_uint64 in_viewno);

    // Makes current the closed view holding row in_row (or the single view);
    // returns its first row number and sets out_last to its last. -1 when
    // the row is in no closed view (nothing changes), -2 when the view
    // cannot be mapped.
    vireo_int64 rowlist_move_to_row(rowlist_s* io_list, vireo_uint64 in_row,
                                    vireo_int64* out_last);

    // Row in_rowno of the current view.
    val_s rowlist_val(const rowlist_s* in_list, vireo_uint32 in_rowno);
    void* rowlist_data(const rowlist_s* in_list, vireo_uint32 in_rowno);

    // Describes the list and its mapping (standard error when null).
    void rowlist_dump(const rowlist_s* in_list, FILE* in_stream);
}

#endif
