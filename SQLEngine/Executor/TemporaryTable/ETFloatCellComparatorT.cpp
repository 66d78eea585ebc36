/*
 * Orders two cells of one floating type by taking NaN out first and then using plain less-than
 * both ways.
 */
#include "SQLEngine/Executor/TemporaryTable/ETFloatCellComparatorT.h"

#include <cmath>
#include <cstring>

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    vireo_int32 ETFloatCellComparatorT<T>::Compare(const void* in_left, vireo_uint32, const void* in_right,
                                                   vireo_uint32) const
    {
        // Copied out byte by byte, as a cell need not be aligned for T.
        T left;
        T right;
        std::memcpy(&left, in_left, sizeof(T));
        std::memcpy(&right, in_right, sizeof(T));
        // Less-than with a NaN is false both ways, so without these tests NaN would equal every
        // number.
        if (std::isnan(left))
        {
            return std::isnan(right) ? 0 : 1;
        }
        if (std::isnan(right))
        {
            return -1;
        }
        if (left < right)
        {
            return -1;
        }
        return (right < left) ? 1 : 0;
    }

    template class ETFloatCellComparatorT<float>;
    template class ETFloatCellComparatorT<double>;
}
}
