/*
 * Runs sorting SELECT statements from SQL text through the harness engine and compares the rows
 * with a sort done in plain C++. The fixture loads the generated rows into the table big; each
 * case then sets the null collation, computes the expected rows from the same generator and
 * fetches the actual ones through Rows. Since SortSqlRows is deterministic, the table and the
 * reference agree without sharing any state.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    const int SORT_SQL_ROWS = 5000;

    // One generated row of big(a INTEGER, b VARCHAR): b NULL for every
    // seventh row, else one of a few hundred texts, so that keys repeat.
    struct SortSqlRow
    {
        vireo_int32 m_a;
        bool m_bIsNull;
        std::string m_b;
    };

    std::vector<SortSqlRow> SortSqlRows()
    {
        std::vector<SortSqlRow> rows;
        for (int i = 0; i < SORT_SQL_ROWS; ++i)
        {
            // 7919 shares no factor with 5000, so this visits each of 0 to 4999 once in scattered
            // order: i = 1 gives 7919 % 5000 = 2919. Values of a are therefore unique and can
            // settle ties in b. The text for that row is k and (2919 * 31) % 397 = 370, so "k370".
            const int scrambled = (i * 7919) % SORT_SQL_ROWS;
            rows.push_back({ scrambled, 0 == (i % 7), "k" + std::to_string((scrambled * 31) % 397) });
        }
        return rows;
    }

    std::string SortSqlText(const SortSqlRow& in_row)
    {
        // A plain "-" cannot be mistaken for a text of b, as those start with k.
        return in_row.m_bIsNull ? "-" : in_row.m_b;
    }

    // SQL text over big taken to rows, the connection's null collation set
    // before the engine's context first reads it.
    class ETSortSqlTest : public ::testing::Test
    {
    protected:
        // The executor is built from the engine's context, so m_engine has to stay declared before
        // m_executor.
        explicit ETSortSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            std::vector<std::vector<TestCell>> cells;
            for (const SortSqlRow& row : SortSqlRows())
            {
                cells.push_back({ IntCell(row.m_a), row.m_bIsNull ? NullCell() : TextCell(row.m_b) });
            }
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "big", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) }, cells, false)));
        }

        // Builds, optimizes and materializes the statement, then reads it through a forward-only
        // result set. The build is declared first and so outlives the result, which is given its
        // query tree.
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            const std::vector<std::string> rows = RowsOf(m_engine, result);
            result.CloseCursor();
            return rows;
        }

        // ORDER BY b DESC, a; NULL b last under both collations tested.
        void ExpectOrderByBDescendingThenA(vireo_uint16 in_collation)
        {
            // This has to come before Rows runs the query. One reference serves both collations:
            // low NULLs come last in a descending sort, and NULLs at the end come last in either
            // direction.
            m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, in_collation);
            std::vector<SortSqlRow> reference = SortSqlRows();
            std::sort(reference.begin(), reference.end(), [](const SortSqlRow& in_l, const SortSqlRow& in_r) {
                if (in_l.m_bIsNull != in_r.m_bIsNull)
                {
                    // Exactly one side is NULL here, and the left row goes first when the right
                    // one is the NULL.
                    return in_r.m_bIsNull;
                }
                if (!in_l.m_bIsNull && (in_l.m_b != in_r.m_b))
                {
                    return in_l.m_b > in_r.m_b;
                }
                // Reached for two NULLs or two equal texts. As a is unique, the order is total and
                // std::sort has only one possible outcome.
                return in_l.m_a < in_r.m_a;
            });
            std::vector<std::string> expected;
            for (const SortSqlRow& row : reference)
            {
                expected.push_back(std::to_string(row.m_a) + "|" + SortSqlText(row));
            }
            EXPECT_EQ(expected, Rows("SELECT a, b FROM big ORDER BY b DESC, a"));
        }

        TestSqlDataEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

TEST_F(ETSortSqlTest, OrderByUnderNullsLowMatchesAReferenceSort)
{
    ExpectOrderByBDescendingThenA(1);
}

TEST_F(ETSortSqlTest, OrderByUnderNullsAtEndMatchesAReferenceSort)
{
    ExpectOrderByBDescendingThenA(4);
}

TEST_F(ETSortSqlTest, DistinctOrderedGivesEveryValueOnceWithNullFirstWhenLow)
{
    m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, 1);
    std::vector<std::string> expected;
    for (const SortSqlRow& row : SortSqlRows())
    {
        expected.push_back(SortSqlText(row));
    }
    // Puts "-" before every other text and keeps the order strict, since two "-" compare as false
    // both ways.
    std::sort(expected.begin(), expected.end(), [](const std::string& in_l, const std::string& in_r) {
        return ("-" == in_l) ? ("-" != in_r) : (("-" != in_r) && (in_l < in_r));
    });
    // std::unique drops only adjacent repeats, so it depends on the sort above.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(expected, Rows("SELECT DISTINCT b FROM big ORDER BY b"));
}
