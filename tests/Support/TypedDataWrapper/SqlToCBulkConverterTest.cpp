// The generic bulk converter over a recording functor: the two segment
// layouts, NULL values, the ODBC length conventions on pointer-wide slots,
// the row numbers of posted results, the custom kinds and the refusals.

#include <sql.h>
#include <sqlext.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AbstractColumnSegment.h"
#include "Support/ConversionResult.h"
#include "Support/IBulkConversionListener.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"

using namespace Vireo::Support;

namespace SqlToCBulkConverterTests
{
    // What the recording functor does with a row, read from the row's value.
    enum Action
    {
        WRITE,  // reports m_length
        LEAVE,  // writes no length
        // throws after posting its result and before writing a length
        THROW
    };

    struct RowValue
    {
        Action m_action;
        SQLLEN m_length;
    };

    struct Call
    {
        const void* m_source;
        SQLLEN m_sourceLength;
        void* m_target;
        // The target length as it stood when the functor was called, before the functor could
        // change it.
        SQLLEN m_entryLength;
    };

    // Posts one result per call, then does what the row's value says.
    class RecordingFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            // Recorded first, so the entry length is the converter's preset and not the value this
            // call is about to write.
            m_calls->push_back(Call{in_source, in_sourceLength, in_target, io_targetLength});
            // Posted before the action is looked at, so even a row that throws leaves a result
            // whose row number can be checked.
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            const RowValue& value = *static_cast<const RowValue*>(in_source);
            if (THROW == value.m_action)
            {
                throw std::runtime_error("row failed");
            }
            if (WRITE == value.m_action)
            {
                io_targetLength = value.m_length;
            }
        }

        // The vector belongs to the test and must be set before the first non-NULL row, since the
        // functor uses it without a check.
        std::vector<Call>* m_calls = nullptr;
    };

    typedef SqlToCBulkConverter<RecordingFunctor, false> RecordingConverter;

    using TypedDataTestFakes::RecordingBulkListener;

    const SQLLEN TARGET_LENGTH = 12;
    // Larger than the target length, so a converter that stepped by the length would hand out
    // wrong target addresses from the second row on.
    const SQLLEN TARGET_STRIDE = 16;
    // Every other SQLLEN, so that the stride is not the slot's own size.
    const SQLLEN SLOT_STRIDE = 2 * sizeof(SQLLEN);
    // Positive and unlike any length the rows report, so a slot that holds it was left alone.
    const SQLLEN SENTINEL = static_cast<SQLLEN>(0x5A5A5A5A);
    // Not zero, so that a row number can't be mistaken for a row index.
    const vireo_uint32 START_ROW = 10;

    struct Row
    {
        bool m_isNull;
        RowValue m_value;
    };

    // The action is never carried out, because a NULL row doesn't reach the functor.
    const Row NULL_ROW = {true, {LEAVE, 0}};

    Row Writes(SQLLEN in_length) { return Row{false, {WRITE, in_length}}; }

    const Row LEAVES = {false, {LEAVE, 0}};
    const Row THROWS = {false, {THROW, 0}};

    // One row's source value and length in a strided segment, apart.
    struct StridedValue
    {
        RowValue m_value;
        // Makes the data stride larger than the value itself, so stepping by the value's size
        // would miss the next row.
        char m_gap[8];
    };

    struct StridedLength
    {
        // Source lengths are 32 bits wide, unlike the pointer-wide output slots.
        vireo_int32 m_length;
        vireo_int32 m_gap;
    };

    // The rows in either layout, with the application's buffers.
    class SegmentFixture
    {
    public:
        // One element more than there are rows. It keeps the addresses valid for an empty segment
        // and gives a slot after the last row that must stay untouched. Slots are doubled because
        // the stride skips every other one.
        SegmentFixture(vireo_uint32 in_kind, const std::vector<Row>& in_rows) :
            m_values(in_rows.size() + 1),
            m_lengths(in_rows.size() + 1),
            m_entries(in_rows.size() + 1),
            m_target((in_rows.size() + 1) * TARGET_STRIDE, 0),
            m_slots(2 * (in_rows.size() + 1), SENTINEL)
        {
            for (std::size_t i = 0; i < in_rows.size(); ++i)
            {
                m_values[i].m_value = in_rows[i].m_value;
                m_lengths[i].m_length =
                    in_rows[i].m_isNull ? COLUMN_SEGMENT_NULL_LENGTH : SourceLength(i);
                // The entries and both segments point into this object's own vectors. Resizing
                // those vectors, or using a copy of the fixture, would leave pointers to the wrong
                // storage.
                m_entries[i].m_data = &m_values[i].m_value;
                m_entries[i].m_length = m_lengths[i].m_length;
            }
            const vireo_uint32 rowCount = static_cast<vireo_uint32>(in_rows.size());
            m_strided.m_kind = in_kind;
            m_strided.m_rowCount = rowCount;
            m_strided.m_data = m_values.data();
            m_strided.m_dataStride = sizeof(StridedValue);
            m_strided.m_lengths = &m_lengths[0].m_length;
            m_strided.m_lengthStride = sizeof(StridedLength);
            m_indirect.m_kind = in_kind;
            m_indirect.m_rowCount = rowCount;
            m_indirect.m_entries = m_entries.data();
        }

        // Starts at 100, so a source length differs by row and can't be confused with the target
        // length of 12.
        static vireo_int32 SourceLength(std::size_t in_row) { return static_cast<vireo_int32>(100 + in_row); }

        const AbstractColumnSegment& Segment() const
        {
            // Any kind other than the indirect one gets the strided description. The tests of
            // invalid and custom kinds rely on this to pass their number through.
            if (COLUMN_SEGMENT_INDIRECT == m_strided.m_kind)
            {
                return m_indirect;
            }
            return m_strided;
        }

        // The doubled index matches SLOT_STRIDE, which is two SQLLEN per row.
        SQLLEN Slot(std::size_t in_row) const { return m_slots[2 * in_row]; }

        std::vector<StridedValue> m_values;
        std::vector<StridedLength> m_lengths;
        std::vector<ColumnSegmentEntry> m_entries;
        std::vector<unsigned char> m_target;
        std::vector<SQLLEN> m_slots;
        StridedColumnSegment m_strided;
        IndirectColumnSegment m_indirect;
    };

    class SqlToCBulkConverterTest : public testing::TestWithParam<vireo_uint32>
    {
    protected:
        // Connects the functor inside the converter to the fixture's list before any test body
        // runs.
        SqlToCBulkConverterTest() { m_converter.GetFunctor().m_calls = &m_calls; }

        vireo_uint32 Convert(SegmentFixture& io_fixture, bool in_withTarget = true)
        {
            // The converter counts on from whatever the listener holds, so the start is set again
            // for each conversion.
            m_listener.m_rowNumber = START_ROW;
            return m_converter.Convert(io_fixture.Segment(),
                                       in_withTarget ? io_fixture.m_target.data() : nullptr,
                                       TARGET_LENGTH, TARGET_STRIDE, io_fixture.m_slots.data(),
                                       SLOT_STRIDE, m_listener);
        }

        std::vector<Call> m_calls;
        RecordingBulkListener m_listener;
        RecordingConverter m_converter;
    };
}

