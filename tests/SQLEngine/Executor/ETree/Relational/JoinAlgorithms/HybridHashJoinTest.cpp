#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <thread>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinTestSupport.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/IMessageSource.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace HybridHashJoinTests;

namespace HybridHashJoinAlgorithmTests
{
    const AEJoinType HHJ_TYPES[] = { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN, AE_RIGHT_OUTER_JOIN, AE_FULL_OUTER_JOIN };
    const char* const HHJ_TYPE_SQL[] = { "INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN" };

    class HybridHashJoinTest : public ::testing::Test
    {
    protected:
        explicit HybridHashJoinTest(vireo_uint16 in_strategy = 1) : m_scratch(in_strategy)
        {
        }

        HhjHarness m_harness;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch;
    };

    typedef std::vector<std::vector<TestCell>> HhjRows;

    // Rows of A or B whose k is in_key (or NULL) for every row.
    HhjRows HhjConstantKey(JoinTable in_table, vireo_uint32 in_seed, size_t in_count, const TestCell& in_key)
    {
        HhjRows rows = GenerateJoinRows(in_table, in_seed, in_count, 1, 40);
        for (std::vector<TestCell>& row : rows)
        {
            row[1] = in_key;
        }
        return rows;
    }

    struct HhjShape
    {
        const char* m_sql;
        vireo_uint32 m_seed;
        HhjRows m_a;
        HhjRows m_b;
        HhjColumnPairs m_hash;
        HhjColumnPairs m_condition;
        bool m_heavy;
        // Only where the pair splits (12 to 20 blocks) and with the seeded
        // hasher: under the identity hasher the small keys of a side that
        // can be split never spread over the hash bits that choose a
        // sub-partition, and its splits would not end.
        bool m_splitsOnly;
    };

    std::vector<HhjShape> HhjShapes()
    {
        const HhjColumnPairs k = { { 1, 1 } };
        std::vector<HhjShape> shapes;
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- uniform", 101,
                           GenerateJoinRows(JoinTable::A, 101, 1200, 400), GenerateJoinRows(JoinTable::B, 102, 1100, 400),
                           k, k, false, false });
        // One key value: every candidate passes the hash test.
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k AND A.id = B.id -- heavy duplicates, hashed on k", 103,
                           HhjConstantKey(JoinTable::A, 103, 500, IntCell(7)),
                           HhjConstantKey(JoinTable::B, 104, 450, IntCell(7)), k, { { 1, 1 }, { 0, 0 } }, true, false });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- all keys NULL", 105,
                           HhjConstantKey(JoinTable::A, 105, 300, NullCell()),
                           HhjConstantKey(JoinTable::B, 106, 200, NullCell()), k, k, false, false });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- B empty", 107,
                           GenerateJoinRows(JoinTable::A, 107, 900, 50), {}, k, k, false, false });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- both empty", 108, {}, {}, k, k, false, false });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k AND A.s = B.s -- INTEGER and WVARCHAR key", 109,
                           GenerateJoinRows(JoinTable::A, 109, 1200, 30), GenerateJoinRows(JoinTable::B, 110, 1300, 30),
                           { { 1, 1 }, { 2, 2 } }, { { 1, 1 }, { 2, 2 } }, false, false });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- long A.t values", 111,
                           GenerateJoinRows(JoinTable::A, 111, 400, 100, 5000),
                           GenerateJoinRows(JoinTable::B, 112, 400, 100), k, k, false, false });
        // A side that splits into sub-partitions against one that cannot
        // (one key): most sub-partitions of the first have no counterpart,
        // and their rows come out only where that side is preserved.
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- A over 5000 keys, B of one key", 113,
                           GenerateJoinRows(JoinTable::A, 113, 6000, 5000, 40),
                           HhjConstantKey(JoinTable::B, 114, 1500, IntCell(3)), k, k, false, true });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- A of one key, B over 12000 keys", 115,
                           HhjConstantKey(JoinTable::A, 115, 1500, IntCell(3)),
                           GenerateJoinRows(JoinTable::B, 116, 15000, 12000), k, k, false, true });
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k -- A empty", 117, {},
                           GenerateJoinRows(JoinTable::B, 117, 900, 50), k, k, false, false });
        // Three keys: every candidate of a key passes the hash test, and
        // each key's pair falls back at the least memory.
        shapes.push_back({ "SELECT * FROM A %s B ON A.k = B.k AND A.id = B.id -- three keys, hashed on k", 118,
                           GenerateJoinRows(JoinTable::A, 118, 1200, 3, 40),
                           GenerateJoinRows(JoinTable::B, 119, 1100, 3), k, { { 1, 1 }, { 0, 0 } }, true, false });
        return shapes;
    }

