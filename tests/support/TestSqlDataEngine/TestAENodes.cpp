#include "support/TestSqlDataEngine/TestAENodes.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestNodeBase::TestNodeBase(const std::string& in_name, AENodeType in_type) :
        m_name(in_name), m_type(in_type)
    {
    }

    TestNodeBase::TestNodeBase(const TestNodeBase& in_other) :
        AENode(in_other), m_name(in_other.m_name), m_type(in_other.m_type)
    {
    }

    void TestNodeBase::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.DefaultVisit(this);
    }

    AENodeType TestNodeBase::GetNodeType() const
    {
        return m_type;
    }

    vireo_wstring TestNodeBase::GetLogString() const
    {
        return vireo_wstring::CreateFromUTF8("Test: " + m_name);
    }

    bool TestNodeBase::IsEqual(const AENode* in_another) const
    {
        const TestNodeBase* other = dynamic_cast<const TestNodeBase*>(in_another);
        return AENode::IsEqual(in_another) && (nullptr != other) && (m_name == other->m_name);
    }

    TestLeaf::TestLeaf(const std::string& in_name) : m_name(in_name)
    {
    }

    void TestLeaf::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.DefaultVisit(this);
    }

    TestLeaf* TestLeaf::Clone() const
    {
        return new TestLeaf(*this);
    }

    AENodeType TestLeaf::GetNodeType() const
    {
        return AE_NT_VX_LITERAL;
    }

    vireo_wstring TestLeaf::GetLogString() const
    {
        return vireo_wstring::CreateFromUTF8("TestLeaf: " + m_name);
    }

    bool TestLeaf::IsEqual(const AENode* in_another) const
    {
        const TestLeaf* other = dynamic_cast<const TestLeaf*>(in_another);
        return (nullptr != other) && (m_name == other->m_name);
    }

    TestTerminal::TestTerminal(const std::string& in_name) :
        AETerminalExprT(in_name, AE_NT_RX_DUMMYTABLE)
    {
    }

    TestTerminal* TestTerminal::Clone() const
    {
        return new TestTerminal(*this);
    }

    TestUnary::TestUnary(const std::string& in_name, NodePtr in_operand) :
        AEUnaryExprT(std::move(in_operand), in_name, AE_NT_BX_NOT)
    {
    }

    TestUnary* TestUnary::Clone() const
    {
        return new TestUnary(*this);
    }

    TestBinary::TestBinary(const std::string& in_name, NodePtr in_left, LeafPtr in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right), in_name, AE_NT_BX_AND)
    {
    }

    TestBinary* TestBinary::Clone() const
    {
        return new TestBinary(*this);
    }

    TestTernary::TestTernary(const std::string& in_name, NodePtr in_first, NodePtr in_second,
                             LeafPtr in_third) :
        AETernaryExprT(std::move(in_first), std::move(in_second), std::move(in_third), in_name,
                       AE_NT_STMT_SEARCHEDUPDATE)
    {
    }

    TestTernary* TestTernary::Clone() const
    {
        return new TestTernary(*this);
    }

    TestQuinary::TestQuinary(const std::string& in_name, NodePtr in_first, NodePtr in_second,
                             NodePtr in_third, NodePtr in_fourth, LeafPtr in_fifth) :
        AEQuinaryExprT(std::move(in_first), std::move(in_second), std::move(in_third),
                       std::move(in_fourth), std::move(in_fifth), in_name, AE_NT_STMT_MERGE)
    {
    }

    TestQuinary* TestQuinary::Clone() const
    {
        return new TestQuinary(*this);
    }

    TestList::TestList(const std::string& in_name) : AENodeListT(in_name, AE_NT_PIVOTCOLUMNLIST)
    {
    }

    TestList* TestList::Clone() const
    {
        return new TestList(*this);
    }

    TestValue::TestValue(const std::string& in_name, AENodeType in_type, const std::vector<ValuePtr>& in_operands) :
        m_name(in_name), m_type(in_type), m_sortable(true)
    {
        for (const ValuePtr& operand : in_operands)
        {
            AddNode(operand);
        }
    }

    void TestValue::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.DefaultVisit(this);
    }

    TestValue* TestValue::Clone() const
    {
        return new TestValue(*this);
    }

    AENodeType TestValue::GetNodeType() const
    {
        return m_type;
    }

    vireo_wstring TestValue::GetLogString() const
    {
        return vireo_wstring::CreateFromUTF8("TestValue: " + m_name);
    }

    bool TestValue::IsSortable() const
    {
        return m_sortable;
    }

    void TestValue::SetType(const SqlTypeMetadata& in_type)
    {
        m_typeMetadata.Reset(in_type.Clone());
    }

    TestValueSubQuery::TestValueSubQuery(AutoPtr<AERelationalExpr> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    void TestValueSubQuery::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.DefaultVisit(this);
    }

    TestValueSubQuery* TestValueSubQuery::Clone() const
    {
        return new TestValueSubQuery(*this);
    }

    AENodeType TestValueSubQuery::GetNodeType() const
    {
        return AE_NT_VX_SUBQUERY;
    }

    vireo_wstring TestValueSubQuery::GetLogString() const
    {
        return vireo_wstring(L"TestValueSubQuery");
    }

    int LiveTestNodes()
    {
        return TestLeaf::Live() + TestTerminal::Live() + TestUnary::Live() + TestBinary::Live() +
               TestTernary::Live() + TestQuinary::Live() + TestList::Live() + TestValue::Live() +
               TestValueSubQuery::Live();
    }
}
}
