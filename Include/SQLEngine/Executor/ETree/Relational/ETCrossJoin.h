#ifndef VIREO_SQLENGINE_ETCROSSJOIN_H
#define VIREO_SQLENGINE_ETCROSSJOIN_H

#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The Cartesian product as a nested loop, left input outside: every
    // left row with every right row, in left-major order. The right input
    // is reset when the next left row is reached.
    class ETCrossJoin : public ETNestedLoopJoin
    {
    public:
        // Takes both over; a null input raises SEInvalidArgumentException.
        ETCrossJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right);

        ~ETCrossJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETCrossJoin".
        Support::vireo_wstring GetLogString() const override;

        // The product of the inputs' counts; false when either is unknown or
        // the product overflows 64 bits.
        bool GetRowCount(vireo_uint64& out_rowCount) override;
    };
}
}

#endif
