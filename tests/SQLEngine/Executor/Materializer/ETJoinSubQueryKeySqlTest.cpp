#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

using namespace Vireo::TestSqlEngine;

// A hash join whose key on one side is a scalar sub-query correlated with
// that side. The sub-query's own table is no operand of the join: its
// columns must keep reading that table when the join's references are
// re-pointed, not the join's column of the same number.
namespace
{
    typedef std::vector<std::string> JsqLines;

    // ja(id, k, z), jb(x, y, k), jc(id, k, z); z, x and y are read by no
    // statement. Per jc row, the count of jb rows with its k: 10 -> 2,
    // 11 -> 1, 12 -> 0, 13 (NULL) -> 0.
    class ETJoinSubQueryKeySqlTest
        : public EngineTestHelpers::MaterializerSqlTestT<Vireo::SQLEngine::ETVireoMaterializer>
    {
    protected:
        ETJoinSubQueryKeySqlTest()
        {
            // Tables made as a client makes them, so that their columns carry
            // no collation a count could conflict with.
            m_engine.m_acceptsDdl = true;
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1);
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 0);
            for (const char* statement :
                 { "CREATE TABLE ja (id INTEGER, k INTEGER, z INTEGER)",
                   "INSERT INTO ja VALUES (1, 0, 0), (2, 1, 0), (3, 2, 0), (4, NULL, 0)",
                   "CREATE TABLE jb (x INTEGER, y INTEGER, k INTEGER)",
                   "INSERT INTO jb VALUES (0, 0, 5), (0, 0, 7), (0, 0, 5), (0, 0, NULL)",
                   "CREATE TABLE jc (id INTEGER, k INTEGER, z INTEGER)",
                   "INSERT INTO jc VALUES (10, 5, 0), (11, 7, 0), (12, 9, 0), (13, NULL, 0)" })
            {
                m_engine.Run(statement);
            }
        }
    };

    JsqLines JsqSorted(JsqLines in_lines)
    {
        std::sort(in_lines.begin(), in_lines.end());
        return in_lines;
    }

    bool JsqHasLine(const JsqLines& in_plan, const std::string& in_text)
    {
        return in_plan.end() != std::find_if(in_plan.begin(), in_plan.end(), [&](const std::string& in_line) {
                   return std::string::npos != in_line.find(in_text);
               });
    }
}

// In a cross join, a comma join and an inner join with a condition of its
// own, with the sub-query on either side: each runs as a hybrid hash join
// whose residual condition reads jb.k from jb, gives the hand-counted rows,
// and runs again with the execution-tree log on.
TEST_F(ETJoinSubQueryKeySqlTest, SubQueryKeyReadsTheColumnItsSideKept)
{
    const JsqLines byJc = { "1|12", "1|13", "2|11", "3|10" };
    const struct
    {
        const char* m_sql;
        JsqLines m_rows;
    } cases[] = {
        { "SELECT t1.id, t2.id FROM ja t1 CROSS JOIN jc t2 WHERE t1.k = (SELECT COUNT(*) FROM jb s WHERE s.k = t2.k)",
          byJc },
        { "SELECT t1.id, t2.id FROM ja t1, jc t2 WHERE (SELECT COUNT(*) FROM jb s WHERE s.k = t2.k) = t1.k", byJc },
        { "SELECT t1.id, t2.id FROM ja t1 INNER JOIN jc t2 "
          "ON t1.k = (SELECT COUNT(*) FROM jb s WHERE s.k = t2.k) AND t1.id < t2.id",
          byJc },
        // The sub-query on the left side, its own table on the right.
        { "SELECT t2.id, t1.id FROM jc t2 CROSS JOIN ja t1 WHERE t1.k = (SELECT COUNT(*) FROM jb s WHERE s.k = t2.k)",
          { "10|3", "11|2", "12|1", "13|1" } },
        // Both columns of the sub-query's side read only there.
        { "SELECT t1.id FROM ja t1 CROSS JOIN jc t2 "
          "WHERE t1.k = (SELECT COUNT(*) FROM jb s WHERE s.k = t2.k AND t2.id < 12)",
          { "1", "1", "2", "3" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        JsqLines rows;
        EXPECT_NO_THROW(rows = m_engine.Run(c.m_sql));
        EXPECT_EQ(c.m_rows, JsqSorted(rows));
        JsqLines plan;
        EXPECT_NO_THROW(plan = m_engine.Plan(c.m_sql));
        EXPECT_TRUE(JsqHasLine(plan, "algorithm HybridHashJoinAlgorithm")) << ::testing::PrintToString(plan);
        EXPECT_TRUE(JsqHasLine(plan, "ETColumnRef: jb.k")) << ::testing::PrintToString(plan);
    }
}
