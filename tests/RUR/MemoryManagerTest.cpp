/*
 * Checks how the memory manager accounts for bytes in total, per query and per token, and how
 * reservations wait for memory. A test installs a manager with a maximum size and a threshold in
 * percent, takes tokens from it and charges them on behalf of a FakeMemoryContext, which plays the
 * query. A token that has been charged belongs to that query until it is released. Requests for
 * unreserved memory are granted, shortened or refused at once, while a reservation that does not
 * fit blocks its thread until memory is released, the query's time-out passes or the query is
 * canceled.
 */
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "Support/ErrorException.h"
#include "Support/Files/FileTestHelpers.h"
#include "RUR/MemoryTestHelpers.h"
#include "support/BoundTimer.h"
#include "support/PollUntil.h"
#include "support/Watchdog.h"

using namespace Vireo::RUR;
using FileTestHelpers::ThrownBy;
using MemoryTestHelpers::FakeMemoryContext;

namespace
{
    // ThrownBy turns an exception into its name and arguments, and gives "none" when nothing was
    // thrown.
    const char* const ALLOC_ERROR = "RURMemAllocErr()";

    class MemoryManagerTest : public MemoryTestHelpers::ManagerFixture
    {
    protected:
        void TearDown() override
        {
            // Tokens still listed are given back before the base fixture finishes. A test that
            // releases a token itself must take it out of m_tokens, because releasing it twice
            // ends the process.
            for (const void* token : m_tokens)
            {
                m_manager->ReleaseMemoryToken(token);
            }
            ManagerFixture::TearDown();
        }

        const void* Token()
        {
            m_tokens.push_back(m_manager->GetUniqueMemoryToken());
            return m_tokens.back();
        }

        // Fails the test if the manager has no record of the token, so it suits only tokens that
        // have been charged. A test that expects no record calls GetTokenMemory itself.
        vireo_uint64 Used(const void* in_token)
        {
            vireo_uint64 used = 0;
            vireo_uint64 reserved = 0;
            EXPECT_TRUE(m_manager->GetTokenMemory(in_token, used, reserved));
            return used;
        }

        vireo_uint64 Reserved(const void* in_token)
        {
            vireo_uint64 used = 0;
            vireo_uint64 reserved = 0;
            EXPECT_TRUE(m_manager->GetTokenMemory(in_token, used, reserved));
            return reserved;
        }

        // Polls, under the manager's lock, until a reservation of the query
        // has been charged, and so is waiting.
        void AwaitWaiting(const FakeMemoryContext& in_context, vireo_uint64 in_usage)
        {
            // A waiting reservation is already counted in its query's usage, though not yet in the
            // manager's total, so the usage tells when the other thread has got that far. The
            // assertion after the poll reports a poll that ran out of time.
            VireoTest::PollUntil([&] { return m_manager->GetQueryMemoryUsage(&in_context) == in_usage; },
                                 std::chrono::seconds(20));
            ASSERT_EQ(in_usage, m_manager->GetQueryMemoryUsage(&in_context));
        }

        std::vector<const void*> m_tokens;
    };

    std::string Outcome(std::future<std::string>& io_future)
    {
        if (std::future_status::ready != io_future.wait_for(std::chrono::seconds(30)))
        {
            ADD_FAILURE() << "the reservation never returned";
            // Returning or throwing would destroy the future, and the destructor of a future from
            // std::async blocks until its task ends. With a reservation that never returns, the
            // test run would hang.
            std::abort();
        }
        return io_future.get();
    }
}

