#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTRIMCHARCELLCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTRIMCHARCELLCOMPARATOR_H

#include "RUR/ICollator.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The index form of the character comparator: a collator of the column's
    // collation and encoding (owned), the four arguments passed unchanged.
    // The encoding is taken for the index's sake and not kept.
    class ETTrimCharCellComparator final : public ICellComparator
    {
    public:
        // A null collator fails the assertion "!m_collator.IsNull()".
        ETTrimCharCellComparator(Support::AutoPtr<RUR::ICollator> in_collator, Support::EncodingType in_encoding);

        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;

    private:
        ETTrimCharCellComparator(const ETTrimCharCellComparator&) = delete;
        ETTrimCharCellComparator& operator=(const ETTrimCharCellComparator&) = delete;

        Support::AutoPtr<RUR::ICollator> m_collator;
    };
}
}

#endif
