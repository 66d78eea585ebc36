// Text to float and double: the written special values, the whole-text
// rule around vireo_strtod, and the strict/lenient failure policy.

#include <cerrno>
#include <cfloat>
#include <cstring>
#include <limits>
#include <strings.h>
#include <vector>

#include <fast_float/fast_float.h>

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConverter.h"
#include "Support/QuotedValue.h"
#include "Support/TypedDataConstants.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_strtod.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Whether the current rounding is to nearest, as the full reading's
    // result always is; volatile, so that it is asked at run time.
    bool RoundsToNearest()
    {
        static volatile float s_smallest = std::numeric_limits<float>::min();
        const float smallest = s_smallest;
        return (smallest + 1.0f) == (1.0f - smallest);
    }

#if defined(FLT_EVAL_METHOD) && (0 == FLT_EVAL_METHOD)
    // The digits from in_at to the first other character or in_end, eight
    // at a time where they are there, onto io_digits; returns where they end.
    // Twenty digits or more wrap, which the caller refuses by their count.
    const char* AccumulateDigits(const char* in_at, const char* in_end, vireo_uint64& io_digits)
    {
        const char* at = in_at;
        while ((in_end - at >= 8) && fast_float::is_made_of_eight_digits_fast(at))
        {
            io_digits = io_digits * 100000000 + fast_float::parse_eight_digits_unrolled(at);
            at += 8;
        }
        for (; at < in_end; ++at)
        {
            const vireo_uint32 digit = static_cast<vireo_uint32>(static_cast<unsigned char>(*at)) - '0';
            if (digit > 9)
            {
                break;
            }
            io_digits = io_digits * 10 + digit;
        }
        return at;
    }
#endif

    // The usual text of a value, an optional "-", digits, and a point with
    // digits after it, at most 19 digits, read in one pass. Digits that as an
    // integer are at most 2^53 and the power of ten of the fraction's digits
    // (up to 10^19) are both exact doubles, so their quotient rounds once, to
    // the double nearest the text. Larger digits take the full reading's own
    // step for at most 19 digits, the Eisel-Lemire product, on the digits and
    // exponent already read, except where that step leaves the rounding
    // undecided. Either way the result is the full reading's, bit for bit.
    // False for any other text, another rounding mode, and where doubles are
    // computed in a wider format (x87).
    bool ReadShortDecimal(const char* in_source, vireo_uint32 in_length, double& out_value)
    {
#if defined(FLT_EVAL_METHOD) && (0 == FLT_EVAL_METHOD)
        static const double POWERS[] = { 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19 };
        // Below 10^19, so that the integer cannot wrap.
        const vireo_uint32 MOST_DIGITS = 19;
        const vireo_uint64 MOST_EXACT = vireo_uint64(1) << 53;
        // A sign, the digits and a point.
        if ((0 == in_length) || (in_length > MOST_DIGITS + 2))
        {
            return false;
        }
        const char* at = in_source;
        const char* const end = in_source + in_length;
        const bool negative = ('-' == *at);
        if (negative)
        {
            ++at;
        }
        vireo_uint64 digits = 0;
        const char* const integerStart = at;
        at = AccumulateDigits(at, end, digits);
        const vireo_uint32 integerDigits = static_cast<vireo_uint32>(at - integerStart);
        vireo_uint32 scale = 0;
        if ((0 == integerDigits) || ((at < end) && ('.' != *at)))
        {
            return false;
        }
        if (at < end)
        {
            const char* const fractionStart = ++at;
            at = AccumulateDigits(at, end, digits);
            scale = static_cast<vireo_uint32>(at - fractionStart);
            if ((at != end) || (0 == scale))
            {
                return false;
            }
        }
        if ((integerDigits + scale > MOST_DIGITS) || !RoundsToNearest())
        {
            return false;
        }
        if (digits <= MOST_EXACT)
        {
            const double value = static_cast<double>(digits) / POWERS[scale];
            out_value = negative ? -value : value;
            return true;
        }
        const fast_float::adjusted_mantissa rounded =
            fast_float::compute_float<fast_float::binary_format<double>>(-static_cast<int64_t>(scale), digits);
        if (rounded.power2 < 0)
        {
            return false;
        }
        fast_float::to_float(negative, rounded, out_value);
        return true;
#else
        static_cast<void>(in_source);
        static_cast<void>(in_length);
        static_cast<void>(out_value);
        return false;
#endif
    }

    // The whole range must be one number; out-of-range numbers are not
    // errors (they come back as an infinity or a zero).
    double ConvertStringToDoubleImpl(const char* in_source, vireo_uint32 in_length,
                                     bool in_isStrict, bool* out_failed)
    {
        double shortValue = 0.0;
        if (ReadShortDecimal(in_source, in_length, shortValue))
        {
            return shortValue;
        }
        const char* const end = in_source + in_length;
        const char* parsedEnd = nullptr;
        errno = 0;
        const double value = vireo_strtod(in_source, end, &parsedEnd);
        if (((0 == errno) || (ERANGE == errno)) && (parsedEnd == end))
        {
            return value;
        }

        if (vireo_trace_mode)
        {
            vireo_trace(1, __func__, __FILE__, __LINE__, "Failed to convert \"%.*s\"",
                        static_cast<int>(in_length), in_source);
        }
        if (in_isStrict)
        {
            const std::string quoted = QuotedValue::Cut(in_source, in_length);
            VIREO_THROW(NumberConversionInvalidDataException(
                vireo_wstring("StrToNumConvFailed"),
                std::vector<vireo_wstring>(
                    1, vireo_wstring(quoted.data(), VIREO_NUMBER_CAST(vireo_int32, quoted.size())))));
        }
        if (nullptr != out_failed)
        {
            *out_failed = true;
        }
        return 0.0;
    }

    bool EqualsIgnoringCase(const char* in_source, const std::string& in_word,
                            vireo_uint32 in_length)
    {
        return 0 == strncasecmp(in_source, in_word.c_str(), in_length);
    }
}

