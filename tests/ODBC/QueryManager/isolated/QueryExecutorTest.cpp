// The query executor over a scripted data-store executor: the results
// sequence and its return codes in both ODBC versions, a parameter array
// with an ignored set, outputs, statuses and the processed count, the
// execution set-up checks, the pre-converted pushed values and a cancel
// from another thread.

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/ParameterSetStatusSet.h"
#include "ODBC/PreConvertedPushedParameterData.h"
#include "ODBC/QueryManager/QueryExecutionFakes.h"
#include "ODBC/SQLQueryManager.h"
#include "RUR/IParameterSet.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/BoundTimer.h"

using namespace QueryExecutionFakes;
using Vireo::ODBC::QueryExecutor;

namespace
{
    // Both markers are negative so they can share one vector with real row counts, which are zero
    // and up; ScriptResults tells them apart by value.
    const vireo_int32 RESULT_SET = -1;
    const vireo_int32 UNKNOWN = -2;

    // A test fills m_script, builds an executor with Prepare and starts it with Run; Walk then
    // moves through the results to the end, and States reads the diagnostics left on the
    // statement.
    class QueryExecutorTest : public QueryExecutionTest
    {
    protected:
        // Counts (0 and up), RESULT_SET or UNKNOWN, in order.
        void ScriptResults(std::vector<vireo_int32> in_results)
        {
            // A local copy of the pointer lets the lambda capture by value without capturing this.
            // The list of results is copied too, so the stored script does not depend on the
            // caller's vector.
            RUR::IConnection* connection = m_recordingConnection;
            // Each call allocates new result objects, so one script can serve several executions
            // in a row.
            m_script.m_makeResults = [in_results, connection](ScriptedResults& io_results) {
                for (vireo_int32 entry : in_results)
                {
                    if (RESULT_SET == entry)
                    {
                        io_results.m_results.push_back(new FakeResult(*connection));
                    }
                    else
                    {
                        // An entry of 5 becomes (5, known, INSERT), 0 becomes (0, known,
                        // UPDATE_WHERE) and UNKNOWN becomes (0, not known, INSERT). Zero gets its
                        // own statement kind so that a test can recognise an empty count after the
                        // executor has looked past it.
                        io_results.m_results.push_back(new CountResult(
                            (UNKNOWN == entry) ? 0 : static_cast<vireo_uint64>(entry), UNKNOWN != entry,
                            (0 == entry) ? RUR::ExecutedSQLInfo::UPDATE_WHERE : RUR::ExecutedSQLInfo::INSERT));
                    }
                }
            };
        }

        // The executor is built from the script as it stands, so a test that scripts prepare
        // columns must set m_script.m_prepareColumns before this call.
        std::unique_ptr<QueryExecutor> Prepare()
        {
            return std::unique_ptr<QueryExecutor>(new QueryExecutor(QueryExecutor::MODE_DIRECT_EXECUTE, *m_engine,
                                                                    Support::vireo_wstring(L"RUN"), *m_stmt));
        }

        SQLRETURN Run(QueryExecutor& io_executor)
        {
            // The check comes first and may throw, in which case Execute is not reached. Tests of
            // the set-up checks call this step alone.
            io_executor.ResetAndCheckExecuteErrors();
            return io_executor.Execute();
        }

        // The kinds of the results in the order the statement walks them:
        // "rs", or "n=" with the count ("n=?" unknown).
        static std::vector<std::string> Walk(QueryExecutor& io_executor)
        {
            std::vector<std::string> seen;
            // The first result is current without a move, so the loop reads before it moves. The
            // walk uses the results up and can be done once per execution: { RESULT_SET, 5 } gives
            // "rs", "n=5" and leaves the executor at the end.
            do
            {
                RUR::IResult* result = io_executor.GetCurrentResult();
                // An execution without results has no current one; the walk is then empty and
                // MoveToNextResult is not called.
                if (nullptr == result)
                {
                    break;
                }
                vireo_uint64 count = 0;
                // GetRowCount fills the count and returns whether it is known, and the conditional
                // evaluates it before the count is turned into text.
                seen.push_back((RUR::RESULT_SET == result->GetResultType())
                                   ? std::string("rs")
                                   : (result->GetRowCount(count) ? "n=" + std::to_string(count) : "n=?"));
            } while (io_executor.MoveToNextResult());
            return seen;
        }

        // Gives the SQLSTATEs in record order; an empty vector means that the execution posted
        // nothing.
        std::vector<std::string> States()
        {
            std::vector<std::string> states;
            for (const Record& record : Records(m_stmt->GetDiagManager()))
            {
                states.push_back(record.m_state);
            }
            return states;
        }
    };

    TEST_F(QueryExecutorTest, ResultsSequenceInBothVersions)
    {
        struct Case
        {
            // The return code is expected per ODBC version, while the walk is expected to be the
            // same in both.
            const char* m_name;
            std::vector<vireo_int32> m_results;
            SQLRETURN m_odbc2;
            SQLRETURN m_odbc3;
            std::vector<std::string> m_walk;
        };
        // Only the lone empty count differs between the versions: { 0 } gives SQL_SUCCESS in ODBC
        // 2 and SQL_NO_DATA in ODBC 3, yet the walk still finds "n=0". One more result after the
        // zero, or an unknown count, is enough for SQL_SUCCESS in both.
        const Case cases[] = {
            { "three empty counts then rows", { 0, 0, 0, RESULT_SET }, SQL_SUCCESS, SQL_SUCCESS,
              { "n=0", "n=0", "n=0", "rs" } },
            { "lone empty count", { 0 }, SQL_SUCCESS, SQL_NO_DATA, { "n=0" } },
            { "nothing", {}, SQL_NO_DATA, SQL_NO_DATA, {} },
            { "unknown count", { UNKNOWN, 0 }, SQL_SUCCESS, SQL_SUCCESS, { "n=?", "n=0" } },
            { "rows then five", { RESULT_SET, 5 }, SQL_SUCCESS, SQL_SUCCESS, { "rs", "n=5" } },
            { "five stops the caching", { 5, 0 }, SQL_SUCCESS, SQL_SUCCESS, { "n=5", "n=0" } },
        };
        for (const Case& c : cases)
        {
            for (vireo_int32 version : { SQL_OV_ODBC2, SQL_OV_ODBC3 })
            {
                SCOPED_TRACE(std::string(c.m_name) + " ODBC " + std::to_string(version));
                // The version is set before the executor is built, and each pass builds a new one,
                // so no result position carries over from the previous version.
                SetODBCVersion(version);
                ScriptResults(c.m_results);
                std::unique_ptr<QueryExecutor> executor = Prepare();
                EXPECT_EQ((SQL_OV_ODBC2 == version) ? c.m_odbc2 : c.m_odbc3, Run(*executor));
                // The current result is taken before Walk, which would move past it.
                RUR::IResult* first = executor->GetCurrentResult();
                // Only a zero entry is scripted with UPDATE_WHERE, so the check is limited to
                // lists that start with zero; the empty test guards the index.
                if (!c.m_results.empty() && (0 == c.m_results[0]))
                {
                    // The cached face reports the statement that produced it.
                    ASSERT_NE(nullptr, first);
                    // The other counts carry INSERT, so code and name match here only if the
                    // statement information came from the zero count itself.
                    EXPECT_EQ(RUR::ExecutedSQLInfo::UPDATE_WHERE.m_dynamicFunctionCode,
                              first->GetExecutedSQLInfo().m_dynamicFunctionCode);
                    EXPECT_EQ(RUR::ExecutedSQLInfo::UPDATE_WHERE.m_dynamicFunction,
                              first->GetExecutedSQLInfo().m_dynamicFunction);
                }
                EXPECT_EQ(c.m_walk, Walk(*executor));
                // After a walk this repeats a move that has already failed. In the case without
                // results the walk stopped before moving, so this is the first move.
                EXPECT_FALSE(executor->MoveToNextResult()) << "stays at the end";
                // SQL_NO_DATA is a plain return code here and comes without a diagnostic record.
                EXPECT_TRUE(States().empty());
            }
        }
    }

