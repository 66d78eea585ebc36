/*
 * Parses a decimal number from a bounded byte range into a double and reports the outcome through
 * errno. The range overload skips blanks and one plus sign, lets fast_float do the conversion with
 * a fixed '.' as decimal point, and uses IsRangeResult to recognise overflow and underflow. The
 * overload for terminated strings measures its input and forwards to it.
 */
#include "Support/vireo_strtod.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include <fast_float/fast_float.h>

namespace Vireo
{
namespace Support
{
namespace
{
    bool IsBlank(unsigned char in_byte)
    {
        return (0x09 <= in_byte && in_byte <= 0x0D) || 0x20 == in_byte;
    }

    // fast_float reports no range errors: it returns an infinity or a zero
    // with success. Tell those apart from the words "inf"/"infinity" and
    // from a written zero by looking at the text it consumed.
    bool IsRangeResult(double in_value, const char* in_first, const char* in_last)
    {
        if (std::isinf(in_value))
        {
            const char* p = in_first;
            if (p != in_last && '-' == *p)
            {
                ++p;
            }
            // Digits overflowed unless the text was the word itself.
            return !(p != in_last && ('i' == *p || 'I' == *p));
        }
        if (0.0 == in_value)
        {
            for (const char* p = in_first; p != in_last && 'e' != *p && 'E' != *p; ++p)
            {
                // The scan stops at the exponent, so its digits do not count: "0e5" is a written
                // zero, while "1e-400" has a nonzero digit and is an underflow.
                if ('1' <= *p && *p <= '9')
                {
                    return true;
                }
            }
        }
        return false;
    }
}

double vireo_strtod(const char* in_begin, const char* in_end, const char** out_end)
{
    // out_end is not written on this path.
    if ((nullptr == in_begin) || (nullptr == in_end))
    {
        errno = EINVAL;
        return 0.0;
    }

    const char* first = in_begin;
    while ((first < in_end) && IsBlank(static_cast<unsigned char>(*first)))
    {
        ++first;
    }

    // fast_float refuses a leading "+"; accept exactly one.
    if ((first < in_end) && ('+' == *first))
    {
        // Without this test the plus sign would be skipped and "+-5" would be read as -5.
        if ((first + 1 < in_end) && ('-' == first[1]))
        {
            errno = EINVAL;
            if (nullptr != out_end)
            {
                *out_end = first + 1;
            }
            return 0.0;
        }
        ++first;
    }

    double value = 0.0;
    const fast_float::from_chars_result result = fast_float::from_chars_advanced(
        first, in_end, value, fast_float::parse_options{fast_float::chars_format::general, '.'});

    if (nullptr != out_end)
    {
        *out_end = result.ptr;
    }

    if (std::errc::result_out_of_range == result.ec)
    {
        errno = ERANGE;
        return value;
    }
    if (std::errc() != result.ec)
    {
        errno = EINVAL;
        return 0.0;
    }
    // errno is cleared on success, so callers need not reset it before the call.
    errno = IsRangeResult(value, first, result.ptr) ? ERANGE : 0;
    return value;
}

double vireo_strtod(const char* in_str, char** out_end)
{
    if (nullptr == in_str)
    {
        errno = EINVAL;
        return 0.0;
    }
    const char* end = in_str;
    const double value = vireo_strtod(in_str, in_str + strlen(in_str), &end);
    if (nullptr != out_end)
    {
        *out_end = const_cast<char*>(end);
    }
    return value;
}
}
}
