#ifndef VIREO_SQLENGINE_AEVALUEEXPRBUILDER_H
#define VIREO_SQLENGINE_AEVALUEEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;
    class RURExtDataEngineContext;

    // Builds one value expression of the parse tree, resolved against the
    // query scope: column references, literals (interval and NULL among
    // them), dynamic parameters, unary minus, the arithmetic operators and
    // concatenation, the built-in aggregate functions and scalar
    // sub-queries. Other constructs are refused as an invalid parse tree.
    class AEValueExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AEValueExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEValueExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitFlagParseNode(PSFlagParseNode* in_node) override;
        void VisitParameterParseNode(PSParameterParseNode* in_node) override;
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override;
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override;

    private:
        void BuildBinaryArithmetic(PSNonTerminalParseNode* in_node);
        void BuildUnaryMinusSign(PSNonTerminalParseNode* in_node);
        void BuildAggrFunction(SEAggrFunctionID in_functionID, PSNonTerminalParseNode* in_node);
        void BuildScalarSubQuery(PSNonTerminalParseNode* in_node);
        void BuildColumnReference(PSNonTerminalParseNode* in_node);

        RURExtDataEngineContext* GetContext() const;
        ICoercionHandler* GetCoercionHandler() const;
    };
}
}

#endif
