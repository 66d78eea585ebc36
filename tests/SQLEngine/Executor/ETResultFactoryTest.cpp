#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETCompoundResultFactory.h"
#include "SQLEngine/Executor/ETResultSetFactory.h"
#include "SQLEngine/Executor/ETRowCountResultFactory.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"
#include "support/TestSqlDataEngine/TestPlaceholderStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using Vireo::RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS;
using Vireo::RUR::RUR_CONN_PARAM_ARRAY_SELECTS;

namespace
{
    const char* const FACTORY_SITE = "Executor/ETResultFactory";

    // The corpus's tables and store (TestStatementCorpus.h), and an executor
    // context for the factories.
    class ETResultFactoryTest : public ::testing::Test
    {
    protected:
        ETResultFactoryTest()
        {
            m_engine.AddTable(MakeCorpusTableT());
            m_engine.AddTable(MakeDataSourceTable("U", { TypedColumn("x", SQL_INTEGER), TypedColumn("a", SQL_INTEGER),
                                                         TypedColumn("c", SQL_INTEGER),
                                                         TypedColumn("d", SQL_INTEGER) }));
            m_engine.AddTable(MakeDataSourceTable("V", { TypedColumn("v", SQL_INTEGER) }));
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 0);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1 | 0x1000);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DDL_INDEX, 0x1 | 0x2);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, 0x1);
        }

        RURExtExecutorContext& Context()
        {
            if (nullptr == m_executor)
            {
                m_executor.reset(new RURExtQueryExecutor(
                    AutoPtr<AEStatements>(new AEStatements()),
                    SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr));
            }
            return *m_executor->GetContext();
        }

        AutoPtr<ETResultFactory> Create(AEStatement& in_statement)
        {
            return ETResultFactory::Create(&in_statement, &Context());
        }

        TestSqlDataEngine m_engine;
        std::unique_ptr<RURExtQueryExecutor> m_executor;
    };

    bool IsCountingKind(const std::string& in_kind)
    {
        return (std::string::npos == in_kind.find("AEModifiedRows")) && ("AEProcedureCall" != in_kind);
    }
}

// Every statement the builders make from SQL text gets the factory of its
// kind: a query reads rows, every DML and table or index DDL statement counts
// them.
TEST_F(ETResultFactoryTest, EachBuiltStatementGetsTheFactoryOfItsKind)
{
    size_t queries = 0;
    size_t counting = 0;
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::StatementKinds())
    {
        const std::string kind = entry.m_outcome;
        // Procedure calls and modified rows have factories of their own,
        // which come with their own statements.
        if (!IsCountingKind(kind) || (std::string::npos != std::string(entry.m_sql).find("NATIVE")))
        {
            continue;
        }
        SCOPED_TRACE(entry.m_sql);
        TestStatementBuild built = TestStatementBuild::Run(m_engine, entry.m_sql);
        ASSERT_NO_THROW(built.Rethrow());
        AutoPtr<ETResultFactory> factory = Create(*built.GetStatement());
        ASSERT_FALSE(factory.IsNull());
        if ("AEQuery" == kind)
        {
            EXPECT_NE(nullptr, dynamic_cast<ETResultSetFactory*>(factory.Get()));
            ++queries;
        }
        else
        {
            EXPECT_NE(nullptr, dynamic_cast<ETRowCountResultFactory*>(factory.Get())) << kind;
            // Nothing is known of a count before execution.
            EXPECT_TRUE(factory->GetMetadataForPrepare().IsNull());
            ++counting;
        }
        EXPECT_EQ(nullptr, factory->GetAsCompoundFactory());
    }
    // INSERT (two), INSERT DEFAULT VALUES, UPDATE, DELETE, UPSERT, MERGE
    // (two), the two CREATE TABLEs, CREATE INDEX, DROP INDEX, DROP TABLE.
    EXPECT_EQ(13u, counting);
    EXPECT_LE(10u, queries);
}

TEST_F(ETResultFactoryTest, QueryFactoryDescribesTheQuerysColumns)
{
    TestStatementBuild built = TestStatementBuild::Run(m_engine, "SELECT b, a FROM T");
    ASSERT_NO_THROW(built.Rethrow());
    AutoPtr<ETResultFactory> factory = Create(*built.GetStatement());
    AutoPtr<Vireo::RUR::IColumns> columns = factory->GetMetadataForPrepare();
    ASSERT_FALSE(columns.IsNull());
    ASSERT_EQ(2, columns->GetColumnCount());
    vireo_wstring name;
    columns->GetColumn(0)->GetName(name);
    EXPECT_EQ("b", name.GetAsUTF8());
    ExpectInvalidOperationAt([&] { factory->GetETreeLog(); }, "GetETreeLog", "Executor/ETResultSetFactory");
}

