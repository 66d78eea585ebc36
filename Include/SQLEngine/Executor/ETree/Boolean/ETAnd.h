#ifndef VIREO_SQLENGINE_ETAND_H
#define VIREO_SQLENGINE_ETAND_H

#include "SQLEngine/Executor/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The three-valued conjunction. The left operand is evaluated first and
    // the right one is skipped only when the left one is FALSE, so the
    // right side's fetches and subqueries run only when they can matter.
    class ETAnd : public ETBinaryBooleanExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; the other is
        // deleted.
        ETAnd(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right);

        // Deletes the right operand, then the left one.
        ~ETAnd() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETAnd".
        Support::vireo_wstring GetLogString() const override;

        ETBoolean Evaluate() override;
    };
}
}

#endif
