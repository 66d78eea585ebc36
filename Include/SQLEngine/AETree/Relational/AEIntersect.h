#ifndef VIREO_SQLENGINE_AEINTERSECT_H
#define VIREO_SQLENGINE_AEINTERSECT_H

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Vireo
{
namespace SQLEngine
{
    // INTERSECT of two query expressions, with or without ALL.
    class AEIntersect : public AESetOperation
    {
    public:
        // A null operand raises SEInvalidArgumentException; a column pair
        // without a common type raises SQL error 43, and both operands are
        // destroyed.
        AEIntersect(ICoercionHandler& in_handler, Support::AutoPtr<AERelationalExpr> in_left,
                Support::AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent);

        ~AEIntersect() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The result columns are computed again from the copied operands.
        AEIntersect* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEIntersect* GetAsIntersect() override;
        const AEIntersect* GetAsIntersect() const override;

    private:
        AEIntersect(const AEIntersect& in_other);
    };
}
}

#endif
