/*
 * Tests the execution tree's nodes without running a statement: walking, dumping, visiting,
 * down-casting and the templates that hold children. The doubles implement just enough of the node
 * interfaces to be told apart by name, address or a flag, and the later ones wrap the shared child
 * templates so that ownership and index checks show from outside. Refusals go through helpers that
 * take the failing call together with the method, source path or assertion text expected. Trees
 * are built from the leaves up, since a parent borrows or takes over nodes that already exist.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/ETNodeIterator.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/ETTreeWalker.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETBinaryRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestSqlDataEngine/TestLogDirectory.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ETRelationalTestRelation;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using Vireo::TestSqlEngine::TestETParameter;
using Vireo::TestSqlEngine::TestLogDirectory;

namespace
{
    // A node of no kind of its own: a name and borrowed children.
    class NamedNode : public ETNode
    {
    public:
        // The vector copies the pointers and not the nodes, so the children have to outlive this
        // node.
        explicit NamedNode(const char* in_name, std::vector<ETNode*> in_children = {}) :
            m_name(in_name), m_children(in_children)
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            // The same type is reported for every named node; the tests tell these nodes apart by
            // name and address instead.
            return ET_NT_TABLE;
        }

        vireo_uint32 GetChildCount() const override
        {
            return static_cast<vireo_uint32>(m_children.size());
        }

        ETNode* GetChild(vireo_uint32 in_index) override
        {
            // An index past the end throws std::out_of_range from at() instead of reading beyond
            // the vector.
            return m_children.at(in_index);
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring::CreateFromUTF8(m_name);
        }

    private:
        std::string m_name;
        std::vector<ETNode*> m_children;
    };

    // A(B(C), D).
    struct FourNodes
    {
        FourNodes() : m_c("C"), m_b("B", { &m_c }), m_d("D"), m_a("A", { &m_b, &m_d })
        {
        }

        // Declared leaves first, because members are built in declaration order and destroyed in
        // reverse. A parent thus receives addresses of finished nodes and is gone before they are.
        NamedNode m_c;
        NamedNode m_b;
        NamedNode m_d;
        NamedNode m_a;
    };

    // A leaf value of no kind the down-casts name.
    class PlainValue : public ETValueExpr
    {
    public:
        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_LITERAL;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"PlainValue");
        }

        void Open() override
        {
            // Counted before the possible throw, so m_opens is the number of attempts, failed ones
            // included. A failed attempt leaves m_isOpen as it was.
            ++m_opens;
            if (m_failOpen)
            {
                throw std::runtime_error("open failed");
            }
            m_isOpen = true;
        }

        void Close() override
        {
            m_isOpen = false;
        }

        bool IsOpen() const override
        {
            return m_isOpen;
        }

        bool RetrieveData(DataRequest&) override
        {
            return false;
        }

        bool m_isOpen = false;
        bool m_failOpen = false;
        int m_opens = 0;
    };

    // Records the nodes DefaultVisit receives.
    class RecordingVisitor : public ETNodeVisitor
    {
    public:
        void DefaultVisit(ETNode* in_node) override
        {
            m_visited.push_back(in_node);
        }

        std::vector<ETNode*> m_visited;
    };

    // Inherits the base's handling for every node kind, including a DefaultVisit that throws.
    class BareVisitor : public ETNodeVisitor
    {
    };

    // Source paths, without an extension, that the helpers expect a refusal to come from.
    const char* const VISITOR_FILE = "Executor/ETree/ETNodeVisitor";
    const char* const VALUE_FILE = "Executor/ETree/ETValueExpr";
}

TEST(ETNodeTest, TheWalkerGoesInPreOrderWithEachNodesDepth)
{
    FourNodes tree;
    ETTreeWalker walker(&tree.m_a);
    std::vector<std::string> seen;
    while (walker.HasMore())
    {
        // The level belongs to the node that GetNext will return next, so it has to be read first.
        // With B just taken, it gives 2 for C; after C is taken it gives 1 for D.
        const vireo_uint32 level = walker.GetNextLevel();
        seen.push_back(walker.GetNext()->GetLogString().GetAsUTF8() + std::to_string(level));
    }
    EXPECT_EQ((std::vector<std::string>{ "A0", "B1", "C2", "D1" }), seen);
    const char* const file = "Executor/ETree/ETTreeWalker";
    // Once the walk is done both calls throw, so a caller has to ask HasMore before either of
    // them.
    ExpectInvalidOperationAt([&] { walker.GetNext(); }, "GetNext", file);
    ExpectInvalidOperationAt([&] { walker.GetNextLevel(); }, "GetNextLevel", file);
    ExpectInvalidArgumentAt([] { ETTreeWalker none(nullptr); }, file);

    // Depth counts from the node the walk starts at: D is at level 1 under A but at level 0 here.
    ETTreeWalker single(&tree.m_d);
    EXPECT_EQ(0u, single.GetNextLevel());
    EXPECT_EQ(&tree.m_d, single.GetNext());
    EXPECT_FALSE(single.HasMore());
}

TEST(ETNodeTest, TheIteratorYieldsTheChildrenThenRefuses)
{
    FourNodes tree;
    ETNodeIterator children = tree.m_a.GetChildren();
    ASSERT_TRUE(children.HasMore());
    // Only direct children come out, in index order: B and D, but not C, which is a child of B.
    EXPECT_EQ(&tree.m_b, children.GetNext());
    EXPECT_EQ(&tree.m_d, children.GetNext());
    EXPECT_FALSE(children.HasMore());
    ExpectInvalidOperationAt([&] { children.GetNext(); }, "GetNext", "Executor/ETree/ETNodeIterator");
    ExpectInvalidArgumentAt([] { ETNodeIterator none(nullptr); }, "Executor/ETree/ETNodeIterator");
}

TEST(ETNodeTest, DumpToStringIndentsFourBlanksPerLevel)
{
    FourNodes tree;
    // Lines are separated and not ended by a newline, so there is none after the last node. C, at
    // level 2, gets 2 * 4 = 8 blanks.
    EXPECT_EQ("A\n    B\n        C\n    D", ETTreeLog::DumpToString(&tree.m_a).GetAsUTF8());
    EXPECT_EQ("B\n    C", ETTreeLog::DumpToString(&tree.m_b).GetAsUTF8());
    EXPECT_EQ("D", ETTreeLog::DumpToString(&tree.m_d).GetAsUTF8());
    // A null root fails an assertion here, whereas the walker's constructor throws an invalid
    // argument error for it.
    ExpectAssertion([] { ETTreeLog::DumpToString(nullptr); }, "in_root");
}

TEST(ETNodeTest, DumpToLogWritesOneBareLinePerNodeWithItsAddress)
{
    TestLogDirectory dir("0");
    FourNodes tree;
    // A name made of printf specifiers: it has to reach the file unchanged, which fails if a
    // node's text is ever used as the format string.
    NamedNode percent("%s%n");
    {
        // The inner block destroys the log before the file is read back.
        ETTreeLog log(vireo_wstring(L"ETree.log"));
        // An ordinary trace call, for contrast: its line carries the level, class and method,
        // while the tree lines below carry no such prefix.
        log.LogTrace("Vireo::SQLEngine", "ETResultFactory", "LogETree", "%s", "ETree heading");
        log.DumpToLog(&tree.m_a);
        log.DumpToLog(&percent);
    }
    const std::vector<std::string> lines =
        FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(dir.Path("ETree.log")));
    // One heading, four nodes of the tree and the single percent node make six lines.
    ASSERT_EQ(6u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find(" TRACE ")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("ETResultFactory::LogETree: ETree heading")) << lines[0];
    // The address's width differs between 32 and 64 bits.
    const std::regex address(" \\(Node=(0x)?[0-9a-fA-F]+\\)$");
    std::vector<std::string> bare;
    // Starts at 1 to pass over the heading, which has no address.
    for (size_t i = 1; i < lines.size(); ++i)
    {
        EXPECT_TRUE(std::regex_search(lines[i], address)) << lines[i];
        bare.push_back(std::regex_replace(lines[i], address, ""));
    }
    EXPECT_EQ((std::vector<std::string>{ "A", "    B", "        C", "    D", "%s%n" }), bare);
    char own[32];
    std::snprintf(own, sizeof(own), "(Node=%p)", static_cast<void*>(&tree.m_c));
    EXPECT_NE(std::string::npos, lines[3].find(own)) << lines[3];
}

TEST(ETNodeTest, AVisitorOverridingNothingRefusesEveryKind)
{
    ETRelationalTestRelation relation;
    ETColumnRef column(relation, 2, false);
    ETValueList list;
    TestETParameter parameter(nullptr);
    std::vector<ETNode*> nodes = { &column, &list, &parameter };
    for (ETNode* node : nodes)
    {
        // The column's log string asks the relation for its columns, which
        // this one has none of.
        SCOPED_TRACE(static_cast<int>(node->GetNodeType()));
        BareVisitor bare;
        // The exception names DefaultVisit and not a method for the node's kind, which shows that
        // an unhandled kind ends up there.
        ExpectInvalidOperationAt([&] { node->AcceptVisitor(&bare); }, "DefaultVisit", VISITOR_FILE);
        // A visitor that handles every kind alike gets the node itself.
        RecordingVisitor recording;
        node->AcceptVisitor(&recording);
        // Comparing the whole vector also proves that the node arrived exactly once.
        EXPECT_EQ(std::vector<ETNode*>{ node }, recording.m_visited);
        ExpectAssertion([&] { node->AcceptVisitor(nullptr); }, "in_visitor");
    }
    BareVisitor bare;
    ExpectInvalidOperationAt([&] { bare.DefaultVisit(&column); }, "DefaultVisit", VISITOR_FILE);
}

TEST(ETNodeTest, EachValueDownCastNamesItself)
{
    PlainValue value;
    const PlainValue& constant = value;
    // Pairs each cast with the method name its exception has to carry. Const and non-const forms
    // are separate overloads, so they get separate rows; a row calling through constant picks the
    // const one.
    const struct
    {
        const char* m_name;
        std::function<void()> m_cast;
    } rows[] = {
        { "GetAsETConvertBase", [&] { value.GetAsETConvertBase(); } },
        { "GetAsParameter", [&] { value.GetAsParameter(); } },
        { "GetAsParameter", [&] { constant.GetAsParameter(); } },
        { "GetAsColumnRef", [&] { value.GetAsColumnRef(); } },
        { "GetAsColumnRef", [&] { constant.GetAsColumnRef(); } },
        { "GetAsNativeValueExpr", [&] { value.GetAsNativeValueExpr(); } },
        { "GetAsNativeValueExpr", [&] { constant.GetAsNativeValueExpr(); } },
        { "GetAsHashAggrFnWrapper", [&] { value.GetAsHashAggrFnWrapper(); } },
        { "GetAsHashAggrFnWrapper", [&] { constant.GetAsHashAggrFnWrapper(); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExpectInvalidOperationAt(row.m_cast, row.m_name, VALUE_FILE);
    }
    // PlainValue defines no GetChild, so the inherited one answers: a leaf refuses even index 0.
    ExpectInvalidArgumentAt([&] { value.GetChild(0); }, VALUE_FILE);
    EXPECT_TRUE(value.IsValueExpr());
    EXPECT_FALSE(value.IsRelationalExpr());
    EXPECT_FALSE(value.MarkCell());

    // The named kinds answer with themselves, const forms too.
    ETRelationalTestRelation relation;
    ETColumnRef column(relation, 0, true);
    const ETValueExpr& constColumn = column;
    // The cast returns the object itself, so comparing addresses is enough.
    EXPECT_EQ(&column, column.GetAsColumnRef());
    EXPECT_EQ(&column, constColumn.GetAsColumnRef());
    // Answering to one kind does not open the others: a column reference still refuses to be a
    // parameter.
    ExpectInvalidOperationAt([&] { constColumn.GetAsParameter(); }, "GetAsParameter", VALUE_FILE);
    TestETParameter parameter(nullptr);
    const ETValueExpr& constParameter = parameter;
    EXPECT_EQ(&parameter, parameter.GetAsParameter());
    EXPECT_EQ(&parameter, constParameter.GetAsParameter());
    ExpectInvalidOperationAt([&] { constParameter.GetAsColumnRef(); }, "GetAsColumnRef", VALUE_FILE);
}

TEST(ETNodeTest, NodeTypesFollowTheTable)
{
    // Rows taken from the table of node kinds, among them the shared codes.
    EXPECT_EQ(72, ET_NT_TABLE);
    EXPECT_EQ(96, ET_NT_QUERY);
    EXPECT_EQ(36, ET_NT_CASE);
    EXPECT_EQ(88, ET_NT_CREATE_TABLE_STATEMENT);
    EXPECT_EQ(66, ET_NT_PROCEDURE);
    EXPECT_EQ(32, ET_NT_NULL);
    EXPECT_EQ(19, ET_NT_COLUMN_REF);
    EXPECT_EQ(44, ET_NT_VALUE_LIST);
    EXPECT_EQ(17, ET_NT_BOOLEAN_VALUE);
    EXPECT_EQ(100, ET_NT_SEARCHED_UPDATE_MODIFIED_ROWS);
    EXPECT_EQ(1, ET_NT_AND);

    // The codes do not follow one another (15, 41, 29, 24), so the mapping cannot be an offset
    // from the operator and needs a case for each. They are written as plain numbers so that
    // renumbering the enum makes the test fail.
    const struct
    {
        SEArithmeticExprType m_operator;
        int m_type;
    } arithmetic[] = {
        { SE_ARITH_ADDITION, 15 },
        { SE_ARITH_SUBTRACTION, 41 },
        { SE_ARITH_MULTIPLICATION, 29 },
        { SE_ARITH_DIVISION, 24 },
    };
    for (const auto& row : arithmetic)
    {
        SCOPED_TRACE(static_cast<int>(row.m_operator));
        EXPECT_EQ(row.m_type, GetBinaryArithmeticNodeType(row.m_operator));
    }
    // Negation takes one operand and so has no binary node type; it is refused just like a value
    // that is no operator at all.
    ExpectInvalidArgumentAt([] { GetBinaryArithmeticNodeType(SE_ARITH_NEGATION); }, "Executor/ETree/ETNodeType");
    ExpectInvalidArgumentAt([] { GetBinaryArithmeticNodeType(static_cast<SEArithmeticExprType>(-1)); },
                            "Executor/ETree/ETNodeType");

    ETRelationalTestRelation relation;
    ETColumnRef column(relation, 0, false);
    ETValueList list;
    TestETParameter parameter(nullptr);
    EXPECT_EQ(ET_NT_COLUMN_REF, column.GetNodeType());
    EXPECT_EQ(ET_NT_VALUE_LIST, list.GetNodeType());
    EXPECT_EQ(ET_NT_PARAMETER, parameter.GetNodeType());
}

TEST(ETNodeTest, AValueListHoldsItsItemsAndOpensThemAllOrNone)
{
    // The test keeps its own references, so it can look into the items while the list holds them
    // and after it is gone.
    SharedPtr<PlainValue> first(new PlainValue());
    SharedPtr<PlainValue> second(new PlainValue());
    SharedPtr<PlainValue> third(new PlainValue());
    {
        ETValueList list;
        list.AddNode(SharedPtr<ETValueExpr>(first.Get()));
        list.AddNode(SharedPtr<ETValueExpr>(second.Get()));
        list.AddNode(SharedPtr<ETValueExpr>(third.Get()));
        // The refused null item is not stored: the count below is still 3.
        ExpectInvalidArgumentAt([&] { list.AddNode(SharedPtr<ETValueExpr>()); },
                                "Include/SQLEngine/Executor/ETree/ETNodeListT");
        EXPECT_EQ(3u, list.GetChildCount());
        EXPECT_EQ(second.Get(), list.GetChild(1));
        // Index 3 is the first one past the three items. GetChild and MarkCell both fail the
        // assertion there and do not return a null or false.
        ExpectAssertion([&] { list.GetChild(3); }, "in_index < m_nodes.size()");
        ExpectAssertion([&] { list.MarkCell(3); }, "in_index < m_nodes.size()");
        EXPECT_EQ("ETValueList\n    PlainValue\n    PlainValue\n    PlainValue",
                  ETTreeLog::DumpToString(&list).GetAsUTF8());

        list.Open();
        EXPECT_TRUE(list.IsOpen());
        list.Close();
        EXPECT_FALSE(first->IsOpen());
        EXPECT_FALSE(list.IsOpen());

        // The third fails: the two opened before it are closed again.
        third->m_failOpen = true;
        // The first two items open, the third throws, and the list closes those two before the
        // error goes on to the caller with its type unchanged.
        EXPECT_THROW(list.Open(), std::runtime_error);
        // One successful Open above and this failed one make two; rolling back closes the item
        // without opening it again.
        EXPECT_EQ(2, first->m_opens);
        EXPECT_FALSE(first->IsOpen());
        EXPECT_FALSE(second->IsOpen());
    }
    // The list released its references; the test's holders keep the items.
    EXPECT_EQ(2, first->m_opens);
}

TEST(ETNodeTest, AColumnReferenceReadsItsRelationsColumn)
{
    EngineTestHelpers::ETDataFactories factories;
    ETRelationalTestRelation relation(L"ETTable: ..T");
    std::vector<vireo_uint16> asked;
    // The relation's retrieve hook records which column it is asked for and reports success, so
    // the result and the column number can both be checked.
    relation.m_retrieve = [&](vireo_uint16 in_column, DataRequest&) {
        asked.push_back(in_column);
        return true;
    };
    ETColumnRef column(relation, 3, true);
    EXPECT_TRUE(column.IsOuterRef());
    EXPECT_EQ(&relation, column.GetRelationalExpr());
    // Reported as open before Open is called and again after Close, so these two calls do not
    // change the state a caller sees.
    EXPECT_TRUE(column.IsOpen());
    column.Open();
    column.Close();
    EXPECT_TRUE(column.IsOpen());
    DataRequest request(4 /* SQL_INTEGER */, false);
    EXPECT_TRUE(column.RetrieveData(request));
    // The ordinal given to the constructor reaches the relation unchanged, and one read asks it
    // once.
    EXPECT_EQ(std::vector<vireo_uint16>{ 3 }, asked);
    EXPECT_FALSE(column.MarkCell());
}

