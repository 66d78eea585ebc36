#ifndef VIREO_SQLENGINE_AEBOOLEANEXPROUTERREFPROCESSOR_H
#define VIREO_SQLENGINE_AEBOOLEANEXPROUTERREFPROCESSOR_H

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Routes the outer references of a sub-query's condition through the
    // enclosing scopes that resolved them (grouping proxies in a grouped
    // HAVING or select list, recorded in a select list not yet grouped).
    // Changes the condition in place; a failure leaves it partly processed.
    class AEBooleanExprOuterRefProcessor : private AEBooleanExprWalker
    {
    public:
        static void Process(AEBooleanExpr& in_boolExpr, const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEBooleanExprOuterRefProcessor() override;

    private:
        explicit AEBooleanExprOuterRefProcessor(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        Support::SharedPtr<AEValueExpr> ProcessValue(AEValueExpr* in_valueExpr) override;
        void ProcessValueList(AEValueList* in_valueList) override;
        void DefaultVisit(AENode* in_node) override;
    };
}
}

#endif
