// Joins on keys compared in DOUBLE through the driver, inner and outer:
// integer arithmetic (hashed) beside its twin of INTEGER keys, with NULL
// keys and a computed -0.0 beside 0; and DOUBLE columns (joined block by
// block) whose 0.0 meets -0.0, NaN meets NaN, infinities meet themselves,
// NULL meets nothing, and 0.1 + 0.2 meets 0.3 within the floating
// equality's tolerance (the test store keeps a DOUBLE to 15 digits, so the
// sum is computed in the condition).

#include <gtest/gtest.h>

#include <string>

#include "EngineDriverTest.h"

namespace
{
    class EngineJoinFloatingKeysTest : public EngineDriverTests::EngineDriverTest
    {
    };

    TEST_F(EngineJoinFloatingKeysTest, FloatingKeysJoinTheRowsTheirEqualityFinds)
    {
        Run("CREATE TABLE jk_a (id INTEGER, x DOUBLE)");
        Run("CREATE TABLE jk_b (id INTEGER, x DOUBLE)");
        const std::string sum = "CAST(0.1 AS DOUBLE) + CAST(0.2 AS DOUBLE)";
        Run("INSERT INTO jk_a VALUES (0, 0), (1, CAST('NaN' AS DOUBLE)), (2, NULL), (NULL, 0.3), (5, " + sum +
            "), (6, 2), (7, CAST('Infinity' AS DOUBLE))");
        Run("INSERT INTO jk_b VALUES (0, -CAST(0 AS DOUBLE)), (-1, CAST('NaN' AS DOUBLE)), (NULL, NULL), (2, 0.3), "
            "(4, " + sum + "), (5, 1), (-7, -CAST('Infinity' AS DOUBLE))");
        Run("CREATE TABLE jk_c (id INTEGER, x DOUBLE)");
        Run("INSERT INTO jk_c VALUES (8, 0.1), (9, 0.2), (10, NULL)");
        const struct
        {
            const char* m_join;
            const char* m_on;
            // The same rows with INTEGER keys; none for the DOUBLE columns.
            const char* m_twin;
            const char* m_rows;
            const char* m_left = "jk_a";
        } cases[] = {
            { "JOIN", "a.id = b.id + 1", "a.id = CAST(b.id + 1 AS INTEGER)", "0|-1,1|0,5|4,6|5" },
            { "LEFT OUTER JOIN", "a.id = b.id + 1", "a.id = CAST(b.id + 1 AS INTEGER)",
              "NULL|NULL,0|-1,1|0,2|NULL,5|4,6|5,7|NULL" },
            { "FULL OUTER JOIN", "a.id = b.id + 1", "a.id = CAST(b.id + 1 AS INTEGER)",
              "NULL|NULL,NULL|NULL,NULL|-7,NULL|2,0|-1,1|0,2|NULL,5|4,6|5,7|NULL" },
            // -(0 + 0) is -0.0.
            { "JOIN", "a.id = -(b.id + 0)", "a.id = -b.id", "0|0,1|-1,7|-7" },
            { "FULL OUTER JOIN", "a.id = -(b.id + 0)", "a.id = -b.id",
              "NULL|NULL,NULL|NULL,NULL|2,NULL|4,NULL|5,0|0,1|-1,2|NULL,5|NULL,6|NULL,7|-7" },
            { "JOIN", "a.x = b.x", nullptr, "NULL|2,NULL|4,0|0,1|-1,5|2,5|4" },
            { "LEFT OUTER JOIN", "a.x = b.x", nullptr,
              "NULL|2,NULL|4,0|0,1|-1,2|NULL,5|2,5|4,6|NULL,7|NULL" },
            { "FULL OUTER JOIN", "a.x = b.x", nullptr,
              "NULL|NULL,NULL|-7,NULL|2,NULL|4,NULL|5,0|0,1|-1,2|NULL,5|2,5|4,6|NULL,7|NULL" },
            // 0.1 + 0.2 is one rounding from 0.3 (jk_c's values, where
            // arithmetic on NaN would fail).
            { "JOIN", "a.x + CAST(0.2 AS DOUBLE) = b.x", nullptr, "8|2,8|4", "jk_c" },
            { "JOIN", "a.x = -b.x", nullptr, "0|0,1|-1,7|-7" },
            { "JOIN", "a.x = b.id + 1", nullptr, "0|-1" },
        };
        for (const auto& c : cases)
        {
            const std::string head =
                std::string("SELECT a.id, b.id FROM ") + c.m_left + " a " + c.m_join + " jk_b b ON ";
            SCOPED_TRACE(head + c.m_on);
            EXPECT_EQ(c.m_rows, Rows(head + c.m_on + " ORDER BY 1, 2"));
            if (nullptr != c.m_twin)
            {
                EXPECT_EQ(c.m_rows, Rows(head + c.m_twin + " ORDER BY 1, 2")) << "the twin";
            }
        }
        Run("DROP TABLE jk_c");
        Run("DROP TABLE jk_b");
        Run("DROP TABLE jk_a");
    }
}
