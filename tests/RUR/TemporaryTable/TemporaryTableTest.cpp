// Temporary tables and row-list tables: the cursor rules against a model
// written from the rules' own tables, long data through the cache table or
// kept whole in the row, and the long-data cache itself.

#include <random>

#include "TemporaryTableFixture.h"

using namespace TemporaryTableTest;
using RURTestHelpers::ExpectError;

namespace
{
    // The cursor rules, as their tables state them.
    struct CursorModel
    {
        bool moved = false;
        vireo_uint64 row = 0;
        bool current = false;

        bool Hit(vireo_uint64 in_row) { row = in_row; return current = true; }
        bool Below() { row = 0; return current = false; }
        bool Past(vireo_uint64 n) { row = n ? n - 1 : 0; return current = false; }
        bool Rel(vireo_int64 d, vireo_uint64 n)
        {
            if (d >= 0)
            {
                const vireo_uint64 to = row + static_cast<vireo_uint64>(d);
                return ((to < row) || (to >= n)) ? Past(n) : Hit(to);
            }
            return (row < static_cast<vireo_uint64>(-d)) ? Below() : Hit(row - static_cast<vireo_uint64>(-d));
        }
        bool Move(int dir, vireo_int32 k, vireo_uint64 n)
        {
            const bool first = !moved;
            moved = true;
            if (first && (0 == dir || 2 == dir || 3 == dir || 6 == dir))
            {
                row = 0;
                return (3 == dir) ? Below() : (6 == dir) ? Rel(static_cast<vireo_int64>(k) - 1, n) : (n ? Hit(0) : Below());
            }
            switch (dir)
            {
            case 0: return n ? Hit(0) : Below();
            case 1: return n ? Hit(n - 1) : Below();
            case 2: return Rel(1, n);
            case 3: return Rel(-1, n);
            case 4: return (k < 0) ? Below() : (static_cast<vireo_uint64>(k) < n) ? Hit(static_cast<vireo_uint64>(k)) : Past(n);
            default: return Rel(k, n);
            }
        }
    };

    class TemporaryTableTest : public TableFixture
    {
    protected:
        TemporaryTableTest() : m_columns(m_types.Columns({ Col(SQL_INTEGER, 0, "n") }))
        {
        }

        // Moves and checks every step against the model; a current row must
        // hold its own number.
        template <typename Table>
        void CheckCursor(Table& io_table, vireo_uint64 in_rows, unsigned in_seed)
        {
            const int DIRECTIONS[] = { 0, 1, 2, 3, 4, 6 };
            const vireo_int32 n = static_cast<vireo_int32>(in_rows);
            const vireo_int32 OFFSETS[] = { -3, -2, -1, 0, 1, 2, 3, n - 1, n, n + 1, INT32_MIN, INT32_MAX };
            CursorModel model;
            auto value = m_types.MakeValue(Col(SQL_INTEGER));
            std::mt19937 random(in_seed);
            for (int step = 0; step < 300; ++step)
            {
                const int dir = DIRECTIONS[random() % 6];
                const vireo_int32 offset = OFFSETS[random() % 12];
                SCOPED_TRACE("step " + std::to_string(step) + " direction " + std::to_string(dir) + " offset " +
                             std::to_string(offset));
                const bool expected = model.Move(dir, offset, in_rows);
                ASSERT_EQ(expected, io_table.Move(static_cast<RURDirection>(dir), offset));
                ASSERT_EQ(model.row, io_table.GetCurrentRow());
                if (expected)
                {
                    io_table.RetrieveData(0, value.Get(), 0, ALL);
                    vireo_int32 stored = -1;
                    memcpy(&stored, value->GetBuffer(), 4);
                    ASSERT_EQ(static_cast<vireo_int32>(model.row), stored);
                }
            }
        }

        std::unique_ptr<RURResultSetColumns> m_columns;
    };

