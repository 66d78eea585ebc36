#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/MemScopeTreeNode.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializerProbes.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;

namespace
{
    const vireo_uint64 CONTEXT_TEST_MIB = 1024 * 1024;

    // One statement's scope tree over the harness engine's executor
    // context, with the process-wide memory manager recording.
    class ETMaterializerContextTest : public ::testing::Test
    {
    protected:
        ETMaterializerContextTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr),
            m_context(*m_executor.GetContext())
        {
            for (vireo_uint64 i = 0; i < 4; ++i)
            {
                m_probes[i].SetRequiredMemory((i + 1) * CONTEXT_TEST_MIB);
            }
        }

        TestMemoryManagerScope m_memory;
        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
        ETMaterializerContext m_context;
        // Root, first sub-query, second sub-query, inside the second.
        TestProbeMemoryConsumer m_probes[4];
    };
}

// Consumers land in the scope open when they register; a closed scope's
// manager counts its own consumers and those below, and stays usable while
// the parent and then the statement's memory manager own it. The statement
// reserves what the whole tree requires.
TEST_F(ETMaterializerContextTest, ScopesNestAndTheirManagersOutliveTheirScopes)
{
    m_context.AddMemConsumer(&m_probes[0]);
    m_context.AddSubScope();
    m_context.AddMemConsumer(&m_probes[1]);
    MemScopeManager* first = m_context.GetScopeManager();
    m_context.AddSubScope();
    m_context.AddMemConsumer(&m_probes[2]);
    m_context.AddSubScope();
    m_context.AddMemConsumer(&m_probes[3]);
    MemScopeManager* inner = m_context.GetScopeManager();
    MemScopeManager* second = m_context.GetScopeManager();
    ASSERT_EQ(1u, m_context.GetOpenScopeCount());
    EXPECT_EQ(std::vector<IMemoryConsumer*>{ &m_probes[0] }, m_context.GetRootScope().GetMemConsumers());
    // Closing a scope registered its consumers; the root is still open.
    EXPECT_EQ(nullptr, m_probes[0].GetAgent());
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_NE(nullptr, m_probes[i].GetAgent()) << i;
    }

    AutoPtr<ETMemoryManager> manager = m_context.BuildETreeMemManager();
    EXPECT_EQ(0u, m_context.GetOpenScopeCount());
    EXPECT_NE(nullptr, m_probes[0].GetAgent());
    EXPECT_EQ(2 * CONTEXT_TEST_MIB, first->GetRequiredMemory());
    EXPECT_EQ(7 * CONTEXT_TEST_MIB, second->GetRequiredMemory());
    EXPECT_EQ(4 * CONTEXT_TEST_MIB, inner->GetRequiredMemory());
    EXPECT_EQ(2u, second->GetNumConsumer());

    manager->Allocate();
    ASSERT_FALSE(m_memory.Get().GetReserveBlocksCalls().empty());
    EXPECT_EQ(10 * CONTEXT_TEST_MIB, m_memory.Get().GetReserveBlocksCalls()[0].m_blockSize);
    EXPECT_LE(CONTEXT_TEST_MIB, m_probes[0].GetAssigned());
    // A sub-query's scope deals its budget when it opens.
    EXPECT_EQ(0u, m_probes[1].GetAssigned());
    first->Allocate();
    EXPECT_LE(2 * CONTEXT_TEST_MIB, m_probes[1].GetAssigned());
    manager->Free();

    // The statement's manager takes every scope manager with it.
    manager.Reset(nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(nullptr, m_probes[i].GetAgent()) << i;
    }
}

// Nothing may register, open or close once the statement's manager is built,
// nor may it be built with a sub-scope open or twice.
TEST_F(ETMaterializerContextTest, TheStackMustHoldTheScopeAsked)
{
    m_context.AddSubScope();
    ExpectAssertion([&] { m_context.BuildETreeMemManager(); }, "1 == m_scopeStack.size()");
    m_context.GetScopeManager();
    AutoPtr<ETMemoryManager> manager = m_context.BuildETreeMemManager();
    ExpectAssertion([&] { m_context.BuildETreeMemManager(); }, "1 == m_scopeStack.size()");
    ExpectAssertion([&] { m_context.AddMemConsumer(&m_probes[0]); }, "!m_scopeStack.empty()");
    ExpectAssertion([&] { m_context.AddSubScope(); }, "!m_scopeStack.empty()");
    ExpectAssertion([&] { m_context.GetScopeManager(); }, "!m_scopeStack.empty()");
    EXPECT_EQ(0, m_probes[0].GetRegistrations());
}

// A scope builds its manager once, and only over closed children.
TEST_F(ETMaterializerContextTest, AScopeBuildsItsManagerOnceOverClosedChildren)
{
    MemScopeTreeNode root;
    root.AddMemConsumer(&m_probes[0]);
    MemScopeTreeNode* child = root.AddChild();
    ExpectAssertion([&] { root.BuildScopeManager(); }, "childManager");
    EXPECT_EQ(nullptr, root.GetScopeManager());

    child->AddMemConsumer(&m_probes[1]);
    child->BuildScopeManager();
    MemScopeManager* childManager = child->GetScopeManager();
    ASSERT_NE(nullptr, childManager);
    root.BuildScopeManager();
    MemScopeManager* rootManager = root.GetScopeManager();
    ASSERT_NE(nullptr, rootManager);
    EXPECT_EQ(nullptr, child->GetScopeManager());
    EXPECT_EQ(3 * CONTEXT_TEST_MIB, rootManager->GetRequiredMemory());
    EXPECT_EQ(2 * CONTEXT_TEST_MIB, childManager->GetRequiredMemory());
    root.BuildScopeManager();
    EXPECT_EQ(rootManager, root.GetScopeManager());
    EXPECT_EQ(1, m_probes[0].GetRegistrations());
    ExpectAssertion([&] { root.AddMemConsumer(nullptr); }, "in_consumer");
}

// The closed scopes of a build that failed never call their consumers back,
// whether the context forgets the build when told or dies while the failure
// unwinds; a context that simply ends takes the registration back.
TEST_F(ETMaterializerContextTest, AFailedBuildsScopesLeaveTheirConsumersAlone)
{
    const struct
    {
        const char* m_name;
        bool m_told;
        bool m_unwinding;
        bool m_takenBack;
    } cases[] = {
        { "ended", false, false, true },
        { "told", true, false, false },
        { "unwinding", false, true, false },
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.m_name);
        TestProbeMemoryConsumer probe;
        try
        {
            ETMaterializerContext context(*m_executor.GetContext());
            context.AddSubScope();
            context.AddMemConsumer(&probe);
            context.GetScopeManager();
            ASSERT_NE(nullptr, probe.GetAgent());
            if (one.m_told)
            {
                context.ForgetFailedBuild();
            }
            if (one.m_unwinding)
            {
                throw std::runtime_error("the build fails");
            }
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(one.m_takenBack, nullptr == probe.GetAgent());
    }
}
