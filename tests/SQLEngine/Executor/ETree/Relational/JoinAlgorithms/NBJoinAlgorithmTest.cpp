#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FileRowTracker.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace NBJoinTests;

// The nested block join under the conditioned join, against the reference
// join, with its block sizes set by the memory it is funded with; its
// full-outer master table and page file; its misuse and cancel points.
namespace NBJoinAlgorithmTests
{
    const std::string NB_FILE = "Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm";
    const std::string RW_FILE = "Executor/ETree/Relational/JoinAlgorithms/RelationWrapperJoinUnit";
    const vireo_int32 NB_CHUNK = 64;
    // Beyond the requirement: none gives blocks of one row; this gives
    // blocks of three rows of A or B (the cell and data arrays of the row
    // store double as they grow: two rows reserve at most this much, three
    // more); a mebibyte takes every row.
    const vireo_uint64 NB_ONE_ROW = 0;
    const vireo_uint64 NB_THREE_ROWS = 160;
    const vireo_uint64 NB_ALL_ROWS = 1u << 20;
    const vireo_uint64 NB_PAGE = 4096;

    std::vector<std::vector<TestCell>> NbKeyed(const std::vector<TestCell>& in_keys, bool in_isA)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_keys.size(); ++i)
        {
            const vireo_int32 id = static_cast<vireo_int32>(i);
            std::vector<TestCell> row = { IntCell(id), in_keys[i], TextCell("s" + std::to_string(id)) };
            if (in_isA)
            {
                row.push_back(TextCell(GeneratedText(i, 30 * i)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    class NBJoinAlgorithmTest : public ::testing::Test
    {
    protected:
        // Scratch files under the memory strategy given (1: memory files).
        explicit NBJoinAlgorithmTest(vireo_uint16 in_strategy = 1) : m_scratch(in_strategy)
        {
        }

        // The join funded with its requirement plus in_extra bytes.
        std::unique_ptr<NbJoin> Funded(AEJoinType in_type, const std::vector<std::vector<TestCell>>& in_a,
                                       const std::vector<std::vector<TestCell>>& in_b, vireo_uint64 in_extra,
                                       const std::vector<bool>& in_aNeeded = {},
                                       const std::vector<bool>& in_bNeeded = {})
        {
            std::unique_ptr<NbJoin> built =
                BuildNbJoin(m_engine.GetContext(), in_type, NbBinaryAColumns(), in_a, in_b, m_cancel, in_aNeeded,
                            in_bNeeded);
            m_scopes.emplace_back(new TestMemoryScopeDriver(built->m_join->GetRequiredMemory() + in_extra));
            m_scopes.back()->Fund(*built->m_join);
            return built;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch;
        NbChunkSize m_chunkSize{ NB_CHUNK };
        std::atomic<bool> m_cancel{ false };
        std::vector<std::unique_ptr<TestMemoryScopeDriver>> m_scopes;
    };

    // Scratch files in a swap folder of the test's own.
    class NBJoinSwapTest : public NBJoinAlgorithmTest
    {
    protected:
        NBJoinSwapTest() : NBJoinAlgorithmTest(2)
        {
        }
    };

    // The passes over the master: one per block, each after the first a
    // Reset of a master read in relation mode.
    vireo_uint64 ExpectedPasses(size_t in_slaveRows, size_t in_blockRows)
    {
        return (0 == in_slaveRows) ? 1 : (in_slaveRows + in_blockRows - 1) / in_blockRows;
    }

// The corpus's four joins over generated A and B of 0 to 60 rows (duplicate
// and NULL keys, a LONGVARBINARY payload, and with unneeded columns in every
// other size), with blocks of one, three and all rows: the output multiset
// is the reference join's, and the master is read once per block.
TEST_F(NBJoinAlgorithmTest, EveryJoinTypeAndBlockSizeGivesTheReferenceRows)
{
    const std::pair<size_t, size_t> sizes[] = { { 0, 0 }, { 0, 7 }, { 9, 0 }, { 1, 1 },
                                                { 13, 21 }, { 31, 8 }, { 60, 60 } };
    const struct
    {
        vireo_uint64 m_extra;
        size_t m_blockRows;
    } budgets[] = { { NB_ONE_ROW, 1 }, { NB_THREE_ROWS, 3 }, { NB_ALL_ROWS, 1000 } };
    vireo_uint32 seed = 11;
    bool withUnneeded = false;
    for (const std::pair<size_t, size_t>& size : sizes)
    {
        const std::vector<std::vector<TestCell>> a = GenerateJoinRows(JoinTable::A, seed, size.first, 5, 150);
        const std::vector<std::vector<TestCell>> b = GenerateJoinRows(JoinTable::B, seed + 50, size.second, 5);
        ++seed;
        withUnneeded = !withUnneeded;
        const std::vector<bool> aNeeded = withUnneeded ? std::vector<bool>{ true, true, false, true }
                                                       : std::vector<bool>{};
        const std::vector<bool> bNeeded = withUnneeded ? std::vector<bool>{ false, true, true }
                                                       : std::vector<bool>{};
        const std::vector<vireo_uint16> columns = withUnneeded ? std::vector<vireo_uint16>{ 0, 1, 3, 5, 6 }
                                                               : std::vector<vireo_uint16>{ 0, 1, 2, 3, 4, 5, 6 };
        const std::vector<TestStatementCorpus::Entry>& entries = TestStatementCorpus::ConditionedJoins();
        ASSERT_EQ(4u, entries.size());
        for (size_t t = 0; t < entries.size(); ++t)
        {
            // The corpus lists the join types in their order, by name.
            const TestStatementCorpus::Entry& entry = entries[t];
            const AEJoinType type = static_cast<AEJoinType>(t);
            ASSERT_NE(std::string::npos, std::string(entry.m_sql).find(std::string(" ") + entry.m_outcome + " JOIN"));
            const std::vector<std::string> expected =
                ReferenceJoin({ NbBinaryAColumns(), a }, { JoinTableColumns(JoinTable::B), b }, type,
                              EqualIntegerKeys(1, 1), columns);
            for (const auto& budget : budgets)
            {
                SCOPED_TRACE(std::string(entry.m_sql) + ": A " + std::to_string(size.first) + " rows, B " +
                             std::to_string(size.second) + " rows, blocks of " + std::to_string(budget.m_blockRows));
                std::unique_ptr<NbJoin> built = Funded(type, a, b, budget.m_extra, aNeeded, bNeeded);
                built->m_join->Open(ETRelationalExpr::Context());
                EXPECT_EQ(expected, SortedJoinRows(NbReadRows(*built->m_join, columns)));
                const bool slaveIsA = (AE_RIGHT_OUTER_JOIN != type);
                const size_t slaveRows = slaveIsA ? size.first : size.second;
                TestJoinRelation& master = slaveIsA ? *built->m_b : *built->m_a;
                const vireo_uint64 passes = ExpectedPasses(slaveRows, budget.m_blockRows);
                // Three rows of A, or of B with all its columns; B without
                // its id is narrower and takes more per block.
                const bool isExact = (NB_THREE_ROWS != budget.m_extra) || !withUnneeded || slaveIsA;
                if ((AE_FULL_OUTER_JOIN != type) && (0 < slaveRows) && isExact)
                {
                    EXPECT_EQ(passes - 1, master.m_resets) << "a pass per block";
                }
                else if ((AE_FULL_OUTER_JOIN != type) && (6 <= slaveRows))
                {
                    EXPECT_LT(0u, master.m_resets) << "more than one block";
                    EXPECT_GT(passes - 1, master.m_resets) << "blocks of more than three rows";
                }
                else if (AE_FULL_OUTER_JOIN == type)
                {
                    EXPECT_EQ(0u, master.m_resets) << "every pass reads the table";
                    EXPECT_EQ(vireo_uint64((slaveIsA ? size.second : size.first) + 1), master.m_moves)
                        << "the master read once";
                }
                built->m_join->Close();
                EXPECT_FALSE(built->m_a->IsOpen());
                EXPECT_FALSE(built->m_b->IsOpen());
            }
        }
    }
}

// The exact order with one-row blocks: per block, each master row with its
// partners, then the block's unmatched rows (LEFT, RIGHT, FULL); in a FULL
// join a master row without a partner comes out once, in the last pass.
TEST_F(NBJoinAlgorithmTest, RowOrderFollowsBlocksAndPasses)
{
    const std::vector<std::vector<TestCell>> a = NbKeyed({ IntCell(1), IntCell(2), NullCell(), IntCell(1) }, true);
    const std::vector<std::vector<TestCell>> b = NbKeyed({ IntCell(1), IntCell(3), IntCell(1) }, false);
    const struct
    {
        const char* m_name;
        AEJoinType m_type;
        std::vector<std::vector<TestCell>> m_a;
        std::vector<std::vector<TestCell>> m_b;
        std::vector<std::string> m_ids;
    } cases[] = {
        { "inner", AE_INNER_JOIN, a, b, { "0|0", "0|2", "3|0", "3|2" } },
        { "left", AE_LEFT_OUTER_JOIN, a, b, { "0|0", "0|2", "1|-", "2|-", "3|0", "3|2" } },
        { "right", AE_RIGHT_OUTER_JOIN, a, b, { "0|0", "3|0", "-|1", "0|2", "3|2" } },
        { "full", AE_FULL_OUTER_JOIN, a, b, { "0|0", "0|2", "1|-", "2|-", "3|0", "-|1", "3|2" } },
        // Three blocks: B0's partner is in block 1, so B0 gives one joined
        // row and no outer row; B1 has none and comes out in pass 3.
        { "full, three blocks", AE_FULL_OUTER_JOIN, NbKeyed({ IntCell(7), IntCell(8), IntCell(9) }, true),
          NbKeyed({ IntCell(7), IntCell(5) }, false), { "0|0", "1|-", "-|1", "2|-" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<NbJoin> built = Funded(c.m_type, c.m_a, c.m_b, NB_ONE_ROW);
        built->m_join->Open(ETRelationalExpr::Context());
        EXPECT_EQ(c.m_ids, NbReadRows(*built->m_join, { 0, 4 }));
        EXPECT_FALSE(built->m_join->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1))) << "the end stays";
        built->m_join->Close();
    }
}

// Empty inputs and Reset: a FULL join over an empty slave makes one pass
// that gives every master row, and again after Reset; a FULL join without a
// needed master column makes no table, rewinds the master each pass and
// reads its columns as NULL.
TEST_F(NBJoinAlgorithmTest, EmptySlaveResetAndMasterWithoutNeededColumns)
{
    const std::vector<std::vector<TestCell>> b = NbKeyed({ IntCell(1), IntCell(2) }, false);
    std::unique_ptr<NbJoin> full = Funded(AE_FULL_OUTER_JOIN, {}, b, NB_ONE_ROW);
    full->m_join->Open(ETRelationalExpr::Context());
    const std::vector<std::string> outer = { "-|0|1", "-|1|2" };
    EXPECT_EQ(outer, NbReadRows(*full->m_join, { 0, 4, 5 }));
    full->m_join->Reset();
    EXPECT_EQ(outer, NbReadRows(*full->m_join, { 0, 4, 5 })) << "every master row unmatched again";
    full->m_join->Close();

    for (const AEJoinType type : { AE_INNER_JOIN, AE_LEFT_OUTER_JOIN })
    {
        std::unique_ptr<NbJoin> empty = Funded(type, {}, b, NB_ONE_ROW);
        empty->m_join->Open(ETRelationalExpr::Context());
        EXPECT_TRUE(NbReadRows(*empty->m_join, { 0, 4 }).empty()) << "join type " << type;
        empty->m_join->Close();
    }

    const std::vector<std::vector<TestCell>> a = NbKeyed({ IntCell(1), IntCell(2), IntCell(1) }, true);
    std::unique_ptr<NbJoin> blind =
        Funded(AE_FULL_OUTER_JOIN, a, b, NB_ONE_ROW, {}, std::vector<bool>{ false, false, false });
    blind->m_join->Open(ETRelationalExpr::Context());
    // The condition reads B.k as NULL: nothing matches.
    EXPECT_EQ((std::vector<std::string>{ "0|-", "1|-", "-|-", "-|-", "2|-" }), NbReadRows(*blind->m_join, { 0, 4 }));
    EXPECT_EQ(2u, blind->m_b->m_resets) << "three passes over the relation itself";
    EXPECT_EQ(0u, blind->m_b->m_retrieves[0]);
    blind->m_join->Close();
}

// The memory: the master's page is taken once and never more than offered;
// the rest goes to the block while slave rows remain.
TEST_F(NBJoinAlgorithmTest, MemoryIsTheBlocksPlusOnePageForFull)
{
    const std::vector<std::vector<TestCell>> a = NbKeyed({ IntCell(1) }, true);
    std::unique_ptr<NbJoin> inner = BuildNbJoin(m_engine.GetContext(), AE_INNER_JOIN, NbBinaryAColumns(), a, {},
                                                m_cancel);
    std::unique_ptr<NbJoin> full = BuildNbJoin(m_engine.GetContext(), AE_FULL_OUTER_JOIN, NbBinaryAColumns(), a, {},
                                               m_cancel);
    EXPECT_EQ(inner->m_join->GetRequiredMemory() + NB_PAGE, full->m_join->GetRequiredMemory());
    EXPECT_LT(vireo_uint64(NB_CHUNK), inner->m_join->GetRequiredMemory()) << "the cache's buffer counts";

    EXPECT_EQ(100u, full->m_join->Assign(100)) << "all to the master";
    EXPECT_EQ(5000u, full->m_join->Assign(5000)) << "3996 to the master, the rest to the block";
    EXPECT_EQ(7u, full->m_join->Assign(7)) << "the master is paid";

    std::unique_ptr<NbJoin> noSlave = BuildNbJoin(m_engine.GetContext(), AE_LEFT_OUTER_JOIN, NbBinaryAColumns(), {},
                                                  {}, m_cancel);
    TestMemoryScopeDriver scope(noSlave->m_join->GetRequiredMemory());
    scope.Fund(*noSlave->m_join);
    noSlave->m_join->Open(ETRelationalExpr::Context());
    EXPECT_EQ(0u, noSlave->m_join->Assign(10)) << "declined: no slave row is left";
    noSlave->m_join->Close();
}

TEST_F(NBJoinAlgorithmTest, MisuseAndFailuresAreRefused)
{
    const std::vector<std::vector<TestCell>> a = NbKeyed({ IntCell(1), IntCell(2) }, true);
    const std::vector<std::vector<TestCell>> b = NbKeyed({ IntCell(1) }, false);

    // Unfunded, the block cannot take its first row (no long column, so
    // nothing is owed for a cache).
    std::unique_ptr<NbJoin> starved = BuildNbJoin(m_engine.GetContext(), AE_INNER_JOIN, NbBinaryAColumns(), a, b,
                                                  m_cancel, { true, true, true, false });
    starved->m_join->Open(ETRelationalExpr::Context());
    ExpectInvalidOperationAt([&] { starved->m_join->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)); },
                             "LoadSlaveUnit", NB_FILE);
    starved->m_join->Close();

    // A master that cannot open: the slave is closed again.
    std::unique_ptr<NbJoin> refused = Funded(AE_LEFT_OUTER_JOIN, a, b, NB_ONE_ROW);
    refused->m_b->m_throwOnOpen = true;
    EXPECT_THROW(refused->m_join->Open(ETRelationalExpr::Context()), std::runtime_error);
    EXPECT_EQ(1u, refused->m_a->m_opens);
    EXPECT_EQ(1u, refused->m_a->m_closes);
    EXPECT_FALSE(refused->m_a->IsOpen());
    EXPECT_FALSE(refused->m_join->IsOpen());

    // Outside a FULL join the master has no matches to tell.
    TestJoinRelation master("B", JoinTableColumns(JoinTable::B), b);
    RelationWrapperJoinUnit unit(m_engine.GetContext(), m_engine.GetContext(), master, false, m_cancel);
    EXPECT_EQ(0u, unit.GetRequiredMemory());
    EXPECT_EQ(0u, unit.AssignMemory(50));
    ExpectInvalidArgumentAt([&] { unit.IsCurRowUnmatched(); }, RW_FILE);
    ExpectAssertion([&] { unit.MoveToNextRow(); }, "m_relation.IsOpen()");

    // A FULL join's master keeps only its needed columns.
    master.m_dataNeeded = { true, false, true };
    RelationWrapperJoinUnit full(m_engine.GetContext(), m_engine.GetContext(), master, true, m_cancel);
    EXPECT_EQ(NB_PAGE, full.GetRequiredMemory());
    ExpectAssertion([&] { full.Reset(); }, "!m_tracker.IsNull()");
    full.OpenRelation();
    ASSERT_TRUE(full.MoveToNextRow());
    EXPECT_EQ(0, full.GetRowIndex());
    EXPECT_TRUE(full.IsCurRowUnmatched());
    full.Match();
    EXPECT_FALSE(full.IsCurRowUnmatched());
    Vireo::Support::DataRequest id(*master.GetColumn(0)->GetMetadata(), false);
    id.SetMaxSize(-1);
    EXPECT_FALSE(full.RetrieveData(0, id)) << "from the table";
    vireo_int32 value = -1;
    std::memcpy(&value, id.GetSqlData()->GetBuffer(), sizeof(value));
    EXPECT_EQ(0, value);
    Vireo::Support::DataRequest request(*master.GetColumn(1)->GetMetadata(), false);
    ExpectAssertion([&] { full.RetrieveData(1, request); }, "it != m_columnIndexMap.end()");
    EXPECT_FALSE(full.MoveToNextRow());
    full.CloseRelation();
    EXPECT_FALSE(master.IsOpen());
}

// The cancel flag is read before each block is filled and before each
// master row copied into the FULL join's table, and raises HY008.
TEST_F(NBJoinAlgorithmTest, CancelIsReadBeforeEachBlockAndEachCopiedMasterRow)
{
    const ExpectedError canceled = { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} };
    const std::vector<std::vector<TestCell>> a = NbKeyed({ IntCell(1), IntCell(2), IntCell(3) }, true);
    const std::vector<std::vector<TestCell>> b = NbKeyed({ IntCell(1), IntCell(2) }, false);

    std::unique_ptr<NbJoin> left = Funded(AE_LEFT_OUTER_JOIN, a, b, NB_ONE_ROW);
    NBJoinAlgorithm& algorithm = *left->m_algorithm;
    algorithm.Open(Vireo::RUR::RUR_FORWARD_ONLY);
    JoinUnitPair units(nullptr, nullptr);
    ASSERT_TRUE(algorithm.LoadNextJoinUnit(units));
    const std::vector<vireo_uint64> readAfterOne = left->m_a->m_retrieves;
    m_cancel = true;
    ExpectError<SESqlEngineException>([&] { algorithm.LoadNextJoinUnit(units); }, canceled);
    EXPECT_EQ(readAfterOne, left->m_a->m_retrieves) << "no row of the next block read";
    m_cancel = false;
    ASSERT_TRUE(algorithm.LoadNextJoinUnit(units)) << "the refused block is filled when asked again";
    algorithm.CloseRelations();

    std::unique_ptr<NbJoin> full = Funded(AE_FULL_OUTER_JOIN, a, b, NB_ONE_ROW);
    m_cancel = true;
    ExpectError<SESqlEngineException>([&] { full->m_join->Open(ETRelationalExpr::Context()); }, canceled);
    EXPECT_EQ(0u, full->m_b->m_moves) << "stopped before the first master row";
    EXPECT_FALSE(full->m_a->IsOpen()) << "the slave closed again";
    EXPECT_FALSE(full->m_join->IsOpen());
}

// Row r lies in page (r / 8) / 4096, byte (r - page x 4096 x 8) / 8, bit
// r mod 8: each row's bit is found alone in the file once its page was
// written out.
TEST(NBFileRowTrackerTest, RowsMapToPageByteAndBit)
{
    TestScratchFiles scratch(2);
    const struct
    {
        vireo_uint64 m_row;
        vireo_uint64 m_page;
        vireo_uint64 m_byte;
        unsigned m_bit;
    } rows[] = { { 0, 0, 0, 0 },         { 7, 0, 0, 7 },      { 8, 0, 1, 0 },    { 32767, 0, 4095, 7 },
                 { 32768, 1, 0, 0 },     { 40000, 1, 904, 0 }, { 98305, 3, 0, 1 } };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.m_row);
        FileRowTracker tracker(NB_PAGE);
        EXPECT_EQ(4096u, tracker.GetPageSize());
        tracker.Set(r.m_row);
        EXPECT_TRUE(tracker.IsSet(r.m_row));
        EXPECT_FALSE(tracker.IsSet(r.m_row ^ 1));
        // Moving on to the next page writes this one out.
        tracker.Set((r.m_page + 1) * NB_PAGE * 8);
        std::fflush(nullptr);
        const std::vector<TestSwapFile> files = scratch.OpenSwapFiles();
        ASSERT_EQ(1u, files.size());
        const std::string bytes = TestScratchFiles::ReadSwapFile(files[0]);
        ASSERT_EQ((r.m_page + 1) * NB_PAGE, bytes.size());
        std::string expected(bytes.size(), '\0');
        expected[static_cast<size_t>(r.m_page * NB_PAGE + r.m_byte)] = static_cast<char>(1u << r.m_bit);
        EXPECT_TRUE(expected == bytes);
        EXPECT_TRUE(tracker.IsSet(r.m_row)) << "read back from the file";
    }
}

