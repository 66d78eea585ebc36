#ifndef VIREO_SQLENGINE_AEDIVIDE_H
#define VIREO_SQLENGINE_AEDIVIDE_H

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Division of two values, typed as AEBinaryValueExpr derives it.
    class AEDivide : public AEBinaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; incompatible
        // operand types raise the derivation's error.
        AEDivide(ICoercionHandler* in_coercionHandler, Support::SharedPtr<AEValueExpr> in_leftOperand,
              Support::SharedPtr<AEValueExpr> in_rightOperand);

        ~AEDivide() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEDivide* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        using AEValueExpr::UpdateMetadata;

        // Derives the type again when the operand types changed it.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AEDivide(const AEDivide& in_other);
    };
}
}

#endif
