/*
 * Serves as common base for boolean nodes with two boolean operands, which it passes on to
 * AEBinaryExprT. It answers true and returns itself where the AEBooleanExpr versions of the same
 * methods answer false or throw.
 */
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    AEBinaryBooleanExpr::AEBinaryBooleanExpr(Support::AutoPtr<AEBooleanExpr> in_left,
                                             Support::AutoPtr<AEBooleanExpr> in_right) :
        AEBinaryExprT(std::move(in_left), std::move(in_right))
    {
    }

    AEBinaryBooleanExpr::AEBinaryBooleanExpr(const AEBinaryBooleanExpr& in_other) : AEBinaryExprT(in_other)
    {
    }

    AEBinaryBooleanExpr::~AEBinaryBooleanExpr()
    {
    }

    bool AEBinaryBooleanExpr::IsBinaryBooleanExpr() const
    {
        return true;
    }

    AEBinaryBooleanExpr* AEBinaryBooleanExpr::GetAsBinaryBooleanExpr()
    {
        return this;
    }

    const AEBinaryBooleanExpr* AEBinaryBooleanExpr::GetAsBinaryBooleanExpr() const
    {
        return this;
    }
}
}
