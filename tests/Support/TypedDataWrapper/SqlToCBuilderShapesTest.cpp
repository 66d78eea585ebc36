/*
 * Checks the table that gives a pair of SQL and C types its shape number, and the copying code
 * that each shape's field mask selects. The map tests walk the whole type grid and compare it with
 * the list of filled cells, a census and some single cells. The copy tests run one shape at a time
 * from SQL and C metadata with differing values into a recording functor, so the value found in a
 * field tells which source wrote it, or that none did. Flags can come from the metadata and from
 * an argument, and a counting source shows which was asked. The driver manager encoding is shared
 * static state, so the test that changes it has to put it back.
 */
#include <sql.h>
#include <sqlext.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "SqlToCFilledCells.h"
#include "Support/TypedDataWrapper/SqlToCBuilderShapes.h"

using namespace Vireo::Support;
namespace Shapes = Vireo::Support::SqlToCShapes;

namespace
{
    // Every field a default builder may write, starting from values no
    // metadata in these tests carries.
    struct ShapeRecordingFunctor
    {
        SQLLEN m_targetLength = -7;
        EncodingType m_targetEncoding = ENC_INVALID;
        EncodingType m_sourceEncoding = ENC_INVALID;
        vireo_int32 m_leadingPrecision = -7;
        vireo_int32 m_sourceLeadingPrecision = -7;
        vireo_int16 m_targetPrecision = -7;
        vireo_int16 m_targetScale = -7;
        vireo_int16 m_sourcePrecision = -7;
        // The flags start true so that a builder clearing them to false leaves a trace.
        bool m_keepLeadingZero = true;
        bool m_truncateZero = true;
        bool m_keepZeroFraction = true;
    };

    struct ShapeRecordingConverter
    {
        // Most settings land in the functor, but the pad flag belongs to the converter itself and
        // is recorded beside it.
        ShapeRecordingFunctor m_functor;
        // Counts the setter calls, because the final pad value alone can't tell how many sources
        // were applied.
        int m_padWrites = 0;
        bool m_pad = true;

        ShapeRecordingFunctor& GetFunctor() { return m_functor; }
        void SetPaddingIntervalLeadingField(bool in_pad)
        {
            ++m_padWrites;
            m_pad = in_pad;
        }
    };

    // Answers fixed flags and counts the questions.
    class ShapeCountingFlags : public IConversionFlagsSource
    {
    public:
        // The first answer drives the two number-text flags and the second drives padding and both
        // zero-fraction flags.
        ShapeCountingFlags(bool in_numeric, bool in_other) : m_numeric(in_numeric), m_other(in_other) {}

        bool ShouldNumericToStringKeepLeadingZero() override { return Ask(m_numeric); }
        // The opposite of the leading-zero answer, so a builder that mixed up the two number-text
        // flags would store visibly wrong values.
        bool ShouldNumericToStringTruncateZero() override { return Ask(!m_numeric); }
        bool IsPaddingIntervalLeadingField() override { return Ask(m_other); }
        bool IsKeepTimestampZeroFraction() override { return Ask(m_other, &m_timestampQuestions); }
        bool IsKeepTimeZeroFraction() override { return Ask(m_other, &m_timeQuestions); }

        int m_questions = 0;
        int m_timeQuestions = 0;
        int m_timestampQuestions = 0;

    private:
        bool Ask(bool in_answer, int* io_counter = nullptr)
        {
            // Counts each question in the total. The two fraction questions pass a counter of
            // their own as well, so a test can tell a time question from a timestamp one.
            ++m_questions;
            if (nullptr != io_counter)
            {
                ++*io_counter;
            }
            return in_answer;
        }

        bool m_numeric;
        bool m_other;
    };

    // The shape's body, chosen at run time.
    template <size_t... I>
    void CopyByShape(int in_shape, ShapeRecordingConverter& io_converter,
                     const SqlTypeMetadata& in_sqlMetadata, const SqlCTypeMetadata& in_cMetadata,
                     IConversionFlagsSource* in_flags, std::index_sequence<I...>)
    {
        ((in_shape == static_cast<int>(I)
              ? Shapes::CopyState<Shapes::SHAPE_FIELDS[I]>(io_converter, in_sqlMetadata,
                                                           in_cMetadata, in_flags)
              : void()),
         ...);
    }

    class SqlToCBuilderShapesTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // The C factory returns an owning pointer, and Relinquish moves that ownership into m_c
        // without a second delete.
        SqlToCBuilderShapesTest() :
            m_cFactory(&m_cUtilities),
            m_sql(Create(SQL_INTERVAL_MINUTE_TO_SECOND)),
            m_c(m_cFactory.CreateNewSqlCTypeMetadata(SQL_C_WCHAR).Relinquish())
        {
            // Where both sides have a setting, the values differ: leading precision 5 against 8,
            // precision 3 against 4, UTF-32 against CP1252. A builder reading the wrong side is
            // caught by the number alone.
            m_sql->SetIntervalPrecision(5);
            m_sql->SetPrecision(3);
            m_sql->SetEncoding(ENC_UTF32_BE);
            m_c->SetIntervalPrecision(8);
            m_c->SetPrecision(4);
            m_c->SetScale(2);
            m_c->SetEncoding(ENC_CP1252);
            m_c->SetOctetLength(100);
        }

        ShapeRecordingConverter Copy(int in_shape, IConversionFlagsSource* in_flags = nullptr)
        {
            ShapeRecordingConverter converter;
            // The sequence runs from 0 to SHAPE_COUNT because shapes are numbered from 1 and 0
            // means none. CopyByShape compares the run-time number with each index and calls only
            // the matching instantiation, so a number outside the range copies nothing.
            CopyByShape(in_shape, converter, *m_sql, *m_c, in_flags,
                        std::make_index_sequence<Shapes::SHAPE_COUNT + 1>());
            return converter;
        }

        // The declaration order matters: the C factory takes the address of the utilities, and m_c
        // is made by that factory in the initializer list.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        std::unique_ptr<SqlTypeMetadata> m_sql;
        std::unique_ptr<SqlCTypeMetadata> m_c;
    };
}

TEST(SqlToCBuilderShapeMapTest, EveryDefaultCellHasOneShapeAndNoOtherCellHasAny)
{
    bool filled[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT] = {};
    SqlToCFilledCellsData::ForEachFilledCell([&filled](int s, int c) { filled[s][c] = true; });
    int area = 0;
    for (const Shapes::Cells& cells : Shapes::SHAPE_CELLS)
    {
        // Both ends of a range are inclusive, hence the +1. A single cell counts as 1 * 1.
        area += (cells.m_sqlLast - cells.m_sqlFirst + 1) * (cells.m_cLast - cells.m_cFirst + 1);
    }
    // Overlapping rectangles would add a cell twice here, while the grid walk below meets it once.
    // The 875 are the 887 filled cells less the 12 character-to-character ones.
    EXPECT_EQ(875, area) << "a cell listed twice";

    int filledCount = 0;
    for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
    {
        for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
        {
            filledCount += filled[s][c] ? 1 : 0;
            // Character sources with a character target are filled but have no default shape, so
            // they are taken out of the expectation.
            const bool character = (ZUZ_SQL_CHAR <= s) && (s <= ZUZ_SQL_WLONGVARCHAR) &&
                                   ((ZUZ_C_CHAR == c) || (ZUZ_C_WCHAR == c));
            SCOPED_TRACE(std::to_string(s) + "," + std::to_string(c));
            // Works in both directions: a default cell without a shape fails, and so does a shape
            // on an empty or character cell.
            EXPECT_EQ(filled[s][c] && !character, 0 != Shapes::GetShape(s, c));
        }
    }
    EXPECT_EQ(887, filledCount);
}

