#ifndef VIREO_SUPPORT_INTERVALDATA_H
#define VIREO_SUPPORT_INTERVALDATA_H

#include <optional>
#include <string_view>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The interval type that a literal's qualifier names. Month comes before
    // year: the converters that read IntervalData use the same numbering.
    enum IntervalType : vireo_int32
    {
        INTERVAL_TYPE_NONE = -1, // a start and an end field that name no interval
        INTERVAL_TYPE_MONTH = 0,
        INTERVAL_TYPE_YEAR = 1,
        INTERVAL_TYPE_YEAR_TO_MONTH = 2,
        INTERVAL_TYPE_DAY = 3,
        INTERVAL_TYPE_HOUR = 4,
        INTERVAL_TYPE_MINUTE = 5,
        INTERVAL_TYPE_SECOND = 6,
        INTERVAL_TYPE_DAY_TO_HOUR = 7,
        INTERVAL_TYPE_DAY_TO_MINUTE = 8,
        INTERVAL_TYPE_DAY_TO_SECOND = 9,
        INTERVAL_TYPE_HOUR_TO_MINUTE = 10,
        INTERVAL_TYPE_HOUR_TO_SECOND = 11,
        INTERVAL_TYPE_MINUTE_TO_SECOND = 12
    };

    // What one interval literal says, filled in place by the parser.
    struct IntervalData
    {
        IntervalData()
        {
            Reset();
        }

        // The values every parse starts from.
        void Reset()
        {
            m_intervalType = INTERVAL_TYPE_NONE;
            m_intervalString.reset();
            m_isNegative = false;
            m_leadingPrecision = 2;
            m_fractionalPrecision = 6;
            m_hasLeadingPrecision = false;
            m_hasFractionalPrecision = false;
        }

        // An IntervalType code, or INTERVAL_TYPE_NONE.
        vireo_int32 m_intervalType;

        // The text between the outer quotes, doubled quotes kept as written.
        // It points into the parser's scan buffer: valid until the next parse
        // through the same facade.
        std::optional<std::string_view> m_intervalString;

        bool m_isNegative;
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_fractionalPrecision;
        bool m_hasLeadingPrecision;
        bool m_hasFractionalPrecision;
    };
}
}

#endif
