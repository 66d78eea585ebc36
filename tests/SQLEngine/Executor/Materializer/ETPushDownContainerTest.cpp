#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    const char* const CONTAINER_SITE = "Executor/Materializer/ETPushDownContainer";
    const char* const SORT_SITE = "Executor/Materializer/ETPushDownSort";

    // The top of a chain: it records every dependency it is handed, so a
    // second forwarding of one relation shows.
    class RecordingPushDownContainer : public IPushDownContainer
    {
    public:
        void AddSubtreeDependency(AERelationalExpr* in_relation) override
        {
            m_received.push_back(in_relation);
            m_dependencies.insert(in_relation);
        }

        const std::vector<IPushDownFilter*>& GetFilters() const override
        {
            return m_filters;
        }

        IPushDownSort* GetSort() const override
        {
            return nullptr;
        }

        const std::set<AERelationalExpr*>& GetSubTreeDependencies() const override
        {
            return m_dependencies;
        }

        std::vector<AERelationalExpr*> m_received;

    private:
        std::vector<IPushDownFilter*> m_filters;
        std::set<AERelationalExpr*> m_dependencies;
    };

    // Three tables: the join's two operands and one relation outside it.
    class ETPushDownContainerTest : public EngineTestHelpers::AERelationalFixture
    {
    protected:
        ETPushDownContainerTest() :
            m_left(Table(Source("l", { "a" }))),
            m_right(Table(Source("r", { "a" }))),
            m_outer(Table(Source("o", { "a" })))
        {
        }

        // The fixture counts live tables before the members go.
        void TearDown() override
        {
            m_left.Reset(nullptr);
            m_right.Reset(nullptr);
            m_outer.Reset(nullptr);
            AERelationalFixture::TearDown();
        }

        AutoPtr<AETable> m_left;
        AutoPtr<AETable> m_right;
        AutoPtr<AETable> m_outer;
    };

    typedef std::set<AERelationalExpr*> Relations;
    typedef std::vector<AERelationalExpr*> Received;

    SESortSpec Key(vireo_uint16 in_column, bool in_ascending = true)
    {
        return SESortSpec{ in_column, in_ascending };
    }
}

// A join serves both operands' relations and each operand its own: what one
// operand needs of the other stops at the join, what it needs from outside
// climbs to the top, once however often it is recorded.
TEST_F(ETPushDownContainerTest, ADependencyClimbsUntilAContainerOwnsIt)
{
    AERelationalExpr* left = m_left.Get();
    AERelationalExpr* right = m_right.Get();
    AERelationalExpr* outer = m_outer.Get();
    RecordingPushDownContainer top;
    ETPushDownContainer join(&top, Relations{ left, right });
    ETPushDownContainer leftOperand(&join, Relations{ left });
    ETPushDownContainer rightOperand(&join, Relations{ right });

    leftOperand.AddSubtreeDependency(right);
    EXPECT_EQ(Relations{ right }, leftOperand.GetSubTreeDependencies());
    EXPECT_TRUE(join.GetSubTreeDependencies().empty());
    EXPECT_TRUE(top.m_received.empty());

    leftOperand.AddSubtreeDependency(left);
    EXPECT_EQ(Relations{ right }, leftOperand.GetSubTreeDependencies());

    leftOperand.AddSubtreeDependency(outer);
    leftOperand.AddSubtreeDependency(outer);
    rightOperand.AddSubtreeDependency(outer);
    EXPECT_EQ((Relations{ right, outer }), leftOperand.GetSubTreeDependencies());
    EXPECT_EQ(Relations{ outer }, rightOperand.GetSubTreeDependencies());
    EXPECT_EQ(Relations{ outer }, join.GetSubTreeDependencies());
    EXPECT_EQ(Received{ outer }, top.m_received);

    // Without a parent a container records and forwards nothing.
    ETPushDownContainer alone(nullptr);
    alone.AddSubtreeDependency(outer);
    EXPECT_EQ(Relations{ outer }, alone.GetSubTreeDependencies());
}

// The range forms keep the range's order and refuse a null element on
// reaching it, after the elements before it went in.
TEST_F(ETPushDownContainerTest, TheRangeFormsGoInOrderAndRefuseANullElement)
{
    RecordingPushDownContainer top;
    ETPushDownContainer container(&top);
    const Received relations = { m_outer.Get(), m_left.Get(), nullptr, m_right.Get() };
    ExpectAssertion([&] { container.AddSubtreeDependencies(relations.begin(), relations.end()); }, "curr");
    EXPECT_EQ((Received{ m_outer.Get(), m_left.Get() }), top.m_received);

    AutoPtr<AEBooleanExpr> condition(new AEBooleanTrue());
    ETPushDownFilter first(condition.Get());
    ETPushDownFilter second(condition.Get());
    const std::vector<IPushDownFilter*> filters = { &second, &first, nullptr, &first };
    ExpectAssertion([&] { container.AddFilters(filters.begin(), filters.end()); }, "curr");
    EXPECT_EQ((std::vector<IPushDownFilter*>{ &second, &first }), container.GetFilters());
}

