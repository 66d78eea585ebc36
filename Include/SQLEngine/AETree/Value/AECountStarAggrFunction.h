/*
 * Models COUNT(*) as a leaf of the value expression tree, since it has no operand to visit or to
 * take a type from. The copy constructor is private, so code outside the class duplicates the node
 * through Clone, which returns the concrete type and needs no cast.
 */
#ifndef VIREO_SQLENGINE_AECOUNTSTARAGGRFUNCTION_H
#define VIREO_SQLENGINE_AECOUNTSTARAGGRFUNCTION_H

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // COUNT(*): a signed BIGINT (COUNT over an operand is unsigned).
    class AECountStarAggrFunction : public AETerminalExprT<AEValueExpr>
    {
    public:
        AECountStarAggrFunction();

        ~AECountStarAggrFunction() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AECountStarAggrFunction* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        Support::SqlTypeMetadata* GetMetadata() const override;

        AECountStarAggrFunction* GetAsCountStarAggrFunction() override;
        const AECountStarAggrFunction* GetAsCountStarAggrFunction() const override;

        // Fixed by the class, so there is no field to copy or keep in step.
        SEAggrFunctionID GetAggrFunctionID() const
        {
            return SE_FUNCT_COUNT_STAR;
        }

    private:
        AECountStarAggrFunction(const AECountStarAggrFunction& in_other);
    };
}
}

#endif
