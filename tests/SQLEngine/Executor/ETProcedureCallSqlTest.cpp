#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "RUR/IColumns.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETProcedureResultFactory.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutionContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // {CALL p(?)} prepared and executed through the harness engine with the
    // engine's own factories and the test materializer, over a declared
    // procedure p(INTEGER) whose results the test scripts.
    class ETProcedureCallSqlTest : public ::testing::Test
    {
    protected:
        ETProcedureCallSqlTest() : m_procedure(new TestDeclaredProcedure("p"))
        {
            m_engine.m_scripted = false;
            m_procedure->Declare({ { "", Vireo::RUR::RUR_PARAM_INPUT, SQL_INTEGER, false, false } });
            m_engine.AddProcedure(SharedPtr<Vireo::SQLEngine::RURExtProcedure>(m_procedure.Get()));
        }

        // Executes the call once over the values, one set each.
        Vireo::RUR::IResults* Run(Vireo::RUR::IQueryExecutor& io_executor, const std::vector<vireo_int32>& in_values)
        {
            io_executor.ClearCancel();
            ExecutionRun run(static_cast<vireo_uint32>(in_values.size()));
            run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), in_values);
            run.Execute(io_executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            return io_executor.GetResults();
        }

        // A procedure without a result set, counting 4, over three sets: each
        // result as "set <n> count <c>", or "all" without a single set.
        std::vector<std::string> RowCounts()
        {
            m_procedure->ScriptRowCount(4);
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("{CALL p(?)}");
            Vireo::RUR::IResults* results = Run(*executor, { 1, 2, 3 });
            std::vector<std::string> counts;
            if (nullptr == results)
            {
                ADD_FAILURE() << "no results";
                return counts;
            }
            for (Vireo::RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
                 result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                EXPECT_EQ(Vireo::RUR::ROW_COUNT, result->GetResultType());
                vireo_uint32 set = 0;
                vireo_uint64 count = 0;
                const std::string who = results->GetSourceParameterSet(set) ? "set " + std::to_string(set) : "all";
                counts.push_back(who + (result->GetRowCount(count) ? " count " + std::to_string(count) : " none"));
            }
            EXPECT_EQ(3u, m_procedure->GetRuns().size());
            return counts;
        }

        ExecutionEngine m_engine;
        // The procedure's values are read into holders of the process-wide
        // data factory.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        SharedPtr<TestDeclaredProcedure> m_procedure;
    };
}

TEST_F(ETProcedureCallSqlTest, EachSetGivesTheResultSetOfItsOwnRun)
{
    m_procedure->ScriptResultSet({ TypedColumn("a", SQL_INTEGER) }, [](size_t in_run) {
        return std::vector<std::vector<TestCell>>{ { IntCell(static_cast<vireo_int32>(100 + in_run)) } };
    });
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("{CALL p(?)}");
    Vireo::RUR::IResults* results = Run(*executor, { 7, 8, 9 });
    ASSERT_NE(nullptr, results);
    ASSERT_EQ(3, results->GetResultsCount());
    EXPECT_EQ((std::vector<std::vector<std::string>>{ { "7" }, { "8" }, { "9" } }), m_procedure->GetRuns());

    vireo_uint32 set = 0;
    for (vireo_int32 k = 1; k <= 3; ++k)
    {
        SCOPED_TRACE(k);
        Vireo::RUR::IResult* result = results->GetCurrentResult();
        ASSERT_NE(nullptr, result);
        ASSERT_TRUE(results->GetSourceParameterSet(set));
        EXPECT_EQ(static_cast<vireo_uint32>(k), set);
        EXPECT_EQ(Vireo::RUR::RESULT_SET, result->GetResultType());
        EXPECT_EQ(7, result->GetExecutedSQLInfo().m_dynamicFunctionCode);
        EXPECT_EQ("CALL", EngineTestHelpers::U8(result->GetExecutedSQLInfo().m_dynamicFunction));
        result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        EXPECT_EQ(std::vector<std::string>({ std::to_string(99 + k) }), RowsOf(m_engine, *result));
        result->CloseCursor();
        EXPECT_EQ(k < 3, results->Next());
    }
    EXPECT_EQ(3u, m_procedure->GetRuns().size()) << "one run per set on the normal walk";

    // A closed result that is given a cursor type again runs the call again.
    results->Reset();
    Vireo::RUR::IResult* first = results->GetCurrentResult();
    first->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    ASSERT_EQ(4u, m_procedure->GetRuns().size());
    EXPECT_EQ(std::vector<std::string>({ "7" }), m_procedure->GetRuns()[3]);
    EXPECT_EQ(std::vector<std::string>({ "103" }), RowsOf(m_engine, *first));
    first->CloseCursor();
}