HhjRows HhjSkewed(JoinTable in_table, vireo_uint32 in_seed)
{
    return HhjConstantKey(in_table, in_seed, 3000, IntCell(42));
}

// The matrix: every join type over every data shape, at 12, 13, 20 and 50
// blocks and an ample budget, with randomly seeded and with identity hashers:
// the rows are the reference join's multiset (A.t, a LONGVARCHAR, read back
// whole), and the held memory is accounted for after every row.
TEST_F(HybridHashJoinTest, EveryJoinTypeBudgetAndShapeGivesTheReferenceRows)
{
    const vireo_uint64 budgets[] = { 12, 13, 20, 50, 4000 };
    for (const HhjShape& shape : HhjShapes())
    {
        for (size_t t = 0; t < 4; ++t)
        {
            char sql[256];
            std::snprintf(sql, sizeof(sql), shape.m_sql, HHJ_TYPE_SQL[t]);
            SCOPED_TRACE(std::string(sql) + " seed " + std::to_string(shape.m_seed));
            const std::vector<std::string> expected =
                HhjReference(shape.m_a, shape.m_b, HHJ_TYPES[t], shape.m_condition, false);
            for (const vireo_uint64 blocks : budgets)
            {
                for (const bool identity : { false, true })
                {
                    // Every candidate of the one-key shape passes the hash
                    // test: it runs at the least and the most memory.
                    if (shape.m_heavy && (identity || ((12 != blocks) && (4000 != blocks))))
                    {
                        continue;
                    }
                    if (shape.m_splitsOnly && (identity || (blocks > 20)))
                    {
                        continue;
                    }
                    SCOPED_TRACE(std::to_string(blocks) + (identity ? " blocks, identity hasher" : " blocks"));
                    m_harness.m_engine.GetTestHasherFactory().m_isIdentity = identity;
                    std::unique_ptr<HhjJoin> join =
                        m_harness.Build(HHJ_TYPES[t], shape.m_a, shape.m_b, shape.m_hash, shape.m_condition);
                    m_harness.Fund(*join, blocks);
                    join->m_join->Open(ETRelationalExpr::Context());
                    EXPECT_EQ(expected, HhjHarness::ReadChecked(*join));
                    join->m_join->Close();
                    join->ExpectAccounted();
                }
            }
        }
    }
}
}

using namespace HybridHashJoinAlgorithmTests;

// 3,000 rows a side with one k, hashed on k, joined on k and id: no split
// helps, the pairs fall back to the nested block join and the 3,000 rows
// come out.
TEST_F(HybridHashJoinTest, SkewedKeysFallBackAndTerminate)
{
    const HhjRows a = HhjSkewed(JoinTable::A, 201);
    const HhjRows b = HhjSkewed(JoinTable::B, 202);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_INNER_JOIN, a, b, { { 1, 1 } }, { { 1, 1 }, { 0, 0 } });
    m_harness.Fund(*join, 12);
    join->m_join->Open(ETRelationalExpr::Context());
    const std::vector<std::string> rows = HhjHarness::ReadChecked(*join);
    EXPECT_EQ(3000u, rows.size());
    EXPECT_EQ(HhjReference(a, b, AE_INNER_JOIN, { { 1, 1 }, { 0, 0 } }, false), rows);
    EXPECT_LT(0u, join->m_algorithm->GetFallBackCount());
}

