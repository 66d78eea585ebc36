// The bulk converters of the SQL types DOUBLE to GUID whose builders carry
// conversion settings: times and timestamps, intervals and GUIDs into text,
// and intervals into the ODBC interval structures. Each is made by the
// connection's range factory from real metadata, so what a value becomes
// shows what the builder copied.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnProperties.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURDoubleToMaxTextBulkTests
{
    // Every buffer is filled with this byte before a conversion, so a byte that still holds it was
    // not written. It is neither zero nor an ASCII character, so it cannot pass for a terminator
    // or for a character of the expected texts.
    const unsigned char TEXT_GUARD = 0xA5;
    // Both the octet length that COf puts into a binding and the length ConvertOne passes to
    // Convert. The longest timestamp text, 23 characters, needs 96 bytes with its terminator in a
    // four-byte encoding and so still fits.
    const SQLLEN BUFFER_LENGTH = 100;

    // ASCII text as the code units of a wide encoding.
    std::string Wide(const std::string& in_text, EncodingType in_encoding)
    {
        // For UTF-8 the width is one byte, so the loop returns the text unchanged and ExpectText
        // can use this helper for C CHAR as well.
        const vireo_int32 width = SqlToCCodeUnitWidth(in_encoding);
        const bool bigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        std::string units;
        for (char c : in_text)
        {
            std::string unit(static_cast<std::size_t>(width), '\0');
            // An ASCII character fills only the low-order byte of its unit: the last byte in a
            // big-endian encoding, the first one otherwise. 'A' becomes 00 41 in UTF-16 BE and 41
            // 00 in UTF-16 LE.
            unit[bigEndian ? unit.size() - 1 : 0] = c;
            units += unit;
        }
        return units;
    }

    // A wide encoding other than the driver manager's.
    EncodingType OtherWideEncoding()
    {
        // UTF-32 LE is answered with UTF-16 LE and everything else with UTF-32 LE, so the result
        // differs from the driver manager's encoding on any platform.
        return (ENC_UTF32_LE == vireo_wstring::GetDriverManagerEncoding()) ? ENC_UTF16_LE : ENC_UTF32_LE;
    }

    // Fixture shared by the tests below. A test sets the connection flags, prepares the metadata,
    // has the factory build a converter and only then converts. That order matters because a
    // converter keeps the settings it found when it was built. Each conversion leaves its bytes in
    // m_buffer and its posts in m_listener, where Bytes and Posted read them.
    class TextBulkTest : public BulkConversionTestHelpers::BulkConversionTest
    {
    protected:
        void SetUp() override
        {
            // The base class goes first, since the factory is made from m_connection in the next
            // step.
            BulkConversionTest::SetUp();
            m_factory = InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(*m_connection);
        }

        void TearDown() override
        {
            // The factory was made from the connection, so it is released before the base class
            // takes its own state down. Left to the destructor, it would live on past that point.
            m_factory.Reset(nullptr);
            BulkConversionTest::TearDown();
        }

        vireo_int16 OdbcCode(int in_zuzType)
        {
            // The code comes from the connection's own conversion table. The parameter is a plain
            // int so that loops over the enumeration can pass their counter.
            return m_connection->GetTypeConversionInfo()->GetSqlTypeForZUZType(
                static_cast<ZUZType>(in_zuzType));
        }

        std::unique_ptr<SqlTypeMetadata> SqlOf(int in_zuzType)
        {
            std::unique_ptr<SqlTypeMetadata> metadata(
                m_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                    OdbcCode(in_zuzType), false, ZUZ_BUFFER_OWNED));
            // The type goes in as an ODBC code and has to come back as the same ZUZ type.
            // Otherwise a test would check another pair than the one it names.
            EXPECT_EQ(in_zuzType, metadata->GetZUZType());
            return metadata;
        }

        // C TINYINT shares its ODBC code with UTINYINT, so the type is set
        // after the defaults of the code.
        AutoPtr<SqlCTypeMetadata> COf(int in_zuzType)
        {
            AutoPtr<SqlCTypeMetadata> metadata = C(OdbcCode(in_zuzType));
            metadata->SetZUZType(static_cast<ZUZType>(in_zuzType));
            // The whole buffer is the default room. Tests that need less set a fixed capacity or a
            // smaller octet length on the returned metadata, before they build the converter.
            metadata->SetOctetLength(static_cast<vireo_uint32>(BUFFER_LENGTH));
            return metadata;
        }

        // One value through a new converter of the pair: the text and its
        // terminator in the given encoding (a narrow one for C CHAR), its
        // length in bytes, nothing posted.
        void ExpectText(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c, const void* in_value,
                        vireo_int32 in_length, const std::string& in_text, EncodingType in_written)
        {
            // A new converter for each call, so it reflects the flags and metadata as they stand
            // at this moment.
            AutoPtr<ISqlToCBulkConverter> converter = Make(in_sql, in_c);
            const std::string units = Wide(in_text, in_written);
            // The string is built with an explicit length of 1 because a literal holding only a
            // zero would convert to an empty string, and the terminator would drop out of the
            // comparison.
            const std::string terminator = Wide(std::string(1, '\0'), in_written);
            // The cell counts bytes without the terminator, while the next check includes it:
            // "12:34:56" in UTF-16 gives a cell of 16 and 18 compared bytes. ConvertOne has to run
            // before Bytes and Posted, which read what it leaves behind.
            EXPECT_EQ(static_cast<SQLLEN>(units.size()), ConvertOne(*converter, in_value, in_length));
            EXPECT_EQ(units + terminator, Bytes(static_cast<SQLLEN>(units.size() + terminator.size())));
            EXPECT_TRUE(Posted().empty());
        }

        AutoPtr<ISqlToCBulkConverter> Make(const SqlTypeMetadata& in_sql, const SqlCTypeMetadata& in_c)
        {
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(in_sql, in_c, m_warnings);
            // An EXPECT, because the ASSERT macros need a function that returns void. A null
            // converter is reported here and still returned.
            EXPECT_FALSE(converter.IsNull());
            return converter;
        }

        void SetFlag(RURConnPropertyKey in_key, vireo_uint32 in_value)
        {
            // This changes the connection only. Converters that already exist keep the value they
            // were built with.
            m_connection->SetProperty(in_key, AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        // One value in a one-row segment into a guarded buffer of
        // BUFFER_LENGTH bytes; answers the row's cell.
        SQLLEN ConvertOne(ISqlToCBulkConverter& io_converter, const void* in_value, vireo_int32 in_length)
        {
            // The 16 bytes past BUFFER_LENGTH are never offered to the converter. Refilling the
            // buffer on each call keeps bytes of an earlier conversion from passing for a result.
            m_buffer.assign(static_cast<std::size_t>(BUFFER_LENGTH) + 16, TEXT_GUARD);
            const BulkConversionTestHelpers::RepeatedValueSegment segment(in_value, in_length);
            // Posts of an earlier call are dropped, so Posted answers for this conversion alone.
            m_listener.m_posts.clear();
            // The start value is neither a length nor SQL_NULL_DATA, so a cell the converter
            // leaves alone stands out.
            SQLLEN cell = -99;
            // Both strides can be 0 because there is only one row. The result is the number of
            // rows converted.
            EXPECT_EQ(1u, io_converter.Convert(segment, m_buffer.data(), BUFFER_LENGTH, 0, &cell, 0,
                                               m_listener));
            // Bytes 100 to 115 must still hold the guard, which shows that nothing was written
            // past the stated length.
            for (std::size_t i = static_cast<std::size_t>(BUFFER_LENGTH); i < m_buffer.size(); ++i)
            {
                EXPECT_EQ(TEXT_GUARD, m_buffer[i]) << "byte " << i;
            }
            return cell;
        }

        template <typename V>
        SQLLEN ConvertOne(ISqlToCBulkConverter& io_converter, const V& in_value)
        {
            // The size of the type serves as the value's length, so this overload suits the
            // fixed-size structures, not text or other data of varying length.
            return ConvertOne(io_converter, &in_value, static_cast<vireo_int32>(sizeof(in_value)));
        }

        // The first in_bytes bytes of the buffer.
        std::string Bytes(SQLLEN in_bytes) const
        {
            // The length is given explicitly because wide text contains zero bytes, at which a
            // plain C string would end. It may not exceed the buffer's 116 bytes, and the result
            // is only meaningful after a ConvertOne.
            return std::string(reinterpret_cast<const char*>(m_buffer.data()), static_cast<std::size_t>(in_bytes));
        }

        std::vector<TypeConversionState> Posted() const
        {
            // Only the states are kept, in the order they were posted. A test that cares about row
            // numbers reads m_posts itself, where each post is a pair of row number and warning.
            std::vector<TypeConversionState> states;
            for (const auto& post : m_listener.m_posts)
            {
                states.push_back(post.second->GetConversionState());
            }
            return states;
        }

        AutoPtr<ISqlToCBulkConverterFactory> m_factory;
        // Receives what is reported while a converter is being created. Posts made during a
        // conversion go to m_listener instead.
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        std::vector<unsigned char> m_buffer;
        TypedDataTestFakes::RecordingBulkListener m_listener;
    };

    // Whether the pair belongs to the builders with settings of character
    // and interval targets, read from the groups as the pair table states
    // them.
    bool IsTextOrIntervalPair(int in_sqlType, int in_cType)
    {
        const bool text = (ZUZ_C_CHAR == in_cType) || (ZUZ_C_WCHAR == in_cType);
        // The comparison relies on the order of the enumeration, in which time, timestamp and the
        // 13 interval types lie between these two ends. With two text targets each, that makes 30
        // pairs.
        if ((ZUZ_SQL_TYPE_TIME <= in_sqlType) && (in_sqlType <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH) && text)
        {
            return true;
        }
        if (ZUZ_SQL_GUID == in_sqlType)
        {
            // Only WCHAR counts for GUID here. Other GUID targets may well have a converter, but
            // they are not among the pairs this function answers for.
            return ZUZ_C_WCHAR == in_cType;
        }
        // The year-month types are named one by one because they are not neighbours: INTERVAL
        // SECOND lies between MONTH and YEAR, so a range would take it in.
        const bool yearMonthSql = (ZUZ_SQL_INTERVAL_MONTH == in_sqlType) ||
                                  (ZUZ_SQL_INTERVAL_YEAR == in_sqlType) ||
                                  (ZUZ_SQL_INTERVAL_YEAR_TO_MONTH == in_sqlType);
        const bool yearMonthC = (ZUZ_C_INTERVAL_MONTH == in_cType) || (ZUZ_C_INTERVAL_YEAR == in_cType) ||
                                (ZUZ_C_INTERVAL_YEAR_TO_MONTH == in_cType);
        const bool intervalSql = (ZUZ_SQL_INTERVAL_DAY <= in_sqlType) && (in_sqlType <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
        const bool intervalC = (ZUZ_C_INTERVAL_DAY <= in_cType) && (in_cType <= ZUZ_C_INTERVAL_YEAR_TO_MONTH);
        // Both sides must be of the same family, since days have no fixed number in a month. The
        // 10 day-time types pair with 10 targets and the 3 year-month types with 3, which gives
        // 109 pairs.
        return intervalSql && intervalC && (yearMonthSql == yearMonthC);
    }
}

using namespace RURDoubleToMaxTextBulkTests;

// Times and timestamps show a zero fraction only when their own connection
// flag holds 1 when the converter is built; a fraction that is not zero is
// always shown. CHAR gets the text, WCHAR the same in the buffer's encoding.
TEST_F(TextBulkTest, TimesAndTimestampsFollowTheirZeroFractionFlag)
{
    const ZUZTime noon(12, 34, 56, 0);
    // The last argument counts nanoseconds, so 500000000 is half a second and shows as ".500" at
    // precision 3.
    const ZUZTime halfPast(12, 34, 56, 500000000);
    const ZUZTimestamp stamp(2024, 1, 2, 3, 4, 5, 0);
    const ZUZTimestamp stampFraction(2024, 1, 2, 3, 4, 5, 120000000);
    struct Case
    {
        const char* m_name;
        int m_sqlType;
        // The number of fraction digits in the text. With 0 there is no room for a fraction, so
        // even half a second leaves "12:34:56", and nothing is posted for it.
        vireo_int16 m_precision;
        // Both flags are set for every case. Where the fraction is zero they differ, so a builder
        // that read the other type's flag would produce the wrong text.
        vireo_uint32 m_timeFlag;
        vireo_uint32 m_timestampFlag;
        const void* m_value;
        vireo_int32 m_length;
        const char* m_text;
    };
    const vireo_int32 TIME_SIZE = sizeof(ZUZTime);
    const vireo_int32 STAMP_SIZE = sizeof(ZUZTimestamp);
    // The case with flag 2 shows that 1 is the only value tried that keeps the zeros; being
    // non-zero is not enough.
    const Case cases[] = {
        {"time kept", ZUZ_SQL_TYPE_TIME, 3, 1, 0, &noon, TIME_SIZE, "12:34:56.000"},
        {"time dropped", ZUZ_SQL_TYPE_TIME, 3, 0, 1, &noon, TIME_SIZE, "12:34:56"},
        {"time flag 2", ZUZ_SQL_TYPE_TIME, 3, 2, 1, &noon, TIME_SIZE, "12:34:56"},
        {"time fraction", ZUZ_SQL_TYPE_TIME, 3, 0, 0, &halfPast, TIME_SIZE, "12:34:56.500"},
        {"time precision 0", ZUZ_SQL_TYPE_TIME, 0, 1, 1, &halfPast, TIME_SIZE, "12:34:56"},
        {"stamp kept", ZUZ_SQL_TYPE_TIMESTAMP, 3, 0, 1, &stamp, STAMP_SIZE, "2024-01-02 03:04:05.000"},
        {"stamp dropped", ZUZ_SQL_TYPE_TIMESTAMP, 3, 1, 0, &stamp, STAMP_SIZE, "2024-01-02 03:04:05"},
        {"stamp fraction", ZUZ_SQL_TYPE_TIMESTAMP, 3, 0, 0, &stampFraction, STAMP_SIZE,
         "2024-01-02 03:04:05.120"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Both flags have to be in place before ExpectText, which builds the converter.
        SetFlag(RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, c.m_timeFlag);
        SetFlag(RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO, c.m_timestampFlag);
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(c.m_sqlType);
        sql->SetPrecision(c.m_precision);
        ExpectText(*sql, *COf(ZUZ_C_CHAR), c.m_value, c.m_length, c.m_text, ENC_UTF8);
        // Two unit widths are tried because the text must follow the encoding of the binding:
        // "12:34:56.000" takes 24 bytes in UTF-16 and 48 in UTF-32.
        for (EncodingType encoding : {ENC_UTF16_LE, ENC_UTF32_LE})
        {
            SCOPED_TRACE(encoding);
            AutoPtr<SqlCTypeMetadata> wideC = COf(ZUZ_C_WCHAR);
            wideC->SetEncoding(encoding);
            ExpectText(*sql, *wideC, c.m_value, c.m_length, c.m_text, encoding);
        }
    }
}

// Interval text pads its leading field to the column's leading precision
// when the connection's flag holds 1; WCHAR is written in the driver
// manager's encoding, whatever the binding's own encoding says.
TEST_F(TextBulkTest, IntervalTextFollowsThePadFlagAndTheDriverManagerEncoding)
{
    const ZUZSingleFieldInterval threeDays(3, false);
    const ZUZSingleFieldInterval minusThreeDays(3, true);
    // Unlike in ZUZTime, the fraction is counted in units of the column's precision: 500 at
    // precision 3 is half a second and shows as ".500".
    const ZUZDaySecondInterval daySecond(1, 2, 3, 4, 500, false);
    const ZUZYearMonthInterval yearMonth(1, 2, false);
    const ZUZDayHourInterval dayHour(1, 2, true);
    struct Case
    {
        const char* m_name;
        int m_sqlType;
        // The digits the leading field is padded to. The sign is not counted, so -3 at precision 5
        // becomes "-00003", six characters long.
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_precision;
        vireo_uint32 m_pad;
        const void* m_value;
        vireo_int32 m_length;
        const char* m_text;
    };
    // Only the leading field depends on the flag. The fields after it have two digits either way,
    // as "001 02:03:04.500" and "1 02:03:04.500" show.
    const Case cases[] = {
        {"day padded", ZUZ_SQL_INTERVAL_DAY, 5, 0, 1, &threeDays, sizeof(threeDays), "00003"},
        {"day", ZUZ_SQL_INTERVAL_DAY, 5, 0, 0, &threeDays, sizeof(threeDays), "3"},
        {"day flag 2", ZUZ_SQL_INTERVAL_DAY, 5, 0, 2, &threeDays, sizeof(threeDays), "3"},
        {"negative padded", ZUZ_SQL_INTERVAL_DAY, 5, 0, 1, &minusThreeDays, sizeof(minusThreeDays),
         "-00003"},
        {"day to second padded", ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 3, 3, 1, &daySecond, sizeof(daySecond),
         "001 02:03:04.500"},
        {"day to second", ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 3, 3, 0, &daySecond, sizeof(daySecond),
         "1 02:03:04.500"},
        {"year to month padded", ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 2, 0, 1, &yearMonth, sizeof(yearMonth),
         "01-02"},
        {"negative day to hour", ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 2, 0, 0, &dayHour, sizeof(dayHour), "-1 02"},
    };
    const EncodingType driverManager = vireo_wstring::GetDriverManagerEncoding();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The time flag set below holds 1 when this one is 0 or 2, and 0 when this one is 1. A
        // builder that read the wrong flag would therefore get the padding wrong in each of these
        // cases.
        SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, c.m_pad);
        // The other flags have no say.
        SetFlag(RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, 1 - (c.m_pad & 1));
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(c.m_sqlType);
        sql->SetIntervalPrecision(c.m_leadingPrecision);
        sql->SetPrecision(c.m_precision);
        ExpectText(*sql, *COf(ZUZ_C_CHAR), c.m_value, c.m_length, c.m_text, ENC_UTF8);
        AutoPtr<SqlCTypeMetadata> wideC = COf(ZUZ_C_WCHAR);
        // The binding deliberately names a different encoding, so text that arrives in the driver
        // manager's encoding cannot have taken it from here.
        wideC->SetEncoding(OtherWideEncoding());
        ExpectText(*sql, *wideC, c.m_value, c.m_length, c.m_text, driverManager);
    }
}

// Interval text and GUID text take their room from the binding when the
// converter is built: the fixed capacity when one is set (0 included), else
// the buffer length. Too little room writes nothing and posts an
// out-of-range error.
TEST_F(TextBulkTest, IntervalAndGuidTextTakeTheCapacityOfTheBinding)
{
    const ZUZSingleFieldInterval threeDays(3, false);
    // The last eight bytes of a GUID appear in the text in the order they are stored, split after
    // the second byte: "0123-456789ABCDEF". The three fields before them are numbers and appear as
    // the hexadecimal digits of their values.
    const unsigned char tail[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const ZUZGuid guid(0x12345678, 0x9ABC, 0xDEF0, tail);
    const std::string guidText = "12345678-9ABC-DEF0-0123-456789ABCDEF";
    const EncodingType driverManager = vireo_wstring::GetDriverManagerEncoding();
    // With a leading precision of 5 the text becomes "00003", which needs 6 bytes with its
    // terminator. The cases with capacities 6 and 5 sit on either side of that limit.
    SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, 1);
    struct Case
    {
        const char* m_name;
        int m_sqlType;
        int m_cType;
        // A separate marker for whether a capacity is set, because 0 is itself a capacity under
        // test and cannot stand for "none".
        bool m_fixed;
        vireo_int32 m_fixedCapacity;
        const void* m_value;
        vireo_int32 m_length;
        // The expected bytes, already in the target's encoding and without the terminator. An
        // empty string marks a case in which the value must be refused.
        std::string m_written;
    };
    const std::string noRoom;
    // The 16 bytes in the GUID case would hold a binary GUID, but its text has 36 characters and
    // needs 72 bytes even in two-byte units, before the terminator.
    const Case cases[] = {
        {"interval, exactly its room", ZUZ_SQL_INTERVAL_DAY, ZUZ_C_CHAR, true, 6, &threeDays,
         sizeof(threeDays), "00003"},
        {"interval, one byte short", ZUZ_SQL_INTERVAL_DAY, ZUZ_C_CHAR, true, 5, &threeDays,
         sizeof(threeDays), noRoom},
        {"interval, fixed capacity 0", ZUZ_SQL_INTERVAL_DAY, ZUZ_C_CHAR, true, 0, &threeDays,
         sizeof(threeDays), noRoom},
        {"interval, buffer length", ZUZ_SQL_INTERVAL_DAY, ZUZ_C_CHAR, false, 0, &threeDays,
         sizeof(threeDays), "00003"},
        {"guid, fixed capacity 16", ZUZ_SQL_GUID, ZUZ_C_WCHAR, true, 16, &guid, sizeof(guid), noRoom},
        {"guid, buffer length", ZUZ_SQL_GUID, ZUZ_C_WCHAR, false, 0, &guid, sizeof(guid),
         Wide(guidText, driverManager)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(c.m_sqlType);
        sql->SetIntervalPrecision(5);
        AutoPtr<SqlCTypeMetadata> cMetadata = COf(c.m_cType);
        // Without a fixed capacity the octet length from COf applies, which is the full 100 bytes.
        if (c.m_fixed)
        {
            cMetadata->SetFixedCapacity(c.m_fixedCapacity);
        }
        AutoPtr<ISqlToCBulkConverter> converter = Make(*sql, *cMetadata);

        // Convert is told of 100 bytes in every case, so a refusal can only come from the capacity
        // the converter took from the binding when it was built.
        const SQLLEN cell = ConvertOne(*converter, c.m_value, c.m_length);

        if (c.m_written.empty())
        {
            // The cell must have been written, since its start value is negative. Which length a
            // refused value reports is left open.
            EXPECT_LE(0, cell);
            // Comparing the whole list also makes sure that the error is posted only once.
            EXPECT_EQ(std::vector<TypeConversionState>{CONV_NUMERIC_OUT_OF_RANGE}, Posted());
            EXPECT_EQ(std::string(static_cast<std::size_t>(BUFFER_LENGTH), static_cast<char>(TEXT_GUARD)),
                      Bytes(BUFFER_LENGTH));
        }
        else
        {
            EXPECT_EQ(static_cast<SQLLEN>(c.m_written.size()), cell);
            EXPECT_EQ(c.m_written, Bytes(cell));
            EXPECT_TRUE(Posted().empty());
        }
    }
}

// Intervals into the interval structures: fields folded into the target's
// leading field or dropped (a dropped non-zero one truncates), the leading
// field held to the C leading precision, and the fraction rescaled from the
// column's digits to the buffer's.
TEST_F(TextBulkTest, IntervalsIntoStructuresUseBothPrecisions)
{
    // The fraction 123 is counted in the column's digits: at precision 3 it means 0.123 seconds.
    const ZUZSecondInterval seconds(5, 123, false);
    const ZUZDayHourInterval dayHour(1, 2, false);
    const ZUZSingleFieldInterval hours(123, false);
    const ZUZYearMonthInterval yearMonth(1, 2, true);
    const ZUZDaySecondInterval daySecond(1, 2, 3, 4, 0, false);
    struct Case
    {
        const char* m_name;
        int m_sqlType;
        vireo_int16 m_sqlPrecision;
        int m_cType;
        vireo_int32 m_cLeadingPrecision;
        vireo_int16 m_cPrecision;
        const void* m_value;
        vireo_int32 m_length;
        SQLUINTEGER m_leading;
        // Seconds and fraction are compared for the day and hour targets too, where they must be
        // 0.
        SQLUINTEGER m_second;
        SQLUINTEGER m_fraction;
        SQLSMALLINT m_sign;
        std::vector<TypeConversionState> m_posted;
    };
    // The fraction 123 of 3 digits becomes 123 * 1000 = 123000 at 6 digits, and 123 / 10 = 12 at 2
    // digits, where the lost 3 is posted as a truncation. One day and 2 hours fold into 24 + 2 =
    // 26 hours, 1 year and 2 months into 12 + 2 = 14 months with the sign kept. 123 hours have
    // three digits and overflow a leading precision of 2, and 1 day 02:03:04 cut to days loses
    // non-zero fields.
    const Case cases[] = {
        {"more fraction digits", ZUZ_SQL_INTERVAL_SECOND, 3, ZUZ_C_INTERVAL_SECOND, 2, 6, &seconds,
         sizeof(seconds), 0, 5, 123000, SQL_FALSE, {}},
        {"fewer fraction digits", ZUZ_SQL_INTERVAL_SECOND, 3, ZUZ_C_INTERVAL_SECOND, 2, 2, &seconds,
         sizeof(seconds), 0, 5, 12, SQL_FALSE, {CONV_FRACTIONAL_TRUNCATION}},
        {"equal fraction digits", ZUZ_SQL_INTERVAL_SECOND, 3, ZUZ_C_INTERVAL_SECOND, 2, 3, &seconds,
         sizeof(seconds), 0, 5, 123, SQL_FALSE, {}},
        {"days folded into hours", ZUZ_SQL_INTERVAL_DAY_TO_HOUR, 0, ZUZ_C_INTERVAL_HOUR, 2, 0, &dayHour,
         sizeof(dayHour), 26, 0, 0, SQL_FALSE, {}},
        {"leading field too wide", ZUZ_SQL_INTERVAL_HOUR, 0, ZUZ_C_INTERVAL_HOUR, 2, 0, &hours,
         sizeof(hours), 123, 0, 0, SQL_FALSE, {CONV_INTERVAL_FIELD_OVERFLOW}},
        {"years folded into months", ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 0, ZUZ_C_INTERVAL_MONTH, 3, 0,
         &yearMonth, sizeof(yearMonth), 14, 0, 0, SQL_TRUE, {}},
        {"hours dropped", ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 6, ZUZ_C_INTERVAL_DAY, 2, 0, &daySecond,
         sizeof(daySecond), 1, 0, 0, SQL_FALSE, {CONV_FRACTIONAL_TRUNCATION}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(c.m_sqlType);
        sql->SetPrecision(c.m_sqlPrecision);
        AutoPtr<SqlCTypeMetadata> cMetadata = COf(c.m_cType);
        cMetadata->SetIntervalPrecision(c.m_cLeadingPrecision);
        cMetadata->SetPrecision(c.m_cPrecision);
        AutoPtr<ISqlToCBulkConverter> converter = Make(*sql, *cMetadata);

        // The cell holds the size of the structure in all cases, including the one that ends in an
        // overflow.
        EXPECT_EQ(static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT)), ConvertOne(*converter, c.m_value, c.m_length));

        EXPECT_EQ(c.m_posted, Posted());
        // After a field overflow only the cell and the posted state are checked; what the
        // structure then contains is not fixed by this test.
        if (c.m_posted.empty() || (CONV_INTERVAL_FIELD_OVERFLOW != c.m_posted[0]))
        {
            SQL_INTERVAL_STRUCT result;
            // The bytes are copied into a real structure, since the buffer is a plain byte array
            // and should not be read through a pointer to another type.
            std::memcpy(&result, m_buffer.data(), sizeof(result));
            EXPECT_EQ(c.m_sign, result.interval_sign);
            // The fields are a union, so the half to read depends on the target: year_month for
            // months, day_second for the others.
            if (ZUZ_C_INTERVAL_MONTH == c.m_cType)
            {
                EXPECT_EQ(c.m_leading, result.intval.year_month.month);
            }
            else
            {
                // For a target of seconds the leading field is the second itself, which has its
                // own check below, so 0 is expected here.
                const SQLUINTEGER leading = (ZUZ_C_INTERVAL_DAY == c.m_cType) ? result.intval.day_second.day
                                            : (ZUZ_C_INTERVAL_HOUR == c.m_cType) ? result.intval.day_second.hour
                                                                                 : 0;
                EXPECT_EQ(c.m_leading, leading);
                EXPECT_EQ(c.m_second, result.intval.day_second.second);
                EXPECT_EQ(c.m_fraction, result.intval.day_second.fraction);
            }
        }
    }
}

// The flags are read once, when the converter is built: a later change of
// the connection reaches only converters built after it.
TEST_F(TextBulkTest, AConverterKeepsTheFlagsItWasBuiltWith)
{
    const ZUZSingleFieldInterval threeDays(3, false);
    const ZUZTime noon(12, 0, 0, 0);
    std::unique_ptr<SqlTypeMetadata> interval = SqlOf(ZUZ_SQL_INTERVAL_DAY);
    interval->SetIntervalPrecision(4);
    std::unique_ptr<SqlTypeMetadata> time = SqlOf(ZUZ_SQL_TYPE_TIME);
    time->SetPrecision(2);
    AutoPtr<SqlCTypeMetadata> cMetadata = COf(ZUZ_C_CHAR);
    SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, 1);
    SetFlag(RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, 1);
    // These two are built while both flags hold 1, the later two after both were set to 0.
    AutoPtr<ISqlToCBulkConverter> padded = Make(*interval, *cMetadata);
    AutoPtr<ISqlToCBulkConverter> kept = Make(*time, *cMetadata);

    SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, 0);
    SetFlag(RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, 0);
    // The same metadata objects are used again, so the flags are the only difference between the
    // two converters of each type.
    AutoPtr<ISqlToCBulkConverter> unpadded = Make(*interval, *cMetadata);
    AutoPtr<ISqlToCBulkConverter> dropped = Make(*time, *cMetadata);

    // All four conversions run after the change. The older converters still pad to 4 digits and
    // show the two zeros of precision 2, so they cannot be reading the connection at this point.
    EXPECT_EQ(4, ConvertOne(*padded, threeDays));
    EXPECT_EQ("0003", Bytes(4));
    EXPECT_EQ(1, ConvertOne(*unpadded, threeDays));
    EXPECT_EQ("3", Bytes(1));
    EXPECT_EQ(11, ConvertOne(*kept, noon));
    EXPECT_EQ("12:00:00.00", Bytes(11));
    EXPECT_EQ(8, ConvertOne(*dropped, noon));
    EXPECT_EQ("12:00:00", Bytes(8));
}

