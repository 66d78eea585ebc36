#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // Data-changing statements prepared from SQL text and executed through
    // the harness engine with the engine's factories, over a writable
    // N(k INTEGER); the test materializer records each materialization.
    class ETTreeReuseTest : public ::testing::Test
    {
    protected:
        ETTreeReuseTest() : m_table(new TestRowTable("N", { TypedColumn("k", SQL_INTEGER) }, {}, true))
        {
            m_engine.m_scripted = false;
            // The cases read which statements were materialized, which only
            // the recording harness materializer tells.
            m_engine.m_harnessMaterializer = true;
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 1);
            m_engine.AddTable(m_table);
        }

        // One execution of in_sets sets, the parameter (when the statement
        // has one) taking first, first + 1, ...; returns the counts reported
        // and fails the test on any posted record.
        std::vector<vireo_uint64> Run(Vireo::RUR::IQueryExecutor& io_executor, vireo_uint32 in_sets,
                                      vireo_int32 in_first, bool in_withParameter = true,
                                      bool in_bindingChanged = false, const std::vector<bool>& in_defaults = {})
        {
            io_executor.ClearCancel();
            ExecutionRun run(in_sets);
            if (in_withParameter)
            {
                std::vector<vireo_int32> values;
                for (vireo_uint32 i = 0; i < in_sets; ++i)
                {
                    values.push_back(in_first + static_cast<vireo_int32>(i));
                }
                FakeSource& source = run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), values);
                source.m_bindingChanged = in_bindingChanged;
                source.m_setDefaults = in_defaults;
            }
            run.Execute(io_executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            std::vector<vireo_uint64> counts;
            Vireo::RUR::IResults* results = io_executor.GetResults();
            for (Vireo::RUR::IResult* result = (nullptr == results) ? nullptr : results->GetCurrentResult();
                 nullptr != result; result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                vireo_uint64 count = 0;
                EXPECT_TRUE(result->GetRowCount(count));
                counts.push_back(count);
            }
            return counts;
        }

        // The INTEGER bound last into the statement's slot of parameter 1.
        static vireo_int32 SlotValue(const AEStatement& in_statement)
        {
            const auto slot = in_statement.GetParameterDatas().find(1);
            if ((in_statement.GetParameterDatas().end() == slot) ||
                (sizeof(vireo_int32) != slot->second->GetInputDataLength()))
            {
                ADD_FAILURE() << "no 4-byte value in slot 1";
                return -1;
            }
            vireo_int32 value = 0;
            std::memcpy(&value, slot->second->GetInputData(), sizeof(value));
            return value;
        }

        // The column's values in row order.
        std::vector<vireo_int32> Keys() const
        {
            std::vector<vireo_int32> keys;
            for (const std::vector<TestCell>& row : m_table->m_rows)
            {
                keys.push_back(row.at(0).m_number);
            }
            return keys;
        }

        // The data requests of the INSERT's values take their holders from
        // the process's factory.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        ExecutionEngine m_engine;
        RowTablePtr m_table;
    };
}

// A parameter array is materialized once and re-run through the parameter
// slots; the tree serves later executions until the array size or a binding
// changes.
TEST_F(ETTreeReuseTest, OneMaterializationServesUnchangedExecutions)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO N (k) VALUES (?)");
    TestQueryExecutor& prepared = *m_engine.m_executor;
    const std::vector<vireo_uint64> tenOnes(10, 1);
    EXPECT_EQ(tenOnes, Run(*executor, 10, 0));
    EXPECT_EQ(1u, prepared.m_materialized.size());
    // The shared tree is a clone: the prepared statement keeps its values.
    EXPECT_NE(prepared.m_statement, prepared.m_materialized[0]);
    EXPECT_EQ(tenOnes, Run(*executor, 10, 10));
    EXPECT_EQ(1u, prepared.m_materialized.size());
    // The re-runs poured each set's value into the tree's one slot.
    EXPECT_EQ(19, SlotValue(*prepared.m_materialized[0]));

    EXPECT_EQ(tenOnes, Run(*executor, 10, 20, true, true));
    EXPECT_EQ(2u, prepared.m_materialized.size());
    EXPECT_EQ(std::vector<vireo_uint64>(4, 1), Run(*executor, 4, 30));
    EXPECT_EQ(3u, prepared.m_materialized.size());

    std::vector<vireo_int32> expected;
    for (vireo_int32 k = 0; k < 34; ++k)
    {
        expected.push_back(k);
    }
    EXPECT_EQ(expected, Keys());
}

// One set with parameters may have folded its value into the tree: it is
// materialized at every execution.
TEST_F(ETTreeReuseTest, SingleSetsWithParametersMaterializeEveryTime)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO N (k) VALUES (?)");
    TestQueryExecutor& prepared = *m_engine.m_executor;
    for (vireo_int32 k = 1; k <= 3; ++k)
    {
        EXPECT_EQ(std::vector<vireo_uint64>{ 1 }, Run(*executor, 1, k));
        EXPECT_EQ(static_cast<size_t>(k), prepared.m_materialized.size());
        EXPECT_NE(prepared.m_statement, prepared.m_materialized.back());
    }
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 2, 3 }), Keys());
}

// Without parameters the prepared statement itself is materialized, once.
TEST_F(ETTreeReuseTest, StatementsWithoutParametersNeverClone)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO N (k) VALUES (7)");
    TestQueryExecutor& prepared = *m_engine.m_executor;
    EXPECT_EQ((std::vector<vireo_uint64>{ 1, 1 }), Run(*executor, 2, 0, false));
    EXPECT_EQ(std::vector<vireo_uint64>{ 1 }, Run(*executor, 1, 0, false));
    EXPECT_EQ(std::vector<vireo_uint64>{ 1 }, Run(*executor, 1, 0, false));
    EXPECT_EQ((std::vector<const AEStatement*>{ prepared.m_statement, prepared.m_statement }),
              prepared.m_materialized);
    EXPECT_EQ((std::vector<vireo_int32>{ 7, 7, 7, 7 }), Keys());
}

// A re-run set that binds DEFAULT marks the slot default and leaves the value
// of the set before in place.
TEST_F(ETTreeReuseTest, ADefaultInAReRunMarksTheSlotOnly)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO N (k) VALUES (?)");
    TestQueryExecutor& prepared = *m_engine.m_executor;
    EXPECT_EQ((std::vector<vireo_uint64>{ 1, 1 }), Run(*executor, 2, 5, true, false, { false, true }));
    ASSERT_EQ(1u, prepared.m_materialized.size());
    const auto slot = prepared.m_materialized[0]->GetParameterDatas().find(1);
    ASSERT_NE(prepared.m_materialized[0]->GetParameterDatas().end(), slot);
    EXPECT_TRUE(slot->second->IsDefaultValue());
    EXPECT_EQ(5, SlotValue(*prepared.m_materialized[0]));
}