// Open, 17 rows, Reset, all, Reset, all: both full reads are the
// reference's; the inputs move again after the first Reset only. Also with
// a Reset while a fall-back runs, with inputs four times the budget, and for
// a FULL join whose right input is empty.
TEST_F(HybridHashJoinTest, ResetsReplayFromThePartitionFile)
{
    const struct
    {
        const char* m_name;
        AEJoinType m_type;
        HhjRows m_a;
        HhjRows m_b;
        HhjColumnPairs m_condition;
        size_t m_firstRead;
        bool m_fallsBack;
    } cases[] = {
        { "SELECT * FROM A LEFT OUTER JOIN B ON A.k = B.k", AE_LEFT_OUTER_JOIN,
          GenerateJoinRows(JoinTable::A, 301, 1500, 300), GenerateJoinRows(JoinTable::B, 302, 1400, 300), { { 1, 1 } },
          17, false },
        { "SELECT * FROM A INNER JOIN B ON A.k = B.k AND A.id = B.id -- Reset inside the fall-back", AE_INNER_JOIN,
          HhjConstantKey(JoinTable::A, 303, 1500, IntCell(42)), HhjConstantKey(JoinTable::B, 304, 1500, IntCell(42)),
          { { 1, 1 }, { 0, 0 } }, 900, true },
        { "SELECT * FROM A FULL OUTER JOIN B ON A.k = B.k -- four times the budget", AE_FULL_OUTER_JOIN,
          GenerateJoinRows(JoinTable::A, 305, 5000, 2000), GenerateJoinRows(JoinTable::B, 306, 4500, 2000),
          { { 1, 1 } }, 17, false },
        { "SELECT * FROM A FULL OUTER JOIN B ON A.k = B.k -- B empty", AE_FULL_OUTER_JOIN,
          GenerateJoinRows(JoinTable::A, 307, 1500, 300), {}, { { 1, 1 } }, 17, false },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        const std::vector<std::string> expected = HhjReference(test.m_a, test.m_b, test.m_type, test.m_condition, false);
        std::unique_ptr<HhjJoin> join = m_harness.Build(test.m_type, test.m_a, test.m_b, { { 1, 1 } }, test.m_condition);
        m_harness.Fund(*join, 12);
        join->m_join->Open(ETRelationalExpr::Context());
        EXPECT_EQ(test.m_firstRead, HhjHarness::ReadChecked(*join, test.m_firstRead).size());
        EXPECT_EQ(test.m_fallsBack, join->m_algorithm->IsFallBackActive());
        join->m_join->Reset();
        EXPECT_FALSE(join->m_algorithm->IsFallBackActive());
        EXPECT_EQ(expected, HhjHarness::ReadChecked(*join));
        const vireo_uint64 aMoves = join->m_a->m_moves;
        const vireo_uint64 bMoves = join->m_b->m_moves;
        const vireo_uint32 aResets = join->m_a->m_resets;
        join->m_join->Reset();
        EXPECT_EQ(expected, HhjHarness::ReadChecked(*join));
        EXPECT_EQ(aMoves, join->m_a->m_moves);
        EXPECT_EQ(bMoves, join->m_b->m_moves);
        EXPECT_EQ(aResets, join->m_a->m_resets);
        EXPECT_FALSE(join->m_algorithm->GetBudget().AcceptsMemory());
        EXPECT_EQ(0u, join->m_algorithm->Assign(1u << 20));
        join->m_join->Close();
        join->ExpectAccounted();
        EXPECT_EQ(0u, join->m_algorithm->GetBudget().GetAvailableBlocks());
    }
}

// Fewer than 12 blocks refuse the first pair with "RURMemAllocErr" and
// leave the budget as it was; a long-data hash column is refused at
// construction.
TEST_F(HybridHashJoinTest, TooFewBlocksAndLongDataKeysAreRefused)
{
    const HhjRows a = GenerateJoinRows(JoinTable::A, 401, 50, 10);
    const HhjRows b = GenerateJoinRows(JoinTable::B, 402, 50, 10);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_INNER_JOIN, a, b, { { 1, 1 } }, { { 1, 1 } });
    const vireo_uint64 blockSize = join->m_algorithm->GetMemoryBlockSize();
    // The long-data reserve and 11 blocks.
    const vireo_uint64 offer = join->m_join->GetRequiredMemory() - blockSize;
    join->m_scope.reset(new TestMemoryScopeDriver(offer));
    join->m_join->RegisterManagerAgent(join->m_scope.get());
    EXPECT_EQ(offer, join->m_join->Assign(offer));
    join->m_join->Open(ETRelationalExpr::Context());
    ExpectError<Vireo::RUR::RURException>(
        [&] { join->m_join->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)); },
        { "HY001", Vireo::Support::RUR_ERROR, "RURMemAllocErr", {} });
    EXPECT_EQ(0u, join->m_algorithm->GetBudget().GetAvailableBlocks());
    EXPECT_EQ(11 * blockSize, join->m_algorithm->GetBudget().GetUnassignedMemory());
    join->m_join->Close();

    // A.t is LONGVARCHAR: as a key, on either side.
    ExpectError<SEInvalidOperationException>(
        [&] { m_harness.Build(AE_INNER_JOIN, a, b, { { 3, 2 } }, {}); },
        { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
          { "CheckJoinOnLongData", "Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm", "*" } });
}

