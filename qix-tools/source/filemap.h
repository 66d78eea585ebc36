#ifndef VIREO_QIX_FILEMAP_H
#define VIREO_QIX_FILEMAP_H

// A window of memory onto a file that may be far larger than the address
// space the caller wants to spend: one descriptor and at most one mapping of
// a page-aligned stretch of the file (the frame). A view inside the frame is
// answered at once; otherwise the frame is moved or resized, and the file is
// lengthened first when the view runs past its end.
//
// The functions never throw: they return null on failure and trace the
// reason at level 1. A map serves files below 2^31 bytes.

#include <cstdio>

#include "Support/VireoTypes.h"

namespace Vireo
{
    struct filemap_s
    {
        vireo_int32 fd;
        // The file length as the map knows it; a clone re-reads it.
        vireo_uint64 filesize;
        // A power of two of at least two pages; kept and printed, it does
        // not bound the views.
        vireo_uint64 framesize;
        // The mapped stretch [frame_start, frame_end), page-aligned.
        vireo_uint64 frame_start;
        vireo_uint64 frame_end;
        // Shows file offset frame_start; null while nothing is mapped.
        void* addr;
        // A clone maps read-only, never lengthens the file and asks the file
        // for its length in filemap_size.
        vireo_uint32 is_clone : 1;
        // Close fd when the map is destroyed.
        bool owns_fd;
    };

    // Opens (creating 0666 less the umask, never truncating) the file at
    // in_path, or with a null path an unlinked temporary file under "TMPDIR"
    // (else "/tmp"). Null on failure or for a bad frame size.
    filemap_s* filemap_create(const char* in_path, vireo_uint64 in_framesize);

    // Wraps a descriptor that the caller keeps owning and closes after
    // filemap_destroy.
    filemap_s* filemap_create_with_file(int in_fd, vireo_uint64 in_framesize);

    // Unmaps, closes an owned descriptor and frees the map; null is ignored.
    void filemap_destroy(filemap_s* in_map);

    // A read-only window of its own onto the same file (a duplicated
    // descriptor); it sees growth by the source only after filemap_size.
    filemap_s* filemap_clone(const filemap_s* in_map);

    // The file's length: asked of the file for a clone, else as recorded.
    vireo_uint64 filemap_size(filemap_s* in_map);

    // The byte at in_offset with at least in_size bytes mapped behind it, or
    // null. The pointer lives until the next view that moves or resizes the
    // frame, and until filemap_destroy.
    void* filemap_view(filemap_s* in_map, vireo_uint64 in_offset, vireo_uint64 in_size);

    // One line describing the map (standard error when the stream is null).
    void filemap_dump(const filemap_s* in_map, FILE* in_stream);
}

#endif
