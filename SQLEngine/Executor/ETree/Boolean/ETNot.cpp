/*
 * Negates a boolean operand; Open, Close and Reset come from the unary base.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const NOT_FILE = "Executor/ETree/Boolean/ETNot";
    }

    ETNot::ETNot(Support::AutoPtr<ETBooleanExpr> in_operand) : ETUnaryBooleanExpr(std::move(in_operand))
    {
    }

    ETNot::~ETNot()
    {
    }

    void ETNot::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", NOT_FILE, __LINE__, "%s", "in_visitor");
        }
        in_visitor->VisitNot(this);
    }

    ETNodeType ETNot::GetNodeType() const
    {
        return ET_NT_NOT;
    }

    Support::vireo_wstring ETNot::GetLogString() const
    {
        return Support::vireo_wstring(L"ETNot");
    }

    ETBoolean ETNot::Evaluate()
    {
        // The operator works on ETBoolean, not on bool. SQL's NOT leaves UNKNOWN as UNKNOWN, and a
        // detour through a two-valued bool would lose that third state.
        return !m_operand->Evaluate();
    }
}
}
