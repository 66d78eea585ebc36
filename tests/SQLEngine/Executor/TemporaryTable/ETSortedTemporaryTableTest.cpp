#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "RUR/IStatement.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlData;

namespace
{
    const char* const SORTED_TABLE_SITE = "Executor/TemporaryTable/ETSortedTemporaryTable";

    const Vireo::RUR::RURDirection SORTED_NEXT = Vireo::RUR::RUR_DIR_NEXT;
    const Vireo::RUR::RURDirection SORTED_PRIOR = static_cast<Vireo::RUR::RURDirection>(3);

    class ETSortedTemporaryTableTest : public ETSortFixture
    {
    protected:
        explicit ETSortedTemporaryTableTest(vireo_uint32 in_budget = 1u << 28) :
            ETSortFixture(in_budget), m_columns(ColumnsOf(KeyValueColumns()))
        {
        }

        // The rows of the relation, appended and sorted by the specs.
        AutoPtr<ETSortedTemporaryTable> Sorted(const std::vector<std::vector<TestCell>>& in_rows,
                                               const std::vector<SESortSpec>& in_specs, vireo_uint32 in_collation = 1)
        {
            m_relation.reset(new TestGeneratedRelation("g", KeyValueColumns(), in_rows.size(), Cells(in_rows)));
            m_relation->m_bookmarkSize = 0;
            m_relation->Open(ETRelationalExpr::Context());
            RURExtDataEngineContext& context = m_engine.GetContext();
            AutoPtr<Vireo::RUR::TemporaryTableInfo> info(
                new ETTemporaryTableInfo(*context.GetStatement()->GetParentConnection(), context, false, *m_columns,
                                         m_relation.get(), true));
            AutoPtr<ETSortedTemporaryTable> table(
                new ETSortedTemporaryTable(context, in_specs, std::move(info), m_relation.get(), 4096, 8, m_cancel,
                                           *context.GetCustomBehaviorProvider(), in_collation, false));
            ETRelationalRetriever::RetrieveAll(*m_columns, *m_relation, *table, m_cancel);
            return table;
        }

        // The current row as "k|v", NULL as "-".
        std::string CurrentRow(ETSortedTemporaryTable& io_table)
        {
            Vireo::Support::SqlDataFactory factory;
            std::string row;
            for (vireo_uint16 c = 0; c < 2; ++c)
            {
                AutoPtr<SqlData> data = factory.CreateNewSqlData(*m_columns->GetColumn(c)->GetMetadata());
                io_table.RetrieveData(c, data.Get(), 0, -1);
                std::string cell = "-";
                if (!data->IsNull())
                {
                    cell = (0 == c) ? std::to_string(*static_cast<const vireo_int32*>(data->GetBuffer()))
                                    : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
                }
                row += ((0 == c) ? "" : "|") + cell;
            }
            return row;
        }

        std::vector<std::string> RowsByNext(ETSortedTemporaryTable& io_table, std::vector<bool>* out_duplicates)
        {
            std::vector<std::string> rows;
            while (io_table.Move(SORTED_NEXT, 0))
            {
                rows.push_back(CurrentRow(io_table));
                if (nullptr != out_duplicates)
                {
                    out_duplicates->push_back(io_table.IsDuplicateRow());
                }
            }
            return rows;
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        std::unique_ptr<TestGeneratedRelation> m_relation;
    };

    std::vector<std::vector<TestCell>> NullKeyRows()
    {
        return { { IntCell(1), TextCell("a") }, { NullCell(), TextCell("b") }, { IntCell(1), NullCell() },
                 { IntCell(2), TextCell("c") }, { NullCell(), NullCell() },    { IntCell(1), TextCell("b") } };
    }

    std::vector<std::vector<TestCell>> GroupedRows()
    {
        return { { IntCell(2), TextCell("p") }, { IntCell(1), TextCell("q") }, { IntCell(3), TextCell("r") },
                 { IntCell(2), TextCell("s") }, { IntCell(1), TextCell("t") }, { IntCell(2), TextCell("u") } };
    }

