// Faults of the service as an application meets them, through unixODBC
// against the emulator: malformed stream answers, a silent service, passing
// and refused failures on every result road, a query time-out, plain HTTP
// endpoints, a cancel during a long wait between polls, a cancel whose stop
// fails read in either order, a statement whose outcome is not known, a
// statement that ran whose count of rows cannot be read and pages without
// rows that never end. Every call that
// could hang runs under a watchdog: a call that does not return in time
// fails the program at once instead of holding the run.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using Clock = std::chrono::steady_clock;
    using VireoTest::JsonString;
    using VireoTest::PostControl;
    using VozoroTestHelpers::Guarded;

    double SecondsSince(Clock::time_point in_start)
    {
        return std::chrono::duration<double>(Clock::now() - in_start).count();
    }

    // The first diagnostic record of a handle.
    struct DiagRecord
    {
        std::string m_state;
        SQLINTEGER m_native = 0;
        std::string m_message;

        static DiagRecord Of(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            DiagRecord diagnostic;
            diagnostic.Read(in_type, in_handle, 1);
            return diagnostic;
        }

        // Record in_number of the handle; false, the record unchanged, when
        // there is none.
        bool Read(SQLSMALLINT in_type, SQLHANDLE in_handle, SQLSMALLINT in_number)
        {
            SQLCHAR state[6] = {};
            SQLCHAR message[2048] = {};
            SQLSMALLINT length = 0;
            SQLINTEGER native = 0;
            if (!SQL_SUCCEEDED(
                    SQLGetDiagRec(in_type, in_handle, in_number, state, &native, message, sizeof(message), &length)))
            {
                return false;
            }
            m_native = native;
            m_state = reinterpret_cast<char*>(state);
            m_message = reinterpret_cast<char*>(message);
            return true;
        }
    };

    // The calling thread, and the threads it starts, on the first CPU it may
    // use, until the scope ends.
    class OnOneCpu
    {
    public:
        OnOneCpu()
        {
            CPU_ZERO(&m_before);
            m_isPinned = (0 == sched_getaffinity(0, sizeof(m_before), &m_before));
            cpu_set_t one;
            CPU_ZERO(&one);
            for (int cpu = 0; m_isPinned && (cpu < CPU_SETSIZE); ++cpu)
            {
                if (CPU_ISSET(cpu, &m_before))
                {
                    CPU_SET(cpu, &one);
                    m_isPinned = (0 == sched_setaffinity(0, sizeof(one), &one));
                    return;
                }
            }
        }

        ~OnOneCpu()
        {
            if (m_isPinned)
            {
                sched_setaffinity(0, sizeof(m_before), &m_before);
            }
        }

        OnOneCpu(const OnOneCpu&) = delete;
        OnOneCpu& operator=(const OnOneCpu&) = delete;

    private:
        cpu_set_t m_before;
        bool m_isPinned;
    };

    // Every diagnostic record of a handle, in order.
    std::vector<DiagRecord> AllRecords(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        std::vector<DiagRecord> records;
        DiagRecord record;
        for (SQLSMALLINT i = 1; record.Read(in_type, in_handle, i); ++i)
        {
            records.push_back(record);
        }
        return records;
    }

    // What reading one query gave: the rows before the end or the failure,
    // where it failed, and whether any call left a diagnostic behind.
    struct Reading
    {
        int m_rows = 0;
        bool m_failedAtExecute = false;
        bool m_failed = false;
        bool m_clean = true;
        DiagRecord m_diagnostic;
        // How long the failing call (or the last fetch) took.
        double m_lastCallSeconds = 0;
    };

    const char* const NUMBERS = "select n from t";

    // "1" .. in_count in one integer column, in_pageSize rows a page.
    std::string NumberScript(int in_count, int in_pageSize, const std::string& in_extra = std::string())
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return std::string(R"({"text":")") + NUMBERS + R"(","columns":[{"name":"n","type":"integer"}],"pageSize":)" +
               std::to_string(in_pageSize) + in_extra + ",\"rows\":[" + rows + "]}";
    }

    using VozoroTestHelpers::ResultOperation;
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadKeys;

    const Road ROADS[] = { Road::Paged, Road::Prefetched, Road::Streamed };

    const char* RoadName(Road in_road)
    {
        return (Road::Paged == in_road) ? "paged" : (Road::Prefetched == in_road) ? "prefetched" : "streamed";
    }

    class UnixOdbcFaultsTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override { return BASE_KEYS; }

        // Connects again with the base keys and in_keys.
        void Reconnect(const std::string& in_keys)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + in_keys))) << DiagRecord::Of(SQL_HANDLE_DBC, m_dbc).m_message;
        }

        void Faults(const std::string& in_json) { PostControl(Emulator(), "/faults", in_json); }

        // Requests a listener took since the reset that have not been answered.
        int HeldRequests(const std::string& in_listener)
        {
            rapidjson::Document stats;
            const std::string text = Emulator().Control("GET", "/stats").body;
            stats.Parse(text.data(), text.size());
            rapidjson::Document journal;
            const std::string entries = Emulator().Control("GET", "/journal").body;
            journal.Parse(entries.data(), entries.size());
            if (!stats.IsObject() || !journal.IsObject())
            {
                ADD_FAILURE() << text << entries;
                return -1;
            }
            int answered = 0;
            for (const auto& entry : journal["entries"].GetArray())
            {
                answered += (in_listener == entry["listener"].GetString()) ? 1 : 0;
            }
            return stats["listeners"][in_listener.c_str()]["requests"].GetInt() - answered;
        }

        std::size_t Requests(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation)["entries"].Size();
        }

        // Waits until the emulator has answered more than in_count requests
        // of in_operation (20 s at most); false when it has not.
        bool AwaitRequests(const std::string& in_operation, std::size_t in_count)
        {
            for (int i = 0; i < 1000; ++i)
            {
                if (in_count < Requests(in_operation))
                {
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        }

        // Runs in_sql and fetches to the end or to the first failure.
        Reading Read(const std::string& in_sql)
        {
            Reading reading;
            Clock::time_point start = Clock::now();
            SQLRETURN rc = Guarded("SQLExecDirect", [&] { return ExecDirect(in_sql); });
            reading.m_lastCallSeconds = SecondsSince(start);
            if (!SQL_SUCCEEDED(rc))
            {
                reading.m_failed = reading.m_failedAtExecute = true;
                reading.m_diagnostic = DiagRecord::Of(SQL_HANDLE_STMT, m_stmt);
                return reading;
            }
            reading.m_clean = (SQL_SUCCESS == rc);
            for (;;)
            {
                start = Clock::now();
                rc = Guarded("SQLFetch", [&] { return SQLFetch(m_stmt); });
                reading.m_lastCallSeconds = SecondsSince(start);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    reading.m_failed = true;
                    reading.m_diagnostic = DiagRecord::Of(SQL_HANDLE_STMT, m_stmt);
                    break;
                }
                reading.m_clean = reading.m_clean && (SQL_SUCCESS == rc);
                ++reading.m_rows;
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return reading;
        }

        const std::string BASE_KEYS = "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
        // Pauses of 0.2 s, 2 s, then 20 s between polls.
        const std::string PACING = "MinQueryExecutionPollingInterval=200;QueryExecutionPollingIntervalMultiplier=10;"
                                   "MaxQueryExecutionPollingInterval=60000;";
    };

    // An answer that is not a well-formed sequence of lines fails the call
    // that meets it with the fetch error, after the rows before it; the
    // empty answer once left SQLExecDirect waiting for ever.
    TEST_F(UnixOdbcFaultsTest, MalformedAnswersFailTheCallThatMeetsThem)
    {
        const struct
        {
            const char* m_name;
            Road m_road;
            // A fault of the result requests, or the scripted stream bodies.
            std::string m_faults;
            int m_rows;
            bool m_failsAtExecute;
        } cases[] = {
            { "a blank line in the second answer", Road::Streamed,
              R"({"operation":"Streaming.GetQueryResultsStream","kind":"blank-line","from":2})", 11, false },
            { "a blank line in the first answer, after the labels", Road::Streamed,
              R"({"operation":"Streaming.GetQueryResultsStream","kind":"blank-line","from":1})", 0, false },
            { "a cut row in the second answer", Road::Streamed,
              R"({"operation":"Streaming.GetQueryResultsStream","kind":"bad-line","from":2})", 11, false },
            { "cut metadata", Road::Streamed,
              R"({"knobs":{"streamBodies":[)" + JsonString(R"({"columnInfo":[{"name":"n")") + "]}}", 0, true },
            { "metadata that is not JSON", Road::Streamed, R"({"knobs":{"streamBodies":["Service Unavailable"]}})",
              0, true },
            { "an empty answer", Road::Streamed, R"({"knobs":{"streamBodies":[""]}})", 0, true },
            { "a lone newline", Road::Streamed, R"({"knobs":{"streamBodies":["\n"]}})", 0, true },
            { "a page that is not JSON", Road::Paged,
              R"({"operation":"Vozoro.GetQueryResults","kind":"invalid-json","from":2})", 10, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(c.m_road) + "RowsToFetchPerBlock=10;"));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/script", NumberScript(25, 10));
            Faults(c.m_faults);
            const Reading reading = Read(NUMBERS);
            EXPECT_EQ(c.m_rows, reading.m_rows);
            EXPECT_EQ(c.m_failsAtExecute, reading.m_failedAtExecute);
            ASSERT_TRUE(reading.m_failed);
            EXPECT_EQ("HY000", reading.m_diagnostic.m_state) << reading.m_diagnostic.m_message;
            EXPECT_EQ(10105, reading.m_diagnostic.m_native) << reading.m_diagnostic.m_message;
        }
    }

    // A service that stops answering in the middle of a result, or answers
    // each page only after half a minute, fails the fetch that waits with
    // 08S01 after about the request time-out, on every road.
    TEST_F(UnixOdbcFaultsTest, SilentServiceFailsTheFetchWithinTheRequestTimeOut)
    {
        const struct
        {
            const char* m_name;
            const char* m_fault;
        } faults[] = { { "no answer ever", R"("kind":"silence")" },
                       { "an answer after 30 s", R"("kind":"delay","seconds":30)" } };
        for (const Road road : ROADS)
        {
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(road) + "RowsToFetchPerBlock=5;RequestTimeout=1;"));
            for (const auto& fault : faults)
            {
                SCOPED_TRACE(std::string(RoadName(road)) + ", " + fault.m_name);
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                PostControl(Emulator(), "/script", NumberScript(10, 5));
                Faults(R"({"operation":")" + ResultOperation(road) + R"(",)" + fault.m_fault + R"(,"from":2})");
                const Reading reading = Read(NUMBERS);
                EXPECT_EQ(5, reading.m_rows);
                ASSERT_TRUE(reading.m_failed);
                EXPECT_FALSE(reading.m_failedAtExecute);
                EXPECT_EQ("08S01", reading.m_diagnostic.m_state) << reading.m_diagnostic.m_message;
                // One request time-out, and no retry of the request that timed
                // out: it is the one the emulator still holds.
                EXPECT_GT(10.0, reading.m_lastCallSeconds);
                EXPECT_EQ(1U, Requests(ResultOperation(road)));
                EXPECT_EQ(1, HeldRequests((Road::Streamed == road) ? "streaming" : "api"));
            }
        }
    }

    // A host that takes the connection and never answers the handshake: the
    // connect fails with 08001 after about the connect time-out, also when
    // none is set (the client's default applies, not "no limit").
    TEST_F(UnixOdbcFaultsTest, HandshakeThatNeverComesFailsTheConnect)
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_LE(0, listener);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        ASSERT_EQ(0, listen(listener, 16));
        ASSERT_EQ(0, getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length));
        const std::string endpoint = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        for (const char* keys : { "ConnectTimeout=1;", "" })
        {
            SCOPED_TRACE(*keys ? keys : "no ConnectTimeout");
            // The connect itself asks the Vozoro API for its catalog.
            const std::string settings =
                std::string("MetadataRetrievalMethod=ProxyAPI;LogLevel=0;RequestTimeout=2;") + keys;
            const Clock::time_point start = Clock::now();
            const SQLRETURN rc = Guarded(
                "SQLDriverConnect", [&] { return DriverConnect(settings, endpoint); },
                std::chrono::seconds(20) + VireoTest::BOUND_MARGIN);
            const double seconds = SecondsSince(start);
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = DiagRecord::Of(SQL_HANDLE_DBC, m_dbc);
            EXPECT_EQ("08001", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_GT(20.0, seconds);
        }
        close(listener);
    }

    // The same failure gets the same decision on every road: a passing
    // server fault is asked again and leaves no trace when the retry
    // succeeds; an access refusal is asked once and fails the fetch.
    TEST_F(UnixOdbcFaultsTest, OneRetryDecisionOnEveryRoad)
    {
        const struct
        {
            const char* m_error;
            int m_status;
            bool m_isRetried;
        } failures[] = { { "InternalServerException", 500, true },
                         { "BadGateway", 502, true },
                         { "ServiceUnavailableException", 503, true },
                         { "AccessDeniedException", 403, false } };
        for (const Road road : ROADS)
        {
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(road) + "RowsToFetchPerBlock=5;"));
            for (const auto& failure : failures)
            {
                SCOPED_TRACE(std::string(RoadName(road)) + ", " + failure.m_error);
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                PostControl(Emulator(), "/script", NumberScript(10, 5));
                Faults(R"({"operation":")" + ResultOperation(road) + R"(","kind":"error","error":")" +
                       failure.m_error + R"(","status":)" + std::to_string(failure.m_status) + R"(,"from":2})");
                const Reading reading = Read(NUMBERS);
                // Two pages: the second is asked twice when retried.
                EXPECT_EQ(failure.m_isRetried ? 3U : 2U, Requests(ResultOperation(road)));
                if (failure.m_isRetried)
                {
                    EXPECT_FALSE(reading.m_failed) << reading.m_diagnostic.m_message;
                    EXPECT_EQ(10, reading.m_rows);
                    EXPECT_TRUE(reading.m_clean) << "a retry that succeeds leaves no diagnostic";
                    continue;
                }
                EXPECT_EQ(5, reading.m_rows);
                ASSERT_TRUE(reading.m_failed);
                EXPECT_EQ("HY000", reading.m_diagnostic.m_state) << reading.m_diagnostic.m_message;
                EXPECT_NE(std::string::npos, reading.m_diagnostic.m_message.find(failure.m_error))
                    << reading.m_diagnostic.m_message;
            }
        }
    }

    // The service has no query time-out: one set on the statement is refused
    // visibly and reads back as 0, never kept and ignored.
    TEST_F(UnixOdbcFaultsTest, QueryTimeOutIsRefusedAndReadsBackAsZero)
    {
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
                  SQLSetStmtAttr(m_stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(3), 0));
        EXPECT_EQ("01S02", DiagRecord::Of(SQL_HANDLE_STMT, m_stmt).m_state);
        SQLULEN timeout = 99;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_QUERY_TIMEOUT, &timeout, 0, nullptr)));
        EXPECT_EQ(0U, timeout);
        EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), 0));
    }

    // Plain HTTP would carry the signed requests and tokens in clear text:
    // it is refused before any request unless the host is the local machine,
    // and the refusal names the key and the host, never the rest of the URL.
    TEST_F(UnixOdbcFaultsTest, PlainHttpEndpointsReachOnlyTheLocalMachine)
    {
        const struct
        {
            const char* m_name;
            std::string m_endpoint;
            std::string m_keys;
            const char* m_key;
        } refused[] = {
            { "the Vozoro API", "http://vozoro.example.com", "", "EndpointOverride" },
            { "Glue at an address", "", "GlueEndpointOverride=http://192.0.2.10:8080;", "GlueEndpointOverride" },
            { "STS, scheme in capitals", "", "STSEndpointOverride=HTTP://sts.example.com/;", "STSEndpointOverride" },
            { "the stream", "", "StreamingEndpointOverride=http://128.0.0.1:444;", "StreamingEndpointOverride" },
            { "Lake Formation with a password", "",
              "LakeFormationEndpointOverride=http://user:secret@lf.example.com;", "LakeFormationEndpointOverride" },
        };
        for (const auto& c : refused)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(SQL_ERROR, Guarded("SQLDriverConnect", [&] { return DriverConnect(BASE_KEYS + c.m_keys, c.m_endpoint); }));
            const DiagRecord diagnostic = DiagRecord::Of(SQL_HANDLE_DBC, m_dbc);
            EXPECT_EQ("08001", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_EQ(10113, diagnostic.m_native) << diagnostic.m_message;
            EXPECT_NE(std::string::npos, diagnostic.m_message.find(c.m_key)) << diagnostic.m_message;
            EXPECT_EQ(std::string::npos, diagnostic.m_message.find("secret")) << diagnostic.m_message;
        }
        EXPECT_EQ(0U, Requests("Vozoro.StartQueryExecution"));
        EXPECT_EQ(0U, Requests("Glue.GetDatabases"));

        const std::string plain = std::to_string(Emulator().Port("plain"));
        for (const std::string host : { "127.0.0.1", "localhost" })
        {
            SCOPED_TRACE(host);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + RoadKeys(Road::Paged), "http://" + host + ":" + plain)))
                << DiagRecord::Of(SQL_HANDLE_DBC, m_dbc).m_message;
            PostControl(Emulator(), "/script", NumberScript(3, 2));
            const Reading reading = Read(NUMBERS);
            EXPECT_FALSE(reading.m_failed) << reading.m_diagnostic.m_message;
            EXPECT_EQ(3, reading.m_rows);
            const rapidjson::Document pages = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
            ASSERT_EQ(2U, pages["entries"].Size());
            for (const auto& entry : pages["entries"].GetArray())
            {
                EXPECT_STREQ("plain", entry["listener"].GetString());
            }
        }
    }

    // A cancel while the driver waits between two polls of a query the
    // service holds ends the wait at once, whether the service then reports
    // the query cancelled or keeps running it.
    TEST_F(UnixOdbcFaultsTest, CancelEndsTheWaitBetweenPolls)
    {
        // After the first poll the driver waits 30 s before the next one.
        ASSERT_NO_FATAL_FAILURE(Reconnect("MinQueryExecutionPollingInterval=30000;"));
        for (const char* stopMode : { "immediate", "never" })
        {
            SCOPED_TRACE(stopMode);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/script", NumberScript(3, 3, R"(,"runningPolls":"hold")"));
            Faults(std::string(R"({"knobs":{"stopMode":")") + stopMode + R"("}})");
            Clock::time_point cancelled;
            std::thread canceller([&] {
                // Once the first poll found the query running.
                for (int i = 0; (i < 500) && (0 == Requests("Vozoro.GetQueryExecution")); ++i)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                cancelled = Clock::now();
                EXPECT_TRUE(SQL_SUCCEEDED(SQLCancel(m_stmt)));
            });
            // The service holds the query running: only the cancel, at most
            // 10 s in, ends it.
            const SQLRETURN rc = Guarded(
                "SQLExecDirect", [&] { return ExecDirect(NUMBERS); }, std::chrono::seconds(15) + VireoTest::BOUND_MARGIN);
            const Clock::time_point returned = Clock::now();
            canceller.join();
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = DiagRecord::Of(SQL_HANDLE_STMT, m_stmt);
            EXPECT_EQ("HY008", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_GT(5.0, std::chrono::duration<double>(returned - cancelled).count());
            EXPECT_EQ(1U, Requests("Vozoro.StopQueryExecution"));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
    }

    // A cancel from a second thread of a query the service holds running,
    // whose stop the service fails or never answers: SQLCancel answers
    // SQL_ERROR with its own HY018, and the running SQLExecDirect its own
    // HY008 (10124: the query may still run), whichever thread reads its
    // records first and however long after the other; a stop the service
    // takes ends the call with 10104. Each order of reading is forced by the
    // threads waiting for each other's reading, never by a pause.
    TEST_F(UnixOdbcFaultsTest, ACancelAndTheCallItEndsEachReadTheirOwnRecords)
    {
        const struct
        {
            const char* m_name;
            // Empty: the service takes the stop.
            const char* m_fault;
            SQLINTEGER m_native;
        } stops[] = {
            { "a stop answered 500",
              R"({"operation":"Vozoro.StopQueryExecution","kind":"error","error":"InternalServerException",)"
              R"("status":500,"times":null})",
              10124 },
            { "a stop whose connection resets", R"({"operation":"Vozoro.StopQueryExecution","kind":"reset","times":null})",
              10124 },
            { "a stop taken", "", 10104 },
        };
        const int TRIALS = 8;
        // On one CPU the running call's thread most often reads while the
        // cancel's call unwinds, when a record shown to every thread would
        // reach it.
        const OnOneCpu pinned;
        for (const Road road : { Road::Paged, Road::Streamed })
        {
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(road)));
            for (const auto& stop : stops)
            {
                for (const bool isRunningReadFirst : { true, false })
                {
                    SCOPED_TRACE(std::string(RoadName(road)) + ", " + stop.m_name +
                                 (isRunningReadFirst ? ", the running call reads first" : ", the cancel reads first"));
                    std::string error;
                    ASSERT_TRUE(Emulator().Reset(error)) << error;
                    PostControl(Emulator(), "/script", NumberScript(3, 3, R"(,"runningPolls":"hold")"));
                    if (*stop.m_fault)
                    {
                        Faults(stop.m_fault);
                    }
                    for (int trial = 0; trial < TRIALS; ++trial)
                    {
                        SCOPED_TRACE("trial " + std::to_string(trial));
                        const std::size_t polls = Requests("Vozoro.GetQueryExecution");
                        std::promise<void> runningRead;
                        std::promise<void> cancelRead;
                        std::shared_future<void> runningReadDone = runningRead.get_future().share();
                        std::shared_future<void> cancelReadDone = cancelRead.get_future().share();
                        SQLRETURN cancelled = SQL_SUCCESS;
                        std::vector<DiagRecord> cancelRecords;
                        std::thread canceller([&] {
                            // Once the driver polls the query, it holds its id.
                            EXPECT_TRUE(AwaitRequests("Vozoro.GetQueryExecution", polls));
                            cancelled = SQLCancel(m_stmt);
                            if (isRunningReadFirst)
                            {
                                runningReadDone.wait();
                            }
                            cancelRecords = AllRecords(SQL_HANDLE_STMT, m_stmt);
                            cancelRead.set_value();
                        });
                        const SQLRETURN executed = Guarded("SQLExecDirect", [&] { return ExecDirect(NUMBERS); });
                        if (!isRunningReadFirst)
                        {
                            cancelReadDone.wait();
                        }
                        const std::vector<DiagRecord> records = AllRecords(SQL_HANDLE_STMT, m_stmt);
                        runningRead.set_value();
                        canceller.join();

                        EXPECT_EQ(SQL_ERROR, executed);
                        ASSERT_FALSE(records.empty());
                        EXPECT_EQ("HY008", records[0].m_state) << records[0].m_message;
                        EXPECT_EQ(stop.m_native, records[0].m_native) << records[0].m_message;
                        for (const DiagRecord& record : records)
                        {
                            EXPECT_NE("HY018", record.m_state) << record.m_message;
                        }
                        if (10104 == stop.m_native)
                        {
                            EXPECT_EQ(SQL_SUCCESS, cancelled);
                        }
                        else
                        {
                            EXPECT_NE(std::string::npos, records[0].m_message.find("may still run"))
                                << records[0].m_message;
                            EXPECT_EQ(SQL_ERROR, cancelled);
                            ASSERT_EQ(1U, cancelRecords.size());
                            EXPECT_EQ("HY018", cancelRecords[0].m_state) << cancelRecords[0].m_message;
                            EXPECT_NE(std::string::npos, cancelRecords[0].m_message.find("[Execution ID: "))
                                << cancelRecords[0].m_message;
                        }
                        SQLFreeStmt(m_stmt, SQL_CLOSE);
                    }
                }
            }
        }
    }

    // A statement that may change data whose request reached the service
    // without an answer that says how it ended (each start answered 500
    // after the service ran it, each poll's connection reset, a start never
    // answered within the request time-out) fails with an error of its own
    // first (10140) under the failure's SQLSTATE: it may have run and changed
    // data, then the failure's text, naming the execution where its id came;
    // so with autocommit on as off, where the rollback after it still says
    // what may stay (658). A query that meets the same faults fails with the
    // failure alone.
    TEST_F(UnixOdbcFaultsTest, AStatementThatMayHaveRunSaysSo)
    {
        const struct
        {
            const char* m_name;
            const char* m_fault;
            const char* m_state;
            bool m_isIdKnown;
            // The keys of the connection the statement runs on.
            const char* m_keys;
        } faults[] = {
            { "each start answered 500 after the run",
              R"({"operation":"Vozoro.StartQueryExecution","kind":"rewrite","status":500,)"
              R"("body":"{\"__type\":\"InternalServerException\",\"Message\":\"ran, then failed\"}","times":null})",
              "HY000", false, "" },
            { "each poll reset", R"({"operation":"Vozoro.GetQueryExecution","kind":"reset","times":null})", "08S01",
              true, "" },
            { "a start never answered", R"({"operation":"Vozoro.StartQueryExecution","kind":"silence","times":null})",
              "08S01", false, "RequestTimeout=1;" },
        };
        const struct
        {
            const char* m_name;
            const char* m_sql;
            // The parameter sets bound to a prepared statement; 0: none.
            SQLULEN m_sets;
            bool m_mayChangeData;
        } statements[] = {
            { "an INSERT", "INSERT INTO kept VALUES (1)", 0, true },
            { "a prepared INSERT with a bound value", "INSERT INTO kept VALUES (?)", 1, true },
            { "a prepared INSERT over three parameter sets", "INSERT INTO kept VALUES (?)", 3, true },
            { "a DELETE", "DELETE FROM kept WHERE n = 1", 0, true },
            { "a query", "SELECT n FROM kept", 0, false },
            { "a query with a bound value", "SELECT n FROM kept WHERE n = ?", 1, false },
        };
        const auto connect = [this](const std::string& in_keys, SQLULEN in_autocommit) {
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(Road::Paged) + in_keys));
            ASSERT_EQ(SQL_SUCCESS,
                      SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(in_autocommit), 0));
        };
        for (const SQLULEN autocommit : { SQL_AUTOCOMMIT_ON, SQL_AUTOCOMMIT_OFF })
        {
            for (const auto& fault : faults)
            {
                for (const auto& statement : statements)
                {
                    SCOPED_TRACE(std::string(SQL_AUTOCOMMIT_ON == autocommit ? "autocommit on, " : "autocommit off, ") +
                                 fault.m_name + ", " + statement.m_name);
                    std::string error;
                    ASSERT_TRUE(Emulator().Reset(error)) << error;
                    // The table is made under the default request time-out:
                    // only the statement under test meets the short one, which
                    // a loaded machine's slow answer to the setup would meet too.
                    ASSERT_NO_FATAL_FAILURE(connect("", autocommit));
                    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("CREATE TABLE kept (n integer)"))) << StatementDiagnostic();
                    SQLFreeStmt(m_stmt, SQL_CLOSE);
                    ASSERT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT));
                    if (0 != *fault.m_keys)
                    {
                        ASSERT_NO_FATAL_FAILURE(connect(fault.m_keys, autocommit));
                    }
                    SQLINTEGER values[3] = { 1, 2, 3 };
                    SQLLEN indicators[3] = {};
                    if (0 < statement.m_sets)
                    {
                        ASSERT_EQ(SQL_SUCCESS, Prepare(statement.m_sql)) << StatementDiagnostic();
                        ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE,
                                                              reinterpret_cast<SQLPOINTER>(statement.m_sets), 0));
                        ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                                                0, values, 0, indicators));
                    }
                    Faults(fault.m_fault);
                    const SQLRETURN rc = Guarded("the statement", [&] {
                        return (0 < statement.m_sets) ? SQLExecute(m_stmt) : ExecDirect(statement.m_sql);
                    });
                    EXPECT_EQ(SQL_ERROR, rc);
                    const std::vector<DiagRecord> records = AllRecords(SQL_HANDLE_STMT, m_stmt);
                    SQLFreeStmt(m_stmt, SQL_CLOSE);
                    SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
                    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
                    ASSERT_EQ(1U, records.size());
                    const DiagRecord& failure = records[0];
                    EXPECT_EQ(fault.m_state, failure.m_state) << failure.m_message;
                    EXPECT_EQ(statement.m_mayChangeData ? 10140 : 10101, failure.m_native) << failure.m_message;
                    EXPECT_EQ(statement.m_mayChangeData,
                              0 == failure.m_message.find("[Vireo][Tessera] (10140) The statement may have run and may "
                                                          "have changed data"))
                        << failure.m_message;
                    if (statement.m_mayChangeData)
                    {
                        EXPECT_NE(std::string::npos, failure.m_message.find("The failure: [Vireo][Tessera] (10101) "))
                            << failure.m_message;
                        EXPECT_EQ(fault.m_isIdKnown, std::string::npos != failure.m_message.find("[Execution ID: "))
                            << failure.m_message;
                    }
                    if (SQL_AUTOCOMMIT_OFF == autocommit)
                    {
                        const SQLRETURN rolledBack = SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
                        const DiagRecord rollback = DiagRecord::Of(SQL_HANDLE_DBC, m_dbc);
                        EXPECT_EQ(statement.m_mayChangeData ? SQL_ERROR : SQL_SUCCESS, rolledBack) << rollback.m_message;
                        EXPECT_EQ(statement.m_mayChangeData ? 658 : 0, rollback.m_native) << rollback.m_message;
                    }
                }
            }
        }
    }

    // A statement that may change data whose run the service reported
    // SUCCEEDED ran, whatever then befalls the reading of its count of rows
    // (each read answered 500, reset, cut after half its answer, or stalled
    // past the request time-out): it succeeds with a warning of its own
    // (01000, 10141) for each run whose count was lost, holding the
    // failure's text; that count is unknown (-1), its parameter set a
    // success with information, the sets after it run, its rows are there
    // once (counted down the other road, which the faults do not meet), and
    // a rollback after it says they stay (656) without naming a failure.
    // Each statement meets each fault once, on the paged or the streamed
    // road, and each fault and statement meets both roads and every mode.
    TEST_F(UnixOdbcFaultsTest, AStatementThatRanIsNeverToldAFailureWhenItsCountCannotBeRead)
    {
        const struct
        {
            const char* m_name;
            // The fault's kind and its other members.
            const char* m_fault;
            // The keys of the connection the statement runs on.
            const char* m_keys;
        } faults[] = {
            { "each read answered 500",
              R"("kind":"error","status":500,"error":"InternalServerException","message":"count lost")", "" },
            { "each read reset", R"("kind":"reset")", "" },
            { "each read cut after half its answer", R"("kind":"cut")", "" },
            { "each read stalled past the request time-out", R"("kind":"stall","seconds":600)", "RequestTimeout=1;" },
        };
        constexpr SQLULEN SETS = 10;
        // In the array the counts of the last two sets are lost.
        constexpr SQLULEN FIRST_LOST_SET = 9;
        const struct
        {
            const char* m_name;
            const char* m_sql;
            // The parameter sets bound to a prepared statement; 0: none.
            SQLULEN m_sets;
            // The table it writes and the rows it writes there.
            const char* m_table;
            SQLLEN m_rows;
        } statements[] = {
            { "an INSERT", "INSERT INTO kept VALUES (1)", 0, "kept", 1 },
            { "a prepared INSERT with a bound value", "INSERT INTO kept VALUES (?)", 1, "kept", 1 },
            { "a prepared INSERT over 10 parameter sets", "INSERT INTO kept VALUES (?)", SETS, "kept", 10 },
            { "an INSERT ... SELECT", "INSERT INTO kept SELECT n FROM source", 0, "kept", 3 },
            { "a CREATE TABLE AS", "CREATE TABLE made AS SELECT n FROM source", 0, "made", 3 },
        };
        enum class Mode
        {
            AUTOCOMMIT,
            COMMIT,
            ROLLBACK
        };
        const char* const MODE_NAMES[] = { "autocommit", "a COMMIT after it", "a ROLLBACK after it" };
        // The rows are counted down the road the faults do not meet, under
        // the default time-outs: one connection for each road.
        SQLHDBC counters[2] = { SQL_NULL_HDBC, SQL_NULL_HDBC };
        SQLHSTMT counterStmts[2] = { SQL_NULL_HSTMT, SQL_NULL_HSTMT };
        for (const Road road : { Road::Paged, Road::Streamed })
        {
            const int i = (Road::Paged == road) ? 0 : 1;
            const std::string text = ConnectionText(BASE_KEYS + RoadKeys(road));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &counters[i])));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(counters[i], nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << DiagRecord::Of(SQL_HANDLE_DBC, counters[i]).m_message;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, counters[i], &counterStmts[i])));
        }
        const auto count = [&](Road in_road, const std::string& in_table) {
            const SQLHSTMT stmt = counterStmts[(Road::Paged == in_road) ? 0 : 1];
            const std::string sql = "SELECT count(*) FROM " + in_table;
            SQLLEN rows = -1;
            SQLINTEGER value = -1;
            SQLLEN indicator = 0;
            SQLCHAR* const text = reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
            if (SQL_SUCCEEDED(SQLExecDirect(stmt, text, SQL_NTS)) && SQL_SUCCEEDED(SQLFetch(stmt)) &&
                SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_SLONG, &value, 0, &indicator)))
            {
                rows = value;
            }
            EXPECT_NE(-1, rows) << DiagRecord::Of(SQL_HANDLE_STMT, stmt).m_message;
            SQLFreeStmt(stmt, SQL_CLOSE);
            return rows;
        };
        for (size_t f = 0; f < sizeof(faults) / sizeof(faults[0]); ++f)
        {
            const auto& fault = faults[f];
            for (size_t s = 0; s < sizeof(statements) / sizeof(statements[0]); ++s)
            {
                const auto& statement = statements[s];
                const Road road = (0 == (f + s + 1) % 2) ? Road::Paged : Road::Streamed;
                const Mode mode = static_cast<Mode>((f + s) % 3);
                SCOPED_TRACE(std::string(RoadName(road)) + ", " + fault.m_name + ", " + statement.m_name + ", " +
                             MODE_NAMES[static_cast<int>(mode)]);
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                PostControl(Emulator(), "/catalog",
                            R"({"catalogs":{"AwsDataCatalog":{"databases":{"default":{"tables":{)"
                            R"("kept":{"columns":[["n","int",""]]},)"
                            R"("source":{"columns":[["n","int",""]],"rows":[[1],[2],[3]]}}}}}}})");
                ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(road) + fault.m_keys));
                const SQLULEN autocommit = (Mode::AUTOCOMMIT == mode) ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
                ASSERT_EQ(SQL_SUCCESS,
                          SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(autocommit), 0));
                SQLINTEGER values[SETS] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
                SQLLEN indicators[SETS] = {};
                SQLUSMALLINT statuses[SETS] = {};
                SQLULEN processed = 0;
                if (0 < statement.m_sets)
                {
                    ASSERT_EQ(SQL_SUCCESS, Prepare(statement.m_sql)) << StatementDiagnostic();
                    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE,
                                                          reinterpret_cast<SQLPOINTER>(statement.m_sets), 0));
                    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0));
                    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
                    ASSERT_EQ(SQL_SUCCESS, SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                            values, 0, indicators));
                }
                const SQLULEN firstLost = (SETS == statement.m_sets) ? FIRST_LOST_SET : 1;
                Faults(std::string(R"({"operation":")") + ResultOperation(road) + R"(","times":null,"from":)" +
                       std::to_string(firstLost) + "," + fault.m_fault + "}");
                const SQLRETURN rc = Guarded("the statement", [&] {
                    return (0 < statement.m_sets) ? SQLExecute(m_stmt) : ExecDirect(statement.m_sql);
                });
                EXPECT_EQ(SQL_SUCCESS_WITH_INFO, rc);
                const std::vector<DiagRecord> records = AllRecords(SQL_HANDLE_STMT, m_stmt);
                std::vector<SQLLEN> warnedRows;
                for (size_t i = 0; i < records.size(); ++i)
                {
                    SQLLEN row = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, static_cast<SQLSMALLINT>(i + 1),
                                                              SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)));
                    warnedRows.push_back(row);
                }
                // The count of each run, the array's set by set.
                std::vector<SQLLEN> counts;
                SQLRETURN more = SQL_SUCCESS;
                for (SQLULEN set = 0; SQL_SUCCEEDED(more) && (set < SETS); ++set)
                {
                    SQLLEN rowCount = 0;
                    EXPECT_EQ(SQL_SUCCESS, SQLRowCount(m_stmt, &rowCount)) << StatementDiagnostic();
                    counts.push_back(rowCount);
                    more = SQLMoreResults(m_stmt);
                }
                EXPECT_EQ(SQL_NO_DATA, more) << StatementDiagnostic();
                const SQLULEN runs = (SETS == statement.m_sets) ? SETS : 1;
                std::vector<SQLLEN> expectedCounts(runs, -1);
                std::vector<SQLLEN> expectedRows;
                std::vector<SQLUSMALLINT> expectedStatuses(statement.m_sets, SQL_PARAM_SUCCESS_WITH_INFO);
                for (SQLULEN set = 1; (1 < runs) && (set <= runs); ++set)
                {
                    const bool isLost = FIRST_LOST_SET <= set;
                    expectedCounts[set - 1] = isLost ? -1 : 1;
                    expectedStatuses[set - 1] = isLost ? SQL_PARAM_SUCCESS_WITH_INFO : SQL_PARAM_SUCCESS;
                    if (isLost)
                    {
                        expectedRows.push_back(static_cast<SQLLEN>(set));
                    }
                }
                EXPECT_EQ(expectedCounts, counts);
                EXPECT_EQ(runs - firstLost + 1, records.size());
                for (const DiagRecord& warning : records)
                {
                    EXPECT_EQ("01000", warning.m_state) << warning.m_message;
                    EXPECT_EQ(10141, warning.m_native) << warning.m_message;
                    EXPECT_EQ(0U, warning.m_message.find("[Vireo][Tessera] (10141) The statement ran: the service "
                                                         "reported that it succeeded, but the count of rows it "
                                                         "changed could not be read"))
                        << warning.m_message;
                    EXPECT_NE(std::string::npos, warning.m_message.find("The failure: [Vireo][Tessera] ("))
                        << warning.m_message;
                    EXPECT_NE(std::string::npos, warning.m_message.find("[Execution ID: ")) << warning.m_message;
                }
                if (1 < runs)
                {
                    EXPECT_EQ(expectedRows, warnedRows);
                }
                if (0 < statement.m_sets)
                {
                    EXPECT_EQ(statement.m_sets, processed);
                    EXPECT_EQ(expectedStatuses, std::vector<SQLUSMALLINT>(statuses, statuses + statement.m_sets));
                }
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
                SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
                SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
                SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
                if (Mode::AUTOCOMMIT != mode)
                {
                    const SQLRETURN ended =
                        SQLEndTran(SQL_HANDLE_DBC, m_dbc, (Mode::COMMIT == mode) ? SQL_COMMIT : SQL_ROLLBACK);
                    const DiagRecord end = DiagRecord::Of(SQL_HANDLE_DBC, m_dbc);
                    EXPECT_EQ((Mode::COMMIT == mode) ? SQL_SUCCESS : SQL_ERROR, ended) << end.m_message;
                    if (Mode::ROLLBACK == mode)
                    {
                        EXPECT_EQ(656, end.m_native) << end.m_message;
                        EXPECT_EQ(std::string::npos, end.m_message.find("failed")) << end.m_message;
                    }
                }
                EXPECT_EQ(statement.m_rows,
                          count((Road::Paged == road) ? Road::Streamed : Road::Paged, statement.m_table));
            }
        }
        for (int i = 0; i < 2; ++i)
        {
            SQLFreeHandle(SQL_HANDLE_STMT, counterStmts[i]);
            SQLDisconnect(counters[i]);
            SQLFreeHandle(SQL_HANDLE_DBC, counters[i]);
        }
    }

    // A service that answers every page after the first without rows and
    // with a new NextToken each time: the driver asks again no faster than
    // its status polls back off (here 0.2 s, then 2 s, then 20 s), never in
    // a tight loop, and a cancel ends the fetch at once, with HY008 (10104),
    // on every road.
    TEST_F(UnixOdbcFaultsTest, PagesWithoutRowsAreAskedAgainAsPollsBackOffAndACancelEndsThem)
    {
        const std::string pacing = PACING + "RowsToFetchPerBlock=2;";
        for (const Road road : ROADS)
        {
            SCOPED_TRACE(RoadName(road));
            ASSERT_NO_FATAL_FAILURE(Reconnect(RoadKeys(road) + pacing));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/script", NumberScript(3, 2));
            const std::string operation = ResultOperation(road);
            Faults(R"({"operation":")" + operation + R"(","kind":"endless-empty-pages","from":2,"times":null})");
            // The first page, the empty ones asked at once and after 0.2 s
            // and 2 s; the next waits 20 s. The prefetched road fills its
            // three buffers ahead of the reader from the start.
            const std::size_t paced = (Road::Prefetched == road) ? 7 : 5;
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(NUMBERS))) << StatementDiagnostic();
            const Clock::time_point start = Clock::now();
            Clock::time_point cancelled;
            double pacedSeconds = 0;
            std::thread canceller([&] {
                EXPECT_TRUE(AwaitRequests(operation, paced - 1));
                pacedSeconds = SecondsSince(start);
                cancelled = Clock::now();
                EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            });
            int rows = 0;
            SQLRETURN rc = SQL_SUCCESS;
            while (SQL_SUCCEEDED(rc = Guarded("SQLFetch", [&] { return SQLFetch(m_stmt); })))
            {
                ++rows;
            }
            const Clock::time_point returned = Clock::now();
            canceller.join();
            EXPECT_EQ(2, rows);
            EXPECT_EQ(SQL_ERROR, rc);
            const DiagRecord diagnostic = DiagRecord::Of(SQL_HANDLE_STMT, m_stmt);
            EXPECT_EQ("HY008", diagnostic.m_state) << diagnostic.m_message;
            EXPECT_EQ(10104, diagnostic.m_native) << diagnostic.m_message;
            // The pauses before the last two pages, at the least.
            EXPECT_LE(2.2, pacedSeconds);
            EXPECT_GT(10.0, std::chrono::duration<double>(returned - cancelled).count());
            EXPECT_EQ(paced, Requests(operation));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
    }

    // A result read to its end never waits the pause between pages without
    // rows: only pages the service sent count, not the prefetched buffers
    // that come back empty after the last page (each of those once waited a
    // growing pause, an hour here, so the read never ended). Each page is
    // asked once.
    TEST_F(UnixOdbcFaultsTest, AResultReadToItsEndWaitsNoPauseAfterItsLastPage)
    {
        const std::string pacing = "MinQueryExecutionPollingInterval=3600000;"
                                   "QueryExecutionPollingIntervalMultiplier=2;MaxQueryExecutionPollingInterval=3600000;"
                                   "RowsToFetchPerBlock=2;";
        const struct
        {
            const char* m_name;
            std::string m_keys;
            int m_rows;
            std::size_t m_pages;
        } cases[] = {
            { "paged, a short last page", RoadKeys(Road::Paged), 5, 3 },
            { "prefetched, a short last page", RoadKeys(Road::Prefetched), 5, 3 },
            { "prefetched, a full last page", RoadKeys(Road::Prefetched), 6, 3 },
            { "the most prefetched buffers", "UseResultsetStreaming=0;NumResultSetBuffers=100;", 5, 3 },
            { "a single page and the most buffers", "UseResultsetStreaming=0;NumResultSetBuffers=100;", 2, 1 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_NO_FATAL_FAILURE(Reconnect(c.m_keys + pacing));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            // Answered done at the first poll: no poll waits the pause either.
            PostControl(Emulator(), "/script", NumberScript(c.m_rows, 2, R"(,"runningPolls":0)"));
            const Reading reading = Read(NUMBERS);
            EXPECT_FALSE(reading.m_failed) << reading.m_diagnostic.m_message;
            EXPECT_EQ(c.m_rows, reading.m_rows);
            EXPECT_EQ(c.m_pages, Requests("Vozoro.GetQueryResults"));
        }
    }

    // A catalog call whose metadata statement meets such pages asks again as
    // slowly, and a cancel ends it at once with HY008.
    TEST_F(UnixOdbcFaultsTest, ACatalogStatementOverPagesWithoutRowsIsPacedAndEndsAtACancel)
    {
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        ASSERT_TRUE(SQL_SUCCEEDED(
            DriverConnect("MetadataRetrievalMethod=Query;ConnectionTest=0;LogLevel=0;" + RoadKeys(Road::Paged) + PACING)))
            << DiagRecord::Of(SQL_HANDLE_DBC, m_dbc).m_message;
        PostControl(Emulator(), "/script",
                    R"({"regex":"^SHOW TABLES","columns":[{"name":"tab_name","type":"string"}],"rows":[["t"]]})");
        const std::string operation = "Vozoro.GetQueryResults";
        Faults(R"({"operation":")" + operation + R"(","kind":"endless-empty-pages","times":null})");
        const Clock::time_point start = Clock::now();
        Clock::time_point cancelled;
        double pacedSeconds = 0;
        std::thread canceller([&] {
            // Two pages at once, one after 0.2 s, one after 2 s; the next waits 20 s.
            EXPECT_TRUE(AwaitRequests(operation, 3));
            pacedSeconds = SecondsSince(start);
            cancelled = Clock::now();
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
        });
        const SQLRETURN rc = Guarded("SQLTables", [&] {
            return SQLTables(m_stmt, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>("sales")), SQL_NTS,
                             reinterpret_cast<SQLCHAR*>(const_cast<char*>("%")), SQL_NTS, nullptr, 0);
        });
        const Clock::time_point returned = Clock::now();
        canceller.join();
        EXPECT_EQ(SQL_ERROR, rc);
        EXPECT_EQ("HY008", DiagRecord::Of(SQL_HANDLE_STMT, m_stmt).m_state) << StatementDiagnostic();
        EXPECT_LE(2.2, pacedSeconds);
        EXPECT_GT(10.0, std::chrono::duration<double>(returned - cancelled).count());
        EXPECT_EQ(4U, Requests(operation));
    }
}
