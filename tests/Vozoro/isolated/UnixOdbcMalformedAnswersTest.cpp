// Malformed and slow answers of the service as an application meets them,
// through unixODBC against the emulator, whose fault knobs rewrite an answer,
// point a page back at its own token or trickle it: each one ends the call
// that meets it with a record that names what is wrong, within a bound, on
// the paged and the streamed road where both carry it. Never a success
// without rows, a value read as NULL or lost, a poll or a fetch for ever, a
// count of 0 for rows written, nor a cancel reported that did not happen.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <rapidjson/document.h>
#include <strings.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "support/BoundTimer.h"

namespace
{
    using VireoTest::JsonString;
    using VireoTest::PostControl;
    using VozoroTestHelpers::Guarded;
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadKeys;

    // What the application does with the statement.
    enum class Act
    {
        // Runs the query and reads every row, each cell with SQLGetData.
        READ,
        // Runs the INSERT and reads its row count.
        COUNT,
        // Lists the tables through Glue.
        CATALOG,
        // Runs a query the service holds running and cancels it from another
        // thread after the first poll.
        CANCEL
    };

    enum Roads
    {
        PAGED = 1,
        STREAMED = 2,
        BOTH = PAGED | STREAMED
    };

    // The request time-out of a trickle's case, which must end near it.
    const int TRICKLE_TIMEOUT = 2;
    // The request time-out of every other case. Those judge how an answer
    // is read, not how soon it comes: a large answer that a loaded machine
    // is slow to write must not meet it, and a call that waits for bytes
    // that never come still ends, in class 08, naming the case.
    const int WIDE_TIMEOUT = 60;
    // How long any case may take besides the load's stretch: two trickle
    // time-outs (the answer's own and the next step's). A case that meets
    // no time-out ends well within it.
    const std::chrono::seconds CALL_BOUND(2 * TRICKLE_TIMEOUT + 2);
    const char* const NUMBERS = "select n from t";
    const char* const TWO = "select n, t from t";
    const char* const INSERT = "insert into t values (1)";
    const char* const HELD = "select n from held";
    const char* const WIDE = "select * from wide";
    const char* const LONG_TEXT = "select n from long_text";
    // The execution's id, in a case's expected words.
    const char* const ID = "@ID@";
    // The result operation of the road, in a case's faults.
    const char* const RESULTS = "@RESULTS@";

