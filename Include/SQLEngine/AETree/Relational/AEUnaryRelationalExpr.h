#ifndef VIREO_SQLENGINE_AEUNARYRELATIONALEXPR_H
#define VIREO_SQLENGINE_AEUNARYRELATIONALEXPR_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the relational nodes over one relational operand, which
    // is child 0.
    class AEUnaryRelationalExpr :
        public AEUnaryExprT<AERelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        ~AEUnaryRelationalExpr() override;

        bool IsUnaryRelationalExpr() const override;
        AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() override;
        const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const override;

        // Passed on to the operand.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

    protected:
        explicit AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_operand);

        // The operand's index list, for the nodes that offer it; without
        // operand the assertion fails.
        const IIndexMetadataList* GetOperandIndexes() const;

        AEUnaryRelationalExpr(const AEUnaryRelationalExpr& in_other);
    };
}
}

#endif
