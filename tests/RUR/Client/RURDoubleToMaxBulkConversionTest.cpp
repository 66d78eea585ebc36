// The bulk converter factory of the SQL types DOUBLE to the last code, with
// its builders into numeric, binary and date-time targets: which pairs answer
// a converter, the C default, the range check, and what each family of
// builders makes of a column segment with real functors and metadata.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_DoubleToMax.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURDoubleToMaxBulkTests
{
    // The ODBC code of each SQL type from DOUBLE to GUID, in ZUZType order.
    const vireo_int16 SQL_CODES[] = {
        SQL_DOUBLE,           SQL_TYPE_DATE,
        SQL_TYPE_TIME,        SQL_TYPE_TIMESTAMP,
        SQL_INTERVAL_DAY,     SQL_INTERVAL_DAY_TO_HOUR,
        SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
        SQL_INTERVAL_HOUR,    SQL_INTERVAL_HOUR_TO_MINUTE,
        SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
        SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH,
        SQL_INTERVAL_SECOND,  SQL_INTERVAL_YEAR,
        SQL_INTERVAL_YEAR_TO_MONTH, SQL_GUID};

    // A range of C type codes with both ends included.
    struct CRange
    {
        int m_first;
        int m_last;
    };

    // One SQL type with the C types it converts to; a code in none of its ranges is an unsupported
    // pair.
    struct SupportedRow
    {
        int m_sqlType;
        std::vector<CRange> m_cTypes;
    };

    // The supported pairs of the range, written out from the ODBC rules
    // rather than read from the builder list.
    const std::vector<SupportedRow>& SupportedRows()
    {
        // Keyed by the numeric type codes. Row 62, DATE, takes 18 and 20 but not 19, row 63, TIME,
        // takes 19 and 20 but not 18, and row 64, TIMESTAMP, takes all three: a date and a time
        // each reach a timestamp but not one another.
        static const std::vector<SupportedRow> rows = {
            {61, {{0, 17}, {21, 33}}},
            {62, {{0, 0}, {2, 3}, {18, 18}, {20, 20}}},
            {63, {{0, 0}, {2, 3}, {19, 20}}},
            {64, {{0, 0}, {2, 3}, {18, 20}}},
            {65, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
            {66, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {67, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {68, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {69, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
            {70, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {71, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {72, {{0, 0}, {2, 6}, {8, 15}, {21, 29}, {31, 31}}},
            {73, {{0, 0}, {2, 3}, {21, 29}, {31, 31}}},
            {74, {{0, 0}, {2, 15}, {30, 30}, {32, 33}}},
            {75, {{0, 0}, {2, 15}, {21, 29}, {31, 31}}},
            {76, {{0, 0}, {2, 15}, {30, 30}, {32, 33}}},
            {77, {{0, 0}, {2, 3}, {30, 30}, {32, 33}}},
            {78, {{0, 0}, {2, 3}, {34, 34}}},
        };
        return rows;
    }

    // A SQL type without a row, such as NOTYPE or CUSTOM, falls through both loops and is
    // unsupported for every C type.
    bool IsSupported(int in_sqlType, int in_cType)
    {
        for (const SupportedRow& row : SupportedRows())
        {
            if (row.m_sqlType != in_sqlType)
            {
                continue;
            }
            for (const CRange& range : row.m_cTypes)
            {
                if ((range.m_first <= in_cType) && (in_cType <= range.m_last))
                {
                    return true;
                }
            }
        }
        return false;
    }

    // The supported pairs whose targets are numeric, binary or date-time
    // structures, with every target of DOUBLE and DATE and GUID into CHAR.
    bool HasNumericBinaryOrDateTimeTarget(int in_sqlType, int in_cType)
    {
        // Starts from the supported pairs, so the rules below only take pairs away and can use
        // broad ranges.
        if (!IsSupported(in_sqlType, in_cType))
        {
            return false;
        }
        if ((ZUZ_SQL_DOUBLE == in_sqlType) || (ZUZ_SQL_TYPE_DATE == in_sqlType))
        {
            return true;
        }
        if (ZUZ_SQL_GUID == in_sqlType)
        {
            // Wide text is the one supported GUID target left out.
            return ZUZ_C_WCHAR != in_cType;
        }
        if ((ZUZ_SQL_TYPE_TIME == in_sqlType) || (ZUZ_SQL_TYPE_TIMESTAMP == in_sqlType))
        {
            return (ZUZ_C_CHAR != in_cType) && (ZUZ_C_WCHAR != in_cType);
        }
        // Only the intervals get this far. The comparison relies on the order of the C codes, in
        // which binary and the integer and numeric targets form one run, with text and the
        // interval structures outside it. For an interval of several fields, binary is the only
        // supported target in that run.
        return (ZUZ_C_BINARY <= in_cType) && (in_cType <= ZUZ_C_LONG);
    }

    class DoubleToMaxBulkTest : public BulkConversionTestHelpers::BulkConversionTest
    {
    protected:
        void SetUp() override
        {
            BulkConversionTest::SetUp();
            // The base SetUp must run first, as it provides the connection that the factory is
            // built from.
            m_factory = InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(*m_connection);
        }

        void TearDown() override
        {
            // Released before the base fixture takes down what the factory was built with, in the
            // reverse order of SetUp.
            m_factory.Reset(nullptr);
            BulkConversionTest::TearDown();
        }

        // SQL metadata of a type of the range; NOTYPE and CUSTOM, which have
        // no ODBC code of their own, are DOUBLE metadata relabelled.
        std::unique_ptr<SqlTypeMetadata> RangeSql(int in_zuzType)
        {
            // GUID is the last type in SQL_CODES, so the types after it cannot be used as an
            // index.
            const bool isListed = in_zuzType <= ZUZ_SQL_GUID;
            // The table starts at DOUBLE, so the index is the distance from it: 62, DATE, gives 1
            // and therefore SQL_TYPE_DATE.
            std::unique_ptr<SqlTypeMetadata> metadata(
                m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                    SQL_CODES[(isListed ? in_zuzType : ZUZ_SQL_DOUBLE) - ZUZ_SQL_DOUBLE], false,
                    ZUZ_BUFFER_OWNED));
            if (isListed)
            {
                // Confirms that the table's order agrees with the type codes, which all the index
                // arithmetic depends on.
                EXPECT_EQ(in_zuzType, metadata->GetZUZType());
            }
            else
            {
                metadata->SetZUZType(static_cast<ZUZType>(in_zuzType));
            }
            return metadata;
        }

        // All converters made here report to the fixture's one listener, so a test can check at
        // its end that no creation posted a warning.
        AutoPtr<ISqlToCBulkConverter> Create(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c)
        {
            return m_factory->Create(in_sql, in_c, m_warnings);
        }

        AutoPtr<ISqlToCBulkConverterFactory> m_factory;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
    };

    template <ZUZType S, ZUZType C>
    const std::type_info& ConverterOf()
    {
        // The instantiated type tells which functor the factory chose, without running a
        // conversion. It is compared with the dynamic type of the converter.
        return typeid(SqlToCBulkConverter<SqlToCFunctor<S, C>, false>);
    }
}

using namespace RURDoubleToMaxBulkTests;

// Every pair outside the ODBC rules answers none, every numeric, binary and
// date-time pair a new converter of its own with the ODBC length
// conventions; nothing reaches the listener.
TEST_F(DoubleToMaxBulkTest, AnswersExactlyTheSupportedPairs)
{
    // One metadata object is relabelled for each C type below. The length of 64 stays set
    // throughout, for the targets that need a buffer length.
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    cMetadata->SetOctetLength(64);
    int built = 0;
    // Runs past GUID to NOTYPE and CUSTOM, for which every pair must answer none.
    for (int sqlType = ZUZ_SQL_DOUBLE; sqlType <= ZUZ_SQL_CUSTOM; ++sqlType)
    {
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = RangeSql(sqlType);
        for (int cType = 0; cType < SQL_TO_C_BULK_COLUMNS; ++cType)
        {
            // DEFAULT is resolved to another C type before the lookup, so it has no pair of its
            // own here.
            if (ZUZ_C_DEFAULT == cType)
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(sqlType) + " to " + std::to_string(cType));
            cMetadata->SetZUZType(static_cast<ZUZType>(cType));
            AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
            if (!IsSupported(sqlType, cType))
            {
                EXPECT_TRUE(converter.IsNull());
                continue;
            }
            // The pair is supported but belongs to another group of targets, such as an interval
            // into text, and this test makes no claim about it.
            if (!HasNumericBinaryOrDateTimeTarget(sqlType, cType))
            {
                continue;
            }
            ASSERT_FALSE(converter.IsNull());
            ++built;
            EXPECT_TRUE(converter->UsesODBCConventionsForOutputLengths());
            // The same request again must give a separate object of the same class, so converters
            // are not cached or shared.
            AutoPtr<ISqlToCBulkConverter> second = Create(*sqlMetadata, *cMetadata);
            ASSERT_FALSE(second.IsNull());
            EXPECT_NE(converter.Get(), second.Get());
            // Taken through references so that typeid gives the dynamic type of the converter
            // rather than that of the interface.
            const ISqlToCBulkConverter& first = *converter;
            const ISqlToCBulkConverter& other = *second;
            EXPECT_EQ(typeid(first), typeid(other));
        }
    }
    // DOUBLE gives 31, DATE 5, TIME 3, TIMESTAMP 4 and GUID 3. The six single-field intervals give
    // 13 each, except minute with 12, and the seven of several fields give one each, for binary.
    // That is 46 + 77 + 7.
    EXPECT_EQ(130, built);
    EXPECT_TRUE(m_warnings.m_records.empty());
}

// C DEFAULT is the SQL type's own default; CUSTOM's default, BINARY, has no
// cell, and NOTYPE has no default at all.
TEST_F(DoubleToMaxBulkTest, ResolvesTheCDefaultBeforeTheLookup)
{
    struct Case
    {
        int m_sqlType;
        const std::type_info* m_converter;
    };
    // A null converter type marks the case in which the lookup must answer none.
    const Case cases[] = {
        {ZUZ_SQL_DOUBLE, &ConverterOf<ZUZ_SQL_DOUBLE, ZUZ_C_DOUBLE>()},
        {ZUZ_SQL_TYPE_DATE, &ConverterOf<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_DATE>()},
        {ZUZ_SQL_TYPE_TIME, &ConverterOf<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME>()},
        {ZUZ_SQL_TYPE_TIMESTAMP, &ConverterOf<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP>()},
        {ZUZ_SQL_GUID, &ConverterOf<ZUZ_SQL_GUID, ZUZ_C_GUID>()},
        {ZUZ_SQL_CUSTOM, nullptr},
    };
    AutoPtr<SqlCTypeMetadata> cDefault = C(SQL_C_DEFAULT);
    ASSERT_EQ(ZUZ_C_DEFAULT, cDefault->GetZUZType());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sqlType);
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = RangeSql(c.m_sqlType);
        AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cDefault);
        if (nullptr == c.m_converter)
        {
            EXPECT_TRUE(converter.IsNull());
            continue;
        }
        ASSERT_FALSE(converter.IsNull());
        const ISqlToCBulkConverter& made = *converter;
        EXPECT_EQ(*c.m_converter, typeid(made));
    }
    // The default is resolved without writing it back, so the caller's metadata can serve the next
    // column.
    EXPECT_EQ(ZUZ_C_DEFAULT, cDefault->GetZUZType());

    std::unique_ptr<SqlTypeMetadata> noType = RangeSql(ZUZ_SQL_NOTYPE);
    // With the C default, NOTYPE fails in the search for its default and throws. With a concrete C
    // type, the same SQL type reaches the lookup and simply gets no converter.
    EXPECT_THROW(Create(*noType, *cDefault), InvalidArgumentException);
    AutoPtr<SqlCTypeMetadata> cChar = C(SQL_C_CHAR);
    EXPECT_TRUE(Create(*noType, *cChar).IsNull());
    EXPECT_TRUE(m_warnings.m_records.empty());
}

// A type below the range fails its assertion, after the C default of that
// type has been looked up.
TEST_F(DoubleToMaxBulkTest, ATypeBelowTheRangeFailsItsAssertion)
{
    // RangeSql cannot be asked for FLOAT, since a type below DOUBLE would give a negative index.
    // The metadata is therefore built as DOUBLE and relabelled.
    std::unique_ptr<SqlTypeMetadata> belowRange = RangeSql(ZUZ_SQL_DOUBLE);
    belowRange->SetZUZType(ZUZ_SQL_FLOAT);
    // SQL_C_DEFAULT takes the path through the default lookup and the other code does not; both
    // must end at the same assertion.
    for (vireo_int16 cCode : {vireo_int16(SQL_C_SLONG), vireo_int16(SQL_C_DEFAULT)})
    {
        SCOPED_TRACE(cCode);
        AutoPtr<SqlCTypeMetadata> cMetadata = C(cCode);
        EXPECT_NE(std::string::npos, TypedDataTestHelpers::AssertionText([&] {
                                         Create(*belowRange, *cMetadata);
                                     }).find("sourceType >= StartSqlType"));
    }
}

namespace RURDoubleToMaxBulkTests
{
    // Marks a case that must post nothing; RunFamilyCase tests for it before it compares any
    // conversion state.
    const int NO_POST = -1;
    // Fills the buffers beforehand, so that a byte still holding it was most likely never written.
    const unsigned char UNTOUCHED_BYTE = 0xA5;
    // Not zero, so a converter that restarted the row count instead of advancing it would show.
    const vireo_uint32 FIRST_ROW = 10;

    // One value converted in the three-row segment [value, NULL, value]
    // into elements of the given length: the length expected in both
    // non-NULL rows, what both post, and the bytes each element begins with.
    struct FamilyCase
    {
        const char* m_name;
        int m_sqlType;
        vireo_int16 m_cCode;
        // Points at a local variable of the test, which must stay alive until the family has run.
        const void* m_value;
        vireo_int32 m_valueLength;
        // Used both as the octet length in the metadata and as the length passed to Convert,
        // unless m_setup changes the metadata.
        SQLLEN m_bufferLength;
        // May be empty. It runs before the converter is created, because the converter does not
        // see later changes.
        std::function<void(SqlTypeMetadata&, SqlCTypeMetadata&)> m_setup;
        SQLLEN m_length;
        int m_state;
        // Compared as a prefix of the element. An empty list checks no content, only the length,
        // the posts and the untouched bytes.
        std::vector<unsigned char> m_bytes;
    };

    // Copies the object's memory as it is, padding included, so it suits plain structures whose
    // bytes are all set.
    template <typename T>
    std::vector<unsigned char> ImageOf(const T& in_value)
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
        return std::vector<unsigned char>(bytes, bytes + sizeof(in_value));
    }

    std::vector<unsigned char> TextBytes(const char* in_text)
    {
        // The extra 1 takes in the terminator, so the comparison also shows that the converter
        // wrote it.
        return std::vector<unsigned char>(in_text, in_text + std::strlen(in_text) + 1);
    }

    // Each ASCII character widened to the given code-unit width, terminator
    // included.
    std::vector<unsigned char> WideText(const char* in_text, std::size_t in_width)
    {
        std::vector<unsigned char> bytes;
        // The loop has no condition of its own: it ends after the terminator has been appended, so
        // an empty text still gives one code unit.
        for (const char* c = in_text;; ++c)
        {
            bytes.push_back(static_cast<unsigned char>(*c));
            // The zeros after the character make it little-endian. With a width of 4, "2.5"
            // becomes 16 bytes, beginning 32 00 00 00 in hexadecimal. The width must be at least
            // 1.
            bytes.insert(bytes.end(), in_width - 1, 0);
            if ('\0' == *c)
            {
                return bytes;
            }
        }
    }

    void SetCPrecisionAndScale(SqlCTypeMetadata& io_c, vireo_int16 in_precision, vireo_int16 in_scale)
    {
        io_c.SetPrecision(in_precision);
        io_c.SetScale(in_scale);
    }

    // Creates the converter for one case, runs the three-row segment through it and checks
    // everything it may touch: lengths, posts, row number and buffer. A failed ASSERT leaves only
    // this function, so RunFamily goes on with the next case.
    void RunFamilyCase(const FamilyCase& in_case, IConnection& in_connection,
                       const std::unique_ptr<SqlTypeMetadata>& in_sql, SqlCTypeMetadata& io_c,
                       const ISqlToCBulkConverterFactory& in_factory)
    {
        SCOPED_TRACE(in_case.m_name);
        (void)in_connection;
        // Set before m_setup, so a case can still override it, and both come before Create, which
        // fixes the converter's state.
        io_c.SetOctetLength(static_cast<vireo_uint32>(in_case.m_bufferLength));
        if (in_case.m_setup)
        {
            in_case.m_setup(*in_sql, io_c);
        }
        TypedDataTestFakes::RecordingWarningListener warnings;
        AutoPtr<ISqlToCBulkConverter> converter = in_factory.Create(*in_sql, io_c, warnings);
        ASSERT_FALSE(converter.IsNull());

        // Elements a little apart, so that a write past one shows.
        const SQLLEN stride = in_case.m_bufferLength + 8;
        // For an 8-byte element the stride is 16, which makes 48 bytes with 8 guard bytes after
        // each element.
        std::vector<unsigned char> buffer(static_cast<std::size_t>(3 * stride), UNTOUCHED_BYTE);
        // INT32_MIN is the length that marks a row as NULL.
        const vireo_int32 lengths[] = {in_case.m_valueLength, INT32_MIN, in_case.m_valueLength};
        StridedColumnSegment segment;
        segment.m_kind = COLUMN_SEGMENT_STRIDED;
        segment.m_rowCount = 3;
        segment.m_data = in_case.m_value;
        // A stride of 0 makes every row read the same value, so the first and last rows must give
        // equal results.
        segment.m_dataStride = 0;
        segment.m_lengths = lengths;
        segment.m_lengthStride = sizeof(vireo_int32);
        // The cells are written two apart, so rows 0, 1 and 2 use cells 0, 2 and 4. The odd cells
        // must keep -99, which shows that the length stride is followed.
        SQLLEN cells[6] = {-99, -99, -99, -99, -99, -99};
        TypedDataTestFakes::RecordingBulkListener listener;
        listener.m_rowNumber = FIRST_ROW;

        EXPECT_EQ(3u, converter->Convert(segment, buffer.data(), in_case.m_bufferLength, stride, cells,
                                         2 * sizeof(SQLLEN), listener));

        // The converter moves the listener on by one for each row, the NULL row included: from 10
        // to 13.
        EXPECT_EQ(FIRST_ROW + 3, listener.m_rowNumber);
        EXPECT_EQ(in_case.m_length, cells[0]);
        EXPECT_EQ(SQL_NULL_DATA, cells[2]);
        EXPECT_EQ(in_case.m_length, cells[4]);
        for (int skipped : {1, 3, 5})
        {
            EXPECT_EQ(-99, cells[skipped]);
        }
        if (NO_POST == in_case.m_state)
        {
            EXPECT_TRUE(listener.m_posts.empty());
        }
        else
        {
            // Each non-NULL row posts exactly once, under its own number: 10 and 12. The NULL row,
            // number 11, posts nothing.
            EXPECT_EQ(std::vector<vireo_uint32>({FIRST_ROW, FIRST_ROW + 2}), listener.GetPostRows());
            for (const auto& post : listener.m_posts)
            {
                EXPECT_EQ(in_case.m_state, post.second->GetConversionState());
            }
        }
        // The NULL row's element and every byte between elements stay.
        for (SQLLEN i = 0; i < 3 * stride; ++i)
        {
            // The position within a stride. With an element of 4 bytes and a stride of 12, offsets
            // 4 to 11 are guard bytes, and bytes 12 to 23 belong to the NULL row. ASSERT stops at
            // the first changed byte instead of reporting each one.
            const SQLLEN offset = i % stride;
            if ((i / stride == 1) || (offset >= in_case.m_bufferLength))
            {
                ASSERT_EQ(UNTOUCHED_BYTE, buffer[static_cast<std::size_t>(i)]) << "byte " << i;
            }
        }
        for (int row : {0, 2})
        {
            const unsigned char* element = buffer.data() + row * stride;
            // Reads just as many bytes as the case lists, so the rest of the element is not
            // compared.
            EXPECT_EQ(in_case.m_bytes,
                      std::vector<unsigned char>(element, element + in_case.m_bytes.size()))
                << "row " << row;
        }
        EXPECT_TRUE(warnings.m_records.empty());
    }

    // Takes functions instead of finished metadata, because each case changes its metadata in
    // m_setup and has to start from new objects.
    void RunFamily(const std::vector<FamilyCase>& in_cases, IConnection& in_connection,
                   const std::function<std::unique_ptr<SqlTypeMetadata>(int)>& in_sql,
                   const std::function<AutoPtr<SqlCTypeMetadata>(vireo_int16)>& in_c,
                   const ISqlToCBulkConverterFactory& in_factory)
    {
        for (const FamilyCase& c : in_cases)
        {
            std::unique_ptr<SqlTypeMetadata> sqlMetadata = in_sql(c.m_sqlType);
            AutoPtr<SqlCTypeMetadata> cMetadata = in_c(c.m_cCode);
            RunFamilyCase(c, in_connection, sqlMetadata, *cMetadata, in_factory);
        }
    }

// The lambdas capture the fixture to reach its metadata helpers, so the macro works only inside
// the body of a test of that fixture.
#define VIREO_RUN_FAMILY(CASES)                                                                    \
    RunFamily(                                                                                     \
        CASES, *m_connection, [this](int in_type) { return RangeSql(in_type); },                  \
        [this](vireo_int16 in_code) { return C(in_code); }, *m_factory)
}

// DOUBLE into numbers, bits, text and single-field intervals.
TEST_F(DoubleToMaxBulkTest, DoubleIntoNumbersTextAndIntervals)
{
    const double twoAndAHalf = 2.5;
    const double oneAndAHalf = 1.5;
    // Far above the largest 16-bit integer, 32767, so the conversion posts out of range. The
    // content of the element is left unchecked.
    const double tooLarge = 3e10;
    const double one = 1.0;
    // At scale 2 this is 1225, or 0x04C9, stored with the low byte first as C9 04. The bytes
    // before it are precision 10, scale 2 and sign 1 for positive.
    const double exactCents = 12.25;
    // Three digits: over a leading precision of 2, and within one of 3.
    const double days = 123.0;
    // With one fraction digit the .25 loses its last digit and the truncation is posted; with two
    // digits nothing is lost.
    const double seconds = 1.25;
    const double minusEight = -8.0;
    const vireo_int32 oneAsLong = 1;
    const vireo_int32 minusEightAsLong = -8;
    // Text lengths leave out the terminator: "2.5" gives 3 as char and 12 in UTF-32. The binary
    // image needs 8 bytes and is written whole or not at all. With room for 4 the buffer stays
    // untouched and the length reported is the capacity, 4. A fixed capacity set in the metadata
    // overrides the buffer length, so 4 wins over 16, and a negative one is reported as
    // SQL_NO_TOTAL.
    const std::vector<FamilyCase> cases = {
        {"copy", 61, SQL_C_DOUBLE, &twoAndAHalf, 8, 8, nullptr, 8, NO_POST, ImageOf(twoAndAHalf)},
        {"cut toward zero", 61, SQL_C_SLONG, &oneAndAHalf, 8, 4, nullptr, 4,
         CONV_FRACTIONAL_TRUNCATION, ImageOf(oneAsLong)},
        {"negative", 61, SQL_C_SLONG, &minusEight, 8, 4, nullptr, 4, NO_POST, ImageOf(minusEightAsLong)},
        {"out of range", 61, SQL_C_SSHORT, &tooLarge, 8, 2, nullptr, 2, CONV_NUMERIC_OUT_OF_RANGE, {}},
        {"bit", 61, SQL_C_BIT, &one, 8, 1, nullptr, 1, NO_POST, {1}},
        {"char", 61, SQL_C_CHAR, &twoAndAHalf, 8, 20, nullptr, 3, NO_POST, TextBytes("2.5")},
        {"wchar in the buffer's encoding", 61, SQL_C_WCHAR, &twoAndAHalf, 8, 40,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetEncoding(ENC_UTF32_LE); }, 12, NO_POST,
         WideText("2.5", 4)},
        {"numeric at the buffer's precision and scale", 61, SQL_C_NUMERIC, &exactCents, 8, 19,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { SetCPrecisionAndScale(io_c, 10, 2); }, 19, NO_POST,
         {10, 2, 1, 0xC9, 0x04, 0}},
        {"binary image", 61, SQL_C_BINARY, &twoAndAHalf, 8, 8, nullptr, 8, NO_POST, ImageOf(twoAndAHalf)},
        {"binary image without room", 61, SQL_C_BINARY, &twoAndAHalf, 8, 4, nullptr, 4,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE, UNTOUCHED_BYTE, UNTOUCHED_BYTE, UNTOUCHED_BYTE}},
        {"the fixed capacity bounds the image", 61, SQL_C_BINARY, &twoAndAHalf, 8, 16,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(4); }, 4,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE}},
        {"a negative capacity leaves no total", 61, SQL_C_BINARY, &twoAndAHalf, 8, 16,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(-1); }, SQL_NO_TOTAL,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE}},
        {"interval day over its leading precision", 61, SQL_C_INTERVAL_DAY, &days, 8, 28,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetIntervalPrecision(2); }, 28,
         CONV_INTERVAL_FIELD_OVERFLOW, {}},
        {"interval day within its leading precision", 61, SQL_C_INTERVAL_DAY, &days, 8, 28,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetIntervalPrecision(3); }, 28, NO_POST,
         {}},
        {"interval second at the buffer's fraction digits", 61, SQL_C_INTERVAL_SECOND, &seconds, 8, 28,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetPrecision(1); }, 28,
         CONV_FRACTIONAL_TRUNCATION, {}},
        {"interval second with room for the fraction", 61, SQL_C_INTERVAL_SECOND, &seconds, 8, 28,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetPrecision(2); }, 28, NO_POST, {}},
        {"interval of several fields", 61, SQL_C_INTERVAL_DAY_TO_HOUR, &days, 8, 28, nullptr, 28,
         CONV_INTERVAL_FIELD_OVERFLOW, {}},
    };
    VIREO_RUN_FAMILY(cases);
}

