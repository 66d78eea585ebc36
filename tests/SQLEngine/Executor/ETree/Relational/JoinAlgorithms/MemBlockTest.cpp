/*
 * Checks the memory block that keeps rows as packed cells: its memory accounting, reads in pieces,
 * updates in place and the byte image it is saved to and loaded from, and with it the dummy block
 * that only counts and the iterator over a range of blocks. An image is a cell count N, N pairs of
 * offset and length, a data size D and D bytes of data. MbImage builds such images by hand, so
 * Save and Load are compared with bytes the block did not produce. The fixture's Cell and ImageOf
 * are how most tests look into a block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummyMemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::DataRequest;
using Vireo::Support::SqlData;

namespace
{
    // Expected failures are matched by the source file that raises them, so these must follow the
    // files if they move.
    const std::string MB_BLOCK_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlock";
    const std::string MB_ITERATOR_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator";

    // An image as the bytes of a buffer of exactly its size, so that a read
    // past it shows under AddressSanitizer.
    struct MbImage
    {
        // Copies the value in the machine's own byte order, as Cell does for its two numbers.
        void U32(vireo_uint32 in_value)
        {
            Append(&in_value, sizeof(in_value));
        }

        void Cell(vireo_int32 in_offset, vireo_int32 in_length)
        {
            Append(&in_offset, sizeof(in_offset));
            Append(&in_length, sizeof(in_length));
        }

        void Text(const std::string& in_text)
        {
            // Only the characters are appended, without a terminating zero, since the image gives
            // the data's length in D.
            Append(in_text.data(), in_text.size());
        }

        void Append(const void* in_bytes, size_t in_size)
        {
            const unsigned char* bytes = static_cast<const unsigned char*>(in_bytes);
            m_bytes.insert(m_bytes.end(), bytes, bytes + in_size);
        }

        std::vector<unsigned char> m_bytes;
    };

    class MemBlockTest : public ::testing::Test
    {
    protected:
        // A value holder of the type: the process's factories, which the
        // engine installs.
        static DataRequest Holder(vireo_int16 in_sqlType)
        {
            DataRequest request(in_sqlType, false);
            return request;
        }

        // Cell (in_row, in_column) read at once: its bytes, or "-" for NULL.
        std::string Cell(const MemBlock& in_block, vireo_uint16 in_column, vireo_uint32 in_row)
        {
            // A false return means nothing is left to read, so this also checks that -1 fetches
            // the whole value. Each call overwrites m_out.
            EXPECT_FALSE(in_block.RetrieveData(in_column, in_row, m_out.GetSqlData(), 0, -1));
            SqlData& data = *m_out.GetSqlData();
            return data.IsNull() ? "-" : std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength());
        }

        std::vector<unsigned char> ImageOf(const MemBlock& in_block)
        {
            std::vector<unsigned char> image(in_block.GetSize());
            // Save must write exactly the number of bytes that GetSize announced, as the buffer
            // has no room for more.
            EXPECT_EQ(image.size(), in_block.Save(image.data()));
            return image;
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        // Has to stay below m_engine: members are constructed in order of declaration, and Holder
        // needs the factories the engine installs.
        DataRequest m_out = Holder(SQL_VARBINARY);
    };

    // A block of 2 columns holding ("ab", NULL).
    void MbFillAbNull(MemBlock& io_block)
    {
        io_block.WriteData("ab", 2);
        // The cast selects the overload for SqlData, where a null pointer stands for NULL; the
        // other overload marks NULL by a length of -1.
        io_block.WriteData(static_cast<SqlData*>(nullptr));
    }
}

TEST_F(MemBlockTest, RoomForARowFollowsTheLimitAndTheMaximumRowSize)
{
    MemBlock block(2, 100);
    // The usage of 40 for an empty block plus the maximum row size of 100.
    EXPECT_EQ(140u, block.GetRequiredMemory());
    EXPECT_EQ(40, block.GetMemUsage());
    // An empty image is just the two 4-byte counts, N and D.
    EXPECT_EQ(8u, block.GetSize());
    EXPECT_FALSE(block.CanAppendRow(false));
    EXPECT_FALSE(block.CanAppendRow(true));
    block.IncreaseMemLimit(139);
    EXPECT_FALSE(block.CanAppendRow(false)) << "one byte less than the requirement";
    EXPECT_TRUE(block.CanAppendRow(true)) << "the image is 8 bytes, less than the usage";
    block.IncreaseMemLimit(1);
    EXPECT_TRUE(block.CanAppendRow(false));
    // Once the limit is given back, even the smaller need of the image is not covered, as at the
    // start.
    block.RecycleMemory();
    EXPECT_FALSE(block.CanAppendRow(true));
}

TEST_F(MemBlockTest, RowsCountCompleteRowsAndRowSizeCountsNullAsMinusOne)
{
    MemBlock block(2, 32);
    // Values fill the rows from left to right, so the column and row of a value follow from the
    // order of the writes alone.
    block.WriteData("12345", 5);
    DataRequest null = Holder(SQL_VARBINARY);
    null.GetSqlData()->SetNull(true);
    block.WriteData(null.GetSqlData());
    DataRequest xyz = Holder(SQL_VARBINARY);
    xyz.GetSqlData()->SetNull(false);
    xyz.GetSqlData()->SetLength(3);
    std::memcpy(xyz.GetSqlData()->GetBuffer(), "xyz", 3);
    block.WriteData(xyz.GetSqlData());
    EXPECT_EQ(1u, block.GetNumRows()) << "3 values in 2 columns";
    EXPECT_EQ(2u, block.GetNumCols());
    // The sum of the stored lengths: 5 for the text and -1 for the NULL.
    EXPECT_EQ(4, block.GetRowSize(0));
    EXPECT_EQ("12345", Cell(block, 0, 0));
    EXPECT_EQ("-", Cell(block, 1, 0));
    EXPECT_EQ("xyz", Cell(block, 0, 1));
    // Two counts, three cells of 8 bytes and 5 + 3 bytes of data; the NULL takes a cell but no
    // data.
    EXPECT_EQ(8u + 3 * 8 + 8, block.GetSize());
}

TEST_F(MemBlockTest, ValuesAreReadInPiecesAndNullsAtAnyOffset)
{
    MemBlock block(2, 64);
    block.WriteData("0123456789", 10);
    block.WriteData(nullptr, -1);
    SqlData& out = *m_out.GetSqlData();
    // Returns true while part of the value is still unread: 3 of 10 bytes are taken here, and the
    // next read fetches the other 7.
    EXPECT_TRUE(block.RetrieveData(0, 0, &out, 0, 3));
    EXPECT_EQ("012", std::string(static_cast<const char*>(out.GetBuffer()), out.GetLength()));
    EXPECT_FALSE(block.RetrieveData(0, 0, &out, 3, -1));
    EXPECT_EQ("3456789", std::string(static_cast<const char*>(out.GetBuffer()), out.GetLength()));
    EXPECT_FALSE(block.RetrieveData(0, 0, &out, 7, 3)) << "exactly the rest";
    EXPECT_FALSE(out.IsNull());
    for (vireo_int32 offset : { 0, 5, 1000 })
    {
        // Cleared each time, so that the flag seen below was set by this read and not by the one
        // before.
        out.SetNull(false);
        EXPECT_FALSE(block.RetrieveData(1, 0, &out, offset, 2));
        EXPECT_TRUE(out.IsNull());
    }
    // Offset 11 in a value of 10 bytes would leave -1 bytes to read.
    ExpectAssertion([&] { block.RetrieveData(0, 0, &out, 11, -1); }, "readSize >= 0");
}

TEST_F(MemBlockTest, TypedValuesAfterOddLengthsComeBackThroughCopies)
{
    // Packed cells put the integer at an odd offset.
    MemBlock block(2, 16);
    DataRequest number = Holder(SQL_INTEGER);
    number.GetSqlData()->SetNull(false);
    // The four bytes of this value all differ, so a shifted or partial copy would show.
    const vireo_int32 value = -123456789;
    std::memcpy(number.GetSqlData()->GetBuffer(), &value, sizeof(value));
    block.WriteData("a", 1);
    block.WriteData(number.GetSqlData());
    DataRequest out = Holder(SQL_INTEGER);
    EXPECT_FALSE(block.RetrieveData(1, 0, out.GetSqlData(), 0, -1));
    vireo_int32 read = 0;
    std::memcpy(&read, out.GetSqlData()->GetBuffer(), sizeof(read));
    EXPECT_EQ(value, read);
}

TEST_F(MemBlockTest, TheImageOfOneRowIsItsTwentySixBytes)
{
    MemBlock block(2, 16);
    MbFillAbNull(block);
    MbImage expected;
    // The count is of cells and not of rows: 4 + 2 x 8 + 4 + 2 = 26 bytes.
    expected.U32(2);
    expected.Cell(0, 2);
    // A NULL has length -1 and the offset where the data stood when it was written; after "ab"
    // that offset is still 0 in this image only if the store writes it so.
    expected.Cell(0, -1);
    expected.U32(2);
    expected.Text("ab");
    ASSERT_EQ(26u, block.GetSize());
    EXPECT_EQ(expected.m_bytes, ImageOf(block));

    MemBlock loaded(2, 16);
    loaded.Load(expected.m_bytes.data(), 26);
    EXPECT_EQ(1u, loaded.GetNumRows());
    EXPECT_EQ("ab", Cell(loaded, 0, 0));
    EXPECT_EQ("-", Cell(loaded, 1, 0));
    EXPECT_EQ(expected.m_bytes, ImageOf(loaded));
}

// Each image is refused with the block left as it was, and none is read
// beyond its length.
TEST_F(MemBlockTest, ImagesThatDoNotFitTheirLengthAreRefused)
{
    struct Case
    {
        const char* m_name;
        std::function<MbImage()> m_image;
        // The length given to Load, relative to the image's size.
        vireo_int32 m_lengthDelta;
    };
    // Most cases vary one sound image of 17 bytes: N = 1, the cell (0, 1), D = 1 and "x". Each
    // breaks a single rule, so that a check left out of Load lets its own case through.
    const std::vector<Case> cases = {
        { "one byte too many",
          [] {
              MbImage i;
              i.U32(1), i.Cell(0, 1), i.U32(1), i.Text("x"), i.Text("!");
              return i;
          },
          0 },
        { "one byte too few", [] {
              // D promises 2 bytes and the cell uses both, but only one follows.
              MbImage i;
              i.U32(1), i.Cell(0, 2), i.U32(2), i.Text("x");
              return i;
          },
          0 },
        { "length one larger than the image", [] {
              MbImage i;
              i.U32(1), i.Cell(0, 1), i.U32(1), i.Text("x");
              return i;
          },
          1 },
        { "length one smaller than the image", [] {
              MbImage i;
              i.U32(1), i.Cell(0, 1), i.U32(1), i.Text("x");
              return i;
          },
          -1 },
        { "too short for N", [] {
              MbImage i;
              i.Text("\x01\x00");
              return i;
          },
          0 },
        { "N past the length", [] {
              MbImage i;
              i.U32(3), i.Cell(0, 1), i.U32(1), i.Text("x");
              return i;
          },
          0 },
        { "N whose 8N wraps 32 bits", [] {
              // 8 x 0x20000001 is 0x100000008, which is 8 in 32 bits. A wrapped product would look
              // like one cell, and the rest of the image would fit it.
              MbImage i;
              i.U32(0x20000001u), i.Cell(0, 1), i.U32(1), i.Text("x");
              return i;
          },
          0 },
        { "D past the length", [] {
              // The 16 bytes before the data plus 0xFFFFFFF0 give 0 in 32 bits, so a wrapped sum
              // would seem to lie within the length.
              MbImage i;
              i.U32(1), i.Cell(0, 1), i.U32(0xFFFFFFF0u), i.Text("x");
              return i;
          },
          0 },
        { "a cell beyond D", [] {
              // The second cell ends at 1 + 2 = 3, past the 2 bytes of data.
              MbImage i;
              i.U32(2), i.Cell(0, 1), i.Cell(1, 2), i.U32(2), i.Text("xy");
              return i;
          },
          0 },
        { "a cell whose end wraps 32 bits", [] {
              // The sum is 0xFFFFFFFE, which is -2 as a signed 32-bit number and would pass a
              // signed comparison with D = 2.
              MbImage i;
              i.U32(1), i.Cell(0x7FFFFFFF, 0x7FFFFFFF), i.U32(2), i.Text("xy");
              return i;
          },
          0 },
        { "a negative offset", [] {
              // The cell ends at -1 + 1 = 0, within D, so checking the end alone would accept it.
              MbImage i;
              i.U32(1), i.Cell(-1, 1), i.U32(2), i.Text("xy");
              return i;
          },
          0 },
        { "a length below NULL", [] {
              // Only -1 means NULL; any lower length has to be refused and not taken for a NULL.
              MbImage i;
              i.U32(1), i.Cell(0, -2), i.U32(2), i.Text("xy");
              return i;
          },
          0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        MemBlock block(2, 16);
        MbFillAbNull(block);
        const std::vector<unsigned char> before = ImageOf(block);
        const MbImage image = c.m_image();
        // A heap copy of exactly the length given: nothing more is readable.
        const size_t length = static_cast<size_t>(static_cast<vireo_int64>(image.m_bytes.size()) + c.m_lengthDelta);
        // Copies no more than the image has; the resize then pads a length beyond it with zeros,
        // so 18 bytes are given for the 17-byte image when the delta is 1.
        std::vector<unsigned char> bytes(image.m_bytes.begin(),
                                         image.m_bytes.begin() + std::min(length, image.m_bytes.size()));
        bytes.resize(length, 0);
        std::unique_ptr<unsigned char[]> exact(new unsigned char[length]);
        std::memcpy(exact.get(), bytes.data(), length);
        ExpectInvalidOperationAt([&] { block.Load(exact.get(), static_cast<vireo_uint32>(length)); }, "Load",
                                 MB_BLOCK_FILE);
        // Load has to check the whole image before it changes the block, or a refused image would
        // leave some of its cells behind.
        EXPECT_EQ(before, ImageOf(block));
        EXPECT_EQ("ab", Cell(block, 0, 0));
    }
}

TEST_F(MemBlockTest, SoundImagesWithEmptyAndNullCellsLoad)
{
    MemBlock source(3, 64);
    source.WriteData("", 0);
    source.WriteData(nullptr, -1);
    source.WriteData("tail", 4);
    const std::vector<unsigned char> image = ImageOf(source);
    MemBlock loaded(3, 64);
    // Loading must replace this value: the images compared below would differ if it stayed in
    // front of the loaded cells.
    loaded.WriteData("old", 3);
    loaded.Load(image.data(), static_cast<vireo_uint32>(image.size()));
    EXPECT_EQ(image, ImageOf(loaded));
    // An empty text has length 0 and must not come back as NULL, whose length is -1.
    EXPECT_EQ("", Cell(loaded, 0, 0));
    EXPECT_EQ("-", Cell(loaded, 1, 0));
    EXPECT_EQ("tail", Cell(loaded, 2, 0));
}

TEST_F(MemBlockTest, ReserveTakesTheLimitAndCapsTheCells)
{
    MemBlock block(2, 16);
    block.IncreaseMemLimit(480);
    block.Reserve(5);
    // The whole limit of 480 is reserved for data, and 5 rows of 2 columns add 10 cells of 8 bytes
    // to the base of 40, which makes 600.
    EXPECT_EQ(480 + 10 * 8 + 40, block.GetMemUsage());
    EXPECT_THROW(
        {
            try
            {
                // Two columns make this 0x20000000 cells, or 2^32 bytes at 8 each. The inner catch
                // checks the message and rethrows, so that EXPECT_THROW still sees the type.
                block.Reserve(0x10000000u);
            }
            catch (const std::length_error& e)
            {
                EXPECT_STREQ("vector::reserve", e.what());
                throw;
            }
        },
        std::length_error);
    EXPECT_EQ(600, block.GetMemUsage()) << "the cells are unchanged";

    // The limit becomes 480 + 520 = 1000. ReduceMemoryUsage lowers it to the usage and returns the
    // difference.
    block.IncreaseMemLimit(520);
    EXPECT_EQ(400, block.ReduceMemoryUsage()) << "from 1000 to the usage of 600";
    EXPECT_EQ(0, block.ReduceMemoryUsage()) << "the limit is the usage";
}

TEST_F(MemBlockTest, ClearKeepsCapacityResetReleasesItAndBothKeepTheLimit)
{
    MemBlock block(1, 8);
    block.IncreaseMemLimit(1000);
    for (int i = 0; i < 20; ++i)
    {
        block.WriteData("12345678", 8);
    }
    const vireo_int64 used = block.GetMemUsage();
    // A lower bound only, 360 bytes, since growing arrays may reserve more than the values fill.
    EXPECT_LE(40 + 20 * 8 + 20 * 8, used);
    block.Clear();
    EXPECT_EQ(0u, block.GetNumRows());
    EXPECT_EQ(8u, block.GetSize());
    EXPECT_EQ(used, block.GetMemUsage());
    block.Reset();
    EXPECT_EQ(0u, block.GetNumRows());
    EXPECT_EQ(40, block.GetMemUsage());
    EXPECT_EQ(1u, block.GetNumCols());
    // Neither Clear nor Reset touched the limit of 1000, so all but the 40 bytes of the empty
    // block can be given back.
    EXPECT_EQ(1000 - 40, block.ReduceMemoryUsage());
}

TEST_F(MemBlockTest, UpdateColumnRewritesInPlaceAndChecksItsCell)
{
    MemBlock block(2, 16);
    block.WriteData("abcd", 4);
    block.WriteData(nullptr, -1);
    const vireo_uint32 size = block.GetSize();
    // The new value must have the stored length, as the bytes are overwritten where they lie. A
    // NULL can replace a NULL because both lengths are -1.
    block.UpdateColumn("wxyz", 4, 0, 0);
    block.UpdateColumn(nullptr, -1, 1, 0);
    EXPECT_EQ("wxyz", Cell(block, 0, 0));
    EXPECT_EQ("-", Cell(block, 1, 0));
    EXPECT_EQ(size, block.GetSize());
    ExpectAssertion([&] { block.UpdateColumn("abc", 3, 0, 0); },
                      "vireo_int32(m_rowStore->Len(in_row, in_col)) == in_length");
    ExpectAssertion([&] { block.UpdateColumn("abcd", 4, 2, 0); }, "in_col < GetNumCols()");
    ExpectAssertion([&] { block.UpdateColumn("abcd", 4, 0, 1); }, "in_row < GetNumRows()");
}

TEST_F(MemBlockTest, ABlockWithoutColumnsHasNoRowStore)
{
    MemBlock block(0, 0);
    EXPECT_EQ(0u, block.GetNumCols());
    const std::vector<std::function<void()>> uses = {
        [&] { block.WriteData("a", 1); }, [&] { block.GetSize(); },       [&] { block.GetNumRows(); },
        [&] { block.GetMemUsage(); },     [&] { block.Clear(); },         [&] { block.Reset(); },
        [&] { block.Reserve(1); },        [&] { block.GetRequiredMemory(); },
    };
    for (const auto& use : uses)
    {
        // GetNumCols above is the exception: it answers 0 without a row store, while these calls
        // all assert.
        ExpectAssertion(use, "!m_rowStore.IsNull()");
    }
}

TEST_F(MemBlockTest, TheDummyBlockCountsValuesOnly)
{
    DummyMemBlock block(3);
    for (int i = 0; i < 6; ++i)
    {
        if (0 == i % 2)
        {
            block.WriteData(nullptr, -1);
        }
        else
        {
            // Both overloads of WriteData have to count, so the loop alternates between them: 6
            // values in 3 columns make 2 rows.
            block.WriteData(static_cast<SqlData*>(nullptr));
        }
    }
    EXPECT_EQ(2u, block.GetNumRows());
    // A seventh value leaves a row incomplete, and the dummy refuses to give a row count where the
    // real block counts only complete rows.
    block.WriteData(nullptr, -1);
    ExpectInvalidOperationAt([&] { block.GetNumRows(); }, "GetNumRows", MB_BLOCK_FILE);
    ExpectInvalidOperationAt([&] { block.RetrieveData(0, 0, m_out.GetSqlData(), 0, -1); }, "RetrieveData",
                             MB_BLOCK_FILE);
    EXPECT_TRUE(block.CanAppendRow(false));
    EXPECT_TRUE(block.CanAppendRow(true));
    EXPECT_EQ(0u, block.GetRequiredMemory());
    EXPECT_EQ(0, block.GetMemUsage());
    EXPECT_EQ(0u, block.GetNumCols());
    block.IncreaseMemLimit(70);
    EXPECT_EQ(70, block.ReduceMemoryUsage()) << "the limit becomes 0";
    block.Clear();
    EXPECT_EQ(0u, block.GetNumRows());
    // One value alone would make GetNumRows throw, so the 0 after Reset shows that the count
    // itself was dropped.
    block.WriteData(nullptr, -1);
    block.Reset();
    EXPECT_EQ(0u, block.GetNumRows());
}

TEST_F(MemBlockTest, TheIteratorWalksARangeAndRefusesAnEndBeforeItsBegin)
{
    MemBlock first(1, 1);
    MemBlock second(1, 1);
    MemBlock third(1, 1);
    const std::vector<MemBlock*> blocks = { &first, &second, &third };
    // The range is half open: it starts at the second block and stops before the end iterator, and
    // equal iterators give an empty walk.
    MemBlockIterator walk(blocks.begin() + 1, blocks.end());
    std::vector<MemBlock*> seen;
    while (walk.HasNext())
    {
        seen.push_back(walk.Next());
    }
    EXPECT_EQ((std::vector<MemBlock*>{ &second, &third }), seen);
    EXPECT_FALSE(MemBlockIterator(blocks.begin(), blocks.begin()).HasNext());
    // The order of the two iterators is checked on construction, before any call to HasNext or
    // Next.
    ExpectInvalidArgumentAt([&] { MemBlockIterator(blocks.begin() + 2, blocks.begin() + 1); }, MB_ITERATOR_FILE);
}
