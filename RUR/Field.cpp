#include "RUR/Field.h"

#include <stdexcept>

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const char* const INVALID_FIELD_TYPE = "Vireo::Field::FieldTypeToColType(): Invalid Field type.";

        struct FieldKind
        {
            vireo_uint32 m_size;
            vireo_int32 m_columnKind;
        };

        // By FieldType; a size of 0 is taken from the caller.
        const FieldKind FIELD_KINDS[] = { { 1, 1 }, { 1, 6 }, { 2, 2 }, { 2, 7 },
                                          { 4, 3 }, { 4, 8 }, { 8, 4 }, { 8, 9 },
                                          { 8, 5 }, { 4, 10 }, { 0, 0 }, { 0, 0 } };

        const FieldKind& KindOf(Field::FieldType in_type)
        {
            if ((in_type < Field::FIELD_INT8) || (in_type > Field::FIELD_VAR_BYTES))
            {
                throw std::runtime_error(INVALID_FIELD_TYPE);
            }
            return FIELD_KINDS[in_type];
        }
    }

    Field::Field(FieldType in_type, vireo_uint32 in_offset, vireo_uint32 in_size) :
        m_type(in_type),
        m_offset(in_offset),
        m_size((0 == KindOf(in_type).m_size) ? in_size : KindOf(in_type).m_size)
    {
    }

    vireo_int32 Field::FieldTypeToColType(FieldType in_type)
    {
        return KindOf(in_type).m_columnKind;
    }
}
}
