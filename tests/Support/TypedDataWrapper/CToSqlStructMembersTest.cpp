// Parameters from C NUMERIC, C FLOAT, C DOUBLE and the date-time, interval
// and GUID structures into fixed-size columns, through converters that the
// factory builds: what each value leaves in the target and what comes back.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CToSqlIntervalTestSupport.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace CToSqlIntervalTest
{
namespace StructMembers
{
    // Sends C numbers and ODBC structures, given as raw bytes, through factory-built converters
    // and checks the result, the converted length and the text of what the target then holds. Run
    // sets up source, target and converter from a table row and passes them to Into, which fills
    // the target with this marker, converts once and gathers a Converted record. ValueText turns
    // the target's bytes into text, and bytes that still equal the marker are reported as
    // "untouched". The tests for null values and for a failing converter set up their own objects,
    // because they need states that Run does not offer.
    const unsigned char SENTINEL = 0xAB;

    // Copies the object's bytes as they lie in memory, so T has to be trivially copyable, as the
    // ODBC structures and plain numbers are.
    template <typename T>
    Bytes BytesOfValue(const T& in_value)
    {
        Bytes bytes(sizeof(T));
        std::memcpy(bytes.data(), &in_value, sizeof(T));
        return bytes;
    }

    // An ODBC numeric structure; its own precision and scale bytes are
    // deliberately not those the application's descriptor states.
    Bytes Numeric(vireo_uint64 in_magnitude, SQLCHAR in_sign, SQLCHAR in_precision = 0, SQLSCHAR in_scale = 0)
    {
        SQL_NUMERIC_STRUCT value;
        // Clears the upper half of val as well, which the loop below does not reach.
        std::memset(&value, 0, sizeof(value));
        value.precision = in_precision;
        value.scale = in_scale;
        // The rows use 1 for a positive value and expect both 0 and 2 to be read as negative.
        value.sign = in_sign;
        // Writes the magnitude with its least significant byte first, as the ODBC structure wants
        // it. 1234567 is 0x12D687, so val begins 87 D6 12 and the rest stays zero.
        for (int i = 0; i < 8; ++i)
        {
            value.val[i] = static_cast<SQLCHAR>(in_magnitude >> (8 * i));
        }
        return BytesOfValue(value);
    }

    // Does not check the fields, so a test can build a day that does not exist. The fraction
    // counts billionths of a second: 123000000 is 0.123 s.
    Bytes Timestamp(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUSMALLINT in_day, SQLUSMALLINT in_hour,
                    SQLUSMALLINT in_minute, SQLUSMALLINT in_second, SQLUINTEGER in_fraction)
    {
        SQL_TIMESTAMP_STRUCT value = {in_year, in_month, in_day, in_hour, in_minute, in_second, in_fraction};
        return BytesOfValue(value);
    }

    // The column: its type and the precisions the converters read.
    struct Column
    {
        vireo_int16 m_type;
        // Total digits for NUMERIC and DECIMAL, fraction digits for timestamps and intervals with
        // seconds, and 0 in the rows where it plays no part.
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        // The number of digits an interval's leading field may have; 0 for other columns.
        vireo_int32 m_leadingPrecision;
    };

    // The value of a fixed-size target as short text, by its column type.
    std::string ValueText(vireo_int16 in_type, const void* in_value)
    {
        char text[64];
        switch (in_type)
        {
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                // Reads the target in place as the library's own number type, unlike the plain
                // numbers below, which are copied out of the bytes first.
                return static_cast<const ZUZExactNumericType*>(in_value)->ToString(true);
            case SQL_INTEGER:
            {
                vireo_int32 value = 0;
                std::memcpy(&value, in_value, sizeof(value));
                return std::to_string(value);
            }
            case SQL_BIGINT:
            {
                vireo_int64 value = 0;
                std::memcpy(&value, in_value, sizeof(value));
                return std::to_string(value);
            }
            case SQL_REAL:
            {
                float value = 0;
                std::memcpy(&value, in_value, sizeof(value));
                // Nine significant digits are enough to tell any two floats apart.
                std::snprintf(text, sizeof(text), "%.9g", value);
                return text;
            }
            case SQL_DOUBLE:
            case SQL_FLOAT:
            {
                double value = 0;
                std::memcpy(&value, in_value, sizeof(value));
                // Seventeen digits do the same for doubles, so a true 0.1 prints as
                // 0.10000000000000001 and a widened float 0.1 as 0.10000000149011612.
                std::snprintf(text, sizeof(text), "%.17g", value);
                return text;
            }
            case SQL_TYPE_DATE:
            {
                const ZUZDate& date = *static_cast<const ZUZDate*>(in_value);
                // Fields are printed without leading zeros, which is why expectations read
                // "2024-2-29".
                std::snprintf(text, sizeof(text), "%d-%u-%u", date.Year, date.Month, date.Day);
                return text;
            }
            case SQL_TYPE_TIME:
            {
                const ZUZTime& time = *static_cast<const ZUZTime*>(in_value);
                // The fraction is a bare count of its units and not decimal places: a count of 5
                // prints as ".5".
                std::snprintf(text, sizeof(text), "%u:%u:%u.%u", time.Hour, time.Minute, time.Second, time.Fraction);
                return text;
            }
            case SQL_TYPE_TIMESTAMP:
            {
                const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_value);
                std::snprintf(text, sizeof(text), "%d-%u-%u %u:%u:%u.%u", value.Year, value.Month, value.Day,
                              value.Hour, value.Minute, value.Second, value.Fraction);
                return text;
            }
            default:
                // Intervals and GUIDs end here. The interval rows render the record with
                // IntervalRecordText, and the GUID test compares bytes.
                return "?";
        }
    }

    // What one conversion left behind, copied out so that it can be checked after source and
    // target are gone.
    struct Converted
    {
        std::string m_result = "none";
        // Taken from the target after refused values too, since the column's size is expected
        // there as well.
        vireo_uint32 m_convertedLength = 0;
        Bytes m_bytes; // the target's first N bytes
        // "untouched" if the bytes still hold the marker, else the text from ValueText.
        std::string m_value;
    };

    // Splits a conversion in two, so that Into can also be called with a converter and a target
    // that a test has built and used before.
    class CToSqlStructMembersTest : public CToSqlParameterTest
    {
    protected:
        // One value through a converter the factory builds, into a target
        // whose N bytes hold SENTINEL until the converter writes them.
        Converted Run(vireo_int16 in_cType, vireo_int16 in_cPrecision, vireo_int16 in_cScale,
                      vireo_int32 in_cLeading, const Bytes& in_value, const Column& in_column, vireo_uint32 in_size)
        {
            std::unique_ptr<SqlCData> source = Source({in_cType, in_cPrecision, in_cLeading, ENC_UTF8}, 0);
            // The description passed to Source has no scale, so it is set here, before the factory
            // is given the source.
            source->GetMetadata()->SetScale(in_cScale);
            AutoPtr<SqlData> target = Target({in_column.m_type, in_column.m_precision, in_column.m_scale,
                                              in_column.m_leadingPrecision, 0, ENC_UTF8});
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // in_size is the number of bytes Into overwrites and reads back, so it must not exceed
            // the target's buffer.
            return Into(*converter, *source, *target, in_value, in_column.m_type, in_size);
        }

        static Converted Into(ICToSqlConverter& in_converter, SqlCData& io_source, SqlData& io_target,
                              const Bytes& in_value, vireo_int16 in_type, vireo_uint32 in_size)
        {
            // Must precede Convert: later these bytes show whether a refusal left the target
            // alone.
            std::memset(io_target.GetBuffer(), SENTINEL, in_size);
            // One padding byte puts the value at an odd address, so the conversion is tried on a
            // source that is not aligned for its type.
            Bytes input(1, 0);
            input.insert(input.end(), in_value.begin(), in_value.end());
            io_source.SetBuffer(input.data() + 1);
            io_source.SetLength(static_cast<vireo_signed_native>(in_value.size()));
            // The caller owns the result; null means that there was nothing to report and leaves
            // "none" in place.
            std::unique_ptr<ConversionResult> result(in_converter.Convert(io_source, io_target));
            Converted converted;
            if (result)
            {
                converted.m_result = Describe(*result);
                if ("FractionalTrunc" == converted.m_result)
                {
                    // Adds the specifier as a number, so that two fractional truncations that
                    // differ in it do not compare equal.
                    converted.m_result +=
                        "/" + std::to_string(static_cast<int>(result->GetFractionalTruncationSpecifier()));
                }
            }
            // Holds for refused values as well: a refusal does not turn the target into NULL.
            EXPECT_FALSE(io_target.IsNull());
            converted.m_convertedLength = io_target.GetConvertedLength();
            const unsigned char* bytes = static_cast<const unsigned char*>(io_target.GetBuffer());
            converted.m_bytes.assign(bytes, bytes + in_size);
            // The whole range has to match the marker, so a target written even in part is shown
            // through ValueText and fails an "untouched" expectation.
            converted.m_value = (Bytes(in_size, SENTINEL) == converted.m_bytes) ? "untouched"
                                                                                : ValueText(in_type, bytes);
            return converted;
        }
    };

    // Exact and approximate numbers end every value with the column's size:
    // a valid value, a range refusal and a cut fraction alike. Digits lost
    // from C NUMERIC are out of range; from C FLOAT or DOUBLE into DECIMAL
    // they are a fractional truncation, the value cut, not rounded.
    TEST_F(CToSqlStructMembersTest, NumbersEndEveryValueWithTheColumnsSize)
    {
        struct Row
        {
            // Shown as the trace of a failing row.
            const char* m_name;
            vireo_int16 m_cType;
            // Precision and scale go to the source's descriptor, not into the numeric structure.
            vireo_int16 m_cPrecision;
            vireo_int16 m_cScale;
            Bytes m_value;
            Column m_column;
            const char* m_result;
            // Used twice: as the number of target bytes to fill and as the converted length
            // expected in each row, refused or not.
            vireo_uint32 m_size;
            const char* m_stored; // the value text, "" when not checked
        };
        // Holds at most 999.99, so 12345.67 is out of range whether the source declares 10 digits
        // or only 5.
        const Column NUMERIC_5_2 = {SQL_NUMERIC, 5, 2, 0};
        const Column DECIMAL_5_2 = {SQL_DECIMAL, 5, 2, 0};
        // Two fraction digits against a source of scale 3: 1.234 would lose its 4 and is refused,
        // while 1.230 loses just a zero and is stored as 1.23.
        const Column NUMERIC_10_2 = {SQL_NUMERIC, 10, 2, 0};
        // One fraction digit: 1.5 fits, while 1.25 would lose its last digit, for which the rows
        // expect StrRightTruncErr from float and double alike.
        const Column DECIMAL_5_1 = {SQL_DECIMAL, 5, 1, 0};
        // 123456 has six digits and is refused with /0, its negative with /1.
        const Column DECIMAL_5_0 = {SQL_DECIMAL, 5, 0, 0};
        // The limit is 2147483647, so 3000000000 is too large, and 42.5 is refused for its
        // fraction although 42 fits.
        const Column INTEGER = {SQL_INTEGER, 0, 0, 0};
        const Column BIGINT = {SQL_BIGINT, 0, 0, 0};
        // 2.5 is exact in a float, so the narrowing from double loses nothing.
        const Column REAL = {SQL_REAL, 0, 0, 0};
        const Column DOUBLE = {SQL_DOUBLE, 0, 0, 0};
        // Two leading digits end at 99 days, so 123 is an overflow of the interval field and not
        // of a number.
        const Column DAY_2 = {SQL_INTERVAL_DAY, 0, 0, 2};
        // Six fraction digits take 1.5 seconds whole; 123 seconds need a third leading digit.
        const Column SECOND_2 = {SQL_INTERVAL_SECOND, 6, 0, 2};
        // An empty last entry leaves the stored value unchecked, while "untouched" demands that
        // the target kept its bytes.
        const Row rows[] = {
            // C NUMERIC at the descriptor's precision and scale, whatever
            // the structure's own bytes say.
            {"12345.67 into NUMERIC(5,2)", SQL_C_NUMERIC, 10, 2, Numeric(1234567, 1), NUMERIC_5_2,
             "NumericValOutOfRange/0", 68, ""},
            {"12345.67 declared of precision 5 into NUMERIC(5,2)", SQL_C_NUMERIC, 5, 2,
             Numeric(1234567, 1), NUMERIC_5_2, "NumericValOutOfRange/0", 68, ""},
            {"12345.67 into DECIMAL(5,2)", SQL_C_NUMERIC, 10, 2, Numeric(1234567, 1), DECIMAL_5_2,
             "NumericValOutOfRange/0", 68, ""},
            {"the descriptor's scale, not the structure's", SQL_C_NUMERIC, 10, 2, Numeric(12345, 1, 0, 0),
             DECIMAL_5_2, "none", 68, "123.45"},
            {"a sign byte of 2 is negative", SQL_C_NUMERIC, 10, 2, Numeric(12345, 2), DECIMAL_5_2, "none", 68,
             "-123.45"},
            {"a lost fraction digit is refused", SQL_C_NUMERIC, 10, 3, Numeric(1234, 1), NUMERIC_10_2,
             "StrRightTruncErr", 68, ""},
            {"a lost fraction digit of a negative value", SQL_C_NUMERIC, 10, 3, Numeric(1234, 0), NUMERIC_10_2,
             "StrRightTruncErr", 68, ""},
            {"only zeros lost", SQL_C_NUMERIC, 10, 3, Numeric(1230, 1), NUMERIC_10_2, "none", 68, "1.23"},
            {"C NUMERIC into INTEGER", SQL_C_NUMERIC, 10, 0, Numeric(42, 0), INTEGER, "none", 4, "-42"},
            {"C NUMERIC with a fraction into INTEGER", SQL_C_NUMERIC, 10, 1, Numeric(425, 0), INTEGER,
             "StrRightTruncErr", 4, ""},
            {"C NUMERIC beyond INTEGER", SQL_C_NUMERIC, 10, 0, Numeric(UINT64_C(3000000000), 1), INTEGER,
             "NumericValOutOfRange/0", 4, ""},
            {"C NUMERIC into DOUBLE", SQL_C_NUMERIC, 10, 1, Numeric(15, 1), DOUBLE, "none", 8, "1.5"},
            {"C NUMERIC beyond INTERVAL DAY(2)", SQL_C_NUMERIC, 10, 0, Numeric(123, 1), DAY_2,
             "IntervalFieldOverflow/0", 8, ""},
            {"C NUMERIC into INTERVAL SECOND", SQL_C_NUMERIC, 10, 1, Numeric(15, 1), SECOND_2, "none", 12, ""},
            // C FLOAT and C DOUBLE.
            {"1.25 into DECIMAL(5,1): refused, neither cut nor rounded", SQL_C_DOUBLE, 0, 0, BytesOfValue(1.25),
             DECIMAL_5_1, "StrRightTruncErr", 68, ""},
            {"-1.25 into DECIMAL(5,1)", SQL_C_DOUBLE, 0, 0, BytesOfValue(-1.25), DECIMAL_5_1, "StrRightTruncErr", 68,
             ""},
            {"a float 1.25 into DECIMAL(5,1)", SQL_C_FLOAT, 0, 0, BytesOfValue(1.25f), DECIMAL_5_1,
             "StrRightTruncErr", 68, ""},
            {"123456.0 beyond DECIMAL(5,0)", SQL_C_DOUBLE, 0, 0, BytesOfValue(123456.0), DECIMAL_5_0,
             "NumericValOutOfRange/0", 68, ""},
            {"-123456.0 beyond DECIMAL(5,0)", SQL_C_DOUBLE, 0, 0, BytesOfValue(-123456.0), DECIMAL_5_0,
             "NumericValOutOfRange/1", 68, ""},
            {"1.5 into DECIMAL(5,1)", SQL_C_DOUBLE, 0, 0, BytesOfValue(1.5), DECIMAL_5_1, "none", 68, "1.5"},
            {"a double into DOUBLE, bit for bit", SQL_C_DOUBLE, 0, 0, BytesOfValue(0.1), DOUBLE, "none", 8,
             "0.10000000000000001"},
            {"a float into DOUBLE, widened", SQL_C_FLOAT, 0, 0, BytesOfValue(0.1f), DOUBLE, "none", 8,
             "0.10000000149011612"},
            {"a double into REAL", SQL_C_DOUBLE, 0, 0, BytesOfValue(2.5), REAL, "none", 4, "2.5"},
            {"a double beyond INTEGER", SQL_C_DOUBLE, 0, 0, BytesOfValue(3e9), INTEGER, "NumericValOutOfRange/0", 4,
             "untouched"},
            {"a double into BIGINT", SQL_C_DOUBLE, 0, 0, BytesOfValue(-7.0), BIGINT, "none", 8, "-7"},
            {"a double with a fraction into BIGINT", SQL_C_DOUBLE, 0, 0, BytesOfValue(-7.5), BIGINT,
             "StrRightTruncErr", 8, "untouched"},
            {"a double beyond INTERVAL SECOND(2)", SQL_C_DOUBLE, 0, 0, BytesOfValue(123.0), SECOND_2,
             "IntervalFieldOverflow/0", 12, ""},
            {"a double into INTERVAL SECOND(2)", SQL_C_DOUBLE, 0, 0, BytesOfValue(1.5), SECOND_2, "none", 12, ""},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The leading precision is 0 because none of these C types is an interval.
            const Converted converted =
                Run(row.m_cType, row.m_cPrecision, row.m_cScale, 0, row.m_value, row.m_column, row.m_size);
            EXPECT_EQ(row.m_result, converted.m_result);
            EXPECT_EQ(row.m_size, converted.m_convertedLength);
            // Skips the comparison where the row makes no statement about the stored value.
            if ('\0' != row.m_stored[0])
            {
                EXPECT_EQ(row.m_stored, converted.m_value);
            }
        }
    }

    // A NULL value calls no functor: the target is NULL and keeps both its
    // lengths.
    TEST_F(CToSqlStructMembersTest, ANullValueLeavesBothLengths)
    {
        for (vireo_int16 cType : {SQL_C_NUMERIC, SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_TYPE_TIMESTAMP,
                                  SQL_C_INTERVAL_SECOND, SQL_C_GUID})
        {
            SCOPED_TRACE(cType);
            // Picks for each C type a column it can be converted to, since the factory refuses
            // other pairs before a null could be tried. The three number types share DECIMAL.
            const vireo_int16 sqlType = (SQL_C_GUID == cType)               ? SQL_GUID
                                        : (SQL_C_TYPE_TIMESTAMP == cType)  ? SQL_TYPE_DATE
                                        : (SQL_C_INTERVAL_SECOND == cType) ? SQL_INTERVAL_SECOND
                                                                           : SQL_DECIMAL;
            std::unique_ptr<SqlCData> source = Source({cType, 0, 2, ENC_UTF8}, 0);
            AutoPtr<SqlData> target = Target({sqlType, 0, 0, 2, 0, ENC_UTF8});
            // Read before the conversion, to be compared afterwards.
            const vireo_uint32 length = target->GetLength();
            // None of these columns has a size of 3, so a converter that stored its usual
            // converted length would replace the number and be noticed.
            target->SetConvertedLength(3);
            AutoPtr<ICToSqlConverter> converter = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            // Set after the converter is built, because null belongs to the single value. The
            // source has no buffer set here, so Convert has no bytes to work from.
            source->SetNull(true);
            EXPECT_EQ(nullptr, converter->Convert(*source, *target));
            EXPECT_TRUE(target->IsNull());
            EXPECT_EQ(length, target->GetLength());
            EXPECT_EQ(3u, target->GetConvertedLength());
        }
    }

    // Dates, times, intervals and GUIDs: a refused value leaves the target
    // as it was, with the column's size as converted length; an interval's
    // leading field too long for the column is written and reported.
    TEST_F(CToSqlStructMembersTest, StructuresAreCheckedBeforeTheyAreStored)
    {
        struct Row
        {
            const char* m_name;
            vireo_int16 m_cType;
            vireo_int16 m_cPrecision;
            // Leading precision of the source interval, kept apart from the column's own in
            // m_column.
            vireo_int32 m_cLeading;
            Bytes m_value;
            Column m_column;
            const char* m_result;
            // The bytes to fill and read back. It is separate from the converted length because
            // the two differ for TIME, 12 against 6.
            vireo_uint32 m_size;
            vireo_uint32 m_convertedLength;
            std::string m_stored; // value text, or the interval record's text
        };
        // Takes a timestamp only at midnight: one second past it is refused, since the time of day
        // would be lost.
        const Column DATE = {SQL_TYPE_DATE, 0, 0, 0};
        const Column TIME = {SQL_TYPE_TIME, 0, 0, 0};
        // 0.123 s needs exactly the three fraction digits that this column keeps.
        const Column TIMESTAMP_3 = {SQL_TYPE_TIMESTAMP, 3, 0, 0};
        // Paired with SECOND_3: 123 seconds overflow here but are still written, with the sign
        // shown in the result as /0 or /1, and fit there without a report.
        const Column SECOND_2 = {SQL_INTERVAL_SECOND, 6, 0, 2};
        const Column SECOND_3 = {SQL_INTERVAL_SECOND, 6, 0, 3};
        // The source has only minutes and seconds; the leading fields are filled with zeros, so 5
        // minutes 7 seconds become "0 0 5 7 0".
        const Column DAY_TO_SECOND = {SQL_INTERVAL_DAY_TO_SECOND, 6, 0, 2};
        // A single-field interval becomes a plain number that carries the interval's sign, so five
        // negative years give -5.
        const Column INTEGER = {SQL_INTEGER, 0, 0, 0};
        const Column BIGINT = {SQL_BIGINT, 0, 0, 0};
        SQL_TIME_STRUCT time = {13, 45, 59};
        // 2024 is a leap year, so this day exists; the row for 2023 uses the same day and month to
        // get a refusal.
        SQL_DATE_STRUCT date = {2024, 2, 29};
        const Row rows[] = {
            {"a midnight timestamp into DATE", SQL_C_TYPE_TIMESTAMP, 0, 0, Timestamp(2024, 2, 29, 0, 0, 0, 0), DATE,
             "none", 6, 6, "2024-2-29"},
            {"a timestamp with a time into DATE", SQL_C_TYPE_TIMESTAMP, 0, 0, Timestamp(2024, 2, 29, 0, 0, 1, 0),
             DATE, "DatetimeFieldOverflow", 6, 6, "untouched"},
            {"no such day", SQL_C_TYPE_TIMESTAMP, 0, 0, Timestamp(2023, 2, 29, 0, 0, 0, 0), DATE,
             "InvalidDatetimeFormat", 6, 6, "untouched"},
            {"a timestamp into TIMESTAMP(3)", SQL_C_TYPE_TIMESTAMP, 0, 0, Timestamp(2024, 2, 29, 1, 2, 3, 123000000),
             TIMESTAMP_3, "none", 16, 16, "2024-2-29 1:2:3.123000000"},
            {"a date into TIMESTAMP", SQL_C_TYPE_DATE, 0, 0, BytesOfValue(date), TIMESTAMP_3, "none", 16, 16,
             "2024-2-29 0:0:0.0"},
            {"a time into TIME reports the time's own length", SQL_C_TYPE_TIME, 0, 0, BytesOfValue(time), TIME,
             "none", 12, 6, "13:45:59.0"},
            {"123 seconds beyond SECOND(2), written", SQL_C_INTERVAL_SECOND, 6, 3, DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 123, 0),
             SECOND_2, "IntervalFieldOverflow/0", 12, 12, "123 0"},
            {"-123 seconds beyond SECOND(2), written", SQL_C_INTERVAL_SECOND, 6, 3,
             DayTime(SQL_IS_SECOND, NEG, 0, 0, 0, 123, 0), SECOND_2, "IntervalFieldOverflow/1", 12, 12, "-123 0"},
            {"123 seconds into SECOND(3)", SQL_C_INTERVAL_SECOND, 6, 3, DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 123, 0),
             SECOND_3, "none", 12, 12, "123 0"},
            {"minutes to seconds into DAY TO SECOND", SQL_C_INTERVAL_MINUTE_TO_SECOND, 6, 2,
             DayTime(SQL_IS_MINUTE_TO_SECOND, POS, 0, 0, 5, 7, 0), DAY_TO_SECOND, "none", 24, 24, "0 0 5 7 0"},
            {"years into INTEGER", SQL_C_INTERVAL_YEAR, 0, 2, YearMonth(SQL_IS_YEAR, NEG, 5, 0), INTEGER, "none", 4, 4,
             "-5"},
            {"years into BIGINT", SQL_C_INTERVAL_YEAR, 0, 2, YearMonth(SQL_IS_YEAR, POS, 5, 0), BIGINT, "none", 8, 8,
             "5"},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The source scale is 0 throughout, since none of these C types has one.
            const Converted converted =
                Run(row.m_cType, row.m_cPrecision, 0, row.m_cLeading, row.m_value, row.m_column, row.m_size);
            EXPECT_EQ(row.m_result, converted.m_result);
            EXPECT_EQ(row.m_convertedLength, converted.m_convertedLength);
            // Works because ODBC numbers its interval types without a gap from YEAR to
            // MINUTE_TO_SECOND.
            const bool isInterval =
                (SQL_INTERVAL_YEAR <= row.m_column.m_type) && (row.m_column.m_type <= SQL_INTERVAL_MINUTE_TO_SECOND);
            // Interval bytes are rendered as a record, because ValueText has no case for them. The
            // "untouched" text is kept as it is, so that marker bytes are not read as an interval.
            EXPECT_EQ(row.m_stored,
                      (isInterval && ("untouched" != converted.m_value)) ? IntervalRecordText(converted.m_bytes)
                                                                         : converted.m_value);
        }
    }

    // A GUID is copied with its set flag.
    TEST_F(CToSqlStructMembersTest, AGuidIsCopiedAndMarkedSet)
    {
        // The bytes differ from one another, so a swapped or shifted field would show in the
        // comparison.
        SQLGUID guid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
        const Converted converted =
            Run(SQL_C_GUID, 0, 0, 0, BytesOfValue(guid), {SQL_GUID, 0, 0, 0}, sizeof(ZUZGuid));
        EXPECT_EQ("none", converted.m_result);
        EXPECT_EQ(20u, converted.m_convertedLength);
        // The first 16 bytes must equal the source exactly, with no field reordered.
        EXPECT_EQ(BytesOfValue(guid), Bytes(converted.m_bytes.begin(), converted.m_bytes.begin() + 16));
        // The flag follows the 16 GUID bytes. It held 0xAB before the conversion, so a 1 can only
        // come from the converter.
        EXPECT_EQ(1, converted.m_bytes[16]);
    }

    // A fraction precision beyond 9 is a broken invariant: every value
    // throws out of Convert the same way, and nothing is left half done.
    TEST_F(CToSqlStructMembersTest, AFractionPrecisionBeyondNineThrowsAndTheConverterLivesOn)
    {
        std::unique_ptr<SqlCData> source = Source({SQL_C_TYPE_TIMESTAMP, 0, 0, ENC_UTF8}, 0);
        // A time column refuses such a precision itself; the builder reads
        // any metadata.
        const std::unique_ptr<SqlTypeMetadata> wild = Create(SQL_INTEGER);
        // One more than the nine digits that a count of billionths can hold.
        wild->SetPrecision(10);
        // Fetches the builder for the type pair and calls it directly, so the bad precision
        // reaches the converter from metadata that belongs to no time column.
        AutoPtr<ICToSqlConverter> converter = m_converters.GetCToSqlBuilder(ZUZ_C_TYPE_TIMESTAMP, ZUZ_SQL_TYPE_TIME)(
            *source->GetMetadata(), *wild, nullptr);
        // The target itself is an ordinary TIME column; the bad precision is confined to the
        // converter.
        AutoPtr<SqlData> target = Target({SQL_TYPE_TIME, 0, 0, 0, 0, ENC_UTF8});
        Bytes value = Timestamp(2024, 2, 29, 13, 45, 59, 5);
        source->SetBuffer(value.data());
        source->SetLength(static_cast<vireo_signed_native>(value.size()));
        // One value has a fraction and the other has none, and both must throw, so the failure
        // cannot depend on the fraction. They are equally long, so the length set above serves
        // both.
        for (const Bytes& next : {value, Timestamp(2024, 2, 29, 13, 45, 59, 0)})
        {
            // Elements of the list are const while SetBuffer takes a writable pointer. The list
            // lives until the loop ends, so the pointer stays valid during Convert.
            source->SetBuffer(const_cast<unsigned char*>(next.data()));
            // The message must contain the precision, wherever it stands in the text. The
            // unique_ptr would free a result if Convert returned one instead of throwing.
            EXPECT_NE(std::string::npos, TypedDataTestHelpers::AssertionText([&] {
                                             std::unique_ptr<ConversionResult>(converter->Convert(*source, *target));
                                         }).find("Invalid precision 10"));
            // The throw must not have marked the target as NULL.
            EXPECT_FALSE(target->IsNull());
        }

        // The same target then takes a value from a sound converter.
        AutoPtr<ICToSqlConverter> sound = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        // Into sets a new buffer and length on the source, which still points at the loop's last
        // value. The date is dropped, and the zero fraction gives "13:45:59.0".
        const Converted converted = Into(*sound, *source, *target, Timestamp(2024, 2, 29, 13, 45, 59, 0),
                                         SQL_TYPE_TIME, sizeof(ZUZTime));
        EXPECT_EQ("none", converted.m_result);
        EXPECT_EQ("13:45:59.0", converted.m_value);
    }
}
}
