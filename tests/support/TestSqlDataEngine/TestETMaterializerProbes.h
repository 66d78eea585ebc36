#ifndef VIREO_TESTS_TESTETMATERIALIZERPROBES_H
#define VIREO_TESTS_TESTETMATERIALIZERPROBES_H

#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A memory consumer whose requirement the test sets; it accepts every
    // offer and keeps the agent last registered (null once unregistered).
    class TestProbeMemoryConsumer : public SQLEngine::IMemoryConsumer
    {
    public:
        void SetRequiredMemory(vireo_uint64 in_bytes)
        {
            m_required = in_bytes;
        }

        vireo_uint64 GetRequiredMemory() const override
        {
            return m_required;
        }

        vireo_uint64 Assign(vireo_uint64 in_bytes) override
        {
            m_assigned += in_bytes;
            return in_bytes;
        }

        void RegisterManagerAgent(SQLEngine::IMemManagerAgent* in_agent) override
        {
            m_agent = in_agent;
            ++m_registrations;
        }

        SQLEngine::IMemManagerAgent* GetAgent() const
        {
            return m_agent;
        }

        vireo_uint64 GetAssigned() const
        {
            return m_assigned;
        }

        // Registrations and unregistrations both count.
        int GetRegistrations() const
        {
            return m_registrations;
        }

    private:
        vireo_uint64 m_required = 0;
        vireo_uint64 m_assigned = 0;
        SQLEngine::IMemManagerAgent* m_agent = nullptr;
        int m_registrations = 0;
    };

    // Names a statement as the one being materialized on the executor
    // context for its own lifetime, as a materialization under way would.
    class TestMaterializingMark
    {
    public:
        TestMaterializingMark(SQLEngine::RURExtExecutorContext& io_context, SQLEngine::AEStatement* in_statement) :
            m_context(io_context)
        {
            io_context.SetCurrentlyMaterializingStatement(in_statement);
        }

        ~TestMaterializingMark()
        {
            m_context.SetCurrentlyMaterializingStatement(nullptr);
        }

    private:
        TestMaterializingMark(const TestMaterializingMark&) = delete;
        TestMaterializingMark& operator=(const TestMaterializingMark&) = delete;

        SQLEngine::RURExtExecutorContext& m_context;
    };
}
}

#endif
