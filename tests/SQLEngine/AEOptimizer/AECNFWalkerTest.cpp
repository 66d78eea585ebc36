/*
 * Exercises AECNFWalker, which steps through the clauses joined by AND in a condition and can take
 * out the current one. The walker works on the test's own CondPtr, so removals show up in that
 * pointer, which becomes null once no clause is left. GetNextClause makes a clause current,
 * RemoveCurClause takes it out and leaves none current, and Reset starts the walk again. Clauses
 * and conditions are compared by the text that Shape gives them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AECNFWalker.h"
#include "SQLEngine/EngineInternalErrors.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    const char* const WALKER_FILE = "AEOptimizer/AECNFWalker";

    class AECNFWalkerTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        void SetUp() override
        {
            // Kept in a member so that the relation named by the conditions lasts for the whole
            // test.
            m_t = Tab("t");
        }

        // c0 ... cn as t.id = 0 ... t.id = n.
        static std::vector<std::string> Clauses(AECNFWalker& io_walker)
        {
            // Drains the walker from where it stands, so a second full listing needs a Reset
            // first.
            std::vector<std::string> clauses;
            while (io_walker.HasMoreClauses())
            {
                clauses.push_back(Shape(io_walker.GetNextClause()));
            }
            return clauses;
        }

        RelPtr m_t;
    };

    TEST_F(AECNFWalkerTest, ClausesComeLeftToRight)
    {
        CondPtr condition = Cond("((t.id = 0) AND ((t.id = 1) OR (t.id = 9))) AND ((t.id = 2) AND (t.id = 3))");
        AECNFWalker walker(condition);
        // The nested ANDs are flattened, while the OR counts as one clause: 0, the pair 1 or 9, 2
        // and 3 make four.
        EXPECT_EQ(4u, walker.GetClauseCount());
        EXPECT_FALSE(walker.HasCurClause());
        EXPECT_EQ(std::vector<std::string>({ "t.id = 0", "(t.id = 1 OR t.id = 9)", "t.id = 2", "t.id = 3" }),
                  Clauses(walker));
        // Running out of clauses leaves the last one current; only a further GetNextClause is
        // refused.
        EXPECT_TRUE(walker.HasCurClause());
        ExpectInvalidOperationAt([&] { walker.GetNextClause(); }, "GetNextClause", WALKER_FILE);
        walker.Reset();
        EXPECT_EQ(4u, Clauses(walker).size());
    }

    TEST_F(AECNFWalkerTest, RemovingAClauseKeepsTheIterationGoing)
    {
        struct Case
        {
            const char* m_name;
            const char* m_condition;
            // The clause removed when current.
            const char* m_removed;
            const char* m_remaining;
            // Lists the removed clause too: a removal must neither skip a later clause nor show
            // one twice.
            std::vector<std::string> m_visited;
        };
        const Case CASES[] = {
            { "the root", "t.id = 0", "t.id = 0", "<none>", { "t.id = 0" } },
            { "next to the root", "(t.id = 0) AND (t.id = 1)", "t.id = 0", "t.id = 1", { "t.id = 0", "t.id = 1" } },
            { "in the middle", "((t.id = 0) AND (t.id = 1)) AND (t.id = 2)", "t.id = 1", "(t.id = 0 AND t.id = 2)",
              { "t.id = 0", "t.id = 1", "t.id = 2" } },
            { "last of three", "((t.id = 0) AND (t.id = 1)) AND (t.id = 2)", "t.id = 2", "(t.id = 0 AND t.id = 1)",
              { "t.id = 0", "t.id = 1", "t.id = 2" } },
        };
        for (const Case& c : CASES)
        {
            SCOPED_TRACE(c.m_name);
            RelPtr select = Select(Tab("u"), Cond("TRUE"));
            CondPtr condition = Cond(c.m_condition);
            // A condition taken out of its selection keeps its parent link.
            condition->SetParent(select.Get());
            AECNFWalker walker(condition);
            std::vector<std::string> visited;
            // Takes over the removed clause. Its text is later compared from the first "t.id" on,
            // for eight characters, the length of "t.id = 0".
            CondPtr removed;
            while (walker.HasMoreClauses())
            {
                AEBooleanExpr* clause = walker.GetNextClause();
                visited.push_back(Shape(clause));
                if (c.m_removed == visited.back())
                {
                    // After a removal nothing is current until the next GetNextClause, so a second
                    // removal in a row is refused.
                    removed = walker.RemoveCurClause();
                    EXPECT_FALSE(walker.HasCurClause());
                    ExpectInvalidOperationAt([&] { walker.RemoveCurClause(); }, "RemoveCurClause", WALKER_FILE);
                }
            }
            EXPECT_EQ(c.m_visited, visited);
            EXPECT_EQ(c.m_remaining, Shape(condition.Get()));
            // The result owns the clause and nothing else of the condition.
            EXPECT_EQ(c.m_removed, Shape(removed.Get()).substr(Shape(removed.Get()).find("t.id"), 8));
            // Null only when the root itself was removed. Otherwise the condition may have a new
            // top node, as when "t.id = 1" takes the place of the whole AND, and that node must
            // still point to the selection.
            if (!condition.IsNull())
            {
                EXPECT_EQ(select.Get(), condition->GetParent());
            }
        }
    }

    TEST_F(AECNFWalkerTest, ClausesAreRemovedByTheirPositionsBeforeRemoval)
    {
        CondPtr condition = Cond("(((t.id = 0) AND (t.id = 1)) AND (t.id = 2)) AND (t.id = 3)");
        AECNFWalker walker(condition);
        // Positions 1 and 3 of the numbering before any removal.
        walker.Reset();
        // Counts the clauses handed out, not those left, so a removal does not shift the
        // numbering. For target 1 two calls bring it to 2, for target 3 two more bring it to 4.
        // The targets must therefore ascend.
        vireo_uint32 position = 0;
        for (vireo_uint32 target : { 1u, 3u })
        {
            AEBooleanExpr* clause = nullptr;
            while (position <= target)
            {
                clause = walker.GetNextClause();
                ++position;
            }
            EXPECT_EQ("t.id = " + std::to_string(target), Shape(clause));
            walker.RemoveCurClause();
        }
        EXPECT_EQ("(t.id = 0 AND t.id = 2)", Shape(condition.Get()));
        // The count follows the removals: four clauses less two.
        EXPECT_EQ(2u, walker.GetClauseCount());
        // Clears the test's own pointer as well, not just the walker's view of it.
        walker.RemoveAll();
        EXPECT_TRUE(condition.IsNull());
        EXPECT_FALSE(walker.HasMoreClauses());
    }

    TEST_F(AECNFWalkerTest, ANullConditionIsRefused)
    {
        // An empty pointer is refused by the constructor, before any walk can start.
        CondPtr none;
        ExpectInvalidArgumentAt([&] { AECNFWalker walker(none); }, WALKER_FILE);
    }
}
