#ifndef VIREO_SQLENGINE_AEINPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AEINPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds value [NOT] IN (candidates) or value [NOT] IN (sub-query); the
    // negation becomes an AENot over the predicate.
    class AEInPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AEInPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEInPredicateBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
