/*
 * Reads text as a float or a double. StringToApproxNum trims blanks, tries the special words for
 * infinity and NaN, and otherwise parses a double that is checked against the limits of T before
 * it is narrowed. Both targets therefore share one parse, and ApproxTargetLimits holds what
 * differs between them. CharToApproxNumCvt::Convert checks the types of both sides and hands over
 * to the shared text conversion step.
 */
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The magnitudes below which a value is no normal T, and from which it
    // is beyond T: for float, half a unit above the largest single, from
    // where a double rounds to an infinity (its own text, 3.40282347e38, is
    // stored); for double, anything above the largest finite double.
    template <typename T>
    struct ApproxTargetLimits;

    template <>
    struct ApproxTargetLimits<float>
    {
        static bool IsBeyond(double in_magnitude) { return in_magnitude >= 0x1.ffffffp+127; }
        static constexpr double MIN_NORMAL = FLT_MIN;
    };

    template <>
    struct ApproxTargetLimits<double>
    {
        static bool IsBeyond(double in_magnitude) { return in_magnitude > DBL_MAX; }
        static constexpr double MIN_NORMAL = DBL_MIN;
    };
}

    template <typename T>
    ConversionResult* StringToApproxNum(const char* in_strValue, vireo_uint32 in_length,
                                        T* out_value)
    {
        VIREO_ASSERT(in_strValue);
        const char* text = in_strValue;
        vireo_uint32 length = in_length;
        if (!StringTypesConversion::TrimBlanks(text, length))
        {
            return NewInvalidCharValue();
        }
        double value = 0.0;
        // The words are tried before the number parse, so an infinity that was spelled out skips
        // the range check below and is stored as such.
        switch (StringTypesConversion::GetSpecialNumberWord(text, length))
        {
            case StringTypesConversion::POSITIVE_INFINITY_WORD:
                value = std::numeric_limits<double>::infinity();
                break;
            case StringTypesConversion::NEGATIVE_INFINITY_WORD:
                value = -std::numeric_limits<double>::infinity();
                break;
            case StringTypesConversion::NOT_A_NUMBER_WORD:
                value = std::numeric_limits<double>::quiet_NaN();
                break;
            case StringTypesConversion::NOT_SPECIAL_WORD:
            {
                bool isMalformed = false;
                value = NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
                    text, length, false, &isMalformed);
                if (isMalformed)
                {
                    return NewInvalidCharValue();
                }
                // Magnitudes are compared; an out-of-range double is never
                // narrowed.
                const double magnitude = std::fabs(value);
                // An infinity coming out of the parse is beyond both types and ends here too. The
                // side is taken from the first character of the trimmed text, not from the value.
                if (ApproxTargetLimits<T>::IsBeyond(magnitude))
                {
                    return NewOutOfRangeBySign('-' == *text);
                }
                // For float, 1e-40 lies below FLT_MIN (about 1.18e-38) and becomes 0.0 with no
                // result to report it; for double the same text is kept.
                if (magnitude < ApproxTargetLimits<T>::MIN_NORMAL)
                {
                    // Subnormals and -0.0 alike.
                    value = 0.0;
                }
                break;
            }
        }
        // With a null out_value the text is only checked, and the results are the same.
        if (nullptr != out_value)
        {
            // The cast cannot overflow, as finite values beyond T have returned above. Copying the
            // bytes asks no alignment of out_value.
            const T stored = static_cast<T>(value);
            std::memcpy(out_value, &stored, sizeof(stored));
        }
        return nullptr;
    }

    // The template's body is in this source file, so other files can link only against the
    // instantiations named here.
    template ConversionResult* StringToApproxNum(const char* in_strValue, vireo_uint32 in_length,
                                                 float* out_value);
    template ConversionResult* StringToApproxNum(const char* in_strValue, vireo_uint32 in_length,
                                                 double* out_value);

    template <typename T>
    ConversionResult* CharToApproxNumCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsApproximateNumericType());
        return Impl::ConvertTextToApproxNum<char*, T>(in_source, in_target);
    }

    template class CharToApproxNumCvt<float>;
    template class CharToApproxNumCvt<double>;
}
}
