#ifndef VIREO_TESTS_TESTMEMORYSCOPEDRIVER_H
#define VIREO_TESTS_TESTMEMORYSCOPEDRIVER_H

#include <vector>

#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A memory scope of an exact budget for one consumer, dealing as the
    // execution memory manager does: the consumer registers this driver as
    // its agent, is assigned its requirement, then offered the surplus. It
    // records what it offered and what came back, and grants or refuses
    // Require as the test says.
    class TestMemoryScopeDriver : public SQLEngine::IMemManagerAgent
    {
    public:
        explicit TestMemoryScopeDriver(vireo_uint64 in_budget);

        ~TestMemoryScopeDriver() override;

        // RegisterManagerAgent(this), Assign(GetRequiredMemory()), then, while
        // bytes are free, Assign(all free bytes) until an offer is not taken
        // whole. A requirement above the budget, or a consumer that takes
        // more than offered, raises std::logic_error. Returns the bytes the
        // consumer holds afterwards.
        vireo_uint64 Fund(SQLEngine::IMemoryConsumer& io_consumer);

        // The registration taken back: RegisterManagerAgent(nullptr).
        void Detach(SQLEngine::IMemoryConsumer& io_consumer);

        // Recorded; the bytes become free again (more than the consumer
        // holds raises std::logic_error).
        void RecycleMemory(vireo_uint64 in_bytes) override;

        // Recorded; all of in_bytes when m_grantsRequire is set and that
        // much is free, else 0.
        vireo_uint64 Require(vireo_uint64 in_bytes) override;

        vireo_uint64 GetFree() const
        {
            return m_budget - m_held;
        }

        vireo_uint64 GetHeld() const
        {
            return m_held;
        }

        bool m_grantsRequire = true;
        // Every Assign offer and what was taken of it, in order.
        std::vector<vireo_uint64> m_offers;
        std::vector<vireo_uint64> m_taken;
        // Every RecycleMemory amount, every Require request and its answer.
        std::vector<vireo_uint64> m_recycled;
        std::vector<vireo_uint64> m_requested;
        std::vector<vireo_uint64> m_granted;

    private:
        vireo_uint64 Offer(SQLEngine::IMemoryConsumer& io_consumer, vireo_uint64 in_bytes);

        vireo_uint64 m_budget;
        vireo_uint64 m_held;
    };
}
}

#endif
