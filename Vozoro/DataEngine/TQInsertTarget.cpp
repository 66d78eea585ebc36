#include "Vozoro/TQInsertTarget.h"

#include <cstddef>

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // The most name parts: catalog, schema and table.
        constexpr std::size_t MAX_NAME_PARTS = 3;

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

        typedef std::vector<Token> Tokens;

        bool IsWordByte(unsigned char in_byte)
        {
            return ((in_byte >= 'a') && (in_byte <= 'z')) || ((in_byte >= 'A') && (in_byte <= 'Z')) ||
                   ((in_byte >= '0') && (in_byte <= '9')) || ('_' == in_byte) || ('$' == in_byte) ||
                   (in_byte >= 0x80);
        }

        char LowerAscii(char in_char)
        {
            return ((in_char >= 'A') && (in_char <= 'Z')) ? static_cast<char>(in_char - 'A' + 'a') : in_char;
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

        // False for a quote or a block comment that never closes.
        bool Tokenize(const std::string& in_text, Tokens& out_tokens)
        {
            std::size_t at = 0;
            while (at < in_text.size())
            {
                const unsigned char byte = static_cast<unsigned char>(in_text[at]);
                const char next = (at + 1 < in_text.size()) ? in_text[at + 1] : '\0';
                if ((' ' == byte) || ('\t' == byte) || ('\n' == byte) || ('\r' == byte) || ('\f' == byte) ||
                    ('\v' == byte))
                {
                    ++at;
                }
                else if (('-' == byte) && ('-' == next))
                {
                    const std::size_t end = in_text.find('\n', at);
                    at = (std::string::npos == end) ? in_text.size() : end + 1;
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
                    out_tokens.push_back(token);
                }
                else if (IsWordByte(byte))
                {
                    Token token = { Token::WORD, std::string() };
                    for (; (at < in_text.size()) && IsWordByte(static_cast<unsigned char>(in_text[at])); ++at)
                    {
                        token.m_text += LowerAscii(in_text[at]);
                    }
                    out_tokens.push_back(token);
                }
                else
                {
                    out_tokens.push_back(Token{ ('?' == byte) ? Token::MARKER : Token::PUNCTUATION,
                                                std::string(1, static_cast<char>(byte)) });
                    ++at;
                }
            }
            return true;
        }

        bool IsPunctuation(const Tokens& in_tokens, std::size_t in_at, char in_char)
        {
            return (in_at < in_tokens.size()) && (Token::PUNCTUATION == in_tokens[in_at].m_kind) &&
                   (in_char == in_tokens[in_at].m_text[0]);
        }

        bool IsWord(const Tokens& in_tokens, std::size_t in_at, const char* in_word)
        {
            return (in_at < in_tokens.size()) && (Token::WORD == in_tokens[in_at].m_kind) &&
                   (in_word == in_tokens[in_at].m_text);
        }

        bool IsName(const Tokens& in_tokens, std::size_t in_at)
        {
            return (in_at < in_tokens.size()) &&
                   ((Token::WORD == in_tokens[in_at].m_kind) || (Token::QUOTED_NAME == in_tokens[in_at].m_kind));
        }

        // The end of the group that opens at in_open (the place of its ")");
        // in_end when it does not close before in_end.
        std::size_t GroupEnd(const Tokens& in_tokens, std::size_t in_open, std::size_t in_end)
        {
            std::size_t depth = 0;
            for (std::size_t at = in_open; at < in_end; ++at)
            {
                if (IsPunctuation(in_tokens, at, '('))
                {
                    ++depth;
                }
                else if (IsPunctuation(in_tokens, at, ')') && (0 == --depth))
                {
                    return at;
                }
            }
            return in_end;
        }

        // The places of the commas outside parentheses in [in_begin, in_end),
        // then in_end; false when the parentheses do not match.
        bool SplitAtCommas(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                           std::vector<std::size_t>& out_ends)
        {
            std::size_t depth = 0;
            for (std::size_t at = in_begin; at < in_end; ++at)
            {
                if (IsPunctuation(in_tokens, at, '('))
                {
                    ++depth;
                }
                else if (IsPunctuation(in_tokens, at, ')'))
                {
                    if (0 == depth)
                    {
                        return false;
                    }
                    --depth;
                }
                else if ((0 == depth) && IsPunctuation(in_tokens, at, ','))
                {
                    out_ends.push_back(at);
                }
            }
            out_ends.push_back(in_end);
            return 0 == depth;
        }

        // One value of a row: a marker alone, however parenthesised, fills the
        // column at in_column; every marker of another value fills none.
        void ReadValue(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end, vireo_int32 in_column,
                       std::vector<vireo_int32>& io_markerColumns)
        {
            std::size_t begin = in_begin;
            std::size_t end = in_end;
            while ((begin + 2 < end) && IsPunctuation(in_tokens, begin, '(') &&
                   (GroupEnd(in_tokens, begin, end) == end - 1))
            {
                ++begin;
                --end;
            }
            if ((begin + 1 == end) && (Token::MARKER == in_tokens[begin].m_kind))
            {
                io_markerColumns.push_back(in_column);
                return;
            }
            for (std::size_t at = in_begin; at < in_end; ++at)
            {
                if (Token::MARKER == in_tokens[at].m_kind)
                {
                    io_markerColumns.push_back(TQInsertTarget::NO_COLUMN);
                }
            }
        }

        // A row: a parenthesised list of values, or a single value.
        bool ReadRow(const Tokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                     std::vector<vireo_int32>& io_markerColumns)
        {
            if (in_begin == in_end)
            {
                return false;
            }
            std::vector<std::size_t> ends;
            if (IsPunctuation(in_tokens, in_begin, '(') && (GroupEnd(in_tokens, in_begin, in_end) == in_end - 1))
            {
                if (!SplitAtCommas(in_tokens, in_begin + 1, in_end - 1, ends))
                {
                    return false;
                }
                std::size_t begin = in_begin + 1;
                for (std::size_t i = 0; i < ends.size(); ++i)
                {
                    if (begin == ends[i])
                    {
                        return false;
                    }
                    ReadValue(in_tokens, begin, ends[i], static_cast<vireo_int32>(i), io_markerColumns);
                    begin = ends[i] + 1;
                }
                return true;
            }
            ReadValue(in_tokens, in_begin, in_end, 0, io_markerColumns);
            return true;
        }
    }

    bool TQInsertTarget::Parse(const std::string& in_text, vireo_int32 in_numParameters, TQInsertTarget& out_target)
    {
        Tokens tokens;
        if (!Tokenize(in_text, tokens) || !IsWord(tokens, 0, "insert") || !IsWord(tokens, 1, "into"))
        {
            return false;
        }
        TQInsertTarget target;
        std::size_t at = 2;
        for (;;)
        {
            if (!IsName(tokens, at) || (MAX_NAME_PARTS == target.m_nameParts.size()))
            {
                return false;
            }
            target.m_nameParts.push_back(tokens[at++].m_text);
            if (!IsPunctuation(tokens, at, '.'))
            {
                break;
            }
            ++at;
        }
        if (IsPunctuation(tokens, at, '('))
        {
            do
            {
                if (!IsName(tokens, ++at))
                {
                    return false;
                }
                target.m_columns.push_back(tokens[at++].m_text);
            } while (IsPunctuation(tokens, at, ','));
            if (!IsPunctuation(tokens, at++, ')'))
            {
                return false;
            }
        }
        if (!IsWord(tokens, at++, "values"))
        {
            return false;
        }
        std::vector<std::size_t> rowEnds;
        if (!SplitAtCommas(tokens, at, tokens.size(), rowEnds))
        {
            return false;
        }
        for (const std::size_t end : rowEnds)
        {
            if (!ReadRow(tokens, at, end, target.m_markerColumns))
            {
                return false;
            }
            at = end + 1;
        }
        if (static_cast<std::size_t>(in_numParameters) != target.m_markerColumns.size())
        {
            return false;
        }
        out_target = target;
        return true;
    }
}
}