namespace
{
    // The operator answers that the child templates leave to their users.
    template <typename Base>
    class StubOperator : public Base
    {
    public:
        // Forwarding keeps moved owners as rvalues on their way to Base, whose constructor does
        // the checks for missing children. An exception thrown there leaves through this
        // constructor.
        template <typename... Inputs>
        explicit StubOperator(Inputs&&... in_inputs) : Base(std::forward<Inputs>(in_inputs)...)
        {
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }
        ETNodeType GetNodeType() const override
        {
            return ET_NT_SORT;
        }
        vireo_wstring GetLogString() const override
        {
            // This is the first line in the dumps of the operators built from this template.
            return vireo_wstring(L"Op");
        }
        void Open(const ETRelationalExpr::Context&) override
        {
        }
        void Close() override
        {
        }
        bool IsOpen() const override
        {
            return true;
        }
        void Reset() override
        {
        }
        Vireo::RUR::IColumn* GetColumn(vireo_uint16) override
        {
            return nullptr;
        }
        Vireo::RUR::IColumns* GetColumns() override
        {
            return nullptr;
        }
        vireo_uint16 GetColumnCount() override
        {
            return 0;
        }
        bool GetRowCount(vireo_uint64&) override
        {
            return false;
        }
        bool IsOffsetSupported() override
        {
            return false;
        }
        bool RetrieveData(vireo_uint16, DataRequest&) override
        {
            return false;
        }
        bool MarkCell(vireo_uint16) override
        {
            return false;
        }
        bool DoMove(const ETMoveRequest&) override
        {
            return false;
        }
    };

