/*
 * Tests ETDistinctMove, which delivers one row for each run of equal neighbouring keys in its
 * input. MakeDistinct() wires an operator to a journaling input and to a KeyListener that notes
 * the input's key when told of a row; Delivered() then sets the delivered key beside the keys
 * noted for it. To see where a run ends, the operator has to read one row too far, and the tests
 * follow what it does next: go back to the run's last row, or stay ahead under the no-long-data
 * flag. Refused calls, failed moves back and cache memory are covered too.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETAggregationTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowListener.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using namespace EngineTestHelpers;

namespace
{
    // Counts the rows it is told of and reads the input's key on each.
    class KeyListener : public ETRowListener
    {
    public:
        explicit KeyListener(ETRowsRelation& in_input) : m_input(in_input)
        {
        }

        void OnNewRow() override
        {
            // Reading the input during the call records where it stands at that moment, which
            // shows whether the row told of is the current one. The keys pile up until Delivered()
            // empties the list.
            m_keys.push_back(AggregateCellText(m_input, 0));
        }

        // Borrowed: the operator owns the input, so this reference is good only while that
        // operator lives.
        ETRowsRelation& m_input;
        std::vector<std::string> m_keys;
    };

    // A recording manager that grants no block.
    class BlockRefusingManager : public TestRecordingMemoryManager
    {
    public:
        BlockRefusingManager() : TestRecordingMemoryManager(1u << 30)
        {
        }

        // Zero blocks granted is the refusal. Reserving is not overridden, so it is still
        // recorded, and the failure comes at this later step.
        vireo_uint32 AllocateBlocks(const Vireo::RUR::IMemoryContext&, const void*, vireo_uint32, vireo_uint64,
                                    bool) override
        {
            return 0;
        }
    };

    // Distinct over rows of (k INTEGER, v VARCHAR(10)), key k.
    class ETDistinctMoveTest : public ::testing::Test
    {
    protected:
        AutoPtr<ETDistinctMove> MakeDistinct(const std::vector<std::vector<TestCell>>& in_rows, bool in_noLongData)
        {
            // The raw pointer is kept for looking into the journal. Ownership goes to the
            // operator, so m_input is good only while the operator made last is alive.
            m_input = new ETRowsRelation({ TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_VARCHAR) }, in_rows);
            AutoPtr<ETRelationalExpr> input(m_input);
            std::unique_ptr<Vireo::RUR::RURResultSetColumns> keys =
                MakeTestColumns("", "", "S", { TypedColumn("k", SQL_INTEGER) });
            AutoPtr<Vireo::RUR::IColumns> keyColumns(keys.release());
            AutoPtr<ETDistinctMove> distinct(
                new ETDistinctMove(std::move(input), std::move(keyColumns), { 0 }, m_engine.GetContext(), in_noLongData));
            // Each call destroys the listener of the call before, so an operator made earlier must
            // not be moved again. The new one is set before Open, so no row goes by untold.
            m_listener.reset(new KeyListener(*m_input));
            distinct->SetRowListener(m_listener.get());
            distinct->Open(ETRelationalExpr::Context());
            return distinct;
        }

        // The key of the delivered row, and the input's keys the listener
        // saw for it.
        std::string Delivered(ETDistinctMove& io_distinct)
        {
            // The keys are joined without a separator: "1:11" means that key 1 was delivered and
            // two input rows with key 1 were told of. Emptying the list ties what comes next to
            // the following run.
            std::string seen;
            for (const std::string& key : m_listener->m_keys)
            {
                seen += key;
            }
            m_listener->m_keys.clear();
            return AggregateCellText(io_distinct, 0) + ":" + seen;
        }

        // Declared first and so destroyed last: whatever the other members give back on
        // destruction still finds this manager in place.
        TestMemoryManagerScope m_memory;
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        ETRowsRelation* m_input = nullptr;
        std::unique_ptr<KeyListener> m_listener;
    };

    // Two runs, one of two rows and one of a single row. v differs in each row, so it shows which
    // row of a run a non-key read came from.
    const std::vector<std::vector<TestCell>> KEYS_1_1_2 = { { IntCell(1), TextCell("a") },
                                                           { IntCell(1), TextCell("b") },
                                                           { IntCell(2), TextCell("c") } };
}

// Keys 1, 1, 2: one row per run, the listener told of every input row of it
// while that row is current; without the no-long-data flag the input is
// moved back to the run's last row, with it never.
TEST_F(ETDistinctMoveTest, OneRowPerRunEachInputRowToldOnce)
{
    struct Case
    {
        const char* m_name;
        bool m_noLongData;
        // The moves expected at the input. Moving back takes next three times to find key 2 after
        // the two 1s, then prior to the second 1; after that next onto key 2, next to the end, and
        // last to return. Staying ahead needs one more next after the first three, as the input
        // already stands on key 2.
        std::vector<std::string> m_moves;
    };
    const std::vector<Case> cases = {
        { "moves back", false, { "next", "next", "next", "prior", "next", "next", "last" } },
        { "no long data", true, { "next", "next", "next", "next" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<ETDistinctMove> distinct = MakeDistinct(KEYS_1_1_2, c.m_noLongData);
        ASSERT_TRUE(distinct->Move(NEXT_ROW));
        EXPECT_EQ("1:11", Delivered(*distinct));
        ASSERT_TRUE(distinct->Move(NEXT_ROW));
        EXPECT_EQ("2:2", Delivered(*distinct));
        // Both tries past the end leave the journal as it was, and the listener hears nothing.
        EXPECT_FALSE(distinct->Move(NEXT_ROW));
        EXPECT_FALSE(distinct->Move(NEXT_ROW));
        EXPECT_TRUE(m_listener->m_keys.empty());
        EXPECT_EQ(c.m_moves, m_input->Moves());
    }
}

// A non-key column is read from the input, which stands on the run's last
// row once moved back; with the no-long-data flag the input is ahead, and
// reading it is refused.
TEST_F(ETDistinctMoveTest, NonKeyColumnsNeedTheInputOnTheDeliveredRow)
{
    AutoPtr<ETDistinctMove> movesBack = MakeDistinct(KEYS_1_1_2, false);
    // For key 1 the value is "b", from the second row of the run, not "a" from the first.
    EXPECT_EQ((std::vector<std::string>{ "1|b", "2|c" }), RemainingRows(*movesBack));

    AutoPtr<ETDistinctMove> staysAhead = MakeDistinct(KEYS_1_1_2, true);
    ASSERT_TRUE(staysAhead->Move(NEXT_ROW));
    EXPECT_EQ("1", AggregateCellText(*staysAhead, 0));
    // The number of input reads so far, to show that reading the key once more adds none.
    const size_t retrievals = m_input->m_retrieved.size();
    EXPECT_EQ("1", AggregateCellText(*staysAhead, 0));
    EXPECT_EQ(retrievals, m_input->m_retrieved.size()) << "a key is read from the cache";
    // The input already stands on key 2, so v would be "c", a value of the next run; the assertion
    // stops that read.
    ExpectAssertion([&] { AggregateCellText(*staysAhead, 1); },
                    "m_rowListenerCounter && m_currRow && (m_rowListenerCounter == m_currRow)");
}

TEST_F(ETDistinctMoveTest, EdgesOfTheInput)
{
    AutoPtr<ETDistinctMove> empty = MakeDistinct({}, false);
    EXPECT_FALSE(empty->Move(NEXT_ROW));
    EXPECT_TRUE(m_listener->m_keys.empty());

    AutoPtr<ETDistinctMove> single = MakeDistinct({ { NullCell(), TextCell("n") } }, false);
    // This direction is taken as a step forward, unlike direction 3, which RefusedCalls expects to
    // throw.
    ASSERT_TRUE(single->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(6), 1)));
    // A dash stands for NULL: one NULL key delivered, one row told of.
    EXPECT_EQ("-:-", Delivered(*single));
    const std::vector<std::string> moves = m_input->Moves();
    EXPECT_FALSE(single->Move(NEXT_ROW));
    EXPECT_EQ(moves, m_input->Moves()) << "past the end the input is not touched";

    // NULL keys form one run; Reset starts over.
    AutoPtr<ETDistinctMove> nulls =
        MakeDistinct({ { NullCell(), TextCell("a") }, { NullCell(), TextCell("b") }, { IntCell(0), TextCell("c") } },
                     true);
    ASSERT_TRUE(nulls->Move(NEXT_ROW));
    EXPECT_EQ("-:--", Delivered(*nulls));
    ASSERT_TRUE(nulls->Move(NEXT_ROW));
    // The NULL run ends at key 0, so NULL matches NULL here but does not match zero.
    EXPECT_EQ("0:0", Delivered(*nulls));
    // Both runs were delivered by now; Reset brings the first one back whole, with its two rows
    // told of again.
    nulls->Reset();
    ASSERT_TRUE(nulls->Move(NEXT_ROW));
    EXPECT_EQ("-:--", Delivered(*nulls));
}

TEST_F(ETDistinctMoveTest, RefusedCalls)
{
    AutoPtr<ETDistinctMove> distinct = MakeDistinct(KEYS_1_1_2, false);
    try
    {
        // Refused with an exception before the input is touched, as the empty journal checked
        // below confirms.
        distinct->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(3), 0));
        ADD_FAILURE() << "prior was taken";
    }
    catch (const Vireo::Support::InvalidArgumentException&)
    {
    }
    ExpectInvalidOperation([&] { distinct->GotoBookmark(nullptr); }, "GotoBookmark");
    // A size of zero goes with the refused GotoBookmark: the operator has no bookmarks to come
    // back to.
    EXPECT_EQ(0, distinct->GetBookmarkSize());
    vireo_uint64 count = 0;
    EXPECT_FALSE(distinct->GetRowCount(count));
    EXPECT_TRUE(m_input->Moves().empty());

    // Two preconditions of the constructor: an input must be given, and there must be at least one
    // key column. Each attempt breaks one of them.
    ExpectInvalidArgument([&] {
        ETDistinctMove(AutoPtr<ETRelationalExpr>(), AutoPtr<Vireo::RUR::IColumns>(
                           MakeTestColumns("", "", "S", { TypedColumn("k", SQL_INTEGER) }).release()),
                       { 0 }, m_engine.GetContext(), false);
    });
    ExpectInvalidArgument([&] {
        ETDistinctMove(AutoPtr<ETRelationalExpr>(new ETRowsRelation({ TypedColumn("k", SQL_INTEGER) }, {})),
                       AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "S", {}).release()), {},
                       m_engine.GetContext(), false);
    });
}

// An input that cannot go back to the delivered row is a logic error:
// "prior" when the next run starts, "last" at the input's end.
TEST_F(ETDistinctMoveTest, AFailedMoveBackIsALogicError)
{
    class NoWayBack : public ETRowsRelation
    {
    public:
        explicit NoWayBack(const std::vector<std::vector<TestCell>>& in_rows) :
            ETRowsRelation({ TypedColumn("k", SQL_INTEGER) }, in_rows)
        {
        }

        // The base class still carries out and journals the request; just the answer is turned to
        // false for directions other than next. The last journal entry therefore names the move
        // that failed.
        bool DoMove(const ETMoveRequest& in_request) override
        {
            const bool moved = ETRowsRelation::DoMove(in_request);
            return (Vireo::RUR::RUR_DIR_NEXT == in_request.GetDirection()) && moved;
        }
    };
    // Two ways into a move back. With keys 1 and 2 the second row starts a new run and calls for
    // prior; with one row the second next finds the end and calls for last.
    const std::vector<std::vector<std::vector<TestCell>>> inputs = { { { IntCell(1) }, { IntCell(2) } },
                                                                     { { IntCell(1) } } };
    for (const std::vector<std::vector<TestCell>>& rows : inputs)
    {
        SCOPED_TRACE(rows.size());
        // Owned by the operator, which is still alive when the journal is read at the end of the
        // loop body.
        NoWayBack* input = new NoWayBack(rows);
        AutoPtr<ETDistinctMove> distinct(new ETDistinctMove(
            AutoPtr<ETRelationalExpr>(input),
            AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "S", { TypedColumn("k", SQL_INTEGER) }).release()),
            { 0 }, m_engine.GetContext(), false));
        // No listener was set here, so the moves back do not depend on having one.
        distinct->Open(ETRelationalExpr::Context());
        try
        {
            distinct->Move(NEXT_ROW);
            ADD_FAILURE() << "the failed move back went unnoticed";
        }
        catch (const SELogicErrorException& e)
        {
            EXPECT_EQ("LogicError", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
        EXPECT_EQ((2 == rows.size()) ? "prior" : "last", input->Moves().back());
    }
}

// The two key caches come from the process budget under the operator's own
// token, and a refusal is the RUR layer's allocation error.
TEST_F(ETDistinctMoveTest, CacheBlocksFromTheProcessBudget)
{
    AutoPtr<ETDistinctMove> distinct = MakeDistinct(KEYS_1_1_2, false);
    // One request for two blocks of 4 bytes puts 2 x 4 = 8 bytes under the operator's token,
    // however they are split between used and reserved.
    const std::vector<TestReserveBlocksCall>& calls = m_memory.Get().GetReserveBlocksCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(2u, calls[0].m_numBlocks);
    EXPECT_EQ(4u, calls[0].m_blockSize) << "one INTEGER key";
    vireo_uint64 used = 0;
    vireo_uint64 reserved = 0;
    ASSERT_TRUE(m_memory.Get().GetTokenMemory(calls[0].m_token, used, reserved));
    EXPECT_EQ(8u, used + reserved);
    // Destroys the operator, which has to give its token back. The call list belongs to the
    // manager, so it can still be read afterwards.
    distinct.Reset(nullptr);
    EXPECT_FALSE(m_memory.Get().GetTokenMemory(calls[0].m_token, used, reserved)) << "the token went back";

    BlockRefusingManager* refusing = new BlockRefusingManager();
    Vireo::RUR::MemoryManager::SetInstance(refusing);
    try
    {
        // The caches are obtained while the operator is built or opened, both inside
        // MakeDistinct(), so the refusal surfaces here and no operator comes back.
        MakeDistinct(KEYS_1_1_2, false);
        ADD_FAILURE() << "no blocks, yet built";
    }
    catch (const Vireo::RUR::RURException& e)
    {
        EXPECT_EQ("RURMemAllocErr", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
    // The reservation was made before the blocks were refused, so there is a token to give back
    // even though the operator never came to be.
    ASSERT_EQ(1u, refusing->GetReserveBlocksCalls().size());
    vireo_uint64 refusedUsed = 0;
    vireo_uint64 refusedReserved = 0;
    EXPECT_FALSE(refusing->GetTokenMemory(refusing->GetReserveBlocksCalls()[0].m_token, refusedUsed, refusedReserved))
        << "the token went back";
    // The scope deletes whatever manager is installed when it ends.
    Vireo::RUR::MemoryManager::SetInstance(new TestRecordingMemoryManager(1u << 30));
}