    // Keys 0 to in_keys - 1, each three times, scattered.
    std::vector<std::vector<TestCell>> ThriceScatteredKeys(vireo_int32 in_keys)
    {
        std::vector<std::vector<TestCell>> rows;
        for (vireo_int32 i = 0; i < 3 * in_keys; ++i)
        {
            const vireo_int32 key =
                static_cast<vireo_int32>((static_cast<vireo_int64>(i) * 7919) % (3 * in_keys)) / 3;
            rows.push_back({ IntCell(key), TextCell("0123456789") });
        }
        return rows;
    }

    std::vector<std::string> KeysOnly(const std::vector<std::string>& in_rows)
    {
        std::vector<std::string> keys;
        for (const std::string& row : in_rows)
        {
            keys.push_back(row.substr(0, row.find('|')));
        }
        return keys;
    }
}

// k ascending, v descending: the collation places NULL per key, with the
// direction already folded in.
TEST_F(ETSortedTemporaryTableTest, NullCollationAndDirectionPlaceTheNullsOfEachKey)
{
    struct NullOrder
    {
        vireo_uint16 m_collation;
        std::vector<std::string> m_rows;
    };
    const std::vector<NullOrder> orders = {
        { 0, { "1|-", "1|b", "1|a", "2|c", "-|-", "-|b" } },
        { 1, { "-|b", "-|-", "1|b", "1|a", "1|-", "2|c" } },
        { 2, { "-|-", "-|b", "1|-", "1|b", "1|a", "2|c" } },
        { 4, { "1|b", "1|a", "1|-", "2|c", "-|b", "-|-" } },
    };
    for (const NullOrder& order : orders)
    {
        SCOPED_TRACE(order.m_collation);
        AutoPtr<ETSortedTemporaryTable> table = Sorted(NullKeyRows(), { { 0, true }, { 1, false } }, order.m_collation);
        table->Sort();
        EXPECT_EQ(order.m_rows, RowsByNext(*table, nullptr));
    }
    ExpectInvalidArgumentAt([&] { Sorted(NullKeyRows(), { { 0, true } }, 3); }, "Executor/TemporaryTable/ETKeySet");
}

TEST_F(ETSortedTemporaryTableTest, DistinctMovesGiveTheFirstRowOfEachGroupOrEveryRowWithItsDuplicateFlag)
{
    AutoPtr<ETSortedTemporaryTable> table = Sorted(GroupedRows(), { { 0, true } });
    table->SetMoveMode(ET_MOVE_DISTINCT);
    ExpectInvalidOperationAt([&] { table->Move(SORTED_NEXT, 0); }, "Move", SORTED_TABLE_SITE);
    table->Sort();
    ExpectInvalidArgumentAt([&] { table->Move(SORTED_PRIOR, 0); }, SORTED_TABLE_SITE);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);

    EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), KeysOnly(RowsByNext(*table, nullptr)));
    // Past the end it stays on the last row.
    EXPECT_FALSE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("3|r", CurrentRow(*table));

    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);
    std::vector<bool> duplicates;
    EXPECT_EQ((std::vector<std::string>{ "1", "1", "2", "2", "2", "3" }), KeysOnly(RowsByNext(*table, &duplicates)));
    EXPECT_EQ((std::vector<bool>{ false, true, false, true, true, false }), duplicates);

    // Setting a distinct mode again starts from the first row; the normal
    // mode keeps the cursor where it is.
    table->SetMoveMode(ET_MOVE_DISTINCT);
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("2", KeysOnly({ CurrentRow(*table) })[0]);
    table->SetMoveMode(ET_MOVE_NORMAL);
    ExpectInvalidOperationAt([&] { table->IsDuplicateRow(); }, "IsDuplicateRow", SORTED_TABLE_SITE);
    ASSERT_TRUE(table->Move(SORTED_NEXT, 0));
    EXPECT_EQ("2", KeysOnly({ CurrentRow(*table) })[0]);
    EXPECT_EQ(3u, table->GetCurrentRow());

    // Emptied, the table must be sorted again before a distinct move.
    table->CloseCursor();
    table->SetMoveMode(ET_MOVE_DISTINCT_SEQ);
    ExpectInvalidOperationAt([&] { table->Move(SORTED_NEXT, 0); }, "Move", SORTED_TABLE_SITE);
}

