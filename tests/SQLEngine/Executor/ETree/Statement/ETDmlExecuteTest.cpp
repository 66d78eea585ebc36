#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "Support/IMessageSource.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // INSERT prepared from SQL text and executed through the query executor
    // with the engine's own factories and the test materializer, over a
    // writable V5(s VARCHAR(5)), as the statement layer runs a parameter
    // array.
    class ETDmlExecuteTest : public ::testing::Test
    {
    protected:
        ETDmlExecuteTest()
        {
            m_engine.m_scripted = false;
            TestColumnSpec s = TypedColumn("s", SQL_VARCHAR);
            s.m_length = 5;
            m_v5 = RowTablePtr(new TestRowTable("V5", { s }, {}, true));
            m_engine.AddTable(m_v5);
            m_engine.SetStopOnError(0);
        }

        // One execution of the prepared INSERT over the texts, one set each,
        // the parameter bound in in_direction.
        void Run(Vireo::RUR::IQueryExecutor& io_executor, ExecutionRun& io_run,
                 const std::vector<std::string>& in_texts,
                 Vireo::RUR::RURParameterType in_direction = Vireo::RUR::RUR_PARAM_INPUT)
        {
            FakeSource& source = io_run.AddInput(1, SQL_VARCHAR);
            source.m_type = in_direction;
            AutoPtr<SqlTypeMetadata> type(
                m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
            type->SetLength(8);
            source.SetMetadata(std::move(type));
            source.m_setValues = in_texts;
            io_run.Execute(io_executor);
        }

        // The results as "set <n> count <c>" ("all" without a source set).
        static std::vector<std::string> Counts(Vireo::RUR::IQueryExecutor& io_executor)
        {
            std::vector<std::string> counts;
            Vireo::RUR::IResults* results = io_executor.GetResults();
            if (nullptr == results)
            {
                ADD_FAILURE() << "no results";
                return counts;
            }
            for (Vireo::RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
                 result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                vireo_uint32 set = 0;
                vireo_uint64 count = 0;
                const std::string who = results->GetSourceParameterSet(set) ? "set " + std::to_string(set) : "all";
                counts.push_back(who + (result->GetRowCount(count) ? " count " + std::to_string(count) : " none"));
            }
            return counts;
        }

        static std::vector<std::string> Posted(const ExecutionRun& in_run)
        {
            std::vector<std::string> posted;
            for (const PostedRecord& record : in_run.m_listener.m_posted)
            {
                posted.push_back(std::string(SQLState(record.m_state).c_str()) + " " + record.m_key + " row " +
                                 std::to_string(record.m_row) + " column " + std::to_string(record.m_column));
            }
            return posted;
        }

        // "ab", "abcdefgh", "cd" in one execution: set 2 fails, ends its
        // batch and the last set runs in a new one. The execution context
        // posts the error with the set as its row and no column (the
        // engine's error itself names source column 1 and no row).
        void RunFailingSet(const std::vector<std::string>& in_counts)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO V5 (s) VALUES (?)");
            ExecutionRun run(3);
            Run(*executor, run, { "ab", "abcdefgh", "cd" });
            EXPECT_EQ((std::vector<RURParamSetStatus>{ RUR_PARAMSET_SUCCESS, RUR_PARAMSET_ERROR,
                                                       RUR_PARAMSET_SUCCESS }),
                      run.m_statuses.m_statuses);
            EXPECT_EQ((std::vector<std::string>{ "22001 RightDataTruncation row 2 column -1" }), Posted(run));
            EXPECT_EQ(in_counts, Counts(*executor));
            EXPECT_EQ((std::vector<std::string>{ "ab", "cd" }), m_v5->LiveRows());
            EXPECT_EQ(ETDmlTestHelpers::FailingSetJournal(),
                      m_v5->m_dmlJournal);
        }

        ExecutionEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        RowTablePtr m_v5;
    };
}

TEST_F(ETDmlExecuteTest, AFailingSetIsErasedAndTheOthersCountPerSet)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 1);
    RunFailingSet({ "set 1 count 1", "set 3 count 1" });
}

TEST_F(ETDmlExecuteTest, AFailingSetIsLeftOutOfTheSum)
{
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 2);
    RunFailingSet({ "all count 2" });
}

TEST_F(ETDmlExecuteTest, ACancelBeforeExecutionInsertsNothing)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO V5 (s) VALUES (?)");
    m_engine.m_cancelOnBegin = true;
    ExecutionRun run(1);
    Run(*executor, run, { "ab" });
    EXPECT_EQ((std::vector<std::string>{ "HY008 OperationCanceled row 1 column -1" }), Posted(run));
    EXPECT_EQ((std::vector<RURParamSetStatus>{ RUR_PARAMSET_ERROR }), run.m_statuses.m_statuses);
    EXPECT_TRUE(m_v5->LiveRows().empty());
    for (const std::string& call : m_v5->m_dmlJournal)
    {
        EXPECT_NE("AppendRow()", call);
    }
}

TEST_F(ETDmlExecuteTest, AnOutputBindingOfAnInputParameterIsRefusedWithItsText)
{
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("INSERT INTO V5 (s) VALUES (?)");
    ExecutionRun run(1);
    Run(*executor, run, { "ab" }, Vireo::RUR::RUR_PARAM_OUTPUT);
    EXPECT_EQ((std::vector<std::string>{ "HY105 IncompatibleParameterTypes row 1 column -1" }), Posted(run));
    EXPECT_TRUE(m_v5->LiveRows().empty());
    vireo_wstring text;
    m_engine.GetMessageSource()->LoadMessage("en-US", vireo_wstring(L"IncompatibleParameterTypes"), RUR_ERROR,
                                             { vireo_wstring(L"1") }, text);
    EXPECT_NE(std::string::npos, text.GetAsUTF8().find("The direction bound for parameter 1 does not suit the "
                                                         "parameter: only an input-output binding serves every "
                                                         "direction."))
        << text.GetAsUTF8();
}

TEST_F(ETDmlExecuteTest, CoalescedUpdateSetsOpenTheTargetOnceAndRescanIt)
{
    TestColumnSpec v = TypedColumn("v", SQL_VARCHAR);
    v.m_length = 5;
    RowTablePtr e(new TestRowTable(
        "E", { TypedColumn("k", SQL_INTEGER), v },
        { { IntCell(1), TextCell("a") }, { IntCell(2), NullCell() }, { IntCell(3), TextCell("c") } }, true));
    m_engine.AddTable(e);
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS, 1);
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql("UPDATE E SET v = ? WHERE k <> 2");
    ExecutionRun run(3);
    e->m_calls.clear();
    Run(*executor, run, { "x", "yy", "zzz" });
    EXPECT_TRUE(Posted(run).empty());
    EXPECT_EQ((std::vector<std::string>{ "set 1 count 2", "set 2 count 2", "set 3 count 2" }), Counts(*executor));
    EXPECT_EQ((std::vector<std::string>{ "SetCursorType 0", "DoReset", "DoReset", "DoReset", "DoCloseCursor" }),
              e->m_calls);
    EXPECT_EQ((std::vector<std::string>{ "1|zzz", "2|-", "3|zzz" }), e->LiveRows());
    EXPECT_EQ("OnStartDMLBatch(DML_UPDATE, 4294967295, [])", e->m_dmlJournal.front());
    EXPECT_EQ(1, std::count(e->m_dmlJournal.begin(), e->m_dmlJournal.end(), "OnFinishDMLBatch()"));
}
