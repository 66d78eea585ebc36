#ifndef VIREO_SQLENGINE_ETNOT_H
#define VIREO_SQLENGINE_ETNOT_H

#include "SQLEngine/Executor/ETree/Boolean/ETUnaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The three-valued negation of one owned condition: TRUE and FALSE swap,
    // UNKNOWN stays UNKNOWN.
    class ETNot : public ETUnaryBooleanExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException.
        explicit ETNot(Support::AutoPtr<ETBooleanExpr> in_operand);

        // Deletes the operand (it does not close it).
        ~ETNot() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETNot".
        Support::vireo_wstring GetLogString() const override;

        // A corrupt operand result fails the assertion of ETBoolean's negation.
        ETBoolean Evaluate() override;
    };
}
}

#endif
