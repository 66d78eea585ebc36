#ifndef VIREO_SQLENGINE_ICELLCOMPARATOR_H
#define VIREO_SQLENGINE_ICELLCOMPARATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // Orders two cells given as their bytes: a fixed-size value in its
    // in-memory form, or the encoded bytes of a character or binary value.
    // NULL is never passed. Holds no per-comparison state, so one instance
    // serves any number of comparisons.
    class ICellComparator
    {
    public:
        virtual ~ICellComparator() = default;

        // Negative when the left cell orders first, 0 when the two are equal
        // for ordering and duplicates, positive otherwise; only the sign
        // counts.
        virtual vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                    vireo_uint32 in_rightLength) const = 0;
    };
}
}

#endif
