// The swap manager under a memory budget of the test's own: rows through
// swapping and back, its refusals, its block supply with the statistics
// lines, and blocks with their memory moving between managers.

#include "../ErrorExpectations.h"
#include "RUR/TemporaryTable/ISwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SwapRoundTrip.h"
#include "vireotrace.h"

using namespace TemporaryTableTest;
using RURTestHelpers::ExpectError;
using Vireo::SQLEngine::ETMSSwapAssistant;

namespace
{
    // Drives a swap manager against a memory budget counted in blocks, so that a test can tell
    // when it has to swap, refuse or hand memory over. The fixture supplies the columns, builds
    // managers and works out what one block costs; a test installs a budget, fills a manager and
    // compares block counts, token usage and trace lines. Round trips of rows show that a manager
    // still works after what was done to it. Where a test loops over raw and compressed blocks,
    // the manager lives in an inner scope, so that it is gone before its budget is removed.
    const vireo_uint32 BLOCK_SIZE = 4096;

    // What the process trace writes at level 4 while in_call runs.
    template <typename Call>
    std::string TracedAt4(Call in_call)
    {
        // The trace level is shared by the whole process and is put back to 0 after the call.
        // Google Test allows one capture of stderr at a time, so these calls must not be nested.
        // in_call has to deal with the exceptions it expects, as the last test does with
        // ExpectError, for the trace to be returned.
        vireo_trace_mode = 4;
        ::testing::internal::CaptureStderr();
        in_call();
        const std::string trace = ::testing::internal::GetCapturedStderr();
        vireo_trace_mode = 0;
        return trace;
    }

    // A policy that never lets a block go.
    class HoldingAssistant : public ETMSSwapAssistant
    {
    public:
        HoldingAssistant() : ETMSSwapAssistant(0)
        {
        }

        // The manager asks here for a block to swap out. Null tells it that none can be had, which
        // leads to the memory error in the last test.
        RowBlock* ReleaseBlock() override
        {
            return nullptr;
        }
    };

    class SwapManagerTest : public BudgetFixture
    {
    protected:
        SwapManagerTest() : m_columns(m_types.Columns(RoundTripColumns()))
        {
        }

        // The default assistant is created anew on each call, so managers made here do not share
        // one. in_minimum counts blocks, not bytes.
        std::unique_ptr<SwapManager> Make(bool in_compressed, vireo_uint32 in_minimum,
                                          ISwapAssistant* in_assistant = new ETMSSwapAssistant(0))
        {
            return std::unique_ptr<SwapManager>(new SwapManager(m_context, BLOCK_SIZE, m_columns.get(), nullptr,
                                                                LONG_DATA_WIDTH, in_minimum, in_assistant,
                                                                in_compressed));
        }

        // Has to build its layout with the same arguments as Make, or budgets and token figures
        // counted in blocks would no longer fit. A raw row takes 48 + 8 + 12 = 68 bytes, so a
        // block of 4096 holds 60 rows, 4080 bytes, to which the RowBlock object is added.
        vireo_uint64 BlockMemory(bool in_compressed)
        {
            const RowBlockProperties layout(m_columns.get(), nullptr, LONG_DATA_WIDTH, BLOCK_SIZE, in_compressed);
            return layout.m_blockMemorySize;
        }

        // Kept by the fixture so that it outlives the managers, which are locals of the tests and
        // get it as a bare pointer.
        std::unique_ptr<RURResultSetColumns> m_columns;
    };

