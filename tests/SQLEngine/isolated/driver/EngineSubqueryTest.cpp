// Sub-queries through the driver: a filter evaluates its conjuncts that run
// a sub-query after the others and stops at its first FALSE or UNKNOWN
// conjunct, where an AND under NOT or in a value keeps UNKNOWN AND FALSE
// apart from UNKNOWN.

#include <gtest/gtest.h>

#include <string>

#include "EngineDriverTest.h"

namespace
{
    class EngineSubqueryTest : public EngineDriverTests::EngineDriverTest
    {
    };

    // sq_g holds two rows of k = 1: the scalar sub-query over it fails with
    // 21000 for a row of k = 1, so a statement that answers evaluated it for
    // no such row.
    TEST_F(EngineSubqueryTest, AFilterLeavesWhatItsFalseOrUnknownConjunctsDecideAndAValueDoesNot)
    {
        Run("CREATE TABLE sq_f (id INTEGER, k INTEGER, b VARCHAR(4))");
        Run("INSERT INTO sq_f VALUES (1, 1, 'y'), (2, NULL, 'y'), (3, 2, NULL), (4, 1, NULL)");
        Run("CREATE TABLE sq_g (k INTEGER, v INTEGER)");
        Run("INSERT INTO sq_g VALUES (1, 10), (1, 11), (2, 20)");
        const std::string value = "(SELECT v FROM sq_g WHERE sq_g.k = sq_f.k)";
        const struct
        {
            std::string m_sql;
            const char* m_rows;
        } cases[] = {
            // Written first, the sub-query runs after id = 3, for row 3 only.
            { "SELECT id FROM sq_f WHERE " + value + " = 20 AND id = 3", "3" },
            { "SELECT id FROM sq_f WHERE id > 0 AND " + value + " = 20 AND id = 3", "3" },
            // b = 'z' is FALSE on rows 1 and 2, UNKNOWN on 3 and 4.
            { "SELECT id FROM sq_f WHERE b = 'z' AND " + value + " = 10", "" },
            { "SELECT id FROM sq_f WHERE b = 'z' AND id > 0 AND " + value + " = 10", "" },
            // UNKNOWN AND FALSE is FALSE under NOT, in a CASE and in an OR.
            { "SELECT id FROM sq_f WHERE NOT (b = 'z' AND id > 3)", "1,2,3" },
            { "SELECT id, CASE WHEN NOT (b = 'z' AND id > 3) THEN 'T' ELSE 'F' END FROM sq_f", "1|T,2|T,3|T,4|F" },
            { "SELECT id FROM sq_f WHERE NOT (b = 'z' AND id > 3) OR id = 4", "1,2,3,4" },
            { "SELECT id FROM sq_f WHERE (b = 'z' AND id > 3) OR id = 3", "3" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            EXPECT_EQ(c.m_rows, Rows(c.m_sql));
        }
        Run("DROP TABLE sq_g");
        Run("DROP TABLE sq_f");
    }
}
