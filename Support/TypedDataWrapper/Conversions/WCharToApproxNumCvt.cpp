/*
 * Reads wide text as a float or double through ConvertTextToApproxNum, with wchar_t* as the
 * source's text type.
 */
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"

#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    template <typename T>
    ConversionResult* WCharToApproxNumCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsApproximateNumericType());
        return Impl::ConvertTextToApproxNum<wchar_t*, T>(in_source, in_target);
    }

    // Convert is defined in this source file, so only these two types can be linked from
    // elsewhere.
    template class WCharToApproxNumCvt<float>;
    template class WCharToApproxNumCvt<double>;
}
}
