#ifndef VIREO_SQLENGINE_AESELECT_H
#define VIREO_SQLENGINE_AESELECT_H

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The rows of the operand for which the condition holds, with the
    // operand's columns, asked of it at each call. Children: the operand,
    // then the condition (null while it is taken out for a rewrite).
    class AESelect : public AEUnaryRelationalExpr
    {
    public:
        // A null operand or condition raises SEInvalidArgumentException.
        AESelect(Support::AutoPtr<AERelationalExpr> in_operand, Support::AutoPtr<AEBooleanExpr> in_condition);

        ~AESelect() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESelect* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        AENode* GetChild(vireo_uint32 in_index) override;
        const AENode* GetChild(vireo_uint32 in_index) const override;

        // Without operand: AEInvalidAetException.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        // The operand's, so that the indexes of a table below stay offered.
        const IIndexMetadataList* GetIndexes() const override;

        AESelect* GetAsSelect() override;
        const AESelect* GetAsSelect() const override;

        // Null while taken.
        AEBooleanExpr* GetSelectCond() const;

        // None: SEInvalidOperationException. The taken condition keeps its
        // parent link.
        Support::AutoPtr<AEBooleanExpr> TakeSelectCond();

        // Never replaces in place: a null condition raises
        // SEInvalidArgumentException, a present one SEInvalidOperationException
        // (the argument is then destroyed).
        void SetSelectCond(Support::AutoPtr<AEBooleanExpr> in_condition);

    private:
        AESelect(const AESelect& in_other);

        Support::AutoPtr<AEBooleanExpr> m_selectCond;
    };
}
}

#endif
