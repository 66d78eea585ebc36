/*
 * Takes statements from SQL text through prepare, description, data and execution, and checks
 * above all that parameter markers stay tied to their own statement. ExecutionEngine turns text
 * into an executor and keeps the latest one in m_executor; the tests work through the returned
 * interface and look behind it at the statement tree, the context and a scripted result factory
 * that records the data of each set. Data pushed ahead of a run is closed with
 * FinalizePushedParamData before Execute, while data asked for during a run goes through
 * GetNextPushedParamRequested and PushParamData in turn.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IQueryExecutor.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURParameterType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace EngineTestHelpers;
using namespace TestExecutionDoubles;
using Vireo::TestSqlEngine::TestDeclaredParameter;
using Vireo::TestSqlEngine::TestDeclaredProcedure;
using Vireo::TestSqlEngine::TestSqlDataEngine;
using Vireo::TestSqlEngine::TestStatementCorpus;

namespace
{
    // Procedure p of the engine with the given parameters.
    void DeclareProcedureP(ExecutionEngine& io_engine, const std::vector<TestDeclaredParameter>& in_parameters)
    {
        // This has to come before PrepareSql, because a CALL of p is resolved against the engine's
        // procedures while it is prepared.
        SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
        procedure->Declare(in_parameters);
        io_engine.AddProcedure(SharedPtr<RURExtProcedure>(procedure.Get()));
    }

    // The parameters of the statement an executor prepared.
    const RURExtStatementParameters& MarkersOf(const TestQueryExecutor& in_executor)
    {
        return in_executor.GetContext()->GetStatementParameters();
    }

    // Every parameter node of a statement's tree.
    std::set<const AEParameter*> TreeMarkers(AEStatement* in_statement)
    {
        // Nodes are kept by address. Marker numbers would not do, since every statement with
        // markers has a marker 1, and only the address tells whose tree a node belongs to.
        std::set<const AEParameter*> markers;
        for (AETreeWalker walker(in_statement); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_PARAMETER == node->GetNodeType())
            {
                markers.insert(node->GetAsValueExpr()->GetAsParameter());
            }
        }
        return markers;
    }

    // The executor's parameters are nodes of its own tree, marker n in slot
    // n - 1, and it describes them with the given types.
    void ExpectOwnMarkers(TestQueryExecutor& io_executor, const std::vector<vireo_int16>& in_types)
    {
        // The tree is walked anew on each call, so the check works on the statement as it stands
        // now, even after a run has optimized it.
        const std::set<const AEParameter*> tree = TreeMarkers(io_executor.m_statement);
        const RURExtStatementParameters& markers = MarkersOf(io_executor);
        for (const AEParameter* parameter : markers.GetParameters())
        {
            EXPECT_EQ(1u, tree.count(parameter));
        }
        // GetParameters can also hold an argument left out of a CALL, whereas this list holds just
        // the markers. That makes marker n land in slot n - 1: for two markers the slots carry the
        // indexes 1 and 2.
        const std::vector<AEParameter*>& slots = markers.GetNonDefaultParameters();
        // The size check guards the indexing below. A fatal failure returns from this helper
        // alone, and the calling test carries on.
        ASSERT_EQ(in_types.size(), slots.size());
        for (size_t i = 0; i < slots.size(); ++i)
        {
            EXPECT_EQ(i + 1, slots[i]->GetIndex());
            EXPECT_EQ(1u, tree.count(slots[i]));
        }
        EXPECT_EQ(in_types.size(), io_executor.GetNumParams());
        RecordingParameterManager manager;
        io_executor.PopulateParameters(&manager);
        ASSERT_EQ(in_types.size(), manager.m_sources.size());
        for (size_t i = 0; i < in_types.size(); ++i)
        {
            SCOPED_TRACE("marker " + std::to_string(i + 1));
            EXPECT_EQ(i + 1, manager.m_sources[i]->m_number);
            ASSERT_NE(nullptr, manager.m_sources[i]->m_metadata.Get());
            EXPECT_EQ(in_types[i], manager.m_sources[i]->m_metadata->GetSqlType());
        }
    }

    // One execution with a value pushed for each marker (marker n gets
    // in_values[n - 1]), its statement optimized first as the engine's
    // result factories do; what the statement received.
    std::map<vireo_uint16, std::string> ExecuteWithValues(TestQueryExecutor& io_executor,
                                                          const std::vector<std::string>& in_values)
    {
        ScriptedResultFactory& factory = *io_executor.m_factory;
        factory.m_optimize = true;
        for (size_t i = 0; i < in_values.size(); ++i)
        {
            // Markers count from 1 and the vector from 0, so { "1", "3" } gives marker 1 the text
            // 1 and marker 2 the text 3. The source lives for one pass of the loop, so
            // PushParamData has to take over the data before it returns.
            FakeSource source(static_cast<vireo_uint16>(i + 1), SQL_VARCHAR);
            source.Push(in_values[i]);
            io_executor.PushParamData(1, &source);
        }
        io_executor.FinalizePushedParamData();
        // The factory keeps its record across runs. The first call on an executor takes the count
        // from 0 to 1 and the second from 1 to 2, so only the growth can be checked.
        const size_t optimized = factory.m_optimizedTrees.size();
        ExecutionRun run(1);
        run.Execute(io_executor);
        io_executor.ClearCancel();
        EXPECT_EQ(optimized + 1, factory.m_optimizedTrees.size());
        // back() needs a non-empty vector, and the ASSERT macros cannot be used in a function that
        // returns a value, so the failure is recorded by hand and an empty map returned.
        if (factory.m_pushed.empty())
        {
            ADD_FAILURE() << "no set ran";
            return {};
        }
        return factory.m_pushed.back();
    }

    // The fields are name, direction, SQL type, whether there is a default and whether case
    // matters. An empty name makes the marker unnamed.
    const TestDeclaredParameter WITH_DEFAULT = { "", RUR_PARAM_INPUT, SQL_INTEGER, true, true };
    const TestDeclaredParameter WITHOUT_DEFAULT = { "", RUR_PARAM_INPUT, SQL_INTEGER, false, true };
}

TEST(RURExtPreparedStatementTest, AQueryWithAMarkerRegistersOneIntegerSource)
{
    ExecutionEngine engine;
    // A marker has no type of its own; it takes the type of what it is compared with. Here that is
    // the integer column a, while a comparison with b gives VARCHAR in other tests.
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("SELECT b FROM t WHERE a > ?");
    ASSERT_NE(nullptr, engine.m_executor->m_statement);
    EXPECT_EQ(1, executor->GetNumParams());

    RecordingParameterManager manager;
    executor->PopulateParameters(&manager);
    ASSERT_EQ(1u, manager.m_sources.size());
    const FakeSource& source = *manager.m_sources[0];
    EXPECT_EQ(1, source.m_number);
    ASSERT_NE(nullptr, source.m_metadata.Get());
    EXPECT_EQ(SQL_INTEGER, source.m_metadata->GetSqlType());
    EXPECT_EQ(RUR_PARAM_INPUT, source.m_type);
    EXPECT_TRUE(source.m_unnamed);
    const AEParameter& marker = *MarkersOf(*engine.m_executor).GetNonDefaultParameters()[0];
    EXPECT_EQ(marker.GetNullable(), source.m_nullable);
    EXPECT_EQ(marker.IsCaseSensitive(), source.m_caseSensitive);
}

// Only "Y" lifts the parser's limits; past them the statement is prepared.
TEST(RURExtPreparedStatementTest, AStatementOverALimitPreparesOnlyWithTheSwitchOn)
{
    // The lower-case y must behave like N, which shows that the switch is compared with regard to
    // case. The statement has 27 characters against a limit of 10, so it is over the limit in each
    // pass.
    for (const char* skip : { "N", "y", "Y" })
    {
        SCOPED_TRACE(skip);
        ExecutionEngine engine;
        engine.SetLimit(RUR_CONN_MAX_STATEMENT_LEN, 10);
        engine.SetDataEngineProperty(TestSqlDataEngine::DE_PROPERTY_IGNORE_LIMITS, skip);
        if (std::string("Y") != skip)
        {
            ExpectError<SESqlErrorException>([&] { engine.PrepareSql("SELECT b FROM t WHERE a > ?"); },
                                             { "42000", SQL_ENGINE_ERROR, "MaxStatementLenExceeded", { "10" } });
            EXPECT_EQ(nullptr, engine.m_executor);
            continue;
        }
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("SELECT b FROM t WHERE a > ?");
        EXPECT_EQ(1, executor->GetNumParams());
    }
}

// A marker that fills a procedure parameter is registered with that
// parameter's name and case rule.
TEST(RURExtPreparedStatementTest, ProcedureMarkersKeepTheParametersNamesAndCaseRules)
{
    ExecutionEngine engine;
    DeclareProcedureP(engine, { { "A1", RUR_PARAM_INPUT, SQL_INTEGER, false, false },
                                { "", RUR_PARAM_INPUT, SQL_VARCHAR, false, true } });
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("{CALL p(?, ?)}");
    RecordingParameterManager manager;
    executor->PopulateParameters(&manager);
    ASSERT_EQ(2u, manager.m_sources.size());
    EXPECT_FALSE(manager.m_sources[0]->m_unnamed);
    EXPECT_EQ("A1", manager.m_sources[0]->m_name.GetAsUTF8());
    EXPECT_FALSE(manager.m_sources[0]->m_caseSensitive);
    EXPECT_EQ(SQL_INTEGER, manager.m_sources[0]->m_metadata->GetSqlType());
    EXPECT_TRUE(manager.m_sources[1]->m_unnamed);
    EXPECT_TRUE(manager.m_sources[1]->m_caseSensitive);
    EXPECT_EQ(SQL_VARCHAR, manager.m_sources[1]->m_metadata->GetSqlType());
}

namespace
{
    // A type as the corpus of marker types writes it.
    std::string DescribedMarkerType(const SqlTypeMetadata& in_type)
    {
        // The text must match the corpus letter for letter: precision 10 and scale 2 give
        // DECIMAL(10,2), with no space. Any other type still yields its number and length, which
        // keeps a failure readable.
        const std::string length = "(" + std::to_string(in_type.GetLength()) + ")";
        switch (in_type.GetSqlType())
        {
            case SQL_INTEGER:
                return "INTEGER";
            case SQL_DECIMAL:
                return "DECIMAL(" + std::to_string(in_type.GetPrecision()) + "," + std::to_string(in_type.GetScale()) +
                       ")";
            case SQL_VARCHAR:
                return "VARCHAR" + length;
            case SQL_WCHAR:
                return "WCHAR" + length;
            default:
                return "SQL type " + std::to_string(in_type.GetSqlType()) + length;
        }
    }

    void CollectPreparedMarkers(const AENode& in_node, std::vector<const AEParameter*>& io_markers)
    {
        // Goes depth first in child order. A parameter ends its branch, and empty child slots are
        // passed over. A marker built several times is listed once for each place it is found.
        if (AE_NT_VX_PARAMETER == in_node.GetNodeType())
        {
            io_markers.push_back(in_node.GetAsValueExpr()->GetAsParameter());
            return;
        }
        for (vireo_uint32 i = 0; i < in_node.GetChildCount(); ++i)
        {
            if (nullptr != in_node.GetChild(i))
            {
                CollectPreparedMarkers(*in_node.GetChild(i), io_markers);
            }
        }
    }
}

// However often a conditional form builds a marker, every node of it in the
// prepared statement is typed as the marker is described, so that the value
// bound to it reads alike wherever it is used.
TEST(RURExtPreparedStatementTest, EveryNodeOfAMarkerIsTypedAsTheMarkerIsDescribed)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::ConditionalFormMarkers())
    {
        SCOPED_TRACE(entry.m_sql);
        ExecutionEngine engine;
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
        RecordingParameterManager manager;
        executor->PopulateParameters(&manager);
        EXPECT_EQ(manager.m_sources.size(), executor->GetNumParams());
        std::string described;
        for (const std::unique_ptr<FakeSource>& source : manager.m_sources)
        {
            described += (described.empty() ? "" : ", ") + DescribedMarkerType(*source->m_metadata);
        }
        EXPECT_EQ(entry.m_outcome, described);

        ASSERT_NE(nullptr, engine.m_executor->m_statement);
        std::vector<const AEParameter*> markers;
        CollectPreparedMarkers(*engine.m_executor->m_statement, markers);
        // Several nodes can carry one number. Nodes numbered 1, 1 and 2 leave the set { 1, 2 },
        // which is what gets compared with two described sources.
        std::set<vireo_uint16> numbers;
        for (const AEParameter* marker : markers)
        {
            const vireo_uint16 number = marker->GetIndex();
            SCOPED_TRACE("marker " + std::to_string(number));
            // The number is checked before it is used as an index, since 0 or a number past the
            // last source would read outside the vector.
            ASSERT_TRUE((1 <= number) && (number <= manager.m_sources.size()));
            numbers.insert(number);
            const FakeSource& source = *manager.m_sources[number - 1];
            ASSERT_EQ(number, source.m_number);
            EXPECT_EQ(DescribedMarkerType(*source.m_metadata), DescribedMarkerType(*marker->GetMetadata()));
            EXPECT_EQ(source.m_nullable, marker->GetNullable());
            EXPECT_EQ(source.m_caseSensitive, marker->IsCaseSensitive());
        }
        // Each number lies between 1 and the source count, so equal sizes mean that no described
        // marker is absent from the tree.
        EXPECT_EQ(manager.m_sources.size(), numbers.size());
    }
}

// The default chosen for source 1 is the marker numbered 1, not the first
// parameter of the statement, which the omitted argument holds.
TEST(RURExtPreparedStatementTest, ADefaultIsLookedUpByTheMarkersNumber)
{
    {
        SCOPED_TRACE("the marker's parameter has no default");
        ExecutionEngine engine;
        // The first argument is left out and takes its default, so marker 1 fills the second
        // parameter. Taking source 1 for the first entry of the parameter list would find a
        // default there and miss the error.
        DeclareProcedureP(engine, { WITH_DEFAULT, WITHOUT_DEFAULT });
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("{CALL p(, ?)}");
        ASSERT_EQ(2u, MarkersOf(*engine.m_executor).GetParameters().size());
        FakeSource source(1, SQL_INTEGER);
        source.m_default = true;
        ExpectError<SESqlErrorException>([&] { executor->PushParamData(1, &source); },
                                         { "HY000", SQL_ENGINE_ERROR, "DefaultSpecForNonDefaultParam", { "1" } });
    }
    {
        SCOPED_TRACE("the marker's parameter has one");
        ExecutionEngine engine;
        DeclareProcedureP(engine, { WITH_DEFAULT, WITH_DEFAULT });
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("{CALL p(, ?)}");
        AEParameter& marker = *MarkersOf(*engine.m_executor).GetNonDefaultParameters().at(0);
        ASSERT_EQ(1, marker.GetIndex());
        // Checked beforehand, so that the true seen after the push can only have come from the
        // push.
        ASSERT_FALSE(marker.UseDefaultValue());
        FakeSource source(1, SQL_INTEGER);
        source.m_default = true;
        executor->PushParamData(1, &source);
        EXPECT_TRUE(marker.UseDefaultValue());
        // Nothing was stored for the marker.
        executor->FinalizePushedParamData();
        ExecutionRun run(1);
        run.Execute(*executor);
        ASSERT_EQ(1u, engine.m_executor->m_factory->m_pushed.size());
        EXPECT_TRUE(engine.m_executor->m_factory->m_pushed[0].empty());
    }
}

// Asked for during execution, a default needs no data: the set runs with
// the data of the other parameter.
TEST(RURExtPreparedStatementTest, ADefaultChosenDuringExecutionNeedsNoData)
{
    ExecutionEngine engine;
    engine.SetDataEngineProperty(18, "Y");
    DeclareProcedureP(engine, { WITH_DEFAULT, { "", RUR_PARAM_INPUT, SQL_CHAR, false, true } });
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("{CALL p(?, ?)}");
    ExecutionRun run(1);
    FakeSource& first = run.AddInput(1, SQL_INTEGER);
    FakeSource& second = run.AddInput(2, SQL_CHAR);
    // A source marked this way has no data when Execute is called. Execute then comes back with
    // the set still waiting, and the calls below supply what it lacks.
    first.m_pushed = true;
    second.m_pushed = true;
    run.Execute(*executor);

    vireo_uint32 set = 0;
    vireo_uint16 parameter = 0;
    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    // Parameter 2 is requested before parameter 1, so a caller has to go by the number handed back
    // and must not count upwards itself.
    EXPECT_EQ(2, parameter);
    second.Push("y");
    executor->PushParamData(set, &second);
    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    EXPECT_EQ(1, parameter);
    first.m_default = true;
    executor->PushParamData(set, &first);
    EXPECT_FALSE(executor->GetNextPushedParamRequested(set, parameter));

    ScriptedResultFactory& factory = *engine.m_executor->m_factory;
    EXPECT_EQ(std::vector<vireo_uint32>{ 1 }, factory.m_setsRun);
    // Only the text for marker 2 is recorded. The default of marker 1 leaves no entry and shows as
    // a flag on its node instead.
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 2, "y" } }), factory.m_pushed.at(0));
    EXPECT_TRUE(MarkersOf(*engine.m_executor).GetNonDefaultParameters().at(0)->UseDefaultValue());
}

// A piece without bytes keeps the length it was handed with; among other
// pieces it adds nothing.
TEST(RURExtPreparedStatementTest, PiecesWithoutBytes)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
    // This piece is the marker's whole value. It has no bytes, yet its length of 5 still reaches
    // the statement.
    FakeSource alone(1, SQL_BINARY);
    alone.m_withoutBytes = true;
    alone.m_length = 5;
    executor->PushParamData(1, &alone);
    // Calls for the same marker join in call order: ab, then a piece with no bytes, then cd give
    // abcd. The length 7 of the middle piece is dropped.
    FakeSource joined(2, SQL_VARCHAR);
    joined.Push("ab");
    executor->PushParamData(1, &joined);
    joined.m_withoutBytes = true;
    joined.m_length = 7;
    executor->PushParamData(1, &joined);
    joined.Push("cd");
    executor->PushParamData(1, &joined);
    executor->FinalizePushedParamData();

    ExecutionRun run(1);
    run.Execute(*executor);
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "<none:5>" }, { 2, "abcd" } }),
              engine.m_executor->m_factory->m_pushed.at(0));
}

// Cancelled while it waits for pushed data, the execution is forgotten and
// the next one starts over.
TEST(RURExtPreparedStatementTest, ACancelDuringExecutionForgetsTheWaitingSet)
{
    ExecutionEngine engine;
    engine.SetDataEngineProperty(18, "Y");
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
    ExecutionRun run(1);
    run.AddInput(1, SQL_INTEGER).m_pushed = true;
    run.Execute(*executor);
    vireo_uint32 set = 0;
    vireo_uint16 parameter = 0;
    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    EXPECT_NO_THROW(executor->CancelExecute());
    EXPECT_EQ(1, engine.m_completes);

    // The new run follows the cancel directly. This test makes no ClearCancel call, unlike the
    // test below where a cancel comes before execution.
    ExecutionRun again(1);
    again.AddInput(1, SQL_INTEGER).m_pushed = true;
    again.Execute(*executor);
    ASSERT_TRUE(executor->GetNextPushedParamRequested(set, parameter));
    // The request starts again at set 1, marker 1. Neither run got its data, so no set may be
    // listed as run.
    EXPECT_EQ(1u, set);
    EXPECT_EQ(1, parameter);
    EXPECT_TRUE(engine.m_executor->m_factory->m_setsRun.empty());
}

// Runs once without and once with a handler factory. The context must hold the very objects the
// engine offered, hence the pointer comparisons. The pass-down information has to be there in both
// passes.
TEST(RURExtPreparedStatementTest, TheExecutorTakesTheEnginesPassDownObjects)
{
    for (const bool offered : { false, true })
    {
        SCOPED_TRACE(offered);
        ExecutionEngine engine;
        engine.m_offerHandlerFactory = offered;
        AutoPtr<IQueryExecutor> executor = engine.PrepareSql("SELECT b FROM t WHERE a > ?");
        RURExtExecutorContext& context = *engine.m_executor->GetContext();
        EXPECT_EQ(engine.m_offeredFactory, context.GetOperationHandlerFactory());
        ASSERT_NE(nullptr, engine.m_offeredInformation);
        EXPECT_EQ(engine.m_offeredInformation, context.GetPassdownInformation());
        EXPECT_EQ(&engine.GetContext(), context.GetDataEngineContext());
    }
}

TEST(RURExtPreparedStatementTest, OneStatementIsMaterializedAtATime)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("SELECT b FROM t WHERE a > ?");
    RURExtExecutorContext& context = *engine.m_executor->GetContext();
    AEStatement* statement = engine.m_executor->m_statement;
    // The context holds at most one current statement. Setting another over it is refused even if
    // it is the same one, so each user has to clear it with null before the next can be set.
    context.SetCurrentlyMaterializingStatement(statement);
    ExpectError<SEInvalidArgumentException>(
        [&] { context.SetCurrentlyMaterializingStatement(statement); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "RURExt/RURExtExecutorContext", "*" } });
    context.SetCurrentlyMaterializingStatement(nullptr);
    EXPECT_EQ(nullptr, context.GetCurrentlyMaterializingStatement());
    context.SetCurrentlyMaterializingStatement(statement);
    EXPECT_EQ(statement, context.GetCurrentlyMaterializingStatement());
}

// The results of an execution go to the caller once, with the outcome taken
// from the statuses.
TEST(RURExtPreparedStatementTest, ResultsAreHandedOverOnce)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
    // The outcome starts as success, so the other value seen after the call must have been written
    // by GetResults.
    IQueryExecutor::Result outcome = { IQueryExecutor::RESULT_SUCCESS };
    ExpectAssertion([&] { executor->GetResults(outcome); }, "m_isExecuted");

    ExecutionRun run(2);
    run.Execute(*executor);
    // The AutoPtr takes the results out of the executor. It keeps none, which is why the second
    // call fails its assertion.
    AutoPtr<IQueryExecutor::Results> results = executor->GetResults(outcome);
    EXPECT_EQ(IQueryExecutor::RESULT_FROM_PARAM_SET_STATUSES, outcome.m_outcome);
    ASSERT_FALSE(results.IsNull());
    vireo_uint64 count = 0;
    ASSERT_TRUE(results->GetResultsCount(count));
    EXPECT_EQ(1u, count);
    ExpectAssertion([&] { executor->GetResults(); }, "!m_results.IsNull()");
}

// A cancel before execution drops what was pushed; after ClearCancel the
// statement runs without it.
TEST(RURExtPreparedStatementTest, ACancelDropsThePushedData)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> executor = engine.PrepareSql("INSERT INTO d VALUES (?, ?)");
    FakeSource source(2, SQL_VARCHAR);
    source.Push("ab");
    executor->PushParamData(1, &source);
    executor->CancelExecute();
    // Between the cancel and ClearCancel the executor refuses both pushing and finalizing. The
    // source is the same as before, so the refusal is due to the cancel alone.
    ExpectError<SESqlEngineException>([&] { executor->PushParamData(1, &source); },
                                      { "HY008", SQL_ENGINE_ERROR, "OperationCanceled", {} });
    ExpectError<SESqlEngineException>([&] { executor->FinalizePushedParamData(); },
                                      { "HY008", SQL_ENGINE_ERROR, "OperationCanceled", {} });
    executor->ClearCancel();
    ExecutionRun run(1);
    run.Execute(*executor);
    // The set ran with an empty map, so the text ab was thrown away and not merely held back until
    // ClearCancel.
    ASSERT_EQ(1u, engine.m_executor->m_factory->m_pushed.size());
    EXPECT_TRUE(engine.m_executor->m_factory->m_pushed[0].empty());
}

// Statements prepared on one engine live side by side: each executor
// describes and runs the markers of its own tree, whichever statement the
// engine prepared last, and outlives the others.
TEST(RURExtPreparedStatementTest, StatementsOfOneEngineKeepTheirOwnMarkers)
{
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> text = engine.PrepareSql("SELECT a FROM t WHERE b = ?");
    // The reference is taken at once, because the next PrepareSql points m_executor at another
    // executor.
    TestQueryExecutor& textExecutor = *engine.m_executor;
    AutoPtr<IQueryExecutor> range = engine.PrepareSql("SELECT b FROM t WHERE a > ? AND a < ?");
    TestQueryExecutor& rangeExecutor = *engine.m_executor;
    // The engine's context must be empty again after a prepare, since each executor now holds its
    // own markers.
    EXPECT_TRUE(engine.GetContext().GetParameters().empty());

    // Checked after both statements were prepared. The first marker is compared with b and the
    // other two with a, so swapped markers would differ in type and in number.
    ExpectOwnMarkers(textExecutor, { SQL_VARCHAR });
    ExpectOwnMarkers(rangeExecutor, { SQL_INTEGER, SQL_INTEGER });
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "x" } }), ExecuteWithValues(textExecutor, { "x" }));
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "1" }, { 2, "3" } }),
              ExecuteWithValues(rangeExecutor, { "1", "3" }));

    // This destroys the second executor, so rangeExecutor dangles from here on and must not be
    // used.
    range.Reset(nullptr);
    ExpectOwnMarkers(textExecutor, { SQL_VARCHAR });
    EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "y" } }), ExecuteWithValues(textExecutor, { "y" }));
}

// A statement that fails after registering markers leaves none behind:
// the next statement's marker 1 is its own node, and a statement prepared
// before keeps its own.
TEST(RURExtPreparedStatementTest, AFailedPrepareLeavesNoMarkersBehind)
{
    // Each statement gets a marker registered before it fails. The first two fail by their own
    // SQL; the third is valid and needs the engine's switch to fail in the executor's preparation.
    const struct
    {
        const char* m_name;
        const char* m_sql;
        bool m_failPreparation;
    } failing[] = {
        { "an unknown column after a marker", "SELECT b FROM t WHERE a > ? AND nosuch = ?", false },
        { "set operands that do not match, after a marker", "SELECT b FROM t WHERE a > ? UNION SELECT a FROM u",
          false },
        { "the executor's preparation fails", "SELECT b FROM t WHERE a > ? AND a < ?", true },
    };
    ExecutionEngine engine;
    AutoPtr<IQueryExecutor> kept = engine.PrepareSql("SELECT a FROM t WHERE b = ?");
    TestQueryExecutor& keptExecutor = *engine.m_executor;
    for (const auto& row : failing)
    {
        SCOPED_TRACE(row.m_name);
        engine.m_failPreparation = row.m_failPreparation;
        EXPECT_THROW(engine.PrepareSql(row.m_sql), ErrorException);
        EXPECT_TRUE(engine.GetContext().GetParameters().empty());
        EXPECT_TRUE(engine.GetContext().GetNonDefaultParameters().empty());

        engine.m_failPreparation = false;
        AutoPtr<IQueryExecutor> good = engine.PrepareSql("SELECT b FROM t WHERE a > ?");
        // A marker left over from the failed statement would appear here as a second slot or as a
        // node outside this tree.
        ExpectOwnMarkers(*engine.m_executor, { SQL_INTEGER });
        EXPECT_EQ((std::map<vireo_uint16, std::string>{ { 1, "2" } }), ExecuteWithValues(*engine.m_executor, { "2" }));
    }
    ExpectOwnMarkers(keptExecutor, { SQL_VARCHAR });
}
