#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURHasherFactory.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlData;

namespace
{
    const std::string HD_RELATIONAL_FILE = "Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource";
    const std::string HD_FILE_FILE = "Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource";
    const vireo_int32 HD_CHUNK = 16;
    // Table A: id, k, s, t (LONGVARCHAR). The join needs k, s and t, not id.
    const std::vector<vireo_int16> HD_MAP = { -1, 0, 1, 2, 3 };
    const vireo_uint16 HD_POSITIONS = 4;
    const vireo_uint16 HD_INFO = 4;
    const vireo_uint16 HD_LONG = 3;

    // The whole value of a column read in pieces of in_piece bytes: its bytes,
    // or "-" for NULL.
    std::string HdRead(ETRelationalExpr& io_relation, const Vireo::Support::SqlTypeMetadata& in_type,
                       vireo_uint16 in_column, vireo_int32 in_piece)
    {
        DataRequest request(in_type, false);
        request.SetMaxSize(in_piece);
        std::string value;
        for (int pieces = 0; pieces < 1000; ++pieces)
        {
            SqlData& data = *request.GetSqlData();
            data.SetNull(false);
            data.SetLength(0);
            request.SetOffset(static_cast<vireo_int32>(value.size()));
            const bool more = io_relation.RetrieveData(in_column, request);
            if (data.IsNull())
            {
                return "-";
            }
            value.append(static_cast<const char*>(data.GetBuffer()), data.GetLength());
            if (!more)
            {
                return value;
            }
        }
        ADD_FAILURE() << "no end in 1000 pieces";
        return value;
    }

    std::string HdBytes(const void* in_bytes, vireo_uint32 in_length)
    {
        return (nullptr == in_bytes) ? "-" : std::string(static_cast<const char*>(in_bytes), in_length);
    }

    vireo_uint64 HdHashOf(size_t in_row)
    {
        return 0x0102030405060708ull * (in_row + 1);
    }

    class HHDataSourceTest : public ::testing::Test
    {
    protected:
        HHDataSourceTest() : m_file(new PartitionFile())
        {
            const std::string longest = GeneratedText(3, 2 * HD_CHUNK + 1);
            m_rows = { { IntCell(0), IntCell(5), TextCell("x"), TextCell(longest) },
                       { IntCell(1), NullCell(), NullCell(), NullCell() },
                       { IntCell(2), IntCell(3), TextCell("yy"), TextCell("") },
                       { IntCell(3), IntCell(7), TextCell("zzz"), TextCell(GeneratedText(4, HD_CHUNK)) },
                       { IntCell(4), IntCell(-2), TextCell(""), TextCell("short") } };
            m_relation = MakeJoinRelation(JoinTable::A, m_rows);
            m_relation->Open(ETRelationalExpr::Context());
            m_cache.reset(new JoinLongDataCache(m_engine.GetConnection()));
            m_reference = MakeJoinRelation(JoinTable::A, m_rows);
            m_reference->Open(ETRelationalExpr::Context());
        }