    TEST_F(QueryExecutorTest, FirstResultTypeFromThePrepareMetadata)
    {
        // This result is never walked; it only supplies column metadata. It is declared outside
        // the loop so the columns exist for as long as the script refers to them.
        FakeResult columns(*m_recordingConnection);
        columns.AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        for (bool withColumns : { false, true })
        {
            SCOPED_TRACE(withColumns);
            m_script.m_prepareColumns = withColumns ? columns.GetSelectColumns() : nullptr;
            std::unique_ptr<QueryExecutor> executor = Prepare();
            // Nothing has been executed yet, so the type can only come from what the prepare
            // described: 1 with columns, 0 without.
            EXPECT_EQ(withColumns ? 1 : 0, executor->GetFirstResultType());
        }
    }

    // A data store may drop the results whose columns the IRD showed as an
    // execution starts: after a failed execution the IRD shows what the data
    // store describes then, not the dropped columns.
    TEST_F(QueryExecutorTest, FailedExecutionLeavesTheRowDescriptorOnColumnsThatRemain)
    {
        // The two descriptions differ in their number of columns, one against two, so the header
        // count of the IRD tells which one it shows.
        FakeResult prepared(*m_recordingConnection);
        prepared.AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        FakeResult remaining(*m_recordingConnection);
        remaining.AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        remaining.AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        m_script.m_prepareColumns = prepared.GetSelectColumns();
        // The executor is constructed directly because Prepare uses the direct execution mode. In
        // the prepare mode the constructor already fills the IRD, which the next check confirms
        // with one column.
        QueryExecutor executor(QueryExecutor::MODE_PREPARE, *m_engine, Support::vireo_wstring(L"RUN"), *m_stmt);
        EXPECT_EQ(1, m_stmt->GetIRD()->GetHeader().GetCount());
        // The columns are swapped before the throw, so whatever the data store is asked to
        // describe after the failure has two columns.
        m_script.m_execute = [&](RUR::IParameterSetIter&, RUR::IParameterSetIter&, RUR::IParameterSetStatusSet&) {
            m_script.m_prepareColumns = remaining.GetSelectColumns();
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR,
                                          Support::vireo_wstring(L"GenErr"));
        };
        // The error leaves Run as an exception and is not turned into a return code. The IRD must
        // have been filled again on that path, going from one record to two.
        EXPECT_THROW(Run(executor), Support::ErrorException);
        EXPECT_EQ(2, m_stmt->GetIRD()->GetHeader().GetCount());
    }

    TEST_F(QueryExecutorTest, AllSetsFailedByBehaviourAndVersion)
    {
        struct Case
        {
            // The case holds just the ODBC 3 code, because ODBC 2 is expected to return SQL_ERROR
            // for all three property values.
            vireo_uint32 m_behaviour;
            SQLRETURN m_odbc3;
        };
        for (const Case& c : { Case{ 0, SQL_ERROR }, Case{ 2, SQL_ERROR }, Case{ 4, SQL_SUCCESS } })
        {
            for (vireo_int32 version : { SQL_OV_ODBC2, SQL_OV_ODBC3 })
            {
                SCOPED_TRACE("behaviour " + std::to_string(c.m_behaviour) + " ODBC " + std::to_string(version));
                // The statement is shared by all passes. Without this, the HY000 record of
                // behaviour 0 in ODBC 3 would still be there when behaviour 2 in ODBC 2 expects
                // none.
                m_stmt->GetDiagManager().Clear();
                SetODBCVersion(version);
                SetConnectionProperty(RUR::RUR_CONN_ODBC_PARAMSET_EXECUTION_ERROR_BEHAVIOUR, c.m_behaviour);
                // With this outcome the return code is worked out from the statuses that the
                // script sets, not reported by the data store.
                m_script.m_outcome = RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES;
                m_script.m_execute = [](RUR::IParameterSetIter& io_input, RUR::IParameterSetIter&,
                                        RUR::IParameterSetStatusSet& io_statuses) {
                    // Marks each set the iterator gives as failed, so no success is left to soften
                    // the return code.
                    while (io_input.Next())
                    {
                        io_statuses.SetStatus(io_input.GetParameterSetIndex(), RUR::RUR_PARAMSET_ERROR);
                    }
                };
                ScriptResults({});
                std::unique_ptr<QueryExecutor> executor = Prepare();
                // ODBC 2 overrides the case: behaviour 4 expects SQL_SUCCESS in ODBC 3 but still
                // SQL_ERROR in ODBC 2.
                const SQLRETURN expected = (SQL_OV_ODBC2 == version) ? SQL_ERROR : c.m_odbc3;
                EXPECT_EQ(expected, Run(*executor));
                // The first failure rule of ODBC 2 adds no record.
                const bool record = (SQL_OV_ODBC3 == version) && (SQL_ERROR == expected);
                // Behaviour 0 in ODBC 3 gives SQL_ERROR with HY000, behaviour 4 in ODBC 3 gives
                // SQL_SUCCESS without a record, and ODBC 2 gives SQL_ERROR without a record.
                EXPECT_EQ(record ? std::vector<std::string>{ "HY000" } : std::vector<std::string>{}, States());
                if (SQL_ERROR == expected)
                {
                    // After SQL_ERROR the call throws, unlike an execution that merely has no
                    // results, where it returns null.
                    EXPECT_THROW(executor->GetCurrentResult(), std::runtime_error) << "no results handed back";
                }
            }
        }
    }

    TEST_F(QueryExecutorTest, LoneUnsetSetCountsAsSucceeded)
    {
        // All bits start set, so a store narrower than SQLULEN leaves high bits behind and the
        // comparison with 1 fails.
        SQLULEN processed = ~static_cast<SQLULEN>(0);
        ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ROWS_PROCESSED_PTR, &processed, 0));
        m_script.m_outcome = RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES;
        // No execute script is set, so the status of the set is never reported. The count is not
        // zero because a lone zero count would give SQL_NO_DATA instead of SQL_SUCCESS.
        ScriptResults({ 3 });
        std::unique_ptr<QueryExecutor> executor = Prepare();
        EXPECT_EQ(SQL_SUCCESS, Run(*executor));
        EXPECT_EQ(1u, processed) << "all of the SQLULEN";
    }

    // Four sets, the third ignored, an input and an output parameter; the
    // data store fails its own third set (the application's fourth).
    TEST_F(QueryExecutorTest, ParameterArrayColumnAndRowWise)
    {
        // One struct holds a whole parameter set for row-wise binding; its size, padding included,
        // is the distance from one set to the next.
        struct Row
        {
            SQLINTEGER m_in;
            SQLLEN m_inIndicator;
            SQLINTEGER m_out;
            SQLLEN m_outIndicator;
        };
        for (bool rowWise : { false, true })
        {
            SCOPED_TRACE(rowWise ? "row-wise with a bind offset" : "column-wise");
            // Bindings, bind type and offset live in the descriptors, so each layout starts on a
            // fresh fixture. The bindings and the script have to be set after this point.
            TearDown();
            SetUp();
            SQLINTEGER in[4] = { 1, 2, 3, 4 };
            SQLLEN inIndicators[4] = { 0, 0, 0, 0 };
            // The outputs start at -1 and the indicators at -9, values that the script never
            // produces, so an element that was not written can be told from one that was.
            SQLINTEGER out[4] = { -1, -1, -1, -1 };
            SQLLEN outIndicators[4] = { -9, -9, -9, -9 };
            // One row more in front, skipped by the bind offset.
            Row rows[5] = {};
            for (int i = 0; i < 4; ++i)
            {
                // Row 0 stays zero, so the application's set n is in rows[n]; the checks below
                // rely on that shift.
                rows[i + 1] = Row{ in[i], 0, -1, -9 };
            }
            SQLUSMALLINT operations[4] = { SQL_PARAM_PROCEED, SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED };
            SQLUSMALLINT statuses[4] = { 99, 99, 99, 99 };
            // Exactly one SQLULEN on the heap, filled with set bits: a partial store shows in the
            // value, and a memory checker can notice a store past the end.
            std::vector<unsigned char> processedBytes(sizeof(SQLULEN), 0xFF);
            SQLULEN* processed = reinterpret_cast<SQLULEN*>(processedBytes.data());
            if (rowWise)
            {
                // The addresses bound are those of row 0, and the offset moves them on by one row.
                // Set 3 is read at the bound address plus the offset plus two rows, which is
                // rows[3].
                BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &rows[0].m_in, 4, &rows[0].m_inIndicator);
                BindParam(2, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, &rows[0].m_out, 0,
                          &rows[0].m_outIndicator);
                // The descriptor call takes integers in its pointer argument, hence the cast. A
                // bind type other than zero is the row length and selects row-wise binding.
                ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE,
                                                              reinterpret_cast<SQLPOINTER>(sizeof(Row)), 0));
                APD().SetBindOffsetInEffect(static_cast<SQLLEN>(sizeof(Row)));
            }
            else
            {
                // Without a bind type or offset, each parameter steps through its own array by
                // element size.
                BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, in, 4, inIndicators);
                BindParam(2, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, out, 0, outIndicators);
            }
            // What the application tells the driver, the array size and the operations, goes on
            // the APD; what the driver reports back, the statuses and the processed count, goes on
            // the IPD.
            ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(4), 0));
            ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, operations, 0));
            ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, statuses, 0));
            ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ROWS_PROCESSED_PTR, processed, 0));
            m_script.m_numParams = 2;
            m_script.m_outcome = RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES;
            std::vector<vireo_int32> seen;
            Vireo::ODBC::DiagManager* diagnostics = &m_stmt->GetDiagManager();
            m_script.m_execute = [&seen, diagnostics](RUR::IParameterSetIter& io_input,
                                                      RUR::IParameterSetIter& io_output,
                                                      RUR::IParameterSetStatusSet& io_statuses) {
                // The ignored set is taken out before the data store sees the array, so the data
                // store numbers its sets 1, 2, 3 while the application's are 1, 2, 4.
                EXPECT_EQ(3u, io_input.GetParameterSetCount());
                // The output iterator has to stand on a set before its values can be filled, so it
                // is moved once ahead of the loop and then once after each set.
                EXPECT_TRUE(io_output.Next()) << "onto the first set";
                while (io_input.Next())
                {
                    const vireo_uint32 set = io_input.GetParameterSetIndex();
                    std::vector<RUR::IParameterSource*> inputs;
                    io_input.GetParameterSet()->GetParamSources(inputs);
                    vireo_uint32 length = 0;
                    const vireo_int32 value = *static_cast<const vireo_int32*>(inputs.at(0)->GetInputData(length));
                    seen.push_back(value);
                    std::vector<RUR::IParameterSource*> outputs;
                    io_output.GetParameterSet()->GetParamSources(outputs);
                    // The list of outputs leaves out the input parameter, so index 0 here is
                    // parameter 2.
                    Support::SqlData& target = *outputs.at(0)->GetSqlDataForOutput();
                    const vireo_int32 result = value * 10;
                    std::memcpy(target.GetBuffer(), &result, sizeof(result));
                    target.SetNull(false);
                    if (3 == set)
                    {
                        // The error is posted with the data store's own set number, 3. The record
                        // must come out with row 4, which the last check reads.
                        diagnostics->PostError(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR,
                                               Support::vireo_wstring(L"GenErr1"), 3, 1);
                        io_statuses.SetStatus(set, RUR::RUR_PARAMSET_ERROR);
                    }
                    else
                    {
                        io_statuses.SetStatus(set, RUR::RUR_PARAMSET_SUCCESS);
                    }
                    // Moving on is what writes the filled values to the application's buffers, so
                    // this step is needed after the last set as well; without it the 40 of the
                    // fourth set would not arrive.
                    io_output.Next();
                }
            };
            ScriptResults({});
            std::unique_ptr<QueryExecutor> executor = Prepare();
            // Two of the three executed sets succeed, so the call returns SQL_SUCCESS although an
            // error record and a failed status are present.
            EXPECT_EQ(SQL_SUCCESS, Run(*executor));
            // The value 3 belongs to the ignored set and must not be seen at all.
            EXPECT_EQ((std::vector<vireo_int32>{ 1, 2, 4 }), seen);
            // Brings both layouts into one array indexed by the application's set, with the
            // row-wise side shifted by the skipped row.
            const vireo_int32 written[4] = { rowWise ? rows[1].m_out : out[0], rowWise ? rows[2].m_out : out[1],
                                             rowWise ? rows[3].m_out : out[2], rowWise ? rows[4].m_out : out[3] };
            EXPECT_EQ(10, written[0]);
            EXPECT_EQ(20, written[1]);
            EXPECT_EQ(-1, written[2]) << "the ignored set is not written";
            // The fourth set is reported as failed, but the output it filled before that is still
            // written: 4 times 10.
            EXPECT_EQ(40, written[3]);
            EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[0]);
            EXPECT_EQ(SQL_PARAM_SUCCESS, statuses[1]);
            EXPECT_EQ(SQL_PARAM_UNUSED, statuses[2]);
            EXPECT_EQ(SQL_PARAM_ERROR, statuses[3]);
            // The processed count covers the whole array, the ignored and the failed set included.
            EXPECT_EQ(4u, *processed);
            const std::vector<Record> records = Records(m_stmt->GetDiagManager());
            ASSERT_EQ(1u, records.size());
            EXPECT_EQ(4, records[0].m_row) << "the application's set number";
        }
    }

    TEST_F(QueryExecutorTest, OutputWriteBack)
    {
        struct Case
        {
            // An empty state marks a case whose write must succeed; a state marks one whose write
            // must throw in both sets.
            const char* m_name;
            bool m_nullValue;
            bool m_withIndicator;
            bool m_withData;
            SQLLEN m_indicatorBefore;
            std::string m_state;
            SQLLEN m_indicatorAfter;
        };
        // A NULL needs an indicator to be stored in, so the second case fails. Without a data
        // buffer, an indicator that already holds SQL_NULL_DATA lets the write pass with the
        // indicator unchanged, while an indicator of 0 makes it fail.
        const Case cases[] = {
            { "NULL with an indicator", true, true, true, 0, "", SQL_NULL_DATA },
            { "NULL without one", true, false, true, 0, "22002", 0 },
            { "no buffer, NULL indicator", false, true, false, SQL_NULL_DATA, "", SQL_NULL_DATA },
            { "no buffer", false, true, false, 0, "HY090", 0 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            SQLINTEGER out[2] = { -1, -1 };
            // Both sets get the same starting indicator, so they must end the same way.
            SQLLEN indicators[2] = { c.m_indicatorBefore, c.m_indicatorBefore };
            SQLUSMALLINT statuses[2] = { 99, 99 };
            BindParam(1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, c.m_withData ? out : nullptr, 0,
                      c.m_withIndicator ? indicators : nullptr);
            ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(2), 0));
            ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, statuses, 0));
            m_script.m_numParams = 1;
            m_script.m_outcome = RUR::IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES;
            const bool nullValue = c.m_nullValue;
            int failures = 0;
            m_script.m_execute = [nullValue, &failures](RUR::IParameterSetIter& io_input,
                                                        RUR::IParameterSetIter& io_output,
                                                        RUR::IParameterSetStatusSet& io_statuses) {
                io_output.Next();
                while (io_input.Next())
                {
                    std::vector<RUR::IParameterSource*> outputs;
                    io_output.GetParameterSet()->GetParamSources(outputs);
                    Support::SqlData& target = *outputs.at(0)->GetSqlDataForOutput();
                    const vireo_int32 value = 5;
                    std::memcpy(target.GetBuffer(), &value, sizeof(value));
                    // The value 5 is in the buffer in every case; this flag alone decides whether
                    // it counts as NULL.
                    target.SetNull(nullValue);
                    // Success is reported before the write-back takes place. A write that then
                    // fails must still turn the application's status into SQL_PARAM_ERROR.
                    io_statuses.SetStatus(io_input.GetParameterSetIndex(), RUR::RUR_PARAMSET_SUCCESS);
                    try
                    {
                        // The write of the current set happens here and may throw. Catching it
                        // inside the loop lets the second set be tried, which is why two failures
                        // are expected and not one.
                        io_output.Next();
                    }
                    catch (const Support::ErrorException& e)
                    {
                        ++failures;
                        io_statuses.GetStatus(1);
                        // The iteration goes on with the next set.
                        (void)e;
                    }
                }
            };
            ScriptResults({});
            std::unique_ptr<QueryExecutor> executor = Prepare();
            executor->ResetAndCheckExecuteErrors();
            executor->Execute();
            const bool fails = !c.m_state.empty();
            EXPECT_EQ(fails ? 2 : 0, failures) << "both sets were written";
            // The array started at 99, so either expected value also proves that a status was
            // stored for the set.
            EXPECT_EQ(fails ? SQL_PARAM_ERROR : SQL_PARAM_SUCCESS, statuses[0]);
            EXPECT_EQ(fails ? SQL_PARAM_ERROR : SQL_PARAM_SUCCESS, statuses[1]);
            if (c.m_withIndicator)
            {
                // The second element is checked, which shows that the iteration got past the first
                // set. In the failing case with an indicator it must still hold its 0.
                EXPECT_EQ(c.m_indicatorAfter, indicators[1]);
            }
        }
    }

    TEST_F(QueryExecutorTest, InputOutputNeverRequestedKeepsItsInputAndTruncationNamesTheSet)
    {
        // The script never asks for the output value of this input/output parameter, so the
        // application's 7 and 8 must survive the write-back.
        SQLINTEGER kept[2] = { 7, 8 };
        SQLCHAR text[2][4] = {};
        SQLLEN textLengths[2] = { 0, 0 };
        BindParam(1, SQL_PARAM_INPUT_OUTPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, kept, 4, nullptr);
        // A buffer of four bytes holds three characters and the terminator, so "abcdef" arrives as
        // "abc" while "ab" fits.
        BindParam(2, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 10, text, 4, textLengths);
        ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(2), 0));
        m_script.m_numParams = 2;
        m_script.m_execute = [](RUR::IParameterSetIter& io_input, RUR::IParameterSetIter& io_output,
                                RUR::IParameterSetStatusSet& io_statuses) {
            io_output.Next();
            while (io_input.Next())
            {
                std::vector<RUR::IParameterSource*> outputs;
                io_output.GetParameterSet()->GetParamSources(outputs);
                // An input/output parameter counts among the outputs too, so parameter 2 is at
                // index 1.
                ASSERT_EQ(2u, outputs.size());
                Support::SqlData& value = *outputs.at(1)->GetSqlDataForOutput();
                // Only the second set gets a text that is too long, so the truncation record has
                // one set it can belong to.
                const char* const longText = (1 == io_input.GetParameterSetIndex()) ? "ab" : "abcdef";
                value.SetLength(static_cast<vireo_uint32>(std::strlen(longText)));
                std::memcpy(value.GetBuffer(), longText, std::strlen(longText));
                value.SetNull(false);
                io_statuses.SetStatus(io_input.GetParameterSetIndex(), RUR::RUR_PARAMSET_SUCCESS);
                io_output.Next();
            }
        };
        ScriptResults({});
        std::unique_ptr<QueryExecutor> executor = Prepare();
        // No result follows: an ODBC 3 application sees no data.
        EXPECT_EQ(SQL_NO_DATA, Run(*executor));
        EXPECT_EQ(7, kept[0]);
        EXPECT_EQ(8, kept[1]);
        EXPECT_STREQ("ab", reinterpret_cast<const char*>(text[0]));
        EXPECT_STREQ("abc", reinterpret_cast<const char*>(text[1]));
        const std::vector<Record> records = Records(m_stmt->GetDiagManager());
        // One record for two sets: the text that fits adds nothing, and the other names set 2 as
        // its row and parameter 2 as its column.
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ("01004", records[0].m_state);
        EXPECT_EQ(2, records[0].m_row);
        EXPECT_EQ(2, records[0].m_column);
    }

    TEST_F(QueryExecutorTest, SetUpChecksTheBindings)
    {
        // The bindings keep the addresses of these variables, so they are declared outside the
        // cases and outlive each executor.
        vireo_int32 value = 0;
        SQLLEN length = 0;
        struct Case
        {
            const char* m_name;
            // Binding is deferred in a function because each pass rebuilds the fixture first; a
            // binding made earlier would be lost with the old statement.
            std::function<void()> m_bind;
            std::string m_state;
            std::string m_key;
            vireo_int32 m_column;
        };
        // The data store is told of two parameters. The first case binds one, so the record for
        // the second is missing and no column is named (-1); the other two bind a date C type to
        // an integer, once for each direction.
        const std::vector<Case> cases = {
            { "missing APD record",
              [&] { BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &value, 4, &length); }, "07002",
              "DescRecNotSeq", -1 },
            { "input C type the SQL type cannot take",
              [&] {
                  BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &value, 4, &length);
                  BindParam(2, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_INTEGER, 0, &value, 0, &length);
              },
              "07006", "DataConvNotSupported", 2 },
            { "output SQL type the C type cannot take",
              [&] {
                  BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &value, 4, &length);
                  BindParam(2, SQL_PARAM_OUTPUT, SQL_C_TYPE_DATE, SQL_INTEGER, 0, &value, 0, &length);
              },
              "07006", "DataConvNotSupported", 2 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            TearDown();
            SetUp();
            c.m_bind();
            m_script.m_numParams = 2;
            std::unique_ptr<QueryExecutor> executor = Prepare();
            // Only the check runs, not Execute, so the error has to come from the bindings
            // themselves.
            const Raised raised = Raise([&] { executor->ResetAndCheckExecuteErrors(); });
            EXPECT_EQ(c.m_state, raised.m_state);
            EXPECT_EQ(c.m_key, raised.m_key);
            EXPECT_EQ(c.m_column, raised.m_column);
            // A refused binding must stop the call before the data store is asked to execute.
            EXPECT_EQ(0, m_script.m_executes);
        }
    }

    TEST_F(QueryExecutorTest, ValidatedParameterCountSendsTheBoundOnes)
    {
        vireo_int32 values[2] = { 4, 5 };
        SQLLEN lengths[2] = { 0, 0 };
        BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &values[0], 4, &lengths[0]);
        BindParam(2, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, &values[1], 4, &lengths[1]);
        // The statement has three markers but two bindings; the connection property decides
        // whether that is an error.
        m_script.m_numParams = 3;
        vireo_uint16 sent = 0;
        // The number of parameters is read without moving the iterator, since it does not depend
        // on the set.
        m_script.m_execute = [&sent](RUR::IParameterSetIter& io_input, RUR::IParameterSetIter&,
                                     RUR::IParameterSetStatusSet&) {
            sent = io_input.GetParameterSet()->GetTotalNumParams();
        };
        ScriptResults({ 1 });
        {
            SCOPED_TRACE("validation off: the third marker is missing");
            std::unique_ptr<QueryExecutor> executor = Prepare();
            // With the property left alone, the gap at parameter 3 is refused in the set-up check.
            EXPECT_EQ("DescRecNotSeq", Raise([&] { executor->ResetAndCheckExecuteErrors(); }).m_key);
        }
        SetConnectionProperty(RUR::RUR_CONN_ODBC_VALIDATE_PARAMETER_COUNT, 1);
        std::unique_ptr<QueryExecutor> executor = Prepare();
        EXPECT_EQ(SQL_SUCCESS, Run(*executor));
        // With the property set, the check passes and the data store receives the two bound
        // parameters, not the three markers.
        EXPECT_EQ(2, sent);
    }

    TEST_F(QueryExecutorTest, PreConvertedStreams)
    {
        vireo_int32 value = 0;
        char text[4] = {};
        // The shared length announces both parameters as data put at execution time. Both also
        // have a C type that differs from their SQL type, so their values are converted before
        // they are stored.
        SQLLEN length = SQL_DATA_AT_EXEC;
        BindParam(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, text, 4, &length);
        BindParam(2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_VARCHAR, 10, &value, 0, &length);
        Vireo::ODBC::PreConvertedPushedParameterData data(*m_stmt, 2);
        ASSERT_TRUE(data.IsPreConvertedPushedParam(1));
        ASSERT_TRUE(data.IsPreConvertedPushedParam(2));
        Support::SqlDataFactory& factory = *m_recordingConnection->GetSqlDataFactory();
        // The value is created from the IPD record, so its buffer has the type of the parameter.
        // The AutoPtr keeps ownership, and the stream is only lent the object.
        Support::AutoPtr<Support::SqlData> integer(factory.CreateNewSqlData(IPD().FindRecord(1)->GetMetadata()));
        const vireo_int32 seven = 7;
        std::memcpy(integer->GetBuffer(), &seven, sizeof(seven));
        data.AddConvertedValue(1, integer.Get());
        // The same object is changed and added again. The 7 must already have been copied into the
        // stream, or it would turn into NULL as well.
        integer->SetNull(true);
        data.AddConvertedValue(1, integer.Get());
        // A null pointer is a valid argument and stands for the parameter's default, which is kept
        // apart from NULL.
        data.AddConvertedValue(1, nullptr);
        Support::AutoPtr<Support::SqlData> varchar(factory.CreateNewSqlData(IPD().FindRecord(2)->GetMetadata()));
        varchar->SetLength(1);
        std::memcpy(varchar->GetBuffer(), "a", 1);
        data.AddConvertedValue(2, varchar.Get());
        varchar->SetLength(1);
        std::memcpy(varchar->GetBuffer(), "b", 1);
        // This extends the last value and does not start another, so parameter 2 has one value,
        // "ab", and not two of one character.
        data.AppendDataToPreviouslyAddedConvertedValue(2, *varchar);

        const std::vector<unsigned char> ints = { 0, 7, 0, 0, 0, 1, 2 };
        const std::vector<unsigned char> chars = { 0, 2, 0, 0, 0, 0x61, 0x62 };
        // The streams are compared whole, so their layout is fixed here: the order of the adds,
        // the three kinds of entry and the joined text all have to match.
        EXPECT_EQ(ints, data.GetContext(1)->Data);
        EXPECT_EQ(chars, data.GetContext(2)->Data);

        Support::AutoPtr<Support::SqlData> read(factory.CreateNewSqlData(IPD().FindRecord(1)->GetMetadata()));
        // Values come back in the order they were added: 7, then NULL, then the default.
        ASSERT_TRUE(data.GetNextConvertedValue(1, *read));
        vireo_int32 got = 0;
        std::memcpy(&got, read->GetBuffer(), sizeof(got));
        EXPECT_EQ(7, got);
        // True means that the value was filled in, and this includes NULL, so a caller has to look
        // at IsNull as well.
        EXPECT_TRUE(data.GetNextConvertedValue(1, *read));
        EXPECT_TRUE(read->IsNull());
        EXPECT_FALSE(data.GetNextConvertedValue(1, *read)) << "the default";
        // Parameter 1 is read to its end, but parameter 2 still holds a value; the data is empty
        // only when all streams are.
        EXPECT_FALSE(data.IsEmpty());
        // One skip passes the whole joined value, both appended parts together.
        data.SkipNextConvertedValue(2);
        EXPECT_TRUE(data.IsEmpty());
        // Reading past the end throws, because false already means the default.
        EXPECT_THROW(data.GetNextConvertedValue(1, *read), std::runtime_error) << "past the stream";
    }

    TEST_F(QueryExecutorTest, CancelReachesARunningExecutionFromAnotherThread)
    {
        m_script.m_blockUntilCancel = true;
        std::unique_ptr<QueryExecutor> executor = Prepare();
        // The check runs on this thread; the other thread gets nothing but Execute, the call that
        // blocks.
        executor->ResetAndCheckExecuteErrors();
        // The async policy forces a thread of its own. A deferred task would start only at get,
        // and the wait below would have nothing to wait for.
        std::future<std::string> running = std::async(std::launch::async, [&] {
            return Raise([&] { executor->Execute(); }).m_state;
        });
        // Without this wait the cancel could arrive before the data store is executing, and the
        // test would no longer cover a running call.
        m_engine->m_last->WaitUntilExecuting();
        // A cancel that waited for the execution would wait out its 10 s; a
        // second leaves room for a loaded machine under the sanitizers.
        const VireoTest::BoundTimer timer;
        // The flag says that a function is running on the statement, so the cancel goes to the
        // data store while the executor keeps the execution for that call.
        executor->CancelExecute(true);
        EXPECT_TRUE(timer.Within(std::chrono::seconds(1)));
        // Waiting for the result also ends the other thread's use of the script, so the counters
        // below can be read. HY008 is the state of a cancelled operation.
        EXPECT_EQ("HY008", running.get());
        EXPECT_EQ(1, m_script.m_cancels);

        // The running call kept its execution: the next one forgets the cancel.
        m_script.m_blockUntilCancel = false;
        ScriptResults({ 1 });
        // The same executor is used again, so a success proves that the earlier cancel no longer
        // has an effect.
        EXPECT_EQ(SQL_SUCCESS, Run(*executor));
        EXPECT_EQ(1, m_script.m_clearCancels);

        // Without a running call the execution is discarded; its cancel is
        // still cleared before the next execution, which would otherwise
        // find it standing in the data store.
        executor->CancelExecute(false);
        // The cancel is passed to the data store even though nothing is running, which is why
        // there is something to clear afterwards.
        EXPECT_EQ(2, m_script.m_cancels);
        // The check step does the clearing by itself; Execute is not needed for the count to rise
        // to 2.
        executor->ResetAndCheckExecuteErrors();
        EXPECT_EQ(2, m_script.m_clearCancels);
    }

    TEST_F(QueryExecutorTest, SqlManagerResetsTheRowDescriptorOnlyOverAnOpenCursor)
    {
        // Three result sets leave room for two successful moves, one without and one with an open
        // cursor.
        ScriptResults({ RESULT_SET, RESULT_SET, RESULT_SET });
        Vireo::ODBC::SQLQueryManager manager(QueryExecutor::MODE_DIRECT_EXECUTE, *m_engine,
                                            Support::vireo_wstring(L"RUN"), *m_stmt);
        ASSERT_EQ(SQL_SUCCESS, Run(manager.GetQueryExecutor()));
        FakeResult columns(*m_recordingConnection);
        columns.AddColumn(SQL_INTEGER, Support::ENC_UTF8, 0);
        // The scripted result sets have no columns, so a record is put into the IRD by hand;
        // whether it is still there shows if a move has reset the descriptor.
        IRD().PopulateRecords(columns.GetSelectColumns());
        EXPECT_TRUE(manager.MoveToNextResult());
        // No cursor was opened, so the move leaves the descriptor as it was.
        EXPECT_TRUE(IRD().HasRecord(1));
        manager.InitializeCursor();
        // With a cursor open the same move also closes it and empties the descriptor.
        EXPECT_TRUE(manager.MoveToNextResult());
        EXPECT_FALSE(manager.HasCursor());
        EXPECT_FALSE(IRD().HasRecord(1));
    }
}

