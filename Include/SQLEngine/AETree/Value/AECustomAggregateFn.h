#ifndef VIREO_SQLENGINE_AECUSTOMAGGREGATEFN_H
#define VIREO_SQLENGINE_AECUSTOMAGGREGATEFN_H

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtAggregateFunction;

    // A call of an aggregate function the data store supplies, over one
    // operand: named and typed as the function reports; the function, not
    // the engine, judges the operand's type.
    class AECustomAggregateFn : public AEUnaryValueExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; a null function
        // fails the assertion.
        AECustomAggregateFn(const Support::SharedPtr<RURExtAggregateFunction>& in_aggrFn,
                            Support::SharedPtr<AEValueExpr> in_operand);

        ~AECustomAggregateFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AECustomAggregateFn* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        using AEUnaryValueExpr::UpdateMetadata;

        // Tells the function the operand's type; reads the result type again
        // when the function asks for it.
        void UpdateMetadata(RURExtDataEngineContext& in_context) override;

        // The same name, exactly, and the same set quantifier.
        bool IsEqual(const AENode* in_another) const override;
        Support::SqlTypeMetadata* GetMetadata() const override;

        AECustomAggregateFn* GetAsCustomAggregateFn() override;
        const AECustomAggregateFn* GetAsCustomAggregateFn() const override;

        const Support::vireo_wstring& GetAggrFnName() const
        {
            return m_aggrFnName;
        }

        Support::SharedPtr<RURExtAggregateFunction> GetRURCustomAggrFunction() const;

        // Asked of the function on every call.
        SESetQuantifier GetSetQuantifier() const;

    private:
        AECustomAggregateFn(const AECustomAggregateFn& in_other);

        Support::vireo_wstring m_aggrFnName;
        Support::SharedPtr<RURExtAggregateFunction> m_aggrFn;
    };
}
}

#endif
