// The cost of data changes through the engine test driver and its store:
// an INSERT ... SELECT of every row of a table into another, then an UPDATE
// of every row, each timed and followed by the process's peak resident size.
// And the cost of reading a long value in pieces with SQLGetData: a stored
// one and two computed from it (REPLACE, UCASE), narrow and wide, in pieces
// of 256 and 4,096 bytes.
// "<program> <driver library> [vireo.ini Key=Value ...]"; the row count
// from VIREO_ENGINE_BENCH_ROWS (200,000 by default), the long value's size
// in KB from VIREO_ENGINE_BENCH_LONG_KB (1,024 by default). It prints its
// figures and checks only that the statements did what they say: its CTest
// entry runs a few rows and a short value, so that the program keeps
// working.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 200000;

    const std::int32_t DEFAULT_LONG_KB = 1024;

    std::int32_t BenchSetting(const char* in_name, std::int32_t in_default)
    {
        const char* value = getenv(in_name);
        return ((nullptr != value) && ('\0' != *value)) ? static_cast<std::int32_t>(std::atol(value)) : in_default;
    }

    std::int32_t BenchRows()
    {
        return BenchSetting("VIREO_ENGINE_BENCH_ROWS", DEFAULT_ROWS);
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

        // The one row's first column read with SQLGetData in pieces of
        // in_piece bytes, and its time; the bytes as the C type holds them.
        std::string ReadInPieces(const std::string& in_sql, SQLSMALLINT in_cType, SQLLEN in_piece, double& out_seconds)
        {
            const auto start = std::chrono::steady_clock::now();
            std::string value;
            EXPECT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, in_sql))) << in_sql << ": " << StatementDiagnostic();
            EXPECT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << in_sql << ": " << StatementDiagnostic();
            const std::size_t terminator = (SQL_C_WCHAR == in_cType) ? 2 : 1;
            std::vector<char> piece(static_cast<std::size_t>(in_piece));
            for (;;)
            {
                SQLLEN indicator = 0;
                const SQLRETURN rc = SQLGetData(m_stmt, 1, in_cType, piece.data(), in_piece, &indicator);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                if (!SQL_SUCCEEDED(rc) || (SQL_NULL_DATA == indicator))
                {
                    ADD_FAILURE() << in_sql << ": " << StatementDiagnostic();
                    break;
                }
                const std::size_t room = piece.size() - terminator;
                const bool whole = (SQL_NO_TOTAL != indicator) && (static_cast<std::size_t>(indicator) <= room);
                value.append(piece.data(), whole ? static_cast<std::size_t>(indicator) : room);
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            out_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return value;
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

    // Each piece continues where the last one ended, so the time grows with
    // the value, not with the value times the number of pieces.
    TEST_F(EngineDmlBench, LongValuesReadInPieces)
    {
        // 'abcé中' is 8 bytes of UTF-8.
        const std::int32_t repeats = BenchSetting("VIREO_ENGINE_BENCH_LONG_KB", DEFAULT_LONG_KB) * 128;
        Run("CREATE TABLE p6 (id INTEGER, t LONG VARCHAR)");
        Run("INSERT INTO p6 VALUES (1, REPEAT('abc\xC3\xA9\xE4\xB8\xAD', " + std::to_string(repeats) + "))");
        std::string stored;
        std::string replaced;
        std::string upper;
        for (std::int32_t i = 0; i < repeats; ++i)
        {
            stored += "abc\xC3\xA9\xE4\xB8\xAD";
            replaced += "yzbc\xC3\xA9\xE4\xB8\xAD";
            upper += "ABC\xC3\x89\xE4\xB8\xAD";
        }
        const struct
        {
            const char* m_label;
            const char* m_sql;
            const std::string* m_expected;
        } reads[] = {
            { "stored", "SELECT t FROM p6", &stored },
            { "REPLACE(t, 'a', 'yz')", "SELECT REPLACE(t, 'a', 'yz') FROM p6", &replaced },
            { "UCASE(t)", "SELECT UCASE(t) FROM p6", &upper },
            // Sorted: read back by bookmark past what the sort keeps.
            { "UCASE(t), sorted", "SELECT UCASE(t) FROM p6 ORDER BY id", &upper },
        };
        for (const auto& read : reads)
        {
            for (const SQLSMALLINT cType : { SQL_C_CHAR, SQL_C_WCHAR })
            {
                const std::u16string wide =
                    (SQL_C_WCHAR == cType) ? EngineDriverTests::Utf16Of(*read.m_expected) : std::u16string();
                const std::string expected =
                    (SQL_C_WCHAR == cType) ? std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2)
                                           : *read.m_expected;
                for (const SQLLEN piece : { 256, 4096 })
                {
                    double seconds = 0;
                    const std::string value = ReadInPieces(read.m_sql, cType, piece, seconds);
                    EXPECT_EQ(expected.size(), value.size()) << read.m_sql;
                    EXPECT_TRUE(expected == value) << read.m_sql;
                    printf("%-24s %-11s %8zu bytes in %4ld-byte pieces %9.3f s\n", read.m_label,
                           (SQL_C_WCHAR == cType) ? "SQL_C_WCHAR" : "SQL_C_CHAR", value.size(),
                           static_cast<long>(piece), seconds);
                    fflush(stdout);
                }
            }
        }
        Run("DROP TABLE p6");
    }
}

int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
