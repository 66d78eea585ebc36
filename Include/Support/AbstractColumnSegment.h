#ifndef VIREO_SUPPORT_ABSTRACTCOLUMNSEGMENT_H
#define VIREO_SUPPORT_ABSTRACTCOLUMNSEGMENT_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The layouts of a column segment, read from its first field as an
    // unsigned number. 0 and 3 to 0x7FFF are invalid.
    const vireo_uint32 COLUMN_SEGMENT_STRIDED = 1;
    const vireo_uint32 COLUMN_SEGMENT_INDIRECT = 2;
    // This and every higher kind carries a layout that only the converter
    // overriding ConvertCustom knows.
    const vireo_uint32 COLUMN_SEGMENT_FIRST_CUSTOM = 0x8000;

    // The source length of a NULL value.
    const vireo_int32 COLUMN_SEGMENT_NULL_LENGTH = static_cast<vireo_int32>(0x80000000u);

    // The values of one result column for a run of consecutive rows, as a
    // data source hands them to a bulk processor. A plain record, never
    // polymorphic: the common head below, then the fields of its kind in
    // the derived records. The segment is read, never written, by its
    // converter; the data source owns every byte it points to.
    struct AbstractColumnSegment
    {
        vireo_uint32 m_kind;
        vireo_uint32 m_rowCount;
    };

    // Kind 1: the rows' values and source lengths at fixed byte distances.
    struct StridedColumnSegment : AbstractColumnSegment
    {
        const void* m_data;
        vireo_int32 m_dataStride;
        const vireo_int32* m_lengths;
        vireo_int32 m_lengthStride;
    };

    // One row of an indirect segment.
    struct ColumnSegmentEntry
    {
        const void* m_data;
        vireo_int32 m_length;
    };

    // Kind 2: one entry per row, in row order.
    struct IndirectColumnSegment : AbstractColumnSegment
    {
        const ColumnSegmentEntry* m_entries;
    };
}
}

#endif
