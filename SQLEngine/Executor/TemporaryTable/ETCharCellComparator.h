#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCHARCELLCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCHARCELLCOMPARATOR_H

#include "RUR/ICollator.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace SQLEngine
{
    // Character cells in the order of a collator of the column's collation
    // and encoding (owned); the four arguments reach the collator unchanged.
    class ETCharCellComparator final : public ICellComparator
    {
    public:
        // A null collator fails the assertion "!m_collator.IsNull()".
        explicit ETCharCellComparator(Support::AutoPtr<RUR::ICollator> in_collator);

        vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                            vireo_uint32 in_rightLength) const override;

        const RUR::ICollator& GetCollator() const
        {
            return *m_collator;
        }

    private:
        ETCharCellComparator(const ETCharCellComparator&) = delete;
        ETCharCellComparator& operator=(const ETCharCellComparator&) = delete;

        Support::AutoPtr<RUR::ICollator> m_collator;
    };
}
}

#endif
