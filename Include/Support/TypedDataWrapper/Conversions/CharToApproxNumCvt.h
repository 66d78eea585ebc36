#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOAPPROXNUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOAPPROXNUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Single-byte text read as a float or a double T, stored at out_value
    // when it is not null. Blanks around the text are dropped. "INFINITY",
    // "-INFINITY" and "NaN" (any case; any start of the infinities from 3
    // characters) store their value. A number whose magnitude lies below the
    // smallest normal T is stored as +0.0; one that would round to an
    // infinity of T is out of range (1 for text beginning with "-", else 0),
    // nothing stored. Empty or unreadable text is an invalid character
    // value. Null, or a result owned by the caller. Instanced for float and
    // double.
    template <typename T>
    ConversionResult* StringToApproxNum(const char* in_strValue, vireo_uint32 in_length,
                                        T* out_value);

    extern template ConversionResult* StringToApproxNum(const char* in_strValue,
                                                        vireo_uint32 in_length, float* out_value);
    extern template ConversionResult* StringToApproxNum(const char* in_strValue,
                                                        vireo_uint32 in_length, double* out_value);

namespace Impl
{
    // Narrow (S char*) or wide (S wchar_t*) text into the float or double
    // T, after the assertions.
    template <typename S, typename T>
    ConversionResult* ConvertTextToApproxNum(SqlData& in_source, SqlData& io_target)
    {
        return ReadSourceTextInto<S, T>(
            in_source, io_target, [&](const char* in_text, vireo_uint32 in_length) {
                return StringToApproxNum(in_text, in_length,
                                         static_cast<T*>(io_target.GetBuffer()));
            });
    }
}

    // CHAR, VARCHAR or LONGVARCHAR text into REAL (T float) or FLOAT or
    // DOUBLE (T double) through StringToApproxNum. Instanced for float and
    // double.
    template <typename T>
    class CharToApproxNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    extern template class CharToApproxNumCvt<float>;
    extern template class CharToApproxNumCvt<double>;
}
}

#endif
