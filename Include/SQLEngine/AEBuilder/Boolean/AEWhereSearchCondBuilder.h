/*
 * Turns a WHERE clause's parse node into the single boolean expression that filters the rows of
 * the query block.
 */
#ifndef VIREO_SQLENGINE_AEWHERESEARCHCONDBUILDER_H
#define VIREO_SQLENGINE_AEWHERESEARCHCONDBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds the one condition of a WHERE clause.
    class AEWhereSearchCondBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AEWhereSearchCondBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEWhereSearchCondBuilder() override;

    protected:
        // The product is the general AEBooleanExpr because the condition's root may be a
        // connective, a NOT or a lone predicate, as in a = 1 AND b = 2.
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