// DATE, TIME and TIMESTAMP into the date-time structures, text and binary.
TEST_F(DoubleToMaxBulkTest, DateTimeIntoStructuresTextAndBinary)
{
    const ZUZDate date(2024, 2, 29);
    // Nine fraction digits, all significant, so any cut below nine digits loses something and must
    // be posted.
    const ZUZTime time(13, 45, 30, 123456789);
    const ZUZTimestamp timestamp(2024, 2, 29, 13, 45, 30, 123456789);
    // The expected ODBC structures. Where the target has no place for part of the value, that part
    // is dropped and the truncation posted.
    const SQL_DATE_STRUCT odbcDate = {2024, 2, 29};
    const SQL_TIME_STRUCT odbcTime = {13, 45, 30};
    const SQL_TIMESTAMP_STRUCT midnight = {2024, 2, 29, 0, 0, 0, 0};
    // Three digits keep 123 milliseconds, stored as 123000000 because the fraction field counts
    // nanoseconds.
    const SQL_TIMESTAMP_STRUCT cutToMillis = {2024, 2, 29, 13, 45, 30, 123000000};
    const SQL_TIMESTAMP_STRUCT whole = {2024, 2, 29, 13, 45, 30, 123456789};
    // Sets the digits on the column. A timestamp into a timestamp is cut to these.
    auto sqlPrecision = [](vireo_int16 in_precision) {
        return [in_precision](SqlTypeMetadata& io_sql, SqlCTypeMetadata&) { io_sql.SetPrecision(in_precision); };
    };
    // Sets the digits on the buffer instead. A time into a timestamp is cut to these.
    auto cPrecision = [](vireo_int16 in_precision) {
        return [in_precision](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetPrecision(in_precision); };
    };
    // The source lengths are the sizes of the library's own value types, not of the ODBC
    // structures they are converted to.
    const vireo_int32 dateLength = sizeof(date);
    const vireo_int32 timeLength = sizeof(time);
    const vireo_int32 timestampLength = sizeof(timestamp);
    // The date text has 10 characters, so 11 bytes are just enough with the terminator, and 22 in
    // UTF-16; the lengths 10 and 20 leave it out. The time-to-timestamp cases list no bytes, since
    // ODBC fills in the current date there. The date image is the year 2024, 0x07E8, as E8 07,
    // then month 2 and day 29 as two bytes each. The timestamp image needs 16 bytes, so 15 leave
    // the buffer untouched.
    const std::vector<FamilyCase> cases = {
        {"date", 62, SQL_C_TYPE_DATE, &date, dateLength, 6, nullptr, 6, NO_POST, ImageOf(odbcDate)},
        {"date as a midnight timestamp", 62, SQL_C_TYPE_TIMESTAMP, &date, dateLength, 16, nullptr, 16,
         NO_POST, ImageOf(midnight)},
        {"date text", 62, SQL_C_CHAR, &date, dateLength, 11, nullptr, 10, NO_POST, TextBytes("2024-02-29")},
        {"date wide text in the buffer's encoding", 62, SQL_C_WCHAR, &date, dateLength, 22,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetEncoding(ENC_UTF16_LE); }, 20, NO_POST,
         WideText("2024-02-29", 2)},
        {"time drops its fraction", 63, SQL_C_TYPE_TIME, &time, timeLength, 6, nullptr, 6,
         CONV_FRACTIONAL_TRUNCATION, ImageOf(odbcTime)},
        {"time into a timestamp cut to the buffer's digits", 63, SQL_C_TYPE_TIMESTAMP, &time, timeLength,
         16, cPrecision(3), 16, CONV_FRACTIONAL_TRUNCATION, {}},
        {"time into a timestamp with all its digits", 63, SQL_C_TYPE_TIMESTAMP, &time, timeLength, 16,
         cPrecision(9), 16, NO_POST, {}},
        {"timestamp cut to the column's digits", 64, SQL_C_TYPE_TIMESTAMP, &timestamp, timestampLength,
         16, sqlPrecision(3), 16, CONV_FRACTIONAL_TRUNCATION, ImageOf(cutToMillis)},
        {"timestamp with the column's nine digits", 64, SQL_C_TYPE_TIMESTAMP, &timestamp,
         timestampLength, 16, sqlPrecision(9), 16, NO_POST, ImageOf(whole)},
        {"timestamp into a time", 64, SQL_C_TYPE_TIME, &timestamp, timestampLength, 6, nullptr, 6,
         CONV_FRACTIONAL_TRUNCATION, ImageOf(odbcTime)},
        {"timestamp into a date", 64, SQL_C_TYPE_DATE, &timestamp, timestampLength, 6, nullptr, 6,
         CONV_FRACTIONAL_TRUNCATION, ImageOf(odbcDate)},
        {"date image", 62, SQL_C_BINARY, &date, dateLength, 6, nullptr, 6, NO_POST, {0xE8, 0x07, 2, 0, 29, 0}},
        {"timestamp image without room", 64, SQL_C_BINARY, &timestamp, timestampLength, 15, nullptr, 15,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE}},
    };
    VIREO_RUN_FAMILY(cases);
}

