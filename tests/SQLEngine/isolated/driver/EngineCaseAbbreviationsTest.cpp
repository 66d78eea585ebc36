// NULLIF and COALESCE through the driver, run under "MemoryManagerMemoryLimit"
// 8 (tests/isolated.cmake): each reads its operand for both its test and its
// result but holds it once, so that n nested forms over a GROUP BY sub-query
// hold one of it, not 2^n, and a value that changes per read is read once
// per row for both; and the cost of nested forms grows with their depth,
// not with 2^depth.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineBenchRatio.h"
#include "EngineDriverTest.h"

namespace
{
    // (id, k, s): k NULL on 6, s NULL on 7; u holds 'a' and 'c', twice.
    struct Row
    {
        int m_id;
        std::optional<int> m_k;
        const char* m_s;
    };

    const Row ROWS[] = { { 1, 1, "a" }, { 2, 2, "b" }, { 3, 3, "c" }, { 4, 5, "a" },
                         { 5, 0, "b" }, { 6, std::nullopt, "a" }, { 7, 4, nullptr } };

    typedef std::optional<int> Value;

    std::string Text(const Value& in_value)
    {
        return in_value ? std::to_string(*in_value) : std::string("NULL");
    }

    class EngineCaseAbbreviationsTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        void SetUp() override
        {
            EngineDriverTest::SetUp();
            Run("CREATE TABLE ab_t (id INTEGER, k INTEGER, s VARCHAR(4))");
            Run("INSERT INTO ab_t VALUES (1, 1, 'a'), (2, 2, 'b'), (3, 3, 'c'), (4, 5, 'a'), (5, 0, 'b'), "
                "(6, NULL, 'a'), (7, 4, NULL)");
            Run("CREATE TABLE ab_u (s VARCHAR(4))");
            Run("INSERT INTO ab_u VALUES ('a'), ('c'), ('a'), ('c')");
        }

