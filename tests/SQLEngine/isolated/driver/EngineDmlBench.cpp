// The cost of data changes through the engine test driver and its store:
// an INSERT ... SELECT of every row of a table into another, then an UPDATE
// of every row, each timed and followed by the process's peak resident size.
// "<program> <driver library> [vireo.ini Key=Value ...]"; the row count
// from VIREO_ENGINE_BENCH_ROWS (200,000 by default). It prints its figures
// and checks only that the statements did what they say: its CTest entry
// runs a few rows, so that the program keeps working.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 200000;

    std::int32_t BenchRows()
    {
        const char* rows = getenv("VIREO_ENGINE_BENCH_ROWS");
        return ((nullptr != rows) && ('\0' != *rows)) ? static_cast<std::int32_t>(std::atol(rows)) : DEFAULT_ROWS;
    }

    double PeakMegabytes()
    {
        struct rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives kilobytes.
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    }

    class EngineDmlBench : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // Runs the change, prints its time and the peak so far, and checks
        // its row count.
        void Timed(const char* in_label, const std::string& in_sql, std::int32_t in_rows)
        {
            const auto start = std::chrono::steady_clock::now();
            const SQLRETURN rc = ExecDirect(m_stmt, in_sql);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << in_sql << ": " << StatementDiagnostic();
            SQLLEN count = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
            EXPECT_EQ(in_rows, count) << in_sql;
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            printf("%-32s %8d rows %9.3f s  peak %8.1f MB\n", in_label, in_rows, seconds, PeakMegabytes());
            fflush(stdout);
        }
    };

    TEST_F(EngineDmlBench, InsertSelectAndUpdateOfEveryRow)
    {
        const std::int32_t rows = BenchRows();
        Run("CREATE TABLE bench_src (id INTEGER, k INTEGER, t VARCHAR(40))");
        Run("CREATE TABLE bench_dst (id INTEGER, k INTEGER, t VARCHAR(40))");
        InsertRows("bench_src", rows, 97, "bench row ");
        printf("%-32s %8d rows            peak %8.1f MB\n", "filled by parameter arrays", rows, PeakMegabytes());
        Timed("INSERT ... SELECT", "INSERT INTO bench_dst SELECT id, k, t FROM bench_src", rows);
        Timed("UPDATE of every row", "UPDATE bench_dst SET k = k + 1, t = t || 'u'", rows);
        EXPECT_EQ(std::to_string(rows), Rows("SELECT COUNT(*) FROM bench_dst WHERE t LIKE '%u'"));
        Run("DROP TABLE bench_dst");
        Run("DROP TABLE bench_src");
    }
}

int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
