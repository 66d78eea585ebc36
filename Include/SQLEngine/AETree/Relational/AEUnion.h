#ifndef VIREO_SQLENGINE_AEUNION_H
#define VIREO_SQLENGINE_AEUNION_H

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Vireo
{
namespace SQLEngine
{
    // UNION of two query expressions, with or without ALL.
    class AEUnion : public AESetOperation
    {
    public:
        // A null operand raises SEInvalidArgumentException; a column pair
        // without a common type raises SQL error 41, and both operands are
        // destroyed.
        AEUnion(ICoercionHandler* in_handler, Support::AutoPtr<AERelationalExpr> in_left,
                Support::AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent);

        ~AEUnion() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The result columns are computed again from the copied operands.
        AEUnion* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEUnion* GetAsUnion() override;
        const AEUnion* GetAsUnion() const override;

    private:
        AEUnion(const AEUnion& in_other);
    };
}
}

#endif