// The builders of intervals into structures and of GUID into WCHAR never
// ask the connection; those with a flag fail with the connection's error
// when it holds none.
TEST_F(TextBulkTest, OnlyTheBuildersWithAFlagAskTheConnection)
{
    struct Case
    {
        int m_sqlType;
        int m_cType;
        RURConnPropertyKey m_flag;
    };
    // A marker for a builder without a flag; it differs from the three keys in the table.
    const RURConnPropertyKey NONE = static_cast<RURConnPropertyKey>(-1);
    const Case cases[] = {
        {ZUZ_SQL_INTERVAL_SECOND, ZUZ_C_INTERVAL_SECOND, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, ZUZ_C_INTERVAL_YEAR_TO_MONTH, NONE},
        {ZUZ_SQL_GUID, ZUZ_C_WCHAR, NONE},
        {ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR, RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO},
        {ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_WCHAR, RUR_CONN_KEEP_TIMESTAMPSTRING_FRACTION_ZERO},
        {ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_CHAR, RUR_CONN_PAD_LEADING_INTERVAL_FIELD},
        {ZUZ_SQL_INTERVAL_MONTH, ZUZ_C_WCHAR, RUR_CONN_PAD_LEADING_INTERVAL_FIELD},
    };
    // The metadata factories read the connection too: the metadata is made
    // before its properties go.
    std::vector<std::unique_ptr<SqlTypeMetadata>> sqls;
    // Kept in step with the list of SQL metadata and with the cases: entry i of each belongs to
    // case i.
    std::vector<AutoPtr<SqlCTypeMetadata>> cs;
    for (const Case& c : cases)
    {
        sqls.push_back(SqlOf(c.m_sqlType));
        cs.push_back(COf(c.m_cType));
    }
    // From here on any property that is looked up is missing, so a builder that needs one has to
    // fail.
    m_connection->ClearPropertyValues();
    for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.m_sqlType) + " " + std::to_string(c.m_cType));
        const SqlTypeMetadata* sql = sqls[i].get();
        const SqlCTypeMetadata* cMetadata = cs[i].Get();
        if (NONE == c.m_flag)
        {
            EXPECT_FALSE(m_factory->Create(*sql, *cMetadata, m_warnings).IsNull());
        }
        else
        {
            // The error carries the name of the missing property, so this also proves which flag
            // each builder asks for.
            RURTestHelpers::ExpectError(
                [&] { m_factory->Create(*sql, *cMetadata, m_warnings); },
                {"HY000", RUR_ERROR, "RURConnPropNotFound",
                 {RURTestHelpers::Narrow(RURConnProperties::GetPropertyName(c.m_flag))}});
        }
    }
    // A missing property is thrown as an error and leaves nothing with the warning listener.
    EXPECT_TRUE(m_warnings.m_records.empty());
}

