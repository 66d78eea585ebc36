#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryTestHelpers.h"
#include "RUR/OperationCanceledException.h"
#include "RUR/RURException.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestMemoryConsumer.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;

namespace
{
    const vireo_uint64 MIB = 1048576;
    const vireo_uint64 UNLIMITED = ~vireo_uint64(0);

    // Consumers of one test, numbered in creation order, sharing a journal.
    class Consumers
    {
    public:
        TestMemoryConsumer& Add(vireo_uint64 in_required, vireo_uint64 in_capacity = UNLIMITED)
        {
            const int id = static_cast<int>(m_consumers.size());
            m_consumers.emplace_back(new TestMemoryConsumer(m_journal, id, in_required, in_capacity));
            return *m_consumers.back();
        }

        TestMemoryConsumer& operator[](size_t in_index)
        {
            return *m_consumers[in_index];
        }

        std::vector<IMemoryConsumer*> All() const
        {
            std::vector<IMemoryConsumer*> all;
            for (const std::unique_ptr<TestMemoryConsumer>& consumer : m_consumers)
            {
                all.push_back(consumer.get());
            }
            return all;
        }

        // The offers as "consumer:offered:taken", for readable failures.
        std::vector<std::string> Offers() const
        {
            std::vector<std::string> offers;
            for (const TestMemoryOffer& offer : m_journal.GetOffers())
            {
                offers.push_back(Offer(offer.m_consumer, offer.m_offered, offer.m_taken));
            }
            return offers;
        }

        static std::string Offer(int in_consumer, vireo_uint64 in_offered, vireo_uint64 in_taken)
        {
            return std::to_string(in_consumer) + ":" + std::to_string(in_offered) + ":" + std::to_string(in_taken);
        }

        TestMemoryJournal& Journal()
        {
            return m_journal;
        }

    private:
        TestMemoryJournal m_journal;
        std::vector<std::unique_ptr<TestMemoryConsumer>> m_consumers;
    };

    AutoPtr<MemScopeManager> MakeScope(std::vector<IMemoryConsumer*> in_consumers)
    {
        AutoVector<MemScopeManager> nested;
        return AutoPtr<MemScopeManager>(new MemScopeManager(std::move(in_consumers), std::move(nested)));
    }

    // What the RUR manager holds reserved under a token; 0 without record.
    vireo_uint64 ReservedUnder(Vireo::RUR::MemoryManager& in_manager, const void* in_token)
    {
        vireo_uint64 used = 0;
        vireo_uint64 reserved = 0;
        return in_manager.GetTokenMemory(in_token, used, reserved) ? reserved : 0;
    }

    // A recording RUR manager installed for the test, and an executor
    // context of a harness engine; the manager outlives everything else.
    class ETMemoryManagerTest : public ::testing::Test
    {
    protected:
        explicit ETMemoryManagerTest(vireo_uint32 in_maximum = 1u << 30) :
            m_memory(in_maximum),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        TestRecordingMemoryManager& Rur()
        {
            return m_memory.Get();
        }

        TestMemoryManagerScope m_memory;
        TestSqlDataEngine m_engine;
        RURExtQueryExecutor m_executor;
        Consumers m_consumers;
    };

    // A budget of 16 MiB, for refused and waiting reservations.
    class ETMemoryManagerSmallBudgetTest : public ETMemoryManagerTest
    {
    protected:
        ETMemoryManagerSmallBudgetTest() : ETMemoryManagerTest(16 * MIB)
        {
        }
    };
}

