#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETFLOATCELLCOMPARATORT_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETFLOATCELLCOMPARATORT_H

#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The engine's one floating order over cells holding one T (float or
    // double): NaN after +infinity, every NaN equal to every other, -0 equal
    // to +0. A strict weak order, unlike IEEE less-than with NaN.
    template <typename T>
    class ETFloatCellComparatorT final : public ICellComparator
    {
    public:
        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;
    };
}
}

#endif
