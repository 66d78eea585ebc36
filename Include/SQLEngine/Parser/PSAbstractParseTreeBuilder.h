#ifndef VIREO_SQLENGINE_PSABSTRACTPARSETREEBUILDER_H
#define VIREO_SQLENGINE_PSABSTRACTPARSETREEBUILDER_H

#include <string>

#include "SQLEngine/Parser/PSErrorInfo.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace SQLEngine
{
    class PSLexer;
    class PSLimitChecker;
    class PSParseNode;

    // The builder of one statement's parse tree: it owns the scanner, lends
    // its limit checker to the scanner and the grammar, runs the parser and
    // gives every grammar action its node makers. Every node it makes is
    // registered (Add) in a collection that owns it; a failed parse, however
    // it ends, leaves nothing behind once the builder is destroyed.
    //
    // Calling order: construct, BuildParseTree once, destroy. A builder and
    // its limit checker serve one thread.
    class PSAbstractParseTreeBuilder
    {
    public:
        // Takes the statement out of the collection and hands it to the
        // holder alone; an empty holder when the collection lacks it.
        virtual Support::AutoPtr<PSParseNode> Remove(PSParseNode& in_node) = 0;

        // Registers a new node (not null): the collection owns it from now
        // on. When the collection cannot grow, the node is destroyed and
        // std::bad_alloc passes.
        virtual void Add(PSParseNode* in_toAdd) = 0;

        // Whether this builder parses a statement nested in another.
        virtual bool IsNested() const = 0;

        virtual ~PSAbstractParseTreeBuilder();

        // Runs the parse; called once, by BuildParseTree. Raises, in this
        // order: std::bad_alloc when recording an error ran out of memory;
        // PSParserException for a recorded error; PSParserLogicException
        // "UknownParsingFailure" when an action gave up without one. Errors
        // raised inside actions (limits, precisions, nested parses) pass.
        void Parse();

        PSLexer& GetLexer()
        {
            return *m_lexer;
        }

        PSLimitChecker& GetLimitChecker()
        {
            return *m_limitChecker;
        }

        RUR::IConnection& GetConnection()
        {
            return m_connection;
        }

        // The statement's top node; the grammar's top rule sets it.
        void SetRoot(PSParseNode* in_root)
        {
            m_root = in_root;
        }

        // Node makers: each makes, registers and returns its node, or returns
        // null when memory runs out (raising nothing else). Texts are
        // NUL-terminated UTF-8.
        PSParseNode* BuildNonTerminalNode(PSNonTerminalType in_type);
        PSParseNode* BuildIdentifierNode(const char* in_identifier, bool in_isQuoted);
        // The next marker number of this parse: 1, 2, 3 ...
        PSParseNode* BuildParameterNode();
        PSParseNode* BuildParameterNode(vireo_uint16 in_index);
        // An omitted procedure argument: 65535 with the default flag.
        PSParseNode* BuildDefaultParameterNode();
        PSParseNode* BuildLiteralNode(const char* in_literal, PSLiteralType in_type);
        PSParseNode* BuildScalarOrAggrFnNode(const char* in_name);
        PSParseNode* BuildFlagNode(PSNonTerminalType in_type, PSFlagValue in_value);
        PSParseNode* BuildNullNode();

        // A PS_NT_DATA_TYPE node over the interval data type; the precisions
        // default to 9 and 9. "LeadingPrecisionRangeError" outside 1 to 9,
        // "FractionalPrecisionRangeError" above 9 (PSParserException, HY000).
        PSParseNode* BuildIntervalDataTypeNode(PSIntervalDataType in_type,
                                               PSParseNode* in_leadingPrecisionNode,
                                               PSParseNode* in_fractionalPrecisionNode);

        // An interval literal: the quoted value less its quotes, trimmed,
        // after the sign's text; the precisions default to 2 and 6 (the latter
        // for the kinds with seconds only). Range errors as above.
        PSParseNode* BuildIntervalLiteralNode(PSLiteralType in_literalType,
                                              PSParseNode* in_signNode, PSParseNode* in_valueNode,
                                              PSParseNode* in_leadingPrecisionNode,
                                              PSParseNode* in_fractionalSecondsPrecisionNode);

        // {RETURN columns FROM 'statement'}: parses the statement (the query
        // node's text less its quotes) with its own builder, numbering and
        // counters, its nodes joining this builder's collection, then lets the
        // limit checker decide whether its values can be returned. A return
        // escape inside another raises "ParsingFailure" without parameters.
        PSParseNode* BuildReturnEscapeNode(PSParseNode* in_columnNameListNode,
                                           PSParseNode* in_DMLQuery);

        // Appends a CAST or CONVERT target type to the parameter list in_target
        // in its flattened form; std::bad_alloc when a node cannot be made.
        void AdaptDataTypeNodeForCastConvertParams(PSParseNode* in_target,
                                                   PSParseNode* in_dataType);

        // A literal node's text as a number (strict: other characters raise
        // the converter's error); in_default for a null or non-literal node.
        static vireo_uint32 ConvertLiteralNodeToUInt32(PSParseNode* in_node,
                                                       vireo_uint32 in_default);

        // A zero-filled buffer of in_size bytes that lives until the parse
        // ends; std::bad_alloc when memory runs out.
        char* AllocateUTF8Buffer(vireo_uint32 in_size);

        // Path utilities, in place on NUL-terminated text.
        static bool FixPath(char* in_path);
        static bool ExtractQuotes(char* in_path);

        // Looks the key up in the connection's locale (component 4; the key
        // itself when there is no text) and records it failed at in_position.
        void SetErrorMessageAndPosition(const Support::vireo_wstring& in_key,
                                        vireo_int32 in_position);

        // Marks the record failed at the position and forgets the root.
        void OnError(vireo_int32 in_position);

        // Memory ran out while an error was being recorded.
        void OnOOM();

        const PSErrorInfo& GetErrorInfo() const
        {
            return m_errorData;
        }

    protected:
        // Creates the lexer, converts the statement to UTF-8 and tests its
        // length (in UTF-16 code units) before anything is scanned.
        PSAbstractParseTreeBuilder(RUR::IConnection& in_connection,
                                   PSLimitChecker& in_limitChecker,
                                   const Support::vireo_wstring& in_statement);

        PSParseNode* GetRoot() const
        {
            return m_root;
        }

    private:
        PSAbstractParseTreeBuilder(const PSAbstractParseTreeBuilder&) = delete;
        PSAbstractParseTreeBuilder& operator=(const PSAbstractParseTreeBuilder&) = delete;

        // Frees a buffer of AllocateUTF8Buffer.
        class CStringDeleter
        {
        public:
            static void Free(const char* in_buffer)
            {
                delete[] in_buffer;
            }
        };

        // The exception of the recorded error.
        [[noreturn]] void ThrowRecordedError();

        PSParseNode* m_root;
        RUR::IConnection& m_connection;
        Support::AutoPtr<PSLexer> m_lexer;
        PSLimitChecker* m_limitChecker;
        std::string m_statement;
        vireo_uint16 m_nextParamIndex;
        PSErrorInfo m_errorData;
        bool m_outOfMemory;
        Support::AutoVector<char, CStringDeleter> m_utf8Buffers;
    };
}
}

#endif
