/*
 * Runs one optimizer pass at a time over trees built from SQL text and compares a picture of the
 * result with the outcome listed in the statement corpus. A test gives ExpectRows a pass and a
 * corpus list; ExpectRows calls After for each entry, and After builds the tree, applies the pass
 * in place and draws what lies below the projection. Table W is added in the constructor, before a
 * test body runs, so that statements can name it beside the fixture's own tables.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"
#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"
#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEOptimizer/AEReorderer.h"
#include "SQLEngine/AEOptimizer/AEValueExprSimplifier.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::TestSqlEngine::TestStatementCorpus;

namespace
{
    // One pass of the optimizer over statements built from SQL text as the
    // data engine builds them, pictured below the select list's projection.
    class AEOptimizerSqlTest : public EngineTestHelpers::AEQueryBuildFixture
    {
    protected:
        enum Pass
        {
            NOT_PUSH_DOWN,
            REORDER,
            FILTER,
            SIMPLIFY
        };

        struct Row
        {
            const char* m_sql;
            const char* m_after;
        };

        AEOptimizerSqlTest()
        {
            // W(i INTEGER, f DOUBLE) beside the fixture's T, U and V.
            m_engine.AddTable(Vireo::TestSqlEngine::MakeDataSourceTable(
                "W", { Vireo::TestSqlEngine::TypedColumn("i", 4), Vireo::TestSqlEngine::TypedColumn("f", 8) }));
        }

        // The statement after the pass, below its projection.
        std::string After(Pass in_pass, const std::string& in_sql)
        {
            // The passes work on an AEQuery, so the tree from BuildQuery gives up its ownership to
            // a new query root, which lives until After has drawn the picture.
            AutoPtr<AEQuery> query(new AEQuery(AutoPtr<AEQueryOperation>(BuildQuery(in_sql).Relinquish())));
            switch (in_pass)
            {
                case NOT_PUSH_DOWN:
                    AEDeMorgansProcessor::apply(m_engine.GetContext(), query.Get());
                    break;
                case REORDER:
                    AEReorderer(m_engine.GetContext()).Optimize(query.Get());
                    break;
                case FILTER:
                    AEFilterOptimizer(m_engine.GetContext(), m_passdown).Optimize(query.Get());
                    break;
                case SIMPLIFY:
                    AEValueExprSimplifier().Optimize(query.Get());
                    break;
            }
            // The child is read after the switch because a pass may have put another node there. A
            // top node that is no projection is drawn whole.
            const AENode* top = query->GetChild(0);
            return EngineTestHelpers::AERewriteFixture::Shape(
                (AE_NT_RX_PROJECT == top->GetNodeType()) ? top->GetChild(0) : top);
        }

        void ExpectRows(Pass in_pass, const std::vector<TestStatementCorpus::Entry>& in_rows)
        {
            for (const TestStatementCorpus::Entry& row : in_rows)
            {
                // The rows share one EXPECT line, so the trace tells which statement failed.
                SCOPED_TRACE(row.m_sql);
                EXPECT_EQ(row.m_outcome, After(in_pass, row.m_sql));
            }
        }

        // Used by the FILTER pass alone, in its default-constructed state, and shared by the rows
        // of one test.
        RURExtPassdownInformation m_passdown;
    };

    TEST_F(AEOptimizerSqlTest, NotPushDown)
    {
        ExpectRows(NOT_PUSH_DOWN, TestStatementCorpus::NotPushDown());
    }

    TEST_F(AEOptimizerSqlTest, FilterPlacement)
    {
        ExpectRows(FILTER, TestStatementCorpus::FilterPlacement());
    }

    TEST_F(AEOptimizerSqlTest, Reordering)
    {
        ExpectRows(REORDER, TestStatementCorpus::Reordering());
    }

    TEST_F(AEOptimizerSqlTest, CountSimplification)
    {
        ExpectRows(SIMPLIFY, TestStatementCorpus::CountSimplification());
    }
}
