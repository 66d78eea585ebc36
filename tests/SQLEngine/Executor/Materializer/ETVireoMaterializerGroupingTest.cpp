#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURDriverSingleton.h"
#include "RUR/IDriver.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/ILogger.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::LogLevel;

namespace
{
    // g(r REAL, c VARCHAR(10)): c holds 'ab' with and without a trailing
    // blank, the blank in the middle one of its rows.
    RowTablePtr MakeGroupingRows()
    {
        std::vector<TestColumnSpec> columns = { TypedColumn("r", SQL_REAL), TypedColumn("c", SQL_VARCHAR) };
        columns[1].m_length = 10;
        // Whose keys a hash grouping can take.
        columns[1].m_collation = COLLATION_BINARY;
        return RowTablePtr(new TestRowTable("g", columns,
                                            { { TextCell("1.5"), TextCell("ab") },
                                              { TextCell("2.5"), TextCell("ab ") },
                                              { TextCell("1.5"), TextCell("x") },
                                              { TextCell("2.5"), TextCell("ab") } },
                                            false));
    }

    // m(k INTEGER, c VARCHAR(10), w WVARCHAR(10)): values equal but for
    // their trailing blanks, the greatest by bytes first in one group, last
    // in another, in the middle of a third.
    RowTablePtr MakeExtremeRows()
    {
        std::vector<TestColumnSpec> columns = { TypedColumn("k", SQL_INTEGER), TypedColumn("c", SQL_VARCHAR),
                                                TypedColumn("w", SQL_WVARCHAR) };
        for (const size_t text : { 1, 2 })
        {
            columns[text].m_length = 10;
            columns[text].m_collation = COLLATION_BINARY;
        }
        return RowTablePtr(new TestRowTable("m", columns,
                                            { { IntCell(1), TextCell("ab  "), TextCell("ab") },
                                              { IntCell(1), TextCell("ab"), TextCell("ab ") },
                                              { IntCell(1), TextCell("ab "), TextCell("ab  ") },
                                              { IntCell(2), TextCell("b"), TextCell("b  ") },
                                              { IntCell(2), TextCell("ab"), TextCell("ab ") },
                                              { IntCell(2), TextCell("b  "), TextCell("b") },
                                              { IntCell(2), TextCell("ab "), TextCell("ab") },
                                              { IntCell(3), NullCell(), TextCell("  ") },
                                              { IntCell(3), TextCell("  "), NullCell() },
                                              { IntCell(3), TextCell(""), TextCell("") } },
                                            false));
    }

    // A statement, the node its road takes, its rows in order.
    struct RoadCase
    {
        const char* m_sql;
        const char* m_node;
        std::vector<std::string> m_rows;
    };

    class ETVireoMaterializerGroupingTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoMaterializerGroupingTest()
        {
            m_engine.AddTable(MakeGroupingRows());
            m_engine.AddTable(MakeExtremeRows());
        }

        void ExpectRoads(const std::vector<RoadCase>& in_cases)
        {
            for (const RoadCase& c : in_cases)
            {
                SCOPED_TRACE(c.m_sql);
                EXPECT_NE(std::string::npos, Tree(c.m_sql).find(c.m_node));
                EngineTestHelpers::EngineSlotsStatementT<ETVireoMaterializer> statement(m_engine, c.m_sql);
                std::vector<std::string> rows = statement.Rows();
                std::sort(rows.begin(), rows.end());
                EXPECT_EQ(c.m_rows, rows);
            }
        }
    };
}

// A REAL key cannot be rebuilt from its sort key: the aggregation sorts, and
// says why once at the debug level; below it nothing is written.
TEST_F(ETVireoMaterializerGroupingTest, ARealKeySortsAndSaysWhyAtTheDebugLevelOnly)
{
    const std::string line = "LogDebug:Hash Aggregation disabled due to sort key not meeting requirements on the column";
    for (const LogLevel level : { Vireo::Support::LOG_DEBUG, Vireo::Support::LOG_INFO })
    {
        SCOPED_TRACE(level);
        EngineTestHelpers::DriverLogCapture log(level);
        ASSERT_TRUE(log.IsInstalled());
        EngineTestHelpers::EngineSlotsStatementT<ETVireoMaterializer> statement(
            m_engine, "SELECT COUNT(*) FROM g GROUP BY r", nullptr,
            Vireo::RUR::RURDriverSingleton::GetRURDriver()->GetDriverLog());
        EXPECT_EQ((Vireo::Support::LOG_DEBUG == level) ? 1u : 0u, log.Count(line));
        if (Vireo::Support::LOG_INFO == level)
        {
            for (const std::string& written : log.Lines())
            {
                EXPECT_EQ(std::string::npos, written.find("Hash Aggregation")) << written;
            }
        }
        std::vector<std::string> rows = statement.Rows();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(std::vector<std::string>({ "2", "2" }), rows);
    }
    const std::string tree = Tree("SELECT COUNT(*) FROM g GROUP BY r");
    EXPECT_NE(std::string::npos, tree.find("ETAggregation")) << tree;
    EXPECT_EQ(std::string::npos, tree.find("ETHashAggregation")) << tree;
}

// GROUP BY and DISTINCT agree on which character keys are equal: 'ab' and
// 'ab ' are one group exactly when they are one distinct value, and every
// road answers the same value of the group, the greatest by its bytes
// (neither its first row's nor its last's).
TEST_F(ETVireoMaterializerGroupingTest, GroupingAndDistinctAgreeOnEqualKeys)
{
    ExpectRoads({
        { "SELECT c, COUNT(*) FROM g GROUP BY c", "ETHashAggregation", { "ab |3", "x|1" } },
        { "SELECT c, COUNT(DISTINCT r) FROM g GROUP BY c", "ETDistinctMove", { "ab |2", "x|1" } },
        { "SELECT DISTINCT c FROM g", "ETDistinctMove", { "ab ", "x" } },
        { "SELECT c FROM g WHERE r < 2 UNION SELECT c FROM g WHERE r > 2", "ETDistinctMove", { "ab ", "x" } },
    });
}

// MIN and MAX over values their collation finds equal answer the greatest of
// them by bytes, narrow and wide, on every road (hash or sort grouping, one
// group of the whole table, DISTINCT inside, rows in another order), as a
// GROUP BY answers such keys: neither the first row's value nor the last's.
TEST_F(ETVireoMaterializerGroupingTest, ExtremesOfEqualValuesAnswerTheGreatestByBytes)
{
    ExpectRoads({
        { "SELECT k, MIN(c), MAX(c), MIN(w), MAX(w) FROM m GROUP BY k", "ETHashAggregation",
          { "1|ab  |ab  |ab  |ab  ", "2|ab |b  |ab |b  ", "3|  |  |  |  " } },
        { "SELECT k, MIN(c), MAX(c), MIN(w), MAX(w), COUNT(DISTINCT c) FROM m GROUP BY k", "ETDistinctMove",
          { "1|ab  |ab  |ab  |ab  |1", "2|ab |b  |ab |b  |2", "3|  |  |  |  |1" } },
        { "SELECT MIN(c), MAX(c), MIN(w), MAX(w) FROM m WHERE k < 3", "ETAggregation", { "ab  |b  |ab  |b  " } },
        { "SELECT MIN(DISTINCT w), MAX(DISTINCT c) FROM m WHERE k < 3", "ETAggregation", { "ab  |b  " } },
        { "SELECT MIN(c), MAX(w) FROM (SELECT c, w FROM m WHERE k = 2 UNION ALL SELECT c, w FROM m WHERE k = 1) u",
          "ETUnionAll", { "ab  |b  " } },
    });
}
