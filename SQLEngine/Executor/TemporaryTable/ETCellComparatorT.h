#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCELLCOMPARATORT_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCELLCOMPARATORT_H

#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    // Orders cells that each hold one T at the start of their bytes, by T's
    // less-than; the lengths are not consulted. Instantiated for the 24
    // fixed-size value types in its own unit.
    template <typename T>
    class ETCellComparatorT final : public ICellComparator
    {
    public:
        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;
    };
}
}

#endif
