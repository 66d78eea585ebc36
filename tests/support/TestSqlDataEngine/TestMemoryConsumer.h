#ifndef VIREO_TESTS_TESTMEMORYCONSUMER_H
#define VIREO_TESTS_TESTMEMORYCONSUMER_H

#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "support/TestSqlDataEngine/TestMemoryJournal.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A memory consumer that requires a fixed amount and takes offers up to
    // a total capacity (requirement included), recording every offer in the
    // shared journal and every agent registration.
    class TestMemoryConsumer : public SQLEngine::IMemoryConsumer
    {
    public:
        // The journal is borrowed and outlives the consumer.
        TestMemoryConsumer(TestMemoryJournal& io_journal, int in_id, vireo_uint64 in_required,
                           vireo_uint64 in_capacity);

        ~TestMemoryConsumer() override;

        void RegisterManagerAgent(SQLEngine::IMemManagerAgent* in_agent) override;

        vireo_uint64 Assign(vireo_uint64 in_bytes) override;

        vireo_uint64 GetRequiredMemory() const override;

        // The registered agent; null before and after registration.
        SQLEngine::IMemManagerAgent* GetAgent() const
        {
            return m_agent;
        }

        // The bytes taken so far.
        vireo_uint64 GetTaken() const
        {
            return m_taken;
        }

        int GetRegistrations() const
        {
            return m_registrations;
        }

        int GetUnregistrations() const
        {
            return m_unregistrations;
        }

    private:
        TestMemoryJournal& m_journal;
        int m_id;
        vireo_uint64 m_required;
        vireo_uint64 m_capacity;
        vireo_uint64 m_taken;
        SQLEngine::IMemManagerAgent* m_agent;
        int m_registrations;
        int m_unregistrations;
    };
}
}

#endif
