#include "Vozoro/TQStatementTokens.h"

#include "Vozoro/TQTypeUtilities.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens::Token Token;

        // What ends a select list that has no FROM clause.
        const char* const LIST_ENDS[] = { "where", "group", "having", "order",  "limit",    "offset",
                                          "fetch", "window", "union", "except", "intersect" };

        bool IsWordByte(unsigned char in_byte)
        {
            return ((in_byte >= 'a') && (in_byte <= 'z')) || ((in_byte >= 'A') && (in_byte <= 'Z')) ||
                   ((in_byte >= '0') && (in_byte <= '9')) || ('_' == in_byte) || ('$' == in_byte) ||
                   (in_byte >= 0x80);
        }

        bool IsSpace(unsigned char in_byte)
        {
            return (' ' == in_byte) || ('\t' == in_byte) || ('\n' == in_byte) || ('\r' == in_byte) ||
                   ('\f' == in_byte) || ('\v' == in_byte);
        }

        // The text after the opening quote at io_at up to its closing one, a
        // doubled quote standing for itself; false when it never closes.
        bool ReadQuoted(const std::string& in_text, std::size_t& io_at, std::string& out_content)
        {
            const char quote = in_text[io_at];
            for (std::size_t at = io_at + 1; at < in_text.size(); ++at)
            {
                if (quote != in_text[at])
                {
                    out_content += in_text[at];
                    continue;
                }
                if ((at + 1 < in_text.size()) && (quote == in_text[at + 1]))
                {
                    out_content += quote;
                    ++at;
                    continue;
                }
                io_at = at + 1;
                return true;
            }
            return false;
        }
    }

    bool TQStatementTokens::Read(const std::string& in_text, TQStatementTokens& out_tokens)
    {
        std::vector<Token> tokens;
        bool endsInLineComment = false;
        std::size_t at = 0;
        while (at < in_text.size())
        {
            const unsigned char byte = static_cast<unsigned char>(in_text[at]);
            const char next = (at + 1 < in_text.size()) ? in_text[at + 1] : '\0';
            if (IsSpace(byte))
            {
                ++at;
            }
            else if (('-' == byte) && ('-' == next))
            {
                const std::size_t end = in_text.find('\n', at);
                endsInLineComment = (std::string::npos == end);
                at = endsInLineComment ? in_text.size() : end + 1;
            }
            else if (('/' == byte) && ('*' == next))
            {
                const std::size_t end = in_text.find("*/", at + 2);
                if (std::string::npos == end)
                {
                    return false;
                }
                at = end + 2;
            }
            else if (('\'' == byte) || ('"' == byte) || ('`' == byte))
            {
                Token token = { ('\'' == byte) ? Token::LITERAL : Token::QUOTED_NAME, std::string() };
                if (!ReadQuoted(in_text, at, token.m_text))
                {
                    return false;
                }
                tokens.push_back(token);
            }
            else if (IsWordByte(byte))
            {
                Token token = { Token::WORD, std::string() };
                for (; (at < in_text.size()) && IsWordByte(static_cast<unsigned char>(in_text[at])); ++at)
                {
                    token.m_text += TQTypeUtilities::LowerAscii(in_text[at]);
                }
                tokens.push_back(token);
            }
            else
            {
                tokens.push_back(Token{ ('?' == byte) ? Token::MARKER : Token::PUNCTUATION,
                                        std::string(1, static_cast<char>(byte)) });
                ++at;
            }
        }
        out_tokens.m_tokens.swap(tokens);
        out_tokens.m_endsInLineComment = endsInLineComment;
        return true;
    }

    bool TQStatementTokens::IsPunctuation(std::size_t in_at, char in_char) const
    {
        return (in_at < m_tokens.size()) && (Token::PUNCTUATION == m_tokens[in_at].m_kind) &&
               (in_char == m_tokens[in_at].m_text[0]);
    }

    bool TQStatementTokens::IsWord(std::size_t in_at, const char* in_word) const
    {
        return (in_at < m_tokens.size()) && (Token::WORD == m_tokens[in_at].m_kind) &&
               (in_word == m_tokens[in_at].m_text);
    }

    bool TQStatementTokens::IsName(std::size_t in_at) const
    {
        return (in_at < m_tokens.size()) &&
               ((Token::WORD == m_tokens[in_at].m_kind) || (Token::QUOTED_NAME == m_tokens[in_at].m_kind));
    }

    bool TQStatementTokens::IsQueryStart(std::size_t in_at) const
    {
        return IsWord(in_at, "select") || IsWord(in_at, "with") || IsWord(in_at, "values");
    }

    bool TQStatementTokens::EndsSelectList(std::size_t in_at) const
    {
        if (IsWord(in_at, "from"))
        {
            return (0 == in_at) || !IsWord(in_at - 1, "distinct");
        }
        return IsOneOf(in_at, LIST_ENDS);
    }

    bool TQStatementTokens::IsMarker(std::size_t in_at) const
    {
        return (in_at < m_tokens.size()) && (Token::MARKER == m_tokens[in_at].m_kind);
    }

    bool TQStatementTokens::AreGroupsClosed() const
    {
        std::size_t depth = 0;
        for (std::size_t at = 0; at < m_tokens.size(); ++at)
        {
            if (IsPunctuation(at, '('))
            {
                ++depth;
            }
            else if (IsPunctuation(at, ')'))
            {
                if (0 == depth)
                {
                    return false;
                }
                --depth;
            }
        }
        return 0 == depth;
    }

    std::size_t TQStatementTokens::GroupEnd(std::size_t in_open, std::size_t in_end) const
    {
        std::size_t depth = 0;
        for (std::size_t at = in_open; at < in_end; ++at)
        {
            if (IsPunctuation(at, '('))
            {
                ++depth;
            }
            else if (IsPunctuation(at, ')') && (0 == --depth))
            {
                return at;
            }
        }
        return in_end;
    }
}
}
