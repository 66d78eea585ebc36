#include "SQLEngine/Executor/ETree/MemManager/MemManagerAgentImpl.h"

#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"

namespace Vireo
{
namespace SQLEngine
{
    MemManagerAgentImpl::MemManagerAgentImpl(MemScopeManager* in_scope, IMemoryConsumer* in_consumer) :
        m_scope(in_scope), m_consumer(in_consumer)
    {
    }

    MemManagerAgentImpl::MemManagerAgentImpl(MemManagerAgentImpl&& io_other) noexcept :
        m_scope(io_other.m_scope), m_consumer(io_other.m_consumer)
    {
        io_other.m_consumer = nullptr;
    }

    MemManagerAgentImpl::~MemManagerAgentImpl()
    {
        if (nullptr != m_consumer)
        {
            m_consumer->RegisterManagerAgent(nullptr);
        }
    }

    void MemManagerAgentImpl::RecycleMemory(vireo_uint64 in_bytes)
    {
        m_scope->RecycleMemory(m_consumer, in_bytes);
    }

    vireo_uint64 MemManagerAgentImpl::Require(vireo_uint64 in_bytes)
    {
        return m_scope->Require(in_bytes);
    }
}
}