// Every pair of these groups has a converter, and every converter of the
// SQL types TIME to GUID, these groups and the others, answers ODBC lengths
// and ends a custom segment kind in the default refusal before any cell or
// target byte is written; an invalid kind in the invalid-argument error.
TEST_F(TextBulkTest, EveryConverterFromTimeToGuidRefusesCustomSegments)
{
    SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, 1);
    int textOrIntervalPairs = 0;
    int pairs = 0;
    std::map<int, int> pairsBySource;
    // The C types are tried in rising order, so the last value stored is the highest target that
    // has a converter.
    std::map<int, int> lastTargetBySource;
    for (int sqlType = ZUZ_SQL_TYPE_TIME; sqlType <= ZUZ_SQL_GUID; ++sqlType)
    {
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(sqlType);
        for (int cType = 0; cType <= ZUZ_C_GUID; ++cType)
        {
            SCOPED_TRACE(std::to_string(sqlType) + " " + std::to_string(cType));
            AutoPtr<SqlCTypeMetadata> cMetadata = COf(cType);
            // The factory is asked directly and not through Make, because a null answer is
            // legitimate here for pairs without a converter.
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sql, *cMetadata, m_warnings);
            if (IsTextOrIntervalPair(sqlType, cType))
            {
                ++textOrIntervalPairs;
                ASSERT_FALSE(converter.IsNull());
            }
            if (converter.IsNull())
            {
                continue;
            }
            ++pairs;
            ++pairsBySource[sqlType];
            lastTargetBySource[sqlType] = cType;
            EXPECT_TRUE(converter->UsesODBCConventionsForOutputLengths());
            // 0x8000 and the highest 32-bit value are treated as custom kinds, while 0x7FFF, just
            // below, is neither a known kind nor a custom one.
            for (vireo_uint32 kind : {0x8000u, 0xFFFFFFFFu, 0x7FFFu})
            {
                SCOPED_TRACE(kind);
                const vireo_int32 length = 4;
                BulkConversionTestHelpers::RepeatedValueSegment segment(&length, length, 0);
                // The segment is otherwise an ordinary one; only its kind is replaced, so the
                // refusal must come from the choice made on the kind.
                segment.m_kind = kind;
                std::vector<unsigned char> target(static_cast<std::size_t>(BUFFER_LENGTH), TEXT_GUARD);
                SQLLEN cell = -99;
                m_listener.m_rowNumber = 7;
                m_listener.m_posts.clear();
                try
                {
                    converter->Convert(segment, target.data(), BUFFER_LENGTH, 0, &cell, 0, m_listener);
                    // Recorded without leaving the test, so the remaining kinds and pairs are
                    // still tried.
                    ADD_FAILURE() << "no exception";
                }
                catch (const InvalidOperationException& e)
                {
                    // The check on the kind in each handler ties the type of the exception to the
                    // kind that must cause it.
                    EXPECT_NE(0x7FFFu, kind);
                    ASSERT_EQ(3u, e.GetMessageParams().size());
                    EXPECT_EQ("SqlToCBulkConverter::ConvertCustom",
                              RURTestHelpers::Narrow(e.GetMessageParams()[0]));
                    EXPECT_EQ("InvalidOperation", RURTestHelpers::Narrow(e.GetMessageKeyOrText()));
                }
                catch (const InvalidArgumentException& e)
                {
                    EXPECT_EQ(0x7FFFu, kind);
                    EXPECT_EQ("InvalidArgument", RURTestHelpers::Narrow(e.GetMessageKeyOrText()));
                }
                // The cell, the target, the listener's row number and its posts are all as they
                // were before the call, so a refusal leaves no half-done row behind.
                EXPECT_EQ(-99, cell);
                EXPECT_EQ(std::vector<unsigned char>(static_cast<std::size_t>(BUFFER_LENGTH), TEXT_GUARD), target);
                EXPECT_EQ(7u, m_listener.m_rowNumber);
                EXPECT_TRUE(m_listener.m_posts.empty());
            }
        }
    }
    // 30 pairs of times, timestamps and intervals with text, 109 of intervals with intervals, and
    // 1 of GUID with WCHAR.
    EXPECT_EQ(140, textOrIntervalPairs);
    // All 270 of the range but the 31 of DOUBLE and the 5 of DATE.
    EXPECT_EQ(234, pairs);
    // From the last C target of INTERVAL HOUR, INTERVAL SECOND, to GUID: 135.
    EXPECT_EQ(ZUZ_C_INTERVAL_SECOND, lastTargetBySource[ZUZ_SQL_INTERVAL_HOUR]);
    const std::map<int, int> laterSources = {
        {ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, 13}, {ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, 13},
        {ZUZ_SQL_INTERVAL_MINUTE, 24},         {ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, 13},
        {ZUZ_SQL_INTERVAL_MONTH, 18},          {ZUZ_SQL_INTERVAL_SECOND, 25},
        {ZUZ_SQL_INTERVAL_YEAR, 18},           {ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, 6},
        {ZUZ_SQL_GUID, 4},
    };
    // Starts at 1 for the last target of INTERVAL HOUR, the only pair of that source in this
    // count. The sources in the table add 134.
    int fromHourToGuid = 1;
    for (const auto& source : laterSources)
    {
        SCOPED_TRACE(source.first);
        // A source without any converter reads as 0 from the map and is reported as a mismatch.
        EXPECT_EQ(source.second, pairsBySource[source.first]);
        fromHourToGuid += pairsBySource[source.first];
    }
    EXPECT_EQ(135, fromHourToGuid);
}