TEST(SqlToCBuilderShapeMapTest, CensusOfTheShapes)
{
    std::map<int, int> census;
    for (int s = 0; s < ZUZ_TYPE_COUNT; ++s)
    {
        for (int c = 0; c < ZUZ_TYPE_COUNT; ++c)
        {
            if (0 != Shapes::GetShape(s, c))
            {
                ++census[Shapes::GetShape(s, c)];
            }
        }
    }
    // The counts add up to the 875 cells above. Moving a cell to another shape keeps that sum but
    // changes two entries here.
    const std::map<int, int> expected = {
        {1, 232}, {2, 107}, {3, 51}, {4, 81}, {5, 8},   {6, 5},   {7, 4},   {8, 2},
        {9, 2},   {10, 48}, {11, 36}, {12, 39}, {13, 39}, {14, 48}, {15, 3},  {16, 3},
        {17, 11}, {18, 5},  {19, 3},  {20, 1},  {21, 5},  {22, 109}, {23, 9}, {24, 9},
        {25, 4},  {26, 4},  {27, 2},  {28, 1},  {29, 1},  {30, 1},  {31, 1},  {32, 1}};
    EXPECT_EQ(expected, census);

    struct Spot
    {
        int m_sql;
        int m_c;
        int m_shape;
    };
    // Two cells that trade shapes would leave the census unchanged, so these pin single cells by
    // index. The last five must have no shape.
    const Spot spots[] = {{73, 2, 26}, {49, 0, 9},  {63, 0, 29}, {64, 0, 31}, {64, 2, 32},
                          {45, 2, 6},  {51, 2, 5},  {39, 21, 12}, {42, 33, 13}, {75, 4, 20},
                          {65, 4, 21}, {78, 34, 1}, {49, 5, 1},  {61, 17, 1}, {55, 29, 0},
                          {72, 7, 0},  {40, 15, 0}, {62, 19, 0}, {63, 18, 0}};
    for (const Spot& spot : spots)
    {
        SCOPED_TRACE(std::to_string(spot.m_sql) + "," + std::to_string(spot.m_c));
        EXPECT_EQ(spot.m_shape, Shapes::GetShape(spot.m_sql, spot.m_c));
    }
}

