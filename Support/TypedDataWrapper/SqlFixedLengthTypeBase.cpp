/*
 * Constructs and destroys a value holder that gives its base the metadata and length and keeps
 * just the pointer itself.
 */
#include "Support/SqlFixedLengthTypeBase.h"

namespace Vireo
{
namespace Support
{
    SqlFixedLengthTypeBase::SqlFixedLengthTypeBase(vireo_uint32 in_length, void* in_value,
                                                   const SqlTypeMetadata* in_metadata) :
        SqlData(in_metadata, in_length),
        m_value(in_value)
    {
    }

    SqlFixedLengthTypeBase::~SqlFixedLengthTypeBase()
    {
    }
}
}
