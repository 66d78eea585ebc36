#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "vireotrace.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace CBJoinTests;
using Vireo::Support::AutoPtr;

// The Hilbert-order block join: the block pairs of every rectangle up to
// 5 x 5 and their traces, the inputs read once, an inner non-equi join
// against the reference join, the block unit and the row-list table, the
// refused join types and the opening failures.
namespace CBJoinAlgorithmTests
{
    const std::string CB_FILE = "Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm";
    const std::string CB_UNIT_FILE = "Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit";

    // Rows for in_blocks blocks of in_rowsPerBlock rows, the last one half
    // full.
    vireo_uint64 CbRowsFor(vireo_uint32 in_blocks, vireo_int32 in_rowsPerBlock)
    {
        return (0 == in_blocks) ? 0 : in_blocks * static_cast<vireo_uint64>(in_rowsPerBlock) - in_rowsPerBlock / 2;
    }

    // The process trace at a level for the scope, its lines collected.
    class CbTraceCapture
    {
    public:
        explicit CbTraceCapture(int in_level) : m_saved(Vireo::vireo_trace_mode)
        {
            Vireo::vireo_trace_mode = in_level;
            testing::internal::CaptureStderr();
        }

        ~CbTraceCapture()
        {
            if (!m_isDone)
            {
                Text();
            }
        }

        const std::string& Text()
        {
            if (!m_isDone)
            {
                m_text = testing::internal::GetCapturedStderr();
                Vireo::vireo_trace_mode = m_saved;
                m_isDone = true;
            }
            return m_text;
        }

    private:
        int m_saved;
        bool m_isDone = false;
        std::string m_text;
    };

    size_t CbCount(const std::string& in_text, const std::string& in_part)
    {
        size_t count = 0;
        for (size_t at = in_text.find(in_part); std::string::npos != at; at = in_text.find(in_part, at + 1))
        {
            ++count;
        }
        return count;
    }

    class CBJoinAlgorithmTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The row-list files go to the test's own folder.
            ASSERT_EQ(0u, Vireo::RUR::RURDriverSingleton::GetChilbertFilePath().GetAsUTF8().find(
                              m_engine.m_scratch.GetFolder()));
            AutoPtr<TestGeneratedRelation> probe = CbFixedRelation("P", CbEngine::HintBytes());
            m_rowsPerBlock = m_engine.RowsPerBlock(*probe);
            ASSERT_LE(4, m_rowsPerBlock);
        }

        LentDataFactory m_factory;
        CbEngine m_engine;
        vireo_int32 m_rowsPerBlock = 0;
    };

// Every m x n rectangle of blocks, m and n from 0 to 5: each pair comes once
// (none when an input is empty), and once more after Reset from the cached
// blocks; each input is opened and read once.
TEST_F(CBJoinAlgorithmTest, EveryBlockPairComesOnceAndAgainAfterReset)
{
    for (vireo_uint32 m = 0; m <= 5; ++m)
    {
        for (vireo_uint32 n = 0; n <= 5; ++n)
        {
            SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n) + " blocks of " +
                         std::to_string(m_rowsPerBlock) + " rows");
            const vireo_uint64 leftRows = CbRowsFor(m, m_rowsPerBlock);
            const vireo_uint64 rightRows = CbRowsFor(n, m_rowsPerBlock);
            AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", leftRows);
            AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", rightRows);
            std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
            algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
            std::set<CbPair> expected;
            for (vireo_uint32 i = 0; (0 < n) && (i < m); ++i)
            {
                for (vireo_uint32 j = 0; j < n; ++j)
                {
                    expected.insert(CbPair(i, j));
                }
            }
            const std::vector<CbPair> first = CbReadPairs(*algorithm, m_rowsPerBlock);
            EXPECT_EQ(expected.size(), first.size());
            EXPECT_EQ(expected, std::set<CbPair>(first.begin(), first.end()));
            if ((3 == m) && (1 == n))
            {
                EXPECT_EQ((std::vector<CbPair>{ { 0, 0 }, { 1, 0 }, { 2, 0 } }), first);
            }
            if ((0 < m) && (0 < n))
            {
                EXPECT_EQ(leftRows + 1, left->m_moves) << "every block and the end";
                EXPECT_EQ(rightRows + 1, right->m_moves) << "every block and the end";
            }
            else
            {
                EXPECT_GE(leftRows + 1, left->m_moves);
                EXPECT_GE(rightRows + 1, right->m_moves);
            }
            const vireo_uint64 leftMoves = left->m_moves;
            const vireo_uint64 rightMoves = right->m_moves;
            algorithm->Reset();
            const std::vector<CbPair> second = CbReadPairs(*algorithm, m_rowsPerBlock);
            EXPECT_EQ(expected.size(), second.size());
            EXPECT_EQ(expected, std::set<CbPair>(second.begin(), second.end()));
            EXPECT_EQ(leftMoves, left->m_moves) << "the second pass reads the cache";
            EXPECT_EQ(rightMoves, right->m_moves) << "the second pass reads the cache";
            for (TestGeneratedRelation* input : { left.Get(), right.Get() })
            {
                EXPECT_EQ(1u, input->m_opens);
                EXPECT_EQ(0u, input->m_resets);
            }
            algorithm->CloseRelations();
            EXPECT_FALSE(left->IsOpen());
            EXPECT_FALSE(right->IsOpen());
        }
    }
}