TEST_F(SqlToCBuilderShapesTest, EachShapeWritesExactlyTheFieldsItLists)
{
    const ShapeRecordingFunctor untouched;
    const EncodingType driverManagerEncoding = vireo_wstring::GetDriverManagerEncoding();
    // Differs from both metadata encodings and from the starting value, so it can only have come
    // from the driver manager setting.
    vireo_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    // Answers false to all but the leading-zero question, which makes a written flag differ from
    // its starting true.
    ShapeCountingFlags flags(true, false);
    for (int shape = 1; shape <= Shapes::SHAPE_COUNT; ++shape)
    {
        SCOPED_TRACE(shape);
        // The expectations below are derived from the mask itself, so this loop checks that
        // copying obeys the mask. Whether a mask lists the right fields is checked after the loop.
        const vireo_uint32 fields = Shapes::SHAPE_FIELDS[shape];
        const ShapeRecordingConverter converter = Copy(shape, &flags);
        const ShapeRecordingFunctor& f = converter.m_functor;
        EXPECT_EQ(0 != (fields & Shapes::TARGET_LENGTH) ? 100 : untouched.m_targetLength,
                  f.m_targetLength);
        // If a mask named both target encodings, the one from the C metadata would be expected.
        // The leading precision below ranks its C and SQL sources in the same way.
        const EncodingType target = (0 != (fields & Shapes::TARGET_ENCODING_C))    ? ENC_CP1252
                                    : (0 != (fields & Shapes::TARGET_ENCODING_DM)) ? ENC_UTF16_LE
                                                                                   : ENC_INVALID;
        EXPECT_EQ(target, f.m_targetEncoding);
        EXPECT_EQ(0 != (fields & Shapes::SOURCE_ENCODING) ? ENC_UTF32_BE : ENC_INVALID,
                  f.m_sourceEncoding);
        const vireo_int32 leading = (0 != (fields & Shapes::LEADING_PRECISION_C))     ? 8
                                    : (0 != (fields & Shapes::LEADING_PRECISION_SQL)) ? 5
                                                                                      : -7;
        EXPECT_EQ(leading, f.m_leadingPrecision);
        EXPECT_EQ(0 != (fields & Shapes::SOURCE_LEADING_PRECISION) ? 5 : -7,
                  f.m_sourceLeadingPrecision);
        EXPECT_EQ(0 != (fields & Shapes::SOURCE_PRECISION) ? 3 : -7, f.m_sourcePrecision);
        EXPECT_EQ(0 != (fields & Shapes::TARGET_PRECISION) ? 4 : -7, f.m_targetPrecision);
        EXPECT_EQ(0 != (fields & Shapes::TARGET_SCALE) ? 2 : -7, f.m_targetScale);
        // Flags answer true for "keep leading zero", false for the others.
        const bool numeric = 0 != (fields & Shapes::NUMERIC_FLAGS);
        // The starting value and the answer are both true, so this holds for any shape. The
        // truncate flag on the next line is the one that shows whether the numeric flags were
        // written.
        EXPECT_EQ(true, f.m_keepLeadingZero);
        EXPECT_EQ(!numeric, f.m_truncateZero);
        // Time and timestamp shapes write the same functor field and differ only in the question
        // they ask.
        const bool fraction =
            0 != (fields & (Shapes::TIME_FRACTION | Shapes::TIMESTAMP_FRACTION));
        EXPECT_EQ(!fraction, f.m_keepZeroFraction);
        const bool pad = 0 != (fields & Shapes::PAD_LEADING_FIELD);
        EXPECT_EQ(!pad, converter.m_pad);
    }
    // Reached even when an expectation above fails, since EXPECT macros don't leave the test.
    vireo_wstring::SetDriverManagerEncoding(driverManagerEncoding);

    // The differences the shapes are known by.
    EXPECT_NE(0u, Shapes::SHAPE_FIELDS[Shapes::GetShape(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND,
                                                        ZUZ_C_WCHAR)] &
                      Shapes::TARGET_ENCODING_DM);
    // Shapes 31 and 32 belong to one SQL type with two C types, as the cells 64,0 and 64,2 above
    // show. Only the former takes the target precision.
    EXPECT_EQ(0u, Shapes::SHAPE_FIELDS[32] & Shapes::TARGET_PRECISION);
    EXPECT_NE(0u, Shapes::SHAPE_FIELDS[31] & Shapes::TARGET_PRECISION);
    EXPECT_NE(0u, Shapes::SHAPE_FIELDS[20] & Shapes::SOURCE_PRECISION);
    EXPECT_NE(0u, Shapes::SHAPE_FIELDS[21] & Shapes::LEADING_PRECISION_SQL);
    for (int shape : {5, 7, 8, 30, 32})
    {
        EXPECT_NE(0u, Shapes::SHAPE_FIELDS[shape] & Shapes::TARGET_ENCODING_C) << shape;
    }
    for (int shape : {6, 23, 24, 25, 26})
    {
        EXPECT_EQ(0u, Shapes::SHAPE_FIELDS[shape] & Shapes::TARGET_ENCODING_C) << shape;
    }
}

TEST_F(SqlToCBuilderShapesTest, TheCapacityIsTheFixedOneWhenSetElseTheOctetLength)
{
    EXPECT_EQ(100, Copy(3).m_functor.m_targetLength);
    // The octet length is still 100, so 16 shows that the fixed capacity takes precedence.
    m_c->SetFixedCapacity(16);
    EXPECT_EQ(16, Copy(3).m_functor.m_targetLength);

    // The largest octet length is still a capacity, never a length code.
    std::unique_ptr<SqlCTypeMetadata> huge(m_cFactory.CreateNewSqlCTypeMetadata(SQL_C_CHAR).Relinquish());
    // Read as a signed 32-bit number this would be -1, which is the ODBC code for NULL.
    huge->SetOctetLength(0xFFFFFFFFu);
    // The replacement has no fixed capacity set, so the octet length decides again.
    m_c.swap(huge);
    const SQLLEN capacity = Copy(3).m_functor.m_targetLength;
    // A lower bound and not an exact value, so it holds for a capped 32-bit SQLLEN as well as for
    // a 64-bit one that keeps the full number.
    EXPECT_GE(capacity, static_cast<SQLLEN>(INT32_MAX));
}

