/*
 * Turns a comparison against ALL or ANY of a sub-query's rows into one AEQuantifiedComparison
 * node.
 */
#ifndef VIREO_SQLENGINE_AEQUANTIFIEDCOMPARISONPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AEQUANTIFIEDCOMPARISONPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds value operator ALL/ANY (sub-query); the sub-query records the
    // clause the scope is in.
    class AEQuantifiedComparisonPredicateBuilder : public AEBuilderBaseT<AEQuantifiedComparison, Support::AutoPtr<AEQuantifiedComparison>>
    {
    public:
        // The scope must already be set to the clause being built when the build runs, since the
        // sub-query records that clause; a stale setting would be recorded instead.
        explicit AEQuantifiedComparisonPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEQuantifiedComparisonPredicateBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
