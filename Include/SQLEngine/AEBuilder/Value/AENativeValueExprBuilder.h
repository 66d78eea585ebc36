#ifndef VIREO_SQLENGINE_AENATIVEVALUEEXPRBUILDER_H
#define VIREO_SQLENGINE_AENATIVEVALUEEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a pass-through value: the data engine makes the store's value
    // from the text, exactly as written, and the names of the PASSING
    // parameters; their values reach the store only as typed parameters.
    // The RETURNING clause declares the value's type. The store may type
    // the parameters the statement leaves untyped; one still untyped
    // refuses the statement. An engine without pass-through values refuses
    // it only after the type and the parameters were built.
    class AENativeValueExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AENativeValueExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AENativeValueExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildNativeValueExpr(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