// A segment of several rows: NULL rows get -1 without a conversion, a cut
// value the length of its whole text, with the warning under its own row
// number.
TEST_F(TextBulkTest, ASegmentKeepsNullMarkersAndRowNumbersOfTruncations)
{
    struct Case
    {
        const char* m_name;
        int m_sqlType;
        vireo_int16 m_precision;
        const void* m_short;
        const void* m_long;
        vireo_int32 m_length;
        // The room includes the terminator: 16 bytes hold 15 characters, so "100 02:03:04.500"
        // loses its last digit.
        SQLLEN m_capacity;
        const char* m_shortText;
        const char* m_cutText;
        SQLLEN m_fullLength;
        TypeConversionState m_warning;
    };
    const ZUZDaySecondInterval shortInterval(1, 2, 3, 4, 500, false);
    const ZUZDaySecondInterval longInterval(100, 2, 3, 4, 500, false);
    const ZUZTime shortTime(1, 2, 3, 0);
    const ZUZTime longTime(1, 2, 3, 123456000);
    const Case cases[] = {
        {"interval", ZUZ_SQL_INTERVAL_DAY_TO_SECOND, 3, &shortInterval, &longInterval,
         sizeof(shortInterval), 16, "1 02:03:04.500", "100 02:03:04.50", 16, CONV_STRING_TRUNCATION},
        {"time", ZUZ_SQL_TYPE_TIME, 6, &shortTime, &longTime, sizeof(shortTime), 12, "01:02:03",
         "01:02:03.12", 15, CONV_STRING_TRUNCATION},
    };
    SetFlag(RUR_CONN_PAD_LEADING_INTERVAL_FIELD, 0);
    // With both flags at 0 the short values stay short: the interval is not padded to its leading
    // precision of 3, and the time shows no zero fraction.
    SetFlag(RUR_CONN_KEEP_TIMESTRING_FRACTION_ZERO, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::unique_ptr<SqlTypeMetadata> sql = SqlOf(c.m_sqlType);
        sql->SetPrecision(c.m_precision);
        // Three leading digits are needed for the 100 days of the long value.
        sql->SetIntervalPrecision(3);
        AutoPtr<SqlCTypeMetadata> cMetadata = COf(ZUZ_C_CHAR);
        // The room is set on the binding before the converter is built and is passed to Convert
        // again below, so both places agree on it.
        cMetadata->SetOctetLength(static_cast<vireo_uint32>(c.m_capacity));
        AutoPtr<ISqlToCBulkConverter> converter = Make(*sql, *cMetadata);
        const ColumnSegmentEntry entries[] = {{c.m_short, c.m_length},
                                              {nullptr, COLUMN_SEGMENT_NULL_LENGTH},
                                              {c.m_long, c.m_length}};
        // The segment only points at the entries, so the array must stay alive until Convert has
        // returned.
        IndirectColumnSegment segment;
        segment.m_kind = COLUMN_SEGMENT_INDIRECT;
        segment.m_rowCount = 3;
        segment.m_entries = entries;
        // Larger than either capacity, so the rows start at bytes 0, 20 and 40 with untouched
        // bytes between them.
        const SQLLEN stride = 20;
        std::vector<char> target(static_cast<std::size_t>(3 * stride), static_cast<char>(TEXT_GUARD));
        SQLLEN cells[3] = {-99, -99, -99};
        // The three rows are numbered 5, 6 and 7, so the cut value in the last one must be posted
        // under 7.
        m_listener.m_rowNumber = 5;
        m_listener.m_posts.clear();

        EXPECT_EQ(3u, converter->Convert(segment, target.data(), c.m_capacity, stride, cells,
                                         sizeof(SQLLEN), m_listener));

        EXPECT_EQ(static_cast<SQLLEN>(std::strlen(c.m_shortText)), cells[0]);
        EXPECT_STREQ(c.m_shortText, target.data());
        EXPECT_EQ(SQL_NULL_DATA, cells[1]);
        // The first byte of the NULL row still holds the guard: only its cell was written.
        EXPECT_EQ(static_cast<char>(TEXT_GUARD), target[stride]);
        EXPECT_STREQ(c.m_cutText, target.data() + 2 * stride);
        // The length of the whole text, as ODBC reports a cut value.
        EXPECT_EQ(c.m_fullLength, cells[2]);
        ASSERT_EQ(1u, m_listener.m_posts.size());
        EXPECT_EQ(7u, m_listener.m_posts[0].first);
        EXPECT_EQ(c.m_warning, m_listener.m_posts[0].second->GetConversionState());
        // The number moves on by one for every row, the NULL row included: 5 + 3 = 8.
        EXPECT_EQ(8u, m_listener.m_rowNumber);
    }
}

