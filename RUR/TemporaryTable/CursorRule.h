#ifndef VIREO_RUR_TEMPORARYTABLE_CURSORRULE_H
#define VIREO_RUR_TEMPORARYTABLE_CURSORRULE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Where a temporary table's cursor goes: to a row, below the start (row
    // 0 without a current row) or past the end (the last row without one).
    struct CursorOutcome
    {
        enum Kind
        {
            SUCCESS,
            FAIL_BELOW_START,
            FAIL_PAST_END
        };

        Kind m_kind;
        vireo_uint64 m_row;
    };

    // The cursor rules of both temporary-table kinds, for a move from row
    // in_row of in_rowCount rows; in_moved tells whether a move was made
    // since the cursor stood before the first row. An unknown direction is
    // an assertion failure.
    CursorOutcome DecideMove(bool in_moved, vireo_int32 in_direction, vireo_int32 in_offset, vireo_uint64 in_row,
                             vireo_uint64 in_rowCount);
}
}

#endif
