#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestNativeValue.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;
using Vireo::Support::SharedPtr;

namespace
{
    // The value holders of the execution come from the process-wide data
    // factory, which the driver's start-up installs: the test lends one.
    struct SeekUnpivotLentDataFactory
    {
        SeekUnpivotLentDataFactory() :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_factory;
        }
        ~SeekUnpivotLentDataFactory()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }
        Vireo::Support::SqlDataFactory m_factory;
        Vireo::Support::SqlDataFactory* m_saved;
    };

    // Statements prepared and executed through the harness engine over w(k, a, b) = (1, 10, NULL), (2, 20, 21) and
    // the indexed table IT(k, v) = (1, 10), (3, 30), (4, 40), whose index on
    // k gives table bookmarks.
    class ETSeekUnpivotSqlTest : public ::testing::Test
    {
    protected:
        ETSeekUnpivotSqlTest() :
            m_w(new TestRowTable("w",
                                 { TypedColumn("k", SQL_INTEGER), TypedColumn("a", SQL_INTEGER),
                                   TypedColumn("b", SQL_INTEGER) },
                                 { { IntCell(1), IntCell(10), NullCell() }, { IntCell(2), IntCell(20), IntCell(21) } },
                                 false)),
            m_it(new TestRowTable("IT", { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_INTEGER) },
                                  { { IntCell(1), IntCell(10) }, { IntCell(3), IntCell(30) }, { IntCell(4), IntCell(40) } },
                                  false))
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(m_w);
            m_engine.AddTable(m_it);
            m_it->AddUseableIndex("it_k", { "k" }).m_canProduceTableBookmarks = true;
        }

        std::vector<std::string> Rows(const std::string& in_sql)
        {
            Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            executor->ClearCancel();
            ExecutionRun run(1);
            run.Execute(*executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return {};
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            std::vector<std::string> rows = RowsOf(m_engine, *result);
            result->CloseCursor();
            return rows;
        }

        SeekUnpivotLentDataFactory m_lent;
        ExecutionEngine m_engine;
        RowTablePtr m_w;
        RowTablePtr m_it;
    };
}

// The name column is the operand's name; the NULL value drops its row.
TEST_F(ETSeekUnpivotSqlTest, UnpivotGivesOneRowPerNonNullOperandNamedAfterIt)
{
    EXPECT_EQ(std::vector<std::string>({ "1|a|10", "2|a|20", "2|b|21" }),
              Rows("SELECT k, n, v FROM w UNPIVOT (v FOR n IN (a, b))"));
}

// A NUMERIC literal sought in the INTEGER key: converted exactly it finds
// its row through one seek; with a fraction (rounded down) the equality can
// match nothing, which the seek-condition generator knows without seeking.
TEST_F(ETSeekUnpivotSqlTest, ANumericLiteralIsConvertedIntoTheIntegerKeyForTheSeek)
{
    // Filters reach indexes only when the data engine asks for it.
    m_engine.SetDataEngineProperty(9, "Y");
    const TestIndexTally& tally = *m_it->m_indexTally;
    EXPECT_EQ(std::vector<std::string>({ "3|30" }), Rows("SELECT * FROM IT WHERE k = 3.0"));
    EXPECT_EQ(1, tally.m_seeks);
    EXPECT_EQ(0, *m_it->m_scannedRows) << "no scan of IT";
    EXPECT_EQ(std::vector<std::string>(), Rows("SELECT * FROM IT WHERE k = 3.5"));
    EXPECT_EQ(1, tally.m_seeks) << "no seek for a key that cannot match";
    EXPECT_EQ(1, tally.m_rowsServed) << "only the row of 3";
    EXPECT_EQ(0, *m_it->m_scannedRows);
}

// A pass-through value in the select list: opened with the statement, its
// parameter handed by name, and its one value read on every row.
TEST_F(ETSeekUnpivotSqlTest, APassThroughValueIsComputedByTheStoreFromItsNamedParameter)
{
    SharedPtr<TestNativeValue> store(new TestNativeValue());
    store->SetResult(5);
    m_engine.SetNextNativeValue(store);
    EXPECT_EQ(std::vector<std::string>({ "1|5", "2|5" }),
              Rows("SELECT k, {NATIVE 'f(:p)' PASSING ('z' : VARCHAR AS p) RETURNING INTEGER} FROM w"));
    EXPECT_EQ(std::vector<std::vector<std::string>>({ { "p=z" } }), store->GetRuns());
}
