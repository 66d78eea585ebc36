#ifndef VIREO_SQLENGINE_AESUBTRACT_H
#define VIREO_SQLENGINE_AESUBTRACT_H

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Subtraction of two values, typed as AEBinaryValueExpr derives it.
    class AESubtract : public AEBinaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; incompatible
        // operand types raise the derivation's error.
        AESubtract(ICoercionHandler* in_coercionHandler, Support::SharedPtr<AEValueExpr> in_leftOperand,
              Support::SharedPtr<AEValueExpr> in_rightOperand);

        ~AESubtract() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESubtract* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        using AEValueExpr::UpdateMetadata;

        // Derives the type again when the operand types changed it.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

    private:
        AESubtract(const AESubtract& in_other);
    };
}
}

#endif
