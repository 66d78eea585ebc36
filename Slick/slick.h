#ifndef VIREO_SLICK_SLICK_H
#define VIREO_SLICK_SLICK_H

// The Slick column codec: a block of rows compressed column by column. The
// encoder (enslick.h) takes one cell per column and row and writes a chunk,
// the decoder (deslick.h) gives the cells back. Cells cross the interfaces as
// val_s (pointer and signed 32-bit length, -1 for NULL). Refusals answer null
// with errno, exhausted memory throws std::bad_alloc, malformed input fails
// with a level-1 trace line.

#include "Support/VireoTypes.h"
#include "rowform.h"

namespace Vireo
{
    // The column types. A chunk repeats the type in each column's signature,
    // so the values are part of the format.
    enum COLTYPE : vireo_uint32
    {
        ETC = 0, // a byte string of any length
        I08 = 1,
        I16 = 2,
        I32 = 3,
        I64 = 4,
        DBL = 5, // IEEE 754 double
        U08 = 6,
        U16 = 7,
        U32 = 8,
        U64 = 9,
        FLT = 10 // IEEE 754 float, kept as its 32-bit pattern
    };

    constexpr vireo_uint32 COLTYPE_LAST = FLT;

    // The name dumps and traces print ("ETC" ... "FLT"), "??" for an invalid
    // type.
    const char* coltype_name(vireo_uint32 in_type);

    // Bytes a non-NULL cell of the type carries (0 for ETC: variable), 0 for
    // an invalid type.
    vireo_uint32 coltype_width(vireo_uint32 in_type);

    // One cell as text for traces and dumps, in a new heap string that the
    // caller releases with free (null only when memory runs out).
    char* avalstr(COLTYPE in_type, const val_s* in_value);
}

#endif
