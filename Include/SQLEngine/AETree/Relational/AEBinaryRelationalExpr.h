#ifndef VIREO_SQLENGINE_AEBINARYRELATIONALEXPR_H
#define VIREO_SQLENGINE_AEBINARYRELATIONALEXPR_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the relational nodes over two relational operands (joins
    // and set operations): child 0 the left, child 1 the right. Each defines
    // how a data-needed mark reaches its operands.
    class AEBinaryRelationalExpr :
        public AEBinaryExprT<AERelationalExpr, AERelationalExpr, AERelationalExpr,
                             Support::AutoPtr<AERelationalExpr>, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        ~AEBinaryRelationalExpr() override;

        bool IsBinaryRelationalExpr() const override;
        AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() override;
        const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const override;

    protected:
        AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> in_left,
                               Support::AutoPtr<AERelationalExpr> in_right);

        AEBinaryRelationalExpr(const AEBinaryRelationalExpr& in_other);

        // What the joins share: their columns are the left operand's, then
        // the right's. The count is summed wide and narrowed checked; a
        // number past it raises SEInvalidArgumentException naming in_file.
        vireo_uint16 GetJoinedColumnCount() const;
        RUR::IColumn* GetJoinedColumn(vireo_uint16 in_index, const char* in_file);

        // A mark on column i goes to the operand that owns it, renumbered.
        void RouteDataNeeded(vireo_uint16 in_column, bool in_needed);

        // A name is looked up in both operands; one that both know is
        // ambiguous (SQL error 75). An empty column name raises
        // SEInvalidArgumentException naming in_file.
        bool FindJoinedColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                              bool in_quotedCaseSensitive, AEColumnInfo& io_info, const char* in_file);
    };
}
}

#endif
