// The cost of DISTINCT and of the DISTINCT aggregates through the engine test
// driver and its store, beside the GROUP BY that gives the same answer (for
// the aggregates, the same statement without DISTINCT) and beside SQLite over
// the same rows: DISTINCT of a
// computed character value whose type is wide (REPLACE and REPEAT of a short
// column, described thousands of characters wide) over a cross join, at one
// and two times the rows; the same narrowed by a CAST; COUNT(DISTINCT v)
// grouped by a computed long text, and DISTINCT of that text and v; and five
// DISTINCT aggregates grouped by a long text; and DISTINCT aggregates of
// REPLACE and REPEAT of a short column grouped by a key, over tables of a
// quarter, a half and all of their rows, growing from the quarter to all at
// most 1.6 times as fast as their twins. Every statement is within three times
// its twin's CPU time, the least of three runs (EngineBenchRatio.h).
// "<program> <driver library> [vireo.ini
// Key=Value ...]"; the rows of the first table from
// VIREO_ENGINE_DISTINCT_BENCH_ROWS (441 by default), the long texts' table
// eight thousand rows per 441, the keyed table 32,768 per 441 (8,192 at
// least). It prints its figures and checks that each statement found
// SQLite's answer: its CTest entry runs a few rows, so that the program
// keeps working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EngineDriverFolder.h"
#include "EngineTwinBench.h"

namespace
{
    const std::int32_t DEFAULT_ROWS = 441;

    std::int32_t BenchRows()
    {
        const char* rows = getenv("VIREO_ENGINE_DISTINCT_BENCH_ROWS");
        return ((nullptr != rows) && ('\0' != *rows)) ? static_cast<std::int32_t>(std::atol(rows)) : DEFAULT_ROWS;
    }

    // Short texts, some with the character REPLACE changes. None equals
    // another but for trailing spaces, which SQLite would keep apart.
    const char* const SHORT_TEXTS[] = { "alpha",    "be%ta",  "gamma%",  "%delta", "eps",     "zeta",
                                        "eta%%",    "theta",  "iota",    "kap pa", "lambda",  "mu",
                                        "nu%",      "xi",     "omicron", "pi",     "rho%rho", "sigma",
                                        "tau",      "upsilon", "phi",    "chi",    "psi",     "omega" };

    class EngineDistinctBench : public EngineDriverTests::EngineTwinBench
    {
    };

    TEST_F(EngineDistinctBench, DistinctOverWideComputedValues)
    {
        const std::int32_t rows = BenchRows();
        RunBoth("CREATE TABLE ta (id INTEGER, s VARCHAR(16))");
        std::string values;
        for (std::int32_t id = 1; id <= rows; ++id)
        {
            // Every 25th is NULL.
            const std::string text = (0 == id % 25)
                                         ? std::string("NULL")
                                         : ("'" + std::string(SHORT_TEXTS[(id * 7) % 24]) + "'");
            values += (values.empty() ? "(" : ", (") + std::to_string(id) + ", " + text + ")";
            if ((0 == id % 200) || (id == rows))
            {
                RunBoth("INSERT INTO ta VALUES " + values);
                values.clear();
            }
        }
        // The cross join's rows: all of t1 for each of 59 (then 118) of t2.
        for (const std::int32_t below : { 60, 119 })
        {
            const std::string from = " FROM ta t1, ta t2 WHERE t2.id < " + std::to_string(below);
            const std::string label = " x" + std::to_string(below - 1);
            const std::string replaced = "REPLACE(t1.s, '%', 'Q')";
            Timed(("DISTINCT REPLACE" + label).c_str(),
                  "SELECT COUNT(*) FROM (SELECT DISTINCT " + replaced + " AS c1" + from + ") z",
                  "SELECT COUNT(*) FROM (SELECT " + replaced + " AS c1" + from + " GROUP BY " + replaced + ") z",
                  "SELECT COUNT(*) FROM (SELECT DISTINCT " + replaced + " AS c1" + from + ") z", true);
            Timed(("DISTINCT CAST(REPLACE AS VARCHAR(16))" + label).c_str(),
                  "SELECT COUNT(*) FROM (SELECT DISTINCT CAST(" + replaced + " AS VARCHAR(16)) AS c1" + from + ") z",
                  "SELECT COUNT(*) FROM (SELECT " + replaced + " AS c1" + from + " GROUP BY " + replaced + ") z",
                  "SELECT COUNT(*) FROM (SELECT DISTINCT " + replaced + " AS c1" + from + ") z", true);
            Timed(("DISTINCT REPEAT" + label).c_str(),
                  "SELECT COUNT(*) FROM (SELECT DISTINCT REPEAT(t1.s, 2) AS c1" + from + ") z",
                  "SELECT COUNT(*) FROM (SELECT REPEAT(t1.s, 2) AS c1" + from + " GROUP BY REPEAT(t1.s, 2)) z",
                  "SELECT COUNT(*) FROM (SELECT DISTINCT t1.s || t1.s AS c1" + from + ") z", true);
            Timed(("COUNT(DISTINCT REPLACE)" + label).c_str(),
                  "SELECT COUNT(DISTINCT " + replaced + ")" + from,
                  "SELECT COUNT(c1) FROM (SELECT " + replaced + " AS c1" + from + " GROUP BY " + replaced + ") z",
                  "SELECT COUNT(DISTINCT " + replaced + ")" + from, true);
        }
        RunBoth("DROP TABLE ta");
    }

