// Parameter values of every C type through the product driver library,
// loaded by unixODBC, against the emulator: the literal each binding sends
// in the Execute request, and no request at all for a value the conversion
// refuses.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/TQStatementJournal.h"
#include "Vozoro/isolated/CatalogRequestJournal.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    // The bytes of a C value, as its buffer holds them.
    template <typename T>
    std::vector<unsigned char> Bytes(const T& in_value)
    {
        std::vector<unsigned char> out(sizeof(in_value));
        std::memcpy(out.data(), &in_value, sizeof(in_value));
        return out;
    }

    std::vector<unsigned char> TextBytes(const std::string& in_text)
    {
        return std::vector<unsigned char>(in_text.begin(), in_text.end());
    }

    // One parameter of "SELECT ?" at a time: what a binding sends is the
    // literal of the Execute request, and a refused value sends nothing.
    class UnixOdbcParameterTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            // The catalog, which describing a parameter may read, on the
            // emulator too.
            return "UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=0;GlueEndpointOverride=127.0.0.1:" +
                   std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) + ";";
        }

        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ?"))) << StatementDiagnostic();
        }

        std::size_t Calls() { return VozoroTestHelpers::StatementCalls(Emulator()).size(); }

        // The literals after USING of the last request, which must be an Execute.
        std::string SentLiterals()
        {
            const std::vector<std::string> calls = VozoroTestHelpers::StatementCalls(Emulator());
            const std::string::size_type at = calls.empty() ? std::string::npos : calls.back().find(" USING ");
            if ((std::string::npos == at) || (0 != calls.back().find("Start: Execute ")))
            {
                ADD_FAILURE() << "no Execute request: " << (calls.empty() ? std::string() : calls.back());
                return "";
            }
            return calls.back().substr(at + 7);
        }

        // "type size digits nullable" of SQLDescribeParam's answer for marker
        // in_number, which must succeed.
        std::string Described(SQLUSMALLINT in_number)
        {
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = -1;
            SQLSMALLINT nullable = -1;
            EXPECT_EQ(SQL_SUCCESS, SQLDescribeParam(m_stmt, in_number, &type, &size, &digits, &nullable))
                << StatementDiagnostic();
            return std::to_string(type) + " " + std::to_string(size) + " " + std::to_string(digits) + " " +
                   std::to_string(nullable);
        }

        // Executes and reports the SQLSTATE of a failure, "" on success; a
        // failure must send nothing.
        std::string Execute()
        {
            const std::size_t before = Calls();
            const SQLRETURN rc = SQLExecute(m_stmt);
            if (SQL_SUCCEEDED(rc))
            {
                SQLCloseCursor(m_stmt);
                return "";
            }
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_EQ(before, Calls()) << "a refused value reached the service";
            return StatementDiagnostic().substr(0, 5);
        }
    };

    // A length no conversion can take is HY090 before anything is sent; the
    // statement stays usable.
    TEST_F(UnixOdbcParameterTest, AnOversizedLengthIsRefusedAndTheStatementLivesOn)
    {
        if (sizeof(SQLLEN) < 8)
        {
            GTEST_SKIP() << "a 32-bit SQLLEN cannot state such a length";
        }
        SQLCHAR text[4] = { 'a', 'b', 'c', 'd' };
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, text,
                                                   sizeof(text), &length)))
            << StatementDiagnostic();
        for (const long long huge : { 4294967300LL, 2147483648LL })
        {
            SCOPED_TRACE(huge);
            length = static_cast<SQLLEN>(huge);
            EXPECT_EQ("HY090", Execute());
        }
        length = 4;
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST('abcd' AS CHAR(4))", SentLiterals());
    }
    // Text parameters: wide text goes out as UTF-8, same-encoding text is
    // limited in bytes of the column's worst case and refused whole, and a
    // pair ODBC forbids is refused at binding.
    TEST_F(UnixOdbcParameterTest, TextIsSentInTheServicesEncodingOrRefusedWhole)
    {
        const SQLWCHAR hello[] = { 'h', 0xE9, 'l', 'l', 'o', 0 };
        SQLLEN helloLength = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 10, 0,
                                                   const_cast<SQLWCHAR*>(hello), sizeof(hello), &helloLength)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST('h\xC3\xA9llo' AS CHAR(5))", SentLiterals());
        const rapidjson::Document starts = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
        ASSERT_LT(0U, starts["entries"].Size());
        const rapidjson::Value& last = starts["entries"][starts["entries"].Size() - 1];
        EXPECT_NE(std::string::npos,
                  std::string(last["body"].GetString(), last["body"].GetStringLength()).find("h\xC3\xA9llo"))
            << "the request body carries the text as UTF-8 bytes";

        // A VARCHAR(3) of UTF-8 takes up to 12 bytes.
        SQLCHAR text[] = "hello0123456789";
        SQLLEN length = 5;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 3, 0, text,
                                                   sizeof(text), &length)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST('hello' AS CHAR(5))", SentLiterals());
        length = 13;
        EXPECT_EQ("22001", Execute());

        // A date is no time: refused when bound, before anything is sent.
        SQL_DATE_STRUCT date = { 2024, 2, 29 };
        const std::size_t before = Calls();
        EXPECT_EQ(SQL_ERROR, SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_TIME, 0, 0, &date,
                                              sizeof(date), nullptr));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("07006")) << diagnostic;
        EXPECT_EQ(before, Calls());
    }
    // Integers, decimal text and hexadecimal wide text reach the service as
    // typed literals; a value out of the column's range or no hexadecimal
    // text is refused with the parameter's number and sends nothing.
    TEST_F(UnixOdbcParameterTest, NumbersAndBytesFromTextAndIntegersReachTheService)
    {
        SQLINTEGER slong = 0;
        SQLLEN fixed = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &slong, 0, &fixed)))
            << StatementDiagnostic();
        const struct
        {
            SQLINTEGER m_value;
            const char* m_literal;
        } integers[] = { { 5, "INTEGER '5'" },
                         { 128, "INTEGER '128'" },
                         { 2147483647, "INTEGER '2147483647'" },
                         { -2147483647 - 1, "INTEGER '-2147483648'" } };
        for (const auto& row : integers)
        {
            SCOPED_TRACE(row.m_literal);
            slong = row.m_value;
            EXPECT_EQ("", Execute()) << StatementDiagnostic();
            EXPECT_EQ(row.m_literal, SentLiterals());
        }

        SQLBIGINT big = 2147483648LL;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_INTEGER, 0, 0, &big, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("22003", Execute());
        SQLINTEGER column = 0;
        EXPECT_TRUE(SQL_SUCCEEDED(
            SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_COLUMN_NUMBER, &column, SQL_IS_INTEGER, nullptr)));
        EXPECT_EQ(1, column);

        SQLCHAR decimal[] = "12345.67";
        SQLLEN nts = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 7, 2, decimal,
                                                   sizeof(decimal), &nts)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST(DECIMAL '12345.67' AS DECIMAL(7,2))", SentLiterals());

        SQLWCHAR hexadecimal[] = { '0', 'x', '4', '1', '4', '2', 0 };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_VARBINARY, 10, 0,
                                                   hexadecimal, sizeof(hexadecimal), &nts)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("X'4142'", SentLiterals());
        const SQLWCHAR noHexadecimal[] = { 'z', 'z', 0 };
        std::memcpy(hexadecimal, noHexadecimal, sizeof(noHexadecimal));
        EXPECT_EQ("22018", Execute());
    }
    // A number goes as the SQL type it was bound as, whatever its value, so
    // the service describes SELECT ? with that type: an SQL_INTEGER -7 is an
    // integer column reading -7 (it went as the smallest type the value
    // fits, a TINYINT, which Qt's QODBC read as unsigned and refused), a
    // DECIMAL the precision and scale bound. Quoted, a negative literal
    // stays one token after a minus ("1-?" is no comment).
    TEST_F(UnixOdbcParameterTest, ANumberTravelsAsTheTypeItWasBoundAs)
    {
        const struct
        {
            const char* m_name;
            const char* m_statement;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            SQLSMALLINT m_digits;
            std::vector<unsigned char> m_value;
            const char* m_literal;
            const char* m_described; // SQLDescribeCol's type, size and digits; null: not asked
            const char* m_read;      // the value read back as text
        } rows[] = {
            { "SLONG -7 as INTEGER", "SELECT ?", SQL_C_SLONG, SQL_INTEGER, 0, 0, Bytes(SQLINTEGER(-7)),
              "INTEGER '-7'", "4 10 0", "-7" },
            { "SLONG 42 as INTEGER", "SELECT ?", SQL_C_SLONG, SQL_INTEGER, 0, 0, Bytes(SQLINTEGER(42)),
              "INTEGER '42'", "4 10 0", "42" },
            { "SSHORT -200 as SMALLINT", "SELECT ?", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, Bytes(SQLSMALLINT(-200)),
              "SMALLINT '-200'", "5 5 0", "-200" },
            { "SLONG 42 as TINYINT", "SELECT ?", SQL_C_SLONG, SQL_TINYINT, 0, 0, Bytes(SQLINTEGER(42)),
              "TINYINT '42'", "-6 3 0", "42" },
            { "SBIGINT 42 as BIGINT", "SELECT ?", SQL_C_SBIGINT, SQL_BIGINT, 0, 0, Bytes(SQLBIGINT(42)),
              "BIGINT '42'", "-5 19 0", "42" },
            { "SLONG -7 as BIGINT", "SELECT ?", SQL_C_SLONG, SQL_BIGINT, 0, 0, Bytes(SQLINTEGER(-7)),
              "BIGINT '-7'", "-5 19 0", "-7" },
            { "DOUBLE 1.5 as DOUBLE", "SELECT ?", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Bytes(1.5), "DOUBLE '1.5'",
              "8 53 0", "1.5" },
            { "SLONG 3 as DOUBLE", "SELECT ?", SQL_C_SLONG, SQL_DOUBLE, 0, 0, Bytes(SQLINTEGER(3)), "DOUBLE '3'",
              "8 53 0", "3" },
            { "DOUBLE -2.5 as FLOAT", "SELECT ?", SQL_C_DOUBLE, SQL_FLOAT, 0, 0, Bytes(-2.5), "DOUBLE '-2.5'",
              "8 53 0", "-2.5" },
            { "FLOAT 0.5 as REAL", "SELECT ?", SQL_C_FLOAT, SQL_REAL, 0, 0, Bytes(0.5f), "REAL '0.5'", "7 24 0",
              "0.5" },
            { "CHAR '1.50' as DECIMAL(10,2)", "SELECT ?", SQL_C_CHAR, SQL_DECIMAL, 10, 2, TextBytes("1.50"),
              "CAST(DECIMAL '1.50' AS DECIMAL(10,2))", "3 10 2", "1.50" },
            { "SLONG 7 as NUMERIC(5,0)", "SELECT ?", SQL_C_SLONG, SQL_NUMERIC, 5, 0, Bytes(SQLINTEGER(7)),
              "CAST(DECIMAL '7' AS DECIMAL(5,0))", "3 5 0", "7" },
            { "DOUBLE 0.25 as DECIMAL(38,10)", "SELECT ?", SQL_C_DOUBLE, SQL_DECIMAL, 38, 10, Bytes(0.25),
              "CAST(DECIMAL '0.2500000000' AS DECIMAL(38,10))", "3 38 10", ".2500000000" },
            { "SLONG -7 after a minus", "SELECT 1-?", SQL_C_SLONG, SQL_INTEGER, 0, 0, Bytes(SQLINTEGER(-7)),
              "INTEGER '-7'", nullptr, "8" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare(row.m_statement))) << StatementDiagnostic();
            std::vector<unsigned char> value = row.m_value;
            SQLLEN length = static_cast<SQLLEN>(value.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, row.m_cType, row.m_sqlType,
                                                       row.m_columnSize, row.m_digits, value.data(), length,
                                                       &length)))
                << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ(row.m_literal, SentLiterals());
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(m_stmt, 1, nullptr, 0, nullptr, &type, &size, &digits, nullptr)))
                << StatementDiagnostic();
            if (nullptr != row.m_described)
            {
                EXPECT_EQ(row.m_described, std::to_string(type) + " " + std::to_string(size) + " " +
                                               std::to_string(digits));
            }
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();
            char read[64] = {};
            SQLLEN readLength = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_CHAR, read, sizeof(read), &readLength)))
                << StatementDiagnostic();
            EXPECT_EQ(row.m_read, std::string(read));
            SQLCloseCursor(m_stmt);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
    }

    // SQLDescribeParam answers what the driver can know, never a binding
    // (pyodbc sizes its arrays and scales its values by the answer): a marker
    // that is a whole value of an INSERT ... VALUES or of an INSERT ...
    // SELECT's list, or that a query compares
    // with a column, that column as SQLColumns reports it, nullable, a text or binary column that takes
    // values of any length (varchar, string, varbinary) of size 0, unknown;
    // any other marker (SELECT ?, a function's argument, a
    // comparison with an expression) text of size 0, unknown, where it was "StringColumnLength"
    // characters that PDO and pyodbc's fast_executemany bound and so refused
    // longer texts, with a time stamp's 9 fraction digits, nullability
    // unknown. The columns cost
    // one catalog lookup at the first description of a preparation and none
    // after, and nothing is read for any other statement.
    TEST_F(UnixOdbcParameterTest, DescribingAParameterAnswersItsColumnOrTextNeverItsBinding)
    {
        const auto describe = [this](SQLUSMALLINT in_number) { return Described(in_number); };
        const auto lookups = [this] { return VireoTest::Journal(Emulator(), "Glue.GetTable")["entries"].Size(); };
        const SQLRETURN created = ExecDirect(
            "CREATE TABLE described (k integer, t tinyint, sm smallint, b bigint, d double, r real, m decimal(10,2), "
            "w decimal(38,10), v varchar, v2 varchar(20), s string, c char(5), f boolean, dt date, ts timestamp, "
            "vb varbinary)");
        ASSERT_TRUE(SQL_SUCCEEDED(created) || (SQL_NO_DATA == created)) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);

        const std::string unknown = "12 0 9 2";
        const std::vector<std::string> columns = {
            "4 10 0 1",  "-6 3 0 1",  "5 5 0 1",  "-5 19 0 1",  "8 53 0 1",  "7 24 0 1",   "3 10 2 1",  "3 38 10 1",
            "12 0 0 1", "12 20 0 1", "12 0 0 1", "1 5 0 1", "-7 1 0 1", "91 10 0 1", "93 23 3 1", "-3 0 0 1",
        };
        std::string markers = "?";
        for (std::size_t i = 1; i < columns.size(); ++i)
        {
            markers += ", ?";
        }
        const std::size_t before = lookups();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO described VALUES (" + markers + ")"))) << StatementDiagnostic();
        EXPECT_EQ(before, lookups()) << "a preparation reads no column";
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(0 == round ? "first" : "again");
            for (std::size_t i = 0; i < columns.size(); ++i)
            {
                SCOPED_TRACE(i + 1);
                EXPECT_EQ(columns[i], describe(static_cast<SQLUSMALLINT>(i + 1)));
            }
            EXPECT_EQ(before + 1, lookups()) << "one lookup for the preparation";
        }

        // A binding changes no answer and goes out as bound.
        SQLCHAR text[] = "abc";
        SQLLEN nts = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO described (ts, k, m) VALUES (?, ?, ? + 0)")))
            << StatementDiagnostic();
        for (SQLUSMALLINT i = 1; i <= 3; ++i)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 3, 0, text,
                                                       sizeof(text), &nts)))
                << StatementDiagnostic();
        }
        EXPECT_EQ("93 23 3 1", describe(1));
        EXPECT_EQ("4 10 0 1", describe(2));
        EXPECT_EQ(unknown, describe(3)) << "a marker inside an expression";
        EXPECT_EQ(before + 2, lookups());
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO described (k) VALUES (?, ?)"))) << StatementDiagnostic();
        EXPECT_EQ("4 10 0 1", describe(1));
        EXPECT_EQ(unknown, describe(2)) << "a value beyond the column list";

        // Markers that fill and meet no column, or of a table the catalog
        // does not have; a query's comparisons with its columns are theirs.
        const struct
        {
            const char* m_text;
            std::string m_first;
            std::string m_second;
            std::size_t m_lookups;
        } others[] = {
            { "SELECT ?, ?", unknown, unknown, 0 },
            { "INSERT INTO described SELECT ?, ?", "4 10 0 1", "-6 3 0 1", 1 },
            // The table read once for the list and the query's comparison.
            { "INSERT INTO described (v2, k) SELECT ?, k FROM described WHERE dt = ?", "12 20 0 1", "91 10 0 1", 1 },
            { "INSERT INTO described (k) SELECT k + ? FROM described WHERE ? < ts", unknown, "93 23 3 1", 1 },
            // A CASE's results that agree on no type, and a column's.
            { "SELECT k FROM described WHERE CASE WHEN f THEN ? WHEN k > 1 THEN 0 ELSE 1.5 END = 1 OR CASE WHEN f "
              "THEN ? ELSE k END = 1",
              unknown, "4 10 0 1", 1 },
            { "INSERT INTO described (k, v) VALUES (?, CONCAT(?, ''))", "4 10 0 1", unknown, 1 },
            { "SELECT k FROM described WHERE v = ? OR k < ?", "12 0 0 1", "4 10 0 1", 1 },
            { "SELECT k FROM described WHERE v = ? || '' OR k < ? + 1", unknown, unknown, 0 },
            { "INSERT INTO nowhere VALUES (?, ?)", unknown, unknown, 1 },
        };
        for (const auto& other : others)
        {
            SCOPED_TRACE(other.m_text);
            const std::size_t read = lookups();
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare(other.m_text))) << StatementDiagnostic();
            EXPECT_EQ(other.m_first, describe(1));
            EXPECT_EQ(other.m_second, describe(2));
            EXPECT_EQ(read + other.m_lookups, lookups());
        }

        // A text longer than the size answered goes in whole or fails with
        // 22001, never cut: a UTF-8 VARCHAR(20) takes up to 80 bytes, here
        // 30 bytes of 15 characters, which the column holds.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO described (k, v2) VALUES (1, ?)"))) << StatementDiagnostic();
        EXPECT_EQ("12 20 0 1", describe(1));
        std::string longer;
        for (int i = 0; i < 15; ++i)
        {
            longer += "\xC3\xA9";
        }
        SQLLEN length = static_cast<SQLLEN>(longer.size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                                   &longer[0], length, &length)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST('" + longer + "' AS CHAR(15))", SentLiterals());
        longer.assign(81, 'x');
        length = static_cast<SQLLEN>(longer.size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                                   &longer[0], length, &length)))
            << StatementDiagnostic();
        EXPECT_EQ("22001", Execute());

        // The answer stands once the statement ran, its cursor open and
        // closed (PDO asks before each execution), where it was HY010.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ?, ?"))) << StatementDiagnostic();
        SQLCHAR echoed[] = "7";
        SQLLEN echoedLength = SQL_NTS;
        for (SQLUSMALLINT i = 1; i <= 2; ++i)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 0, 0,
                                                       echoed, sizeof(echoed), &echoedLength)))
                << StatementDiagnostic();
        }
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
        EXPECT_EQ(unknown, describe(2)) << "the cursor open";
        SQLCloseCursor(m_stmt);
        EXPECT_EQ(unknown, describe(1)) << "the cursor closed";
        // An integer column stores a number, not a text.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, echoed,
                                                   sizeof(echoed), &echoedLength)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("INSERT INTO described (k, v) VALUES (?, ?)"))) << StatementDiagnostic();
        EXPECT_EQ("4 10 0 1", describe(1)) << "executed directly";
        EXPECT_EQ("12 0 0 1", describe(2)) << "executed directly";
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);

        // An INSERT ... SELECT's list takes the columns' values bound as the
        // types described, as PDO binds them, on both roads: the service
        // stores INTEGER '8', where it refused text (Mismatch at column 1).
        SQLCHAR eight[] = "8";
        const std::string insertSelect = "INSERT INTO described (k, v2) SELECT ?, ?";
        for (const bool direct : { false, true })
        {
            SCOPED_TRACE(direct ? "executed directly" : "prepared");
            if (!direct)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(Prepare(insertSelect))) << StatementDiagnostic();
                EXPECT_EQ("4 10 0 1", describe(1));
                EXPECT_EQ("12 20 0 1", describe(2));
            }
            for (SQLUSMALLINT i = 1; i <= 2; ++i)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_CHAR,
                                                           (1 == i) ? SQL_INTEGER : SQL_VARCHAR, (1 == i) ? 0 : 20, 0,
                                                           eight, sizeof(eight), &echoedLength)))
                    << StatementDiagnostic();
            }
            ASSERT_TRUE(SQL_SUCCEEDED(direct ? ExecDirect(insertSelect) : SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ("INTEGER '8', CAST('8' AS CHAR(1))", SentLiterals());
            EXPECT_EQ("4 10 0 1", describe(1));
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT count(*) FROM described WHERE k = 8 AND v2 = '8'")))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();
        SQLINTEGER stored = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &stored, 0, nullptr)));
        EXPECT_EQ(2, stored);
        SQLFreeStmt(m_stmt, SQL_CLOSE);
    }

    // The catalog requests among the journal's entries from in_first on: each
    // Glue request, metadata-API request and catalog query.
    std::size_t CatalogCost(const VireoTest::VozoroEmulator& in_emulator, std::size_t in_first)
    {
        const std::vector<std::string> calls = VozoroTestHelpers::CatalogRequests(in_emulator);
        std::size_t cost = 0;
        for (std::size_t i = in_first; i < calls.size(); ++i)
        {
            for (const char* prefix : { "Glue.", "Vozoro.GetTableMetadata", "Vozoro.ListTableMetadata",
                                        "Vozoro.ListDatabases", "Vozoro.ListDataCatalogs", "Start: SHOW ",
                                        "Start: DESCRIBE " })
            {
                cost += (0 == calls[i].find(prefix)) ? 1 : 0;
            }
        }
        return cost;
    }

    // A marker a query compares with one column of a table it reads (WHERE
    // id = ?, flag = ?, ts > ?, id IN (?, ?), BETWEEN ? AND ?, LIKE ?; the
    // column bare or qualified) is described as that column, as an INSERT's
    // marker of it is, at the cost of the INSERT's lookup of the table on
    // every catalog road; a statement without markers, and a marker of no one
    // column, cost none. Bound as the text PDO and Perl bind, with the type
    // described, a value goes out as the column's literal, which the service
    // compares with the column, and the query finds its rows; bound as text
    // where the service wants a number, it is refused there as a type
    // mismatch (where it went out as text and the emulator coerced it).
    TEST_F(UnixOdbcParameterTest, AMarkerComparedWithAColumnIsThatColumnAtAnInsertsCost)
    {
        for (const char* statement :
             { "CREATE TABLE compared (id integer, dec decimal(10,2), flag boolean, ts timestamp, s varchar(20))",
               "CREATE TABLE compared_other (id bigint, name string)",
               "INSERT INTO compared VALUES (1, 1.50, true, TIMESTAMP '2024-01-31 08:15:30', 'alpha'), "
               "(5, 7.25, false, TIMESTAMP '2024-02-29 23:59:59.999', 'beta'), (9, 100.00, true, NULL, NULL)",
               "INSERT INTO compared_other VALUES (1, 'one'), (5, 'five')" })
        {
            const SQLRETURN rc = ExecDirect(statement);
            ASSERT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << statement << ": " << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        const std::string INTEGER = "4 10 0 1";
        const std::string DECIMAL = "3 10 2 1";
        const std::string TIMESTAMP = "93 23 3 1";
        const struct
        {
            const char* m_text;
            std::vector<std::string> m_values;
            std::vector<std::string> m_described;
            const char* m_literals;
            std::vector<std::string> m_found;
        } rows[] = {
            { "SELECT id, dec FROM compared WHERE id = ?", { "5" }, { INTEGER }, "INTEGER '5'", { "5" } },
            { "SELECT id FROM compared WHERE flag = ? ORDER BY id", { "1" }, { "-7 1 0 1" }, "true", { "1", "9" } },
            { "SELECT id FROM compared WHERE ts > ?", { "2024-02-01 00:00:00" }, { TIMESTAMP },
              "TIMESTAMP '2024-02-01 00:00:00'", { "5" } },
            { "SELECT id FROM compared WHERE id IN (?, ?) ORDER BY id", { "1", "9" }, { INTEGER, INTEGER },
              "INTEGER '1', INTEGER '9'", { "1", "9" } },
            { "SELECT id FROM compared WHERE dec BETWEEN ? AND ? ORDER BY id", { "1.5", "7.25" },
              { DECIMAL, DECIMAL },
              "CAST(DECIMAL '1.50' AS DECIMAL(10,2)), CAST(DECIMAL '7.25' AS DECIMAL(10,2))", { "1", "5" } },
            { "SELECT c.id FROM compared c WHERE ? = c.flag AND c.s LIKE ?", { "1", "al%" },
              { "-7 1 0 1", "12 20 0 1" }, "true, CAST('al%' AS CHAR(3))", { "1" } },
            { "SELECT id FROM compared WHERE id IS DISTINCT FROM ? ORDER BY id", { "5" }, { INTEGER }, "INTEGER '5'",
              { "1", "9" } },
            { "SELECT id FROM compared WHERE ? IS NOT DISTINCT FROM dec", { "7.25" }, { DECIMAL },
              "CAST(DECIMAL '7.25' AS DECIMAL(10,2))", { "5" } },
            // A CASE's result of the type of its others.
            { "SELECT id FROM compared WHERE CASE WHEN id = 5 THEN ? ELSE id END = 7", { "7" }, { INTEGER },
              "INTEGER '7'", { "5" } },
        };
        const std::string glue = "GlueEndpointOverride=127.0.0.1:" +
                                 std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) + ";";
        for (const char* method : { "Glue", "Query", "ProxyAPI" })
        {
            SCOPED_TRACE(method);
            const std::string keys = "UseResultsetStreaming=0;UseMultipleBuffering=0;ConnectionTest=0;LogLevel=0;"
                                     "MetadataRetrievalMethod=" +
                                     std::string(method) + ";" + glue;
            const auto describe = [this](SQLUSMALLINT in_number) { return Described(in_number); };
            // What the INSERT's lookup costs, on a new connection and once more.
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(keys))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            std::size_t costs[2] = {};
            for (std::size_t& cost : costs)
            {
                const std::size_t mark = VozoroTestHelpers::CatalogRequests(Emulator()).size();
                ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO compared VALUES (?, ?, ?, ?, ?)")));
                EXPECT_EQ(INTEGER, describe(1));
                cost = CatalogCost(Emulator(), mark);
            }
            ASSERT_LT(0U, costs[1]);

            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(keys))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            for (std::size_t r = 0; r < sizeof(rows) / sizeof(rows[0]); ++r)
            {
                const auto& row = rows[r];
                SCOPED_TRACE(row.m_text);
                const std::size_t mark = VozoroTestHelpers::CatalogRequests(Emulator()).size();
                ASSERT_TRUE(SQL_SUCCEEDED(Prepare(row.m_text))) << StatementDiagnostic();
                std::vector<SQLLEN> lengths(row.m_values.size(), SQL_NTS);
                for (SQLUSMALLINT i = 1; i <= row.m_values.size(); ++i)
                {
                    SQLSMALLINT type = 0;
                    SQLULEN size = 0;
                    SQLSMALLINT digits = 0;
                    SQLSMALLINT nullable = 0;
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(m_stmt, i, &type, &size, &digits, &nullable)));
                    EXPECT_EQ(row.m_described[i - 1], describe(i));
                    ASSERT_TRUE(SQL_SUCCEEDED(
                        SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_CHAR, type, size, digits,
                                         const_cast<char*>(row.m_values[i - 1].c_str()), 0, &lengths[i - 1])))
                        << StatementDiagnostic();
                }
                EXPECT_EQ(costs[(0 == r) ? 0 : 1], CatalogCost(Emulator(), mark));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
                EXPECT_EQ(row.m_literals, SentLiterals());
                std::vector<std::string> found;
                while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
                {
                    SQLCHAR id[32] = {};
                    SQLLEN length = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_CHAR, id, sizeof(id), &length)));
                    found.push_back(reinterpret_cast<char*>(id));
                }
                EXPECT_EQ(row.m_found, found);
                SQLCloseCursor(m_stmt);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            }

            // Two tables, each looked up once.
            std::size_t mark = VozoroTestHelpers::CatalogRequests(Emulator()).size();
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT c.id FROM compared c JOIN compared_other o ON c.id = o.id "
                                              "WHERE o.name = ? AND ts < ? AND o.id = ?")))
                << StatementDiagnostic();
            EXPECT_EQ("12 0 0 1", describe(1));
            EXPECT_EQ(TIMESTAMP, describe(2));
            EXPECT_EQ("-5 19 0 1", describe(3));
            EXPECT_EQ(2 * costs[1], CatalogCost(Emulator(), mark));

            // No marker, and a marker of no one column: no lookup. The text
            // bound to a marker compared with an expression of a number is
            // refused where the service would refuse it.
            mark = VozoroTestHelpers::CatalogRequests(Emulator()).size();
            SQLSMALLINT count = -1;
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT id FROM compared WHERE id = 5"))) << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLNumParams(m_stmt, &count)));
            EXPECT_EQ(0, count);
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT id FROM compared WHERE id + 0 = ?"))) << StatementDiagnostic();
            EXPECT_EQ("12 0 9 2", describe(1));
            EXPECT_EQ(0U, CatalogCost(Emulator(), mark));
            SQLCHAR five[] = "5";
            SQLLEN nts = SQL_NTS;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 0, 0, five, 0, &nts)));
            EXPECT_EQ(SQL_ERROR, SQLExecute(m_stmt));
            const std::string refusal = StatementDiagnostic();
            EXPECT_NE(std::string::npos,
                      refusal.find("TYPE_MISMATCH: line 1:38: Cannot apply operator: integer = char(1)"))
                << refusal;
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);

            // A CASE's result whose other results are literals: their type,
            // at no lookup.
            mark = VozoroTestHelpers::CatalogRequests(Emulator()).size();
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT id FROM compared WHERE CASE WHEN id = 5 THEN ? ELSE 0 END = 7")))
                << StatementDiagnostic();
            EXPECT_EQ(INTEGER, describe(1));
            EXPECT_EQ(0U, CatalogCost(Emulator(), mark));
            SQLCHAR seven[] = "7";
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 10, 0, seven, 0, &nts)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ("INTEGER '7'", SentLiterals());
            SQLINTEGER found = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &found, 0, nullptr)));
            EXPECT_EQ(5, found);
            EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
            SQLCloseCursor(m_stmt);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
    }

    // A value bound as the type SQLDescribeParam answers for a marker a query
    // compares with a column (as PDO and node bind it: text, or a double) that
    // this type cannot hold goes in the column's kind at the width the value
    // needs, and the service compares it: 5.5 and 2.5 against an integer as
    // decimals, 3000000000 as a bigint, 7.251 against a decimal(10,2) as a
    // decimal(4,3), a time stamp against a date as a time stamp (the date is
    // its midnight), 'united-states' against a varchar(2) as its own 13
    // characters; a value that fits goes as the type bound. Bound whole, and
    // sent at execution as PDO sends it. A value that is no value of the kind
    // is refused as before, naming the parameter, and so is one beyond every
    // wider type; an INSERT's target keeps its exact type and refusals.
    TEST_F(UnixOdbcParameterTest, AComparedValueTheColumnCannotHoldGoesAtItsOwnWidth)
    {
        for (const char* statement :
             { "CREATE TABLE widened (k integer, i integer, amount decimal(10,2), dt date, code varchar(2), "
               "ts timestamp)",
               "INSERT INTO widened VALUES (1, 1, 7.25, DATE '2024-02-29', 'eu', TIMESTAMP '2024-02-29 10:00:00'), "
               "(2, 2, 7.26, DATE '2024-03-01', 'us', TIMESTAMP '2024-03-01 00:00:00'), "
               "(5, 5, 1.00, DATE '2024-01-01', 'uk', NULL)" })
        {
            ASSERT_EQ(SQL_SUCCESS, ExecDirect(statement)) << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        struct Value
        {
            SQLSMALLINT m_cType;
            std::vector<unsigned char> m_bytes;
        };
        const auto text = [](const std::string& in_text) { return Value{ SQL_C_CHAR, TextBytes(in_text) }; };
        const auto number = [](double in_value) { return Value{ SQL_C_DOUBLE, Bytes(in_value) }; };
        const struct
        {
            const char* m_compared;
            std::vector<Value> m_values;
            // The literals sent, or the SQLSTATE and message of the refusal.
            std::string m_outcome;
            std::vector<std::string> m_found;
        } rows[] = {
            { "i = ?", { text("5.5") }, "DECIMAL '5.5'", {} },
            { "i < ?", { text("2.5") }, "DECIMAL '2.5'", { "1", "2" } },
            { "i < ?", { number(2.5) }, "DECIMAL '2.5'", { "1", "2" } },
            { "i = ?", { text("3000000000") }, "BIGINT '3000000000'", {} },
            { "i = ?", { number(3e9) }, "BIGINT '3000000000'", {} },
            { "i < ?", { number(1e300) }, "DOUBLE '1e+300'", { "1", "2", "5" } },
            { "i = ?", { text("5") }, "INTEGER '5'", { "5" } },
            { "amount >= ?", { text("7.251") }, "DECIMAL '7.251'", { "2" } },
            { "amount = ?", { text("7.25") }, "CAST(DECIMAL '7.25' AS DECIMAL(10,2))", { "1" } },
            { "dt = ?", { text("2024-02-29 10:00:00") }, "TIMESTAMP '2024-02-29 10:00:00'", {} },
            { "dt < ?", { text("2024-02-29 10:00:00") }, "TIMESTAMP '2024-02-29 10:00:00'", { "1", "5" } },
            { "dt = ?", { text("2024-02-29") }, "DATE '2024-02-29'", { "1" } },
            { "ts = ?", { text("2024-02-29 10:00:00.0001") }, "TIMESTAMP '2024-02-29 10:00:00.000100000'", {} },
            { "code IN (?, ?)", { text("eu"), text("united-states") },
              "CAST('eu' AS CHAR(2)), CAST('united-states' AS CHAR(13))", { "1" } },
            { "code LIKE ?", { text("e%%%%%%%%") }, "CAST('e%%%%%%%%' AS CHAR(9))", { "1" } },
            // A number as the text of a character column: more bytes than
            // the column holds.
            { "code = ?", { number(1234567.891) }, "CAST('1234567.891' AS CHAR(11))", {} },
            { "i = ?", { text("abc") },
              "22018 Parameter 1 cannot be converted to INTEGER: its value is no value of that type", {} },
            { "dt = ?", { text("tomorrow") }, "22018 Parameter 1 cannot be converted to DATE", {} },
            // 40 digits: more than a decimal holds.
            { "i = ?", { text("1234567890123456789012345678901234567890") },
              "22003 Parameter 1 cannot be converted to INTEGER: its value lies outside the range", {} },
            { "i IS DISTINCT FROM ? AND k < 5", { text("2.5") }, "DECIMAL '2.5'", { "1", "2" } },
            // A CASE's result, in the kind of its other results.
            { "CASE WHEN k = 5 THEN ? ELSE 0 END = 7.5", { text("7.5") }, "DECIMAL '7.5'", { "5" } },
            { "CASE WHEN k = 1 THEN ? ELSE code END = 'united-states'", { text("united-states") },
              "CAST('united-states' AS CHAR(13))", { "1" } },
        };
        const auto run = [&](const std::string& in_text, const std::vector<Value>& in_values, bool in_atExecution) {
            if (!SQL_SUCCEEDED(Prepare(in_text)))
            {
                return "prepare: " + StatementDiagnostic();
            }
            std::vector<std::vector<unsigned char>> buffers;
            std::vector<SQLLEN> lengths(in_values.size());
            for (SQLUSMALLINT i = 1; i <= in_values.size(); ++i)
            {
                const Value& value = in_values[i - 1];
                SQLSMALLINT type = 0;
                SQLULEN size = 0;
                SQLSMALLINT digits = 0;
                SQLSMALLINT nullable = 0;
                EXPECT_EQ(SQL_SUCCESS, SQLDescribeParam(m_stmt, i, &type, &size, &digits, &nullable));
                buffers.push_back(value.m_bytes);
                buffers.back().push_back(0);
                const SQLLEN length = static_cast<SQLLEN>(value.m_bytes.size());
                lengths[i - 1] = in_atExecution ? SQL_LEN_DATA_AT_EXEC(length) : length;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(
                    m_stmt, i, SQL_PARAM_INPUT, value.m_cType, type, size, digits, buffers.back().data(),
                    static_cast<SQLLEN>(buffers.back().size()), &lengths[i - 1])))
                    << StatementDiagnostic();
            }
            const std::size_t before = Calls();
            SQLRETURN rc = SQLExecute(m_stmt);
            while (SQL_NEED_DATA == rc)
            {
                SQLPOINTER token = nullptr;
                rc = SQLParamData(m_stmt, &token);
                if (SQL_NEED_DATA == rc)
                {
                    std::size_t k = 0;
                    while ((k < buffers.size()) && (buffers[k].data() != token))
                    {
                        ++k;
                    }
                    rc = SQLPutData(m_stmt, token, static_cast<SQLLEN>(buffers[k].size() - 1));
                    rc = SQL_SUCCEEDED(rc) ? SQL_NEED_DATA : rc;
                }
            }
            if (!SQL_SUCCEEDED(rc))
            {
                const std::string diagnostic = StatementDiagnostic();
                // A value the driver refuses (22...) sends nothing.
                EXPECT_TRUE((0 != diagnostic.find("22")) || (before == Calls())) << "a refused value was sent";
                const std::string::size_type close = diagnostic.find(") ");
                return diagnostic.substr(0, 5) + " " +
                       ((std::string::npos == close) ? diagnostic : diagnostic.substr(close + 2));
            }
            std::string found;
            while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                SQLCHAR k[32] = {};
                SQLLEN length = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_CHAR, k, sizeof(k), &length)));
                found += " " + std::string(reinterpret_cast<char*>(k));
            }
            SQLCloseCursor(m_stmt);
            return SentLiterals() + found;
        };
        for (const bool atExecution : { false, true })
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(row.m_compared) + (atExecution ? ", sent at execution" : ", bound whole"));
                std::string want = row.m_outcome;
                for (const std::string& k : row.m_found)
                {
                    want += " " + k;
                }
                const std::string got =
                    run(std::string("SELECT k FROM widened WHERE ") + row.m_compared + " ORDER BY k", row.m_values,
                        atExecution);
                // A refusal's message goes on after the part compared.
                const bool isRefused = ('2' == want[0]);
                EXPECT_EQ(want, isRefused ? got.substr(0, want.size()) : got);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            }
            // The value an INSERT or an UPDATE's SET gives its column keeps
            // the column's type.
            const struct
            {
                const char* m_target;
                const char* m_value;
                std::string m_refusal;
            } targets[] = {
                { "INSERT INTO widened (k, i) VALUES (9, ?)", "5.5", "22001 Parameter 1 cannot be converted to INTEGER:" },
                { "INSERT INTO widened (k, code) VALUES (9, ?)", "united-states",
                  "22001 Parameter 1 cannot be converted to VARCHAR(2):" },
                { "UPDATE widened SET i = ? WHERE k = 1", "5.5", "22001 Parameter 1 cannot be converted to INTEGER:" },
                { "INSERT INTO widened (k, code) SELECT 9, ?", "united-states",
                  "22001 Parameter 1 cannot be converted to VARCHAR(2):" },
            };
            for (const auto& target : targets)
            {
                SCOPED_TRACE(target.m_target);
                const std::string got = run(target.m_target, { text(target.m_value) }, atExecution);
                EXPECT_EQ(target.m_refusal, got.substr(0, target.m_refusal.size()));
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            }
            // UPDATE's WHERE compares as a query does (the emulator runs no
            // UPDATE: its journal shows what was sent).
            run("UPDATE widened SET code = 'zz' WHERE i = ?", { text("5.5") }, atExecution);
            EXPECT_EQ("DECIMAL '5.5'", SentLiterals());
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
    }

    // A number that the SQL type it is bound as cannot hold whole fails the
    // execution before anything is sent: 22003 when whole digits do not fit,
    // 22001 when fraction digits would be lost (never the value cut), for the
    // integer, floating and character C types into the integer, exact and
    // approximate SQL types; a value at the edge goes out as itself. The SQL
    // type's range is the service's (its integers are signed), never the C
    // type's: an unsigned 2^63 once went out as a BIGINT and read back as a
    // double. The same for a query and for an INSERT, the statements a value
    // meets.
    TEST_F(UnixOdbcParameterTest, ANumberTheSqlTypeCannotHoldWholeIsRefused)
    {
        struct Case
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            SQLSMALLINT m_digits;
            // The value in the C type's own bytes.
            std::vector<unsigned char> m_bytes;
            // The literal sent, or the SQLSTATE of the refusal.
            const char* m_outcome;
        };
        const auto wide = [](const std::string& in_text) {
            std::vector<unsigned char> out;
            for (const char c : in_text)
            {
                const SQLWCHAR unit = static_cast<unsigned char>(c);
                out.resize(out.size() + sizeof(unit));
                std::memcpy(out.data() + out.size() - sizeof(unit), &unit, sizeof(unit));
            }
            return out;
        };
        const Case cases[] = {
            { "UBIGINT 2^63 as BIGINT", SQL_C_UBIGINT, SQL_BIGINT, 0, 0, Bytes(SQLUBIGINT(9223372036854775808ULL)), "22003" },
            { "UBIGINT 2^64-1 as BIGINT", SQL_C_UBIGINT, SQL_BIGINT, 0, 0, Bytes(SQLUBIGINT(18446744073709551615ULL)),
              "22003" },
            { "UBIGINT 2^63-1 as BIGINT", SQL_C_UBIGINT, SQL_BIGINT, 0, 0, Bytes(SQLUBIGINT(9223372036854775807ULL)),
              "BIGINT '9223372036854775807'" },
            { "ULONG 2^32-1 as INTEGER", SQL_C_ULONG, SQL_INTEGER, 0, 0, Bytes(SQLUINTEGER(4294967295U)), "22003" },
            { "ULONG 2^31-1 as INTEGER", SQL_C_ULONG, SQL_INTEGER, 0, 0, Bytes(SQLUINTEGER(2147483647U)),
              "INTEGER '2147483647'" },
            { "ULONG 2^32-1 as BIGINT", SQL_C_ULONG, SQL_BIGINT, 0, 0, Bytes(SQLUINTEGER(4294967295U)),
              "BIGINT '4294967295'" },
            { "USHORT 65535 as SMALLINT", SQL_C_USHORT, SQL_SMALLINT, 0, 0, Bytes(SQLUSMALLINT(65535)), "22003" },
            { "USHORT 32767 as SMALLINT", SQL_C_USHORT, SQL_SMALLINT, 0, 0, Bytes(SQLUSMALLINT(32767)),
              "SMALLINT '32767'" },
            { "UTINYINT 255 as TINYINT", SQL_C_UTINYINT, SQL_TINYINT, 0, 0, Bytes(SQLCHAR(255)), "22003" },
            { "UTINYINT 127 as TINYINT", SQL_C_UTINYINT, SQL_TINYINT, 0, 0, Bytes(SQLCHAR(127)), "TINYINT '127'" },
            { "SLONG 128 as TINYINT", SQL_C_SLONG, SQL_TINYINT, 0, 0, Bytes(SQLINTEGER(128)), "22003" },
            { "SLONG -129 as TINYINT", SQL_C_SLONG, SQL_TINYINT, 0, 0, Bytes(SQLINTEGER(-129)), "22003" },
            { "SLONG -128 as TINYINT", SQL_C_SLONG, SQL_TINYINT, 0, 0, Bytes(SQLINTEGER(-128)), "TINYINT '-128'" },
            { "SLONG 40000 as SMALLINT", SQL_C_SLONG, SQL_SMALLINT, 0, 0, Bytes(SQLINTEGER(40000)), "22003" },
            { "SBIGINT -2^63 as INTEGER", SQL_C_SBIGINT, SQL_INTEGER, 0, 0,
              Bytes(SQLBIGINT(-9223372036854775807LL - 1)), "22003" },
            { "SBIGINT 10^9 as DECIMAL(10,2)", SQL_C_SBIGINT, SQL_DECIMAL, 10, 2, Bytes(SQLBIGINT(1000000000)), "22003" },
            { "SBIGINT 10^8-1 as DECIMAL(10,2)", SQL_C_SBIGINT, SQL_DECIMAL, 10, 2, Bytes(SQLBIGINT(99999999)),
              "CAST(DECIMAL '99999999' AS DECIMAL(10,2))" },
            { "SLONG 100000 as NUMERIC(5,0)", SQL_C_SLONG, SQL_NUMERIC, 5, 0, Bytes(SQLINTEGER(100000)), "22003" },
            { "SSHORT -100 as DECIMAL(3,1)", SQL_C_SSHORT, SQL_DECIMAL, 3, 1, Bytes(SQLSMALLINT(-100)), "22003" },
            { "DOUBLE 1e300 as REAL", SQL_C_DOUBLE, SQL_REAL, 0, 0, Bytes(1e300), "22003" },
            { "DOUBLE 3e9 as INTEGER", SQL_C_DOUBLE, SQL_INTEGER, 0, 0, Bytes(3e9), "22003" },
            { "DOUBLE 9.3e18 as BIGINT", SQL_C_DOUBLE, SQL_BIGINT, 0, 0, Bytes(9.3e18), "22003" },
            { "DOUBLE 128 as TINYINT", SQL_C_DOUBLE, SQL_TINYINT, 0, 0, Bytes(128.0), "22003" },
            { "DOUBLE -128 as TINYINT", SQL_C_DOUBLE, SQL_TINYINT, 0, 0, Bytes(-128.0), "TINYINT '-128'" },
            { "DOUBLE 12345.6 as DECIMAL(5,1)", SQL_C_DOUBLE, SQL_DECIMAL, 5, 1, Bytes(12345.6), "22003" },
            { "DOUBLE 1e300 as DOUBLE", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, Bytes(1e300), "DOUBLE '1e+300'" },
            { "FLOAT 3e9 as INTEGER", SQL_C_FLOAT, SQL_INTEGER, 0, 0, Bytes(3e9f), "22003" },
            { "FLOAT 1e38 as REAL", SQL_C_FLOAT, SQL_REAL, 0, 0, Bytes(1e38f), "REAL '1e+38'" },
            { "DOUBLE 1.5 as INTEGER", SQL_C_DOUBLE, SQL_INTEGER, 0, 0, Bytes(1.5), "22001" },
            { "DOUBLE -2.5 as INTEGER", SQL_C_DOUBLE, SQL_INTEGER, 0, 0, Bytes(-2.5), "22001" },
            { "DOUBLE 32767.9 as SMALLINT", SQL_C_DOUBLE, SQL_SMALLINT, 0, 0, Bytes(32767.9), "22001" },
            { "DOUBLE 32768.5 as SMALLINT", SQL_C_DOUBLE, SQL_SMALLINT, 0, 0, Bytes(32768.5), "22003" },
            { "FLOAT 2.5 as BIGINT", SQL_C_FLOAT, SQL_BIGINT, 0, 0, Bytes(2.5f), "22001" },
            { "DOUBLE 1.25 as DECIMAL(5,1)", SQL_C_DOUBLE, SQL_DECIMAL, 5, 1, Bytes(1.25), "22001" },
            { "DOUBLE 0.1 as DECIMAL(10,2)", SQL_C_DOUBLE, SQL_DECIMAL, 10, 2, Bytes(0.1),
              "CAST(DECIMAL '0.10' AS DECIMAL(10,2))" },
            { "CHAR '12.345' as DECIMAL(4,1)", SQL_C_CHAR, SQL_DECIMAL, 4, 1, TextBytes("12.345"), "22001" },
            { "CHAR '123.45' as DECIMAL(4,1)", SQL_C_CHAR, SQL_DECIMAL, 4, 1, TextBytes("123.45"), "22001" },
            { "CHAR '1234' as DECIMAL(4,1)", SQL_C_CHAR, SQL_DECIMAL, 4, 1, TextBytes("1234"), "22003" },
            { "CHAR '123.4' as DECIMAL(4,1)", SQL_C_CHAR, SQL_DECIMAL, 4, 1, TextBytes("123.4"),
              "CAST(DECIMAL '123.4' AS DECIMAL(4,1))" },
            { "CHAR '12.5' as NUMERIC(5,0)", SQL_C_CHAR, SQL_NUMERIC, 5, 0, TextBytes("12.5"), "22001" },
            { "CHAR '32767.9' as SMALLINT", SQL_C_CHAR, SQL_SMALLINT, 0, 0, TextBytes("32767.9"), "22001" },
            { "CHAR '40000' as SMALLINT", SQL_C_CHAR, SQL_SMALLINT, 0, 0, TextBytes("40000"), "22003" },
            { "WCHAR '-7.5' as BIGINT", SQL_C_WCHAR, SQL_BIGINT, 0, 0, wide("-7.5"), "22001" },
            { "WCHAR '12.345' as DECIMAL(4,1)", SQL_C_WCHAR, SQL_DECIMAL, 4, 1, wide("12.345"), "22001" },
            { "WCHAR '-7' as BIGINT", SQL_C_WCHAR, SQL_BIGINT, 0, 0, wide("-7"), "BIGINT '-7'" },
        };
        const SQLRETURN created = ExecDirect("CREATE TABLE ranged (v double)");
        ASSERT_TRUE(SQL_SUCCEEDED(created) || (SQL_NO_DATA == created)) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        for (const char* statement : { "SELECT ?", "INSERT INTO ranged VALUES (?)" })
        {
            SCOPED_TRACE(statement);
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare(statement))) << StatementDiagnostic();
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.m_name);
                std::vector<unsigned char> value = c.m_bytes;
                SQLLEN length = static_cast<SQLLEN>(value.size());
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, c.m_cType, c.m_sqlType,
                                                           c.m_columnSize, c.m_digits, value.data(), length,
                                                           &length)))
                    << StatementDiagnostic();
                const std::string state = Execute();
                EXPECT_EQ(c.m_outcome, state.empty() ? SentLiterals() : state) << StatementDiagnostic();
            }
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        }
    }

    // Numbers, date-time, interval and GUID structures reach the service as
    // typed literals; a value the SQL type cannot hold whole sends nothing.
    TEST_F(UnixOdbcParameterTest, StructuresReachTheServiceAsTypedLiterals)
    {
        SQLLEN fixed = 0;
        double real = 1.5;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DECIMAL, 5, 1, &real, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST(DECIMAL '1.5' AS DECIMAL(5,1))", SentLiterals());
        real = 1.25;
        EXPECT_EQ("22001", Execute());
        real = 123456.0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DECIMAL, 5, 0, &real, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("22003", Execute());

        // C NUMERIC at the descriptor's precision and scale; the
        // structure's own bytes say nothing, and the declared precision
        // nothing about the value.
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        numeric.sign = 1;
        numeric.val[0] = 0x87; // 1234567
        numeric.val[1] = 0xD6;
        numeric.val[2] = 0x12;
        SQLHDESC apd = SQL_NULL_HDESC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_PARAM_DESC, &apd, 0, nullptr)));
        const struct
        {
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            SQLLEN m_precision; // the descriptor's
            const char* m_outcome;
        } numerics[] = { { SQL_DECIMAL, 10, 10, "CAST(DECIMAL '12345.67' AS DECIMAL(10,2))" },
                         { SQL_INTEGER, 0, 10, "22001" },
                         { SQL_NUMERIC, 5, 10, "22003" },
                         { SQL_NUMERIC, 5, 5, "22003" } };
        for (const auto& row : numerics)
        {
            SCOPED_TRACE(std::to_string(row.m_sqlType) + " declared of precision " + std::to_string(row.m_precision));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_NUMERIC, row.m_sqlType,
                                                       row.m_columnSize, 2, &numeric, 0, &fixed)))
                << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetDescField(apd, 1, SQL_DESC_PRECISION, reinterpret_cast<SQLPOINTER>(row.m_precision), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(apd, 1, SQL_DESC_SCALE, reinterpret_cast<SQLPOINTER>(2), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(apd, 1, SQL_DESC_DATA_PTR, &numeric, 0)));
            const std::string outcome = Execute();
            EXPECT_EQ(row.m_outcome, outcome.empty() ? SentLiterals() : outcome) << StatementDiagnostic();
        }

        SQL_TIMESTAMP_STRUCT timestamp = { 2024, 2, 29, 0, 0, 0, 0 };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_DATE, 10,
                                                   0, &timestamp, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("DATE '2024-02-29'", SentLiterals());
        timestamp.second = 1;
        EXPECT_EQ("22008", Execute());
        timestamp = { 2023, 2, 29, 0, 0, 0, 0 };
        EXPECT_EQ("22007", Execute());

        SQL_INTERVAL_STRUCT interval;
        std::memset(&interval, 0, sizeof(interval));
        interval.interval_type = SQL_IS_SECOND;
        interval.interval_sign = SQL_FALSE;
        interval.intval.day_second.second = 123;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_INTERVAL_SECOND,
                                                   SQL_INTERVAL_DAY_TO_SECOND, 0, 0, &interval, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("INTERVAL '0 00:02:03' DAY TO SECOND", SentLiterals());

        SQLGUID guid = { 0x12345678, 0x9ABC, 0xDEF0, { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF } };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_GUID, SQL_GUID, 36, 0, &guid, 0, &fixed)))
            << StatementDiagnostic();
        EXPECT_EQ("", Execute()) << StatementDiagnostic();
        EXPECT_EQ("CAST('12345678-9ABC-DEF0-0123-456789ABCDEF' AS CHAR(36))", SentLiterals());
    }
    // Raw bytes bound to fixed-size columns are the value's image in host
    // byte order: exactly its length, and a value only when the record's
    // own checks pass; anything else sends nothing.
    TEST_F(UnixOdbcParameterTest, RawBytesAreSentAsTheValueTheirImageHolds)
    {
        struct Row
        {
            const char* m_name;
            SQLSMALLINT m_sqlType;
            std::vector<unsigned char> m_bytes;
            const char* m_outcome; // the literal sent, or the SQLSTATE
        };
        std::vector<unsigned char> leapDay(6);
        std::vector<unsigned char> noDay(6);
        const SQLSMALLINT days[2][3] = { { 2024, 2, 29 }, { 2023, 2, 29 } };
        std::memcpy(leapDay.data(), days[0], 6);
        std::memcpy(noDay.data(), days[1], 6);
        const Row rows[] = {
            { "an integer image", SQL_INTEGER, { 0x2A, 0x00, 0x00, 0x00 }, "INTEGER '42'" },
            { "a byte short of an integer", SQL_INTEGER, { 0x2A, 0x00, 0x00 }, "22003" },
            { "a date image", SQL_TYPE_DATE, leapDay, "DATE '2024-02-29'" },
            { "the image of no day", SQL_TYPE_DATE, noDay, "22007" },
            { "a bit image", SQL_BIT, { 0x01 }, "true" },
            { "a byte that is no bit", SQL_BIT, { 0x02 }, "22003" },
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::vector<unsigned char> bytes = row.m_bytes;
            SQLLEN length = static_cast<SQLLEN>(bytes.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_BINARY, row.m_sqlType, 0, 0,
                                                       bytes.data(), length, &length)))
                << StatementDiagnostic();
            const std::string outcome = Execute();
            EXPECT_EQ(row.m_outcome, outcome.empty() ? SentLiterals() : outcome) << StatementDiagnostic();
        }
    }
}

