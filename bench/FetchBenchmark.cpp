// The fetch benchmark: rows per second and memory of the driver loaded by
// unixODBC against the emulator's pre-built result, beside RapidJSON parsing
// the same bodies alone, a plain copy of the bytes the application receives,
// and, with --postgresql and --mariadb, the ODBC drivers of PostgreSQL and of
// MariaDB reading the same rows from their servers, over plain connections
// and, with --postgresql-tls and --mariadb-tls, over TLS as the driver's own
// roads are. Where perf can count, each
// road also shows the client's instructions per row. With --driver-a and
// --driver-b the driver's roads run for two builds of the driver library, their
// passes interleaved, so that one change is judged against the same noise.
// Reports figures; asserts only that every road delivered every row with the
// baseline's values. See scripts/bench.
//
//   vozoro_fetch_bench [--rows N] [--runs N] [--warmups N] [--json FILE]
//                      [--postgresql CONNECTION] [--mariadb CONNECTION]
//                      [--postgresql-tls CONNECTION] [--mariadb-tls CONNECTION]
//                      [--driver-a LIBRARY --driver-b LIBRARY] [--perf-control CTL,ACK]
//                      [--servers-on-free-cores] [--expect-emulator-cores own|free]
//   vozoro_fetch_bench --rows N --write-copy FILE   (prints the table's CREATE TABLE)
//   vozoro_fetch_bench --mariadb-load FILE          (prints MariaDB's table and load of FILE)
//   vozoro_fetch_bench --print-free-cores           (prints the servers' cores, see below)
//
// The emulator runs where the program runs, on the cores it was started
// with. With --servers-on-free-cores the client keeps the first two of them
// and the emulator takes the rest (CorePlacement), so that the client has
// its own; with two cores or one there is no rest, the emulator shares them
// and the program says so. Nothing goes to a core the caller did not give.
// --print-free-cores prints the servers' cores, empty when they share, for
// scripts/bench's peers. The check entries say where they expect the
// emulator (--expect-emulator-cores), so that a default that moved it would
// fail them.
//
// GoogleTest runs the passes so that the emulator fixture starts and checks
// the emulator; the table is printed after the last pass. Under perf
// (--perf-control, see PerfControl.h) perf counts only the measured passes,
// and the program names the roads it ran instead of printing figures that
// the profiling slowed.

#include <gtest/gtest.h>