using namespace SqlToCBulkConverterTests;

// Runs each TEST_P of this suite once for each layout, with a readable name in place of the
// parameter's number.
INSTANTIATE_TEST_SUITE_P(Layouts, SqlToCBulkConverterTest,
                         testing::Values(COLUMN_SEGMENT_STRIDED, COLUMN_SEGMENT_INDIRECT),
                         [](const testing::TestParamInfo<vireo_uint32>& in_info) {
                             return (COLUMN_SEGMENT_STRIDED == in_info.param) ? "Strided" : "Indirect";
                         });

TEST_P(SqlToCBulkConverterTest, ConvertsEveryRowWithItsLengthConventionAndRowNumber)
{
    struct Case
    {
        const char* m_name;
        bool m_withTarget;
    };
    for (const Case& c : {Case{"target", true}, Case{"null target", false}})
    {
        SCOPED_TRACE(c.m_name);
        // The fixture lives through both cases, so the calls and posts of the first one must go
        // before the second.
        m_calls.clear();
        m_listener.m_posts.clear();
        SegmentFixture fixture(GetParam(), {NULL_ROW, Writes(5), Writes(-7), LEAVES, Writes(0)});

        // The NULL row counts as converted, although the functor runs for only four of the five.
        EXPECT_EQ(5u, Convert(fixture, c.m_withTarget));

        // NULL gets -1 without a call, a negative length -4, no length the
        // target length; the slot after the segment stays.
        const SQLLEN expected[] = {SQL_NULL_DATA, 5, SQL_NO_TOTAL, TARGET_LENGTH, 0, SENTINEL};
        for (std::size_t row = 0; row < 6; ++row)
        {
            SCOPED_TRACE(row);
            EXPECT_EQ(expected[row], fixture.Slot(row));
        }
        ASSERT_EQ(4u, m_calls.size());
        for (std::size_t i = 0; i < m_calls.size(); ++i)
        {
            SCOPED_TRACE(i);
            // Row 0 is NULL and makes no call, so call 0 belongs to row 1.
            const std::size_t row = i + 1;
            EXPECT_EQ(&fixture.m_values[row].m_value, m_calls[i].m_source);
            EXPECT_EQ(SegmentFixture::SourceLength(row), m_calls[i].m_sourceLength);
            // A null target has to stay null for each row. Adding the stride to it would give the
            // functor an address such as 32 for row 2.
            EXPECT_EQ(c.m_withTarget ? fixture.m_target.data() + row * TARGET_STRIDE : nullptr,
                      m_calls[i].m_target);
            // Each call starts from the full target length, even after an earlier row has reported
            // 5 or a negative value.
            EXPECT_EQ(TARGET_LENGTH, m_calls[i].m_entryLength);
        }
        // The posts carry 11 to 14. Number 10 belongs to the NULL row, which posts nothing but
        // still uses up its number.
        EXPECT_EQ((std::vector<vireo_uint32>{START_ROW + 1, START_ROW + 2, START_ROW + 3, START_ROW + 4}),
                  m_listener.GetPostRows());
        // Ends one past the last row, ready for a segment that follows.
        EXPECT_EQ(START_ROW + 5, m_listener.m_rowNumber);
    }
}

