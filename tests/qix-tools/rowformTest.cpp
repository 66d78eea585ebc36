/*
 * Checks the packed row format of rowform: its exact bytes, its two readers, its errors and its
 * aborts. A row starts with a width byte and a bitmap of NULL columns, then a table of end offsets
 * beginning at offends_at, then the values. rowform_size predicts the length, rowform_put needs
 * exactly that length in the destination, and rowform_map and rowform_val read the values back in
 * place. Expected bytes are spelled out in a table of layouts, and random rows then cover
 * combinations the table leaves out.
 */
#include "rowform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tools.h"

using namespace Vireo;

namespace
{
    // A value given as text; "<NULL>" stands for SQL NULL.
    const char* const NULL_TEXT = "<NULL>";

    // The result points into in_text and owns nothing, so the string must outlive it; a temporary
    // would leave a dangling pointer. A length of -1 marks NULL, whereas an empty string has
    // length 0 and is a value of its own.
    val_s Value(const std::string& in_text)
    {
        val_s value;
        value.data = const_cast<char*>(in_text.data());
        value.leng = (in_text == NULL_TEXT) ? -1 : static_cast<vireo_int32>(in_text.size());
        return value;
    }

    // Lets the format be freed on every way out of a test, including the early return of a failed
    // ASSERT.
    struct FormatDeleter
    {
        void operator()(rowform_s* in_format) const
        {
            rowform_destroy(in_format);
        }
    };
    typedef std::unique_ptr<rowform_s, FormatDeleter> FormatPtr;

    // A row buffer aligned for every format of these tests.
    struct alignas(16) RowArea
    {
        unsigned char bytes[4096];
    };

    // One row with its expected packing. Offsets take one byte each while the row fits in 255
    // bytes and four bytes otherwise. One column of 250 bytes gives 4 + 1 + 250 = 255, still
    // narrow; with 251 the narrow form would need 256, so the row turns wide and takes 4 + 4 + 251
    // = 259.
    struct LayoutCase
    {
        const char* name;
        std::vector<unsigned char> aligns; // empty: no alignments
        std::vector<std::string> values;
        // May be shorter than the row; just this many bytes are compared.
        std::vector<unsigned char> head; // the row's first bytes
        size_t length;
    };

    std::string Repeat(char in_char, size_t in_count)
    {
        return std::string(in_count, in_char);
    }

    class RowformLayoutTest : public testing::TestWithParam<LayoutCase>
    {
    };

    // Packs the values, checks the bytes, then reads every value back by both
    // readers and the stored length.
    TEST_P(RowformLayoutTest, PacksAndReadsBack)
    {
        const LayoutCase& c = GetParam();
        const unsigned ncols = static_cast<unsigned>(c.values.size());
        FormatPtr format(rowform_create(ncols, c.aligns.empty() ? nullptr : c.aligns.data()));
        ASSERT_TRUE(format);

        std::vector<val_s> values;
        // Taken by reference because Value keeps a pointer into the string; a copy made per
        // iteration would be gone before the row is packed.
        for (const std::string& text : c.values)
        {
            values.push_back(Value(text));
        }
        ASSERT_EQ(c.length, rowform_size(format.get(), values.data()));

        RowArea area;
        // The filler makes two things visible: padding that rowform_put fails to zero, and a write
        // past the end of the row.
        memset(area.bytes, 0xEE, sizeof(area.bytes));
        val_s row = { area.bytes, static_cast<vireo_int32>(c.length) };
        ASSERT_EQ(c.length, rowform_put(format.get(), values.data(), &row));
        EXPECT_EQ(c.head, std::vector<unsigned char>(area.bytes, area.bytes + c.head.size()));
        EXPECT_EQ(0xEE, area.bytes[c.length]) << "wrote past the row";
        // A size of 0 means the caller does not know how many bytes are available, so the length
        // is returned without a bound.
        EXPECT_EQ(c.length, rowform_leng(format.get(), area.bytes, 0));
        EXPECT_EQ(c.length, rowform_leng(format.get(), area.bytes, c.length));

        // For a NULL column rowform_map sets the length to -1 and leaves the data pointer as it
        // was. The 99 proves that the length really was written.
        char untouched = 0;
        std::vector<val_s> mapped(ncols, val_s{ &untouched, 99 });
        EXPECT_EQ(c.length, rowform_map(format.get(), mapped.data(), area.bytes));
        for (unsigned col = 0; col < ncols; ++col)
        {
            const val_s single = rowform_val(format.get(), area.bytes, col);
            if (c.values[col] == NULL_TEXT)
            {
                EXPECT_EQ(-1, mapped[col].leng) << col;
                EXPECT_EQ(&untouched, mapped[col].data) << col;
                EXPECT_EQ(-1, single.leng) << col;
                // Must skip the string construction below, where a length of -1 would turn into a
                // huge size.
                continue;
            }
            const std::string asMapped(static_cast<char*>(mapped[col].data), mapped[col].leng);
            const std::string asSingle(static_cast<char*>(single.data), single.leng);
            EXPECT_EQ(c.values[col], asMapped) << col;
            EXPECT_EQ(c.values[col], asSingle) << col;
        }
    }

