// The fetch benchmark: rows per second and memory of the driver loaded by
// unixODBC against the emulator's pre-built result, beside RapidJSON parsing
// the same bodies alone, a plain copy of the bytes the application receives,
// and, with --peer, PostgreSQL's ODBC driver reading the same rows from a
// PostgreSQL server. Reports figures; asserts only that every road delivered
// every row with the baseline's values. See scripts/bench.
//
//   vozoro_fetch_bench [--rows N] [--runs N] [--warmups N] [--json FILE]
//                      [--peer CONNECTION] [--perf-control CTL,ACK]
//   vozoro_fetch_bench --rows N --write-copy FILE   (prints the table's CREATE TABLE)
//
// The emulator runs on the cores this program may not use, when there are
// any: taskset pins the client, not the service it reads from.
//
// GoogleTest runs the passes so that the emulator fixture starts and checks
// the emulator; the table is printed after the last pass. Under perf
// (--perf-control, see PerfControl.h) perf counts only the measured passes,
// and the program names the roads it ran instead of printing figures that
// the profiling slowed.

#include <gtest/gtest.h>

#include <dirent.h>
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
    const char* const PEER = "PostgreSQL ODBC";
    const char* const PEER_DEFAULT = "default";
    const char* const PEER_CURSOR = "UseDeclareFetch=1;Fetch=10000";

    struct Options
    {
        std::uint64_t rows = 1000000;
        int runs = 5;
        int warmups = 1;
        std::string json;
        std::string folder;
        // The peer's connection string; empty: no peer roads.
        std::string peer;
        std::string writeCopy;
        std::string perfControl;
    };
    Options g_options;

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
        bool valuesMatch = false;
    };

    struct Road
    {
        std::string name;
        std::string baseline; // the road whose CPU the ratio divides by; empty for a baseline
        std::vector<Pass> runs;
        std::uint64_t bytesPerRow = 0;
        std::string peer; // the peer's cursor road of the same fetch mode; empty for none
    };
    std::vector<Road> g_roads;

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

    // Runs in_pass once per warm-up and measured run. in_pass fills what it
    // can measure about memory and whether the values matched.
    void Measure(Road& io_road, const std::function<void(Pass&)>& in_pass, pid_t in_emulator)
    {
        for (int i = 0; i < g_options.warmups + g_options.runs; ++i)
        {
            Pass run;
            ProcessMeter::ResetPeak();
            run.start = ProcessMeter::ResidentBytes();
            const std::int64_t emulator = (in_emulator > 0) ? ProcessMeter::CpuNanosOf(in_emulator) : -1;
            const std::int64_t wall = ProcessMeter::WallNanos();
            const std::int64_t cpu = ProcessMeter::CpuNanos();
            // A profile, like the figures, leaves out the warm-ups' one-time work.
            const bool measured = (i >= g_options.warmups);
            EXPECT_TRUE(!measured || PerfControl::Enable()) << "perf did not acknowledge enable";
            in_pass(run);
            EXPECT_TRUE(!measured || PerfControl::Disable()) << "perf did not acknowledge disable";
            run.cpu = ProcessMeter::CpuNanos() - cpu;
            run.wall = ProcessMeter::WallNanos() - wall;
            if (emulator >= 0)
            {
                const std::int64_t after = ProcessMeter::CpuNanosOf(in_emulator);
                run.emulatorCpu = (after >= 0) ? after - emulator : -1;
            }
            run.peak = ProcessMeter::PeakBytes();
            EXPECT_TRUE(run.valuesMatch) << io_road.name << ", pass " << i;
            if (measured)
            {
                io_road.runs.push_back(run);
            }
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
        g_roads.push_back({PAGE_BASELINE, "", {}, 0, ""});
        Measure(g_roads.back(), [](Pass& io_run) {
            ColumnSums sums;
            Baselines::ParsePages(BenchRows::PagesPath(g_options.folder), sums);
            CheckSums(PAGE_BASELINE, sums, io_run);
        }, -1);
        g_roads.push_back({STREAM_BASELINE, "", {}, 0, ""});
        Measure(g_roads.back(), [](Pass& io_run) {
            ColumnSums sums;
            Baselines::ParseStreams(BenchRows::StreamsPath(g_options.folder), sums);
            CheckSums(STREAM_BASELINE, sums, io_run);
        }, -1);
    }

    // The cores this program may not run on: where the services it reads
    // from go. Empty when the program may use every core.
    bool OtherCores(cpu_set_t& out_cores)
    {
        cpu_set_t own;
        CPU_ZERO(&own);
        CPU_ZERO(&out_cores);
        if (0 != sched_getaffinity(0, sizeof(own), &own))
        {
            return false;
        }
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        for (long cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu)
        {
            if (!CPU_ISSET(cpu, &own))
            {
                CPU_SET(cpu, &out_cores);
            }
        }
        return CPU_COUNT(&out_cores) > 0;
    }

    // Moves every thread of in_process onto the other cores; threads it starts
    // later inherit the placement.
    void PlaceOnOtherCores(pid_t in_process)
    {
        cpu_set_t other;
        if (in_process <= 0 || !OtherCores(other))
        {
            return;
        }
        const std::string tasks = "/proc/" + std::to_string(in_process) + "/task";
        if (DIR* dir = opendir(tasks.c_str()))
        {
            while (const dirent* entry = readdir(dir))
            {
                const pid_t task = static_cast<pid_t>(std::atoi(entry->d_name));
                if (task > 0)
                {
                    sched_setaffinity(task, sizeof(other), &other);
                }
            }
            closedir(dir);
        }
    }

    std::string RoadName(const std::string& in_results, const char* in_mode)
    {
        return in_results + ", " + in_mode;
    }

    std::string PeerRoad(const char* in_mode)
    {
        return g_options.peer.empty() ? std::string()
                                      : RoadName(std::string(PEER) + ", " + PEER_CURSOR, in_mode);
    }

    class FetchRoads : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            PlaceOnOtherCores(Emulator().ProcessId());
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
            g_roads.push_back({name, in_baseline, {}, 0, PeerRoad(in_mode)});
            Road& road = g_roads.back();
            Measure(road, [&](Pass& io_run) {
                const RoadOutcome outcome = OdbcRoads::Run(m_stmt, QUERY, in_fetch);
                EXPECT_EQ("", outcome.failure) << name;
                CheckSums(name, outcome.sums, io_run);
                io_run.growth = outcome.lastRowsetResident - outcome.firstRowsetResident;
                if (outcome.sums.Rows() > 0)
                {
                    road.bytesPerRow = outcome.bytesDelivered / outcome.sums.Rows();
                }
            }, Emulator().ProcessId());
        }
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

    // PostgreSQL's ODBC driver over the same rows, with its default (the whole
    // result read at execution) and with a server-side cursor.
    class PeerFetch : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (g_options.peer.empty())
            {
                GTEST_SKIP() << "no --peer";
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

        // The server process of the connection, whose CPU the table shows.
        pid_t ServerProcess()
        {
            SQLINTEGER pid = 0;
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLExecDirect(
                m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT pg_backend_pid()")), SQL_NTS);
            if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(m_stmt)))
            {
                SQLGetData(m_stmt, 1, SQL_C_SLONG, &pid, 0, &indicator);
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return static_cast<pid_t>(pid);
        }

        void RunRoad(const char* in_options, const char* in_mode, FetchMode in_fetch)
        {
            ASSERT_NE(nullptr, Expected()) << "the page and stream bodies do not agree";
            const std::string text = g_options.peer + ";" + in_options;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << ConnectDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
            const pid_t server = ServerProcess();
            const std::string name = RoadName(std::string(PEER) + ", " + in_options, in_mode);
            g_roads.push_back({name, STREAM_BASELINE, {}, 0, PeerRoad(in_mode)});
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

    TEST_F(PeerFetch, DefaultBoundRowset) { RunRoad(PEER_DEFAULT, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PeerFetch, DefaultRowByRowGetData) { RunRoad(PEER_DEFAULT, GETDATA, FetchMode::ROW_BY_ROW_GETDATA); }
    TEST_F(PeerFetch, DefaultBoundRowsetWideText) { RunRoad(PEER_DEFAULT, WIDE, FetchMode::BOUND_ROWSET_WIDE); }
    TEST_F(PeerFetch, CursorBoundRowset) { RunRoad(PEER_CURSOR, BOUND, FetchMode::BOUND_ROWSET); }
    TEST_F(PeerFetch, CursorRowByRowGetData) { RunRoad(PEER_CURSOR, GETDATA, FetchMode::ROW_BY_ROW_GETDATA); }
    TEST_F(PeerFetch, CursorBoundRowsetWideText) { RunRoad(PEER_CURSOR, WIDE, FetchMode::BOUND_ROWSET_WIDE); }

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
        g_roads.push_back({"memcpy of the delivered bytes", "", {}, bytesPerRow, ""});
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
        double ratio = 0;
        double peerRatio = 0;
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
        f.peakMiB = Median(Sorted(in_road, [](const Pass& r) { return r.peak; })) / (1024.0 * 1024.0);
        f.startMiB = Median(Sorted(in_road, [](const Pass& r) { return r.start; })) / (1024.0 * 1024.0);
        f.growthKiB = Median(Sorted(in_road, [](const Pass& r) { return r.growth; })) / 1024.0;
        const std::vector<std::int64_t> emulator = Sorted(in_road, [](const Pass& r) { return r.emulatorCpu; });
        f.emulatorPerRow = (emulator.front() >= 0) ? Median(emulator) / rows : -1;
        const Road* baseline = in_road.baseline.empty() ? FindRoad(PAGE_BASELINE) : FindRoad(in_road.baseline);
        if (nullptr != baseline && !baseline->runs.empty())
        {
            const double base = Median(Sorted(*baseline, [](const Pass& r) { return r.cpu; })) / rows;
            f.ratio = (base > 0) ? f.cpuPerRow / base : 0;
        }
        const Road* peer = in_road.peer.empty() ? nullptr : FindRoad(in_road.peer);
        if (nullptr != peer && !peer->runs.empty())
        {
            const double base = Median(Sorted(*peer, [](const Pass& r) { return r.cpu; })) / rows;
            f.peerRatio = (base > 0) ? f.cpuPerRow / base : 0;
        }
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

    void PrintTable()
    {
        std::printf("\nFetch benchmark: %llu rows x %d columns, %d runs after %d warm-up, %ld cores, %s build\n",
                    static_cast<unsigned long long>(g_options.rows), COLUMN_COUNT, g_options.runs,
                    g_options.warmups, sysconf(_SC_NPROCESSORS_ONLN), VIREO_BENCH_BUILD_TYPE);
        std::printf("%-80s %10s %15s %10s %8s %6s %9s %9s %10s %10s %6s\n", "road", "CPU ns/row", "min..max",
                    "wall ns/row", "xRapidJSON", "xPeer", "peak MiB", "start MiB", "growth KiB", "srv ns/row",
                    "values");
        for (const Road& road : g_roads)
        {
            const Figures f = FiguresOf(road);
            std::printf("%-80s %10.0f %15s %10.0f %8.2f %6s %9.1f %9.1f %10.0f %10s %6s\n", road.name.c_str(),
                        f.cpuPerRow,
                        (Format("%.0f", f.cpuMinPerRow) + ".." + Format("%.0f", f.cpuMaxPerRow)).c_str(),
                        f.wallPerRow, f.ratio, (f.peerRatio > 0) ? Format("%.2f", f.peerRatio).c_str() : "-",
                        f.peakMiB, f.startMiB, f.growthKiB,
                        (f.emulatorPerRow < 0) ? "-" : Format("%.0f", f.emulatorPerRow).c_str(),
                        f.valuesMatch ? "ok" : "WRONG");
        }
        std::printf("CPU is the client's (getrusage, every thread); xPeer divides it by PostgreSQL's ODBC driver with "
                    "a cursor, same fetch mode;\npeak is the client's resident set at its highest in a pass, start "
                    "what it held when the pass began;\nsrv is the emulator's or the PostgreSQL server's CPU, which "
                    "per run was %s the client's.\n",
                    EmulatorBelowClient() ? "below" : "NOT below (the figures measure the server too)");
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
            << ",\"emulatorBelowClient\":" << (EmulatorBelowClient() ? "true" : "false") << ",\"roads\":[";
        for (std::size_t i = 0; i < g_roads.size(); ++i)
        {
            const Road& road = g_roads[i];
            const Figures f = FiguresOf(road);
            out << (0 == i ? "" : ",") << "{\"name\":\"" << road.name << "\",\"cpuNsPerRow\":{\"median\":"
                << f.cpuPerRow << ",\"min\":" << f.cpuMinPerRow << ",\"max\":" << f.cpuMaxPerRow
                << "},\"wallNsPerRow\":" << f.wallPerRow << ",\"ratioToRapidJson\":" << f.ratio
                << ",\"ratioToPeer\":" << f.peerRatio
                << ",\"peakResidentMiB\":" << f.peakMiB << ",\"startResidentMiB\":" << f.startMiB
                << ",\"residentGrowthKiB\":" << f.growthKiB
                << ",\"emulatorCpuNsPerRow\":" << f.emulatorPerRow << ",\"valuesMatch\":"
                << (f.valuesMatch ? "true" : "false") << ",\"cpuNs\":[";
            for (std::size_t r = 0; r < road.runs.size(); ++r)
            {
                out << (0 == r ? "" : ",") << road.runs[r].cpu;
            }
            out << "]}";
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
            else if (hasValue && "--peer" == arg)
            {
                g_options.peer = io_argv[++i];
            }
            else if (hasValue && "--write-copy" == arg)
            {
                g_options.writeCopy = io_argv[++i];
            }
            else if (hasValue && "--perf-control" == arg)
            {
                g_options.perfControl = io_argv[++i];
            }
            else
            {
                io_argv[kept++] = io_argv[i];
            }
        }
        io_argc = kept;
        return g_options.rows > 0 && g_options.runs > 0 && g_options.warmups >= 0;
    }
}
}

int main(int argc, char** argv)
{
    using namespace VireoBench;
    if (!ParseArguments(argc, argv))
    {
        std::fprintf(stderr,
                     "usage: %s [--rows N>0] [--runs N>0] [--warmups N>=0] [--json FILE] [--peer CONNECTION]\n"
                     "          [--perf-control CTL_FIFO,ACK_FIFO]\n"
                     "       %s --rows N>0 --write-copy FILE\n",
                     argv[0], argv[0]);
        return 2;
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