TEST_P(SqlToCBulkConverterTest, AFunctorExceptionLeavesAtItsRow)
{
    SegmentFixture fixture(GetParam(), {Writes(1), NULL_ROW, THROWS, Writes(2)});

    EXPECT_THROW(Convert(fixture), std::runtime_error);

    EXPECT_EQ(1, fixture.Slot(0));
    EXPECT_EQ(SQL_NULL_DATA, fixture.Slot(1));
    // The slot is preset before the functor runs, so the failing row is left with the preset 12
    // and not with its old content.
    EXPECT_EQ(TARGET_LENGTH, fixture.Slot(2));
    EXPECT_EQ(SENTINEL, fixture.Slot(3));
    EXPECT_EQ(2u, m_calls.size());
    EXPECT_EQ((std::vector<vireo_uint32>{START_ROW, START_ROW + 2}), m_listener.GetPostRows());
    // The counter stays at 12, the number of the row that threw, and does not move on to the next.
    EXPECT_EQ(START_ROW + 2, m_listener.m_rowNumber);
}

TEST_P(SqlToCBulkConverterTest, AnEmptySegmentTouchesNothing)
{
    // Even without rows the fixture has one slot, so there is something to check for unwanted
    // writes.
    SegmentFixture fixture(GetParam(), {});

    EXPECT_EQ(0u, Convert(fixture));

    EXPECT_EQ(SENTINEL, fixture.Slot(0));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(START_ROW, m_listener.m_rowNumber);
}

