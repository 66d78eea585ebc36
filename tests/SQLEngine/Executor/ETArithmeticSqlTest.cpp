/*
 * Runs one SELECT of a product, a negation and a division from SQL text down to cell values, to
 * pin when an arithmetic error surfaces. The fixture's engine holds table T, and its executor
 * supplies the context for the materializer. The test builds and optimizes the text, materializes
 * the execution tree, and wraps both in a result set whose cursor it moves and whose cells it
 * retrieves by hand.
 */
#include <sql.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "RUR/IColumns.h"
#include "RUR/IColumn.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The arithmetic statements over the typed table T, built, optimized and
    // materialized with the statement's own arithmetic nodes and metadata.
    class ETArithmeticSqlTest : public ::testing::Test
    {
    protected:
        ETArithmeticSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(MakeArithmeticTableT());
        }

        // Declared before m_executor because that member's initializer takes the address of this
        // engine's context, and members are built in declaration order.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };

    // Row 1 has x 1.5 and xn NULL, row 2 x 2 and xn 3.
    const char* const ARITHMETIC_SELECT = "SELECT x * x, -x, xn / (x - x) FROM T";
}

// Row 1 gives 1.5 * 1.5 = 2.25 and -1.5, and its NULL dividend hides the zero divisor. Row 2 gives
// 2 * 2 = 4 and -2, then 3 / (2 - 2) raises.
TEST_F(ETArithmeticSqlTest, ASelectListComputesRowByRowAndRaisesOnlyForTheRowThatDividesByZero)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, ARITHMETIC_SELECT);
    TestETMaterializer materializer(m_executor.GetContext());
    SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
    SharedPtr<ETQuery> query(statement->GetAsQuery());
    ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
    result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    Vireo::RUR::IColumns* columns = result.GetSelectColumns();
    ASSERT_EQ(3u, columns->GetColumnCount());
    std::vector<AutoPtr<SqlData>> cells;
    for (vireo_uint16 i = 0; i < 3; ++i)
    {
        // The checks below read each buffer through a double pointer, so a column of another type
        // must stop the test here.
        ASSERT_EQ(SQL_DOUBLE, columns->GetColumn(i)->GetMetadata()->GetSqlType());
        cells.push_back(m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(i)->GetMetadata()));
    }

    ASSERT_TRUE(result.Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    for (vireo_uint16 i = 0; i < 3; ++i)
    {
        result.RetrieveData(i, cells[i].Get(), 0, -1);
    }
    EXPECT_EQ(2.25, *static_cast<const double*>(cells[0]->GetBuffer()));
    EXPECT_EQ(-1.5, *static_cast<const double*>(cells[1]->GetBuffer()));
    // NULL / 0 is NULL, with no division error.
    EXPECT_TRUE(cells[2]->IsNull());

    ASSERT_TRUE(result.Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    // Row 2 gets fresh holders because cells[2] still carries the NULL flag from row 1.
    AutoPtr<SqlData> second0 = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(0)->GetMetadata());
    AutoPtr<SqlData> second1 = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(1)->GetMetadata());
    AutoPtr<SqlData> second2 = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(2)->GetMetadata());
    result.RetrieveData(0, second0.Get(), 0, -1);
    result.RetrieveData(1, second1.Get(), 0, -1);
    EXPECT_EQ(4.0, *static_cast<const double*>(second0->GetBuffer()));
    EXPECT_EQ(-2.0, *static_cast<const double*>(second1->GetBuffer()));
    // The move onto row 2 and its first two cells have already succeeded, so the error belongs to
    // retrieving this one cell and not to reaching the row.
    ExpectSqlError([&] { result.RetrieveData(2, second2.Get(), 0, -1); }, "22012", "DivisionByZero");
    result.CloseCursor();
}
