/*
 * Decides where a cursor lands without touching any table: the inputs are the present row, the row
 * count and the requested move, and the result is a kind plus a row. DecideMove picks a helper by
 * direction, and the helpers do the range checks. Nothing is stored here, so the caller has to
 * keep the row and the moved flag between calls.
 */
#include "RUR/TemporaryTable/CursorRule.h"

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        CursorOutcome Success(vireo_uint64 in_row)
        {
            return CursorOutcome{ CursorOutcome::SUCCESS, in_row };
        }

        CursorOutcome BelowStart()
        {
            return CursorOutcome{ CursorOutcome::FAIL_BELOW_START, 0 };
        }

        CursorOutcome PastEnd(vireo_uint64 in_rowCount)
        {
            // An empty table has no last row, so row 0 is reported instead of letting the
            // subtraction wrap.
            return CursorOutcome{ CursorOutcome::FAIL_PAST_END, in_rowCount ? in_rowCount - 1 : 0 };
        }

        // Empty tables have no first or last row: row 0, no current row.
        CursorOutcome To(vireo_uint64 in_row, vireo_uint64 in_rowCount)
        {
            return in_rowCount ? Success(in_row) : CursorOutcome{ CursorOutcome::FAIL_BELOW_START, 0 };
        }

        // In 64 bits: a distance of INT32_MIN - 1 and a sum past 2^64 - 1 are
        // both possible.
        CursorOutcome Relative(vireo_uint64 in_row, vireo_int64 in_distance, vireo_uint64 in_rowCount)
        {
            if (in_distance >= 0)
            {
                const vireo_uint64 distance = static_cast<vireo_uint64>(in_distance);
                // The first test keeps the sum from wrapping; only then may the second one add.
                // With 10 rows, row 7 plus 2 gives 9 and succeeds, while row 7 plus 3 gives 10 and
                // is past the end.
                if ((in_row > ~static_cast<vireo_uint64>(0) - distance) || (in_row + distance >= in_rowCount))
                {
                    return PastEnd(in_rowCount);
                }
                return Success(in_row + distance);
            }
            // Adding 1 before negating keeps even the smallest 64-bit value in range. A distance
            // of -3 becomes 2, then 3 rows back.
            const vireo_uint64 back = static_cast<vireo_uint64>(-(in_distance + 1)) + 1;
            return (in_row < back) ? BelowStart() : Success(in_row - back);
        }
    }

    CursorOutcome DecideMove(bool in_moved, vireo_int32 in_direction, vireo_int32 in_offset, vireo_uint64 in_row,
                             vireo_uint64 in_rowCount)
    {
        const vireo_uint64 row = in_moved ? in_row : 0;
        switch (in_direction)
        {
        case ITemporaryTable::DIR_FIRST:
            return To(0, in_rowCount);
        case ITemporaryTable::DIR_LAST:
            // With no rows the subtraction wraps, but To then ignores its first argument.
            return To(in_rowCount - 1, in_rowCount);
        case RUR_DIR_NEXT:
            return in_moved ? Relative(row, 1, in_rowCount) : To(0, in_rowCount);
        case ITemporaryTable::DIR_PRIOR:
            return in_moved ? Relative(row, -1, in_rowCount) : BelowStart();
        case ITemporaryTable::DIR_ABSOLUTE:
            // Offsets count from 0, so in a table of 5 rows offset 4 is the last row and 5 is past
            // the end.
            if (in_offset < 0)
            {
                return BelowStart();
            }
            return (static_cast<vireo_uint64>(in_offset) < in_rowCount) ? Success(static_cast<vireo_uint64>(in_offset))
                                                                         : PastEnd(in_rowCount);
        // So a first move by 1 has distance 0 and lands on row 0, while a first move by 0 has
        // distance -1 and ends below the start.
        case ITemporaryTable::DIR_RELATIVE:
            // Before the first move the cursor stands one before row 0.
            return Relative(row, in_moved ? in_offset : static_cast<vireo_int64>(in_offset) - 1, in_rowCount);
        default:
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_direction));
            return BelowStart();
        }
    }
}
}
