#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const IN_SET_CONDITION_FILE = "RURExt/RURExtColumnInSetCondition";
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtColumnInSetCondition::RURExtColumnInSetCondition(const Support::SqlTypeMetadata& in_metadata) :
        RURExtColumnCondition(RUREXT_COND_IN_SET), m_metadata(&in_metadata)
    {
    }

    RURExtColumnInSetCondition::~RURExtColumnInSetCondition()
    {
    }

    const RURExtColumnInSetCondition* RURExtColumnInSetCondition::GetAsColumnInSet() const
    {
        return this;
    }

    RURExtColumnInSetCondition* RURExtColumnInSetCondition::GetAsColumnInSet()
    {
        return this;
    }

    Support::AutoPtr<RURExtColumnCondition> RURExtColumnInSetCondition::Clone() const
    {
        Support::AutoPtr<RURExtColumnInSetCondition> copy(new RURExtColumnInSetCondition(*m_metadata));
        if (!m_keyData.empty())
        {
            copy->SetKeyData(m_keyData, true);
        }
        return Support::AutoPtr<RURExtColumnCondition>(copy.Relinquish());
    }

    void RURExtColumnInSetCondition::SetKeyData(const std::vector<RURExtKeySegment>& in_keyData, bool in_copy)
    {
        if (in_keyData.empty())
        {
            SE_THROW_INVALID_ARG(IN_SET_CONDITION_FILE);
        }
        // The vector of owned buffers frees nothing itself when it shrinks.
        while (m_keyBuffers.size() > in_keyData.size())
        {
            delete m_keyBuffers.back();
            m_keyBuffers.pop_back();
        }
        m_keyBuffers.resize(in_keyData.size(), nullptr);
        m_keyData.clear();
        m_keyData.reserve(in_keyData.size());
        for (size_t i = 0; i < in_keyData.size(); ++i)
        {
            if (nullptr == in_keyData[i].m_data)
            {
                SE_THROW_INVALID_ARG(IN_SET_CONDITION_FILE);
            }
            RURExtKeyBuffer*& buffer = m_keyBuffers[i];
            if ((nullptr == buffer) || (in_copy && !buffer->IsOwning()))
            {
                Support::AutoPtr<RURExtKeyBuffer> created = RURExtKeyBuffer::CreateBuffer(*m_metadata, in_copy);
                delete buffer;
                buffer = created.Relinquish();
            }
            buffer->SetValue(in_keyData[i]);
            m_keyData.push_back(buffer->GetValue());
        }
    }
}
}