        // A block row of the relational source's cache row, its info cell
        // set to the row's test hash first.
        void CopyRow(HHRelationalDataSource& io_source, size_t in_row, MemBlock& io_block)
        {
            const vireo_uint64 hash = HdHashOf(in_row);
            io_source.UpdateInfoColumn(&hash, 8);
            for (vireo_uint16 c = 1; c <= HD_INFO; ++c)
            {
                vireo_uint32 length = 0;
                const void* bytes = io_source.GetColumn(length, c);
                io_block.WriteData(bytes, (nullptr == bytes) ? -1 : static_cast<vireo_int32>(length));
            }
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch{ 2 };
        NBJoinTests::NbChunkSize m_chunkSize{ HD_CHUNK };
        SharedPtr<PartitionFile> m_file;
        std::vector<std::vector<TestCell>> m_rows;
        Vireo::Support::AutoPtr<TestJoinRelation> m_relation;
        Vireo::Support::AutoPtr<TestJoinRelation> m_reference;
        std::unique_ptr<JoinLongDataCache> m_cache;
    };
}

// Rows of A go through the relational source into memory blocks, into the
// partition file and back through a file source and an index row view:
// every needed column reads back as the input had it, long values through
// their markers and in pieces, and the stored hash travels with the row.
TEST_F(HHDataSourceTest, RowsRoundTripThroughBlocksAndThePartitionFile)
{
    HHRelationalDataSource source(*m_relation, m_cache.get(), HD_MAP, HD_POSITIONS, m_file);
    EXPECT_EQ((std::vector<bool>{ false, false, true, false }), source.GetLongDataFlags());
    MemBlock cacheRow(HD_POSITIONS, 1u << 16);
    cacheRow.IncreaseMemLimit(1u << 20);
    source.SetCache(&cacheRow);
    const vireo_uint64 serial = m_file->GetNextPartitionSerialNum();
    HHFileDataSource writer(&source, serial);
    EXPECT_TRUE(writer.IsFileDataSource());
    EXPECT_FALSE(writer.IsOpen());

    std::vector<std::string> longMarkers;
    MemBlock out(HD_POSITIONS, 1u << 16);
    for (size_t r = 0; r < m_rows.size(); ++r)
    {
        SCOPED_TRACE(r);
        ASSERT_TRUE(source.Move(NEXT_ROW));
        ASSERT_TRUE(m_reference->Move(NEXT_ROW));
        EXPECT_TRUE(source.GetIsInfoStale());
        vireo_uint32 length = 99;
        const void* marker = source.GetColumn(length, HD_LONG);
        if (m_rows[r][HD_LONG].m_isNull)
        {
            EXPECT_EQ(nullptr, marker);
            EXPECT_EQ(0u, length);
        }
        else
        {
            EXPECT_EQ(8u, length);
        }
        longMarkers.push_back(HdBytes(marker, length));
        // RetrieveData reads the input live, long data included.
        EXPECT_EQ(HdRead(*m_reference, *m_reference->GetColumn(HD_LONG)->GetMetadata(), HD_LONG, -1),
                  HdRead(source, *source.GetColumn(HD_LONG)->GetMetadata(), HD_LONG, 5));
        CopyRow(source, r, out);
        EXPECT_EQ(HdHashOf(r), source.ReadInfoColumn()) << "stale: the stored cell";
        if (2 == out.GetNumRows() || (r + 1 == m_rows.size()))
        {
            writer.WriteBlock(out);
            out.Clear();
            // An empty block in the chain is passed over by reads.
            if (1 == r)
            {
                writer.WriteBlock(out);
            }
        }
    }
    EXPECT_FALSE(source.Move(NEXT_ROW));
    vireo_uint64 count = 0;
    EXPECT_FALSE(writer.GetRowCount(count)) << "still writing";

    HHFileDataSource reader(writer);
    reader.Reset();
    ASSERT_TRUE(reader.GetRowCount(count));
    EXPECT_EQ(m_rows.size(), count);
    MemBlock readBlock(HD_POSITIONS, 1u << 16);
    reader.SetCache(&readBlock);
    reader.Open(ETRelationalExpr::Context());
    m_reference->Reset();
    m_reference->Open(ETRelationalExpr::Context());
    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t r = 0; r < m_rows.size(); ++r)
        {
            SCOPED_TRACE(std::to_string(pass) + "/" + std::to_string(r));
            ASSERT_TRUE(reader.Move(NEXT_ROW));
            ASSERT_TRUE(m_reference->Move(NEXT_ROW));
            for (vireo_uint16 c = 1; c < HD_INFO; ++c)
            {
                const Vireo::Support::SqlTypeMetadata& type = *m_reference->GetColumn(c)->GetMetadata();
                EXPECT_EQ(HdRead(*m_reference, type, c, -1), HdRead(reader, type, c, -1));
                EXPECT_EQ(HdRead(*m_reference, type, c, -1), HdRead(reader, type, c, 7)) << "in pieces";
            }
            vireo_uint32 length = 0;
            EXPECT_EQ(longMarkers[r], HdBytes(reader.GetColumn(length, HD_LONG), length));
            EXPECT_TRUE(reader.GetIsInfoStale());
            EXPECT_EQ(HdHashOf(r), reader.ReadInfoColumn());
            reader.UpdateInfoColumn(vireo_uint64(42));
            EXPECT_EQ(HdHashOf(r), reader.ReadInfoColumn()) << "stale reads the cell again";
            reader.SetIsInfoStale(false);
            EXPECT_EQ(42u, reader.ReadInfoColumn());
        }
        EXPECT_FALSE(reader.Move(NEXT_ROW));
        reader.Reset();
        m_reference->Reset();
        m_reference->Open(ETRelationalExpr::Context());
    }
    EXPECT_EQ(&readBlock, reader.ReleaseCache());
    EXPECT_EQ(0u, readBlock.GetNumRows());

    // The chain loaded whole and viewed by (block, row): three blocks of
    // 2, 0 and 2 rows, then one of 1.
    std::vector<std::unique_ptr<MemBlock>> owned;
    std::vector<MemBlock*> blocks;
    for (int i = 0; i < 4; ++i)
    {
        owned.emplace_back(new MemBlock(HD_POSITIONS, 1u << 16));
        blocks.push_back(owned.back().get());
    }
    PartitionFile::BlockSlot position = blocks.begin();
    m_file->LoadPartition(serial, position, blocks.end());
    ASSERT_TRUE(blocks.end() == position);
    IndexRowView view(blocks, m_relation->GetColumns(), HD_MAP, HD_POSITIONS);
    EXPECT_FALSE(view.GetIsInfoStale());
    EXPECT_EQ(0u, view.ReadInfoColumn());
    const struct
    {
        vireo_uint32 m_block;
        vireo_uint32 m_row;
        size_t m_inputRow;
    } places[] = { { 0, 0, 0 }, { 0, 1, 1 }, { 2, 0, 2 }, { 2, 1, 3 }, { 3, 0, 4 } };
    for (const auto& p : places)
    {
        SCOPED_TRACE(p.m_inputRow);
        view.SetRowNum(p.m_block, p.m_row);
        view.SetIsInfoStale(true);
        EXPECT_EQ(HdHashOf(p.m_inputRow), view.ReadInfoColumn());
        vireo_uint32 length = 0;
        EXPECT_EQ(longMarkers[p.m_inputRow], HdBytes(view.GetColumn(length, HD_LONG), length));
        const void* key = view.GetColumn(length, 1);
        if (m_rows[p.m_inputRow][1].m_isNull)
        {
            EXPECT_EQ(nullptr, key);
            EXPECT_EQ(0u, length);
        }
        else
        {
            vireo_int32 k = 0;
            ASSERT_EQ(4u, length);
            std::memcpy(&k, key, sizeof(k));
            EXPECT_EQ(m_rows[p.m_inputRow][1].m_number, k);
        }
        EXPECT_EQ(m_relation->GetColumn(2), view.GetColumn(2));
    }
    // The stored hash changes in place, and each stale read reads it again.
    view.SetRowNum(2, 1);
    const vireo_uint64 rewritten = 0xFEEDFACECAFEBEEFull;
    view.UpdateInfoColumn(&rewritten, 8);
    EXPECT_EQ(rewritten, view.ReadInfoColumn());
    view.SetIsInfoStale(false);
    view.UpdateInfoColumn(vireo_uint64(5));
    EXPECT_EQ(5u, view.ReadInfoColumn());
    view.SetIsInfoStale(true);
    EXPECT_EQ(rewritten, view.ReadInfoColumn());
    view.SetRowNum(2, 0);
    EXPECT_EQ(HdHashOf(2), view.ReadInfoColumn());
    const vireo_uint16 shortCell = 7;
    ExpectAssertion([&] { view.UpdateInfoColumn(&shortCell, 2); },
                    "vireo_int32(m_rowStore->Len(in_row, in_col)) == in_length");
    ExpectAssertion([&] { view.GetColumn(0); },
                    "m_dataNeeded[in_column] >= 0 && in_column < m_columnMeta->GetColumnCount()");
}

