// DELETE and UPDATE whose WHERE holds a sub-query with a hash join, run by
// the default materializer under a tight memory limit (8 MB), which the
// memory manager reads once per process: this runs in a process of its own.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/MemoryManager.h"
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
    const vireo_int32 DML_TARGET_ROWS = 600;

    ::testing::Environment* const g_dmlTightMemory = ::testing::AddGlobalTestEnvironment(
        new EngineTestHelpers::MemorySettingEnvironment(EngineTestHelpers::MemorySettingEnvironment::Fixed{ "tight" },
                                                        "/tmp/vireo-dml-join-XXXXXX"));

    // t(a, b) with a = 1 .. 600, b = 0; u(a, x) with a = 1, 4, 7 ... and
    // x = a mod 5; w(x) = 0, 3. So a IN (SELECT u.a FROM u JOIN w ...) holds
    // for the a that are 1 mod 3 and 0 or 3 mod 5.
    class ETDmlJoinedSubqueryMemoryTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETDmlJoinedSubqueryMemoryTest()
        {
            // Made again on its next use, from the installed driver.
            MemoryManager::SetInstance(nullptr);
            std::vector<std::vector<TestCell>> target;
            for (vireo_int32 a = 1; a <= DML_TARGET_ROWS; ++a)
            {
                target.push_back({ IntCell(a), IntCell(0) });
            }
            std::vector<std::vector<TestCell>> inner;
            for (vireo_int32 a = 1; a <= DML_TARGET_ROWS; a += 3)
            {
                inner.push_back({ IntCell(a), IntCell(a % 5) });
            }
            m_target = RowTablePtr(new TestRowTable(
                "t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) }, target, true));
            m_engine.ClearTables();
            m_engine.AddTable(m_target);
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "u", { TypedColumn("a", SQL_INTEGER), TypedColumn("x", SQL_INTEGER) }, inner, false)));
            m_engine.AddTable(RowTablePtr(
                new TestRowTable("w", { TypedColumn("x", SQL_INTEGER) }, { { IntCell(0) }, { IntCell(3) } }, false)));
        }

        static bool Chosen(vireo_int32 in_a)
        {
            return (1 == in_a % 3) && ((0 == in_a % 5) || (3 == in_a % 5));
        }

        RowTablePtr m_target;
    };
}

// The sub-query's join registers its memory while the statement's scope
// is open, so it runs with memory of its own: the right rows change, and
// the statement gives back all it reserved.
TEST_F(ETDmlJoinedSubqueryMemoryTest, TheRightRowsChangeAndTheMemoryComesBack)
{
    const std::string where = " WHERE a IN (SELECT u.a FROM u JOIN w ON u.x = w.x)";
    const std::string update = "UPDATE t SET b = 1" + where;
    const std::string remove = "DELETE FROM t" + where;
    for (const std::string& sql : { update, remove })
    {
        const std::string tree = Tree(sql);
        EXPECT_NE(std::string::npos, tree.find("ETConditionedJoin")) << tree;
    }
    std::vector<std::string> updated;
    std::vector<std::string> kept;
    for (vireo_int32 a = 1; a <= DML_TARGET_ROWS; ++a)
    {
        updated.push_back(std::to_string(a) + (Chosen(a) ? "|1" : "|0"));
        if (!Chosen(a))
        {
            kept.push_back(std::to_string(a) + "|0");
        }
    }
    const std::string count = "count " + std::to_string(DML_TARGET_ROWS - kept.size());

    MemoryManager* memory = MemoryManager::GetInstance();
    ASSERT_EQ(8ull << 20, memory->GetMaximumMemorySize());
    const vireo_uint64 before = memory->GetAllocatedMemorySize();
    EXPECT_EQ(std::vector<std::string>{ count }, m_engine.Run(update));
    EXPECT_EQ(before, memory->GetAllocatedMemorySize());
    EXPECT_EQ(updated, m_target->LiveRows());

    EXPECT_EQ(std::vector<std::string>{ count }, m_engine.Run("UPDATE t SET b = 0 WHERE b = 1"));
    EXPECT_EQ(std::vector<std::string>{ count }, m_engine.Run(remove));
    EXPECT_EQ(before, memory->GetAllocatedMemorySize());
    EXPECT_EQ(kept, m_target->LiveRows());
}
