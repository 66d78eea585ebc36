// Floating-point parameters through the converter factory: integers and
// exact numbers that take the value whole or fail, bits, the single-field
// intervals, and the text of a float or double sent whole or refused.

#include <cmath>
#include <limits>
#include <string>

#include "CToSqlDateTimeFixture.h"

namespace CToSqlFloatTests
{
    using namespace CToSqlFixedSourceTest;

    typedef CToSqlFixedSourceConverterTest CToSqlFloatConverterTest;

    const char* const NONE = "";
    const char* const OUT_OF_RANGE = "NumericValOutOfRange";
    const char* const FRACTION = "FractionalTrunc";
    const char* const CUT = "StrRightTruncErr";
    const char* const FIELD_OVERFLOW = "IntervalFieldOverflow";

    const double INF = std::numeric_limits<double>::infinity();
    const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

    struct Case
    {
        const char* m_name;
        ConvertedValue m_outcome;
        const char* m_result;
        const char* m_value; // nullptr: not to be read
    };

    void Check(const Case* in_cases, size_t in_count)
    {
        for (size_t i = 0; i < in_count; ++i)
        {
            const Case& c = in_cases[i];
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_result, c.m_outcome.m_result);
            if (nullptr != c.m_value)
            {
                EXPECT_EQ(c.m_value, c.m_outcome.m_value);
            }
        }
    }

    template <size_t N>
    void Check(const Case (&in_cases)[N])
    {
        Check(in_cases, N);
    }

// An integer takes the value whole or not at all: the whole part decides the
// range, and a fraction it would drop is "StrRightTruncErr", never a value
// sent cut.
TEST_F(CToSqlFloatConverterTest, IntegerTargetsTakeTheWholeValueOrFail)
{
    const Column sint = Col(SQL_INTEGER);
    const Column uint = Unsigned(Col(SQL_INTEGER));
    const Column sbig = Col(SQL_BIGINT);
    const Column ubig = Unsigned(Col(SQL_BIGINT));
    const Column utiny = Unsigned(Col(SQL_TINYINT));
    const Column stiny = Col(SQL_TINYINT);
    const Column small = Col(SQL_SMALLINT);
    const Case cases[] = {
        {"2147483647", ConvertValue(SQL_C_DOUBLE, 2147483647.0, sint), NONE, "2147483647"},
        {"1.5", ConvertValue(SQL_C_DOUBLE, 1.5, sint), CUT, nullptr},
        {"-2.5", ConvertValue(SQL_C_DOUBLE, -2.5, sint), CUT, nullptr},
        {"1e-300", ConvertValue(SQL_C_DOUBLE, 1e-300, sint), CUT, nullptr},
        {"2147483647.5", ConvertValue(SQL_C_DOUBLE, 2147483647.5, sint), CUT, nullptr},
        {"2147483648", ConvertValue(SQL_C_DOUBLE, 2147483648.0, sint), OUT_OF_RANGE, nullptr},
        {"-2147483648.9", ConvertValue(SQL_C_DOUBLE, -2147483648.9, sint), CUT, nullptr},
        {"-2147483649", ConvertValue(SQL_C_DOUBLE, -2147483649.0, sint), OUT_OF_RANGE, nullptr},
        {"32767.9", ConvertValue(SQL_C_DOUBLE, 32767.9, small), CUT, nullptr},
        {"32768.5", ConvertValue(SQL_C_DOUBLE, 32768.5, small), OUT_OF_RANGE, nullptr},
        {"-32768.5", ConvertValue(SQL_C_DOUBLE, -32768.5, small), CUT, nullptr},
        {"-32769", ConvertValue(SQL_C_FLOAT, -32769.0f, small), OUT_OF_RANGE, nullptr},
        {"2^63", ConvertValue(SQL_C_DOUBLE, 9223372036854775808.0, sbig), OUT_OF_RANGE, nullptr},
        {"-2^63", ConvertValue(SQL_C_DOUBLE, -9223372036854775808.0, sbig), NONE,
         "-9223372036854775808"},
        {"2^64", ConvertValue(SQL_C_DOUBLE, 18446744073709551616.0, ubig), OUT_OF_RANGE, nullptr},
        {"2^63 unsigned", ConvertValue(SQL_C_DOUBLE, 9223372036854775808.0, ubig), NONE,
         "9223372036854775808"},
        // Its whole part is 0, which an unsigned type holds.
        {"-0.5 unsigned", ConvertValue(SQL_C_DOUBLE, -0.5, utiny), CUT, nullptr},
        {"-1 unsigned", ConvertValue(SQL_C_DOUBLE, -1.0, utiny), OUT_OF_RANGE, nullptr},
        {"255.9", ConvertValue(SQL_C_DOUBLE, 255.9, utiny), CUT, nullptr},
        {"256", ConvertValue(SQL_C_DOUBLE, 256.0, utiny), OUT_OF_RANGE, nullptr},
        {"255", ConvertValue(SQL_C_DOUBLE, 255.0, utiny), NONE, "255"},
        {"-1.9", ConvertValue(SQL_C_DOUBLE, -1.9, stiny), CUT, nullptr},
        {"-128", ConvertValue(SQL_C_FLOAT, -128.0f, stiny), NONE, "-128"},
        {"-0.0 unsigned", ConvertValue(SQL_C_DOUBLE, -0.0, uint), NONE, "0"},
        {"float 2.5", ConvertValue(SQL_C_FLOAT, 2.5f, sbig), CUT, nullptr},
        {"float 2^31", ConvertValue(SQL_C_FLOAT, 2147483648.0f, sint), OUT_OF_RANGE, nullptr},
        {"float 2^31 unsigned", ConvertValue(SQL_C_FLOAT, 2147483648.0f, uint), NONE,
         "2147483648"},
        {"infinity", ConvertValue(SQL_C_DOUBLE, INF, sint), OUT_OF_RANGE, nullptr},
        {"-infinity", ConvertValue(SQL_C_FLOAT, -std::numeric_limits<float>::infinity(), ubig),
         OUT_OF_RANGE, nullptr},
        {"NaN", ConvertValue(SQL_C_DOUBLE, NAN_VALUE, sbig), OUT_OF_RANGE, nullptr},
    };
    Check(cases);
}