// Under a process budget far below the rows' size the blocks go to the swap
// store, and the distinct walk still gives every key once, in order.
class ETSortedTemporaryTableSpillTest : public ETSortedTemporaryTableTest
{
protected:
    ETSortedTemporaryTableSpillTest() : ETSortedTemporaryTableTest(2u << 20)
    {
    }
};

TEST_F(ETSortedTemporaryTableSpillTest, ADistinctWalkOverASpilledTableGivesEveryKeyOnce)
{
    const vireo_int32 keys = 40000;
    AutoPtr<ETSortedTemporaryTable> table = Sorted(ThriceScatteredKeys(keys), { { 0, false } });
    table->Sort();
    EXPECT_LT(table->GetSwapManager().GetOwnedBlockCount(), table->GetSwapManager().GetBlockCount());
    // The merge hands back a store that keeps its least 3 blocks.
    EXPECT_LE(3u, table->GetSwapManager().GetOwnedBlockCount());
    EXPECT_EQ(3u, table->GetSwapManager().GetMinimumBlockCount());
    table->SetMoveMode(ET_MOVE_DISTINCT);
    vireo_int32 expected = keys - 1;
    while (table->Move(SORTED_NEXT, 0))
    {
        ASSERT_EQ(std::to_string(expected), KeysOnly({ CurrentRow(*table) })[0]);
        --expected;
    }
    EXPECT_EQ(-1, expected);
}

// A merged table that is only read from now on keeps its resident blocks
// of rows and, of the empty ones, no more than reading holds at once (two,
// with a distinct walk's previous row), without a cache block; its token
// holds what it keeps, and the walk, reading the swapped blocks back, gives
// every key once.
TEST_F(ETSortedTemporaryTableTest, AMergedTableThatIsOnlyReadGivesBackItsEmptyBlocks)
{
    const vireo_int32 keys = 10000;
    AutoPtr<ETSortedTemporaryTable> table = Sorted(ThriceScatteredKeys(keys), { { 0, true } });
    ExpectInvalidOperationAt([&] { table->KeepOnlyReadingBlocks(); }, "KeepOnlyReadingBlocks", SORTED_TABLE_SITE);
    table->Sort();
    Vireo::RUR::SwapManager& store = table->GetSwapManager();
    ASSERT_LT(1u, store.GetBlockCount());
    const vireo_uint64 blockMemory = store.GetBlockProperties().m_blockMemorySize;
    const vireo_uint64 resident = store.GetResidentBlockCount();
    table->KeepOnlyReadingBlocks();
    EXPECT_EQ(std::max<vireo_uint64>(2, resident), store.GetOwnedBlockCount());
    EXPECT_FALSE(store.HasCacheBlock());
    vireo_uint64 used = 0;
    vireo_uint64 reserved = 0;
    ASSERT_TRUE(Vireo::RUR::MemoryManager::GetInstance()->GetTokenMemory(store.GetMemoryToken(), used, reserved));
    EXPECT_EQ(store.GetOwnedBlockCount() * blockMemory, used + reserved);
    table->SetMoveMode(ET_MOVE_DISTINCT);
    vireo_int32 expected = 0;
    while (table->Move(SORTED_NEXT, 0))
    {
        ASSERT_EQ(std::to_string(expected), KeysOnly({ CurrentRow(*table) })[0]);
        ++expected;
    }
    EXPECT_EQ(keys, expected);
}

