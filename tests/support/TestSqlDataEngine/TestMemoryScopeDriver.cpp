/*
 * Keeps the byte account of one budget: Fund hands bytes out, while Require and RecycleMemory,
 * called back by the consumer, move the same m_held counter from which GetFree is derived.
 */
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"

#include <stdexcept>

namespace Vireo
{
namespace TestSqlEngine
{
    TestMemoryScopeDriver::TestMemoryScopeDriver(vireo_uint64 in_budget) : m_budget(in_budget), m_held(0)
    {
    }

    TestMemoryScopeDriver::~TestMemoryScopeDriver()
    {
    }

    vireo_uint64 TestMemoryScopeDriver::Offer(SQLEngine::IMemoryConsumer& io_consumer, vireo_uint64 in_bytes)
    {
        m_offers.push_back(in_bytes);
        const vireo_uint64 taken = io_consumer.Assign(in_bytes);
        m_taken.push_back(taken);
        // Checked after both journals are written but before m_held grows, so a test still sees
        // the bad offer and GetFree does not wrap below zero.
        if (taken > in_bytes)
        {
            throw std::logic_error("TestMemoryScopeDriver: the consumer took more than offered");
        }
        m_held += taken;
        return taken;
    }

    vireo_uint64 TestMemoryScopeDriver::Fund(SQLEngine::IMemoryConsumer& io_consumer)
    {
        // Registered first, so that the consumer already has an agent to call while it is being
        // assigned memory.
        io_consumer.RegisterManagerAgent(this);
        const vireo_uint64 required = io_consumer.GetRequiredMemory();
        if (required > GetFree())
        {
            throw std::logic_error("TestMemoryScopeDriver: the requirement exceeds the budget");
        }
        Offer(io_consumer, required);
        // With a budget of 100 and a requirement of 40, the offers are 40 and 60; a consumer that
        // takes 50 of the 60 ends the loop with 90 held.
        while (0 < GetFree())
        {
            const vireo_uint64 offer = GetFree();
            if (Offer(io_consumer, offer) < offer)
            {
                break;
            }
        }
        return m_held;
    }

    void TestMemoryScopeDriver::Detach(SQLEngine::IMemoryConsumer& io_consumer)
    {
        io_consumer.RegisterManagerAgent(nullptr);
    }

    void TestMemoryScopeDriver::RecycleMemory(vireo_uint64 in_bytes)
    {
        m_recycled.push_back(in_bytes);
        if (in_bytes > m_held)
        {
            throw std::logic_error("TestMemoryScopeDriver: more recycled than held");
        }
        m_held -= in_bytes;
    }

    vireo_uint64 TestMemoryScopeDriver::Require(vireo_uint64 in_bytes)
    {
        m_requested.push_back(in_bytes);
        const vireo_uint64 granted = (m_grantsRequire && (in_bytes <= GetFree())) ? in_bytes : 0;
        m_held += granted;
        m_granted.push_back(granted);
        return granted;
    }
}
}
