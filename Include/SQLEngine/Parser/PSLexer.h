#ifndef VIREO_SQLENGINE_PSLEXER_H
#define VIREO_SQLENGINE_PSLEXER_H

#include <string>

#include "SQLEngine/Parser/PSLexerContext.h"

struct yy_buffer_state;

namespace Vireo
{
namespace SQLEngine
{
    // The owner of one reentrant scanner and of the statement it scans: its
    // own UTF-8 copy with two NUL bytes appended, which the scanner works on
    // in place. String-literal token values point into that copy, so the
    // lexer must outlive every use of them.
    class PSLexer
    {
    public:
        // "LexerScannerInitFail" (PSParserLogicException) when the scanner
        // cannot be created.
        PSLexer();

        ~PSLexer();

        // Makes the UTF-8 statement the text to scan, from its first byte.
        void SetStringToParse(std::string in_statement);

        // The buffer from its start to the first NUL byte: during a parse, the
        // statement up to the last token scanned.
        std::string GetTokens() const;

        // The text of the last token returned; one must have been.
        const char* GetLastTokenFlexed() const;

        // The scanner handle that yylex takes.
        void* GetScanner() const
        {
            return m_scanner;
        }

        // The allocator of the scanner and of the parser's grown stacks.
        Support::TrackedMallocWrapper& GetAllocator()
        {
            return m_context.m_allocator;
        }

    private:
        PSLexer(const PSLexer&) = delete;
        PSLexer& operator=(const PSLexer&) = delete;

        // Null before the first statement.
        yy_buffer_state* m_bufferState;
        void* m_scanner;
        std::string m_statement;
        PSLexerContext m_context;
    };
}
}

#endif
