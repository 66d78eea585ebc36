#ifndef VIREO_TESTS_TESTAENODES_H
#define VIREO_TESTS_TESTAENODES_H

#include <atomic>
#include <string>
#include <vector>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/AEQuinaryExprT.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

// Small node classes on each of the six shapes, for the tests of the node
// model and its walks. Each is named (its log string and its IsEqual read the
// name) and counts its live instances, so a test sees what a failure freed.
namespace Vireo
{
namespace TestSqlEngine
{
    // Counted atomically: the engine test driver makes and frees tables of
    // rows on the threads of its connections.
    template <typename T>
    class LiveCounted
    {
    public:
        static int Live()
        {
            return s_live.load();
        }

    protected:
        LiveCounted()
        {
            ++s_live;
        }

        LiveCounted(const LiveCounted&)
        {
            ++s_live;
        }

        ~LiveCounted()
        {
            --s_live;
        }

    private:
        static std::atomic<int> s_live;
    };

    template <typename T>
    std::atomic<int> LiveCounted<T>::s_live{ 0 };

    // The base of the test nodes that are not values: a name and a node type.
    class TestNodeBase : public SQLEngine::AENode
    {
    public:
        void AcceptVisitor(SQLEngine::AENodeVisitor& in_visitor) override;
        SQLEngine::AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        bool IsEqual(const SQLEngine::AENode* in_another) const override;

        const std::string& GetName() const
        {
            return m_name;
        }

    protected:
        TestNodeBase(const std::string& in_name, SQLEngine::AENodeType in_type);
        TestNodeBase(const TestNodeBase& in_other);

    private:
        std::string m_name;
        SQLEngine::AENodeType m_type;
    };

    // A counted value without children (node type AE_NT_VX_LITERAL).
    class TestLeaf :
        public SQLEngine::AETerminalExprT<SQLEngine::AEValueExpr>,
        public LiveCounted<TestLeaf>
    {
    public:
        explicit TestLeaf(const std::string& in_name);
        void AcceptVisitor(SQLEngine::AENodeVisitor& in_visitor) override;
        TestLeaf* Clone() const override;
        SQLEngine::AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        bool IsEqual(const SQLEngine::AENode* in_another) const override;

    private:
        TestLeaf(const TestLeaf& in_other) = default;

        std::string m_name;
    };

    typedef Support::SharedPtr<TestLeaf> LeafPtr;
    typedef Support::AutoPtr<SQLEngine::AENode> NodePtr;

    class TestTerminal : public SQLEngine::AETerminalExprT<TestNodeBase>, public LiveCounted<TestTerminal>
    {
    public:
        explicit TestTerminal(const std::string& in_name);
        TestTerminal* Clone() const override;

    private:
        TestTerminal(const TestTerminal&) = default;
    };

    class TestUnary :
        public SQLEngine::AEUnaryExprT<TestNodeBase, SQLEngine::AENode, NodePtr>,
        public LiveCounted<TestUnary>
    {
    public:
        TestUnary(const std::string& in_name, NodePtr in_operand);
        TestUnary* Clone() const override;

    private:
        TestUnary(const TestUnary&) = default;
    };

    // A single-owner left and a counted right operand.
    class TestBinary :
        public SQLEngine::AEBinaryExprT<TestNodeBase, SQLEngine::AENode, TestLeaf, NodePtr, LeafPtr>,
        public LiveCounted<TestBinary>
    {
    public:
        TestBinary(const std::string& in_name, NodePtr in_left, LeafPtr in_right);
        TestBinary* Clone() const override;

    private:
        TestBinary(const TestBinary&) = default;
    };

    class TestTernary :
        public SQLEngine::AETernaryExprT<TestNodeBase, SQLEngine::AENode, SQLEngine::AENode, TestLeaf,
                                         NodePtr, NodePtr, LeafPtr>,
        public LiveCounted<TestTernary>
    {
    public:
        TestTernary(const std::string& in_name, NodePtr in_first, NodePtr in_second, LeafPtr in_third);
        TestTernary* Clone() const override;

    private:
        TestTernary(const TestTernary&) = default;
    };

    class TestQuinary :
        public SQLEngine::AEQuinaryExprT<TestNodeBase, SQLEngine::AENode, SQLEngine::AENode,
                                         SQLEngine::AENode, SQLEngine::AENode, TestLeaf, NodePtr,
                                         NodePtr, NodePtr, NodePtr, LeafPtr>,
        public LiveCounted<TestQuinary>
    {
    public:
        TestQuinary(const std::string& in_name, NodePtr in_first, NodePtr in_second, NodePtr in_third,
                    NodePtr in_fourth, LeafPtr in_fifth);
        TestQuinary* Clone() const override;

    private:
        TestQuinary(const TestQuinary&) = default;
    };

    class TestList :
        public SQLEngine::AENodeListT<TestNodeBase, TestLeaf, LeafPtr>,
        public LiveCounted<TestList>
    {
    public:
        explicit TestList(const std::string& in_name);
        TestList* Clone() const override;

    private:
        TestList(const TestList&) = default;
    };

    typedef Support::SharedPtr<SQLEngine::AEValueExpr> ValuePtr;

    // A value of any node type over value operands, named; it answers the
    // type it was given (none: GetMetadata refuses) and may be unsortable.
    // It stands for the value classes the tests need only the kind of
    // (aggregates, arithmetic, parameters).
    class TestValue :
        public SQLEngine::AENodeListT<SQLEngine::AEValueExpr, SQLEngine::AEValueExpr, ValuePtr>,
        public LiveCounted<TestValue>
    {
    public:
        TestValue(const std::string& in_name, SQLEngine::AENodeType in_type,
                  const std::vector<ValuePtr>& in_operands = {});

        void AcceptVisitor(SQLEngine::AENodeVisitor& in_visitor) override;
        TestValue* Clone() const override;
        SQLEngine::AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        bool IsSortable() const override;

        // A copy of in_type becomes the value's type.
        void SetType(const Support::SqlTypeMetadata& in_type);

        void SetSortable(bool in_sortable)
        {
            m_sortable = in_sortable;
        }

    private:
        TestValue(const TestValue& in_other) = default;

        std::string m_name;
        SQLEngine::AENodeType m_type;
        bool m_sortable;
    };

    // A value over a relational operand (node type AE_NT_VX_SUBQUERY).
    class TestValueSubQuery :
        public SQLEngine::AEUnaryExprT<SQLEngine::AEValueExpr, SQLEngine::AERelationalExpr,
                                       Support::AutoPtr<SQLEngine::AERelationalExpr>>,
        public LiveCounted<TestValueSubQuery>
    {
    public:
        explicit TestValueSubQuery(Support::AutoPtr<SQLEngine::AERelationalExpr> in_operand);

        void AcceptVisitor(SQLEngine::AENodeVisitor& in_visitor) override;
        TestValueSubQuery* Clone() const override;
        SQLEngine::AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

    private:
        TestValueSubQuery(const TestValueSubQuery& in_other) = default;
    };

    // The live instances of every test node class together.
    int LiveTestNodes();

    inline NodePtr MakeTerminal(const char* in_name)
    {
        return NodePtr(new TestTerminal(in_name));
    }

    inline LeafPtr MakeLeaf(const char* in_name)
    {
        return LeafPtr(new TestLeaf(in_name));
    }
}
}

#endif
