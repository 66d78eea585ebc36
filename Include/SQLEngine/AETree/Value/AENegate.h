#ifndef VIREO_SQLENGINE_AENEGATE_H
#define VIREO_SQLENGINE_AENEGATE_H

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Unary minus: no type of its own, everything from its operand; unnamed.
    class AENegate : public AEUnaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        explicit AENegate(Support::SharedPtr<AEValueExpr> in_operand);

        ~AENegate() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AENegate* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

    private:
        AENegate(const AENegate& in_other);
    };
}
}

#endif
