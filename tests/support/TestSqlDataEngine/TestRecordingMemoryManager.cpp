/*
 * Reservation requests are noted and then passed to the real memory manager, except that
 * ReserveMax can be made to give a fixed answer. Both kinds of call are kept in the order
 * received.
 */
#include "support/TestSqlDataEngine/TestRecordingMemoryManager.h"

namespace Vireo
{
namespace TestSqlEngine
{
namespace
{
    // Reservations are never cut short by the low-memory threshold.
    const vireo_uint16 NO_THRESHOLD = 100;
}

    TestRecordingMemoryManager::TestRecordingMemoryManager(vireo_uint32 in_maximumMemorySize) :
        RUR::MemoryManager(in_maximumMemorySize, NO_THRESHOLD), m_hasReserveMaxAnswer(false), m_reserveMaxAnswer(0)
    {
    }

    TestRecordingMemoryManager::~TestRecordingMemoryManager()
    {
    }

    void TestRecordingMemoryManager::ReserveBlocks(const RUR::IMemoryContext& in_context,
                                                   const void* in_reserveToken, vireo_uint32 in_numBlocks,
                                                   vireo_uint64 in_blockSize)
    {
        // Noted before the real reservation, so a request that the base class refuses by throwing
        // is still listed.
        m_reserveBlocksCalls.push_back(
            TestReserveBlocksCall{ in_reserveToken, in_context.GetQuerySpecificID(), in_numBlocks, in_blockSize });
        RUR::MemoryManager::ReserveBlocks(in_context, in_reserveToken, in_numBlocks, in_blockSize);
    }

    vireo_uint64 TestRecordingMemoryManager::ReserveMax(const void* in_reserveToken)
    {
        m_reserveMaxCalls.push_back(in_reserveToken);
        // With an answer set the base class is not called at all, so no memory is reserved under
        // the token.
        return m_hasReserveMaxAnswer ? m_reserveMaxAnswer : RUR::MemoryManager::ReserveMax(in_reserveToken);
    }

    void TestRecordingMemoryManager::SetReserveMaxAnswer(vireo_uint64 in_amount)
    {
        // A separate flag, so that 0 can be a set answer too.
        m_hasReserveMaxAnswer = true;
        m_reserveMaxAnswer = in_amount;
    }
}
}
