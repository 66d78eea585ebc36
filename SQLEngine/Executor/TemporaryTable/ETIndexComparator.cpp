/*
 * Orders index keys segment by segment, with one cell comparator per index column built in the
 * constructor. Compare goes through the segments from the first, and the first one that differs
 * decides. NULL segments are settled here and sort before all values, so the cell comparators get
 * only segments with bytes. The collation for a comparator comes from the column metadata at the
 * same position.
 */
#include "SQLEngine/Executor/TemporaryTable/ETIndexComparator.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorChoice.h"
#include "SQLEngine/RURExt/RURExtIndexKey.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETIndexComparator::ETIndexComparator(Span<const SqlTypeMetadata* const> in_indexMeta,
                                         Span<const RUR::RURColumnMetadata* const> in_columnMeta,
                                         RURExtCustomBehaviorProvider* in_provider)
    {
        // There may be more columns than index entries; only the leading ones are used, paired by
        // position.
        VIREO_ASSERT_MSG(in_columnMeta.size() >= in_indexMeta.size(), "%s",
                         "in_columnMeta.size() >= in_indexMeta.size()");
        m_cellComparators.reserve(in_indexMeta.size());
        for (size_t i = 0; i < in_indexMeta.size(); ++i)
        {
            AutoPtr<ICellComparator> comparator =
                CreateCellComparator(*in_indexMeta.data()[i], in_columnMeta.data()[i], in_provider);
            // The AutoPtr gives up the pointer only after it has been stored. If push_back throws,
            // the comparator is still freed; without Relinquish it would be deleted at the end of
            // this pass while the vector still points to it.
            m_cellComparators.push_back(comparator.Get());
            comparator.Relinquish();
        }
    }

    AutoPtr<ICellComparator> ETIndexComparator::CreateCellComparator(const SqlTypeMetadata& in_type,
                                                                     const RUR::RURColumnMetadata* in_column,
                                                                     RURExtCustomBehaviorProvider& in_provider)
    {
        return CreateCellComparator(in_type, in_column, &in_provider);
    }

    AutoPtr<ICellComparator> ETIndexComparator::CreateCellComparator(const SqlTypeMetadata& in_type,
                                                                     const RUR::RURColumnMetadata* in_column,
                                                                     RURExtCustomBehaviorProvider* in_provider)
    {
        // A null column is allowed and gives an empty collation pointer.
        const SharedPtr<RUR::ICollation> collation =
            (nullptr == in_column) ? SharedPtr<RUR::ICollation>() : in_column->m_collation;
        return ETCreateCellComparator(in_type, collation, in_provider, ET_CELL_COMPARATOR_FOR_INDEX);
    }

    vireo_int32 ETIndexComparator::Compare(const RURExtIndexKey& in_key1, const RURExtIndexKey& in_key2) const
    {
        VIREO_ASSERT_MSG(in_key1.GetSegmentCount() == in_key2.GetSegmentCount(), "%s",
                         "in_key1.GetSegmentCount() == in_key2.GetSegmentCount()");
        const vireo_uint16 count = in_key1.GetSegmentCount();
        // Keys may have fewer segments than there are comparators; then only the leading index
        // columns are compared.
        VIREO_ASSERT_MSG(count <= m_cellComparators.size(), "%s", "count <= m_cellComparators.size()");
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            const RURExtIndexKey::SegmentBytes& left = in_key1.GetSegment(i);
            const RURExtIndexKey::SegmentBytes& right = in_key2.GetSegment(i);
            // A segment of no bytes is NULL.
            const vireo_uint32 leftLength = left.IsNull() ? 0 : left.GetLength();
            const vireo_uint32 rightLength = right.IsNull() ? 0 : right.GetLength();
            // Two NULLs count as equal and the next segment decides. Thus (5, NULL) sorts before
            // (5, 2), while (5, NULL, 1) and (5, NULL, 3) are told apart by their third segment.
            if (0 == leftLength)
            {
                if (0 != rightLength)
                {
                    return -1;
                }
                continue;
            }
            if (0 == rightLength)
            {
                return 1;
            }
            const vireo_int32 order = m_cellComparators[i]->Compare(left.Get(), leftLength, right.Get(), rightLength);
            if (0 != order)
            {
                // The cell comparator's result is passed on as it is, so a caller should test its
                // sign and not compare it with 1 or -1.
                return order;
            }
        }
        return 0;
    }
}
}
