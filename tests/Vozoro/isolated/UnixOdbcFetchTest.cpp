// Rows of the product driver library, loaded by unixODBC, against the
// emulator, on the three roads a result takes: pages read on the statement's
// thread, pages prefetched by a filling thread, and the result stream. Every
// value is checked as the application reads it, through bound columns, block
// fetches and SQLGetData; cancel and close part-way must leave the statement
// usable and the background thread stopped.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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

    using VozoroTestHelpers::ResultOperation;
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadName;

    // A one-column integer result of in_count rows "1" .. in_count.
    std::string NumberScript(const std::string& in_text, int in_count, int in_pageSize)
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return R"({"text":")" + in_text + R"(","columns":[{"name":"n","type":"integer"}],)" +
               (in_pageSize > 0 ? "\"pageSize\":" + std::to_string(in_pageSize) + "," : std::string()) +
               "\"rows\":[" + rows + "]}";
    }

    class UnixOdbcFetchTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                              public testing::WithParamInterface<Road>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            // On the stream, a queue of two keeps the producer waiting for
            // room in every result longer than a few rows.
            return "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" +
                   VozoroTestHelpers::RoadKeys(GetParam()) +
                   ((Road::Streamed == GetParam()) ? "StreamingResultQueueSize=2;" : "");
        }

        std::size_t ResultRequests() { return VireoTest::Journal(Emulator(), ResultOperation(GetParam()))["entries"].Size(); }

        // Runs in_sql and fetches its first in_rows rows.
        void ExecuteAndFetch(const std::string& in_sql, int in_rows)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(in_sql))) << StatementDiagnostic();
            for (int row = 1; row <= in_rows; ++row)
            {
                ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << "row " << row << ": " << StatementDiagnostic();
            }
        }

        // The emulator holds every result request from the in_from'th on.
        void HoldResultRequests(int in_from, const char* in_seconds)
        {
            PostControl(Emulator(), "/faults",
                        R"({"operation":")" + ResultOperation(GetParam()) + R"(","kind":"delay","seconds":)" +
                            in_seconds + R"(,"from":)" + std::to_string(in_from) + "}");
        }

        // The integers of column 1 up to the end of the result.
        std::vector<int> FetchNumbers()
        {
            std::vector<int> numbers;
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            for (;;)
            {
                const SQLRETURN rc = SQLFetch(m_stmt);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    ADD_FAILURE() << "fetch " << numbers.size() + 1 << ": " << StatementDiagnostic();
                    break;
                }
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)))
                    << StatementDiagnostic();
                numbers.push_back(value);
            }
            return numbers;
        }

        static std::vector<int> OneTo(int in_last)
        {
            std::vector<int> numbers;
            for (int i = 1; i <= in_last; ++i)
            {
                numbers.push_back(i);
            }
            return numbers;
        }
    };

    // One script of every cell type the service returns, over three pages of
    // two rows (the labels row comes first), with a row of NULLs and an empty
    // text that must not read as NULL.
    const char* const TYPED_QUERY = "select typed from t";
    const char* const TYPED_SCRIPT =
        R"({"text":"select typed from t","pageSize":2,"columns":[)"
        R"({"name":"i","type":"integer"},{"name":"b","type":"bigint"},{"name":"d","type":"double"},)"
        R"js({"name":"n","type":"decimal(10,2)"},{"name":"v","type":"varchar"},{"name":"dt","type":"date"},)js"
        R"({"name":"ts","type":"timestamp"},{"name":"f","type":"boolean"}],"rows":[)"
        R"(["1","9000000000","1.5","12.50","plain","2024-01-31","2024-01-31 13:45:07.123","true"],)"
        R"(["-2147483648","-9223372036854775808","-0.25","-0.01","Zoë's 東京 😀","1999-12-31",)"
        R"("2000-02-29 00:00:00.000","false"],)"
        R"([null,null,null,null,null,null,null,null],)"
        R"(["2147483647","9223372036854775807","1024.0","99999999.99","","0001-01-01",)"
        R"("1970-01-01 00:00:00.001","true"],)"
        R"(["7","7","7.0","7.00","x\ty","2024-02-29","2024-02-29 23:59:59.999","false"]]})";

    struct TypedRow
    {
        bool isNull;
        SQLINTEGER i;
        SQLBIGINT b;
        double d;
        const char* n;
        const char* v;
        SQL_DATE_STRUCT dt;
        SQL_TIMESTAMP_STRUCT ts;
        unsigned char f;
    };

    const TypedRow TYPED_ROWS[] = {
        { false, 1, 9000000000LL, 1.5, "12.50", "plain", { 2024, 1, 31 }, { 2024, 1, 31, 13, 45, 7, 123000000 }, 1 },
        { false, -2147483647 - 1, -9223372036854775807LL - 1, -0.25, "-.01", "Zo\xC3\xAB's \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80",
          { 1999, 12, 31 }, { 2000, 2, 29, 0, 0, 0, 0 }, 0 },
        { true, 0, 0, 0, "", "", {}, {}, 0 },
        { false, 2147483647, 9223372036854775807LL, 1024.0, "99999999.99", "", { 1, 1, 1 },
          { 1970, 1, 1, 0, 0, 0, 1000000 }, 1 },
        { false, 7, 7, 7.0, "7.00", "x\ty", { 2024, 2, 29 }, { 2024, 2, 29, 23, 59, 59, 999000000 }, 0 },
    };

    TEST_P(UnixOdbcFetchTest, BoundColumnsReadEveryTypeAcrossPages)
    {
        PostControl(Emulator(), "/script", TYPED_SCRIPT);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(TYPED_QUERY))) << StatementDiagnostic();
        SQLINTEGER i = 0;
        SQLBIGINT b = 0;
        double d = 0;
        SQLCHAR n[32] = {};
        SQLCHAR v[256] = {};
        SQL_DATE_STRUCT dt = {};
        SQL_TIMESTAMP_STRUCT ts = {};
        unsigned char f = 0;
        SQLLEN lengths[8] = {};
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_SLONG, &i, 0, &lengths[0])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 2, SQL_C_SBIGINT, &b, 0, &lengths[1])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 3, SQL_C_DOUBLE, &d, 0, &lengths[2])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 4, SQL_C_CHAR, n, sizeof(n), &lengths[3])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 5, SQL_C_CHAR, v, sizeof(v), &lengths[4])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 6, SQL_C_TYPE_DATE, &dt, 0, &lengths[5])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 7, SQL_C_TYPE_TIMESTAMP, &ts, 0, &lengths[6])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 8, SQL_C_BIT, &f, 0, &lengths[7])));

        for (const TypedRow& row : TYPED_ROWS)
        {
            SCOPED_TRACE(row.v);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            if (row.isNull)
            {
                for (SQLLEN length : lengths)
                {
                    EXPECT_EQ(SQL_NULL_DATA, length);
                }
                continue;
            }
            EXPECT_EQ(row.i, i);
            EXPECT_EQ(row.b, b);
            EXPECT_EQ(row.d, d);
            EXPECT_STREQ(row.n, reinterpret_cast<char*>(n));
            EXPECT_STREQ(row.v, reinterpret_cast<char*>(v));
            EXPECT_EQ(static_cast<SQLLEN>(std::strlen(row.v)), lengths[4]);
            EXPECT_EQ(row.dt.year, dt.year);
            EXPECT_EQ(row.dt.month, dt.month);
            EXPECT_EQ(row.dt.day, dt.day);
            EXPECT_EQ(0, std::memcmp(&row.ts, &ts, sizeof(ts)))
                << ts.year << "-" << ts.month << "-" << ts.day << " " << ts.hour << ":" << ts.minute << ":"
                << ts.second << "." << ts.fraction;
            EXPECT_EQ(row.f, f);
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        SQLLEN count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
        EXPECT_EQ(-1, count) << "a query has no row count";
        EXPECT_EQ(3U, ResultRequests());
    }

    // SQL_C_DEFAULT takes each column's default C type: a DECIMAL arrives as
    // its text, a DOUBLE as an 8-byte double.
    TEST_P(UnixOdbcFetchTest, BoundColumnsOfTheDefaultCTypeTakeEachColumnsOwn)
    {
        PostControl(Emulator(), "/script", TYPED_SCRIPT);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(TYPED_QUERY))) << StatementDiagnostic();
        double d = 0;
        SQLCHAR n[32] = {};
        SQLLEN lengths[2] = {};
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 3, SQL_C_DEFAULT, &d, sizeof(d), &lengths[0])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 4, SQL_C_DEFAULT, n, sizeof(n), &lengths[1])));
        for (const TypedRow& row : TYPED_ROWS)
        {
            SCOPED_TRACE(row.n);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            if (row.isNull)
            {
                EXPECT_EQ(SQL_NULL_DATA, lengths[0]);
                EXPECT_EQ(SQL_NULL_DATA, lengths[1]);
                continue;
            }
            EXPECT_EQ(row.d, d);
            EXPECT_EQ(static_cast<SQLLEN>(sizeof(double)), lengths[0]);
            EXPECT_STREQ(row.n, reinterpret_cast<char*>(n));
            EXPECT_EQ(static_cast<SQLLEN>(std::strlen(row.n)), lengths[1]);
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    // SQLGetData in wide characters: every type's text form, and the
    // non-ASCII text as UTF-16 (a surrogate pair included).
    TEST_P(UnixOdbcFetchTest, GetDataReadsEveryCellAsWideText)
    {
        PostControl(Emulator(), "/script", TYPED_SCRIPT);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(TYPED_QUERY))) << StatementDiagnostic();
        const std::vector<std::vector<std::u16string>> expected = {
            { u"1", u"9000000000", u"1.5", u"12.50", u"plain", u"2024-01-31", u"2024-01-31 13:45:07.123", u"1" },
            { u"-2147483648", u"-9223372036854775808", u"-0.25", u"-.01", u"Zoë's 東京 😀", u"1999-12-31",
              u"2000-02-29 00:00:00", u"0" },
            {},
            { u"2147483647", u"9223372036854775807", u"1024", u"99999999.99", u"", u"0001-01-01",
              u"1970-01-01 00:00:00.001", u"1" },
            { u"7", u"7", u"7", u"7.00", u"x\ty", u"2024-02-29", u"2024-02-29 23:59:59.999", u"0" },
        };
        for (const std::vector<std::u16string>& row : expected)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            for (SQLUSMALLINT column = 1; column <= 8; ++column)
            {
                SCOPED_TRACE(column);
                SQLWCHAR text[64] = {};
                SQLLEN length = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_WCHAR, text, sizeof(text), &length)))
                    << StatementDiagnostic();
                if (row.empty())
                {
                    EXPECT_EQ(SQL_NULL_DATA, length);
                    continue;
                }
                const std::u16string& want = row[column - 1];
                EXPECT_EQ(static_cast<SQLLEN>(want.size() * sizeof(SQLWCHAR)), length);
                EXPECT_EQ(want, std::u16string(reinterpret_cast<const char16_t*>(text)));
            }
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    // A binary cell read by SQLGetData in parts: each call continues where
    // the last one stopped, and the last part is followed by SQL_NO_DATA.
    TEST_P(UnixOdbcFetchTest, BinaryCellIsReadInParts)
    {
        PostControl(Emulator(), "/script",
                    R"js({"text":"select b from t","columns":[{"name":"b","type":"varbinary"}],)js"
                    R"js("rows":[["de ad be ef"]]})js");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select b from t"))) << StatementDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        unsigned char part[3] = {};
        SQLLEN length = 0;
        ASSERT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetData(m_stmt, 1, SQL_C_BINARY, part, sizeof(part), &length));
        EXPECT_EQ(0U, StatementDiagnostic().find("01004"));
        // The whole cell is at hand: its length is told.
        EXPECT_EQ(4, length);
        EXPECT_EQ(0, std::memcmp("\xDE\xAD\xBE", part, 3));
        ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, 1, SQL_C_BINARY, part, sizeof(part), &length))
            << StatementDiagnostic();
        EXPECT_EQ(1, length);
        EXPECT_EQ(0xEF, part[0]);
        EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, 1, SQL_C_BINARY, part, sizeof(part), &length));
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    // A block of four rows over pages of three: each block spans a page
    // boundary, and the last one is short.
    TEST_P(UnixOdbcFetchTest, BlockFetchSpansPages)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 10, 3));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        constexpr SQLULEN BLOCK = 4;
        SQLINTEGER values[BLOCK] = {};
        SQLLEN indicators[BLOCK] = {};
        SQLUSMALLINT statuses[BLOCK] = {};
        SQLULEN fetched = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(BLOCK), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, statuses, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_SLONG, values, 0, indicators)));

        std::vector<int> seen;
        for (SQLULEN expectedCount : { 4U, 4U, 2U })
        {
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            ASSERT_EQ(expectedCount, fetched);
            for (SQLULEN row = 0; row < BLOCK; ++row)
            {
                EXPECT_EQ((row < fetched) ? SQL_ROW_SUCCESS : SQL_ROW_NOROW, statuses[row]) << row;
            }
            seen.insert(seen.end(), values, values + fetched);
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        EXPECT_EQ(OneTo(10), seen);
    }

    // An empty page (a body of the metadata line and a token) after every
    // page with rows: it is skipped, and the rows after it arrive.
    TEST_P(UnixOdbcFetchTest, EmptyPagesBetweenRowsAreSkipped)
    {
        PostControl(Emulator(), "/faults", R"({"knobs":{"emptyPages":true}})");
        PostControl(Emulator(), "/script", NumberScript("select n from t", 10, 3));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(10), FetchNumbers());
        // Pages of rows 1-3, 4-6, 7-9 and 10, each of the last three after an
        // empty one.
        EXPECT_EQ(7U, ResultRequests());
    }

    // 2,500 rows: the paged roads take three pages of at most 1000 rows, the
    // stream one body.
    TEST_P(UnixOdbcFetchTest, LargeResultArrivesWholeAndInOrder)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from big", 2500, 0));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from big"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(2500), FetchNumbers());
        const rapidjson::Document requests = VireoTest::Journal(Emulator(), ResultOperation(GetParam()));
        if (Road::Streamed == GetParam())
        {
            ASSERT_EQ(1U, requests["entries"].Size());
            EXPECT_NE(std::string::npos, std::string(requests["entries"][0]["query"].GetString()).find("MaxResults=10000"));
        }
        else
        {
            ASSERT_EQ(3U, requests["entries"].Size());
            for (const auto& entry : requests["entries"].GetArray())
            {
                rapidjson::Document body;
                body.Parse(entry["body"].GetString());
                EXPECT_EQ(1000, body["MaxResults"].GetInt());
            }
        }
    }

    // A service error on the third page: the rows of the first two arrive, the fetch that needs the
    // third fails with the service's reason, and the statement runs on.
    TEST_P(UnixOdbcFetchTest, ServiceErrorOnALaterPageFailsTheFetchThatNeedsIt)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 10, 2));
        // A refused request is asked once, whatever the road.
        PostControl(Emulator(), "/faults",
                    R"({"operation":")" + ResultOperation(GetParam()) +
                        R"(","kind":"error","error":"InvalidRequestException","status":400,)"
                        R"("message":"page three is gone","from":3,"times":1})");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)));
        for (int row = 1; row <= 4; ++row)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            EXPECT_EQ(row, value);
        }
        EXPECT_EQ(SQL_ERROR, SQLFetch(m_stmt));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY000")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("page three is gone")) << diagnostic;

        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_UNBIND)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(10), FetchNumbers());
    }

    // SQLCancel between two fetches, with the next row at hand and the
    // stream's producer waiting for room. Under ODBC 3 the driver leaves an
    // idle statement alone while unixODBC takes the cancel as a close of its
    // own state: the fetch is refused there, and SQLFreeStmt(SQL_CLOSE) closes
    // the driver's cursor.
    TEST_P(UnixOdbcFetchTest, IdleCancelBetweenFetches)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 40, 8));
        ASSERT_NO_FATAL_FAILURE(ExecuteAndFetch("select n from t", 2));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCancel(m_stmt))) << StatementDiagnostic();
        EXPECT_EQ(SQL_ERROR, SQLFetch(m_stmt));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY010")) << diagnostic;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        // The first of five pages held both rows, and the first body of the
        // stream more rows than were taken and its queue hold together:
        // nothing further was asked for.
        EXPECT_EQ(1U, ResultRequests());

        PostControl(Emulator(), "/script", NumberScript("select n from u", 5, 0));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from u"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(5), FetchNumbers());
    }

    // SQLCancel from a second thread while a fetch waits for a held page: the
    // fetch that was waiting fails with HY008, and no page after the held
    // one is asked for.
    TEST_P(UnixOdbcFetchTest, CancelDuringAWaitingFetch)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 12, 3));
        HoldResultRequests(2, "2.0");
        ASSERT_NO_FATAL_FAILURE(ExecuteAndFetch("select n from t", 3));
        std::thread canceller([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLCancel(m_stmt)));
        });
        const SQLRETURN rc = SQLFetch(m_stmt);
        canceller.join();
        EXPECT_EQ(SQL_ERROR, rc);
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
        // unixODBC may have taken the cancel as a close of its own state.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        // The prefetching thread goes on filling its buffers until the close.
        if (Road::Prefetched != GetParam())
        {
            EXPECT_LE(ResultRequests(), 2U);
        }
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(12), FetchNumbers());
    }

    // SQLCloseCursor part-way, once while the next page is still being
    // fetched: the call returns, and the handle and a second one run queries.
    TEST_P(UnixOdbcFetchTest, CloseCursorPartWayThenNewStatements)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 30, 2));
        HoldResultRequests(3, "0.5");
        ASSERT_NO_FATAL_FAILURE(ExecuteAndFetch("select n from t", 3));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCloseCursor(m_stmt))) << StatementDiagnostic();
        const std::size_t requests = ResultRequests();
        EXPECT_LT(requests, 15U) << "the result was not read to its end";

        PostControl(Emulator(), "/script", NumberScript("select n from u", 7, 3));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from u"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(7), FetchNumbers());

        SQLHSTMT second = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &second)));
        std::swap(second, m_stmt);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from u"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(7), FetchNumbers());
        std::swap(second, m_stmt);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_STMT, second)));
    }

    // Rounds of a result of many small pages or bodies, left at scattered
    // rows by each of the three ways of closing, while the filling thread or
    // the producer is between requests, inside one or waiting for room: under
    // the sanitizers a buffer freed early or a thread not joined shows here.
    TEST_P(UnixOdbcFetchTest, StressOfClosesWhileProducing)
    {
        constexpr int ROWS = 30;
        PostControl(Emulator(), "/script", NumberScript("select n from t", ROWS, 2));
        for (int round = 0; round < 24; ++round)
        {
            SCOPED_TRACE(round);
            const int stop = (round * 7) % (ROWS + 2);
            ASSERT_NO_FATAL_FAILURE(ExecuteAndFetch("select n from t", std::min(stop, ROWS)));
            if (stop > ROWS)
            {
                ASSERT_EQ(SQL_NO_DATA, SQLFetch(m_stmt)) << StatementDiagnostic();
            }
            switch (round % 3)
            {
                case 0:
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLCloseCursor(m_stmt))) << StatementDiagnostic();
                    break;
                case 1:
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
                    break;
                default:
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_STMT, m_stmt)));
                    m_stmt = SQL_NULL_HSTMT;
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
                    break;
            }
        }
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(ROWS), FetchNumbers());
    }

    // The columns of one rowset, column-wise, every byte pre-filled.
    struct HundredRows
    {
        static constexpr SQLULEN ROWS = 100;
        static constexpr SQLLEN TEXT_SIZE = 7;

        HundredRows() { std::memset(this, 0xA5, sizeof(*this)); }

        // Binds element in_row of each array; a rowset binds element 0.
        void Bind(SQLHSTMT in_stmt, SQLULEN in_row)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(in_stmt, 1, SQL_C_SLONG, &m_ids[in_row], 0, &m_idLengths[in_row])));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindCol(in_stmt, 2, SQL_C_CHAR, m_names[in_row], TEXT_SIZE, &m_nameLengths[in_row])));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindCol(in_stmt, 3, SQL_C_DOUBLE, &m_amounts[in_row], 0, &m_amountLengths[in_row])));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindCol(in_stmt, 4, SQL_C_SLONG, &m_optionals[in_row], 0, &m_optionalLengths[in_row])));
        }

        SQLINTEGER m_ids[ROWS];
        SQLLEN m_idLengths[ROWS];
        SQLCHAR m_names[ROWS][TEXT_SIZE];
        SQLLEN m_nameLengths[ROWS];
        double m_amounts[ROWS];
        SQLLEN m_amountLengths[ROWS];
        SQLINTEGER m_optionals[ROWS];
        SQLLEN m_optionalLengths[ROWS];
    };

    // A rowset of 100 rows leaves the application's arrays byte for byte as
    // 100 fetches of one row do, NULLs and cut texts included (every result
    // of the driver goes row by row, whatever the rowset).
    TEST_P(UnixOdbcFetchTest, ARowsetEqualsAsManySingleRowFetches)
    {
        std::string rows;
        for (SQLULEN row = 1; row <= HundredRows::ROWS; ++row)
        {
            rows += std::string((1 == row) ? "" : ",") + "[\"" + std::to_string(row) + "\",\"name-" +
                    std::to_string(row) + "\",\"" + std::to_string(row) + ".25\"," +
                    ((0 == row % 3) ? std::string("null") : "\"" + std::to_string(row * 7) + "\"") + "]";
        }
        PostControl(Emulator(), "/script",
                    R"({"text":"select hundred from t","pageSize":30,"columns":[)"
                    R"({"name":"id","type":"integer"},{"name":"name","type":"varchar"},)"
                    R"({"name":"amount","type":"double"},{"name":"optional","type":"integer"}],"rows":[)" +
                        rows + "]}");

        HundredRows rowset;
        SQLUSMALLINT statuses[HundredRows::ROWS] = {};
        SQLULEN fetched = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(HundredRows::ROWS), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, statuses, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
        ASSERT_NO_FATAL_FAILURE(rowset.Bind(m_stmt, 0));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select hundred from t"))) << StatementDiagnostic();
        // The names of rows 10 on are cut to six characters.
        ASSERT_EQ(SQL_SUCCESS_WITH_INFO, SQLFetch(m_stmt)) << StatementDiagnostic();
        EXPECT_EQ(HundredRows::ROWS, fetched);
        for (SQLULEN row = 0; row < HundredRows::ROWS; ++row)
        {
            EXPECT_EQ((row < 9) ? SQL_ROW_SUCCESS : SQL_ROW_SUCCESS_WITH_INFO, statuses[row]) << row;
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCloseCursor(m_stmt))) << StatementDiagnostic();

        HundredRows single;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select hundred from t"))) << StatementDiagnostic();
        for (SQLULEN row = 0; row < HundredRows::ROWS; ++row)
        {
            ASSERT_NO_FATAL_FAILURE(single.Bind(m_stmt, row));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << "row " << row + 1 << ": " << StatementDiagnostic();
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));

        EXPECT_EQ(0, std::memcmp(&rowset, &single, sizeof(rowset)));
        EXPECT_EQ(SQL_NULL_DATA, rowset.m_optionalLengths[2]);
        EXPECT_EQ(14, rowset.m_optionals[1]);
        EXPECT_STREQ("name-1", reinterpret_cast<char*>(rowset.m_names[9]));
        EXPECT_EQ(7, rowset.m_nameLengths[9]);
        EXPECT_EQ(100.25, rowset.m_amounts[99]);
    }

    // What the emulator computes of dates, time stamps and intervals reads as
    // its type says: a date or time stamp moved by an INTERVAL, and a date
    // met by a time stamp (that day at midnight), as a time stamp; an
    // interval, which ODBC has no row of the service's for, as its text.
    TEST_P(UnixOdbcFetchTest, DateArithmeticAndADateBesideATimeStampReadAsTheirTypes)
    {
        struct Case
        {
            const char* m_sql;
            SQLSMALLINT m_type;
            // The rows as "yyyy-mm-dd hh:mm:ss.fraction" of the time stamp read, or the text read.
            std::vector<std::string> m_rows;
        };
        const Case cases[] = {
            { "SELECT DATE '2024-01-31' + INTERVAL '1' MONTH", SQL_TYPE_DATE, { "2024-02-29 00:00:00.0" } },
            { "SELECT (DATE '2024-03-01') - (INTERVAL '1' DAY)", SQL_TYPE_DATE, { "2024-02-29 00:00:00.0" } },
            { "SELECT TIMESTAMP '2024-01-01 23:00:00' + INTERVAL '2' HOUR", SQL_TYPE_TIMESTAMP,
              { "2024-01-02 01:00:00.0" } },
            { "SELECT DATE '2024-03-01' - DATE '2024-01-01'", SQL_VARCHAR, { "60 00:00:00.000" } },
            { "SELECT INTERVAL '1' DAY", SQL_VARCHAR, { "1 00:00:00.000" } },
            { "SELECT coalesce(DATE '2024-01-02', TIMESTAMP '2024-01-03 04:05:06')", SQL_TYPE_TIMESTAMP,
              { "2024-01-02 00:00:00.0" } },
            { "SELECT CASE WHEN DATE '2024-01-01' = TIMESTAMP '2024-01-01 00:00:00' THEN DATE '2024-01-02' "
              "ELSE TIMESTAMP '2024-01-03 04:05:06' END",
              SQL_TYPE_TIMESTAMP, { "2024-01-02 00:00:00.0" } },
            { "SELECT DATE '2024-01-02' UNION SELECT TIMESTAMP '2024-01-02 00:00:00.500' ORDER BY 1",
              SQL_TYPE_TIMESTAMP, { "2024-01-02 00:00:00.0", "2024-01-02 00:00:00.500000000" } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(c.m_sql))) << StatementDiagnostic();
            SQLSMALLINT type = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(m_stmt, 1, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr)));
            EXPECT_EQ(c.m_type, type);
            std::vector<std::string> rows;
            while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                SQLLEN indicator = 0;
                if (SQL_VARCHAR == c.m_type)
                {
                    SQLCHAR text[64] = {};
                    const SQLRETURN rc = SQLGetData(m_stmt, 1, SQL_C_CHAR, text, sizeof(text), &indicator);
                    EXPECT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
                    rows.push_back(SQL_SUCCESS == rc ? reinterpret_cast<char*>(text) : "(refused)");
                    continue;
                }
                SQL_TIMESTAMP_STRUCT ts = {};
                const SQLRETURN rc = SQLGetData(m_stmt, 1, SQL_C_TYPE_TIMESTAMP, &ts, 0, &indicator);
                EXPECT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
                char text[64] = "(refused)";
                if (SQL_SUCCESS == rc)
                {
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%lu", ts.year, ts.month, ts.day,
                                  ts.hour, ts.minute, ts.second, static_cast<unsigned long>(ts.fraction));
                }
                rows.push_back(text);
            }
            EXPECT_EQ(c.m_rows, rows);
        }
        SQLFreeStmt(m_stmt, SQL_CLOSE);
    }

    // A boolean item ending in a column's name is a bit, and a window
    // function of values has its argument's type, over rows and over none:
    // the description comes from the expressions, not from the rows.
    TEST_P(UnixOdbcFetchTest, BooleanItemsAndWindowValuesReadAsTheirTypes)
    {
        const std::string items = "SELECT id IS DISTINCT FROM 2, NOT paid, customer LIKE customer, "
                                  "lag(amount) OVER (ORDER BY id), first_value(placed) OVER (ORDER BY id), "
                                  "lag(id, 1, 0) OVER (ORDER BY id) FROM (VALUES (1, 'a', 12.50, DATE '2024-01-31', "
                                  "true), (2, 'b', 7.25, DATE '2024-02-01', false), (3, NULL, 100.00, "
                                  "DATE '2024-02-03', true)) AS o (id, customer, amount, placed, paid) ";
        const std::vector<SQLSMALLINT> types = { SQL_BIT, SQL_BIT, SQL_BIT, SQL_DECIMAL, SQL_TYPE_DATE, SQL_INTEGER };
        const struct
        {
            std::string m_where;
            std::vector<std::string> m_rows;
        } cases[] = {
            { "ORDER BY id",
              { "1|0|1|NULL|2024-01-31|0", "0|1|1|12.50|2024-01-31|1", "1|0|NULL|7.25|2024-01-31|2" } },
            { "WHERE id > 9", {} },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_where);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(items + c.m_where))) << StatementDiagnostic();
            std::vector<SQLSMALLINT> described;
            for (SQLUSMALLINT column = 1; column <= types.size(); ++column)
            {
                SQLSMALLINT type = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLDescribeCol(m_stmt, column, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr)));
                described.push_back(type);
            }
            EXPECT_EQ(types, described);
            std::vector<std::string> rows;
            while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                std::string row;
                for (SQLUSMALLINT column = 1; column <= types.size(); ++column)
                {
                    SQLCHAR text[64] = {};
                    SQLLEN indicator = 0;
                    EXPECT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, column, SQL_C_CHAR, text, sizeof(text), &indicator))
                        << StatementDiagnostic();
                    row += (1 == column ? "" : "|") +
                           (SQL_NULL_DATA == indicator ? std::string("NULL") : reinterpret_cast<char*>(text));
                }
                rows.push_back(row);
            }
            EXPECT_EQ(c.m_rows, rows);
        }
        SQLFreeStmt(m_stmt, SQL_CLOSE);
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcFetchTest, testing::Values(Road::Paged, Road::Prefetched, Road::Streamed),
                             RoadName);

    // An ODBC 2 application, for which a cancel between fetches closes the
    // cursor.
    class UnixOdbc2FetchTest : public UnixOdbcFetchTest
    {
    protected:
        SQLULEN OdbcVersion() const override { return SQL_OV_ODBC2; }
    };

    // The driver closes its cursor, stopping the page fetches or the stream's
    // producer (which waits for room), so that the statement runs its next
    // query without a close of the application's own.
    TEST_P(UnixOdbc2FetchTest, IdleCancelClosesTheCursor)
    {
        PostControl(Emulator(), "/script", NumberScript("select n from t", 40, 8));
        ASSERT_NO_FATAL_FAILURE(ExecuteAndFetch("select n from t", 2));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCancel(m_stmt))) << StatementDiagnostic();
        EXPECT_EQ(1U, ResultRequests());

        PostControl(Emulator(), "/script", NumberScript("select n from u", 5, 0));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from u"))) << StatementDiagnostic();
        EXPECT_EQ(OneTo(5), FetchNumbers());
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbc2FetchTest, testing::Values(Road::Paged, Road::Prefetched, Road::Streamed),
                             RoadName);

    // Bound parameters and service errors on the paged road.
    class UnixOdbcPagedStatementTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "UseResultsetStreaming=0;UseMultipleBuffering=0;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=0;";
        }
    };

    // A quote and non-ASCII text in a character parameter, an integer in the
    // other: the values reach the service as literals of the prepared
    // statement's Execute, and select the rows they name.
    TEST_F(UnixOdbcPagedStatementTest, BoundParametersSelectTheirRows)
    {
        PostControl(Emulator(), "/catalog",
                    R"({"catalogs":{"AwsDataCatalog":{"databases":{"vs":{"tables":{"people":{)"
                    R"js("columns":[["id","int",""],["name","varchar(40)",""]],)js"
                    R"("rows":[[1,"O'Brien"],[2,"Zoë's café"],[3,"Chen"],[4,"Zoe's cafe"]]}}}}}}})");
        const std::string query = "SELECT id, name FROM vs.people WHERE name = ? OR id = ? ORDER BY id";
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare(query))) << StatementDiagnostic();
        SQLCHAR name[] = "Zo\xC3\xAB's caf\xC3\xA9";
        SQLLEN nameLength = SQL_NTS;
        SQLINTEGER id = 3;
        SQLLEN idLength = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0, name,
                                                   sizeof(name), &nameLength)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, &idLength)))
            << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();

        std::vector<std::string> rows;
        SQLINTEGER rowId = 0;
        SQLCHAR rowName[64] = {};
        SQLLEN lengths[2] = {};
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_SLONG, &rowId, 0, &lengths[0])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 2, SQL_C_CHAR, rowName, sizeof(rowName), &lengths[1])));
        SQLRETURN rc = SQL_SUCCESS;
        while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
        {
            rows.push_back(std::to_string(rowId) + " " + reinterpret_cast<char*>(rowName));
        }
        EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
        EXPECT_EQ((std::vector<std::string>{ "2 Zo\xC3\xAB's caf\xC3\xA9", "3 Chen" }), rows);

        const std::vector<std::string> calls = VozoroTestHelpers::StatementCalls(Emulator());
        ASSERT_EQ(3U, calls.size());
        const std::string statement = calls[0].substr(8, calls[0].find(' ', 8) - 8);
        EXPECT_EQ("Create: " + statement + " primary " + query, calls[0]);
        EXPECT_EQ("Start: SELECT * FROM (SELECT id, name FROM vs.people WHERE name =  NULL  OR id =  NULL  "
                  "ORDER BY id) T LIMIT 0",
                  calls[1]);
        // CHAR(n) counts the value's characters before the quote is doubled.
        EXPECT_EQ("Start: Execute " + statement + " USING CAST('Zo\xC3\xAB''s caf\xC3\xA9' AS CHAR(10)), INTEGER '3'",
                  calls[2]);
    }

    // A syntax error of the service: 42000 with the service's reason.
    TEST_F(UnixOdbcPagedStatementTest, ServiceSyntaxErrorGives42000WithTheReason)
    {
        ASSERT_EQ(SQL_ERROR, ExecDirect("SELEC 1"));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("42000")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("SYNTAX_ERROR: line 1:1: mismatched input 'SELEC'")) << diagnostic;
    }
}
