#ifndef VIREO_SQLENGINE_AENATIVERELATIONEXPRBUILDER_H
#define VIREO_SQLENGINE_AENATIVERELATIONEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds the relation of a pass-through query: the data engine makes
    // the store's query from the text, exactly as written, and the names of
    // the PASSING parameters; their values reach the store only as typed
    // parameters when the statement runs. The store may type the parameters
    // the statement leaves untyped; one still untyped refuses the statement.
    // Declared columns must have distinct names under the scope's case
    // rules.
    class AENativeRelationExprBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        explicit AENativeRelationExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AENativeRelationExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildNativeQuery(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