    std::string Rows(int in_count, bool in_withText)
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"" +
                    (in_withText ? ",\"" + std::string(1, static_cast<char>('a' + (i - 1) % 26)) + "\"" : "") + "]";
        }
        return rows;
    }

    // 25 rows of n (and t), ten a page.
    std::string Script(const char* in_query, bool in_withText, const std::string& in_extra = std::string())
    {
        return std::string(R"({"text":")") + in_query + R"(","pageSize":10,"columns":[{"name":"n","type":"integer"})" +
               (in_withText ? R"(,{"name":"t","type":"varchar"})" : "") + "]" + in_extra + ",\"rows\":[" +
               Rows(25, in_withText) + "]}";
    }

    std::string WideScript(int in_columns)
    {
        std::string columns;
        for (int i = 0; i < in_columns; ++i)
        {
            columns += (0 == i ? "\"c" : ",\"c") + std::to_string(i) + "\"";
        }
        return std::string(R"({"text":")") + WIDE + R"(","columns":[)" + columns + R"(],"rows":[]})";
    }

    // One value of the type, its column named v.
    std::string ValueScript(const std::string& in_type, const std::string& in_value)
    {
        return R"({"text":"select v from )" + in_type + R"(","columns":[{"name":"v","type":")" + in_type +
               R"("}],"rows":[[)" + JsonString(in_value) + "]]}";
    }

    std::string LongTextScript()
    {
        return std::string(R"({"text":")") + LONG_TEXT + R"(","columns":[{"name":"n","type":"integer"}],"rows":[[")" +
               std::string(1024 * 1024, 'x') + "\"]]}";
    }

    // One fault from the call in_from on, for every call after it.
    std::string Fault(const std::string& in_operation, const std::string& in_kind, int in_from,
                      const std::string& in_members = std::string())
    {
        return R"({"operation":")" + in_operation + R"(","kind":")" + in_kind + R"(","from":)" +
               std::to_string(in_from) + R"(,"times":null)" + in_members + "}";
    }

    std::string Replace(const std::string& in_pattern, const std::string& in_replacement)
    {
        return R"(,"replace":[[)" + JsonString(in_pattern) + "," + JsonString(in_replacement) + "]]";
    }

    std::string Body(const std::string& in_body)
    {
        return R"(,"body":)" + JsonString(in_body);
    }

    std::string Faults(const std::vector<std::string>& in_faults, const std::string& in_knobs = std::string())
    {
        std::string faults;
        for (const std::string& fault : in_faults)
        {
            faults += (faults.empty() ? "" : ",") + fault;
        }
        return R"({"faults":[)" + faults + "]" + (in_knobs.empty() ? "" : R"(,"knobs":)" + in_knobs) + "}";
    }

    // The count of a page (the paged road) or of the stream's header.
    std::string PageCount(const std::string& in_count)
    {
        return Faults({ Fault(RESULTS, "rewrite", 1, Replace(R"("UpdateCount":3)", "\"UpdateCount\":" + in_count)) });
    }

    std::string HeaderCount(const std::string& in_count)
    {
        return Faults(
            { Fault(RESULTS, "rewrite", 1, R"(,"headers":{"x-amzn-vozoro-update-count":)" + JsonString(in_count) + "}") });
    }

    std::string Replaced(const std::string& in_text, const std::string& in_from, const std::string& in_to)
    {
        std::string text = in_text;
        for (std::string::size_type at = text.find(in_from); std::string::npos != at;
             at = text.find(in_from, at + in_to.size()))
        {
            text.replace(at, in_from.size(), in_to);
        }
        return text;
    }

    struct Case
    {
        const char* m_name;
        int m_roads;
        Act m_act;
        std::string m_script;
        std::string m_faults;
        // The SQLSTATE and native error of the failing call's first record
        // (COUNT: of the warning), and words its message holds, in any case;
        // "a|b" holds either.
        const char* m_state;
        SQLINTEGER m_native;
        std::vector<std::string> m_words;
        // READ: rows read before the failure, and the roads on which the
        // execution fails instead.
        int m_rows = 0;
        int m_atExecute = 0;
        // CANCEL: SQLCancel's SQLSTATE (empty for SQL_SUCCESS) and words.
        const char* m_cancelState = "";
        std::vector<std::string> m_cancelWords = {};
        // The GetQueryExecution calls, when checked (-1: not).
        int m_polls = -1;
        // READ: the C type every cell is read as.
        SQLSMALLINT m_cType = SQL_C_CHAR;
    };

    struct Record
    {
        std::string m_state;
        SQLINTEGER m_native = 0;
        std::string m_message;
    };

    Record FirstRecord(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        Record record;
        SQLCHAR state[6] = {};
        SQLCHAR message[4096] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &record.m_native, message, sizeof(message),
                                        &length)))
        {
            record.m_state = reinterpret_cast<char*>(state);
            record.m_message = reinterpret_cast<char*>(message);
        }
        return record;
    }

    int RoadBit(Road in_road)
    {
        return (Road::Paged == in_road) ? PAGED : STREAMED;
    }

    bool HoldsWord(const std::string& in_message, const std::string& in_word)
    {
        for (std::string::size_type start = 0;;)
        {
            const std::string::size_type bar = in_word.find('|', start);
            const std::string choice = in_word.substr(start, bar - start);
            for (std::string::size_type at = 0; at + choice.size() <= in_message.size(); ++at)
            {
                if (0 == strncasecmp(in_message.c_str() + at, choice.c_str(), choice.size()))
                {
                    return true;
                }
            }
            if (std::string::npos == bar)
            {
                return false;
            }
            start = bar + 1;
        }
    }

    class UnixOdbcMalformedAnswersTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override { return BASE_KEYS; }

        std::size_t Requests(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation)["entries"].Size();
        }

        // The id of the query the driver polled last.
        std::string ExecutionId()
        {
            const rapidjson::Document polls = VireoTest::Journal(Emulator(), "Vozoro.GetQueryExecution");
            if (polls["entries"].Empty())
            {
                return "<no poll>";
            }
            rapidjson::Document body;
            body.Parse(polls["entries"][polls["entries"].Size() - 1]["body"].GetString());
            return body["QueryExecutionId"].GetString();
        }

        void ExpectRecord(const Record& in_record, const char* in_state, SQLINTEGER in_native,
                          const std::vector<std::string>& in_words)
        {
            EXPECT_EQ(in_state, in_record.m_state) << in_record.m_message;
            if (0 != in_native)
            {
                EXPECT_EQ(in_native, in_record.m_native) << in_record.m_message;
            }
            const std::string id = ExecutionId();
            for (const std::string& word : in_words)
            {
                EXPECT_TRUE(HoldsWord(in_record.m_message, (ID == word) ? id : word))
                    << "\"" << word << "\" in: " << in_record.m_message;
            }
            // A value or answer is quoted in part, never whole.
            EXPECT_GT(2000U, in_record.m_message.size());
        }

        // Runs the query and reads every cell of every row.
        void Read(const Case& in_case, Road in_road)
        {
            rapidjson::Document script;
            script.Parse(in_case.m_script.c_str());
            const std::string query = script["text"].GetString();
            const SQLRETURN executed = Guarded("SQLExecDirect", [&] { return ExecDirect(query); });
            EXPECT_EQ(0 != (in_case.m_atExecute & RoadBit(in_road)), !SQL_SUCCEEDED(executed));
            if (!SQL_SUCCEEDED(executed))
            {
                ExpectRecord(FirstRecord(SQL_HANDLE_STMT, m_stmt), in_case.m_state, in_case.m_native, in_case.m_words);
                return;
            }
            SQLSMALLINT columns = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
            // A result whose pages repeat never ends: no more rows than the
            // script holds.
            const int held = script.HasMember("rows") ? static_cast<int>(script["rows"].Size()) : 0;
            int rows = 0;
            for (;;)
            {
                if (rows > held)
                {
                    ADD_FAILURE() << "more rows than the " << held << " the script holds";
                    break;
                }
                SQLRETURN rc = Guarded("SQLFetch", [&] { return SQLFetch(m_stmt); });
                for (SQLUSMALLINT c = 1; SQL_SUCCEEDED(rc) && (c <= columns); ++c)
                {
                    // Room for every text the scripts hold but the megabyte's.
                    union
                    {
                        char m_text[512];
                        SQL_NUMERIC_STRUCT m_numeric;
                        SQLDOUBLE m_double;
                        SQL_DATE_STRUCT m_date;
                    } value = {};
                    SQLLEN indicator = 0;
                    rc = SQLGetData(m_stmt, c, in_case.m_cType, &value, sizeof(value), &indicator);
                    // A cell of the good rows is a value; NULL is for none.
                    EXPECT_NE(SQL_NULL_DATA, SQL_SUCCEEDED(rc) ? indicator : 0) << "row " << rows + 1;
                }
                if (SQL_NO_DATA == rc)
                {
                    ADD_FAILURE() << "the result ended without an error after " << rows << " rows";
                    break;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    ExpectRecord(FirstRecord(SQL_HANDLE_STMT, m_stmt), in_case.m_state, in_case.m_native,
                                 in_case.m_words);
                    break;
                }
                ++rows;
            }
            EXPECT_EQ(in_case.m_rows, rows);
        }

        void Count(const Case& in_case)
        {
            EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Guarded("SQLExecDirect", [&] { return ExecDirect(INSERT); }));
            ExpectRecord(FirstRecord(SQL_HANDLE_STMT, m_stmt), in_case.m_state, in_case.m_native, in_case.m_words);
            SQLLEN count = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
            EXPECT_EQ(-1, count) << "the rows written are not known";
        }

        void Catalog(const Case& in_case)
        {
            SQLCHAR any[] = "%";
            EXPECT_EQ(SQL_ERROR, Guarded("SQLTables", [&] {
                          return SQLTables(m_stmt, nullptr, 0, any, SQL_NTS, any, SQL_NTS, nullptr, 0);
                      }));
            ExpectRecord(FirstRecord(SQL_HANDLE_STMT, m_stmt), in_case.m_state, in_case.m_native, in_case.m_words);
        }

        void Cancel(const Case& in_case)
        {
            SQLRETURN cancelled = SQL_SUCCESS;
            Record cancelRecord;
            std::atomic<bool> returned{ false };
            std::thread canceller([&] {
                // However slow the first poll, it cancels a running query
                // (the script holds it running), never one not yet started.
                while (!returned && (0 == Requests("Vozoro.GetQueryExecution")))
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                cancelled = SQLCancel(m_stmt);
                cancelRecord = FirstRecord(SQL_HANDLE_STMT, m_stmt);
                VireoTest::BoundTimer::NoteThreadEnd();
            });
            const SQLRETURN executed = Guarded("SQLExecDirect", [&] { return ExecDirect(HELD); });
            returned = true;
            canceller.join();
            EXPECT_EQ(SQL_ERROR, executed);
            ExpectRecord(FirstRecord(SQL_HANDLE_STMT, m_stmt), in_case.m_state, in_case.m_native, in_case.m_words);
            if (0 == *in_case.m_cancelState)
            {
                EXPECT_EQ(SQL_SUCCESS, cancelled) << cancelRecord.m_message;
                return;
            }
            EXPECT_EQ(SQL_ERROR, cancelled);
            ExpectRecord(cancelRecord, in_case.m_cancelState, 0, in_case.m_cancelWords);
        }

        void Run(const Case& in_case, Road in_road, int in_requestTimeout = WIDE_TIMEOUT)
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + RoadKeys(in_road) + "RowsToFetchPerBlock=10;" +
                                                    "RequestTimeout=" + std::to_string(in_requestTimeout) + ";")))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            if (!in_case.m_script.empty())
            {
                PostControl(Emulator(), "/script", in_case.m_script);
            }
            PostControl(Emulator(), "/faults",
                        Replaced(in_case.m_faults, RESULTS, VozoroTestHelpers::ResultOperation(in_road)));
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            switch (in_case.m_act)
            {
                case Act::READ: Read(in_case, in_road); break;
                case Act::COUNT: Count(in_case); break;
                case Act::CATALOG: Catalog(in_case); break;
                case Act::CANCEL: Cancel(in_case); break;
            }
            EXPECT_TRUE(timer.Within(CALL_BOUND));
            if (0 <= in_case.m_polls)
            {
                EXPECT_EQ(static_cast<std::size_t>(in_case.m_polls), Requests("Vozoro.GetQueryExecution"));
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        void RunOnItsRoads(const Case& in_case, const std::string& in_name, int in_requestTimeout = WIDE_TIMEOUT)
        {
            for (const Road road : { Road::Paged, Road::Streamed })
            {
                if (0 != (in_case.m_roads & RoadBit(road)))
                {
                    SCOPED_TRACE(in_name + ((Road::Paged == road) ? ", paged" : ", streamed"));
                    Run(in_case, road, in_requestTimeout);
                }
            }
        }

        const std::string BASE_KEYS = "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
    };

    TEST_F(UnixOdbcMalformedAnswersTest, EachEndsTheCallThatMeetsItWithAClearError)
    {
        const std::string status = "Vozoro.GetQueryExecution";
        const std::string numbers = Script(NUMBERS, false);
        const std::string two = Script(TWO, true);
        const std::string insert = std::string(R"({"text":")") + INSERT + R"(","updateCount":3})";
        const std::string fifth = R"(\{"([dD])ata":\[\{"([vV])arCharValue":"5"\},\{"[vV]arCharValue":"e"\}\]\})";
        const Case cases[] = {
            // A status it cannot read is no "still running": one poll.
            { "a status without Status", BOTH, Act::READ, numbers,
              Faults({ Fault(status, "rewrite", 1, Replace(R"("Status":\{[^{}]*\},)", "")) }), "HY000", 10121,
              { ID, "Status object" }, 0, BOTH, "", {}, 1 },
            { "a State that is a number", BOTH, Act::READ, numbers,
              Faults({ Fault(status, "rewrite", 1, Replace(R"("State":"[A-Z]+")", R"("State":3)")) }), "HY000", 10121,
              { ID, "State text" }, 0, BOTH, "", {}, 1 },
            { "a State it does not know", BOTH, Act::READ, numbers,
              Faults({ Fault(status, "rewrite", 1, Replace(R"("State":"[A-Z]+")", R"("State":"EXPLODED")")) }),
              "HY000", 10121, { ID, "\"EXPLODED\"" }, 0, BOTH, "", {}, 1 },
            { "a status that is no object", BOTH, Act::READ, numbers,
              Faults({ Fault(status, "rewrite", 1, Body("[1,2,3]")) }), "HY000", 10121, { ID, "QueryExecution" }, 0,
              BOTH, "", {}, 1 },
            // A page it cannot read is no page without rows.
            { "a first page without ResultSet", PAGED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 1, Body(R"({"UpdateCount":0})")) }), "HY000", 10105,
              { ID, "ResultSet" }, 0, BOTH },
            { "a later page without ResultSet", PAGED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 2, Body(R"({"UpdateCount":0})")) }), "HY000", 10105,
              { ID, "ResultSet" }, 10 },
            { "a page that is null", PAGED, Act::READ, numbers, Faults({ Fault(RESULTS, "rewrite", 2, Body("null")) }),
              "HY000", 10105, { ID, "ResultSet" }, 10 },
            { "a page that is an array", PAGED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 2, Body("[1,2,3]")) }), "HY000", 10105, { ID, "ResultSet" }, 10 },
            { "a page of deep nesting", PAGED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 2, Body(std::string(100000, '[') + std::string(100000, ']'))) }),
              "HY000", 10105, { ID, "ResultSet" }, 10 },
            { "empty column information", BOTH, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 1, Replace(R"re(("[cC]olumnInfo"):\[[^\]]*\])re", R"(\1:[])")) }),
              "HY000", 10105, { ID, "no columns" }, 0, BOTH },
            { "column information that is no list", BOTH, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 1, Replace(R"re(("[cC]olumnInfo"):\[[^\]]*\])re", R"(\1:{})")) }),
              "HY000", 10105, { ID, "ColumnInfo list" }, 0, BOTH },
            // A value that is no text, or a row that does not match the
            // columns, never reads as NULL nor loses a value.
            { "a cell that is a number", BOTH, Act::READ, numbers,
              Faults({ Fault(RESULTS, "rewrite", 1, Replace(R"re(("[vV]arCharValue"):"([0-9]+)")re", R"(\1:\2)")) }),
              "HY000", 10105, { "not a text|not a row" }, 0, PAGED },
            { "a row with a cell fewer", BOTH, Act::READ, two,
              Faults({ Fault(RESULTS, "rewrite", 1, Replace(fifth, R"({"\1ata":[{"\2arCharValue":"5"}]})")) }),
              "HY000", 10107, { "1 cells", "2 columns" }, 4 },
            { "a row with a cell more", BOTH, Act::READ, two,
              Faults({ Fault(RESULTS, "rewrite", 1,
                             Replace(fifth, R"({"\1ata":[{"\2arCharValue":"5"},{},{"\2arCharValue":"x"}]})")) }),
              "HY000", 10107, { "3 cells", "2 columns" }, 4 },
            { "a first row with a cell fewer", BOTH, Act::READ, two,
              Faults({ Fault(RESULTS, "rewrite", 1,
                             Replace(R"(\[\{"([vV])arCharValue":"1"\},\{"[vV]arCharValue":"a"\}\])",
                                     R"([{"\1arCharValue":"1"}])")) }),
              "HY000", 10107, { "1 cells", "2 columns" }, 0, PAGED },
            // A page that points back at itself.
            { "a NextToken asked with before", BOTH, Act::READ, numbers, Faults({ Fault(RESULTS, "repeat-token", 2) }),
              "HY000", 10105, { ID, "asked with before" }, 10 },
            // A value that does not convert is named in part, with its length.
            { "a number of a megabyte that is none", BOTH, Act::READ, LongTextScript(), Faults({}), "HY000", 634,
              { "xxxxxxxxxx", "1048576" } },
            // A cancel is said to have happened only when the service says so.
            { "a cancel whose stop fails", BOTH, Act::CANCEL, Script(HELD, false, R"(,"runningPolls":"hold")"),
              Faults({ Fault("Vozoro.StopQueryExecution", "error", 1,
                             R"(,"error":"InternalServerException","status":500)") }),
              "HY008", 10124, { ID, "may still run" }, 0, 0, "HY018", { ID } },
            { "a cancel whose stop loses its connection", PAGED, Act::CANCEL,
              Script(HELD, false, R"(,"runningPolls":"hold")"), Faults({ Fault("Vozoro.StopQueryExecution", "reset", 1) }),
              "HY008", 10124, { ID, "may still run" }, 0, 0, "HY018", { ID } },
            { "a cancel the service confirms", PAGED, Act::CANCEL, Script(HELD, false, R"(,"runningPolls":"hold")"),
              Faults({}), "HY008", 10104, {} },
            // A count of rows written that is no count is unknown, never 0.
            { "a count beyond 64 bits", PAGED, Act::COUNT, insert, PageCount("1e40"), "01000", 10123, { ID, "1e40" } },
            { "a count of 2^63", PAGED, Act::COUNT, insert, PageCount("9223372036854775808"), "01000", 10123,
              { "9223372036854775808" } },
            { "a count of 2^64", PAGED, Act::COUNT, insert, PageCount("18446744073709551616"), "01000", 10123,
              { "1844674407370955" } },
            { "a count that is a text", PAGED, Act::COUNT, insert, PageCount("\"abc\""), "01000", 10123, { "abc" } },
            { "a count with a fraction", PAGED, Act::COUNT, insert, PageCount("1.5"), "01000", 10123, { "1.5" } },
            { "a negative count", PAGED, Act::COUNT, insert, PageCount("-5"), "01000", 10123, { "-5" } },
            { "a count header beyond 64 bits", STREAMED, Act::COUNT, insert, HeaderCount("1e40"), "01000", 10123,
              { ID, "1e40" } },
            { "a count header that is a text", STREAMED, Act::COUNT, insert, HeaderCount("abc"), "01000", 10123,
              { "abc" } },
            { "a count header with a fraction", STREAMED, Act::COUNT, insert, HeaderCount("1.5"), "01000", 10123,
              { "1.5" } },
            { "a negative count header", STREAMED, Act::COUNT, insert, HeaderCount("-5"), "01000", 10123, { "-5" } },
            // More columns than an application can address.
            { "32768 columns", BOTH, Act::READ, WideScript(32768), Faults({}), "HY000", 10122, { "32768", "32767" }, 0,
              BOTH },
            { "65536 columns", BOTH, Act::READ, WideScript(65536), Faults({}), "HY000", 10122, { "65536" }, 0, BOTH },
            // A lost Glue connection is class 08, as a query's.
            { "a Glue request that loses its connection", PAGED, Act::CATALOG, "",
              Faults({ Fault("Glue.GetDatabases", "reset", 1), Fault("Glue.GetTables", "reset", 1) }), "08S01", 10103,
              { "Glue" } },
        };
        for (const Case& c : cases)
        {
            RunOnItsRoads(c, c.m_name);
        }
    }

    // An answer that comes a byte at a time ends near the request time-out.
    TEST_F(UnixOdbcMalformedAnswersTest, ATrickledAnswerEndsNearTheRequestTimeOut)
    {
        const std::string status = "Vozoro.GetQueryExecution";
        const std::string numbers = Script(NUMBERS, false);
        const Case cases[] = {
            { "a status trickled", BOTH, Act::READ, numbers,
              Faults({ Fault(status, "trickle", 1, R"(,"seconds":0.5)") }), "08S01", 10101, { "bytes a second" }, 0,
              BOTH },
            { "a page trickled", PAGED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "trickle", 2, R"(,"seconds":0.5)") }), "08S01", 10101, { "bytes a second" }, 10 },
            { "a stream answer trickled", STREAMED, Act::READ, numbers,
              Faults({ Fault(RESULTS, "trickle", 2, R"(,"seconds":0.5)") }), "08S01", 10101, { "bytes a second" }, 10 },
        };
        for (const Case& c : cases)
        {
            RunOnItsRoads(c, c.m_name, TRICKLE_TIMEOUT);
        }
    }

    // A value beyond its type is refused, never delivered, whatever the C
    // type it is read as: a number, a date, or a text with room for it all.
    TEST_F(UnixOdbcMalformedAnswersTest, AValueBeyondItsTypeIsRefusedAsEveryCType)
    {
        struct CType
        {
            SQLSMALLINT m_type;
            const char* m_name;
        };
        struct Value
        {
            const char* m_name;
            std::string m_script;
            std::vector<CType> m_cTypes;
            const char* m_state;
            SQLINTEGER m_native;
            std::vector<std::string> m_words;
        };
        const CType text = { SQL_C_CHAR, "SQL_C_CHAR" };
        const std::vector<CType> numbers = { { SQL_C_NUMERIC, "SQL_C_NUMERIC" }, { SQL_C_DOUBLE, "SQL_C_DOUBLE" },
                                             text };
        const Value values[] = {
            { "a decimal beyond its precision", ValueScript("decimal(38,0)", "1e400"), numbers, "22003", 0, {} },
            { "a decimal of 110 digits", ValueScript("decimal(38,0)", std::string(110, '7')), numbers, "22003", 0,
              {} },
            { "a decimal of 39 digits", ValueScript("decimal(38,0)", std::string(39, '9')), numbers, "22003", 0, {} },
            { "a decimal beyond its column's precision", ValueScript("decimal(5,2)", "1234.5"), numbers, "22003", 0,
              {} },
            { "a date that does not exist", ValueScript("date", "2024-02-30"), { { SQL_C_DATE, "SQL_C_DATE" }, text },
              "22008", 0, {} },
            { "a boolean that is none", ValueScript("boolean", "maybe"), { { SQL_C_BIT, "SQL_C_BIT" }, text }, "22018",
              10125, { "maybe" } },
        };
        for (const Value& v : values)
        {
            for (const CType& cType : v.m_cTypes)
            {
                Case c = { v.m_name, BOTH, Act::READ, v.m_script, Faults({}), v.m_state, v.m_native, v.m_words };
                c.m_cType = cType.m_type;
                RunOnItsRoads(c, std::string(v.m_name) + " as " + cType.m_name);
            }
        }
    }
}
