#ifndef VIREO_SQLENGINE_PSPARSETREESQLVISITOR_H
#define VIREO_SQLENGINE_PSPARSETREESQLVISITOR_H

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSSql92Generator;

    // The one place that ties a node's class and kind to the generator
    // operation that prints it. Each visit computes the node's text through
    // the generator (virtually, so a dialect is reached) and only then keeps
    // it: a visit that raises leaves the previous text. A nested query is
    // parenthesised here; a function call goes to the operation its name
    // selects.
    //
    // Refused: a null node (invalid argument), a placeholder node (invalid
    // operation), a literal or non-terminal kind without a text of its own
    // (invalid argument), a sorted query not shaped as query and ORDER BY
    // (invalid parse tree).
    class PSParseTreeSqlVisitor : public IParseTreeVisitor
    {
    public:
        // The generator owns the visitor.
        explicit PSParseTreeSqlVisitor(PSSql92Generator& in_generator);

        // A null generator: SEInvalidArgumentException.
        explicit PSParseTreeSqlVisitor(PSSql92Generator* in_generator);

        ~PSParseTreeSqlVisitor() override;

        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitNullParseNode(PSNullParseNode* in_node) override;
        void VisitFlagParseNode(PSFlagParseNode* in_node) override;
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override;
        void VisitParameterParseNode(PSParameterParseNode* in_node) override;
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override;
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override;
        void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node) override;
        void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node) override;

        // A copy of the latest visit's text; null before the first.
        virtual Support::vireo_wstring GetString();

    private:
        PSParseTreeSqlVisitor(const PSParseTreeSqlVisitor&) = delete;
        PSParseTreeSqlVisitor& operator=(const PSParseTreeSqlVisitor&) = delete;

        Support::vireo_wstring NonTerminalText(PSNonTerminalParseNode* in_node);

        Support::vireo_wstring FunctionCallText(PSNonTerminalParseNode* in_node);

        // "(" query ")" of a query met inside a tree, with its ORDER BY when
        // in_orderBy is not null.
        Support::vireo_wstring SubQueryText(PSNonTerminalParseNode* in_query,
                                            PSNonTerminalParseNode* in_orderBy);

        PSSql92Generator* m_generator;
        Support::vireo_wstring m_string;
    };
}
}

#endif
