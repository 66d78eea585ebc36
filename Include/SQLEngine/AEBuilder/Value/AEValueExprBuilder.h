#ifndef VIREO_SQLENGINE_AEVALUEEXPRBUILDER_H
#define VIREO_SQLENGINE_AEVALUEEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;
    class RURExtDataEngineContext;

    // Builds one value expression of the parse tree, resolved against the
    // query scope: literals (interval, date, time, timestamp, GUID and NULL
    // among them), identifiers met as values (character literals, which is
    // how type names reach CAST), dynamic parameters, DEFAULT, USER, the unary
    // signs, the arithmetic operators and concatenation, the built-in
    // aggregate functions, and, through their own builders, column
    // references, CASE forms, predicates used as values and scalar
    // sub-queries. Signs are never folded into literals. Other constructs
    // are refused as an invalid parse tree.
    class AEValueExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AEValueExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEValueExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitFlagParseNode(PSFlagParseNode* in_node) override;
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override;
        void VisitParameterParseNode(PSParameterParseNode* in_node) override;
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override;
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override;

    private:
        void BuildBinaryArithmetic(PSNonTerminalParseNode* in_node);
        void BuildUnaryMinusSign(PSNonTerminalParseNode* in_node);
        void BuildUnaryPlusSign(PSNonTerminalParseNode* in_node);
        void BuildAggrFunction(SEAggrFunctionID in_functionID, PSNonTerminalParseNode* in_node);
        void BuildDatetimeOrGUIDLiteral(PSNonTerminalParseNode* in_node, PSLiteralType in_literalType);
        void BuildLiteral(PSLiteralParseNode* in_node);
        void BuildIntervalLiteral(PSIntervalLiteralParseNode* in_node);
        void BuildIdentifier(PSIdentifierParseNode* in_node);
        void BuildParameter(PSParameterParseNode* in_node);
        void BuildDefault(PSFlagParseNode* in_node);
        void BuildNull(PSFlagParseNode* in_node);
        void BuildUser(PSFlagParseNode* in_node);
        void BuildScalarSubQuery(PSNonTerminalParseNode* in_node);

        // The operand under a unary sign: a literal sized as a signed value,
        // anything else built as it stands.
        Support::SharedPtr<AEValueExpr> BuildSignOperand(PSNonTerminalParseNode* in_node);

        // The product of another builder of values run on the same node.
        template <typename BuilderT>
        void AdoptProduct(PSNonTerminalParseNode* in_node);

        RURExtDataEngineContext* GetContext() const;
        ICoercionHandler* GetCoercionHandler() const;
    };
}
}

#endif