    TEST_F(TemporaryTableTest, CursorsFollowTheRules)
    {
        auto value = m_types.MakeValue(Col(SQL_INTEGER));
        for (vireo_uint64 rows : { 0, 1, 3, 1000 })
        {
            SCOPED_TRACE(rows);
            for (bool compressed : { false, true })
            {
                std::unique_ptr<TemporaryTable> table = MakeTable(m_columns.get(), compressed);
                for (vireo_uint64 r = 0; r < rows; ++r)
                {
                    table->AppendRow();
                    value.Set(std::string(reinterpret_cast<const char*>(&r), 4));
                    table->WriteData(0, value.Get(), 0);
                }
                CheckCursor(*table, rows, static_cast<unsigned>(rows) + compressed);
                table->MoveToBeforeFirstRow();
                EXPECT_EQ(rows > 0, table->Move(RUR_DIR_NEXT, 0));
            }
            std::unique_ptr<PlainRowlistTable> rowlist = MakeRowlist(m_columns.get(), 256);
            for (vireo_uint64 r = 0; r < rows; ++r)
            {
                rowlist->AppendRow();
                value.Set(std::string(reinterpret_cast<const char*>(&r), 4));
                rowlist->WriteData(0, value.Get(), 0);
                rowlist->RowDone();
            }
            rowlist->FlushDataBlock();
            CheckCursor(*rowlist, rows, static_cast<unsigned>(rows) + 7);
        }
    }

