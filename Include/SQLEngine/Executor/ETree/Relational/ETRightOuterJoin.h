#ifndef VIREO_SQLENGINE_ETRIGHTOUTERJOIN_H
#define VIREO_SQLENGINE_ETRIGHTOUTERJOIN_H

#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The left outer join with the inputs swapped inside: the SQL right
    // operand is the outer (preserved) input, child 0, and the SQL left
    // operand the inner one, child 1. Its columns come in SQL order, the SQL
    // left operand's first; its bookmarks keep the stored order.
    class ETRightOuterJoin : public ETLeftOuterJoin
    {
    public:
        // The SQL left operand, the SQL right operand and the condition, all
        // taken over; a null one raises SEInvalidArgumentException.
        ETRightOuterJoin(Support::AutoPtr<ETRelationalExpr> in_sqlLeft, Support::AutoPtr<ETRelationalExpr> in_sqlRight,
                         Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETRightOuterJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETRightOuterJoin".
        Support::vireo_wstring GetLogString() const override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // An SQL left column of an outer row without a match reads NULL
        // (false); MarkCell on it is false.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

    private:
        // The SQL left operand's column count.
        vireo_uint16 m_innerColumnCount;
    };
}
}

#endif
