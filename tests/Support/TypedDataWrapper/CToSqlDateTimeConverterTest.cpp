// Date-time parameters through the converter factory: text into DATE, TIME
// and TIMESTAMP under the parameter rules, the ODBC date-time structures
// into the date-time types and into narrow and wide text.

#include <cstdio>
#include <ctime>
#include <string>

#include "CToSqlDateTimeFixture.h"

namespace CToSqlDateTimeTests
{
    using namespace CToSqlFixedSourceTest;

    typedef CToSqlFixedSourceConverterTest CToSqlDateTimeConverterTest;

    const char* const NONE = "";
    const char* const INVALID_CHAR = "InvalidCharValForCast";
    const char* const INVALID_FORMAT = "InvalidDatetimeFormat";
    const char* const FIELD_OVERFLOW = "DatetimeFieldOverflow";
    const char* const OUT_OF_RANGE = "NumericValOutOfRange";
    const char* const TRUNCATED_ERR = "StrRightTruncErr";

    // A value the converter did not write keeps the holder's first value.
    const char* const UNWRITTEN_DATE = "1900-01-01";
    const char* const UNWRITTEN_TIMESTAMP = "1900-01-01 00:00:00.000000000";

    Bytes Utf16Le(const std::u16string& in_text)
    {
        Bytes bytes;
        for (char16_t unit : in_text)
        {
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        return bytes;
    }

    SQL_DATE_STRUCT Date(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUSMALLINT in_day)
    {
        SQL_DATE_STRUCT value;
        value.year = in_year;
        value.month = in_month;
        value.day = in_day;
        return value;
    }

    SQL_TIME_STRUCT Time(SQLUSMALLINT in_hour, SQLUSMALLINT in_minute, SQLUSMALLINT in_second)
    {
        SQL_TIME_STRUCT value;
        value.hour = in_hour;
        value.minute = in_minute;
        value.second = in_second;
        return value;
    }

    SQL_TIMESTAMP_STRUCT Stamp(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUSMALLINT in_day,
                               SQLUSMALLINT in_hour, SQLUSMALLINT in_minute,
                               SQLUSMALLINT in_second, SQLUINTEGER in_fraction)
    {
        SQL_TIMESTAMP_STRUCT value;
        value.year = in_year;
        value.month = in_month;
        value.day = in_day;
        value.hour = in_hour;
        value.minute = in_minute;
        value.second = in_second;
        value.fraction = in_fraction;
        return value;
    }

TEST_F(CToSqlDateTimeConverterTest, TextIsReadUnderTheParameterRules)
{
    struct Case
    {
        const char* m_text;
        Column m_column;
        const char* m_result;
        const char* m_value;
    };
    const Column date = Col(SQL_TYPE_DATE);
    const Column time2 = Col(SQL_TYPE_TIME, 0, 2);
    const Column stamp0 = Col(SQL_TYPE_TIMESTAMP, 0, 0);
    const Column stamp6 = Col(SQL_TYPE_TIMESTAMP, 0, 6);
    const Case cases[] = {
        {"2020-02-29", date, NONE, "2020-02-29"},
        {"  2020-02-29  ", date, NONE, "2020-02-29"},
        {"{d '2020-02-29'}", date, NONE, "2020-02-29"},
        {"{ts '2020-02-29 00:00:00'}", date, NONE, "2020-02-29"},
        // Escapes are matched case for case.
        {"{D '2020-02-29'}", date, INVALID_CHAR, UNWRITTEN_DATE},
        // A parameter may not lose its time of day.
        {"2020-02-29 10:00:00", date, FIELD_OVERFLOW, "2020-02-29"},
        {"2020-02-29 00:00:00", date, NONE, "2020-02-29"},
        {"10:00:00", date, INVALID_CHAR, UNWRITTEN_DATE},
        {"2021-02-29", date, INVALID_CHAR, UNWRITTEN_DATE},
        {"", date, INVALID_CHAR, UNWRITTEN_DATE},
        {"12:30:45", time2, NONE, "12:30:45.000000000"},
        {"2020-02-29 12:30:45", time2, NONE, "12:30:45.000000000"},
        {"{t '12:30:45'}", time2, NONE, "12:30:45.000000000"},
        {"2020-02-29", time2, INVALID_CHAR, "00:00:00.000000000"},
        // Digits beyond the column's precision: an error, the fraction kept.
        {"12:30:45.123", time2, FIELD_OVERFLOW, "12:30:45.123000000"},
        {"12:30:45.120", time2, NONE, "12:30:45.120000000"},
        {"   ", time2, INVALID_CHAR, "00:00:00.000000000"},
        {"2020-02-29 12:30:45.5", stamp0, FIELD_OVERFLOW, "2020-02-29 12:30:45.500000000"},
        {"{ts '2020-02-29 12:30:45'}", stamp6, NONE, "2020-02-29 12:30:45.000000000"},
        {"2020-02-29 12:30:45.123456", stamp6, NONE, "2020-02-29 12:30:45.123456000"},
        {"2020-02-29", stamp6, NONE, "2020-02-29 00:00:00.000000000"},
        {"2020-13-01", stamp6, INVALID_CHAR, nullptr},
        {"", stamp6, INVALID_CHAR, UNWRITTEN_TIMESTAMP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        const std::string text(c.m_text);
        const ConvertedValue narrow = Convert(SQL_C_CHAR, text.data(),
                                       static_cast<vireo_int32>(text.size()), c.m_column);
        EXPECT_EQ(c.m_result, narrow.m_result);
        if (nullptr != c.m_value)
        {
            EXPECT_EQ(c.m_value, narrow.m_value);
        }
        // Wide text reads the same.
        const Bytes wide = Utf16Le(std::u16string(text.begin(), text.end()));
        const ConvertedValue widened = Convert(SQL_C_WCHAR, wide.data(),
                                        static_cast<vireo_int32>(wide.size()), c.m_column, 0,
                                        ENC_UTF16_LE);
        EXPECT_EQ(narrow.m_result, widened.m_result);
        EXPECT_EQ(narrow.m_value, widened.m_value);
    }
}

TEST_F(CToSqlDateTimeConverterTest, WideTextBeyondLatin1IsNoDateTime)
{
    const Bytes text = Utf16Le(u"2020-02-2\u0663");
    for (const Column& column :
         {Col(SQL_TYPE_DATE), Col(SQL_TYPE_TIME, 0, 0), Col(SQL_TYPE_TIMESTAMP, 0, 6)})
    {
        EXPECT_EQ(INVALID_CHAR, Convert(SQL_C_WCHAR, text.data(),
                                        static_cast<vireo_int32>(text.size()), column, 0,
                                        ENC_UTF16_LE)
                                    .m_result);
    }
}

TEST_F(CToSqlDateTimeConverterTest, StructuresIntoDateTimeTypesRefuseWhatTheyWouldLose)
{
    struct Case
    {
        const char* m_name;
        ConvertedValue m_outcome;
        const char* m_result;
        const char* m_value;
        vireo_uint32 m_convertedLength;
    };
    const Column date = Col(SQL_TYPE_DATE);
    const Column time = Col(SQL_TYPE_TIME, 0, 3);
    const Column stamp1 = Col(SQL_TYPE_TIMESTAMP, 0, 1);
    const Case cases[] = {
        {"date", ConvertValue(SQL_C_TYPE_DATE, Date(2024, 2, 29), date), NONE, "2024-02-29", 6},
        {"no February 29 in 2023", ConvertValue(SQL_C_TYPE_DATE, Date(2023, 2, 29), date),
         INVALID_FORMAT, UNWRITTEN_DATE, 6},
        {"no year 0", ConvertValue(SQL_C_TYPE_DATE, Date(0, 1, 1), date), INVALID_FORMAT,
         UNWRITTEN_DATE, 6},
        {"date at midnight", ConvertValue(SQL_C_TYPE_DATE, Date(-44, 3, 15), stamp1), NONE,
         "-044-03-15 00:00:00.000000000", 16},
        // A time reports the size of the application's structure.
        {"leap second", ConvertValue(SQL_C_TYPE_TIME, Time(23, 59, 61), time), NONE,
         "23:59:61.000000000", 6},
        {"hour 24", ConvertValue(SQL_C_TYPE_TIME, Time(24, 0, 0), time), INVALID_FORMAT,
         "00:00:00.000000000", 12},
        {"timestamp at midnight into date",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2024, 2, 29, 0, 0, 0, 0), date), NONE,
         "2024-02-29", 6},
        {"one nanosecond past midnight into date",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 0, 0, 0, 1), date),
         FIELD_OVERFLOW, UNWRITTEN_DATE, 6},
        {"invalid timestamp into date",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2023, 2, 29, 0, 0, 0, 0), date),
         INVALID_FORMAT, UNWRITTEN_DATE, 6},
        {"timestamp into time drops the date",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, 123000000), time), NONE,
         "03:04:05.123000000", 12},
        {"fraction finer than the time",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, 123400000), time),
         FIELD_OVERFLOW, "00:00:00.000000000", 12},
        {"half a second at precision 1",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, 500000000), stamp1), NONE,
         "2020-01-02 03:04:05.500000000", 16},
        {"0.55 seconds at precision 1",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, 550000000), stamp1),
         FIELD_OVERFLOW, "2020-01-02 03:04:05.550000000", 16},
        {"invalid timestamp",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 60, 5, 0), stamp1),
         INVALID_FORMAT, UNWRITTEN_TIMESTAMP, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_result, c.m_outcome.m_result);
        EXPECT_EQ(c.m_value, c.m_outcome.m_value);
        EXPECT_EQ(c.m_convertedLength, c.m_outcome.m_convertedLength);
    }
}

