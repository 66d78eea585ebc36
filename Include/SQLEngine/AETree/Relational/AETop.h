#ifndef VIREO_SQLENGINE_AETOP_H
#define VIREO_SQLENGINE_AETOP_H

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // At most a number (or a percentage) of the operand's rows, optionally
    // after skipping some; the operand's columns. The top and skip values
    // have the node as parent but are not children: walks, validation and
    // the clone validator never reach them (only unsigned integer literals
    // and parameters stand there).
    class AETop : public AEUnaryRelationalExpr
    {
    public:
        // The three-value form: skip, then top; not a percentage. A null
        // operand or value raises SEInvalidArgumentException.
        AETop(Support::AutoPtr<AERelationalExpr> in_operand, const Support::SharedPtr<AEValueExpr>& in_skipValue,
              const Support::SharedPtr<AEValueExpr>& in_topValue);

        // The two-value form: the top value is a row count or a percentage.
        AETop(Support::AutoPtr<AERelationalExpr> in_operand, const Support::SharedPtr<AEValueExpr>& in_topValue,
              bool in_isPercent);

        ~AETop() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The copy owns new copies of the values.
        AETop* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // The same percent flag and equivalent values, as they decide the
        // rows.
        bool IsEqual(const AENode* in_another) const override;

        // Without operand, or past the columns, the assertion fails.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_columnNum) override;

        AETop* GetAsTop() override;
        const AETop* GetAsTop() const override;

        AEValueExpr* GetTopValueExpr() const
        {
            return m_topValueExpr.Get();
        }

        // Null in the two-value form.
        AEValueExpr* GetSkipValueExpr() const
        {
            return m_skipValueExpr.Get();
        }

        bool IsPercent() const
        {
            return m_isPercent;
        }

        // Installs another row count or skip count (the node becomes its
        // parent) and hands the old one back. A null value raises
        // SEInvalidArgumentException, as does a skip count in the two-value
        // form; the node is then unchanged.
        Support::SharedPtr<AEValueExpr> ReplaceTopValueExpr(const Support::SharedPtr<AEValueExpr>& in_topValue);
        Support::SharedPtr<AEValueExpr> ReplaceSkipValueExpr(const Support::SharedPtr<AEValueExpr>& in_skipValue);

    private:
        AETop(const AETop& in_other);

        void AdoptValues();

        Support::SharedPtr<AEValueExpr> m_skipValueExpr;
        Support::SharedPtr<AEValueExpr> m_topValueExpr;
        bool m_isPercent;
    };
}
}

#endif
