#ifndef VIREO_SQLENGINE_RUREXTKEYSEGMENT_H
#define VIREO_SQLENGINE_RUREXTKEYSEGMENT_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The value of one key column as the engine hands it to an index: the
    // value's bytes in its column's in-memory form, owned by someone else.
    // Null data is SQL NULL, with length 0.
    struct RURExtKeySegment
    {
        RURExtKeySegment() : m_data(nullptr), m_length(0)
        {
        }

        RURExtKeySegment(const void* in_data, vireo_uint32 in_length) :
            m_data(in_data), m_length((nullptr == in_data) ? 0 : in_length)
        {
        }

        const void* m_data;
        vireo_uint32 m_length;
    };
}
}

#endif