#include <sched.h>
#include <sql.h>
#include <sqlext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Baselines.h"
#include "BenchRows.h"
#include "CorePlacement.h"
#include "InstructionCounter.h"
#include "OdbcRoads.h"
#include "PerfControl.h"
#include "ProcessMeter.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace VireoBench
{
namespace
{
    const char* const QUERY = "SELECT * FROM bench_rows";
    const char* const BOUND = "SQLBindCol rowset of 1000";
    const char* const GETDATA = "SQLFetch + SQLGetData";
    const char* const WIDE = "SQLBindCol rowset, text as WCHAR";
    const char* const STREAMED = "streamed";
    const char* const STREAM_BASELINE = "RapidJSON, stream lines";
    const char* const PAGED = "paged";
    const char* const PAGE_BASELINE = "RapidJSON, pages";
    const char* const POSTGRESQL = "PostgreSQL ODBC";
    const char* const POSTGRESQL_DEFAULT = "default";
    const char* const POSTGRESQL_CURSOR = "UseDeclareFetch=1;Fetch=10000";
    const char* const MARIADB = "MariaDB ODBC";
    // Server-side prepared statements (the binary protocol) are the driver's default.
    const char* const MARIADB_FORWARD_ONLY = "FORWARDONLY=1";
    // The peers' roads over TLS, named apart from their plain ones.
    const char* const OVER_TLS = " over TLS";
    const char* const DRIVER_A = "A: ";
    const char* const DRIVER_B = "B: ";

    struct Options
    {
        std::uint64_t rows = 1000000;
        int runs = 5;
        int warmups = 1;
        std::string json;
        std::string folder;
        // The peers' connection strings; empty: no roads of that peer.
        std::string postgresql;
        std::string mariadb;
        // The same over TLS; empty: no such roads.
        std::string postgresqlTls;
        std::string mariadbTls;
        std::string writeCopy;
        std::string mariadbLoad;
        std::string perfControl;
        // Two driver libraries whose roads run side by side; empty: the
        // library beside the program, alone.
        std::string driverA;
        std::string driverB;
        // The emulator goes to the free cores (CorePlacement).
        bool serversOnFreeCores = false;
        bool printFreeCores = false;
        // For the check: where the emulator must run, whatever the default
        // ("own" or "free" cores); empty: not checked beyond the default's
        // own rule.
        std::string expectedEmulatorCores;
    };
    Options g_options;
    CorePlacement g_placement;
    // Where the emulator ran, for the table.
    std::string g_emulatorCores;

    // One measured pass.
    struct Pass
    {
        std::int64_t cpu = 0;
        std::int64_t wall = 0;
        std::int64_t emulatorCpu = -1;
        std::int64_t peak = 0;
        // The resident set the peak started from: what the process held
        // before the pass (libraries, connection), not the fetch's own.
        std::int64_t start = 0;
        std::int64_t growth = 0;
        // User-space instructions of every thread; -1 when not counted.
        std::int64_t instructions = -1;
        bool valuesMatch = false;
    };

    struct Road
    {
        std::string name;
        std::string baseline; // the road whose CPU the ratio divides by; empty for a baseline
        std::vector<Pass> runs;
        std::uint64_t bytesPerRow = 0;
        // The peers' roads of the same fetch mode (PostgreSQL's cursor fetch,
        // MariaDB's), plain and over TLS; empty for none.
        std::string postgresql;
        std::string mariadb;
        std::string postgresqlTls;
        std::string mariadbTls;
    };
    std::vector<Road> g_roads;

    // A baseline road: no peers to divide by.
    Road MakeBaseline(const std::string& in_name, std::uint64_t in_bytesPerRow)
    {
        Road road;
        road.name = in_name;
        road.bytesPerRow = in_bytesPerRow;
        return road;
    }

    // The values every pass must deliver: the page bodies parsed once, and
    // checked against the stream bodies, before anything is measured.
    const ColumnSums* Expected()
    {
        static bool s_done = false;
        static bool s_valid = false;
        static ColumnSums s_expected;
        if (!s_done)
        {
            s_done = true;
            ColumnSums streams;
            s_valid = Baselines::ParsePages(BenchRows::PagesPath(g_options.folder), s_expected) &&
                      Baselines::ParseStreams(BenchRows::StreamsPath(g_options.folder), streams) &&
                      (g_options.rows == s_expected.Rows()) && (streams == s_expected);
        }
        return s_valid ? &s_expected : nullptr;
    }

    // One warm-up (in_index below the warm-up count) or measured pass of
    // in_pass. in_pass fills what it can measure about memory and whether the
    // values matched.
    void MeasureOnce(Road& io_road, const std::function<void(Pass&)>& in_pass, pid_t in_emulator, int in_index)
    {
        Pass run;
        ProcessMeter::ResetPeak();
        run.start = ProcessMeter::ResidentBytes();
        const std::int64_t emulator = (in_emulator > 0) ? ProcessMeter::CpuNanosOf(in_emulator) : -1;
        const std::int64_t wall = ProcessMeter::WallNanos();
        const std::int64_t cpu = ProcessMeter::CpuNanos();
        // A profile, like the figures, leaves out the warm-ups' one-time work.
        const bool measured = (in_index >= g_options.warmups);
        EXPECT_TRUE(!measured || PerfControl::Enable()) << "perf did not acknowledge enable";
        const std::int64_t instructions = InstructionCounter::Read();
        in_pass(run);
        const std::int64_t instructionsAfter = InstructionCounter::Read();
        EXPECT_TRUE(!measured || PerfControl::Disable()) << "perf did not acknowledge disable";
        run.cpu = ProcessMeter::CpuNanos() - cpu;
        run.wall = ProcessMeter::WallNanos() - wall;
        run.instructions = (instructions >= 0 && instructionsAfter >= 0) ? instructionsAfter - instructions : -1;
        if (emulator >= 0)
        {
            const std::int64_t after = ProcessMeter::CpuNanosOf(in_emulator);
            run.emulatorCpu = (after >= 0) ? after - emulator : -1;
        }
        run.peak = ProcessMeter::PeakBytes();
        EXPECT_TRUE(run.valuesMatch) << io_road.name << ", pass " << in_index;
        if (measured)
        {
            io_road.runs.push_back(run);
        }
    }

    // Runs in_pass once per warm-up and measured run.
    void Measure(Road& io_road, const std::function<void(Pass&)>& in_pass, pid_t in_emulator)
    {
        for (int i = 0; i < g_options.warmups + g_options.runs; ++i)
        {
            MeasureOnce(io_road, in_pass, in_emulator, i);
        }
    }

    // Two roads pass by pass, the first of each pair alternating, so that a
    // drift of the machine weighs on both alike.
    void MeasurePair(Road& io_a, const std::function<void(Pass&)>& in_a, Road& io_b,
                     const std::function<void(Pass&)>& in_b, pid_t in_emulator)
    {
        for (int i = 0; i < g_options.warmups + g_options.runs; ++i)
        {
            const bool aFirst = (0 == i % 2);
            MeasureOnce(aFirst ? io_a : io_b, aFirst ? in_a : in_b, in_emulator, i);
            MeasureOnce(aFirst ? io_b : io_a, aFirst ? in_b : in_a, in_emulator, i);
        }
    }

    void CheckSums(const std::string& in_road, const ColumnSums& in_sums, Pass& io_run)
    {
        const ColumnSums* expected = Expected();
        io_run.valuesMatch = (nullptr != expected) && (in_sums == *expected);
        if (nullptr != expected && !io_run.valuesMatch)
        {
            std::string detail;
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                if (in_sums.Sum(c) != expected->Sum(c))
                {
                    detail += std::string(" ") + BenchRows::NAMES[c];
                }
            }
            ADD_FAILURE() << in_road << ": " << in_sums.Rows() << " rows of " << expected->Rows()
                          << "; columns whose values differ:" << detail;
        }
    }

    TEST(FetchBaselines, RapidJsonParsesTheSameBodies)
    {
        ASSERT_NE(nullptr, Expected()) << "the page and stream bodies do not hold the same " << g_options.rows
                                       << " rows";
        g_roads.push_back(MakeBaseline(PAGE_BASELINE, 0));
        Measure(g_roads.back(), [](Pass& io_run) {
            ColumnSums sums;
            Baselines::ParsePages(BenchRows::PagesPath(g_options.folder), sums);
            CheckSums(PAGE_BASELINE, sums, io_run);
        }, -1);
        g_roads.push_back(MakeBaseline(STREAM_BASELINE, 0));
        Measure(g_roads.back(), [](Pass& io_run) {
            ColumnSums sums;
            Baselines::ParseStreams(BenchRows::StreamsPath(g_options.folder), sums);
            CheckSums(STREAM_BASELINE, sums, io_run);
        }, -1);
    }

    bool EndsWith(const std::string& in_text, const std::string& in_end)
    {
        return in_text.size() >= in_end.size() &&
               0 == in_text.compare(in_text.size() - in_end.size(), in_end.size(), in_end);
    }

    std::string RoadName(const std::string& in_results, const char* in_mode)
    {
        return in_results + ", " + in_mode;
    }

    // The road of a peer whose connection is in_connection; empty when there is none.
    std::string PeerRoad(const std::string& in_connection, const std::string& in_peer, const char* in_options,
                         const char* in_mode)
    {
        return in_connection.empty() ? std::string() : RoadName(in_peer + ", " + in_options, in_mode);
    }

    // A road of in_mode with the peers' roads of the same mode to divide by.
    Road MakeRoad(const std::string& in_name, const std::string& in_baseline, const char* in_mode)
    {
        Road road;
        road.name = in_name;
        road.baseline = in_baseline;
        road.postgresql = PeerRoad(g_options.postgresql, POSTGRESQL, POSTGRESQL_CURSOR, in_mode);
        road.mariadb = PeerRoad(g_options.mariadb, MARIADB, MARIADB_FORWARD_ONLY, in_mode);
        road.postgresqlTls =
            PeerRoad(g_options.postgresqlTls, std::string(POSTGRESQL) + OVER_TLS, POSTGRESQL_CURSOR, in_mode);
        road.mariadbTls = PeerRoad(g_options.mariadbTls, std::string(MARIADB) + OVER_TLS, MARIADB_FORWARD_ONLY, in_mode);
        return road;
    }

    bool AgainstAnotherBuild() { return !g_options.driverA.empty() && !g_options.driverB.empty(); }

    class FetchRoads : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            if (g_options.serversOnFreeCores)
            {
                CorePlacement::Place(Emulator().ProcessId(), g_placement.Servers());
            }
            cpu_set_t own;
            cpu_set_t emulator;
            ASSERT_EQ(0, sched_getaffinity(0, sizeof(own), &own));
            ASSERT_EQ(0, sched_getaffinity(Emulator().ProcessId(), sizeof(emulator), &emulator));
            g_emulatorCores = CorePlacement::Text(emulator);
            cpu_set_t given;
            CPU_AND(&given, &emulator, &g_placement.Given());
            ASSERT_TRUE(CPU_EQUAL(&given, &emulator)) << "the emulator runs on " << g_emulatorCores
                                                      << ", beyond the cores given, "
                                                      << CorePlacement::Text(g_placement.Given());
            // Unasked, nothing moves from the cores the program was given;
            // asked, nothing goes beyond them.
            const std::string expected =
                !g_options.expectedEmulatorCores.empty() ? g_options.expectedEmulatorCores
                                                         : (g_options.serversOnFreeCores ? "free" : "own");
            if ("own" == expected)
            {
                ASSERT_TRUE(CPU_EQUAL(&g_placement.Given(), &own) && CPU_EQUAL(&g_placement.Given(), &emulator))
                    << "the program runs on " << CorePlacement::Text(own) << " and the emulator on "
                    << g_emulatorCores << ", not both on the cores given, " << CorePlacement::Text(g_placement.Given());
            }
            else if ("free" == expected)
            {
                ASSERT_TRUE(CPU_EQUAL(&g_placement.Client(), &own) && CPU_EQUAL(&g_placement.Servers(), &emulator))
                    << "the program runs on " << CorePlacement::Text(own) << " and the emulator on "
                    << g_emulatorCores << ", not on " << CorePlacement::Text(g_placement.Client()) << " and "
                    << CorePlacement::Text(g_placement.Servers()) << " of the cores given, "
                    << CorePlacement::Text(g_placement.Given());
            }
            if (AgainstAnotherBuild())
            {
                ConnectBuild(g_options.driverA, m_builds[0]);
                ConnectBuild(g_options.driverB, m_builds[1]);
            }
        }

        void TearDown() override
        {
            for (Build& build : m_builds)
            {
                if (SQL_NULL_HSTMT != build.stmt)
                {
                    SQLFreeHandle(SQL_HANDLE_STMT, build.stmt);
                }
                if (SQL_NULL_HDBC != build.dbc)
                {
                    SQLDisconnect(build.dbc);
                    SQLFreeHandle(SQL_HANDLE_DBC, build.dbc);
                }
            }
            UnixOdbcStatementFixture::TearDown();
        }

        std::string StreamingKeys() const
        {
            return "StreamingEndpointOverride=127.0.0.1:" +
                   std::to_string(VireoTest::VozoroEmulator::Get().Port("streaming")) +
                   ";MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
        }

        void RunRoad(const std::string& in_results, const std::string& in_baseline, const char* in_mode,
                     FetchMode in_fetch)
        {
            ASSERT_NE(nullptr, Expected()) << "the page and stream bodies do not agree";
            const VireoTest::ControlReply reply =
                Emulator().Control("POST", "/script", BenchRows::Script(QUERY, g_options.folder));
            ASSERT_EQ(200, reply.status) << reply.body << reply.error;
            const std::string name = RoadName(in_results, in_mode);
            if (!AgainstAnotherBuild())
            {
                g_roads.push_back(MakeRoad(name, in_baseline, in_mode));
                Road& road = g_roads.back();
                Measure(road, PassOn(m_stmt, road, in_fetch), Emulator().ProcessId());
                return;
            }
            ASSERT_TRUE(SQL_NULL_HSTMT != m_builds[0].stmt);
            ASSERT_TRUE(SQL_NULL_HSTMT != m_builds[1].stmt);
            g_roads.push_back(MakeRoad(DRIVER_A + name, in_baseline, in_mode));
            g_roads.push_back(MakeRoad(DRIVER_B + name, in_baseline, in_mode));
            Road& a = g_roads[g_roads.size() - 2];
            Road& b = g_roads.back();
            MeasurePair(a, PassOn(m_builds[0].stmt, a, in_fetch), b, PassOn(m_builds[1].stmt, b, in_fetch),
                        Emulator().ProcessId());
        }

    private:
        // A connection through one of the two driver libraries compared.
        struct Build
        {
            SQLHDBC dbc = SQL_NULL_HDBC;
            SQLHSTMT stmt = SQL_NULL_HSTMT;
        };

        void ConnectBuild(const std::string& in_library, Build& out_build)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &out_build.dbc)));
            const std::string text = ConnectionText(ConnectionKeys(), std::string(), in_library);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(out_build.dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << in_library << ": " << Diagnostic(SQL_HANDLE_DBC, out_build.dbc);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, out_build.dbc, &out_build.stmt)));
        }

        static std::function<void(Pass&)> PassOn(SQLHSTMT in_statement, Road& io_road, FetchMode in_fetch)
        {
            return [in_statement, &io_road, in_fetch](Pass& io_run) {
                const RoadOutcome outcome = OdbcRoads::Run(in_statement, QUERY, in_fetch);
                EXPECT_EQ("", outcome.failure) << io_road.name;
                CheckSums(io_road.name, outcome.sums, io_run);
                io_run.growth = outcome.lastRowsetResident - outcome.firstRowsetResident;
                if (outcome.sums.Rows() > 0)
                {
                    io_road.bytesPerRow = outcome.bytesDelivered / outcome.sums.Rows();
                }
            };
        }

        Build m_builds[2];
    };

    class StreamedFetch : public FetchRoads
    {
    protected:
        std::string ConnectionKeys() const override { return StreamingKeys(); }
    };

    class PagedFetch : public FetchRoads
    {
    protected:
        std::string ConnectionKeys() const override { return StreamingKeys() + "UseResultsetStreaming=0;"; }
    };

    // One test per road, so that a filter picks one road (to profile it).

    TEST_F(StreamedFetch, BoundRowset) { RunRoad(STREAMED, STREAM_BASELINE, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(StreamedFetch, RowByRowGetData)
    {
        RunRoad(STREAMED, STREAM_BASELINE, GETDATA, FetchMode::ROW_BY_ROW_GETDATA);
    }
    TEST_F(StreamedFetch, BoundRowsetWideText)
    {
        RunRoad(STREAMED, STREAM_BASELINE, WIDE, FetchMode::BOUND_ROWSET_WIDE);
    }
    TEST_F(PagedFetch, BoundRowset) { RunRoad(PAGED, PAGE_BASELINE, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PagedFetch, RowByRowGetData) { RunRoad(PAGED, PAGE_BASELINE, GETDATA, FetchMode::ROW_BY_ROW_GETDATA); }
    TEST_F(PagedFetch, BoundRowsetWideText) { RunRoad(PAGED, PAGE_BASELINE, WIDE, FetchMode::BOUND_ROWSET_WIDE); }

    // A peer's ODBC driver over the same rows, from its own server.
    class PeerRoads : public testing::Test
    {
    protected:
        // The peer's connection string; empty when the run has no such peer.
        virtual const std::string& Connection() const = 0;

        // The server process that serves this connection, whose CPU the table shows.
        virtual pid_t ServerProcess() = 0;

        // Whether the server says the connection is over TLS.
        virtual bool IsOverTls() = 0;

        void SetUp() override
        {
            if (Connection().empty())
            {
                GTEST_SKIP() << "no such peer in this run";
            }
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
        }

        void TearDown() override
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                SQLDisconnect(m_dbc);
            }
            if (SQL_NULL_HDBC != m_dbc)
            {
                SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
            }
            if (SQL_NULL_HENV != m_env)
            {
                SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            }
        }

        std::string ConnectDiagnostic()
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[1024] = {};
            SQLSMALLINT length = 0;
            SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, &native, message, sizeof(message), &length);
            return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
        }

        // A column (the first unless told) of the first row of in_sql as text; empty when none.
        std::string QueryText(const char* in_sql, SQLUSMALLINT in_column = 1)
        {
            SQLCHAR text[512] = {};
            SQLLEN indicator = 0;
            const SQLRETURN rc =
                SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql)), SQL_NTS);
            if (!SQL_SUCCEEDED(rc) || !SQL_SUCCEEDED(SQLFetch(m_stmt)) ||
                !SQL_SUCCEEDED(SQLGetData(m_stmt, in_column, SQL_C_CHAR, text, sizeof(text), &indicator)) ||
                SQL_NULL_DATA == indicator)
            {
                text[0] = '\0';
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return reinterpret_cast<char*>(text);
        }

        void RunRoad(const std::string& in_peer, const char* in_options, const char* in_mode, FetchMode in_fetch)
        {
            ASSERT_NE(nullptr, Expected()) << "the page and stream bodies do not agree";
            const std::string text = Connection() + ";" + in_options;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << ConnectDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
            // A road measures what its name says: a plain peer that took
            // TLS, or the other way round, would compare unlike costs.
            const bool overTls = EndsWith(in_peer, OVER_TLS);
            ASSERT_EQ(overTls, IsOverTls()) << in_peer << ": the server says the connection is "
                                            << (overTls ? "not " : "") << "over TLS";
            const pid_t server = ServerProcess();
            const std::string name = RoadName(in_peer + ", " + in_options, in_mode);
            g_roads.push_back(MakeRoad(name, STREAM_BASELINE, in_mode));
            Road& road = g_roads.back();
            Measure(road, [&](Pass& io_run) {
                const RoadOutcome outcome = OdbcRoads::Run(m_stmt, BenchRows::PEER_QUERY, in_fetch);
                EXPECT_EQ("", outcome.failure) << name;
                CheckSums(name, outcome.sums, io_run);
                io_run.growth = outcome.lastRowsetResident - outcome.firstRowsetResident;
            }, server);
        }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    };

    // PostgreSQL's ODBC driver, with its default (the whole result read at
    // execution) and with a server-side cursor.
    class PostgreSqlFetch : public PeerRoads
    {
    protected:
        const std::string& Connection() const override { return g_options.postgresql; }

        pid_t ServerProcess() override
        {
            return static_cast<pid_t>(std::atoi(QueryText("SELECT pg_backend_pid()").c_str()));
        }

        bool IsOverTls() override
        {
            return "t" == QueryText("SELECT CASE WHEN ssl THEN 't' ELSE 'f' END FROM pg_stat_ssl "
                                    "WHERE pid = pg_backend_pid()");
        }

        virtual std::string Peer() const { return POSTGRESQL; }

        void RunRoad(const char* in_options, const char* in_mode, FetchMode in_fetch)
        {
            PeerRoads::RunRoad(Peer(), in_options, in_mode, in_fetch);
        }
    };

    // The same over TLS (sslmode=require), the cursor fetch alone: the one
    // the driver's roads are divided by.
    class PostgreSqlTlsFetch : public PostgreSqlFetch
    {
    protected:
        const std::string& Connection() const override { return g_options.postgresqlTls; }

        std::string Peer() const override { return std::string(POSTGRESQL) + OVER_TLS; }
    };

    TEST_F(PostgreSqlFetch, DefaultBoundRowset) { RunRoad(POSTGRESQL_DEFAULT, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PostgreSqlFetch, DefaultRowByRowGetData)
    {
        RunRoad(POSTGRESQL_DEFAULT, GETDATA, FetchMode::ROW_BY_ROW_GETDATA);
    }
    TEST_F(PostgreSqlFetch, DefaultBoundRowsetWideText)
    {
        RunRoad(POSTGRESQL_DEFAULT, WIDE, FetchMode::BOUND_ROWSET_WIDE);
    }
    TEST_F(PostgreSqlFetch, CursorBoundRowset) { RunRoad(POSTGRESQL_CURSOR, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PostgreSqlFetch, CursorRowByRowGetData)
    {
        RunRoad(POSTGRESQL_CURSOR, GETDATA, FetchMode::ROW_BY_ROW_GETDATA);
    }
    TEST_F(PostgreSqlFetch, CursorBoundRowsetWideText)
    {
        RunRoad(POSTGRESQL_CURSOR, WIDE, FetchMode::BOUND_ROWSET_WIDE);
    }
    TEST_F(PostgreSqlTlsFetch, CursorBoundRowset) { RunRoad(POSTGRESQL_CURSOR, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PostgreSqlTlsFetch, CursorRowByRowGetData)
    {
        RunRoad(POSTGRESQL_CURSOR, GETDATA, FetchMode::ROW_BY_ROW_GETDATA);
    }
    TEST_F(PostgreSqlTlsFetch, CursorBoundRowsetWideText)
    {
        RunRoad(POSTGRESQL_CURSOR, WIDE, FetchMode::BOUND_ROWSET_WIDE);
    }

    // MariaDB Connector/ODBC with a forward-only cursor over the binary
    // protocol.
    class MariaDbFetch : public PeerRoads
    {
    protected:
        const std::string& Connection() const override { return g_options.mariadb; }

        // One server process serves every connection; the bench's server is its own.
        pid_t ServerProcess() override
        {
            std::ifstream pidFile(QueryText("SELECT @@pid_file"));
            long pid = -1;
            return (pidFile >> pid) ? static_cast<pid_t>(pid) : -1;
        }

        // The session's cipher, empty without TLS.
        bool IsOverTls() override { return !QueryText("SHOW SESSION STATUS LIKE 'Ssl_cipher'", 2).empty(); }

        virtual std::string Peer() const { return MARIADB; }

        void RunRoad(const char* in_mode, FetchMode in_fetch)
        {
            PeerRoads::RunRoad(Peer(), MARIADB_FORWARD_ONLY, in_mode, in_fetch);
        }
    };

    // The same over TLS, the server's certificate checked.
    class MariaDbTlsFetch : public MariaDbFetch
    {
    protected:
        const std::string& Connection() const override { return g_options.mariadbTls; }

        std::string Peer() const override { return std::string(MARIADB) + OVER_TLS; }
    };

    TEST_F(MariaDbFetch, ForwardOnlyBoundRowset) { RunRoad(BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(MariaDbFetch, ForwardOnlyRowByRowGetData) { RunRoad(GETDATA, FetchMode::ROW_BY_ROW_GETDATA); }
    TEST_F(MariaDbFetch, ForwardOnlyBoundRowsetWideText) { RunRoad(WIDE, FetchMode::BOUND_ROWSET_WIDE); }
    TEST_F(MariaDbTlsFetch, ForwardOnlyBoundRowset) { RunRoad(BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(MariaDbTlsFetch, ForwardOnlyRowByRowGetData) { RunRoad(GETDATA, FetchMode::ROW_BY_ROW_GETDATA); }
    TEST_F(MariaDbTlsFetch, ForwardOnlyBoundRowsetWideText) { RunRoad(WIDE, FetchMode::BOUND_ROWSET_WIDE); }

    // The copy baseline, sized by the bytes the first bound road delivered.
    void MeasureCopy()
    {
        std::uint64_t bytesPerRow = 0;
        for (const Road& road : g_roads)
        {
            bytesPerRow = std::max(bytesPerRow, road.bytesPerRow);
        }
        if (0 == bytesPerRow)
        {
            return;
        }
        g_roads.push_back(MakeBaseline("memcpy of the delivered bytes", bytesPerRow));
        Measure(g_roads.back(), [bytesPerRow](Pass& io_run) {
            Baselines::Copy(g_options.rows, bytesPerRow);
            io_run.valuesMatch = true;
        }, -1);
    }

    template <typename F>
    std::vector<std::int64_t> Sorted(const Road& in_road, F in_field)
    {
        std::vector<std::int64_t> values;
        for (const Pass& run : in_road.runs)
        {
            values.push_back(in_field(run));
        }
        std::sort(values.begin(), values.end());
        return values;
    }

    double Median(const std::vector<std::int64_t>& in_sorted)
    {
        if (in_sorted.empty())
        {
            return 0;
        }
        const std::size_t mid = in_sorted.size() / 2;
        return (0 == in_sorted.size() % 2) ? (in_sorted[mid - 1] + in_sorted[mid]) / 2.0 : in_sorted[mid];
    }

    struct Figures
    {
        double cpuPerRow = 0;
        double cpuMinPerRow = 0;
        double cpuMaxPerRow = 0;
        double wallPerRow = 0;
        // -1 when perf did not count every pass.
        double instructionsPerRow = -1;
        double ratio = 0;
        double postgresqlRatio = 0;
        double mariadbRatio = 0;
        double postgresqlTlsRatio = 0;
        double mariadbTlsRatio = 0;
        double peakMiB = 0;
        double startMiB = 0;
        double growthKiB = 0;
        double emulatorPerRow = -1;
        bool valuesMatch = true;
    };

    const Road* FindRoad(const std::string& in_name)
    {
        for (const Road& road : g_roads)
        {
            if (road.name == in_name)
            {
                return &road;
            }
        }
        return nullptr;
    }

    double CpuPerRow(const Road& in_road)
    {
        return Median(Sorted(in_road, [](const Pass& r) { return r.cpu; })) / static_cast<double>(g_options.rows);
    }

    double InstructionsPerRow(const Road& in_road)
    {
        const std::vector<std::int64_t> counts = Sorted(in_road, [](const Pass& r) { return r.instructions; });
        if (counts.empty() || counts.front() < 0)
        {
            return -1;
        }
        return Median(counts) / static_cast<double>(g_options.rows);
    }

    // in_road's CPU per row divided by in_other's; 0 when in_other has no runs.
    double CpuRatio(const Road& in_road, const std::string& in_other)
    {
        const Road* other = in_other.empty() ? nullptr : FindRoad(in_other);
        if (nullptr == other || other->runs.empty())
        {
            return 0;
        }
        const double base = CpuPerRow(*other);
        return (base > 0) ? CpuPerRow(in_road) / base : 0;
    }

    Figures FiguresOf(const Road& in_road)
    {
        Figures f;
        const double rows = static_cast<double>(g_options.rows);
        const std::vector<std::int64_t> cpu = Sorted(in_road, [](const Pass& r) { return r.cpu; });
        if (cpu.empty())
        {
            return f;
        }
        f.cpuPerRow = Median(cpu) / rows;
        f.cpuMinPerRow = cpu.front() / rows;
        f.cpuMaxPerRow = cpu.back() / rows;
        f.wallPerRow = Median(Sorted(in_road, [](const Pass& r) { return r.wall; })) / rows;
        f.instructionsPerRow = InstructionsPerRow(in_road);
        f.peakMiB = Median(Sorted(in_road, [](const Pass& r) { return r.peak; })) / (1024.0 * 1024.0);
        f.startMiB = Median(Sorted(in_road, [](const Pass& r) { return r.start; })) / (1024.0 * 1024.0);
        f.growthKiB = Median(Sorted(in_road, [](const Pass& r) { return r.growth; })) / 1024.0;
        const std::vector<std::int64_t> emulator = Sorted(in_road, [](const Pass& r) { return r.emulatorCpu; });
        f.emulatorPerRow = (emulator.front() >= 0) ? Median(emulator) / rows : -1;
        f.ratio = CpuRatio(in_road, in_road.baseline.empty() ? std::string(PAGE_BASELINE) : in_road.baseline);
        f.postgresqlRatio = CpuRatio(in_road, in_road.postgresql);
        f.mariadbRatio = CpuRatio(in_road, in_road.mariadb);
        f.postgresqlTlsRatio = CpuRatio(in_road, in_road.postgresqlTls);
        f.mariadbTlsRatio = CpuRatio(in_road, in_road.mariadbTls);
        for (const Pass& run : in_road.runs)
        {
            f.valuesMatch = f.valuesMatch && run.valuesMatch;
        }
        return f;
    }

    std::string Format(const char* in_format, double in_value)
    {
        char text[64];
        std::snprintf(text, sizeof(text), in_format, in_value);
        return text;
    }

    // A ratio, "-" for none.
    std::string RatioText(double in_ratio) { return (in_ratio > 0) ? Format("%.2f", in_ratio) : "-"; }

    // True when the emulator used less CPU than the client on every road that talked to it.
    bool EmulatorBelowClient()
    {
        bool below = true;
        for (const Road& road : g_roads)
        {
            for (const Pass& run : road.runs)
            {
                below = below && (run.emulatorCpu < 0 || run.emulatorCpu < run.cpu);
            }
        }
        return below;
    }

    // What one SQLGetData call costs on top of the bound fetch, for each
    // client that ran both roads: the difference of the two roads per row,
    // divided by the columns.
    struct CallCost
    {
        std::string client;
        double cpuNanos = 0;
        double instructions = -1;
    };

    std::vector<CallCost> GetDataCallCosts()
    {
        std::vector<CallCost> costs;
        const std::string suffix = std::string(", ") + GETDATA;
        for (const Road& road : g_roads)
        {
            if (!EndsWith(road.name, suffix) || road.runs.empty())
            {
                continue;
            }
            const std::string client = road.name.substr(0, road.name.size() - suffix.size());
            const Road* bound = FindRoad(client + ", " + BOUND);
            if (nullptr == bound || bound->runs.empty())
            {
                continue;
            }
            CallCost cost;
            cost.client = client;
            cost.cpuNanos = (CpuPerRow(road) - CpuPerRow(*bound)) / COLUMN_COUNT;
            const double instructions = InstructionsPerRow(road);
            const double boundInstructions = InstructionsPerRow(*bound);
            if (instructions >= 0 && boundInstructions >= 0)
            {
                cost.instructions = (instructions - boundInstructions) / COLUMN_COUNT;
            }
            costs.push_back(cost);
        }
        return costs;
    }

    // B against A, road by road: the ratio of the medians, and the median of
    // the ratios of each pair of passes that ran next to each other.
    struct Comparison
    {
        std::string road;
        double cpuRatio = 0;
        double pairedCpuRatio = 0;
        double instructionsRatio = 0;
    };

    std::vector<Comparison> BuildComparisons()
    {
        std::vector<Comparison> comparisons;
        for (const Road& a : g_roads)
        {
            if (0 != a.name.compare(0, std::strlen(DRIVER_A), DRIVER_A))
            {
                continue;
            }
            const std::string road = a.name.substr(std::strlen(DRIVER_A));
            const Road* b = FindRoad(DRIVER_B + road);
            if (nullptr == b || a.runs.empty() || a.runs.size() != b->runs.size())
            {
                continue;
            }
            Comparison comparison;
            comparison.road = road;
            comparison.cpuRatio = CpuRatio(*b, a.name);
            std::vector<double> paired;
            for (std::size_t i = 0; i < a.runs.size(); ++i)
            {
                if (a.runs[i].cpu > 0)
                {
                    paired.push_back(static_cast<double>(b->runs[i].cpu) / static_cast<double>(a.runs[i].cpu));
                }
            }
            std::sort(paired.begin(), paired.end());
            if (!paired.empty())
            {
                const std::size_t mid = paired.size() / 2;
                comparison.pairedCpuRatio =
                    (0 == paired.size() % 2) ? (paired[mid - 1] + paired[mid]) / 2 : paired[mid];
            }
            const double instructionsA = InstructionsPerRow(a);
            const double instructionsB = InstructionsPerRow(*b);
            comparison.instructionsRatio = (instructionsA > 0 && instructionsB >= 0) ? instructionsB / instructionsA : 0;
            comparisons.push_back(comparison);
        }
        return comparisons;
    }

    std::string g_instructionsUncounted;

    void PrintTable()
    {
        std::printf("\nFetch benchmark: %llu rows x %d columns, %d runs after %d warm-up, %ld cores, %s build\n",
                    static_cast<unsigned long long>(g_options.rows), COLUMN_COUNT, g_options.runs,
                    g_options.warmups, sysconf(_SC_NPROCESSORS_ONLN), VIREO_BENCH_BUILD_TYPE);
        std::printf("Cores given: %s; the emulator ran on %s%s\n", CorePlacement::Text(g_placement.Given()).c_str(),
                    g_emulatorCores.empty() ? "-" : g_emulatorCores.c_str(),
                    !g_options.serversOnFreeCores ? ", as the client did"
                    : g_placement.IsShared()      ? ", shared with the client: no core was free"
                                                  : (", the client on " + CorePlacement::Text(g_placement.Client())).c_str());
        std::printf("%-90s %10s %15s %10s %11s %8s %5s %8s %6s %9s %9s %9s %10s %10s %6s\n", "road", "CPU ns/row",
                    "min..max", "wall ns/row", "instr/row", "xRapidJSON", "xPG", "xMariaDB", "xPGtls", "xMDBtls",
                    "peak MiB", "start MiB", "growth KiB", "srv ns/row", "values");
        for (const Road& road : g_roads)
        {
            const Figures f = FiguresOf(road);
            std::printf("%-90s %10.0f %15s %10.0f %11s %8.2f %5s %8s %6s %9s %9.1f %9.1f %10.0f %10s %6s\n",
                        road.name.c_str(), f.cpuPerRow,
                        (Format("%.0f", f.cpuMinPerRow) + ".." + Format("%.0f", f.cpuMaxPerRow)).c_str(),
                        f.wallPerRow, (f.instructionsPerRow < 0) ? "-" : Format("%.0f", f.instructionsPerRow).c_str(),
                        f.ratio, RatioText(f.postgresqlRatio).c_str(), RatioText(f.mariadbRatio).c_str(),
                        RatioText(f.postgresqlTlsRatio).c_str(), RatioText(f.mariadbTlsRatio).c_str(), f.peakMiB,
                        f.startMiB, f.growthKiB, (f.emulatorPerRow < 0) ? "-" : Format("%.0f", f.emulatorPerRow).c_str(),
                        f.valuesMatch ? "ok" : "WRONG");
        }
        std::printf("CPU is the client's (getrusage, every thread); instr its user-space instructions (perf, every "
                    "thread);\nxPG and xMariaDB divide the CPU by PostgreSQL's ODBC driver with a cursor and by "
                    "MariaDB's, same fetch mode, over plain connections;\nxPGtls and xMDBtls by the same over TLS, "
                    "as the driver's own roads are;\npeak is the client's resident set at its highest in a pass, start "
                    "what it held when the pass began;\nsrv is the emulator's or the peer server's CPU, which "
                    "per run was %s the client's.\n",
                    EmulatorBelowClient() ? "below" : "NOT below (the figures measure the server too)");
        if (!g_instructionsUncounted.empty())
        {
            std::printf("Instructions are not counted: perf cannot count them here (%s).\n",
                        g_instructionsUncounted.c_str());
        }
        const std::vector<CallCost> costs = GetDataCallCosts();
        if (!costs.empty())
        {
            std::printf("\nOne SQLGetData call on top of the bound fetch ((SQLGetData road - bound road) / %d "
                        "columns):\n",
                        COLUMN_COUNT);
            for (const CallCost& cost : costs)
            {
                std::printf("  %-66s %8.0f CPU ns %12s instructions\n", cost.client.c_str(), cost.cpuNanos,
                            (cost.instructions < 0) ? "-" : Format("%.0f", cost.instructions).c_str());
            }
        }
        const std::vector<Comparison> comparisons = BuildComparisons();
        if (!comparisons.empty())
        {
            std::printf("\nB against A (A: %s, B: %s):\n", g_options.driverA.c_str(), g_options.driverB.c_str());
            std::printf("  %-66s %9s %12s %12s\n", "road", "CPU B/A", "paired B/A", "instr B/A");
            for (const Comparison& comparison : comparisons)
            {
                std::printf("  %-66s %9s %12s %12s\n", comparison.road.c_str(), RatioText(comparison.cpuRatio).c_str(),
                            RatioText(comparison.pairedCpuRatio).c_str(),
                            (comparison.instructionsRatio > 0) ? Format("%.3f", comparison.instructionsRatio).c_str()
                                                               : "-");
            }
            std::printf("  paired: the median of B's CPU over A's in the passes run next to each other.\n");
        }
    }

    std::string JsonNumber(double in_value, bool in_known)
    {
        return in_known ? Format("%.3f", in_value) : std::string("null");
    }

    void WriteJson()
    {
        if (g_options.json.empty())
        {
            return;
        }
        std::ofstream out(g_options.json);
        out << "{\"rows\":" << g_options.rows << ",\"columns\":" << COLUMN_COUNT << ",\"runs\":" << g_options.runs
            << ",\"warmups\":" << g_options.warmups << ",\"cores\":" << sysconf(_SC_NPROCESSORS_ONLN)
            << ",\"buildType\":\"" << VIREO_BENCH_BUILD_TYPE << "\",\"pointerBits\":" << 8 * sizeof(void*)
            << ",\"emulatorBelowClient\":" << (EmulatorBelowClient() ? "true" : "false")
            << ",\"instructionsCounted\":" << (InstructionCounter::IsOpen() ? "true" : "false") << ",\"roads\":[";
        for (std::size_t i = 0; i < g_roads.size(); ++i)
        {
            const Road& road = g_roads[i];
            const Figures f = FiguresOf(road);
            out << (0 == i ? "" : ",") << "{\"name\":\"" << road.name << "\",\"cpuNsPerRow\":{\"median\":"
                << f.cpuPerRow << ",\"min\":" << f.cpuMinPerRow << ",\"max\":" << f.cpuMaxPerRow
                << "},\"wallNsPerRow\":" << f.wallPerRow
                << ",\"instructionsPerRow\":" << JsonNumber(f.instructionsPerRow, f.instructionsPerRow >= 0)
                << ",\"ratioToRapidJson\":" << f.ratio << ",\"ratioToPostgreSql\":" << f.postgresqlRatio
                << ",\"ratioToMariaDb\":" << f.mariadbRatio << ",\"ratioToPostgreSqlTls\":" << f.postgresqlTlsRatio
                << ",\"ratioToMariaDbTls\":" << f.mariadbTlsRatio
                << ",\"peakResidentMiB\":" << f.peakMiB << ",\"startResidentMiB\":" << f.startMiB
                << ",\"residentGrowthKiB\":" << f.growthKiB
                << ",\"emulatorCpuNsPerRow\":" << f.emulatorPerRow << ",\"valuesMatch\":"
                << (f.valuesMatch ? "true" : "false") << ",\"cpuNs\":[";
            for (std::size_t r = 0; r < road.runs.size(); ++r)
            {
                out << (0 == r ? "" : ",") << road.runs[r].cpu;
            }
            out << "],\"instructions\":[";
            for (std::size_t r = 0; r < road.runs.size(); ++r)
            {
                out << (0 == r ? "" : ",") << road.runs[r].instructions;
            }
            out << "]}";
        }
        out << "],\"getDataCall\":[";
        const std::vector<CallCost> costs = GetDataCallCosts();
        for (std::size_t i = 0; i < costs.size(); ++i)
        {
            out << (0 == i ? "" : ",") << "{\"client\":\"" << costs[i].client
                << "\",\"cpuNs\":" << costs[i].cpuNanos
                << ",\"instructions\":" << JsonNumber(costs[i].instructions, costs[i].instructions >= 0) << "}";
        }
        out << "],\"bAgainstA\":[";
        const std::vector<Comparison> comparisons = BuildComparisons();
        for (std::size_t i = 0; i < comparisons.size(); ++i)
        {
            const Comparison& c = comparisons[i];
            out << (0 == i ? "" : ",") << "{\"road\":\"" << c.road << "\",\"cpuRatio\":" << c.cpuRatio
                << ",\"pairedCpuRatio\":" << c.pairedCpuRatio
                << ",\"instructionsRatio\":" << JsonNumber(c.instructionsRatio, c.instructionsRatio > 0) << "}";
        }
        out << "]}\n";
    }

    bool ParseArguments(int& io_argc, char** io_argv)
    {
        int kept = 1;
        for (int i = 1; i < io_argc; ++i)
        {
            const std::string arg = io_argv[i];
            const bool hasValue = (i + 1 < io_argc);
            if (hasValue && "--rows" == arg)
            {
                g_options.rows = std::strtoull(io_argv[++i], nullptr, 10);
            }
            else if (hasValue && "--runs" == arg)
            {
                g_options.runs = std::atoi(io_argv[++i]);
            }
            else if (hasValue && "--warmups" == arg)
            {
                g_options.warmups = std::atoi(io_argv[++i]);
            }
            else if (hasValue && "--json" == arg)
            {
                g_options.json = io_argv[++i];
            }
            else if (hasValue && "--postgresql" == arg)
            {
                g_options.postgresql = io_argv[++i];
            }
            else if (hasValue && "--mariadb" == arg)
            {
                g_options.mariadb = io_argv[++i];
            }
            else if (hasValue && "--postgresql-tls" == arg)
            {
                g_options.postgresqlTls = io_argv[++i];
            }
            else if (hasValue && "--mariadb-tls" == arg)
            {
                g_options.mariadbTls = io_argv[++i];
            }
            else if (hasValue && "--write-copy" == arg)
            {
                g_options.writeCopy = io_argv[++i];
            }
            else if (hasValue && "--mariadb-load" == arg)
            {
                g_options.mariadbLoad = io_argv[++i];
            }
            else if (hasValue && "--perf-control" == arg)
            {
                g_options.perfControl = io_argv[++i];
            }
            else if ("--servers-on-free-cores" == arg)
            {
                g_options.serversOnFreeCores = true;
            }
            else if ("--print-free-cores" == arg)
            {
                g_options.printFreeCores = true;
            }
            else if (hasValue && "--expect-emulator-cores" == arg)
            {
                g_options.expectedEmulatorCores = io_argv[++i];
            }
            else if (hasValue && "--driver-a" == arg)
            {
                g_options.driverA = io_argv[++i];
            }
            else if (hasValue && "--driver-b" == arg)
            {
                g_options.driverB = io_argv[++i];
            }
            else
            {
                io_argv[kept++] = io_argv[i];
            }
        }
        io_argc = kept;
        return g_options.rows > 0 && g_options.runs > 0 && g_options.warmups >= 0 &&
               (g_options.driverA.empty() == g_options.driverB.empty()) &&
               (g_options.expectedEmulatorCores.empty() || "own" == g_options.expectedEmulatorCores ||
                "free" == g_options.expectedEmulatorCores);
    }
}
}

int main(int argc, char** argv)
{
    using namespace VireoBench;
    if (!ParseArguments(argc, argv))
    {
        std::fprintf(stderr,
                     "usage: %s [--rows N>0] [--runs N>0] [--warmups N>=0] [--json FILE]\n"
                     "          [--postgresql CONNECTION] [--mariadb CONNECTION]\n"
                     "          [--postgresql-tls CONNECTION] [--mariadb-tls CONNECTION]\n"
                     "          [--driver-a LIBRARY --driver-b LIBRARY] [--perf-control CTL_FIFO,ACK_FIFO]\n"
                     "          [--servers-on-free-cores] [--expect-emulator-cores own|free]\n"
                     "       %s --rows N>0 --write-copy FILE\n"
                     "       %s --mariadb-load FILE\n"
                     "       %s --print-free-cores\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    // The affinity the program was started with, before anything narrows it.
    if (!g_placement.Read())
    {
        std::perror("sched_getaffinity");
        return 2;
    }
    if (g_options.printFreeCores)
    {
        if (g_placement.IsShared())
        {
            std::fprintf(stderr, "%s\n", g_placement.SharedNote().c_str());
        }
        std::printf("%s\n", g_placement.IsShared() ? "" : CorePlacement::Text(g_placement.Servers()).c_str());
        return 0;
    }
    if (g_options.serversOnFreeCores)
    {
        // Before any thread: every one of the client's inherits its cores.
        if (g_placement.IsShared())
        {
            std::printf("%s\n", g_placement.SharedNote().c_str());
        }
        else if (0 != sched_setaffinity(0, sizeof(cpu_set_t), &g_placement.Client()))
        {
            std::perror("sched_setaffinity");
            return 2;
        }
    }
    if (!g_options.writeCopy.empty())
    {
        if (!BenchRows::WriteCopyText(g_options.rows, g_options.writeCopy))
        {
            std::perror("writing the COPY text");
            return 2;
        }
        // The table the text loads into, for the caller to create.
        std::printf("%s\n", BenchRows::PEER_TABLE);
        return 0;
    }
    if (!g_options.mariadbLoad.empty())
    {
        std::string sql;
        if (!BenchRows::MariaDbLoad(g_options.mariadbLoad, sql))
        {
            std::fprintf(stderr, "the COPY text's path may hold no quote or backslash: %s\n",
                         g_options.mariadbLoad.c_str());
            return 2;
        }
        std::printf("%s\n", sql.c_str());
        return 0;
    }
    // Before the emulator starts, so that every thread of the client is
    // counted and no process it starts is.
    if (!InstructionCounter::Open(g_instructionsUncounted) && g_instructionsUncounted.empty())
    {
        g_instructionsUncounted = "unknown";
    }
    // The text columns reach SQL_C_CHAR buffers as UTF-8.
    setenv("VIREO_APP_ANSI_ENCODING", "UTF-8", 0);
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string((nullptr != temp && '\0' != *temp) ? temp : "/tmp") + "/vireo-bench-XXXXXX";
    if (nullptr == mkdtemp(&pattern[0]))
    {
        std::perror("mkdtemp");
        return 2;
    }
    g_options.folder = pattern;
    if (!BenchRows::WriteBodies(g_options.rows, g_options.folder))
    {
        std::perror("writing the result bodies");
        return 2;
    }
    std::string perfError;
    if (!g_options.perfControl.empty() && !PerfControl::Open(g_options.perfControl, perfError))
    {
        std::fprintf(stderr, "opening perf's control FIFOs %s: %s\n", g_options.perfControl.c_str(),
                     perfError.c_str());
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (PerfControl::IsOpen())
    {
        for (const Road& road : g_roads)
        {
            std::printf("profiled road: %s\n", road.name.c_str());
        }
    }
    else
    {
        MeasureCopy();
        PrintTable();
        WriteJson();
    }
    std::remove(BenchRows::PagesPath(g_options.folder).c_str());
    std::remove(BenchRows::StreamsPath(g_options.folder).c_str());
    rmdir(g_options.folder.c_str());
    return status;
}