TEST_F(MemoryManagerTest, BlockRequestsChargeTheBookkeepingAndStopAtTheThreshold)
{
    Install(100000, 50);
    EXPECT_EQ(50000u, m_manager->GetLowMemoryThreshold());
    // The charge is 16384 + 16 = 16400 bytes. Adding 33599 then gives 49999, one byte below the
    // threshold of 50000.
    MemoryFileBlock* const block = m_manager->AllocateMemoryFileBlock(16384);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(16384u, block->GetSize());
    EXPECT_EQ(0, block->GetData()[0] | block->GetData()[16383]);
    EXPECT_EQ(16400u, m_manager->GetAllocatedMemorySize());

    FakeMemoryContext query;
    const void* token = Token();
    EXPECT_TRUE(m_manager->AllocateUnreservedBlock(query, token, 33599));
    EXPECT_EQ(49999u, m_manager->GetAllocatedMemorySize());
    EXPECT_EQ(50001u, m_manager->AvailableMemory());
    // The threshold decides whether a request is considered at all, the maximum how large it may
    // be. At 49999 bytes a request for 50001 may pass the threshold and reach exactly 100000; one
    // byte more may not.
    EXPECT_TRUE(m_manager->IsMemoryAvailable(50001));
    EXPECT_FALSE(m_manager->IsMemoryAvailable(50002));
    EXPECT_TRUE(m_manager->AllocateUnreservedBlock(query, token, 1));
    // At the threshold: nothing more, however small.
    EXPECT_FALSE(m_manager->IsMemoryAvailable(1));
    EXPECT_FALSE(m_manager->AllocateUnreservedBlock(query, token, 1));
    EXPECT_EQ(nullptr, m_manager->AllocateMemoryFileBlock(1));
    // The file block is missing from this sum: it counts towards the total but belongs to no
    // query.
    EXPECT_EQ(33600u, m_manager->GetQueryMemoryUsage(&query));

    EXPECT_TRUE(m_manager->ReleaseBlock(block));
    EXPECT_TRUE(m_manager->ReleaseBlock(static_cast<MemoryFileBlock*>(nullptr)));
    EXPECT_EQ(33600u, m_manager->GetAllocatedMemorySize());
}

TEST_F(MemoryManagerTest, ThresholdZeroRefusesBlocksButNotWholeBlocksOrReservations)
{
    Install(10000, 0);
    FakeMemoryContext query;
    const void* token = Token();
    // With a threshold of 0 an empty manager is already at its limit, so even 16 bytes are
    // refused. AllocateBlocks and ReserveBlocks look only at the maximum and can fill all 10000
    // bytes.
    EXPECT_EQ(nullptr, m_manager->AllocateMemoryFileBlock(16));
    EXPECT_FALSE(m_manager->AllocateUnreservedBlock(query, token, 1));
    EXPECT_EQ(6u, m_manager->AllocateBlocks(query, token, 6, 1000, false));
    // Past the threshold nothing counts as available.
    EXPECT_EQ(0u, m_manager->AvailableMemory());
    m_manager->ReserveBlocks(query, token, 4, 1000);
    EXPECT_EQ(10000u, m_manager->GetAllocatedMemorySize());
}

TEST_F(MemoryManagerTest, ZeroSizesAreRefused)
{
    Install(10000, 100);
    FakeMemoryContext query;
    const void* token = Token();
    for (const std::string& thrown : { ThrownBy([&] { m_manager->AllocateMemoryFileBlock(0); }),
                                        ThrownBy([&] { m_manager->IsMemoryAvailable(0); }),
                                        ThrownBy([&] { m_manager->AllocateBlocks(query, token, 0, 8, false); }) })
    {
        EXPECT_EQ(0u, thrown.find("InvalidArgument(MemoryManager|")) << thrown;
    }
}

TEST_F(MemoryManagerTest, WholeBlocksShrinkToWhatFits)
{
    Install(10000, 100);
    FakeMemoryContext query;
    const void* other = Token();
    const void* token = Token();
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(query, other, 5500));
    // 10000 - 5500 leaves 4500 bytes, so 4 of the 10 blocks are granted. The 500 bytes left over
    // are too few for another block, and the answer is then 0 rather than an error.
    EXPECT_EQ(4u, m_manager->AllocateBlocks(query, token, 10, 1000, false));
    EXPECT_EQ(9500u, m_manager->GetAllocatedMemorySize());
    EXPECT_EQ(4000u, Used(token));
    EXPECT_EQ(9500u, m_manager->GetQueryMemoryUsage(&query));
    EXPECT_EQ(0u, m_manager->AllocateBlocks(query, token, 1, 1000, false));
}

