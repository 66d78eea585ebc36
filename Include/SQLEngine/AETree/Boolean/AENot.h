/*
 * Models the negation of a Boolean condition as a tree node with a single operand, which the
 * constructor receives in an AutoPtr.
 */
#ifndef VIREO_SQLENGINE_AENOT_H
#define VIREO_SQLENGINE_AENOT_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The condition does not hold; the operand is child 0.
    class AENot : public AEUnaryExprT<AEBooleanExpr, AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        // Explicit, so that a pointer to a condition cannot turn into its negation by implicit
        // conversion.
        explicit AENot(Support::AutoPtr<AEBooleanExpr> in_operand);

        ~AENot() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AENot* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        AENot* GetAsNot() override;
        const AENot* GetAsNot() const override;

    private:
        AENot(const AENot& in_other);
    };
}
}

#endif