namespace
{
    // A refused value says which one it was: the message names the
    // parameter, its row in a parameter array, and the service's type it was
    // to become, under the conversion's SQLSTATE, and nothing is sent.
    class UnixOdbcParameterRefusalTest : public UnixOdbcParameterTest
    {
    protected:
        // The message text of the first record, after its prefixes.
        std::string MessageText()
        {
            const std::string diagnostic = StatementDiagnostic();
            const std::string::size_type close = diagnostic.find(") ");
            return (std::string::npos == close) ? diagnostic : diagnostic.substr(close + 2);
        }
    };

    TEST_F(UnixOdbcParameterRefusalTest, ARefusedValueNamesItsParameterAndType)
    {
        struct Refusal
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            SQLSMALLINT m_digits;
            std::vector<unsigned char> m_bytes;
            const char* m_state;
            const char* m_type;   // the type the message names
            const char* m_reason; // what the message says after it
        };
        std::vector<unsigned char> wideAbc(3 * sizeof(SQLWCHAR), 0);
        for (std::size_t i = 0; i < 3; ++i)
        {
            const SQLWCHAR unit = static_cast<SQLWCHAR>('a' + i);
            std::memcpy(&wideAbc[i * sizeof(SQLWCHAR)], &unit, sizeof(unit));
        }
        std::vector<unsigned char> noDay(6);
        const SQLSMALLINT day[3] = { 2023, 2, 29 };
        std::memcpy(noDay.data(), day, sizeof(day));
        const char* const NOT_OF_TYPE =
            "its value is no value of that type (invalid character value for cast specification).";
        const char* const OUT_OF_RANGE = "its value lies outside the range of that type (numeric value out of range).";
        const Refusal refusals[] = {
            { "PDO's false: an empty text into a boolean", SQL_C_CHAR, SQL_BIT, 0, 0, {}, "22018", "BOOLEAN",
              NOT_OF_TYPE },
            { "a word into an integer", SQL_C_CHAR, SQL_INTEGER, 0, 0, TextBytes("abc"), "22018", "INTEGER",
              NOT_OF_TYPE },
            { "a wide word into a double", SQL_C_WCHAR, SQL_DOUBLE, 0, 0, wideAbc, "22018", "DOUBLE", NOT_OF_TYPE },
            { "40000 into a smallint", SQL_C_SLONG, SQL_SMALLINT, 0, 0, Bytes(SQLINTEGER(40000)), "22003", "SMALLINT",
              OUT_OF_RANGE },
            { "12345.6 into DECIMAL(5,1)", SQL_C_DOUBLE, SQL_DECIMAL, 5, 1, Bytes(12345.6), "22003", "DECIMAL(5,1)",
              OUT_OF_RANGE },
            { "no date", SQL_C_CHAR, SQL_TYPE_DATE, 0, 0, TextBytes("tomorrow"), "22018", "DATE", NOT_OF_TYPE },
            { "a day February lacks, as text", SQL_C_CHAR, SQL_TYPE_DATE, 0, 0, TextBytes("2023-02-29"), "22018",
              "DATE", NOT_OF_TYPE },
            { "a day February lacks, as a date's image", SQL_C_BINARY, SQL_TYPE_DATE, 0, 0, noDay, "22007", "DATE",
              "its value is no valid date, time or timestamp of that type (invalid datetime format)." },
            // More bytes than the column's characters can take in UTF-8.
            { "a text longer than its column", SQL_C_CHAR, SQL_VARCHAR, 3, 0, TextBytes("abcdefghijklm"), "22001",
              "VARCHAR(3)", "its value is longer than that type holds (string data, right truncated)." },
        };
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ?, ?"))) << StatementDiagnostic();
        SQLINTEGER first = 1;
        SQLLEN fixed = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &first, 0, &fixed)))
            << StatementDiagnostic();
        for (const Refusal& refusal : refusals)
        {
            SCOPED_TRACE(refusal.m_name);
            std::vector<unsigned char> bytes = refusal.m_bytes;
            bytes.resize(bytes.size() + 8, 0);
            SQLLEN length = static_cast<SQLLEN>(refusal.m_bytes.size());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, refusal.m_cType, refusal.m_sqlType,
                                                       refusal.m_columnSize, refusal.m_digits, bytes.data(),
                                                       static_cast<SQLLEN>(bytes.size()), &length)))
                << StatementDiagnostic();
            EXPECT_EQ(refusal.m_state, Execute());
            EXPECT_EQ(std::string("Parameter 2 cannot be converted to ") + refusal.m_type + ": " + refusal.m_reason,
                      MessageText());
            SQLINTEGER column = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_COLUMN_NUMBER, &column,
                                                      SQL_IS_INTEGER, nullptr)));
            EXPECT_EQ(2, column);
        }
    }

    // A value sent at execution time is refused with the same message, by
    // the call that hands it over or by the SQLParamData that ends it, its
    // pieces measured and checked as they come; inside a parameter array
    // the message and SQL_DIAG_ROW_NUMBER name the application's row (a row
    // it skips counted), and the refused row is not sent.
    TEST_F(UnixOdbcParameterRefusalTest, ARefusedValueSentAtExecutionNamesItsParameterAndType)
    {
        const auto wide = [](const std::u16string& in_text) {
            std::vector<unsigned char> bytes(in_text.size() * sizeof(SQLWCHAR));
            for (std::size_t i = 0; i < in_text.size(); ++i)
            {
                const SQLWCHAR unit = static_cast<SQLWCHAR>(in_text[i]);
                std::memcpy(&bytes[i * sizeof(SQLWCHAR)], &unit, sizeof(unit));
            }
            return bytes;
        };
        struct Refusal
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            std::vector<unsigned char> m_taken; // a value of the type, for the array's first row
            std::vector<std::vector<unsigned char>> m_pieces;
            const char* m_state;
            std::string m_type;   // the type the message names, "" for text not in its encoding
            std::string m_reason; // what the message says after the type, or the start of it
        };
        const std::string TOO_LONG = "its value is longer than that type holds (string data, right truncated).";
        const std::u16string unpaired(1, static_cast<char16_t>(0xD800));
        // More bytes than the column's characters can take in UTF-8, narrow
        // (copied) and wide (converted).
        const Refusal refusals[] = {
            { "a word into an integer", SQL_C_CHAR, SQL_INTEGER, 0, TextBytes("7"), { TextBytes("abc") }, "22018",
              "INTEGER", "its value is no value of that type (invalid character value for cast specification)." },
            { "narrow text past its column", SQL_C_CHAR, SQL_VARCHAR, 3, TextBytes("abc"),
              { TextBytes("abcdefg"), TextBytes("hijklm") }, "22001", "VARCHAR(3)", TOO_LONG },
            { "wide text past its column", SQL_C_WCHAR, SQL_VARCHAR, 3, wide(u"abc"),
              { wide(u"abcdefg"), wide(u"hijklm") }, "22001", "VARCHAR(3)", TOO_LONG },
            { "wide text with an unpaired surrogate", SQL_C_WCHAR, SQL_VARCHAR, 10, wide(u"abc"),
              { wide(u"ab"), wide(unpaired + u"c") }, "22018", "", "its value is not valid " },
        };
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("CREATE TABLE pieces (k integer, v varchar)")) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO pieces VALUES (?, ?)"))) << StatementDiagnostic();
        const SQLULEN ROWS = 3;
        SQLUSMALLINT operations[ROWS] = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_OPERATION_PTR, operations, 0)));
        SQLINTEGER keys[ROWS] = { 1, 2, 3 };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, keys, 0, nullptr)))
            << StatementDiagnostic();
        for (const Refusal& refusal : refusals)
        {
            for (const SQLULEN rows : { SQLULEN(1), ROWS })
            {
                SCOPED_TRACE(std::string(refusal.m_name) + ((1 < rows) ? ", in a parameter array" : ""));
                ASSERT_TRUE(SQL_SUCCEEDED(
                    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0)));
                char tokens[ROWS] = {};
                SQLLEN atExecution[ROWS] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, refusal.m_cType,
                                                           refusal.m_sqlType, refusal.m_columnSize, 0, tokens, 1,
                                                           atExecution)))
                    << StatementDiagnostic();
                const std::vector<std::string> sentBefore = VozoroTestHelpers::StatementCalls(Emulator());
                SQLRETURN rc = SQLExecute(m_stmt);
                // In the array the first row's value is taken, the last's refused.
                std::size_t asked = 0;
                while (SQL_NEED_DATA == rc)
                {
                    SQLPOINTER token = nullptr;
                    rc = SQLParamData(m_stmt, &token);
                    if (SQL_NEED_DATA != rc)
                    {
                        break;
                    }
                    ++asked;
                    const std::vector<std::vector<unsigned char>> pieces =
                        ((1 < rows) && (1 == asked)) ? std::vector<std::vector<unsigned char>>{ refusal.m_taken }
                                       : refusal.m_pieces;
                    for (const std::vector<unsigned char>& piece : pieces)
                    {
                        rc = SQLPutData(m_stmt, const_cast<unsigned char*>(piece.data()),
                                        static_cast<SQLLEN>(piece.size()));
                        if (!SQL_SUCCEEDED(rc))
                        {
                            break;
                        }
                        rc = SQL_NEED_DATA;
                    }
                }
                EXPECT_EQ(SQL_ERROR, rc);
                EXPECT_EQ((1 < rows) ? 2u : 1u, asked);
                EXPECT_EQ(refusal.m_state, StatementDiagnostic().substr(0, 5));
                const std::string parameter =
                    std::string("Parameter 2 ") + ((1 < rows) ? "of row 3 of the parameter array " : "") +
                    "cannot be converted to " +
                    (refusal.m_type.empty() ? "the encoding of its SQL type" : refusal.m_type) + ": ";
                EXPECT_EQ(0u, MessageText().find(parameter + refusal.m_reason)) << MessageText();
                SQLLEN row = 0;
                SQLINTEGER column = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)));
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_COLUMN_NUMBER, &column,
                                                          SQL_IS_INTEGER, nullptr)));
                EXPECT_EQ((1 < rows) ? 3 : 1, row);
                EXPECT_EQ(2, column);
                const std::vector<std::string> sent = VozoroTestHelpers::StatementCalls(Emulator());
                for (std::size_t i = sentBefore.size(); i < sent.size(); ++i)
                {
                    EXPECT_EQ(std::string::npos, sent[i].find("INTEGER '3'")) << "the refused row was sent";
                }
                SQLFreeStmt(m_stmt, SQL_CLOSE);
            }
        }
    }

    // In a parameter array the row of the refused value is named too, the
    // application's (a row it skips counted), and no row of the array is
    // sent.
    TEST_F(UnixOdbcParameterRefusalTest, ARefusedValueOfAParameterArrayNamesItsRow)
    {
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("CREATE TABLE flags (k integer, f boolean, t varchar)"))
            << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO flags VALUES (?, ?, ?)"))) << StatementDiagnostic();
        const SQLULEN ROWS = 4;
        SQLUSMALLINT operations[ROWS] = { SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_PROCEED };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(ROWS), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_OPERATION_PTR, operations, 0)));
        SQLINTEGER keys[ROWS] = { 1, 2, 3, 4 };
        SQLCHAR flags[ROWS][4] = { "1", "", "", "0" };
        SQLLEN flagLengths[ROWS] = { 1, 0, 0, 1 };
        SQLWCHAR texts[ROWS][2] = { { 'a', 0 }, { 'b', 0 }, { 'c', 0 }, { 0xD800, 0 } };
        SQLLEN textLengths[ROWS] = { SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS };
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, keys, 0, nullptr)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_BIT, 0, 0, flags,
                                                   sizeof(flags[0]), flagLengths)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 3, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_VARCHAR, 10, 0, texts,
                                                   sizeof(texts[0]), textLengths)))
            << StatementDiagnostic();
        const auto expectRow = [&](SQLLEN in_row) {
            SQLLEN row = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(
                SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)));
            EXPECT_EQ(in_row, row);
        };
        EXPECT_EQ("22018", Execute());
        EXPECT_EQ("Parameter 2 of row 3 of the parameter array cannot be converted to BOOLEAN: its value is no value "
                  "of that type (invalid character value for cast specification).",
                  MessageText());
        expectRow(3);

        // Text that is no text of its encoding names its row as well.
        std::memcpy(flags[2], "1", 2);
        flagLengths[2] = 1;
        EXPECT_EQ("22018", Execute());
        EXPECT_EQ(0u, MessageText().find("Parameter 3 of row 4 of the parameter array cannot be converted to the "
                                         "encoding of its SQL type: its value is not valid "))
            << MessageText();
        expectRow(4);
    }
}