namespace
{
    // How the table reaches a long value past the first bytes its row keeps.
    enum class LongRoad
    {
        BY_BOOKMARK,
        CACHED,
        WRITTEN
    };

    const char* LongRoadName(LongRoad in_road)
    {
        switch (in_road)
        {
            case LongRoad::BY_BOOKMARK:
                return "read again by the relation's bookmark";
            case LongRoad::CACHED:
                return "cached from a relation without bookmarks";
            default:
                return "cached as written";
        }
    }

    // (k INTEGER, doc LONGVARCHAR) under the binary collation; with
    // in_isWide doc is a VARCHAR described 8,000 characters wide, as a
    // computed value is, which the table keeps as long data too.
    std::vector<TestColumnSpec> LongDocColumns(bool in_isWide = false)
    {
        std::vector<TestColumnSpec> columns = LongValueColumns();
        if (in_isWide)
        {
            columns[1].m_sqlType = SQL_VARCHAR;
            columns[1].m_length = 8000;
        }
        columns[1].m_collation = COLLATION_BINARY;
        return columns;
    }


    // Long values tied in their first 256 bytes, sorted by (doc, k) and
    // walked distinct on doc, over each road to the rest of the values.
    class ETSortedLongValuesTest : public ETSortFixture
    {
    protected:
        explicit ETSortedLongValuesTest(vireo_uint32 in_budget = 1u << 28) :
            ETSortFixture(in_budget), m_columns(ColumnsOf(LongDocColumns()))
        {
        }

        // in_isWide: as LongDocColumns takes it.
        AutoPtr<ETSortedTemporaryTable> Filled(LongRoad in_road, vireo_uint64 in_rows,
                                               TestGeneratedRelation::CellFunction in_cells,
                                               const std::vector<SESortSpec>& in_specs, bool in_isWide = false)
        {
            m_columns = ColumnsOf(LongDocColumns(in_isWide));
            m_relation.reset(new TestGeneratedRelation("g", LongDocColumns(in_isWide), in_rows, in_cells));
            m_relation->m_bookmarkSize = (LongRoad::BY_BOOKMARK == in_road) ? 8 : 0;
            m_relation->Open(ETRelationalExpr::Context());
            RURExtDataEngineContext& context = m_engine.GetContext();
            Vireo::RUR::IConnection& connection = *context.GetStatement()->GetParentConnection();
            const bool written = LongRoad::WRITTEN == in_road;
            AutoPtr<Vireo::RUR::TemporaryTableInfo> info(
                written ? new ETTemporaryTableInfo(connection, context, false, *m_columns)
                        : new ETTemporaryTableInfo(connection, context, false, *m_columns, m_relation.get(), false));
            AutoPtr<ETSortedTemporaryTable> table(new ETSortedTemporaryTable(
                context, in_specs, std::move(info), written ? nullptr : m_relation.get(), 4096, 8, m_cancel,
                *context.GetCustomBehaviorProvider(), 1, false));
            // A row holds the doc's first part, whatever width it is
            // described with, and not the 32,000 bytes of 8,000 characters.
            EXPECT_GT(1024u, table->GetSwapManager().GetBlockProperties().m_maxRowSize);
            if (!written)
            {
                ETRelationalRetriever::RetrieveAll(*m_columns, *m_relation, *table, m_cancel);
                return table;
            }
            // Each value whole, as the owner of such a table writes it.
            Vireo::Support::SqlDataFactory factory;
            AutoPtr<SqlData> key = factory.CreateNewSqlData(*m_columns->GetColumn(0)->GetMetadata());
            AutoPtr<SqlData> doc = factory.CreateNewSqlData(*m_columns->GetColumn(1)->GetMetadata());
            for (vireo_uint64 row = 0; row < in_rows; ++row)
            {
                table->AppendRow();
                const TestCell k = in_cells(row, 0);
                key->SetNull(false);
                *static_cast<vireo_int32*>(key->GetBuffer()) = k.m_number;
                table->WriteData(0, key.Get(), 0);
                const TestCell text = in_cells(row, 1);
                doc->SetNull(text.m_isNull);
                if (!text.m_isNull)
                {
                    doc->SetLength(static_cast<vireo_uint32>(text.m_text.size()));
                    std::memcpy(doc->GetBuffer(), text.m_text.data(), text.m_text.size());
                }
                table->WriteData(1, doc.Get(), 0);
            }
            return table;
        }

