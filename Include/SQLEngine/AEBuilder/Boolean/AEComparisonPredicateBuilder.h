/*
 * Turns one comparison parse node into an AEComparison, with operands resolved in the scope given
 * at construction.
 */
#ifndef VIREO_SQLENGINE_AECOMPARISONPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AECOMPARISONPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a comparison of two row value lists.
    class AEComparisonPredicateBuilder : public AEBuilderBaseT<AEComparison, Support::AutoPtr<AEComparison>>
    {
    public:
        explicit AEComparisonPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEComparisonPredicateBuilder() override;

    protected:
        // The product type is AEComparison itself, so a negation cannot be folded in here;
        // AEBooleanExprBuilder builds NOT as a node of its own.
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
