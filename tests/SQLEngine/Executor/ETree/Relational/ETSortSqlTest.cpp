#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETSortSqlTestSupport.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    // SQL text over big taken to rows, the connection's null collation set
    // before the engine's context first reads it.
    class ETSortSqlTest : public ::testing::Test
    {
    protected:
        explicit ETSortSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            AddSortSqlTable(m_engine, 0);
        }

        std::vector<std::string> Rows(const std::string& in_sql)
        {
            return SortSqlRowsOf(m_engine, m_executor, in_sql);
        }

        // ORDER BY b DESC, a; NULL b last under both collations tested.
        void ExpectOrderByBDescendingThenA(vireo_uint16 in_collation)
        {
            m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, in_collation);
            EXPECT_EQ(SortSqlOrderByBDescendingThenA(), Rows("SELECT a, b FROM big ORDER BY b DESC, a"));
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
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
    EXPECT_EQ(SortSqlDistinctB(true), Rows("SELECT DISTINCT b FROM big ORDER BY b"));
}