    TEST_F(SwapManagerTest, RowsSurviveSwapping)
    {
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            // Room for about six blocks: 2000 rows swap many times over.
            InstallBudget(static_cast<vireo_uint32>(6 * BlockMemory(compressed)));
            {
                std::unique_ptr<SwapManager> manager = Make(compressed, 2);
                // At 60 raw rows a block, 2000 rows need 34 blocks where six fit, so the random
                // reads keep asking for blocks that were swapped out.
                RoundTrip(*manager, 2000, m_types);
                // The cache block of the compressed case takes memory from the budget but is not
                // counted among the owned blocks.
                EXPECT_LE(manager->GetOwnedBlockCount(), 6u);
            }
            RemoveBudget();
        }
    }

    TEST_F(SwapManagerTest, RefusalsLeaveTheManagerAsItWas)
    {
        InstallBudget(1 << 20);
        std::unique_ptr<SwapManager> manager = Make(false, 2);
        AppendRows(*manager, 0, 5);
        RowBlock* block = nullptr;
        // Rows 0 to 4 exist, so 5 is the first number refused, and the caller's block pointer
        // stays null.
        ExpectError([&] { manager->MoveToRow(block, 5, true); }, { "HY000", RUR_ERROR, "SwapInvalidRowNum", {} });
        EXPECT_EQ(nullptr, block);
        // The result tells whether block was changed: the first move has to fetch one, and row 0
        // then lies in the block that already holds row 4.
        EXPECT_TRUE(manager->MoveToRow(block, 4, true));
        EXPECT_FALSE(manager->MoveToRow(block, 0, true));
        // After a read the next row opens a new block, however much room the
        // last one had.
        AppendRows(*manager, 5, 1);
        EXPECT_EQ(2u, manager->GetBlockCount());
        manager->MarkFinishedWriting(false);
        ExpectError([&] { manager->AppendRow(); },
                    { "HY000", SUPPORT_ERROR, "InvalidOperation", { "SwapManager::AppendRow", "SwapManager.cpp", "*" } });
        // The refused append is not counted: five rows and one make six.
        EXPECT_EQ(6u, manager->GetRowCount());
        // The assistant checks its argument on construction; 0 serves the other tests and 1 is
        // refused.
        EXPECT_THROW(ETMSSwapAssistant(1), ErrorException);
    }

    TEST_F(SwapManagerTest, BlockSupplyAndItsStatistics)
    {
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            InstallBudget(1 << 22);
            const vireo_uint64 blockMemory = BlockMemory(compressed);
            {
                std::unique_ptr<SwapManager> manager = Make(compressed, 3);
                // The trace is taken around the first append, because that is where the manager
                // fills up to its minimum: one row brings three blocks.
                std::string trace = TracedAt4([&] { AppendRows(*manager, 0, 1); });
                EXPECT_EQ(3u, manager->GetOwnedBlockCount());
                EXPECT_EQ(compressed, manager->HasCacheBlock());
                EXPECT_EQ(1u, manager->GetRowCount());
                EXPECT_EQ(1u, manager->GetBlockCount());
                EXPECT_NE(std::string::npos, trace.find("Owned blocks 3, Minimum blocks 3, Result Success")) << trace;
                // Asking again with the minimum already met succeeds without allocating, and the
                // trace gives a different result for it.
                trace = TracedAt4([&] { EXPECT_TRUE(manager->AllocateToMinimumNumberOfOwnedBlocks()); });
                EXPECT_NE(std::string::npos, trace.find(", Result Already above minimum blocks")) << trace;

                // Seven blocks' rows, then all back to the pool.
                while (manager->GetBlockCount() < 7)
                {
                    // Rows go in singly because a compressed block has no fixed number of them;
                    // the loop ends with the first row of the seventh block.
                    AppendRows(*manager, manager->GetRowCount(), 1);
                }
                EXPECT_EQ(7u, manager->GetOwnedBlockCount());
                // Reset drops the rows but keeps all seven blocks. Their memory goes back with
                // FreePool, which stops at the minimum of 3.
                trace = TracedAt4([&] { manager->Reset(); });
                EXPECT_NE(std::string::npos, trace.find("Owned blocks 7, Minimum blocks 3 ")) << trace;
                const vireo_uint64 before = TokenUsed(manager->GetMemoryToken());
                manager->FreePool();
                EXPECT_EQ(3u, manager->GetOwnedBlockCount());
                // 7 - 3 = 4 blocks are returned. The token drops by exactly these, so a cache
                // block is not released along with them.
                EXPECT_EQ(4 * blockMemory, before - TokenUsed(manager->GetMemoryToken()));
                RoundTrip(*manager, 300, m_types);
            }
            RemoveBudget();
        }
    }

    TEST_F(SwapManagerTest, BlocksAndTheirMemoryMoveBetweenManagers)
    {
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            const vireo_uint64 blockMemory = BlockMemory(compressed);
            // The source's six blocks (and cache block) and one more.
            InstallBudget(static_cast<vireo_uint32>((compressed ? 8 : 7) * blockMemory));
            {
                std::unique_ptr<SwapManager> source = Make(compressed, 2);
                while (source->GetBlockCount() < 6)
                {
                    AppendRows(*source, source->GetRowCount(), 1);
                }
                // Empties the six blocks without giving them up, which leaves them free for
                // another manager to take over.
                source->Reset();
                source->MarkFinishedWriting(false);
                EXPECT_EQ(6u, source->GetOwnedBlockCount());
                // One block can be had; three more come from the source, with
                // their memory.
                SwapManager taker(*source, 4);
                EXPECT_EQ(4u, taker.GetOwnedBlockCount());
                // The taker gets 1 of its 4 blocks from the room left in the budget and 3 from the
                // source, which keeps 6 - 3 = 3.
                EXPECT_EQ(3u, source->GetOwnedBlockCount());
                EXPECT_EQ(compressed, taker.HasCacheBlock());
                // A compressed source loses its cache block as well. The budget of 8 blocks is
                // then split into 3 for the source and 4 + 1 for the taker; a second cache block
                // would not have fitted.
                EXPECT_FALSE(source->HasCacheBlock());
                EXPECT_EQ((compressed ? 5 : 4) * blockMemory, TokenUsed(taker.GetMemoryToken()));
                EXPECT_EQ(3 * blockMemory, TokenUsed(source->GetMemoryToken()));

                std::string trace = TracedAt4([&] {
                    // Going from 4 to 5 takes one block and brings the source from 3 down to its
                    // minimum of 2, so the single transfer after it is refused.
                    EXPECT_TRUE(source->TransferBlocksUntilDestinationReachesNumber(taker, 5));
                    EXPECT_FALSE(source->TransferBlock(taker));
                });
                EXPECT_NE(std::string::npos, trace.find(", Result At minimum block level")) << trace;
                EXPECT_EQ(2 * blockMemory, TokenUsed(source->GetMemoryToken()));
                EXPECT_EQ((compressed ? 6 : 5) * blockMemory, TokenUsed(taker.GetMemoryToken()));
                // The source still holds its 2 blocks, so the budget is used up, 2 + 5 raw or 2 +
                // 6 compressed, and the taker has to get by with the five blocks it owns.
                RoundTrip(taker, 500, m_types);
            }
            RemoveBudget();
        }
    }

    // A manager that is only read from now on keeps the block its row is
    // in and gives the rest, the cache block among them, back; emptied, it
    // has the minimum it was built with and a cache block again and holds
    // rows as before.
    TEST_F(SwapManagerTest, KeepingBlocksForReadingGivesTheRestBack)
    {
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            InstallBudget(1 << 22);
            const vireo_uint64 blockMemory = BlockMemory(compressed);
            {
                std::unique_ptr<SwapManager> manager = Make(compressed, 3);
                AppendRows(*manager, 0, 1);
                EXPECT_EQ((compressed ? 4 : 3) * blockMemory, TokenUsed(manager->GetMemoryToken()));
                manager->KeepBlocksForReading(1);
                EXPECT_EQ(1u, manager->GetOwnedBlockCount());
                // The minimum sinks together with the owned blocks; the original 3 comes back with
                // Reset.
                EXPECT_EQ(1u, manager->GetMinimumBlockCount());
                EXPECT_FALSE(manager->HasCacheBlock());
                EXPECT_EQ(blockMemory, TokenUsed(manager->GetMemoryToken()));
                RowBlock* block = nullptr;
                ExpectRow(*manager, block, 0, m_types);
                // Giving up blocks also ends writing: an append fails just as it does after
                // MarkFinishedWriting, until Reset allows it again.
                ExpectError([&] { manager->AppendRow(); }, { "HY000", SUPPORT_ERROR, "InvalidOperation",
                                                             { "SwapManager::AppendRow", "SwapManager.cpp", "*" } });
                manager->Reset();
                EXPECT_EQ(3u, manager->GetMinimumBlockCount());
                RoundTrip(*manager, 300, m_types);
                // Looked for once rows have been written again, not straight after Reset.
                EXPECT_EQ(compressed, manager->HasCacheBlock());
            }
            RemoveBudget();
        }
    }

    TEST_F(SwapManagerTest, NoBlockToBeHadIsAMemoryError)
    {
        InstallBudget(static_cast<vireo_uint32>(2 * BlockMemory(false)));
        std::unique_ptr<SwapManager> manager = Make(false, 1, new HoldingAssistant());
        const std::string trace = TracedAt4([&] {
            // Two blocks use up the budget. The third, due after 120 of the 1000 rows, can neither
            // be allocated nor won by swapping, since the assistant lets none go.
            ExpectError([&] { AppendRows(*manager, 0, 1000); }, { "HY001", RUR_ERROR, "RURMemAllocErr", {} });
        });
        EXPECT_NE(std::string::npos, trace.find("m_swapAssistant->ReleaseBlock() returned NULL.")) << trace;
        // The failure costs the manager nothing it had: both blocks are still its own.
        EXPECT_EQ(2u, manager->GetOwnedBlockCount());
    }
}
