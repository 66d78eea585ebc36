// Row blocks, raw and compressed: how many rows they take, their cells and
// images, and the refusal of a damaged image.

#include "../ErrorExpectations.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "Slick/enslick.h"
#include "TemporaryTableTestHelpers.h"

using namespace TemporaryTableTest;
using RURTestHelpers::AssertionText;
using RURTestHelpers::ExpectError;

namespace
{
    class RowBlockTest : public ::testing::Test
    {
    protected:
        RowBlockTest() : m_columns(m_types.Columns({ Col(SQL_VARCHAR, 96), Col(SQL_INTEGER) }))
        {
        }

        RowBlockProperties Layout(vireo_uint64 in_blockSize, bool in_compressed)
        {
            return RowBlockProperties(m_columns.get(), nullptr, LONG_DATA_WIDTH, in_blockSize, in_compressed);
        }

        // Appends rows of (text, number) with every third text NULL.
        void Fill(RowBlock& io_block, int in_rows, int in_first = 0)
        {
            for (int r = in_first; r < in_first + in_rows; ++r)
            {
                ASSERT_TRUE(io_block.AppendRow()) << r;
                const std::string text = "row " + std::to_string(r);
                io_block.WriteData(0, (0 == r % 3) ? nullptr : text.data(), static_cast<vireo_uint32>(text.size()));
                io_block.WriteData(1, &r, 4);
            }
        }

