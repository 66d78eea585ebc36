#include "SQLEngine/RURExt/RURExtIndexKey.h"

#include <utility>

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtIndexKey::RURExtIndexKey(Support::AutoArrayPtr<SegmentBytes>& in_segmentValues) :
        m_segmentValues(std::move(in_segmentValues))
    {
        VIREO_ASSERT(!m_segmentValues.IsNull());
        VIREO_ASSERT(m_segmentValues.GetLength());
    }

    RURExtIndexKey::~RURExtIndexKey()
    {
    }

    const RURExtIndexKey::SegmentBytes& RURExtIndexKey::GetSegment(vireo_uint16 in_segment) const
    {
        VIREO_ASSERT(in_segment < m_segmentValues.GetLength());
        return m_segmentValues.Get()[in_segment];
    }

    vireo_uint16 RURExtIndexKey::GetSegmentCount() const
    {
        return static_cast<vireo_uint16>(m_segmentValues.GetLength());
    }
}
}
