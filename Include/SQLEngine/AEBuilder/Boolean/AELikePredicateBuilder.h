#ifndef VIREO_SQLENGINE_AELIKEPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AELIKEPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds value [NOT] LIKE pattern [ESCAPE e]; the negation becomes an
    // AENot over the predicate. The operands are checked by the predicate.
    class AELikePredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AELikePredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AELikePredicateBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
