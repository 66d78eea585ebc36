#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEOptimizer/AEPassdownStoreFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AttributeData.h"
#include "Support/InvalidOperationException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AttributeData;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // A harness engine with the tables with rows and the store's handlers,
    // its data-engine properties set before anything reads them.
    std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> DriverEngine()
    {
        std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> engine(new EngineTestHelpers::PassdownStoreEngine());
        engine->UseHandlerFactory(true);
        EngineTestHelpers::TakeEveryKindOn(engine->HandlerSwitches());
        return engine;
    }

    // The relations of a statement whose results may be cached.
    int CachedRelations(AEStatement& in_statement)
    {
        int cached = 0;
        for (AETreeWalker walker(&in_statement); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            cached += (node->IsRelationalExpr() && node->GetAsRelationalExpr()->CanUseCache()) ? 1 : 0;
        }
        return cached;
    }
}

TEST(AEVireoOptimizerTest, APassdownInformationIsRequired)
{
    std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> engine = DriverEngine();
    RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                 SharedPtr<RURExtDataEngineContext>(&engine->GetContext()), nullptr);
    executor.GetContext()->SetPassdownInformation(nullptr);
    EngineTestHelpers::ExpectAssertion([&] { AEVireoOptimizer(*executor.GetContext(), 1); }, "in_toCheckAndDeref");
}

// Key 2 read as exactly "Y" lets every relation decide whether it caches:
// the cross join that stays caches its right operand.
TEST(AEVireoOptimizerTest, TheCachingWalkRunsForExactlyY)
{
    for (const char* caching : { "Y", "y" })
    {
        SCOPED_TRACE(caching);
        std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> engine = DriverEngine();
        engine->UseHandlerFactory(false);
        engine->SetDataEngineProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, caching);
        TestStatementBuild built = EngineTestHelpers::BuiltAndOptimized(*engine, "SELECT t.a FROM t, u");
        EXPECT_EQ(("Y" == std::string(caching)) ? 1 : 0, CachedRelations(*built.GetStatement()));
    }
}

// A property of another type than the one read ends the run at that read:
// the flag word before every pass, the caching switch after pass-down.
TEST(AEVireoOptimizerTest, AWronglyTypedPropertyEndsTheRunWhereItIsRead)
{
    struct WrongTypeCase
    {
        RURExtDataEnginePropertyKey m_key;
        const char* m_after;
    };
    const WrongTypeCase cases[] = {
        { RUREXT_DATAENGINE_TREE_LOG_FLAGS, "Query(Project(Select[NOT t.a = 1](t), t.a))" },
        { RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, "Query(projection)" },
    };
    for (const WrongTypeCase& c : cases)
    {
        SCOPED_TRACE(c.m_key);
        std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> engine = DriverEngine();
        engine->SetProperty(c.m_key, (RUREXT_DATAENGINE_TREE_LOG_FLAGS == c.m_key)
                                         ? AttributeData::MakeNewWStringAttributeData(Vireo::Support::vireo_wstring(L"8"))
                                         : AttributeData::MakeNewUInt32AttributeData(1));
        TestStatementBuild built = TestStatementBuild::Run(*engine, "SELECT a FROM t WHERE NOT (a = 1)");
        built.Rethrow();
        EXPECT_THROW(EngineTestHelpers::OptimizeOnEngine(*engine, built.GetStatement()), Vireo::Support::InvalidOperationException);
        EXPECT_EQ(c.m_after, EngineTestHelpers::AERewriteFixture::Shape(built.GetStatement()));
    }
}

// The factory is told the parameter-set count the optimizer is made with.
TEST(AEVireoOptimizerTest, TheFactoryLearnsTheParameterSetCount)
{
    std::unique_ptr<EngineTestHelpers::PassdownStoreEngine> engine = DriverEngine();
    RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                 SharedPtr<RURExtDataEngineContext>(&engine->GetContext()), nullptr);
    AEVireoOptimizer(*executor.GetContext(), 3);
    EXPECT_EQ(std::vector<vireo_uint32>{ 3 }, engine->HandlerSwitches().m_parameterSetCounts);
}