// A pass that has ended stays ended: the conditioned join asks its algorithm
// again on every further move (a sort under TOP moves past the end), and an
// empty input must not send the curve on to a block past the cached ones.
TEST_F(CBJoinAlgorithmTest, AnEndedPassAnswersTheEndAgain)
{
    for (vireo_uint32 m = 0; m <= 3; ++m)
    {
        for (vireo_uint32 n = 0; n <= 3; ++n)
        {
            SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n) + " blocks");
            AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", CbRowsFor(m, m_rowsPerBlock));
            AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", CbRowsFor(n, m_rowsPerBlock));
            std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
            algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
            const size_t pairs = CbReadPairs(*algorithm, m_rowsPerBlock).size();
            EXPECT_EQ((0 < n) ? (m * n) : 0u, pairs);
            Vireo::SQLEngine::JoinUnitPair units(nullptr, nullptr);
            for (int again = 0; again < 3; ++again)
            {
                EXPECT_FALSE(algorithm->LoadNextJoinUnit(units));
            }
            algorithm->Reset();
            EXPECT_EQ(pairs, CbReadPairs(*algorithm, m_rowsPerBlock).size()) << "Reset starts a new pass";
            algorithm->CloseRelations();
        }
    }
}

// The traces of a pass: the block size hint at construction, one line per
// pair, the limits met and the end; an empty master or slave ends the first
// pass at once with its limit at 0.
TEST_F(CBJoinAlgorithmTest, EachPairAndEachLimitIsTraced)
{
    // The pairs and the end in order; the limits anywhere.
    const struct
    {
        vireo_uint32 m_master;
        vireo_uint32 m_slave;
        std::vector<std::string> m_ordered;
        std::vector<std::string> m_limits;
        size_t m_pairs;
    } cases[] = {
        { 3, 1,
          { "ChilbertB load units: 0, 0", "ChilbertB load units: 1, 0", "ChilbertB load units: 2, 0",
            "ALL Blocks done" },
          { "Slave block limit: 1", "Master block limit: 3" },
          3 },
        { 0, 2, {}, { "Master block limit: 0" }, 0 },
        { 2, 0, {}, { "Slave block limit: 0" }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_master) + " x " + std::to_string(c.m_slave));
        AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", CbRowsFor(c.m_master, m_rowsPerBlock));
        AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", CbRowsFor(c.m_slave, m_rowsPerBlock));
        CbTraceCapture trace(3);
        std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
        algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
        const std::vector<CbPair> pairs = CbReadPairs(*algorithm, m_rowsPerBlock);
        const std::string& text = trace.Text();
        EXPECT_EQ(c.m_pairs, pairs.size());
        EXPECT_NE(std::string::npos, text.find("hint block size: " + std::to_string(CbEngine::HintBytes())))
            << text;
        size_t at = 0;
        for (const std::string& line : c.m_ordered)
        {
            at = text.find(line, at);
            ASSERT_NE(std::string::npos, at) << line << " in order in\n" << text;
        }
        for (const std::string& line : c.m_limits)
        {
            EXPECT_EQ(1u, CbCount(text, line)) << text;
        }
        EXPECT_EQ(c.m_pairs, CbCount(text, "ChilbertB load units: "));
        algorithm->CloseRelations();
    }
}

