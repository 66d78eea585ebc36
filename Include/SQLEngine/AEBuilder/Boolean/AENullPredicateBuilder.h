/*
 * Turns a null test on a row into a boolean expression that takes one of two shapes, depending on
 * the negation.
 */
#ifndef VIREO_SQLENGINE_AENULLPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AENULLPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds row IS [NOT] NULL; the negation becomes an AENot over the
    // predicate.
    class AENullPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AENullPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AENullPredicateBuilder() override;

    protected:
        // The product is typed AEBooleanExpr because x IS NULL yields the predicate but x IS NOT
        // NULL yields an AENot holding it; callers must not assume the predicate's own class.
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