template <typename T>
T NumberConverter::Float_only_Impl<T>::ConvertStringToFloatingPoint(const char* in_source,
                                                                    vireo_uint32 in_length,
                                                                    bool in_isStrict,
                                                                    bool* out_failed)
{
    VIREO_ASSERT(in_source);
    if (nullptr != out_failed)
    {
        *out_failed = false;
    }

    // The texts the typed-data layer writes for the special values, in any
    // case; every start of "INFINITY" from 3 characters counts.
    if ((3 <= in_length) && (in_length <= 9))
    {
        const char first = ('-' == in_source[0]) ? in_source[1] : in_source[0];
        const char lead = static_cast<char>(first | 0x20); // ASCII lower case
        if (('i' == lead) || ('n' == lead))
        {
            if (EqualsIgnoringCase(in_source, POS_INF_STR, in_length))
            {
                return std::numeric_limits<T>::infinity();
            }
            if (3 == in_length)
            {
                if (EqualsIgnoringCase(in_source, NAN_STR, 3))
                {
                    return std::numeric_limits<T>::quiet_NaN();
                }
            }
            else if (EqualsIgnoringCase(in_source, NEG_INF_STR, in_length))
            {
                return -std::numeric_limits<T>::infinity();
            }
        }
    }

    // A float is the double result rounded once more, never parsed directly.
    return static_cast<T>(ConvertStringToDoubleImpl(in_source, in_length, in_isStrict, out_failed));
}

float NumberConverter::ConvertWStringToSingle(const vireo_wstring& in_strValue, bool in_isStrict)
{
    return Int_And_Float_Impl<float>::ConvertWStringToType(in_strValue, in_isStrict);
}

double NumberConverter::ConvertWStringToDouble(const vireo_wstring& in_strValue, bool in_isStrict)
{
    return Int_And_Float_Impl<double>::ConvertWStringToType(in_strValue, in_isStrict);
}

template float NumberConverter::Float_only_Impl<float>::ConvertStringToFloatingPoint(
    const char*, vireo_uint32, bool, bool*);
template double NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
    const char*, vireo_uint32, bool, bool*);
}
}