TEST_F(CToSqlDateTimeConverterTest, TimeIntoTimestampTakesTodaysLocalDate)
{
    const std::time_t before = std::time(nullptr);
    const ConvertedValue outcome =
        ConvertValue(SQL_C_TYPE_TIME, Time(10, 20, 30), Col(SQL_TYPE_TIMESTAMP, 0, 6));
    const std::time_t after = std::time(nullptr);
    std::string dates[2];
    const std::time_t moments[2] = {before, after};
    for (int i = 0; i < 2; ++i)
    {
        std::tm local;
        localtime_r(&moments[i], &local);
        char text[32];
        std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
        dates[i] = std::string(text) + " 10:20:30.000000000";
    }
    EXPECT_EQ(NONE, outcome.m_result);
    EXPECT_TRUE((dates[0] == outcome.m_value) || (dates[1] == outcome.m_value))
        << outcome.m_value;
    EXPECT_EQ(16u, outcome.m_convertedLength);
}

TEST_F(CToSqlDateTimeConverterTest, StructuresIntoTextAreWholeOrRefused)
{
    KeepZeroFractionFlags keepZero;
    struct Case
    {
        const char* m_name;
        ConvertedValue m_outcome;
        const char* m_result;
        const char* m_text; // the target's characters
        vireo_uint32 m_convertedLength;
    };
    const SQL_TIMESTAMP_STRUCT stamp = Stamp(2020, 1, 2, 3, 4, 5, 123456789);
    const SQL_TIMESTAMP_STRUCT whole = Stamp(2020, 1, 2, 3, 4, 5, 0);
    const Case cases[] = {
        {"date", ConvertValue(SQL_C_TYPE_DATE, Date(2024, 2, 29), Col(SQL_CHAR, 10)), NONE,
         "2024-02-29", 10},
        {"negative year", ConvertValue(SQL_C_TYPE_DATE, Date(-44, 3, 15), Col(SQL_VARCHAR, 40)),
         NONE, "-0044-03-15", 11},
        // Refused whole, the length needed still reported.
        {"negative year into 10", ConvertValue(SQL_C_TYPE_DATE, Date(-44, 3, 15), Col(SQL_CHAR, 10)),
         OUT_OF_RANGE, "", 11},
        {"invalid date", ConvertValue(SQL_C_TYPE_DATE, Date(2023, 2, 29), Col(SQL_CHAR, 10)),
         FIELD_OVERFLOW, "", 10},
        {"leap second", ConvertValue(SQL_C_TYPE_TIME, Time(23, 59, 61), Col(SQL_CHAR, 8)), NONE,
         "23:59:61", 8},
        {"hour 24", ConvertValue(SQL_C_TYPE_TIME, Time(24, 0, 0), Col(SQL_CHAR, 8)),
         FIELD_OVERFLOW, "", 8},
        {"time into 7", ConvertValue(SQL_C_TYPE_TIME, Time(1, 2, 3), Col(SQL_CHAR, 7)),
         OUT_OF_RANGE, "", 8},
        // A parameter never loses fraction digits: the value is refused.
        // Refused, the room left as sized: P + 21, counting a year's sign.
        {"fraction cut", ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_VARCHAR, 30), 3),
         TRUNCATED_ERR, "", 24},
        {"fraction exact",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, 120000000),
                      Col(SQL_VARCHAR, 30), 3),
         NONE, "2020-01-02 03:04:05.120", 23},
        {"zero fraction left out", ConvertValue(SQL_C_TYPE_TIMESTAMP, whole, Col(SQL_VARCHAR, 30), 3),
         NONE, "2020-01-02 03:04:05", 19},
        {"precision 0 drops a fraction",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_VARCHAR, 30), 0), TRUNCATED_ERR, "", 21},
        {"precision 0 shows no fraction",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, whole, Col(SQL_VARCHAR, 30), 0), NONE,
         "2020-01-02 03:04:05", 19},
        {"timestamp into 22", ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_CHAR, 22), 3),
         TRUNCATED_ERR, "", 22},
        // The room counts a year's minus sign: 3 + 21.
        {"invalid timestamp",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 62, 0), Col(SQL_CHAR, 30), 3),
         FIELD_OVERFLOW, "", 24},
        {"wide date", ConvertValue(SQL_C_TYPE_DATE, Date(2024, 2, 29), Col(SQL_WCHAR, 10)), NONE,
         "2024-02-29", 20},
        {"wide timestamp cut",
         ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_WVARCHAR, 100), 3), TRUNCATED_ERR, "", 46},
        // No "StrRightTruncErr" for wide text: the widening refuses it.
        {"wide timestamp into 22", ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_WCHAR, 22), 3),
         OUT_OF_RANGE, "", 46},
        // A short wide time column is refused before the value is looked at.
        {"wide time into 7 characters",
         ConvertValue(SQL_C_TYPE_TIME, Time(24, 0, 0), Col(SQL_WCHAR, 7)), OUT_OF_RANGE, "", 14},
        {"wide time", ConvertValue(SQL_C_TYPE_TIME, Time(1, 2, 3), Col(SQL_WLONGVARCHAR, 8)), NONE,
         "01:02:03", 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_result, c.m_outcome.m_result);
        EXPECT_EQ(c.m_convertedLength, c.m_outcome.m_convertedLength);
        if (std::string(NONE) == c.m_result)
        {
            EXPECT_EQ(c.m_text, c.m_outcome.m_value);
        }
    }
    m_converters.AssociateConversionFlagsSource(keepZero);
    const ConvertedValue kept = ConvertValue(SQL_C_TYPE_TIMESTAMP, whole, Col(SQL_VARCHAR, 30), 3);
    EXPECT_EQ(NONE, kept.m_result);
    EXPECT_EQ("2020-01-02 03:04:05.000", kept.m_value);
}

