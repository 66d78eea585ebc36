#ifndef VIREO_SUPPORT_DTOA3_H
#define VIREO_SUPPORT_DTOA3_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The system's one decimal writer of floating-point values. Writes
    // in_value NUL-terminated at the start of out_buffer (at least 25 bytes)
    // and returns the length without the NUL.
    //
    // Magnitudes from 10^-p to 2147483647 are written in fixed notation with
    // at most p significant digits (p digits after the point when the whole
    // part is 0), trailing fraction zeros dropped; everything else is the C
    // "%.*g" text with precision p. p is in_precision, at most 17. Zero of
    // either sign is "0". NaN and infinities must be filtered by the caller.
    vireo_int32 dtoa3(double in_value, char* out_buffer, vireo_uint16 in_precision);
}
}

#endif