// The algorithm asks the memory scope for nothing and has no outer rows;
// any join type but INNER is refused before anything is built or read.
TEST_F(CBJoinAlgorithmTest, OnlyInnerJoinsAreAcceptedAndNoMemoryIsTaken)
{
    AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", 3);
    AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", 2);
    const struct
    {
        const char* m_sql;
        AEJoinType m_type;
    } refused[] = {
        { "SELECT * FROM A LEFT OUTER JOIN B ON A.id < B.id", AE_LEFT_OUTER_JOIN },
        { "SELECT * FROM A RIGHT OUTER JOIN B ON A.id < B.id", AE_RIGHT_OUTER_JOIN },
        { "SELECT * FROM A FULL OUTER JOIN B ON A.id < B.id", AE_FULL_OUTER_JOIN },
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.m_sql);
        ExpectError<SEInvalidArgumentException>([&] { m_engine.Algorithm(*left, *right, c.m_type); },
                                                { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument",
                                                  { CB_FILE, "*" } });
    }
    EXPECT_TRUE(m_engine.m_scratch.NamedFiles().empty());

    std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
    algorithm->RegisterManagerAgent(nullptr);
    EXPECT_EQ(0u, algorithm->GetRequiredMemory());
    EXPECT_EQ(0u, algorithm->Assign(1u << 20));
    EXPECT_TRUE(algorithm->IsMasterJoinUnitOnLeft());
    algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
    JoinUnitPair units(nullptr, nullptr);
    ASSERT_TRUE(algorithm->LoadNextJoinUnit(units));
    ASSERT_TRUE(algorithm->MoveMaster());
    EXPECT_FALSE(algorithm->IsOuterRow());
    algorithm->CloseRelations();
    for (TestGeneratedRelation* input : { left.Get(), right.Get() })
    {
        EXPECT_EQ(1u, input->m_opens);
        EXPECT_EQ(1u, input->m_closes);
    }
}

// A master row meets every row of the slave block, SeekSlave walking the
// block again for the next master row; the units hand out the rows'
// columns.
TEST_F(CBJoinAlgorithmTest, SeekSlaveWalksTheSlaveBlockAgainForEachMasterRow)
{
    AutoPtr<TestGeneratedRelation> left = CbFixedRelation("L", 2);
    AutoPtr<TestGeneratedRelation> right = CbFixedRelation("R", 3);
    std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
    algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
    JoinUnitPair units(nullptr, nullptr);
    ASSERT_TRUE(algorithm->LoadNextJoinUnit(units));
    std::vector<std::string> seen;
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    auto id = [&](IJoinUnit& in_unit) {
        request.GetSqlData()->SetNull(false);
        in_unit.RetrieveData(0, request);
        vireo_int32 value = -1;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
        return std::to_string(value);
    };
    while (algorithm->MoveMaster())
    {
        EXPECT_TRUE(algorithm->SeekSlave());
        while (algorithm->MoveSlave())
        {
            seen.push_back(id(*units.first) + "|" + id(*units.second));
        }
    }
    EXPECT_EQ((std::vector<std::string>{ "0|0", "0|1", "0|2", "1|0", "1|1", "1|2" }), seen);
    EXPECT_FALSE(algorithm->LoadNextJoinUnit(units));
    algorithm->CloseRelations();
}

