/*
 * Checks how AEPassdownFilter offers a condition to a store's filter handler and what it leaves
 * behind. The parameterized test scripts a mock handler from a FilterOfferCase, records each offer
 * as a picture, and compares the offers, the returned table and the remaining condition. The whole
 * condition comes first; if it is refused, its AND clauses follow one by one while the handler
 * wants more. A second fixture covers the calls that must end in an assertion.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

namespace
{
    class MockFilterHandler : public IBooleanExprHandler
    {
    public:
        MOCK_METHOD(bool, CanHandleMoreClauses, (), (override));
        MOCK_METHOD(bool, Passdown, (AEBooleanExpr*), (override));
        MOCK_METHOD(SharedPtr<RURExtResultSet>, TakeResult, (), (override));
    };

    // One scripted handler and the outcome expected from it. The first five values after the name
    // drive the run, and the last two are compared after it.
    struct FilterOfferCase
    {
        const char* m_name;
        const char* m_condition;
        bool m_takesWhole;
        // Clause numbers accepted when offered one by one.
        std::set<int> m_acceptedClauses;
        // CanHandleMoreClauses answers false after this many offers.
        int m_clauseLimit;
        // When false, TakeResult answers null. Accepted clauses must then stay in the condition,
        // because no table exists that has applied them.
        bool m_givesTable;
        // The offers the handler saw, whole condition first.
        std::vector<std::string> m_offers;
        // What stays of the condition; "" when nothing.
        const char* m_left;
    };

    const char* const THREE = "((t.id = 1) AND (t.id = 2)) AND (t.id = 3)";

    // In FirstAndLastTaken the whole is refused, clauses 0 and 2 are accepted and clause 1, t.id =
    // 2, stays. In NoMoreAfterTheFirst the limit is 1, so after clause 0 the handler wants no more
    // and clauses 1 and 2 stay without having been offered. A single clause is offered once, since
    // the whole and the clause are the same.
    const FilterOfferCase FILTER_OFFER_CASES[] = {
        { "WholeTaken", THREE, true, {}, 3, true, { "((t.id = 1 AND t.id = 2) AND t.id = 3)" }, "" },
        { "FirstAndLastTaken",
          THREE,
          false,
          { 0, 2 },
          3,
          true,
          { "((t.id = 1 AND t.id = 2) AND t.id = 3)", "t.id = 1", "t.id = 2", "t.id = 3" },
          "t.id = 2" },
        { "AcceptedButNoTable",
          THREE,
          false,
          { 0, 2 },
          3,
          false,
          { "((t.id = 1 AND t.id = 2) AND t.id = 3)", "t.id = 1", "t.id = 2", "t.id = 3" },
          "((t.id = 1 AND t.id = 2) AND t.id = 3)" },
        { "MiddleTaken",
          THREE,
          false,
          { 1 },
          3,
          true,
          { "((t.id = 1 AND t.id = 2) AND t.id = 3)", "t.id = 1", "t.id = 2", "t.id = 3" },
          "(t.id = 1 AND t.id = 3)" },
        { "EveryClauseTaken",
          THREE,
          false,
          { 0, 1, 2 },
          3,
          true,
          { "((t.id = 1 AND t.id = 2) AND t.id = 3)", "t.id = 1", "t.id = 2", "t.id = 3" },
          "" },
        { "NoMoreAfterTheFirst",
          THREE,
          false,
          { 0, 1, 2 },
          1,
          true,
          { "((t.id = 1 AND t.id = 2) AND t.id = 3)", "t.id = 1" },
          "(t.id = 2 AND t.id = 3)" },
        { "SingleClauseRefusedStillAsked", "t.id = 1", false, {}, 3, true, { "t.id = 1" }, "t.id = 1" },
        { "SingleClauseRefusedNoTable", "t.id = 1", false, {}, 3, false, { "t.id = 1" }, "t.id = 1" },
    };

    class AEPassdownFilterTest :
        public EngineTestHelpers::AERewriteFixture,
        public ::testing::WithParamInterface<FilterOfferCase>
    {
    };

    TEST_P(AEPassdownFilterTest, TakenClausesLeaveTheConditionAndTheHandlersTableComesBack)
    {
        const FilterOfferCase& c = GetParam();
        RelPtr table = Tab("t");
        CondPtr condition = Cond(c.m_condition);
        const SharedPtr<RURExtResultSet> store(
            Vireo::TestSqlEngine::MakeDataSourceTable("t", Vireo::TestSqlEngine::CatalogColumns("T")).Get());

        ::testing::StrictMock<MockFilterHandler> handler;
        // Both variables are captured by reference: offers counts every call, while offered counts
        // just the single clauses.
        std::vector<std::string> offers;
        int offered = 0;
        EXPECT_CALL(handler, Passdown(_)).WillRepeatedly(Invoke([&](AEBooleanExpr* in_condition) {
            offers.push_back(Shape(in_condition));
            // The offer has already been recorded, so a size of 1 marks the first call, the one
            // with the whole condition.
            const bool whole = (1 == offers.size());
            if (whole)
            {
                // The whole condition is offered in place.
                EXPECT_EQ(condition.Get(), in_condition);
                return c.m_takesWhole;
            }
            // The whole condition does not advance offered, so the first single clause has number
            // 0, as in m_acceptedClauses.
            return 0 != c.m_acceptedClauses.count(offered++);
        }));
        // With a limit of 3 the answer is still true after two clauses, and it turns false once
        // the third has been offered.
        EXPECT_CALL(handler, CanHandleMoreClauses()).WillRepeatedly(Invoke([&] { return offered < c.m_clauseLimit; }));
        // TakeResult must be called exactly once, even when the handler has refused everything.
        EXPECT_CALL(handler, TakeResult()).WillOnce(Return(c.m_givesTable ? store : SharedPtr<RURExtResultSet>()));

        // Passdown changes the caller's condition in place and leaves it null when nothing
        // remains.
        const SharedPtr<RURExtResultSet> result = AEPassdownFilter(&handler).Passdown(condition);

        EXPECT_EQ(c.m_givesTable ? store.Get() : nullptr, result.Get());
        EXPECT_EQ(c.m_offers, offers);
        EXPECT_EQ(std::string(c.m_left), condition.IsNull() ? std::string() : Shape(condition.Get()));
    }

    INSTANTIATE_TEST_SUITE_P(Offers, AEPassdownFilterTest, ::testing::ValuesIn(FILTER_OFFER_CASES),
                             [](const ::testing::TestParamInfo<FilterOfferCase>& in_info) {
                                 return std::string(in_info.param.m_name);
                             });

    class AEPassdownFilterFaultsTest : public EngineTestHelpers::AERewriteFixture
    {
    };

    TEST_F(AEPassdownFilterFaultsTest, AWholeTakeWithoutTableAndAnEmptyConditionAreRefused)
    {
        RelPtr table = Tab("t");
        ::testing::NiceMock<MockFilterHandler> handler;
        // A handler that accepts the whole condition but has no table would lose the filter, so
        // this combination must end in an assertion.
        ON_CALL(handler, Passdown(_)).WillByDefault(Return(true));
        ON_CALL(handler, TakeResult()).WillByDefault(Return(SharedPtr<RURExtResultSet>()));
        CondPtr condition = Cond("t.id = 1");
        EngineTestHelpers::ExpectAssertion([&] { AEPassdownFilter(&handler).Passdown(condition); },
                                           "!filterResult.IsNull()");
        CondPtr empty;
        EngineTestHelpers::ExpectAssertion([&] { AEPassdownFilter(&handler).Passdown(empty); },
                                           "!in_filter.IsNull()");
        EngineTestHelpers::ExpectAssertion([] { AEPassdownFilter filter(nullptr); }, "in_filterHandler");
    }
}
