// The cost of correlated sub-queries through the engine test driver and its
// store, beside SQLite's over the same rows: a query whose EXISTS sub-query
// holds a correlated scalar sub-query written after two cheap conjuncts (the
// rows whose date is the first of their key's), the same written with it in
// the middle, without the aggregate, and with the EXISTS as a scalar
// sub-query of the select list; then a correlated scalar sub-query of the
// select list over outer values that repeat and over outer values that do
// not; then correlated EXISTS, NOT EXISTS, IN, NOT IN, quantified
// comparisons and an EXISTS inside an EXISTS over a join of thousands of
// outer rows and a few dozen outer values, each beside its scalar twin and
// the ratio of their times; then sub-queries that read no outer value
// inside a correlated EXISTS, each beside the same EXISTS without it, which
// must cost at most three times as much (EngineBenchRatio.h). Each is timed on both and the engine's rows
// summed up in a digest, so that two builds can be compared. "<program>
// <driver library> [vireo.ini Key=Value ...]"; the rows of the first table
// from VIREO_ENGINE_SUBQUERY_BENCH_ROWS (441 by default), ten times as many
// in the second, a twelfth as many in the outer table of the predicates.
// It prints its figures and checks that the statements ran and found
// SQLite's rows, not all NULL: its CTest entry runs a few rows, so that the
// program keeps working.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "EngineBenchRatio.h"
#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 441;

    // What the engine's date literal has before the text SQLite holds.
    const char SQLITE_DATE_MARK[] = "DATE ";

    std::int32_t BenchRows()
    {
        const char* rows = getenv("VIREO_ENGINE_SUBQUERY_BENCH_ROWS");
        return ((nullptr != rows) && ('\0' != *rows)) ? static_cast<std::int32_t>(std::atol(rows)) : DEFAULT_ROWS;
    }

    // A fixed stream of draws, so that every run fills the same rows.
    class Draws
    {
    public:
        std::uint32_t Below(std::uint32_t in_bound)
        {
            m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::uint32_t>(m_state >> 33) % in_bound;
        }

        bool Percent(std::uint32_t in_percent)
        {
            return Below(100) < in_percent;
        }

    private:
        std::uint64_t m_state = 101;
    };

    // The same tables in an SQLite database of the process's memory.
    class SqliteTables
    {
    public:
        SqliteTables()
        {
            EXPECT_EQ(SQLITE_OK, sqlite3_open(":memory:", &m_database));
        }

        ~SqliteTables()
        {
            sqlite3_close(m_database);
        }

        void Run(const std::string& in_sql)
        {
            char* message = nullptr;
            EXPECT_EQ(SQLITE_OK, sqlite3_exec(m_database, in_sql.c_str(), nullptr, nullptr, &message))
                << in_sql << ": " << ((nullptr != message) ? message : "");
            sqlite3_free(message);
        }

        // The query's rows as the engine fixture's Rows writes them (columns
        // joined by "|", NULL as "NULL", rows by ","); a failure is recorded.
        std::string Rows(const std::string& in_sql)
        {
            sqlite3_stmt* statement = nullptr;
            if (SQLITE_OK != sqlite3_prepare_v2(m_database, in_sql.c_str(), -1, &statement, nullptr))
            {
                ADD_FAILURE() << in_sql << ": " << sqlite3_errmsg(m_database);
                return std::string();
            }
            std::string rows;
            int rc;
            while (SQLITE_ROW == (rc = sqlite3_step(statement)))
            {
                rows += rows.empty() ? "" : ",";
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                {
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    rows += (0 == column) ? "" : "|";
                    rows += (nullptr == text) ? std::string("NULL") : std::string(reinterpret_cast<const char*>(text));
                }
            }
            EXPECT_EQ(SQLITE_DONE, rc) << in_sql << ": " << sqlite3_errmsg(m_database);
            sqlite3_finalize(statement);
            return rows;
        }

    private:
        sqlite3* m_database = nullptr;
    };

    class EngineSubqueryBench : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // in_rows rows (id, k, x, dt) on both sides: ids 1 to in_rows in a
        // shuffled order, keys 0 to 9 with some of 100 to 109 and 15% NULL, x
        // a multiple of 0.25 and dt a day of two years, each 10% NULL; SQLite
        // holds the day as its text.
        void Fill(const std::string& in_table, std::int32_t in_rows, Draws& io_draws)
        {
            const std::string create = "CREATE TABLE " + in_table + " (id INTEGER, k INTEGER, x DOUBLE, dt DATE)";
            Run(create);
            m_sqlite.Run(create);
            const std::int32_t stride = Coprime(in_rows);
            std::string values;
            for (std::int32_t i = 0; i < in_rows; ++i)
            {
                std::string row = "(" + std::to_string(1 + (static_cast<std::int64_t>(i) * stride) % in_rows) + ", ";
                row += io_draws.Percent(15) ? std::string("NULL")
                                            : std::to_string((io_draws.Percent(20) ? 100 : 0) + io_draws.Below(10));
                row += ", ";
                row += io_draws.Percent(10) ? std::string("NULL")
                                            : std::to_string((static_cast<double>(io_draws.Below(401)) - 200.0) / 4.0);
                row += ", ";
                if (io_draws.Percent(10))
                {
                    row += "NULL";
                }
                else
                {
                    const std::uint32_t day = io_draws.Below(730);
                    char date[32] = {};
                    snprintf(date, sizeof(date), "DATE '%04u-%02u-%02u'", 2020 + day / 365, 1 + (day % 365) / 31 % 12,
                             1 + (day % 365) % 28);
                    row += date;
                }
                row += ")";
                values += values.empty() ? row : (", " + row);
                if ((0 == (i + 1) % 200) || (i + 1 == in_rows))
                {
                    const std::string insert = "INSERT INTO " + in_table + " VALUES " + values;
                    Run(insert);
                    m_sqlite.Run(WithoutDateMarks(insert));
                    values.clear();
                }
            }
        }

        // in_rows rows (id, k, x, dt) on both sides, each k one of 23 (those
        // of Fill and three it never gives) or 10% NULL; x and dt as Fill's.
        void FillOuter(const std::string& in_table, std::int32_t in_rows, Draws& io_draws)
        {
            const std::string create = "CREATE TABLE " + in_table + " (id INTEGER, k INTEGER, x DOUBLE, dt DATE)";
            Run(create);
            m_sqlite.Run(create);
            std::string values;
            for (std::int32_t id = 1; id <= in_rows; ++id)
            {
                const std::uint32_t key = io_draws.Below(23);
                std::string row = "(" + std::to_string(id) + ", ";
                row += io_draws.Percent(10) ? std::string("NULL")
                                            : std::to_string((key < 10) ? key : ((key < 20) ? 90 + key : 30 + key));
                row += ", " + std::to_string((static_cast<double>(io_draws.Below(401)) - 200.0) / 4.0) + ", ";
                const std::uint32_t day = io_draws.Below(730);
                char date[32] = {};
                snprintf(date, sizeof(date), "DATE '%04u-%02u-%02u')", 2020 + day / 365, 1 + (day % 365) / 31 % 12,
                         1 + (day % 365) % 28);
                row += date;
                values += values.empty() ? row : (", " + row);
            }
            const std::string insert = "INSERT INTO " + in_table + " VALUES " + values;
            Run(insert);
            m_sqlite.Run(WithoutDateMarks(insert));
        }

        // Runs the query on both sides (SQLite's own text when given),
        // prints both times and row counts and the engine's digest; the rows
        // agree, and the engine's hold a value beside NULL. The engine's
        // time in seconds.
        double Timed(const char* in_label, const std::string& in_sql, const std::string& in_sqliteSql = std::string())
        {
            const auto start = std::chrono::steady_clock::now();
            std::string rows;
            m_lastCpu = EngineDriverTests::CpuSecondsOf([&] { rows = Rows(in_sql); });
            const auto middle = std::chrono::steady_clock::now();
            const std::string sqliteRows = m_sqlite.Rows(in_sqliteSql.empty() ? in_sql : in_sqliteSql);
            const auto end = std::chrono::steady_clock::now();
            const std::vector<std::string> engine = Normalized(rows);
            const std::vector<std::string> sqlite = Normalized(sqliteRows);
            printf("%-44s %9.3f s  %6zu rows  digest %016zx   SQLite %9.3f s  %6zu rows\n", in_label,
                   std::chrono::duration<double>(middle - start).count(), engine.size(),
                   std::hash<std::string>()(rows), std::chrono::duration<double>(end - middle).count(),
                   sqlite.size());
            fflush(stdout);
            EXPECT_TRUE(sqlite == engine) << in_label << ": the rows differ from SQLite's";
            EXPECT_NE(std::string::npos, rows.find_first_of("0123456789")) << in_label << ": no value but NULL";
            return std::chrono::duration<double>(middle - start).count();
        }

        // The form, then its twin, timed; then the form's time over the
        // twin's. The CPU seconds of both on the engine.
        std::pair<double, double> TimedBeside(const char* in_label, const std::string& in_sql,
                                              const char* in_twinLabel, const std::string& in_twinSql,
                                              const std::string& in_sqliteSql = std::string(),
                                              const std::string& in_sqliteTwinSql = std::string())
        {
            const double form = Timed(in_label, in_sql, in_sqliteSql);
            const double formCpu = m_lastCpu;
            const double twin = Timed(in_twinLabel, in_twinSql, in_sqliteTwinSql);
            printf("%-44s %9.2f\n", "  the first over the second", (twin > 0.0) ? form / twin : 0.0);
            fflush(stdout);
            return std::make_pair(formCpu, m_lastCpu);
        }

        // The rows sorted, each number written as the double it is, so that
        // 11 and SQLite's 11.0 are one value.
        static std::vector<std::string> Normalized(const std::string& in_rows)
        {
            std::vector<std::string> rows;
            std::size_t start = 0;
            while (!in_rows.empty() && (start <= in_rows.size()))
            {
                const std::size_t end = std::min(in_rows.find(',', start), in_rows.size());
                std::string row;
                for (std::size_t cell = start; cell <= end;)
                {
                    const std::size_t cellEnd = std::min(in_rows.find('|', cell), end);
                    const std::string text = in_rows.substr(cell, cellEnd - cell);
                    char* parsed = nullptr;
                    const double number = std::strtod(text.c_str(), &parsed);
                    char written[32] = {};
                    snprintf(written, sizeof(written), "%.17g", number);
                    row += (row.empty() ? "" : "|") +
                           ((!text.empty() && ('\0' == *parsed)) ? std::string(written) : text);
                    cell = cellEnd + 1;
                }
                rows.push_back(row);
                start = end + 1;
            }
            std::sort(rows.begin(), rows.end());
            return rows;
        }

        SqliteTables m_sqlite;
        // The CPU seconds of the engine's run in the last Timed.
        double m_lastCpu = 0.0;

    private:
        // The engine's typed date literals as SQLite's texts.
        static std::string WithoutDateMarks(std::string in_sql)
        {
            for (std::size_t at = in_sql.find(SQLITE_DATE_MARK); std::string::npos != at;
                 at = in_sql.find(SQLITE_DATE_MARK, at))
            {
                in_sql.erase(at, sizeof(SQLITE_DATE_MARK) - 1);
            }
            return in_sql;
        }

        // A stride that visits every id once.
        static std::int32_t Coprime(std::int32_t in_rows)
        {
            std::int32_t stride = 7;
            while (1 != Gcd(stride, in_rows))
            {
                ++stride;
            }
            return stride;
        }

        static std::int32_t Gcd(std::int32_t in_a, std::int32_t in_b)
        {
            return (0 == in_b) ? in_a : Gcd(in_b, in_a % in_b);
        }
    };

    TEST_F(EngineSubqueryBench, CorrelatedSubqueries)
    {
        const std::int32_t rows = BenchRows();
        Draws draws;
        Fill("ta", rows, draws);
        Fill("tb", 10 * rows, draws);
        printf("ta %d rows, tb %d rows\n", rows, 10 * rows);
        // s2 is t1 itself: the rows whose date is the first of their key's.
        const std::string inner = "s2.dt <= (SELECT MIN(s3.dt) FROM ta s3 WHERE s3.k = s2.k)";
        Timed("scalar sub-query last",
              "SELECT MIN(t1.id) AS c1, (MAX(t1.x) + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND s2.k = t1.k AND " + inner + ") ORDER BY c1 DESC");
        Timed("scalar sub-query in the middle",
              "SELECT MIN(t1.id) AS c1, (MAX(t1.x) + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND " + inner + " AND s2.k = t1.k) ORDER BY c1 DESC");
        Timed("scalar sub-query last, no aggregate",
              "SELECT t1.id AS c1, (t1.x + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND s2.k = t1.k AND " + inner + ") ORDER BY c1 DESC");
        Timed("scalar sub-query last, in the select list",
              "SELECT t1.id AS c1, (SELECT COUNT(*) FROM ta s2 WHERE s2.id = t1.id AND s2.k = t1.k AND " + inner +
                  ") AS c2 FROM ta t1 ORDER BY c1 DESC");
        Timed("select list, repeating outer values",
              "SELECT t1.id, (SELECT MIN(s.dt) FROM tb s WHERE s.k = t1.k) FROM tb t1");
        Timed("select list, distinct outer values",
              "SELECT t1.id, (SELECT MAX(s.x) FROM tb s WHERE s.id = t1.id) FROM tb t1");
        Run("DROP TABLE tb");
        Run("DROP TABLE ta");
    }

    // EXISTS, NOT EXISTS, IN, NOT IN and quantified comparisons over a join
    // of thousands of outer rows whose sub-queries read a few dozen outer
    // values, each beside its twin that counts with a scalar sub-query, and
    // within three times its CPU time; SQLite has no ANY or ALL, and reads
    // them as IN and (NOT) EXISTS.
    TEST_F(EngineSubqueryBench, CorrelatedPredicatesBesideTheirScalarTwins)
    {
        const std::int32_t rows = BenchRows();
        Draws draws;
        Fill("ta", rows, draws);
        FillOuter("tc", std::max(4, (rows + 11) / 12), draws);
        const std::string outer = "SELECT COUNT(*) FROM ta t1 JOIN tc t2 ON t1.dt <> t2.dt WHERE ";
        const std::string inner = "FROM ta s3 WHERE s3.k = t2.k";
        const std::string count = "(SELECT COUNT(*) " + inner;
        printf("ta %d rows, tc %d rows\n", rows, std::max(4, (rows + 11) / 12));
        const std::string nested = " FROM tc s4 WHERE s4.k = s3.k AND s4.x > s3.x)";
        const struct
        {
            const char* m_label;
            std::string m_sql;
            std::string m_twin;
            std::string m_sqlite;
            std::string m_sqliteTwin;
        } forms[] = {
            { "EXISTS", outer + "EXISTS (SELECT 1 " + inner + ")", outer + count + ") > 0", "", "" },
            { "NOT EXISTS", outer + "NOT EXISTS (SELECT 1 " + inner + ")", outer + count + ") = 0", "", "" },
            { "IN", outer + "t2.x IN (SELECT s3.x " + inner + ")", outer + count + " AND s3.x = t2.x) > 0", "", "" },
            { "NOT IN", outer + "t2.x NOT IN (SELECT s3.x " + inner + ")",
              outer + count + " AND (s3.x = t2.x OR s3.x IS NULL OR t2.x IS NULL)) = 0", "", "" },
            { "= ANY", outer + "t2.x = ANY (SELECT s3.x " + inner + ")", outer + count + " AND s3.x = t2.x) > 0",
              outer + "t2.x IN (SELECT s3.x " + inner + ")", "" },
            { "< ANY", outer + "t2.x < ANY (SELECT s3.x " + inner + ")",
              outer + "t2.x < (SELECT MAX(s3.x) " + inner + ")",
              outer + "EXISTS (SELECT 1 " + inner + " AND s3.x > t2.x)", "" },
            { "> ALL", outer + "t2.x > ALL (SELECT s3.x " + inner + ")",
              outer + count + " AND (s3.x >= t2.x OR s3.x IS NULL OR t2.x IS NULL)) = 0",
              outer + "NOT EXISTS (SELECT 1 " + inner + " AND (s3.x >= t2.x OR s3.x IS NULL OR t2.x IS NULL))", "" },
            { "EXISTS in an EXISTS", outer + "EXISTS (SELECT 1 " + inner + " AND EXISTS (SELECT 1" + nested + ")",
              outer + count + " AND (SELECT COUNT(*)" + nested + " > 0) > 0", "", "" },
        };
        for (const auto& form : forms)
        {
            const std::pair<double, double> cpu = TimedBeside(form.m_label, form.m_sql, "  its scalar twin",
                                                              form.m_twin, form.m_sqlite, form.m_sqliteTwin);
            EngineDriverTests::ExpectWithinTwinRatio(form.m_label, cpu.first, cpu.second);
        }
        Run("DROP TABLE tc");
        Run("DROP TABLE ta");
    }

    // Sub-queries that read no outer value (a NOT IN or IN over a GROUP BY
    // of ta, a MAX over ta) inside a correlated EXISTS over te, each beside
    // the same EXISTS without it. te is empty, so that the EXISTS is run for
    // every outer row and finds nothing; its inner sub-query's answer cannot
    // change within the statement. At least 420 outer rows, where computing
    // it for each took some 30 times the twin.
    TEST_F(EngineSubqueryBench, UncorrelatedSubqueriesInsideCorrelatedOnesBesideTheirTwins)
    {
        const std::int32_t rows = std::max<std::int32_t>(BenchRows(), 420);
        Draws draws;
        Fill("ta", rows, draws);
        const std::string create = "CREATE TABLE te (id INTEGER, k INTEGER, x DOUBLE, dt DATE)";
        Run(create);
        m_sqlite.Run(create);
        printf("ta %d rows, te empty\n", rows);
        const std::string grouped = "(SELECT s4.dt FROM ta s4 GROUP BY s4.dt HAVING COUNT(*) > 1)";
        const std::string inner = " (SELECT s3.k FROM te s3 WHERE s3.k = t1.id";
        const std::string exists = "SELECT COUNT(*) FROM ta t1 WHERE EXISTS" + inner;
        const std::string notExists = "SELECT COUNT(*) FROM ta t1 WHERE NOT EXISTS" + inner;
        const struct
        {
            const char* m_label;
            std::string m_sql;
            std::string m_twin;
        } forms[] = {
            { "EXISTS ... NOT IN (GROUP BY)", exists + " AND s3.dt NOT IN " + grouped + ")", exists + ")" },
            { "NOT EXISTS ... IN (GROUP BY)", notExists + " AND s3.dt IN " + grouped + ")", notExists + ")" },
            { "EXISTS ... = (SELECT MAX)", exists + " AND s3.dt = (SELECT MAX(s4.dt) FROM ta s4))", exists + ")" },
        };
        for (const auto& form : forms)
        {
            const std::pair<double, double> cpu = TimedBeside(form.m_label, form.m_sql, "  without it", form.m_twin);
            EngineDriverTests::ExpectWithinTwinRatio(form.m_label, cpu.first, cpu.second);
        }
        Run("DROP TABLE te");
        Run("DROP TABLE ta");
    }
}
int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
