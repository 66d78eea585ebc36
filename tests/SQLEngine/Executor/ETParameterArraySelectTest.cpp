#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    const std::string ETREE_HEADING = "ETResultFactory::LogETree: ETree " + std::string(58, '=');

    // One result of an execution: the parameter set it reports (0 for none)
    // and its rows.
    struct ReadResult
    {
        vireo_uint32 m_paramSet;
        std::vector<std::string> m_rows;

        bool operator==(const ReadResult& in_other) const
        {
            return (m_paramSet == in_other.m_paramSet) && (m_rows == in_other.m_rows);
        }
    };

    std::ostream& operator<<(std::ostream& io_out, const ReadResult& in_result)
    {
        io_out << "set " << in_result.m_paramSet << ":";
        for (const std::string& row : in_result.m_rows)
        {
            io_out << " " << row;
        }
        return io_out;
    }

    // SQL text prepared and executed through the harness engine with the
    // engine's own factories and materializer, over T3(a INTEGER) = 1, 2, 3.
    class ETParameterArraySelectTest : public ::testing::Test
    {
    protected:
        ETParameterArraySelectTest()
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(RowTablePtr(new TestRowTable("T3", { TypedColumn("a", SQL_INTEGER) },
                                                           { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } },
                                                           false)));
        }

        // Every result of one execution over the values, one set each (no
        // parameter with none given).
        std::vector<ReadResult> Run(Vireo::RUR::IQueryExecutor& io_executor, const std::vector<vireo_int32>& in_values,
                                    vireo_uint32 in_sets)
        {
            // As the statement layer readies a statement for another run.
            io_executor.ClearCancel();
            ExecutionRun run(in_sets);
            if (!in_values.empty())
            {
                run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), in_values);
            }
            run.Execute(io_executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            std::vector<ReadResult> read;
            Vireo::RUR::IResults* results = io_executor.GetResults();
            if (nullptr == results)
            {
                ADD_FAILURE() << "no results";
                return read;
            }
            for (Vireo::RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
                 result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                ReadResult one{ 0, {} };
                if (!results->GetSourceParameterSet(one.m_paramSet))
                {
                    one.m_paramSet = 0;
                }
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
                one.m_rows = RowsOf(m_engine, *result);
                result->CloseCursor();
                read.push_back(one);
            }
            return read;
        }

        // The comparisons' value holders come from the process-wide data
        // factory, which the driver's start-up installs.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        ExecutionEngine m_engine;
    };
}

TEST_F(ETParameterArraySelectTest, SeparateResultSetsReportTheirSets)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 1);
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("SELECT a FROM T3 WHERE a = ?");
    EXPECT_EQ((std::vector<ReadResult>{ { 1, { "3" } }, { 2, { "1" } }, { 3, { "2" } } }),
              Run(*executor, { 3, 1, 2 }, 3));
}

TEST_F(ETParameterArraySelectTest, CoalescedSetsFormOneResultSet)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 2);
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("SELECT a FROM T3 WHERE a = ?");
    // The one result has no single source set.
    EXPECT_EQ((std::vector<ReadResult>{ { 0, { "1", "2", "3" } } }), Run(*executor, { 1, 2, 3 }, 3));
}

// With parameters every set runs a clone of its own; without, a single set
// runs the prepared tree itself, and a second execution runs it again.
TEST_F(ETParameterArraySelectTest, ClonesOnlyWhereSetsCanDiffer)
{
    // Which trees were materialized only the recording harness materializer
    // tells.
    m_engine.m_harnessMaterializer = true;
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS, 1);
    AutoPtr<Vireo::RUR::IQueryExecutor> withParameter = m_engine.PrepareSql("SELECT a FROM T3 WHERE a = ?");
    TestQueryExecutor& first = *m_engine.m_executor;
    EXPECT_EQ(3u, Run(*withParameter, { 1, 2, 3 }, 3).size());
    ASSERT_EQ(3u, first.m_materialized.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(first.m_statement, first.m_materialized[i]);
        for (size_t j = 0; j < i; ++j)
        {
            EXPECT_NE(first.m_materialized[j], first.m_materialized[i]);
        }
    }

    // One set with a parameter clones as well.
    EXPECT_EQ((std::vector<ReadResult>{ { 1, { "2" } } }), Run(*withParameter, { 2 }, 1));
    ASSERT_EQ(4u, first.m_materialized.size());
    EXPECT_NE(first.m_statement, first.m_materialized[3]);

    AutoPtr<Vireo::RUR::IQueryExecutor> withoutParameter = m_engine.PrepareSql("SELECT a FROM T3");
    TestQueryExecutor& second = *m_engine.m_executor;
    EXPECT_EQ((std::vector<ReadResult>{ { 1, { "1", "2", "3" } } }), Run(*withoutParameter, {}, 1));
    EXPECT_EQ((std::vector<ReadResult>{ { 1, { "1", "2", "3" } } }), Run(*withoutParameter, {}, 1));
    EXPECT_EQ((std::vector<const AEStatement*>{ second.m_statement, second.m_statement }), second.m_materialized);

    // Two sets without parameters clone too.
    EXPECT_EQ(2u, Run(*withoutParameter, {}, 2).size());
    ASSERT_EQ(4u, second.m_materialized.size());
    EXPECT_NE(second.m_statement, second.m_materialized[2]);
    EXPECT_NE(second.m_statement, second.m_materialized[3]);
}

// Property 8 "Y" dumps every set's tree after one heading line; only "Y"
// switches the log on.
TEST_F(ETParameterArraySelectTest, TreeLogHoldsOneDumpPerSet)
{
    for (const char* value : { "Y", "y" })
    {
        SCOPED_TRACE(value);
        ExecutionEngine engine;
        engine.m_scripted = false;
        engine.AddTable(RowTablePtr(new TestRowTable("T3", { TypedColumn("a", SQL_INTEGER) },
                                                     { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } }, false)));
        engine.SetDataEngineProperty(8, value);
        TestLogDirectory dir("0");
        AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql("SELECT a FROM T3 WHERE a = ?");
        ExecutionRun run(3);
        run.AddIntegerInput(1, engine.GetProcessTypeFactory(), { 1, 2, 3 });
        run.Execute(*executor);
        for (const PostedRecord& record : run.m_listener.m_posted)
        {
            ADD_FAILURE() << "posted " << record.m_key;
        }
        const std::string path = dir.Path("ETree.log");
        if ('y' == value[0])
        {
            EXPECT_FALSE(FileTestHelpers::Exists(path));
            continue;
        }
        const std::vector<std::string> lines = FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(path));
        // Heading, then the tree's lines, once per set; the trees are alike.
        std::vector<std::vector<std::string>> dumps;
        for (const std::string& line : lines)
        {
            if (std::string::npos != line.find(ETREE_HEADING))
            {
                dumps.emplace_back();
                continue;
            }
            ASSERT_FALSE(dumps.empty()) << line;
            EXPECT_NE(std::string::npos, line.find("(Node=")) << line;
            dumps.back().push_back(line.substr(0, line.find(" (Node=")));
        }
        ASSERT_EQ(3u, dumps.size());
        EXPECT_FALSE(dumps[0].empty());
        EXPECT_EQ(dumps[0], dumps[1]);
        EXPECT_EQ(dumps[0], dumps[2]);
        EXPECT_EQ("ETQuery", dumps[0][0]);
    }
}
