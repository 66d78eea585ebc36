// A correlated sub-query with a hash join inside, run by the default
// materializer under a tight memory limit (8 MB), which the memory manager
// reads once per process: this runs in a process of its own.

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/isolated/MemorySettingTestSupport.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::RUR::MemoryManager;

namespace
{
    const vireo_int32 OUTER_ROWS = 2000;

    ::testing::Environment* const g_tightMemory = ::testing::AddGlobalTestEnvironment(
        new EngineTestHelpers::MemorySettingEnvironment(EngineTestHelpers::MemorySettingEnvironment::Fixed{ "tight" },
                                                        "/tmp/vireo-correlated-join-XXXXXX"));

    // o(id) = 1 .. 2000; a(x, g) with x = 1, 4, 7 ... 598 and g = x mod 7;
    // b(g) = 0, 2, 4.
    class ETVireoCorrelatedJoinMemoryTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoCorrelatedJoinMemoryTest()
        {
            // Made again on its next use, from the installed driver.
            MemoryManager::SetInstance(nullptr);
            std::vector<std::vector<TestCell>> outer;
            for (vireo_int32 id = 1; id <= OUTER_ROWS; ++id)
            {
                outer.push_back({ IntCell(id) });
            }
            std::vector<std::vector<TestCell>> inner;
            for (vireo_int32 x = 1; x < 600; x += 3)
            {
                inner.push_back({ IntCell(x), IntCell(x % 7) });
                m_xs.insert(x);
            }
            m_engine.AddTable(RowTablePtr(new TestRowTable("o", { TypedColumn("id", SQL_INTEGER) }, outer, false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "a", { TypedColumn("x", SQL_INTEGER), TypedColumn("g", SQL_INTEGER) }, inner, false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable("b", { TypedColumn("g", SQL_INTEGER) },
                                                           { { IntCell(0) }, { IntCell(2) }, { IntCell(4) } }, false)));
        }

        std::set<vireo_int32> m_xs;
    };
}

// Every outer row runs the sub-query with its hash join again, in the
// sub-query's own memory scope: the rows are those of a plain reference, and
// what the query reserved is given back once it is closed.
TEST_F(ETVireoCorrelatedJoinMemoryTest, TheRowsAreRightAndTheMemoryComesBack)
{
    const std::string sql = "SELECT id FROM o WHERE EXISTS (SELECT a.x FROM a JOIN b ON a.g = b.g WHERE a.x = o.id)";
    const std::string tree = Tree(sql);
    EXPECT_NE(std::string::npos, tree.find("ETSubQuery")) << tree;
    EXPECT_NE(std::string::npos, tree.find("ETConditionedJoin")) << tree;
    std::string expected;
    for (vireo_int32 id = 1; id <= OUTER_ROWS; ++id)
    {
        const vireo_int32 g = id % 7;
        if ((0 != m_xs.count(id)) && ((0 == g) || (2 == g) || (4 == g)))
        {
            expected += (expected.empty() ? "" : "|") + std::to_string(id);
        }
    }
    MemoryManager* memory = MemoryManager::GetInstance();
    ASSERT_EQ(8ull << 20, memory->GetMaximumMemorySize());
    const vireo_uint64 before = memory->GetAllocatedMemorySize();
    {
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(sql);
        TestExecutionDoubles::ExecutionRun run(1);
        run.Execute(*executor);
        Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
        ASSERT_NE(nullptr, result);
        result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        // The joins' memory is held while the rows are read.
        ASSERT_TRUE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 1));
        EXPECT_LT(before, memory->GetAllocatedMemorySize());
        result->CloseCursor();
    }
    EXPECT_EQ(before, memory->GetAllocatedMemorySize());
    EXPECT_EQ(expected, Rows(sql));
    EXPECT_EQ(before, memory->GetAllocatedMemorySize());
}