    TEST_F(EngineDistinctBench, DistinctAggregatesGroupedByLongTexts)
    {
        const std::int32_t rows = BenchRows() * 8192 / DEFAULT_ROWS;
        RunBoth("CREATE TABLE g4g (id INTEGER, t LONG VARCHAR, v INTEGER, w VARCHAR(20))");
        std::string values;
        for (std::int32_t id = 0; id < rows; ++id)
        {
            // 16 texts of 300 to 900 bytes, lower case; v of 37 values and w
            // of 11, each now and then NULL.
            const std::int32_t text = (id * 5) % 16;
            const std::string t =
                "'" + std::string(static_cast<std::size_t>(300 + 40 * text), static_cast<char>('a' + text)) + "'";
            const std::string v = (0 == id % 13) ? std::string("NULL") : std::to_string((id * 11) % 37);
            const std::string w = (0 == id % 17) ? std::string("NULL") : ("'w" + std::to_string(id % 11) + "'");
            values += (values.empty() ? "(" : ", (") + std::to_string(id) + ", " + t + ", " + v + ", " + w + ")";
            if ((0 == (id + 1) % 200) || (id + 1 == rows))
            {
                RunBoth("INSERT INTO g4g VALUES " + values);
                values.clear();
            }
        }
        // The answers are read as sums over the groups, so that the long
        // texts are not read back.
        const std::string countDistinct = "SELECT SUM(n), SUM(LENGTH(u)) FROM (SELECT UCASE(t) AS u, "
                                          "COUNT(DISTINCT v) AS n FROM g4g GROUP BY UCASE(t)) z";
        const std::string sqliteCountDistinct = "SELECT SUM(n), SUM(LENGTH(u)) FROM (SELECT UPPER(t) AS u, "
                                                "COUNT(DISTINCT v) AS n FROM g4g GROUP BY UPPER(t)) z";
        // Its GROUP BY form groups by both, then counts the groups of each
        // text; without DISTINCT it counts every v.
        Timed("COUNT(DISTINCT v) GROUP BY UCASE(t)", countDistinct,
              "SELECT SUM(n), SUM(LENGTH(u)) FROM (SELECT u, COUNT(v) AS n FROM (SELECT UCASE(t) AS u, v FROM g4g "
              "GROUP BY UCASE(t), v) y GROUP BY u) z",
              sqliteCountDistinct, true);
        Timed("  the same beside COUNT(v)", countDistinct,
              "SELECT SUM(n), SUM(LENGTH(u)) FROM (SELECT UCASE(t) AS u, COUNT(v) AS n FROM g4g GROUP BY UCASE(t)) z",
              sqliteCountDistinct, false);
        Timed("DISTINCT UCASE(t), v", "SELECT COUNT(*) FROM (SELECT DISTINCT UCASE(t) AS u, v FROM g4g) y",
              "SELECT COUNT(*) FROM (SELECT UCASE(t) AS u, v FROM g4g GROUP BY UCASE(t), v) y",
              "SELECT COUNT(*) FROM (SELECT DISTINCT UPPER(t) AS u, v FROM g4g) y", true);
        const std::string five = "COUNT(DISTINCT v) AS a, SUM(DISTINCT v) AS b, AVG(DISTINCT v) AS c, "
                                 "COUNT(DISTINCT w) AS d, COUNT(DISTINCT LENGTH(t) + v) AS e";
        const std::string sums = "SELECT COUNT(*), SUM(a), SUM(b), SUM(c), SUM(d), SUM(e) FROM ";
        Timed("five DISTINCT aggregates GROUP BY t", sums + "(SELECT t, " + five + " FROM g4g GROUP BY t) z",
              sums + "(SELECT t, COUNT(v) AS a, SUM(v) AS b, AVG(v) AS c, COUNT(w) AS d, "
                     "COUNT(LENGTH(t) + v) AS e FROM g4g GROUP BY t) z",
              sums + "(SELECT t, " + five + " FROM g4g GROUP BY t) z", false);
        RunBoth("DROP TABLE g4g");
    }