// The kinds execution cannot run are refused by their visit, so preparing
// them fails.
TEST_F(ETResultFactoryTest, RefusedKindsNameTheirVisit)
{
    const struct
    {
        std::shared_ptr<AEStatement> m_statement;
        const char* m_visit;
    } refused[] = {
        { std::make_shared<TestPlaceholder<AEAlterTable>>(), "VisitAlterTable" }, { std::make_shared<TestPlaceholder<AECreateView>>(), "VisitCreateView" },
        { std::make_shared<TestPlaceholder<AEDropView>>(), "VisitDropView" },     { std::make_shared<TestPlaceholder<AEGrant>>(), "VisitGrant" },
        { std::make_shared<TestPlaceholder<AERevoke>>(), "VisitRevoke" },         { std::make_shared<TestPlaceholder<AESetCatalog>>(), "VisitSetCatalog" },
        { std::make_shared<TestPlaceholder<AESetSchema>>(), "VisitSetSchema" },
    };
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.m_visit);
        ExpectInvalidOperationAt([&] { Create(*row.m_statement); }, row.m_visit, FACTORY_SITE);
    }
}

// The aggregation flags, the DML materializer's coalescing and the query
// result all follow one rule: the property is 2, and never under data-access
// kind 1. Properties are read once per context: one engine per row.
TEST(ETResultFactoryFlagsTest, AggregationFollowsThePropertiesAndTheDataAccessKind)
{
    const struct
    {
        vireo_int32 m_kind;
        vireo_uint32 m_rowCounts;
        vireo_uint32 m_selects;
        bool m_aggregateRowCounts;
        bool m_aggregateResultSets;
    } rows[] = {
        { 0, 2, 2, true, true }, { 0, 1, 1, false, false }, { 0, 2, 1, true, false },
        { 0, 1, 2, false, true }, { 1, 2, 2, false, false }, { 1, 1, 1, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("kind " + std::to_string(row.m_kind) + ", properties " + std::to_string(row.m_rowCounts) + ", " +
                     std::to_string(row.m_selects));
        TestExecutionDoubles::ExecutionEngine engine;
        engine.SetDataAccessKind(row.m_kind);
        engine.SetConnectionUInt32(RUR_CONN_PARAM_ARRAY_ROW_COUNTS, row.m_rowCounts);
        engine.SetConnectionUInt32(RUR_CONN_PARAM_ARRAY_SELECTS, row.m_selects);
        RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                     SharedPtr<RURExtDataEngineContext>(&engine.GetContext()), nullptr);
        for (const char* sql : { "SELECT a FROM t", "DELETE FROM d" })
        {
            SCOPED_TRACE(sql);
            TestStatementBuild built = TestStatementBuild::Run(engine, sql);
            ASSERT_NO_THROW(built.Rethrow());
            AutoPtr<ETResultFactory> factory = ETResultFactory::Create(built.GetStatement(), executor.GetContext());
            EXPECT_EQ(row.m_aggregateRowCounts, factory->AggregatesRowCounts());
            EXPECT_EQ(row.m_aggregateResultSets, factory->AggregatesResultSets());
        }
        TestETMaterializer materializer(executor.GetContext());
        EXPECT_EQ(row.m_aggregateResultSets, ETDmlMaterializer(materializer).ShouldCoalesceResultsets());
    }
    TestExecutionDoubles::ExecutionEngine engine;
    ExpectAssertion(
        [&] { ETResultFactory::ShouldAggregate(engine.GetContext(), Vireo::RUR::RUR_CONN_STOP_ON_ERROR); },
        "Invalid enum value 177");
}

TEST(ETMetadataOnlyResultSetTest, DescribesItsColumnsAndHasNoRows)
{
    TestExecutionDoubles::ExecutionEngine engine;
    TestStatementBuild built = TestStatementBuild::Run(engine, "SELECT a, b FROM t");
    ASSERT_NO_THROW(built.Rethrow());
    AutoPtr<Vireo::RUR::RURResultSetColumns> columns = built.GetStatement()->GetAsQuery()->CreateResultSetColumns();
    Vireo::RUR::IColumns* described = columns.Get();
    AutoPtr<Vireo::RUR::IResult> result = ETResultFactory::CreateMetadataOnlyResultSet(
        AutoPtr<Vireo::RUR::IColumns>(columns.Relinquish()), Vireo::RUR::ExecutedSQLInfo::SELECT_CURSOR);
    EXPECT_EQ(Vireo::RUR::RESULT_SET, result->GetResultType());
    EXPECT_EQ(described, result->GetSelectColumns());
    EXPECT_FALSE(result->HasRowCount());
    vireo_uint64 count = 7;
    EXPECT_FALSE(result->GetRowCount(count));
    EXPECT_EQ(7u, count);
    EXPECT_TRUE(result->GetDataNeeded(0));
    result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_FALSE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    EXPECT_EQ(85, result->GetExecutedSQLInfo().m_dynamicFunctionCode);
    AutoPtr<SqlData> cell;
    ExpectInvalidOperationAt([&] { result->RetrieveData(0, cell.Get(), 0, -1); }, "RetrieveData", FACTORY_SITE);
    ExpectInvalidOperationAt([&] { result->BulkFetch(1, {}); }, "BulkFetch", FACTORY_SITE);
    ExpectInvalidArgumentAt(
        [] {
            ETResultFactory::CreateMetadataOnlyResultSet(AutoPtr<Vireo::RUR::IColumns>(),
                                                         Vireo::RUR::ExecutedSQLInfo::SELECT_CURSOR);
        },
        FACTORY_SITE);
}

