#ifndef VIREO_SQLENGINE_AEVALUEEXPROUTERREFPROCESSOR_H
#define VIREO_SQLENGINE_AEVALUEEXPROUTERREFPROCESSOR_H

#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // Routes the outer references of a sub-query's value expressions
    // through the enclosing scopes that resolved them: in an enclosing
    // HAVING, or an aggregated select list, they become that scope's
    // grouping proxies (none: SQL error 74); in a select list not yet
    // aggregated they are recorded there; an aggregate of an enclosing
    // block is registered with it. Everything of the block itself stays.
    class AEValueExprOuterRefProcessor : private AEValueExprRewriter
    {
    public:
        ~AEValueExprOuterRefProcessor() override;

        // The processed form, to be put in the place of in_valueExpr.
        static Support::SharedPtr<AEValueExpr> Process(AEValueExpr& in_valueExpr,
                                                       const Support::SharedPtr<AEQueryScope>& in_queryScope);

        // Processes every element in place; an empty list raises
        // SEInvalidArgumentException.
        static void Process(AEValueList& in_list, const Support::SharedPtr<AEQueryScope>& in_queryScope);

    private:
        explicit AEValueExprOuterRefProcessor(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        Support::SharedPtr<AEValueExpr> RewriteOperand(AEValueExpr& in_operand) override;
        bool CreateEquivalent(AEValueExpr* in_valueExpr) override;
        void RewriteOperandList(AEValueList& in_list) override;
        void RewriteCondition(AEBooleanExpr& in_condition) override;

        void VisitBooleanValue(AEBooleanValueExpr* in_node) override;

        void VisitColumn(AEColumn* in_node) override;
        void VisitAggrFunction(AEAggrFunction* in_node) override;
        void VisitCustomAggregateFn(AECustomAggregateFn* in_node) override;
        void VisitCountStarAggrFunction(AECountStarAggrFunction* in_node) override;

        void ProcessAggregate(AEValueExpr* in_aggregate, AEValueExpr& in_argument);
    };
}
}

#endif