    // k of 5 groups and s of 9,970 short texts over the rows: COUNT(DISTINCT)
    // of REPLACE and of REPEAT of s, described thousands of characters wide,
    // grouped by k beside the GROUP BY of k and the value then counted, and
    // COUNT(DISTINCT s) beside MIN(REPLACE) against the two without
    // DISTINCT; over a quarter, a half and all of the rows, so that the time
    // is seen to grow with them, and no faster than their twins. Each within
    // three times its twin's CPU time: its store and the grouping sort
    // beneath it laid the values out at their described width, some 60
    // times the twin.
    TEST_F(EngineDistinctBench, DistinctAggregatesOfWideValuesGroupedByAKey)
    {
        const std::int32_t rows = std::max<std::int32_t>(2048, BenchRows() * 32768 / DEFAULT_ROWS);
        // A table for each size, m4 of a quarter of the rows, m2 of a half
        // and m1 of all: a WHERE over one table would add the same scan of
        // all the rows to every size, which hides a twin's growth behind it.
        const std::int32_t parts[] = { 4, 2, 1 };
        for (const std::int32_t part : parts)
        {
            const std::string table = "m" + std::to_string(part);
            RunBoth("CREATE TABLE " + table + " (id INTEGER, k INTEGER, s VARCHAR(16))");
            std::string values;
            for (std::int32_t id = 0; id < rows / part; ++id)
            {
                const std::string text = std::string(SHORT_TEXTS[id % 24]) + std::to_string(id % 997);
                values += (values.empty() ? "(" : ", (") + std::to_string(id) + ", " + std::to_string(id % 5) +
                          ", '" + text + "')";
                if ((0 == (id + 1) % 500) || (id + 1 == rows / part))
                {
                    RunBoth("INSERT INTO " + table + " VALUES " + values);
                    values.clear();
                }
            }
        }
        const struct
        {
            const char* m_label;
            const char* m_value;
            const char* m_sqliteValue;
        } wide[] = {
            { "COUNT(DISTINCT REPLACE) GROUP BY k", "REPLACE(s, '%', 'Q')", "REPLACE(s, '%', 'Q')" },
            { "COUNT(DISTINCT REPEAT) GROUP BY k", "REPEAT(s, 2)", "s || s" },
        };
        const std::string sums = "SELECT SUM(n), COUNT(*) FROM ";
        // Each form's costs over a quarter of the rows, then over all.
        const char* const labels[] = { wide[0].m_label, wide[1].m_label, "COUNT(DISTINCT s), MIN(REPLACE) GROUP BY k" };
        Costs quarter[3] = {};
        Costs whole[3] = {};
        for (const std::int32_t part : parts)
        {
            const std::string from = " FROM m" + std::to_string(part);
            const std::string size = " over " + std::to_string(rows / part);
            Costs costs[3] = {};
            for (std::size_t i = 0; i < 2; ++i)
            {
                const std::string value = wide[i].m_value;
                costs[i] = Timed(
                    (labels[i] + size).c_str(),
                    sums + "(SELECT k, COUNT(DISTINCT " + value + ") AS n" + from + " GROUP BY k) z",
                    sums + "(SELECT k, COUNT(c) AS n FROM (SELECT k, " + value + " AS c" + from + " GROUP BY k, " +
                        value + ") y GROUP BY k) z",
                    sums + "(SELECT k, COUNT(DISTINCT " + wide[i].m_sqliteValue + ") AS n" + from + " GROUP BY k) z",
                    true);
            }
            const std::string minimum = ", MIN(REPLACE(s, '%', 'Q')) AS m";
            costs[2] = Timed((labels[2] + size).c_str(),
                             sums + "(SELECT k, COUNT(DISTINCT s) AS n" + minimum + from + " GROUP BY k) z",
                             sums + "(SELECT k, COUNT(s) AS n" + minimum + from + " GROUP BY k) z",
                             sums + "(SELECT k, COUNT(DISTINCT s) AS n" + minimum + from + " GROUP BY k) z", false);
            std::copy(costs, costs + 3, (4 == part) ? quarter : whole);
        }
        // From a quarter to all of the rows each grows at most 1.6 times as
        // fast as its twin (EngineBenchRatio.h): a sort or a set per group
        // rebuilt at each row grows far faster.
        for (std::size_t i = 0; i < 3; ++i)
        {
            ExpectGrowthWithinTwins(labels[i], quarter[i], whole[i]);
        }
        for (const std::int32_t part : parts)
        {
            RunBoth("DROP TABLE m" + std::to_string(part));
        }
    }
}
int main(int argc, char** argv)
{
    return EngineDriverTests::RunEngineDriverTests(argc, argv);
}
