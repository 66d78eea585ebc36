#include "SQLEngine/RURExt/RURExtSeekCondition.h"

#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SEEK_CONDITION_FILE = "RURExt/RURExtSeekCondition";
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtSeekCondition::RURExtSeekCondition(const IUseableIndexMetadata& in_metadata,
                                             vireo_uint16 in_equalitySegmentCount,
                                             AutoPtr<RURExtColumnCondition> in_lastColumnCondition) :
        m_metadata(&in_metadata), m_lastColumnCondition(std::move(in_lastColumnCondition))
    {
        const size_t keyColumnCount = in_metadata.GetIndexColumns().size();
        // Counted in 16 bits as the seek protocol does: 65535 segments and a
        // condition wrap to 0 and are refused with it.
        const vireo_uint16 conditionCount =
            static_cast<vireo_uint16>(in_equalitySegmentCount + (HasLastColumnCondition() ? 1 : 0));
        if ((0 == conditionCount) || (conditionCount > keyColumnCount))
        {
            SE_THROW_INVALID_ARG(SEEK_CONDITION_FILE);
        }
        if (!in_metadata.SupportsPartialKeySeek() && (in_equalitySegmentCount != keyColumnCount))
        {
            SE_THROW_INVALID_ARG(SEEK_CONDITION_FILE);
        }
        if (HasLastColumnCondition() &&
            !in_metadata.IsColumnConditionSupported(m_lastColumnCondition->GetConditionType(),
                                                    in_equalitySegmentCount))
        {
            SE_THROW_INVALID_ARG(SEEK_CONDITION_FILE);
        }
        m_equalitySegments.resize(in_equalitySegmentCount);
        m_keyBuffers.resize(in_equalitySegmentCount, nullptr);
    }

    RURExtSeekCondition::RURExtSeekCondition(const RURExtSeekCondition& in_other) :
        m_metadata(in_other.m_metadata), m_equalitySegments(in_other.m_equalitySegments.size())
    {
        if (in_other.HasLastColumnCondition())
        {
            m_lastColumnCondition = in_other.m_lastColumnCondition->Clone();
        }
        m_keyBuffers.resize(in_other.m_keyBuffers.size(), nullptr);
        for (size_t i = 0; i < in_other.m_keyBuffers.size(); ++i)
        {
            if (nullptr != in_other.m_keyBuffers[i])
            {
                m_keyBuffers[i] = in_other.m_keyBuffers[i]->Clone().Relinquish();
                m_equalitySegments[i] = m_keyBuffers[i]->GetValue();
            }
        }
    }

    RURExtSeekCondition::~RURExtSeekCondition()
    {
    }

    AutoPtr<RURExtSeekCondition> RURExtSeekCondition::Clone() const
    {
        return AutoPtr<RURExtSeekCondition>(new RURExtSeekCondition(*this));
    }

    void RURExtSeekCondition::SetSegment(vireo_uint16 in_position, const RURExtKeySegment& in_segment, bool in_copy)
    {
        if (in_position >= m_equalitySegments.size())
        {
            SE_THROW_INVALID_OPR("SetSegment", SEEK_CONDITION_FILE);
        }
        RURExtKeyBuffer*& buffer = m_keyBuffers[in_position];
        if ((nullptr == buffer) || (in_copy && !buffer->IsOwning()))
        {
            const RURExtIndexColumn* column = m_metadata->GetIndexColumns()[in_position];
            VIREO_ASSERT(column);
            AutoPtr<RURExtKeyBuffer> created = RURExtKeyBuffer::CreateBuffer(*column->GetMetadata(), in_copy);
            delete buffer;
            buffer = created.Relinquish();
        }
        buffer->SetValue(in_segment);
        m_equalitySegments[in_position] = buffer->GetValue();
    }

    const RURExtColumnCondition* RURExtSeekCondition::GetLastColumnCondition() const
    {
        if (!HasLastColumnCondition())
        {
            SE_THROW_INVALID_OPR("GetLastColumnCondition", SEEK_CONDITION_FILE);
        }
        return m_lastColumnCondition.Get();
    }

    RURExtColumnCondition* RURExtSeekCondition::GetLastColumnCondition()
    {
        if (!HasLastColumnCondition())
        {
            SE_THROW_INVALID_OPR("GetLastColumnCondition", SEEK_CONDITION_FILE);
        }
        return m_lastColumnCondition.Get();
    }

    AutoPtr<RURExtColumnCondition> RURExtSeekCondition::TakeLastColumnCondition()
    {
        if (!HasLastColumnCondition())
        {
            SE_THROW_INVALID_OPR("TakeLastColumnCondition", SEEK_CONDITION_FILE);
        }
        return AutoPtr<RURExtColumnCondition>(m_lastColumnCondition.Relinquish());
    }

    void RURExtSeekCondition::SetLastColumnCondition(AutoPtr<RURExtColumnCondition> in_lastColumnCondition)
    {
        if (in_lastColumnCondition.IsNull())
        {
            SE_THROW_INVALID_ARG(SEEK_CONDITION_FILE);
        }
        if (HasLastColumnCondition())
        {
            SE_THROW_INVALID_OPR("SetLastColumnCondition", SEEK_CONDITION_FILE);
        }
        m_lastColumnCondition = std::move(in_lastColumnCondition);
    }
}
}