TEST_F(MemoryManagerTest, AllocatingFromAReservation)
{
    Install(100000, 100);
    const struct
    {
        const char* m_name;
        vireo_uint32 m_blocks;
        vireo_uint64 m_allocated;
        vireo_uint64 m_used;
        vireo_uint64 m_reserved;
    } cases[] = {
        { "covered by the reservation", 5, 8000, 5000, 3000 },
        { "larger: the reservation is abandoned", 9, 9000, 9000, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        FakeMemoryContext query;
        const void* token = Token();
        m_manager->ReserveBlocks(query, token, 8, 1000);
        EXPECT_EQ(8000u, Reserved(token));
        EXPECT_EQ(c.m_blocks, m_manager->AllocateBlocks(query, token, c.m_blocks, 1000, true));
        EXPECT_EQ(c.m_allocated, m_manager->GetAllocatedMemorySize());
        EXPECT_EQ(c.m_used, Used(token));
        EXPECT_EQ(c.m_reserved, Reserved(token));
        EXPECT_EQ(c.m_allocated, m_manager->GetQueryMemoryUsage(&query));
        m_manager->ReleaseMemoryResources(token);
        EXPECT_EQ(0u, m_manager->GetAllocatedMemorySize());
        EXPECT_EQ(0u, m_manager->GetQueryMemoryUsage(&query));
        // Queries are identified by the address of their context, which the next pass may use
        // again for its own. The record has to go before this context does.
        m_manager->CleanupMemoryRecords(&query);
    }
    FakeMemoryContext query;
    const void* token = Token();
    // The last argument asks to draw on a reservation, and this new token has none.
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] { m_manager->AllocateBlocks(query, token, 1, 1000, true); }));
}

TEST_F(MemoryManagerTest, ReserveMaxTakesAThirdOfTheFreeMemory)
{
    Install(10000, 100);
    FakeMemoryContext query;
    const void* token = Token();
    // A token is tied to a query by its first charge. Before that there is no query to charge, so
    // ReserveMax fails.
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] { m_manager->ReserveMax(token); }));
    m_manager->ReserveBlocks(query, token, 1, 1000);
    // 1000 bytes are reserved, 9000 are free, and a third of that is 3000.
    EXPECT_EQ(3000u, m_manager->ReserveMax(token));
    EXPECT_EQ(4000u, m_manager->GetAllocatedMemorySize());
    EXPECT_EQ(4000u, Reserved(token));
    EXPECT_EQ(4000u, m_manager->GetQueryMemoryUsage(&query));
}

TEST_F(MemoryManagerTest, TokensStayWithTheirQueryAndAreReused)
{
    Install(10000, 100);
    FakeMemoryContext query;
    FakeMemoryContext otherQuery;
    const void* first = Token();
    const void* second = Token();
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(query, first, 100));
    m_manager->ReserveBlocks(query, second, 2, 100);
    EXPECT_EQ(ALLOC_ERROR,
              ThrownBy([&] { m_manager->AllocateUnreservedBlock(otherQuery, first, 1); }));
    EXPECT_EQ(ALLOC_ERROR,
              ThrownBy([&] { m_manager->AllocateUnreservedBlock(query, nullptr, 1); }));
    EXPECT_EQ(300u, m_manager->GetQueryMemoryUsage(&query));

    // Releasing one token leaves the query; both released, it can go.
    m_tokens.pop_back();
    m_manager->ReleaseMemoryToken(second);
    EXPECT_EQ(100u, m_manager->GetQueryMemoryUsage(&query));
    EXPECT_EQ(second, Token());
    m_manager->ReleaseMemoryToken(first);
    m_tokens.erase(m_tokens.begin());
    EXPECT_EQ(0u, m_manager->GetAllocatedMemorySize());
    m_manager->CleanupMemoryRecords(&query);
    EXPECT_EQ(first, Token());
}

TEST_F(MemoryManagerTest, TransferMovesUsageButNotTheTotal)
{
    Install(10000, 100);
    FakeMemoryContext sourceQuery;
    FakeMemoryContext targetQuery;
    const void* source = Token();
    const void* target = Token();
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(sourceQuery, source, 3000));
    m_manager->TransferAllocationBetweenRequesters(source, target, targetQuery, 1000);
    EXPECT_EQ(3000u, m_manager->GetAllocatedMemorySize());
    EXPECT_EQ(2000u, Used(source));
    EXPECT_EQ(1000u, Used(target));
    EXPECT_EQ(2000u, m_manager->GetQueryMemoryUsage(&sourceQuery));
    EXPECT_EQ(1000u, m_manager->GetQueryMemoryUsage(&targetQuery));

    const void* stranger = Token();
    // Three transfers are refused: from a token to itself, from a token that was never charged,
    // and of 2001 bytes when the source has 2000. None of them may change the source's usage.
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] {
                  m_manager->TransferAllocationBetweenRequesters(source, source, targetQuery, 1);
              }));
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] {
                  m_manager->TransferAllocationBetweenRequesters(stranger, target, targetQuery, 1);
              }));
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] {
                  m_manager->TransferAllocationBetweenRequesters(source, target, targetQuery, 2001);
              }));
    EXPECT_EQ(2000u, Used(source));
}

