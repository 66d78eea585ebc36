/*
 * Converts text in three source forms into the C date, time and timestamp structures and checks
 * the posted diagnostic, the reported length and the bytes written. Most rows go through Convert,
 * which encodes the text, picks the source type and runs the functor; a Spell function then turns
 * the raw structure back into text that a table can hold. Each row gets a fresh CanaryBuffer, so
 * IsUntouchedFrom can tell where writing stopped. The last test skips Convert and calls the
 * functors with a null target.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "CharToCTestSupport.h"

using namespace Vireo::Support;

namespace SqlCharToCDateTimeTests
{
    using namespace CharToCTest;

    // The tables run once per form, and the expected values carry no form of their own: the
    // outcome may not depend on how the text was encoded.
    const SourceForm FORMS[] = {NARROW, UTF16LE, UTF32LE};

    // Returns what the conversion posted, "" for nothing, and leaves the structure in io_buffer
    // and its size in io_length. The precision matters to timestamps alone; the date and time
    // tests pass 0.
    template <ZUZType C>
    std::string Convert(const std::string& in_text, SourceForm in_form, vireo_int16 in_precision,
                        CanaryBuffer& io_buffer, SQLLEN& io_length)
    {
        const std::string bytes = Encode(in_text, in_form);
        const auto setup = [=](auto& f) {
            // Decided at compile time, so m_targetPrecision is named only for the timestamp
            // functor. With a plain if, the functors for the other targets would need that member
            // too.
            if constexpr (ZUZ_C_TYPE_TIMESTAMP == C)
            {
                f.m_targetPrecision = in_precision;
            }
        };
        // Narrow text is run as LONGVARCHAR in UTF-8, the other forms as WCHAR in their own
        // encoding. The SQL type is a template argument, so the choice needs two separate calls.
        return (NARROW == in_form)
                   ? RunFunctor<ZUZ_SQL_LONGVARCHAR, C>(bytes, ENC_UTF8, io_buffer.Data(), io_length,
                                                        setup)
                   : RunFunctor<ZUZ_SQL_WCHAR, C>(bytes, FormEncoding(in_form), io_buffer.Data(),
                                                  io_length, setup);
    }

    // Copies the bytes into a real structure instead of casting the pointer, which keeps alignment
    // and aliasing out of the matter. Numbers are not padded, so 2020-02-29 is spelled
    // "2020-2-29".
    std::string SpellDate(const CanaryBuffer& in_buffer)
    {
        SQL_DATE_STRUCT date;
        std::memcpy(&date, in_buffer.m_bytes.data(), sizeof(date));
        return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
               std::to_string(date.day);
    }

    // Unpadded like the date, so midnight is "0:0:0".
    std::string SpellTime(const CanaryBuffer& in_buffer)
    {
        SQL_TIME_STRUCT time;
        std::memcpy(&time, in_buffer.m_bytes.data(), sizeof(time));
        return std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" +
               std::to_string(time.second);
    }

    // The fraction is printed as the plain count of nanoseconds: half a second would read
    // ".500000000", a zero fraction ".0", and a millisecond ".1000000" without leading zeros.
    std::string SpellTimestamp(const CanaryBuffer& in_buffer)
    {
        SQL_TIMESTAMP_STRUCT stamp;
        std::memcpy(&stamp, in_buffer.m_bytes.data(), sizeof(stamp));
        return std::to_string(stamp.year) + "-" + std::to_string(stamp.month) + "-" +
               std::to_string(stamp.day) + " " + std::to_string(stamp.hour) + ":" +
               std::to_string(stamp.minute) + ":" + std::to_string(stamp.second) + "." +
               std::to_string(stamp.fraction);
    }

    // The process's local date, as the readers take it for a time alone.
    std::string Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local;
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0. The result has the unpadded shape of
        // SpellTimestamp, so a test can append a time and compare the strings.
        return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
               std::to_string(local.tm_mday);
    }

    struct DateTimeRow
    {
        const char* m_text;
        // An empty string expects silence. A posted key does not imply an empty buffer: the
        // FractionalTrunc rows still deliver a value.
        const char* m_posted;
        const char* m_value; // null: the buffer keeps its canary
    };

    TEST(SqlCharToCDateTimeTest, Dates)
    {
        // Dropping a time part is reported only when it is not zero: 00:00:00 goes silently,
        // 00:00:00.001 does not. Blank text and a malformed escape such as "{" get a different key
        // from an ordinary bad date. Spaces may surround a plain date but may not precede an
        // escape, and the escape's letter has to be lower case.
        const DateTimeRow rows[] = {
            {"2020-02-29", "", "2020-2-29"},
            {"  2020-02-29  ", "", "2020-2-29"},
            {"2021-02-29", "InvalidCharValForCast", nullptr},
            {"2020-01-02 10:11:12", "FractionalTrunc/1", "2020-1-2"},
            {"2020-01-02 00:00:00", "", "2020-1-2"},
            {"2020-01-02 00:00:00.001", "FractionalTrunc/1", "2020-1-2"},
            {"10:11:12", "InvalidCharValForCast", nullptr},
            {"", "NumericValOutOfRange/2", nullptr},
            {"   ", "NumericValOutOfRange/2", nullptr},
            {"{d '2020-01-02'}", "", "2020-1-2"},
            {"{ts '2020-01-02 10:11:12'}", "FractionalTrunc/1", "2020-1-2"},
            {"{D '2020-01-02'}", "NumericValOutOfRange/2", nullptr},
            {"{", "NumericValOutOfRange/2", nullptr},
            {"  {d '2020-01-02'}", "InvalidCharValForCast", nullptr},
            {"2020/01/02", "InvalidCharValForCast", nullptr},
        };
        for (SourceForm form : FORMS)
        {
            for (const DateTimeRow& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ(row.m_posted, Convert<ZUZ_C_TYPE_DATE>(row.m_text, form, 0, buffer, length));
                // Three two-byte fields. The length is expected for refused text as well.
                EXPECT_EQ(6, length);
                // From 0 means that the whole buffer kept its canary; from 6 means that nothing
                // was written past the structure.
                EXPECT_TRUE(buffer.IsUntouchedFrom(nullptr == row.m_value ? 0 : 6));
                if (nullptr != row.m_value)
                {
                    EXPECT_EQ(row.m_value, SpellDate(buffer));
                }
            }
        }
    }

    TEST(SqlCharToCDateTimeTest, Times)
    {
        // A date part is dropped without a word, while a nonzero fraction is reported. Two rules
        // differ from the date table: blank text counts as an invalid value, and spaces before a
        // {t} escape are accepted.
        const DateTimeRow rows[] = {
            {"10:11:12", "", "10:11:12"},
            {"10:11:12.5", "FractionalTrunc/1", "10:11:12"},
            {"10:11:12.000", "", "10:11:12"},
            {"00:00:00", "", "0:0:0"},
            {"2020-01-02 10:11:12", "", "10:11:12"},
            {"2020-01-02", "InvalidCharValForCast", nullptr},
            {"", "InvalidCharValForCast", nullptr},
            {"25:00:00", "InvalidCharValForCast", nullptr},
            {"{t '10:11:12'}", "", "10:11:12"},
            {"   {t '10:11:12'}", "", "10:11:12"},
            {"{ts '2020-01-02 10:11:12'}", "", "10:11:12"},
            {"{d '2020-01-02'}", "InvalidCharValForCast", nullptr},
            {"{T '10:11:12'}", "InvalidCharValForCast", nullptr},
        };
        for (SourceForm form : FORMS)
        {
            for (const DateTimeRow& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ(row.m_posted, Convert<ZUZ_C_TYPE_TIME>(row.m_text, form, 0, buffer, length));
                EXPECT_EQ(6, length);
                EXPECT_TRUE(buffer.IsUntouchedFrom(nullptr == row.m_value ? 0 : 6));
                if (nullptr != row.m_value)
                {
                    EXPECT_EQ(row.m_value, SpellTime(buffer));
                }
            }
        }
    }

    TEST(SqlCharToCDateTimeTest, Timestamps)
    {
        // The precision is the number of fraction digits to keep. With 3, .123456789 becomes .123
        // and the loss is reported, while .123000 loses nothing but zeros and stays silent. An
        // m_value of "" means that the structure is written but its contents are not compared.
        const struct
        {
            const char* m_text;
            vireo_int16 m_precision;
            const char* m_posted;
            const char* m_value; // null: the buffer keeps its canary
        } rows[] = {
            {"2020-01-02 10:11:12.123456789", 3, "FractionalTrunc/1", "2020-1-2 10:11:12.123000000"},
            {"2020-01-02 10:11:12.123000", 3, "", "2020-1-2 10:11:12.123000000"},
            {"2020-01-02 10:11:12.5", 0, "FractionalTrunc/1", "2020-1-2 10:11:12.0"},
            {"2020-01-02 10:11:12.123456789", 9, "", "2020-1-2 10:11:12.123456789"},
            {"2020-01-02", 6, "", "2020-1-2 0:0:0.0"},
            {"{ts '2020-01-02 10:11:12'}", 6, "", "2020-1-2 10:11:12.0"},
            {"", 6, "NumericValOutOfRange/2", nullptr},
            {"  ", 6, "NumericValOutOfRange/2", nullptr},
            {"  {ts '2020-01-02 10:11:12'}", 6, "InvalidCharValForCast", ""},
            {"{d '2020-01-02'}", 6, "InvalidCharValForCast", ""},
            {"2020-13-02 10:11:12", 6, "InvalidCharValForCast", ""},
        };
        for (SourceForm form : FORMS)
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(FormName(form)) + " '" + row.m_text + "'");
                CanaryBuffer buffer;
                SQLLEN length = 0;
                EXPECT_EQ(row.m_posted, Convert<ZUZ_C_TYPE_TIMESTAMP>(row.m_text, form,
                                                                      row.m_precision, buffer, length));
                // Six two-byte fields and a four-byte fraction, reported for failed conversions
                // too.
                EXPECT_EQ(16, length);
                if (nullptr == row.m_value)
                {
                    EXPECT_TRUE(buffer.IsUntouchedFrom(0));
                    continue;
                }
                // Invalid text leaves its partial parse: the whole structure
                // is written, nothing beyond it.
                EXPECT_TRUE(buffer.IsUntouchedFrom(16));
                // Skips the rows with invalid text, for which the table makes no promise about the
                // fields.
                if ('\0' != *row.m_value)
                {
                    EXPECT_EQ(row.m_value, SpellTimestamp(buffer));
                }
            }
        }
    }

    TEST(SqlCharToCDateTimeTest, ATimeAloneTakesTodaysLocalDate)
    {
        for (SourceForm form : FORMS)
        {
            SCOPED_TRACE(FormName(form));
            CanaryBuffer buffer;
            SQLLEN length = 0;
            // The date is read on both sides of the conversion, because midnight may fall between
            // them. The stamp has to match one of the two.
            const std::string before = Today();
            EXPECT_EQ("", Convert<ZUZ_C_TYPE_TIMESTAMP>(" 10:11:12.25 ", form, 6, buffer, length));
            const std::string after = Today();
            const std::string stamp = SpellTimestamp(buffer);
            EXPECT_TRUE((before + " 10:11:12.250000000" == stamp) ||
                        (after + " 10:11:12.250000000" == stamp))
                << stamp;
        }
    }

    // Without a target there is nothing to compare but the length and the diagnostic, and both
    // must come out as if the structure had been written.
    TEST(SqlCharToCDateTimeTest, ANullTargetStillPosts)
    {
        SQLLEN length = 0;
        SpellingListener listener;
        SqlToCFunctor<ZUZ_SQL_CHAR, ZUZ_C_TYPE_DATE> date;
        // 19 is the number of characters in the text, its terminator not counted. The time of
        // 10:00:00 is what gets reported as lost.
        date("2020-01-02 10:00:00", 19, nullptr, length, listener);
        EXPECT_EQ("FractionalTrunc/1", listener.m_posted);
        EXPECT_EQ(6, length);
        SqlToCFunctor<ZUZ_SQL_WVARCHAR, ZUZ_C_TYPE_TIMESTAMP> stamp;
        stamp.m_sourceEncoding = ENC_UTF32_LE;
        // With no fraction digits kept, the .5 of the text has to be cut, which gives this
        // conversion something to post.
        stamp.m_targetPrecision = 0;
        const std::string text = Encode(std::string("2020-01-02 10:00:00.5"), UTF32LE);
        // A second listener, so that the key left by the date conversion cannot satisfy the check
        // below.
        SpellingListener wideListener;
        // The source length is given in bytes, which for UTF-32 is four times the number of
        // characters.
        stamp(text.data(), static_cast<SQLLEN>(text.size()), nullptr, length, wideListener);
        EXPECT_EQ("FractionalTrunc/1", wideListener.m_posted);
        EXPECT_EQ(16, length);
    }
}
