/*
 * Turns an EXISTS parse node into its predicate node, building the sub-query against the scope
 * given at construction.
 */
#ifndef VIREO_SQLENGINE_AEEXISTSPREDICATEBUILDER_H
#define VIREO_SQLENGINE_AEEXISTSPREDICATEBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds EXISTS (sub-query); the sub-query may have any number of
    // columns.
    class AEExistsPredicateBuilder : public AEBuilderBaseT<AEExistsPredicate, Support::AutoPtr<AEExistsPredicate>>
    {
    public:
        explicit AEExistsPredicateBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEExistsPredicateBuilder() override;

    protected:
        // NOT EXISTS cannot come out of this visit, because the product type is the bare
        // predicate; AEBooleanExprBuilder supplies the NOT around it.
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
