/*
 * Checks the shapes of tree nodes, which are terminals, nodes with one, two, three or five
 * operands, and lists, by means of small test classes that count their live instances. The tests
 * cover construction, taking, setting and replacing of operands, cloning, equivalence, validation
 * and down-casts, and follow the parent links through these changes. The fixture compares the live
 * count with zero before and after each test, so a leaked node fails a test even if its body
 * expects nothing but exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Value/AEValueExpr.h"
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
using Vireo::Support::SQL_ENGINE_ERROR;
using Vireo::Support::SUPPORT_ERROR;

namespace
{
    // Every test starts and must end without a live test node.
    class AENodeShapesTest : public testing::Test
    {
    protected:
        // A failed ASSERT in SetUp keeps the body from running, so nodes left over from an earlier
        // test are not mistaken for its own.
        void SetUp() override
        {
            ASSERT_EQ(0, LiveTestNodes());
        }

        // Runs after the body has returned and its local trees are gone, so a node still alive
        // here has been leaked.
        void TearDown() override
        {
            EXPECT_EQ(0, LiveTestNodes());
        }
    };

    // A leaf that records its validation.
    std::vector<std::string> s_validated;

    // Appends its name to s_validated, from which a test reads the order of the visits. The name
    // "bad" makes the validation fail.
    class ValidatedLeaf : public TestLeaf
    {
    public:
        explicit ValidatedLeaf(const char* in_name) : TestLeaf(in_name), m_name(in_name)
        {
        }

        void Validate() override
        {
            // Recorded before the throw, so the failing leaf itself appears in the list.
            s_validated.push_back(m_name);
            if ("bad" == m_name)
            {
                throw std::runtime_error("bad");
            }
        }

    private:
        std::string m_name;
    };
}

TEST_F(AENodeShapesTest, ANullOperandFailsTheConstructionAndFreesTheOthers)
{
    const struct
    {
        const char* m_case;
        // Deferred, so that the construction throws inside ExpectInvalidArgument and not while the
        // table is being built.
        std::function<void()> m_construct;
    } rows[] = {
        { "unary", [] { TestUnary("u", NodePtr()); } },
        { "binary left", [] { TestBinary("b", NodePtr(), MakeLeaf("r")); } },
        { "binary right", [] { TestBinary("b", MakeTerminal("l"), LeafPtr()); } },
        { "ternary", [] { TestTernary("t", MakeTerminal("1"), NodePtr(), MakeLeaf("3")); } },
        { "quinary", [] { TestQuinary("q", MakeTerminal("1"), MakeTerminal("2"), MakeTerminal("3"), MakeTerminal("4"), LeafPtr()); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        ExpectInvalidArgument(row.m_construct);
        // Checked for each row, which ties a leak to its shape. In the quinary row four terminals
        // exist when the null fifth operand is refused, and all four must be freed.
        EXPECT_EQ(0, LiveTestNodes());
    }
}

TEST_F(AENodeShapesTest, ChildrenInOrderWithTheNodeAsParent)
{
    // The last operand is a leaf and the others are terminals; the two kinds have different log
    // prefixes, which the loop uses to tell them apart.
    TestQuinary quinary("q", MakeTerminal("1"), MakeTerminal("2"), MakeTerminal("3"), MakeTerminal("4"), MakeLeaf("5"));
    ASSERT_EQ(5u, quinary.GetChildCount());
    std::vector<AENode*> dependencies;
    // The dependencies and GetChild expose the same operands and must agree on their order.
    quinary.GetDirectDependencies(dependencies);
    ASSERT_EQ(5u, dependencies.size());
    for (vireo_uint32 i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(&quinary, quinary.GetChild(i)->GetParent());
        EXPECT_EQ(dependencies[i], quinary.GetChild(i));
        // Operands are named from 1 but indexed from 0: index 0 reads "Test: 1" and index 4 reads
        // "TestLeaf: 5".
        EXPECT_EQ(((4 == i) ? "TestLeaf: " : "Test: ") + std::to_string(i + 1),
                  quinary.GetChild(i)->GetLogString().GetAsUTF8());
    }
    EXPECT_EQ(quinary.GetFifthOperand(), quinary.GetChild(4));
    EXPECT_EQ(quinary.GetThirdOperand(), quinary.GetChild(2));

    // Out of range for every shape.
    TestTerminal terminal("t");
    TestUnary unary("u", MakeTerminal("1"));
    TestBinary binary("b", MakeTerminal("1"), MakeLeaf("2"));
    TestTernary ternary("t", MakeTerminal("1"), MakeTerminal("2"), MakeLeaf("3"));
    TestList list("l");
    list.AddNode(MakeLeaf("1"));
    const struct
    {
        AENode* m_node;
        // Also the first index out of range: 0 for the terminal, 5 for the quinary node.
        vireo_uint32 m_count;
    } shapes[] = { { &terminal, 0 }, { &unary, 1 }, { &binary, 2 }, { &ternary, 3 }, { &quinary, 5 }, { &list, 1 } };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.m_count);
        EXPECT_EQ(shape.m_count, shape.m_node->GetChildCount());
        ExpectInvalidArgument([&] { shape.m_node->GetChild(shape.m_count); });
        // Going through a const pointer selects the const overload, which has to check the range
        // as well.
        const AENode* constNode = shape.m_node;
        ExpectInvalidArgument([&] { constNode->GetChild(shape.m_count); });
    }
}

TEST_F(AENodeShapesTest, TakeAndSetMisuseNameTheOperation)
{
    TestUnary unary("u", MakeTerminal("a"));
    AENode* a = unary.GetOperand();
    // Setting needs an empty slot. The refused terminal dies with its holder, and the operand in
    // place stays.
    ExpectInvalidOperation([&] { unary.SetOperand(MakeTerminal("b")); }, "SetOperand");
    EXPECT_EQ(a, unary.GetOperand());
    NodePtr taken = unary.TakeOperand();
    EXPECT_EQ(a, taken.Get());
    // A taken operand leaves its position behind: index 0 is still in range and gives null. Code
    // that walks the children between a take and a set must be ready for that.
    EXPECT_EQ(nullptr, unary.GetChild(0));
    ExpectInvalidOperation([&] { unary.TakeOperand(); }, "TakeOperand");
    // The slot is empty now, so the refusal is due to the null alone, and it is an invalid
    // argument, not an invalid operation.
    ExpectInvalidArgument([&] { unary.SetOperand(NodePtr()); });
    unary.SetOperand(MakeTerminal("c"));
    EXPECT_EQ(&unary, unary.GetOperand()->GetParent());

    TestBinary binary("b", MakeTerminal("l"), MakeLeaf("r"));
    ExpectInvalidOperation([&] { binary.SetLeftOperand(MakeTerminal("x")); }, "SetLeftOperand");
    ExpectInvalidOperation([&] { binary.SetRightOperand(MakeLeaf("x")); }, "SetRightOperand");
    LeafPtr right = binary.TakeRightOperand();
    ExpectInvalidOperation([&] { binary.TakeRightOperand(); }, "TakeRightOperand");
    // The returned holder is dropped at once, which frees the left operand.
    binary.TakeLeftOperand();
    ExpectInvalidOperation([&] { binary.TakeLeftOperand(); }, "TakeLeftOperand");

    TestTernary ternary("t", MakeTerminal("1"), MakeTerminal("2"), MakeLeaf("3"));
    ExpectInvalidOperation([&] { ternary.SetThirdOperand(MakeLeaf("x")); }, "SetThirdOperand");
    ternary.TakeThirdOperand();
    ExpectInvalidOperation([&] { ternary.TakeThirdOperand(); }, "TakeThirdOperand");

    // Slots are emptied one by one, independently of their neighbours. The node is later destroyed
    // with two of them empty, which must work too.
    TestQuinary quinary("q", MakeTerminal("1"), MakeTerminal("2"), MakeTerminal("3"), MakeTerminal("4"), MakeLeaf("5"));
    ExpectInvalidOperation([&] { quinary.SetSecondOperand(MakeTerminal("x")); }, "SetSecondOperand");
    ExpectInvalidOperation([&] { quinary.SetThirdOperand(MakeTerminal("x")); }, "SetThirdOperand");
    quinary.TakeSecondOperand();
    ExpectInvalidOperation([&] { quinary.TakeSecondOperand(); }, "TakeSecondOperand");
    quinary.TakeThirdOperand();
    ExpectInvalidOperation([&] { quinary.TakeThirdOperand(); }, "TakeThirdOperand");
}

// Replacing works on a filled slot and returns the old operand, whereas a take followed by a set
// would leave the slot empty in between.
TEST_F(AENodeShapesTest, ReplaceHandsBackTheOldOperandAndRefusesNullFirst)
{
    TestUnary unary("u", MakeTerminal("a"));
    AENode* a = unary.GetOperand();
    // A null replacement leaves the node with its operand and the link.
    ExpectInvalidArgument([&] { unary.ReplaceOperand(NodePtr()); });
    EXPECT_EQ(a, unary.GetOperand());
    EXPECT_EQ(&unary, a->GetParent());
    // The returned holder owns the first operand from here on, so it outlives its place in the
    // tree.
    NodePtr old = unary.ReplaceOperand(MakeTerminal("b"));
    EXPECT_EQ(a, old.Get());
    EXPECT_EQ("Test: b", unary.GetOperand()->GetLogString().GetAsUTF8());
    EXPECT_EQ(&unary, unary.GetOperand()->GetParent());

    TestBinary binary("b", MakeTerminal("l"), MakeLeaf("r"));
    TestLeaf* r = binary.GetRightOperand();
    ExpectInvalidArgument([&] { binary.ReplaceRightOperand(LeafPtr()); });
    ExpectInvalidArgument([&] { binary.ReplaceLeftOperand(NodePtr()); });
    EXPECT_EQ(r, binary.GetRightOperand());
    // The old leaf is held by the returned temporary until the end of the statement. Afterwards r
    // must not be dereferenced.
    EXPECT_EQ(r, binary.ReplaceRightOperand(MakeLeaf("s")).Get());
    EXPECT_EQ(&binary, binary.GetRightOperand()->GetParent());

    TestTernary ternary("t", MakeTerminal("1"), MakeTerminal("2"), MakeLeaf("3"));
    ExpectInvalidArgument([&] { ternary.ReplaceThirdOperand(LeafPtr()); });
    EXPECT_NE(nullptr, ternary.GetThirdOperand());
    TestQuinary quinary("q", MakeTerminal("1"), MakeTerminal("2"), MakeTerminal("3"), MakeTerminal("4"), MakeLeaf("5"));
    AENode* third = quinary.GetThirdOperand();
    EXPECT_EQ(third, quinary.ReplaceThirdOperand(MakeTerminal("x")).Get());
    ExpectInvalidArgument([&] { quinary.ReplaceSecondOperand(NodePtr()); });
}

TEST_F(AENodeShapesTest, ListAddAndReplace)
{
    TestList list("l");
    list.AddNode(MakeLeaf("a"));
    ExpectInvalidArgument([&] { list.AddNode(LeafPtr()); });
    EXPECT_EQ(1u, list.GetChildCount());
    // With one element, index 1 is just past the end: ReplaceNode refuses it and does not append.
    ExpectInvalidArgument([&] { list.ReplaceNode(1, MakeLeaf("x")); });
    ExpectInvalidArgument([&] { list.ReplaceNode(0, LeafPtr()); });
    EXPECT_EQ("TestLeaf: a", list.GetChild(0)->GetLogString().GetAsUTF8());

    // The replaced element dies with its last holder.
    LeafPtr kept = MakeLeaf("b");
    // From here the list and the local holder share the same leaf.
    list.AddNode(kept);
    list.ReplaceNode(1, MakeLeaf("c"));
    EXPECT_EQ(&list, list.GetChild(1)->GetParent());
    // Three leaves live: a and c in the list, and b, which has left the list but is still held by
    // kept. Dropping kept brings the count to 2.
    EXPECT_EQ(3, TestLeaf::Live());
    kept = LeafPtr();
    EXPECT_EQ(2, TestLeaf::Live());
}

TEST_F(AENodeShapesTest, CloneIsDeepWithoutParentAndSharesNothing)
{
    TestList list("l");
    list.AddNode(MakeLeaf("e"));
    TestBinary root("r", NodePtr(new TestUnary("u", MakeTerminal("a"))), MakeLeaf("b"));
    // Root is cloned into a node with a parent so that the next copy starts from a linked node; a
    // null parent on that copy then shows that Clone does not carry the link over.
    TestTernary holder("h", NodePtr(root.Clone()), MakeTerminal("x"), MakeLeaf("y"));
    EXPECT_EQ(&holder, holder.GetFirstOperand()->GetParent());

    // From here five leaves live: e in the list, b in root, b in the holder's clone, y, and b in
    // this copy. A shared leaf would make the count smaller.
    NodePtr copy(holder.GetFirstOperand()->Clone());
    EXPECT_EQ(nullptr, copy->GetParent());
    // A node without a parent is its own root.
    EXPECT_EQ(copy.Get(), copy->GetRoot());
    EXPECT_TRUE(copy->IsEquivalent(&root));
    for (vireo_uint32 i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NE(root.GetChild(i), copy->GetChild(i));
        EXPECT_EQ(copy.Get(), copy->GetChild(i)->GetParent());
    }
    // The links must also hold one level down: the copied terminal points to the copied unary
    // node, not to the one it was cloned from.
    EXPECT_EQ(copy->GetChild(0), copy->GetChild(0)->GetChild(0)->GetParent());
    // The counted right operand was copied, not shared.
    EXPECT_EQ(5, TestLeaf::Live());

    NodePtr listCopy(list.Clone());
    EXPECT_NE(list.GetChild(0), listCopy->GetChild(0));
    EXPECT_EQ(listCopy.Get(), listCopy->GetChild(0)->GetParent());

    // A deep node's root is the top of its chain.
    EXPECT_EQ(&holder, holder.GetFirstOperand()->GetChild(0)->GetChild(0)->GetRoot());
}

// IsEqual looks at the node itself, its class and its data; IsEquivalent goes on to the number of
// children and to the children themselves. The nodes ab and ba hold the same names in opposite
// slots and therefore differ.
TEST_F(AENodeShapesTest, EquivalenceComparesNodesThenCountsThenChildren)
{
    TestBinary ab("s", MakeTerminal("a"), MakeLeaf("b"));
    TestBinary ab2("s", MakeTerminal("a"), MakeLeaf("b"));
    TestBinary ba("s", MakeTerminal("b"), MakeLeaf("a"));
    TestBinary other("t", MakeTerminal("a"), MakeLeaf("b"));
    TestUnary unary("s", MakeTerminal("a"));
    TestTerminal plain("s");
    TestTerminal plain2("s");
    EXPECT_TRUE(ab.IsEquivalent(&ab2));
    EXPECT_FALSE(ab.IsEquivalent(&ba));
    EXPECT_FALSE(ab.IsEquivalent(&other));
    EXPECT_TRUE(plain.IsEquivalent(&plain2));
    // Two classes differ even without children.
    TestLeaf leaf("s");
    EXPECT_FALSE(plain.IsEqual(&leaf));
    // The same class and data with different child counts.
    TestList one("l");
    TestList two("l");
    one.AddNode(MakeLeaf("x"));
    two.AddNode(MakeLeaf("x"));
    two.AddNode(MakeLeaf("y"));
    // Both lists have the same name, and IsEqual ignores the elements. One element against two is
    // left for IsEquivalent to find.
    EXPECT_TRUE(one.IsEqual(&two));
    EXPECT_FALSE(one.IsEquivalent(&two));
    EXPECT_FALSE(unary.IsEquivalent(&plain));

    try
    {
        // A null node trips an assertion, which arrives as a runtime_error with the parameter's
        // name in its text.
        ab.IsEquivalent(nullptr);
        ADD_FAILURE() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("in_another")) << e.what();
    }
}

TEST_F(AENodeShapesTest, ValidateVisitsEveryChildInOrderUntilTheFirstError)
{
    // The list is shared and the fixture does not reset it, so it is cleared before each tree is
    // validated.
    s_validated.clear();
    // The leaf a lies one level deeper than b and c and still comes first, because the subtree of
    // the first operand is finished before the second operand is visited.
    TestTernary tree("t", NodePtr(new TestUnary("u", NodePtr(new ValidatedLeaf("a")))),
                     NodePtr(new ValidatedLeaf("b")), LeafPtr(new ValidatedLeaf("c")));
    tree.Validate();
    EXPECT_EQ((std::vector<std::string>{ "a", "b", "c" }), s_validated);

    s_validated.clear();
    // The second operand throws, so the third must not show up in the list.
    TestTernary failing("t", NodePtr(new ValidatedLeaf("a")), NodePtr(new ValidatedLeaf("bad")),
                        LeafPtr(new ValidatedLeaf("c")));
    EXPECT_THROW(failing.Validate(), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{ "a", "bad" }), s_validated);
}

TEST_F(AENodeShapesTest, DownCastsRefuseOtherKindsNamingThemselves)
{
    TestTerminal node("n");
    // Refers to the same node, so that the const overload of each cast is tested beside the other
    // one.
    const AENode& constNode = node;
    const struct
    {
        // The method's own name, which the error must carry so that a wrong cast can be traced to
        // its call.
        const char* m_name;
        std::function<void()> m_cast;
        std::function<void()> m_constCast;
    } casts[] = {
        { "GetAsBooleanExpr", [&] { node.GetAsBooleanExpr(); }, [&] { constNode.GetAsBooleanExpr(); } },
        { "GetAsQueryOperation", [&] { node.GetAsQueryOperation(); }, [&] { constNode.GetAsQueryOperation(); } },
        { "GetAsRelationalExpr", [&] { node.GetAsRelationalExpr(); }, [&] { constNode.GetAsRelationalExpr(); } },
        { "GetAsSetClause", [&] { node.GetAsSetClause(); }, [&] { constNode.GetAsSetClause(); } },
        { "GetAsSetClauseList", [&] { node.GetAsSetClauseList(); }, [&] { constNode.GetAsSetClauseList(); } },
        { "GetAsStatement", [&] { node.GetAsStatement(); }, [&] { constNode.GetAsStatement(); } },
        { "GetAsUnpivotGroupDefinition", [&] { node.GetAsUnpivotGroupDefinition(); },
          [&] { constNode.GetAsUnpivotGroupDefinition(); } },
        { "GetAsValueExpr", [&] { node.GetAsValueExpr(); }, [&] { constNode.GetAsValueExpr(); } },
        { "GetAsValueList", [&] { node.GetAsValueList(); }, [&] { constNode.GetAsValueList(); } },
        { "GetAsWithClause", [&] { node.GetAsWithClause(); }, [&] { constNode.GetAsWithClause(); } },
    };
    for (const auto& cast : casts)
    {
        SCOPED_TRACE(cast.m_name);
        ExpectInvalidOperation(cast.m_cast, cast.m_name);
        ExpectInvalidOperation(cast.m_constCast, cast.m_name);
    }
    // The kind queries must agree with the refused casts, since a caller asks them before casting.
    EXPECT_FALSE(node.IsBooleanExpr() || node.IsQueryOperation() || node.IsRelationalExpr() ||
                 node.IsStatement() || node.IsValueExpr());

    // A value answers its own family and refuses the others of its own.
    TestLeaf leaf("v");
    EXPECT_TRUE(leaf.IsValueExpr());
    // The cast hands back the same object, not a copy or a wrapper.
    EXPECT_EQ(&leaf, leaf.GetAsValueExpr());
    EXPECT_FALSE(leaf.IsBinaryValueExpr() || leaf.IsUnaryValueExpr());
    ExpectInvalidOperation([&] { leaf.GetAsColumn(); }, "GetAsColumn");
    ExpectInvalidOperation([&] { leaf.GetAsScalarFn(); }, "GetAsScalarFn");
    ExpectInvalidOperation([&] { leaf.GetAsRelationalExpr(); }, "GetAsRelationalExpr");
    // Asking this leaf for its metadata is an invalid operation and does not give a null result.
    ExpectInvalidOperation([&] { leaf.GetMetadata(); }, "GetMetadata");
}