// One live execution per factory; 0 sets and a missing execution are the
// callers' faults. Both factory families share the rule.
TEST_F(ETResultFactoryTest, OneExecutionLivesAtATime)
{
    const std::pair<const char*, const char*> cases[] = {
        { "SELECT a FROM T", "Executor/ETResultSetFactory" },
        { "DELETE FROM T", "Executor/ETETreeReusingResultFactory" },
    };
    for (const auto& [sql, site] : cases)
    {
        SCOPED_TRACE(sql);
        TestStatementBuild built = TestStatementBuild::Run(m_engine, sql);
        ASSERT_NO_THROW(built.Rethrow());
        AutoPtr<ETResultFactory> factory = Create(*built.GetStatement());
        // An execution context over no sets, which runs nothing itself.
        TestExecutionDoubles::FakeSets inputs(0);
        TestExecutionDoubles::FakeSets outputs(0);
        TestExecutionDoubles::FakeStatuses statuses(0);
        TestExecutionDoubles::ExecutionWarningListener listener;
        RURExtExecutionContext context(Context(), inputs, outputs, std::nullopt, statuses, *factory, listener);

        ExpectInvalidArgumentAt([&] { factory->Execute(0, false, context); }, site);
        ExpectInvalidOperationAt([&] { factory->GetETreeLog(); }, "GetETreeLog", site);
        AutoPtr<ETResultFactory::Execution> first = factory->Execute(2, false, context);
        ASSERT_FALSE(first.IsNull());
        EXPECT_EQ(2u, first->GetNumParamSets());
        ExpectInvalidOperationAt([&] { factory->Execute(1, false, context); }, "Execution", FACTORY_SITE);
        first.Reset(nullptr);
        EXPECT_FALSE(factory->Execute(1, false, context).IsNull());
    }
    TestStatementBuild built = TestStatementBuild::Run(m_engine, "SELECT a FROM T");
    AutoPtr<ETResultFactory> factory = Create(*built.GetStatement());
    TestExecutionDoubles::FakeStatuses statuses(0);
    ExpectInvalidOperationAt([&] { factory->GetResults(AutoPtr<ETResultFactory::Execution>(), statuses); },
                             "GetResults", "Executor/ETResultSetFactory");
}

// A compound factory runs its sub-factories' executions together and hands
// their results over in sub-factory order; sets cannot run through it.
TEST_F(ETResultFactoryTest, CompoundFactoryJoinsItsSubFactoriesInOrder)
{
    TestStatementBuild built = TestStatementBuild::Run(m_engine, "DELETE FROM T");
    ASSERT_NO_THROW(built.Rethrow());
    // Scripted factories report as their count the number of sets they ran.
    const auto subFactories = [&](size_t in_count) {
        std::unique_ptr<AutoVector<ETResultFactory>> factories(new AutoVector<ETResultFactory>());
        for (size_t i = 0; i < in_count; ++i)
        {
            auto* factory = new TestExecutionDoubles::ScriptedResultFactory(Context(), built.GetStatement());
            factory->m_setsRun.assign(i + 1, 1);
            factories->push_back(factory);
        }
        return factories;
    };
    TestExecutionDoubles::FakeSets inputs(0);
    TestExecutionDoubles::FakeSets outputs(0);
    TestExecutionDoubles::FakeStatuses statuses(0);
    TestExecutionDoubles::ExecutionWarningListener listener;

    std::unique_ptr<AutoVector<ETResultFactory>> two = subFactories(2);
    ETCompoundResultFactory compound(*two);
    EXPECT_TRUE(two->empty());
    EXPECT_EQ(&compound, compound.GetAsCompoundFactory());
    EXPECT_EQ("scriptedscripted", compound.GetETreeLog().GetAsUTF8());
    RURExtExecutionContext context(Context(), inputs, outputs, std::nullopt, statuses, compound, listener);
    AutoPtr<ETResultFactory::Execution> execution = compound.Execute(1, false, context);
    ExpectAssertion([&] { execution->ExecuteCurrentParameterSet(1, {}, {}, nullptr); }, "Not currently supported.");
    AutoPtr<Vireo::RUR::IResults> results = compound.GetResults(std::move(execution), statuses);
    std::vector<vireo_uint64> counts;
    results->Reset();
    for (Vireo::RUR::IResult* result = results->GetCurrentResult(); nullptr != result;
         result = results->Next() ? results->GetCurrentResult() : nullptr)
    {
        vireo_uint64 count = 0;
        EXPECT_TRUE(result->GetRowCount(count));
        counts.push_back(count);
    }
    EXPECT_EQ((std::vector<vireo_uint64>{ 1, 2 }), counts);

    std::unique_ptr<AutoVector<ETResultFactory>> one = subFactories(1);
    ETCompoundResultFactory single(*one);
    ExpectInvalidArgumentAt([&] { single.Execute(1, false, context); }, "Executor/ETCompoundResultFactory");
}
