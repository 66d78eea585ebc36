/*
 * Checks which block of rows is given up when memory is needed. The tests add blocks by row range,
 * report them as finished after appending or reading, and ask for one to release. A block can go
 * only once it is finished, and looking it up for another read takes that state away again.
 * Overlapping ranges, the limit on resident blocks, cloning and resetting are covered too. The
 * fixture owns the blocks throughout, and the assistant works on plain pointers to them.
 */
#include <sql.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::RUR::RowBlock;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    const char* const SWAP_ASSISTANT_SITE = "Executor/TemporaryTable/ETMSSwapAssistant";

    class ETMSSwapAssistantTest : public ETSortFixture
    {
    protected:
        ETMSSwapAssistantTest() :
            m_columns(ColumnsOf({ TypedColumn("k", SQL_INTEGER) })),
            m_properties(m_columns.Get(), nullptr, 0, 4096, false)
        {
        }

        // A block of 10 rows from in_start, owned by the test.
        RowBlock* Block(vireo_uint64 in_start)
        {
            // The vector may move its unique_ptr elements as it grows, but the RowBlock objects
            // stay in place, so pointers handed out earlier remain valid.
            m_blocks.emplace_back(new RowBlock(m_properties));
            m_blocks.back()->m_startRowNum = in_start;
            m_blocks.back()->m_numRows = 10;
            return m_blocks.back().get();
        }

        // Must stay declared before m_properties, which is built from these columns.
        AutoPtr<Vireo::RUR::IColumns> m_columns;
        Vireo::RUR::RowBlockProperties m_properties;
        std::vector<std::unique_ptr<RowBlock>> m_blocks;
    };
}

TEST_F(ETMSSwapAssistantTest, TheMostRecentlyFinishedBlockGoesFirstThenTheLowestSwappable)
{
    ETMSSwapAssistant assistant(0);
    RowBlock* b0 = Block(0);
    RowBlock* b10 = Block(10);
    RowBlock* b20 = Block(20);
    assistant.AddBlock(b0);
    assistant.AddBlock(b10);
    assistant.AddBlock(b20);
    EXPECT_EQ(3u, assistant.GetResidentBlockCount());
    // Nothing finished: nothing may go.
    EXPECT_EQ(nullptr, assistant.ReleaseBlock());

    assistant.OnFinishAppending(b0);
    assistant.OnFinishRetrieving(b20);
    // The one finished last, although a lower one is swappable.
    EXPECT_EQ(b20, assistant.ReleaseBlock());
    // With b20 gone, b0 is the only finished block left. b10 was never reported as finished, so
    // the next request gets nothing.
    EXPECT_EQ(b0, assistant.ReleaseBlock());
    EXPECT_EQ(nullptr, assistant.ReleaseBlock());

    // Being read again makes a block unswappable; finishing it twice is one
    // finish, and a block the assistant does not know changes nothing.
    assistant.OnFinishRetrieving(b10);
    // Row 15 lies in b10, which covers rows 10 to 19, so the lookup finds it and undoes the finish
    // just reported. Row 20 belonged to b20, already released.
    EXPECT_EQ(b10, assistant.GetResidentBlock(15));
    EXPECT_EQ(nullptr, assistant.GetResidentBlock(20));
    EXPECT_EQ(nullptr, assistant.ReleaseBlock());
    assistant.OnFinishRetrieving(b20);
    EXPECT_EQ(nullptr, assistant.ReleaseBlock());
    assistant.OnFinishRetrieving(b10);
    assistant.OnFinishRetrieving(b10);
    EXPECT_EQ(b10, assistant.ReleaseBlock());
    EXPECT_EQ(0u, assistant.GetResidentBlockCount());
}

TEST_F(ETMSSwapAssistantTest, ABlockInsideAResidentBlockAndAMaximumOfOneAreRefused)
{
    ETMSSwapAssistant assistant(4);
    assistant.AddBlock(Block(0));
    RowBlock* inside = Block(5);
    // Rows 5 to 14 start inside the resident rows 0 to 9. The next case repeats the start of a
    // resident block. Neither is counted as resident afterwards.
    ExpectInvalidOperationAt([&] { assistant.AddBlock(inside); }, "AddBlock", SWAP_ASSISTANT_SITE);
    ExpectInvalidOperationAt([&] { assistant.AddBlock(Block(0)); }, "AddBlock", SWAP_ASSISTANT_SITE);
    assistant.AddBlock(Block(10));
    EXPECT_EQ(2u, assistant.GetResidentBlockCount());
    ExpectInvalidArgumentAt([] { ETMSSwapAssistant refused(1); }, SWAP_ASSISTANT_SITE);

    // The limit counts resident blocks; a clone keeps the limit only.
    EXPECT_TRUE(assistant.CanAllocNewBlock(m_properties));
    assistant.AddBlock(Block(20));
    assistant.AddBlock(Block(30));
    EXPECT_FALSE(assistant.CanAllocNewBlock(m_properties));
    std::unique_ptr<Vireo::RUR::ISwapAssistant> clone(assistant.Clone());
    EXPECT_EQ(0u, clone->GetResidentBlockCount());
    EXPECT_TRUE(clone->CanAllocNewBlock(m_properties));
    assistant.Reset();
    EXPECT_EQ(0u, assistant.GetResidentBlockCount());
}