// The single-field intervals into the C integers and NUMERIC, every
// interval into its binary image, GUID into text, binary and the structure.
TEST_F(DoubleToMaxBulkTest, IntervalsAndGuidIntoNumbersBinaryAndText)
{
    // The value and the sign are separate: 5 with the negative flag has to come out as -5.
    const ZUZSingleFieldInterval minusFiveDays(5, true);
    const ZUZSingleFieldInterval twelveDays(12, false);
    const ZUZSingleFieldInterval manyDays(123, false);
    // Beyond a signed 8-bit integer, whose largest value is 127.
    const ZUZSingleFieldInterval manyMinutes(300, false);
    const ZUZSecondInterval seconds(7, 250500, false);
    const vireo_int16 minusFive = -5;
    const vireo_int32 minusFiveLong = -5;
    // Different bytes throughout, so a swapped or repeated byte would show in both the text and
    // the structure.
    const unsigned char data4[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const ZUZGuid guid(0x12345678, 0x9ABC, 0xDEF0, data4);
    const SQLGUID odbcGuid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    // Makes a setup that gives the numeric target its precision and scale. Their difference is the
    // number of digits before the point.
    auto numeric = [](vireo_int16 in_precision, vireo_int16 in_scale) {
        return [in_precision, in_scale](SqlTypeMetadata&, SqlCTypeMetadata& io_c) {
            SetCPrecisionAndScale(io_c, in_precision, in_scale);
        };
    };
    const vireo_int32 singleLength = sizeof(ZUZSingleFieldInterval);
    const vireo_int32 secondLength = sizeof(ZUZSecondInterval);
    const vireo_int32 guidLength = sizeof(ZUZGuid);
    // Numeric (5, 3) leaves two integer digits, so 12 days fit and 123 do not. A fixed capacity of
    // 8 is reported as the length even for a 4-byte integer. The GUID text has 36 characters and
    // needs 37 bytes; with 36 nothing is written, as a GUID is not cut short. The GUID structure
    // ignores the buffer length of 40 and reports 16.
    const std::vector<FamilyCase> cases = {
        {"day into a short", 65, SQL_C_SSHORT, &minusFiveDays, singleLength, 2, nullptr, 2, NO_POST,
         ImageOf(minusFive)},
        {"the built capacity is the length", 65, SQL_C_SLONG, &minusFiveDays, singleLength, 8,
         [](SqlTypeMetadata&, SqlCTypeMetadata& io_c) { io_c.SetFixedCapacity(8); }, 8, NO_POST,
         ImageOf(minusFiveLong)},
        {"minute over a tiny integer", 72, SQL_C_STINYINT, &manyMinutes, singleLength, 1, nullptr, 1,
         CONV_NUMERIC_OUT_OF_RANGE, {}},
        {"day within the integer digits", 65, SQL_C_NUMERIC, &twelveDays, singleLength, 19,
         numeric(5, 3), 19, NO_POST, {5, 3, 1}},
        {"day over the integer digits", 65, SQL_C_NUMERIC, &manyDays, singleLength, 19, numeric(5, 3), 19,
         CONV_NUMERIC_OUT_OF_RANGE, {}},
        {"second with its fraction", 75, SQL_C_NUMERIC, &seconds, secondLength, 19,
         [](SqlTypeMetadata& io_sql, SqlCTypeMetadata& io_c) {
             // Six fraction digits make the interval 7.250500 seconds. The target's scale of 3
             // keeps 7.250, and the lost half millisecond posts the truncation.
             io_sql.SetPrecision(6);
             SetCPrecisionAndScale(io_c, 10, 3);
         },
         19, CONV_FRACTIONAL_TRUNCATION, {10, 3, 1}},
        {"interval image without room", 65, SQL_C_BINARY, &twelveDays, singleLength, 2, nullptr, 2,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE, UNTOUCHED_BYTE}},
        {"guid text", 78, SQL_C_CHAR, &guid, guidLength, 37, nullptr, 36, NO_POST,
         TextBytes("12345678-9ABC-DEF0-0123-456789ABCDEF")},
        {"guid text without room for its terminator", 78, SQL_C_CHAR, &guid, guidLength, 36, nullptr, 36,
         CONV_NUMERIC_OUT_OF_RANGE, {UNTOUCHED_BYTE}},
        {"guid structure whatever the buffer's length", 78, SQL_C_GUID, &guid, guidLength, 40, nullptr,
         16, NO_POST, ImageOf(odbcGuid)},
        {"guid image", 78, SQL_C_BINARY, &guid, guidLength, 40, nullptr, 20, NO_POST, {}},
    };
    VIREO_RUN_FAMILY(cases);
}

