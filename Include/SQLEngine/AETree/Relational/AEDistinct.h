#ifndef VIREO_SQLENGINE_AEDISTINCT_H
#define VIREO_SQLENGINE_AEDISTINCT_H

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The operand's rows without duplicates, with the operand's columns,
    // asked of it at each call.
    class AEDistinct : public AEUnaryRelationalExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        explicit AEDistinct(Support::AutoPtr<AERelationalExpr> in_operand);

        ~AEDistinct() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEDistinct* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Without operand: AEInvalidAetException.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        AEDistinct* GetAsDistinct() override;
        const AEDistinct* GetAsDistinct() const override;

    private:
        AEDistinct(const AEDistinct& in_other);
    };
}
}

#endif