        void TearDown() override
        {
            Run("DROP TABLE ab_u");
            Run("DROP TABLE ab_t");
            EngineDriverTest::TearDown();
        }
    };

    // Depth after depth of each form over one uncorrelated GROUP BY, each
    // row's value against what the form computes in C++: ten nested NULLIFs
    // were refused under 8 MB, each copy of the operand taking its hash
    // table's memory.
    TEST_F(EngineCaseAbbreviationsTest, NestedFormsOfEveryDepthRunUnderEightMegabytes)
    {
        const std::string grouped = "ab_t.s IN (SELECT ab_u.s FROM ab_u GROUP BY ab_u.s)";
        const struct
        {
            const char* m_name;
            // The innermost operand, and its value for a row.
            std::string m_operand;
            std::function<Value(const Row&)> m_value;
            // One more level around the SQL, and around the value.
            std::function<std::string(const std::string&, int)> m_wrap;
            std::function<Value(const Value&, int)> m_apply;
        } forms[] = {
            { "NULLIF", "CASE WHEN " + grouped + " THEN ab_t.k ELSE 0 END",
              [](const Row& in_row) { return (in_row.m_s && ('b' != *in_row.m_s)) ? in_row.m_k : Value(0); },
              [](const std::string& in_sql, int in_level) {
                  return "NULLIF(" + in_sql + ", " + std::to_string(in_level) + ")";
              },
              [](const Value& in_value, int in_level) { return (in_value == Value(in_level)) ? Value() : in_value; } },
            { "COALESCE", "CASE WHEN " + grouped + " THEN NULL ELSE ab_t.k END",
              [](const Row& in_row) { return (in_row.m_s && ('b' != *in_row.m_s)) ? Value() : in_row.m_k; },
              [](const std::string& in_sql, int in_level) {
                  return "COALESCE(" + in_sql + ", " + std::to_string(in_level * 10) + ")";
              },
              [](const Value& in_value, int in_level) { return in_value ? in_value : Value(in_level * 10); } },
            { "COALESCE of NULLIF", "CASE WHEN " + grouped + " THEN ab_t.k ELSE ab_t.k + 1 END",
              [](const Row& in_row) {
                  return !in_row.m_k ? Value()
                                     : ((in_row.m_s && ('b' != *in_row.m_s)) ? in_row.m_k : Value(*in_row.m_k + 1));
              },
              [](const std::string& in_sql, int in_level) {
                  return "COALESCE(NULLIF(" + in_sql + ", " + std::to_string(in_level) + "), " +
                         std::to_string(in_level + 1) + ")";
              },
              [](const Value& in_value, int in_level) {
                  return (!in_value || (in_value == Value(in_level))) ? Value(in_level + 1) : in_value;
              } },
        };
        for (const auto& form : forms)
        {
            for (const int depth : { 1, 2, 5, 10, 16 })
            {
                SCOPED_TRACE(std::string(form.m_name) + " " + std::to_string(depth) + " deep");
                std::string sql = form.m_operand;
                std::string expected;
                for (int level = 1; level <= depth; ++level)
                {
                    sql = form.m_wrap(sql, level);
                }
                for (const Row& row : ROWS)
                {
                    Value value = form.m_value(row);
                    for (int level = 1; level <= depth; ++level)
                    {
                        value = form.m_apply(value, level);
                    }
                    expected += (expected.empty() ? "" : ",") + std::to_string(row.m_id) + "|" + Text(value);
                }
                EXPECT_EQ(expected, Rows("SELECT ab_t.id, " + sql + " FROM ab_t ORDER BY ab_t.id"));
            }
        }
    }

    // Sixteen nested forms cost at most four times what eight do, in CPU
    // time measured in this run (best of three): read once per row, the
    // operand costs what the depth says, some 1.5 times here; read again at
    // each request it costs 2^depth, 256 times as much at sixteen. A
    // NULLIF spine, a COALESCE spine and the two alternating, over the 343
    // rows of a three-way cross join, so that the rows' work shows beside
    // the statement's own (a planted re-read takes seconds at sixteen).
    TEST_F(EngineCaseAbbreviationsTest, NestedFormsCostWhatTheirDepthSays)
    {
        const std::string operand = "CASE WHEN t1.s = 'b' THEN t1.k ELSE t2.k + 3 * t3.k END";
        const struct
        {
            const char* m_name;
            std::function<std::string(const std::string&, int)> m_wrap;
        } spines[] = {
            { "NULLIF",
              [](const std::string& in_sql, int in_level) {
                  return "NULLIF(" + in_sql + ", " + std::to_string(in_level) + ")";
              } },
            { "COALESCE",
              [](const std::string& in_sql, int in_level) {
                  return "COALESCE(" + in_sql + ", " + std::to_string(in_level * 10) + ")";
              } },
            { "NULLIF and COALESCE",
              [](const std::string& in_sql, int in_level) {
                  return ((0 == in_level % 2) ? "COALESCE(" : "NULLIF(") + in_sql + ", " +
                         std::to_string(in_level) + ")";
              } },
        };
        for (const auto& spine : spines)
        {
            SCOPED_TRACE(spine.m_name);
            double best[2] = { 1e9, 1e9 };
            std::string answers[2];
            for (int run = 0; run < 3; ++run)
            {
                for (const int half : { 0, 1 })
                {
                    std::string sql = operand;
                    for (int level = 1; level <= 8 * (half + 1); ++level)
                    {
                        sql = spine.m_wrap(sql, level);
                    }
                    sql = "SELECT SUM(" + sql + "), COUNT(*) FROM ab_t t1, ab_t t2, ab_t t3";
                    best[half] = std::min(best[half], EngineDriverTests::CpuSecondsOf([&] { answers[half] = Rows(sql); }));
                }
            }
            // Both ran through, over every row.
            for (const std::string& answer : answers)
            {
                EXPECT_NE(std::string::npos, answer.find("|343")) << answer;
            }
            ASSERT_LE(best[1], 4.0 * best[0]) << "16 deep: " << best[1] << " s of CPU, 8 deep: " << best[0] << " s";
        }
    }

    // The operand is read once for both uses, as the standard's CASE reading
    // has it. RAND() draws a value as its statement opens: a NULLIF that
    // takes a drawn 0 away never gives 0, and a COALESCE of it never gives
    // NULL, where a second copy of the operand drew for the result again
    // and gave the other outcome one execution in four. Forty executions,
    // in which each outcome is seen, so that the draws do vary.
    TEST_F(EngineCaseAbbreviationsTest, AValueThatChangesPerReadIsReadOnceForBoth)
    {
        const std::string draw = "CASE WHEN RAND() < 0.5 THEN 0 ELSE 1 END";
        const std::string sql = "SELECT NULLIF(" + draw + ", 0), COALESCE(NULLIF(" + draw + ", 0), 7) FROM ab_t "
                                "WHERE ab_t.id = 1";
        int drawnZero = 0;
        int drawnOne = 0;
        for (int execution = 0; execution < 40; ++execution)
        {
            const std::string row = Rows(sql);
            ASSERT_TRUE(("NULL|7" == row) || ("1|1" == row) || ("NULL|1" == row) || ("1|7" == row)) << row;
            drawnZero += ('N' == row[0]) ? 1 : 0;
            drawnOne += ('1' == row[0]) ? 1 : 0;
        }
        EXPECT_LT(0, drawnZero);
        EXPECT_LT(0, drawnOne);
    }
}