    std::vector<unsigned char> Concat(std::vector<unsigned char> in_head, const std::string& in_tail)
    {
        in_head.insert(in_head.end(), in_tail.begin(), in_tail.end());
        return in_head;
    }

    // End offsets count from the row's start and follow storage order. In Aligned184 the table
    // fills bytes 4 to 6 and byte 7 is padding, so the 8-aligned value takes 8 to 16, the
    // 4-aligned one 16 to 20 and "abc" 20 to 23. A NULL column repeats the previous end, as an
    // empty one does, and just the bitmap tells them apart: column 1 sets 0x02 in the first bitmap
    // byte, column 8 sets 0x01 in the second. Wide offsets are stored low byte first, so 259 reads
    // 0x03, 0x01, 0, 0.
    const LayoutCase s_layoutCases[] = {
        { "OneNull", {}, { NULL_TEXT }, { 0x00, 0x01, 0x00, 0x00, 0x05 }, 5 },
        { "Aligned184", { 1, 8, 4 }, { "abc", "ABCDEFGH", "wxyz" },
          Concat({ 0, 0, 0, 0, 16, 20, 23, 0 }, "ABCDEFGHwxyzabc"), 23 },
        { "NullAndEmptyInTheMiddle", {}, { "ab", NULL_TEXT, "", "xyz" },
          Concat({ 0, 0x02, 0, 0, 10, 10, 10, 13 }, "abxyz"), 13 },
        { "LongestNarrowRow", {}, { Repeat('n', 250) }, Concat({ 0, 0, 0, 0, 255 }, "nn"), 255 },
        { "ShortestWideRow", {}, { Repeat('w', 251) },
          Concat({ 1, 0, 0, 0, 0x03, 0x01, 0, 0 }, "ww"), 259 },
        { "WideRowWithNullInSecondBitmapByte", {},
          { "a", "", "", "", "", "", "", "", NULL_TEXT, Repeat('x', 250) },
          Concat({ 1, 0, 0x01, 0, 45, 0, 0, 0, 45, 0, 0, 0 }, ""), 44 + 1 + 250 },
    };

    // The case name becomes part of the test name, so it has to be unique and free of blanks and
    // punctuation.
    INSTANTIATE_TEST_SUITE_P(Layouts, RowformLayoutTest, testing::ValuesIn(s_layoutCases),
                             [](const testing::TestParamInfo<LayoutCase>& in_info) {
                                 return std::string(in_info.param.name);
                             });

    // The width byte and one bit per column are rounded up to a multiple of four: 24 columns need
    // 1 + 3 = 4 bytes, 25 need 1 + 4 = 5 and so 8, 56 need exactly 8, and 57 need 9 and so 12.
    TEST(RowformTest, TableOffsetGrowsWithTheBitmap)
    {
        const struct
        {
            unsigned ncols;
            unsigned offendsAt;
        } cases[] = { { 1, 4 }, { 24, 4 }, { 25, 8 }, { 56, 8 }, { 57, 12 } };
        for (const auto& c : cases)
        {
            FormatPtr format(rowform_create(c.ncols, nullptr));
            ASSERT_TRUE(format);
            EXPECT_EQ(c.offendsAt, format->offends_at) << c.ncols;
            EXPECT_EQ(c.ncols, rowform_cols(format.get()));
            EXPECT_EQ(1u, rowform_aligned(format.get()));
            EXPECT_EQ(nullptr, format->order);
        }
    }

