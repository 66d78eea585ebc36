/*
 * A condition built without operands, usable wherever an AEBooleanExpr is expected, such as one
 * side of an AND.
 */
#ifndef VIREO_SQLENGINE_AEBOOLEANTRUE_H
#define VIREO_SQLENGINE_AEBOOLEANTRUE_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The condition that always holds.
    class AEBooleanTrue : public AETerminalExprT<AEBooleanExpr>
    {
    public:
        AEBooleanTrue();

        ~AEBooleanTrue() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEBooleanTrue* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Replaces the refusal in AEBooleanExpr, so callers holding a base pointer need to know
        // the kind before they ask.
        AEBooleanTrue* GetAsBooleanTrue() override;
        const AEBooleanTrue* GetAsBooleanTrue() const override;

    private:
        AEBooleanTrue(const AEBooleanTrue& in_other);
    };
}
}

#endif
