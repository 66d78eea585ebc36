#ifndef VIREO_SQLENGINE_AEBOOLEANEXPRPROCESSOR_H
#define VIREO_SQLENGINE_AEBOOLEANEXPRPROCESSOR_H

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Completes a condition of a grouped query block: every value operand
    // is composed onto the block's grouping (a grouped expression becomes
    // its proxy, an aggregate is registered and becomes its proxy, any other
    // column of the block raises SQL error 74). Changes the condition in
    // place; a failure leaves it partly processed.
    class AEBooleanExprProcessor : private AEBooleanExprWalker
    {
    public:
        static void Process(AEBooleanExpr& in_boolExpr, const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEBooleanExprProcessor() override;

    private:
        explicit AEBooleanExprProcessor(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* in_valueExpr) override;
        void ProcessValueList(AEValueList* in_valueList) override;
        void DefaultVisit(AENode* in_node) override;
    };
}
}

#endif
