#ifndef VIREO_SQLENGINE_AEVALUEEXPRCOMPOSER_H
#define VIREO_SQLENGINE_AEVALUEEXPRCOMPOSER_H

#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // Rewrites the value expressions of an aggregated query block onto its
    // aggregation: a subexpression equivalent to a grouping expression
    // becomes its proxy column, an aggregate function is registered and
    // becomes the proxy column of its entry, any other column of the block
    // raises SQL error 74. Outer references stay.
    class AEValueExprComposer : private AEValueExprRewriter
    {
    public:
        ~AEValueExprComposer() override;

        // The composed form, to be put in the place of in_valueExpr.
        static Support::SharedPtr<AEValueExpr> Compose(AEValueExpr& in_valueExpr,
                                                       const Support::SharedPtr<AEQueryScope>& in_queryScope);

        // Composes every element in place; an empty list raises
        // SEInvalidArgumentException.
        static void Compose(AEValueList& in_list, const Support::SharedPtr<AEQueryScope>& in_queryScope);

    private:
        explicit AEValueExprComposer(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        Support::SharedPtr<AEValueExpr> RewriteOperand(AEValueExpr& in_operand) override;
        bool CreateEquivalent(AEValueExpr* in_valueExpr) override;
        void RewriteOperandList(AEValueList& in_list) override;
        void RewriteCondition(AEBooleanExpr& in_condition) override;

        void VisitBooleanValue(AEBooleanValueExpr* in_node) override;

        void VisitColumn(AEColumn* in_node) override;
        void VisitAggrFunction(AEAggrFunction* in_node) override;
        void VisitCustomAggregateFn(AECustomAggregateFn* in_node) override;
        void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node) override;
        void VisitProxyColumn(AEProxyColumn* in_node) override;

        void ComposeAggregate(AEValueExpr* in_aggregate);
    };
}
}

#endif
