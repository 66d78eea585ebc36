// SQLCancel of a catalog function that waits for the service, on every
// metadata road, through unixODBC against the emulator: from another thread
// and with asynchronous execution, the call ends with HY008 within a second,
// a metadata query it runs is stopped at the service, a listing or lookup
// request is cut and never sent again, and the statement then answers the
// call. A call that waits for a free connection of the service client ends at
// its cancel too. A lost cancel fails the test after a bound: the emulator's
// reset frees the call, and one that does not return even then ends the
// program. A query start that waits for a free connection ends at its
// cancel as well, and a cancel's stop that waits for one holds no other
// statement's cancel back.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "BoundTimer.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/EmulatorExecutions.h"
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    // A waiting call is cancelled after this; it then answers within
    // AT_ONCE (a second on an idle machine) and the work the loaded machine
    // stretched (BoundTimer), and a cancel that is lost shows after
    // LOST_CANCEL.
    constexpr std::chrono::milliseconds WAIT_BEFORE_CANCEL(300);
    constexpr std::chrono::seconds AT_ONCE(2);
    constexpr std::chrono::seconds LOST_CANCEL(5);

    // Whether a call answered after its cancel within what it may take, and
    // the figures.
    struct AfterCancel
    {
        static AfterCancel Of(const VireoTest::BoundTimer& in_sinceCancel) { return { in_sinceCancel.Within(AT_ONCE) }; }

        testing::AssertionResult m_inTime = testing::AssertionFailure() << "no answer after the cancel";
    };

    void ExpectAtOnce(const AfterCancel& in_answer)
    {
        EXPECT_TRUE(in_answer.m_inTime) << "the answer after the cancel";
    }
    // How long the service may take to take a request up.
    constexpr std::chrono::seconds ARRIVAL(20);
    constexpr std::chrono::milliseconds POLL_PAUSE(10);

    // sales with orders (two columns); the emulator's catalog lists it on
    // every road.
    constexpr const char* CATALOG = R"json({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{
        "orders":{"columns":[["id","int"],["total","decimal(10,2)"]]}}}}}}})json";

    SQLCHAR* Text(const char* in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    // One catalog function, the first value of its first row, and the
    // request of each road that the service holds for it (none: the road
    // answers it without the service).
    struct CatalogCall
    {
        const char* m_name;
        std::function<SQLRETURN(SQLHSTMT)> m_call;
        SQLUSMALLINT m_column;
        const char* m_first;
        const char* m_glueRequest;
        const char* m_proxyRequest;
        // The metadata statement the query road holds; none: it asks nothing.
        const char* m_query;
    };

    const CatalogCall CALLS[] = {
        { "SQLTables of a schema",
          [](SQLHSTMT in_stmt) { return SQLTables(in_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("%"), SQL_NTS, nullptr, 0); },
          3, "orders", "Glue.GetTables", "Vozoro.ListTableMetadata", "SHOW TABLES IN `sales`" },
        { "SQLColumns of a table",
          [](SQLHSTMT in_stmt) {
              return SQLColumns(in_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("orders"), SQL_NTS, Text("%"), SQL_NTS);
          },
          4, "id", "Glue.GetTable", "Vozoro.GetTableMetadata", "DESCRIBE `sales`.`orders`" },
        { "SQLTables of every schema",
          [](SQLHSTMT in_stmt) { return SQLTables(in_stmt, Text(""), 0, Text("%"), SQL_NTS, Text(""), 0, nullptr, 0); },
          2, "default", "Glue.GetDatabases", "Vozoro.ListDatabases", "SHOW SCHEMAS" },
        { "SQLTables of every catalog",
          [](SQLHSTMT in_stmt) { return SQLTables(in_stmt, Text("%"), SQL_NTS, Text(""), 0, Text(""), 0, nullptr, 0); },
          1, "AwsDataCatalog", nullptr, "Vozoro.ListDataCatalogs", nullptr },
    };

    // The metadata roads.
    enum class MetadataRoad
    {
        Glue,
        ProxyApi,
        Query
    };

    std::string RoadName(const testing::TestParamInfo<MetadataRoad>& in_info)
    {
        switch (in_info.param)
        {
            case MetadataRoad::Glue:
                return "Glue";
            case MetadataRoad::ProxyApi:
                return "ProxyAPI";
            case MetadataRoad::Query:
                return "Query";
        }
        return "Unknown";
    }

    class UnixOdbcCatalogCancelTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                      public testing::WithParamInterface<MetadataRoad>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   ";UseResultsetStreaming=0;UseMultipleBuffering=0;ConnectionTest=0;LogLevel=0;"
                   "MetadataRetrievalMethod=" +
                   RoadName(testing::TestParamInfo<MetadataRoad>(GetParam(), 0)) + ";" + MoreKeys();
        }

        virtual std::string MoreKeys() const { return std::string(); }

        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            PostControl(Emulator(), "/catalog", CATALOG);
        }

        void TearDown() override
        {
            // What a failed test left waiting ends with the held requests.
            std::string error;
            EXPECT_TRUE(Emulator().Reset(error)) << error;
            UnixOdbcStatementFixture::TearDown();
        }

        std::size_t Requests(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation)["entries"].Size();
        }

        // Waits until the service has taken a request of in_operation up.
        bool WaitForRequest(const std::string& in_operation)
        {
            const auto end = std::chrono::steady_clock::now() + ARRIVAL;
            while (std::chrono::steady_clock::now() < end)
            {
                if (0 < Requests(in_operation))
                {
                    return true;
                }
                std::this_thread::sleep_for(POLL_PAUSE);
            }
            return false;
        }

        // The request the road's service holds for in_call: a metadata query
        // that runs until it is stopped, or an answer that stops part-way for
        // half a minute. False when the road asks the service nothing.
        bool HoldTheService(const CatalogCall& in_call)
        {
            if (MetadataRoad::Query == GetParam())
            {
                if (nullptr != in_call.m_query)
                {
                    PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":"hold"}})");
                }
                return nullptr != in_call.m_query;
            }
            const char* const operation =
                (MetadataRoad::Glue == GetParam()) ? in_call.m_glueRequest : in_call.m_proxyRequest;
            if (nullptr != operation)
            {
                PostControl(Emulator(), "/faults",
                            std::string(R"({"operation":")") + operation + R"(","kind":"stall","seconds":30})");
            }
            return nullptr != operation;
        }

        // Once the service holds the call's request.
        bool WaitUntilHeld(const CatalogCall& in_call)
        {
            switch (GetParam())
            {
                case MetadataRoad::Query:
                    return VozoroTestHelpers::WaitUntilRunning(Emulator(), in_call.m_query);
                case MetadataRoad::Glue:
                    return WaitForRequest(in_call.m_glueRequest);
                case MetadataRoad::ProxyApi:
                    break;
            }
            return WaitForRequest(in_call.m_proxyRequest);
        }

        // The held request as the service saw it after the cancel: the
        // metadata query stopped, never left running; the request with the
        // stalled answer asked once, neither sent again by the client nor
        // gathered once more.
        void ExpectTheServiceLetGo(const CatalogCall& in_call)
        {
            if (MetadataRoad::Query == GetParam())
            {
                EXPECT_LE(1U, Requests("Vozoro.StopQueryExecution"));
                EXPECT_EQ(std::vector<std::string>{ "CANCELLED" },
                          VozoroTestHelpers::ExecutionStates(Emulator(), in_call.m_query));
                for (const std::string& state : VozoroTestHelpers::ExecutionStates(Emulator()))
                {
                    EXPECT_NE("RUNNING", state);
                }
                PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":1}})");
                return;
            }
            EXPECT_EQ(1U, Requests((MetadataRoad::Glue == GetParam()) ? in_call.m_glueRequest
                                                                        : in_call.m_proxyRequest));
        }

        // Runs in_call on a thread of its own and cancels in_stmt once the
        // service holds it; the call's answer, and in out_afterCancel how
        // long it came after the cancel.
        SQLRETURN CancelFromAnotherThread(SQLHSTMT in_stmt, const std::function<bool()>& in_waitUntilHeld,
                                          const std::function<SQLRETURN()>& in_call,
                                          AfterCancel& out_afterCancel)
        {
            std::future<SQLRETURN> answer = std::async(std::launch::async, in_call);
            EXPECT_TRUE(in_waitUntilHeld()) << "the service never held the call";
            EXPECT_EQ(std::future_status::timeout, answer.wait_for(WAIT_BEFORE_CANCEL)) << "the call did not wait";
            const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(in_stmt));
            WaitOrReset(answer);
            const SQLRETURN rc = answer.get();
            out_afterCancel = AfterCancel::Of(cancelled);
            return rc;
        }

        // The same with asynchronous execution on, which stays on: the call
        // answers SQL_STILL_EXECUTING, then its cancelled end when polled.
        SQLRETURN CancelAsynchronousCall(SQLHSTMT in_stmt, const std::function<bool()>& in_waitUntilHeld,
                                         const std::function<SQLRETURN()>& in_call,
                                         AfterCancel& out_afterCancel)
        {
            SetAsync(in_stmt, true);
            SQLRETURN rc = in_call();
            EXPECT_EQ(SQL_STILL_EXECUTING, rc);
            EXPECT_TRUE(in_waitUntilHeld()) << "the service never held the call";
            std::this_thread::sleep_for(WAIT_BEFORE_CANCEL);
            EXPECT_EQ(SQL_STILL_EXECUTING, in_call()) << "the call did not wait";
            const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(in_stmt));
            std::future<SQLRETURN> answer = std::async(std::launch::async, [&in_call] {
                SQLRETURN polled = SQL_STILL_EXECUTING;
                while (SQL_STILL_EXECUTING == (polled = in_call()))
                {
                    std::this_thread::sleep_for(POLL_PAUSE);
                }
                return polled;
            });
            WaitOrReset(answer);
            rc = answer.get();
            out_afterCancel = AfterCancel::Of(cancelled);
            return rc;
        }

        // A call still running after LOST_CANCEL fails the test; the
        // emulator's reset then frees it, and one that runs on a margin after
        // that ends the program.
        void WaitOrReset(std::future<SQLRETURN>& io_answer)
        {
            if (std::future_status::ready == io_answer.wait_for(LOST_CANCEL))
            {
                return;
            }
            ADD_FAILURE() << "the cancel was lost";
            std::string error;
            EXPECT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/catalog", CATALOG);
            if (std::future_status::ready != io_answer.wait_for(VireoTest::BOUND_MARGIN))
            {
                VozoroTestHelpers::EndHungProgram("a cancelled catalog call after the emulator's reset",
                                                  VireoTest::BOUND_MARGIN);
            }
        }

        static void SetAsync(SQLHSTMT in_stmt, bool in_async)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                in_stmt, SQL_ATTR_ASYNC_ENABLE,
                reinterpret_cast<SQLPOINTER>(in_async ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0)));
        }

        // The call on in_stmt runs to its rows: in_first is the first value of
        // its column; the cursor is closed after.
        void ExpectRows(SQLHSTMT in_stmt, const CatalogCall& in_call)
        {
            const SQLRETURN rc = VozoroTestHelpers::Guarded(in_call.m_name, [&] { return in_call.m_call(in_stmt); });
            ASSERT_EQ(SQL_SUCCESS, rc) << Diagnostic(SQL_HANDLE_STMT, in_stmt);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(in_stmt)) << Diagnostic(SQL_HANDLE_STMT, in_stmt);
            SQLCHAR value[128] = {};
            SQLLEN length = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(in_stmt, in_call.m_column, SQL_C_CHAR, value, sizeof(value), &length)));
            EXPECT_STREQ(in_call.m_first, reinterpret_cast<char*>(value));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(in_stmt, SQL_CLOSE)));
        }

        static std::string State(SQLHSTMT in_stmt)
        {
            return Diagnostic(SQL_HANDLE_STMT, in_stmt).substr(0, 5);
        }
    };

    // Each catalog function that asks the road's service, from another
    // thread and with asynchronous execution, after a call that made the
    // connection remember the catalog's names: SQLCancel while the service
    // holds its request ends the call with HY008 within a second, the
    // service lets the request go, and the statement then runs the call to
    // its rows.
    TEST_P(UnixOdbcCatalogCancelTest, ACancelEndsACatalogCallThatWaitsForTheService)
    {
        ExpectRows(m_stmt, CALLS[0]);
        for (const CatalogCall& call : CALLS)
        {
            for (const bool async : { false, true })
            {
                SCOPED_TRACE(std::string(call.m_name) + (async ? ", asynchronous" : ", from another thread"));
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
                PostControl(Emulator(), "/catalog", CATALOG);
                if (!HoldTheService(call))
                {
                    continue;
                }
                const auto waitUntilHeld = [this, &call] { return WaitUntilHeld(call); };
                const std::function<SQLRETURN()> run = [this, &call] { return call.m_call(m_stmt); };
                AfterCancel afterCancel;
                const SQLRETURN rc = async ? CancelAsynchronousCall(m_stmt, waitUntilHeld, run, afterCancel)
                                           : CancelFromAnotherThread(m_stmt, waitUntilHeld, run, afterCancel);
                EXPECT_EQ(SQL_ERROR, rc);
                if (SQL_SUCCEEDED(rc))
                {
                    SQLFreeStmt(m_stmt, SQL_CLOSE);
                }
                EXPECT_EQ("HY008", State(m_stmt)) << StatementDiagnostic();
                // The metadata query by its text; a request by no name.
                const std::string said = (MetadataRoad::Query == GetParam()) ? std::string("The query was cancelled: ") + call.m_query
                                                                             : "The operation was canceled.";
                EXPECT_NE(std::string::npos, StatementDiagnostic().find(said)) << StatementDiagnostic();
                ExpectAtOnce(afterCancel);
                SetAsync(m_stmt, false);
                ExpectTheServiceLetGo(call);
                ExpectRows(m_stmt, call);
            }
        }
    }

    // SQLDescribeParam of an INSERT's marker looks the table's columns up
    // as SQLColumns does: SQLCancel while the service holds the lookup ends
    // the call with HY008 within a second and the service lets the request
    // go; the next description looks the columns up again and answers the
    // column's type.
    TEST_P(UnixOdbcCatalogCancelTest, ACancelEndsTheColumnLookupOfAParameterDescription)
    {
        ExpectRows(m_stmt, CALLS[0]);
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        PostControl(Emulator(), "/catalog", CATALOG);
        ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("the preparation", [this] {
                      return Prepare("INSERT INTO sales.orders VALUES (?, ?)");
                  })) << StatementDiagnostic();
        ASSERT_TRUE(HoldTheService(CALLS[1]));
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        const auto describe = [&] { return SQLDescribeParam(m_stmt, 1, &type, &size, &digits, &nullable); };
        AfterCancel afterCancel;
        const SQLRETURN rc = CancelFromAnotherThread(
            m_stmt, [this] { return WaitUntilHeld(CALLS[1]); }, describe, afterCancel);
        EXPECT_EQ(SQL_ERROR, rc);
        EXPECT_EQ("HY008", State(m_stmt)) << StatementDiagnostic();
        ExpectAtOnce(afterCancel);
        ExpectTheServiceLetGo(CALLS[1]);

        ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("the description", describe)) << StatementDiagnostic();
        EXPECT_EQ(SQL_INTEGER, type);
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcCatalogCancelTest,
                             testing::Values(MetadataRoad::Glue, MetadataRoad::ProxyApi, MetadataRoad::Query),
                             RoadName);

    // One connection to each service at a time.
    class UnixOdbcCatalogCancelOneConnectionTest : public UnixOdbcCatalogCancelTest
    {
    protected:
        std::string MoreKeys() const override { return "MaxConnections=1;"; }

        // A fetch of m_stmt that holds the service client's one connection:
        // its page stops part-way, for 30 s. in_before runs once the
        // service knows "select n from pages", before any page stops.
        void HoldTheOneConnection(std::future<SQLRETURN>& out_fetch,
                                  const std::function<void()>& in_before = std::function<void()>())
        {
            ExpectRows(m_stmt, CALLS[0]);
            // The names stay remembered; the faults count from here.
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/catalog", CATALOG);
            // A row a page: the second row's fetch asks for a page.
            PostControl(Emulator(), "/script", R"({"text":"select n from pages","runningPolls":0,"pageSize":1,)"
                                               R"("columns":[{"name":"n","type":"integer"}],"rows":[["1"],["2"]]})");
            if (in_before)
            {
                ASSERT_NO_FATAL_FAILURE(in_before());
            }
            ASSERT_EQ(SQL_SUCCESS,
                      VozoroTestHelpers::Guarded("the query", [this] { return ExecDirect("select n from pages"); }))
                << StatementDiagnostic();
            ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("the first row", [this] { return SQLFetch(m_stmt); }))
                << StatementDiagnostic();
            const std::size_t pages = Requests("Vozoro.GetQueryResults");
            PostControl(Emulator(), "/faults",
                        R"({"operation":"Vozoro.GetQueryResults","kind":"stall","seconds":30,"from":)" +
                            std::to_string(pages + 1) + "}");
            out_fetch = std::async(std::launch::async, [this] { return SQLFetch(m_stmt); });
            const auto end = std::chrono::steady_clock::now() + ARRIVAL;
            while ((Requests("Vozoro.GetQueryResults") == pages) && (std::chrono::steady_clock::now() < end))
            {
                std::this_thread::sleep_for(POLL_PAUSE);
            }
            ASSERT_LT(pages, Requests("Vozoro.GetQueryResults")) << "the second row's page was never asked for";
        }

        // A SQLTables of a new statement, out_stmt, waits for the held
        // connection: SQLCancel ends that wait with HY008 within a second,
        // nothing of it sent.
        void CancelACatalogCallThatWaits(SQLHSTMT& out_stmt)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &out_stmt)));
            const SQLHSTMT stmt = out_stmt;
            AfterCancel afterCancel;
            const SQLRETURN rc = CancelFromAnotherThread(
                stmt, [] { return true; }, [stmt] { return CALLS[0].m_call(stmt); }, afterCancel);
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_EQ("HY008", State(stmt)) << Diagnostic(SQL_HANDLE_STMT, stmt);
            ExpectAtOnce(afterCancel);
            EXPECT_EQ(0U, Requests(CALLS[0].m_proxyRequest));
        }

        // The held fetch ends at its own cancel within a second, with HY008.
        void CancelTheHeldFetch(std::future<SQLRETURN>& io_fetch)
        {
            EXPECT_EQ(std::future_status::timeout, io_fetch.wait_for(std::chrono::seconds(0))) << "the fetch ended";
            const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            WaitOrReset(io_fetch);
            EXPECT_EQ(SQL_ERROR, io_fetch.get());
            ExpectAtOnce(AfterCancel::Of(cancelled));
            EXPECT_EQ("HY008", State(m_stmt)) << StatementDiagnostic();
        }
    };

    // While a fetch of one statement holds the service client's one
    // connection, a SQLTables of another statement waits for it: SQLCancel
    // ends that wait with HY008 within a second, nothing of it was sent, and
    // the fetch waits on until its own cancel. The second statement then
    // answers its call.
    TEST_P(UnixOdbcCatalogCancelOneConnectionTest, ACancelEndsTheWaitForAFreeConnection)
    {
        std::future<SQLRETURN> fetch;
        ASSERT_NO_FATAL_FAILURE(HoldTheOneConnection(fetch));
        SQLHSTMT second = SQL_NULL_HSTMT;
        ASSERT_NO_FATAL_FAILURE(CancelACatalogCallThatWaits(second));
        CancelTheHeldFetch(fetch);
        ExpectRows(second, CALLS[0]);
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, second));
    }

    // The same for the start of a query, which waits for the connection with
    // the client's lock free: SQLCancel from another thread ends it with
    // HY008 within a second, nothing started, and the held fetch's own
    // cancel is not held back either. The statement then runs the query.
    TEST_P(UnixOdbcCatalogCancelOneConnectionTest, ACancelEndsAQueryStartThatWaitsForAFreeConnection)
    {
        std::future<SQLRETURN> fetch;
        ASSERT_NO_FATAL_FAILURE(HoldTheOneConnection(fetch));
        const std::size_t starts = Requests("Vozoro.StartQueryExecution");
        SQLHSTMT second = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &second)));
        AfterCancel afterCancel;
        const SQLRETURN rc = CancelFromAnotherThread(
            second, [] { return true; }, [second] { return SQLExecDirect(second, Text("select n from pages"), SQL_NTS); },
            afterCancel);
        EXPECT_EQ(SQL_ERROR, rc);
        EXPECT_EQ("HY008", State(second)) << Diagnostic(SQL_HANDLE_STMT, second);
        ExpectAtOnce(afterCancel);
        EXPECT_EQ(starts, Requests("Vozoro.StartQueryExecution")) << "the cancelled start was sent";
        CancelTheHeldFetch(fetch);

        // The stalled pages go with the faults; the statement runs again.
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        PostControl(Emulator(), "/script", R"({"text":"select n from pages","runningPolls":0,)"
                                           R"("columns":[{"name":"n","type":"integer"}],"rows":[["1"]]})");
        EXPECT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("the query again", [second] {
                      return SQLExecDirect(second, Text("select n from pages"), SQL_NTS);
                  })) << Diagnostic(SQL_HANDLE_STMT, second);
        EXPECT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("its row", [second] { return SQLFetch(second); }))
            << Diagnostic(SQL_HANDLE_STMT, second);
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, second));
    }

    // A cancel's stop request waits for the held connection as well, outside
    // the client's lock: a SQLTables of a third statement that waits for the
    // connection meanwhile ends at its own SQLCancel with HY008 within a
    // second. The stop, never sent while it waits, goes out once the held
    // fetch's cancel frees the connection; the stopped statement's cancel
    // then answers, and its fetch, which ends with its stop, as cancelled.
    TEST_P(UnixOdbcCatalogCancelOneConnectionTest, AStopThatWaitsForAFreeConnectionHoldsNoOtherCancelBack)
    {
        SQLHSTMT stopped = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stopped)));
        std::future<SQLRETURN> fetch;
        ASSERT_NO_FATAL_FAILURE(HoldTheOneConnection(fetch, [stopped] {
            ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("the stopped query", [stopped] {
                          return SQLExecDirect(stopped, Text("select n from pages"), SQL_NTS);
                      })) << Diagnostic(SQL_HANDLE_STMT, stopped);
            ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("its first row", [stopped] { return SQLFetch(stopped); }))
                << Diagnostic(SQL_HANDLE_STMT, stopped);
        }));
        // Its next row waits for the connection; its cancel ends that wait
        // and sends the stop, which waits in turn.
        std::future<SQLRETURN> stoppedFetch = std::async(std::launch::async, [stopped] { return SQLFetch(stopped); });
        EXPECT_EQ(std::future_status::timeout, stoppedFetch.wait_for(WAIT_BEFORE_CANCEL)) << "the fetch did not wait";
        std::future<SQLRETURN> stop = std::async(std::launch::async, [stopped] { return SQLCancel(stopped); });
        EXPECT_EQ(std::future_status::timeout, stop.wait_for(WAIT_BEFORE_CANCEL)) << "the stop did not wait";

        SQLHSTMT third = SQL_NULL_HSTMT;
        ASSERT_NO_FATAL_FAILURE(CancelACatalogCallThatWaits(third));
        EXPECT_EQ(std::future_status::timeout, stop.wait_for(std::chrono::seconds(0))) << "the stop did not wait";
        EXPECT_EQ(0U, Requests("Vozoro.StopQueryExecution")) << "a stop was sent while the connection was held";

        CancelTheHeldFetch(fetch);
        WaitOrReset(stop);
        EXPECT_EQ(SQL_SUCCESS, stop.get()) << Diagnostic(SQL_HANDLE_STMT, stopped);
        WaitOrReset(stoppedFetch);
        EXPECT_EQ(SQL_ERROR, stoppedFetch.get());
        EXPECT_EQ("HY008", State(stopped)) << Diagnostic(SQL_HANDLE_STMT, stopped);
        // The held fetch's cancel stops its query too: one stop each.
        EXPECT_EQ(2U, Requests("Vozoro.StopQueryExecution"));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, third));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, stopped));
    }

    // Only the metadata API shares its client with the result pages: Glue
    // answers catalog functions alone, and the query road's metadata query
    // starts as the query of the test above does.
    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcCatalogCancelOneConnectionTest, testing::Values(MetadataRoad::ProxyApi),
                             RoadName);
}
