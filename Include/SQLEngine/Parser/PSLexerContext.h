#ifndef VIREO_SQLENGINE_PSLEXERCONTEXT_H
#define VIREO_SQLENGINE_PSLEXERCONTEXT_H

#include "Support/TrackedMallocWrapper.h"

namespace Vireo
{
namespace SQLEngine
{
    // The scanner's extra data: the allocator of all its memory (and of the
    // parser's grown stacks), and the text of the last token it returned.
    struct PSLexerContext
    {
        PSLexerContext() : m_lastToken(nullptr)
        {
        }

        Support::TrackedMallocWrapper m_allocator;

        // Null until the first token; points into the scanner's buffer.
        const char* m_lastToken;

    private:
        PSLexerContext(const PSLexerContext&) = delete;
        PSLexerContext& operator=(const PSLexerContext&) = delete;
    };
}
}

#endif