TEST_F(HHDataSourceTest, IndexRowViewRefusesRowsItCannotReach)
{
    MemBlock block(2, 1u << 16);
    const vireo_int32 key = 9;
    const vireo_uint64 hash = 77;
    block.WriteData(&key, 4);
    block.WriteData(&hash, 8);
    const std::vector<vireo_int16> map = { -1, 0, -1, -1, 1 };
    IndexRowView view(&block, m_relation->GetColumns(), map, 2);
    vireo_uint32 length = 0;
    ExpectAssertion([&] { view.GetColumn(length, 1); },
                    "m_currentBlock >= 0 && vireo_uint32(m_currentBlock) < vireo_uint32(m_memBlocks.size())");
    EXPECT_THROW(view.UpdateInfoColumn(&hash, 8), std::out_of_range);
    ExpectAssertion([&] { view.SetRowNum(1, 0); }, "in_blockNum < m_memBlocks.size()");
    view.SetRowNum(0, 1);
    ExpectAssertion([&] { view.GetColumn(length, 1); },
                    "mappedCol < block->GetNumCols() && m_currentRow >=0 && vireo_uint32(m_currentRow) < "
                    "block->GetNumRows()");
    view.SetRowNum(0, 0);
    ExpectAssertion([&] { view.GetColumn(length, 0); }, "m_dataNeeded[in_columnNum] >= 0");
    view.SetIsInfoStale(true);
    EXPECT_EQ(77u, view.ReadInfoColumn());

    // An info cell of another length than 8.
    MemBlock odd(2, 1u << 16);
    const vireo_uint32 four = 4;
    odd.WriteData(&key, 4);
    odd.WriteData(&four, 4);
    view.Reset(&odd);
    view.SetRowNum(0, 0);
    ExpectAssertion([&] { view.ReadInfoColumn(); }, "length == RURHasherFactory::LENGTH_OF_HASH_VALUE");

    // A layout that does not store the info column.
    const std::vector<vireo_int16> noInfo = { 0, -1, -1, -1, -1 };
    ExpectAssertion([&] { IndexRowView bad(&block, m_relation->GetColumns(), noInfo, 2); }, "m_dataNeeded[i] >= 0");
}

