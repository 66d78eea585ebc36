#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    AEBinaryRelationalExpr::AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_left,
                                                   Support::AutoPtr<AERelationalExpr> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right))
    {
    }

    AEBinaryRelationalExpr::AEBinaryRelationalExpr(const AEBinaryRelationalExpr& in_other) :
        AEBinaryExprT(in_other)
    {
    }

    AEBinaryRelationalExpr::~AEBinaryRelationalExpr()
    {
    }

    bool AEBinaryRelationalExpr::IsBinaryRelationalExpr() const
    {
        return true;
    }

    AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr()
    {
        return this;
    }

    const AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr() const
    {
        return this;
    }
}
}
