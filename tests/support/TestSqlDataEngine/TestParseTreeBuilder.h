#ifndef VIREO_TESTS_TESTPARSETREEBUILDER_H
#define VIREO_TESTS_TESTPARSETREEBUILDER_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/Parser/PSParseNodeTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSNonTerminalParseNode;
    class PSParseNode;
}

namespace TestSqlEngine
{
    // Hand-made parse nodes for the shapes the parser never builds. The
    // builder owns every node it makes and destroys them with itself; they
    // may also be put into a parsed tree (SetChild, AddChild), whose root
    // never destroys them. Texts are UTF-8.
    class TestParseTreeBuilder
    {
    public:
        TestParseTreeBuilder();

        ~TestParseTreeBuilder();

        SQLEngine::PSNonTerminalParseNode* Node(SQLEngine::PSNonTerminalType in_type,
                                                std::initializer_list<SQLEngine::PSParseNode*> in_children = {});

        SQLEngine::PSParseNode* Null();

        SQLEngine::PSParseNode* Flag(SQLEngine::PSNonTerminalType in_type, SQLEngine::PSFlagValue in_value);

        SQLEngine::PSParseNode* Identifier(const std::string& in_name, bool in_quoted = false);

        // The text as the scanner keeps it (a character string in its quotes).
        SQLEngine::PSParseNode* Literal(SQLEngine::PSLiteralType in_type, const std::string& in_text);

        SQLEngine::PSParseNode* IntervalLiteral(SQLEngine::PSLiteralType in_type, const std::string& in_text,
                                                vireo_uint8 in_leading, vireo_uint8 in_fractional);

        SQLEngine::PSParseNode* Parameter();

        SQLEngine::PSParseNode* FunctionName(const std::string& in_name);

        // The first non-terminal or flag node of the kind in pre-order below
        // in_root (in_root included); null when there is none.
        static SQLEngine::PSParseNode* FindFirst(SQLEngine::PSParseNode* in_root,
                                                 SQLEngine::PSNonTerminalType in_type);

    private:
        TestParseTreeBuilder(const TestParseTreeBuilder&) = delete;
        TestParseTreeBuilder& operator=(const TestParseTreeBuilder&) = delete;

        template <typename TNode>
        TNode* Keep(TNode* in_node);

        std::vector<std::unique_ptr<SQLEngine::PSParseNode>> m_nodes;
    };
}
}

#endif