// Two consumers requiring 10 and 4 MiB, ReserveMax granting 9 MiB: 14 MiB
// reserved in one block, 4.5 MiB offered to each; a first consumer that
// takes only 1 MiB of it leaves, and the second is offered the 8 MiB left.
TEST_F(ETMemoryManagerTest, TheWorkedExampleDealsInThisOrder)
{
    struct Case
    {
        const char* m_name;
        vireo_uint64 m_firstCapacity;
        std::vector<std::string> m_offers;
    };
    const vireo_uint64 half = 9 * MIB / 2;
    const std::vector<Case> cases = {
        { "both take all", UNLIMITED,
          { Consumers::Offer(0, 10 * MIB, 10 * MIB), Consumers::Offer(1, 4 * MIB, 4 * MIB),
            Consumers::Offer(0, half, half), Consumers::Offer(1, half, half) } },
        { "the first takes 1 MiB", 11 * MIB,
          { Consumers::Offer(0, 10 * MIB, 10 * MIB), Consumers::Offer(1, 4 * MIB, 4 * MIB),
            Consumers::Offer(0, half, MIB), Consumers::Offer(1, 8 * MIB, 8 * MIB) } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        Consumers consumers;
        consumers.Add(10 * MIB, c.m_firstCapacity);
        consumers.Add(4 * MIB);
        Rur().SetReserveMaxAnswer(9 * MIB);
        const size_t callsBefore = Rur().GetReserveBlocksCalls().size();
        {
            ETMemoryManager manager(Context(), MakeScope(consumers.All()));
            manager.Allocate();
            EXPECT_EQ(c.m_offers, consumers.Offers());

            ASSERT_EQ(callsBefore + 1, Rur().GetReserveBlocksCalls().size());
            const TestReserveBlocksCall& call = Rur().GetReserveBlocksCalls().back();
            EXPECT_EQ(1u, call.m_numBlocks);
            EXPECT_EQ(14 * MIB, call.m_blockSize);
            EXPECT_EQ(Context().GetMemoryContext()->GetQuerySpecificID(), call.m_queryID);
            ASSERT_FALSE(Rur().GetReserveMaxCalls().empty());
            EXPECT_EQ(call.m_token, Rur().GetReserveMaxCalls().back());
            EXPECT_EQ(14 * MIB, ReservedUnder(Rur(), call.m_token));

            manager.Free();
            EXPECT_EQ(0u, ReservedUnder(Rur(), call.m_token));
        }
        EXPECT_EQ(1, consumers[0].GetUnregistrations());
        EXPECT_EQ(nullptr, consumers[1].GetAgent());
    }
}

// Allocate while reserved is refused and changes nothing; after Free a new
// deal starts.
TEST_F(ETMemoryManagerTest, AllocateTwiceWithoutFreeIsRefused)
{
    m_consumers.Add(MIB);
    Rur().SetReserveMaxAnswer(0);
    ETMemoryManager manager(Context(), MakeScope(m_consumers.All()));
    manager.Allocate();
    EngineTestHelpers::ExpectError<SEInvalidOperationException>(
        [&] { manager.Allocate(); },
        { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
          { "Allocate", "Executor/ETree/MemManager/ETMemoryManager", "*" } });
    EXPECT_EQ(1u, Rur().GetReserveBlocksCalls().size());
    EXPECT_EQ(std::vector<std::string>({ Consumers::Offer(0, MIB, MIB) }), m_consumers.Offers());

    manager.Free();
    manager.Allocate();
    EXPECT_EQ(2u, Rur().GetReserveBlocksCalls().size());
    EXPECT_EQ(2u, m_consumers.Offers().size());
}

// Nothing required: no reservation, no deal, and Allocate may run again.
TEST_F(ETMemoryManagerTest, NoConsumersReserveNothing)
{
    for (bool withZeroConsumer : { false, true })
    {
        SCOPED_TRACE(withZeroConsumer ? "a consumer requiring 0" : "no consumers");
        Consumers consumers;
        if (withZeroConsumer)
        {
            consumers.Add(0);
        }
        ETMemoryManager manager(Context(), MakeScope(consumers.All()));
        manager.Allocate();
        manager.Allocate();
        manager.Free();
        EXPECT_TRUE(Rur().GetReserveBlocksCalls().empty());
        EXPECT_TRUE(Rur().GetReserveMaxCalls().empty());
        EXPECT_TRUE(consumers.Offers().empty());
    }
}

// A nested scope shares the per-consumer surplus but deals only when its
// own Allocate runs, and only once per deal; the remainder of the division
// is assigned to nobody.
TEST_F(ETMemoryManagerTest, ANestedScopeDealsWhenItsSubqueryOpens)
{
    m_consumers.Add(MIB);
    TestMemoryConsumer& inner = m_consumers.Add(2 * MIB);
    AutoVector<MemScopeManager> nested;
    nested.push_back(new MemScopeManager(std::vector<IMemoryConsumer*>{ &inner }, AutoVector<MemScopeManager>()));
    MemScopeManager* const innerScope = nested.back();
    AutoPtr<MemScopeManager> root(
        new MemScopeManager(std::vector<IMemoryConsumer*>{ &m_consumers[0] }, std::move(nested)));
    EXPECT_EQ(3 * MIB, root->GetRequiredMemory());
    EXPECT_EQ(MIB, root->GetScopeReqMem());
    EXPECT_EQ(2u, root->GetNumConsumer());

    Rur().SetReserveMaxAnswer(4 * MIB + 1);
    ETMemoryManager manager(Context(), std::move(root));
    manager.Allocate();
    EXPECT_EQ(3 * MIB, Rur().GetReserveBlocksCalls().back().m_blockSize);
    const std::vector<std::string> rootDeal = { Consumers::Offer(0, MIB, MIB), Consumers::Offer(0, 2 * MIB, 2 * MIB) };
    EXPECT_EQ(rootDeal, m_consumers.Offers());

    innerScope->Allocate();
    innerScope->Allocate();
    std::vector<std::string> both = rootDeal;
    both.push_back(Consumers::Offer(1, 2 * MIB, 2 * MIB));
    both.push_back(Consumers::Offer(1, 2 * MIB, 2 * MIB));
    EXPECT_EQ(both, m_consumers.Offers());
}

// A refused or cancelled reservation passes through unchanged, and counts
// for nothing: the next Allocate is not refused as a second one.
TEST_F(ETMemoryManagerSmallBudgetTest, AFailedReservationPassesThrough)
{
    m_consumers.Add(32 * MIB);
    ETMemoryManager manager(Context(), MakeScope(m_consumers.All()));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        try
        {
            manager.Allocate();
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const Vireo::RUR::RURException& e)
        {
            EXPECT_EQ("RURMemAllocErr", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
    }
    EXPECT_TRUE(Rur().GetReserveMaxCalls().empty());
    EXPECT_TRUE(m_consumers.Offers().empty());
}

// The reservation would wait for another query's memory, but the statement
// is cancelled: the cancellation comes through before any wait.
TEST_F(ETMemoryManagerSmallBudgetTest, ACancelledReservationPassesThrough)
{
    MemoryTestHelpers::FakeMemoryContext otherQuery;
    const void* const otherToken = Rur().GetUniqueMemoryToken();
    Rur().ReserveBlocks(otherQuery, otherToken, 1, 10 * MIB);

    m_consumers.Add(10 * MIB);
    ETMemoryManager manager(Context(), MakeScope(m_consumers.All()));
    m_engine.GetContext().SetIsCanceled(true);
    EXPECT_THROW(manager.Allocate(), Vireo::RUR::OperationCanceledException);
    m_engine.GetContext().SetIsCanceled(false);
    EXPECT_TRUE(m_consumers.Offers().empty());

    Rur().ReleaseMemoryToken(otherToken);
    Rur().SetReserveMaxAnswer(0);
    manager.Allocate();
    EXPECT_EQ(1u, m_consumers.Offers().size());
    manager.Free();
}

// Four consumers of 1 MiB with 1 MiB each of surplus: every one takes its
// MiB and the position is back at the first. Memory given back by a
// consumer away from the position leaves the position alone; memory given
// back by the consumer at the position goes first to the one after it.
TEST(MemScopeManagerTest, RecycledMemoryIsDealtFromTheCurrentPosition)
{
    Consumers consumers;
    for (int i = 0; i < 4; ++i)
    {
        consumers.Add(MIB);
    }
    AutoPtr<MemScopeManager> scope = MakeScope(consumers.All());
    scope->Assign(MIB);
    scope->Allocate();
    ASSERT_EQ(8u, consumers.Offers().size());
    consumers.Journal().Clear();

    // Three left: 1 MiB is less than a MiB each, so one MiB goes to the
    // consumer at the position, the first; the position moves to the second.
    consumers[3].GetAgent()->RecycleMemory(MIB);
    EXPECT_EQ(std::vector<std::string>({ Consumers::Offer(0, MIB, MIB) }), consumers.Offers());
    consumers.Journal().Clear();

    consumers[1].GetAgent()->RecycleMemory(MIB / 4);
    EXPECT_EQ(std::vector<std::string>({ Consumers::Offer(2, MIB / 4, MIB / 4) }), consumers.Offers());
}

// A surplus below a MiB is offered whole to one consumer after another
// until one takes it; a consumer short of its requirement takes no surplus.
TEST(MemScopeManagerTest, ASmallSurplusGoesWholeFromConsumerToConsumer)
{
    Consumers consumers;
    consumers.Add(100, 50);
    consumers.Add(100, 100);
    consumers.Add(100, 200);
    consumers.Add(100);
    AutoPtr<MemScopeManager> scope = MakeScope(consumers.All());
    scope->Assign(100);
    scope->Allocate();
    // A share of 800, 350 of it taken by the requirements: 450 offered whole
    // until the last consumer takes what the second left.
    const std::vector<std::string> expected = {
        Consumers::Offer(0, 100, 50),  Consumers::Offer(1, 100, 100), Consumers::Offer(2, 100, 100),
        Consumers::Offer(3, 100, 100), Consumers::Offer(1, 450, 0),   Consumers::Offer(2, 450, 100),
        Consumers::Offer(3, 350, 350),
    };
    EXPECT_EQ(expected, consumers.Offers());
}

// From 4,096 active consumers on, n MiB needs 64 bits: with 32 the product
// is 0 and every pass offers nothing. The journal's limit turns a deal that
// never ends into a failure.
TEST(MemScopeManagerTest, FourThousandNinetySixConsumersEndTheirDeal)
{
    const int active = 4096;
    Consumers consumers;
    for (int i = 0; i < active; ++i)
    {
        consumers.Add(1);
    }
    // Requires a byte and takes none: it leaves the deal at once.
    TestMemoryConsumer& leaver = consumers.Add(1, 0);
    AutoPtr<MemScopeManager> scope = MakeScope(consumers.All());
    scope->Assign(0);
    scope->Allocate();
    // The byte the leaver did not take goes to the first consumer.
    ASSERT_EQ(static_cast<size_t>(active + 2), consumers.Offers().size());
    EXPECT_EQ(Consumers::Offer(0, 1, 1), consumers.Offers().back());
    consumers.Journal().Clear();

    leaver.GetAgent()->RecycleMemory(100);
    EXPECT_EQ(std::vector<std::string>({ Consumers::Offer(1, 100, 100) }), consumers.Offers());
}

// Require hands out all or nothing of what is available; memory given back
// with nobody active stays available.
TEST(MemScopeManagerTest, RequireTakesAllOrNothing)
{
    Consumers consumers;
    TestMemoryConsumer& consumer = consumers.Add(MIB, MIB);
    AutoPtr<MemScopeManager> scope = MakeScope(consumers.All());
    EXPECT_EQ(1, consumer.GetRegistrations());
    scope->Assign(2 * MIB);
    scope->Allocate();
    IMemManagerAgent* const agent = consumer.GetAgent();
    ASSERT_NE(nullptr, agent);
    EXPECT_EQ(0u, agent->Require(2 * MIB + 1));
    EXPECT_EQ(2 * MIB, agent->Require(2 * MIB));
    EXPECT_EQ(0u, agent->Require(1));
    agent->RecycleMemory(5);
    EXPECT_EQ(5u, agent->Require(5));
    scope.Reset(nullptr);
    EXPECT_EQ(1, consumer.GetUnregistrations());
    EXPECT_EQ(nullptr, consumer.GetAgent());
}

// A consumer requiring more than the scope's share is a defect of the tree.
TEST(MemScopeManagerTest, ARequirementBeyondTheShareFailsTheAssertion)
{
    Consumers consumers;
    consumers.Add(MIB);
    AutoPtr<MemScopeManager> scope = MakeScope(consumers.All());
    EngineTestHelpers::ExpectAssertion([&] { scope->Allocate(); }, "curReq <= m_available");
}

// Consumers that died first (a failed build) are forgotten: the scope's end,
// and a nested scope's, take no registration back from them.
TEST(MemScopeManagerTest, ForgottenConsumersAreNotCalledAtTheScopesEnd)
{
    Consumers outer;
    outer.Add(MIB);
    Consumers inner;
    inner.Add(MIB);
    AutoVector<MemScopeManager> nested;
    nested.push_back(new MemScopeManager(inner.All(), AutoVector<MemScopeManager>()));
    AutoPtr<MemScopeManager> scope(new MemScopeManager(outer.All(), std::move(nested)));
    ASSERT_NE(nullptr, inner[0].GetAgent());
    scope->ForgetConsumers();
    scope.Reset(nullptr);
    EXPECT_EQ(0, outer[0].GetUnregistrations());
    EXPECT_EQ(0, inner[0].GetUnregistrations());
}
