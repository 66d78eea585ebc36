/*
 * Checks who frees parse nodes as they pass between builders, root nodes and plain pointers. The
 * tests fill these holders with CountingNode objects and compare the static live count after each
 * transfer, removal and destruction. A count that is too high means a leak, one that is too low a
 * node freed too early. Most nodes are reached through raw pointers kept on the side, which own
 * nothing and serve to identify a node.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParseSubTreeBuilder.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // A node that counts the live ones.
    class CountingNode : public PSNullParseNode
    {
    public:
        // Construction and destruction are the sole places that change the count, so it also
        // includes nodes that a test puts on the stack.
        CountingNode() { ++s_live; }
        ~CountingNode() override { --s_live; }
        static int s_live;
    };

    int CountingNode::s_live = 0;

    // The checker is built from the engine's connection. Members are constructed in declaration
    // order and destroyed in reverse, so m_engine has to stay declared before m_checker.
    class OwnershipTest : public testing::Test
    {
    protected:
        OwnershipTest() : m_checker(&m_engine.GetConnection(), true, false)
        {
            // The counter is static and outlives a test, so each one starts it again from zero.
            CountingNode::s_live = 0;
        }

        // The caller owns the returned builder; the tests put it into a unique_ptr at once.
        PSParseTreeBuilder* NewBuilder()
        {
            return new PSParseTreeBuilder(m_engine.GetConnection(), m_checker, vireo_wstring(L"x"));
        }

        TestSqlDataEngine m_engine;
        PSLimitChecker m_checker;
    };
}

TEST_F(OwnershipTest, ABuilderFreesEveryNodeItStillHolds)
{
    std::unique_ptr<PSParseTreeBuilder> builder(NewBuilder());
    std::vector<PSParseNode*> nodes;
    for (int i = 0; i < 1000; ++i)
    {
        nodes.push_back(new CountingNode());
        builder->Add(nodes.back());
    }
    // A partial tree over some of them, and a top node.
    PSParseNode* parent = builder->BuildNonTerminalNode(PS_NT_SELECT_LIST);
    // These two nodes are now held by the builder and are also children of parent. They must still
    // be freed once, not twice.
    parent->AddChild(nodes[1]);
    parent->AddChild(nodes[2]);
    builder->SetRoot(parent);
    {
        AutoPtr<PSParseNode> removed = builder->Remove(*nodes[500]);
        EXPECT_EQ(nodes[500], removed.Get());
        // Remove hands the node over without destroying it, so the count stays at 1000 until the
        // holder leaves its scope.
        EXPECT_EQ(1000, CountingNode::s_live);
    }
    EXPECT_EQ(999, CountingNode::s_live);
    // Not registered (any more): an empty holder, nothing changed.
    EXPECT_TRUE(builder->Remove(*nodes[500]).IsNull());
    CountingNode stranger;
    EXPECT_TRUE(builder->Remove(stranger).IsNull());
    builder.reset();
    // The one left is stranger, which lives on the stack and was never the builder's to free.
    EXPECT_EQ(1, CountingNode::s_live);
}

TEST_F(OwnershipTest, ANestedBuilderRegistersWithItsParent)
{
    std::unique_ptr<PSParseTreeBuilder> parent(NewBuilder());
    {
        PSLimitChecker copy(m_checker);
        PSParseSubTreeBuilder nested(*parent, copy, vireo_wstring(L"y"));
        EXPECT_TRUE(nested.IsNested());
        EXPECT_FALSE(parent->IsNested());
        PSParseNode* node = new CountingNode();
        nested.Add(node);
        nested.Add(new CountingNode());
        // The temporary holder returned by Remove destroys the node at the end of this statement,
        // which leaves the second of the two nodes.
        EXPECT_EQ(node, nested.Remove(*node).Get());
        EXPECT_EQ(1, CountingNode::s_live);
    }
    // The nested builder is gone; its node lives in the parent's collection.
    EXPECT_EQ(1, CountingNode::s_live);
    parent.reset();
    EXPECT_EQ(0, CountingNode::s_live);
}

TEST_F(OwnershipTest, TheRootTakesTheCollectionOver)
{
    AutoVector<PSParseNode> collection;
    for (int i = 0; i < 5; ++i)
    {
        collection.push_back(new CountingNode());
    }
    PSParseNode* top = collection[4];
    // A removed entry: the root skips it.
    delete collection[2];
    // The slot has to be cleared after the manual delete, or the collection's owner would delete
    // the same node again.
    collection[2] = nullptr;
    {
        PSRootParseNode root(*top, collection);
        EXPECT_TRUE(collection.empty());
        EXPECT_EQ(top, root.GetRootNode());
        // The count is that of the slots, the empty one included: five slots, four live nodes.
        EXPECT_EQ(5u, root.GetParseNodeCount());
        EXPECT_EQ(4, CountingNode::s_live);
    }
    EXPECT_EQ(0, CountingNode::s_live);

    CountingNode outside;
    AutoVector<PSParseNode> other;
    other.push_back(new CountingNode());
    // The root node has to be in the collection. When it is not, the constructor throws and leaves
    // the collection as it was, so other still frees its own node.
    EXPECT_THROW(PSRootParseNode(outside, other), std::runtime_error);
    EXPECT_EQ(1u, other.size());
}

TEST_F(OwnershipTest, RemoveParseNodeDestroysExactlyThatNode)
{
    std::vector<PSParseNode*> nodes;
    {
        PSRootParseNode root;
        for (int i = 0; i < 4; ++i)
        {
            nodes.push_back(new CountingNode());
            root.AddParseNode(nodes.back());
        }
        root.RemoveParseNode(nodes[1]);
        EXPECT_EQ(3, CountingNode::s_live);
        // Here the entry itself goes away, unlike the cleared slot in the test above, which still
        // counted.
        EXPECT_EQ(3u, root.GetParseNodeCount());
        CountingNode stranger;
        // Three pointers the root does not hold: one never added, one already removed and null.
        // Each is refused without changing the collection.
        for (PSParseNode* absent : { static_cast<PSParseNode*>(&stranger), nodes[1],
                                     static_cast<PSParseNode*>(nullptr) })
        {
            ExpectError<SEInvalidArgumentException>(
                [&] { root.RemoveParseNode(absent); },
                { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "Parser/PSRootParseNode", "*" } });
        }
        EXPECT_EQ(3u, root.GetParseNodeCount());
        // Three nodes in the root plus stranger on the stack.
        EXPECT_EQ(4, CountingNode::s_live);
    }
    EXPECT_EQ(0, CountingNode::s_live);

    // Destroying an empty root does nothing.
    PSRootParseNode empty;
    EXPECT_EQ(nullptr, empty.GetRootNode());
}

TEST_F(OwnershipTest, SetParseNodeCollectionTakesTheVectorAndItsNodes)
{
    {
        PSRootParseNode root;
        EXPECT_THROW(root.SetParseNodeCollection(nullptr), std::runtime_error);
        // The vector is allocated on the heap because the root takes over the vector object as
        // well as the nodes in it.
        std::vector<PSParseNode*>* nodes = new std::vector<PSParseNode*>();
        nodes->push_back(new CountingNode());
        nodes->push_back(new CountingNode());
        root.SetParseNodeCollection(nodes);
        EXPECT_EQ(2u, root.GetParseNodeCount());
        std::vector<PSParseNode*> second;
        // A root that already has a collection refuses another one. This vector is on the stack
        // and stays with the test.
        EXPECT_THROW(root.SetParseNodeCollection(&second), std::runtime_error);
    }
    EXPECT_EQ(0, CountingNode::s_live);
}

TEST_F(OwnershipTest, DestroyNTParseNodeFreesADetachedTree)
{
    PSParseNode* top = new PSNonTerminalParseNode(PS_NT_AND);
    PSParseNode* inner = new PSNonTerminalParseNode(PS_NT_OR);
    top->AddChild(new CountingNode());
    top->AddChild(inner);
    inner->AddChild(new CountingNode());
    inner->AddChild(new CountingNode());
    // Only the three leaves are counted; the AND and OR nodes are of another type. No builder or
    // root holds this tree, so the function has to reach the nodes through their parents.
    EXPECT_EQ(3, CountingNode::s_live);
    DestroyNTParseNode(top);
    EXPECT_EQ(0, CountingNode::s_live);
    // Null is accepted and does nothing.
    DestroyNTParseNode(nullptr);
}