// Under strategy 2: no file until a page is written; after Reset and a Set
// in page 3, the file holds pages 0 to 2 (page 0 as it was, 1 and 2 zero)
// and page 3 waits in memory; a page never written is unset without any
// file access; Close leaves no descriptor.
TEST(NBFileRowTrackerTest, PagesAreWrittenWithoutHolesAndTheFileGoesAtClose)
{
    TestScratchFiles scratch(2);
    FileRowTracker tracker(NB_PAGE);
    tracker.Set(1);
    EXPECT_FALSE(tracker.IsSet(40000));
    EXPECT_TRUE(scratch.OpenSwapFiles().empty()) << "page 0 waits in memory";
    tracker.Set(40000);
    ASSERT_EQ(1u, scratch.OpenSwapFiles().size());

    tracker.Reset();
    EXPECT_FALSE(tracker.IsSet(1));
    EXPECT_FALSE(tracker.IsSet(40000)) << "beyond the pages written since Reset";
    tracker.Set(5);
    const vireo_uint64 inPage3 = 3 * NB_PAGE * 8 + 17;
    tracker.Set(inPage3);
    // What the file's stream buffer holds belongs to the file too.
    std::fflush(nullptr);
    const std::vector<TestSwapFile> files = scratch.OpenSwapFiles();
    ASSERT_EQ(1u, files.size()) << "the earlier file replaced";
    std::string expected(3 * NB_PAGE, '\0');
    expected[0] = static_cast<char>(1u << 5);
    EXPECT_EQ(12288u, files[0].m_size);
    EXPECT_TRUE(expected == TestScratchFiles::ReadSwapFile(files[0]));
    EXPECT_TRUE(tracker.IsSet(inPage3));
    EXPECT_FALSE(tracker.IsSet(4 * NB_PAGE * 8)) << "never written";
    EXPECT_EQ(12288u, scratch.OpenSwapFiles()[0].m_size) << "page 3 still in memory";
    tracker.Close();
    EXPECT_TRUE(scratch.OpenSwapFiles().empty());
    EXPECT_TRUE(scratch.NamedFiles().empty());
}

