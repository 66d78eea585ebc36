/*
 * An AND node gets its operand storage, ownership and child access from the binary base, and adds
 * its kind, log text, copying and down-cast.
 */
#ifndef VIREO_SQLENGINE_AEAND_H
#define VIREO_SQLENGINE_AEAND_H

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Both conditions hold.
    class AEAnd : public AEBinaryBooleanExpr
    {
    public:
        AEAnd(Support::AutoPtr<AEBooleanExpr> in_left, Support::AutoPtr<AEBooleanExpr> in_right);

        ~AEAnd() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEAnd* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        AEAnd* GetAsAnd() override;
        const AEAnd* GetAsAnd() const override;

    private:
        // Private, so code outside the class copies a node through Clone.
        AEAnd(const AEAnd& in_other);
    };
}
}

#endif