TEST_F(ETProcedureCallSqlTest, RowCountsArePerSet)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 1);
    EXPECT_EQ(std::vector<std::string>({ "set 1 count 4", "set 2 count 4", "set 3 count 4" }), RowCounts());
}

TEST_F(ETProcedureCallSqlTest, RowCountsAreSummedWhenAsked)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 2);
    EXPECT_EQ(std::vector<std::string>({ "all count 12" }), RowCounts());
}

TEST_F(ETProcedureCallSqlTest, TreeLogShowsTheCallOverItsProcedure)
{
    m_procedure->ScriptRowCount(1);
    m_engine.SetDataEngineProperty(8, "Y");
    TestLogDirectory dir("0");
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("{CALL p(?)}");
    ASSERT_NE(nullptr, Run(*executor, { 5 }));
    const std::vector<std::string> lines =
        FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(dir.Path("ETree.log")));
    ASSERT_LE(3u, lines.size());
    EXPECT_EQ(0u, lines[1].find("ETProcedureCall")) << lines[1];
    EXPECT_NE(std::string::npos, lines[2].find("ETProcedure: p")) << lines[2];
}

// What the factory knows before a run, and the callers' faults it refuses.
TEST_F(ETProcedureCallSqlTest, FactoryDescribesTheResultAndRefusesCallerFaults)
{
    const char* const site = "Executor/ETProcedureResultFactory";
    for (bool resultSets : { true, false })
    {
        SCOPED_TRACE(resultSets);
        if (resultSets)
        {
            m_procedure->ScriptResultSet({ TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                         [](size_t) { return std::vector<std::vector<TestCell>>(); });
        }
        else
        {
            m_procedure->ScriptRowCount(1);
        }
        TestStatementBuild built = TestStatementBuild::Run(m_engine, "{CALL p(?)}");
        ASSERT_NO_THROW(built.Rethrow());
        Vireo::SQLEngine::RURExtQueryExecutor executor(
            AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&m_engine.GetContext()), nullptr);
        AutoPtr<Vireo::SQLEngine::ETResultFactory> factory =
            Vireo::SQLEngine::ETResultFactory::Create(built.GetStatement(), executor.GetContext());
        ASSERT_NE(nullptr, dynamic_cast<Vireo::SQLEngine::ETProcedureResultFactory*>(factory.Get()));
        AutoPtr<Vireo::RUR::IColumns> columns = factory->GetMetadataForPrepare();
        EXPECT_EQ(resultSets, !columns.IsNull());
        if (resultSets && !columns.IsNull())
        {
            EXPECT_EQ(2, columns->GetColumnCount());
        }

        FakeSets inputs(0);
        FakeSets outputs(0);
        FakeStatuses statuses(0);
        ExecutionWarningListener listener;
        Vireo::SQLEngine::RURExtExecutionContext context(*executor.GetContext(), inputs, outputs, std::nullopt,
                                                         statuses, *factory, listener);
        EngineTestHelpers::ExpectInvalidArgumentAt([&] { factory->Execute(0, false, context); }, site);
        EngineTestHelpers::ExpectInvalidOperationAt([&] { factory->GetETreeLog(); }, "GetETreeLog", site);
        EngineTestHelpers::ExpectInvalidOperationAt(
            [&] { factory->GetResults(AutoPtr<Vireo::SQLEngine::ETResultFactory::Execution>(), statuses); },
            "GetResults", site);
        EXPECT_TRUE(m_procedure->GetRuns().empty());
    }
}
