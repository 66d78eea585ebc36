#ifndef VIREO_SUPPORT_VIREO_POW_H
#define VIREO_SUPPORT_VIREO_POW_H

#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Ten to a power, from a table; exponents above 19, whose powers do not
    // fit 64 bits, give ten to the power 19.
    inline vireo_uint64 vireo_pow10(vireo_int32 in_exponent)
    {
        static constexpr vireo_uint64 POWERS_OF_TEN[] = {1ULL,
                                                         10ULL,
                                                         100ULL,
                                                         1000ULL,
                                                         10000ULL,
                                                         100000ULL,
                                                         1000000ULL,
                                                         10000000ULL,
                                                         100000000ULL,
                                                         1000000000ULL,
                                                         10000000000ULL,
                                                         100000000000ULL,
                                                         1000000000000ULL,
                                                         10000000000000ULL,
                                                         100000000000000ULL,
                                                         1000000000000000ULL,
                                                         10000000000000000ULL,
                                                         100000000000000000ULL,
                                                         1000000000000000000ULL,
                                                         10000000000000000000ULL};
        static constexpr vireo_int32 LAST_EXPONENT = 19;
        VIREO_ASSERT(0 <= in_exponent);
        return POWERS_OF_TEN[(in_exponent < LAST_EXPONENT) ? in_exponent : LAST_EXPONENT];
    }
}
}

#endif