    TEST(RowformTest, OrderSortsByDecreasingAlignment)
    {
        const unsigned char aligns[] = { 1, 8, 4 };
        FormatPtr format(rowform_create(3, aligns));
        ASSERT_TRUE(format);
        EXPECT_EQ(8u, rowform_aligned(format.get()));
        // order maps a storage place to its column, and inverse maps a column to its place. Column
        // 1 with alignment 8 is stored first, so order[0] is 1 and inverse[1] is 0.
        EXPECT_EQ(std::vector<vireo_uint32>({ 1, 2, 0 }),
                  std::vector<vireo_uint32>(format->order, format->order + 3));
        EXPECT_EQ(std::vector<vireo_uint32>({ 2, 0, 1 }),
                  std::vector<vireo_uint32>(format->inverse, format->inverse + 3));

        // When no column needs more than alignment 1 there is nothing to reorder, and both arrays
        // stay null, as they do without alignments.
        const unsigned char ones[] = { 1, 1 };
        FormatPtr unordered(rowform_create(2, ones));
        ASSERT_TRUE(unordered);
        EXPECT_EQ(1u, rowform_aligned(unordered.get()));
        EXPECT_EQ(nullptr, unordered->order);
        EXPECT_EQ(nullptr, unordered->inverse);
    }

    TEST(RowformTest, BadColumnCountOrAlignmentFailsWithEinvalAndATrace)
    {
        const int savedMode = vireo_trace_mode.load();
        // Level 1 lets the error messages through to the captured standard error. The mode is
        // global to the process, so it is put back before the messages are checked.
        vireo_trace_mode.store(1);
        testing::internal::CaptureStderr();

        errno = 0;
        EXPECT_EQ(nullptr, rowform_create(0, nullptr));
        EXPECT_EQ(EINVAL, errno);
        const unsigned char zero[] = { 1, 0 };
        // Cleared before each call, so that EINVAL must come from that call and not from the one
        // before.
        errno = 0;
        EXPECT_EQ(nullptr, rowform_create(2, zero));
        EXPECT_EQ(EINVAL, errno);
        const unsigned char three[] = { 4, 3, 0 };
        errno = 0;
        EXPECT_EQ(nullptr, rowform_create(3, three));
        EXPECT_EQ(EINVAL, errno);

        const std::string trace = testing::internal::GetCapturedStderr();
        vireo_trace_mode.store(savedMode);
        EXPECT_NE(std::string::npos, trace.find("Must have at least 1 column")) << trace;
        EXPECT_NE(std::string::npos, trace.find("0 not a power of two")) << trace;
        EXPECT_NE(std::string::npos, trace.find("3 not a power of two")) << trace;
    }

    // With one column the offset table is the single byte at index 4. Sizes 3 and 4 end before it
    // and give 0, meaning not yet known; 5 bytes are enough to read the length.
    TEST(RowformTest, LengthNeedsTheWholeOffsetTable)
    {
        FormatPtr format(rowform_create(1, nullptr));
        ASSERT_TRUE(format);
        const unsigned char row[] = { 0x00, 0x01, 0x00, 0x00, 0x05 };
        EXPECT_EQ(0u, rowform_leng(format.get(), row, 3));
        EXPECT_EQ(0u, rowform_leng(format.get(), row, 4));
        EXPECT_EQ(5u, rowform_leng(format.get(), row, 5));
        EXPECT_EQ(5u, rowform_leng(format.get(), row, 0));
    }

