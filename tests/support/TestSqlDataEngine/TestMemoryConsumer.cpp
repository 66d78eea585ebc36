/*
 * Plays a consumer in a memory deal: each offer is cut to the room left, journalled and then added
 * to the running total.
 */
#include "support/TestSqlDataEngine/TestMemoryConsumer.h"

#include <algorithm>

namespace Vireo
{
namespace TestSqlEngine
{
    TestMemoryConsumer::TestMemoryConsumer(TestMemoryJournal& io_journal, int in_id, vireo_uint64 in_required,
                                           vireo_uint64 in_capacity) :
        m_journal(io_journal),
        m_id(in_id),
        m_required(in_required),
        m_capacity(in_capacity),
        m_taken(0),
        m_agent(nullptr),
        m_registrations(0),
        m_unregistrations(0)
    {
    }

    TestMemoryConsumer::~TestMemoryConsumer()
    {
    }

    void TestMemoryConsumer::RegisterManagerAgent(SQLEngine::IMemManagerAgent* in_agent)
    {
        m_agent = in_agent;
        // A null agent counts as an unregistration.
        ++((nullptr == in_agent) ? m_unregistrations : m_registrations);
    }

    vireo_uint64 TestMemoryConsumer::Assign(vireo_uint64 in_bytes)
    {
        // The inner min keeps the subtraction from wrapping below zero. With a capacity of 100 and
        // 70 taken, an offer of 50 takes 30.
        const vireo_uint64 taken = std::min(in_bytes, m_capacity - std::min(m_capacity, m_taken));
        m_journal.Record(m_id, in_bytes, taken);
        m_taken += taken;
        return taken;
    }

    vireo_uint64 TestMemoryConsumer::GetRequiredMemory() const
    {
        return m_required;
    }
}
}
