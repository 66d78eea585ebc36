#ifndef VIREO_SUPPORT_COMPUTECINTERVALTOSQLCHARSIZE_H
#define VIREO_SUPPORT_COMPUTECINTERVALTOSQLCHARSIZE_H

#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    // The largest number of bytes, terminating NUL included, that a C interval
    // value of the given type takes as text: a sign, in_leadingPrecision
    // digits, a separator and two digits per further field, and for types
    // with seconds a point and in_fractionalPrecision digits when that is not
    // 0. Only the thirteen C interval types have a member; the precisions are
    // not checked.
    template <ZUZType T>
    constexpr vireo_uint32 ComputeCIntervalToSqlCharSize(vireo_int32 in_leadingPrecision,
                                                         vireo_int16 in_fractionalPrecision) = delete;

    namespace IntervalCharSize
    {
        // in_fields counts the fields after the leading one.
        constexpr vireo_uint32 WithoutSeconds(vireo_int32 in_leadingPrecision, vireo_int32 in_fields)
        {
            return static_cast<vireo_uint32>(in_leadingPrecision) + 2u +
                3u * static_cast<vireo_uint32>(in_fields);
        }

        constexpr vireo_uint32 WithSeconds(vireo_int32 in_leadingPrecision, vireo_int32 in_fields,
                                           vireo_int16 in_fractionalPrecision)
        {
            return WithoutSeconds(in_leadingPrecision, in_fields) +
                ((0 == in_fractionalPrecision)
                     ? 0u
                     : 1u + static_cast<vireo_uint32>(static_cast<vireo_int32>(in_fractionalPrecision)));
        }
    }

#define VIREO_INTERVAL_CHAR_SIZE(type, expression)                                               \
    template <>                                                                                  \
    constexpr vireo_uint32 ComputeCIntervalToSqlCharSize<type>(                                  \
        vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision)                     \
    {                                                                                            \
        return (static_cast<void>(in_fractionalPrecision), (expression));                        \
    }

    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_DAY, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 0))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_DAY_TO_HOUR, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 1))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_DAY_TO_MINUTE, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 2))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_DAY_TO_SECOND, IntervalCharSize::WithSeconds(in_leadingPrecision, 3, in_fractionalPrecision))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_HOUR, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 0))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_HOUR_TO_MINUTE, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 1))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_HOUR_TO_SECOND, IntervalCharSize::WithSeconds(in_leadingPrecision, 2, in_fractionalPrecision))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_MINUTE, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 0))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_MINUTE_TO_SECOND, IntervalCharSize::WithSeconds(in_leadingPrecision, 1, in_fractionalPrecision))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_MONTH, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 0))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_SECOND, IntervalCharSize::WithSeconds(in_leadingPrecision, 0, in_fractionalPrecision))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_YEAR, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 0))
    VIREO_INTERVAL_CHAR_SIZE(ZUZ_C_INTERVAL_YEAR_TO_MONTH, IntervalCharSize::WithoutSeconds(in_leadingPrecision, 1))

#undef VIREO_INTERVAL_CHAR_SIZE
}
}

#endif
