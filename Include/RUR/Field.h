#ifndef VIREO_RUR_FIELD_H
#define VIREO_RUR_FIELD_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // One typed field of a value's raw layout.
    class Field
    {
    public:
        enum FieldType : vireo_int32
        {
            FIELD_INT8 = 0,
            FIELD_UINT8 = 1,
            FIELD_INT16 = 2,
            FIELD_UINT16 = 3,
            FIELD_INT32 = 4,
            FIELD_UINT32 = 5,
            FIELD_INT64 = 6,
            FIELD_UINT64 = 7,
            FIELD_DOUBLE = 8,
            FIELD_FLOAT = 9,
            // A fixed run of bytes of the given size.
            FIELD_BYTES = 10,
            // Up to the given size; only the highest-offset field may be one.
            FIELD_VAR_BYTES = 11
        };

        // in_size counts only for the two byte kinds; the others have their
        // own size. A kind above 11 throws std::runtime_error.
        Field(FieldType in_type, vireo_uint32 in_offset, vireo_uint32 in_size);

        // The temporary-table codec's column kind; a kind above 11 throws
        // std::runtime_error.
        static vireo_int32 FieldTypeToColType(FieldType in_type);

        FieldType GetType() const { return m_type; }
        vireo_uint32 GetOffset() const { return m_offset; }
        vireo_uint32 GetSize() const { return m_size; }

    private:
        FieldType m_type;
        vireo_uint32 m_offset;
        vireo_uint32 m_size;
    };
}
}

#endif
