#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    AEUnaryRelationalExpr::AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_operand) :
        AEUnaryExprT(std::move(in_operand))
    {
    }

    AEUnaryRelationalExpr::AEUnaryRelationalExpr(const AEUnaryRelationalExpr& in_other) :
        AEUnaryExprT(in_other)
    {
    }

    AEUnaryRelationalExpr::~AEUnaryRelationalExpr()
    {
    }

    bool AEUnaryRelationalExpr::IsUnaryRelationalExpr() const
    {
        return true;
    }

    AEUnaryRelationalExpr* AEUnaryRelationalExpr::GetAsUnaryRelationalExpr()
    {
        return this;
    }

    const AEUnaryRelationalExpr* AEUnaryRelationalExpr::GetAsUnaryRelationalExpr() const
    {
        return this;
    }

    void AEUnaryRelationalExpr::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        GetOperand()->SetDataNeeded(in_column, in_needed);
    }

    const IIndexMetadataList* AEUnaryRelationalExpr::GetOperandIndexes() const
    {
        VIREO_ASSERT_MSG(nullptr != GetOperand(), "%s", "!m_operand.IsNull()");
        return GetOperand()->GetIndexes();
    }
}
}