// A bit takes 0 and 1; any other value between 0 and 2 is refused as cut,
// everything else is out of range.
TEST_F(CToSqlFloatConverterTest, BitsTakeZeroAndOneOnly)
{
    const Column bit = Col(SQL_BIT);
    const Case cases[] = {
        {"0", ConvertValue(SQL_C_DOUBLE, 0.0, bit), NONE, "0"},
        {"-0", ConvertValue(SQL_C_DOUBLE, -0.0, bit), NONE, "0"},
        {"1", ConvertValue(SQL_C_FLOAT, 1.0f, bit), NONE, "1"},
        {"0.5", ConvertValue(SQL_C_DOUBLE, 0.5, bit), CUT, nullptr},
        {"1.5", ConvertValue(SQL_C_DOUBLE, 1.5, bit), CUT, nullptr},
        {"smallest float above 0", ConvertValue(SQL_C_FLOAT, std::numeric_limits<float>::denorm_min(), bit), CUT,
         nullptr},
        {"largest double below 2", ConvertValue(SQL_C_DOUBLE, std::nextafter(2.0, 0.0), bit), CUT, nullptr},
        {"2", ConvertValue(SQL_C_DOUBLE, 2.0, bit), OUT_OF_RANGE, nullptr},
        {"-0.1", ConvertValue(SQL_C_DOUBLE, -0.1, bit), OUT_OF_RANGE, nullptr},
        {"infinity", ConvertValue(SQL_C_DOUBLE, INF, bit), OUT_OF_RANGE, nullptr},
        // No bit stands for NaN.
        {"NaN", ConvertValue(SQL_C_DOUBLE, NAN_VALUE, bit), OUT_OF_RANGE, nullptr},
    };
    Check(cases);
}

