/*
 * Checks how a PushedDownFilterManager decides which filters offered to a table are enforced by an
 * index seek or by screening. A test builds conditions on t, wraps them in filters, puts those in
 * a container and constructs the manager from table and container. It then reports predicates or
 * expressions as satisfied and calls Finalize, which writes marks to the filters and dependencies
 * to the container. The fixture owns tables, conditions and filters, while the container and the
 * manager work with raw pointers to them. Filters must therefore be in the container before the
 * manager is built, and everything is released from user to used.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/PushedDownFilterManager.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using EngineTestHelpers::ExpectAssertion;

namespace
{
    // t(a INTEGER, b INTEGER, s VARCHAR) offered filters, and o(k INTEGER),
    // another relation a filter may read.
    class PushedDownFilterManagerTest : public EngineTestHelpers::AERelationalFixture
    {
    public:
        // Takes the fixture as an argument instead of capturing it, so a case table can be written
        // before the tables exist that its conditions will refer to. The condition is built when
        // the loop calls it, against the m_t and m_o of that round.
        typedef std::function<AutoPtr<AEBooleanExpr>(PushedDownFilterManagerTest&)> MakeCondition;

        PushedDownFilterManagerTest() :
            m_t(Table(Vireo::TestSqlEngine::MakeDataSourceTable(
                "t", { Vireo::TestSqlEngine::TypedColumn("a", SQL_INTEGER),
                       Vireo::TestSqlEngine::TypedColumn("b", SQL_INTEGER),
                       Vireo::TestSqlEngine::TypedColumn("s", SQL_VARCHAR) }))),
            m_o(Table(Source("o", { "k" }))),
            m_container(nullptr)
        {
        }

        // Releases users before what they use: filters point at conditions, conditions refer to
        // columns of the tables, and the base fixture goes last. Two tests also call this inside
        // their loops to start a round afresh, and the framework calls it again at the end, so it
        // must stay repeatable.
        void TearDown() override
        {
            m_filters.clear();
            m_conditions.clear();
            m_t.Reset(nullptr);
            m_o.Reset(nullptr);
            AERelationalFixture::TearDown();
        }

        // t's column by number compared with a value.
        AutoPtr<AEBooleanExpr> Compare(vireo_uint16 in_column, SEComparisonType in_op,
                                       SharedPtr<AEValueExpr> in_value)
        {
            return AutoPtr<AEBooleanExpr>(new AEComparison(&m_engine.GetContext(), in_op,
                                                           List({ Column(*m_t, in_column) }), List({ in_value })));
        }

        // t's column by number compared with o.k.
        AutoPtr<AEBooleanExpr> CompareWithO(vireo_uint16 in_column, SEComparisonType in_op)
        {
            return Compare(in_column, in_op, Column(*m_o, 0));
        }

        // A parameter is a value without a relation behind it, which lets a case tell it apart
        // from a comparison with o.k.
        AutoPtr<AEBooleanExpr> CompareWithParameter(vireo_uint16 in_column, SEComparisonType in_op)
        {
            return Compare(in_column, in_op, m_engine.MakeParameter());
        }

        AutoPtr<AEBooleanExpr> CompareWith(vireo_uint16 in_column, SEComparisonType in_op, const char* in_integer)
        {
            return Compare(in_column, in_op, Integer(in_integer));
        }

        // The last argument is an empty pointer, meaning a LIKE without an escape expression.
        // Column 2 is s, the VARCHAR column.
        AutoPtr<AEBooleanExpr> LikeS(const char* in_pattern)
        {
            return AutoPtr<AEBooleanExpr>(new AELikePredicate(&m_engine.GetContext(), Column(*m_t, 2),
                                                              Text(in_pattern), SharedPtr<AEValueExpr>()));
        }

        // Offers a new condition as a filter; the condition, by position.
        AEBooleanExpr* Offer(AutoPtr<AEBooleanExpr> in_condition)
        {
            // The fixture takes ownership here and hands out the raw pointer. The vector stores
            // pointers, so its growth moves those and not the expressions, and addresses returned
            // earlier stay valid.
            m_conditions.emplace_back(in_condition.Relinquish());
            return OfferAgain(m_conditions.back().get());
        }

        // A further filter of an expression already offered.
        AEBooleanExpr* OfferAgain(AEBooleanExpr* in_condition)
        {
            // The filter gets a raw pointer to a condition that m_conditions must keep alive.
            // Filters are appended in offering order, which is the order Marks reports.
            m_filters.emplace_back(new ETPushDownFilter(in_condition));
            m_container.AddFilter(m_filters.back().get());
            return in_condition;
        }

        // The manager's predicate of the kind on t's column.
        static AEIndexablePredicate* PredicateOf(const PushedDownFilterManager& in_manager,
                                                 IndexablePredicateType in_type, vireo_uint16 in_column)
        {
            // The first match wins, with the column number taken from the second half of the
            // indexed column pair. When none matches, a non-fatal failure is recorded and null
            // returned, so a caller that goes on to use the result has to check it.
            for (AEIndexablePredicate* predicate : in_manager.GetIndexablePredicates())
            {
                if ((in_type == predicate->GetPredicateType()) && (in_column == predicate->GetIndexedColumn().second))
                {
                    return predicate;
                }
            }
            ADD_FAILURE() << "no predicate of kind " << in_type << " on column " << in_column;
            return nullptr;
        }

        // One flag for each filter in m_filters, in the order they were added, so a flag's
        // position matches the filter's position in a case.
        std::vector<bool> Marks() const
        {
            std::vector<bool> marks;
            for (const std::unique_ptr<ETPushDownFilter>& filter : m_filters)
            {
                marks.push_back(filter->WasPushedDown());
            }
            return marks;
        }

        // Members are destroyed in reverse order of declaration: container, filters, conditions,
        // then tables. Keep this order, since each of them refers to something declared above it.
        AutoPtr<AETable> m_t;
        AutoPtr<AETable> m_o;
        std::vector<std::unique_ptr<AEBooleanExpr>> m_conditions;
        std::vector<std::unique_ptr<ETPushDownFilter>> m_filters;
        ETPushDownContainer m_container;
    };

    // One round of the marking test. For example, the filters a = o.k and b = o.k with a plan of
    // one equality on column 0 expect the marks true, false, and a dependency on o that comes from
    // the first filter alone.
    struct ManagerMarkCase
    {
        const char* m_name;
        std::vector<PushedDownFilterManagerTest::MakeCondition> m_filters;
        // The plan of the index in use: (kind, column of t) per key column.
        std::vector<std::pair<IndexablePredicateType, vireo_uint16>> m_plan;
        // The filters by position that screening enforces.
        std::vector<size_t> m_screened;
        // Needs one entry per filter, because its size also gives the length of the all-false
        // vector expected before Finalize.
        std::vector<bool> m_marks;
        bool m_dependsOnO;
    };
}

// What a plan and screening enforce is marked, and only by Finalize; the
// relations the marked filters read besides t are reported.
TEST_F(PushedDownFilterManagerTest, FinalizeMarksWhatThePlanAndScreeningEnforce)
{
    typedef PushedDownFilterManagerTest F;
    // The two LIKE patterns show when a prefix is enough. For 'p%' the prefix p says all that the
    // LIKE says, so the seek marks it. For 'p%q' the seek still lets through a value such as 'pa',
    // so the filter stays unmarked unless screening lists it too.
    const std::vector<ManagerMarkCase> cases = {
        { "an equality marks its filter, not another column's",
          { [](F& f) { return f.CompareWith(0, SE_COMP_EQ, "1"); },
            [](F& f) { return f.CompareWith(1, SE_COMP_GT, "2"); } },
          { { IPT_EQUALITY, 0 } }, {}, { true, false }, false },
        { "a range from two comparisons marks both",
          { [](F& f) { return f.CompareWith(0, SE_COMP_GT, "1"); },
            [](F& f) { return f.CompareWith(0, SE_COMP_LT, "9"); } },
          { { IPT_RANGE, 0 } }, {}, { true, true }, false },
        { "a prefix weaker than its LIKE leaves it",
          { [](F& f) { return f.LikeS("p%q"); } }, { { IPT_PREFIX, 2 } }, {}, { false }, false },
        { "a prefix as strong as its LIKE marks it",
          { [](F& f) { return f.LikeS("p%"); } }, { { IPT_PREFIX, 2 } }, {}, { true }, false },
        { "screening enforces what the seek leaves",
          { [](F& f) { return f.LikeS("p%q"); }, [](F& f) { return f.CompareWith(1, SE_COMP_EQ, "3"); } },
          { { IPT_PREFIX, 2 } }, { 0, 1 }, { true, true }, false },
        { "a seek on another relation's value reports it",
          { [](F& f) { return f.CompareWithO(0, SE_COMP_EQ); },
            [](F& f) { return f.CompareWithO(1, SE_COMP_EQ); } },
          { { IPT_EQUALITY, 0 } }, {}, { true, false }, true },
        { "a screened filter on another relation reports it",
          { [](F& f) { return f.CompareWithO(1, SE_COMP_LT); } }, {}, { 0 }, { true }, true },
        { "a parameter is no dependency",
          { [](F& f) { return f.CompareWithParameter(0, SE_COMP_EQ); } }, { { IPT_EQUALITY, 0 } }, {}, { true }, false },
        { "nothing used marks nothing",
          { [](F& f) { return f.CompareWithO(0, SE_COMP_EQ); } }, {}, {}, { false }, false },
    };
    for (const ManagerMarkCase& markCase : cases)
    {
        SCOPED_TRACE(markCase.m_name);
        // Drops the previous round's filters, conditions and tables before new ones are made. In
        // the first round it drops the tables from the constructor.
        TearDown();
        m_t = Table(Vireo::TestSqlEngine::MakeDataSourceTable(
            "t", { Vireo::TestSqlEngine::TypedColumn("a", SQL_INTEGER), Vireo::TestSqlEngine::TypedColumn("b", SQL_INTEGER),
                   Vireo::TestSqlEngine::TypedColumn("s", SQL_VARCHAR) }));
        m_o = Table(Source("o", { "k" }));
        // A container of the round's own, so that dependencies start empty and no pointer to a
        // filter freed by TearDown is left in it. The fixture's m_container would outlive those
        // filters.
        ETPushDownContainer container(nullptr);
        std::vector<AEBooleanExpr*> offered;
        for (const MakeCondition& make : markCase.m_filters)
        {
            m_conditions.emplace_back(make(*this).Relinquish());
            m_filters.emplace_back(new ETPushDownFilter(m_conditions.back().get()));
            container.AddFilter(m_filters.back().get());
            offered.push_back(m_conditions.back().get());
        }
        // Built once the container is full. The next check requires the expressions to come back
        // in offering order.
        PushedDownFilterManager manager(*m_t, container);
        EXPECT_EQ(offered, manager.GetPushedDownBooleanExprs());
        std::vector<AEIndexablePredicate*> plan;
        for (const auto& keyColumn : markCase.m_plan)
        {
            plan.push_back(PredicateOf(manager, keyColumn.first, keyColumn.second));
        }
        ASSERT_EQ(markCase.m_plan.size(), plan.size());
        manager.UpdateSatisfiedIndexablePredicates(plan);
        // Positions index the offered list. An expression may be enforced by both the plan and
        // screening, as the 'p%q' case does with its position 0.
        for (size_t screened : markCase.m_screened)
        {
            manager.AddSatisfiedBooleanExpression(offered[screened]);
        }
        EXPECT_EQ(std::vector<bool>(markCase.m_marks.size(), false), Marks()) << "nothing before Finalize";
        EXPECT_TRUE(container.GetSubTreeDependencies().empty());
        manager.Finalize();
        EXPECT_EQ(markCase.m_marks, Marks());
        // The expected set is formed from the current m_o, whose address changes each round. The
        // table t itself is not expected in it, although every filter reads t.
        EXPECT_EQ(markCase.m_dependsOnO ? std::set<AERelationalExpr*>{ m_o.Get() } : std::set<AERelationalExpr*>(),
                  container.GetSubTreeDependencies());
    }
}

// A range is satisfied once both its comparisons are, by the seek or by
// screening; a weaker prefix is only remembered as used until its LIKE is
// screened.
TEST_F(PushedDownFilterManagerTest, APredicateIsSatisfiedWhenAllItsExpressionsAre)
{
    // a > 1 and a < 9 are two expressions behind a single range predicate, while the LIKE yields a
    // prefix of its own.
    AEBooleanExpr* above = Offer(Compare(0, SE_COMP_GT, Integer("1")));
    AEBooleanExpr* below = Offer(Compare(0, SE_COMP_LT, Integer("9")));
    AEBooleanExpr* like = Offer(LikeS("p%q"));
    PushedDownFilterManager manager(*m_t, m_container);
    AEIndexablePredicate* range = PredicateOf(manager, IPT_RANGE, 0);
    AEIndexablePredicate* prefix = PredicateOf(manager, IPT_PREFIX, 2);
    ASSERT_TRUE((nullptr != range) && (nullptr != prefix));

    manager.AddSatisfiedBooleanExpression(above);
    EXPECT_FALSE(manager.IsIndexablePredicateFullySatisfied(range));
    EXPECT_EQ(0u, manager.GetSatisfiedIndexablePredicates().count(range));
    // The expression above is passed a second time on purpose: reporting it again does no harm,
    // and adding below completes the range.
    manager.UpdateSatisfiedBooleanExpressions({ below, above });
    EXPECT_TRUE(manager.IsIndexablePredicateFullySatisfied(range));
    EXPECT_EQ(1u, manager.GetSatisfiedIndexablePredicates().count(range));

    // Using the prefix in a seek records it as less selective and satisfies neither the predicate
    // nor its LIKE. Screening the LIKE afterwards satisfies both.
    manager.UpdateSatisfiedIndexablePredicates({ prefix });
    EXPECT_EQ(std::set<AEIndexablePredicate*>{ prefix }, manager.GetLessSelectiveIndexablePredicates());
    EXPECT_EQ(0u, manager.GetSatisfiedIndexablePredicates().count(prefix));
    EXPECT_EQ(0u, manager.GetSatisfiedBooleanExprs().count(like));
    manager.AddSatisfiedBooleanExpression(like);
    EXPECT_EQ(1u, manager.GetSatisfiedIndexablePredicates().count(prefix));
    manager.Finalize();
    EXPECT_EQ((std::vector<bool>{ true, true, true }), Marks());
}

// Of two filters with one expression only the later is marked, and the
// expression counts once.
TEST_F(PushedDownFilterManagerTest, OfTwoFiltersWithOneExpressionOnlyTheLaterIsMarked)
{
    // The two operators lead to different kinds of predicate, an equality and a range, and the
    // rule has to hold for both.
    for (SEComparisonType op : { SE_COMP_EQ, SE_COMP_GT })
    {
        SCOPED_TRACE(op);
        TearDown();
        m_t = Table(Vireo::TestSqlEngine::MakeDataSourceTable("t", { Vireo::TestSqlEngine::TypedColumn("a", SQL_INTEGER) }));
        ETPushDownContainer container(nullptr);
        // One condition is shared by two filters, so the manager sees the same expression pointer
        // twice but lists it once.
        m_conditions.emplace_back(Compare(0, op, Integer("1")).Relinquish());
        for (int i = 0; i < 2; ++i)
        {
            m_filters.emplace_back(new ETPushDownFilter(m_conditions.back().get()));
            container.AddFilter(m_filters.back().get());
        }
        PushedDownFilterManager manager(*m_t, container);
        EXPECT_EQ(1u, manager.GetPushedDownBooleanExprs().size());
        ASSERT_EQ(1u, manager.GetIndexablePredicates().size());
        manager.UpdateSatisfiedIndexablePredicates({ manager.GetIndexablePredicates()[0] });
        manager.Finalize();
        EXPECT_EQ((std::vector<bool>{ false, true }), Marks());
    }
}

// An attempt that ends without Finalize, however it ends, leaves every
// filter unmarked and reports no dependency.
TEST_F(PushedDownFilterManagerTest, NothingIsPublishedWithoutFinalize)
{
    // Both offered filters read o, so a dependency published too early would show up in the
    // container at the end.
    AEBooleanExpr* seek = Offer(Compare(0, SE_COMP_EQ, Column(*m_o, 0)));
    Offer(Compare(1, SE_COMP_LT, Column(*m_o, 0)));
    // Owned by the fixture but wrapped in no filter, so the manager has never seen this expression
    // and must refuse it.
    m_conditions.emplace_back(Compare(1, SE_COMP_EQ, Integer("5")).Relinquish());
    AEBooleanExpr* neverOffered = m_conditions.back().get();
    {
        // The inner scope destroys the manager before the marks are read, which shows that its
        // destructor publishes nothing either. The failed assertions come after valid updates, so
        // there is pending state that could have leaked out.
        PushedDownFilterManager manager(*m_t, m_container);
        manager.UpdateSatisfiedIndexablePredicates({ PredicateOf(manager, IPT_EQUALITY, 0) });
        manager.AddSatisfiedBooleanExpression(seek);
        ExpectAssertion([&] { manager.AddSatisfiedBooleanExpression(neverOffered); },
                        "m_pushedDownBooleanExprs.end() != find(");
        ExpectAssertion([&] { manager.UpdateSatisfiedIndexablePredicates({ nullptr }); }, "pred");
        ExpectAssertion([&] { manager.UpdateSatisfiedBooleanExpressions({ nullptr }); }, "boolExpr");
    }
    EXPECT_EQ((std::vector<bool>{ false, false }), Marks());
    EXPECT_TRUE(m_container.GetSubTreeDependencies().empty());
}