    typedef StubOperator<ETUnaryRelationalExpr> OneInput;

    // Adds the three bookmark methods, which the one-input and input-with-operand forms get from
    // their bases. With two inputs there is no single one to pass the question to.
    class TwoInputs : public StubOperator<ETBinaryRelationalExpr>
    {
    public:
        TwoInputs(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
            StubOperator<ETBinaryRelationalExpr>(std::move(in_left), std::move(in_right))
        {
        }

        vireo_uint16 GetBookmarkSize() override
        {
            return 0;
        }
        void GetBookmark(unsigned char*) override
        {
        }
        bool GotoBookmark(const unsigned char*) override
        {
            return false;
        }
    };

    // The shapes of a projection and of a filter.
    typedef StubOperator<ETBinaryLeftRelationalExpr<ETValueList>> ListOverInput;

    // A condition without children or state: it can be evaluated without Open and always gives
    // ET_TRUE.
    class AlwaysTrue : public ETBooleanExpr
    {
    public:
        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }
        ETNodeType GetNodeType() const override
        {
            return ET_NT_BOOLEAN_TRUE;
        }
        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }
        ETNode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }
        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"True");
        }
        void Open() override
        {
        }
        void Close() override
        {
        }
        bool IsOpen() const override
        {
            return true;
        }
        ETBoolean Evaluate() override
        {
            return ET_TRUE;
        }
    };

    typedef StubOperator<ETBinaryLeftRelationalExpr<ETBooleanExpr>> ConditionOverInput;

    // Reports its deletion.
    class WatchedRelation : public ETRelationalTestRelation
    {
    public:
        // Keeps a reference to the caller's flag, so the flag has to be declared before whatever
        // owns the relation and outlive it; the destructor writes to it.
        explicit WatchedRelation(bool& out_deleted) : m_deleted(out_deleted)
        {
        }

        ~WatchedRelation() override
        {
            m_deleted = true;
        }

    private:
        bool& m_deleted;
    };
}

