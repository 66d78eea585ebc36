#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ExpectError;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    struct Visit
    {
        PSParseNode* m_node;
        vireo_uint32 m_level;
        // One past the last node of the node's sub-tree, in pre-order.
        size_t m_end;
    };

    // The recursive pre-order: the oracle of the walks.
    void PreOrder(PSParseNode* in_node, vireo_uint32 in_level, std::vector<Visit>& io_visits)
    {
        const size_t index = io_visits.size();
        io_visits.push_back({ in_node, in_level, 0 });
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            PreOrder(in_node->GetChild(i), in_level + 1, io_visits);
        }
        io_visits[index].m_end = io_visits.size();
    }

}

// Every node comes once, placeholders included, at its depth; a skip right
// after any node goes on with the first node after that node's sub-tree (a
// leaf's sub-tree is itself, so nothing changes after a leaf).
TEST(PSTreeWalkerTest, WalksAndSkipsAsTheRecursivePreOrder)
{
    TestSqlDataEngine engine;
    const char* const statements[] = {
        "SELECT a, b + 1 FROM t WHERE c = 2 AND d IN (SELECT e FROM u)",
        "SELECT DISTINCT x FROM t1 JOIN t2 ON t1.k = t2.k GROUP BY x HAVING COUNT(*) > 1 ORDER BY x",
    };
    for (const char* sql : statements)
    {
        SCOPED_TRACE(sql);
        std::unique_ptr<PSRootParseNode> root = engine.Parse(sql);
        PSParseNode* top = root->GetRootNode();
        std::vector<Visit> order;
        PreOrder(top, 0, order);
        bool placeholder = false;
        for (const Visit& visit : order)
        {
            placeholder = placeholder || (PS_DT_NULL == visit.m_node->GetDataType());
        }
        EXPECT_TRUE(placeholder);

        for (size_t skipAt = 0; skipAt <= order.size(); ++skipAt)
        {
            SCOPED_TRACE(skipAt);
            PSTreeWalker walker(top);
            size_t expected = 0;
            while (walker.HasMore())
            {
                ASSERT_LT(expected, order.size());
                EXPECT_EQ(order[expected].m_level, walker.GetNextLevel());
                ASSERT_EQ(order[expected].m_node, walker.GetNext());
                if (expected == skipAt)
                {
                    expected = order[expected].m_end;
                    PSParseNode* next = walker.SkipSubTree();
                    EXPECT_EQ((expected < order.size()) ? order[expected].m_node : nullptr, next);
                    // A second skip changes nothing.
                    EXPECT_EQ(next, walker.SkipSubTree());
                }
                else
                {
                    ++expected;
                }
            }
            EXPECT_EQ(order.size(), expected);
        }
    }
}

TEST(PSTreeWalkerTest, LeafStartAndMisuse)
{
    TestSqlDataEngine engine;
    std::unique_ptr<PSRootParseNode> root = engine.Parse("SELECT a FROM t");
    PSParseNode* leaf = root->GetRootNode();
    while (0 < leaf->GetChildCount())
    {
        leaf = leaf->GetChild(leaf->GetChildCount() - 1);
    }
    PSTreeWalker walker(leaf);
    EXPECT_EQ(0u, walker.GetNextLevel());
    EXPECT_EQ(leaf, walker.GetNext());
    EXPECT_FALSE(walker.HasMore());
    EXPECT_EQ(nullptr, walker.SkipSubTree());
    EngineTestHelpers::ExpectInvalidOperation([&] { walker.GetNext(); }, "GetNext");
    EngineTestHelpers::ExpectInvalidOperation([&] { walker.GetNextLevel(); }, "GetNextLevel");

    ExpectError<SEInvalidArgumentException>(
        [] { PSTreeWalker nothing(nullptr); },
        { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument", { "PSTreeWalker.cpp", "*" } });
}
