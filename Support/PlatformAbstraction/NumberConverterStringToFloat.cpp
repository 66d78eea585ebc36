// Text to float and double: the written special values, the whole-text
// rule around vireo_strtod, and the strict/lenient failure policy.

#include <cerrno>
#include <cstring>
#include <limits>
#include <strings.h>
#include <vector>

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
    // The whole range must be one number; out-of-range numbers are not
    // errors (they come back as an infinity or a zero).
    double ConvertStringToDoubleImpl(const char* in_source, vireo_uint32 in_length,
                                     bool in_isStrict, bool* out_failed)
    {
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
