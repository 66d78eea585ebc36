#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorT.h"

#include <cstring>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"

#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Intervals go through the comparison nodes' order, which takes an
        // all-zero interval as zero whatever its sign, so ORDER BY and
        // DISTINCT agree with "=" and "<"; the rest through T's own.
        template <typename T>
        std::enable_if_t<Detail::IsETComparedInterval<T>::value, bool> IsCellLess(const T& in_left, const T& in_right)
        {
            return ETTypedOrderT<T>::IsLess(in_left, in_right);
        }

        template <typename T>
        std::enable_if_t<!Detail::IsETComparedInterval<T>::value, bool> IsCellLess(const T& in_left,
                                                                                    const T& in_right)
        {
            return in_left < in_right;
        }
    }

    template <typename T>
    vireo_int32 ETCellComparatorT<T>::Compare(const void* in_left, vireo_uint32, const void* in_right,
                                              vireo_uint32) const
    {
        // Cells sit at any offset of a row or key buffer: copied out, never
        // dereferenced in place, since T may be loaded with aligned moves.
        T left;
        T right;
        std::memcpy(static_cast<void*>(&left), in_left, sizeof(T));
        std::memcpy(static_cast<void*>(&right), in_right, sizeof(T));
        if (IsCellLess(left, right))
        {
            return -1;
        }
        return IsCellLess(right, left) ? 1 : 0;
    }

    template class ETCellComparatorT<unsigned char>;
    template class ETCellComparatorT<unsigned short>;
    template class ETCellComparatorT<unsigned int>;
    template class ETCellComparatorT<unsigned long long>;
    template class ETCellComparatorT<signed char>;
    template class ETCellComparatorT<short>;
    template class ETCellComparatorT<int>;
    template class ETCellComparatorT<long long>;
    template class ETCellComparatorT<Support::ZUZExactNumericType>;
    template class ETCellComparatorT<Support::ZUZDate>;
    template class ETCellComparatorT<Support::ZUZTime>;
    template class ETCellComparatorT<Support::ZUZTimestamp>;
    template class ETCellComparatorT<Support::ZUZGuid>;
    template class ETCellComparatorT<Support::ZUZSingleFieldInterval>;
    template class ETCellComparatorT<Support::ZUZSecondInterval>;
    template class ETCellComparatorT<Support::ZUZYearMonthInterval>;
    template class ETCellComparatorT<Support::ZUZDayHourInterval>;
    template class ETCellComparatorT<Support::ZUZDayMinuteInterval>;
    template class ETCellComparatorT<Support::ZUZDaySecondInterval>;
    template class ETCellComparatorT<Support::ZUZHourMinuteInterval>;
    template class ETCellComparatorT<Support::ZUZHourSecondInterval>;
    template class ETCellComparatorT<Support::ZUZMinuteSecondInterval>;
}
}
