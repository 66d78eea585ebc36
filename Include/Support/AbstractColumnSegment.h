#ifndef VIREO_SUPPORT_ABSTRACTCOLUMNSEGMENT_H
#define VIREO_SUPPORT_ABSTRACTCOLUMNSEGMENT_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The values of one result column for a run of consecutive rows, as a
    // data source hands them to a bulk processor. A plain structure: the
    // kind says which of the layouts follows the head. A source length of
    // NULL_LENGTH marks a NULL value.
    struct AbstractColumnSegment
    {
        static const vireo_uint32 STRIDED = 1;
        static const vireo_uint32 INDIRECT = 2;
        // Kinds from here on carry a layout of their own.
        static const vireo_uint32 FIRST_CUSTOM_KIND = 0x8000;
        static const vireo_int32 NULL_LENGTH = static_cast<vireo_int32>(0x80000000u);

        // One row of an indirect segment.
        struct Entry
        {
            const void* m_value;
            vireo_int32 m_length;
        };

        vireo_uint32 m_kind;
        vireo_uint32 m_rowCount;
        union
        {
            struct
            {
                const void* m_data;
                vireo_int32 m_dataStride;
                const vireo_int32* m_lengths;
                vireo_int32 m_lengthStride;
            } m_strided;
            struct
            {
                const Entry* m_entries;
            } m_indirect;
        };
    };
}
}

#endif
