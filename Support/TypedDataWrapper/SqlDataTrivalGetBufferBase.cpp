/*
 * Passes metadata and length to SqlData and starts with m_data null, so no data is attached yet.
 */
#include "Support/SqlDataTrivalGetBufferBase.h"

namespace Vireo
{
namespace Support
{
    SqlDataTrivalGetBufferBase::SqlDataTrivalGetBufferBase(const SqlTypeMetadata* in_metadata,
                                                           vireo_uint32 in_length) :
        SqlData(in_metadata, in_length),
        m_data(nullptr)
    {
    }
}
}