        // The k of each row a walk gives, and each row's doc read whole in
        // out_docs when given.
        std::vector<vireo_int32> Keys(ETSortedTemporaryTable& io_table, std::vector<std::string>* out_docs)
        {
            Vireo::Support::SqlDataFactory factory;
            AutoPtr<SqlData> key = factory.CreateNewSqlData(*m_columns->GetColumn(0)->GetMetadata());
            AutoPtr<SqlData> doc = factory.CreateNewSqlData(*m_columns->GetColumn(1)->GetMetadata());
            std::vector<vireo_int32> keys;
            while (io_table.Move(SORTED_NEXT, 0))
            {
                key->SetNull(false);
                io_table.RetrieveData(0, key.Get(), 0, -1);
                keys.push_back(*static_cast<const vireo_int32*>(key->GetBuffer()));
                if (nullptr != out_docs)
                {
                    doc->SetNull(false);
                    io_table.RetrieveData(1, doc.Get(), 0, -1);
                    out_docs->emplace_back(static_cast<const char*>(doc->GetBuffer()), doc->GetLength());
                }
            }
            return keys;
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        std::unique_ptr<TestGeneratedRelation> m_relation;
    };

    const LongRoad LONG_ROADS[] = { LongRoad::BY_BOOKMARK, LongRoad::CACHED, LongRoad::WRITTEN };

    // Each road for a doc of a long-data type and for a wide VARCHAR.
    struct LongCase
    {
        LongRoad m_road;
        bool m_isWide;
    };

    std::vector<LongCase> LongCases()
    {
        std::vector<LongCase> cases;
        for (const bool wide : { false, true })
        {
            for (const LongRoad road : LONG_ROADS)
            {
                cases.push_back({ road, wide });
            }
        }
        return cases;
    }

