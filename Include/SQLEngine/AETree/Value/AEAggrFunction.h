#ifndef VIREO_SQLENGINE_AEAGGRFUNCTION_H
#define VIREO_SQLENGINE_AEAGGRFUNCTION_H

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;

    // A built-in aggregate over one operand (AVG, COUNT, MAX, MIN, STDDEV,
    // STDDEV_POP, SUM, VAR, VAR_POP) with ALL or DISTINCT. Its result type
    // and column metadata are fixed at construction: the data engine's
    // handler is asked first, then the function's own rule. An operand type
    // the function cannot take fails with SQL error 50
    // ("InvalidOperandTypeForSetFn").
    class AEAggrFunction : public AEUnaryValueExpr
    {
    public:
        // COUNT(*) (a node of its own) or an unknown function raises
        // SEInvalidArgumentException before the operand is attached; a null
        // operand the same. in_coercionHandler may be null and must outlive
        // the node.
        AEAggrFunction(SEAggrFunctionID in_functionID, SESetQuantifier in_setQuantifier,
                       Support::SharedPtr<AEValueExpr> in_operand, ICoercionHandler* in_coercionHandler);

        ~AEAggrFunction() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEAggrFunction* Clone() const override;
        AENodeType GetNodeType() const override;
        // "AEAggrFunction: SUM ALL" and the like.
        Support::vireo_wstring GetLogString() const override;
        // Refuses an operand type the function cannot take.
        void Validate() override;
        // The same function and set quantifier; operands are not compared.
        bool IsEqual(const AENode* in_another) const override;
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;

        AEAggrFunction* GetAsAggrFunction() override;
        const AEAggrFunction* GetAsAggrFunction() const override;

        SEAggrFunctionID GetFunctionID() const
        {
            return m_functionID;
        }

        SESetQuantifier GetSetQuantifier() const
        {
            return m_setQuantifier;
        }

    private:
        AEAggrFunction(const AEAggrFunction& in_other);

        void InitializeMetadata();

        // The engine's result type for the operand type; AVG and SUM of a
        // type they cannot sum raise SQL error 50.
        Support::AutoPtr<Support::SqlTypeMetadata> BuiltInType(const Support::SqlTypeMetadata& in_operandType) const;

        [[noreturn]] void RaiseInvalidOperandType(const Support::SqlTypeMetadata& in_operandType) const;

        SEAggrFunctionID m_functionID;
        Support::vireo_wstring m_functionStr;
        SESetQuantifier m_setQuantifier;
        ICoercionHandler* m_coercionHandler;
    };
}
}

#endif