TEST_F(MemoryManagerTest, ReservationPastTheMaximumFailsAtOnce)
{
    Install(10000, 100);
    FakeMemoryContext query;
    const void* token = Token();
    m_manager->ReserveBlocks(query, token, 6, 1000);
    // The query would hold 6000 + 5000 = 11000 bytes, more than the maximum, so no release by
    // another query could ever make room.
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] { m_manager->ReserveBlocks(query, token, 5, 1000); }));
    EXPECT_EQ(ALLOC_ERROR,
              ThrownBy([&] { m_manager->ReserveBlocks(query, token, 2, UINT64_MAX / 2 + 1); }));
    EXPECT_EQ(6000u, m_manager->GetQueryMemoryUsage(&query));
    EXPECT_EQ(6000u, m_manager->GetAllocatedMemorySize());
}

namespace
{
    // 8,000 of 10,000 bytes held, and a reservation of 5,000 waiting.
    class MemoryManagerWaitTest : public MemoryManagerTest
    {
    protected:
        // 8000 + 5000 exceeds the maximum by 3000, so the reservation goes through once 3000 bytes
        // are released. The contexts are members because the waiting thread still uses m_waiter
        // after StartWaiting has returned.
        void SetUp() override
        {
            Install(10000, 100);
            m_held = Token();
            m_waiting = Token();
            ASSERT_TRUE(m_manager->AllocateUnreservedBlock(m_holder, m_held, 8000));
        }

        std::future<std::string> StartWaiting()
        {
            std::future<std::string> reservation = std::async(std::launch::async, [this] {
                return ThrownBy([this] { m_manager->ReserveBlocks(m_waiter, m_waiting, 5, 1000); });
            });
            AwaitWaiting(m_waiter, 5000);
            return reservation;
        }

        FakeMemoryContext m_holder;
        FakeMemoryContext m_waiter;
        const void* m_held = nullptr;
        const void* m_waiting = nullptr;
    };
}

TEST_F(MemoryManagerTest, AQueryThatFirstAllocatedStillWaitsOnlyItsTimeOut)
{
    Install(10000, 100);
    FakeMemoryContext holder;
    FakeMemoryContext query(100);
    const void* held = Token();
    const void* token = Token();
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(holder, held, 8000));
    // The query now has a record before it makes its first reservation. 9000 + 1500 does not fit
    // in 10000, so the reservation has to wait.
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(query, token, 1000));
    // Nothing is released: only the time-out ends the wait.
    const VireoTest::Watchdog watchdog("a reservation with a time-out of 100 ms",
                                       std::chrono::milliseconds(100) + VireoTest::BOUND_MARGIN);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] { m_manager->ReserveBlocks(query, token, 3, 500); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // The 1500 bytes that were waiting are taken off again; the earlier allocation stays.
    EXPECT_EQ(1000u, m_manager->GetQueryMemoryUsage(&query));
}

TEST_F(MemoryManagerWaitTest, AReservationWaitsUntilMemoryIsReleased)
{
    std::future<std::string> reservation = StartWaiting();
    m_manager->ReleaseBlock(m_held, 2000);
    EXPECT_EQ(std::future_status::timeout, reservation.wait_for(std::chrono::milliseconds(0)))
        << "3000 bytes more are still missing";
    // This brings the held bytes down to 5000, and 5000 + 5000 just fits.
    m_manager->ReleaseBlock(m_held, 1000);
    EXPECT_EQ("none", Outcome(reservation));
    EXPECT_EQ(5000u, Reserved(m_waiting));
    EXPECT_EQ(10000u, m_manager->GetAllocatedMemorySize());
}