#include "ODBC/InputParamSetIter.h"
#include "ODBC/ParamValueConverter.h"
#include "RUR/IParameterSource.h"
#include "Support/TypeConversionInfo.h"

namespace
{
    // Parameter 2 of 3 fails in the first set; 2 and 3 are put at execution
    // time with pre-converted values: both streams move past the failed set
    // and the next set reads its own values.
    TEST_F(QueryExecutorTest, FailedInputRealignsThePreConvertedStreams)
    {
        SQLINTEGER first[2] = { 1, 2 };
        SQLLEN firstLengths[2] = { 0, 0 };
        SQLLEN atExec[2] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
        // Parameter 2 has no data pointer. In the first set its indicator is 5, which is not NULL,
        // so the missing pointer is an error; in the second set SQL_NULL_DATA makes it a NULL that
        // needs no data.
        SQLLEN secondIndicators[2] = { 5, SQL_NULL_DATA };
        char third[2][4] = {};
        SQLLEN thirdLengths[2] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
        BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_INTEGER, 0, first, 4, firstLengths);
        BindParam(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, nullptr, 4, atExec);
        // The bind call gives length and indicator one address. Moving the indicator to its own
        // array keeps SQL_DATA_AT_EXEC in the length while the indicator varies by set.
        ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(2, SQL_DESC_INDICATOR_PTR, secondIndicators, 0));
        BindParam(3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, third, 4, thirdLengths);
        ASSERT_EQ(SQL_SUCCESS, APD().SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(2), 0));

        Vireo::ODBC::PreConvertedPushedParameterData data(*m_stmt, 3);
        Support::SqlDataFactory& factory = *m_recordingConnection->GetSqlDataFactory();
        Support::AutoPtr<Support::SqlData> value(factory.CreateNewSqlData(IPD().FindRecord(2)->GetMetadata()));
        // Parameter 2 gets one value, 7, and parameter 3 gets 8 and 9. The failed first set must
        // use up 7 and 8, although it stopped at parameter 2 and never reached parameter 3.
        for (const std::pair<vireo_uint16, vireo_int32>& added : { std::make_pair<vireo_uint16, vireo_int32>(2, 7),
                                                                   std::make_pair<vireo_uint16, vireo_int32>(3, 8),
                                                                   std::make_pair<vireo_uint16, vireo_int32>(3, 9) })
        {
            std::memcpy(value->GetBuffer(), &added.second, sizeof(added.second));
            data.AddConvertedValue(added.first, value.Get());
        }
        Vireo::ODBC::ParameterSets sets(APD(), true);
        Vireo::ODBC::ParamValueConverter converter(m_stmt->GetDiagManager(),
                                                   *m_recordingConnection->GetSqlConverterFactory(),
                                                   *m_recordingConnection->GetTypeConversionInfo());
        Vireo::ODBC::InputParamSetIter input(*m_stmt, 3, sets, converter, data);

        // The error names set 1 as its row and parameter 2 as its column, and the iterator stays
        // on the failed set, so the next move goes to set 2.
        const Raised raised = Raise([&] { input.Next(); });
        EXPECT_EQ("HY009", raised.m_state);
        EXPECT_EQ(1, raised.m_row);
        EXPECT_EQ(2, raised.m_column);
        EXPECT_EQ(1u, input.GetParameterSetIndex());

        ASSERT_TRUE(input.Next());
        EXPECT_EQ(2u, input.GetParameterSetIndex());
        std::vector<RUR::IParameterSource*> sources;
        input.GetParameterSet()->GetParamSources(sources);
        ASSERT_EQ(3u, sources.size());
        vireo_uint32 length = 0;
        EXPECT_EQ(2, *static_cast<const vireo_int32*>(sources[0]->GetInputData(length)));
        EXPECT_TRUE(sources[1]->IsNull());
        // If the failed set had left its value in the stream, this would read 8.
        EXPECT_EQ(9, *static_cast<const vireo_int32*>(sources[2]->GetInputData(length)));
        // The NULL of set 2 took nothing from the stream of parameter 2, so both streams end
        // exactly with the last set.
        EXPECT_TRUE(data.IsEmpty());
        EXPECT_FALSE(input.Next());
    }

    TEST_F(QueryExecutorTest, ReportedOutcomesGiveTheirCodes)
    {
        struct Case
        {
            RUR::IQueryExecutor::ResultOutcome m_outcome;
            SQLRETURN m_code;
        };
        // Here the data store reports the outcome itself, and the return code follows it directly
        // without looking at the statuses.
        for (const Case& c : { Case{ RUR::IQueryExecutor::RESULT_SUCCESS, SQL_SUCCESS },
                               Case{ RUR::IQueryExecutor::RESULT_SUCCESS_WITH_INFO, SQL_SUCCESS_WITH_INFO } })
        {
            SCOPED_TRACE(c.m_outcome);
            SQLULEN processed = 99;
            // The descriptor keeps the address of this loop variable, so it is set again in each
            // pass, and the executor declared below it is destroyed first.
            ASSERT_EQ(SQL_SUCCESS, IPD().SQLSetDescFieldW(0, SQL_DESC_ROWS_PROCESSED_PTR, &processed, 0));
            m_script.m_outcome = c.m_outcome;
            // A result set, unlike a lone empty count, keeps SQL_NO_DATA out of the codes compared
            // here.
            ScriptResults({ RESULT_SET });
            std::unique_ptr<QueryExecutor> executor = Prepare();
            EXPECT_EQ(c.m_code, Run(*executor));
            // The count goes from 99 to 0 in the execution, and to 1 only when the move finds no
            // further result.
            EXPECT_EQ(0u, processed) << "stored when the results run out";
            EXPECT_FALSE(executor->MoveToNextResult());
            EXPECT_EQ(1u, processed);
        }
    }
}