// Slots are SQLLEN on both widths: a row-wise bound structure of 24 bytes
// per row with the slot in its middle gets exactly -1, -4 or the length, and
// the bytes around each slot keep their fill.
TEST(SqlToCBulkConverterWidthTest, WritesWholePointerWideSlotsAndNothingBeside)
{
    const std::size_t ROW_SIZE = 24;
    const std::size_t SLOT_OFFSET = 8;
    const unsigned char FILL = 0x5A;
    const std::size_t ROWS = 3;
    SegmentFixture fixture(COLUMN_SEGMENT_STRIDED, {NULL_ROW, Writes(-7), Writes(123456)});
    // Aligned so that the slots at offsets 8, 32 and 56 are properly placed for an SQLLEN of
    // either width.
    alignas(8) unsigned char rows[ROWS][ROW_SIZE];
    std::memset(rows, FILL, sizeof(rows));
    std::vector<Call> calls;
    RecordingConverter converter;
    converter.GetFunctor().m_calls = &calls;
    RecordingBulkListener listener;

    // A row-wise binding passes the address of the first slot and the size of the whole structure
    // as the slot stride. There is no target here, so its stride can be 0.
    EXPECT_EQ(ROWS, converter.Convert(fixture.Segment(), nullptr, TARGET_LENGTH, 0,
                                      reinterpret_cast<SQLLEN*>(&rows[0][SLOT_OFFSET]), ROW_SIZE,
                                      listener));

    // Written as plain numbers, so the exact ODBC values for NULL and for no total are tested and
    // not just the macro names.
    const SQLLEN expected[ROWS] = {-1, -4, 123456};
    for (std::size_t row = 0; row < ROWS; ++row)
    {
        SCOPED_TRACE(row);
        SQLLEN slot;
        std::memcpy(&slot, &rows[row][SLOT_OFFSET], sizeof(slot));
        EXPECT_EQ(expected[row], slot);
        for (std::size_t i = 0; i < ROW_SIZE; ++i)
        {
            // The bytes after the slot start at 16 with a 64-bit SQLLEN and at 12 with a 32-bit
            // one, so a write of the wrong width hits a checked byte on the narrower platform.
            if ((i < SLOT_OFFSET) || (SLOT_OFFSET + sizeof(SQLLEN) <= i))
            {
                ASSERT_EQ(FILL, rows[row][i]) << "byte " << i;
            }
        }
    }
}

namespace SqlToCBulkConverterTests
{
    std::string Utf8(const vireo_wstring& in_text) { return in_text.GetAsUTF8(); }

    // Both refusals carry this text as a message parameter, so it has to match character for
    // character.
    const char* const SOURCE_PLACE = "../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter";

    // The whole fixture through the converter, from START_ROW.
    vireo_uint32 ConvertFixture(RecordingConverter& io_converter, SegmentFixture& io_fixture,
                                RecordingBulkListener& io_listener)
    {
        io_listener.m_rowNumber = START_ROW;
        return io_converter.Convert(io_fixture.Segment(), io_fixture.m_target.data(), TARGET_LENGTH,
                                    TARGET_STRIDE, io_fixture.m_slots.data(), SLOT_STRIDE,
                                    io_listener);
    }

    // A custom kind's conversion that leaves the given values in the first
    // slots and counts them as converted.
    class CustomConverter : public RecordingConverter
    {
    public:
        vireo_uint32 ConvertCustom(const AbstractColumnSegment& /* in_segment */, void* /* in_target */,
                                   SQLLEN /* in_targetLength */, SQLLEN /* in_targetStride */,
                                   SQLLEN* io_lengths, SQLLEN in_lengthStride,
                                   IBulkConversionListener& /* in_listener */) override
        {
            // The stride is in bytes, so the step is made on a char pointer.
            char* slot = reinterpret_cast<char*>(io_lengths);
            // The segment is ignored, so the caller must provide at least as many slots as there
            // are values in m_written.
            for (SQLLEN value : m_written)
            {
                *reinterpret_cast<SQLLEN*>(slot) = value;
                slot += in_lengthStride;
            }
            // Convert passes this count on as its own result, whatever the segment's row count is.
            return static_cast<vireo_uint32>(m_written.size());
        }

