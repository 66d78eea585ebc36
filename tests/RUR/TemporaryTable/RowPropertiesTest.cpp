// The row layout: column widths, cell offsets, block sizing, the raw cell
// format and the check of a stored row.

#include <stdexcept>

#include "../ErrorExpectations.h"
#include "RUR/IColumn.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "TemporaryTableTestHelpers.h"

using namespace TemporaryTableTest;
using RURTestHelpers::ExpectError;

namespace
{
    // Checks how a row is laid out in memory and what its cells accept, from the width of a single
    // column up to a whole block. Test columns are built from type specs, a layout is computed
    // from them, and its offsets, widths and sizes are compared with figures worked out by hand.
    // The later tests use such a layout on a plain byte buffer: they write cells, read them back
    // whole and in parts, and have the buffer validated. The layout is handed the row to work on
    // with each call, so the buffer has to be as large as its maximum row size.
    TEST(RowPropertiesTest, ColumnWidthsFollowTheTypeRules)
    {
        Types types;
        const struct
        {
            const char* name;
            ColumnSpec spec;
            vireo_uint32 width; // 0: the type's octet length
            bool hasLength;
        } cases[] = {
            { "CHAR(7)", Col(SQL_CHAR, 7), 7, true },
            { "VARCHAR(10)", Col(SQL_VARCHAR, 10), 10, true },
            { "WVARCHAR of 20 bytes", Col(SQL_WVARCHAR, 20), 20, true },
            { "VARBINARY(5)", Col(SQL_VARBINARY, 5), 5, true },
            { "LONGVARCHAR", Col(SQL_LONGVARCHAR, 1000000), LONG_DATA_WIDTH, true },
            { "LONGVARBINARY", Col(SQL_LONGVARBINARY, 3000000000u), LONG_DATA_WIDTH, true },
            { "WLONGVARCHAR", Col(SQL_WLONGVARCHAR), LONG_DATA_WIDTH, true },
            { "INTERVAL DAY", Col(SQL_INTERVAL_DAY), 8, false },
            { "INTERVAL DAY TO HOUR", Col(SQL_INTERVAL_DAY_TO_HOUR), 12, false },
            { "INTERVAL DAY TO MINUTE", Col(SQL_INTERVAL_DAY_TO_MINUTE), 16, false },
            { "INTERVAL DAY TO SECOND", Col(SQL_INTERVAL_DAY_TO_SECOND), 24, false },
            { "INTERVAL HOUR", Col(SQL_INTERVAL_HOUR), 8, false },
            { "INTERVAL HOUR TO MINUTE", Col(SQL_INTERVAL_HOUR_TO_MINUTE), 12, false },
            { "INTERVAL HOUR TO SECOND", Col(SQL_INTERVAL_HOUR_TO_SECOND), 20, false },
            { "INTERVAL MINUTE", Col(SQL_INTERVAL_MINUTE), 8, false },
            { "INTERVAL MINUTE TO SECOND", Col(SQL_INTERVAL_MINUTE_TO_SECOND), 16, false },
            { "INTERVAL MONTH", Col(SQL_INTERVAL_MONTH), 8, false },
            { "INTERVAL SECOND", Col(SQL_INTERVAL_SECOND), 12, false },
            { "INTERVAL YEAR", Col(SQL_INTERVAL_YEAR), 8, false },
            { "INTERVAL YEAR TO MONTH", Col(SQL_INTERVAL_YEAR_TO_MONTH), 12, false },
            { "BIGINT", Col(SQL_BIGINT), 8, false },
            { "unsigned BIGINT", Col(SQL_BIGINT, 0, "c", true), 8, false },
            { "NUMERIC", Col(SQL_NUMERIC), 68, false },
            { "DECIMAL", Col(SQL_DECIMAL), 68, false },
            { "GUID", Col(SQL_GUID), 20, false },
            { "TIME", Col(SQL_TIME), 12, false },
            { "TYPE_TIME", Col(SQL_TYPE_TIME), 12, false },
            { "INTEGER", Col(SQL_INTEGER), 0, false },
            { "DOUBLE", Col(SQL_DOUBLE), 0, false },
            { "TYPE_DATE", Col(SQL_TYPE_DATE), 0, false },
            { "BIT", Col(SQL_BIT), 0, false },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            std::unique_ptr<IColumn> column(types.Column(test.spec));
            // A type listed with width 0 takes the octet length that its own metadata reports; the
            // others must match the fixed figure, such as 68 for NUMERIC.
            const vireo_uint32 width = test.width ? test.width
                                                  : static_cast<vireo_uint32>(column->GetMetadata()->GetOctetLength());
            EXPECT_EQ(width, RowProperties::GetMaxColumnWidth(column.get(), LONG_DATA_WIDTH));
            // A raw cell: indicator word, length word when it has one, value.
            auto columns = types.Columns({ test.spec });
            const RowProperties raw(columns.get(), nullptr, LONG_DATA_WIDTH, false);
            // CHAR(7) gives 7 + 4 + 4 = 15 bytes, and INTERVAL DAY, which has no length word, 8 +
            // 4 = 12.
            EXPECT_EQ(width + 4 + (test.hasLength ? 4 : 0), raw.m_colProperties[0].m_width);
            EXPECT_EQ(test.hasLength, raw.m_colProperties[0].m_hasLength);
            // A cell may end off a word boundary, a row may not. The 15 bytes of CHAR(7) need a
            // row of at least 16, so that the indicator of a row stored right behind it is aligned
            // again.
            EXPECT_EQ(0u, raw.m_maxRowSize % 4);
        }
        // A text type whose octet length follows from its length has room
        // for as many characters of its encoding's widest; one that states
        // its octet length (as those above) keeps to it.
        for (const vireo_int16 type : { SQL_VARCHAR, SQL_WVARCHAR })
        {
            SCOPED_TRACE(type);
            std::unique_ptr<SqlTypeMetadata> derived(types.Metadata(Col(type)));
            derived->SetLength(5);
            // Guards the case under test: with a stored octet length the width would come from
            // that figure, and the 20 below would say nothing about deriving it.
            ASSERT_FALSE(derived->IsOctetLengthStored());
            RURResultSetColumns columns(true);
            AutoPtr<RURColumnMetadata> names(new RURColumnMetadata(SharedPtr<ICollation>()));
            // The metadata is handed over to the new column here and derived is empty afterwards,
            // so nothing below may use it.
            columns.AddColumn(
                AutoPtr<IColumn>(new RURResultSetColumn(AutoPtr<SqlTypeMetadata>(derived.release()), names)));
            // 5 characters of at most 4 bytes each make 20, for the narrow type as for the wide
            // one.
            EXPECT_EQ(20u, RowProperties::GetMaxColumnWidth(columns.GetColumn(0), LONG_DATA_WIDTH));
        }
        // 2^32 is the first length that a 32-bit width cannot hold. Cut to 32 bits it would become
        // 0, so it has to be refused and not narrowed.
        std::unique_ptr<IColumn> huge(types.Column(Col(SQL_VARBINARY, 0x100000000ull)));
        try
        {
            // The plain try lets the message be compared as well as the type. An exception not
            // derived from std::runtime_error goes past the catch and makes the test fail.
            RowProperties::GetMaxColumnWidth(huge.get(), LONG_DATA_WIDTH);
            ADD_FAILURE() << "an octet length of 2^32 was accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ("RowProperties::GetMaxColumnWidth(): Columns with an octet length greater than 2^32 - 1 are "
                         "not supported.",
                         e.what());
        }
        // The constructor applies the same limit to its columns. The first one here is fine and
        // the second too wide, and a compressed layout refuses it too.
        auto hugeColumns = types.Columns({ Col(SQL_INTEGER), Col(SQL_VARBINARY, 0x100000000ull) });
        EXPECT_THROW(RowProperties(hugeColumns.get(), nullptr, LONG_DATA_WIDTH, true), std::runtime_error);
    }

    // The figures follow from one raw row: 18 bytes for the VARCHAR(10) cell, 2 of padding and 8
    // for the INTEGER cell make 28. A block holds as many whole rows as fit, 10000 / 28 = 357, and
    // is cut to 357 * 28 = 9996 bytes. A block size below one row is raised to hold one. A
    // compressed row counts 10 + 4 = 14 bytes of bare values; such a block has no fixed number of
    // rows, hence the 0, and keeps the size asked for.
    TEST(RowPropertiesTest, RowsAndBlocksAreSizedByTheLayout)
    {
        Types types;
        auto columns = types.Columns({ Col(SQL_VARCHAR, 10), Col(SQL_INTEGER) });
        // The table and the layouts below take this column as a bare pointer, so it is declared
        // out here to outlive them.
        std::unique_ptr<IColumn> bookmark(types.Column(Col(SQL_BINARY, 8, "bookmark")));
        const struct
        {
            vireo_uint64 blockSize;
            bool compressed;
            const IColumn* appended;
            vireo_uint64 rowSize;
            vireo_uint32 rowsPerBlock;
            vireo_uint64 maxBlockSize;
        } cases[] = {
            { 10000, false, nullptr, 28, 357, 9996 },
            { 10, false, nullptr, 28, 1, 28 },
            { 28, false, nullptr, 28, 1, 28 },
            { 10000, true, nullptr, 14, 0, 10000 },
            // The bookmark column: 4 + 4 + 8 more bytes a raw row.
            { 10000, false, bookmark.get(), 44, 227, 9988 },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.blockSize);
            const RowBlockProperties layout(columns.get(), test.appended, LONG_DATA_WIDTH, test.blockSize, test.compressed);
            EXPECT_EQ(test.rowSize, layout.m_maxRowSize);
            // With the bookmark a row takes 28 + 16 = 44 bytes, so 10000 / 44 gives 227 rows and
            // 227 * 44 = 9988 bytes.
            EXPECT_EQ(test.rowsPerBlock, layout.m_rowsPerBlock);
            EXPECT_EQ(test.maxBlockSize, layout.m_maxBlockSize);
            // A block costs its row area plus the RowBlock object, so memory budgets have to be
            // reckoned with this figure and not with the block size.
            EXPECT_EQ(test.maxBlockSize + sizeof(RowBlock), layout.m_blockMemorySize);
            EXPECT_EQ(test.appended ? 3 : 2, layout.m_columnCount);
            // The appended column takes the index after the last result column, 2 here; -1 stands
            // for no such column.
            EXPECT_EQ(test.appended ? 2 : -1, layout.m_appendedColumnIndex);
            // Offsets are checked for raw rows. The first cell ends at 4 + 4 + 10 = 18, and the
            // next one starts at the following multiple of 4, which is 20.
            if (!test.compressed)
            {
                EXPECT_EQ(0u, layout.m_colProperties[0].m_offset);
                EXPECT_EQ(18u, layout.m_colProperties[0].m_width);
                EXPECT_EQ(20u, layout.m_colProperties[1].m_offset);
                EXPECT_EQ(8u, layout.m_colProperties[1].m_width);
            }
            // A copy has its own column descriptions and the same layout.
            const RowBlockProperties copy(layout);
            // Different pointers mean that neither object depends on the other's columns. The name
            // check further down shows that the copied descriptions still carry their column,
            // table and schema names.
            EXPECT_NE(layout.GetColumns(), copy.GetColumns());
            EXPECT_EQ(layout.m_colProperties.size(), copy.m_colProperties.size());
            EXPECT_EQ(layout.m_maxBlockSize, copy.m_maxBlockSize);
            EXPECT_EQ(layout.GetQualifiedColumnName(0).GetAsAnsiString(ENC_UTF8),
                      copy.GetQualifiedColumnName(0).GetAsAnsiString(ENC_UTF8));
        }
    }

    // The parts run catalog, schema, table, column. A missing catalog is dropped together with its
    // dot, but a missing schema behind a catalog leaves its place empty, so that the catalog
    // cannot be taken for a schema. A quote inside a part is doubled, which keeps it from ending
    // the part early.
    TEST(RowPropertiesTest, QualifiedNamesQuoteEachPart)
    {
        Types types;
        const struct
        {
            ColumnSpec spec;
            const char* name;
        } cases[] = {
            { ColumnSpec{ SQL_INTEGER, false, 0, "c", "t", "s", nullptr }, "\"s\".\"t\".\"c\"" },
            { ColumnSpec{ SQL_INTEGER, false, 0, "c", "t", nullptr, "cat" }, "\"cat\"..\"t\".\"c\"" },
            { ColumnSpec{ SQL_INTEGER, false, 0, "say \"hi\"", "t", "s", "cat" }, "\"cat\".\"s\".\"t\".\"say \"\"hi\"\"\"" },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            auto columns = types.Columns({ test.spec });
            const RowProperties layout(columns.get(), nullptr, LONG_DATA_WIDTH, false);
            EXPECT_EQ(test.name, layout.GetQualifiedColumnName(0).GetAsAnsiString(ENC_UTF8));
        }
    }

    // Takes one two-column row through a sequence in which steps build on earlier ones: the
    // partial reads use the ten digits written first, the overflow check expects them to be still
    // there, and the NULL and the attached value come last because they replace them.
    TEST(RowPropertiesTest, RawCellsWriteReadAndRefuse)
    {
        Types types;
        auto columns = types.Columns({ Col(SQL_VARCHAR, 10, "v"), Col(SQL_INTEGER, 0, "i") });
        const RowBlockProperties layout(columns.get(), nullptr, LONG_DATA_WIDTH, 1000, false);
        // Filled with 0xEE and not with zeros, so that an indicator or length word that WriteData
        // left unset would show up as nonsense and not pass for a plausible 0.
        std::vector<unsigned char> row(static_cast<size_t>(layout.m_maxRowSize), 0xEE);
        auto text = types.MakeValue(Col(SQL_VARCHAR, 100));
        auto number = types.MakeValue(Col(SQL_INTEGER));

        layout.WriteData(row.data(), 0, "0123456789", 10);
        const vireo_int32 seven = 7;
        layout.WriteData(row.data(), 1, &seven, 4);
        // False means that nothing of the cell is left to read; reads that stop short, as some in
        // the loop below, return true.
        EXPECT_FALSE(layout.RetrieveData(row.data(), 0, text.Get(), 0, ALL));
        EXPECT_EQ("0123456789", text.Bytes());
        EXPECT_FALSE(layout.RetrieveData(row.data(), 1, number.Get(), 0, ALL));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&seven), 4), number.Bytes());
        layout.Validate(row.data());

        // Parts of a cell with a length; a cell without one comes whole.
        const struct
        {
            vireo_int32 offset;
            vireo_int32 maxSize;
            const char* bytes;
            bool more;
        } reads[] = { { 0, 4, "0123", true }, { 4, 3, "456", true }, { 4, 6, "456789", false },
                      { 4, ALL, "456789", false }, { 10, ALL, "", false } };
        // Offset 4 with size 3 stops at byte 7 of 10 and reports more; with size 6 it ends exactly
        // at byte 10 and does not. An offset equal to the length is still valid and gives an empty
        // value, while 11, one further, is refused after the loop.
        for (const auto& read : reads)
        {
            SCOPED_TRACE(read.offset);
            EXPECT_EQ(read.more, layout.RetrieveData(row.data(), 0, text.Get(), read.offset, read.maxSize));
            EXPECT_EQ(read.bytes, text.Bytes());
        }
        // The limit of 2 has no effect and all 4 bytes arrive, so false is right: nothing is left
        // to fetch.
        EXPECT_FALSE(layout.RetrieveData(row.data(), 1, number.Get(), 0, 2));
        EXPECT_EQ(4u, number->GetLength());
        ExpectError([&] { layout.RetrieveData(row.data(), 0, text.Get(), 11, ALL); },
                    { "HY000", SUPPORT_ERROR, "InvalidArgument", { "RowProperties.cpp", "*" } });

        // Too long a value: the indicator says present, the bytes stay.
        ExpectError([&] { layout.WriteData(row.data(), 0, "0123456789X", 11); },
                    { "HY000", RUR_ERROR, "TempTableCellOverflow", { "\"s\".\"t\".\"v\"", "10", "11" } });
        // Ten bytes come back and not eleven, so the refused write has left the old length word in
        // place along with the text.
        EXPECT_FALSE(layout.RetrieveData(row.data(), 0, text.Get(), 0, ALL));
        EXPECT_EQ("0123456789", text.Bytes());
        // Columns count from 0, so 2 is the first index past this layout.
        ExpectError([&] { layout.WriteData(row.data(), 2, "x", 1); },
                    { "HY000", RUR_ERROR, "SwapInvalidColumnNum", {} });

        // The null pointer is what makes the cell NULL, not the size of 0: AppendRows passes a
        // null pointer with a nonzero size to the same effect.
        layout.WriteData(row.data(), 0, nullptr, 0);
        // Cleared by hand, so that the NULL seen below must come from this read and not from an
        // earlier state of the value.
        text->SetNull(false);
        EXPECT_FALSE(layout.RetrieveData(row.data(), 0, text.Get(), 0, ALL));
        EXPECT_TRUE(text->IsNull());

        // An attached value points into the row.
        auto attached = types.MakeValue(Col(SQL_VARCHAR, 100), ZUZ_BUFFER_ATTACHED);
        layout.WriteData(row.data(), 0, "abcdef", 6);
        // Of 6 bytes, 3 from offset 2 leave the last one unread, hence true.
        EXPECT_TRUE(layout.RetrieveData(row.data(), 0, attached.Get(), 2, 3));
        // The text starts behind the indicator and length words, 4 + 4 = 8, and the offset of the
        // read adds 2. Such a value is good only while the row's memory stays in place and
        // unchanged.
        EXPECT_EQ(row.data() + 8 + 2, attached->GetBuffer());
        EXPECT_EQ(3u, attached->GetLength());
    }

    // Each case starts from an all-zero row and changes one field, so a refusal can be put down to
    // that field. Both sides of each limit are tried: an indicator of 1 passes and 2 does not, and
    // VARCHAR(10) takes a length of 10 but not 11.
    TEST(RowPropertiesTest, StoredRowsAreChecked)
    {
        Types types;
        auto columns = types.Columns({ Col(SQL_INTEGER), Col(SQL_VARCHAR, 10) });
        const RowBlockProperties layout(columns.get(), nullptr, LONG_DATA_WIDTH, 1000, false);
        // The INTEGER cell before it takes 4 + 4 = 8 bytes, and the cell's own indicator word
        // another 4.
        const vireo_uint32 VARCHAR_LENGTH_AT = 8 + 4;
        const struct
        {
            const char* name;
            size_t at;
            vireo_uint32 value;
            bool valid;
        } cases[] = { { "indicator 2", 0, 2, false },   { "indicator 1", 0, 1, true },
                      { "length 11", VARCHAR_LENGTH_AT, 11, false }, { "length 10", VARCHAR_LENGTH_AT, 10, true } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            std::vector<unsigned char> row(static_cast<size_t>(layout.m_maxRowSize), 0);
            // Offset 0 is the INTEGER's indicator, of which one byte is set; the length word is
            // overwritten with all of its 4 bytes.
            memcpy(&row[test.at], &test.value, (0 == test.at) ? 1 : 4);
            if (test.valid)
            {
                EXPECT_NO_THROW(layout.Validate(row.data()));
            }
            else
            {
                ExpectError([&] { layout.Validate(row.data()); },
                            { "HY000", RUR_ERROR, "InvalidTemporaryTableData", {} });
            }
        }
    }
}
