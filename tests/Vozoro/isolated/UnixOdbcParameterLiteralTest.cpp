// Parameter values of the product driver library, loaded by unixODBC, against
// the emulator: one marker, "SELECT ?", bound as the application binds it,
// and the literal that the prepared statement's Execute carries to the
// service. A value the conversion refuses must give SQL_ERROR and send no
// Execute at all; nothing reaches the service shortened.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    using VireoTest::PostControl;

    // UTF-16 text as the bytes of SQLWCHAR text, whatever the host's order.
    std::string Utf16(const std::u16string& in_text)
    {
        std::string bytes;
        for (char16_t unit : in_text)
        {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }

    // The bytes of a C value.
    template <typename T>
    std::string Image(const T& in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // Fields of the application's parameter descriptor that SQLBindParameter
    // leaves to their defaults: the precision and scale of C NUMERIC, the
    // fraction digits of C TIMESTAMP and the interval precisions.
    struct Apd
    {
        SQLSMALLINT m_precision;
        SQLSMALLINT m_scale;
        SQLINTEGER m_leadingPrecision;
    };

    // One parameter as the application binds it.
    struct Binding
    {
        SQLSMALLINT m_cType;
        SQLSMALLINT m_sqlType;
        SQLULEN m_columnSize;
        SQLSMALLINT m_digits;
        std::string m_value; // the bytes of the application's buffer
        SQLLEN m_indicator;  // the value's length, or SQL_NULL_DATA
        std::optional<Apd> m_apd = std::nullopt;
    };

    class UnixOdbcParameterLiteralTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=0;";
        }

        void SetUp() override
        {
            ASSERT_NO_FATAL_FAILURE(UnixOdbcStatementFixture::SetUp());
            PostControl(Emulator(), "/script", R"({"regex":".*","columns":["c"],"rows":[]})");
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ?"))) << StatementDiagnostic();
            const std::vector<std::string> calls = VozoroTestHelpers::StatementCalls(Emulator());
            ASSERT_FALSE(calls.empty());
            m_statement = calls[0].substr(8, calls[0].find(' ', 8) - 8);
        }

        // What the application saw and the service received, as one line:
        // the literal of the Execute after a success, the SQLSTATE and the
        // literal after a warning, the SQLSTATE alone after an error that
        // sent nothing (and "sent" with the literal after one that did).
        std::string Send(const Binding& in_binding)
        {
            std::string value = in_binding.m_value;
            value.resize(value.size() + 8, '\0'); // room for a terminator the driver may read
            SQLLEN indicator = in_binding.m_indicator;
            const SQLRETURN bound = SQLBindParameter(
                m_stmt, 1, SQL_PARAM_INPUT, in_binding.m_cType, in_binding.m_sqlType, in_binding.m_columnSize,
                in_binding.m_digits, &value[0], static_cast<SQLLEN>(in_binding.m_value.size()), &indicator);
            if (!SQL_SUCCEEDED(bound))
            {
                return "bind " + State();
            }
            if (in_binding.m_apd)
            {
                // Setting a field unbinds the record: the data pointer comes last.
                SQLHDESC apd = SQL_NULL_HDESC;
                const Apd& fields = *in_binding.m_apd;
                if (!SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_PARAM_DESC, &apd, 0, nullptr)) ||
                    !SQL_SUCCEEDED(SQLSetDescField(apd, 1, SQL_DESC_PRECISION,
                                                   reinterpret_cast<SQLPOINTER>(
                                                       static_cast<SQLLEN>(fields.m_precision)),
                                                   0)) ||
                    !SQL_SUCCEEDED(SQLSetDescField(
                        apd, 1, SQL_DESC_SCALE,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(fields.m_scale)), 0)) ||
                    !SQL_SUCCEEDED(SQLSetDescField(apd, 1, SQL_DESC_DATETIME_INTERVAL_PRECISION,
                                                   reinterpret_cast<SQLPOINTER>(
                                                       static_cast<SQLLEN>(fields.m_leadingPrecision)),
                                                   0)) ||
                    !SQL_SUCCEEDED(SQLSetDescField(apd, 1, SQL_DESC_DATA_PTR, &value[0], 0)))
                {
                    return "descriptor " + Diagnostic(SQL_HANDLE_DESC, apd);
                }
            }
            const size_t before = VozoroTestHelpers::StatementCalls(Emulator()).size();
            return Outcome(SQLExecute(m_stmt), before);
        }

        // A character value sent at execution in pieces of at most in_piece
        // bytes, as SendPieces has it.
        std::string SendInPieces(const std::string& in_value, size_t in_piece, SQLSMALLINT in_cType = SQL_C_CHAR,
                                 SQLSMALLINT in_sqlType = SQL_LONGVARCHAR, SQLULEN in_columnSize = 0)
        {
            std::vector<std::string> pieces;
            for (size_t done = 0; done < in_value.size(); done += in_piece)
            {
                pieces.push_back(in_value.substr(done, in_piece));
            }
            return SendPieces(pieces, in_cType, in_sqlType, in_columnSize);
        }

        // A character value sent at execution, one SQLPutData a piece, as
        // Send has it, after "SQLPutData n: " when the nth piece was
        // refused; m_refusal keeps the diagnostic of a refusal.
        std::string SendPieces(const std::vector<std::string>& in_pieces, SQLSMALLINT in_cType = SQL_C_CHAR,
                               SQLSMALLINT in_sqlType = SQL_LONGVARCHAR, SQLULEN in_columnSize = 0)
        {
            char token = 0;
            SQLLEN indicator = SQL_LEN_DATA_AT_EXEC(0);
            if (!SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, in_cType, in_sqlType, in_columnSize, 0,
                                                &token, 0, &indicator)))
            {
                return "bind " + State();
            }
            const size_t before = VozoroTestHelpers::StatementCalls(Emulator()).size();
            SQLPOINTER named = nullptr;
            if ((SQL_NEED_DATA != SQLExecute(m_stmt)) || (SQL_NEED_DATA != SQLParamData(m_stmt, &named)))
            {
                return "no data asked for " + State();
            }
            std::string where;
            SQLRETURN rc = SQL_SUCCESS;
            for (size_t piece = 0; (piece < in_pieces.size()) && SQL_SUCCEEDED(rc); ++piece)
            {
                rc = SQLPutData(m_stmt, const_cast<char*>(in_pieces[piece].data()),
                                static_cast<SQLLEN>(in_pieces[piece].size()));
                where = SQL_SUCCEEDED(rc) ? "" : "SQLPutData " + std::to_string(piece + 1) + ": ";
            }
            if (SQL_SUCCEEDED(rc))
            {
                rc = SQLParamData(m_stmt, &named);
            }
            m_refusal = (SQL_ERROR == rc) ? StatementDiagnostic() : "";
            return where + Outcome(rc, before);
        }

        // What the application saw and the service received once the call
        // that ran the statement returned in_rc, for Send; in_before counts
        // the calls the emulator had received before.
        std::string Outcome(SQLRETURN in_rc, size_t in_before)
        {
            const std::string state = State();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            std::string literal;
            bool sent = false;
            const std::vector<std::string> calls = VozoroTestHelpers::StatementCalls(Emulator());
            const std::string prefix = "Start: Execute " + m_statement + " USING ";
            for (size_t i = in_before; i < calls.size(); ++i)
            {
                if (0 == calls[i].find(prefix))
                {
                    sent = true;
                    literal = calls[i].substr(prefix.size());
                }
            }
            switch (in_rc)
            {
                case SQL_SUCCESS:
                    return (sent ? literal : "nothing sent") + (state.empty() ? "" : " with " + state);
                case SQL_SUCCESS_WITH_INFO:
                    return state + " " + (sent ? literal : "nothing sent");
                case SQL_ERROR:
                    return state + (sent ? " sent " + literal : "");
                default:
                    return "return code " + std::to_string(in_rc);
            }
        }

        // The SQLSTATE of the statement's first diagnostic, "" for none.
        std::string State() const
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLSMALLINT length = 0;
            SQLCHAR message[512] = {};
            if (!SQL_SUCCEEDED(
                    SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, 1, state, &native, message, sizeof(message), &length)))
            {
                return "";
            }
            return reinterpret_cast<char*>(state);
        }

        struct Row
        {
            const char* m_name;
            Binding m_binding;
            std::string m_outcome;
        };

        // Each row on the one prepared statement, in order.
        void SendRows(const std::vector<Row>& in_rows)
        {
            for (const Row& row : in_rows)
            {
                SCOPED_TRACE(row.m_name);
                EXPECT_EQ(row.m_outcome, Send(row.m_binding));
            }
        }

        std::string m_statement;
        std::string m_refusal;
    };

    // Whether the program runs under Shift_JIS: tests/isolated.cmake runs it
    // under UTF-8, and its Shift_JIS tests once more under Shift_JIS, the
    // name by which the driver takes Windows-31J.
    bool IsShiftJis()
    {
        const char* const encoding = getenv("VIREO_APP_ANSI_ENCODING");
        return (nullptr != encoding) && (0 == strcasecmp(encoding, "Shift_JIS"));
    }

    // Text is copied or transcoded whole into the column's encoding, or
    // refused; bytes are sent as they are; hexadecimal text becomes bytes.
    TEST_F(UnixOdbcParameterLiteralTest, TextAndBytesArriveWholeOrNotAtAll)
    {
        const std::u16string grin = u"Gr\u00FC\u00DFe\U0001F600";
        const std::string grinUtf8 = "Gr\xC3\xBC\xC3\x9F" "e\xF0\x9F\x98\x80";
        const std::string long5000(5000, 'q');
        SendRows({
            // 5 characters allow 20 bytes of UTF-8.
            {"21 bytes into VARCHAR(5)", {SQL_C_CHAR, SQL_VARCHAR, 5, 0, std::string(21, 'a'), 21}, "22001"},
            {"20 bytes into VARCHAR(5)",
             {SQL_C_CHAR, SQL_VARCHAR, 5, 0, std::string(20, 'a'), 20},
             "CAST('" + std::string(20, 'a') + "' AS CHAR(20))"},
            {"wide text into VARCHAR(0)",
             {SQL_C_WCHAR, SQL_VARCHAR, 0, 0, Utf16(grin), static_cast<SQLLEN>(Utf16(grin).size())},
             "CAST('" + grinUtf8 + "' AS CHAR(6))"},
            {"5,000 wide characters",
             {SQL_C_WCHAR, SQL_VARCHAR, 0, 0, Utf16(std::u16string(5000, u'q')), 10000},
             "CAST('" + long5000 + "' AS CHAR(5000))"},
            {"two bytes into VARBINARY(2)", {SQL_C_BINARY, SQL_VARBINARY, 2, 0, std::string("\x00\xFF", 2), 2},
             "X'00FF'"},
            {"three bytes into VARBINARY(2)",
             {SQL_C_BINARY, SQL_VARBINARY, 2, 0, std::string("\x00\xFF\x01", 3), 3},
             "22001"},
            {"hexadecimal text into VARBINARY(0)", {SQL_C_CHAR, SQL_VARBINARY, 0, 0, "0x1F2e", 6}, "X'1F2E'"},
            {"more byte pairs than BINARY(2)", {SQL_C_CHAR, SQL_BINARY, 2, 0, "ABCDEF", 6}, "22001"},
            {"a blank among the digits", {SQL_C_CHAR, SQL_BINARY, 2, 0, "AB CD", 5}, "22018"},
            {"an unpaired digit", {SQL_C_CHAR, SQL_VARBINARY, 0, 0, "ABC", 3}, "22018"},
            {"a NULL", {SQL_C_CHAR, SQL_VARCHAR, 5, 0, "", SQL_NULL_DATA}, "null"},
        });
    }

    // Numbers, date-time structures, bits and GUIDs reach the service as
    // their whole text, or as an error with nothing sent.
    TEST_F(UnixOdbcParameterLiteralTest, FixedSizeValuesArriveAsTheirWholeText)
    {
        SQL_NUMERIC_STRUCT numeric = {};
        numeric.sign = 1;
        numeric.val[0] = 12345 & 0xFF;
        numeric.val[1] = 12345 >> 8;
        SQL_NUMERIC_STRUCT fiveHundredths = {};
        fiveHundredths.sign = 1;
        fiveHundredths.val[0] = 5;
        const Apd twoPlaces = {5, 2, 0};
        const Apd threeDigits = {3, 0, 0};
        const Apd sixDigits = {6, 0, 0};
        SQL_TIMESTAMP_STRUCT leapDay = {2024, 2, 29, 13, 5, 9, 123456000};
        SQL_TIMESTAMP_STRUCT wholeSecond = leapDay;
        wholeSecond.fraction = 0;
        SQL_TIMESTAMP_STRUCT badMonth = leapDay;
        badMonth.month = 13;
        SQL_TIMESTAMP_STRUCT bc = {-44, 3, 15, 13, 5, 9, 123456000};
        SQLGUID guid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
        const SQLINTEGER lowest = -2147483647 - 1;
        SendRows({
            {"NUMERIC 123.45", {SQL_C_NUMERIC, SQL_VARCHAR, 10, 0, Image(numeric), 0, twoPlaces},
             "CAST('123.45' AS CHAR(6))"},
            {"NUMERIC 123.45 into VARCHAR(5)", {SQL_C_NUMERIC, SQL_VARCHAR, 5, 0, Image(numeric), 0, twoPlaces},
             "22001"},
            {"NUMERIC 0.05", {SQL_C_NUMERIC, SQL_VARCHAR, 10, 0, Image(fiveHundredths), 0, twoPlaces},
             "CAST('.05' AS CHAR(3))"},
            {"NUMERIC 123.45 into DECIMAL(10,2)",
             {SQL_C_NUMERIC, SQL_DECIMAL, 10, 2, Image(numeric), 0, twoPlaces},
             "CAST(DECIMAL '123.45' AS DECIMAL(10,2))"},
            {"SLONG into VARCHAR(11)", {SQL_C_SLONG, SQL_VARCHAR, 11, 0, Image(lowest), 0},
             "CAST('-2147483648' AS CHAR(11))"},
            {"SLONG into VARCHAR(10)", {SQL_C_SLONG, SQL_VARCHAR, 10, 0, Image(lowest), 0}, "22003"},
            {"SLONG into VARCHAR(0)", {SQL_C_SLONG, SQL_VARCHAR, 0, 0, Image(lowest), 0},
             "CAST('-2147483648' AS CHAR(11))"},
            {"a timestamp with its fraction",
             {SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 30, 0, Image(leapDay), 0, sixDigits},
             "CAST('2024-02-29 13:05:09.123456' AS CHAR(26))"},
            {"a timestamp without a fraction",
             {SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 30, 0, Image(wholeSecond), 0, sixDigits},
             "CAST('2024-02-29 13:05:09' AS CHAR(19))"},
            {"month 13", {SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 30, 0, Image(badMonth), 0, sixDigits},
             "22008"},
            {"fraction digits beyond the precision",
             {SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 30, 0, Image(leapDay), 0, threeDigits}, "22001"},
            {"a year before the era into VARCHAR(27)",
             {SQL_C_TYPE_TIMESTAMP, SQL_VARCHAR, 27, 0, Image(bc), 0, sixDigits},
             "CAST('-0044-03-15 13:05:09.123456' AS CHAR(27))"},
            {"DOUBLE 1e20", {SQL_C_DOUBLE, SQL_VARCHAR, 30, 0, Image(1e20), 0},
             "CAST('1e+020' AS CHAR(6))"},
            {"DOUBLE 1e20 into VARCHAR(5)", {SQL_C_DOUBLE, SQL_VARCHAR, 5, 0, Image(1e20), 0}, "22003"},
            {"FLOAT 3.14159 into VARCHAR(5)", {SQL_C_FLOAT, SQL_VARCHAR, 5, 0, Image(3.14159f), 0},
             "22001"},
            {"BIT 2", {SQL_C_BIT, SQL_CHAR, 1, 0, std::string(1, '\x02'), 0}, "CAST('1' AS CHAR(1))"},
            {"GUID", {SQL_C_GUID, SQL_CHAR, 36, 0, Image(guid), 0},
             "CAST('12345678-9ABC-DEF0-0123-456789ABCDEF' AS CHAR(36))"},
            {"GUID into VARCHAR(35)", {SQL_C_GUID, SQL_VARCHAR, 35, 0, Image(guid), 0}, "22003"},
        });
    }

    // Small integers and bits: text is read strictly, a fraction of a number
    // or of a text into a bit is refused, and a pair without a conversion is
    // refused when it is bound.
    TEST_F(UnixOdbcParameterLiteralTest, SmallIntegersAndBitsAreCheckedBeforeTheyAreSent)
    {
        SQL_DATE_STRUCT date = {2024, 2, 29};
        SendRows({
            {"blanks around digits", {SQL_C_CHAR, SQL_SMALLINT, 0, 0, "  42  ", 6}, "SMALLINT '42'"},
            {"blanks around digits into INTEGER", {SQL_C_CHAR, SQL_INTEGER, 0, 0, " 42 ", SQL_NTS},
             "INTEGER '42'"},
            {"a fraction", {SQL_C_CHAR, SQL_SMALLINT, 0, 0, "1.5", 3}, "22001"},
            {"a fraction into INTEGER", {SQL_C_CHAR, SQL_INTEGER, 0, 0, "42.5", SQL_NTS}, "22001"},
            {"letters", {SQL_C_CHAR, SQL_SMALLINT, 0, 0, "abc", 3}, "22018"},
            {"above the range", {SQL_C_CHAR, SQL_SMALLINT, 0, 0, "32768", 5}, "22003"},
            {"DOUBLE 1.5 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(1.5), 0}, "22001"},
            // Text into BIT as ODBC's character-to-SQL table has it: 0 and 1
            // go; a number between 0 and 2 other than 1 is 22001 (it went as
            // true or false with 01S07), one beyond 22003, no number 22018.
            {"text '1' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "1", 1}, "true"},
            {"text ' 0 ' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, " 0 ", SQL_NTS}, "false"},
            {"text '1.0' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "1.0", 3}, "true"},
            {"text '1.5' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "1.5", 3}, "22001"},
            {"text '0.5' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "0.5", 3}, "22001"},
            {"text '2' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "2", 1}, "22003"},
            {"text '-1' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "-1", 2}, "22003"},
            {"text 'yes' into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "yes", 3}, "22018"},
            {"empty text into BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "", 0}, "22018"},
            {"wide '1.5' into BIT", {SQL_C_WCHAR, SQL_BIT, 0, 0, Utf16(u"1.5"), 6}, "22001"},
            {"wide '1' into BIT", {SQL_C_WCHAR, SQL_BIT, 0, 0, Utf16(u"1"), 2}, "true"},
            // Any bit but 0 is sent as true.
            {"BIT 1 into BIT", {SQL_C_BIT, SQL_BIT, 0, 0, std::string(1, '\x01'), 0}, "true"},
            {"BIT 2 into BIT", {SQL_C_BIT, SQL_BIT, 0, 0, std::string(1, '\x02'), 0}, "true"},
            {"BIT 7 into BIT", {SQL_C_BIT, SQL_BIT, 0, 0, std::string(1, '\x07'), 0}, "true"},
            {"DOUBLE NaN", {SQL_C_DOUBLE, SQL_SMALLINT, 0, 0, Image(std::nan("")), 0}, "22003"},
            {"a date", {SQL_C_TYPE_DATE, SQL_SMALLINT, 0, 0, Image(date), 0}, "bind 07006"},
        });
    }

    // Interval structures as text, as intervals and as exact numbers: the
    // application's precisions from its descriptor, the value checked before
    // anything is sent.
    TEST_F(UnixOdbcParameterLiteralTest, IntervalsArriveRegroupedOrNotAtAll)
    {
        const auto dayTime = [](SQLINTERVAL in_type, SQLSMALLINT in_sign, SQLUINTEGER in_day,
                                SQLUINTEGER in_hour, SQLUINTEGER in_fraction) {
            SQL_INTERVAL_STRUCT value = {};
            value.interval_type = in_type;
            value.interval_sign = in_sign;
            value.intval.day_second.day = in_day;
            value.intval.day_second.hour = in_hour;
            value.intval.day_second.minute = 5;
            value.intval.day_second.second = 6;
            value.intval.day_second.fraction = in_fraction;
            return Image(value);
        };
        SQL_INTERVAL_STRUCT months = {};
        months.interval_type = SQL_IS_MONTH;
        months.intval.year_month.month = 25;
        SQL_INTERVAL_STRUCT month15 = {};
        month15.interval_type = SQL_IS_YEAR_TO_MONTH;
        month15.intval.year_month.year = 1;
        month15.intval.year_month.month = 15;
        SQL_INTERVAL_STRUCT secondsWithFraction = {};
        secondsWithFraction.interval_type = SQL_IS_SECOND;
        secondsWithFraction.intval.day_second.second = 5;
        secondsWithFraction.intval.day_second.fraction = 7;
        const Apd twoAndSix = {6, 0, 2};
        const Apd twoLeading = {0, 0, 2};
        const Apd threeLeading = {0, 0, 4};
        SendRows({
            {"DAY TO SECOND as text",
             {SQL_C_INTERVAL_DAY_TO_SECOND, SQL_VARCHAR, 30, 0,
              dayTime(SQL_IS_DAY_TO_SECOND, 1, 3, 4, 7), 0, twoAndSix},
             "CAST('-3 04:05:06.000007' AS CHAR(18))"},
            {"three day digits at leading precision 2",
             {SQL_C_INTERVAL_DAY_TO_SECOND, SQL_VARCHAR, 30, 0,
              dayTime(SQL_IS_DAY_TO_SECOND, 1, 123, 4, 7), 0, twoAndSix},
             "22015"},
            {"a fraction the text has no digit for",
             {SQL_C_INTERVAL_SECOND, SQL_VARCHAR, 30, 0, Image(secondsWithFraction), 0, twoLeading},
             "22015"},
            // A field out of its range is refused, never sent.
            {"hour 25 as DAY TO SECOND",
             {SQL_C_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, 25, 6,
              dayTime(SQL_IS_DAY_TO_SECOND, 0, 3, 25, 0), 0, twoAndSix},
             "22015"},
            {"month 15 as YEAR TO MONTH",
             {SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, 5, 0, Image(month15), 0,
              twoLeading},
             "22015"},
            {"49 hours as DAY TO SECOND",
             {SQL_C_INTERVAL_HOUR, SQL_INTERVAL_DAY_TO_SECOND, 25, 6,
              dayTime(SQL_IS_HOUR, 0, 0, 49, 0), 0, twoLeading},
             "INTERVAL '2 01:00:00' DAY TO SECOND"},
            {"25 months as YEAR TO MONTH",
             {SQL_C_INTERVAL_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, 5, 0, Image(months), 0, twoLeading},
             "INTERVAL '2-01' YEAR TO MONTH"},
            {"999 days as DECIMAL(5,2)",
             {SQL_C_INTERVAL_DAY, SQL_DECIMAL, 5, 2, dayTime(SQL_IS_DAY, 0, 999, 0, 0), 0, threeLeading},
             "CAST(DECIMAL '999' AS DECIMAL(5,2))"},
            {"1000 days as DECIMAL(5,2)",
             {SQL_C_INTERVAL_DAY, SQL_DECIMAL, 5, 2, dayTime(SQL_IS_DAY, 0, 1000, 0, 0), 0, threeLeading},
             "22003"},
        });
    }

    // What the application bound, or nothing: a float or double sent as text
    // carries the fewest digits that read back as its value; bytes bound to
    // a character marker go as text when they are text in the connection's
    // encoding (UTF-8) and are refused when they hold a NUL or are not, and
    // wide text with an unpaired surrogate is refused where its pairs go; a
    // number bound as BIT is 0 or 1, 22001 between 0 and 2, else 22003.
    TEST_F(UnixOdbcParameterLiteralTest, ValuesArriveAsBoundOrNotAtAll)
    {
        SQL_NUMERIC_STRUCT half = {};
        half.sign = 1;
        half.val[0] = 5;
        const Apd oneDigit = {2, 1, 0};
        const SQLINTEGER two = 2;
        const SQLINTEGER one = 1;
        const signed char minusOne = -1;
        SendRows({
            {"DOUBLE pi into VARCHAR(255)", {SQL_C_DOUBLE, SQL_VARCHAR, 255, 0, Image(3.141592653589793), 0},
             "CAST('3.141592653589793' AS CHAR(17))"},
            {"DOUBLE 0.1 + 0.2", {SQL_C_DOUBLE, SQL_VARCHAR, 255, 0, Image(0.1 + 0.2), 0},
             "CAST('0.30000000000000004' AS CHAR(19))"},
            {"DOUBLE one third into CHAR(30)", {SQL_C_DOUBLE, SQL_CHAR, 30, 0, Image(1.0 / 3), 0},
             "CAST('0.3333333333333333' AS CHAR(18))"},
            {"DOUBLE 123456789.12345678 into LONGVARCHAR",
             {SQL_C_DOUBLE, SQL_LONGVARCHAR, 0, 0, Image(123456789.12345678), 0},
             "CAST('123456789.12345678' AS CHAR(18))"},
            {"DOUBLE 1e-7 into WVARCHAR(255)", {SQL_C_DOUBLE, SQL_WVARCHAR, 255, 0, Image(1e-7), 0},
             "CAST('1e-007' AS CHAR(6))"},
            {"FLOAT 3.1415927 into VARCHAR(255)", {SQL_C_FLOAT, SQL_VARCHAR, 255, 0, Image(3.1415927f), 0},
             "CAST('3.1415927' AS CHAR(9))"},
            {"FLOAT 0.1 into WCHAR(20)", {SQL_C_FLOAT, SQL_WCHAR, 20, 0, Image(0.1f), 0}, "CAST('0.1' AS CHAR(3))"},
            {"DOUBLE pi into VARCHAR(16)", {SQL_C_DOUBLE, SQL_VARCHAR, 16, 0, Image(3.141592653589793), 0}, "22001"},
            {"DOUBLE pi as DOUBLE", {SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Image(3.141592653589793), 0},
             "DOUBLE '3.141592653589793'"},
            {"FLOAT 3.1415927 as REAL", {SQL_C_FLOAT, SQL_REAL, 0, 0, Image(3.1415927f), 0}, "REAL '3.1415927'"},
            {"DOUBLE NaN as DOUBLE",
             {SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Image(std::numeric_limits<double>::quiet_NaN()), 0}, "DOUBLE 'NaN'"},
            {"DOUBLE infinity as DOUBLE",
             {SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Image(std::numeric_limits<double>::infinity()), 0},
             "DOUBLE 'Infinity'"},
            {"FLOAT minus infinity as REAL",
             {SQL_C_FLOAT, SQL_REAL, 0, 0, Image(-std::numeric_limits<float>::infinity()), 0}, "REAL '-Infinity'"},

            {"UTF-8 bytes into VARCHAR(10)", {SQL_C_BINARY, SQL_VARCHAR, 10, 0, "caf\xC3\xA9", 5},
             "CAST('caf\xC3\xA9' AS CHAR(4))"},
            {"bytes 00 01 FF into VARCHAR(255)",
             {SQL_C_BINARY, SQL_VARCHAR, 255, 0, std::string("\x00\x01\xFF", 3), 3}, "22018"},
            {"a byte FF into WVARCHAR(255)", {SQL_C_BINARY, SQL_WVARCHAR, 255, 0, "ab\xFF", 3}, "22018"},
            {"a cut sequence into CHAR(10)", {SQL_C_BINARY, SQL_CHAR, 10, 0, "ab\xC3", 3}, "22018"},
            {"an encoded surrogate", {SQL_C_BINARY, SQL_LONGVARCHAR, 0, 0, "\xED\xA0\x80", 3}, "22018"},
            {"an overlong slash", {SQL_C_BINARY, SQL_VARCHAR, 10, 0, "\xC0\xAF", 2}, "22018"},
            {"a NUL in text with its length", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, std::string("a\0b", 3), 3},
             "22018"},
            {"text whose length counts its NUL", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, std::string("ab\0", 3), 3},
             "CAST('ab' AS CHAR(2))"},
            {"a NUL alone, counted", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, std::string(1, '\0'), 1}, "''"},
            {"a NUL inside text whose length counts its NUL",
             {SQL_C_CHAR, SQL_VARCHAR, 10, 0, std::string("a\0b\0", 4), 4}, "22018"},
            {"two NULs counted", {SQL_C_CHAR, SQL_LONGVARCHAR, 0, 0, std::string("ab\0\0", 4), 4}, "22018"},
            {"wide text whose length counts its NUL, as Qt 6 binds it",
             {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, Utf16(std::u16string(u"caf\u00E9\0", 5)), 10},
             "CAST('caf\xC3\xA9' AS CHAR(4))"},
            {"wide text counting its NUL into CHAR(3)",
             {SQL_C_WCHAR, SQL_CHAR, 3, 0, Utf16(std::u16string(u"abc\0", 4)), 8}, "CAST('abc' AS CHAR(3))"},
            {"a wide NUL inside wide text whose length counts its NUL",
             {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, Utf16(std::u16string(u"a\0b\0", 4)), 8}, "22018"},
            {"a zero byte that ends wide text is no NUL",
             {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, Utf16(u"a\u0100"), 4}, "CAST('a\xC4\x80' AS CHAR(2))"},
            {"bytes 00 01 FF into VARBINARY(3)",
             {SQL_C_BINARY, SQL_VARBINARY, 3, 0, std::string("\x00\x01\xFF", 3), 3}, "X'0001FF'"},
            {"a lone high surrogate into VARCHAR(10)",
             {SQL_C_WCHAR, SQL_VARCHAR, 10, 0, Utf16(u"a\xD800" u"b"), 6}, "22018"},
            {"a lone low surrogate into WVARCHAR(10)", {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, Utf16(u"\xDC00"), 2},
             "22018"},
            {"a high surrogate at the end into WLONGVARCHAR",
             {SQL_C_WCHAR, SQL_WLONGVARCHAR, 0, 0, Utf16(u"ab\xD83D"), 6}, "22018"},
            {"a high surrogate before the terminator into WCHAR(10)",
             {SQL_C_WCHAR, SQL_WCHAR, 10, 0, Utf16(u"ab\xD83D"), SQL_NTS}, "22018"},
            {"a pair in the wrong order into CHAR(10)",
             {SQL_C_WCHAR, SQL_CHAR, 10, 0, Utf16(u"\xDE00\xD83D"), 4}, "22018"},
            {"a surrogate pair into WVARCHAR(1)", {SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, Utf16(u"\U0001F600"), 4},
             "CAST('\xF0\x9F\x98\x80' AS CHAR(1))"},
            {"wide text with pairs into WCHAR(10)",
             {SQL_C_WCHAR, SQL_WCHAR, 10, 0, Utf16(u"\U0001F600 caf\u00E9 \U0001F600"), 20},
             "CAST('\xF0\x9F\x98\x80 caf\xC3\xA9 \xF0\x9F\x98\x80' AS CHAR(8))"},

            {"DOUBLE 0 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(0.0), 0}, "false"},
            {"DOUBLE -0 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(-0.0), 0}, "false"},
            {"FLOAT 1 into BIT", {SQL_C_FLOAT, SQL_BIT, 0, 0, Image(1.0f), 0}, "true"},
            {"DOUBLE 0.5 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(0.5), 0}, "22001"},
            {"FLOAT 1.5 into BIT", {SQL_C_FLOAT, SQL_BIT, 0, 0, Image(1.5f), 0}, "22001"},
            {"DOUBLE 2 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(2.0), 0}, "22003"},
            {"DOUBLE -0.5 into BIT", {SQL_C_DOUBLE, SQL_BIT, 0, 0, Image(-0.5), 0}, "22003"},
            {"NUMERIC 0.5 into BIT", {SQL_C_NUMERIC, SQL_BIT, 0, 0, Image(half), 0, oneDigit}, "22001"},
            {"SLONG 1 into BIT", {SQL_C_SLONG, SQL_BIT, 0, 0, Image(one), 0}, "true"},
            {"SLONG 2 into BIT", {SQL_C_SLONG, SQL_BIT, 0, 0, Image(two), 0}, "22003"},
            {"STINYINT -1 into BIT", {SQL_C_STINYINT, SQL_BIT, 0, 0, Image(minusOne), 0}, "22003"},
        });
    }

    // The calls the emulator received from in_before on, joined by "; ", the
    // name of a statement created among them as <name>; the deletion of one
    // created before (the statement's last text, replaced) is left out.
    std::string CallsSince(const VireoTest::VozoroEmulator& in_emulator, size_t in_before)
    {
        const std::vector<std::string> calls = VozoroTestHelpers::StatementCalls(in_emulator);
        std::string joined;
        std::string name;
        for (size_t i = in_before; i < calls.size(); ++i)
        {
            std::string call = calls[i];
            if (0 == call.find("Create: "))
            {
                name = call.substr(8, call.find(' ', 8) - 8);
            }
            if ((0 == call.find("Delete: ")) && (name.empty() || (std::string::npos == call.find(name))))
            {
                continue;
            }
            for (size_t at = name.empty() ? std::string::npos : call.find(name); std::string::npos != at;
                 at = call.find(name))
            {
                call.replace(at, name.size(), "<name>");
            }
            joined += (joined.empty() ? "" : "; ") + call;
        }
        return joined;
    }

    // A value that will be refused is refused before anything reaches the
    // service, on SQLExecDirect as on SQLExecute: a direct execution with
    // markers creates its server-side statement only once its values are
    // written, and sends no probe (it created the statement and ran "SELECT
    // * FROM (SELECT NULL AS v) T LIMIT 0" before the 22018 of bytes that are
    // no text). A value sent at execution is checked as late and as soon.
    TEST_F(UnixOdbcParameterLiteralTest, ARefusedValueSendsNothingOnEitherRoad)
    {
        const std::string query = "SELECT ? AS v";
        SQL_TIMESTAMP_STRUCT badMonth = {2024, 13, 1, 0, 0, 0, 0};
        const struct
        {
            const char* m_name;
            Binding m_binding;
            const char* m_state;
        } rows[] = {
            {"bytes 00 01 FF as VARCHAR", {SQL_C_BINARY, SQL_VARCHAR, 255, 0, std::string("\x00\x01\xFF", 3), 3},
             "22018"},
            {"a NUL in text", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, std::string("a\0b", 3), 3}, "22018"},
            {"a lone surrogate", {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, Utf16(u"\xDC00"), 2}, "22018"},
            {"text '1.5' as BIT", {SQL_C_CHAR, SQL_BIT, 0, 0, "1.5", 3}, "22001"},
            {"21 bytes into VARCHAR(5)", {SQL_C_CHAR, SQL_VARCHAR, 5, 0, std::string(21, 'a'), 21}, "22001"},
            {"SLONG 40000 as SMALLINT", {SQL_C_SLONG, SQL_SMALLINT, 0, 0, Image(SQLINTEGER(40000)), 0}, "22003"},
            {"month 13", {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, Image(badMonth), 0}, "22007"},
        };
        for (const bool direct : {true, false})
        {
            SCOPED_TRACE(direct ? "SQLExecDirect" : "SQLPrepare, SQLExecute");
            for (const auto& row : rows)
            {
                SCOPED_TRACE(row.m_name);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
                if (!direct)
                {
                    ASSERT_TRUE(SQL_SUCCEEDED(Prepare(query))) << StatementDiagnostic();
                }
                std::string value = row.m_binding.m_value;
                SQLLEN indicator = row.m_binding.m_indicator;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, row.m_binding.m_cType,
                                                           row.m_binding.m_sqlType, row.m_binding.m_columnSize,
                                                           row.m_binding.m_digits, &value[0],
                                                           static_cast<SQLLEN>(value.size()), &indicator)));
                const size_t before = VozoroTestHelpers::StatementCalls(Emulator()).size();
                EXPECT_EQ(SQL_ERROR, direct ? ExecDirect(query) : SQLExecute(m_stmt));
                EXPECT_EQ(row.m_state, State());
                EXPECT_EQ("", CallsSince(Emulator(), before));
            }
        }

        // Sent at execution: the NUL is refused by the SQLParamData that
        // ends the value, with nothing sent on the direct road either.
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        char token = 0;
        SQLLEN atExecution = SQL_LEN_DATA_AT_EXEC(0);
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 0, 0, &token, 0, &atExecution)));
        size_t before = VozoroTestHelpers::StatementCalls(Emulator()).size();
        ASSERT_EQ(SQL_NEED_DATA, ExecDirect(query)) << StatementDiagnostic();
        SQLPOINTER named = nullptr;
        ASSERT_EQ(SQL_NEED_DATA, SQLParamData(m_stmt, &named));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPutData(m_stmt, const_cast<char*>("a\0b"), 3)));
        EXPECT_EQ(SQL_ERROR, SQLParamData(m_stmt, &named));
        EXPECT_EQ("22018", State());
        EXPECT_EQ("", CallsSince(Emulator(), before));

        // A value that goes: the statement is created, then executed with it;
        // it is deleted when the statement is closed for another text.
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        SQLINTEGER seven = 7;
        SQLLEN fixed = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &seven, 0, &fixed)));
        before = VozoroTestHelpers::StatementCalls(Emulator()).size();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query))) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT 1"))) << StatementDiagnostic();
        EXPECT_EQ("Create: <name> primary SELECT ? AS v; Start: Execute <name> USING INTEGER '7'; "
                  "Delete: <name> primary; Start: SELECT 1",
                  CallsSince(Emulator(), before));
    }

    // The refusal of bytes, or of wide text with an unpaired surrogate, names
    // the parameter, the byte and the reason, and the parameter set's row;
    // nothing is sent.
    TEST_F(UnixOdbcParameterLiteralTest, BytesThatAreNoTextAreRefusedByName)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ?, ?"))) << StatementDiagnostic();
        const char* const notText = "Parameter 2 cannot be sent as text";
        const char* const notConverted = "Parameter 2 cannot be converted to the encoding of its SQL type";
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            std::string m_bytes;
            const char* m_refusal;
            const char* m_reason;
        } rows[] = {
            {"a NUL", SQL_C_BINARY, std::string("ab\0", 3), notText, "byte 3 of its value is a NUL character"},
            {"a byte FF", SQL_C_BINARY, "a\xFF", notText, "its value is not valid UTF-8 from byte 2 on"},
            {"an unpaired surrogate", SQL_C_WCHAR, Utf16(u"a\xDBFF" u"b"), notConverted,
             "its value is not valid UTF-16LE from byte 3 on"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            char text[] = "fine";
            SQLLEN textLength = 4;
            std::string bytes = row.m_bytes;
            SQLLEN bytesLength = static_cast<SQLLEN>(bytes.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0,
                                                       text, textLength, &textLength)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, row.m_cType, SQL_VARCHAR, 10, 0,
                                                       &bytes[0], bytesLength, &bytesLength)));
            const size_t before = VozoroTestHelpers::StatementCalls(Emulator()).size();
            ASSERT_EQ(SQL_ERROR, SQLExecute(m_stmt));
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("22018: ")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find(row.m_refusal)) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find(row.m_reason)) << diagnostic;
            SQLLEN rowNumber = 0;
            SQLINTEGER columnNumber = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_ROW_NUMBER, &rowNumber,
                                                      0, nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_COLUMN_NUMBER,
                                                      &columnNumber, 0, nullptr)));
            EXPECT_EQ(1, rowNumber);
            EXPECT_EQ(2, columnNumber);
            EXPECT_EQ(before, VozoroTestHelpers::StatementCalls(Emulator()).size());
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
    }

    // Application text in Shift_JIS goes as UTF-8 when every byte is part of
    // a character, and is refused before anything is sent when one is not:
    // a lead byte without its trail, a byte or pair the code page leaves
    // undefined, where a substitute character used to go.
    TEST_F(UnixOdbcParameterLiteralTest, ShiftJisTextArrivesAsUtf8OrNotAtAll)
    {
        if (!IsShiftJis())
        {
            GTEST_SKIP() << "runs under VIREO_APP_ANSI_ENCODING=Shift_JIS";
        }
        SendRows({
            {"kana, kanji and a letter into VARCHAR(3)",
             {SQL_C_CHAR, SQL_VARCHAR, 3, 0, "\x82\xA0\x88\x9F" "a", 5},
             "CAST('\xE3\x81\x82\xE4\xBA\x9C" "a' AS CHAR(3))"},
            {"half-width kana into WCHAR(2), terminated", {SQL_C_CHAR, SQL_WCHAR, 2, 0, "\xA6\xB1", SQL_NTS},
             "CAST('\xEF\xBD\xA6\xEF\xBD\xB1' AS CHAR(2))"},
            {"a lead byte at the end", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, "ab\x82", 3}, "22018"},
            {"a lead byte before the terminator", {SQL_C_CHAR, SQL_VARCHAR, 10, 0, "ab\x82", SQL_NTS}, "22018"},
            {"a lead byte before a blank", {SQL_C_CHAR, SQL_LONGVARCHAR, 0, 0, "\x82 b", 3}, "22018"},
            {"a byte the code page leaves undefined", {SQL_C_CHAR, SQL_WVARCHAR, 10, 0, "a\x80", 2}, "22018"},
            {"a pair the code page leaves undefined", {SQL_C_CHAR, SQL_CHAR, 10, 0, "\x85\x40", 2}, "22018"},
            {"wide text is not read as Shift_JIS", {SQL_C_WCHAR, SQL_VARCHAR, 0, 0, Utf16(u"\u3042"), 2},
             "CAST('\xE3\x81\x82' AS CHAR(1))"},
        });
    }

    // Shift_JIS sent at execution is checked across its pieces: a character
    // cut between two goes whole, and a byte that is no character is refused
    // with 22018 naming the parameter, the byte and the encoding, by the
    // SQLPutData that brings it or by the SQLParamData that ends a value cut
    // short; nothing is sent, and the statement runs again after it.
    TEST_F(UnixOdbcParameterLiteralTest, ShiftJisTextSentAtExecutionIsCheckedAcrossItsPieces)
    {
        if (!IsShiftJis())
        {
            GTEST_SKIP() << "runs under VIREO_APP_ANSI_ENCODING=Shift_JIS";
        }
        const struct
        {
            const char* m_name;
            std::string m_value;
            size_t m_piece;
            std::string m_outcome;
            const char* m_reason; // of a refusal
        } rows[] = {
            {"a character cut between pieces", "ab\x82\xA0" "cd", 3, "CAST('ab\xE3\x81\x82" "cd' AS CHAR(5))", ""},
            {"byte by byte", "\x88\x9F\x82\xA0", 1, "CAST('\xE4\xBA\x9C\xE3\x81\x82' AS CHAR(2))", ""},
            {"a lead byte that ends the value", "abcd\x82", 2, "22018", "not valid Windows-31J from byte 5 on"},
            {"a lead byte ending a piece, a blank the next", "ab\x82 c", 3, "SQLPutData 2: 22018",
             "not valid Windows-31J from byte 3 on"},
            {"an undefined pair in the second piece", "abcd\x85\x40", 4, "SQLPutData 2: 22018",
             "not valid Windows-31J from byte 5 on"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_outcome, SendInPieces(row.m_value, row.m_piece));
            if (0 != *row.m_reason)
            {
                EXPECT_NE(std::string::npos, m_refusal.find("Parameter 1 cannot be converted")) << m_refusal;
                EXPECT_NE(std::string::npos, m_refusal.find(row.m_reason)) << m_refusal;
            }
        }
    }

    // A piece sent at execution may count its terminator in its length, as
    // a bound value may, but only the value's last: the value is its pieces
    // joined, so a NUL that ends a piece with more of the value after it is
    // a NUL of the value, refused by the SQLParamData that ends it as the
    // same bytes in one piece are, naming the byte, and nothing is sent.
    // Narrow and wide.
    TEST_F(UnixOdbcParameterLiteralTest, APieceSentAtExecutionMayCountItsNul)
    {
        const std::string nul(1, '\0');
        const std::string wideNul(2, '\0');
        const std::string wide = Utf16(u"caf\u00E9") + wideNul;
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            std::vector<std::string> m_pieces;
            std::string m_outcome;
            const char* m_reason; // of a refusal
        } rows[] = {
            {"narrow, one piece", SQL_C_CHAR, SQL_LONGVARCHAR, {"ab" + nul}, "CAST('ab' AS CHAR(2))", ""},
            {"narrow, the NUL in the last piece", SQL_C_CHAR, SQL_VARCHAR, {"ab", "cd" + nul},
             "CAST('abcd' AS CHAR(4))", ""},
            {"narrow, the NUL, then an empty piece", SQL_C_CHAR, SQL_VARCHAR, {"ab" + nul, ""},
             "CAST('ab' AS CHAR(2))", ""},
            {"narrow, a NUL before the last piece", SQL_C_CHAR, SQL_VARCHAR, {"ab" + nul, "cd"}, "22018",
             "byte 3 of its value is a NUL character"},
            {"narrow, a NUL, an empty piece, then more", SQL_C_CHAR, SQL_VARCHAR, {"ab" + nul, "", "cd"}, "22018",
             "byte 3 of its value is a NUL character"},
            {"narrow, the same bytes in one piece", SQL_C_CHAR, SQL_VARCHAR, {"ab" + nul + "cd"}, "22018",
             "byte 3 of its value is a NUL character"},
            {"narrow, each piece counting a NUL", SQL_C_CHAR, SQL_VARCHAR, {"ab" + nul, "cd" + nul}, "22018",
             "byte 3 of its value is a NUL character"},
            {"narrow, a NUL inside", SQL_C_CHAR, SQL_LONGVARCHAR, {std::string("a\0b\0", 4)}, "22018",
             "byte 2 of its value is a NUL character"},
            {"wide, one piece", SQL_C_WCHAR, SQL_WLONGVARCHAR, {wide}, "CAST('caf\xC3\xA9' AS CHAR(4))", ""},
            {"wide, the NUL in the last piece", SQL_C_WCHAR, SQL_WVARCHAR, {Utf16(u"ab"), Utf16(u"cd") + wideNul},
             "CAST('abcd' AS CHAR(4))", ""},
            {"wide, a NUL before the last piece", SQL_C_WCHAR, SQL_WVARCHAR, {Utf16(u"ab") + wideNul, Utf16(u"cd")},
             "22018", "byte 3 of its value is a NUL character"},
            {"wide, a NUL, an empty piece, then more", SQL_C_WCHAR, SQL_WVARCHAR,
             {Utf16(u"ab") + wideNul, "", Utf16(u"cd")}, "22018", "byte 3 of its value is a NUL character"},
            {"wide, each piece counting a NUL", SQL_C_WCHAR, SQL_WVARCHAR, {wide, wide}, "22018",
             "byte 6 of its value is a NUL character"},
            {"wide, odd pieces", SQL_C_WCHAR, SQL_WVARCHAR, {std::string("a\0\0", 3), std::string("\x01" "b\0", 3)},
             "CAST('a\xC4\x80" "b' AS CHAR(3))", ""},
            {"wide, a NUL inside", SQL_C_WCHAR, SQL_WLONGVARCHAR, {Utf16(std::u16string(u"a\0b\0", 4))}, "22018",
             "byte 2 of its value is a NUL character"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_outcome, SendPieces(row.m_pieces, row.m_cType, row.m_sqlType));
            EXPECT_NE(std::string::npos, m_refusal.find(row.m_reason)) << m_refusal;
        }
    }

    // A character parameter's column size counts characters, sent at
    // execution as bound whole: 'ééé' (6 bytes) goes into a column of 3,
    // 6,000 characters of 'é中😀' (18,000 bytes) into one of 6,000, narrow
    // and wide, in pieces that cut characters; a column's characters take
    // four bytes of UTF-8 at most.
    TEST_F(UnixOdbcParameterLiteralTest, APieceSentAtExecutionIsMeasuredInCharacters)
    {
        const std::string e3 = "\xC3\xA9\xC3\xA9\xC3\xA9";
        std::string mix;
        std::u16string wideMix;
        for (int i = 0; i < 2000; ++i)
        {
            mix += "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
            wideMix += u"\u00E9\u4E2D\U0001F600";
        }
        const std::string mixLiteral = "CAST('" + mix + "' AS CHAR(6000))";
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLULEN m_columnSize;
            std::string m_value;
            size_t m_piece;
            std::string m_outcome;
        } rows[] = {
            {"'\xC3\xA9\xC3\xA9\xC3\xA9' into LONGVARCHAR(3)", SQL_C_CHAR, 3, e3, 5, "CAST('" + e3 + "' AS CHAR(3))"},
            {"6,000 characters into LONGVARCHAR(6000)", SQL_C_CHAR, 6000, mix, 1000, mixLiteral},
            {"wide '\xC3\xA9\xC3\xA9\xC3\xA9' into LONGVARCHAR(3)", SQL_C_WCHAR, 3, Utf16(u"\u00E9\u00E9\u00E9"), 3,
             "CAST('" + e3 + "' AS CHAR(3))"},
            {"wide, 6,000 characters into LONGVARCHAR(6000)", SQL_C_WCHAR, 6000, Utf16(wideMix), 1001, mixLiteral},
            {"13 bytes into LONGVARCHAR(3)", SQL_C_CHAR, 3, std::string(13, 'a'), 5, "SQLPutData 3: 22001"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(row.m_outcome, SendInPieces(row.m_value, row.m_piece, row.m_cType, SQL_LONGVARCHAR,
                                                  row.m_columnSize));
        }
    }
}
