/*
 * Holds a reentrant flex scanner together with the SQL statement it reads. SetStringToParse must
 * come before any scanning and can be called again for a new statement. The scanner works directly
 * inside m_statement, so that string must stay unchanged while m_bufferState exists. m_context is
 * handed to the scanner as its extra data and supplies the last token.
 */
#include "SQLEngine/Parser/PSLexer.h"

#include "PSParseTreeGrammar.h"
#include "PSParseTreeLex.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "Support/Vireo.h"
#include "tools.h"

// Defined with the scanner's rules, where its state is visible.
void PSResetScannerState(yyscan_t in_scanner);

namespace Vireo
{
namespace SQLEngine
{
    PSLexer::PSLexer() : m_bufferState(nullptr), m_scanner(nullptr)
    {
        if (0 != yylex_init_extra(&m_context, &m_scanner))
        {
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "%s", "yylex_init() failed:");
            }
            VIREO_THROW(PSParserLogicException(Support::vireo_wstring(L"LexerScannerInitFail")));
        }
        VIREO_ASSERT(m_scanner);
    }

    PSLexer::~PSLexer()
    {
        if (nullptr != m_bufferState)
        {
            yy_delete_buffer(m_bufferState, m_scanner);
        }
        VIREO_ABORT_ASSERT(!yylex_destroy(m_scanner));
    }

    void PSLexer::SetStringToParse(std::string in_statement)
    {
        m_statement.clear();
        if (nullptr != m_bufferState)
        {
            // The buffer came from yy_scan_buffer, so this frees the scanner's record of it and
            // not the text in m_statement.
            yy_delete_buffer(m_bufferState, m_scanner);
            m_bufferState = nullptr;
        }
        try
        {
            // The scanner's end-of-buffer marks: two NUL bytes.
            in_statement.append(2, '\0');
            m_statement = std::move(in_statement);
            m_bufferState = yy_scan_buffer(&m_statement[0], m_statement.size(), m_scanner);
            VIREO_ASSERT(m_bufferState);
            PSResetScannerState(m_scanner);
        }
        catch (...)
        {
            m_statement.clear();
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "%s", "Rethrowing current exception");
            }
            throw;
        }
    }

    // While scanning, flex ends the current token with a NUL in the buffer itself, so the copy
    // stops there: once SELECT is matched in SELECT 1, the result is SELECT.
    std::string PSLexer::GetTokens() const
    {
        VIREO_ASSERT(m_bufferState);
        return std::string(m_statement.c_str());
    }

    const char* PSLexer::GetLastTokenFlexed() const
    {
        VIREO_ASSERT(m_context.m_lastToken);
        return m_context.m_lastToken;
    }
}
}
