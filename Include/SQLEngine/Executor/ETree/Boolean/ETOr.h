#ifndef VIREO_SQLENGINE_ETOR_H
#define VIREO_SQLENGINE_ETOR_H

#include "SQLEngine/Executor/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The three-valued disjunction. The left operand is evaluated first and
    // the right one is skipped only when the left one is TRUE, so the right
    // side's fetches and subqueries run only when they can matter.
    class ETOr : public ETBinaryBooleanExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; the other is
        // deleted.
        ETOr(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right);

        // Deletes the right operand, then the left one.
        ~ETOr() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETOr".
        Support::vireo_wstring GetLogString() const override;

        ETBoolean Evaluate() override;
    };
}
}

#endif