        std::vector<SQLLEN> m_written;
    };
}

TEST(SqlToCBulkConverterKindTest, InvalidKindsAreRefusedBeforeAnySlot)
{
    // None of these is a known layout or a custom kind. The largest lies just below 0x8000, which
    // the next test uses as a custom kind.
    for (vireo_uint32 kind : {0u, 3u, 0x7FFFu})
    {
        SCOPED_TRACE(kind);
        SegmentFixture fixture(kind, {Writes(1)});
        std::vector<Call> calls;
        RecordingConverter converter;
        converter.GetFunctor().m_calls = &calls;
        RecordingBulkListener listener;
        try
        {
            ConvertFixture(converter, fixture, listener);
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test by itself.
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ("InvalidArgument", Utf8(e.GetMessageKeyOrText()));
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ(SOURCE_PLACE, Utf8(e.GetMessageParams()[0]));
            EXPECT_EQ("114", Utf8(e.GetMessageParams()[1]));
        }
        EXPECT_EQ(SENTINEL, fixture.Slot(0));
        EXPECT_TRUE(calls.empty());
        // The value ConvertFixture stored is unchanged, so the refusal comes before any row is
        // counted.
        EXPECT_EQ(START_ROW, listener.m_rowNumber);
    }
}

TEST(SqlToCBulkConverterKindTest, CustomKindsReachTheRefusingDefault)
{
    // The two ends of the custom range that are tried here. Both lead to the virtual
    // ConvertCustom, which throws unless a derived class overrides it.
    for (vireo_uint32 kind : {0x8000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(kind);
        SegmentFixture fixture(kind, {Writes(1)});
        RecordingConverter converter;
        RecordingBulkListener listener;
        try
        {
            ConvertFixture(converter, fixture, listener);
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ("InvalidOperation", Utf8(e.GetMessageKeyOrText()));
            // One parameter more than for an invalid kind: the name of the refusing method comes
            // first.
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ("SqlToCBulkConverter::ConvertCustom", Utf8(e.GetMessageParams()[0]));
            EXPECT_EQ(SOURCE_PLACE, Utf8(e.GetMessageParams()[1]));
            EXPECT_EQ("369", Utf8(e.GetMessageParams()[2]));
        }
        EXPECT_EQ(SENTINEL, fixture.Slot(0));
    }
}

TEST(SqlToCBulkConverterKindTest, CustomLengthsBecomeTheOdbcOnes)
{
    // Negative and close to INT32_MIN, yet expected to pass through unchanged, so the conversion
    // can't simply treat each negative length alike.
    const SQLLEN NO_TOTAL_CODE = static_cast<SQLLEN>(INT32_MIN) + 5;
    CustomConverter converter;
    // INT32_MIN becomes -1 and -1 becomes -4. Each slot may therefore be translated only once, or
    // a NULL would end up as no total.
    converter.m_written = {static_cast<SQLLEN>(INT32_MIN), -1, NO_TOTAL_CODE, 10};
    std::vector<SQLLEN> expected = {SQL_NULL_DATA, SQL_NO_TOTAL, NO_TOTAL_CODE, 10};
    if (sizeof(SQLLEN) > 4)
    {
        // Below the 32-bit codes, only a wide slot can hold it.
        converter.m_written.push_back(static_cast<SQLLEN>(static_cast<std::int64_t>(INT32_MIN) - 1));
        expected.push_back(SQL_NO_TOTAL);
    }
    // Two rows more than the custom conversion writes, so the count returned below is clearly that
    // of ConvertCustom and not the number of rows.
    SegmentFixture fixture(0xFFFFFFFFu, std::vector<Row>(expected.size() + 2, Writes(1)));
    RecordingBulkListener listener;

    EXPECT_EQ(expected.size(), ConvertFixture(converter, fixture, listener));

    for (std::size_t row = 0; row < expected.size(); ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(expected[row], fixture.Slot(row));
    }
    EXPECT_EQ(SENTINEL, fixture.Slot(expected.size()));
    EXPECT_EQ(SENTINEL, fixture.Slot(expected.size() + 1));
    // Neither the custom conversion nor Convert moves the row number for these kinds, so an
    // override that wants it to advance has to do so itself.
    EXPECT_EQ(START_ROW, listener.m_rowNumber);
}

TEST(SqlToCBulkConverterKindTest, OnlyTheTemplateAnswersOdbcLengths)
{
    // Overrides nothing but Convert, so the answer below is the interface's own default.
    class LengthsOfTheSource : public ISqlToCBulkConverter
    {
    public:
        vireo_uint32 Convert(const AbstractColumnSegment&, void*, SQLLEN, SQLLEN, SQLLEN*, SQLLEN,
                             IBulkConversionListener&) override
        {
            return 0;
        }
    };
    EXPECT_FALSE(LengthsOfTheSource().UsesODBCConventionsForOutputLengths());
    EXPECT_TRUE(RecordingConverter().UsesODBCConventionsForOutputLengths());
}

namespace SqlToCBulkConverterTests
{
    // A functor of the interval-to-text shape: it takes the pad flag as a
    // sixth argument and records it.
    class PadRecordingFunctor
    {
    public:
        void operator()(const void* /* in_source */, SQLLEN /* in_sourceLength */, void* /* in_target */,
                        SQLLEN& io_targetLength, IConversionListener& /* in_listener */,
                        bool in_isPaddingIntervalLeadingField)
        {
            // One entry per call, which makes the vector's size the number of rows that reached
            // the functor.
            m_flags.push_back(in_isPaddingIntervalLeadingField);
            io_targetLength = 3;
        }

        std::vector<bool> m_flags;
    };
}

// The converter hands its stored pad flag to every non-NULL row, off until a
// builder turns it on.
TEST(SqlToCBulkConverterPadTest, EveryRowReceivesTheStoredFlag)
{
    for (bool pad : {false, true})
    {
        SCOPED_TRACE(pad);
        // A new converter on each pass, so the flag can't carry over from the one before.
        SqlToCBulkConverter<PadRecordingFunctor, false> converter;
        // The setter isn't called at all for false, so that pass tests the initial value and not a
        // stored one.
        if (pad)
        {
            converter.SetPaddingIntervalLeadingField(true);
        }
        SegmentFixture fixture(COLUMN_SEGMENT_STRIDED, {Writes(1), NULL_ROW, Writes(1)});
        RecordingBulkListener listener;

        EXPECT_EQ(3u, converter.Convert(fixture.Segment(), fixture.m_target.data(), TARGET_LENGTH,
                                        TARGET_STRIDE, fixture.m_slots.data(), SLOT_STRIDE, listener));

        // Two entries for three rows, because the NULL row in the middle is handled without the
        // functor.
        EXPECT_EQ(std::vector<bool>(2, pad), converter.GetFunctor().m_flags);
        EXPECT_EQ(3, fixture.Slot(0));
        EXPECT_EQ(SQL_NULL_DATA, fixture.Slot(1));
        EXPECT_EQ(3, fixture.Slot(2));
    }
}

// Row numbers stay within 32 bits: a segment whose last row takes the top
// number converts; one that would pass it is refused before any slot, target
// or counter is written, as an invalid kind is.
TEST_P(SqlToCBulkConverterTest, RowNumbersPastTheCounterRangeAreRefused)
{
    struct Case
    {
        vireo_uint32 m_start;
        bool m_isRefused;
    };
    // Three rows from 0xFFFFFFFC take the numbers up to 0xFFFFFFFE and leave the counter at
    // 0xFFFFFFFF. Starting one higher, the counter would have to end at 2^32, which 32 bits can't
    // hold.
    for (const Case& c : {Case{0xFFFFFFFCu, false}, Case{0xFFFFFFFDu, true}, Case{0xFFFFFFFFu, true}})
    {
        SCOPED_TRACE(c.m_start);
        m_calls.clear();
        SegmentFixture fixture(GetParam(), {Writes(1), NULL_ROW, Writes(3)});
        m_listener.m_rowNumber = c.m_start;
        // Shared by both outcomes, so the accepted and the refused case make exactly the same
        // call.
        const auto convert = [&] {
            return m_converter.Convert(fixture.Segment(), fixture.m_target.data(), TARGET_LENGTH,
                                       TARGET_STRIDE, fixture.m_slots.data(), SLOT_STRIDE, m_listener);
        };
        if (!c.m_isRefused)
        {
            EXPECT_EQ(3u, convert());
            EXPECT_EQ(0xFFFFFFFFu, m_listener.m_rowNumber);
            // The NULL row takes 0xFFFFFFFD without posting, so that number is missing between the
            // two.
            EXPECT_EQ((std::vector<vireo_uint32>{0xFFFFFFFCu, 0xFFFFFFFEu}), m_listener.GetPostRows());
            EXPECT_EQ(3, fixture.Slot(2));
            continue;
        }
        try
        {
            convert();
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ("InvalidArgument", e.GetMessageKeyOrText().GetAsUTF8());
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ("../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter",
                      e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ("114", e.GetMessageParams()[1].GetAsUTF8());
        }
        // The counter keeps its start value, so a caller that catches the refusal still has the
        // number it began with.
        EXPECT_EQ(c.m_start, m_listener.m_rowNumber);
        EXPECT_TRUE(m_calls.empty());
        // Three rows and the spare slot behind them. The first row would fit the range by itself,
        // so its untouched slot shows that the check covers the whole segment beforehand.
        for (std::size_t row = 0; row < 4; ++row)
        {
            EXPECT_EQ(SENTINEL, fixture.Slot(row)) << "row " << row;
        }
    }
}

// An indirect row's entry is read before its slot is preset: slots laid over
// the entries' lengths do not change what the rows convert.
TEST(SqlToCBulkConverterIndirectTest, EachEntryIsReadBeforeItsSlot)
{
    SegmentFixture fixture(COLUMN_SEGMENT_INDIRECT, {Writes(5), NULL_ROW, Writes(7)});
    std::vector<Call> calls;
    RecordingConverter converter;
    converter.GetFunctor().m_calls = &calls;
    RecordingBulkListener listener;
    // Each slot lies on the length of its own entry, and stepping by the entry size keeps it that
    // way for the later rows.
    SQLLEN* const slots = reinterpret_cast<SQLLEN*>(&fixture.m_entries[0].m_length);

    EXPECT_EQ(3u, converter.Convert(fixture.Segment(), fixture.m_target.data(), TARGET_LENGTH,
                                    TARGET_STRIDE, slots, sizeof(ColumnSegmentEntry), listener));

    ASSERT_EQ(2u, calls.size());
    // If the slot were preset first, its 12 would replace the entry's length of 100 before it was
    // read. The NULL row would lose its marker in the same way and be converted.
    EXPECT_EQ(SegmentFixture::SourceLength(0), calls[0].m_sourceLength);
    EXPECT_EQ(SegmentFixture::SourceLength(2), calls[1].m_sourceLength);
    EXPECT_EQ(&fixture.m_values[2].m_value, calls[1].m_source);
    EXPECT_EQ(5, slots[0]);
    // Steps from the first slot by the stride in bytes, as the converter's slots do, since an
    // index into the SQLLEN pointer would not land on the next entry.
    EXPECT_EQ(SQL_NULL_DATA, *Impl::NextSqlToCBulkSlot(slots, sizeof(ColumnSegmentEntry)));
}
