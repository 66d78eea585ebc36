#include "Vozoro/TQQueryCleaner.h"

#include <unicode/uchar.h>

#include <string>

namespace Vireo
{
namespace Vozoro
{
    using Support::vireo_wstring;

    const char* const TQQueryCleaner::COMMENT_PATTERN =
        "((--)(.)*(\\r\\n|\\n)+(\\s)*)|((\\/\\*)((.|\\r\\n|\\n)*?)(\\*\\/)(\\r\\n|\\n|\\s)*)";

    namespace
    {
        typedef std::u16string::size_type Index;

        std::u16string UnitsOf(const vireo_wstring& in_text)
        {
            const char16_t* units = in_text.GetConstBuffer();
            return (NULL == units) ? std::u16string() : std::u16string(units, in_text.GetLength());
        }

        void Store(const std::u16string& in_units, vireo_wstring& io_text)
        {
            io_text = vireo_wstring(in_units.data(), static_cast<vireo_int32>(in_units.size() * 2),
                                    Support::ENC_UTF16_LE);
        }

        bool IsQuote(char16_t in_unit)
        {
            return (u'\'' == in_unit) || (u'"' == in_unit) || (u'`' == in_unit);
        }

        // One past the literal that opens at in_start; an unclosed literal
        // runs to the end.
        Index SkipLiteral(const std::u16string& in_text, Index in_start)
        {
            const char16_t quote = in_text[in_start];
            Index i = in_start + 1;
            while (i < in_text.size())
            {
                if (quote != in_text[i])
                {
                    ++i;
                }
                else if ((i + 1 < in_text.size()) && (quote == in_text[i + 1]))
                {
                    i += 2;
                }
                else
                {
                    return i + 1;
                }
            }
            return i;
        }

        // What the pattern's "." refuses: the regular-expression library's
        // line terminators.
        bool IsLineTerminator(char16_t in_unit)
        {
            return ((u'\n' <= in_unit) && (in_unit <= u'\r')) || (0x85 == in_unit) || (0x2028 == in_unit) ||
                   (0x2029 == in_unit);
        }

        // The pattern's "\s", which the regular-expression library takes as
        // the Unicode White_Space property (vertical tab and NEL included).
        bool IsPatternSpace(char16_t in_unit)
        {
            return u_hasBinaryProperty(in_unit, UCHAR_WHITE_SPACE);
        }

        Index SkipSpaces(const std::u16string& in_text, Index in_start)
        {
            while ((in_start < in_text.size()) && IsPatternSpace(in_text[in_start]))
            {
                ++in_start;
            }
            return in_start;
        }

        // The end of a line comment at in_start, or in_start when the line
        // has no line feed after it (no match).
        Index MatchLineComment(const std::u16string& in_text, Index in_start)
        {
            Index i = in_start + 2;
            while ((i < in_text.size()) && !IsLineTerminator(in_text[i]))
            {
                ++i;
            }
            Index end = i;
            for (;;)
            {
                if ((end < in_text.size()) && (u'\n' == in_text[end]))
                {
                    end += 1;
                }
                else if ((end + 1 < in_text.size()) && (u'\r' == in_text[end]) && (u'\n' == in_text[end + 1]))
                {
                    end += 2;
                }
                else
                {
                    break;
                }
            }
            return (end == i) ? in_start : SkipSpaces(in_text, end);
        }

        // The end of a block comment at in_start, or in_start when no "*/"
        // is reached through characters the pattern allows inside.
        Index MatchBlockComment(const std::u16string& in_text, Index in_start)
        {
            Index i = in_start + 2;
            while (i < in_text.size())
            {
                if ((u'*' == in_text[i]) && (i + 1 < in_text.size()) && (u'/' == in_text[i + 1]))
                {
                    return SkipSpaces(in_text, i + 2);
                }
                if (!IsLineTerminator(in_text[i]) || (u'\n' == in_text[i]))
                {
                    ++i;
                }
                else if ((u'\r' == in_text[i]) && (i + 1 < in_text.size()) && (u'\n' == in_text[i + 1]))
                {
                    i += 2;
                }
                else
                {
                    return in_start;
                }
            }
            return in_start;
        }
    }

    void TQQueryCleaner::RemoveComments(vireo_wstring& io_text)
    {
        const std::u16string text = UnitsOf(io_text);
        std::u16string kept;
        kept.reserve(text.size());
        bool removed = false;
        Index i = 0;
        while (i < text.size())
        {
            const char16_t unit = text[i];
            if (IsQuote(unit))
            {
                const Index end = SkipLiteral(text, i);
                kept.append(text, i, end - i);
                i = end;
                continue;
            }
            Index end = i;
            if ((i + 1 < text.size()) && (u'-' == unit) && (u'-' == text[i + 1]))
            {
                end = MatchLineComment(text, i);
            }
            else if ((i + 1 < text.size()) && (u'/' == unit) && (u'*' == text[i + 1]))
            {
                end = MatchBlockComment(text, i);
            }
            if (end != i)
            {
                removed = true;
                i = end;
                continue;
            }
            kept.push_back(unit);
            ++i;
        }
        if (removed)
        {
            Store(kept, io_text);
        }
    }

    void TQQueryCleaner::RemoveFinalSemicolon(vireo_wstring& io_text)
    {
        const std::u16string text = UnitsOf(io_text);
        // Where the last character that is neither blank nor comment stands,
        // and whether it is a ";" of the statement's own.
        Index last = text.size();
        bool isSemicolon = false;
        Index i = 0;
        while (i < text.size())
        {
            const char16_t unit = text[i];
            if (IsQuote(unit))
            {
                i = SkipLiteral(text, i);
                last = i - 1;
                isSemicolon = false;
                continue;
            }
            if ((u'-' == unit) && (i + 1 < text.size()) && (u'-' == text[i + 1]))
            {
                while ((i < text.size()) && !IsLineTerminator(text[i]))
                {
                    ++i;
                }
                continue;
            }
            if ((u'/' == unit) && (i + 1 < text.size()) && (u'*' == text[i + 1]))
            {
                const std::u16string::size_type close = text.find(u"*/", i + 2);
                if (std::u16string::npos != close)
                {
                    i = close + 2;
                    continue;
                }
            }
            if (!IsPatternSpace(unit))
            {
                last = i;
                isSemicolon = (u';' == unit);
            }
            ++i;
        }
        if (isSemicolon)
        {
            Store(text.substr(0, last) + text.substr(last + 1), io_text);
        }
    }
}
}
