#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETBINARYCELLCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETBINARYCELLCOMPARATOR_H

#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    // Binary cells byte by byte as unsigned bytes; on a common prefix the
    // shorter cell orders first. Nothing is trimmed: "AB" orders before
    // "AB\0".
    class ETBinaryCellComparator final : public ICellComparator
    {
    public:
        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;
    };
}
}

#endif
