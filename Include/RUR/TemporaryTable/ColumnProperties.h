#ifndef VIREO_RUR_TEMPORARYTABLE_COLUMNPROPERTIES_H
#define VIREO_RUR_TEMPORARYTABLE_COLUMNPROPERTIES_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The raw cell's indicator word, and the length word of a cell with a
    // length: a file format (raw block images).
    constexpr vireo_uint32 RAW_CELL_HEADER = 4;
    constexpr vireo_uint32 RAW_CELL_LENGTH = 4;

    // One column of a row layout. Raw rows: the cell's offset in the row and
    // its width (indicator word, length word when it has one, the value);
    // compressed rows: offset 0 and the column's maximum width.
    struct ColumnProperties
    {
        vireo_uint64 m_offset;
        vireo_uint32 m_width;
        // Binary, character and wide-character cells carry a 4-byte length
        // and may be read in parts.
        bool m_hasLength;
    };
}
}

#endif
