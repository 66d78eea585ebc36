#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURStatement.h"
#include "RUR/StatementMemoryContext.h"
#include "Support/AutoPtr.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    class ContextStatement : public RURStatement
    {
    public:
        explicit ContextStatement(IConnection* in_connection) : RURStatement(in_connection, true)
        {
        }

        AutoPtr<IDataEngine> CreateDataEngine() override
        {
            return AutoPtr<IDataEngine>();
        }

        AutoPtr<IBatchResult> ExecuteBatch(const std::vector<vireo_wstring>&) override
        {
            return AutoPtr<IBatchResult>();
        }
    };

    class StatementMemoryContextTest : public ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            // The destructor drops the query's records in this manager.
            MemoryManager::SetInstance(new MemoryManager(1 << 20, 90));
            m_statement.reset(new ContextStatement(m_connection.get()));
        }

        void TearDown() override
        {
            m_statement.reset();
            MemoryManager::SetInstance(nullptr);
            ConnectionTest::TearDown();
        }

        void SetTimeOut(vireo_unsigned_native in_seconds)
        {
            m_statement->SetProperty(RUR_STMT_QUERY_TIMEOUT,
                                     AttributeData::MakeNewUIntNativeAttributeData(in_seconds));
        }

        std::unique_ptr<ContextStatement> m_statement;
    };
}

TEST_F(StatementMemoryContextTest, OneContextPerStatementUntilTheLastHolderLetsGo)
{
    SharedPtr<StatementMemoryContext> first = StatementMemoryContext::Create(m_statement.get());
    SharedPtr<StatementMemoryContext> second = StatementMemoryContext::Create(m_statement.get());
    ASSERT_NE(nullptr, first.Get());
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first->GetQuerySpecificID(), second->GetQuerySpecificID());
    EXPECT_EQ(static_cast<const void*>(first.Get()), first->GetQuerySpecificID());

    // Another statement has a context of its own.
    ContextStatement other(m_connection.get());
    SharedPtr<StatementMemoryContext> otherContext = StatementMemoryContext::Create(&other);
    EXPECT_NE(first.Get(), otherContext.Get());

    const std::atomic<bool>& canceled = first->IsCanceled();
    EXPECT_FALSE(canceled);
    second->SetCancelFlag(true);
    EXPECT_TRUE(canceled);

    // One holder less keeps the context (and its flag) for the statement.
    second = SharedPtr<StatementMemoryContext>();
    SharedPtr<StatementMemoryContext> again = StatementMemoryContext::Create(m_statement.get());
    EXPECT_EQ(first.Get(), again.Get());
    EXPECT_TRUE(again->IsCanceled());

    // After the last, the statement starts over with a clear flag.
    first = SharedPtr<StatementMemoryContext>();
    again = SharedPtr<StatementMemoryContext>();
    SharedPtr<StatementMemoryContext> fresh = StatementMemoryContext::Create(m_statement.get());
    EXPECT_FALSE(fresh->IsCanceled());
}

TEST_F(StatementMemoryContextTest, ANullStatementIsRefused)
{
    try
    {
        StatementMemoryContext::Create(nullptr);
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("in_statement")) << e.what();
    }
}

TEST_F(StatementMemoryContextTest, TimeOutIsTheStatementsInMillisecondsSaturated)
{
    const struct
    {
        vireo_unsigned_native m_seconds;
        vireo_uint32 m_milliseconds;
    } cases[] = { { 0, 0 },
                  { 30, 30000 },
                  { 4294967, 4294967000u },
                  // Wrapping would give 704.
                  { 4294968, 4294967295u },
                  { 4294967295u, 4294967295u } };
    SharedPtr<StatementMemoryContext> context = StatementMemoryContext::Create(m_statement.get());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_seconds);
        SetTimeOut(c.m_seconds);
        EXPECT_EQ(c.m_milliseconds, context->GetQueryTimeOut());
    }
}

TEST_F(StatementMemoryContextTest, ConcurrentCreateAndReleaseKeepOneContextPerStatement)
{
    // Releases that reach 0 race with Create reviving the same context.
    std::vector<std::unique_ptr<ContextStatement>> statements;
    for (int i = 0; i < 3; ++i)
    {
        statements.emplace_back(new ContextStatement(m_connection.get()));
    }
    std::atomic<int> mismatches(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
    {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2000; ++round)
            {
                IStatement* statement = statements[(t + round) % statements.size()].get();
                SharedPtr<StatementMemoryContext> a = StatementMemoryContext::Create(statement);
                SharedPtr<StatementMemoryContext> b = StatementMemoryContext::Create(statement);
                if (a.Get() != b.Get())
                {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0, mismatches.load());
    // Every context is gone: a new one starts clear.
    for (const auto& statement : statements)
    {
        EXPECT_FALSE(StatementMemoryContext::Create(statement.get())->IsCanceled());
    }
}