// NULL and '' as keys of the WVARCHAR column s, hashed on s alone and joined
// on s and id: with empty strings as NULL ("Y") a NULL joins '' and NULL
// alike, where the pairs fall back (12 blocks) and where they fit in memory;
// with "N" a NULL key never joins.
TEST(HybridHashJoinNullKeyTest, NullAndEmptyCharacterKeysJoinAlikeUnderEmptyIsNull)
{
    for (const char* setting : { "Y", "N" })
    {
        SCOPED_TRACE(setting);
        HhjHarness harness(setting);
        LentDataFactory factory;
        TestScratchFiles scratch(1);
        const bool emptyIsNull = ('Y' == setting[0]);
        EXPECT_EQ(emptyIsNull, harness.m_engine.GetContext().IsEmptyStringNull());
        HhjRows a = HhjConstantKey(JoinTable::A, 601, 1500, IntCell(1));
        HhjRows b = HhjConstantKey(JoinTable::B, 602, 1500, IntCell(1));
        for (size_t i = 0; i < a.size(); ++i)
        {
            a[i][2] = (0 == i % 2) ? NullCell() : TextCell("");
            b[i][2] = (0 == i % 3) ? TextCell("") : NullCell();
        }
        const HhjColumnPairs condition = { { 2, 2 }, { 0, 0 } };
        const std::vector<std::string> expected = HhjReference(a, b, AE_INNER_JOIN, condition, emptyIsNull);
        EXPECT_EQ(emptyIsNull ? 1500u : 250u, expected.size());
        for (const vireo_uint64 blocks : { 12u, 4000u })
        {
            SCOPED_TRACE(blocks);
            std::unique_ptr<HhjJoin> join = harness.Build(AE_INNER_JOIN, a, b, { { 2, 2 } }, condition);
            harness.Fund(*join, blocks);
            join->m_join->Open(ETRelationalExpr::Context());
            EXPECT_EQ(expected, HhjHarness::ReadChecked(*join));
            EXPECT_EQ(12u == blocks, 0u < join->m_algorithm->GetFallBackCount());
            join->m_join->Close();
        }
    }
}

namespace HybridHashJoinAlgorithmTests
{
    // Sets the cancel flag from a second thread once the scratch folder's
    // swap files hold in_blocks blocks: the join is cancelled mid-spill.
    class HhjCancelAfterSpill
    {
    public:
        HhjCancelAfterSpill(const TestScratchFiles& in_scratch, std::atomic<bool>& io_cancel, vireo_uint64 in_bytes) :
            m_done(false),
            m_thread([&in_scratch, &io_cancel, in_bytes, this]() {
                while (!m_done)
                {
                    vireo_uint64 spilled = 0;
                    for (const TestSwapFile& file : in_scratch.OpenSwapFiles())
                    {
                        spilled += file.m_size;
                    }
                    if (spilled >= in_bytes)
                    {
                        io_cancel = true;
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            })
        {
        }

        ~HhjCancelAfterSpill()
        {
            m_done = true;
            m_thread.join();
        }

    private:
        std::atomic<bool> m_done;
        std::thread m_thread;
    };

    // Grants every Require in full and counts what the join holds.
    class HhjGrantingAgent : public IMemManagerAgent
    {
    public:
        void RecycleMemory(vireo_uint64 in_bytes) override
        {
            m_held -= in_bytes;
        }

        vireo_uint64 Require(vireo_uint64 in_bytes) override
        {
            m_requested.push_back(in_bytes);
            m_held += in_bytes;
            return in_bytes;
        }

        vireo_uint64 m_held = 0;
        std::vector<vireo_uint64> m_requested;
    };

    class HybridHashJoinSwapTest : public HybridHashJoinTest
    {
    protected:
        HybridHashJoinSwapTest() : HybridHashJoinTest(2)
        {
        }
    };
}

// Cancelled from a second thread while it spills to a swap file: HY008
// "OperationCanceled"; once the join is gone, no swap file of it is open.
TEST_F(HybridHashJoinSwapTest, CancelDuringASpillStopsTheJoinAndItsFileGoes)
{
    const HhjRows a = GenerateJoinRows(JoinTable::A, 701, 8000, 5000, 40);
    const HhjRows b = GenerateJoinRows(JoinTable::B, 702, 8000, 5000);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_FULL_OUTER_JOIN, a, b, { { 1, 1 } }, { { 1, 1 } });
    m_harness.Fund(*join, 12);
    join->m_join->Open(ETRelationalExpr::Context());
    {
        HhjCancelAfterSpill canceller(m_scratch, m_harness.m_cancel, 2ull * join->m_algorithm->GetMemoryBlockSize());
        ExpectError<SESqlEngineException>(
            [&] { HhjHarness::ReadChecked(*join); },
            { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} });
    }
    EXPECT_FALSE(m_scratch.OpenSwapFiles().empty());
    join->m_join->Close();
    join.reset();
    EXPECT_TRUE(m_scratch.OpenSwapFiles().empty());
    EXPECT_TRUE(m_scratch.NamedFiles().empty());
}

