// What the driver says it can do, each answer of SQLGetInfo paired with the
// calls that use it, through unixODBC against the emulator: every conversion
// SQL_CONVERT_* claims runs through {fn CONVERT}, every claimed date-time,
// string and numeric function and interval runs through its escape, and the
// cursor, outer-join, transaction, catalog, ordering and user-name answers
// say what the calls then do. Then the values such calls carry: decimals of
// 18 digits and time stamps sent as parameters and found again. An alarm ends
// the program should a call never return.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    // No test here needs more than a fraction of this, even on a loaded machine.
    constexpr unsigned int TEST_ALARM_SECONDS = 240;

    // Stays -1 until SetUp has connected and stored the real id. OnAlarm must test it for a value
    // above zero, because kill() with -1 addresses every process the user may signal and with 0
    // the whole process group.
    pid_t s_emulatorPid = -1;

    // Runs as a signal handler while the main thread may be stuck inside the driver manager or the
    // driver, possibly holding a lock. So it uses only calls that are allowed there: write, kill
    // and _exit. No stdio, no allocation and no gtest macros may be added.
    void OnAlarm(int)
    {
        // An array rather than a pointer, so that sizeof gives the length at compile time; the 1
        // taken off in the write leaves out the terminating zero.
        static const char message[] = "UnixOdbcCapabilitiesTest: a call did not return; ending the program\n";
        // The result is taken into a variable because some C libraries warn when that of write is
        // dropped; there is nothing to do here if the write fails.
        const ssize_t ignored = write(STDERR_FILENO, message, sizeof(message) - 1);
        (void)ignored;
        if (0 < s_emulatorPid)
        {
            // Killed here because _exit runs no destructors and no atexit handlers, so cleanup
            // that depends on them would not end the emulator's process.
            kill(s_emulatorPid, SIGKILL);
        }
        // _exit and not exit: exit would run handlers and static destructors from inside a signal
        // handler, where they could block on the very call that hangs.
        _exit(EXIT_FAILURE);
    }

    // ODBC declares its input strings without const, hence the cast. The pointer is into the
    // caller's string and lives only as long as that does. A literal passed here makes a temporary
    // string that lasts to the end of the full expression, which is enough for a direct call but
    // not for a bound buffer.
    SQLCHAR* Text(const std::string& in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str()));
    }

    // Rows outside, cells inside in column order. Rows() means no rows at all and is what the
    // tests compare with when nothing should be found.
    typedef std::vector<std::vector<std::string>> Rows;

    // One SQL_CVT_* target: the name {fn CONVERT} takes and the text a
    // character value holds to be converted into it.
    struct Target
    {
        // The single bit that stands for this target in the answer to any SQL_CONVERT_* question.
        SQLUINTEGER m_bit;
        const char* m_name;
        // Carries its own SQL quotes, since it is pasted into the statement as it stands.
        const char* m_text;
    };

    // The conversion test checks every source against all 25 entries and compares the total with
    // 22 * 25, so an entry added or removed here changes that number too. The four text targets
    // must keep '12', because the character sources expect exactly 12 back from them.
    const Target TARGETS[] = {
        { SQL_CVT_CHAR, "SQL_CHAR", "'12'" },
        { SQL_CVT_NUMERIC, "SQL_NUMERIC", "'12'" },
        { SQL_CVT_DECIMAL, "SQL_DECIMAL", "'12'" },
        { SQL_CVT_INTEGER, "SQL_INTEGER", "'12'" },
        { SQL_CVT_SMALLINT, "SQL_SMALLINT", "'12'" },
        { SQL_CVT_FLOAT, "SQL_FLOAT", "'12'" },
        { SQL_CVT_REAL, "SQL_REAL", "'12'" },
        { SQL_CVT_DOUBLE, "SQL_DOUBLE", "'12'" },
        { SQL_CVT_VARCHAR, "SQL_VARCHAR", "'12'" },
        { SQL_CVT_LONGVARCHAR, "SQL_LONGVARCHAR", "'12'" },
        { SQL_CVT_BINARY, "SQL_BINARY", "'12'" },
        { SQL_CVT_VARBINARY, "SQL_VARBINARY", "'12'" },
        { SQL_CVT_BIT, "SQL_BIT", "'true'" },
        { SQL_CVT_TINYINT, "SQL_TINYINT", "'12'" },
        { SQL_CVT_BIGINT, "SQL_BIGINT", "'12'" },
        { SQL_CVT_DATE, "SQL_DATE", "'2024-02-29'" },
        { SQL_CVT_TIME, "SQL_TIME", "'10:11:12'" },
        { SQL_CVT_TIMESTAMP, "SQL_TIMESTAMP", "'2024-02-29 10:11:12'" },
        { SQL_CVT_LONGVARBINARY, "SQL_LONGVARBINARY", "'12'" },
        { SQL_CVT_INTERVAL_YEAR_MONTH, "SQL_INTERVAL_YEAR", "'1'" },
        { SQL_CVT_INTERVAL_DAY_TIME, "SQL_INTERVAL_DAY", "'1'" },
        { SQL_CVT_WCHAR, "SQL_WCHAR", "'12'" },
        { SQL_CVT_WLONGVARCHAR, "SQL_WLONGVARCHAR", "'12'" },
        { SQL_CVT_WVARCHAR, "SQL_WVARCHAR", "'12'" },
        { SQL_CVT_GUID, "SQL_GUID", "'12'" },
    };

    // The helpers share the statement and connection handles of the base fixture. As one statement
    // can hold only one open cursor, each helper that executes closes the cursor first, and the
    // one that reads a result closes it at the end; tests that call ExecDirect themselves do the
    // same.
    class UnixOdbcCapabilitiesTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        // Built when called, since the emulator's port is known only at run time. The transaction
        // check calls it again to open a second connection with the same keys, so both reach the
        // same emulator.
        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(Emulator().Port("api")) +
                   ";UseResultsetStreaming=0;MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
        }

        static VireoTest::VozoroEmulator& Emulator() { return VireoTest::VozoroEmulator::Get(); }

        // A table of every kind the calls convert, with one row of values
        // and one of NULLs.
        void SetUp() override
        {
            // The handler goes in before the alarm is set, as the default action of SIGALRM would
            // end the program without the message. Both come before the base SetUp so that a hang
            // while connecting is caught as well.
            signal(SIGALRM, OnAlarm);
            alarm(TEST_ALARM_SECONDS);
            UnixOdbcStatementFixture::SetUp();
            // From here on an expired alarm can also end the emulator. If connecting hangs in the
            // first test, the variable still holds -1 and OnAlarm only ends the program.
            s_emulatorPid = Emulator().ProcessId();
            // The tests rely on the exact rows. Row 1 has a value in every column, so a NULL from
            // a call on it is a failure of the call. Columns r, note and at each hold one NULL in
            // some row, which the ordering checks need. 12.5 has an exact binary form, so its text
            // is the same as REAL and as DOUBLE.
            Execute("CREATE TABLE kinds (id int, r real, note varchar(10), at timestamp)");
            Execute("INSERT INTO kinds VALUES (1, REAL '12.5', 'b', TIMESTAMP '2024-02-29 10:11:12'), "
                    "(2, NULL, 'a', NULL), (3, REAL '-1', NULL, TIMESTAMP '2024-01-01 00:00:00')");
        }

        void TearDown() override
        {
            // The base goes first, with the alarm still running, so that a disconnect that never
            // returns is caught too. Then alarm(0) cancels what is left of the time, and the next
            // SetUp starts a full span of its own.
            UnixOdbcStatementFixture::TearDown();
            alarm(0);
        }

        // Runs a statement that must succeed (or change no row).
        void Execute(const std::string& in_sql)
        {
            // Executing on a statement whose cursor is still open is an error in ODBC. Closing
            // when no cursor is open does nothing, so this can be done every time.
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            const SQLRETURN rc = ExecDirect(in_sql);
            // SQL_NO_DATA is not counted by SQL_SUCCEEDED, so it is named here. The check is an
            // EXPECT: a failed statement is reported and the test goes on.
            EXPECT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        // Every row of a statement's result as text ("<NULL>" for NULL), or
        // of the result the statement already holds when in_sql is empty.
        Rows Fetched(SQLHSTMT in_stmt, const std::string& in_what)
        {
            // The statement must have been executed already; in_what only labels failure messages.
            // Rows are read from where the cursor stands, so one fetched earlier is left out. The
            // scrolling and commit checks use that to prove that the cursor kept its place.
            Rows rows;
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(in_stmt, &columns)));
            SQLRETURN rc = SQL_SUCCESS;
            // The loop ends at the first return that is no success, and rc keeps that value so the
            // check after the loop can tell the end of the rows from an error in the middle.
            while (SQL_SUCCEEDED(rc = SQLFetch(in_stmt)))
            {
                std::vector<std::string> row;
                for (SQLSMALLINT c = 1; c <= columns; ++c)
                {
                    // Room for 511 characters and the terminating zero; a longer value is cut,
                    // which still counts as a success here. The test of long text therefore reads
                    // its columns in parts by itself.
                    char cell[512] = {};
                    SQLLEN indicator = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(in_stmt, c, SQL_C_CHAR, cell, sizeof(cell), &indicator)))
                        << in_what << " column " << c << ": " << Diagnostic(SQL_HANDLE_STMT, in_stmt);
                    // For NULL the driver sets the indicator and need not touch the buffer, so
                    // only the indicator can tell NULL from a text of no characters.
                    row.push_back((SQL_NULL_DATA == indicator) ? "<NULL>" : cell);
                }
                rows.push_back(row);
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << in_what << ": " << Diagnostic(SQL_HANDLE_STMT, in_stmt);
            // Leaves the statement free for the next execution, also for a prepared one, which the
            // parameter tests execute again right after reading.
            SQLFreeStmt(in_stmt, SQL_CLOSE);
            return rows;
        }

        // A statement that fails is recorded as a test failure and gives no rows. Callers that go
        // on to index rows[0] must therefore check the number of rows first with an ASSERT, as the
        // claim checks do.
        Rows Query(const std::string& in_sql)
        {
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            if (!SQL_SUCCEEDED(ExecDirect(in_sql)))
            {
                ADD_FAILURE() << in_sql << ": " << StatementDiagnostic();
                return Rows();
            }
            return Fetched(m_stmt, in_sql);
        }

        // For answers of 32 bits only. The variable starts with a pattern and not with zero, so a
        // driver that writes nothing, or only 16 of the 32 bits, gives a wrong value and not a
        // believable 0, which many checks here expect.
        SQLUINTEGER Bits(SQLUSMALLINT in_type)
        {
            SQLUINTEGER value = 0xDEADBEEF;
            EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, in_type, &value, sizeof(value), nullptr)) << in_type;
            return value;
        }

        // For answers of 16 bits only, prefilled for the same reason as in Bits. The size passed
        // does not protect the variable: ODBC ignores the buffer length for fixed-size answers, so
        // asking here for a 32-bit one would write past it.
        SQLUSMALLINT Small(SQLUSMALLINT in_type)
        {
            SQLUSMALLINT value = 0xBEEF;
            EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, in_type, &value, sizeof(value), nullptr)) << in_type;
            return value;
        }

        // For answers that are text. An answer of more than 511 characters would come back cut,
        // with SQL_SUCCESS_WITH_INFO, and fail the check, so what is returned is whole.
        std::string Words(SQLUSMALLINT in_type)
        {
            char value[512] = {};
            SQLSMALLINT length = 0;
            EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, in_type, value, sizeof(value), &length)) << in_type;
            return value;
        }

        // The first column of every row.
        static std::vector<std::string> First(const Rows& in_rows)
        {
            // A row without cells still adds an entry, so the result has as many entries as there
            // are rows. NULL arrives as the text that Fetched gives it.
            std::vector<std::string> cells;
            for (const auto& row : in_rows)
            {
                cells.push_back(row.empty() ? "" : row[0]);
            }
            return cells;
        }

        // One escape per claimed bit of an answer, run as one query: each
        // bit claimed has a call, and each call gives its expected text
        // (any text when none is given).
        struct Escape
        {
            // One bit of the answer. An entry whose bit is not claimed is skipped and is no
            // failure.
            SQLUINTEGER m_bit;
            std::string m_call;
            std::string m_expected;
        };

        // All claimed calls go into one SELECT, and the n-th entry of run belongs to the n-th
        // column. One call that fails thus fails the whole query, whose text is in the message. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        void ExpectEveryClaimRuns(SQLUSMALLINT in_type, const std::vector<Escape>& in_escapes)
        {
            SCOPED_TRACE("information type " + std::to_string(in_type));
            const SQLUINTEGER claimed = Bits(in_type);
            SQLUINTEGER covered = 0;
            std::string select;
            std::vector<const Escape*> run;
            for (const Escape& escape : in_escapes)
            {
                // Collected for every entry, claimed or not. Afterwards claimed & ~covered keeps
                // the bits that the table has no entry for: with claimed 0b110 and covered 0b011
                // the bit 0b100 is left and reported.
                covered |= escape.m_bit;
                if (0 != (claimed & escape.m_bit))
                {
                    select += (select.empty() ? "SELECT " : ", ") + escape.m_call;
                    // Points into the caller's vector, which nothing changes during this call, so
                    // the pointers stay valid.
                    run.push_back(&escape);
                }
            }
            EXPECT_EQ(0U, claimed & ~covered) << "claimed bits without a call here";
            // With nothing claimed the select list would be missing and the query would fail for a
            // reason that has nothing to do with the answer.
            ASSERT_FALSE(run.empty());
            const Rows rows = Query(select + " FROM kinds WHERE id = 1");
            ASSERT_EQ(1U, rows.size()) << select;
            // The loop below indexes rows[0] by the positions in run, so the two sizes must agree
            // before it starts.
            ASSERT_EQ(run.size(), rows[0].size());
            for (size_t i = 0; i < run.size(); ++i)
            {
                SCOPED_TRACE(run[i]->m_call);
                EXPECT_NE("<NULL>", rows[0][i]);
                if (!run[i]->m_expected.empty())
                {
                    EXPECT_EQ(run[i]->m_expected, rows[0][i]);
                }
            }
        }
    };

    // The targets {fn CONVERT} has a CAST for; it refuses the others itself.
    constexpr SQLUINTEGER MAP_TARGETS = SQL_CVT_CHAR | SQL_CVT_VARCHAR | SQL_CVT_WCHAR | SQL_CVT_WVARCHAR |
                                        SQL_CVT_BIT | SQL_CVT_TINYINT | SQL_CVT_SMALLINT | SQL_CVT_INTEGER |
                                        SQL_CVT_BIGINT | SQL_CVT_DECIMAL | SQL_CVT_FLOAT | SQL_CVT_REAL |
                                        SQL_CVT_DOUBLE | SQL_CVT_DATE | SQL_CVT_TIMESTAMP | SQL_CVT_VARBINARY;
    // The targets for which the converted value is compared with the source's text. For the other
    // targets the test asks only that the result is not NULL, as their text depends on the target
    // type.
    constexpr SQLUINTEGER TEXT_TARGETS = SQL_CVT_CHAR | SQL_CVT_VARCHAR | SQL_CVT_WCHAR | SQL_CVT_WVARCHAR;

    // Every pair of a source type and a target, both ways. The targets its
    // SQL_CONVERT_* answer claims convert through {fn CONVERT} (one query
    // per source), and into text the value goes whole; every other target
    // is refused: by the driver, before anything is sent, where its map has
    // no CAST for it, else by the service. What no type of the service
    // holds converts into nothing.
    TEST_F(UnixOdbcCapabilitiesTest, EveryConversionRunsExactlyWhereClaimed)
    {
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_FN_CVT_CONVERT | SQL_FN_CVT_CAST), Bits(SQL_CONVERT_FUNCTIONS));
        // A named null pointer that marks the character sources in the table. For those the value
        // comes from the target, so that CHAR into SQL_DATE becomes {fn CONVERT('2024-02-29',
        // SQL_DATE)}. The expected 12 is compared for text targets only, and those all send '12'.
        const char* const text = nullptr;
        const struct
        {
            SQLUSMALLINT m_type;
            const char* m_name;
            // A value of the type, or text: the target's text.
            const char* m_value;
            // The value as text.
            const char* m_text;
        } sources[] = {
            { SQL_CONVERT_BIGINT, "BIGINT", "CAST(12 AS BIGINT)", "12" },
            { SQL_CONVERT_INTEGER, "INTEGER", "id", "1" },
            { SQL_CONVERT_SMALLINT, "SMALLINT", "CAST(-12 AS SMALLINT)", "-12" },
            { SQL_CONVERT_TINYINT, "TINYINT", "CAST(12 AS TINYINT)", "12" },
            { SQL_CONVERT_BIT, "BIT", "TRUE", "true" },
            { SQL_CONVERT_DECIMAL, "DECIMAL", "12.50", "12.50" },
            { SQL_CONVERT_NUMERIC, "NUMERIC", "12.50", "12.50" },
            { SQL_CONVERT_DOUBLE, "DOUBLE", "12.5E0", "12.5" },
            { SQL_CONVERT_FLOAT, "FLOAT", "12.5E0", "12.5" },
            { SQL_CONVERT_REAL, "REAL", "r", "12.5" },
            { SQL_CONVERT_CHAR, "CHAR", text, "12" },
            { SQL_CONVERT_WCHAR, "WCHAR", text, "12" },
            { SQL_CONVERT_VARCHAR, "VARCHAR", text, "12" },
            { SQL_CONVERT_WVARCHAR, "WVARCHAR", text, "12" },
            { SQL_CONVERT_LONGVARCHAR, "LONGVARCHAR", text, "12" },
            { SQL_CONVERT_WLONGVARCHAR, "WLONGVARCHAR", text, "12" },
            { SQL_CONVERT_DATE, "DATE", "{d '2024-02-29'}", "2024-02-29" },
            { SQL_CONVERT_TIME, "TIME", "{t '10:11:12'}", "10:11:12.000" },
            { SQL_CONVERT_TIMESTAMP, "TIMESTAMP", "at", "2024-02-29 10:11:12.000" },
            { SQL_CONVERT_BINARY, "BINARY", "X'3132'", "3132" },
            { SQL_CONVERT_VARBINARY, "VARBINARY", "X'3132'", "3132" },
            { SQL_CONVERT_LONGVARBINARY, "LONGVARBINARY", "X'3132'", "3132" },
        };
        // Each pair of source and target adds to exactly one of the two counts, which lets the sum
        // at the end prove that no pair was left out.
        size_t claims = 0;
        size_t refusals = 0;
        for (const auto& source : sources)
        {
            SCOPED_TRACE(std::string("from SQL_") + source.m_name);
            const SQLUINTEGER claimed = Bits(source.m_type);
            EXPECT_NE(0U, claimed & (SQL_CVT_VARCHAR | SQL_CVT_VARBINARY)) << "into text or bytes at least";
            std::string select;
            std::vector<const Target*> run;
            for (const Target& target : TARGETS)
            {
                // For the source INTEGER and the target VARCHAR this gives {fn CONVERT(id,
                // SQL_VARCHAR)}. The same text serves as a column of the common query or, when
                // unclaimed, as a query of its own.
                const std::string call =
                    std::string("{fn CONVERT(") + (source.m_value ? source.m_value : target.m_text) + ", " +
                    target.m_name + ")}";
                // Claimed targets are only collected here and run together after the loop. An
                // unclaimed one needs its own statement, because one refused call fails the whole
                // query and would hide whether the others are refused too.
                if (0 != (claimed & target.m_bit))
                {
                    select += (select.empty() ? "SELECT " : ", ") + call;
                    run.push_back(&target);
                    continue;
                }
                SCOPED_TRACE(std::string("unclaimed ") + target.m_name);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT " + call + " FROM kinds WHERE id = 1"));
                const std::string diagnostic = StatementDiagnostic();
                // Tells who has to refuse. A target in MAP_TARGETS reaches the service, whose
                // message says it cannot cast. One outside it, such as SQL_NUMERIC or SQL_TIME,
                // must come back with state HY004, invalid SQL data type.
                if (0 != (MAP_TARGETS & target.m_bit))
                {
                    EXPECT_NE(std::string::npos, diagnostic.find("Cannot cast")) << "the service's: " << diagnostic;
                }
                else
                {
                    EXPECT_EQ("HY004", diagnostic.substr(0, 5)) << diagnostic;
                }
                ++refusals;
            }
            EXPECT_EQ(0U, claimed & ~MAP_TARGETS) << "claimed without a CAST";
            const Rows rows = Query(select + " FROM kinds WHERE id = 1");
            ASSERT_EQ(1U, rows.size()) << select;
            ASSERT_EQ(run.size(), rows[0].size()) << select;
            for (size_t i = 0; i < run.size(); ++i)
            {
                SCOPED_TRACE(std::string("claimed ") + run[i]->m_name);
                EXPECT_NE("<NULL>", rows[0][i]);
                // A value cut short on the way shows here: the time stamp must arrive with all 23
                // characters, 2024-02-29 10:11:12.000. If a binary source claims text, X'3132'
                // must come out as the digits 3132 and not as the characters 12.
                if (0 != (TEXT_TARGETS & run[i]->m_bit))
                {
                    EXPECT_EQ(source.m_text, rows[0][i]) << "the whole value";
                }
            }
            claims += run.size();
        }
        // 22 sources by 25 targets make 550 pairs. A new line in either table has to be followed
        // by a change of its factor.
        EXPECT_EQ(22U * 25U, claims + refusals);
        // The call, and the answers of what has no type at the service.
        EXPECT_EQ((std::vector<std::string>{ "12.5" }), First(Query("SELECT {fn CONVERT(r, SQL_VARCHAR)} FROM kinds "
                                                                   "WHERE id = 1")));
        // These three have no line in the table of sources, so their answers are checked here to
        // be 0: no conversion is claimed from them into any target.
        for (SQLUSMALLINT none : { SQL_CONVERT_GUID, SQL_CONVERT_INTERVAL_YEAR_MONTH, SQL_CONVERT_INTERVAL_DAY_TIME })
        {
            EXPECT_EQ(0U, Bits(none)) << none;
        }
        // The call itself must succeed and give a result without rows; a type that the service
        // lacks is not an error.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetTypeInfo(m_stmt, SQL_GUID))) << StatementDiagnostic();
        EXPECT_EQ(Rows(), Fetched(m_stmt, "the type list's GUID rows"));
    }

    // Text converted into a character type, which gives no length, keeps
    // every character and says nothing; a length written is the
    // application's own.
    TEST_F(UnixOdbcCapabilitiesTest, ConvertingIntoTextKeepsTheWholeValue)
    {
        // More than 65535 characters, so a length kept in 16 bits anywhere would show, and many
        // times the size of the read buffer below. The INSERT that carries it is still well under
        // the statement limit of 262144.
        const std::string longText(70000, 'x');
        Execute("CREATE TABLE longs (s varchar)");
        Execute("INSERT INTO longs VALUES ('" + longText + "')");
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        // Compared with SQL_SUCCESS and not through SQL_SUCCEEDED: a warning, such as one about
        // cut text, would come as SQL_SUCCESS_WITH_INFO and must fail the test.
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("SELECT {fn CONVERT(s, SQL_CHAR)}, {fn CONVERT(s, SQL_WCHAR)}, "
                                          "{fn CONVERT(s, SQL_VARCHAR)}, {fn CONVERT(s, SQL_WVARCHAR)}, "
                                          "{fn CONVERT(12345, SQL_CHAR)}, {fn CONVERT(s, SQL_VARCHAR(3))} FROM longs"))
            << StatementDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        for (SQLUSMALLINT column = 1; column <= 6; ++column)
        {
            SCOPED_TRACE(column);
            std::string value;
            char part[4096];
            SQLLEN indicator = 0;
            SQLRETURN rc;
            // Each call gives up to 4095 characters and a zero. All but the last report cut data
            // with SQL_SUCCESS_WITH_INFO, which is a success too. The 70000 characters take 18
            // calls, 17 full ones with 69615 and one with 385; the next call returns SQL_NO_DATA
            // and ends the loop.
            while (SQL_SUCCEEDED(rc = SQLGetData(m_stmt, column, SQL_C_CHAR, part, sizeof(part), &indicator)))
            {
                value += part;
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
            // Columns 1 to 4 name a type without a length and must keep all the text. Column 5 is
            // a number turned into text, and column 6 asks for three characters and gets just
            // those.
            EXPECT_EQ((column <= 4) ? longText : ((5 == column) ? "12345" : "xxx"), value);
        }
        SQLFreeStmt(m_stmt, SQL_CLOSE);
    }

    // Every date-time function SQL_TIMEDATE_FUNCTIONS claims runs through
    // its escape, and TIMESTAMPADD and TIMESTAMPDIFF take every interval
    // the two interval answers claim, with the service's results.
    TEST_F(UnixOdbcCapabilitiesTest, EveryClaimedDateTimeFunctionAndIntervalRuns)
    {
        // The column at is 2024-02-29 10:11:12 in row 1, a Thursday. Days of the week count from
        // Sunday as 1, so it is 5; day of the year is 31 + 29 = 60, which falls in week 9. One day
        // more is 2024-03-01, since the leap day ends the month.
        ExpectEveryClaimRuns(
            SQL_TIMEDATE_FUNCTIONS,
            { { SQL_FN_TD_NOW, "{fn NOW()}", "" },
              { SQL_FN_TD_CURDATE, "{fn CURDATE()}", "" },
              { SQL_FN_TD_DAYOFMONTH, "{fn DAYOFMONTH(at)}", "29" },
              { SQL_FN_TD_DAYOFWEEK, "{fn DAYOFWEEK(at)}", "5" },
              { SQL_FN_TD_DAYOFYEAR, "{fn DAYOFYEAR(at)}", "60" },
              { SQL_FN_TD_MONTH, "{fn MONTH(at)}", "2" },
              { SQL_FN_TD_QUARTER, "{fn QUARTER(at)}", "1" },
              { SQL_FN_TD_WEEK, "{fn WEEK(at)}", "9" },
              { SQL_FN_TD_HOUR, "{fn HOUR(at)}", "10" },
              { SQL_FN_TD_MINUTE, "{fn MINUTE(at)}", "11" },
              { SQL_FN_TD_SECOND, "{fn SECOND(at)}", "12" },
              { SQL_FN_TD_YEAR, "{fn YEAR(at)}", "2024" },
              { SQL_FN_TD_CURTIME, "{fn CURTIME()}", "" },
              { SQL_FN_TD_TIMESTAMPADD, "{fn TIMESTAMPADD(SQL_TSI_DAY, 1, at)}", "2024-03-01 10:11:12" },
              { SQL_FN_TD_TIMESTAMPDIFF, "{fn TIMESTAMPDIFF(SQL_TSI_DAY, at, {ts '2024-03-02 10:11:12'})}", "2" },
              { SQL_FN_TD_DAYNAME, "{fn DAYNAME(at)}", "" },
              { SQL_FN_TD_MONTHNAME, "{fn MONTHNAME(at)}", "February" },
              { SQL_FN_TD_CURRENT_DATE, "{fn CURRENT_DATE()}", "" },
              { SQL_FN_TD_CURRENT_TIME, "{fn CURRENT_TIME()}", "" },
              { SQL_FN_TD_CURRENT_TIMESTAMP, "{fn CURRENT_TIMESTAMP()}", "" },
              { SQL_FN_TD_EXTRACT, "{fn EXTRACT(YEAR FROM at)}", "2024" } });

        // From 2024-02-29 10:11:12 to 2025-03-31 12:13:14.5: 396 days, 2 h 2 min 2.5 s.
        const std::string later = "{ts '2025-03-31 12:13:14.5'}";
        // Differences count whole units and drop the rest. 396 days are 34214400 s, and 2 h 2 min
        // 2.5 s add 7322.5, so seconds give 34221722 and billionths 34221722500000000. Weeks are
        // 396 / 7 = 56, quarters 13 / 3 = 4. Two years after 29 February 2024 is 28 February 2026,
        // as that year has no 29th.
        const struct
        {
            SQLUINTEGER m_bit;
            const char* m_unit;
            const char* m_added;
            const char* m_difference;
        } units[] = {
            { SQL_FN_TSI_FRAC_SECOND, "SQL_TSI_FRAC_SECOND", "2024-02-29 10:11:12.002", "34221722500000000" },
            { SQL_FN_TSI_SECOND, "SQL_TSI_SECOND", "2024-02-29 10:11:14", "34221722" },
            { SQL_FN_TSI_MINUTE, "SQL_TSI_MINUTE", "2024-02-29 10:13:12", "570362" },
            { SQL_FN_TSI_HOUR, "SQL_TSI_HOUR", "2024-02-29 12:11:12", "9506" },
            { SQL_FN_TSI_DAY, "SQL_TSI_DAY", "2024-03-02 10:11:12", "396" },
            { SQL_FN_TSI_WEEK, "SQL_TSI_WEEK", "2024-03-14 10:11:12", "56" },
            { SQL_FN_TSI_MONTH, "SQL_TSI_MONTH", "2024-04-29 10:11:12", "13" },
            { SQL_FN_TSI_QUARTER, "SQL_TSI_QUARTER", "2024-08-29 10:11:12", "4" },
            { SQL_FN_TSI_YEAR, "SQL_TSI_YEAR", "2026-02-28 10:11:12", "1" },
        };
        std::vector<Escape> added;
        std::vector<Escape> differences;
        for (const auto& unit : units)
        {
            // Two of each; two billionths of a second for the fraction.
            const std::string amount = (SQL_FN_TSI_FRAC_SECOND == unit.m_bit) ? "2000000" : "2";
            // The fraction unit is a billionth of a second, so 2000000 of them add 0.002 s, enough
            // to show in a time stamp read with milliseconds.
            added.push_back({ unit.m_bit, std::string("{fn TIMESTAMPADD(") + unit.m_unit + ", " + amount + ", at)}",
                              unit.m_added });
            differences.push_back(
                { unit.m_bit, std::string("{fn TIMESTAMPDIFF(") + unit.m_unit + ", at, " + later + ")}",
                  unit.m_difference });
        }
        ExpectEveryClaimRuns(SQL_TIMEDATE_ADD_INTERVALS, added);
        ExpectEveryClaimRuns(SQL_TIMEDATE_DIFF_INTERVALS, differences);
        // The helper passes when an interval is not claimed, so these two lines hold the driver to
        // all of them: 0x1FF has nine bits set, one for each line of the units table.
        EXPECT_EQ(0x1FFU, Bits(SQL_TIMEDATE_ADD_INTERVALS));
        EXPECT_EQ(0x1FFU, Bits(SQL_TIMEDATE_DIFF_INTERVALS));
    }

    // The same for the string and numeric functions.
    TEST_F(UnixOdbcCapabilitiesTest, EveryClaimedStringAndNumericFunctionRuns)
    {
        // Positions count from 1. INSERT('abcdef', 2, 3, 'X') takes out bcd and puts X there,
        // which gives aXef. LOCATE from position 3 finds the second b and still counts from the
        // start of the text, so it gives 4. SPACE is wrapped in CONCAT so that its two blanks
        // stand before a visible character.
        ExpectEveryClaimRuns(SQL_STRING_FUNCTIONS,
                             { { SQL_FN_STR_CONCAT, "{fn CONCAT(note, 'c')}", "bc" },
                               { SQL_FN_STR_INSERT, "{fn INSERT('abcdef', 2, 3, 'X')}", "aXef" },
                               { SQL_FN_STR_LEFT, "{fn LEFT('abc', 2)}", "ab" },
                               { SQL_FN_STR_LTRIM, "{fn LTRIM('  a')}", "a" },
                               { SQL_FN_STR_LENGTH, "{fn LENGTH('abc')}", "3" },
                               { SQL_FN_STR_LOCATE, "{fn LOCATE('b', 'abcb')}", "2" },
                               { SQL_FN_STR_LCASE, "{fn LCASE('AB')}", "ab" },
                               { SQL_FN_STR_REPEAT, "{fn REPEAT('ab', 2)}", "abab" },
                               { SQL_FN_STR_REPLACE, "{fn REPLACE('abc', 'b', 'x')}", "axc" },
                               { SQL_FN_STR_RIGHT, "{fn RIGHT('abc', 2)}", "bc" },
                               { SQL_FN_STR_RTRIM, "{fn RTRIM('a  ')}", "a" },
                               { SQL_FN_STR_SUBSTRING, "{fn SUBSTRING('abcd', 2, 2)}", "bc" },
                               { SQL_FN_STR_UCASE, "{fn UCASE('ab')}", "AB" },
                               { SQL_FN_STR_ASCII, "{fn ASCII('a')}", "97" },
                               { SQL_FN_STR_CHAR, "{fn CHAR(65)}", "A" },
                               { SQL_FN_STR_LOCATE_2, "{fn LOCATE('b', 'abcb', 3)}", "4" },
                               { SQL_FN_STR_SPACE, "{fn CONCAT({fn SPACE(2)}, 'x')}", "  x" },
                               { SQL_FN_STR_CHAR_LENGTH, "{fn CHAR_LENGTH('abc')}", "3" },
                               { SQL_FN_STR_CHARACTER_LENGTH, "{fn CHARACTER_LENGTH('abcd')}", "4" },
                               { SQL_FN_STR_POSITION, "{fn POSITION('c' IN 'abc')}", "3" } });
        // Arguments are picked so that most results are short exact numbers. Two tell similar
        // rules apart: ROUND of 2.5 must give 3, where rounding to even would give 2, and TRUNCATE
        // of 1.99 to one digit must give 1.9, where rounding would give 2.
        ExpectEveryClaimRuns(SQL_NUMERIC_FUNCTIONS, { { SQL_FN_NUM_ABS, "{fn ABS(-2)}", "2" },
                                                      { SQL_FN_NUM_ACOS, "{fn ACOS(1)}", "0" },
                                                      { SQL_FN_NUM_ASIN, "{fn ASIN(0)}", "0" },
                                                      { SQL_FN_NUM_ATAN, "{fn ATAN(0)}", "0" },
                                                      { SQL_FN_NUM_ATAN2, "{fn ATAN2(0, 1)}", "0" },
                                                      { SQL_FN_NUM_CEILING, "{fn CEILING(1.2E0)}", "2" },
                                                      { SQL_FN_NUM_COS, "{fn COS(0)}", "1" },
                                                      { SQL_FN_NUM_COT, "{fn COT(1)}", "" },
                                                      { SQL_FN_NUM_EXP, "{fn EXP(0)}", "1" },
                                                      { SQL_FN_NUM_FLOOR, "{fn FLOOR(1.8E0)}", "1" },
                                                      { SQL_FN_NUM_LOG, "{fn LOG(1)}", "0" },
                                                      { SQL_FN_NUM_MOD, "{fn MOD(7, 3)}", "1" },
                                                      { SQL_FN_NUM_SIGN, "{fn SIGN(-3)}", "-1" },
                                                      { SQL_FN_NUM_SIN, "{fn SIN(0)}", "0" },
                                                      { SQL_FN_NUM_SQRT, "{fn SQRT(9)}", "3" },
                                                      { SQL_FN_NUM_TAN, "{fn TAN(0)}", "0" },
                                                      { SQL_FN_NUM_PI, "{fn PI()}", "" },
                                                      { SQL_FN_NUM_RAND, "{fn RAND()}", "" },
                                                      { SQL_FN_NUM_DEGREES, "{fn DEGREES(0)}", "0" },
                                                      { SQL_FN_NUM_LOG10, "{fn LOG10(100)}", "2" },
                                                      { SQL_FN_NUM_POWER, "{fn POWER(2, 3)}", "8" },
                                                      { SQL_FN_NUM_RADIANS, "{fn RADIANS(0)}", "0" },
                                                      { SQL_FN_NUM_ROUND, "{fn ROUND(2.5E0, 0)}", "3" },
                                                      { SQL_FN_NUM_TRUNCATE, "{fn TRUNCATE(1.99E0, 1)}", "1.9" } });
    }

    // Each row: the answers, then the calls that do what they say.
    TEST_F(UnixOdbcCapabilitiesTest, EachAnswerSaysWhatItsCallsDo)
    {
        // The rows run in this order against one connection, one statement and one database, so
        // each must undo the attributes it sets, and what it creates stays for the rows after it.
        // An ASSERT that fails inside a lambda leaves only that lambda; the other rows still run.
        const struct
        {
            const char* m_name;
            // Checks what SQLGetInfo returns and changes nothing.
            std::function<void()> m_answers;
            std::function<void()> m_calls;
        } rows[] = {
            { "a forward-only cursor that fetches the next rowset",
              [&] {
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CA1_NEXT), Bits(SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_SO_FORWARD_ONLY), Bits(SQL_SCROLL_OPTIONS));
                  for (SQLUSMALLINT other : { SQL_STATIC_CURSOR_ATTRIBUTES1, SQL_KEYSET_CURSOR_ATTRIBUTES1,
                                              SQL_DYNAMIC_CURSOR_ATTRIBUTES1 })
                  {
                      EXPECT_EQ(0U, Bits(other)) << other;
                  }
              },
              [&] {
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
                  ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT id FROM kinds ORDER BY id")));
                  // Takes the row with id 1. The refused SQL_FETCH_FIRST after it must not move
                  // the cursor, so that exactly 2 and 3 are left for Fetched.
                  EXPECT_EQ(SQL_SUCCESS, SQLFetchScroll(m_stmt, SQL_FETCH_NEXT, 0)) << StatementDiagnostic();
                  EXPECT_EQ(SQL_ERROR, SQLFetchScroll(m_stmt, SQL_FETCH_FIRST, 0));
                  EXPECT_EQ("HY106", StatementDiagnostic().substr(0, 5));
                  EXPECT_EQ((Rows{ { "2" }, { "3" } }), Fetched(m_stmt, "the rest"));
                  // The cursor type cannot be set while a cursor is open; Fetched has just closed
                  // it. The driver replaces the value by one it supports and says so with a
                  // warning, and reading the attribute back must show the replacement.
                  EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLSetStmtAttr(m_stmt, SQL_ATTR_CURSOR_TYPE,
                                                                  reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0))
                      << "changed to forward-only (01S02)";
                  // 99 is no cursor type, so a call that succeeds without writing the value cannot
                  // pass.
                  SQLULEN type = 99;
                  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_CURSOR_TYPE, &type, 0, nullptr));
                  EXPECT_EQ(static_cast<SQLULEN>(SQL_CURSOR_FORWARD_ONLY), type);
                  // Refused: Gambas and PDO take any success for a cursor
                  // that scrolls.
                  EXPECT_EQ(SQL_ERROR, SQLSetStmtAttr(m_stmt, SQL_ATTR_CURSOR_SCROLLABLE,
                                                      reinterpret_cast<SQLPOINTER>(SQL_SCROLLABLE), 0));
                  EXPECT_EQ("HYC00", StatementDiagnostic().substr(0, 5));
                  EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_CURSOR_SCROLLABLE,
                                                        reinterpret_cast<SQLPOINTER>(SQL_NONSCROLLABLE), 0));
                  SQLULEN scrollable = 99;
                  EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_CURSOR_SCROLLABLE, &scrollable, 0, nullptr));
                  EXPECT_EQ(static_cast<SQLULEN>(SQL_NONSCROLLABLE), scrollable);
              } },
            { "outer joins of every kind, nested, of names of three parts, which DDL takes too",
              [&] {
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_OJ_LEFT | SQL_OJ_RIGHT | SQL_OJ_FULL | SQL_OJ_NESTED |
                                                     SQL_OJ_NOT_ORDERED | SQL_OJ_INNER | SQL_OJ_ALL_COMPARISON_OPS),
                            Bits(SQL_OJ_CAPABILITIES));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CU_DML_STATEMENTS | SQL_CU_TABLE_DEFINITION),
                            Bits(SQL_CATALOG_USAGE));
              },
              [&] {
                  // The inner RIGHT JOIN pairs b and c for ids 1, 2 and 3. The outer LEFT JOIN
                  // also asks that b.note is not NULL, which fails for id 3, so that row of a is
                  // kept with NULL in place of c.note. Ids 1 and 2 give their notes b and a.
                  EXPECT_EQ((Rows{ { "1", "b" }, { "2", "a" }, { "3", "<NULL>" } }),
                            Query("SELECT a.id, c.note FROM {oj \"AwsDataCatalog\".\"default\".\"kinds\" a LEFT "
                                  "OUTER JOIN (\"AwsDataCatalog\".\"default\".\"kinds\" b RIGHT OUTER JOIN kinds c "
                                  "ON b.id = c.id) ON a.id = b.id AND b.note IS NOT NULL} ORDER BY a.id"));
                  // a.id < b.id holds for the pairs (1,2), (1,3) and (2,3). The FULL JOIN adds a's
                  // row 3 and b's row 1, which have no partner: 3 + 2 = 5.
                  EXPECT_EQ((Rows{ { "5" } }),
                            Query("SELECT count(*) FROM {oj kinds a FULL OUTER JOIN "
                                  "\"AwsDataCatalog\".\"default\".\"kinds\" b ON a.id < b.id}"));
                  Execute("CREATE TABLE \"AwsDataCatalog\".\"default\".\"joined\" (n int)");
                  // Equal ids join each of the three rows with itself, so three rows go in. They
                  // are counted through an unquoted, lower-case catalog name, which must reach the
                  // same table.
                  Execute("INSERT INTO \"AwsDataCatalog\".\"default\".\"joined\" SELECT a.id FROM {oj kinds a "
                          "INNER JOIN \"AwsDataCatalog\".\"default\".\"kinds\" b ON a.id = b.id}");
                  EXPECT_EQ((Rows{ { "3" } }), Query("SELECT count(*) FROM awsdatacatalog.\"default\".joined"));
              } },
            { "read-only, with row limits on queries and catalog calls",
              [&] {
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CA2_READ_ONLY_CONCURRENCY | SQL_CA2_MAX_ROWS_SELECT |
                                                     SQL_CA2_MAX_ROWS_CATALOG),
                            Bits(SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_SCCO_READ_ONLY), Bits(SQL_SCROLL_CONCURRENCY));
              },
              [&] {
                  EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_CONCURRENCY,
                                                        reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0));
                  EXPECT_EQ(SQL_ERROR, SQLSetStmtAttr(m_stmt, SQL_ATTR_CONCURRENCY,
                                                      reinterpret_cast<SQLPOINTER>(SQL_CONCUR_LOCK), 0));
                  // These two join kinds and the table joined, made by the row before, so the
                  // schema has four tables and a limit of two really cuts the list. The check
                  // therefore depends on the outer-join row having run.
                  Execute("CREATE TABLE more (n int)");
                  Execute("CREATE TABLE most (n int)");
                  ASSERT_EQ(SQL_SUCCESS,
                            SQLSetStmtAttr(m_stmt, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(2), 0));
                  EXPECT_EQ(2U, Query("SELECT id FROM kinds").size());
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(m_stmt, nullptr, 0, Text("default"), SQL_NTS, Text("%"),
                                                      SQL_NTS, nullptr, 0)))
                      << StatementDiagnostic();
                  EXPECT_EQ(2U, Fetched(m_stmt, "the tables").size()) << "of four";
                  // 0 means no limit. Without this the later rows, which use the same statement,
                  // would get at most two rows from their queries.
                  SQLSetStmtAttr(m_stmt, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(0), 0);
              } },
            { "no transactions: every statement takes effect when it runs",
              [&] {
                  EXPECT_EQ(SQL_TC_NONE, Small(SQL_TXN_CAPABLE));
                  EXPECT_EQ(0U, Bits(SQL_DEFAULT_TXN_ISOLATION));
                  EXPECT_EQ(0U, Bits(SQL_TXN_ISOLATION_OPTION));
                  EXPECT_EQ("N", Words(SQL_MULTIPLE_ACTIVE_TXN));
                  EXPECT_EQ(SQL_CB_PRESERVE, Small(SQL_CURSOR_COMMIT_BEHAVIOR));
                  EXPECT_EQ(SQL_CB_PRESERVE, Small(SQL_CURSOR_ROLLBACK_BEHAVIOR));
              },
              [&] {
                  // Turning autocommit off must be accepted even though there are no transactions;
                  // the insert that follows must still be visible at once.
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(
                      m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
                      << Diagnostic(SQL_HANDLE_DBC, m_dbc);
                  // The row with id 4 stays in the table, which is why the ordering checks further
                  // down ask for id < 4.
                  Execute("INSERT INTO kinds VALUES (4, NULL, 'd', NULL)");
                  // Another connection sees the row before any commit.
                  SQLHDBC other = SQL_NULL_HDBC;
                  SQLHSTMT otherStmt = SQL_NULL_HSTMT;
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &other)));
                  // Kept in a named string because Text only hands out a pointer into it.
                  const std::string text = ConnectionText(ConnectionKeys());
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(other, nullptr, Text(text), SQL_NTS, nullptr, 0, nullptr,
                                                             SQL_DRIVER_NOPROMPT)))
                      << Diagnostic(SQL_HANDLE_DBC, other);
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, other, &otherStmt)));
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(otherStmt, Text("SELECT count(*) FROM kinds"), SQL_NTS)));
                  // The three rows of SetUp and the one just inserted, though the first connection
                  // has autocommit off and has committed nothing.
                  EXPECT_EQ((Rows{ { "4" } }), Fetched(otherStmt, "the other connection's count"));
                  // The order matters: a connection handle can be freed only after the connection
                  // is closed, and the statement belongs to the connection.
                  SQLFreeHandle(SQL_HANDLE_STMT, otherStmt);
                  SQLDisconnect(other);
                  SQLFreeHandle(SQL_HANDLE_DBC, other);
                  // A cursor open across a commit stays on its row.
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
                  ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT id FROM kinds ORDER BY id")));
                  // Takes the row with id 1 before the commit. The rows read afterwards must begin
                  // with 2, which shows that the commit neither closed the cursor nor moved it.
                  ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt));
                  EXPECT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT));
                  EXPECT_EQ((Rows{ { "2" }, { "3" }, { "4" } }), Fetched(m_stmt, "the rows after the commit"));
                  // Put back because the rows below go on using this connection.
                  SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
              } },
            { "a data source that takes schemas, tables and rows",
              [&] {
                  EXPECT_EQ("N", Words(SQL_DATA_SOURCE_READ_ONLY));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CS_CREATE_SCHEMA), Bits(SQL_CREATE_SCHEMA));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CT_CREATE_TABLE), Bits(SQL_CREATE_TABLE));
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_DT_DROP_TABLE), Bits(SQL_DROP_TABLE));
                  EXPECT_NE(0U, Bits(SQL_DROP_SCHEMA) & SQL_DS_CASCADE);
                  EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_IS_INSERT_LITERALS | SQL_IS_INSERT_SEARCHED),
                            Bits(SQL_INSERT_STATEMENT));
              },
              [&] {
                  Execute("CREATE SCHEMA made");
                  Execute("CREATE TABLE made.t (n int)");
                  Execute("INSERT INTO made.t VALUES (1)");
                  // Ids 1 and 2 join the literal 1 inserted before, which makes the three rows
                  // counted next.
                  Execute("INSERT INTO made.t SELECT id FROM kinds WHERE id < 3");
                  EXPECT_EQ((Rows{ { "3" } }), Query("SELECT count(*) FROM made.t"));
                  Execute("DROP TABLE made.t");
                  // Gives the schema something to hold, so that CASCADE has a table to remove with
                  // it. The SELECT after it must fail. The schema has to be gone, too, since the
                  // next row expects only default and its own schema in the list.
                  Execute("CREATE TABLE made.u (n int)");
                  Execute("DROP SCHEMA made CASCADE");
                  EXPECT_EQ(SQL_ERROR, ExecDirect("SELECT count(*) FROM made.u"));
              } },
            { "schema names as long as identifiers",
              [&] {
                  EXPECT_EQ(255, Small(SQL_MAX_IDENTIFIER_LEN));
                  EXPECT_EQ(255, Small(SQL_MAX_SCHEMA_NAME_LEN));
              },
              [&] {
                  const std::string name(255, 's');
                  Execute("CREATE SCHEMA " + name);
                  // The SQL_ALL_SCHEMAS pattern, with catalog and table names of length 0, is
                  // ODBC's way to ask for the list of schemas and not for tables.
                  ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(m_stmt, Text(""), 0, Text(SQL_ALL_SCHEMAS), SQL_NTS, Text(""),
                                                      0, nullptr, 0)))
                      << StatementDiagnostic();
                  SQLCHAR column[32] = {};
                  SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
                  SQLULEN size = 0;
                  // Column 2 of the result is TABLE_SCHEM. ODBC counts columns from 1, so the same
                  // column is row[1] in the fetched rows below.
                  ASSERT_TRUE(SQL_SUCCEEDED(
                      SQLDescribeCol(m_stmt, 2, column, sizeof(column), &length, &type, &size, &digits, &nullable)));
                  EXPECT_EQ(255U, size) << "TABLE_SCHEM holds the longest name";
                  std::vector<std::string> schemas;
                  for (const auto& row : Fetched(m_stmt, "the schemas"))
                  {
                      schemas.push_back(row[1]);
                  }
                  EXPECT_EQ((std::vector<std::string>{ "default", name }), schemas);
              } },
            { "the connection's user name",
              [&] { EXPECT_EQ(VireoTest::EmulatorKeyId, Words(SQL_USER_NAME)); },
              [&] {
                  const rapidjson::Document started = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
                  // The loop would pass without checking anything if no request had been recorded.
                  // The statements of SetUp and of the rows above have each started a query by
                  // now.
                  ASSERT_LT(0U, started["entries"].Size());
                  for (const rapidjson::Value& entry : started["entries"].GetArray())
                  {
                      // A signed request names its key id as Credential=id/ with the scope behind
                      // it. The slash is part of the search so that a longer id that merely begins
                      // alike does not match.
                      EXPECT_NE(std::string::npos, VireoTest::Header(entry, "authorization")
                                                       .find(std::string("Credential=") + VireoTest::EmulatorKeyId + "/"));
                  }
              } },
            { "NULL sorts last in either direction",
              [&] { EXPECT_EQ(SQL_NC_END, Small(SQL_NULL_COLLATION)); },
              [&] {
                  // r is -1 in row 3, 12.5 in row 1 and NULL in row 2, hence 3, 1, 2. Ascending
                  // order alone would also fit a service that treats NULL as the highest value.
                  EXPECT_EQ((std::vector<std::string>{ "3", "1", "2" }),
                            First(Query("SELECT id FROM kinds WHERE id < 4 ORDER BY r")));
                  // The descending order settles it: the later time stamp of row 1 comes first,
                  // then row 3, and the NULL of row 2 is still last and not first.
                  EXPECT_EQ((std::vector<std::string>{ "1", "3", "2" }),
                            First(Query("SELECT id FROM kinds WHERE id < 4 ORDER BY at DESC")));
              } },
            { "ORDER BY any column of the tables read",
              [&] {
                  EXPECT_EQ("N", Words(SQL_ORDER_BY_COLUMNS_IN_SELECT));
                  EXPECT_EQ("Y", Words(SQL_EXPRESSIONS_IN_ORDERBY));
              },
              [&] {
                  // Sorted by a column that is not selected: a is in row 2, b in row 1, and row 3
                  // has NULL.
                  EXPECT_EQ((std::vector<std::string>{ "2", "1", "3" }),
                            First(Query("SELECT id FROM kinds WHERE id < 4 ORDER BY note")));
                  // Sorted by an expression: row 1 gives -12.5, row 3 gives 1, and row 2 gives
                  // NULL.
                  EXPECT_EQ((std::vector<std::string>{ "1", "3", "2" }),
                            First(Query("SELECT id FROM kinds WHERE id < 4 ORDER BY r * -1")));
              } },
            { "statements as long as the service takes",
              [&] { EXPECT_EQ(262144U, Bits(SQL_MAX_STATEMENT_LEN)); },
              [&] {
                  // A query of in_length characters.
                  const auto text = [](size_t in_length) {
                      // The fixed parts take 14 characters, 8 for SELECT with its blank and
                      // opening quote and 6 for the closing quote and AS t. in_length must be at
                      // least 14, or the unsigned subtraction wraps to a huge count.
                      return "SELECT '" + std::string(in_length - 14, 'x') + "' AS t";
                  };
                  ASSERT_EQ(262144U, text(262144).size());
                  EXPECT_EQ(1U, Query(text(262144)).size());
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
                  // One character more than the limit must be refused, and the message must name
                  // the limit.
                  EXPECT_EQ(SQL_ERROR, ExecDirect(text(262145)));
                  EXPECT_NE(std::string::npos, StatementDiagnostic().find("262144")) << StatementDiagnostic();
              } },
            { "no GRANT or REVOKE",
              [&] {
                  EXPECT_EQ(0U, Bits(SQL_SQL92_GRANT));
                  EXPECT_EQ(0U, Bits(SQL_SQL92_REVOKE));
              },
              [&] {
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
                  EXPECT_EQ(SQL_ERROR, ExecDirect("GRANT SELECT ON kinds TO someone"));
                  EXPECT_EQ("42000", StatementDiagnostic().substr(0, 5)) << StatementDiagnostic();
              } },
            { "no positioned operations",
              [&] {
                  SQLINTEGER value = -1;
                  for (SQLUSMALLINT type : { SQL_LOCK_TYPES, SQL_POS_OPERATIONS, SQL_STATIC_SENSITIVITY })
                  {
                      EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, type, &value, sizeof(value), nullptr));
                      EXPECT_EQ(0, value) << type;
                  }
              },
              [&] {
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
                  ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT id FROM kinds")));
                  // The cursor stands on a row, so the refusal of SQLSetPos is about the operation
                  // and not about a missing row.
                  ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt));
                  EXPECT_EQ(SQL_ERROR, SQLSetPos(m_stmt, 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
                  SQLFreeStmt(m_stmt, SQL_CLOSE);
              } },
        };
        // The answers of a row are checked before its calls, which may change the state of the
        // connection and the database.
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            row.m_answers();
            row.m_calls();
        }
    }

    // A decimal(18,4) keeps all 18 digits both ways: sent as a parameter,
    // read back, and found by its value.
    TEST_F(UnixOdbcCapabilitiesTest, DecimalParametersKeepEveryDigitOfTheirPrecision)
    {
        // Leaves 14 digits before the point and 4 after it. The values cover all 18 digits used,
        // the lowest value the type holds, the smallest step above zero, and a whole number with
        // its zeros kept.
        Execute("CREATE TABLE exact (n int, v decimal(18,4))");
        const char* const values[] = { "12345678901234.5678", "-99999999999999.9999", "0.0001", "-1.0000" };
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO exact VALUES (?, ?)"))) << StatementDiagnostic();
        SQLINTEGER n = 0;
        char text[32] = {};
        SQLLEN textLength = SQL_NTS;
        // Binding stores only addresses; the values are read at each SQLExecute. So n, text and
        // textLength must outlive the loop, and changing them is all it takes to send the next
        // row.
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &n, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 18, 4, text,
                                                   sizeof(text), &textLength)));
        for (const char* value : values)
        {
            ++n;
            // The longest value, -99999999999999.9999, has 20 characters and fits the 32 bytes.
            // SQL_NTS in textLength tells the driver to look for the terminating zero, so it need
            // not change with the value.
            std::snprintf(text, sizeof(text), "%s", value);
            EXPECT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << value << ": " << StatementDiagnostic();
        }
        // Drops both bindings, as the statement next runs a query without parameters and then one
        // whose first parameter is the decimal and no longer n.
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        // The driver writes numeric text without a leading zero.
        EXPECT_EQ((std::vector<std::string>{ "12345678901234.5678", "-99999999999999.9999", ".0001", "-1.0000" }),
                  First(Query("SELECT v FROM exact ORDER BY n")));

        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT n FROM exact WHERE v = ?"))) << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 18, 4, text,
                                                   sizeof(text), &textLength)));
        // The second value is 0.0001 below a stored one and must find nothing. Near 12345678901234
        // neighbouring doubles lie about 0.002 apart, so a value passed through a double could
        // match both. -1 must find the stored -1.0000, since equal numbers match whatever their
        // digits after the point.
        for (const auto& lookup : { std::make_pair("12345678901234.5678", Rows{ { "1" } }),
                                    std::make_pair("12345678901234.5677", Rows()),
                                    std::make_pair("-1", Rows{ { "4" } }) })
        {
            SCOPED_TRACE(lookup.first);
            std::snprintf(text, sizeof(text), "%s", lookup.first);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ(lookup.second, Fetched(m_stmt, "the rows of the value"));
        }
    }

    // A time stamp parameter finds the stored time stamp of its value,
    // whatever number of fraction digits either is written with; a date
    // parameter the stored date.
    TEST_F(UnixOdbcCapabilitiesTest, TimestampParametersFindTheirValue)
    {
        Execute("CREATE TABLE stamps (n int, at timestamp, day date)");
        Execute("INSERT INTO stamps VALUES (1, TIMESTAMP '2024-02-29 23:59:59.999', DATE '2024-02-29'), "
                "(2, TIMESTAMP '2024-03-01 00:00:00', DATE '2024-03-01')");
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        // Each case aims at one side of the OR and fills the other with a day in 1999 that no row
        // has, so a row found can only come from the parameter under test.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT n FROM stamps WHERE at = ? OR day = ? ORDER BY n")))
            << StatementDiagnostic();
        SQL_TIMESTAMP_STRUCT stamp = {};
        SQL_DATE_STRUCT day = {};
        // 29 is the length of a time stamp written with nine fraction digits: 19 characters up to
        // the seconds, the point and 9 digits. Declaring fewer digits would allow the driver to
        // cut the value that is a nanosecond off.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                                   SQL_TYPE_TIMESTAMP, 29, 9, &stamp, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &day, 0, nullptr)));
        const struct
        {
            const char* m_name;
            // The last member counts billionths of a second: 999000000 is the stored .999 s.
            // 999000001 must match nothing, while a parameter cut or rounded to milliseconds would
            // wrongly find row 1.
            SQL_TIMESTAMP_STRUCT m_stamp;
            SQL_DATE_STRUCT m_day;
            Rows m_rows;
        } cases[] = {
            { "the stored milliseconds", { 2024, 2, 29, 23, 59, 59, 999000000 }, { 1999, 1, 1 }, Rows{ { "1" } } },
            { "a whole second", { 2024, 3, 1, 0, 0, 0, 0 }, { 1999, 1, 1 }, Rows{ { "2" } } },
            { "a nanosecond off", { 2024, 2, 29, 23, 59, 59, 999000001 }, { 1999, 1, 1 }, Rows() },
            { "the date", { 1999, 1, 1, 0, 0, 0, 0 }, { 2024, 3, 1 }, Rows{ { "2" } } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            // Copied into the bound structures, whose addresses the driver holds; binding the
            // case's own members would need a new SQLBindParameter for each one.
            stamp = c.m_stamp;
            day = c.m_day;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ(c.m_rows, Fetched(m_stmt, "the rows of the value"));
        }
    }
}
