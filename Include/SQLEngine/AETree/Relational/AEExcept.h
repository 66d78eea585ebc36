#ifndef VIREO_SQLENGINE_AEEXCEPT_H
#define VIREO_SQLENGINE_AEEXCEPT_H

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Vireo
{
namespace SQLEngine
{
    // EXCEPT of two query expressions, with or without ALL.
    class AEExcept : public AESetOperation
    {
    public:
        // A null operand raises SEInvalidArgumentException; a column pair
        // without a common type raises SQL error 42, and both operands are
        // destroyed.
        AEExcept(ICoercionHandler* in_handler, Support::AutoPtr<AERelationalExpr> in_left,
                Support::AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent);

        // Without handler: the result columns are the left operand's, and
        // the node cannot be copied.
        AEExcept(Support::AutoPtr<AERelationalExpr> in_left, Support::AutoPtr<AERelationalExpr> in_right,
                 bool in_isAllOptPresent);

        ~AEExcept() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The result columns are computed again from the copied operands.
        AEExcept* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEExcept* GetAsExcept() override;
        const AEExcept* GetAsExcept() const override;

    private:
        AEExcept(const AEExcept& in_other);
    };
}
}

#endif