    // Random formats and values, both offset widths: whatever is put is
    // mapped back unchanged, at the predicted length.
    TEST(RowformTest, RandomRowsRoundTrip)
    {
        // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
        std::mt19937 random(20240605);
        const unsigned char alignChoices[] = { 1, 2, 4, 8, 16 };
        for (int round = 0; round < 2000; ++round)
        {
            const unsigned ncols = 1 + random() % 40;
            std::vector<unsigned char> aligns(ncols);
            for (unsigned char& a : aligns)
            {
                a = alignChoices[random() % 5];
            }
            const bool withAligns = random() % 2;
            FormatPtr format(rowform_create(ncols, withAligns ? aligns.data() : nullptr));
            ASSERT_TRUE(format);

            // About two rounds in three use short values and the rest long ones, so that narrow
            // and wide rows both turn up often.
            const unsigned maxLength = (random() % 3) ? 12 : 120;
            std::vector<std::string> texts(ncols);
            std::vector<val_s> values(ncols);
            for (unsigned c = 0; c < ncols; ++c)
            {
                // Kind 0 makes the column NULL and kind 1 makes it empty, whatever text was
                // generated; the others use the text's full length.
                const unsigned kind = random() % 6;
                texts[c] = std::string(random() % (maxLength + 1), 'a' + (c % 26));
                // texts already has its final size, so the strings do not move and these pointers
                // stay valid.
                values[c].data = &texts[c][0];
                values[c].leng =
                    (0 == kind) ? -1 : ((1 == kind) ? 0 : static_cast<vireo_int32>(texts[c].size()));
            }

            const size_t length = rowform_size(format.get(), values.data());
            RowArea area;
            // The area is fixed in size, so the predicted length has to be checked before
            // rowform_put writes.
            ASSERT_LE(length, sizeof(area.bytes));
            val_s row = { area.bytes, static_cast<vireo_int32>(length) };
            ASSERT_EQ(length, rowform_put(format.get(), values.data(), &row));
            EXPECT_EQ(length > 255, 1 == area.bytes[0]) << length;
            EXPECT_EQ(length, rowform_leng(format.get(), area.bytes, length));

            std::vector<val_s> mapped(ncols);
            ASSERT_EQ(length, rowform_map(format.get(), mapped.data(), area.bytes));
            for (unsigned c = 0; c < ncols; ++c)
            {
                const val_s single = rowform_val(format.get(), area.bytes, c);
                if (values[c].leng < 0)
                {
                    EXPECT_EQ(-1, mapped[c].leng);
                    EXPECT_EQ(-1, single.leng);
                    continue;
                }
                ASSERT_EQ(values[c].leng, mapped[c].leng) << round << ":" << c;
                ASSERT_EQ(values[c].leng, single.leng) << round << ":" << c;
                EXPECT_EQ(0, memcmp(values[c].data, mapped[c].data, values[c].leng));
                // Equal pointers, not just equal bytes: both readers point into the row and copy
                // nothing.
                EXPECT_EQ(mapped[c].data, single.data);
            }
        }
    }

    // The ordered part appears just for a format that has an order array. Thirty columns need 1 +
    // 4 = 5 bytes before the table, hence offends_at=8.
    TEST(RowformTest, DumpNamesTheFormatAndItsOrder)
    {
        const unsigned char aligns[] = { 1, 8, 4 };
        FormatPtr ordered(rowform_create(3, aligns));
        FormatPtr plain(rowform_create(30, nullptr));
        ASSERT_TRUE(ordered && plain);

        FILE* stream = tmpfile();
        ASSERT_TRUE(stream);
        rowform_dump(ordered.get(), stream);
        rowform_dump(plain.get(), stream);
        rewind(stream);
        char text[512] = {};
        const size_t read = fread(text, 1, sizeof(text) - 1, stream);
        fclose(stream);

        char expected[512];
        snprintf(expected, sizeof(expected),
                 "ROWFORM %p { ncols=3 align=8 offends_at=4 ordered=[1 2 0] }\n"
                 "ROWFORM %p { ncols=30 align=1 offends_at=8 }\n",
                 static_cast<void*>(ordered.get()), static_cast<void*>(plain.get()));
        EXPECT_EQ(std::string(expected), std::string(text, read));
    }

    TEST(RowformDeathTest, PutWithTheWrongLengthAborts)
    {
        FormatPtr format(rowform_create(1, nullptr));
        ASSERT_TRUE(format);
        std::string text = "abc";
        const val_s values[] = { Value(text) };
        RowArea area;
        // The right length is 4 + 1 + 3 = 8, so 7 has to trip the check.
        val_s row = { area.bytes, 7 };
        EXPECT_DEATH(rowform_put(format.get(), values, &row),
                     "Assertion failed: dstval->leng == "
                     "static_cast<int64_t>\\(rowform_size\\(my, valv\\)\\)");
    }

    TEST(RowformDeathTest, MapOfAMisalignedRowAborts)
    {
        const unsigned char aligns[] = { 8 };
        FormatPtr format(rowform_create(1, aligns));
        ASSERT_TRUE(format);
        RowArea area;
        val_s mapped[1];
        // The area is aligned to 16, so four bytes further on is misaligned for a format that
        // needs 8. The assertion fires before the unset bytes matter.
        EXPECT_DEATH(rowform_map(format.get(), mapped, area.bytes + 4),
                     "Assertion failed: !__ALIGNED \\|\\| data == lowerto");
    }
}
