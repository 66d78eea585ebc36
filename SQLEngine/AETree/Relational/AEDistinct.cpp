/*
 * Marks its single operand's rows as distinct while leaving the columns as they are. Column count
 * and columns come directly from the operand, so numbering is the same above and below this node.
 */
#include "SQLEngine/AETree/Relational/AEDistinct.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const DISTINCT_FILE = "AETree/Relational/AEDistinct";
}

namespace Vireo
{
namespace SQLEngine
{
    AEDistinct::AEDistinct(AutoPtr<AERelationalExpr> in_operand) : AEUnaryRelationalExpr(std::move(in_operand))
    {
    }

    AEDistinct::AEDistinct(const AEDistinct& in_other) : AEUnaryRelationalExpr(in_other)
    {
    }

    AEDistinct::~AEDistinct()
    {
    }

    void AEDistinct::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDistinct(this);
    }

    AEDistinct* AEDistinct::Clone() const
    {
        return new AEDistinct(*this);
    }

    AENodeType AEDistinct::GetNodeType() const
    {
        return AE_NT_RX_DISTINCT;
    }

    vireo_wstring AEDistinct::GetLogString() const
    {
        return vireo_wstring(L"AEDistinct");
    }

    vireo_uint16 AEDistinct::GetColumnCount() const
    {
        // A tree without an operand is reported as invalid here instead of failing on a null
        // pointer.
        if (nullptr == GetOperand())
        {
            AE_THROW_INVALID_AET(DISTINCT_FILE);
        }
        return GetOperand()->GetColumnCount();
    }

    // Returns the operand's own column, not a copy. The index is passed on as given, so checking
    // its range is up to the operand.
    RUR::IColumn* AEDistinct::GetColumn(vireo_uint16 in_index)
    {
        if (nullptr == GetOperand())
        {
            AE_THROW_INVALID_AET(DISTINCT_FILE);
        }
        return GetOperand()->GetColumn(in_index);
    }

    AEDistinct* AEDistinct::GetAsDistinct()
    {
        return this;
    }

    const AEDistinct* AEDistinct::GetAsDistinct() const
    {
        return this;
    }
}
}
