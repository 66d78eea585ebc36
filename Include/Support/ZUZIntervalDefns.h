#ifndef VIREO_SUPPORT_ZUZINTERVALDEFNS_H
#define VIREO_SUPPORT_ZUZINTERVALDEFNS_H

#include <type_traits>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Fractional seconds are counted in units of 10^-p, p at most this.
    constexpr vireo_int16 ZUZ_INTERVAL_MAX_FRACTION_PRECISION = 9;

    // The text and sort-key constructors of the interval classes are
    // templates on this, so that a literal 0 as the first field of a field
    // constructor is not also a null pointer (which made the two ambiguous).
    template <typename P, typename Expected>
    using IntervalPointerTo = typename std::enable_if<std::is_same<P, Expected>::value, int>::type;
}
}

#endif