// An input of which the join needs nothing: each row is only its info cell.
TEST_F(HHDataSourceTest, ASourceWithoutNeededColumnsHoldsOnlyTheInfoCell)
{
    const std::vector<vireo_int16> map = { -1, -1, -1, -1, 0 };
    HHRelationalDataSource source(*m_relation, nullptr, map, 1, m_file);
    EXPECT_EQ(1u, source.GetNumNeededCols());
    EXPECT_EQ(1u, source.GetDataRequests().size());
    MemBlock cacheRow(1, 1u << 16);
    cacheRow.IncreaseMemLimit(1u << 20);
    source.SetCache(&cacheRow);
    ASSERT_TRUE(source.Move(NEXT_ROW));
    EXPECT_EQ(1u, cacheRow.GetNumRows());
    EXPECT_EQ(8 + 8 + 8u, cacheRow.GetSize()) << "one cell of 8 bytes";
    EXPECT_EQ(0u, m_relation->m_retrieves[HD_LONG]);
    for (vireo_uint16 c = 0; c < 4; ++c)
    {
        EXPECT_FALSE(source.GetDataNeeded(c));
    }
    EXPECT_TRUE(source.GetDataNeeded(source.GetColumnCount()));
    ExpectAssertion([&] { source.GetDataNeeded(source.GetColumnCount() + 1); }, "in_column <= GetColumnCount()");
}

