#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace NBJoinTests;
using Vireo::Support::DataRequest;

// The slave unit of the nested block join: rows of the needed columns in a
// memory block, long values behind the cache's references, the memory debt
// of the cache's buffer, and the match flags that tell the outer rows.
namespace InMemJoinUnitTests
{
    const std::string UNIT_FILE = "Executor/ETree/Relational/JoinAlgorithms/InMemJoinUnit";
    // The dummy block raises as the memory block it is.
    const std::string DUMMY_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlock";
    const vireo_int32 UNIT_CHUNK = 64;
    const vireo_uint16 UNIT_LONG = 1;

    std::vector<TestColumnSpec> IdAndLong()
    {
        return { TypedColumn("id", SQL_INTEGER), TypedColumn("t", SQL_LONGVARBINARY) };
    }

    class InMemJoinUnitTest : public ::testing::Test
    {
    protected:
        // The relation's rows appended, with memory for all of them.
        std::unique_ptr<InMemJoinUnit> Filled(TestJoinRelation& io_relation, vireo_uint64 in_extra = 1u << 20)
        {
            std::unique_ptr<InMemJoinUnit> unit(new InMemJoinUnit(io_relation, m_engine.GetConnection()));
            unit->AssignMemory(unit->GetRequiredMemory() + in_extra);
            unit->Reset();
            io_relation.Open(ETRelationalExpr::Context());
            while (io_relation.Move(NEXT_ROW) && unit->CanAppendRow())
            {
                unit->AppendRow(io_relation);
            }
            return unit;
        }

        // The current row's cell from in_offset, in pieces of in_piece bytes;
        // "-" for NULL.
        static std::string Read(InMemJoinUnit& io_unit, TestJoinRelation& in_relation, vireo_uint16 in_column,
                                vireo_int32 in_offset, vireo_int32 in_piece)
        {
            DataRequest request(*in_relation.GetColumn(in_column)->GetMetadata(), false);
            request.SetMaxSize(in_piece);
            std::string value;
            for (int pieces = 0; pieces < 1000; ++pieces)
            {
                request.SetOffset(in_offset + static_cast<vireo_int32>(value.size()));
                const bool more = io_unit.RetrieveData(in_column, request);
                Vireo::Support::SqlData& data = *request.GetSqlData();
                if (data.IsNull())
                {
                    EXPECT_FALSE(more);
                    return "-";
                }
                EXPECT_LE(data.GetLength(), static_cast<vireo_uint32>(in_piece));
                value.append(static_cast<const char*>(data.GetBuffer()), data.GetLength());
                if (!more)
                {
                    return value;
                }
            }
            ADD_FAILURE() << "no end in 1000 pieces";
            return value;
        }

