#include "SQLEngine/Executor/TemporaryTable/ETBinaryCellComparator.h"

#include <algorithm>
#include <cstring>

namespace Vireo
{
namespace SQLEngine
{
    vireo_int32 ETBinaryCellComparator::Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                                vireo_uint32 in_rightLength) const
    {
        const vireo_uint32 common = std::min(in_leftLength, in_rightLength);
        const int order = (0 == common) ? 0 : std::memcmp(in_left, in_right, common);
        if (0 != order)
        {
            return (order < 0) ? -1 : 1;
        }
        if (in_leftLength < in_rightLength)
        {
            return -1;
        }
        return (in_rightLength < in_leftLength) ? 1 : 0;
    }
}
}
