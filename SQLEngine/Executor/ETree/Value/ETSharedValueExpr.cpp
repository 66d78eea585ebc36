/*
 * Lets a value expression that is owned and driven elsewhere appear at a second place in the tree.
 * Data retrieval, type queries and updates go through to the wrapped node, but Open, Close and
 * Reset do nothing, so the node's state is changed only by whoever drives it directly. The walk
 * mode decides whether the wrapped node's children are visible through this one.
 */
#include "SQLEngine/Executor/ETree/Value/ETSharedValueExpr.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSharedValueExpr::ETSharedValueExpr(SharedPtr<ETValueExpr> in_node, Walk in_walk) :
        m_node(std::move(in_node)), m_walk(in_walk)
    {
        if (m_node.IsNull())
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETSharedValueExpr");
        }
    }

    ETSharedValueExpr::~ETSharedValueExpr()
    {
    }

    // The visitor gets this wrapper through DefaultVisit, not the visit method that belongs to the
    // wrapped node's type.
    void ETSharedValueExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    // The type is that of the wrapped node, so it does not prove that this object can be cast to
    // the matching class. The GetAs methods are the way to reach the real node.
    ETNodeType ETSharedValueExpr::GetNodeType() const
    {
        return m_node->GetNodeType();
    }

    vireo_uint32 ETSharedValueExpr::GetChildCount() const
    {
        return (WALKED == m_walk) ? m_node->GetChildCount() : 0;
    }

    ETNode* ETSharedValueExpr::GetChild(vireo_uint32 in_index)
    {
        // Matches GetChildCount, which reports 0 in this mode, so no index is valid.
        if (WALKED != m_walk)
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETSharedValueExpr");
        }
        return m_node->GetChild(in_index);
    }

    vireo_wstring ETSharedValueExpr::GetLogString() const
    {
        return m_node->GetLogString();
    }

    void ETSharedValueExpr::Open()
    {
    }

    void ETSharedValueExpr::Close()
    {
    }

    void ETSharedValueExpr::Reset()
    {
    }

    bool ETSharedValueExpr::IsOpen() const
    {
        // Outside the WALKED mode the wrapper counts as open without asking the node.
        return (WALKED != m_walk) || m_node->IsOpen();
    }

    bool ETSharedValueExpr::MarkCell()
    {
        return m_node->MarkCell();
    }

    bool ETSharedValueExpr::RetrieveData(DataRequest& io_request)
    {
        return m_node->RetrieveData(io_request);
    }

    void ETSharedValueExpr::Update()
    {
        m_node->Update();
    }

    ETConvertBase* ETSharedValueExpr::GetAsETConvertBase()
    {
        return m_node->GetAsETConvertBase();
    }

    ETParameter* ETSharedValueExpr::GetAsParameter()
    {
        return m_node->GetAsParameter();
    }

    const ETParameter* ETSharedValueExpr::GetAsParameter() const
    {
        // The cast to const picks the const overload; the const accessors below do the same.
        return static_cast<const ETValueExpr&>(*m_node).GetAsParameter();
    }

    ETColumnRef* ETSharedValueExpr::GetAsColumnRef()
    {
        return m_node->GetAsColumnRef();
    }

    const ETColumnRef* ETSharedValueExpr::GetAsColumnRef() const
    {
        return static_cast<const ETValueExpr&>(*m_node).GetAsColumnRef();
    }

    ETNativeValueExpr* ETSharedValueExpr::GetAsNativeValueExpr()
    {
        return m_node->GetAsNativeValueExpr();
    }

    const ETNativeValueExpr* ETSharedValueExpr::GetAsNativeValueExpr() const
    {
        return static_cast<const ETValueExpr&>(*m_node).GetAsNativeValueExpr();
    }

    ETHashAggrFnWrapper* ETSharedValueExpr::GetAsHashAggrFnWrapper()
    {
        return m_node->GetAsHashAggrFnWrapper();
    }

    const ETHashAggrFnWrapper* ETSharedValueExpr::GetAsHashAggrFnWrapper() const
    {
        return static_cast<const ETValueExpr&>(*m_node).GetAsHashAggrFnWrapper();
    }
}
}
