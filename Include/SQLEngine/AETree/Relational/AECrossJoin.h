#ifndef VIREO_SQLENGINE_AECROSSJOIN_H
#define VIREO_SQLENGINE_AECROSSJOIN_H

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The Cartesian product of its operands (a comma-separated FROM list,
    // CROSS JOIN): the left operand's columns, then the right's.
    class AECrossJoin : public AEBinaryRelationalExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        AECrossJoin(Support::AutoPtr<AERelationalExpr> in_left, Support::AutoPtr<AERelationalExpr> in_right);

        ~AECrossJoin() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AECrossJoin* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Without both operands: AEInvalidAetException.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        // The right operand is read repeatedly.
        void EvaluateUseCaching() override;

        bool FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive, bool in_quotedCaseSensitive,
                         AEColumnInfo& io_info) override;

        AECrossJoin* GetAsCrossJoin() override;
        const AECrossJoin* GetAsCrossJoin() const override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

    private:
        AECrossJoin(const AECrossJoin& in_other);

        void CheckOperands() const;
    };
}
}

#endif