// In memory files (strategy 1) the same spilling join opens no swap file.
TEST_F(HybridHashJoinTest, MemoryStrategySpillsWithoutASwapFile)
{
    const HhjRows a = GenerateJoinRows(JoinTable::A, 703, 3000, 2000, 40);
    const HhjRows b = GenerateJoinRows(JoinTable::B, 704, 3000, 2000);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_INNER_JOIN, a, b, { { 1, 1 } }, { { 1, 1 } });
    m_harness.Fund(*join, 12);
    join->m_join->Open(ETRelationalExpr::Context());
    HhjHarness::ReadChecked(*join, 10);
    EXPECT_TRUE(m_scratch.OpenSwapFiles().empty());
    EXPECT_TRUE(m_scratch.NamedFiles().empty());
}

// A fall-back that needs more than the join holds (the driver's retrieve
// chunk makes its block join's long-data cache large) asks the scope for
// the difference: refused, "MemAllocErr" (HY001) with the engine's text and
// no fall-back left; granted, exactly the difference, and the reference rows.
TEST_F(HybridHashJoinTest, FallBackFundingIsRequiredFromTheScope)
{
    NBJoinTests::NbChunkSize chunk(200000);
    const HhjRows a = HhjConstantKey(JoinTable::A, 801, 1500, IntCell(3));
    const HhjRows b = HhjConstantKey(JoinTable::B, 802, 1500, IntCell(3));
    const HhjColumnPairs condition = { { 1, 1 }, { 0, 0 } };
    for (const bool grants : { false, true })
    {
        SCOPED_TRACE(grants ? "granted" : "refused");
        std::unique_ptr<HhjJoin> join = m_harness.Build(AE_INNER_JOIN, a, b, { { 1, 1 } }, condition);
        HhjGrantingAgent agent;
        if (grants)
        {
            // Twelve blocks from an agent that grants what is asked.
            join->m_join->RegisterManagerAgent(&agent);
            agent.m_held = join->m_join->Assign(join->m_join->GetRequiredMemory());
        }
        else
        {
            m_harness.Fund(*join, 12);
            join->m_scope->m_grantsRequire = false;
        }
        join->m_join->Open(ETRelationalExpr::Context());
        if (!grants)
        {
            try
            {
                HhjHarness::ReadChecked(*join);
                ADD_FAILURE() << "not refused";
            }
            catch (const SESqlEngineException& e)
            {
                ExpectCarries(e, { "HY001", Vireo::Support::SQL_ENGINE_ERROR, "MemAllocErr", {} });
                Vireo::Support::vireo_wstring text;
                vireo_int32 code = -1;
                m_harness.m_engine.GetMessageSource()->LoadMessage(
                    "en-US", e.GetLocalizableDiagnostic().GetMessageKey(), Vireo::Support::SQL_ENGINE_ERROR, text,
                    code);
                EXPECT_NE(std::string::npos, text.GetAsUTF8().find("Memory allocation error.")) << text.GetAsUTF8();
            }
            EXPECT_FALSE(join->m_algorithm->IsFallBackActive());
            EXPECT_EQ(1u, join->m_scope->m_requested.size());
            EXPECT_EQ(std::vector<vireo_uint64>{ 0 }, join->m_scope->m_granted);
        }
        else
        {
            EXPECT_EQ(HhjReference(a, b, AE_INNER_JOIN, condition, false), HhjHarness::ReadChecked(*join));
            EXPECT_LT(0u, join->m_algorithm->GetFallBackCount());
            ASSERT_FALSE(agent.m_requested.empty());
            const HashJoinBlockBudget& budget = join->m_algorithm->GetBudget();
            EXPECT_EQ(agent.m_held, budget.GetUnassignedMemory() +
                                        budget.GetAvailableBlocks() * budget.GetMemoryBlockSize() +
                                        static_cast<vireo_uint64>(budget.GetLongDataReserve()));
        }
        join->m_join->Close();
    }
}