// Keeps a zero timestamp fraction in text or not, as each row asks.
class ZeroFractionFlags : public IConversionFlagsSource
{
public:
    bool ShouldNumericToStringKeepLeadingZero() override { return false; }
    bool IsKeepTimestampZeroFraction() override { return m_keep; }

    bool m_keep = false;
};

// A timestamp's text shows the application's P fraction digits and never
// drops one: digits beyond P (any digit at P 0) refuse the value with 22001.
// A text that also does not fit ends with its own refusal, 22001 narrow and
// 22003 wide.
TEST_F(CToSqlDateTimeConverterTest, TimestampTextNeverDropsFractionDigits)
{
    ZeroFractionFlags flags;
    m_converters.AssociateConversionFlagsSource(flags);
    for (vireo_int16 precision : {0, 3, 9})
    {
        for (SQLUINTEGER fraction : {0u, 120000000u, 123456789u})
        {
            for (bool keep : {false, true})
            {
                flags.m_keep = keep;
                char nine[16];
                std::snprintf(nine, sizeof(nine), "%09u", static_cast<unsigned>(fraction));
                const bool isShown = (0 < precision) && ((0 != fraction) || keep);
                const std::string text = "2020-01-02 03:04:05" +
                                         (isShown ? "." + std::string(nine, static_cast<size_t>(precision))
                                                  : std::string());
                const bool isCut = std::string(nine).find_first_not_of('0', static_cast<size_t>(precision)) !=
                                   std::string::npos;
                for (EncodingType encoding : {ENC_UTF8, ENC_UTF16_LE})
                {
                    const bool isWide = (ENC_UTF16_LE == encoding);
                    for (vireo_uint64 characters : {vireo_uint64(text.size()), vireo_uint64(text.size() - 1)})
                    {
                        SCOPED_TRACE("P " + std::to_string(precision) + ", fraction " + nine +
                                     (keep ? ", keeping zeros" : "") + (isWide ? ", UTF-16LE" : "") +
                                     ", " + std::to_string(characters) + " characters");
                        const ConvertedValue outcome = ConvertValue(
                            SQL_C_TYPE_TIMESTAMP, Stamp(2020, 1, 2, 3, 4, 5, fraction),
                            Encoded(Col(isWide ? SQL_WVARCHAR : SQL_VARCHAR, characters), encoding), precision);
                        if (characters < text.size())
                        {
                            EXPECT_EQ(isWide ? OUT_OF_RANGE : TRUNCATED_ERR, outcome.m_result);
                        }
                        else if (isCut)
                        {
                            EXPECT_EQ(TRUNCATED_ERR, outcome.m_result);
                        }
                        else
                        {
                            EXPECT_EQ(NONE, outcome.m_result);
                            EXPECT_EQ(EncodedText(text, encoding), outcome.m_bytes);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(CToSqlDateTimeConverterTest, WideTextFollowsTheColumnsCodeUnits)
{
    const ConvertedValue big =
        ConvertValue(SQL_C_TYPE_TIME, Time(1, 2, 3), Encoded(Col(SQL_WCHAR, 8), ENC_UTF16_BE));
    ASSERT_EQ(16u, big.m_bytes.size());
    EXPECT_EQ(0, big.m_bytes[0]);
    EXPECT_EQ('0', big.m_bytes[1]);
    const ConvertedValue wide32 = ConvertValue(SQL_C_TYPE_DATE, Date(2024, 2, 29),
                                        Encoded(Col(SQL_WCHAR, 10), ENC_UTF32_LE));
    ASSERT_EQ(40u, wide32.m_bytes.size());
    EXPECT_EQ(Bytes({'2', 0, 0, 0}), Bytes(wide32.m_bytes.begin(), wide32.m_bytes.begin() + 4));
    EXPECT_EQ("2024-02-29", wide32.m_value);
}

TEST_F(CToSqlDateTimeConverterTest, APrecisionAboveNineIsABrokenInvariant)
{
    const SQL_TIMESTAMP_STRUCT stamp = Stamp(2020, 1, 2, 3, 4, 5, 0);
    const std::string text = TypedDataTestHelpers::AssertionText(
        [&] { ConvertValue(SQL_C_TYPE_TIMESTAMP, stamp, Col(SQL_CHAR, 40), 10); });
    EXPECT_NE(std::string::npos, text.find("Invalid precision 10, must be in [0, 9]")) << text;
}

TEST_F(CToSqlDateTimeConverterTest, NullStaysNull)
{
    for (vireo_int16 cType : {SQL_C_CHAR, SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP})
    {
        SCOPED_TRACE(cType);
        const ConvertedValue outcome = Convert(cType, nullptr, SQL_NULL_DATA, Col(SQL_TYPE_TIMESTAMP));
        EXPECT_EQ(NONE, outcome.m_result);
        EXPECT_EQ("NULL", outcome.m_value);
    }
}
}
