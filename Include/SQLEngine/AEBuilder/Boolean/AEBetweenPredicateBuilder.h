#ifndef VIREO_SQLENGINE_AEBETWEENPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AEBETWEENPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds BETWEEN as two comparisons: v >= low AND v' <= high, and NOT
    // BETWEEN as v < low OR v' > high. The tested value is built twice, so
    // that each comparison owns its own copy (a marker in it keeps one
    // number).
    class AEBetweenPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AEBetweenPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEBetweenPredicateBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void DoRegularTranslation(Support::AutoPtr<AEValueList> in_value, Support::AutoPtr<AEValueList> in_valueCopy,
                                  Support::AutoPtr<AEValueList> in_lower, Support::AutoPtr<AEValueList> in_upper);
        void DoDeMorgansTranslation(Support::AutoPtr<AEValueList> in_value, Support::AutoPtr<AEValueList> in_valueCopy,
                                    Support::AutoPtr<AEValueList> in_lower, Support::AutoPtr<AEValueList> in_upper);
    };
}
}

#endif