// Construction: the hash columns are the appended ones; no equality fails
// when the key set is built; lists of different lengths fail the count
// assertion.
TEST_F(HybridHashJoinTest, ConstructionAppendsHashColumnsAndChecksTheLists)
{
    const HhjRows a = GenerateJoinRows(JoinTable::A, 901, 10, 5);
    const HhjRows b = GenerateJoinRows(JoinTable::B, 902, 10, 5);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_INNER_JOIN, a, b, { { 1, 1 }, { 0, 0 } }, { { 1, 1 } });
    EXPECT_EQ((std::vector<vireo_uint16>{ 4, 5 }), join->m_algorithm->GetLeftHashColumns());
    EXPECT_EQ((std::vector<vireo_uint16>{ 3, 4 }), join->m_algorithm->GetRightHashColumns());
    EXPECT_EQ(12ull * join->m_algorithm->GetMemoryBlockSize() +
                  static_cast<vireo_uint64>(-join->m_algorithm->GetBudget().GetLongDataReserve()),
              join->m_join->GetRequiredMemory());
    ExpectError<SEInvalidArgumentException>(
        [&] { m_harness.Build(AE_INNER_JOIN, a, b, {}, {}); },
        { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument", { "Executor/TemporaryTable/ETKeySet", "*" } });

    Vireo::Support::AutoPtr<TestJoinRelation> left = MakeJoinRelation(JoinTable::A, a);
    Vireo::Support::AutoPtr<TestJoinRelation> right = MakeJoinRelation(JoinTable::B, b);
    Vireo::Support::AutoPtr<ETValueList> leftExprs(new ETValueList());
    Vireo::Support::AutoPtr<ETValueList> rightExprs(new ETValueList());
    leftExprs->AddNode(Vireo::Support::SharedPtr<ETValueExpr>(new ETColumnRef(*left, 1, false)));
    Vireo::Support::AutoVector<Vireo::Support::SqlTypeMetadata> types;
    Vireo::Support::AutoVector<Vireo::RUR::RURColumnMetadata> metas;
    RURExtDataEngineContext& context = m_harness.m_engine.GetContext();
    ExpectAssertion(
        [&] {
            HybridHashJoinAlgorithm(*m_harness.m_executor.GetContext(), *left, *right, std::move(leftExprs),
                                    std::move(rightExprs), AE_INNER_JOIN, types, metas, m_harness.m_listener, context,
                                    *context.GetCustomBehaviorProvider()->GetFunctorFactory(), m_harness.m_cancel);
        },
        "(m_leftExprs->GetChildCount() == m_rightExprs->GetChildCount()) && (in_compSqlTypeMeta.size() == "
        "in_compColMeta.size()) && (m_leftExprs->GetChildCount() == in_compSqlTypeMeta.size())");
}

// Exactly 12 blocks: the first pair splits into 4, the master state holds 5
// blocks and the slave 7. A right input that fails to open closes the left
// one again; after the failure the join opens and joins.
TEST_F(HybridHashJoinTest, FirstPairSplitsAtTwelveBlocksAndAFailedOpenClosesTheLeftInput)
{
    const HhjRows a = GenerateJoinRows(JoinTable::A, 903, 1500, 300, 40);
    const HhjRows b = GenerateJoinRows(JoinTable::B, 904, 1500, 300);
    std::unique_ptr<HhjJoin> join = m_harness.Build(AE_LEFT_OUTER_JOIN, a, b, { { 1, 1 } }, { { 1, 1 } });
    m_harness.Fund(*join, 12);
    join->m_b->m_throwOnOpen = true;
    EXPECT_THROW(join->m_join->Open(ETRelationalExpr::Context()), std::runtime_error);
    EXPECT_FALSE(join->m_a->IsOpen());
    join->m_b->m_throwOnOpen = false;
    join->m_join->Open(ETRelationalExpr::Context());
    // The first pair, asked of the algorithm itself.
    JoinUnitPair units(nullptr, nullptr);
    ASSERT_TRUE(join->m_algorithm->LoadNextJoinUnit(units));
    EXPECT_EQ(5u, join->m_algorithm->GetBudget().GetBlocksForMaster());
    EXPECT_EQ(7u, join->m_algorithm->GetBudget().GetBlocksForSlave());
    EXPECT_EQ(0u, join->m_algorithm->GetBudget().GetAvailableBlocks());
    join->m_join->Close();
    join->m_join->Open(ETRelationalExpr::Context());
    EXPECT_EQ(HhjReference(a, b, AE_LEFT_OUTER_JOIN, { { 1, 1 } }, false), HhjHarness::ReadChecked(*join));
}