        // The ids of the rows MoveOuter yields.
        static std::vector<vireo_int32> OuterIds(InMemJoinUnit& io_unit)
        {
            std::vector<vireo_int32> ids;
            io_unit.SetOutputOuter();
            while (io_unit.MoveOuter())
            {
                DataRequest request(SQL_INTEGER, false);
                request.SetMaxSize(-1);
                io_unit.RetrieveData(0, request);
                vireo_int32 id = 0;
                std::memcpy(&id, request.GetSqlData()->GetBuffer(), sizeof(id));
                ids.push_back(id);
            }
            return ids;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch{ 2 };
        NbChunkSize m_chunkSize{ UNIT_CHUNK };
    };

// Values of 0, 1, the retrieve size and twice it plus one bytes, and NULL:
// each reads back byte for byte from any offset in small pieces; the NULL
// is stored as NULL and never reaches the cache, whose file holds exactly
// the other values.
TEST_F(InMemJoinUnitTest, LongValuesReadBackWholeAndTheNullNeverReachesTheCache)
{
    const std::vector<std::string> values = { "", GeneratedText(1, 1), GeneratedText(2, UNIT_CHUNK),
                                              GeneratedText(3, 2 * UNIT_CHUNK + 1) };
    std::vector<std::vector<TestCell>> rows;
    for (size_t i = 0; i < values.size(); ++i)
    {
        rows.push_back({ IntCell(static_cast<vireo_int32>(i)), TextCell(values[i]) });
    }
    rows.push_back({ IntCell(4), NullCell() });
    TestJoinRelation relation("L", IdAndLong(), rows);
    std::unique_ptr<InMemJoinUnit> unit(new InMemJoinUnit(relation, m_engine.GetConnection()));
    unit->AssignMemory(unit->GetRequiredMemory() + 4096);
    unit->Reset();
    relation.Open(ETRelationalExpr::Context());
    std::vector<vireo_uint64> longReads;
    while (relation.Move(NEXT_ROW))
    {
        const vireo_uint64 before = relation.m_retrieves[UNIT_LONG];
        unit->AppendRow(relation);
        longReads.push_back(relation.m_retrieves[UNIT_LONG] - before);
    }
    // One read to see the value, then the cache's chunks; the NULL only
    // the one.
    EXPECT_EQ((std::vector<vireo_uint64>{ 2, 2, 2, 4, 1 }), longReads);
    ASSERT_EQ(5u, unit->GetNumOfRows());

    unit->Seek(nullptr);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(unit->MoveToNextRow());
        if (i == values.size())
        {
            EXPECT_EQ("-", Read(*unit, relation, UNIT_LONG, 0, -1));
            continue;
        }
        const std::string& value = values[i];
        EXPECT_EQ(value, Read(*unit, relation, UNIT_LONG, 0, -1));
        EXPECT_EQ(value, Read(*unit, relation, UNIT_LONG, 0, 5));
        if (value.size() > 1)
        {
            const vireo_int32 middle = static_cast<vireo_int32>(value.size() / 2);
            EXPECT_EQ(value.substr(static_cast<size_t>(middle)), Read(*unit, relation, UNIT_LONG, middle, 3));
        }
    }
    EXPECT_FALSE(unit->MoveToNextRow());
    // The cache's file holds the values back to back, nothing for the NULL
    // (the file's stream buffer flushed first).
    std::fflush(nullptr);
    const std::vector<TestSwapFile> files = m_scratch.OpenSwapFiles();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(values[0] + values[1] + values[2] + values[3], TestScratchFiles::ReadSwapFile(files[0]));
}

// A retrieve size of 1000: 600 assigned leaves 400 owed and the limit at
// 0; 700 more pays the debt and raises the limit by 300. The requirement
// counts the buffer; Reset asserts that it is paid.
TEST_F(InMemJoinUnitTest, MemoryFirstPaysTheCachesBuffer)
{
    NbChunkSize chunk(1000);
    TestJoinRelation relation("L", IdAndLong(), { { IntCell(1), TextCell("x") } });
    InMemJoinUnit unit(relation, m_engine.GetConnection());
    EXPECT_EQ(-1000, unit.GetMemoryBalance());
    ExpectAssertion([&] { unit.Reset(); }, "m_memoryBalance >= 0");
    unit.AssignMemory(600);
    EXPECT_EQ(-400, unit.GetMemoryBalance());
    EXPECT_FALSE(unit.CanAppendRow());
    EXPECT_EQ(-40, unit.ReduceMemoryUsage()) << "limit 0, an empty block's 40 bytes";
    unit.RecycleMemory();
    unit.AssignMemory(700);
    EXPECT_EQ(0, unit.GetMemoryBalance());
    EXPECT_EQ(260, unit.ReduceMemoryUsage()) << "limit 300 cut to the 40 in use";

    TestJoinRelation other("L", IdAndLong(), { { IntCell(1), TextCell("x") } });
    InMemJoinUnit exact(other, m_engine.GetConnection());
    const vireo_uint64 required = exact.GetRequiredMemory();
    exact.AssignMemory(required - 1);
    EXPECT_FALSE(exact.CanAppendRow()) << "one byte short";
    exact.AssignMemory(1);
    EXPECT_TRUE(exact.CanAppendRow());
    exact.Reset();

    TestJoinRelation plain("P", { TypedColumn("id", SQL_INTEGER) }, { { IntCell(1) } });
    InMemJoinUnit noCache(plain, m_engine.GetConnection());
    EXPECT_EQ(0, noCache.GetMemoryBalance());
    EXPECT_EQ(44u, noCache.GetRequiredMemory()) << "no buffer: a 4-byte row and the 40 of the store";
    plain.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(plain.Move(NEXT_ROW));
    ExpectInvalidOperationAt([&] { noCache.AppendRow(plain); }, "AppendRow", UNIT_FILE);
    EXPECT_EQ(0u, noCache.GetNumOfRows());
}

// 3 rows, only row 1 matched: rows 0 and 2 are outer; none matched: all;
// all matched: none. Positions past the flags count as unmatched.
TEST_F(InMemJoinUnitTest, OuterRowsFollowTheMatchFlags)
{
    const std::vector<std::vector<TestCell>> rows = { { IntCell(0), TextCell("a") },
                                                      { IntCell(1), TextCell("b") },
                                                      { IntCell(2), NullCell() } };
    const struct
    {
        const char* m_name;
        std::vector<int> m_matched;
        std::vector<vireo_int32> m_outer;
    } cases[] = {
        { "row 1", { 1 }, { 0, 2 } },
        { "none", {}, { 0, 1, 2 } },
        { "row 0", { 0 }, { 1, 2 } },
        { "all", { 0, 1, 2 }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        TestJoinRelation relation("L", IdAndLong(), rows);
        std::unique_ptr<InMemJoinUnit> unit = Filled(relation);
        ASSERT_EQ(3u, unit->GetNumOfRows());
        ExpectAssertion([&] { unit->Match(); }, "m_currentRow >= 0");
        for (const int row : c.m_matched)
        {
            unit->Seek(nullptr);
            for (int i = 0; i <= row; ++i)
            {
                ASSERT_TRUE(unit->MoveToNextRow());
            }
            unit->Match();
        }
        EXPECT_EQ(!c.m_outer.empty(), unit->HasOuterRows());
        EXPECT_EQ(c.m_outer, OuterIds(*unit));
    }

    // Close keeps the flags and the position; Reset clears both.
    TestJoinRelation relation("L", IdAndLong(), rows);
    std::unique_ptr<InMemJoinUnit> unit = Filled(relation);
    unit->Seek(nullptr);
    ASSERT_TRUE(unit->MoveToNextRow());
    unit->Match();
    unit->Close();
    EXPECT_EQ(0u, unit->GetNumOfRows());
    EXPECT_FALSE(unit->HasOuterRows());
    EXPECT_FALSE(unit->MoveToNextRow()) << "an empty unit";
    unit->Reset();
    ExpectAssertion([&] { unit->Match(); }, "m_currentRow >= 0");
}

// Without needed columns the block only counts: rows append and walk, and
// reading raises the dummy block's error. A column that is not needed is
// not stored, and asking for it is an assertion.
TEST_F(InMemJoinUnitTest, UnneededColumnsAreNotStored)
{
    const std::vector<std::vector<TestCell>> rows = { { IntCell(0), TextCell("a") }, { IntCell(1), TextCell("b") } };
    TestJoinRelation blind("L", IdAndLong(), rows);
    blind.m_dataNeeded = { false, false };
    std::unique_ptr<InMemJoinUnit> counted = Filled(blind, 0);
    EXPECT_EQ(2u, counted->GetNumOfRows());
    EXPECT_EQ(0u, blind.m_retrieves[0] + blind.m_retrieves[1]);
    counted->Seek(nullptr);
    ASSERT_TRUE(counted->MoveToNextRow());
    DataRequest request(SQL_INTEGER, false);
    ExpectInvalidOperationAt([&] { counted->RetrieveData(0, request); }, "RetrieveData", DUMMY_FILE);
    ASSERT_TRUE(counted->MoveToNextRow());
    EXPECT_FALSE(counted->MoveToNextRow());

    TestJoinRelation half("L", IdAndLong(), rows);
    half.m_dataNeeded = { false, true };
    std::unique_ptr<InMemJoinUnit> unit = Filled(half);
    EXPECT_EQ(0u, half.m_retrieves[0]);
    unit->Seek(nullptr);
    ExpectAssertion([&] { unit->RetrieveData(1, request); },
                    "m_currentRow >= 0 && m_currentRow < vireo_int64(m_numOfRows)");
    ASSERT_TRUE(unit->MoveToNextRow());
    EXPECT_EQ("a", Read(*unit, half, 1, 0, -1));
    ExpectAssertion([&] { unit->RetrieveData(0, request); },
                    "m_columnIndexMap.find(in_column) != m_columnIndexMap.end()");
}
}
