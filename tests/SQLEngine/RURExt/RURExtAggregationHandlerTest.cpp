#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtSimpleAggregationHandler.h"
#include "SQLEngine/SELogicErrorException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // Takes plain columns, literals and grouping columns, and records each
    // hook call: "group 0", "fn 7 column 2", "fn 1 column 0 distinct",
    // "fn 3 literal 2", "count(*)", "take".
    class RecordingAggregationHandler : public RURExtSimpleAggregationHandler
    {
    public:
        using RURExtSimpleAggregationHandler::SetAggregateColumn;
        using RURExtSimpleAggregationHandler::SetAggregateFn;
        using RURExtSimpleAggregationHandler::SetAggregateLiteral;

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            m_calls.push_back("take");
            return SharedPtr<RURExtResultSet>(
                Vireo::TestSqlEngine::MakeDataSourceTable("r", Vireo::TestSqlEngine::CatalogColumns("T")).Get());
        }

        bool SetGroupingColumn(vireo_uint16 in_column) override
        {
            m_calls.push_back("group " + std::to_string(in_column));
            return true;
        }

        bool SetAggregateColumn(SEAggrFunctionID in_id, vireo_uint16 in_column, bool in_isDistinct) override
        {
            m_calls.push_back("fn " + std::to_string(in_id) + " column " + std::to_string(in_column) +
                              (in_isDistinct ? " distinct" : ""));
            return true;
        }

        bool SetAggregateLiteral(SEAggrFunctionID in_id, AELiteral* in_literal, bool) override
        {
            m_calls.push_back("fn " + std::to_string(in_id) + " literal " +
                              in_literal->GetLiteralValue().GetAsUTF8());
            return true;
        }

        bool SetAggregateFn(SEAggrFunctionID in_id) override
        {
            if (!m_takesCountStar)
            {
                return RURExtSimpleAggregationHandler::SetAggregateFn(in_id);
            }
            m_calls.push_back(SE_FUNCT_COUNT_STAR == in_id ? "count(*)" : "fn?");
            return true;
        }

        bool m_takesCountStar = true;
        std::vector<std::string> m_calls;
    };

    class RURExtAggregationHandlerTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        static AEAggregate* FindAggregate(AENode* in_root)
        {
            for (AETreeWalker walker(in_root); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_AGGREGATE == node->GetNodeType())
                {
                    return static_cast<AEAggregate*>(node->GetAsRelationalExpr());
                }
            }
            ADD_FAILURE() << "no aggregation";
            return nullptr;
        }
    };

    struct AggregationDecodeCase
    {
        const char* m_sql;
        std::vector<std::string> m_calls;
    };

    TEST_F(RURExtAggregationHandlerTest, ItemsReachTheirHooksInListOrderAndTheFirstRefusalEndsTheOffer)
    {
        const AggregationDecodeCase cases[] = {
            { "SELECT a, SUM(c) FROM T GROUP BY a", { "group 0", "fn 7 column 2", "take" } },
            { "SELECT COUNT(DISTINCT a) FROM T", { "fn 1 column 0 distinct", "take" } },
            { "SELECT MAX(2) FROM T", { "fn 3 literal 2", "take" } },
            { "SELECT COUNT(*) FROM T", { "count(*)", "take" } },
            // Refusals: an expression argument, a negated literal, an
            // expression grouping.
            { "SELECT SUM(c), AVG(c + 1) FROM T", { "fn 7 column 2" } },
            { "SELECT SUM(-3) FROM T", {} },
            { "SELECT a + 1, COUNT(*) FROM T GROUP BY a + 1", {} },
        };
        for (const AggregationDecodeCase& c : cases)
        {
            SCOPED_TRACE(c.m_sql);
            AutoPtr<AERelationalExpr> query = BuildQuery(c.m_sql);
            RecordingAggregationHandler handler;

            const SharedPtr<RURExtResultSet> result = handler.Passdown(FindAggregate(query.Get()));

            EXPECT_EQ(c.m_calls, handler.m_calls);
            const bool taken = !c.m_calls.empty() && ("take" == c.m_calls.back());
            EXPECT_EQ(taken, !result.IsNull());
        }
    }

    TEST_F(RURExtAggregationHandlerTest, CountStarRaisesUnlessOverriddenAndNeedsATableOperand)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT COUNT(*) FROM T");
        RecordingAggregationHandler handler;
        handler.m_takesCountStar = false;
        EngineTestHelpers::ExpectInvalidOperation([&] { handler.Passdown(FindAggregate(query.Get())); },
                                                  "SetAggregateFn");

        AutoPtr<AERelationalExpr> overSubQuery = BuildQuery("SELECT COUNT(*) FROM (SELECT a FROM T) s");
        RecordingAggregationHandler other;
        EngineTestHelpers::ExpectError<SELogicErrorException>(
            [&] { other.Passdown(FindAggregate(overSubQuery.Get())); },
            { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError", { "RURExt/RURExtAbstractAggregationHandler", "*" } });
        EXPECT_TRUE(other.m_calls.empty());
    }
}
