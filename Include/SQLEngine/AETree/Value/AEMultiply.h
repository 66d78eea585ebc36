#ifndef VIREO_SQLENGINE_AEMULTIPLY_H
#define VIREO_SQLENGINE_AEMULTIPLY_H

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Multiplication of two values, typed as AEBinaryValueExpr derives it.
    class AEMultiply : public AEBinaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; incompatible
        // operand types raise the derivation's error.
        AEMultiply(ICoercionHandler* in_coercionHandler, Support::SharedPtr<AEValueExpr> in_leftOperand,
              Support::SharedPtr<AEValueExpr> in_rightOperand);

        ~AEMultiply() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEMultiply* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Commutative: the operands in either order.
        bool IsEquivalent(const AENode* in_another) const override;

        using AEValueExpr::UpdateMetadata;

        // Derives the type again when the operand types changed it.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AEMultiply(const AEMultiply& in_other);
    };
}
}

#endif
