#ifndef VIREO_SQLENGINE_AEUNARYVALUEEXPR_H
#define VIREO_SQLENGINE_AEUNARYVALUEEXPR_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERename;

    // The base of values over one value operand (negation, renames,
    // aggregates). Type, nullability, searchability, case sensitivity,
    // auto-uniqueness, coercibility, collation and the column metadata are
    // the operand's; names, label, updatability and the unnamed and sortable
    // flags are the node's own. Without an operand (between TakeOperand and
    // SetOperand) the forwarded accessors refuse with
    // SEInvalidOperationException naming themselves.
    class AEUnaryValueExpr : public AEUnaryExprT<AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        ~AEUnaryValueExpr() override;

        bool IsUnaryValueExpr() const override;
        AEUnaryValueExpr* GetAsUnaryValueExpr() override;
        const AEUnaryValueExpr* GetAsUnaryValueExpr() const override;

        virtual AERename* GetAsRename();
        virtual const AERename* GetAsRename() const;

        RUR::RURSearchable GetSearchable() const override;
        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RUR::RURNullable IsNullable() const override;
        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<RUR::ICollation> GetCollation() const override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

    protected:
        // A null operand raises SEInvalidArgumentException.
        explicit AEUnaryValueExpr(Support::SharedPtr<AEValueExpr> in_operand);

        AEUnaryValueExpr(const AEUnaryValueExpr& in_other);

    private:
        // The operand of a forwarded accessor; none refuses naming in_operation.
        const AEValueExpr& Operand(const char* in_operation) const;
    };
}
}

#endif
