#ifndef VIREO_VOZORO_TQSTATEMENTTOKENS_H
#define VIREO_VOZORO_TQSTATEMENTTOKENS_H

#include <cstddef>
#include <string>
#include <vector>

namespace Vireo
{
namespace Vozoro
{
    // The tokens of a statement's text, read as the service reads them, for
    // the readers that learn from the text alone which column a parameter
    // marker stands for. Names are read quoted ("..." or `...`, a doubled
    // quote standing for itself) as written, unquoted with ASCII letters
    // lowered; a literal ('...') is one token whatever it holds; comments
    // and white space are skipped. Every other character is a punctuation
    // token of its own, "?" a marker.
    class TQStatementTokens
    {
    public:
        struct Token
        {
            enum Kind
            {
                WORD,
                QUOTED_NAME,
                LITERAL,
                MARKER,
                PUNCTUATION
            };

            Kind m_kind;
            // A word with its ASCII letters lowered, a quoted name without
            // its quotes, one punctuation character; empty for the others.
            std::string m_text;
        };

        // False, and out_tokens unchanged, for a quote or a block comment
        // that never closes.
        static bool Read(const std::string& in_text, TQStatementTokens& out_tokens);

        std::size_t Size() const
        {
            return m_tokens.size();
        }

        const Token& operator[](std::size_t in_at) const
        {
            return m_tokens[in_at];
        }

        // False past the end, as are the others.
        bool IsPunctuation(std::size_t in_at, char in_char) const;

        bool IsWord(std::size_t in_at, const char* in_word) const;

        // A word or a quoted name.
        bool IsName(std::size_t in_at) const;

        // One of in_words (lowered).
        template <std::size_t N>
        bool IsOneOf(std::size_t in_at, const char* const (&in_words)[N]) const
        {
            for (const char* word : in_words)
            {
                if (IsWord(in_at, word))
                {
                    return true;
                }
            }
            return false;
        }

        // SELECT, WITH or VALUES: a query begins there.
        bool IsQueryStart(std::size_t in_at) const;

        // What ends a select list: FROM (not IS DISTINCT FROM's), or a
        // clause or set operation of a query without one.
        bool EndsSelectList(std::size_t in_at) const;

        bool IsMarker(std::size_t in_at) const;

        // The place of the ")" that closes the "(" at in_open, in_end when it
        // does not close before in_end.
        std::size_t GroupEnd(std::size_t in_open, std::size_t in_end) const;

        // Whether every ")" closes a "(" before it and every "(" is closed.
        bool AreGroupsClosed() const;

        // Whether the text's last line ends in a line comment: what follows
        // the text on that line is comment too.
        bool EndsInLineComment() const
        {
            return m_endsInLineComment;
        }

    private:
        std::vector<Token> m_tokens;
        bool m_endsInLineComment = false;
    };
}
}

#endif
