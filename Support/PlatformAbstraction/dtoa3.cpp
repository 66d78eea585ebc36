#include "Support/dtoa3.h"

#include "Support/NumberConverter.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    const vireo_uint16 MAX_PRECISION = 17;

    // Only called with a buffer of at least this size.
    const size_t DTOA3_BUFFER_LENGTH = 25;

    // Larger magnitudes are written in the "%.*g" form.
    const double FIXED_NOTATION_MAX = 2147483647.0;

    const double POWERS_OF_TEN[MAX_PRECISION + 1] = {
        1.0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
        1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

    const double LOWER_BOUNDS[MAX_PRECISION + 1] = {
        1.0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,
        1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};

    vireo_int32 FormatG(double in_value, char* out_buffer, vireo_uint16 in_precision)
    {
        return vireo_sprintf(out_buffer, DTOA3_BUFFER_LENGTH, "%.*g",
                             static_cast<int>(in_precision), in_value);
    }
}

vireo_int32 dtoa3(double in_value, char* out_buffer, vireo_uint16 in_precision)
{
    const vireo_uint16 precision = (in_precision > MAX_PRECISION) ? MAX_PRECISION : in_precision;

    if (0.0 == in_value)
    {
        // Positive zero on purpose: a negative zero loses its sign.
        return FormatG(0.0, out_buffer, precision);
    }

    const bool isNegative = in_value < 0.0;
    const double magnitude = isNegative ? -in_value : in_value;
    if ((magnitude > FIXED_NOTATION_MAX) || (magnitude < LOWER_BOUNDS[precision]))
    {
        return FormatG(in_value, out_buffer, precision);
    }

    // Fixed notation: p significant digits, or p places after the point
    // when the whole part is 0.
    vireo_uint64 whole = static_cast<vireo_uint64>(static_cast<vireo_int64>(magnitude));
    vireo_uint16 fractionDigits = precision;
    vireo_uint64 scale = static_cast<vireo_uint64>(POWERS_OF_TEN[precision]);
    if (0 != whole)
    {
        const vireo_uint8 wholeDigits =
            NumberConverter::Integer_Only_Impl<vireo_int64>::GetNumberOfDigits(
                static_cast<vireo_int64>(whole));
        fractionDigits = (wholeDigits > precision) ? 0 : (precision - wholeDigits);
        scale = static_cast<vireo_uint64>(POWERS_OF_TEN[fractionDigits]);
    }

    const double remainder = magnitude - static_cast<double>(whole);
    const double scaled = remainder * static_cast<double>(scale);
    vireo_uint64 fraction = static_cast<vireo_uint64>(scaled);
    const double excess = scaled - static_cast<double>(fraction);

    // An exact half rounds up only from 0 or an odd last digit.
    if ((excess > 0.5) || ((0.5 == excess) && ((0 == fraction) || (0 != (fraction & 1)))))
    {
        ++fraction;
    }
    if (fraction == scale)
    {
        ++whole;
        fraction = 0;
    }

    // Digits least significant first, reversed at the end.
    char* p = out_buffer;
    if ((0 != fractionDigits) && (0 != fraction))
    {
        while (0 == fraction % 10)
        {
            fraction /= 10;
            --fractionDigits;
        }
        for (vireo_uint16 i = 0; i < fractionDigits; ++i)
        {
            *p++ = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *p++ = '.';
    }
    do
    {
        *p++ = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (0 != whole);
    if (isNegative)
    {
        *p++ = '-';
    }
    *p = '\0';

    const vireo_int32 length = static_cast<vireo_int32>(p - out_buffer);
    for (char *lo = out_buffer, *hi = p - 1; lo < hi; ++lo, --hi)
    {
        const char c = *lo;
        *lo = *hi;
        *hi = c;
    }
    return length;
}
}
}
