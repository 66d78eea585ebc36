/*
 * Walks small trees with AETreeWalker, steps over children with AENodeIterator and sends nodes to
 * visitors, checking both the order of results and the refusal of misuse. Walk drives a walker to
 * its end and turns each node into "name@level", so that a whole traversal compares as a list of
 * strings. The fixture checks after each test that no test node is left alive, so trees must be
 * owned by locals of the test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;
using EngineTestHelpers::ExpectAssertion;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::SUPPORT_ERROR;
using Vireo::Support::vireo_wstring;

namespace
{
    // A test node's name.
    std::string NameOf(const AENode* in_node)
    {
        const std::string text = in_node->GetLogString().GetAsUTF8();
        // "TestLeaf: B" gives "B". The log string must contain ": "; without it, npos + 2 wraps
        // around to 1 and the result is just the text minus its first character.
        return text.substr(text.find(": ") + 2);
    }

    // "name@level" of each node of a walk; after the nodes named in
    // in_skipAfter the walk leaves out their descendants.
    std::vector<std::string> Walk(AENode* in_root, const std::set<std::string>& in_skipAfter = {})
    {
        std::vector<std::string> seen;
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            // Read before GetNext, because the level belongs to the node still to come and asking
            // for it after the last node throws.
            const vireo_uint32 level = walker.GetNextLevel();
            // Peeking twice must give the same node: PeekNext does not advance the walk.
            EXPECT_EQ(walker.PeekNext(), walker.PeekNext());
            AENode* expected = walker.PeekNext();
            AENode* node = walker.GetNext();
            EXPECT_EQ(expected, node);
            seen.push_back(NameOf(node) + "@" + std::to_string(level));
            if (0 != in_skipAfter.count(NameOf(node)))
            {
                // The skip applies to the node GetNext has just returned, so it has to come after
                // that call.
                walker.SkipCurSubTree();
            }
        }
        return seen;
    }

    // Records what reaches its two overridden operations.
    class ScalarFnVisitor : public AENodeVisitor
    {
    public:
        void VisitScalarFn(AEScalarFn* in_node) override
        {
            m_scalarFns.push_back(in_node);
        }

        // The base version throws, so a visitor has to override this one to accept nodes it has no
        // specific operation for.
        void DefaultVisit(AENode* in_node) override
        {
            m_defaults.push_back(in_node);
        }

        // Plain pointers that own nothing; the visited nodes must outlive the checks made on these
        // lists.
        std::vector<AEScalarFn*> m_scalarFns;
        std::vector<AENode*> m_defaults;
    };

    class AETreeWalkerTest : public testing::Test
    {
    protected:
        void TearDown() override
        {
            // TearDown runs once the test body's locals are destroyed. A count above zero means a
            // leaked node, a negative one a node destroyed twice.
            EXPECT_EQ(0, LiveTestNodes());
        }
    };
}

TEST_F(AETreeWalkerTest, PreOrderWithLevelsAndSkips)
{
    // R(A(A1), B), and a deeper tree whose last child has children.
    TestBinary r("R", NodePtr(new TestUnary("A", MakeTerminal("A1"))), MakeLeaf("B"));
    TestTernary deep("D", NodePtr(new TestUnary("X", MakeTerminal("X1"))), MakeTerminal("Y"),
                     LeafPtr(new TestLeaf("Z")));
    TestQuinary holes("Q", MakeTerminal("1"), MakeTerminal("2"), MakeTerminal("3"), MakeTerminal("4"), MakeLeaf("5"));
    // Taking operands leaves null slots between children 1 and 4, which the walk has to step over.
    holes.TakeSecondOperand();
    holes.TakeThirdOperand();
    TestUnary outer("O", NodePtr(new TestBinary("P", NodePtr(new TestUnary("P1", MakeTerminal("P2"))), MakeLeaf("P3"))));
    TestTerminal single("S");
    // Each row gives the tree, the names after which Walk skips, and the expected nodes with their
    // levels. In the row that skips X and Y, the first skip drops X1, while the second has nothing
    // to drop and must not take the sibling Z with it.
    const struct
    {
        const char* m_case;
        AENode* m_root;
        std::set<std::string> m_skipAfter;
        std::vector<std::string> m_walk;
    } rows[] = {
        { "whole walk", &r, {}, { "R@0", "A@1", "A1@2", "B@1" } },
        { "skip an inner node", &r, { "A" }, { "R@0", "A@1", "B@1" } },
        { "skip a leaf", &r, { "A1" }, { "R@0", "A@1", "A1@2", "B@1" } },
        { "skip the root", &r, { "R" }, { "R@0" } },
        { "skip the last child with children", &outer, { "P1" }, { "O@0", "P@1", "P1@2", "P3@2" } },
        { "skip twice in a row", &deep, { "X", "Y" }, { "D@0", "X@1", "Y@1", "Z@1" } },
        { "null children are passed over", &holes, {}, { "Q@0", "1@1", "4@1", "5@1" } },
        { "a single node", &single, { "S" }, { "S@0" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        EXPECT_EQ(row.m_walk, Walk(row.m_root, row.m_skipAfter));
    }

    // A second skip changes nothing.
    AETreeWalker walker(&r);
    // The two calls return R and A, so the skips concern A's subtree and the next node is B
    // instead of A1.
    walker.GetNext();
    walker.GetNext();
    walker.SkipCurSubTree();
    walker.SkipCurSubTree();
    EXPECT_EQ("B", NameOf(walker.GetNext()));
}

TEST_F(AETreeWalkerTest, MisuseOfWalkerAndIterator)
{
    ExpectError<SEInvalidArgumentException>([] { AETreeWalker walker(nullptr); },
                                            { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument",
                                              { "*", "*" } });
    ExpectError<SEInvalidArgumentException>([] { AENodeIterator iterator(nullptr); },
                                            { "HY000", Vireo::Support::SQL_ENGINE_ERROR, "InvalidArgument",
                                              { "*", "*" } });
    TestTerminal leaf("L");
    AETreeWalker walker(&leaf);
    // Nothing has been returned yet, so there is no current subtree. The refused call leaves the
    // walker usable, and the leaf still comes out at level 0.
    ExpectInvalidOperation([&] { walker.SkipCurSubTree(); }, "SkipCurSubTree");
    EXPECT_EQ(0u, walker.GetNextLevel());
    EXPECT_EQ(&leaf, walker.GetNext());
    EXPECT_FALSE(walker.HasMore());
    // At the end PeekNext answers null, while GetNext and GetNextLevel throw.
    EXPECT_EQ(nullptr, walker.PeekNext());
    ExpectInvalidOperation([&] { walker.GetNext(); }, "GetNext");
    ExpectInvalidOperation([&] { walker.GetNextLevel(); }, "GetNextLevel");

    // The iterator covers the children of its node and not the node itself, so a leaf yields
    // nothing here although the walker returned it once.
    AENodeIterator none(&leaf);
    EXPECT_FALSE(none.HasMore());
    ExpectInvalidOperation([&] { none.GetNext(); }, "GetNext");

    // A null child comes out as is; a child whose link names another node
    // fails the iterator's check.
    TestBinary node("N", MakeTerminal("a"), MakeLeaf("b"));
    NodePtr taken = node.TakeLeftOperand();
    TestTerminal stranger("s");
    // Changes the link held by the child alone; node still lists b as its right operand, so the
    // two directions disagree.
    node.GetRightOperand()->SetParent(&stranger);
    AENodeIterator children = node.GetChildren();
    // Unlike the walker, the iterator does not pass over null slots, so its callers have to expect
    // null.
    EXPECT_EQ(nullptr, children.GetNext());
    try
    {
        children.GetNext();
        ADD_FAILURE() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        // The assertion's message must quote the failed condition, which tells this failure from
        // any other runtime_error.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("result->GetParent() == m_parent")) << e.what();
    }
}

TEST_F(AETreeWalkerTest, VisitorDefaults)
{
    // A CAST without arguments and, here, without a type.
    std::vector<SqlTypeMetadata*> noArgumentTypes;
    AECastFn cast(vireo_wstring(L"CAST"), SE_FN_CAST, AutoPtr<SqlTypeMetadata>(), AutoPtr<Vireo::RUR::RURColumnMetadata>(),
                  AutoPtr<AEValueList>(), noArgumentTypes, vireo_wstring());
    ScalarFnVisitor visitor;
    // The visitor has no operation of its own for casts, so the call falls back to VisitScalarFn.
    // It stops there: m_defaults is still empty when the value list arrives below.
    cast.AcceptVisitor(visitor);
    ASSERT_EQ(1u, visitor.m_scalarFns.size());
    EXPECT_EQ(&cast, visitor.m_scalarFns[0]);
    EXPECT_EQ(AE_NT_VX_CAST_FN, cast.GetNodeType());
    EXPECT_EQ(&cast, cast.GetAsScalarFn());

    // A value list reaches DefaultVisit as its node part.
    AEValueList list;
    list.AcceptVisitor(visitor);
    ASSERT_EQ(1u, visitor.m_defaults.size());
    EXPECT_EQ(static_cast<AENode*>(&list), visitor.m_defaults[0]);
    // The default operation hands its pointer on without dereferencing it, so even null reaches
    // DefaultVisit.
    visitor.VisitValueList(nullptr);
    EXPECT_EQ(nullptr, visitor.m_defaults.back());

    // A visitor that overrides nothing refuses the first node.
    AENodeVisitor plain;
    // Here the fallback runs one step further, from the cast through the scalar function operation
    // to the base DefaultVisit, which throws.
    ExpectInvalidOperation([&] { cast.AcceptVisitor(plain); }, "DefaultVisit");
    ExpectInvalidOperation([&] { list.AcceptVisitor(plain); }, "DefaultVisit");
    ExpectInvalidOperation([&] { plain.VisitSort(nullptr); }, "DefaultVisit");
}