// The converter keeps what it was built from: later changes of the metadata
// reach only converters built afterwards.
TEST_F(DoubleToMaxBulkTest, TheBuiltStateOutlivesTheMetadata)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = RangeSql(ZUZ_SQL_DOUBLE);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_NUMERIC);
    SetCPrecisionAndScale(*cMetadata, 10, 2);
    AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
    // Changed between building and converting. If the converter still read the metadata, the
    // result would show precision 5 and scale 0.
    SetCPrecisionAndScale(*cMetadata, 5, 0);
    const double value = 12.25;
    const BulkConversionTestHelpers::RepeatedValueSegment segment(&value, sizeof(value));
    SQL_NUMERIC_STRUCT numeric;
    // Cleared first, so the precision and scale checked below must come from the conversion.
    std::memset(&numeric, 0, sizeof(numeric));
    SQLLEN cell = 0;
    TypedDataTestFakes::RecordingBulkListener listener;

    // Strides of 0 are enough for the single row, as no second element or cell is addressed.
    EXPECT_EQ(1u, converter->Convert(segment, &numeric, sizeof(numeric), 0, &cell, 0, listener));

    // The size of SQL_NUMERIC_STRUCT: precision, scale and sign take a byte each, and the value
    // 16.
    EXPECT_EQ(19, cell);
    EXPECT_EQ(10, numeric.precision);
    EXPECT_EQ(2, numeric.scale);
}

