#ifndef VIREO_SQLENGINE_MEMMANAGERAGENTIMPL_H
#define VIREO_SQLENGINE_MEMMANAGERAGENTIMPL_H

#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMemoryConsumer;
    class MemScopeManager;

    // The agent of one consumer in its scope; both borrowed. Its end takes
    // the registration back from the consumer.
    class MemManagerAgentImpl : public IMemManagerAgent
    {
    public:
        MemManagerAgentImpl(MemScopeManager* in_scope, IMemoryConsumer* in_consumer);

        // The scope reserves its agents up front so that none ever moves;
        // the move exists for the vector alone and leaves the source
        // without a consumer to unregister.
        MemManagerAgentImpl(MemManagerAgentImpl&& io_other) noexcept;

        ~MemManagerAgentImpl() override;

        // Its end then leaves the consumer alone: for a consumer that died
        // first.
        void ForgetConsumer()
        {
            m_consumer = nullptr;
        }

        void RecycleMemory(vireo_uint64 in_bytes) override;

        vireo_uint64 Require(vireo_uint64 in_bytes) override;

    private:
        MemManagerAgentImpl(const MemManagerAgentImpl&) = delete;
        MemManagerAgentImpl& operator=(const MemManagerAgentImpl&) = delete;
        MemManagerAgentImpl& operator=(MemManagerAgentImpl&&) = delete;

        MemScopeManager* m_scope;
        IMemoryConsumer* m_consumer;
    };
}
}

#endif