    TEST_F(TemporaryTableTest, TheCursorEdgesOfThreeRows)
    {
        std::unique_ptr<TemporaryTable> table = MakeTable(m_columns.get(), false);
        auto value = m_types.MakeValue(Col(SQL_INTEGER));
        EXPECT_FALSE(table->Move(RUR_DIR_NEXT, 0));
        ExpectError([&] { table->RetrieveData(0, value.Get(), 0, ALL); },
                    { "HY000", RUR_ERROR, "CannotAccessDataWithCursor", {} });
        for (vireo_int32 r = 0; r < 3; ++r)
        {
            table->AppendRow();
            value.Set(std::string(reinterpret_cast<const char*>(&r), 4));
            table->WriteData(0, value.Get(), 0);
        }
        const struct
        {
            vireo_int32 direction;
            vireo_int32 offset;
            bool moved;
            vireo_uint64 row;
        } steps[] = { { 4, 3, false, 2 }, { 3, 0, true, 1 }, { 4, -1, false, 0 }, { 2, 0, true, 1 } };
        for (const auto& step : steps)
        {
            EXPECT_EQ(step.moved, table->Move(static_cast<RURDirection>(step.direction), step.offset));
            EXPECT_EQ(step.row, table->GetCurrentRow());
        }
        table->MoveToBeforeFirstRow();
        EXPECT_TRUE(table->Move(static_cast<RURDirection>(6), 1));
        EXPECT_EQ(0u, table->GetCurrentRow());
        table->MoveToBeforeFirstRow();
        EXPECT_FALSE(table->Move(static_cast<RURDirection>(6), 0));
        EXPECT_NE(std::string::npos, RURTestHelpers::AssertionText([&] { table->Move(static_cast<RURDirection>(5), 0); })
                                         .find("Invalid enum value 5"));
        ExpectError([&] { table->BulkFetch(1, {}); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
        vireo_uint64 count = 0;
        EXPECT_TRUE(table->GetRowCount(count));
        EXPECT_EQ(3u, count);
        table->CloseCursor();
        EXPECT_EQ(0u, table->Size());
        ExpectError([&] { table->WriteData(0, value.Get(), 0); },
                    { "HY000", RUR_ERROR, "CannotAccessDataWithCursor", {} });
        AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(m_columns.get()));
        ExpectError([&] { TemporaryTableFactory::MakeNewTemporaryTable(m_context, info, LONG_DATA_WIDTH, false, nullptr, 4096, 2); },
                    { "HY000", SUPPORT_ERROR, "InvalidArgument", { "TemporaryTable.cpp", "*" } });
    }

    // Long values keep 256 bytes in the row and go whole to the cache table
    // through the bookmark stored beside them; shorter ones are whole in the
    // row and take no room in the cache.
    TEST_F(TemporaryTableTest, LongDataComesFromTheRowOrTheCacheTable)
    {
        auto columns = m_types.Columns({ Col(SQL_INTEGER, 0, "n"), Col(SQL_LONGVARCHAR, 0, "doc") });
        const std::vector<size_t> lengths = { 0, 100, 256, 257, 1000 };
        std::vector<std::string> values;
        for (size_t length : lengths)
        {
            std::string text;
            for (size_t i = 0; i < length; ++i)
            {
                text.push_back(static_cast<char>('a' + (i * 7 + length) % 26));
            }
            values.push_back(text);
        }
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            AutoPtr<TemporaryTableInfo> cacheInfo(new TemporaryTableInfo(nullptr));
            AutoPtr<LongDataCacheInfo> cached = LongDataCacheTable::Prepare(columns.get());
            cacheInfo->m_columns = cached->m_columns.Get();
            AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(columns.get()));
            info->m_longDataFlags = { 0, 1 };
            info->m_bookmarkLength = 8;
            info->m_bookmarkColumnIndex = 2;
            info->m_bookmarkColumn.Reset(m_types.Column(Col(SQL_BINARY, 8, "bookmark")));
            info->m_bookmarkCache = m_types.MakeValue(Col(SQL_BINARY, 8)).m_data;
            std::unique_ptr<SqlTypeMetadata> bookmarkType(m_types.Metadata(Col(SQL_BINARY, 8)));
            info->m_bookmarkCache = m_types.DataFactory().CreateNewSqlData(*bookmarkType);
            SourcedCacheTable* cache = new SourcedCacheTable(m_context, *m_connection, cached, cacheInfo, 4096,
                                                             new ETMSSwapAssistant(0), compressed);
            info->m_cacheTable.Reset(cache);
            CachingTable table(m_context, info, LONG_DATA_WIDTH, 4096, 2, new ETMSSwapAssistant(0), compressed);
            auto doc = m_types.MakeValue(Col(SQL_LONGVARCHAR, 2000));
            for (const std::string& text : values)
            {
                table.AppendRow();
                doc.Set(text);
                table.WriteData(1, doc.Get(), 0);
            }
            // The values shorter than the row's part stay there alone.
            EXPECT_EQ(3u, cache->Size());
            for (size_t r = 0; r < values.size(); ++r)
            {
                const std::string& text = values[r];
                ASSERT_TRUE(table.Move(static_cast<RURDirection>(4), static_cast<vireo_int32>(r)));
                for (vireo_int32 offset : { 0, 100, 255, 256, 999 })
                {
                    for (vireo_int32 maxSize : { -1, 10, 300 })
                    {
                        if ((static_cast<size_t>(offset) >= text.size()) && !(0 == offset && text.empty()))
                        {
                            continue;
                        }
                        SCOPED_TRACE(std::to_string(text.size()) + " bytes at " + std::to_string(offset) + " max " +
                                     std::to_string(maxSize));
                        const bool more = table.RetrieveData(1, doc.Get(), offset, maxSize);
                        const size_t count = (maxSize < 0) ? std::string::npos : static_cast<size_t>(maxSize);
                        EXPECT_EQ(text.substr(static_cast<size_t>(offset), count), doc.Bytes());
                        EXPECT_EQ((maxSize >= 0) && (static_cast<size_t>(offset + maxSize) < text.size()), more);
                    }
                }
            }
        }
    }

    // Without a bookmark the row is all there is: a long value is kept whole
    // when it fits and refused when it does not, never read as NULL.
    TEST_F(TemporaryTableTest, LongDataWithoutABookmarkStaysInTheRow)
    {
        auto columns = m_types.Columns({ Col(SQL_LONGVARBINARY, 0, "blob") });
        AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(columns.get()));
        info->m_longDataFlags = { 1 };
        std::unique_ptr<TemporaryTable> table(TemporaryTableFactory::MakeNewTemporaryTable(
            m_context, info, LONG_DATA_WIDTH, false, new ETMSSwapAssistant(0), 4096, 2));
        auto blob = m_types.MakeValue(Col(SQL_LONGVARBINARY, 2000));
        table->AppendRow();
        blob.Set(std::string(256, 'b'));
        table->WriteData(0, blob.Get(), 0);
        blob.Set(std::string(257, 'b'));
        ExpectError([&] { table->WriteData(0, blob.Get(), 0); },
                    { "HY000", RUR_ERROR, "TempTableCellOverflow", { "\"s\".\"t\".\"blob\"", "256", "257" } });
        blob.Set(std::string(10, 'b'));
        ExpectError([&] { table->WriteData(0, blob.Get(), 300); },
                    { "HY000", RUR_ERROR, "TempTableCellOverflow", { "\"s\".\"t\".\"blob\"", "256", "310" } });
        ASSERT_TRUE(table->Move(static_cast<RURDirection>(0), 0));
        EXPECT_FALSE(table->RetrieveData(0, blob.Get(), 0, ALL));
        EXPECT_FALSE(blob->IsNull());
        EXPECT_EQ(std::string(256, 'b'), blob.Bytes());
        EXPECT_TRUE(table->RetrieveData(0, blob.Get(), 200, 10));
        EXPECT_EQ(std::string(10, 'b'), blob.Bytes());
    }

    // A cache of its own source: values written in chunks and read back.
    class SourcedCache : public LongDataCache
    {
    public:
        using LongDataCache::LongDataCache;

        bool RetrieveSourceDataToCache(vireo_uint16, SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize) override
        {
            const std::string part = m_source.substr(static_cast<size_t>(in_offset), static_cast<size_t>(in_maxSize));
            io_data->SetLength(static_cast<vireo_uint32>(part.size()));
            memcpy(io_data->GetBuffer(), part.data(), part.size());
            return static_cast<size_t>(in_offset) + part.size() < m_source.size();
        }

        std::string m_source;
    };

    TEST_F(TemporaryTableTest, TheLongDataCacheKeepsReferences)
    {
        m_driver->SetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE, AttributeData::MakeNewInt32AttributeData(0));
        SourcedCache cache(*m_connection);
        EXPECT_EQ(1048576, cache.GetRetrieveSize());
        m_driver->SetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE, AttributeData::MakeNewInt32AttributeData(4));
        SourcedCache chunked(*m_connection);
        EXPECT_EQ(4, chunked.GetRetrieveSize());
        auto value = m_types.MakeValue(Col(SQL_LONGVARBINARY, 100));
        std::vector<std::string> references;
        for (const char* text : { "0123456789", "abcdefghijklmnopqrst" })
        {
            chunked.m_source = text;
            SqlData* reference = chunked.WriteData(0, value.Get());
            references.emplace_back(static_cast<const char*>(reference->GetBuffer()), reference->GetLength());
        }
        EXPECT_EQ(std::string("\x0A\0\0\0\0\0\0\0", 8), references[0]);
        EXPECT_EQ(std::string("\x14\0\0\0\x0A\0\0\0", 8), references[1]);
        auto reference = m_types.MakeValue(Col(SQL_BINARY, 8));
        reference.Set(references[1]);
        const struct
        {
            vireo_int32 offset;
            vireo_int32 maxSize;
            const char* bytes;
            bool more;
        } reads[] = { { 15, 10, "pqrst", false }, { 5, 10, "fghijklmno", true }, { 0, ALL, "abcdefghijklmnopqrst", false } };
        for (const auto& read : reads)
        {
            SCOPED_TRACE(read.bytes);
            EXPECT_EQ(read.more, chunked.RetrieveData(reference.Get(), value.Get(), read.offset, read.maxSize));
            EXPECT_EQ(read.bytes, value.Bytes());
        }
        auto attached = m_types.MakeValue(Col(SQL_LONGVARBINARY, 100), ZUZ_BUFFER_ATTACHED);
        chunked.RetrieveData(reference.Get(), attached.Get(), 2, 3);
        EXPECT_EQ("cde", attached.Bytes());
        // References are 32-bit: a value may end at 2^32 - 1 and no further.
        EXPECT_NO_THROW(LongDataCache::CheckCacheLimit(0xFFFFFFF0u, 0, 15));
        EXPECT_NO_THROW(LongDataCache::CheckCacheLimit(0xFFFFFFF0u, 10, 5));
        ExpectError([] { LongDataCache::CheckCacheLimit(0xFFFFFFF0u, 0, 16); }, { "HY000", SUPPORT_ERROR, "SwapLimitErr", {} });
        ExpectError([] { LongDataCache::CheckCacheLimit(0xFFFFFFF0u, 15, 1); }, { "HY000", SUPPORT_ERROR, "SwapLimitErr", {} });
        reference->SetNull(true);
        EXPECT_THROW(chunked.RetrieveData(reference.Get(), value.Get(), 0, ALL), ErrorException);
    }

    TEST_F(TemporaryTableTest, CacheTablesMapColumnsAndBookmarks)
    {
        auto columns = m_types.Columns({ Col(SQL_INTEGER), Col(SQL_LONGVARCHAR), Col(SQL_INTEGER), Col(SQL_LONGVARBINARY) });
        AutoPtr<LongDataCacheInfo> cached = LongDataCacheTable::Prepare(columns.get());
        EXPECT_EQ((std::map<vireo_uint16, vireo_uint16>{ { 1, 0 }, { 3, 1 } }), cached->m_columnMap);
        AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(cached->m_columns.Get()));
        SourcedCacheTable cache(m_context, *m_connection, cached, info, 4096, new ETMSSwapAssistant(0), false);
        ExpectError([&] { cache.GetMappedColumn(0); }, { "HY000", SUPPORT_ERROR, "InvalidArgument", { "LongDataCacheTable.cpp", "*" } });
        EXPECT_EQ(1u, cache.GetMappedColumn(3));
        EXPECT_EQ(8u, cache.GetBookmarkSize());
        cache.AppendRow();
        cache.AppendRow();
        unsigned char bookmark[8];
        cache.GetBookmark(bookmark);
        EXPECT_EQ(std::string("\x01\0\0\0\0\0\0\0", 8), std::string(reinterpret_cast<char*>(bookmark), 8));
        bookmark[0] = 5;
        EXPECT_FALSE(cache.GotoBookmark(bookmark));
        const unsigned char tooFar[8] = { 0, 0, 0, 0, 1, 0, 0, 0 };
        EXPECT_ANY_THROW(cache.GotoBookmark(tooFar));
    }

    TEST_F(TemporaryTableTest, RowlistTablesReadCellsInParts)
    {
        auto columns = m_types.Columns({ Col(SQL_CHAR, 10, "text"), Col(SQL_INTEGER, 0, "n") });
        AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(columns.get()));
        PlainRowlistTable table(info, 64, true);
        table.InitializeColumns({ 0, 1 });
        auto text = m_types.MakeValue(Col(SQL_CHAR, 10));
        auto number = m_types.MakeValue(Col(SQL_INTEGER));
        std::vector<bool> done;
        for (vireo_int32 r = 0; r < 10; ++r)
        {
            table.AppendRow();
            text.Set("0123456789");
            number.Set(std::string(reinterpret_cast<const char*>(&r), 4));
            table.WriteData(0, text.Get(), 0);
            table.WriteData(1, number.Get(), 0);
            done.push_back(table.RowDone());
            EXPECT_EQ(done.back(), table.LastAppendFilledBlock());
        }
        // A row too large for a view is refused by the row list.
        {
            AutoPtr<TemporaryTableInfo> bigInfo(new TemporaryTableInfo(columns.get()));
            PlainRowlistTable big(bigInfo, 64, false);
            big.InitializeColumns({ 0 });
            big.AppendRow();
            auto huge = m_types.MakeValue(Col(SQL_CHAR, 3 << 20));
            huge.Set(std::string(2 << 20, 'x'));
            big.WriteData(0, huge.Get(), 0);
            try
            {
                big.RowDone();
                ADD_FAILURE() << "a 2 MiB row was accepted";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ("rowlist_alloc() failed", e.what());
            }
        }
        table.FlushDataBlock();
        // A view completes when its packed rows reach 64 bytes.
        EXPECT_NE(done.end(), std::find(done.begin(), done.end(), true));
        EXPECT_EQ(static_cast<vireo_int32>(-1), table.MoveToBlock(table.GetBlockCount()));
        ASSERT_TRUE(table.Move(static_cast<RURDirection>(4), 3));
        const struct
        {
            vireo_int32 offset;
            vireo_int32 maxSize;
            const char* bytes;
            bool more;
        } reads[] = { { 4, 3, "456", true }, { 4, 6, "456789", false }, { 4, ALL, "456789", false }, { 10, ALL, "", false } };
        for (const auto& read : reads)
        {
            SCOPED_TRACE(read.bytes);
            EXPECT_EQ(read.more, table.RetrieveData(0, text.Get(), read.offset, read.maxSize));
            EXPECT_EQ(read.bytes, text.Bytes());
        }
        ExpectError([&] { table.RetrieveData(0, text.Get(), 11, ALL); },
                    { "HY000", SUPPORT_ERROR, "InvalidArgument", { "TableInRowlist.cpp", "*" } });
        ExpectError([&] { table.RetrieveData(2, text.Get(), 0, ALL); },
                    { "HY000", SUPPORT_ERROR, "InvalidArgument", { "TableInRowlist.cpp", "*" } });
        // The integer column comes whole whatever is asked.
        EXPECT_FALSE(table.RetrieveData(1, number.Get(), 2, 1));
        EXPECT_EQ(4u, number->GetLength());
        ExpectError([&] { table.BulkFetch(1, {}); }, { "HY000", RUR_ERROR, "FuncNotSupported", {} });
        table.CloseCursor();
        EXPECT_EQ(0u, table.Size());
    }
}
