#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const OR_FILE = "Executor/ETree/Boolean/ETOr";
    }

    ETOr::ETOr(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right) :
        ETBinaryBooleanExpr(std::move(in_left), std::move(in_right))
    {
    }

    ETOr::~ETOr()
    {
        // The holders go in reverse member order: right, then left.
    }

    void ETOr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", OR_FILE, __LINE__, "%s", "in_visitor");
        }
        in_visitor->VisitOr(this);
    }

    ETNodeType ETOr::GetNodeType() const
    {
        return ET_NT_OR;
    }

    Support::vireo_wstring ETOr::GetLogString() const
    {
        return Support::vireo_wstring(L"ETOr");
    }

    ETBoolean ETOr::Evaluate()
    {
        const ETBoolean left = m_left->Evaluate();
        // UNKNOWN is tested first, then TRUE; any other value is taken as
        // FALSE and the right result passes unchanged.
        if (ET_UNKNOWN == left)
        {
            return (ET_TRUE == m_right->Evaluate()) ? ET_TRUE : ET_UNKNOWN;
        }
        if (ET_TRUE == left)
        {
            return ET_TRUE;
        }
        return m_right->Evaluate();
    }
}
}
