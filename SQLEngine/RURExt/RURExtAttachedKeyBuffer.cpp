#include "SQLEngine/RURExt/RURExtAttachedKeyBuffer.h"

#include "SQLEngine/RURExt/RURExtVarLengthKeyBuffer.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtAttachedKeyBuffer::RURExtAttachedKeyBuffer() : RURExtKeyBuffer(false)
    {
    }

    RURExtAttachedKeyBuffer::~RURExtAttachedKeyBuffer()
    {
    }

    Support::AutoPtr<RURExtKeyBuffer> RURExtAttachedKeyBuffer::Clone() const
    {
        const RURExtKeySegment value = GetValue();
        return Support::AutoPtr<RURExtKeyBuffer>(new RURExtVarLengthKeyBuffer(value.m_data, value.m_length));
    }

    void RURExtAttachedKeyBuffer::SetValue(const RURExtKeySegment& in_segment)
    {
        m_data = in_segment.m_data;
        m_length = (nullptr == in_segment.m_data) ? 0 : in_segment.m_length;
    }
}
}
