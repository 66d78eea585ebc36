/*
 * Reduces an exact numeric to a bit of 0 or 1. A null result means the value was exactly one of
 * the two; an out-of-range result leaves the target unwritten, while a fractional truncation comes
 * with a stored bit. The SQL_NUMERIC_STRUCT form wraps its value and scale and runs through the
 * same tests.
 */
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"

#include <sql.h>
#include <sqlext.h>

namespace Vireo
{
namespace Support
{
    template <>
    ConversionResult* NumToBitHelper(const ZUZExactNumericType& in_value,
                                     vireo_int16 /* in_scale */, vireo_uint8& io_target)
    {
        if (in_value == 0)
        {
            io_target = 0;
            return nullptr;
        }
        if (in_value == 1)
        {
            io_target = 1;
            return nullptr;
        }
        // Every negative is refused, even -0.5, which would cut to 0.
        if (in_value < 0)
        {
            return NewOutOfRange(CONV_OVERFLOW_TOO_SMALL);
        }
        // The bound is 2 and not 1, as 1.5 still cuts to 1.
        if (in_value >= 2)
        {
            return NewOutOfRange(CONV_OVERFLOW_TOO_LARGE);
        }
        // The fraction is cut off: 0 lies below a value between 0 and 1,
        // as 1 does below one between 1 and 2.
        if (in_value < 1)
        {
            io_target = 0;
            return NewFractionalTruncation(CONV_TRUNCATION_ROUNDED_DOWN);
        }
        io_target = 1;
        return NewFractionalTruncation(CONV_TRUNCATION_ROUNDED_DOWN);
    }

    template <>
    ConversionResult* NumToBitHelper(const tagSQL_NUMERIC_STRUCT& in_value, vireo_int16 in_scale,
                                     vireo_uint8& io_target)
    {
        return NumToBitHelper(ZUZExactNumericType(in_value, in_scale), in_scale, io_target);
    }
}
}