TEST_F(MemoryManagerTest, AWaitEndsAtTheQueryTimeOutDespiteWakeUps)
{
    Install(10000, 100);
    FakeMemoryContext holder;
    FakeMemoryContext waiter(200);
    const void* held = Token();
    const void* waiting = Token();
    ASSERT_TRUE(m_manager->AllocateUnreservedBlock(holder, held, 9000));
    std::atomic<bool> done(false);
    // At most 500 bytes come free, far from the 4000 needed. If each wake-up restarted the
    // time-out, the wait could last for the whole loop, about 500 * 20 ms = 10 seconds, well over
    // the 5 seconds allowed below.
    std::thread releaser([&] {
        // Each release wakes the waiter without freeing enough.
        for (int i = 0; (i < 500) && !done.load(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            m_manager->ReleaseBlock(held, 1);
        }
    });
    const VireoTest::Watchdog watchdog("reservations with a time-out of 200 ms",
                                       std::chrono::milliseconds(400) + VireoTest::BOUND_MARGIN);
    const VireoTest::BoundTimer timer;
    const std::string thrown = ThrownBy([&] { m_manager->ReserveBlocks(waiter, waiting, 5, 1000); });
    const auto elapsed = timer.Elapsed();
    const testing::AssertionResult isWithin = timer.Within(std::chrono::milliseconds(5000), elapsed);
    // The time is taken before the join, so that the releaser's last sleep does not count. The
    // thread must be joined before the test ends, since destroying a joinable std::thread
    // terminates the process.
    done = true;
    releaser.join();
    EXPECT_EQ(ALLOC_ERROR, thrown);
    EXPECT_GE(elapsed, std::chrono::milliseconds(200));
    EXPECT_TRUE(isWithin);
    EXPECT_EQ(0u, m_manager->GetQueryMemoryUsage(&waiter));
    vireo_uint64 used = 0;
    vireo_uint64 reserved = 0;
    EXPECT_FALSE(m_manager->GetTokenMemory(waiting, used, reserved));

    // The budget is whole again for the query's next reservation.
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(ALLOC_ERROR, ThrownBy([&] { m_manager->ReserveBlocks(waiter, waiting, 5, 1000); }));
    EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(200));
}

TEST_F(MemoryManagerWaitTest, CancellationEndsAWait)
{
    std::future<std::string> reservation = StartWaiting();
    // The flag has to be set before the notification: a waiter that woke up first would find it
    // unset and go back to waiting.
    m_waiter.m_canceled = true;
    m_manager->NotifyCancellation();
    EXPECT_EQ("OperationCanceled()", Outcome(reservation));
    EXPECT_EQ(0u, m_manager->GetQueryMemoryUsage(&m_waiter));

    // A flag set before the wait began is seen without a wake-up.
    EXPECT_EQ("OperationCanceled()",
              ThrownBy([&] { m_manager->ReserveBlocks(m_waiter, m_waiting, 5, 1000); }));
    EXPECT_EQ(0u, m_manager->GetQueryMemoryUsage(&m_waiter));
    // Only the holder's bytes remain; neither canceled reservation left anything in the total.
    EXPECT_EQ(8000u, m_manager->GetAllocatedMemorySize());
}

TEST_F(MemoryManagerTest, StrategyAnswers)
{
    // Valid strategies run from 1 to 3, and 0 and 4 are the values just outside.
    EXPECT_FALSE(MemoryManager::IsValidMemoryStrategy(0));
    EXPECT_TRUE(MemoryManager::IsValidMemoryStrategy(1));
    EXPECT_TRUE(MemoryManager::IsValidMemoryStrategy(3));
    EXPECT_FALSE(MemoryManager::IsValidMemoryStrategy(4));
}

using MemoryManagerDeathTest = MemoryManagerTest;

// GoogleTest runs suites whose names end in DeathTest before the others, and so before the tests
// here that start threads. The statements run in a child process, so the tokens they take are not
// listed in m_tokens and the parent's manager keeps its state.
TEST_F(MemoryManagerDeathTest, TokenMisuseEndsTheProcess)
{
    Install(10000, 100);
    EXPECT_DEATH(m_manager->ReleaseMemoryToken(nullptr), "Assertion Failed: in_token");
    EXPECT_DEATH(m_manager->ReleaseMemoryToken(reinterpret_cast<const void*>(uintptr_t(UINT32_MAX))),
                 "Assertion Failed: generator.WasHandedOut");
    EXPECT_DEATH(
        {
            const void* token = m_manager->GetUniqueMemoryToken();
            m_manager->ReleaseMemoryToken(token);
            m_manager->ReleaseMemoryToken(token);
        },
        "Assertion Failed: generator.m_tokenPool.end\\(\\) == std::find");
    // Cleaning up a query is allowed only once its tokens have been released. Here one token still
    // has 10 bytes charged, which is the 1 in the message.
    EXPECT_DEATH(
        {
            FakeMemoryContext query;
            const void* token = m_manager->GetUniqueMemoryToken();
            m_manager->AllocateUnreservedBlock(query, token, 10);
            m_manager->CleanupMemoryRecords(&query);
        },
        "Status map for query ID 0x[0-9a-f]+ still contains 1 sub-requesters\\.");
}
