/*
 * Runs statements through the query executor against scripted doubles of the store and checks what
 * a caller sees: statuses of the parameter sets, posted records, listener calls and the sets that
 * ran. A test prepares an executor from an ExecutionEngine, scripts outcomes by set number, and
 * lets an ExecutionRun carry inputs, outputs, statuses and a listener through Execute. Order
 * matters: engine properties are set before preparing and the factory's script after it, and a
 * cancel holds until ClearCancel. Further tests cover values pushed in pieces, before or during
 * execution, the registration of parameters, and the contexts behind the executor.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RUREnvPropertyKey.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtNoncancelableMemoryContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include <cstring>

#include "RUR/IEnvironment.h"
#include "RUR/IParameterManager.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"

using namespace EngineTestHelpers;
using namespace TestExecutionDoubles;

namespace
{
    // These are the ODBC codes for INTEGER, CHAR and BINARY.
    const vireo_int16 SQL_INTEGER_TYPE = 4;
    const vireo_int16 SQL_CHAR_TYPE = 1;
    const vireo_int16 SQL_BINARY_TYPE = -2;

    // A non-default marker of the engine's context, typed INTEGER.
    SharedPtr<AEValueExpr> AddMarker(ExecutionEngine& io_engine)
    {
        SharedPtr<AEValueExpr> marker = io_engine.MakeParameter();
        AEParameter* parameter = marker->GetAsParameter();
        // The type is set before the marker is registered, so the context receives a parameter
        // that already has its metadata.
        parameter->SetMetadata(AutoPtr<SqlTypeMetadata>(
            io_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(SQL_INTEGER_TYPE, false, ZUZ_BUFFER_OWNED)));
        io_engine.GetContext().AddParameter(parameter);
        return marker;
    }

    // Lets a list of set numbers stand inside an EXPECT macro: the parentheses of the call keep
    // the preprocessor from splitting the braces at their commas.
    std::vector<vireo_uint32> Sets(std::initializer_list<vireo_uint32> in_sets)
    {
        return std::vector<vireo_uint32>(in_sets);
    }

    // The same help for statuses, in the order of the sets.
    std::vector<RURParamSetStatus> Statuses(std::initializer_list<RURParamSetStatus> in_statuses)
    {
        return std::vector<RURParamSetStatus>(in_statuses);
    }
}

// Three parameter sets of a prepared INSERT whose second follows the
// script: the statuses, the records of the statement, the listener's calls
// and the sets that ran.
TEST(RURExtQueryExecutorTest, ParameterSetOutcomes)
{
    const RURParamSetStatus OK = RUR_PARAMSET_SUCCESS;
    const RURParamSetStatus INFO = RUR_PARAMSET_SUCCESS_WITH_INFO;
    const RURParamSetStatus FAIL = RUR_PARAMSET_ERROR;
    const RURParamSetStatus UNUSED = RUR_PARAMSET_UNUSED;
    // One expected diagnostic: the set it belongs to, counted from 1, its message key and its
    // state. Rows that leave out the custom state expect an empty one.
    struct Record
    {
        vireo_signed_native m_row;
        std::string m_key;
        DiagState m_state;
        std::string m_customState = "";
    };
    const std::vector<std::string> allComplete = { "new 1", "complete 1", "new 2",
                                                   "complete 2", "new 3", "complete 3" };
    // The order differs from a run that goes on. When the sets stop, set 2 is completed first and
    // then reported as failed; when they continue, "failed 2" comes before "complete 2".
    const std::vector<std::string> failedAndStopped = { "new 1", "complete 1", "new 2", "complete 2", "failed 2" };
    const Record setFailed = { 2, "SetFailed", DIAG_GENERAL_ERROR };
    const Record warned = { 2, "SetWarning", DIAG_GENERAL_WARNING };
    // Posting for a later set, or for an earlier one without
    // continue-after-error, fails the set that posts.
    const Record misposted = { 2, "InvalidArgument", DIAG_GENERAL_ERROR };
    const struct
    {
        const char* m_name;
        // What the script makes of set 2; sets 1 and 3 have no entry and run normally.
        SetOutcome m_second;
        // Under ODBC 2 the first error ends the loop even when the stop property is 0. A warning
        // does not, as the two warning rows show.
        bool m_odbc2;
        // Bit 0x2 is the one that stops after an error. The value 0x5 has bits 0x1 and 0x4 set,
        // 0x5 & 0x2 is 0, and so set 3 still runs.
        vireo_uint32 m_stopOnError;
        // One status for each set; those after a stop are reported as UNUSED, not as errors.
        std::vector<RURParamSetStatus> m_statuses;
        // The records in the order in which they reach the statement. With "set 1 failed from set
        // 2" the record for set 1 comes first, although the engine's listener hears of set 2
        // first.
        std::vector<Record> m_records;
        std::vector<std::string> m_calls;
        // A set that started and then failed counts as run, so a throwing set 2 still appears
        // here.
        std::vector<vireo_uint32> m_setsRun;
    } rows[] = {
        { "ok", SetOutcome::OK, false, 0, Statuses({ OK, OK, OK }), {}, allComplete, Sets({ 1, 2, 3 }) },
        { "ok, stop bit", SetOutcome::OK, false, 0x2, Statuses({ OK, OK, OK }), {}, allComplete, Sets({ 1, 2, 3 }) },
        { "warning", SetOutcome::WARNING, false, 0, Statuses({ OK, INFO, OK }), { warned }, allComplete,
          Sets({ 1, 2, 3 }) },
        { "warning, ODBC 2", SetOutcome::WARNING, true, 0, Statuses({ OK, INFO, OK }), { warned }, allComplete,
          Sets({ 1, 2, 3 }) },
        { "throw", SetOutcome::THROW, false, 0, Statuses({ OK, FAIL, OK }), { setFailed },
          { "new 1", "complete 1", "new 2", "failed 2", "complete 2", "new 3", "complete 3" }, Sets({ 1, 2, 3 }) },
        // Other bits of the property do not stop the sets.
        { "throw, other bits", SetOutcome::THROW, false, 0x5, Statuses({ OK, FAIL, OK }), { setFailed },
          { "new 1", "complete 1", "new 2", "failed 2", "complete 2", "new 3", "complete 3" }, Sets({ 1, 2, 3 }) },
        { "throw, stop bit", SetOutcome::THROW, false, 0x2, Statuses({ OK, FAIL, UNUSED }), { setFailed },
          failedAndStopped, Sets({ 1, 2 }) },
        { "throw, ODBC 2", SetOutcome::THROW, true, 0, Statuses({ OK, FAIL, UNUSED }), { setFailed },
          failedAndStopped, Sets({ 1, 2 }) },
        // A set that reports cancellation ends the loop even when errors do not.
        { "cancelled", SetOutcome::CANCELED, false, 0, Statuses({ OK, FAIL, UNUSED }),
          { { 2, "SetCanceled", DIAG_OPER_CANCELED } }, failedAndStopped, Sets({ 1, 2 }) },
        // Failed together, the sets reach the listener last first.
        { "set 1 failed from set 2", SetOutcome::THROW_WITH_EARLIER, false, 0, Statuses({ FAIL, FAIL, OK }),
          { { 1, "EarlierFailed", DIAG_GENERAL_ERROR }, setFailed },
          { "new 1", "complete 1", "new 2", "failed 2", "failed 1", "complete 2", "new 3", "complete 3" },
          Sets({ 1, 2, 3 }) },
        { "set 1 failed from set 2, stop bit", SetOutcome::THROW_WITH_EARLIER, false, 0x2,
          Statuses({ OK, FAIL, UNUSED }), { misposted }, failedAndStopped, Sets({ 1, 2 }) },
        // An error's own SQLSTATE goes with its record.
        { "a custom state", SetOutcome::THROW_CUSTOM_STATE, false, 0, Statuses({ OK, FAIL, OK }),
          { { 2, "StoreFailed", DIAG_GENERAL_ERROR, "22012" } },
          { "new 1", "complete 1", "new 2", "failed 2", "complete 2", "new 3", "complete 3" }, Sets({ 1, 2, 3 }) },
        { "a warning for set 3", SetOutcome::WARN_NEXT, false, 0, Statuses({ OK, FAIL, OK }), { misposted },
          { "new 1", "complete 1", "new 2", "failed 2", "complete 2", "new 3", "complete 3" }, Sets({ 1, 2, 3 }) },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // A new engine for each row keeps the script, the listener's calls and the counters of one
        // case out of the next.
        ExecutionEngine engine;
        // Both properties are in place before the statement is prepared. The stop bits belong to
        // the connection, the ODBC version to its environment.
        engine.SetConnectionUInt32(RUR_CONN_STOP_ON_ERROR, row.m_stopOnError);
        engine.GetConnection().GetParentEnvironment()->SetProperty(
            RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(row.m_odbc2 ? 2 : 3));
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
        EXPECT_EQ(2, executor->GetNumParams());
        // The factory is reached through the prepared executor, so the script can be filled only
        // now. The key is the set number.
        engine.m_executor->m_factory->m_script[2] = row.m_second;

        ExecutionRun run(3);
        run.Execute(*executor);

        // The statuses are checked even where sets failed: such a failure does not leave Execute
        // as an exception, it becomes a status and a record.
        EXPECT_EQ(row.m_statuses, run.m_statuses.m_statuses);
        EXPECT_EQ(row.m_calls, engine.m_listener.m_calls);
        EXPECT_EQ(row.m_setsRun, engine.m_executor->m_factory->m_setsRun);
        // Has to hold before the loop, which uses the same index on both lists.
        ASSERT_EQ(row.m_records.size(), run.m_listener.m_posted.size());
        for (size_t i = 0; i < row.m_records.size(); ++i)
        {
            EXPECT_EQ(row.m_records[i].m_row, run.m_listener.m_posted[i].m_row);
            EXPECT_EQ(row.m_records[i].m_key, run.m_listener.m_posted[i].m_key);
            EXPECT_EQ(row.m_records[i].m_state, run.m_listener.m_posted[i].m_state);
            EXPECT_EQ(row.m_records[i].m_customState, run.m_listener.m_posted[i].m_customState);
            // The records name the set and no column within it.
            EXPECT_EQ(-1, run.m_listener.m_posted[i].m_column);
        }
        // Begin and complete frame the whole execution: three sets still give one call of each,
        // also after an error or a cancellation.
        EXPECT_EQ(1, engine.m_begins);
        EXPECT_EQ(1, engine.m_completes);
        ASSERT_NE(nullptr, executor->GetResults());
        // The three sets share a single result.
        EXPECT_EQ(1, executor->GetResults()->GetResultsCount());
    }
}

// A set whose values do not convert as its iterator moves onto it fails
// alone: the outputs move past it as past every other set, and the later
// sets run with their own values.
TEST(RURExtQueryExecutorTest, ASetWhoseValuesDoNotConvertFailsAlone)
{
    const RURParamSetStatus OK = RUR_PARAMSET_SUCCESS;
    const RURParamSetStatus FAIL = RUR_PARAMSET_ERROR;
    const struct
    {
        vireo_uint32 m_unconvertible;
        std::vector<RURParamSetStatus> m_statuses;
        // Unlike a set that throws while running, a set whose values do not convert is absent
        // here, because it did not get as far as running.
        std::vector<vireo_uint32> m_setsRun;
    } rows[] = {
        { 1, Statuses({ FAIL, OK, OK }), Sets({ 2, 3 }) },
        { 2, Statuses({ OK, FAIL, OK }), Sets({ 1, 3 }) },
        { 3, Statuses({ OK, OK, FAIL }), Sets({ 1, 2 }) },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("set " + std::to_string(row.m_unconvertible));
        ExecutionEngine engine;
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
        ExecutionRun run(3);
        // The inputs refuse the move onto this set, so the failure arises between the sets and not
        // inside one.
        run.m_inputs.m_unconvertibleSet = row.m_unconvertible;
        run.Execute(*executor);
        EXPECT_EQ(row.m_statuses, run.m_statuses.m_statuses);
        EXPECT_EQ(row.m_setsRun, engine.m_executor->m_factory->m_setsRun);
        // One record for the set that failed; the later ones must not inherit its error.
        ASSERT_EQ(1u, run.m_listener.m_posted.size());
        EXPECT_EQ(static_cast<vireo_signed_native>(row.m_unconvertible), run.m_listener.m_posted[0].m_row);
        EXPECT_EQ("SetDoesNotConvert", run.m_listener.m_posted[0].m_key);
        EXPECT_EQ(4, run.m_outputs.m_moves) << "once before the first set and after each";
    }
}

// A cancel that comes before the first set fails set 1, and the results
// are still collected.
TEST(RURExtQueryExecutorTest, CancelBeforeTheFirstSet)
{
    ExecutionEngine engine;
    // The cancel arrives from the begin hook, after Execute has started and before set 1 does.
    engine.m_cancelOnBegin = true;
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
    ExecutionRun run(2);
    run.Execute(*executor);
    EXPECT_TRUE(engine.m_executor->m_factory->m_setsRun.empty());
    // The cancellation is charged to the set that would have come next, here set 1, and set 2
    // stays unused.
    EXPECT_EQ(Statuses({ RUR_PARAMSET_ERROR, RUR_PARAMSET_UNUSED }), run.m_statuses.m_statuses);
    ASSERT_EQ(1u, run.m_listener.m_posted.size());
    EXPECT_EQ("OperationCanceled", run.m_listener.m_posted[0].m_key);
    EXPECT_EQ(1, run.m_listener.m_posted[0].m_row);
    // There is no "new 1" before it, because the set had not begun when it failed.
    EXPECT_EQ(std::vector<std::string>{ "failed 1" }, engine.m_listener.m_calls);
    ASSERT_NE(nullptr, executor->GetResults());
    EXPECT_EQ(1, executor->GetResults()->GetResultsCount());
    // The end of an execution does not take the cancel back, so it is cleared by hand.
    executor->ClearCancel();
}

TEST(RURExtQueryExecutorTest, ZeroSetsGiveEmptyResultsWithoutTheExecutionHooks)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    // With no sets there is nothing to begin or complete, yet Execute must return normally and
    // leave a results object behind.
    ExecutionRun run(0);
    run.Execute(*executor);
    EXPECT_EQ(0, engine.m_begins);
    EXPECT_EQ(0, engine.m_completes);
    // The object exists and holds no result, in contrast to the one result that any run with sets
    // gives.
    EXPECT_EQ(0, executor->GetResults()->GetResultsCount());
    EXPECT_TRUE(engine.m_executor->m_factory->m_bindingsChanged.empty());
}

// These faults concern the execution as a whole, so they leave Execute as exceptions instead of
// turning into the status of a set. In all three cases the complete hook must still be called
// once.
TEST(RURExtQueryExecutorTest, ListenerAndIteratorFaultsLeaveExecute)
{
    {
        SCOPED_TRACE("a second listener");
        ExecutionEngine engine;
        // The context accepts one listener per execution and refuses the second registration.
        engine.m_registerTwice = true;
        AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
        ExecutionRun run(1);
        ExpectError<SEInvalidOperationException>([&] { run.Execute(*executor); },
                                                 { "HY000", SUPPORT_ERROR, "InvalidOperation",
                                                   { "RegisterListener", "RURExt/RURExtExecutionContext", "*" } });
        EXPECT_EQ(1, engine.m_completes);
    }
    {
        SCOPED_TRACE("a listener that refuses to complete a set");
        ExecutionEngine engine;
        // Any value other than Listener::OK counts as a refusal, and the code treats that as a
        // broken assertion.
        engine.m_listener.m_completeResult = 1;
        AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
        ExecutionRun run(2);
        try
        {
            run.Execute(*executor);
            // Reached only when Execute returns normally; without it a run that throws nothing
            // would pass.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            // The message is searched for the broken condition, not compared whole, since other
            // text may surround it.
            EXPECT_NE(std::string::npos, std::string(e.what()).find("Listener::OK == result")) << e.what();
        }
        // Set 1 had run before its completion was refused, and set 2 must not start after that.
        EXPECT_EQ(Sets({ 1 }), engine.m_executor->m_factory->m_setsRun);
        EXPECT_EQ(1, engine.m_completes);
    }
    {
        SCOPED_TRACE("an output iterator without sets");
        ExecutionEngine engine;
        AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
        ExecutionRun run(3);
        // The outputs now hold fewer sets than the three the run announces, and the first move
        // already fails.
        run.m_outputs.m_setCount = 0;
        try
        {
            run.Execute(*executor);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            // ParamSet=0 says that the failure came before set 1, and NumSets=3 is the count given
            // to the run. The adjacent literals form one string.
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Output parameter set iterator unexpectedly didn't have another "
                                                 "parameter set (ParamSet=0,NumSets=3,IsAfterExec=False)"))
                << e.what();
        }
        EXPECT_EQ(1, engine.m_completes);
        EXPECT_TRUE(engine.m_executor->m_factory->m_setsRun.empty());
    }
}

// A cancel that arrives while set 1 runs fails set 2 and stops the sets; the
// flag stays until ClearCancel.
TEST(RURExtQueryExecutorTest, CancelBetweenParameterSets)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    ScriptedResultFactory& factory = *engine.m_executor->m_factory;
    // Set 1 stops at the latch while it runs, which gives the test a fixed moment at which to
    // cancel.
    factory.m_script[1] = SetOutcome::WAIT;

    ExecutionRun run(3);
    // Execute blocks until the latch opens, so it needs a thread of its own. The thread uses run
    // and executor by reference, and both outlive the join.
    std::thread executing([&] { run.Execute(*executor); });
    // Waiting here makes sure that set 1 has begun. An earlier cancel could come before it, and
    // set 1 would then be the one to fail.
    factory.m_latch.WaitForArrival();
    // Cancel first, release second: the other way round, set 1 could end and set 2 start before
    // the flag was set.
    executor->CancelExecute();
    factory.m_latch.Release();
    // The results may be read only after the join, since the executing thread writes to them
    // without a lock.
    executing.join();

    EXPECT_EQ(Sets({ 1 }), factory.m_setsRun);
    // The running set is allowed to finish and succeeds; the flag is noticed before set 2, which
    // fails, and set 3 is not reached.
    EXPECT_EQ(Statuses({ RUR_PARAMSET_SUCCESS, RUR_PARAMSET_ERROR, RUR_PARAMSET_UNUSED }), run.m_statuses.m_statuses);
    ASSERT_EQ(1u, run.m_listener.m_posted.size());
    EXPECT_EQ(DIAG_OPER_CANCELED, run.m_listener.m_posted[0].m_state);
    EXPECT_EQ("OperationCanceled", run.m_listener.m_posted[0].m_key);
    EXPECT_EQ(2, run.m_listener.m_posted[0].m_row);

    // Without this, set 1 of the next runs would go to the latch again.
    factory.m_script.clear();
    ExecutionRun again(1);
    // The flag was already set when this execution began, so Execute itself throws and no set gets
    // a status.
    ExpectError<SESqlEngineException>([&] { again.Execute(*executor); },
                                      { "HY008", SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_EQ(Sets({ 1 }), factory.m_setsRun);

    executor->ClearCancel();
    ExecutionRun cleared(1);
    cleared.Execute(*executor);
    // The first 1 comes from the cancelled run, the second from this one; the refused run in
    // between added nothing.
    EXPECT_EQ(Sets({ 1, 1 }), factory.m_setsRun);
    EXPECT_EQ(Statuses({ RUR_PARAMSET_SUCCESS }), cleared.m_statuses.m_statuses);
}

TEST(RURExtQueryExecutorTest, PushedPiecesJoinBeforeExecution)
{
    ExecutionEngine engine;
    // The local pointer keeps the marker alive while the statement uses it.
    SharedPtr<AEValueExpr> marker = AddMarker(engine);
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    // Without further settings the data has to be complete before Execute is called.
    EXPECT_EQ(IQueryExecutor::PUSH_PARAMS_BEFORE_EXECUTE, executor->GetPushedParamMode());

    FakeSource source(1, SQL_CHAR_TYPE);
    for (const char* piece : { "ab", "cd", "ef" })
    {
        source.Push(piece);
        // The first argument is the set, and the source carries the parameter number. Each call
        // adds one piece, so the order of the calls is the order of the bytes.
        executor->PushParamData(1, &source);
    }
    // Joins the three pieces into "abcdef"; this has to happen before Execute, which passes the
    // joined value to the factory.
    executor->FinalizePushedParamData();
    ExecutionRun run(1);
    run.Execute(*executor);

    ScriptedResultFactory& factory = *engine.m_executor->m_factory;
    ASSERT_EQ(1u, factory.m_pushed.size());
    // The factory records one map per set run, from the parameter number to the bytes it received.
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "abcdef" } }), factory.m_pushed[0]);

    // The execution dropped the data it used.
    executor->ClearCancel();
    ExecutionRun next(1);
    next.Execute(*executor);
    // Entry 1 belongs to the second execution. Had the pushed value been kept, "abcdef" would turn
    // up in it again.
    EXPECT_TRUE(factory.m_pushed[1].empty());
}

TEST(RURExtQueryExecutorTest, DefaultForAParameterWithoutOneIsRefused)
{
    ExecutionEngine engine;
    SharedPtr<AEValueExpr> first = AddMarker(engine);
    SharedPtr<AEValueExpr> second = AddMarker(engine);
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    // The source stands for parameter 2 and asks for its default value, which a plain marker does
    // not have. The 2 in the error is this parameter number, not the set.
    FakeSource source(2, SQL_INTEGER_TYPE);
    source.m_default = true;
    ExpectError<SESqlErrorException>([&] { executor->PushParamData(1, &source); },
                                     { "HY000", SQL_ENGINE_ERROR, "DefaultSpecForNonDefaultParam", { "2" } });
    // The refusal must come before the marker is changed; otherwise a later execution would try to
    // use a default.
    EXPECT_FALSE(second->GetAsParameter()->UseDefaultValue());
}

TEST(RURExtQueryExecutorTest, FinalizeJoinsOrRefusesPieces)
{
    struct Piece
    {
        vireo_int16 m_type;
        const char* m_bytes; // null: a piece without bytes
        // The length the piece claims, which may differ from the bytes it really has.
        vireo_uint32 m_length;
    };
    const struct
    {
        const char* m_name;
        std::vector<Piece> m_pieces;
        const char* m_error; // null: joined into m_joined
        std::string m_joined;
    } rows[] = {
        { "one piece stays", { { SQL_INTEGER_TYPE, "1234", 4 } }, nullptr, "1234" },
        { "character pieces", { { SQL_CHAR_TYPE, "ab", 2 }, { SQL_CHAR_TYPE, "c", 1 } }, nullptr, "abc" },
        // A piece without bytes adds nothing, whatever length it claims.
        { "a piece without bytes", { { SQL_BINARY_TYPE, "ab", 2 }, { SQL_BINARY_TYPE, nullptr, 5 },
                                     { SQL_BINARY_TYPE, "cd", 2 } }, nullptr, "abcd" },
        { "fixed-length pieces", { { SQL_INTEGER_TYPE, "12", 2 }, { SQL_INTEGER_TYPE, "34", 2 } },
          "CantPushFixedLengthDataInParts", "" },
        { "types differ", { { SQL_CHAR_TYPE, "ab", 2 }, { SQL_BINARY_TYPE, "cd", 2 } },
          "InvalidPushedParamConversion", "" },
        { "no piece", {}, "InvalidPushedParamConversion", "" },
        // Lengths only: the total is refused before anything is allocated.
        { "too large", { { SQL_CHAR_TYPE, "a", 0x80000000u }, { SQL_CHAR_TYPE, "b", 0x80000000u } },
          "PushedParamDataTooLarge", "" },
    };
    // One engine serves all rows, since Finalize is static and works on the data made anew for
    // each row.
    ExecutionEngine engine;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        RURExtQueryExecutor::PushedData data;
        // Indexing creates the entry for parameter 1 even when the row has no pieces, so Finalize
        // meets an empty list and not an absent parameter.
        std::vector<PushedParamData>& pieces = data[1];
        for (const Piece& piece : row.m_pieces)
        {
            // The piece is built with the number of bytes that exist, so nothing is read past the
            // end of the literal; the claimed length is put in afterwards. For "too large" one
            // byte is stored and 0x80000000 is claimed.
            const size_t stored = (nullptr == piece.m_bytes) ? 0 : std::strlen(piece.m_bytes);
            pieces.emplace_back(piece.m_type, static_cast<vireo_uint32>(stored), piece.m_bytes);
            pieces.back().m_length = piece.m_length;
        }
        const SqlDataTypeUtilities& types = *engine.GetContext().GetSqlDataTypeUtilities();
        if (nullptr != row.m_error)
        {
            // The two claims of 0x80000000 add up to 0x100000000, one more than an unsigned 32-bit
            // length can hold. A 32-bit sum would wrap to 0, so the total has to be checked before
            // it is used.
            ExpectError<SESqlErrorException>([&] { RURExtQueryExecutor::Finalize(data, types); },
                                             { "HY000", SQL_ENGINE_ERROR, row.m_error, {} });
            continue;
        }
        RURExtQueryExecutor::Finalize(data, types);
        // Finalize works in place: whatever the number of pieces, one entry is left for the
        // parameter. For the row without bytes that is 2 + 0 + 2 = 4 bytes.
        ASSERT_EQ(1u, data[1].size());
        const PushedParamData& joined = data[1][0];
        EXPECT_EQ(row.m_pieces[0].m_type, joined.m_sqlType);
        ASSERT_EQ(row.m_joined.size(), joined.m_length);
        // The string is built with its length, because pushed bytes need not end in a null
        // character.
        EXPECT_EQ(row.m_joined, std::string(reinterpret_cast<const char*>(joined.m_data.get()), joined.m_length));
    }
}

// Pushed during execution: the parameters of the waiting set are asked for
// last first, then the execution goes on.
TEST(RURExtQueryExecutorTest, PushedDataRequestedDuringExecution)
{
    ExecutionEngine engine;
    // With this property the executor reports the other push mode. It is set before preparing,
    // like the connection properties above.
    engine.SetDataEngineProperty(18, "Y");
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    EXPECT_EQ(IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE, executor->GetPushedParamMode());

    ExecutionRun run(1);
    for (vireo_uint16 number : { 1, 2 })
    {
        run.m_inputs.m_sources.emplace_back(new FakeSource(number, SQL_CHAR_TYPE));
        // Marks the value as one still to come, so the set cannot run until it has been delivered.
        run.m_inputs.m_sources.back()->m_pushed = true;
    }
    run.Execute(*executor);
    ScriptedResultFactory& factory = *engine.m_executor->m_factory;
    // Execute has returned with set 1 still waiting, and the calls below carry it on.
    EXPECT_TRUE(factory.m_setsRun.empty());

    vireo_uint32 set = 0;
    vireo_uint16 parameter = 0;
    // Fills in the set and the parameter it wants next, and returns true as long as a value is
    // outstanding.
    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    EXPECT_EQ(1u, set);
    EXPECT_EQ(2, parameter);
    // Sources are stored from index 0 and parameters counted from 1, so index 1 is parameter 2.
    run.m_inputs.m_sources[1]->Push("y");
    executor->PushParamData(set, run.m_inputs.m_sources[1].get());

    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    EXPECT_EQ(1u, set);
    EXPECT_EQ(1, parameter);
    run.m_inputs.m_sources[0]->Push("x");
    executor->PushParamData(set, run.m_inputs.m_sources[0].get());

    // No request is left, and by the time this returns false the waiting set has run.
    EXPECT_FALSE(executor->GetNextPushedParamRequested(set, parameter));
    EXPECT_EQ(Sets({ 1 }), factory.m_setsRun);
    // The values end up under their own numbers, although they were delivered in the opposite
    // order.
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "x" }, { 2, "y" } }), factory.m_pushed[0]);
    EXPECT_EQ(Statuses({ RUR_PARAMSET_SUCCESS }), run.m_statuses.m_statuses);
    ASSERT_NE(nullptr, executor->GetResults());
}

TEST(RURExtQueryExecutorTest, ParametersAreCountedAndRegistered)
{
    ExecutionEngine engine;
    SharedPtr<AEValueExpr> first = AddMarker(engine);
    SharedPtr<AEValueExpr> second = AddMarker(engine);
    AutoPtr<IQueryExecutor> executor = engine.PrepareStandIn();
    EXPECT_EQ(2, executor->GetNumParams());
    // A marker registered later belongs to the next statement built.
    SharedPtr<AEValueExpr> late = AddMarker(engine);
    EXPECT_EQ(2, executor->GetNumParams());
    // Building the statement took the first two markers off the context's list, so the late one
    // stands alone in it.
    ASSERT_EQ(1u, engine.GetContext().GetNonDefaultParameters().size());
    EXPECT_EQ(late->GetAsParameter(), engine.GetContext().GetNonDefaultParameters()[0]);

    RecordingParameterManager manager;
    executor->PopulateParameters(&manager);
    ASSERT_EQ(2u, manager.m_sources.size());
    for (vireo_uint16 i = 0; i < 2; ++i)
    {
        const FakeSource& source = *manager.m_sources[i];
        // Numbers start at 1 and follow the order in which the markers were added to the context.
        EXPECT_EQ(i + 1, source.m_number);
        // Stops the test before the line below would go through a null pointer.
        ASSERT_NE(nullptr, source.m_metadata.Get());
        EXPECT_EQ(SQL_INTEGER_TYPE, source.m_metadata->GetSqlType());
        EXPECT_EQ(RUR_PARAM_INPUT, source.m_type);
        EXPECT_EQ(RUR_NULLABLE, source.m_nullable);
    }
}

TEST(RURExtQueryExecutorTest, PreparationAndTreeLog)
{
    ExecutionEngine engine;
    {
        SCOPED_TRACE("no statement");
        // An empty list trips an assertion, while two statements give a regular error: an executor
        // handles exactly one statement.
        ExpectAssertion([&] { engine.CreateQueryExecutor(AutoPtr<AEStatements>(new AEStatements())); },
                        "numStatements >= 1");
    }
    {
        SCOPED_TRACE("two statements");
        AutoPtr<AEStatements> statements(new AEStatements());
        for (int i = 0; i < 2; ++i)
        {
            statements->AddStatement(
                AutoPtr<AEStatement>(new AEDropTable(vireo_wstring(L""), vireo_wstring(L""), vireo_wstring(L"d"))));
        }
        ExpectError<SEInvalidArgumentException>(
            [&] { engine.CreateQueryExecutor(std::move(statements)); },
            { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "RURExt/RURExtQueryExecutor", "*" } });
    }
    {
        SCOPED_TRACE("the engine's own factories");
        // The call below names the base class, which bypasses the test engine's override and so
        // builds the executor with the real factories.
        AutoPtr<AEStatements> statements(new AEStatements());
        statements->AddStatement(
            AutoPtr<AEStatement>(new AEDropTable(vireo_wstring(L""), vireo_wstring(L""), vireo_wstring(L"d"))));
        // A row count has no prepare metadata.
        AutoPtr<IQueryExecutor> own = engine.RURExtSqlDataEngine::CreateQueryExecutor(std::move(statements));
        EXPECT_EQ(nullptr, own->GetPrepareMetadata());
    }
    AutoPtr<IQueryExecutor> prepared = engine.PrepareStandIn();
    // The reference gives access to the test subclass, and it is valid as long as prepared holds
    // the executor.
    TestQueryExecutor& executor = *engine.m_executor;
    // There is no tree to describe before the first execution, so the log is refused instead of
    // coming back empty.
    ExpectError<SEInvalidOperationException>(
        [&] { executor.GetExecutionTreeLog(); },
        { "HY000", SUPPORT_ERROR, "InvalidOperation", { "GetExecutionTreeLog", "RURExt/RURExtQueryExecutor", "*" } });
    ExecutionRun run(1);
    // After a run the same call succeeds and gives the text of the scripted tree.
    run.Execute(executor);
    EXPECT_EQ(vireo_wstring(L"scripted"), executor.GetExecutionTreeLog());
    EXPECT_EQ(nullptr, executor.GetPrepareMetadata());
    // The default hands out the engine's materializer.
    AutoPtr<ETMaterializer> materializer = executor.RURExtQueryExecutor::CreateMaterializer();
    EXPECT_NE(nullptr, dynamic_cast<ETVireoMaterializer*>(materializer.Get()));
    // The materializer must share the executor's context; with another one its trees would not see
    // this statement's warnings and cancellation.
    EXPECT_EQ(executor.GetContext(), materializer->GetExecutorContext());
    EXPECT_EQ(&engine.GetContext(), executor.GetContext()->GetDataEngineContext());
    // The trees post through the statement's row warnings, which pass what
    // they are given on to the execution's listener.
    IWarningListener* listener = executor.GetContext()->GetWarningListener();
    EXPECT_EQ(&engine.GetContext().GetRowWarnings(), listener);
    // Posted after the run has ended, while run and its listener still exist to receive it.
    listener->PostWarning(ErrorException(DIAG_STR_RIGHT_TRUNC_WARNING, SUPPORT_ERROR, vireo_wstring(L"RightTrunc"), -1, -1),
                          DIAG_STR_RIGHT_TRUNC_WARNING);
    ASSERT_EQ(1u, run.m_listener.m_posted.size());
    EXPECT_EQ("RightTrunc", run.m_listener.m_posted[0].m_key);
}

TEST(RURExtQueryExecutorTest, NoncancelableContextIgnoresTheCancelFlag)
{
    ExecutionEngine engine;
    RURExtDataEngineContext& context = engine.GetContext();
    // Cancels the statement's context first, so that the two contexts can be seen to differ.
    context.SetIsCanceled(true);
    SharedPtr<RURExtNoncancelableMemoryContext> noncancelable(new RURExtNoncancelableMemoryContext(&context));
    EXPECT_TRUE(context.IsCanceled().load());
    // The wrapper reports a flag of its own that stays false, so work done through it is not cut
    // short by a cancel of the statement.
    EXPECT_FALSE(noncancelable->IsCanceled().load());
    // A time limit would be another way to interrupt the work, and 0 means that there is none.
    EXPECT_EQ(0u, noncancelable->GetQueryTimeOut());
    // The identifier is passed through, so both contexts count as the same query.
    EXPECT_EQ(context.GetQuerySpecificID(), noncancelable->GetQuerySpecificID());
    context.SetIsCanceled(false);
}