// Null arguments are the caller's fault; a sort is set once, even when the
// same one comes again, and the first one stays.
TEST_F(ETPushDownContainerTest, NullArgumentsAndASecondSortAreRefused)
{
    ETPushDownContainer container(nullptr);
    ExpectInvalidArgumentAt([&] { container.AddFilter(nullptr); }, CONTAINER_SITE);
    ExpectInvalidArgumentAt([&] { container.SetSort(nullptr); }, CONTAINER_SITE);
    ExpectInvalidArgumentAt([&] { container.AddSubtreeDependency(nullptr); }, CONTAINER_SITE);
    ExpectInvalidArgumentAt([] { ETPushDownFilter none(nullptr); }, "Executor/Materializer/ETPushDownFilter");
    EXPECT_TRUE(container.GetFilters().empty());
    EXPECT_EQ(nullptr, container.GetSort());
    EXPECT_TRUE(container.GetSubTreeDependencies().empty());

    ETPushDownSort sort({ Key(0) }, false, false);
    container.SetSort(&sort);
    ExpectInvalidOperationAt([&] { container.SetSort(&sort); }, "SetSort", CONTAINER_SITE);
    ETPushDownSort other({ Key(1) }, false, false);
    ExpectInvalidOperationAt([&] { container.SetSort(&other); }, "SetSort", CONTAINER_SITE);
    EXPECT_EQ(&sort, container.GetSort());
}

// The mark of a filter goes one way only.
TEST_F(ETPushDownContainerTest, AFilterStaysMarkedOnceMarked)
{
    AutoPtr<AEBooleanExpr> condition(new AEBooleanTrue());
    ETPushDownFilter filter(condition.Get());
    EXPECT_EQ(condition.Get(), filter.GetFilter());
    EXPECT_FALSE(filter.WasPushedDown());
    filter.SetIsPushedDown();
    filter.SetIsPushedDown();
    EXPECT_TRUE(filter.WasPushedDown());
}

// Request (0 ASC, 2 DESC). Without prefixes the request must lead the
// promised ordering; with them only its first key must agree. Fully pushed
// down means the request leads what was stored.
TEST_F(ETPushDownContainerTest, APushedDownSortIsCheckedAgainstTheRequest)
{
    struct Case
    {
        const char* m_name;
        std::vector<SESortSpec> m_pushed;
        bool m_prefixAccepted;
        bool m_accepted;
        bool m_fullyPushedDown;
    };
    const std::vector<SESortSpec> request = { Key(0), Key(2, false) };
    const Case cases[] = {
        { "equal, no prefix", { Key(0), Key(2, false) }, false, true, true },
        { "equal, prefix", { Key(0), Key(2, false) }, true, true, true },
        { "longer, no prefix", { Key(0), Key(2, false), Key(1) }, false, true, true },
        { "longer, prefix", { Key(0), Key(2, false), Key(1) }, true, true, true },
        { "shorter, no prefix", { Key(0) }, false, false, false },
        { "shorter, prefix", { Key(0) }, true, true, false },
        { "first key only, no prefix", { Key(0), Key(1) }, false, false, false },
        { "first key only, prefix", { Key(0), Key(1) }, true, true, false },
        { "second key's direction, no prefix", { Key(0), Key(2) }, false, false, false },
        { "first key's direction, prefix", { Key(0, false), Key(2, false) }, true, false, false },
        { "first key's column, prefix", { Key(2, false) }, true, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ETPushDownSort sort(request, true, c.m_prefixAccepted);
        EXPECT_EQ(c.m_prefixAccepted, sort.CanPushDownSortPrefix());
        if (c.m_accepted)
        {
            sort.SetPushedDownSort(c.m_pushed);
            ASSERT_NE(nullptr, sort.GetPushedDownSort());
            EXPECT_EQ(c.m_pushed.size(), sort.GetPushedDownSort()->size());
            EXPECT_EQ(c.m_pushed.back().m_colNumber, sort.GetPushedDownSort()->back().m_colNumber);
        }
        else
        {
            ExpectInvalidArgumentAt([&] { sort.SetPushedDownSort(c.m_pushed); }, SORT_SITE);
            EXPECT_EQ(nullptr, sort.GetPushedDownSort());
        }
        EXPECT_EQ(c.m_fullyPushedDown, sort.WasFullyPushedDown());
    }
}

// A promise is made once; an empty one, or an empty request, is refused.
TEST_F(ETPushDownContainerTest, ASortRequestTakesOnePromiseAndNeedsKeys)
{
    ExpectInvalidArgumentAt([] { ETPushDownSort none({}, false, true); }, SORT_SITE);
    ExpectInvalidArgumentAt([] { ETPushDownSort none({}, 5, false, true); }, SORT_SITE);

    ETPushDownSort sort({ Key(1) }, false, true);
    EXPECT_FALSE(sort.WasFullyPushedDown());
    ExpectInvalidArgumentAt([&] { sort.SetPushedDownSort({}); }, SORT_SITE);
    sort.SetPushedDownSort({ Key(1), Key(0) });
    ExpectInvalidOperationAt([&] { sort.SetPushedDownSort({ Key(1) }); }, "SetPushedDownSort", SORT_SITE);
    ASSERT_NE(nullptr, sort.GetPushedDownSort());
    EXPECT_EQ(2u, sort.GetPushedDownSort()->size());
    EXPECT_TRUE(sort.WasFullyPushedDown());
}

// The TOP limit is written only when there is one.
TEST_F(ETPushDownContainerTest, TheTopRowCountIsWrittenOnlyWithTop)
{
    const vireo_uint64 untouched = 0x5A5A5A5A5A5A5A5AULL;
    vireo_uint64 count = untouched;
    ETPushDownSort plain({ Key(0) }, true, false);
    EXPECT_FALSE(plain.GetTopRowCount(count));
    EXPECT_EQ(untouched, count);
    EXPECT_TRUE(plain.CanTakeAdvantageOfTotalSort());

    const vireo_uint64 large = 0x100000003ULL;
    ETPushDownSort top({ Key(0), Key(1, false) }, large, false, false);
    EXPECT_TRUE(top.GetTopRowCount(count));
    EXPECT_EQ(large, count);
    EXPECT_FALSE(top.CanTakeAdvantageOfTotalSort());
    EXPECT_EQ(2u, top.GetSortSpecs().size());
    EXPECT_FALSE(top.GetSortSpecs()[1].m_isAscending);
}