// A NULL long value is a NULL cell without a trip to the cache; a move past
// the end keeps the last row and marks the info value stale.
TEST_F(HHDataSourceTest, RelationalSourceMovesAndCachesAsItsContractSays)
{
    HHRelationalDataSource source(*m_relation, m_cache.get(), HD_MAP, HD_POSITIONS, m_file);
    MemBlock cacheRow(HD_POSITIONS, 1u << 16);
    cacheRow.IncreaseMemLimit(1u << 20);
    MemBlock other(HD_POSITIONS, 1u << 16);
    source.SetCache(&cacheRow);
    ExpectInvalidOperationAt([&] { source.SetCache(&other); }, "SetCache", HD_RELATIONAL_FILE);
    EXPECT_EQ(&cacheRow, source.ReleaseCache());
    EXPECT_EQ(nullptr, source.ReleaseCache());
    source.SetCache(&cacheRow);

    ASSERT_TRUE(source.Move(NEXT_ROW));
    ASSERT_TRUE(source.Move(NEXT_ROW));
    // Row 1's long value is NULL: a NULL cell, and its only read is the
    // first chunk that told NULL from a value (row 0 took three chunks).
    vireo_uint32 length = 5;
    EXPECT_EQ(nullptr, source.GetColumn(length, HD_LONG));
    EXPECT_EQ(0u, length);
    const vireo_uint64 readsAfterNull = m_relation->m_retrieves[HD_LONG];
    EXPECT_EQ(1u + 3u + 1u, readsAfterNull) << "row 0: first chunk, then the cache's three; row 1: one";

    source.UpdateInfoColumn(vireo_uint64(31));
    source.SetIsInfoStale(false);
    EXPECT_EQ(31u, source.ReadInfoColumn());
    while (source.Move(NEXT_ROW))
    {
    }
    EXPECT_TRUE(source.GetIsInfoStale());
    EXPECT_EQ(1u, cacheRow.GetNumRows()) << "the last row stays";
    const void* k = source.GetColumn(length, 1);
    ASSERT_NE(nullptr, k);
    vireo_int32 key = 0;
    std::memcpy(&key, k, sizeof(key));
    EXPECT_EQ(-2, key);
    const vireo_uint16 two = 2;
    ExpectAssertion([&] { source.UpdateInfoColumn(&two, 2); },
                    "vireo_int32(m_rowStore->Len(in_row, in_col)) == in_length");
    ExpectAssertion([&] { source.GetColumn(length, 0); }, "m_dataNeeded[in_columnNum] >= 0 && m_memblock");

    EXPECT_FALSE(source.IsFileDataSource());
    EXPECT_FALSE(source.IsOpen());
    source.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(source.IsOpen());
    source.Destroy();
    EXPECT_FALSE(source.IsOpen());
    EXPECT_TRUE(m_relation->IsOpen()) << "the input is the join's to open and close";
    EXPECT_EQ(0u, source.GetChildCount());
    EXPECT_EQ("HHRelationalDataSource", U8(source.GetLogString()));
    ExpectInvalidOperationAt([&] { source.LoadBlock(other); }, "LoadBlock", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.WriteBlock(other); }, "WriteBlock", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.AcceptVisitor(nullptr); }, "AcceptVisitor", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.GetChild(0); }, "GetChild", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.GetNodeType(); }, "GetNodeType", HD_RELATIONAL_FILE);
    unsigned char bookmark[8] = {};
    ExpectInvalidOperationAt([&] { source.GetBookmark(bookmark); }, "GetBookmark", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.GotoBookmark(bookmark); }, "GotoBookmark", HD_RELATIONAL_FILE);
    ExpectInvalidOperationAt([&] { source.GetBookmarkSize(); }, "GetBookmarkSize", HD_RELATIONAL_FILE);
    // The input moves first, so a source without a block fails after it.
    HHRelationalDataSource unlent(*m_reference, m_cache.get(), HD_MAP, HD_POSITIONS, m_file);
    ExpectAssertion([&] { unlent.Move(NEXT_ROW); }, "m_memblock");
    EXPECT_TRUE(unlent.GetIsInfoStale());
    // A long-data column needs the cache.
    ExpectAssertion([&] { HHRelationalDataSource bad(*m_relation, nullptr, HD_MAP, HD_POSITIONS, m_file); },
                    "m_longDataCache");
}

