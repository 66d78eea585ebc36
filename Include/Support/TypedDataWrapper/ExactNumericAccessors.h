#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_EXACTNUMERICACCESSORS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_EXACTNUMERICACCESSORS_H

#include <type_traits>

#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // An exact value read as T (a fixed-width integer, float or double) with
    // the accessor of T: the fraction dropped, out_overflow set when the
    // value does not fit.
    template <typename T>
    inline T GetExactValueAs(const ZUZExactNumericType& in_value, bool& out_overflow)
    {
        if constexpr (std::is_same<T, vireo_int8>::value) return in_value.GetInt8(out_overflow);
        if constexpr (std::is_same<T, vireo_uint8>::value) return in_value.GetUInt8(out_overflow);
        if constexpr (std::is_same<T, vireo_int16>::value) return in_value.GetInt16(out_overflow);
        if constexpr (std::is_same<T, vireo_uint16>::value) return in_value.GetUInt16(out_overflow);
        if constexpr (std::is_same<T, vireo_int32>::value) return in_value.GetInt32(out_overflow);
        if constexpr (std::is_same<T, vireo_uint32>::value) return in_value.GetUInt32(out_overflow);
        if constexpr (std::is_same<T, vireo_int64>::value) return in_value.GetInt64(out_overflow);
        if constexpr (std::is_same<T, vireo_uint64>::value) return in_value.GetUInt64(out_overflow);
        if constexpr (std::is_same<T, float>::value) return in_value.GetSingle(out_overflow);
        if constexpr (std::is_same<T, double>::value) return in_value.GetDouble(out_overflow);
    }
}
}

#endif