// The block unit over a table of one block of 2 rows: the walk, its
// restart, and every read or move without a block or off a row refused.
TEST_F(CBJoinAlgorithmTest, TheBlockUnitWalksTheRowsOfItsBlock)
{
    AutoPtr<TestGeneratedRelation> relation = CbFixedRelation("L", 2);
    std::unique_ptr<ETTableInRowlist> table = m_engine.Table(*relation);
    table->Open();
    BlockJoinUnit unit(*table);
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    auto read = [&] { unit.RetrieveData(0, request); };
    auto idOf = [&]() {
        read();
        vireo_int32 value = -1;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
        return value;
    };
    const ExpectedError move = { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
                                 { "MoveToNextRow", CB_UNIT_FILE, "*" } };
    const ExpectedError retrieve = { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
                                     { "RetrieveData", CB_UNIT_FILE, "*" } };
    SCOPED_TRACE("no block");
    ExpectError<SEInvalidOperationException>([&] { unit.MoveToNextRow(); }, move);
    ExpectError<SEInvalidOperationException>(read, retrieve);

    ASSERT_TRUE(unit.MoveToBlock(0));
    ExpectError<SEInvalidOperationException>(read, retrieve);
    EXPECT_TRUE(unit.MoveToNextRow());
    EXPECT_EQ(0, idOf());
    EXPECT_TRUE(unit.MoveToNextRow());
    EXPECT_EQ(1, idOf());
    unit.Match();
    EXPECT_FALSE(unit.MoveToNextRow());
    ExpectError<SEInvalidOperationException>(read, retrieve);
    EXPECT_FALSE(unit.MoveToNextRow()) << "stays past the end";

    unit.Seek(nullptr);
    EXPECT_TRUE(unit.MoveToNextRow());
    EXPECT_EQ(0, idOf());

    unit.Close();
    ExpectError<SEInvalidOperationException>([&] { unit.MoveToNextRow(); }, move);
    ExpectError<SEInvalidOperationException>(read, retrieve);

    EXPECT_FALSE(unit.MoveToBlock(1)) << "past the last block";
    ExpectError<SEInvalidOperationException>([&] { unit.MoveToNextRow(); }, move);
    ASSERT_TRUE(unit.MoveToBlock(0));
    unit.Reset();
    ExpectError<SEInvalidOperationException>(read, retrieve);
    table->Close();
}

// The row-list table caches block after block as they are asked for: the
// cached ones without reading the relation again, the next one from it, -1
// past its end; further ahead is a logic error. Open and MoveToBlock check
// the table's state.
TEST_F(CBJoinAlgorithmTest, TheRowlistTableCachesBlockAfterBlock)
{
    AutoPtr<TestGeneratedRelation> empty = CbFixedRelation("E", 0);
    std::unique_ptr<ETTableInRowlist> emptyTable = m_engine.Table(*empty);
    ExpectAssertion([&] { emptyTable->MoveToBlock(0); }, "m_isOpen");
    emptyTable->Open();
    ExpectAssertion([&] { emptyTable->Open(); }, "!m_isOpen");
    EXPECT_EQ(-1, emptyTable->MoveToBlock(0));
    EXPECT_EQ(-1, emptyTable->MoveToBlock(0)) << "asked again";
    emptyTable->Close();
    EXPECT_FALSE(empty->IsOpen());

    const vireo_uint64 rows = CbRowsFor(3, m_rowsPerBlock);
    AutoPtr<TestGeneratedRelation> relation = CbFixedRelation("L", rows);
    std::unique_ptr<ETTableInRowlist> table = m_engine.Table(*relation);
    table->Open();
    ExpectError<SELogicErrorException>([&] { table->MoveToBlock(1); },
                                       { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError",
                                         { "Executor/TemporaryTable/ETTableInRowlist", "*" } });
    EXPECT_EQ(m_rowsPerBlock, table->MoveToBlock(0));
    EXPECT_EQ(vireo_uint64(m_rowsPerBlock), relation->m_moves);
    EXPECT_EQ(m_rowsPerBlock, table->MoveToBlock(1));
    EXPECT_EQ(m_rowsPerBlock, table->MoveToBlock(0)) << "cached";
    EXPECT_EQ(vireo_uint64(2 * m_rowsPerBlock), relation->m_moves);
    ExpectError<SELogicErrorException>([&] { table->MoveToBlock(3); },
                                       { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError",
                                         { "Executor/TemporaryTable/ETTableInRowlist", "*" } });
    EXPECT_EQ(static_cast<vireo_int32>(rows - 2 * m_rowsPerBlock), table->MoveToBlock(2));
    EXPECT_EQ(-1, table->MoveToBlock(3));
    EXPECT_EQ(3u, table->GetCachedBlockCount());
    EXPECT_EQ(rows + 1, relation->m_moves);
    EXPECT_EQ(m_rowsPerBlock, table->MoveToBlock(1));
    EXPECT_EQ(rows + 1, relation->m_moves);
    table->Close();
    EXPECT_FALSE(relation->IsOpen());
    EXPECT_EQ(0u, table->GetCachedBlockCount());
}

