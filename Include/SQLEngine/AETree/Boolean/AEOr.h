/*
 * Models the disjunction of two conditions as a tree node, whose constructor receives both
 * operands in AutoPtrs, the left one first.
 */
#ifndef VIREO_SQLENGINE_AEOR_H
#define VIREO_SQLENGINE_AEOR_H

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Either condition holds.
    class AEOr : public AEBinaryBooleanExpr
    {
    public:
        AEOr(Support::AutoPtr<AEBooleanExpr> in_left, Support::AutoPtr<AEBooleanExpr> in_right);

        ~AEOr() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEOr* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        AEOr* GetAsOr() override;
        const AEOr* GetAsOr() const override;

    private:
        // Private, so outside code copies a node through Clone, whose AEOr return type needs no
        // cast.
        AEOr(const AEOr& in_other);
    };
}
}

#endif
