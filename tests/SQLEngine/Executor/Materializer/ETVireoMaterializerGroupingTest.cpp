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
    // blank.
    RowTablePtr MakeGroupingRows()
    {
        std::vector<TestColumnSpec> columns = { TypedColumn("r", SQL_REAL), TypedColumn("c", SQL_VARCHAR) };
        columns[1].m_length = 10;
        return RowTablePtr(new TestRowTable("g", columns,
                                            { { TextCell("1.5"), TextCell("ab") },
                                              { TextCell("2.5"), TextCell("ab ") },
                                              { TextCell("1.5"), TextCell("x") },
                                              { TextCell("2.5"), TextCell("ab") } },
                                            false));
    }

    class ETVireoMaterializerGroupingTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoMaterializerGroupingTest()
        {
            m_engine.AddTable(MakeGroupingRows());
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
// 'ab ' are one group exactly when they are one distinct value.
TEST_F(ETVireoMaterializerGroupingTest, GroupingAndDistinctAgreeOnEqualKeys)
{
    EngineTestHelpers::EngineSlotsStatementT<ETVireoMaterializer> grouped(m_engine,
                                                                         "SELECT c, COUNT(*) FROM g GROUP BY c");
    std::vector<std::string> groups = grouped.Rows();
    std::sort(groups.begin(), groups.end());
    // Under the byte-wise collation trailing blanks do not count.
    EXPECT_EQ(std::vector<std::string>({ "ab|3", "x|1" }), groups);
    EngineTestHelpers::EngineSlotsStatementT<ETVireoMaterializer> distinct(
        m_engine, "SELECT COUNT(*) FROM (SELECT DISTINCT c FROM g) d");
    const std::vector<std::string> count = distinct.Rows();
    ASSERT_EQ(1u, count.size());
    EXPECT_EQ(std::to_string(groups.size()), count[0]);
}
