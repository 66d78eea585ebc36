#ifndef VIREO_SQLENGINE_AEBOOLEANEXPRBUILDER_H
#define VIREO_SQLENGINE_AEBOOLEANEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a search condition: AND, OR and NOT itself, each predicate by
    // the predicate builder of its kind, all in the same scope. Nothing is
    // simplified; outer references and grouping are the callers' passes.
    class AEBooleanExprBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>
    {
    public:
        explicit AEBooleanExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEBooleanExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildBinary(PSNonTerminalParseNode* in_node);
        void BuildNot(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