    std::string LongCaseName(const LongCase& in_case)
    {
        return std::string(LongRoadName(in_case.m_road)) + (in_case.m_isWide ? ", wide VARCHAR" : ", LONGVARCHAR");
    }
}

// Under the binary collation trailing blanks do not count, also where the
// row's first bytes end in them: G and H are equal, and E's blanks run past
// the cut to an 'x' that orders it after F. A long-data type's values and a
// wide VARCHAR's alike.
TEST_F(ETSortedLongValuesTest, LongValuesTiedInTheirFirstBytesSortAndGroupWhole)
{
    const std::string p(250, 'p');
    // k 0 to 7: A to H.
    const std::vector<std::string> docs = { p + "aaaaaab", p + "aaaaaaa", p + "aaaaaa",  p + "aaaaaa ",
                                            p + "        x", p + "\x10",   p,             p + "      " };
    const TestGeneratedRelation::CellFunction cells = [docs](vireo_uint64 in_row, vireo_uint16 in_column) {
        return (0 == in_column) ? IntCell(static_cast<vireo_int32>(in_row)) : TextCell(docs[in_row]);
    };
    for (const LongCase& c : LongCases())
    {
        SCOPED_TRACE(LongCaseName(c));
        AutoPtr<ETSortedTemporaryTable> sorted =
            Filled(c.m_road, docs.size(), cells, { { 1, true }, { 0, true } }, c.m_isWide);
        sorted->Sort();
        std::vector<std::string> read;
        EXPECT_EQ((std::vector<vireo_int32>{ 6, 7, 5, 4, 2, 3, 1, 0 }), Keys(*sorted, &read));
        const std::vector<std::string> whole = { docs[6], docs[7], docs[5], docs[4],
                                                 docs[2], docs[3], docs[1], docs[0] };
        EXPECT_EQ(whole, read);

        AutoPtr<ETSortedTemporaryTable> grouped = Filled(c.m_road, docs.size(), cells, { { 1, false } }, c.m_isWide);
        grouped->Sort();
        grouped->SetMoveMode(ET_MOVE_DISTINCT);
        // Descending: A, B, {C, D}, E, F, {G, H}.
        std::vector<vireo_int32> groups;
        for (vireo_int32 k : Keys(*grouped, nullptr))
        {
            groups.push_back((k >= 6) ? 6 : ((k == 3) ? 2 : k));
        }
        EXPECT_EQ((std::vector<vireo_int32>{ 0, 1, 2, 4, 5, 6 }), groups);
    }
}

// Spilled, the merge of sorted runs compares across blocks the same way.
class ETSortedLongValuesSpillTest : public ETSortedLongValuesTest
{
protected:
    ETSortedLongValuesSpillTest() : ETSortedLongValuesTest(2u << 20)
    {
    }
};

TEST_F(ETSortedLongValuesSpillTest, ASpilledSortOfLongValuesTiedInTheirFirstBytesStaysWhole)
{
    const vireo_uint64 rows = 1000;
    // Every doc twice, its 300 first bytes alike: the number after them
    // orders it.
    const TestGeneratedRelation::CellFunction cells = [](vireo_uint64 in_row, vireo_uint16 in_column) {
        const vireo_int32 key = static_cast<vireo_int32>((in_row * 7919) % rows);
        char number[16];
        std::snprintf(number, sizeof(number), "%06d", key / 2);
        return (0 == in_column) ? IntCell(key) : TextCell(std::string(300, 'p') + number);
    };
    for (const LongCase& c : LongCases())
    {
        SCOPED_TRACE(LongCaseName(c));
        AutoPtr<ETSortedTemporaryTable> sorted =
            Filled(c.m_road, rows, cells, { { 1, true }, { 0, true } }, c.m_isWide);
        sorted->Sort();
        EXPECT_LT(sorted->GetSwapManager().GetOwnedBlockCount(), sorted->GetSwapManager().GetBlockCount());
        const std::vector<vireo_int32> keys = Keys(*sorted, nullptr);
        ASSERT_EQ(rows, keys.size());
        for (vireo_uint64 i = 0; i < rows; ++i)
        {
            ASSERT_EQ(static_cast<vireo_int32>(i), keys[i]);
        }

        AutoPtr<ETSortedTemporaryTable> grouped = Filled(c.m_road, rows, cells, { { 1, true } }, c.m_isWide);
        grouped->Sort();
        grouped->SetMoveMode(ET_MOVE_DISTINCT);
        const std::vector<vireo_int32> distinct = Keys(*grouped, nullptr);
        ASSERT_EQ(rows / 2, distinct.size());
        for (vireo_uint64 i = 0; i < distinct.size(); ++i)
        {
            ASSERT_EQ(static_cast<vireo_int32>(i), distinct[i] / 2);
        }
    }
}

namespace
{
    // The real manager, but it grants no room without a reservation.
    class UnreservedRefusingManager : public TestRecordingMemoryManager
    {
    public:
        UnreservedRefusingManager() : TestRecordingMemoryManager(1u << 28)
        {
        }

