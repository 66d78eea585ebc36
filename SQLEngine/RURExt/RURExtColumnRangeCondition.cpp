#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const RANGE_CONDITION_FILE = "RURExt/RURExtColumnRangeCondition";

    AutoPtr<Vireo::SQLEngine::RURExtKeyBuffer> MakeRangeEnd(const SqlTypeMetadata& in_metadata,
                                                            Vireo::SQLEngine::RURExtRangeEndpointType in_type)
    {
        if (Vireo::SQLEngine::RUREXT_RANGE_INFINITE == in_type)
        {
            return AutoPtr<Vireo::SQLEngine::RURExtKeyBuffer>();
        }
        return Vireo::SQLEngine::RURExtKeyBuffer::CreateBuffer(in_metadata, false);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtColumnRangeCondition::RURExtColumnRangeCondition(const SqlTypeMetadata& in_metadata,
                                                           RURExtRangeEndpointType in_minimumType,
                                                           RURExtRangeEndpointType in_maximumType) :
        RURExtColumnCondition(RUREXT_COND_RANGE),
        m_metadata(&in_metadata),
        m_minimumType(in_minimumType),
        m_maximumType(in_maximumType)
    {
        if ((RUREXT_RANGE_INFINITE == in_minimumType) && (RUREXT_RANGE_INFINITE == in_maximumType))
        {
            SE_THROW_INVALID_ARG(RANGE_CONDITION_FILE);
        }
        m_minimumValue = MakeRangeEnd(in_metadata, in_minimumType);
        m_maximumValue = MakeRangeEnd(in_metadata, in_maximumType);
    }

    RURExtColumnRangeCondition::RURExtColumnRangeCondition(const RURExtColumnRangeCondition& in_other) :
        RURExtColumnCondition(in_other),
        m_metadata(in_other.m_metadata),
        m_minimumType(in_other.m_minimumType),
        m_maximumType(in_other.m_maximumType)
    {
        if (RUREXT_RANGE_INFINITE != m_minimumType)
        {
            VIREO_ASSERT(!in_other.m_minimumValue.IsNull());
            m_minimumValue = in_other.m_minimumValue->Clone();
        }
        if (RUREXT_RANGE_INFINITE != m_maximumType)
        {
            VIREO_ASSERT(!in_other.m_maximumValue.IsNull());
            m_maximumValue = in_other.m_maximumValue->Clone();
        }
    }

    RURExtColumnRangeCondition::~RURExtColumnRangeCondition()
    {
    }

    const RURExtColumnRangeCondition* RURExtColumnRangeCondition::GetAsColumnRange() const
    {
        return this;
    }

    RURExtColumnRangeCondition* RURExtColumnRangeCondition::GetAsColumnRange()
    {
        return this;
    }

    AutoPtr<RURExtColumnCondition> RURExtColumnRangeCondition::Clone() const
    {
        return AutoPtr<RURExtColumnCondition>(new RURExtColumnRangeCondition(*this));
    }

    void RURExtColumnRangeCondition::SetMinimumType(RURExtRangeEndpointType in_type)
    {
        if ((RUREXT_RANGE_INFINITE == in_type) && (RUREXT_RANGE_INFINITE == m_maximumType))
        {
            SE_THROW_INVALID_ARG(RANGE_CONDITION_FILE);
        }
        m_minimumType = in_type;
    }

    void RURExtColumnRangeCondition::SetMaximumType(RURExtRangeEndpointType in_type)
    {
        if ((RUREXT_RANGE_INFINITE == in_type) && (RUREXT_RANGE_INFINITE == m_minimumType))
        {
            SE_THROW_INVALID_ARG(RANGE_CONDITION_FILE);
        }
        m_maximumType = in_type;
    }

    RURExtKeySegment RURExtColumnRangeCondition::GetMinimumSegment() const
    {
        if (RUREXT_RANGE_INFINITE == m_minimumType)
        {
            SE_THROW_INVALID_OPR("GetMinimumSegment", RANGE_CONDITION_FILE);
        }
        VIREO_ASSERT(!m_minimumValue.IsNull());
        return m_minimumValue->GetValue();
    }

    RURExtKeySegment RURExtColumnRangeCondition::GetMaximumSegment() const
    {
        if (RUREXT_RANGE_INFINITE == m_maximumType)
        {
            SE_THROW_INVALID_OPR("GetMaximumSegment", RANGE_CONDITION_FILE);
        }
        VIREO_ASSERT(!m_maximumValue.IsNull());
        return m_maximumValue->GetValue();
    }

    void RURExtColumnRangeCondition::SetMinimumSegment(const RURExtKeySegment& in_segment, bool in_copy)
    {
        if (RUREXT_RANGE_INFINITE == m_minimumType)
        {
            SE_THROW_INVALID_OPR("SetMinimumSegment", RANGE_CONDITION_FILE);
        }
        VIREO_ASSERT(!m_minimumValue.IsNull());
        SetEndSegment(m_minimumValue, in_segment, in_copy);
    }

    void RURExtColumnRangeCondition::SetMaximumSegment(const RURExtKeySegment& in_segment, bool in_copy)
    {
        if (RUREXT_RANGE_INFINITE == m_maximumType)
        {
            SE_THROW_INVALID_OPR("SetMaximumSegment", RANGE_CONDITION_FILE);
        }
        VIREO_ASSERT(!m_maximumValue.IsNull());
        SetEndSegment(m_maximumValue, in_segment, in_copy);
    }

    void RURExtColumnRangeCondition::SetEndSegment(AutoPtr<RURExtKeyBuffer>& io_end,
                                                   const RURExtKeySegment& in_segment, bool in_copy)
    {
        if (in_copy && !io_end->IsOwning())
        {
            io_end = RURExtKeyBuffer::CreateBuffer(*m_metadata, true);
        }
        io_end->SetValue(in_segment);
    }
}
}
