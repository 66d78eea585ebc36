#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtSimpleBooleanExprHandler.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    const char* const FILTER_OPS[] = { "=", "<>", ">", ">=", "<", "<=" };

    std::string FilterLiteralText(AELiteral* in_literal, bool in_isNegated)
    {
        return (in_isNegated ? "-" : "") + in_literal->GetLiteralValue().GetAsUTF8();
    }

    // Takes everything in decoded form and records it: "c0 > 5",
    // "c0 = c2", "c0 IN (1, -2)", "c0 IS NULL", "c0 IS NOT NULL".
    class RecordingFilterHandler : public RURExtSimpleBooleanExprHandler
    {
    public:
        bool CanHandleMoreClauses() override
        {
            return true;
        }

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            return SharedPtr<RURExtResultSet>();
        }

        bool PassdownSimpleComparison(const RURExtColumnRef& in_column, AELiteral* in_literal, bool in_isNegated,
                                      SEComparisonType in_compOp) override
        {
            m_calls.push_back(Column(in_column) + " " + FILTER_OPS[in_compOp] + " " +
                              FilterLiteralText(in_literal, in_isNegated));
            return true;
        }

        bool PassdownColumnComparison(const RURExtColumnRef& in_left, const RURExtColumnRef& in_right,
                                      SEComparisonType in_compOp) override
        {
            m_calls.push_back(Column(in_left) + " " + FILTER_OPS[in_compOp] + " " + Column(in_right));
            return true;
        }

        bool PassdownSimpleInPredicate(const RURExtColumnRef& in_column, const std::vector<InValue>& in_values) override
        {
            std::string text = Column(in_column) + " IN (";
            for (size_t i = 0; i < in_values.size(); ++i)
            {
                text += (0 == i ? "" : ", ") + FilterLiteralText(in_values[i].m_literal, in_values[i].m_isNegated);
            }
            m_calls.push_back(text + ")");
            return true;
        }

        bool PassdownSimpleNullPredicate(const RURExtColumnRef& in_column, bool in_isNull) override
        {
            m_calls.push_back(Column(in_column) + (in_isNull ? " IS NULL" : " IS NOT NULL"));
            return true;
        }

        std::vector<std::string> m_calls;

    private:
        static std::string Column(const RURExtColumnRef& in_ref)
        {
            return "c" + std::to_string(in_ref.GetColumnIndex());
        }
    };

    class RURExtBooleanExprHandlerTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        static AEBooleanExpr* WhereOf(AENode* in_root)
        {
            for (AETreeWalker walker(in_root); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_SELECT == node->GetNodeType())
                {
                    return node->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond();
                }
            }
            ADD_FAILURE() << "no WHERE";
            return nullptr;
        }
    };

    struct FilterDecodeCase
    {
        const char* m_where;
        // The decoded hook call; "" when the condition is refused.
        const char* m_call;
    };

    TEST_F(RURExtBooleanExprHandlerTest, SimpleConditionsReachTheirHooksDecodedAndOthersAreRefused)
    {
        // T has a INTEGER, b VARCHAR and c DECIMAL: columns c0, c1, c2.
        const FilterDecodeCase cases[] = {
            { "5 < a", "c0 > 5" },
            { "a >= 5", "c0 >= 5" },
            { "b = 'x'", "c1 = x" },
            { "a = -3", "c0 = -3" },
            { "-3 <= a", "c0 >= -3" },
            { "a = -(-3)", "" },
            { "a = c", "c0 = c2" },
            { "a + 1 = 2", "" },
            { "(a, c) = (1, 2)", "" },
            { "a IN (1, -2, 3)", "c0 IN (1, -2, 3)" },
            { "a IN (1, c)", "" },
            { "a IN (SELECT a FROM T)", "" },
            { "a IS NULL", "c0 IS NULL" },
            { "NOT (a IS NULL)", "c0 IS NOT NULL" },
            { "NOT (a = 1)", "" },
            { "a = 1 AND c = 2", "" },
            { "a = 1 OR c = 2", "" },
            { "b LIKE 'x%'", "" },
        };
        for (const FilterDecodeCase& c : cases)
        {
            SCOPED_TRACE(c.m_where);
            AutoPtr<AERelationalExpr> query = BuildQuery(std::string("SELECT a FROM T WHERE ") + c.m_where);
            RecordingFilterHandler handler;

            const bool taken = handler.Passdown(WhereOf(query.Get()));

            const std::string expected(c.m_call);
            EXPECT_EQ(!expected.empty(), taken);
            EXPECT_EQ(expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{ expected },
                      handler.m_calls);
        }
    }

    // A condition that shows the visitor a value in its place: a node kind
    // that is none of the ten boolean kinds.
    class FilterStrayValue : public AEBooleanTrue
    {
    public:
        void AcceptVisitor(AENodeVisitor& in_visitor) override
        {
            m_value.AcceptVisitor(in_visitor);
        }

        AELiteral m_value{ PS_LITERAL_USINT, Vireo::Support::vireo_wstring(L"1"), false, true };
    };

    TEST_F(RURExtBooleanExprHandlerTest, ANodeOfNoBooleanKindHasNoVisit)
    {
        RecordingFilterHandler handler;
        FilterStrayValue stray;
        EngineTestHelpers::ExpectInvalidOperation([&] { handler.Passdown(&stray); }, "DefaultVisit");
        EXPECT_TRUE(handler.m_calls.empty());
    }
}
