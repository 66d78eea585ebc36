#ifndef VIREO_SQLENGINE_ETINNERJOIN_H
#define VIREO_SQLENGINE_ETINNERJOIN_H

#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The nested loop of the cross join that keeps the pairs for which the
    // condition is TRUE (FALSE and UNKNOWN alike are dropped). The condition
    // reads the inputs' current rows through its own column references.
    class ETInnerJoin : public ETNestedLoopJoin
    {
    public:
        // Takes all three over; a null input or condition raises
        // SEInvalidArgumentException.
        ETInnerJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                    Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETInnerJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETInnerJoin".
        Support::vireo_wstring GetLogString() const override;
    };
}
}

#endif
