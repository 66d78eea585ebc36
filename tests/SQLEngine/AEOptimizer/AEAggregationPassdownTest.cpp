/*
 * Runs AERelationalExprHandler::Passdown on the aggregation of a built query, with a stub handler
 * that accepts everything and answers with a table of INTEGER columns. The factory passes its
 * m_columns to each handler it creates, so a test chooses the width of the answer before calling
 * Passdown. One test follows the path where the aggregation gives way to the table and the columns
 * above it read from that table. The other answers with too few columns and expects an error that
 * leaves the aggregation's operand in place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtSimpleAggregationHandler.h"
#include "SQLEngine/SELogicErrorException.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // Takes every grouping column and aggregate column, answering with a
    // table of m_columns INTEGER columns.
    class TakeAllAggregation : public RURExtSimpleAggregationHandler
    {
    public:
        explicit TakeAllAggregation(int in_columns) : m_columns(in_columns)
        {
        }

        using RURExtSimpleAggregationHandler::SetAggregateColumn;

        SharedPtr<RURExtResultSet> TakeResult() override
        {
            std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns;
            for (int i = 0; i < m_columns; ++i)
            {
                // Names follow the position: a width of 2 gives g0 and g1.
                columns.push_back(Vireo::TestSqlEngine::TypedColumn("g" + std::to_string(i), SQL_INTEGER));
            }
            return SharedPtr<RURExtResultSet>(Vireo::TestSqlEngine::MakeDataSourceTable("g", columns).Get());
        }

        bool SetGroupingColumn(vireo_uint16) override
        {
            return true;
        }

        // Declaring this override hides other base class overloads of the same name; the using
        // declaration above keeps them visible.
        bool SetAggregateColumn(SEAggrFunctionID, vireo_uint16, bool) override
        {
            return true;
        }

    private:
        int m_columns;
    };

    class AggregationTakingFactory : public RURExtOperationHandlerFactory
    {
    public:
        AutoPtr<IAggregationHandler> CreateAggregationHandler(const SharedPtr<RURExtResultSet>&) override
        {
            return AutoPtr<IAggregationHandler>(new TakeAllAggregation(m_columns));
        }

        // Read when a handler is created, so later changes do not reach existing handlers. The
        // default of 2 fits one grouping column plus one aggregate.
        int m_columns = 2;
    };

    class AEAggregationPassdownTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        // Returns the first aggregation the walk meets, still owned by the tree. The ASSERT macros
        // need a function returning void, so a missing aggregation is recorded with ADD_FAILURE
        // and null is returned.
        static AEAggregate* FindAggregation(AENode* in_root)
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

        AggregationTakingFactory m_factory;
    };

    TEST_F(AEAggregationPassdownTest, ATakenAggregationBecomesATableThatTheProxiesRead)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT a, SUM(c) FROM T GROUP BY a");
        AEAggregate* aggregation = FindAggregation(query.Get());

        // Passdown hands back the replacement without putting it into the tree, so the walk below
        // still meets the old aggregation inside the query.
        AutoPtr<AENode> result = AERelationalExprHandler(&m_factory).Passdown(aggregation);

        ASSERT_FALSE(result.IsNull());
        ASSERT_EQ(AE_NT_RX_TABLE, result->GetNodeType());
        // The operand has been taken out of the aggregation by the successful passdown.
        EXPECT_EQ(nullptr, aggregation->GetOperand());
        std::vector<vireo_uint16> read;
        for (AETreeWalker walker(query.Get()); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (node == aggregation)
            {
                // The replaced node keeps its own items; the caller deletes it.
                walker.SkipCurSubTree();
                continue;
            }
            EXPECT_NE(AE_NT_VX_PROXYCOLUMN, node->GetNodeType());
            // Only columns bound to the new table are collected, in walk order.
            if ((AE_NT_VX_COLUMN == node->GetNodeType()) &&
                (node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr() == result.Get()))
            {
                read.push_back(node->GetAsValueExpr()->GetAsColumn()->GetColumnNum());
            }
        }
        // The select list now reads a from column 0 and SUM(c) from column 1: the grouping columns
        // come first, then the aggregates.
        EXPECT_EQ(std::vector<vireo_uint16>({ 0, 1 }), read);
    }

    TEST_F(AEAggregationPassdownTest, ATableWithFewerColumnsThanGroupingsIsALogicErrorThatKeepsTheOperand)
    {
        AutoPtr<AERelationalExpr> query = BuildQuery("SELECT a, c, SUM(c) FROM T GROUP BY a, c");
        AEAggregate* aggregation = FindAggregation(query.Get());
        // The query groups by a and c, so one column cannot even cover the groupings, let alone
        // SUM(c). It must be set before Passdown creates the handler.
        m_factory.m_columns = 1;

        EngineTestHelpers::ExpectError<SELogicErrorException>(
            [&] { AERelationalExprHandler(&m_factory).Passdown(aggregation); },
            { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "LogicError", { "AEOptimizer/AERelationalExprHandler", "*" } });
        // The refused answer must not cost the query its input: the aggregation still holds table
        // T. The check is fatal because the next line dereferences the operand.
        ASSERT_NE(nullptr, aggregation->GetOperand());
        EXPECT_EQ(AE_NT_RX_TABLE, aggregation->GetOperand()->GetNodeType());
    }
}