TEST(ETNodeTest, TheChildTemplatesRefuseMissingChildrenAndBadIndexes)
{
    bool deleted = false;
    AutoPtr<ETRelationalExpr> input(new WatchedRelation(deleted));
    // Taken before the move, because afterwards the operator is the owner and input no longer
    // serves to find the relation.
    ETRelationalExpr* const raw = input.Get();
    OneInput one(std::move(input));
    EXPECT_EQ(1u, one.GetChildCount());
    EXPECT_EQ(raw, one.GetChild(0));
    EXPECT_EQ(raw, one.GetOperand());
    ExpectInvalidArgumentAt([&] { one.GetChild(1); }, "Include/SQLEngine/Executor/ETree/ETUnaryExprT");
    // The extra parentheses make this an object definition; without them it would declare a
    // function named none and construct nothing.
    ExpectInvalidArgumentAt([] { OneInput none((AutoPtr<ETRelationalExpr>())); },
                            "Include/SQLEngine/Executor/ETree/ETUnaryExprT");

    // The other child is deleted when one is missing.
    bool leftDeleted = false;
    AutoPtr<ETRelationalExpr> left(new WatchedRelation(leftDeleted));
    // Ownership of left has already passed into the constructor when the null right child is
    // refused, so unwinding has to delete it or it would leak.
    ExpectInvalidArgumentAt([&] { TwoInputs both(std::move(left), AutoPtr<ETRelationalExpr>()); },
                            "Include/SQLEngine/Executor/ETree/ETBinaryExprT");
    EXPECT_TRUE(leftDeleted);
    bool l = false;
    bool r = false;
    {
        AutoPtr<ETRelationalExpr> leftInput(new WatchedRelation(l));
        AutoPtr<ETRelationalExpr> rightInput(new WatchedRelation(r));
        ETRelationalExpr* const leftRaw = leftInput.Get();
        ETRelationalExpr* const rightRaw = rightInput.Get();
        TwoInputs two(std::move(leftInput), std::move(rightInput));
        EXPECT_EQ(2u, two.GetChildCount());
        EXPECT_EQ(leftRaw, two.GetChild(0));
        EXPECT_EQ(rightRaw, two.GetChild(1));
        ExpectInvalidArgumentAt([&] { two.GetChild(2); }, "Include/SQLEngine/Executor/ETree/ETBinaryExprT");
        // Both children are printed as R, the log string of a test relation made without a name.
        EXPECT_EQ("Op\n    R\n    R", ETTreeLog::DumpToString(&two).GetAsUTF8());
        // Still alive while two exists; the checks after the block then show that its destructor
        // deleted both inputs.
        EXPECT_FALSE(l);
    }
    EXPECT_TRUE(l);
    EXPECT_TRUE(r);
    // The operator one from the start of the test is still in scope and owns this input.
    EXPECT_FALSE(deleted);
}