namespace RURDoubleToMaxTextBulkTests
{
    // Names the exact converter class for a pair. The returned reference stays valid for the whole
    // program, so the test below can keep its address in a table.
    template <ZUZType S, ZUZType C>
    const std::type_info& IntervalConverter()
    {
        return typeid(SqlToCBulkConverter<SqlToCFunctor<S, C>, false>);
    }
}

// C DEFAULT of every SQL interval type is the C interval of the same fields.
TEST_F(TextBulkTest, CDefaultOfAnIntervalIsTheCIntervalOfItsFields)
{
    // The table is indexed by the distance from INTERVAL DAY, so its order must follow the
    // enumeration. An entry out of place would compare a converter with the wrong type.
    const std::type_info* expected[] = {
        &IntervalConverter<ZUZ_SQL_INTERVAL_DAY, ZUZ_C_INTERVAL_DAY>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_HOUR>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZ_C_INTERVAL_DAY_TO_MINUTE>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_DAY_TO_SECOND, ZUZ_C_INTERVAL_DAY_TO_SECOND>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_HOUR, ZUZ_C_INTERVAL_HOUR>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, ZUZ_C_INTERVAL_HOUR_TO_MINUTE>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZ_C_INTERVAL_HOUR_TO_SECOND>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_MINUTE, ZUZ_C_INTERVAL_MINUTE>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZ_C_INTERVAL_MINUTE_TO_SECOND>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_MONTH, ZUZ_C_INTERVAL_MONTH>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_SECOND, ZUZ_C_INTERVAL_SECOND>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_YEAR, ZUZ_C_INTERVAL_YEAR>(),
        &IntervalConverter<ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ZUZ_C_INTERVAL_YEAR_TO_MONTH>(),
    };
    AutoPtr<SqlCTypeMetadata> cDefault = C(SQL_C_DEFAULT);
    for (int sqlType = ZUZ_SQL_INTERVAL_DAY; sqlType <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH; ++sqlType)
    {
        SCOPED_TRACE(sqlType);
        // The SQL metadata is a temporary that is gone after this statement. Only the type of the
        // converter is looked at afterwards, and nothing is converted with it.
        AutoPtr<ISqlToCBulkConverter> converter = Make(*SqlOf(sqlType), *cDefault);
        ASSERT_FALSE(converter.IsNull());
        // Applied to a reference to a polymorphic object, typeid answers the class that was really
        // made and not the interface.
        const ISqlToCBulkConverter& made = *converter;
        EXPECT_EQ(*expected[sqlType - ZUZ_SQL_INTERVAL_DAY], typeid(made));
    }
    // One binding served all 13 types and still says DEFAULT, so the factory resolves the default
    // for itself without changing the caller's metadata.
    EXPECT_EQ(ZUZ_C_DEFAULT, cDefault->GetZUZType());
}