// Every converter of these families refuses a custom segment, whatever it
// holds, and converts a standard one afterwards.
TEST_F(DoubleToMaxBulkTest, EveryConverterRefusesCustomSegments)
{
    // One C metadata object is relabelled for each pair; the length of 64 remains set for the
    // targets that need one.
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    cMetadata->SetOctetLength(64);
    AbstractColumnSegment custom;
    custom.m_kind = 0x8000;
    // No rows, so the refusal has to come from the kind alone and not from reading the segment's
    // content.
    custom.m_rowCount = 0;
    // A standard segment without rows: its null data and lengths must not be read, and converting
    // it returns 0.
    StridedColumnSegment empty;
    empty.m_kind = COLUMN_SEGMENT_STRIDED;
    empty.m_rowCount = 0;
    empty.m_data = nullptr;
    empty.m_dataStride = 0;
    empty.m_lengths = nullptr;
    empty.m_lengthStride = 0;
    TypedDataTestFakes::RecordingBulkListener listener;
    int refused = 0;
    // Ends at GUID, as the two types after it have no supported pair and would add nothing to the
    // count.
    for (int sqlType = ZUZ_SQL_DOUBLE; sqlType <= ZUZ_SQL_GUID; ++sqlType)
    {
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = RangeSql(sqlType);
        for (int cType = 0; cType <= ZUZ_C_GUID; ++cType)
        {
            if (!HasNumericBinaryOrDateTimeTarget(sqlType, cType))
            {
                continue;
            }
            SCOPED_TRACE(std::to_string(sqlType) + " to " + std::to_string(cType));
            cMetadata->SetZUZType(static_cast<ZUZType>(cType));
            AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
            ASSERT_FALSE(converter.IsNull());
            // Alternates by C type between the high bit alone and all bits set, so that the
            // refusal covers more than one custom kind.
            custom.m_kind = (0 == (cType % 2)) ? 0x8000u : 0xFFFFFFFFu;
            SQLLEN cell = -99;
            // The refusal must come before any output, so the cell keeps its -99.
            EXPECT_THROW(converter->Convert(custom, nullptr, 64, 0, &cell, 0, listener),
                         InvalidOperationException);
            EXPECT_EQ(-99, cell);
            // The same converter is used again after the exception, which must not have left it
            // unusable.
            EXPECT_EQ(0u, converter->Convert(empty, nullptr, 64, 0, &cell, 0, listener));
            ++refused;
        }
    }
    // The same number of pairs as in the test of the supported pairs, so no converter of these
    // families is passed over.
    EXPECT_EQ(130, refused);
    // Neither the refused segments nor the empty ones may move the row number or post anything.
    EXPECT_EQ(0u, listener.m_rowNumber);
    EXPECT_TRUE(listener.m_posts.empty());
}

