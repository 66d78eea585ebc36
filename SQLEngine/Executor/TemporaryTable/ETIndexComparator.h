#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETINDEXCOMPARATOR_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETINDEXCOMPARATOR_H

#include "SQLEngine/RURExt/ICellComparator.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtCustomBehaviorProvider;
    class RURExtIndexKey;

    // The order of a data-engine index's keys: segment by segment, each with
    // the comparator of its column; always ascending with a NULL segment
    // (length 0) first.
    class ETIndexComparator
    {
    public:
        // One comparator per entry of in_indexMeta; in_columnMeta is parallel
        // and at least as long. in_provider may be null.
        ETIndexComparator(Support::Span<const Support::SqlTypeMetadata* const> in_indexMeta,
                          Support::Span<const RUR::RURColumnMetadata* const> in_columnMeta,
                          RURExtCustomBehaviorProvider* in_provider);

        // The comparator of one index column (the caller's): the provider's
        // for the type when it has one, else the engine's choice by SQL type,
        // character data through a collator of the column's collation (the
        // default collation without column metadata). Unsupported types raise
        // SE_ERR_INVALID_SQL_TYPE.
        static Support::AutoPtr<ICellComparator> CreateCellComparator(const Support::SqlTypeMetadata& in_type,
                                                                      const RUR::RURColumnMetadata* in_column,
                                                                      RURExtCustomBehaviorProvider& in_provider);

        static Support::AutoPtr<ICellComparator> CreateCellComparator(const Support::SqlTypeMetadata& in_type,
                                                                      const RUR::RURColumnMetadata* in_column,
                                                                      RURExtCustomBehaviorProvider* in_provider);

        // Negative, 0 or positive. Keys of different segment counts fail the
        // assertion "in_key1.GetSegmentCount() == in_key2.GetSegmentCount()".
        vireo_int32 Compare(const RURExtIndexKey& in_key1, const RURExtIndexKey& in_key2) const;

        vireo_uint32 GetCellComparatorCount() const
        {
            return static_cast<vireo_uint32>(m_cellComparators.size());
        }

    private:
        ETIndexComparator(const ETIndexComparator&) = delete;
        ETIndexComparator& operator=(const ETIndexComparator&) = delete;

        Support::AutoVector<ICellComparator> m_cellComparators;
    };
}
}

#endif