// A FULL join's tracker keeps 32,768 master rows in its one page: no page
// file; the 32,769th matching row needs page 1 and makes one (the master's
// table stays in memory, and the slave has no long column to cache).
TEST_F(NBJoinSwapTest, TheFullJoinsPageFileAppearsWithTheSecondPage)
{
    TestScratchFiles& swap = m_scratch;
    const std::vector<bool> noLong = { true, true, false, false };
    const std::vector<std::vector<TestCell>> a = { { IntCell(0), IntCell(1), TextCell("a"), NullCell() } };
    for (const size_t masterRows : { size_t(32768), size_t(32769) })
    {
        SCOPED_TRACE(masterRows);
        std::vector<std::vector<TestCell>> b;
        for (size_t i = 0; i < masterRows; ++i)
        {
            b.push_back({ IntCell(static_cast<vireo_int32>(i)), IntCell(1), TextCell("b") });
        }
        std::unique_ptr<NbJoin> built = Funded(AE_FULL_OUTER_JOIN, a, b, NB_ONE_ROW, noLong, { true, true, false });
        built->m_join->Open(ETRelationalExpr::Context());
        // The master's table may spill into swap files of its own: the page
        // file is the one that comes after them.
        std::set<int> before;
        for (const TestSwapFile& file : swap.OpenSwapFiles())
        {
            before.insert(file.m_descriptor);
        }
        size_t rows = 0;
        while (built->m_join->Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)))
        {
            ++rows;
        }
        EXPECT_EQ(masterRows, rows);
        std::fflush(nullptr);
        std::vector<TestSwapFile> pageFiles;
        for (const TestSwapFile& file : swap.OpenSwapFiles())
        {
            if (0 == before.count(file.m_descriptor))
            {
                pageFiles.push_back(file);
            }
        }
        if (32768 == masterRows)
        {
            EXPECT_TRUE(pageFiles.empty());
        }
        else
        {
            ASSERT_EQ(1u, pageFiles.size());
            EXPECT_EQ(NB_PAGE, pageFiles[0].m_size) << "page 0 written, page 1 in memory";
        }
        built->m_join->Close();
        EXPECT_TRUE(swap.OpenSwapFiles().empty());
    }
}
}
