// The cost of correlated sub-queries through the engine test driver and its
// store: a query whose EXISTS sub-query holds a correlated scalar sub-query
// written after two cheap conjuncts, the same written with it in the middle,
// without the aggregate, and with the EXISTS as a scalar sub-query of the
// select list; then a correlated scalar sub-query of the select list over
// outer values that repeat and over outer values that do not. Each is timed
// and its rows summed up in a digest, so that two builds can be compared.
// "<program> <driver library> [vireo.ini Key=Value ...]"; the rows of the
// first table from VIREO_ENGINE_SUBQUERY_BENCH_ROWS (441 by default), ten
// times as many in the second. It prints its figures and checks only that
// the statements ran: its CTest entry runs a few rows, so that the program
// keeps working.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "EngineDriverFolder.h"
#include "EngineDriverTest.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 441;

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

    class EngineSubqueryBench : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // in_rows rows (id, k, x, dt): ids 1 to in_rows in a shuffled order,
        // keys 0 to 9 with some of 100 to 109 and 15% NULL, x a multiple of
        // 0.25 and dt a day of two years, each 10% NULL.
        void Fill(const std::string& in_table, std::int32_t in_rows, Draws& io_draws)
        {
            Run("CREATE TABLE " + in_table + " (id INTEGER, k INTEGER, x DOUBLE, dt DATE)");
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
                    Run("INSERT INTO " + in_table + " VALUES " + values);
                    values.clear();
                }
            }
        }

        // Runs the query, prints its time, row count and digest.
        void Timed(const char* in_label, const std::string& in_sql)
        {
            const auto start = std::chrono::steady_clock::now();
            const std::string rows = Rows(in_sql);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::size_t count = rows.empty() ? 0 : (1 + std::count(rows.begin(), rows.end(), ','));
            printf("%-44s %9.3f s  %6zu rows  digest %016zx\n", in_label, seconds, count,
                   std::hash<std::string>()(rows));
            fflush(stdout);
        }

    private:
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
        const std::string inner = "s2.dt < (SELECT MIN(s3.dt) FROM ta s3 WHERE s3.k = s2.k)";
        Timed("scalar sub-query last",
              "SELECT MIN(t1.id) AS c1, (MAX(t1.x) + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND s2.id = t1.k AND " + inner + ") ORDER BY c1 DESC");
        Timed("scalar sub-query in the middle",
              "SELECT MIN(t1.id) AS c1, (MAX(t1.x) + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND " + inner + " AND s2.id = t1.k) ORDER BY c1 DESC");
        Timed("scalar sub-query last, no aggregate",
              "SELECT t1.id AS c1, (t1.x + 1) AS c2 FROM ta t1 WHERE EXISTS (SELECT * FROM ta s2 "
              "WHERE s2.id = t1.id AND s2.id = t1.k AND " + inner + ") ORDER BY c1 DESC");
        Timed("scalar sub-query last, in the select list",
              "SELECT t1.id AS c1, (SELECT COUNT(*) FROM ta s2 WHERE s2.id = t1.id AND s2.id = t1.k AND " + inner +
                  ") AS c2 FROM ta t1 ORDER BY c1 DESC");
        Timed("select list, repeating outer values",
              "SELECT t1.id, (SELECT MIN(s.dt) FROM tb s WHERE s.k = t1.k) FROM tb t1");
        Timed("select list, distinct outer values",
              "SELECT t1.id, (SELECT MAX(s.x) FROM tb s WHERE s.id = t1.id) FROM tb t1");
        Run("DROP TABLE tb");
        Run("DROP TABLE ta");
    }
}

int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
