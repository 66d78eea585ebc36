#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;

namespace
{
    class AEQuerySpecInfoTest : public AEValueFixture
    {
    protected:
        // A step of a sequence: register an aggregate ("count(*)", "sum(T.c)",
        // "max(T.a)") from a clause, or a grouping expression (clause
        // AE_QS_GROUP_BY, a column "T.a").
        struct Step
        {
            const char* m_expr;
            AEQSClauseType m_clause;
            // The position expected, or -1: the step raises "LogicError".
            int m_position;
            // Whether the entry reused is the one registered at that position.
            bool m_reused;
        };

        SharedPtr<AEValueExpr> Make(const std::string& in_expr)
        {
            if ("count(*)" == in_expr)
            {
                return SharedPtr<AEValueExpr>(new AECountStarAggrFunction());
            }
            if ("sum(T.c)" == in_expr)
            {
                return SharedPtr<AEValueExpr>(new AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Value("T.c"), nullptr));
            }
            if ("max(T.a)" == in_expr)
            {
                return SharedPtr<AEValueExpr>(new AEAggrFunction(SE_FUNCT_MAX, SE_SET_QUANTIFIER_ALL, Value("T.a"), nullptr));
            }
            return Value(in_expr);
        }

        void Run(AEQuerySpecInfo& io_info, const std::vector<Step>& in_steps)
        {
            for (size_t i = 0; i < in_steps.size(); ++i)
            {
                const Step& step = in_steps[i];
                SCOPED_TRACE(std::to_string(i) + " " + step.m_expr);
                const SharedPtr<AEValueExpr> expr = Make(step.m_expr);
                const auto add = [&] {
                    if (AE_QS_GROUP_BY == step.m_clause && (nullptr == std::strchr(step.m_expr, '(')))
                    {
                        return static_cast<int>(io_info.AddGroupingExpr(expr));
                    }
                    SharedPtr<AEValueExpr> ref;
                    const int position = io_info.AddAggrFunctionIfNotFound(expr, step.m_clause, ref);
                    EXPECT_EQ(step.m_reused ? io_info.GetAggrList()->GetValueExpr(position) : expr.Get(), ref.Get());
                    return position;
                };
                if (-1 == step.m_position)
                {
                    ExpectLogicErrorAt([&] { add(); }, "AEBuilder/AEQuerySpecInfo");
                }
                else
                {
                    EXPECT_EQ(step.m_position, add());
                }
            }
        }
    };
}

TEST_F(AEQuerySpecInfoTest, SequencesOfRegistrations)
{
    {
        SCOPED_TRACE("two equivalent COUNT(*) share position 0");
        AEQuerySpecInfo info;
        Run(info, { { "count(*)", AE_QS_SELECT_LIST, 0, false }, { "count(*)", AE_QS_SELECT_LIST, 0, true } });
        EXPECT_EQ(1u, info.GetAggrList()->GetChildCount());
        EXPECT_FALSE(info.HasGroupBy());
        EXPECT_FALSE(info.IsProjectionNeeded());
    }
    {
        SCOPED_TRACE("an equivalent function from ORDER BY reuses its position");
        AEQuerySpecInfo info;
        Run(info, { { "T.a", AE_QS_GROUP_BY, 0, false },
                    { "sum(T.c)", AE_QS_HAVING, 1, false },
                    { "sum(T.c)", AE_QS_ORDER_BY, 1, true } });
        EXPECT_FALSE(info.IsProjectionNeeded());
        EXPECT_TRUE(info.HasGroupBy());
        EXPECT_EQ(info.GetAggrList(), info.GetAggrList()->GetValueExpr(0)->GetParent());
    }
    {
        SCOPED_TRACE("a new function from ORDER BY needs the projection");
        AEQuerySpecInfo info;
        Run(info, { { "sum(T.c)", AE_QS_SELECT_LIST, 0, false }, { "max(T.a)", AE_QS_ORDER_BY, 1, false } });
        EXPECT_TRUE(info.IsProjectionNeeded());
    }
    {
        SCOPED_TRACE("clause order");
        AEQuerySpecInfo info;
        Run(info, { { "sum(T.c)", AE_QS_ORDER_BY, 0, false },
                    { "max(T.a)", AE_QS_SELECT_LIST, -1, false },
                    { "T.a", AE_QS_GROUP_BY, -1, false },
                    { "count(*)", AE_QS_GROUP_BY, -1, false } });
        EXPECT_EQ(1u, info.GetAggrList()->GetChildCount());
    }
    {
        SCOPED_TRACE("grouping after a HAVING aggregate, a function from WHERE");
        AEQuerySpecInfo info;
        Run(info, { { "count(*)", AE_QS_WHERE, -1, false },
                    { "count(*)", AE_QS_HAVING, 0, false },
                    { "T.a", AE_QS_GROUP_BY, -1, false } });
    }
}

TEST_F(AEQuerySpecInfoTest, ListIsTakenOnceAndFlagsAreSetOnce)
{
    AEQuerySpecInfo info;
    SharedPtr<AEValueExpr> ref;
    info.AddGroupingExpr(Value("T.a"));
    vireo_uint16 index = 7;
    const SharedPtr<AEValueExpr> probe = Value("T.a");
    EXPECT_TRUE(info.FindGroupingExpr(probe.Get(), index, ref));
    EXPECT_EQ(0, index);
    EXPECT_FALSE(info.FindAggrFunction(probe.Get(), index, ref));
    AutoPtr<AEValueList> list = info.TakeAggrList();
    EXPECT_EQ(1u, list->GetChildCount());
    EXPECT_EQ(nullptr, info.GetAggrList());
    ExpectInvalidOperationAt([&] { info.TakeAggrList(); }, "TakeAggrList", "AEBuilder/AEQuerySpecInfo");

    info.SetHasDistinct(true);
    EXPECT_TRUE(info.HasDistinct());
    ExpectAssertion([&] { info.SetHasDistinct(true); }, "!m_hasDistinct");
    info.SetHasOrderBy(true);
    ExpectAssertion([&] { info.SetHasOrderBy(false); }, "!m_hasOrderBy");
    info.SetSelectItemCount(3);
    EXPECT_EQ(3, info.GetSelectItemCount());
}

// The aggregation numbers its grouping expressions and aggregates in 16
// bits: one entry past the last number is an SQL error, not an assertion.
TEST_F(AEQuerySpecInfoTest, EntriesPastTheLastColumnNumberAreRefused)
{
    AEQuerySpecInfo info;
    const SharedPtr<AEValueExpr> grouping = Value("T.a");
    for (vireo_uint32 i = 0; i < SE_MAX_COLUMN_NUMBER; ++i)
    {
        info.AddGroupingExpr(SharedPtr<AEValueExpr>(grouping->Clone()));
    }
    EXPECT_EQ(SE_MAX_COLUMN_NUMBER, info.AddGroupingExpr(grouping));
    const std::vector<std::string> params = { "65536", "65535" };
    EngineTestHelpers::ExpectSqlError([&] { info.AddGroupingExpr(Value("T.b")); }, "42000",
                                      "MaxColumnsInSelectExceeded", params);
    SharedPtr<AEValueExpr> ref;
    EngineTestHelpers::ExpectSqlError([&] { info.AddAggrFunctionIfNotFound(Make("count(*)"), AE_QS_SELECT_LIST, ref); },
                                      "42000", "MaxColumnsInSelectExceeded", params);
    EXPECT_EQ(SE_MAX_COLUMN_NUMBER + 1u, info.GetAggrList()->GetChildCount());
}