TEST_F(SqlToCBuilderShapesTest, TheArgumentsFlagsWinOverTheMetadatas)
{
    // Looked up by type pair, so the test doesn't depend on how the shapes are numbered.
    const int numericShape = Shapes::GetShape(ZUZ_SQL_NUMERIC, ZUZ_C_CHAR);
    const int padShape = Shapes::GetShape(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_WCHAR);
    const int timeShape = Shapes::GetShape(ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR);
    const int timestampShape = Shapes::GetShape(ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_CHAR);

    // Neither source: every flag off.
    ShapeRecordingConverter none = Copy(numericShape);
    // The functor starts with true, so false means the builder cleared the flag although there was
    // no source to ask.
    EXPECT_FALSE(none.m_functor.m_keepLeadingZero);
    EXPECT_FALSE(none.m_functor.m_truncateZero);
    EXPECT_FALSE(Copy(padShape).m_pad);
    EXPECT_FALSE(Copy(timeShape).m_functor.m_keepZeroFraction);

    // The metadata's source alone decides when the argument is null.
    ShapeCountingFlags metadataFlags(false, true);
    m_factory.AssociateConversionFlagsSource(metadataFlags);
    // Created after the source is associated, so that the new metadata carries it. The metadata
    // from the fixture's constructor has none, as the checks above show.
    std::unique_ptr<SqlTypeMetadata> flagged = Create(SQL_NUMERIC);
    m_sql.swap(flagged);
    ShapeRecordingConverter fromMetadata = Copy(numericShape);
    EXPECT_FALSE(fromMetadata.m_functor.m_keepLeadingZero);
    EXPECT_TRUE(fromMetadata.m_functor.m_truncateZero);
    // The shape number selects what is copied, so numeric metadata serves for the pad shape too:
    // only its flag source matters here.
    EXPECT_TRUE(Copy(padShape).m_pad);

    // Both are read, and the argument's differing answers stand.
    ShapeCountingFlags argumentFlags(true, false);
    // Drops the questions counted by the copies above, so that the 2 below belongs to a single
    // copy.
    metadataFlags.m_questions = 0;
    ShapeRecordingConverter both = Copy(numericShape, &argumentFlags);
    EXPECT_TRUE(both.m_functor.m_keepLeadingZero);
    EXPECT_FALSE(both.m_functor.m_truncateZero);
    // One question for each number-text flag. The metadata's source is asked even though its
    // answers are then replaced.
    EXPECT_EQ(2, metadataFlags.m_questions);
    EXPECT_EQ(2, argumentFlags.m_questions);
    ShapeRecordingConverter padded = Copy(padShape, &argumentFlags);
    EXPECT_FALSE(padded.m_pad);
    EXPECT_EQ(3, padded.m_padWrites); // cleared, then each source

    // A time reads only the time flag, a timestamp only the timestamp flag.
    Copy(timeShape, &argumentFlags);
    EXPECT_EQ(1, argumentFlags.m_timeQuestions);
    EXPECT_EQ(0, argumentFlags.m_timestampQuestions);
    Copy(timestampShape, &argumentFlags);
    // The counters add up over both copies, so a time count still at 1 means the timestamp copy
    // did not ask the time question.
    EXPECT_EQ(1, argumentFlags.m_timeQuestions);
    EXPECT_EQ(1, argumentFlags.m_timestampQuestions);

    // A metadata without a source leaves the argument to decide.
    SqlTypeMetadataFactory bare(&m_utilities, ENC_UTF8, ENC_UTF16_LE);
    std::unique_ptr<SqlTypeMetadata> unflagged(bare.CreateNewSqlTypeMetadata(SQL_NUMERIC, false,
                                                                            ZUZ_BUFFER_OWNED));
    m_sql.swap(unflagged);
    ShapeRecordingConverter argumentOnly = Copy(numericShape, &argumentFlags);
    EXPECT_TRUE(argumentOnly.m_functor.m_keepLeadingZero);
    EXPECT_FALSE(argumentOnly.m_functor.m_truncateZero);
}
