/*
 * Gives the nested-loop join its inner-join identity for visitors, node type checks and logs.
 * Rows, cell reads and bookmarks come unchanged from the base classes, whose loop returns just the
 * pairs for which the condition evaluates to ET_TRUE.
 */
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // A null condition makes the base constructor throw.
    ETInnerJoin::ETInnerJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                             AutoPtr<ETBooleanExpr> in_condition) :
        ETNestedLoopJoin(std::move(in_left), std::move(in_right), std::move(in_condition))
    {
    }

    ETInnerJoin::~ETInnerJoin()
    {
    }

    void ETInnerJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitInnerJoin(this);
    }

    ETNodeType ETInnerJoin::GetNodeType() const
    {
        return ET_NT_INNER_JOIN;
    }

    vireo_wstring ETInnerJoin::GetLogString() const
    {
        return vireo_wstring(L"ETInnerJoin");
    }
}
}