TEST_F(CToSqlFloatConverterTest, ApproximateTargetsCopyWidenOrRoundToFloat)
{
    const Column real = Col(SQL_REAL);
    const Case cases[] = {
        {"double 1e39 into REAL", ConvertValue(SQL_C_DOUBLE, 1e39, real), OUT_OF_RANGE, "inf"},
        {"double -1e39 into REAL", ConvertValue(SQL_C_DOUBLE, -1e39, real), OUT_OF_RANGE, "-inf"},
        {"double 1e-50 into REAL", ConvertValue(SQL_C_DOUBLE, 1e-50, real), NONE, "0"},
        {"double 0.1 into REAL", ConvertValue(SQL_C_DOUBLE, 0.1, real), NONE, "0.100000001"},
        {"double NaN into REAL", ConvertValue(SQL_C_DOUBLE, NAN_VALUE, real), NONE, "nan"},
        {"float into REAL", ConvertValue(SQL_C_FLOAT, 0.1f, real), NONE, "0.100000001"},
        {"float into DOUBLE", ConvertValue(SQL_C_FLOAT, 0.1f, Col(SQL_DOUBLE)), NONE,
         "0.10000000149011612"},
        {"double into FLOAT", ConvertValue(SQL_C_DOUBLE, 0.1, Col(SQL_FLOAT)), NONE,
         "0.10000000000000001"},
        {"double infinity into DOUBLE", ConvertValue(SQL_C_DOUBLE, -INF, Col(SQL_DOUBLE)), NONE,
         "-inf"},
    };
    Check(cases);
}

TEST_F(CToSqlFloatConverterTest, IntervalsKeepTheWholePartWithinTheLeadingPrecision)
{
    const Column day2 = Leading(Col(SQL_INTERVAL_DAY), 2);
    const Column second3 = Leading(Col(SQL_INTERVAL_SECOND, 0, 3), 9);
    const Case cases[] = {
        {"99.5", ConvertValue(SQL_C_DOUBLE, 99.5, day2), FRACTION, "99"},
        {"100", ConvertValue(SQL_C_DOUBLE, 100.0, day2), FIELD_OVERFLOW, nullptr},
        {"-5.25", ConvertValue(SQL_C_FLOAT, -5.25f, day2), FRACTION, "-5"},
        {"7", ConvertValue(SQL_C_DOUBLE, 7.0, Leading(Col(SQL_INTERVAL_YEAR), 2)), NONE, "7"},
        {"0 at leading precision 0",
         ConvertValue(SQL_C_DOUBLE, 0.0, Leading(Col(SQL_INTERVAL_HOUR), 0)), FIELD_OVERFLOW,
         nullptr},
        {"-infinity", ConvertValue(SQL_C_DOUBLE, -INF, day2), FIELD_OVERFLOW, nullptr},
        {"NaN", ConvertValue(SQL_C_DOUBLE, NAN_VALUE, day2), FIELD_OVERFLOW, nullptr},
        {"seconds 1.5", ConvertValue(SQL_C_DOUBLE, 1.5, second3), NONE, "1.500"},
        {"seconds 1.2345", ConvertValue(SQL_C_DOUBLE, 1.2345, second3), FRACTION, "1.234"},
        {"seconds -2.25", ConvertValue(SQL_C_FLOAT, -2.25f, second3), NONE, "-2.250"},
        {"seconds 1e9", ConvertValue(SQL_C_DOUBLE, 1e9, second3), FIELD_OVERFLOW, nullptr},
    };
    Check(cases);
}