// A pair segment with a NULL row between two values: the NULL entry's
// pointer is never followed, and a null target stays null.
TEST_F(DoubleToMaxBulkTest, PairSegmentsAndANullTarget)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = RangeSql(ZUZ_SQL_GUID);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_GUID);
    AutoPtr<ISqlToCBulkConverter> converter = Create(*sqlMetadata, *cMetadata);
    // Both GUIDs share these bytes and differ in Data1, the field that is checked for each row.
    const unsigned char data4[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const ZUZGuid first(1, 2, 3, data4);
    const ZUZGuid third(7, 8, 9, data4);
    // The middle entry is NULL by its length, INT32_MIN. Its null pointer would crash a converter
    // that followed it before checking the length.
    const ColumnSegmentEntry entries[] = {
        {&first, sizeof(first)}, {nullptr, INT32_MIN}, {&third, sizeof(third)}};
    IndirectColumnSegment segment;
    segment.m_kind = COLUMN_SEGMENT_INDIRECT;
    segment.m_rowCount = 3;
    segment.m_entries = entries;
    SQLGUID targets[3];
    // Gives the targets a known pattern, so the skipped one still reads 0xA5A5A5A5 in its first
    // field.
    std::memset(targets, 0xA5, sizeof(targets));
    SQLLEN cells[3] = {};
    TypedDataTestFakes::RecordingBulkListener listener;
    listener.m_rowNumber = 1;

    EXPECT_EQ(3u, converter->Convert(segment, targets, sizeof(SQLGUID), sizeof(SQLGUID), cells,
                                     sizeof(SQLLEN), listener));

    EXPECT_EQ(16, cells[0]);
    EXPECT_EQ(SQL_NULL_DATA, cells[1]);
    EXPECT_EQ(16, cells[2]);
    EXPECT_EQ(1u, targets[0].Data1);
    EXPECT_EQ(0xA5A5A5A5u, targets[1].Data1);
    EXPECT_EQ(7u, targets[2].Data1);
    // The listener started at 1 and moved past three rows, the NULL one included.
    EXPECT_EQ(4u, listener.m_rowNumber);

    // A length-only call: every row reports its length, nothing is written.
    EXPECT_EQ(3u, converter->Convert(segment, nullptr, sizeof(SQLGUID), sizeof(SQLGUID), cells,
                                     sizeof(SQLLEN), listener));
    // The lengths do not depend on a target: 16 for each value and SQL_NULL_DATA for the NULL row,
    // as in the call that wrote.
    EXPECT_EQ(16, cells[0]);
    EXPECT_EQ(SQL_NULL_DATA, cells[1]);
    EXPECT_EQ(16, cells[2]);
}
