#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "CharToCTestSupport.h"

using namespace Vireo::Support;

namespace SqlCharToCIntervalTests
{
    using namespace CharToCTest;

    // The structure as "type sign" and the five words of its union (year and
    // month are the first two).
    std::string Spell(const CanaryBuffer& in_buffer)
    {
        SQL_INTERVAL_STRUCT value;
        std::memcpy(&value, in_buffer.m_bytes.data(), sizeof(value));
        const SQLUINTEGER* words = &value.intval.day_second.day;
        std::string text = std::to_string(value.interval_type) + " " + std::to_string(value.interval_sign);
        for (int i = 0; i < 5; ++i)
        {
            text += " " + std::to_string(words[i]);
        }
        return text;
    }

    template <ZUZType S, ZUZType C>
    std::string ConvertInterval(const std::string& in_bytes, EncodingType in_encoding,
                                vireo_int32 in_leading, vireo_int16 in_precision,
                                CanaryBuffer& io_buffer, SQLLEN& io_length)
    {
        return RunFunctor<S, C>(in_bytes, in_encoding, io_buffer.Data(), io_length, [&](auto& f) {
            f.m_leadingPrecision = in_leading;
            f.m_targetPrecision = in_precision;
        });
    }

    template <ZUZType S>
    std::string ConvertInterval(ZUZType in_c, const std::string& in_bytes, EncodingType in_encoding,
                                vireo_int32 in_leading, vireo_int16 in_precision,
                                CanaryBuffer& io_buffer, SQLLEN& io_length)
    {
        switch (in_c)
        {
#define VIREO_TEST_INTERVAL_CASE(C)                                                               \
    case C:                                                                                      \
        return ConvertInterval<S, C>(in_bytes, in_encoding, in_leading, in_precision, io_buffer, \
                                     io_length);
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_YEAR)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_MONTH)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_YEAR_TO_MONTH)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_DAY)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_HOUR)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_MINUTE)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_SECOND)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_DAY_TO_HOUR)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_DAY_TO_MINUTE)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_DAY_TO_SECOND)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_HOUR_TO_MINUTE)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_HOUR_TO_SECOND)
            VIREO_TEST_INTERVAL_CASE(ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
#undef VIREO_TEST_INTERVAL_CASE
            default:
                ADD_FAILURE() << "no interval type " << in_c;
                return "";
        }
    }

    const char* const ZEROED = "0 0 0 0 0 0 0";

    struct IntervalRow
    {
        ZUZType m_c;
        const char* m_text;
        vireo_int32 m_leading;
        vireo_int16 m_precision;
        const char* m_posted;
        const char* m_structure;
    };

    const IntervalRow ROWS[] = {
        // Year-month text.
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "1-6", 2, 0, "", "7 0 1 6 0 0 0"},
        {ZUZ_C_INTERVAL_MONTH, "1-6", 2, 0, "", "2 0 0 18 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR, "1-6", 2, 0, "FractionalTrunc/1", "1 0 1 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR, "1-0", 2, 0, "FractionalTrunc/1", "1 0 1 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR, " -1-6 ", 2, 0, "FractionalTrunc/0", "1 1 1 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "5", 2, 0, "", "7 0 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "1-12", 2, 0, "InvalidCharValForCast", ZEROED},
        {ZUZ_C_INTERVAL_YEAR, "123", 2, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_YEAR, "123", 3, 0, "", "1 0 123 0 0 0 0"},
        // A lone number is the leading field.
        {ZUZ_C_INTERVAL_HOUR_TO_SECOND, "5", 2, 6, "", "12 0 0 5 0 0 0"},
        {ZUZ_C_INTERVAL_MINUTE_TO_SECOND, "5", 2, 6, "", "13 0 0 0 5 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "5", 2, 6, "", "6 0 0 0 0 5 0"},
        {ZUZ_C_INTERVAL_DAY, "-3", 2, 0, "", "3 1 3 0 0 0 0"},
        // Plain text folds and carries.
        {ZUZ_C_INTERVAL_DAY, "1 12:30", 2, 0, "FractionalTrunc/1", "3 0 1 0 0 0 0"},
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, "1 12:30", 2, 0, "FractionalTrunc/1", "8 0 1 12 0 0 0"},
        {ZUZ_C_INTERVAL_HOUR, "1 12:30", 2, 0, "FractionalTrunc/1", "4 0 0 36 0 0 0"},
        {ZUZ_C_INTERVAL_DAY_TO_MINUTE, "1 12:30", 2, 0, "", "9 0 1 12 30 0 0"},
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, "1 25:00", 2, 0, "", "8 0 2 1 0 0 0"},
        {ZUZ_C_INTERVAL_DAY_TO_SECOND, "0 23:59:61.5", 2, 1, "", "10 0 1 0 0 1 5"},
        {ZUZ_C_INTERVAL_MINUTE_TO_SECOND, "1:30", 2, 6, "", "13 0 0 0 1 30 0"},
        {ZUZ_C_INTERVAL_HOUR_TO_MINUTE, "1:30", 2, 0, "", "11 0 0 1 30 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "12.5", 2, 6, "", "6 0 0 0 0 12 500000"},
        {ZUZ_C_INTERVAL_SECOND, "12.5", 2, 0, "FractionalTrunc/1", "6 0 0 0 0 12 0"},
        {ZUZ_C_INTERVAL_SECOND, "-12.5", 2, 0, "FractionalTrunc/0", "6 1 0 0 0 12 0"},
        // Leading zeros of a fraction keep their place.
        {ZUZ_C_INTERVAL_SECOND, "12.05", 2, 1, "FractionalTrunc/1", "6 0 0 0 0 12 0"},
        {ZUZ_C_INTERVAL_SECOND, "12.05", 2, 2, "", "6 0 0 0 0 12 5"},
        {ZUZ_C_INTERVAL_DAY, "123", 2, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_DAY, "-123", 2, 0, "IntervalFieldOverflow/1", ZEROED},
        {ZUZ_C_INTERVAL_DAY, "1234567890", 9, 0, "IntervalFieldOverflow/0", "3 0 0 0 0 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "1234567890", 9, 6, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_DAY_TO_MINUTE, "1 2:345", 2, 0, "InvalidCharValForCast", "9 0 0 0 0 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "1.1234567890", 2, 6, "IntervalFieldOverflow/2", ZEROED},
        {ZUZ_C_INTERVAL_DAY_TO_SECOND, "1\t2:03:04", 2, 6, "InvalidCharValForCast", ZEROED},
        {ZUZ_C_INTERVAL_HOUR, "", 2, 0, "InvalidCharValForCast", "4 0 0 0 0 0 0"},
        // Literals name their type and range-check their fields.
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, "INTERVAL '1 25' DAY TO HOUR", 2, 0, "InvalidCharValForCast",
         "8 0 0 0 0 0 0"},
        {ZUZ_C_INTERVAL_DAY_TO_HOUR, "INTERVAL '1 23' DAY TO HOUR", 2, 0, "", "8 0 1 23 0 0 0"},
        {ZUZ_C_INTERVAL_DAY, "INTERVAL '5' DAY", 2, 0, "", "3 0 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_HOUR, "INTERVAL '5' DAY", 2, 0, "InvalidCharValForCast", "4 0 0 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "INTERVAL '1-2' YEAR TO MONTH", 2, 0, "", "7 0 1 2 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "INTERVAL '5' YEAR TO MONTH", 2, 0, "InvalidCharValForCast",
         "7 0 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "INTERVAL '1.23456' SECOND(2,3)", 2, 6, "FractionalTrunc/1",
         "6 0 0 0 0 1 234000"},
        {ZUZ_C_INTERVAL_SECOND, "INTERVAL '1.00456' SECOND(2,3)", 2, 6, "FractionalTrunc/1",
         "6 0 0 0 0 1 4000"},
        {ZUZ_C_INTERVAL_SECOND, "INTERVAL '1.5' SECOND(2,3)", 2, 6, "", "6 0 0 0 0 1 500000"},
        {ZUZ_C_INTERVAL_SECOND, "INTERVAL '1.234' SECOND(2,3)", 2, 0, "FractionalTrunc/1",
         "6 0 0 0 0 1 0"},
        {ZUZ_C_INTERVAL_DAY, "INTERVAL '123' DAY(2)", 3, 0, "IntervalFieldOverflow/0",
         "3 0 123 0 0 0 0"},
        {ZUZ_C_INTERVAL_SECOND, "INTERVAL '123' SECOND(2)", 3, 6, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_DAY, "INTERVAL '123' DAY(3)", 2, 0, "IntervalFieldOverflow/0", ZEROED},
        // Signs: exactly one "-" makes a literal negative.
        {ZUZ_C_INTERVAL_DAY, "INTERVAL -'5' DAY", 2, 0, "", "3 1 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_DAY, "INTERVAL '-5' DAY", 2, 0, "", "3 1 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_DAY, "INTERVAL -'-5' DAY", 2, 0, "", "3 0 5 0 0 0 0"},
        {ZUZ_C_INTERVAL_YEAR_TO_MONTH, "INTERVAL -'-1-2' YEAR TO MONTH", 2, 0, "", "7 0 1 2 0 0 0"},
        {ZUZ_C_INTERVAL_DAY, "-5", 2, 0, "", "3 1 5 0 0 0 0"},
        // Folds are counted in 64 bits: nothing wraps back into range.
        {ZUZ_C_INTERVAL_HOUR, "178956971 0", 9, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_MONTH, "357913942-0", 9, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_MONTH, "-357913942-0", 9, 0, "IntervalFieldOverflow/1", ZEROED},
        {ZUZ_C_INTERVAL_HOUR, "41666667 0", 9, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_SECOND, "11574 1:46:40.5", 9, 0, "IntervalFieldOverflow/0", ZEROED},
        {ZUZ_C_INTERVAL_HOUR, "41666666 0", 9, 0, "", "4 0 0 999999984 0 0 0"},
        {ZUZ_C_INTERVAL_MONTH, "83333333-3", 9, 0, "", "2 0 0 999999999 0 0 0"},
    };

    TEST(SqlCharToCIntervalTest, PlainTextAndLiteralsIntoEveryIntervalType)
    {
        for (SourceForm form : {NARROW, UTF16LE, UTF32LE})
        {
            for (const IntervalRow& row : ROWS)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "' into " +
                             std::to_string(row.m_c));
                CanaryBuffer buffer;
                SQLLEN length = 0;
                const std::string bytes = Encode(row.m_text, form);
                const std::string posted =
                    (NARROW == form)
                        ? ConvertInterval<ZUZ_SQL_CHAR>(row.m_c, bytes, ENC_UTF8, row.m_leading,
                                                        row.m_precision, buffer, length)
                        : ConvertInterval<ZUZ_SQL_WLONGVARCHAR>(row.m_c, bytes, FormEncoding(form),
                                                                row.m_leading, row.m_precision,
                                                                buffer, length);
                EXPECT_EQ(row.m_posted, posted);
                EXPECT_EQ(28, length);
                EXPECT_EQ(row.m_structure, Spell(buffer));
                EXPECT_TRUE(buffer.IsUntouchedFrom(28));
            }
        }
    }

    TEST(SqlCharToCIntervalTest, ANullTargetPostsTheSameAndWritesNothing)
    {
        SqlToCFunctor<ZUZ_SQL_VARCHAR, ZUZ_C_INTERVAL_YEAR> functor;
        SpellingListener listener;
        SQLLEN length = 0;
        const std::string text = "1-6";
        functor(text.data(), static_cast<SQLLEN>(text.size()), nullptr, length, listener);
        EXPECT_EQ("FractionalTrunc/1", listener.m_posted);
        EXPECT_EQ(28, length);
    }

    TEST(SqlCharToCIntervalTest, UnnarrowableWideTextLeavesTheBufferAlone)
    {
        CanaryBuffer buffer;
        SQLLEN length = 0;
        EXPECT_EQ("InvalidCharValForCast",
                  (ConvertInterval<ZUZ_SQL_WCHAR, ZUZ_C_INTERVAL_DAY>(
                      Encode(std::u16string(u"1\u20ac"), UTF16LE), ENC_UTF16_LE, 2, 0, buffer, length)));
        EXPECT_TRUE(buffer.IsUntouchedFrom(0));
    }

    TEST(SqlCharToCIntervalTest, OneConverterKeepsItsParserAcrossValues)
    {
        SqlToCFunctor<ZUZ_SQL_VARCHAR, ZUZ_C_INTERVAL_DAY_TO_SECOND> functor;
        const struct
        {
            const char* m_text;
            const char* m_structure;
        } values[] = {
            {"1 02:03:04", "10 0 1 2 3 4 0"},
            {"INTERVAL '2 03:04:05.5' DAY TO SECOND", "10 0 2 3 4 5 500000"},
            {"3 04:05:06", "10 0 3 4 5 6 0"},
            {"INTERVAL -'4 05:06:07' DAY TO SECOND", "10 1 4 5 6 7 0"},
        };
        IntervalParser* parser = nullptr;
        for (const auto& value : values)
        {
            SCOPED_TRACE(value.m_text);
            CanaryBuffer buffer;
            SpellingListener listener;
            SQLLEN length = 0;
            functor(value.m_text, static_cast<SQLLEN>(std::strlen(value.m_text)), buffer.Data(),
                    length, listener);
            EXPECT_EQ("", listener.m_posted);
            EXPECT_EQ(value.m_structure, Spell(buffer));
            if (nullptr == parser)
            {
                if (nullptr != std::strchr(value.m_text, '\''))
                {
                    parser = functor.m_intervalParser.GetParser();
                }
            }
            else
            {
                EXPECT_EQ(parser, functor.m_intervalParser.GetParser());
            }
        }
        EXPECT_NE(nullptr, parser);
    }

    TEST(SqlCharToCIntervalTest, StatusesArePostedByTheirMapping)
    {
        const struct
        {
            ConversionStatus m_status;
            const char* m_asError;
            const char* m_asWarning;
        } rows[] = {
            {CONV_STATUS_SUCCESS, "", ""},
            {CONV_STATUS_INVALID_TEXT, "InvalidCharValForCast", "InvalidCharValForCast"},
            {CONV_STATUS_FRACTION_OVERFLOW, "IntervalFieldOverflow/2", "IntervalFieldOverflow/2"},
            {CONV_STATUS_NEGATIVE_OVERFLOW, "IntervalFieldOverflow/1", "IntervalFieldOverflow/1"},
            {CONV_STATUS_POSITIVE_OVERFLOW, "IntervalFieldOverflow/0", "IntervalFieldOverflow/0"},
            {CONV_STATUS_NEGATIVE_TRUNCATION, "IntervalFieldOverflow/1", "FractionalTrunc/0"},
            {CONV_STATUS_POSITIVE_TRUNCATION, "IntervalFieldOverflow/0", "FractionalTrunc/1"},
            {static_cast<ConversionStatus>(7), "", ""},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_status);
            SpellingListener asError;
            CharToIntervalTypesConversion::ConvertWarningToErrorPosting(row.m_status, asError);
            EXPECT_EQ(row.m_asError, asError.m_posted);
            SpellingListener asWarning;
            CharToIntervalTypesConversion::ConvertErrorPosting(row.m_status, asWarning);
            EXPECT_EQ(row.m_asWarning, asWarning.m_posted);
        }
    }
}