TEST(ETNodeTest, AnInputWithAnOperandAnswersBookmarksAndDataNeedsFromTheInput)
{
    bool deleted = false;
    AutoPtr<ETRelationalExpr> input(new WatchedRelation(deleted));
    // Set on the relation before it is handed over, so that the 4 read from the projection below
    // can only have come from its input.
    static_cast<ETRelationalTestRelation*>(input.Get())->m_bookmarkSize = 4;
    AutoPtr<ETValueList> list(new ETValueList());
    ETValueList* const rawList = list.Get();
    ListOverInput projection(std::move(input), std::move(list));
    EXPECT_EQ(4, projection.GetBookmarkSize());
    EXPECT_TRUE(projection.GetDataNeeded(0));
    // The list is taken over, not copied, so the address seen before the move is returned.
    EXPECT_EQ(rawList, projection.GetRightOperand());
    EXPECT_EQ("Op\n    R\n    ETValueList", ETTreeLog::DumpToString(&projection).GetAsUTF8());

    bool alsoDeleted = false;
    AutoPtr<ETRelationalExpr> filtered(new WatchedRelation(alsoDeleted));
    // Here the missing child is the operand on the right; the relation already passed in on the
    // left still has to be deleted.
    ExpectInvalidArgumentAt([&] { ConditionOverInput filter(std::move(filtered), AutoPtr<ETBooleanExpr>()); },
                            "Include/SQLEngine/Executor/ETree/ETBinaryExprT");
    EXPECT_TRUE(alsoDeleted);
    AutoPtr<ETRelationalExpr> source(new ETRelationalTestRelation());
    ConditionOverInput filter(std::move(source), AutoPtr<ETBooleanExpr>(new AlwaysTrue()));
    EXPECT_EQ(ET_TRUE, filter.GetRightOperand()->Evaluate());
    OneInput sorted(AutoPtr<ETRelationalExpr>(new ETRelationalTestRelation()));
    // A test relation whose size was not set reports 0, and the one-input form passes that on as
    // well.
    EXPECT_EQ(0, sorted.GetBookmarkSize());
    EXPECT_FALSE(deleted);
}
