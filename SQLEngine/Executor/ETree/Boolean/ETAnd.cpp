#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETAnd::ETAnd(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right,
                 bool in_isFilter) :
        ETBinaryBooleanExpr(std::move(in_left), std::move(in_right)), m_isFilter(in_isFilter)
    {
    }

    ETAnd::~ETAnd()
    {
        // The holders go in reverse member order: right, then left.
    }

    void ETAnd::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitAnd(this);
    }

    ETNodeType ETAnd::GetNodeType() const
    {
        return ET_NT_AND;
    }

    Support::vireo_wstring ETAnd::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAnd");
    }

    ETBoolean ETAnd::Evaluate()
    {
        const ETBoolean left = m_left->Evaluate();
        if ((ET_FALSE == left) || (m_isFilter && (ET_UNKNOWN == left)))
        {
            return left;
        }
        const ETBoolean right = m_right->Evaluate();
        if (ET_UNKNOWN == left)
        {
            return (ET_FALSE == right) ? ET_FALSE : ET_UNKNOWN;
        }
        return right;
    }
}
}