        bool AllocateUnreservedBlock(const Vireo::RUR::IMemoryContext&, const void*, vireo_uint64) override
        {
            return false;
        }
    };
}

// The whole values a sort reads for its comparisons are kept only in room
// the memory manager grants: refused, the sort reads them again from the
// source and orders the rows the same, and the room goes back with the rows.
TEST_F(ETSortedLongValuesTest, WholeValuesAreKeptInGrantedRoomOrReadAgain)
{
    const vireo_uint64 rows = 200;
    const TestGeneratedRelation::CellFunction cells = [](vireo_uint64 in_row, vireo_uint16 in_column) {
        const vireo_int32 key = static_cast<vireo_int32>((in_row * 7919) % rows);
        char number[16];
        std::snprintf(number, sizeof(number), "%06d", key);
        return (0 == in_column) ? IntCell(key) : TextCell(std::string(300, 'p') + number);
    };
    // By refused: the source reads of the sort, and the query's memory after
    // it and after the rows are dropped.
    vireo_uint64 reads[2] = { 0, 0 };
    vireo_uint64 sortedUsage[2] = { 0, 0 };
    vireo_uint64 closedUsage[2] = { 0, 0 };
    for (const bool refused : { false, true })
    {
        SCOPED_TRACE(refused ? "refused" : "granted");
        if (refused)
        {
            // The fixture's scope deletes whatever manager is installed.
            Vireo::RUR::MemoryManager::SetInstance(new UnreservedRefusingManager());
        }
        Vireo::RUR::MemoryManager& manager = *Vireo::RUR::MemoryManager::GetInstance();
        const void* const query = m_engine.GetContext().GetQuerySpecificID();
        AutoPtr<ETSortedTemporaryTable> sorted = Filled(LongRoad::BY_BOOKMARK, rows, cells, { { 1, true } });
        const vireo_uint64 before = m_relation->m_gotoBookmarks;
        sorted->Sort();
        reads[refused] = m_relation->m_gotoBookmarks - before;
        sortedUsage[refused] = manager.GetQueryMemoryUsage(query);
        const std::vector<vireo_int32> keys = Keys(*sorted, nullptr);
        ASSERT_EQ(rows, keys.size());
        for (vireo_uint64 i = 0; i < rows; ++i)
        {
            ASSERT_EQ(static_cast<vireo_int32>(i), keys[i]);
        }
        sorted->CloseCursor();
        closedUsage[refused] = manager.GetQueryMemoryUsage(query);
    }
    EXPECT_LE(reads[0], rows) << "each value read once";
    EXPECT_LT(2 * rows, reads[1]);
    // 200 values of 306 bytes are held in what the query was granted.
    EXPECT_LE(sortedUsage[1] + rows * 306, sortedUsage[0]);
    EXPECT_EQ(closedUsage[1], closedUsage[0]);
}

// The rows that hold a value already kept cost only their key: 65,536 rows
// of 16 values tied in their first bytes, more rows than 4 MiB of keys
// holds, read each value once, where the rows past 4 MiB were read again at
// every comparison; and they sort whole.
TEST_F(ETSortedLongValuesTest, EveryRowOfAKeptValueIsReadOnce)
{
    const vireo_uint64 rows = 65536;
    const TestGeneratedRelation::CellFunction cells = [](vireo_uint64 in_row, vireo_uint16 in_column) {
        const vireo_int32 key = static_cast<vireo_int32>((in_row * 7919) % 16);
        char number[16];
        std::snprintf(number, sizeof(number), "%06d", key);
        return (0 == in_column) ? IntCell(static_cast<vireo_int32>(in_row))
                                : TextCell(std::string(300, 'p') + number);
    };
    AutoPtr<ETSortedTemporaryTable> sorted = Filled(LongRoad::BY_BOOKMARK, rows, cells, { { 1, true } });
    const vireo_uint64 before = m_relation->m_gotoBookmarks;
    sorted->Sort();
    EXPECT_LE(m_relation->m_gotoBookmarks - before, rows) << "each value read once";
    std::vector<std::string> docs;
    ASSERT_EQ(rows, Keys(*sorted, &docs).size());
    for (vireo_uint64 i = 0; i < rows; ++i)
    {
        char number[16];
        std::snprintf(number, sizeof(number), "%06d", static_cast<int>(i * 16 / rows));
        ASSERT_EQ(std::string(300, 'p') + number, docs[i]) << "row " << i;
    }
}
