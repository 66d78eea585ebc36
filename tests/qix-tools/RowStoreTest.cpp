/*
 * Checks a store of variable-length cells addressed by column and row: where it places their
 * bytes, how it serializes them and which misuse aborts it. Put() grows the store to the row it is
 * given, and Map() describes the cells row by row, so a cell's index is row * columns + column.
 * The tests compare pointers between cells to see padding, reuse and appending, and compare the
 * saved block byte by byte with the expected layout.
 */
#include "RowStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools.h"

using namespace Vireo;

namespace
{
    // The value points at the caller's text and leaves out the terminator. The const_cast is there
    // only because the data field is not const.
    Val Text(const char* in_text)
    {
        Val value;
        value.leng = static_cast<vireo_int32>(strlen(in_text));
        value.data = const_cast<char*>(in_text);
        return value;
    }

    // A length of -1 means NULL; a length of 0 is an empty value, which is not the same.
    const Val NULL_VAL = { -1, nullptr };

    // Fetched anew after each rewrite, since a Put() can change a cell's place and length.
    std::vector<Val> Cells(const RowStore& in_store)
    {
        std::vector<Val> cells(in_store.CellCount());
        in_store.Map(cells.data());
        return cells;
    }

    std::string Bytes(const Val& in_value)
    {
        return std::string(static_cast<const char*>(in_value.data),
                           static_cast<size_t>(in_value.leng));
    }

    TEST(RowStoreTest, SaveAndLoadTwoCells)
    {
        RowStore store(2, {});
        store.Put(Text("ab"), 0, 0);
        store.Put(Text("xyz"), 1, 1);

        std::vector<unsigned char> block(store.SaveSize());
        // 4 bytes of cell count, 4 cells of 8 bytes, 4 bytes of data length and 5 bytes of data: 4
        // + 32 + 4 + 5 = 45.
        ASSERT_EQ(45u, block.size());
        ASSERT_EQ(45u, store.Save(block.data()));
        const vireo_uint32 n = 4;
        EXPECT_EQ(0, memcmp(block.data(), &n, 4));
        // One pair of offset and length for each cell. The two cells that were never set have
        // offset 0 and length -1.
        const vireo_int32 entries[8] = { 0, 2, 0, -1, 0, -1, 2, 3 };
        EXPECT_EQ(0, memcmp(block.data() + 4, entries, sizeof(entries)));
        const vireo_uint32 m = 5;
        EXPECT_EQ(0, memcmp(block.data() + 36, &m, 4));
        EXPECT_EQ(0, memcmp(block.data() + 40, "abxyz", 5));

        RowStore loaded(2, {});
        // Row 7 gives this store 16 cells; Load() must replace them all, leaving 4.
        loaded.Put(Text("old contents"), 1, 7);
        EXPECT_EQ(45u, loaded.Load(block.data(), block.size()));
        const std::vector<Val> cells = Cells(loaded);
        ASSERT_EQ(4u, cells.size());
        EXPECT_EQ("ab", Bytes(cells[0]));
        EXPECT_EQ(-1, cells[1].leng);
        EXPECT_EQ(-1, cells[2].leng);
        EXPECT_EQ("xyz", Bytes(cells[3]));
    }

    TEST(RowStoreTest, AlignedColumnAndRewrites)
    {
        RowStore store(2, { 1, 4 });
        store.Put(Text("abc"), 0, 0);
        store.Put(Text("wxyz"), 1, 0);
        std::vector<Val> cells = Cells(store);
        const char* base = static_cast<const char*>(cells[0].data);
        // "abc" ends at 3, and the alignment of 4 moves the next value to 4, with a zero byte
        // between them.
        EXPECT_EQ(4, static_cast<const char*>(cells[1].data) - base);
        EXPECT_EQ('\0', base[3]);

        // Same size or smaller reuses the place; larger is appended.
        store.Put(Text("pq"), 1, 0);
        cells = Cells(store);
        EXPECT_EQ(4, static_cast<const char*>(cells[1].data) - static_cast<const char*>(cells[0].data));
        EXPECT_EQ("pq", Bytes(cells[1]));
        store.Put(Text("sixsix"), 1, 0);
        cells = Cells(store);
        EXPECT_EQ(8, static_cast<const char*>(cells[1].data) - static_cast<const char*>(cells[0].data));
        EXPECT_EQ("sixsix", Bytes(cells[1]));
        // The data is 14 bytes long: "sixsix" starts at 8, and the 4 bytes of its former place
        // still count. To that come two 4-byte lengths and 8 bytes for each of the 2 cells.
        EXPECT_EQ(14u + 8 + 2 * 8, store.SaveSize());

        // NULL keeps the offset; cells skipped over read as NULL.
        store.Put(NULL_VAL, 0, 0);
        store.Put(Text(""), 1, 2);
        cells = Cells(store);
        ASSERT_EQ(6u, cells.size());
        EXPECT_EQ(-1, cells[0].leng);
        EXPECT_EQ(-1, cells[2].leng);
        EXPECT_EQ(-1, cells[3].leng);
        EXPECT_EQ(-1, cells[4].leng);
        EXPECT_EQ(0, cells[5].leng);
    }

    TEST(RowStoreTest, OnlyLeadingAlignmentsAreKept)
    {
        // Columns 1 and 2 have alignment 1: a value in column 0 after them
        // is still aligned, one in column 2 is not.
        RowStore store(3, { 4, 1, 1 });
        store.Put(Text("a"), 1, 0);
        store.Put(Text("b"), 2, 0);
        store.Put(Text("c"), 0, 1);
        const std::vector<Val> cells = Cells(store);
        const char* base = static_cast<const char*>(cells[1].data);
        EXPECT_EQ(1, static_cast<const char*>(cells[2].data) - base);
        // "a" and "b" take up bytes 0 and 1, so "c" moves from 2 to 4.
        EXPECT_EQ(4, static_cast<const char*>(cells[3].data) - base);
    }

    // Each statement runs in a child process, so the store here is not changed by the calls that
    // abort. The patterns are regular expressions, hence the escaped brackets and bars.
    TEST(RowStoreDeathTest, Misuse)
    {
        EXPECT_DEATH(RowStore(0, {}), "colCount > 0");
        EXPECT_DEATH(RowStore(1, { 2, 2 }), "alignCount <= colCount");
        // The mask has bits 1, 2, 4 and 8 set, so those alignments pass, while 1 << 3 = 8 hits
        // none of them.
        EXPECT_DEATH(RowStore(2, { 3 }), "0x116 & \\(1 << aligned\\[i\\]\\)");
        RowStore store(2, {});
        EXPECT_DEATH(store.Put(Text("a"), 2, 0), "col < _colCount");
        const Val noData = { 3, nullptr };
        EXPECT_DEATH(store.Put(noData, 0, 0), "val.leng <= 0 \\|\\| val.data");
        store.Put(Text("abc"), 0, 0);
        std::vector<unsigned char> block(store.SaveSize());
        store.Save(block.data());
        // The block has 4 + 2 * 8 + 4 + 3 = 27 bytes; with 26 given, the last data byte lies
        // beyond the end.
        EXPECT_DEATH(store.Load(block.data(), block.size() - 1), "inp <= inp_ \\+ len_");
    }
}