        void ExpectRows(RowBlock& io_block, int in_rows, int in_first = 0)
        {
            auto text = m_types.MakeValue(Col(SQL_VARCHAR, 200));
            auto number = m_types.MakeValue(Col(SQL_INTEGER));
            for (int r = in_first; r < in_first + in_rows; ++r)
            {
                SCOPED_TRACE(r);
                text->SetNull(false);
                EXPECT_FALSE(io_block.RetrieveData(static_cast<vireo_uint64>(r), 0, text.Get(), 0, ALL));
                EXPECT_EQ(0 == r % 3, text->IsNull());
                if (0 != r % 3)
                {
                    EXPECT_EQ("row " + std::to_string(r), text.Bytes());
                }
                io_block.RetrieveData(static_cast<vireo_uint64>(r), 1, number.Get(), 0, ALL);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r), 4), number.Bytes());
            }
        }

        Types m_types;
        std::unique_ptr<RURResultSetColumns> m_columns;
    };

    TEST_F(RowBlockTest, BlocksTakeTheRowsTheirSizeAllows)
    {
        auto narrow = m_types.Columns({ Col(SQL_VARCHAR, 10), Col(SQL_INTEGER) });
        auto wide = m_types.Columns({ Col(SQL_VARCHAR, 70000) });
        const struct
        {
            const char* name;
            const IColumns* columns;
            vireo_uint64 blockSize;
            bool compressed;
            vireo_uint32 rows;
        } cases[] = { { "raw 28-byte rows", narrow.get(), 10000, false, 357 },
                      { "compressed, 100 bytes a row", m_columns.get(), 65536, true, 655 },
                      { "compressed, wider than the block", wide.get(), 65536, true, 1 } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            const RowBlockProperties layout(test.columns, nullptr, LONG_DATA_WIDTH, test.blockSize, test.compressed);
            RowBlock block(layout);
            block.PrepareWrite();
            block.Update(0, 0);
            for (vireo_uint32 r = 0; r < test.rows; ++r)
            {
                ASSERT_TRUE(block.AppendRow()) << r;
            }
            EXPECT_FALSE(block.AppendRow());
            EXPECT_FALSE(block.AppendRow());
            EXPECT_EQ(test.rows, block.m_numRows);
        }
    }

    TEST_F(RowBlockTest, RawAndCompressedBlocksReadBackTheirRows)
    {
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            const RowBlockProperties layout = Layout(65536, compressed);
            RowBlock block(layout);
            block.PrepareWrite();
            block.Update(100, 0);
            Fill(block, 50, 100);
            block.Serialize();
            vireo_int64 length = -1;
            const unsigned char* image = block.GetBuffer(length);
            EXPECT_NE(nullptr, image);
            EXPECT_EQ(compressed ? static_cast<vireo_int64>(length) : static_cast<vireo_int64>(layout.m_maxBlockSize),
                      length);
            if (compressed)
            {
                // The encoder leaves with the next block.
                RowBlock next(layout);
                next.TransferSlick(block);
                EXPECT_FALSE(block.IsWritable());
                EXPECT_TRUE(next.IsWritable());
            }
            block.PrepareRead();
            EXPECT_TRUE(block.IsReadable());
            EXPECT_TRUE(block.HasRow(100));
            EXPECT_FALSE(block.HasRow(150));
            ExpectRows(block, 50, 100);
            auto text = m_types.MakeValue(Col(SQL_VARCHAR, 200));
            ExpectError([&] { block.RetrieveData(150, 0, text.Get(), 0, ALL); },
                        { "HY000", SUPPORT_ERROR, "InvalidArgument", { "RowBlock.cpp", "*" } });
            ExpectError([&] { block.RetrieveData(100, 2, text.Get(), 0, ALL); },
                        { "HY000", RUR_ERROR, "SwapInvalidColumnNum", {} });
        }
    }

    TEST_F(RowBlockTest, ACompressedColumnNotWrittenReadsNull)
    {
        const RowBlockProperties layout = Layout(65536, true);
        RowBlock block(layout);
        block.PrepareWrite();
        block.Update(0, 0);
        for (int r = 0; r < 3; ++r)
        {
            block.AppendRow();
            block.WriteData(0, "x", 1);
        }
        block.Serialize();
        block.PrepareRead();
        auto number = m_types.MakeValue(Col(SQL_INTEGER));
        for (vireo_uint64 r = 0; r < 3; ++r)
        {
            number->SetNull(false);
            block.RetrieveData(r, 1, number.Get(), 0, ALL);
            EXPECT_TRUE(number->IsNull()) << r;
        }
    }

    // A full block's successor expects as many rows as the block's share of
    // the encoder's footprint suggests, averaged with the rows it took; a
    // block that did not fill passes its own estimate on.
    TEST_F(RowBlockTest, TheNextBlockEstimatesItsRowsFromTheLastFullOne)
    {
        const RowBlockProperties layout = Layout(65536, true);
        for (bool full : { true, false })
        {
            SCOPED_TRACE(full);
            RowBlock first(layout);
            first.PrepareWrite();
            first.Update(0, 0);
            EXPECT_EQ(655u, first.m_writableRows);
            Fill(first, full ? 655 : 10);
            first.Serialize();
            const double memory = static_cast<double>(first.GetEncoderMemory());
            RowBlock cache(layout);
            cache.TransferSlick(first);
            EXPECT_FALSE(first.HoldsEncoder());
            const vireo_uint32 expected =
                full ? static_cast<vireo_uint32>(((65536.0 / memory) * 655 + 655) * 0.5) : 655u;
            EXPECT_EQ(expected, cache.m_writableRows);
            RowBlock next(layout);
            next.TransferSlick(cache);
            EXPECT_EQ(expected, next.m_writableRows);
            next.PrepareWrite();
            EXPECT_EQ(expected, next.m_writableRows);
        }
    }

    TEST_F(RowBlockTest, ImagesOutOfStepWithTheirBlockAreRefused)
    {
        const RowBlockProperties layout = Layout(65536, true);
        RowBlock source(layout);
        source.PrepareWrite();
        source.Update(0, 0);
        Fill(source, 3);
        source.Serialize();
        vireo_int64 length = -1;
        const unsigned char* image = source.GetBuffer(length);
        const std::vector<unsigned char> saved(image, image + length);
        const struct
        {
            const char* name;
            vireo_uint32 rows;
            size_t flip;
        } cases[] = { { "row count differs", 2, 0 }, { "damaged chunk", 3, 2 } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            RowBlock copy(layout);
            vireo_int64 size = static_cast<vireo_int64>(saved.size());
            unsigned char* buffer = copy.GetBuffer(size);
            memcpy(buffer, saved.data(), saved.size());
            buffer[test.flip] = static_cast<unsigned char>(buffer[test.flip] ^ (test.flip ? 0xFF : 0));
            copy.Update(0, test.rows);
            ExpectError([&] { copy.PrepareRead(); }, { "HY000", RUR_ERROR, "InvalidTemporaryTableData", {} });
            EXPECT_FALSE(copy.IsReadable());
        }
        RowBlock empty(layout);
        ExpectError([&] { empty.PrepareRead(); },
                    { "HY000", SUPPORT_ERROR, "InvalidOperation", { "RowBlock::PrepareRead", "RowBlock.cpp", "*" } });
        ExpectError([&] { empty.Serialize(); },
                    { "HY000", SUPPORT_ERROR, "InvalidOperation", { "DataSource::Serialize()", "RowBlock.cpp", "*" } });
    }

    TEST_F(RowBlockTest, RowsCopyFromRawBlocksIntoEither)
    {
        const RowBlockProperties rawLayout = Layout(65536, false);
        RowBlock raw(rawLayout);
        raw.PrepareWrite();
        raw.Update(0, 0);
        Fill(raw, 6);
        raw.PrepareRead();
        for (bool compressed : { false, true })
        {
            SCOPED_TRACE(compressed);
            const RowBlockProperties layout = Layout(65536, compressed);
            RowBlock target(layout);
            target.PrepareWrite();
            target.Update(0, 0);
            for (vireo_uint64 r = 0; r < 6; ++r)
            {
                ASSERT_TRUE(target.AppendRow());
                target.WriteRow(raw, r);
            }
            target.Serialize();
            target.PrepareRead();
            ExpectRows(target, 6);
            if (compressed)
            {
                RowBlock back(rawLayout);
                back.PrepareWrite();
                back.Update(0, 0);
                back.AppendRow();
                EXPECT_NE(std::string::npos, AssertionText([&] { back.WriteRow(target, 0); })
                                                 .find("!in_other.m_properties->m_useCompression"));
            }
        }
    }
}