// When the left table cannot be opened, the right one (opened first) is
// closed again and the error goes on; the algorithm opens once the left
// relation opens.
TEST_F(CBJoinAlgorithmTest, AFailedLeftOpenClosesTheRightTable)
{
    AutoPtr<TestJoinRelation> left = MakeJoinRelation(JoinTable::A, GenerateJoinRows(JoinTable::A, 3, 4));
    AutoPtr<TestJoinRelation> right = MakeJoinRelation(JoinTable::B, GenerateJoinRows(JoinTable::B, 4, 4));
    std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(*left, *right);
    left->m_throwOnOpen = true;
    std::string raised;
    {
        CbTraceCapture trace(1);
        try
        {
            algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
        }
        catch (const std::runtime_error& e)
        {
            raised = e.what();
        }
        EXPECT_NE(std::string::npos, trace.Text().find("Rethrowing current exception")) << trace.Text();
    }
    EXPECT_EQ("open refused", raised);
    EXPECT_EQ(1u, right->m_opens);
    EXPECT_FALSE(right->IsOpen());
    EXPECT_FALSE(left->IsOpen());

    left->m_throwOnOpen = false;
    algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_TRUE(left->IsOpen());
    EXPECT_TRUE(right->IsOpen());
    algorithm->CloseRelations();
    EXPECT_FALSE(left->IsOpen());
    EXPECT_FALSE(right->IsOpen());
}

    // A relation of fixed rows that journals its opens and closes.
    class CbJournalRelation : public TestGeneratedRelation
    {
    public:
        CbJournalRelation(const std::string& in_name, vireo_uint64 in_rows, std::vector<std::string>& io_journal) :
            TestGeneratedRelation(in_name, CbFixedColumns(), in_rows,
                                  [](vireo_uint64 in_row, vireo_uint16 in_column) {
                                      return (2 == in_column) ? TextCell("x")
                                                              : IntCell(static_cast<vireo_int32>(in_row));
                                  }),
            m_name(in_name),
            m_journal(io_journal)
        {
        }

        void Open(const Context& in_context) override
        {
            m_journal.push_back("open " + m_name);
            TestGeneratedRelation::Open(in_context);
        }

        void Close() override
        {
            m_journal.push_back("close " + m_name);
            TestGeneratedRelation::Close();
        }

    private:
        std::string m_name;
        std::vector<std::string>& m_journal;
    };

// Open opens the right input, then the left one; CloseRelations closes the
// right one first.
TEST_F(CBJoinAlgorithmTest, TheRightInputIsOpenedAndClosedFirst)
{
    std::vector<std::string> journal;
    CbJournalRelation left("L", 2, journal);
    CbJournalRelation right("R", 2, journal);
    std::unique_ptr<CBJoinAlgorithm> algorithm = m_engine.Algorithm(left, right);
    algorithm->Open(Vireo::RUR::RUR_FORWARD_ONLY);
    algorithm->CloseRelations();
    EXPECT_EQ((std::vector<std::string>{ "open R", "open L", "close R", "close L" }), journal);
}

    // Rows of A's columns, t a long value of 300 bytes (NULL in every fifth
    // row), k as the case makes it.
    std::vector<std::vector<TestCell>> CbLongRows(size_t in_count, const std::function<TestCell(size_t)>& in_key)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_count; ++i)
        {
            const vireo_int32 id = static_cast<vireo_int32>(i);
            rows.push_back({ IntCell(id), in_key(i), TextCell("s" + std::to_string(id)),
                             (4 == i % 5) ? NullCell() : TextCell(GeneratedText(i, 300)) });
        }
        return rows;
    }

    // INTEGER column in_column of the relation's current row; false for NULL.
    bool CbReadInteger(ETRelationalExpr& io_relation, vireo_uint16 in_column, Vireo::Support::DataRequest& io_request,
                       vireo_int32& out_value)
    {
        io_request.SetOffset(0);
        io_request.SetMaxSize(-1);
        io_request.GetSqlData()->SetNull(false);
        io_relation.RetrieveData(in_column, io_request);
        if (io_request.GetSqlData()->IsNull())
        {
            return false;
        }
        std::memcpy(&out_value, io_request.GetSqlData()->GetBuffer(), sizeof(out_value));
        return true;
    }