// An exact column takes the number the application wrote, the shortest
// decimal that reads back as the same binary value: 0.1 fits DECIMAL(10,2)
// although the double's exact value has 55 fraction digits. Whole digits the
// column lacks are out of range, fraction digits it would drop
// "StrRightTruncErr"; nothing is rounded.
TEST_F(CToSqlFloatConverterTest, ExactTargetsTakeTheWrittenNumberWholeOrFail)
{
    const Column money = Col(SQL_DECIMAL, 0, 10, 2);
    const Case cases[] = {
        {"float 0.1 into DECIMAL(10,2)", ConvertValue(SQL_C_FLOAT, 0.1f, money), NONE, "0.10"},
        {"0.1 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, 0.1, money), NONE, "0.10"},
        {"-0.07 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, -0.07, money), NONE, "-0.07"},
        {"12345678.99 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, 12345678.99, money), NONE,
         "12345678.99"},
        {"123456789 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, 123456789.0, money),
         OUT_OF_RANGE, nullptr},
        {"0.125 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, 0.125, money), CUT, nullptr},
        {"1e-300 into DECIMAL(10,2)", ConvertValue(SQL_C_DOUBLE, 1e-300, money), CUT, nullptr},
        {"1e300 into DECIMAL(38,0)", ConvertValue(SQL_C_DOUBLE, 1e300, Col(SQL_DECIMAL, 0, 38, 0)),
         OUT_OF_RANGE, nullptr},
        {"-1.5 into NUMERIC(10,0)", ConvertValue(SQL_C_DOUBLE, -1.5, Col(SQL_NUMERIC, 0, 10, 0)),
         CUT, nullptr},
        {"12345.678 into NUMERIC(5,2)",
         ConvertValue(SQL_C_DOUBLE, 12345.678, Col(SQL_NUMERIC, 0, 5, 2)), OUT_OF_RANGE, nullptr},
        {"1.25 into DECIMAL(5,1)", ConvertValue(SQL_C_DOUBLE, 1.25, Col(SQL_DECIMAL, 0, 5, 1)),
         CUT, nullptr},
        {"-1.25 into DECIMAL(5,1)", ConvertValue(SQL_C_DOUBLE, -1.25, Col(SQL_DECIMAL, 0, 5, 1)),
         CUT, nullptr},
        {"1.2 into DECIMAL(5,1)", ConvertValue(SQL_C_DOUBLE, 1.2, Col(SQL_DECIMAL, 0, 5, 1)), NONE,
         "1.2"},
        {"123456 into DECIMAL(5,0)",
         ConvertValue(SQL_C_DOUBLE, 123456.0, Col(SQL_DECIMAL, 0, 5, 0)), OUT_OF_RANGE, nullptr},
        {"12 into NUMERIC(5,0)", ConvertValue(SQL_C_DOUBLE, 12.0, Col(SQL_NUMERIC, 0, 5, 0)), NONE,
         "12"},
        {"float 3.4e38 into DECIMAL(38,0)",
         ConvertValue(SQL_C_FLOAT, 3.4e38f, Col(SQL_DECIMAL, 0, 38, 0)), OUT_OF_RANGE, nullptr},
        // An exact number has no infinity and no NaN.
        {"infinity", ConvertValue(SQL_C_DOUBLE, INF, Col(SQL_NUMERIC, 0, 38, 0)), OUT_OF_RANGE,
         nullptr},
        {"NaN", ConvertValue(SQL_C_FLOAT, std::numeric_limits<float>::quiet_NaN(),
                             Col(SQL_DECIMAL, 0, 38, 0)),
         OUT_OF_RANGE, nullptr},
    };
    Check(cases);
}

// A float or double is sent as its whole text or not at all: a text whose
// integral characters (every character of an exponent form or a word) do not
// fit is out of range, one whose fraction does not fit is refused as cut.
TEST_F(CToSqlFloatConverterTest, TextIsSentWholeOrRefused)
{
    struct TextCase
    {
        const char* m_name;
        vireo_int16 m_cType;
        double m_value;
        const char* m_text;
        vireo_uint64 m_integral; // the characters that must fit
    };
    const TextCase cases[] = {
        {"123.456", SQL_C_FLOAT, 123.456f, "123.456", 3},
        {"3.14159", SQL_C_FLOAT, 3.14159f, "3.14159", 1},
        // The fewest digits that read back as the value bound, no fewer.
        {"float pi", SQL_C_FLOAT, 3.14159265f, "3.1415927", 1},
        {"pi", SQL_C_DOUBLE, 3.141592653589793, "3.141592653589793", 1},
        {"0.1 + 0.2", SQL_C_DOUBLE, 0.1 + 0.2, "0.30000000000000004", 1},
        {"float one third", SQL_C_FLOAT, 1.0f / 3.0f, "0.33333334", 1},
        {"one third", SQL_C_DOUBLE, 1.0 / 3.0, "0.3333333333333333", 1},
        {"123456789.12345678", SQL_C_DOUBLE, 123456789.12345678, "123456789.12345678", 9},
        {"16777216", SQL_C_FLOAT, 16777216.0f, "16777216", 8},
        {"1e10", SQL_C_FLOAT, 1e10f, "1e+010", 6},
        {"1.5e-8", SQL_C_FLOAT, 1.5e-8f, "1.5e-008", 8},
        {"float lowest", SQL_C_FLOAT, -3.4028235e38f, "-3.4028235e+038", 15},
        {"1.234568e20", SQL_C_FLOAT, 1.234568e20f, "1.234568e+020", 13},
        {"1e100", SQL_C_DOUBLE, 1e100, "1e+100", 6},
        {"double lowest", SQL_C_DOUBLE, -1.7976931348623157e308, "-1.7976931348623157e+308", 24},
        {"123456789012.5", SQL_C_DOUBLE, 123456789012.5, "123456789012.5", 12},
        {"100", SQL_C_DOUBLE, 100.0, "100", 3},
        {"0.1", SQL_C_DOUBLE, 0.1, "0.1", 1},
        {"-0.5", SQL_C_FLOAT, -0.5f, "-0.5", 2},
        {"-0", SQL_C_DOUBLE, -0.0, "0", 1},
        {"NaN", SQL_C_DOUBLE, NAN_VALUE, "NaN", 3},
        {"infinity", SQL_C_FLOAT, INF, "INFINITY", 8},
        {"-infinity", SQL_C_DOUBLE, -INF, "-INFINITY", 9},
    };
    for (const TextCase& c : cases)
    {
        const vireo_uint64 length = std::string(c.m_text).size();
        for (vireo_uint64 characters : {length, length - 1, vireo_uint64(1)})
        {
            for (EncodingType encoding : {ENC_UTF8, ENC_UTF16_LE, ENC_UTF32_BE})
            {
                SCOPED_TRACE(std::string(c.m_name) + " into " + std::to_string(characters) +
                             " characters of encoding " + std::to_string(encoding));
                const Column column =
                    Encoded(Col((ENC_UTF8 == encoding) ? SQL_VARCHAR : SQL_WVARCHAR, characters), encoding);
                const ConvertedValue outcome =
                    (SQL_C_FLOAT == c.m_cType)
                        ? ConvertValue(SQL_C_FLOAT, static_cast<float>(c.m_value), column)
                        : ConvertValue(SQL_C_DOUBLE, c.m_value, column);
                // A column without a size (one character less than "0")
                // declares no maximum: it takes the whole text.
                if ((characters >= length) || (0 == characters))
                {
                    const Bytes expected = EncodedText(c.m_text, encoding);
                    EXPECT_EQ(NONE, outcome.m_result);
                    EXPECT_EQ(expected, outcome.m_bytes);
                    EXPECT_EQ(expected.size(), outcome.m_convertedLength);
                }
                else
                {
                    EXPECT_EQ((characters < c.m_integral) ? OUT_OF_RANGE : CUT, outcome.m_result);
                }
            }
        }
    }
}

TEST_F(CToSqlFloatConverterTest, NullStaysNull)
{
    EXPECT_EQ("NULL", Convert(SQL_C_DOUBLE, nullptr, SQL_NULL_DATA, Col(SQL_VARCHAR, 10)).m_value);
    EXPECT_EQ("NULL", Convert(SQL_C_FLOAT, nullptr, SQL_NULL_DATA, Col(SQL_INTEGER)).m_value);
}
}
