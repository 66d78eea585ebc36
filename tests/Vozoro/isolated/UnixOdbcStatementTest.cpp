// Statements of the product driver library, loaded by unixODBC, against the
// emulator: what each way of preparing and executing sends (the request
// journal), the columns and parameters described before execution, row
// counts and the catalog functions without rows; values sent at execution
// and texts with a zero character inside reach the service whole. Rows,
// bound parameters and cancel are in UnixOdbcFetchTest.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <future>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    using VireoTest::PostControl;

    // A test sets the service's answers with Script, or lets the emulator run real statements,
    // then drives m_stmt and compares the emulator's journal with the calls it expects. Calls
    // gives the journal since it was last emptied, so a test that runs more than one step takes
    // Calls().size() as a mark first and compares CallsSince(mark). Answer folds a result set or a
    // failure into one string, which lets one expected value stand for the prepared and the direct
    // road alike.
    class UnixOdbcStatementTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            // Glue requests go to the same emulator as the statements, so one journal shows both.
            // The test of text in a wrong encoding looks for "ConnectionTest=0;" in the finished
            // connection string and replaces it, so that key has to stay written exactly like
            // this, with its semicolon.
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(emulator.Port("api")) +
                   ";UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=0;";
        }

        // The text starts with the SQLSTATE, as in "HY000: [Vireo]...". That is why tests compare
        // find("22018") with 0 and why Answer takes the first five characters as the state.
        std::string StmtDiagnostic() const { return Diagnostic(SQL_HANDLE_STMT, m_stmt); }

        // The body is either one answer, with its "text" or "regex" at the top, or a list of them
        // under "scripts". Without a script the emulator works the statement out itself, as the
        // tests that create and fill tables rely on.
        void Script(const std::string& in_json) { PostControl(Emulator(), "/script", in_json); }

        // SQL_NTS ends the text at its first zero character, so a text with a zero inside or with
        // a length of its own has to call SQLPrepare directly, as TextIsTakenWithTheLengthGiven
        // does. The const_cast is there because the ODBC prototype takes a pointer to non-const
        // characters.
        SQLRETURN Prepare(const std::string& in_sql)
        {
            return SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        std::vector<std::string> Calls() { return VozoroTestHelpers::StatementCalls(Emulator()); }

        // The calls from in_mark on.
        std::vector<std::string> CallsSince(std::size_t in_mark)
        {
            const std::vector<std::string> calls = Calls();
            // The mark is cut to the size of the journal, so a mark taken before the journal was
            // emptied gives an empty list and not an iterator past the end: with a mark of 5 and 2
            // calls, first is 2 and nothing is returned.
            const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(std::min(in_mark, calls.size()));
            return std::vector<std::string>(calls.begin() + first, calls.end());
        }

        // The ids (the first column) an execution that returned in_rc found,
        // joined by ",", or its SQLSTATE and the service's message.
        std::string Answer(SQLRETURN in_rc)
        {
            if (!SQL_SUCCEEDED(in_rc))
            {
                // A failure of the service carries its message between these two texts, and the
                // driver's own refusals do not. Must run before another call on m_stmt, since ODBC
                // replaces a handle's diagnostics at its next function call.
                const std::string diagnostic = StmtDiagnostic();
                const std::string::size_type message = diagnostic.find("Error Message: ");
                const std::string::size_type end = diagnostic.find(" [Execution ID: ");
                if ((std::string::npos == message) || (std::string::npos == end))
                {
                    // A refusal by the driver comes back whole, so a table can hold its complete
                    // text, as the row count tests do with "22018: [Vireo][Tessera] (10127) ...".
                    return diagnostic;
                }
                return diagnostic.substr(0, 5) + " " + diagnostic.substr(message + 15, end - message - 15);
            }
            std::string ids;
            SQLINTEGER id = 0;
            SQLLEN idLength = 0;
            // Reads to the end but leaves the cursor open: the caller closes it with SQLFreeStmt
            // before the handle runs something else. A result without rows gives "", which is why
            // the row count test expects "USING 0: " with nothing after the colon.
            while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &id, 0, &idLength)));
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
            }
            return ids;
        }

        // The prepared-statement name of the first creation, "" without one.
        std::string CreatedName()
        {
            for (const std::string& call : Calls())
            {
                if (0 == call.find("Create: "))
                {
                    // "Create: " has 8 characters and the name runs from there to the next blank:
                    // "Create: stmt1 primary SELECT ..." gives "stmt1". As the first creation in
                    // the journal wins, a test that prepares several times empties the journal
                    // before each one.
                    return call.substr(8, call.find(' ', 8) - 8);
                }
            }
            return "";
        }

            };

    // Two answers, chosen by the exact text: the wrapped probe has the column and no rows, the
    // query itself has three rows. A text that reached the service with a stray blank or semicolon
    // would match neither.
    const char* const QUERY_A = R"({"scripts":[)"
                                R"({"text":"SELECT * FROM (select a from t) T LIMIT 0","columns":["a"],"rows":[]},)"
                                R"({"text":"select a from t","columns":["a"],"rows":[["1"],["2"],["3"]]}]})";

    TEST_F(UnixOdbcStatementTest, DirectExecutionSendsTheCleanedTextOnce)
    {
        Script(QUERY_A);
        // The text goes in with a semicolon and a blank at its end, and the journal has to show it
        // without both. The list is compared as a whole, so a probe sent ahead of a direct
        // execution would fail the test as well.
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select a from t; "))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "Start: select a from t" }), Calls());
    }

    TEST_F(UnixOdbcStatementTest, PreparedQueryIsProbedThenRunAtExecute)
    {
        Script(QUERY_A);
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("select a from t"))) << StmtDiagnostic();
        // The columns are asked for before SQLExecute, and the journal is compared after both
        // description calls. The one entry expected there shows that the probe supplies the count
        // and the name together, with no second request for either.
        SQLSMALLINT columns = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
        EXPECT_EQ(1, columns);
        SQLCHAR name[32] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLDescribeCol(m_stmt, 1, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable)));
        EXPECT_STREQ("a", reinterpret_cast<char*>(name));
        EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (select a from t) T LIMIT 0" }), Calls())
            << "the probe only, before SQLExecute";

        // The execution adds one entry to the list and the probe is not sent a second time.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (select a from t) T LIMIT 0",
                                             "Start: select a from t" }),
                  Calls());
    }

    TEST_F(UnixOdbcStatementTest, ExplainIsProbedUnwrapped)
    {
        // The unwrapped text is the one scripted here. The journal is read straight after
        // SQLPrepare, so the EXPLAIN itself serves as the probe, and neither a "SELECT * FROM ("
        // around it nor a second request may show up.
        Script(R"({"text":"explain select 1","columns":["Query Plan"],"rows":[["plan"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("explain select 1"))) << StmtDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "Start: explain select 1" }), Calls());
    }

    // A statement that holds comments, or text no wrapper could hold,
    // answers alike on both roads: prepared (its columns from the probe, the
    // value bound at SQLExecute) and run directly with the value bound. After
    // a line comment that ends the statement, the probe's ") T LIMIT 0"
    // stands on a line of its own; a statement that leaves a block comment or
    // a quote open, or closes a parenthesis it never opened, is probed as it
    // stands; a fault is named where the statement has it on either road.
    TEST_F(UnixOdbcStatementTest, ACommentOrAnOpenTextAnswersAlikeOnBothRoads)
    {
        for (const char* statement : { "CREATE TABLE orders5 (id integer, n varchar(10))",
                                       "INSERT INTO orders5 VALUES (5, 'five'), (6, 'six')" })
        {
            const SQLRETURN rc = ExecDirect(statement);
            // SQL_NO_DATA counts as success here, since ODBC 3 lets a statement that changes no
            // row return it. The statement is closed after each one so that the handle is free for
            // the next.
            ASSERT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << statement << ": " << StmtDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        const struct
        {
            const char* m_text;
            bool m_hasValue;
            const char* m_probe;
            // The ids found, or the SQLSTATE and the service's message.
            const char* m_answer;
        } rows[] = {
            { "SELECT id FROM orders5 WHERE id = ? -- note", true,
              "SELECT * FROM (SELECT id FROM orders5 WHERE id =  NULL  -- note\n) T LIMIT 0", "5" },
            { "SELECT id -- which id?\nFROM orders5 WHERE id = ? -- and ?", true,
              "SELECT * FROM (SELECT id FROM orders5 WHERE id =  NULL  -- and ?\n) T LIMIT 0", "5" },
            // A block comment that never closes is the service's syntax error where it opens.
            { "SELECT id FROM orders5 WHERE id = ? /* open", true, "SELECT id FROM orders5 WHERE id =  NULL  /* open",
              "42000 SYNTAX_ERROR: line 1:37: mismatched input '/'" },
            // A row count takes a whole number: the probe writes one.
            { "SELECT id FROM orders5 ORDER BY id DESC LIMIT ?", true,
              "SELECT * FROM (SELECT id FROM orders5 ORDER BY id DESC LIMIT  1 ) T LIMIT 0", "6,5" },
            { "SELECT id FROM orders5 ORDER BY id FETCH FIRST ? ROWS ONLY -- ?", true,
              "SELECT * FROM (SELECT id FROM orders5 ORDER BY id FETCH FIRST  1  ROWS ONLY -- ?\n) T LIMIT 0", "5,6" },
            { "SELECT nosuchcol FROM orders5 OFFSET ?", true,
              "SELECT * FROM (SELECT nosuchcol FROM orders5 OFFSET  1 ) T LIMIT 0",
              "HY000 COLUMN_NOT_FOUND: line 1:8: Column 'nosuchcol' cannot be resolved" },
            // A final ";" goes also before the comments after it.
            { "SELECT id FROM orders5 WHERE id = ?; -- note", true,
              "SELECT * FROM (SELECT id FROM orders5 WHERE id =  NULL  -- note\n) T LIMIT 0", "5" },
            { "SELECT id FROM orders5 WHERE id = ?; /* note */", true,
              "SELECT * FROM (SELECT id FROM orders5 WHERE id =  NULL  ) T LIMIT 0", "5" },
            { "SELECT id FROM orders5 WHERE id = ? ;\n/* one */\n-- two\n  -- three", true,
              "SELECT * FROM (SELECT id FROM orders5 WHERE id =  NULL  \n-- three\n) T LIMIT 0", "5" },
            { "SELECT nosuchcol FROM orders5 WHERE id = ? -- note", true,
              "SELECT * FROM (SELECT nosuchcol FROM orders5 WHERE id =  NULL  -- note\n) T LIMIT 0",
              "HY000 COLUMN_NOT_FOUND: line 1:8: Column 'nosuchcol' cannot be resolved" },
            { "SELECT id FROM orders5 WHERE n = 'open", false, "SELECT id FROM orders5 WHERE n = 'open",
              "42000 SYNTAX_ERROR: line 1:34: unterminated quoted text" },
            // Wrapped, its parentheses would pair with the wrapper's into a
            // query the service runs.
            { "SELECT id FROM orders5) x CROSS JOIN (SELECT 1", false, "SELECT id FROM orders5) x CROSS JOIN (SELECT 1",
              "42000 SYNTAX_ERROR: line 1:23: mismatched input ')'" },
        };
        // The driver is given the addresses of these two and reads them at each execution, so they
        // are declared outside the loop and outlive all the rows. A four byte integer needs no
        // length, and 0 simply says that it is not NULL.
        SQLINTEGER five = 5;
        SQLLEN fiveLength = 0;
        const auto answer = [this](SQLRETURN in_rc) { return Answer(in_rc); };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            // Bindings stay on the handle from one statement to the next. They are dropped here so
            // that a row without a value runs with no parameter bound, not with the one of the row
            // before.
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            if (row.m_hasValue)
            {
                // Bound once, ahead of SQLPrepare: the binding belongs to the handle and not to
                // the text, so the SQLExecute and the direct execution further down both take the
                // same value from it.
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                           &five, 0, &fiveLength)))
                    << StmtDiagnostic();
            }
            const std::size_t mark = Calls().size();
            SQLRETURN rc = Prepare(row.m_text);
            const std::vector<std::string> calls = Calls();
            std::string probe;
            // With a marker the creation of the server-side statement precedes the probe in the
            // journal, so this looks for the first "Start: " after the mark and not for the first
            // entry. "Start: " is 7 characters long, and the loop ends as soon as a probe is
            // found.
            for (std::size_t i = mark; (i < calls.size()) && probe.empty(); ++i)
            {
                probe = (0 == calls[i].find("Start: ")) ? calls[i].substr(7) : probe;
            }
            EXPECT_EQ(row.m_probe, probe);
            // A fault may already come out at SQLPrepare, through the probe. Its return code then
            // goes to Answer in place of the execution's, so the table needs one expected text
            // wherever the fault appears. Reading the journal in between does not touch the
            // handle, so the diagnostics are still those of SQLPrepare.
            const std::string prepared = answer(SQL_SUCCEEDED(rc) ? SQLExecute(m_stmt) : rc);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            const std::string direct = answer(ExecDirect(row.m_text));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            // Both roads are held against the same expected answer and not against each other, so
            // the two cannot agree on a wrong one.
            EXPECT_EQ(row.m_answer, prepared);
            EXPECT_EQ(row.m_answer, direct);
        }
    }

    // A marker where a row count stands (LIMIT, OFFSET, FETCH FIRST or NEXT)
    // is described as a BIGINT without NULL, and its value goes as the bare
    // whole number the service's grammar takes there, from any number or
    // text that holds one, as PDO (text as the type described), pyodbc
    // (integers), R (doubles) and node bind it, on both roads, where the probe
    // failed with mismatched input 'NULL' and the value went as INTEGER '2'.
    // A NULL, a value that is no whole number and a negative one are refused
    // by name before anything is sent, with the row count's own record
    // whatever the SQL type bound, where a type that could not hold the value
    // (2.5 or '2.5' as a BIGINT, 2^64-1) gave the conversion's record.
    TEST_F(UnixOdbcStatementTest, AMarkerInARowCountTakesAWholeNumberOnBothRoads)
    {
        for (const char* statement :
             { "CREATE TABLE counted (id integer)", "INSERT INTO counted VALUES (1), (2), (3), (4), (5)" })
        {
            const SQLRETURN rc = ExecDirect(statement);
            ASSERT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << statement << ": " << StmtDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        // One bound value, kept as the bytes that will lie in the buffer, so that integers,
        // doubles and texts fit into one table. m_cType says how the driver reads the bytes,
        // m_sqlType which type the application claims for the parameter, and m_indicator is the
        // length of a text, SQL_NULL_DATA for NULL or 0 for a type of fixed size.
        struct Value
        {
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            std::string m_bytes;
            SQLLEN m_indicator;
        };
        const auto text = [](SQLSMALLINT in_sqlType, const std::string& in_text) {
            return Value{ SQL_C_CHAR, in_sqlType, in_text, static_cast<SQLLEN>(in_text.size()) };
        };
        // Copies the object's own bytes, so SQLINTEGER(2) becomes four bytes and the double 2.0
        // eight. The indicator stays 0 because ODBC takes the length of a fixed-size C type from
        // the type.
        const auto image = [](SQLSMALLINT in_cType, SQLSMALLINT in_sqlType, const auto& in_value) {
            return Value{ in_cType, in_sqlType,
                          std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value)), 0 };
        };
        // The four answers of SQLDescribeParam in the order the loop below joins them: type -5
        // (SQL_BIGINT), size 19, no decimal digits, and 0 (SQL_NO_NULLS).
        const std::string COUNT = "-5 19 0 0";
        // Stops in the middle of the native error number. The texts below add its last digit: "6)"
        // for a NULL, "7)" for a value that is no whole number and "8)" for one out of range,
        // which gives 10126, 10127 and 10128.
        const std::string MESSAGE_START = ": [Vireo][Tessera] (1012";
        const std::string RANGE = " which takes a whole number from 0 to 9223372036854775807";
        const auto notWhole = [&](const std::string& in_clause) {
            return "22018" + MESSAGE_START + "7) Parameter 1 is the row count of " + in_clause + "," + RANGE +
                   ", and its value is no whole number.";
        };
        const auto outOfRange = [&](const std::string& in_clause) {
            return "22003" + MESSAGE_START + "8) Parameter 1 is the row count of " + in_clause + "," + RANGE +
                   ", and its value lies outside that range.";
        };
        // Values are judged by what they amount to and not by spelling or bound type: 2.0, "2.00"
        // and " 1 " go as 2, 2 and 1, and "3000" goes although bound as TINYINT. 1e300 is whole
        // but too large, so it gets the range record, while NaN gets the record for no whole
        // number. A marker in a comparison is no row count and keeps its typed form: "id > ?" with
        // 1 sends INTEGER '1' and is described as "4 10 0 1", beside a bare 2 for the FETCH.
        const struct
        {
            const char* m_text;
            std::vector<Value> m_values;
            // SQLDescribeParam's answer for each marker, as prepared.
            std::string m_described;
            // The literals sent and the ids found, or the refusal.
            std::string m_answer;
        } rows[] = {
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { image(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(2)) },
              COUNT, "USING 2: 1,2" },
            { "SELECT id FROM counted ORDER BY id OFFSET ? LIMIT ?",
              { text(SQL_BIGINT, "1"), image(SQL_C_DOUBLE, SQL_DOUBLE, 2.0) }, COUNT + ", " + COUNT,
              "USING 1, 2: 2,3" },
            { "SELECT id FROM counted ORDER BY id OFFSET ? ROWS FETCH FIRST ? ROWS ONLY",
              { image(SQL_C_SBIGINT, SQL_BIGINT, SQLBIGINT(3)), text(SQL_VARCHAR, " 1 ") }, COUNT + ", " + COUNT,
              "USING 3, 1: 4" },
            { "SELECT id FROM counted WHERE id > ? ORDER BY id fetch next ? rows only",
              { image(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(1)), text(SQL_DECIMAL, "2.00") }, "4 10 0 1, " + COUNT,
              "USING INTEGER '1', 2: 2,3" },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { image(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(0)) },
              COUNT, "USING 0: " },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { image(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(-1)) },
              COUNT, outOfRange("LIMIT") },
            { "SELECT id FROM counted ORDER BY id OFFSET ?", { image(SQL_C_DOUBLE, SQL_DOUBLE, 2.5) }, COUNT,
              notWhole("OFFSET") },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { text(SQL_VARCHAR, "two") }, COUNT, notWhole("LIMIT") },
            // Values the bound type cannot hold: the row count judges them.
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { image(SQL_C_DOUBLE, SQL_BIGINT, 2.5) }, COUNT,
              notWhole("LIMIT") },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { text(SQL_BIGINT, "2.5") }, COUNT, notWhole("LIMIT") },
            { "SELECT id FROM counted ORDER BY id OFFSET ?", { text(SQL_BIGINT, "two") }, COUNT, notWhole("OFFSET") },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { text(SQL_DOUBLE, "two") }, COUNT, notWhole("LIMIT") },
            { "SELECT id FROM counted ORDER BY id OFFSET ?",
              { image(SQL_C_UBIGINT, SQL_BIGINT, std::numeric_limits<SQLUBIGINT>::max()) }, COUNT,
              outOfRange("OFFSET") },
            { "SELECT id FROM counted ORDER BY id FETCH FIRST ? ROWS ONLY",
              { image(SQL_C_DOUBLE, SQL_INTEGER, 1e300) }, COUNT, outOfRange("FETCH") },
            { "SELECT id FROM counted ORDER BY id LIMIT ?",
              { image(SQL_C_DOUBLE, SQL_BIGINT, std::numeric_limits<double>::quiet_NaN()) }, COUNT, notWhole("LIMIT") },
            // A whole number the bound type does not take as written still is one.
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { text(SQL_INTEGER, "2.0") }, COUNT, "USING 2: 1,2" },
            { "SELECT id FROM counted ORDER BY id LIMIT ?", { text(SQL_TINYINT, "3000") }, COUNT,
              "USING 3000: 1,2,3,4,5" },
            { "SELECT id FROM counted ORDER BY id FETCH FIRST ? ROWS ONLY",
              { Value{ SQL_C_SLONG, SQL_INTEGER, std::string(4, '\0'), SQL_NULL_DATA } }, COUNT,
              "22018" + MESSAGE_START +
                  "6) Parameter 1 is the row count of FETCH, which cannot be NULL: bind a whole number from 0 to "
                  "9223372036854775807." },
        };
        // The literals the Execute since in_mark carried, or "".
        const auto literals = [this](std::size_t in_mark) {
            // Finds the text from USING on: "Start: Execute <name> USING 1, 2" gives "USING 1, 2",
            // since at + 1 skips the blank in front. The name differs with each preparation and is
            // left out, so the expected answers can be fixed texts.
            for (const std::string& call : CallsSince(in_mark))
            {
                const std::string::size_type at = call.find(" USING ");
                if ((0 == call.find("Start: Execute ")) && (std::string::npos != at))
                {
                    return call.substr(at + 1);
                }
            }
            return std::string();
        };
        // The prepared pass comes first and leaves its last statement on the handle. The array
        // test below shows that a direct execution may first drop such a statement. Here the
        // direct pass opens with a row that is accepted, so that deletion does not fall into a
        // refused row, whose list of calls has to be empty.
        for (const bool direct : { false, true })
        {
            SCOPED_TRACE(direct ? "executed directly" : "prepared");
            for (const auto& row : rows)
            {
                SCOPED_TRACE(row.m_text);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
                if (!direct)
                {
                    ASSERT_TRUE(SQL_SUCCEEDED(Prepare(row.m_text))) << StmtDiagnostic();
                }
                std::vector<std::string> buffers;
                std::vector<SQLLEN> indicators;
                // The room is reserved because SQLBindParameter keeps the addresses of the
                // elements. Without it the second push_back could move both vectors, and the first
                // parameter would then be read from where it used to be.
                buffers.reserve(row.m_values.size());
                indicators.reserve(row.m_values.size());
                std::string described;
                for (SQLUSMALLINT i = 1; i <= row.m_values.size(); ++i)
                {
                    const Value& value = row.m_values[i - 1];
                    if (!direct)
                    {
                        // Asked before this parameter is bound, so the answer comes from the
                        // statement and not from the binding. Digits and nullable start at -1,
                        // which neither may be afterwards, so an output left unset would show. A
                        // direct execution has no prepared statement to describe, and its text
                        // stays empty.
                        SQLSMALLINT type = 0;
                        SQLULEN size = 0;
                        SQLSMALLINT digits = -1;
                        SQLSMALLINT nullable = -1;
                        EXPECT_EQ(SQL_SUCCESS, SQLDescribeParam(m_stmt, i, &type, &size, &digits, &nullable));
                        described += (described.empty() ? "" : ", ") + std::to_string(type) + " " +
                                     std::to_string(size) + " " + std::to_string(digits) + " " +
                                     std::to_string(nullable);
                    }
                    // The zero bytes behind the value are not part of it: the indicator and the
                    // buffer length passed below both count the value alone. They also give the
                    // NULL row and short values a buffer of some size.
                    buffers.push_back(value.m_bytes + std::string(8, '\0'));
                    indicators.push_back(value.m_indicator);
                    // A DECIMAL is bound with precision 10 and scale 2, which hold "2.00". The
                    // other types pass 0 for both.
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(
                        m_stmt, i, SQL_PARAM_INPUT, value.m_cType, value.m_sqlType,
                        (SQL_DECIMAL == value.m_sqlType) ? 10 : 0, (SQL_DECIMAL == value.m_sqlType) ? 2 : 0,
                        &buffers.back()[0],
                        static_cast<SQLLEN>(value.m_bytes.size()), &indicators.back())))
                        << StmtDiagnostic();
                }
                EXPECT_EQ(direct ? "" : row.m_described, described);
                // Taken after SQLPrepare, so that the creation and the probe of this row do not
                // count as something the execution sent.
                const std::size_t mark = Calls().size();
                const SQLRETURN rc = direct ? ExecDirect(row.m_text) : SQLExecute(m_stmt);
                const std::string sent = literals(mark);
                const std::string answer = Answer(rc);
                if (!SQL_SUCCEEDED(rc))
                {
                    // The driver's own refusal, before anything is sent.
                    EXPECT_EQ(std::vector<std::string>{}, CallsSince(mark));
                }
                // An accepted row is compared as literals and ids in one text, "USING 2: 1,2" for
                // instance. That ties the value sent to the rows it let through. A refused row is
                // compared with the driver's whole record.
                EXPECT_EQ(row.m_answer, SQL_SUCCEEDED(rc) ? sent + ": " + answer : answer);
            }
        }
    }

    // In an array of parameter sets a refused row count marks its own set
    // SQL_PARAM_ERROR and the others SQL_PARAM_UNUSED (every set is judged
    // before any is sent, and none is), with the row count's record naming
    // the set; the status array said SQL_PARAM_UNUSED for the failing set too.
    TEST_F(UnixOdbcStatementTest, ARefusedRowCountInAnArrayIsItsSetsError)
    {
        const SQLRETURN created = ExecDirect("CREATE TABLE counted_sets (id integer)");
        ASSERT_TRUE(SQL_SUCCEEDED(created) || (SQL_NO_DATA == created)) << StmtDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        // An INSERT, because the driver refuses an array of parameter sets on a query before it
        // looks at the values; ParameterArrayOnAQueryIsRefusedWithNoSetProcessed covers that. The
        // marker is the row count of the SELECT inside.
        const std::string text = "INSERT INTO counted_sets SELECT id FROM counted_sets LIMIT ?";
        const SQLULEN SETS = 3;
        // The bad value stands in the second, the third and the first set in turn, so that sets
        // both before and after it are seen to be left unused. "99999999999999999999" has 20
        // digits, one more than the largest BIGINT, 9223372036854775807.
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            std::vector<std::string> m_values;
            // Counted from 1, as SQL_DIAG_ROW_NUMBER counts the sets. The index into the status
            // array further down is therefore one less: set 2 is expected[1].
            SQLLEN m_refusedSet;
            const char* m_state;
            SQLINTEGER m_native;
        } rows[] = {
            { "a fraction", SQL_C_CHAR, SQL_BIGINT, { "1", "2.5", "1" }, 2, "22018", 10127 },
            { "a word", SQL_C_CHAR, SQL_INTEGER, { "1", "1", "two" }, 3, "22018", 10127 },
            { "beyond BIGINT", SQL_C_CHAR, SQL_BIGINT, { "99999999999999999999", "1", "1" }, 1, "22003", 10128 },
        };
        for (const bool direct : { false, true })
        {
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(row.m_name) + (direct ? ", executed directly" : ", prepared"));
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
                if (!direct)
                {
                    ASSERT_TRUE(SQL_SUCCEEDED(Prepare(text))) << StmtDiagnostic();
                }
                // One slot of 32 bytes for each set, cleared first, with its length beside it in
                // lengths. This is ODBC's column-wise layout, in which the driver steps from set
                // to set by the buffer length given to SQLBindParameter, here sizeof(values[0]).
                SQLCHAR values[SETS][32] = {};
                SQLLEN lengths[SETS] = {};
                for (SQLULEN i = 0; i < SETS; ++i)
                {
                    std::copy(row.m_values[i].begin(), row.m_values[i].end(), values[i]);
                    lengths[i] = static_cast<SQLLEN>(row.m_values[i].size());
                }
                // 99 is none of ODBC's parameter status values, so an element the driver did not
                // write would show up in the comparison.
                SQLUSMALLINT statuses[SETS] = { 99, 99, 99 };
                SQLULEN processed = 99;
                // ODBC passes this attribute's number in the pointer argument itself. The
                // attribute stays on the handle through the remaining rows and both passes, until
                // the test sets it back at its end.
                ASSERT_TRUE(SQL_SUCCEEDED(
                    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0)));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, row.m_cType, row.m_sqlType, 0,
                                                           0, values, sizeof(values[0]), lengths)))
                    << StmtDiagnostic();
                const std::size_t mark = Calls().size();
                EXPECT_EQ(SQL_ERROR, direct ? ExecDirect(text) : SQLExecute(m_stmt));
                // Only the statement prepared before a direct execution is
                // dropped.
                for (const std::string& call : CallsSince(mark))
                {
                    // Anything but a deletion, above all a "Start: Execute", would mean that a set
                    // was sent before the bad one was found.
                    EXPECT_EQ(0u, call.find("Delete: ")) << call;
                }
                // Expected is UNUSED for all three sets, then ERROR for the refused one. A set in
                // front of the bad one has to be UNUSED and not SUCCESS, as it did not run either.
                std::vector<SQLUSMALLINT> expected(SETS, SQL_PARAM_UNUSED);
                expected[static_cast<std::size_t>(row.m_refusedSet - 1)] = SQL_PARAM_ERROR;
                EXPECT_EQ(expected, std::vector<SQLUSMALLINT>(statuses, statuses + SETS));
                SQLCHAR state[6] = {};
                SQLINTEGER native = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(
                    SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, 1, state, &native, nullptr, 0, nullptr)));
                EXPECT_EQ(row.m_state, std::string(reinterpret_cast<char*>(state)));
                EXPECT_EQ(row.m_native, native);
                // The record names the set by its number, so an application that sent many can
                // find the value that was refused.
                SQLLEN diagnosedRow = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_ROW_NUMBER, &diagnosedRow, 0, nullptr)));
                EXPECT_EQ(row.m_refusedSet, diagnosedRow);
            }
        }
        // The driver still holds the addresses of statuses and processed, which ended with the
        // loop's last pass. They are taken away, and the set size goes back to one, before
        // anything else uses the handle.
        SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    }

    // A query in parentheses is a query sent as the application wrote it,
    // its first group kept: on both roads its rows come as a result set, the
    // rows standard SQL gives it ((x UNION y) INTERSECT z is not x UNION
    // (y INTERSECT z)), where the whole text in one group ran with no result
    // set and a text without its first group's parentheses was refused
    // (... LIMIT 1 UNION ALL (...)) or read otherwise.
    TEST_F(UnixOdbcStatementTest, AQueryInParenthesesRunsAsWrittenOnBothRoads)
    {
        for (const char* statement :
             { "CREATE TABLE par_t (id integer)", "INSERT INTO par_t VALUES (4), (5), (6)",
               "CREATE TABLE par_x (a integer)", "INSERT INTO par_x VALUES (1)", "CREATE TABLE par_y (a integer)",
               "INSERT INTO par_y VALUES (2)", "CREATE TABLE par_z (a integer)", "INSERT INTO par_z VALUES (2)" })
        {
            const SQLRETURN rc = ExecDirect(statement);
            ASSERT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << statement << ": " << StmtDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        // The last two rows hold the same three tables with different grouping. ({1} UNION {2})
        // INTERSECT {2} leaves 2, while {1} UNION ({2} INTERSECT {2}) gives 1 and 2. Lost or moved
        // parentheses would turn one answer into the other. In the UNION ALL row each side has its
        // own ORDER BY and LIMIT, so it gives the largest id and then the smallest, "6,4".
        const struct
        {
            const char* m_text;
            const char* m_ids;
        } rows[] = {
            { "(SELECT id FROM par_t WHERE id = 5)", "5" },
            { "( (SELECT id FROM par_t WHERE id = 5) )", "5" },
            { "(VALUES 7)", "7" },
            { "(SELECT id FROM par_t ORDER BY id DESC LIMIT 1) UNION ALL (SELECT id FROM par_t ORDER BY id LIMIT 1)",
              "6,4" },
            { "(SELECT id FROM par_t ORDER BY id LIMIT 2) ORDER BY id DESC", "5,4" },
            { "(SELECT id FROM par_t) ORDER BY id OFFSET 1 LIMIT 1", "5" },
            { "(SELECT a FROM par_x UNION SELECT a FROM par_y) INTERSECT SELECT a FROM par_z", "2" },
            { "SELECT a FROM par_x UNION (SELECT a FROM par_y INTERSECT SELECT a FROM par_z) ORDER BY a", "1,2" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            const std::string text = row.m_text;
            std::size_t mark = Calls().size();
            const SQLRETURN prepared = Prepare(text);
            EXPECT_EQ(row.m_ids, Answer(SQL_SUCCEEDED(prepared) ? SQLExecute(m_stmt) : prepared)) << "prepared";
            // The text has to go out character for character, its own parentheses included: once
            // inside the probe's wrapper, and once alone at SQLExecute.
            EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (" + text + ") T LIMIT 0", "Start: " + text }),
                      CallsSince(mark));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            mark = Calls().size();
            EXPECT_EQ(row.m_ids, Answer(ExecDirect(text))) << "executed directly";
            // The direct road sends the text alone, so the probe belongs to preparation.
            EXPECT_EQ(std::vector<std::string>{ "Start: " + text }, CallsSince(mark));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
    }

    // Creation with the marker and the probe with NULL in its place; the
    // deletion when the statement is freed.
    TEST_F(UnixOdbcStatementTest, QueryWithMarkersGetsAServerSideStatementUntilFreed)
    {
        // The pattern matches by the end of the text, since each probe ends in "LIMIT 0" whatever
        // it wraps. The creation of the statement needs no script.
        Script(R"({"regex":"LIMIT 0$","columns":["a"],"rows":[]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        const std::string name = CreatedName();
        // This also catches a missing creation: CreatedName then returns "", in which "stmt" is
        // not found at 0. The exact name is made by the driver, so the expected list below is
        // built from it.
        ASSERT_EQ(0U, name.find("stmt")) << name;
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        // The test frees the handle itself because the deletion is what it looks for. The member
        // is cleared so that nothing uses the freed handle afterwards.
        m_stmt = SQL_NULL_HSTMT;

        EXPECT_EQ((std::vector<std::string>{
                      "Create: " + name + " primary SELECT a FROM t WHERE a = ?",
                      "Start: SELECT * FROM (SELECT a FROM t WHERE a =  NULL ) T LIMIT 0",
                      "Delete: " + name + " primary",
                  }),
                  Calls());
    }

    TEST_F(UnixOdbcStatementTest, PreparingAnotherTextDeletesTheServerSideStatement)
    {
        Script(R"({"scripts":[{"regex":"LIMIT 0$","columns":["a"],"rows":[]}]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ?"))) << StmtDiagnostic();
        const std::string name = CreatedName();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t"))) << StmtDiagnostic();
        const std::vector<std::string> calls = Calls();
        // The next two checks index the list, so a wrong count has to end the test here. The order
        // is Create, the probe with NULL, Delete, and the probe of the new text. That text has no
        // marker, so no second Create follows.
        ASSERT_EQ(4U, calls.size());
        EXPECT_EQ("Delete: " + name + " primary", calls[2]);
        EXPECT_EQ("Start: SELECT * FROM (SELECT a FROM t) T LIMIT 0", calls[3]);
    }

    // SQLPrepare of an EXECUTE sends only the DESCRIBE OUTPUT of the
    // statement it names, which answers the columns and changes nothing: a
    // client that prepares to read a description, then drops the statement,
    // has inserted no row (where SQLPrepare ran the INSERT). A prepared
    // EXECUTE, SHOW or DESCRIBE runs at every SQLExecute, the first
    // included, and answers what is true then (where the first answered the
    // preparation's rows): the count after two more rows, the table created
    // since.
    TEST_F(UnixOdbcStatementTest, AnExecuteShowOrDescribeRunsAtEachExecuteAndNotAtPrepare)
    {
        // A second statement on the same connection, used to change the data while m_stmt stays
        // prepared. Running those changes on m_stmt would replace the text under test.
        SQLHSTMT other = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &other)));
        // Accepts SQL_NO_DATA like the other setups and closes the handle, so that it can be
        // called again at once.
        const auto run = [other](const std::string& in_sql) {
            const SQLRETURN rc = SQLExecDirect(other, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())),
                                               SQL_NTS);
            EXPECT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << Diagnostic(SQL_HANDLE_STMT, other);
            SQLFreeStmt(other, SQL_CLOSE);
        };
        for (const char* statement : { "CREATE TABLE ex_t (id integer, s varchar(10))", "INSERT INTO ex_t VALUES (1, 'a')",
                                       "PREPARE ex_insert FROM INSERT INTO ex_t VALUES (100, 'x')",
                                       "PREPARE ex_count FROM SELECT count(*) AS n, max(s) AS m FROM ex_t" })
        {
            run(statement);
        }
        // "name type size" of each column SQLDescribeCol answers.
        const auto described = [this] {
            SQLSMALLINT count = -1;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count))) << StmtDiagnostic();
            std::string columns;
            for (SQLUSMALLINT i = 1; i <= count; ++i)
            {
                SQLCHAR name[64] = {};
                SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
                SQLULEN size = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLDescribeCol(m_stmt, i, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable)));
                columns += (columns.empty() ? "" : ", ") + std::string(reinterpret_cast<char*>(name)) + " " +
                           std::to_string(type) + " " + std::to_string(size);
            }
            return columns;
        };

        std::size_t mark = Calls().size();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("EXECUTE ex_insert"))) << StmtDiagnostic();
        // An INSERT has no result, so its description is empty. The handle is then freed with no
        // SQLExecute in between, as a client that reads only the description would do.
        EXPECT_EQ("", described());
        EXPECT_EQ(std::vector<std::string>{ "Start: DESCRIBE OUTPUT ex_insert" }, CallsSince(mark));
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT id FROM ex_t"))) << StmtDiagnostic();
        // The table held the id 1 alone before the preparation. Had SQLPrepare run the named
        // INSERT, the answer would be "1,100".
        EXPECT_EQ("1", Answer(SQL_SUCCESS)) << "the prepared INSERT stored nothing";
        SQLFreeStmt(m_stmt, SQL_CLOSE);

        mark = Calls().size();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("EXECUTE ex_count"))) << StmtDiagnostic();
        // count(*) is a BIGINT (-5) of 19 digits, and max(s) keeps the type of its column, VARCHAR
        // (12) of length 10. The same text is expected again after each execution.
        const std::string columns = "n -5 19, m 12 10";
        EXPECT_EQ(columns, described());
        EXPECT_EQ(std::vector<std::string>{ "Start: DESCRIBE OUTPUT ex_count" }, CallsSince(mark));
        // One row was stored before the preparation and two are added after it. An answer kept
        // from the preparation would say 1 where the execution has to say 3.
        run("INSERT INTO ex_t VALUES (2, 'b'), (3, 'c')");
        // Two rounds, because the first execution after a preparation is the one that could be
        // answered from stored rows. Both have to send their own EXECUTE, and the cursor is closed
        // between them so that the next one can start.
        for (int execution = 1; execution <= 2; ++execution)
        {
            SCOPED_TRACE(execution);
            mark = Calls().size();
            EXPECT_EQ("3", Answer(SQLExecute(m_stmt)));
            EXPECT_EQ(std::vector<std::string>{ "Start: EXECUTE ex_count" }, CallsSince(mark));
            EXPECT_EQ(columns, described());
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        // A SHOW runs for its columns, and again at each SQLExecute.
        const std::string show = "SHOW TABLES LIKE 'ex_new*'";
        // No table matches the pattern yet, so a result kept from this preparation would be empty.
        // The table is created next, and the fetch after SQLExecute has to find it, as that one
        // row and no other.
        mark = Calls().size();
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare(show))) << StmtDiagnostic();
        EXPECT_EQ("tab_name 12 255", described());
        run("CREATE TABLE ex_new1 (id integer)");
        SQLCHAR table[64] = {};
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << "the table created since the preparation";
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_CHAR, table, sizeof(table), &length)));
        EXPECT_STREQ("ex_new1", reinterpret_cast<char*>(table));
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        EXPECT_EQ((std::vector<std::string>{ "Start: " + show, "Start: CREATE TABLE ex_new1 (id integer)",
                                             "Start: " + show }),
                  CallsSince(mark));
        SQLFreeHandle(SQL_HANDLE_STMT, other);
    }

    // An EXECUTE that names no statement is described at its SQLExecute; one
    // that names a statement the service does not have fails at SQLPrepare,
    // as its execution would.
    TEST_F(UnixOdbcStatementTest, AnExecuteOfNoStatementIsNoDescription)
    {
        std::size_t mark = Calls().size();
        // Without a name there is nothing a DESCRIBE OUTPUT could ask about, so the preparation
        // succeeds and sends nothing. The error comes with the execution, which passes the text on
        // as it stands.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("EXECUTE"))) << StmtDiagnostic();
        EXPECT_EQ(std::vector<std::string>{}, CallsSince(mark));
        EXPECT_EQ(SQL_ERROR, SQLExecute(m_stmt));
        EXPECT_EQ(std::vector<std::string>{ "Start: EXECUTE" }, CallsSince(mark));
        mark = Calls().size();
        // The description asks for the statement by its name and leaves out the USING part, as the
        // expected request shows.
        EXPECT_EQ(SQL_ERROR, Prepare("EXECUTE ex_nosuch USING 1"));
        const std::string diagnostic = StmtDiagnostic();
        EXPECT_NE(std::string::npos, diagnostic.find("Prepared statement not found: ex_nosuch")) << diagnostic;
        EXPECT_EQ(std::vector<std::string>{ "Start: DESCRIBE OUTPUT ex_nosuch" }, CallsSince(mark));
    }

    // A count whose read fails after the statement ran is unknown, and a
    // warning names the execution: the statement is not told as failed.
    TEST_F(UnixOdbcStatementTest, RowCountIsTheUpdateCountOrUnknownAfterAFailedRead)
    {
        // The scripted count of 7 differs from the one row the text inserts, so the number can
        // only have come from the service's answer.
        Script(R"js({"text":"INSERT INTO t VALUES (1)","updateCount":7})js");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("INSERT INTO t VALUES (1)"))) << StmtDiagnostic();
        SQLLEN count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
        EXPECT_EQ(7, count);
        rapidjson::Document pages = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
        ASSERT_EQ(1U, pages["entries"].Size());
        // One request for results, and it asks for the first page: the count comes with that page
        // and there is no paging through the rest.
        EXPECT_EQ(std::string::npos, std::string(pages["entries"][0]["body"].GetString()).find("NextToken"));

        // A new handle: the count read of this one fails for good.
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
        // With "times" at null the error is not used up by the first request that meets it, so
        // trying again would not help the driver. The fault applies to reading results and leaves
        // the start of the statement alone.
        PostControl(Emulator(), "/faults",
                    R"({"operation":"Vozoro.GetQueryResults","kind":"error","error":"InvalidRequestException",)"
                    R"("status":400,"message":"no count","times":null})");
        ASSERT_EQ(SQL_SUCCESS_WITH_INFO, ExecDirect("INSERT INTO t VALUES (1)"));
        const std::string diagnostic = StmtDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("01000")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("(10141)")) << diagnostic;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
        // -1 is ODBC's value for a row count that is not known. It also shows that the 7 left in
        // the variable by the first half was overwritten.
        EXPECT_EQ(-1, count);
        rapidjson::Document starts = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution");
        // Two starts for two executions: the failed read must not make the driver send the INSERT
        // a second time, which would store the row twice.
        ASSERT_EQ(2U, starts["entries"].Size());
        pages = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
        ASSERT_EQ(2U, pages["entries"].Size());
        rapidjson::Document request;
        // The second request for results is the one that failed, and its body names the execution
        // it asked about. The warning has to hold that same ID, so that a user can look the
        // statement up.
        request.Parse(pages["entries"][1]["body"].GetString());
        const std::string id = request["QueryExecutionId"].GetString();
        EXPECT_NE(std::string::npos, diagnostic.find(id)) << diagnostic << " lacks " << id;
    }

    // The service describes no parameter: a marker of a query is text of the
    // size 0, unknown (a value of any length goes), with a time stamp's 9
    // fraction digits, and describing it sends nothing.
    TEST_F(UnixOdbcStatementTest, ParametersOfAQueryAreDescribedAsTextWithoutARequest)
    {
        Script(R"({"regex":"LIMIT 0$","columns":["a"],"rows":[]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT a FROM t WHERE a = ? AND b = ? AND c = ?"))) << StmtDiagnostic();
        SQLSMALLINT count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumParams(m_stmt, &count)));
        EXPECT_EQ(3, count);
        // Counted after the preparation, which does send requests, so that the final comparison
        // covers the SQLDescribeParam calls alone.
        const std::size_t calls = Calls().size();
        for (SQLUSMALLINT i = 1; i <= 3; ++i)
        {
            SQLSMALLINT type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(m_stmt, i, &type, &size, &digits, &nullable)))
                << StmtDiagnostic();
            EXPECT_EQ(SQL_VARCHAR, type);
            EXPECT_EQ(0U, size);
            EXPECT_EQ(9, digits);
            EXPECT_EQ(SQL_NULLABLE_UNKNOWN, nullable);
        }
        EXPECT_EQ(calls, Calls().size());
    }

    TEST_F(UnixOdbcStatementTest, CatalogFunctionsWithoutRowsAnswerEmpty)
    {
        // With a name given and nothing to list, the call still has to succeed, and without asking
        // the service, hence the empty journal.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrimaryKeys(m_stmt, nullptr, 0, nullptr, 0,
                                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>("t")), SQL_NTS)))
            << StmtDiagnostic();
        EXPECT_TRUE(Calls().empty());
    }

    // The value as SQLWCHAR units, ASCII and surrogate pairs alike.
    std::vector<SQLWCHAR> Wide(const std::u16string& in_text)
    {
        return std::vector<SQLWCHAR>(in_text.begin(), in_text.end());
    }

    // Statements whose values are sent at execution, the way pyodbc sends a
    // long string: SQLExecute, then SQLParamData and SQLPutData in pieces.
    class UnixOdbcDataAtExecutionTest : public UnixOdbcStatementTest
    {
    protected:
        // Binds parameter in_number at execution; its token is in_token.
        void BindAtExecution(SQLUSMALLINT in_number, SQLSMALLINT in_cType, SQLSMALLINT in_sqlType, void* in_token)
        {
            // The indicator marks the parameter as sent later. The driver reads it at SQLExecute,
            // long after this method has returned, so it lives in the fixture and not on the
            // stack. in_token is no buffer with data: it is an address SQLParamData hands back to
            // say which value it wants.
            m_indicators[in_number] = SQL_LEN_DATA_AT_EXEC(0);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, in_number, SQL_PARAM_INPUT, in_cType, in_sqlType, 0,
                                                       0, in_token, 0, &m_indicators[in_number])))
                << StmtDiagnostic();
        }

        // SQLParamData names in_token; the value follows in pieces of at most
        // in_piece bytes (SQL_NULL_DATA for a null pointer).
        void Put(void* in_token, const void* in_data, size_t in_bytes, size_t in_piece)
        {
            SQLPOINTER token = nullptr;
            // Each call to SQLParamData ends the value before it and asks for the next, so calls
            // to Put have to follow the order of the parameters. After the last one the caller
            // calls SQLParamData once more, and that call runs the statement.
            ASSERT_EQ(SQL_NEED_DATA, SQLParamData(m_stmt, &token)) << StmtDiagnostic();
            ASSERT_EQ(in_token, token);
            if (nullptr == in_data)
            {
                // NULL takes a single SQLPutData with the indicator as its length. The method
                // returns here, before the loop, so in_bytes and in_piece do not matter for a
                // NULL.
                ASSERT_EQ(SQL_SUCCESS, SQLPutData(m_stmt, nullptr, SQL_NULL_DATA)) << StmtDiagnostic();
                return;
            }
            const char* bytes = static_cast<const char*>(in_data);
            // The last piece is what remains: 10 bytes in pieces of 4 go as 4, 4 and 2. in_piece
            // has to be above 0 when there is data, as the loop moves on by it. An empty value
            // makes no SQLPutData at all.
            for (size_t done = 0; done < in_bytes; done += in_piece)
            {
                const size_t length = std::min(in_piece, in_bytes - done);
                ASSERT_EQ(SQL_SUCCESS,
                          SQLPutData(m_stmt, const_cast<char*>(bytes + done), static_cast<SQLLEN>(length)))
                    << StmtDiagnostic();
            }
        }

        // Column in_column of the fetched row, read in parts as SQLWCHAR;
        // "<NULL>" as text for NULL.
        std::u16string Cell(SQLUSMALLINT in_column)
        {
            std::u16string text;
            SQLWCHAR part[4096];
            SQLLEN indicator = 0;
            SQLRETURN rc;
            // Repeated SQLGetData calls on one column give the next part each time and SQL_NO_DATA
            // once the value is used up. A part that does not finish the value comes with
            // SQL_SUCCESS_WITH_INFO, which SQL_SUCCEEDED accepts.
            while (SQL_SUCCEEDED(rc = SQLGetData(m_stmt, in_column, SQL_C_WCHAR, part, sizeof(part), &indicator)))
            {
                if (SQL_NULL_DATA == indicator)
                {
                    return u"<NULL>";
                }
                const size_t whole = (SQL_NO_TOTAL == indicator) ? sizeof(part) : static_cast<size_t>(indicator);
                // The indicator gives the bytes left before this call and not those delivered, so
                // it is cut to what fits beside the terminator. With two byte units a part holds
                // at most 4095 of them: 40,000 characters arrive as nine full parts and a last one
                // of 3145.
                const size_t units = std::min(whole, sizeof(part) - sizeof(SQLWCHAR)) / sizeof(SQLWCHAR);
                text.append(part, part + units);
            }
            // Tells the normal end of the value from an error, which would leave the loop in the
            // same way.
            EXPECT_EQ(SQL_NO_DATA, rc) << StmtDiagnostic();
            return text;
        }

        // The text of the last query the service was asked to start.
        std::string LastStart()
        {
            // Takes the last entry whatever it is, with its "Start: " in front, so it has to be
            // read before the handle does anything else that reaches the service.
            const std::vector<std::string> calls = Calls();
            return calls.empty() ? std::string() : calls.back();
        }

        // By parameter number.
        SQLLEN m_indicators[4] = {};
    };

    // The value reaches the service whole and comes back whole, however the
    // pieces cut it: between the bytes of one UTF-8 character or between
    // the two halves of a surrogate pair.
    TEST_F(UnixOdbcDataAtExecutionTest, LongValuesReachTheServiceWhole)
    {
        // The same text in both forms: a quote, a letter of two UTF-8 bytes
        // and one of four (a surrogate pair).
        std::u16string mixed;
        std::string mixedUtf8;
        // Both forms grow in step. One pass adds 13 UTF-16 units and 16 UTF-8 bytes, and the size
        // in units ends the loop: after 7693 passes there are 100,009 units and 123,088 bytes.
        while (mixed.size() < 100000)
        {
            mixed += u"it's caf\u00e9 \U0001F600 ";
            mixedUtf8 += "it's caf\xC3\xA9 \xF0\x9F\x98\x80 ";
        }
        // Piece sizes are in bytes. The cuts move through the repeated text because 4001 is no
        // multiple of 13 or 16. In wide form they shift by 10 units a piece, and the fifth cut
        // falls between the halves of a surrogate pair. In UTF-8 they shift by one byte, so the
        // ninth falls inside the two byte letter and the twelfth to fourteenth inside the four
        // byte one.
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_cType;
            SQLSMALLINT m_sqlType;
            std::u16string m_value;
            std::string m_utf8;
            size_t m_piece;
        } rows[] = {
            { "40,000 characters in one piece", SQL_C_WCHAR, SQL_WLONGVARCHAR, std::u16string(40000, u'x'),
              std::string(40000, 'x'), 80000 },
            { "100,000 characters, pieces of 4,001 units", SQL_C_WCHAR, SQL_WLONGVARCHAR, mixed, mixedUtf8, 8002 },
            { "UTF-8 in pieces of 4,001 bytes", SQL_C_CHAR, SQL_LONGVARCHAR, mixed, mixedUtf8, 4001 },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::string error;
            // CreatedName takes the first creation in the journal, so the journal has to start
            // afresh for each row. Otherwise the later rows would compare with the name made for
            // the first.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ? AS t"))) << StmtDiagnostic();
            char token = 0;
            BindAtExecution(1, row.m_cType, row.m_sqlType, &token);
            ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StmtDiagnostic();
            const std::vector<SQLWCHAR> wide = Wide(row.m_value);
            const std::string& utf8 = row.m_utf8;
            if (SQL_C_WCHAR == row.m_cType)
            {
                Put(&token, wide.data(), wide.size() * sizeof(SQLWCHAR), row.m_piece);
            }
            else
            {
                Put(&token, utf8.data(), utf8.size(), row.m_piece);
            }
            // With the value complete, this call runs the statement. There is no next parameter to
            // name, so no place for a token is given.
            ASSERT_EQ(SQL_SUCCESS, SQLParamData(m_stmt, nullptr)) << StmtDiagnostic();

            std::string quoted = utf8;
            // A quote inside a literal is doubled. The search goes on at at + 2, behind both
            // quotes, as it would otherwise find the new one again and not end: "it's" has its
            // quote at 2, becomes "it''s", and the search resumes at 4.
            for (size_t at = quoted.find('\''); std::string::npos != at; at = quoted.find('\'', at + 2))
            {
                quoted.insert(at, 1, '\'');
            }
            const std::string start = LastStart();
            // Compared up to "CHAR(", which leaves the declared length open and still covers the
            // whole value. The message shows the first 200 characters, as the complete text is
            // over a hundred thousand long.
            EXPECT_EQ(0U, start.find("Start: Execute " + CreatedName() + " USING CAST('" + quoted + "' AS CHAR("))
                << start.substr(0, 200);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
            // A plain comparison, so that a mismatch does not print two long values.
            EXPECT_TRUE(row.m_value == Cell(1));
        }
    }

    // Beyond the service's own limit the service's error comes back from the
    // last SQLParamData; the prepared statement is as it was: it describes
    // its column and runs again.
    TEST_F(UnixOdbcDataAtExecutionTest, BeyondTheServicesLimitItsErrorComesBackAndTheStatementRunsAgain)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ? AS t"))) << StmtDiagnostic();
        char token = 0;
        BindAtExecution(1, SQL_C_CHAR, SQL_LONGVARCHAR, &token);
        // The literal alone is longer than the 262,144 characters the service takes. It goes in
        // pieces of 65,536, four full ones and one of 37,856, each of them accepted: the limit
        // concerns the finished text, so the error can come no sooner than the last SQLParamData.
        const std::string tooLong(300000, 'x');
        ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StmtDiagnostic();
        Put(&token, tooLong.data(), tooLong.size(), 65536);
        ASSERT_EQ(SQL_ERROR, SQLParamData(m_stmt, nullptr));
        const std::string diagnostic = StmtDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY000")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("QueryString must be 1 to 262144 characters long"))
            << diagnostic;
        EXPECT_EQ(std::string::npos, diagnostic.find("Assertion")) << diagnostic;
        // The failed run has ended the exchange of values, so a further piece has no parameter to
        // go to. ODBC's HY010, function sequence error, says so.
        EXPECT_EQ(SQL_ERROR, SQLPutData(m_stmt, const_cast<char*>("x"), 1));
        EXPECT_EQ(0U, StmtDiagnostic().find("HY010")) << "the sequence is over";

        SQLSMALLINT columns = 0;
        // Asked without preparing again, so the columns have to come from the preparation that the
        // failed execution left in place.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns))) << StmtDiagnostic();
        EXPECT_EQ(1, columns);
        SQLCHAR name[8] = {};
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLDescribeCol(m_stmt, 1, name, sizeof(name), nullptr, nullptr, nullptr, nullptr, nullptr)))
            << StmtDiagnostic();
        EXPECT_STREQ("t", reinterpret_cast<char*>(name));
        // The parameter is not bound again: the token and the indicator from the start of the test
        // still stand. The second run shows that a successful one leaves the statement just as
        // usable.
        for (int run = 0; run < 2; ++run)
        {
            SCOPED_TRACE(run);
            ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StmtDiagnostic();
            Put(&token, "again", 5, 5);
            ASSERT_EQ(SQL_SUCCESS, SQLParamData(m_stmt, nullptr)) << StmtDiagnostic();
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
            EXPECT_TRUE(u"again" == Cell(1));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
    }

    // Wide text sent at execution is checked across its pieces: an unpaired
    // surrogate is refused with 22018 naming the parameter and the byte, by
    // the SQLPutData that brings it or, when it ends the value, by the
    // SQLParamData that ends it, and nothing is sent; a pair cut between two
    // pieces goes whole, and the statement runs again after a refusal.
    TEST_F(UnixOdbcDataAtExecutionTest, WideTextWithAnUnpairedSurrogateIsRefusedAcrossItsPieces)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ? AS t"))) << StmtDiagnostic();
        char token = 0;
        BindAtExecution(1, SQL_C_WCHAR, SQL_WLONGVARCHAR, &token);
        // Bytes count from 1, two to a unit, over the whole value. In "abc" and a low surrogate
        // the fourth unit starts at byte 7, which pieces of 6 put into the second call. With
        // pieces of 8 a high surrogate ends the first piece and cannot be judged until "d"
        // follows, so the second call is refused although the fault lies in the first. When it
        // ends the value nothing more can follow, and SQLParamData refuses it.
        const struct
        {
            const char* m_name;
            // The literals are split after the escape because a hexadecimal escape runs on as long
            // as hexadecimal digits follow: written together, the "d" would be read as part of the
            // number.
            std::u16string m_value;
            size_t m_piece;        // bytes
            int m_refusingPiece;   // the SQLPutData that fails, -1 for SQLParamData
            const char* m_refusal; // "" when the value goes
        } rows[] = {
            { "a lone low surrogate in the second piece", u"abc\xDC00" u"d", 6, 1, "from byte 7 on" },
            { "a high surrogate ending the first piece, a letter the second", u"abc\xD83D" u"d", 8, 1,
              "from byte 7 on" },
            { "a high surrogate that ends the value", u"abcd\xD83D", 4, -1, "from byte 9 on" },
            { "a pair cut between pieces", u"ab\U0001F600" u"cd", 6, 0, "" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // One statement stays prepared through all the rows, so a refused row is measured by
            // the number of calls not changing.
            const size_t before = Calls().size();
            ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StmtDiagnostic();
            SQLPOINTER named = nullptr;
            ASSERT_EQ(SQL_NEED_DATA, SQLParamData(m_stmt, &named)) << StmtDiagnostic();
            const std::vector<SQLWCHAR> wide = Wide(row.m_value);
            const char* bytes = reinterpret_cast<const char*>(wide.data());
            const size_t size = wide.size() * sizeof(SQLWCHAR);
            SQLRETURN rc = SQL_SUCCESS;
            int piece = 0;
            // Stops at the first refusal, as the value is then given up. Until that point each
            // piece has to be accepted, which the check inside the loop holds the driver to.
            for (size_t done = 0; (done < size) && (SQL_SUCCESS == rc); done += row.m_piece, ++piece)
            {
                rc = SQLPutData(m_stmt, const_cast<char*>(bytes + done),
                                static_cast<SQLLEN>(std::min(row.m_piece, size - done)));
                // The last row has 0 as its refusing piece but an empty refusal, so success is
                // expected for all its pieces. The row with -1 matches no piece and leaves the
                // refusal to SQLParamData.
                EXPECT_EQ((piece == row.m_refusingPiece) && (0 != *row.m_refusal) ? SQL_ERROR : SQL_SUCCESS, rc);
            }
            // Called only when all the pieces went through. After a refused piece the next row
            // goes straight to SQLExecute, which shows that the handle is ready again.
            if (SQL_SUCCESS == rc)
            {
                rc = SQLParamData(m_stmt, nullptr);
            }
            if (0 == *row.m_refusal)
            {
                ASSERT_EQ(SQL_SUCCESS, rc) << StmtDiagnostic();
                // The length in the CAST counts characters: "ab", one emoji and "cd" make 5, where
                // the value has 6 UTF-16 units and 8 UTF-8 bytes.
                EXPECT_EQ("Start: Execute " + CreatedName() + " USING CAST('ab\xF0\x9F\x98\x80" "cd' AS CHAR(5))",
                          LastStart());
                ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
                EXPECT_TRUE(row.m_value == Cell(1));
                continue;
            }
            EXPECT_EQ(SQL_ERROR, rc);
            const std::string diagnostic = StmtDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("22018")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find("Parameter 1 cannot be converted")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find(std::string("not valid UTF-16LE ") + row.m_refusal))
                << diagnostic;
            EXPECT_EQ(before, Calls().size()) << "nothing sent";
        }
    }

    // Values at execution and a bound value take their own parameters'
    // places; a NULL sent at execution is null.
    TEST_F(UnixOdbcDataAtExecutionTest, EachValueTakesItsParametersPlace)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT ? AS a, ? AS b, ? AS c"))) << StmtDiagnostic();
        char first = 0;
        char third = 0;
        BindAtExecution(1, SQL_C_CHAR, SQL_VARCHAR, &first);
        SQLCHAR middle[] = "middle";
        // SQL_NTS takes the length from the terminator, so the array's size of 7 does not get into
        // the value, which goes as CHAR(6).
        SQLLEN middleLength = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, middle,
                                                   sizeof(middle), &middleLength)));
        BindAtExecution(3, SQL_C_CHAR, SQL_VARCHAR, &third);
        ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StmtDiagnostic();
        // Put asks for the token and sends "fir". The SQLPutData after it has no SQLParamData in
        // between, so "st" is added to the same value. The next SQLParamData has to name the third
        // parameter, as the second one is bound and is not asked for.
        Put(&first, "fir", 3, 3);
        ASSERT_EQ(SQL_SUCCESS, SQLPutData(m_stmt, const_cast<char*>("st"), 2)) << StmtDiagnostic();
        Put(&third, nullptr, 0, 0);
        ASSERT_EQ(SQL_SUCCESS, SQLParamData(m_stmt, nullptr)) << StmtDiagnostic();
        // The three values stand in the order of the markers, whichever way each was supplied.
        // NULL goes as a bare null, without the CAST the texts get.
        EXPECT_EQ("Start: Execute " + CreatedName() + " USING CAST('first' AS CHAR(5)), CAST('middle' AS CHAR(6)), null",
                  LastStart());
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
        EXPECT_TRUE(u"first" == Cell(1));
        EXPECT_TRUE(u"middle" == Cell(2));
        EXPECT_TRUE(u"<NULL>" == Cell(3));
    }

    // A statement text is taken with the length the application gives, in
    // every form: a zero character inside it goes to the service, which
    // refuses the text, and a length short of the terminator ends it there.
    TEST_F(UnixOdbcStatementTest, TextIsTakenWithTheLengthGiven)
    {
        enum class Call
        {
            EXEC_DIRECT,
            EXEC_DIRECT_W,
            PREPARE,
            PREPARE_W
        };
        // The length is given because a string built from the literal alone would end at the zero:
        // 13 characters in front of it, the zero itself and 8 behind it make 22.
        const std::string withZero("SELECT 1 AS a\0, 2 AS b", 22);
        const std::string probe = "SELECT * FROM (" + withZero + ") T LIMIT 0";
        // The first four rows hold the same text and differ in the entry point. The last one
        // passes 13 of 16 characters, so "XYZ" must not be sent even though the terminator comes
        // after it.
        const struct
        {
            const char* m_name;
            Call m_call;
            std::string m_text;
            SQLINTEGER m_length;
            std::string m_sent;
            bool m_refused;
        } rows[] = {
            { "SQLExecDirect", Call::EXEC_DIRECT, withZero, 22, withZero, true },
            { "SQLExecDirectW", Call::EXEC_DIRECT_W, withZero, 22, withZero, true },
            { "SQLPrepare", Call::PREPARE, withZero, 22, probe, true },
            { "SQLPrepareW", Call::PREPARE_W, withZero, 22, probe, true },
            { "SQLExecDirectW, short length", Call::EXEC_DIRECT_W, "SELECT 1 AS aXYZ", 13, "SELECT 1 AS a", false },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLCHAR* const narrow = reinterpret_cast<SQLCHAR*>(const_cast<char*>(row.m_text.data()));
            // The text is ASCII, so each character becomes one unit and the same length serves the
            // narrow calls, which count bytes, and the wide ones, which count SQLWCHARs.
            std::vector<SQLWCHAR> wide(row.m_text.begin(), row.m_text.end());
            SQLRETURN rc = SQL_ERROR;
            switch (row.m_call)
            {
                case Call::EXEC_DIRECT:
                    rc = SQLExecDirect(m_stmt, narrow, row.m_length);
                    break;
                case Call::EXEC_DIRECT_W:
                    rc = SQLExecDirectW(m_stmt, wide.data(), row.m_length);
                    break;
                case Call::PREPARE:
                    rc = SQLPrepare(m_stmt, narrow, row.m_length);
                    break;
                case Call::PREPARE_W:
                    rc = SQLPrepareW(m_stmt, wide.data(), row.m_length);
                    break;
            }
            // The text with the zero has to be in the journal in full although it fails, for it is
            // the service that refuses it. On the SQLPrepare road the probe carries the zero, and
            // so the preparation fails.
            EXPECT_EQ((std::vector<std::string>{ "Start: " + row.m_sent }), Calls());
            if (!row.m_refused)
            {
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StmtDiagnostic();
                continue;
            }
            EXPECT_EQ(SQL_ERROR, rc);
            const std::string diagnostic = StmtDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("42000")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find("the statement holds a NUL character")) << diagnostic;
        }
    }

    // Wide statement text with an unpaired surrogate would reach the service
    // as other characters: it is refused, naming the SQLWCHAR and the
    // encoding, before anything is sent. Surrogate pairs go whole.
    TEST_F(UnixOdbcStatementTest, WideTextWithAnUnpairedSurrogateIsRefusedBeforeAnythingIsSent)
    {
        const std::string grin = "SELECT '\xF0\x9F\x98\x80' AS g";
        // Positions count SQLWCHARs from 1: in "SELECT 'a" nine units stand before the lone
        // surrogate, which makes it the tenth. In the terminated row the zero follows the high
        // surrogate directly, and it must neither be taken for the pair's second half nor hide the
        // fault.
        const struct
        {
            const char* m_name;
            bool m_prepare;
            std::u16string m_text;
            bool m_terminated;     // passed with SQL_NTS, else with its length
            const char* m_refusal; // "" when the text goes
            std::string m_sent;
        } rows[] = {
            { "SQLExecDirectW, a lone high surrogate", false, u"SELECT 'a\xD800" u"b'", false,
              "not valid UTF-16LE from SQLWCHAR 10 on", "" },
            { "SQLPrepareW, a lone low surrogate", true, u"SELECT '\xDC00'", false,
              "not valid UTF-16LE from SQLWCHAR 9 on", "" },
            { "SQLExecDirectW, a high surrogate before the terminator", false, u"SELECT 'x' -- \xD83D", true,
              "not valid UTF-16LE from SQLWCHAR 15 on", "" },
            { "SQLExecDirectW, a pair", false, u"SELECT '\U0001F600' AS g", true, "", grin },
            { "SQLPrepareW, a pair", true, u"SELECT '\U0001F600' AS g", false, "",
              "SELECT * FROM (" + grin + ") T LIMIT 0" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            std::vector<SQLWCHAR> wide = Wide(row.m_text);
            // The length is taken before the zero is appended, so it covers the text alone. The
            // zero is there for the rows that pass SQL_NTS.
            const SQLINTEGER length = row.m_terminated ? SQL_NTS : static_cast<SQLINTEGER>(wide.size());
            wide.push_back(0);
            const SQLRETURN rc = row.m_prepare ? SQLPrepareW(m_stmt, wide.data(), length)
                                               : SQLExecDirectW(m_stmt, wide.data(), length);
            if (row.m_sent.empty())
            {
                EXPECT_EQ(SQL_ERROR, rc);
                const std::string diagnostic = StmtDiagnostic();
                EXPECT_EQ(0U, diagnostic.find("HY000")) << diagnostic;
                EXPECT_NE(std::string::npos, diagnostic.find(row.m_refusal)) << diagnostic;
                EXPECT_TRUE(Calls().empty()) << testing::PrintToString(Calls());
                continue;
            }
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StmtDiagnostic();
            EXPECT_EQ((std::vector<std::string>{ "Start: " + row.m_sent }), Calls());
        }
    }

    // Every request the emulator received: its operation, then each text of
    // its body as "name=value", nested objects' too.
    std::vector<std::string> Requests(const VireoTest::VozoroEmulator& in_emulator)
    {
        std::vector<std::string> requests;
        // Reads the raw journal, so that requests of whatever operation are seen, those to Glue
        // among them.
        const std::string text = in_emulator.Control("GET", "/journal").body;
        rapidjson::Document all;
        all.Parse(text.data(), text.size());
        if (all.HasParseError() || !all.IsObject() || !all.HasMember("entries"))
        {
            // An empty list is what the caller takes as proof that nothing was sent. A journal
            // that cannot be read would look the same, so it is recorded as a failure before the
            // empty list goes back.
            ADD_FAILURE() << "no journal: " << text;
            return requests;
        }
        for (const auto& entry : all["entries"].GetArray())
        {
            std::string request = entry["operation"].GetString();
            rapidjson::Document body;
            body.Parse(entry["body"].GetString(), entry["body"].GetStringLength());
            // A std::function because it calls itself for nested objects, which a plain lambda
            // cannot do by name. Numbers, booleans and arrays are passed over. The members keep
            // the order of the body, and an expected text such as "Glue.GetTable
            // DatabaseName=default Name=..." depends on that order.
            const std::function<void(const rapidjson::Value&)> add = [&](const rapidjson::Value& in_object) {
                for (const auto& member : in_object.GetObject())
                {
                    if (member.value.IsString())
                    {
                        request += " " + VozoroTestHelpers::JsonText(member.name) + "=" +
                                   VozoroTestHelpers::JsonText(member.value);
                    }
                    else if (member.value.IsObject())
                    {
                        add(member.value);
                    }
                }
            };
            // A body that is no JSON object still counts as a request, listed with its operation
            // alone.
            if (!body.HasParseError() && body.IsObject())
            {
                add(body);
            }
            requests.push_back(request);
        }
        return requests;
    }

    // Text the application gives in its narrow encoding (UTF-8 here) or as
    // wide text reaches the service as given, or not at all: bytes that are
    // no UTF-8 character, or an unpaired surrogate, in a statement, a
    // catalog function's name, the current catalog or a connection string,
    // where a replacement character used to go in their place, are refused
    // with HY000 before anything is sent. Valid text goes whole.
    TEST_F(UnixOdbcStatementTest, TextNotInItsEncodingIsRefusedBeforeAnythingIsSent)
    {
        // A second connection for the rows that connect. The fixture's own has to stay connected
        // for the others.
        SQLHDBC other = SQL_NULL_HDBC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &other)));
        // The pointer leads into the caller's string. Given a temporary, it is valid until the
        // ODBC call it is written in has returned, which is as long as it is needed here.
        const auto narrow = [](const std::string& in_text) {
            return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str()));
        };
        // The driver's connection string with another password, tested at
        // connection, so that a password that went would be seen.
        const std::string secret = std::string("PWD=") + VireoTest::EmulatorSecret + ";";
        std::string connection = ConnectionText(ConnectionKeys());
        const std::string untested = "ConnectionTest=0;";
        ASSERT_NE(std::string::npos, connection.find(untested));
        // With the test switched on, connecting sends a request. A password that got past the
        // check would therefore appear in the journal, where without the test its absence would
        // prove nothing.
        connection.replace(connection.find(untested), untested.size(), "ConnectionTest=1;");
        const std::size_t at = connection.find(secret);
        ASSERT_NE(std::string::npos, at);
        const std::string badSecret = std::string(connection).replace(at, secret.size(), "PWD=exa\xFFmple;");
        std::u16string wideConnection(connection.begin(), connection.end());
        // The same offset serves both forms, as the wide string is copied from the narrow one
        // character by character. It starts from the good connection string and gets its own bad
        // unit.
        wideConnection.replace(at, secret.size(), u"PWD=exa\xDC00mple;");
        std::vector<SQLWCHAR> wideSecret = Wide(wideConnection);
        // The row passes SQL_NTS, so the zero has to be there.
        wideSecret.push_back(0);
        const std::vector<SQLWCHAR> catalog = Wide(u"AwsDataCatalog");
        const std::vector<SQLWCHAR> database = Wide(u"default");
        const auto columnsW = [&](const std::u16string& in_table) {
            const std::vector<SQLWCHAR> table = Wide(in_table);
            return SQLColumnsW(m_stmt, const_cast<SQLWCHAR*>(catalog.data()), static_cast<SQLSMALLINT>(catalog.size()),
                               const_cast<SQLWCHAR*>(database.data()), static_cast<SQLSMALLINT>(database.size()),
                               const_cast<SQLWCHAR*>(table.data()), static_cast<SQLSMALLINT>(table.size()), nullptr,
                               0);
        };
        // A statement made after the current catalog changed carries it.
        const auto queryInCatalog = [&](const std::u16string& in_catalog) {
            const std::vector<SQLWCHAR> name = Wide(in_catalog);
            // This attribute's length is in bytes even for the wide function, unlike the lengths
            // of SQLColumnsW above, which count characters.
            const SQLRETURN rc = SQLSetConnectAttrW(m_dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<SQLWCHAR*>(name.data()),
                                                    static_cast<SQLINTEGER>(name.size() * sizeof(SQLWCHAR)));
            if (SQL_SUCCEEDED(rc))
            {
                SQLHSTMT statement = SQL_NULL_HSTMT;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement)));
                // Setting the catalog need not reach the service, so a statement is run to carry
                // it there. Its own result is not looked at, as the request is what counts. The
                // usual catalog is put back afterwards, for the rows that follow use the same
                // connection.
                SQLExecDirect(statement, const_cast<SQLCHAR*>(reinterpret_cast<const SQLCHAR*>("SELECT 1")), SQL_NTS);
                SQLFreeHandle(SQL_HANDLE_STMT, statement);
                const std::vector<SQLWCHAR> back = Wide(u"AwsDataCatalog");
                EXPECT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttrW(m_dbc, SQL_ATTR_CURRENT_CATALOG,
                                                             const_cast<SQLWCHAR*>(back.data()),
                                                             static_cast<SQLINTEGER>(back.size() * sizeof(SQLWCHAR)))));
            }
            return rc;
        };
        SQLCHAR native[64] = {};
        SQLINTEGER nativeLength = 0;
        // The table stores the handles as they are now, and the calls run later, inside the loop.
        // Between the two m_stmt, m_dbc and other must not be allocated anew, or the diagnostics
        // would be asked of an old handle.
        const struct
        {
            const char* m_name;
            std::function<SQLRETURN()> m_call;
            SQLSMALLINT m_handleType; // of the diagnostic
            SQLHANDLE m_handle;
            std::string m_sent; // part of a request that goes; "" when refused
        } rows[] = {
            { "SQLExecDirect, a byte no UTF-8 character starts with",
              [&] { return ExecDirect("SELECT 'a\xFF" "b'"); }, SQL_HANDLE_STMT, m_stmt, "" },
            { "SQLPrepare, a character cut short", [&] { return Prepare("SELECT 'a\xC3'"); }, SQL_HANDLE_STMT,
              m_stmt, "" },
            { "SQLExecDirect, UTF-8 text", [&] { return ExecDirect("SELECT 'caf\xC3\xA9'"); }, SQL_HANDLE_STMT,
              m_stmt, "Vozoro.StartQueryExecution QueryString=SELECT 'caf\xC3\xA9'" },
            { "SQLColumns, a byte no UTF-8 character starts with in the table name",
              [&] {
                  return SQLColumns(m_stmt, narrow("AwsDataCatalog"), SQL_NTS, narrow("default"), SQL_NTS,
                                    narrow("ord\xFF" "ers"), SQL_NTS, nullptr, 0);
              },
              SQL_HANDLE_STMT, m_stmt, "" },
            { "SQLColumns, UTF-8 text in the table name",
              [&] {
                  return SQLColumns(m_stmt, narrow("AwsDataCatalog"), SQL_NTS, narrow("default"), SQL_NTS,
                                    narrow("caf\xC3\xA9"), SQL_NTS, nullptr, 0);
              },
              SQL_HANDLE_STMT, m_stmt, "Glue.GetTable DatabaseName=default Name=caf\xC3\xA9" },
            { "SQLColumnsW, a lone surrogate in the table name", [&] { return columnsW(u"ord\xDC00" u"ers"); },
              SQL_HANDLE_STMT, m_stmt, "" },
            { "SQLColumnsW, a pair in the table name", [&] { return columnsW(u"t\U0001F600"); }, SQL_HANDLE_STMT,
              m_stmt, "Glue.GetTable DatabaseName=default Name=t\xF0\x9F\x98\x80" },
            { "SQLTablesW, a lone surrogate in the schema name",
              [&] {
                  const std::vector<SQLWCHAR> schema = Wide(u"sample\xD800");
                  return SQLTablesW(m_stmt, nullptr, 0, const_cast<SQLWCHAR*>(schema.data()),
                                    static_cast<SQLSMALLINT>(schema.size()), nullptr, 0, nullptr, 0);
              },
              SQL_HANDLE_STMT, m_stmt, "" },
            { "SQLSetConnectAttrW, a lone surrogate in the current catalog",
              [&] { return queryInCatalog(u"Aws\xDC00" u"Cat"); }, SQL_HANDLE_DBC, m_dbc, "" },
            { "SQLSetConnectAttrW, a current catalog of UTF-16 text", [&] { return queryInCatalog(u"Cat\u00E9"); },
              SQL_HANDLE_DBC, m_dbc, "Catalog=Cat\xC3\xA9" },
            { "SQLSetConnectAttr, a byte no UTF-8 character starts with in the current catalog",
              [&] { return SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, narrow("Aws\xFF"), SQL_NTS); },
              SQL_HANDLE_DBC, m_dbc, "" },
            { "SQLNativeSql, a byte no UTF-8 character starts with",
              [&] {
                  return SQLNativeSql(m_dbc, narrow("SELECT '\xFF'"), SQL_NTS, native, sizeof(native), &nativeLength);
              },
              SQL_HANDLE_DBC, m_dbc, "" },
            { "SQLSetCursorName, a byte no UTF-8 character starts with",
              [&] { return SQLSetCursorName(m_stmt, narrow("c\xFF"), SQL_NTS); }, SQL_HANDLE_STMT, m_stmt, "" },
            { "SQLDriverConnect, a byte no UTF-8 character starts with in the password",
              [&] {
                  return SQLDriverConnect(other, nullptr, narrow(badSecret), SQL_NTS, nullptr, 0, nullptr,
                                          SQL_DRIVER_NOPROMPT);
              },
              SQL_HANDLE_DBC, other, "" },
            { "SQLDriverConnectW, a lone surrogate in the password",
              [&] {
                  return SQLDriverConnectW(other, nullptr, wideSecret.data(), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
              },
              SQL_HANDLE_DBC, other, "" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            // Brings the second connection back to unconnected, so that no SQLDriverConnect row
            // depends on how the one before it ended. If it is not connected the call merely
            // fails, and its result is ignored.
            SQLDisconnect(other);
            const SQLRETURN rc = row.m_call();
            const std::vector<std::string> requests = Requests(Emulator());
            if (row.m_sent.empty())
            {
                EXPECT_EQ(SQL_ERROR, rc);
                const std::string diagnostic = Diagnostic(row.m_handleType, row.m_handle);
                // The same record is expected from every entry point, at the very start of the
                // diagnostics, so one check serves statements, names, the catalog and connection
                // strings.
                EXPECT_EQ(0U, diagnostic.find("HY000: [Vireo][ODBC] (273) The input string cannot be converted"))
                    << diagnostic;
                EXPECT_TRUE(requests.empty()) << testing::PrintToString(requests);
                continue;
            }
            // Other requests may come with the one looked for, so it is enough that one of them
            // holds the text. The return code is not checked for text that goes: whether the
            // service knows the table or the catalog does not matter here.
            const bool isSent = std::any_of(requests.begin(), requests.end(), [&](const std::string& in_request) {
                return std::string::npos != in_request.find(row.m_sent);
            });
            EXPECT_TRUE(isSent) << testing::PrintToString(requests);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, other);
    }

    // An array of five parameter sets on a query: the driver refuses it
    // before anything runs, in its own words, and the application's counters
    // say that no set was processed. One set then runs.
    TEST_F(UnixOdbcStatementTest, ParameterArrayOnAQueryIsRefusedWithNoSetProcessed)
    {
        // Two answers: the probe with no rows, and an Execute of whatever name with one row. The
        // second is used only after the array has been refused.
        Script(R"({"scripts":[{"regex":"LIMIT 0$","columns":["id"],"rows":[]},)"
               R"({"regex":"^Execute ","columns":[{"name":"id","type":"integer"}],"rows":[["2"]]}]})");
        constexpr SQLULEN SETS = 5;
        SQLINTEGER ids[SETS] = { 1, 2, 3, 4, 5 };
        SQLLEN indicators[SETS] = {};
        // The counter and the statuses start at 99, so the zero and the UNUSED found later must
        // have been written by the driver.
        SQLULEN processed = 99;
        SQLUSMALLINT statuses[SETS] = { 99, 99, 99, 99, 99 };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SETS), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, indicators)));
        ASSERT_EQ(SQL_ERROR, ExecDirect("SELECT id FROM t WHERE id = ?"));
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[512] = {};
        SQLSMALLINT length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, 1, state, &native, message, sizeof(message), &length)));
        const std::string text(reinterpret_cast<char*>(message));
        EXPECT_STREQ("HY000", reinterpret_cast<char*>(state));
        EXPECT_EQ(10114, native);
        EXPECT_NE(std::string::npos, text.find("does not support batch execution of queries")) << text;
        // The refusal has to read as the driver's own and must not put the blame on the service,
        // which was not asked to run the query.
        EXPECT_EQ(std::string::npos, text.find("service")) << text;
        EXPECT_EQ(0U, processed);
        for (SQLUSMALLINT status : statuses)
        {
            EXPECT_EQ(SQL_PARAM_UNUSED, status);
        }
        // Preparing the statement may leave other entries, so the check is narrowed to what would
        // run it with values.
        for (const std::string& call : Calls())
        {
            EXPECT_NE(0U, call.find("Start: Execute")) << call;
        }

        // Only the number of sets changes. The binding, the counter and the status array still
        // stand, so the same call now takes ids[0] and reports on its one set.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT id FROM t WHERE id = ?"))) << StmtDiagnostic();
        EXPECT_EQ(1U, processed);
        EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[0]);
        SQLINTEGER id = 0;
        SQLLEN indicator = 0;
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &id, 0, &indicator)));
        // The 2 comes from the scripted row and not from the bound value, which is 1.
        EXPECT_EQ(2, id);
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    // Every type the service reports, as SQLDescribeCol and SQLColAttribute
    // describe it, against ODBC's tables of column size, decimal digits,
    // display size and octet length; each value then fits, as text, into a
    // buffer of its display size. Where the driver departs from the tables by
    // design the row says so.
    TEST_F(UnixOdbcStatementTest, EveryServiceTypeIsDescribedAsOdbcSizesIt)
    {
        // The display size leaves room for sign and point: bigint has 19 digits and 20 places,
        // decimal(10,2) has 10 digits and 12 places. decimal(4,4) has 6 places where the service's
        // "-0.1234" takes 7, so the text read back has to be shorter than the service's. varbinary
        // shows each byte as two digits, hence 65534 for 32767. Character columns count four bytes
        // to a character, so varchar(20) has 80.
        const struct
        {
            const char* m_type;
            const char* m_value;
            SQLSMALLINT m_sqlType;
            SQLULEN m_columnSize;
            SQLSMALLINT m_digits;
            SQLLEN m_displaySize;
            SQLLEN m_octetLength;
        } rows[] = {
            { "boolean", "true", SQL_BIT, 1, 0, 1, 1 },
            { "tinyint", "-128", SQL_TINYINT, 3, 0, 4, 1 },
            { "smallint", "-32768", SQL_SMALLINT, 5, 0, 6, 2 },
            { "integer", "-2147483648", SQL_INTEGER, 10, 0, 11, 4 },
            // The octet length of the text form, not the 8 of the tables.
            { "bigint", "-9223372036854775808", SQL_BIGINT, 19, 0, 20, 20 },
            // Approximate numerics are sized by their binary precision.
            { "real", "1.5", SQL_REAL, 24, 0, 14, 4 },
            { "double", "-0.25", SQL_DOUBLE, 53, 0, 24, 8 },
            { "decimal(10,2)", "-12345678.90", SQL_DECIMAL, 10, 2, 12, 12 },
            { "decimal(38,0)", "-12345678901234567890123456789012345678", SQL_DECIMAL, 38, 0, 40, 40 },
            { "decimal(4,4)", "-0.1234", SQL_DECIMAL, 4, 4, 6, 6 },
            { "date", "2024-02-29", SQL_TYPE_DATE, 10, 0, 10, 6 },
            { "timestamp", "2024-02-29 23:59:59.999", SQL_TYPE_TIMESTAMP, 23, 3, 23, 16 },
            // Character octet lengths allow four bytes per character.
            { "varchar(20)", "twenty characters ok", SQL_VARCHAR, 20, 0, 20, 80 },
            { "char(5)", "abcde", SQL_CHAR, 5, 0, 5, 20 },
            // No ODBC type: text of "HH:MM:SS.fff".
            { "time", "12:34:56.789", SQL_VARCHAR, 12, 0, 12, 48 },
            { "varbinary", "de ad", SQL_VARBINARY, 32767, 0, 65534, 32767 },
        };
        std::string columns;
        std::string values;
        for (const auto& row : rows)
        {
            // Worked out once, before columns grows, and used for both lists, so that types and
            // values stay paired. The result is a single row with one column for each type.
            const std::string separator = columns.empty() ? "" : ",";
            columns += separator + R"({"name":"c","type":")" + row.m_type + R"("})";
            values += separator + "\"" + row.m_value + "\"";
        }
        Script(R"({"text":"select typed from t","columns":[)" + columns + R"(],"rows":[[)" + values + "]]}");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select typed from t"))) << StmtDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StmtDiagnostic();
        SQLUSMALLINT column = 0;
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_type);
            ++column;
            SQLSMALLINT sqlType = 0, digits = -1, nullable = 0;
            SQLULEN columnSize = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLDescribeCol(m_stmt, column, nullptr, 0, nullptr, &sqlType, &columnSize, &digits, &nullable)))
                << StmtDiagnostic();
            EXPECT_EQ(row.m_sqlType, sqlType);
            EXPECT_EQ(row.m_columnSize, columnSize);
            EXPECT_EQ(row.m_digits, digits);
            SQLLEN displaySize = 0, octetLength = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLColAttribute(m_stmt, column, SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &displaySize)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLColAttribute(m_stmt, column, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octetLength)));
            EXPECT_EQ(row.m_displaySize, displaySize);
            EXPECT_EQ(row.m_octetLength, octetLength);
            // One place more than the display size, for the terminator. SQL_SUCCESS is demanded
            // and not just SQL_SUCCEEDED, because a text that was cut would come with
            // SQL_SUCCESS_WITH_INFO.
            std::vector<SQLCHAR> text(static_cast<std::size_t>(displaySize) + 1);
            SQLLEN length = 0;
            EXPECT_EQ(SQL_SUCCESS,
                      SQLGetData(m_stmt, column, SQL_C_CHAR, text.data(), static_cast<SQLLEN>(text.size()), &length))
                << StmtDiagnostic();
            EXPECT_LE(length, displaySize);
        }
    }

    // A prepared query on one road of its results.
    class UnixOdbcPreparedDescriptionTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                            public testing::WithParamInterface<VozoroTestHelpers::Road>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            // Unlike the fixture above, which fixes its own keys for fetching results, this one
            // takes them from the road the test is run with.
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   ";MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" +
                   VozoroTestHelpers::RoadKeys(GetParam());
        }

        // What SQLNumResultCols, SQLDescribeCol and SQLColAttribute answer,
        // as one line: the count, each column, and the column past the last.
        std::string Description()
        {
            // Failures are written into the text and not asserted, so that comparing two
            // descriptions also compares how each call failed.
            SQLSMALLINT count = -1;
            std::string text = SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count))
                                   ? std::to_string(count) + " columns"
                                   : Diagnostic(SQL_HANDLE_STMT, m_stmt);
            SQLLEN described = -1;
            // SQL_DESC_COUNT belongs to the whole result, so the column number given has no
            // effect.
            text += SQL_SUCCEEDED(SQLColAttribute(m_stmt, 1, SQL_DESC_COUNT, nullptr, 0, nullptr, &described))
                        ? ", count " + std::to_string(described)
                        : ", " + Diagnostic(SQL_HANDLE_STMT, m_stmt);
            // The tests have two columns, and the third is asked for on purpose: past the end the
            // answer has to be an error, here the state 07009, before an execution and after it
            // alike.
            for (SQLUSMALLINT column = 1; column <= 3; ++column)
            {
                SQLCHAR name[32] = {};
                SQLSMALLINT type = 0, digits = 0, nullable = 0;
                SQLULEN size = 0;
                if (!SQL_SUCCEEDED(
                        SQLDescribeCol(m_stmt, column, name, sizeof(name), nullptr, &type, &size, &digits, &nullable)))
                {
                    text += "; " + Diagnostic(SQL_HANDLE_STMT, m_stmt).substr(0, 5);
                    continue;
                }
                SQLCHAR label[32] = {};
                SQLLEN octets = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLColAttribute(m_stmt, column, SQL_DESC_LABEL, label, sizeof(label), nullptr, nullptr)));
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLColAttribute(m_stmt, column, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octets)));
                text += "; " + std::string(reinterpret_cast<char*>(name)) + " " + std::to_string(type) + " " +
                        std::to_string(size) + " " + std::to_string(digits) + " " + std::to_string(nullable) + " " +
                        reinterpret_cast<char*>(label) + " " + std::to_string(octets);
            }
            return text;
        }
    };

    // Once its results are done with, however they end (SQLMoreResults past
    // the last, SQLFreeStmt with SQL_CLOSE, SQLCloseCursor), a prepared query
    // describes its columns as it did before its first execution, and runs
    // again.
    TEST_P(UnixOdbcPreparedDescriptionTest, AClosedPreparedQueryIsDescribedAsBeforeItsFirstExecution)
    {
        const std::string columns = R"js("columns":[{"name":"id","type":"integer"},{"name":"label","type":"varchar(20)"}])js";
        // The two scripts are posted one after the other and both stay in force: the first answers
        // the probe, the second the executions.
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$",)" + columns + R"(,"rows":[]})");
        PostControl(Emulator(), "/script",
                    R"({"regex":"^Execute ",)" + columns + R"(,"rows":[["1","row-1"],["2","row-2"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("SELECT id, label FROM numbers WHERE id <= ? ORDER BY id")))
            << StatementDiagnostic();
        // Bound once by address for all the executions below. The missing indicator means a value
        // that is not NULL.
        SQLINTEGER bound = 2;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &bound, 0, nullptr)));
        const std::string before = Description();
        // Each column reads name, type, size, digits, nullable, label, octet length. So id is 4
        // (SQL_INTEGER) of 10 digits and 4 bytes, label is 12 (SQL_VARCHAR) of 20 characters and
        // 80 bytes, and 07009 answers the third column. This is also checked as a fixed text,
        // since before and after could otherwise agree on an error.
        ASSERT_EQ("2 columns, count 2; id 4 10 0 1 id 4; label 12 20 0 1 label 80; 07009", before);

        // SQLMoreResults answers SQL_NO_DATA because no further result exists, and by that it
        // closes this one. The other two close it outright and return SQL_SUCCESS, so the expected
        // code is kept with each way.
        const struct
        {
            const char* m_name;
            SQLRETURN (*m_close)(SQLHSTMT);
            SQLRETURN m_answer;
        } closings[] = {
            { "SQLMoreResults", [](SQLHSTMT in_stmt) { return SQLMoreResults(in_stmt); }, SQL_NO_DATA },
            { "SQLFreeStmt(SQL_CLOSE)", [](SQLHSTMT in_stmt) { return SQLFreeStmt(in_stmt, SQL_CLOSE); },
              SQL_SUCCESS },
            { "SQLCloseCursor", [](SQLHSTMT in_stmt) { return SQLCloseCursor(in_stmt); }, SQL_SUCCESS },
        };
        for (const auto& closing : closings)
        {
            SCOPED_TRACE(closing.m_name);
            ASSERT_EQ(SQL_SUCCESS, SQLExecute(m_stmt)) << StatementDiagnostic();
            // One of the two rows is fetched, so the result is closed while rows are still waiting
            // and not after it has run out.
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            ASSERT_EQ(closing.m_answer, closing.m_close(m_stmt)) << StatementDiagnostic();
            EXPECT_EQ(before, Description());
        }
        // After all three ways of closing, the statement has to run again and bring both rows from
        // the start.
        ASSERT_EQ(SQL_SUCCESS, SQLExecute(m_stmt)) << StatementDiagnostic();
        std::vector<std::string> labels;
        while (SQL_SUCCESS == SQLFetch(m_stmt))
        {
            SQLCHAR label[32] = {};
            SQLLEN length = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 2, SQL_C_CHAR, label, sizeof(label), &length)));
            labels.push_back(reinterpret_cast<char*>(label));
        }
        EXPECT_EQ((std::vector<std::string>{ "row-1", "row-2" }), labels);
    }

    // Sixteen connections made one after another prepare five statements
    // each at the same moment, twice: every server-side statement has a name
    // of its own even where the service folds case (it compares names
    // without regard to it), and each execution answers with its own
    // statement's row.
    TEST_F(UnixOdbcStatementTest, ConnectionsMadeTogetherNeverShareAStatementName)
    {
        constexpr int CONNECTIONS = 16;
        constexpr int STATEMENTS = 5;
        constexpr int ROUNDS = 2;
        // On a connection's own thread: five statements prepared together,
        // each executed with a value and its row read back. The first
        // failure, "" for none.
        const auto prepareFive = [](SQLHDBC in_dbc, int in_connection, int in_round) -> std::string {
            SQLHSTMT statements[STATEMENTS] = {};
            std::string failure;
            const auto fail = [&](const std::string& in_what, SQLHSTMT in_stmt) {
                if (failure.empty())
                {
                    failure = in_what + ": " + Diagnostic(SQL_HANDLE_STMT, in_stmt);
                }
            };
            // All five are prepared before the first is executed, so that their names exist at the
            // service side by side. Preparing and executing them in turn would put fewer names at
            // risk of meeting.
            for (int k = 0; k < STATEMENTS; ++k)
            {
                // The tag is written into the statement and comes back as its second column:
                // "c3s2" for connection 3, statement 2. If two statements shared a name, one of
                // them would answer with the other's tag.
                const std::string tag = "c" + std::to_string(in_connection) + "s" + std::to_string(k);
                const std::string sql = "SELECT ?, '" + tag + "'";
                if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, in_dbc, &statements[k])) ||
                    !SQL_SUCCEEDED(SQLPrepare(
                        statements[k], reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS)))
                {
                    fail("prepare " + tag, statements[k]);
                }
            }
            for (int k = 0; (k < STATEMENTS) && failure.empty(); ++k)
            {
                const std::string tag = "c" + std::to_string(in_connection) + "s" + std::to_string(k);
                // The bound value also holds the round, as in "r1c3s2", so a row left from the
                // round before would be noticed.
                std::string value = "r" + std::to_string(in_round) + tag;
                SQLLEN length = static_cast<SQLLEN>(value.size());
                char first[32] = {};
                char second[32] = {};
                SQLLEN firstLength = 0;
                SQLLEN secondLength = 0;
                if (!SQL_SUCCEEDED(SQLBindParameter(statements[k], 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                                    &value[0], length, &length)) ||
                    !SQL_SUCCEEDED(SQLExecute(statements[k])) || !SQL_SUCCEEDED(SQLFetch(statements[k])) ||
                    !SQL_SUCCEEDED(SQLGetData(statements[k], 1, SQL_C_CHAR, first, sizeof(first), &firstLength)) ||
                    !SQL_SUCCEEDED(SQLGetData(statements[k], 2, SQL_C_CHAR, second, sizeof(second), &secondLength)))
                {
                    fail("execute " + tag, statements[k]);
                }
                else if ((value != first) || (tag != second))
                {
                    failure = tag + " answered " + first + ", " + second;
                }
            }
            // Runs after a failure too. Handles that were not allocated are still null, as the
            // array starts out cleared, and freeing those does nothing. The next round allocates
            // and prepares anew, so it needs names of its own.
            for (SQLHSTMT statement : statements)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, statement);
            }
            return failure;
        };
        // Released on every way out of the test.
        struct Connections
        {
            // The handles start as null, so the destructor can also run when a failed assertion
            // leaves some of them unallocated or unconnected.
            std::vector<SQLHDBC> m_handles = std::vector<SQLHDBC>(CONNECTIONS, SQL_NULL_HDBC);

            ~Connections()
            {
                for (SQLHDBC dbc : m_handles)
                {
                    SQLDisconnect(dbc);
                    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
                }
            }
        } connections;
        const std::string text = ConnectionText(ConnectionKeys());
        // The loop goes by reference, so each handle is stored in the struct as soon as it exists
        // and is released even if connecting it fails. The connections are made in turn, and what
        // happens together is the preparing.
        for (SQLHDBC& dbc : connections.m_handles)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &dbc)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << Diagnostic(SQL_HANDLE_DBC, dbc);
        }
        for (int round = 0; round < ROUNDS; ++round)
        {
            // A gate: the threads wait on the shared future and set_value releases them all at
            // once. Without it the first could be done before the last had started, and names made
            // at the same moment would not be put to the test. The future is shared because many
            // threads wait on it.
            std::promise<void> go;
            std::shared_future<void> start = go.get_future().share();
            // One place for each thread, sized beforehand, so the threads write without a lock.
            // They are read after the join.
            std::vector<std::string> failures(CONNECTIONS);
            std::vector<std::thread> threads;
            for (int c = 0; c < CONNECTIONS; ++c)
            {
                // c is copied, since the loop changes it while the threads start. The rest is held
                // by reference, which the join inside the same round allows. Each connection is
                // used by one thread.
                threads.emplace_back([&, c] {
                    start.wait();
                    failures[c] = prepareFive(connections.m_handles[c], c, round);
                });
            }
            go.set_value();
            for (std::thread& thread : threads)
            {
                thread.join();
            }
            for (int c = 0; c < CONNECTIONS; ++c)
            {
                EXPECT_EQ("", failures[c]) << "connection " << c << ", round " << round;
            }
        }

        std::set<std::string> folded;
        size_t created = 0;
        // The journal is not emptied between the rounds, so names are compared across both: 16
        // connections with 5 statements in 2 rounds have to give 160 creations.
        for (const std::string& call : Calls())
        {
            if (0 != call.find("Create: "))
            {
                continue;
            }
            ++created;
            std::string name = call.substr(8, call.find(' ', 8) - 8);
            // Names must be made of digits and lower-case letters. Two names that differ only in
            // case would be one to the service.
            EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz")) << name;
            // The character goes through unsigned char because std::tolower is not defined for
            // negative values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char in_c) { return static_cast<char>(std::tolower(in_c)); });
            folded.insert(name);
        }
        EXPECT_EQ(static_cast<size_t>(CONNECTIONS * STATEMENTS * ROUNDS), created);
        // A set keeps equal names once, so a size equal to the number of creations means that no
        // two names were the same, even with case ignored.
        EXPECT_EQ(created, folded.size());
    }

    // Each test of the suite runs once for paged and once for streamed results, and RoadName puts
    // the road into the test's name.
    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcPreparedDescriptionTest,
                             testing::Values(VozoroTestHelpers::Road::Paged, VozoroTestHelpers::Road::Streamed),
                             VozoroTestHelpers::RoadName);
}