#include "Support/InvalidOperationException.h"

namespace
{
    TEST_F(QueryExecutorTest, ResultsCountAndReset)
    {
        struct Case
        {
            const char* m_name;
            bool m_known;
            // Left empty, the count comes from the scripted results; when set, it replaces that
            // number without adding results.
            std::optional<vireo_uint64> m_reported;
            vireo_uint16 m_count;
        };
        // Both scripted results are counted when the count is known, but an unknown count is given
        // as 1. The large value is 65539, whose low 16 bits are 3.
        const Case cases[] = {
            { "known", true, std::nullopt, 2 },
            { "unknown", false, std::nullopt, 1 },
            { "the low 16 bits of a large count", true, 0x10003, 3 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            RUR::IConnection* connection = m_recordingConnection;
            // The script keeps the lambda after the pass has ended, so it gets its own copy of the
            // case and no reference into the loop.
            const Case current = c;
            m_script.m_makeResults = [connection, current](ScriptedResults& io_results) {
                io_results.m_results.push_back(new FakeResult(*connection));
                io_results.m_results.push_back(new FakeResult(*connection));
                io_results.m_countKnown = current.m_known;
                io_results.m_reportedCount = current.m_reported;
            };
            std::unique_ptr<QueryExecutor> executor = Prepare();
            EXPECT_EQ(nullptr, executor->GetResults()) << "before an execution";
            ASSERT_EQ(SQL_SUCCESS, Run(*executor));
            RUR::IResults* results = executor->GetResults();
            ASSERT_NE(nullptr, results);
            EXPECT_EQ(c.m_count, results->GetResultsCount());
            // A try block is used in place of EXPECT_THROW because the key and the parameters of
            // the exception are examined; the explicit failure covers a call that returns.
            try
            {
                results->Reset();
                ADD_FAILURE() << "a results sequence cannot be reset";
            }
            catch (const Support::InvalidOperationException& e)
            {
                EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
                ASSERT_EQ(3u, e.GetMessageParams().size());
                EXPECT_EQ("Reset", e.GetMessageParams()[0].GetAsUTF8());
            }
        }
    }

    // The data store asks for pushed data while it executes: the execution
    // begins at once, a cancel while a function runs keeps it, and a begun
    // execution is cancelled when discarded or destroyed.
    TEST_F(QueryExecutorTest, StreamingStrategy)
    {
        m_script.m_mode = RUR::IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE;
        // The first part has no parameters and the results hold a count of 1, so Execute can
        // finish with SQL_SUCCESS.
        ScriptResults({ 1 });
        {
            SCOPED_TRACE("without parameters");
            std::unique_ptr<QueryExecutor> executor = Prepare();
            EXPECT_EQ(SQL_SUCCESS, Run(*executor));
            EXPECT_EQ(1, m_script.m_executes);
            // With nothing to push, the execution is begun and finished within the one call.
            EXPECT_EQ(1, m_script.m_finalizations) << "after Execute";
            executor->ResetAndCheckExecuteErrors();
            // The other strategy clears a standing cancel in this same step, as the cancel test
            // shows.
            EXPECT_EQ(0, m_script.m_clearCancels) << "the streaming strategy clears no cancel";
        }
        char data[4] = {};
        SQLLEN length = SQL_DATA_AT_EXEC;
        BindParam(1, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 10, data, 4, &length);
        m_script.m_numParams = 1;
        // One request for data makes Execute stop with SQL_NEED_DATA instead of finishing.
        m_script.m_requests = { { 1, 1 } };
        {
            SCOPED_TRACE("cancelled in need data");
            std::unique_ptr<QueryExecutor> executor = Prepare();
            EXPECT_EQ(SQL_NEED_DATA, Run(*executor));
            // The counters run on through the whole test: one execution came from the part without
            // parameters, and this is the second.
            EXPECT_EQ(2, m_script.m_executes) << "begun before any data";
            executor->CancelExecute(true);
            EXPECT_EQ(0, m_script.m_cancels) << "kept while a function runs";
            bool more = false;
            // The pointer handed back is the data pointer given at binding, which tells the
            // application which parameter is wanted. It also proves that the begun execution
            // outlived the cancel above.
            EXPECT_EQ(static_cast<SQLPOINTER>(data), executor->GetNextNeedDataPtr(more));
            EXPECT_TRUE(more);
            // No function is running now, so the begun execution is cancelled in the data store
            // and dropped.
            executor->CancelExecute(false);
            EXPECT_EQ(1, m_script.m_cancels);
            EXPECT_THROW(executor->GetNextNeedDataPtr(more), std::runtime_error) << "discarded";
        }
        // The destructor has run by now and found no begun execution left to cancel.
        EXPECT_EQ(1, m_script.m_cancels) << "not cancelled twice";
        {
            SCOPED_TRACE("destroyed in need data");
            // The single request was already used in the part above; moving back to it makes the
            // next execution ask for data again.
            m_script.m_nextRequest = 0;
            std::unique_ptr<QueryExecutor> executor = Prepare();
            EXPECT_EQ(SQL_NEED_DATA, Run(*executor));
        }
        // The first cancel was explicit; the second comes from the destructor, as this part never
        // calls CancelExecute.
        EXPECT_EQ(2, m_script.m_cancels);

        // A begun execution that cannot be stopped leaves no safe state.
        m_script.m_nextRequest = 0;
        std::unique_ptr<QueryExecutor> executor = Prepare();
        ASSERT_EQ(SQL_NEED_DATA, Run(*executor));
        m_script.m_throwOnCancel = true;
        // The death test runs the call in a child process, so in this process the executor still
        // holds its begun execution.
        EXPECT_DEATH(executor->CancelExecute(false), "Unexpected exception occurred: cancel failed");
        // The executor is destroyed when the test ends and cancels its execution then; with the
        // flag still set that would end the test process itself.
        m_script.m_throwOnCancel = false;
    }
}