// Blocks of 2, 0 and 3 rows give five rows, then the end, and the same five
// after a Reset; the file source refuses what it cannot do.
TEST_F(HHDataSourceTest, FileSourceReadsItsChainAndRefusesMisuse)
{
    const std::vector<vireo_int16> map = { -1, 0, -1, -1, 1 };
    HHRelationalDataSource origin(*m_relation, nullptr, map, 2, m_file);
    HHFileDataSource source(&origin, m_file->GetNextPartitionSerialNum());
    const std::vector<size_t> sizes = { 3, 5 };
    vireo_int32 next = 0;
    std::vector<std::unique_ptr<MemBlock>> written;
    for (size_t rows : { 2u, 0u, 3u })
    {
        written.emplace_back(new MemBlock(2, 1u << 16));
        for (size_t r = 0; r < rows; ++r)
        {
            const vireo_uint64 hash = 1000u + static_cast<vireo_uint64>(next);
            written.back()->WriteData(&next, 4);
            written.back()->WriteData(&hash, 8);
            ++next;
        }
        source.WriteBlock(*written.back());
    }
    vireo_uint64 count = 0;
    EXPECT_FALSE(source.GetRowCount(count));
    ExpectAssertion([&] { source.Move(NEXT_ROW); }, "m_memblock");
    vireo_uint32 length = 0;
    ExpectInvalidOperationAt([&] { source.GetColumn(length, 1); }, "GetColumn", HD_FILE_FILE);
    MemBlock cache(2, 1u << 16);
    source.SetCache(&cache);
    ExpectInvalidOperationAt([&] { source.SetCache(&cache); }, "SetCache", HD_FILE_FILE);
    source.Reset();
    ASSERT_TRUE(source.GetRowCount(count));
    EXPECT_EQ(5u, count);
    ExpectAssertion([&] { source.WriteBlock(*written[0]); }, "m_isWriting");
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<vireo_int32> keys;
        while (source.Move(NEXT_ROW))
        {
            DataRequest key(*m_relation->GetColumn(1)->GetMetadata(), false);
            key.SetMaxSize(-1);
            EXPECT_FALSE(source.RetrieveData(1, key));
            vireo_int32 value = 0;
            std::memcpy(&value, key.GetSqlData()->GetBuffer(), sizeof(value));
            keys.push_back(value);
            EXPECT_EQ(1000u + static_cast<vireo_uint64>(value), source.ReadInfoColumn());
            ASSERT_LT(keys.size(), 10u);
        }
        EXPECT_EQ((std::vector<vireo_int32>{ 0, 1, 2, 3, 4 }), keys);
        source.Reset();
    }
    EXPECT_TRUE(source.GetDataNeeded(source.GetColumnCount()));
    EXPECT_FALSE(source.GetDataNeeded(0));
    ExpectAssertion([&] { source.GetDataNeeded(source.GetColumnCount() + 1); }, "in_column <= GetColumnCount()");
    ExpectAssertion([&] { source.GetColumn(source.GetColumnCount()); }, "in_column < GetColumnCount()");
    ExpectAssertion([&] { source.UpdateInfoColumn(&count, 8); }, "m_currentRow >= 0");
    EXPECT_FALSE(source.IsOffsetSupported());
    EXPECT_FALSE(source.MarkCell(1));
    EXPECT_EQ("HHFileDataSource", U8(source.GetLogString()));
    ExpectInvalidOperationAt([&] { source.AcceptVisitor(nullptr); }, "AcceptVisitor", HD_FILE_FILE);
    ExpectInvalidOperationAt([&] { source.GetChild(0); }, "GetChild", HD_FILE_FILE);
    ExpectInvalidOperationAt([&] { source.GetNodeType(); }, "GetNodeType", HD_FILE_FILE);
    unsigned char bookmark[8] = {};
    ExpectInvalidOperationAt([&] { source.GetBookmark(bookmark); }, "GetBookmark", HD_FILE_FILE);
    ExpectInvalidOperationAt([&] { source.GotoBookmark(bookmark); }, "GotoBookmark", HD_FILE_FILE);
    ExpectInvalidOperationAt([&] { source.GetBookmarkSize(); }, "GetBookmarkSize", HD_FILE_FILE);
    (void)sizes;
}
