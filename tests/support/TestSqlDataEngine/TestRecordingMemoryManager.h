#ifndef VIREO_TESTS_TESTRECORDINGMEMORYMANAGER_H
#define VIREO_TESTS_TESTRECORDINGMEMORYMANAGER_H

#include <vector>

#include "RUR/MemoryManager.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // One reservation request as the RUR memory manager received it.
    struct TestReserveBlocksCall
    {
        const void* m_token;
        const void* m_queryID;
        vireo_uint32 m_numBlocks;
        vireo_uint64 m_blockSize;
    };

    // The real RUR memory manager, recording the reservations it is asked
    // for. ReserveMax answers a set amount when one is given (booking
    // nothing), otherwise as the real one.
    class TestRecordingMemoryManager : public RUR::MemoryManager
    {
    public:
        explicit TestRecordingMemoryManager(vireo_uint32 in_maximumMemorySize);

        ~TestRecordingMemoryManager() override;

        void ReserveBlocks(const RUR::IMemoryContext& in_context, const void* in_reserveToken,
                           vireo_uint32 in_numBlocks, vireo_uint64 in_blockSize) override;

        vireo_uint64 ReserveMax(const void* in_reserveToken) override;

        void SetReserveMaxAnswer(vireo_uint64 in_amount);

        const std::vector<TestReserveBlocksCall>& GetReserveBlocksCalls() const
        {
            return m_reserveBlocksCalls;
        }

        // The tokens ReserveMax was asked for, in order.
        const std::vector<const void*>& GetReserveMaxCalls() const
        {
            return m_reserveMaxCalls;
        }

    private:
        std::vector<TestReserveBlocksCall> m_reserveBlocksCalls;
        std::vector<const void*> m_reserveMaxCalls;
        bool m_hasReserveMaxAnswer;
        vireo_uint64 m_reserveMaxAnswer;
    };
}
}

#endif