// SELECT * FROM A JOIN B ON A.k < B.k, both of A's columns, over inputs of
// two blocks each: a conditioned join over the block join, its
// condition reading the join's own columns, gives the reference join's rows
// with the long values whole; each input is read once.
TEST_F(CBJoinAlgorithmTest, AnInnerNonEquiJoinGivesTheReferenceRows)
{
    std::vector<std::vector<TestCell>> probeRows = CbLongRows(CbEngine::HintBytes() / 64,
                                                              [](size_t in_row) { return IntCell(static_cast<vireo_int32>(in_row)); });
    TestJoinRelation probe("P", JoinTableColumns(JoinTable::A), probeRows);
    const vireo_int32 rowsPerBlock = m_engine.RowsPerBlock(probe);
    ASSERT_LT(4, rowsPerBlock);
    ASSERT_GT(vireo_int32(probeRows.size()), rowsPerBlock);
    probeRows.clear();
    // Left keys from 1000 up (one in seven NULL); right keys below 1000 but
    // for a row in a third of a block, so that few pairs qualify.
    const size_t step = static_cast<size_t>(rowsPerBlock / 3);
    const std::vector<std::vector<TestCell>> a =
        CbLongRows(rowsPerBlock + rowsPerBlock / 8, [](size_t in_row) {
            return (3 == in_row % 7) ? NullCell() : IntCell(static_cast<vireo_int32>(1000 + in_row));
        });
    const std::vector<std::vector<TestCell>> b =
        CbLongRows(rowsPerBlock + rowsPerBlock / 8, [step](size_t in_row) {
            if (0 == in_row % step)
            {
                return IntCell(static_cast<vireo_int32>(1000 + in_row));
            }
            return (5 == in_row % 11) ? NullCell() : IntCell(static_cast<vireo_int32>(in_row % 1000));
        });
    const std::vector<TestColumnSpec> columns = JoinTableColumns(JoinTable::A);
    AutoPtr<TestJoinRelation> left(new TestJoinRelation("A", columns, a));
    AutoPtr<TestJoinRelation> right(new TestJoinRelation("B", columns, b));
    TestJoinRelation& leftInput = *left;
    TestJoinRelation& rightInput = *right;
    AutoPtr<IJoinAlgorithmAdapter> algorithm(m_engine.Algorithm(*left, *right).release());
    std::atomic<bool> cancel(false);
    ETRelationalExpr* self = nullptr;
    Vireo::Support::DataRequest leftKey(SQL_INTEGER, false);
    Vireo::Support::DataRequest rightKey(SQL_INTEGER, false);
    AutoPtr<ETBooleanExpr> condition(new TestETBoolean([&]() {
        vireo_int32 x = 0;
        vireo_int32 y = 0;
        if (!CbReadInteger(*self, 1, leftKey, x) || !CbReadInteger(*self, 5, rightKey, y))
        {
            return ET_UNKNOWN;
        }
        return (x < y) ? ET_TRUE : ET_FALSE;
    }));
    AutoPtr<ETRelationalExpr> leftOperand(left.Relinquish());
    AutoPtr<ETRelationalExpr> rightOperand(right.Relinquish());
    ETConditionedJoin join(condition, leftOperand, rightOperand, algorithm, cancel);
    self = &join;

    const TestJoinPredicate lessKeys = [](const std::vector<TestCell>& in_left, const std::vector<TestCell>& in_right) {
        if (in_left[1].m_isNull || in_right[1].m_isNull)
        {
            return ET_UNKNOWN;
        }
        return (in_left[1].m_number < in_right[1].m_number) ? ET_TRUE : ET_FALSE;
    };
    const std::vector<vireo_uint16> output = { 0, 1, 3, 4, 5, 6 };
    const std::vector<std::string> expected =
        ReferenceJoin({ columns, a }, { columns, b }, AE_INNER_JOIN, lessKeys, output);
    ASSERT_LT(size_t(rowsPerBlock), expected.size());
    join.Open(ETRelationalExpr::Context());
    std::vector<std::string> rows;
    while (join.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)))
    {
        std::string row;
        for (size_t i = 0; i < output.size(); ++i)
        {
            row += ((0 == i) ? "" : "|") + ReadJoinCell(join, output[i]);
        }
        rows.push_back(row);
    }
    EXPECT_EQ(expected, SortedJoinRows(rows));
    EXPECT_EQ(a.size() + 1, leftInput.m_moves);
    EXPECT_EQ(b.size() + 1, rightInput.m_moves);
    join.Close();
    EXPECT_FALSE(leftInput.IsOpen());
    EXPECT_FALSE(rightInput.IsOpen());
}
}
