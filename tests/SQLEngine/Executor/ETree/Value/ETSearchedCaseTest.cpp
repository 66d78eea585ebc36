#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::TestSqlEngine::TestETBoolean;
using Vireo::TestSqlEngine::TestETConstant;

namespace
{
    // CASE WHEN c0 THEN 10 WHEN c1 THEN 11 ... [ELSE 99] END over scripted
    // conditions; the conditions and THEN values stay reachable for counting.
    struct SearchedCaseFixture
    {
        SearchedCaseFixture(const std::vector<ETBooleanValue>& in_conditions, bool in_hasElse)
        {
            ETValueList* clauses = new ETValueList();
            for (size_t i = 0; i < in_conditions.size(); ++i)
            {
                const ETBooleanValue value = in_conditions[i];
                TestETBoolean* condition = new TestETBoolean([value] { return ETBoolean(value); });
                m_conditions.push_back(condition);
                SharedPtr<TestETConstant> result = TestETConstant::Integer(10 + static_cast<vireo_int32>(i));
                m_results.push_back(result);
                clauses->AddNode(SharedPtr<ETValueExpr>(
                    new ETSearchedWhenClause(condition, SharedPtr<ETValueExpr>(result.Get()))));
            }
            SharedPtr<ETValueExpr> otherwise;
            if (in_hasElse)
            {
                otherwise = SharedPtr<ETValueExpr>(TestETConstant::Integer(99).Get());
            }
            m_case = SharedPtr<ETSearchedCase>(new ETSearchedCase(clauses, otherwise));
            m_case->Open();
        }

        // The value as text, "<null>" for NULL.
        std::string Retrieve()
        {
            DataRequest request(SQL_INTEGER, false);
            EXPECT_FALSE(m_case->RetrieveData(request));
            if (request.GetSqlData()->IsNull())
            {
                return "<null>";
            }
            return std::to_string(*static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer()));
        }

        std::vector<TestETBoolean*> m_conditions;
        std::vector<SharedPtr<TestETConstant>> m_results;
        SharedPtr<ETSearchedCase> m_case;
    };

    class ETSearchedCaseTest : public ::testing::Test
    {
    protected:
        EngineTestHelpers::LentDataFactory m_dataFactory;
    };
}

TEST_F(ETSearchedCaseTest, TheFirstTrueConditionWinsAndLaterOnesAreNotEvaluated)
{
    const struct
    {
        const char* m_sql;
        std::vector<ETBooleanValue> m_conditions;
        bool m_hasElse;
        const char* m_value;
        std::vector<int> m_evaluations;
    } cases[] = {
        { "CASE WHEN TRUE THEN 10 WHEN TRUE THEN 11 ELSE 99 END", { ET_TRUE, ET_TRUE }, true, "10", { 1, 0 } },
        { "CASE WHEN NULL = 1 THEN 10 WHEN TRUE THEN 11 END", { ET_UNKNOWN, ET_TRUE }, false, "11", { 1, 1 } },
        { "CASE WHEN FALSE THEN 10 WHEN NULL = 1 THEN 11 ELSE 99 END", { ET_FALSE, ET_UNKNOWN }, true, "99", { 1, 1 } },
        { "CASE WHEN FALSE THEN 10 WHEN NULL = 1 THEN 11 END", { ET_FALSE, ET_UNKNOWN }, false, "<null>", { 1, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        SearchedCaseFixture fixture(c.m_conditions, c.m_hasElse);
        EXPECT_EQ(c.m_value, fixture.Retrieve());
        for (size_t i = 0; i < c.m_evaluations.size(); ++i)
        {
            EXPECT_EQ(c.m_evaluations[i], fixture.m_conditions[i]->m_evaluations) << "condition " << i;
        }
    }
}

TEST_F(ETSearchedCaseTest, MarkCellThenRetrieveEvaluatesTheConditionsTwice)
{
    SearchedCaseFixture fixture({ ET_FALSE, ET_TRUE }, true);
    fixture.m_case->MarkCell();
    EXPECT_EQ("11", fixture.Retrieve());
    EXPECT_EQ(2, fixture.m_conditions[0]->m_evaluations);
    EXPECT_EQ(2, fixture.m_conditions[1]->m_evaluations);
    EXPECT_EQ(1, fixture.m_results[1]->m_retrievals);
}

TEST_F(ETSearchedCaseTest, ShapeLifecycleAndChildren)
{
    SearchedCaseFixture fixture({ ET_TRUE }, false);
    ETSearchedCase& node = *fixture.m_case;
    EXPECT_EQ(ET_NT_CASE, node.GetNodeType());
    EXPECT_EQ("ETSearchedCase", node.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, node.GetChildCount());
    ETNode* clause = node.GetChild(0)->GetChild(0);
    EXPECT_EQ(ET_NT_CASE, clause->GetNodeType());
    EXPECT_EQ("ETSearchedWhenClause", clause->GetLogString().GetAsUTF8());
    EXPECT_EQ(fixture.m_conditions[0], clause->GetChild(0));
    EXPECT_EQ(fixture.m_results[0].Get(), clause->GetChild(1));
    EXPECT_EQ(ET_NT_NULL, node.GetChild(1)->GetNodeType()) << "no ELSE is an ETNull branch";
    EXPECT_TRUE(node.IsOpen());
    node.Reset();
    EXPECT_EQ(1, fixture.m_conditions[0]->m_resets);
    node.Close();
    EXPECT_FALSE(node.IsOpen());
    EXPECT_EQ(1, fixture.m_conditions[0]->m_closes);

    EngineTestHelpers::ExpectRaisedAt<SEInvalidOperationException>(
        [&] { node.GetChild(2); }, "InvalidOperation", { "GetChild" }, "Executor/ETree/Value/ETSearchedCase");
    EngineTestHelpers::ExpectAssertion([&] { clause->GetChild(2); }, "2 > in_index");
    EngineTestHelpers::ExpectAssertion([&] { node.AcceptVisitor(nullptr); }, "in_visitor");
    EngineTestHelpers::ExpectAssertion([&] { clause->AcceptVisitor(nullptr); }, "in_visitor");
}
