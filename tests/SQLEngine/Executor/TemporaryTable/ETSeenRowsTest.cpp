#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/MemoryTestHelpers.h"
#include "SQLEngine/Executor/TemporaryTable/ETSeenRows.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using MemoryTestHelpers::FakeMemoryContext;
using Vireo::TestSqlEngine::TestMemoryManagerScope;

namespace
{
    // Rows of one VARCHAR value of 1,000 bytes, different for each number.
    const vireo_uint32 ROW_BYTES = 1000;

    class ETSeenRowsTest : public ::testing::Test
    {
    protected:
        ETSeenRowsTest() :
            m_type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                SQL_VARCHAR, false, ZUZ_BUFFER_OWNED)),
            m_value(SqlDataFactory().CreateNewSqlData(*m_type))
        {
        }

        bool IsRepeated(ETSeenRows& io_rows, int in_row)
        {
            std::string bytes = std::to_string(in_row);
            bytes.resize(ROW_BYTES, '.');
            m_value->SetNull(false);
            m_value->SetLength(ROW_BYTES);
            std::memcpy(m_value->GetBuffer(), bytes.data(), ROW_BYTES);
            io_rows.BeginRow();
            io_rows.AddValue(*m_value);
            return io_rows.IsRepeated();
        }

        // How many of rows 0 to in_count - 1 are recognised.
        int Recognised(ETSeenRows& io_rows, int in_count)
        {
            int recognised = 0;
            for (int row = 0; row < in_count; ++row)
            {
                recognised += IsRepeated(io_rows, row) ? 1 : 0;
            }
            return recognised;
        }

        vireo_uint64 QueryUsage(TestMemoryManagerScope& in_memory) const
        {
            return in_memory.Get().GetQueryMemoryUsage(m_context.GetQuerySpecificID());
        }

        // Sets up the type factories.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        FakeMemoryContext m_context;
        AutoPtr<SqlTypeMetadata> m_type;
        AutoPtr<SqlData> m_value;
    };
}

// The rows held are charged to the query, never past the store's 4 MiB, and
// the charge goes with Clear.
TEST_F(ETSeenRowsTest, HeldRowsAreChargedToTheQueryUpToTheRoom)
{
    TestMemoryManagerScope memory;
    ETSeenRows rows(m_context);
    EXPECT_EQ(0, Recognised(rows, 100));
    EXPECT_GE(QueryUsage(memory), 100u * ROW_BYTES);
    EXPECT_EQ(100, Recognised(rows, 100));

    // 6,000 rows of 1,000 bytes pass the room: the last are not held.
    Recognised(rows, 6000);
    EXPECT_LE(QueryUsage(memory), static_cast<vireo_uint64>(ETSeenRows::GetRoom()));
    EXPECT_FALSE(IsRepeated(rows, 5999));

    rows.Clear();
    EXPECT_EQ(0u, QueryUsage(memory));
    EXPECT_FALSE(IsRepeated(rows, 0));
    EXPECT_TRUE(IsRepeated(rows, 0));
}

// A manager with 256 KiB to give refuses part way: the rows held before are
// recognised, the others are reported new every time, and nothing fails.
TEST_F(ETSeenRowsTest, RefusedRoomHoldsNoMoreRows)
{
    TestMemoryManagerScope memory(262144);
    ETSeenRows rows(m_context);
    EXPECT_EQ(0, Recognised(rows, 1000));
    EXPECT_LE(QueryUsage(memory), 262144u);
    EXPECT_TRUE(IsRepeated(rows, 0));
    EXPECT_FALSE(IsRepeated(rows, 999));
    const int held = Recognised(rows, 1000);
    EXPECT_LT(0, held);
    EXPECT_GT(262, held);

    // After Clear the room may be asked for again.
    rows.Clear();
    EXPECT_EQ(0u, QueryUsage(memory));
    EXPECT_FALSE(IsRepeated(rows, 999));
    EXPECT_TRUE(IsRepeated(rows, 999));
}
