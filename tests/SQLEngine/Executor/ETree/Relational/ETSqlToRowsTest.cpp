#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOperationHandlerFactory.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // SQL text over the harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL) taken
    // to rows as a result factory takes it: built and optimized, then
    // materialized, wrapped in a result set and read.
    class ETSqlToRowsTest : public ::testing::Test
    {
    protected:
        ETSqlToRowsTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(MakeRowTableT());
        }

        // The store takes every operator it can from now on.
        void TakeEveryKind()
        {
            m_engine.UseHandlerFactory(true);
            const std::vector<TestHandlerKind>& kinds = AllTestHandlerKinds();
            m_engine.HandlerSwitches().m_taking = std::set<TestHandlerKind>(kinds.begin(), kinds.end());
        }

        // The rows of the statement, and the materialized tree's dump.
        std::vector<std::string> Rows(const std::string& in_sql, std::string& out_tree)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            const std::vector<std::string> rows = RowsOf(m_engine, result);
            result.CloseCursor();
            return rows;
        }

        TestSqlDataEngine m_engine;
        // What the driver's start-up installs: sorts make holders with it.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };

    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } QUERIES[] = {
        { "SELECT a, b FROM t WHERE a > 1", { "2|y", "3|-" } },
        { "SELECT b, a FROM t WHERE b <> 'x'", { "y|2" } },
        { "SELECT a FROM t WHERE a <= 2", { "1", "2" } },
    };
}

TEST_F(ETSqlToRowsTest, TheEngineFiltersAndProjectsTheTablesRows)
{
    for (const auto& query : QUERIES)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, Rows(query.m_sql, tree));
        // A projection over a filter over the scan, the condition (the
        // harness's test condition or a comparison node over the scan's
        // column) reading the scan's column.
        const std::string filter = "ETQuery\n    ETProject\n        ETSelect\n            ETTable: ..t\n            ";
        EXPECT_EQ(0u, tree.find(filter)) << tree;
        const std::string condition = tree.substr(std::min(tree.size(), filter.size()));
        EXPECT_TRUE((0 == condition.find("TestETBoolean\n")) ||
                    (0 == condition.find("ETComparison: ") &&
                     std::string::npos != condition.find("\n                ETColumnRef: t.")))
            << tree;
        EXPECT_NE(std::string::npos, condition.find("\n        ETValueList\n            ETColumnRef: t.")) << tree;
    }
}

TEST_F(ETSqlToRowsTest, TheStoreComputingFilterAndProjectionGivesTheSameRows)
{
    TakeEveryKind();
    for (const auto& query : QUERIES)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, Rows(query.m_sql, tree));
        // The engine only scans the table the store computed.
        EXPECT_EQ("ETQuery\n    ETTable: ..projection", tree);
    }
}

// ORDER BY and TOP run in the engine: a sort, and TOP over it.
TEST_F(ETSqlToRowsTest, TheEngineSortsAndTakesTheTop)
{
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
        const char* m_root;
    } queries[] = {
        { "SELECT a, b FROM t ORDER BY a DESC", { "3|-", "2|y", "1|x" }, "ETQuery\n    ETSort\n" },
        { "SELECT b FROM t ORDER BY b", { "-", "x", "y" }, "ETQuery\n    ETSort\n" },
        { "SELECT TOP 2 a FROM t ORDER BY a DESC", { "3", "2" }, "ETQuery\n    ETTop\n        ETSort\n" },
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, Rows(query.m_sql, tree));
        EXPECT_EQ(0u, tree.find(query.m_root)) << tree;
    }
}

TEST_F(ETSqlToRowsTest, AShapeTheTestMaterializerDoesNotKnowIsNamed)
{
    const struct
    {
        const char* m_sql;
        const char* m_shape;
    } rows[] = {
        { "SELECT a FROM t EXCEPT SELECT a FROM t", "AEExcept" },
        { "SELECT a FROM t WHERE a = a + 1", "AEComparison" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        try
        {
            std::string tree;
            Rows(row.m_sql, tree);
            ADD_FAILURE() << "materialized";
        }
        catch (const std::logic_error& e)
        {
            EXPECT_EQ(0, std::string(e.what()).find(std::string("the test materializer has no shape for ") +
                                                    row.m_shape))
                << e.what();
        }
    }
}
