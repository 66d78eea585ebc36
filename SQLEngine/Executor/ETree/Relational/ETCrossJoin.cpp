/*
 * Acts as a nested loop join whose row count can be worked out ahead of time as the product of
 * both operands' counts; moving and reading are left to the base.
 */
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCrossJoin::ETCrossJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
        ETNestedLoopJoin(std::move(in_left), std::move(in_right))
    {
    }

    ETCrossJoin::~ETCrossJoin()
    {
    }

    void ETCrossJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitCrossJoin(this);
    }

    ETNodeType ETCrossJoin::GetNodeType() const
    {
        return ET_NT_CROSS_JOIN;
    }

    vireo_wstring ETCrossJoin::GetLogString() const
    {
        return vireo_wstring(L"ETCrossJoin");
    }

    bool ETCrossJoin::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 left = 0;
        vireo_uint64 right = 0;
        // Both counts must be known, and the right operand isn't asked once the left has failed.
        if (!GetLeftOperand()->GetRowCount(left) || !GetRightOperand()->GetRowCount(right))
        {
            return false;
        }
        vireo_uint64 product = 0;
        // Two counts of 4294967296 already exceed 64 bits; the count is then reported as unknown
        // and out_rowCount stays untouched.
        if (__builtin_mul_overflow(left, right, &product))
        {
            return false;
        }
        out_rowCount = product;
        return true;
    }
}
}
