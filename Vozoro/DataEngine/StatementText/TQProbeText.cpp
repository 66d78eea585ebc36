#include "Vozoro/TQProbeText.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "Support/LocalizableDiagnostic.h"
#include "Support/ODBCEscaper.h"
#include "Support/StartsWithCI.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQReplacer.h"
#include "Vozoro/TQRowCounts.h"
#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* PROBE_PREFIX = "SELECT * FROM (";
        constexpr const char* PROBE_SUFFIX = ") T LIMIT 0";
        // Before the suffix where a line comment ends the statement.
        constexpr const char* LINE_BREAK = "\n";
        // What TQReplacer writes for a marker when it writes markers as NULL:
        // NULL, or a number where a row count stands.
        const char* const MARKER_FORMS[] = { " NULL ", TQRowCounts::PROBE_COUNT };

        // The length of the marker's form that the probe holds at in_at, 0
        // for none.
        std::string::size_type MarkerFormAt(const std::string& in_probe, std::string::size_type in_at)
        {
            for (const char* form : MARKER_FORMS)
            {
                const std::string::size_type length = std::strlen(form);
                if (0 == in_probe.compare(in_at, length, form))
                {
                    return length;
                }
            }
            return 0;
        }
        constexpr const char* ERROR_MESSAGE = "Error Message: ";
        constexpr const char* LINE = "line ";
        // More digits than any line or column of a statement has: such a
        // number is left as the service wrote it.
        constexpr std::string::size_type MAX_DIGITS = 18;

        bool IsContinuation(char in_byte)
        {
            return 0x80 == (static_cast<unsigned char>(in_byte) & 0xC0);
        }

        // The line and column of the next character as the service counts
        // them: a line ends at "\n", a column is one character.
        struct Cursor
        {
            vireo_uint64 m_line = 1;
            vireo_uint64 m_column = 1;

            void Pass(char in_byte)
            {
                if ('\n' == in_byte)
                {
                    ++m_line;
                    m_column = 1;
                }
                else if (!IsContinuation(in_byte))
                {
                    ++m_column;
                }
            }

            // At the start of a character, in_byte its first: the position
            // asked for, or, at the end of the line asked for, one past it.
            bool Reaches(vireo_uint64 in_line, vireo_uint64 in_column, char in_byte) const
            {
                if (m_line != in_line)
                {
                    return false;
                }
                return (m_column == in_column) || (('\n' == in_byte) && (m_column < in_column));
            }
        };

        // The digits at io_at, as a number; false without one.
        bool ReadNumber(const std::string& in_text, std::string::size_type& io_at, vireo_uint64& out_number)
        {
            std::string::size_type end = io_at;
            while ((end < in_text.size()) && ('0' <= in_text[end]) && (in_text[end] <= '9'))
            {
                ++end;
            }
            if ((end == io_at) || (MAX_DIGITS < end - io_at))
            {
                return false;
            }
            std::from_chars(in_text.data() + io_at, in_text.data() + end, out_number);
            io_at = end;
            return true;
        }

        bool IsNameCharacter(char in_char)
        {
            return (('A' <= in_char) && (in_char <= 'Z')) || (('0' <= in_char) && (in_char <= '9')) ||
                   ('_' == in_char);
        }
    }

    TQProbeText::TQProbeText(const Support::vireo_wstring& in_statementText, vireo_int32 in_stringColumnLength) :
        m_statement(in_statementText.GetAsUTF8()),
        m_prefixLength(0),
        m_suffixLength(0)
    {
        TQReplacer replacer(in_stringColumnLength, true);
        replacer.WriteRowCountsAsNumbers(TQRowCounts::Find(m_statement));
        Support::ODBCEscaper escaper;
        m_text = escaper.Apply(replacer, in_statementText).GetAsUTF8();
        TQStatementTokens tokens;
        if (Support::StartsWithCI(m_statement, "EXPLAIN") || !TQStatementTokens::Read(m_text, tokens) ||
            !tokens.AreGroupsClosed())
        {
            return;
        }
        const std::string suffix = (tokens.EndsInLineComment() ? LINE_BREAK : "") + std::string(PROBE_SUFFIX);
        m_text = PROBE_PREFIX + m_text + suffix;
        m_prefixLength = std::strlen(PROBE_PREFIX);
        m_suffixLength = suffix.size();
    }

    bool TQProbeText::MapPosition(const Position& in_probe, Position& out_statement) const
    {
        Cursor probe;
        Cursor statement;
        const auto reached = [&](char in_byte) {
            if (!probe.Reaches(in_probe.m_line, in_probe.m_column, in_byte))
            {
                return false;
            }
            out_statement = Position{ statement.m_line, statement.m_column };
            return true;
        };
        std::string::size_type at = 0;
        for (; at < m_prefixLength; ++at)
        {
            if (reached(m_text[at]))
            {
                return true;
            }
            probe.Pass(m_text[at]);
        }
        const std::string::size_type bodyEnd = m_text.size() - m_suffixLength;
        std::string::size_type next = 0;
        while (at < bodyEnd)
        {
            const bool hasStatement = next < m_statement.size();
            const std::string::size_type markerLength =
                (hasStatement && ('?' == m_statement[next])) ? MarkerFormAt(m_text, at) : 0;
            if (0 < markerLength)
            {
                for (std::string::size_type i = 0; i < markerLength; ++i, ++at)
                {
                    if (reached(m_text[at]))
                    {
                        return true;
                    }
                    probe.Pass(m_text[at]);
                }
                statement.Pass(m_statement[next++]);
                continue;
            }
            if (!hasStatement || (m_statement[next] != m_text[at]))
            {
                return false;
            }
            if (!IsContinuation(m_text[at]) && reached(m_text[at]))
            {
                return true;
            }
            probe.Pass(m_text[at++]);
            statement.Pass(m_statement[next++]);
        }
        if (next != m_statement.size())
        {
            return false;
        }
        // The suffix, or beyond the probe: after the statement's last
        // character.
        out_statement = Position{ statement.m_line, statement.m_column };
        return true;
    }

    std::string TQProbeText::MoveToStatement(const std::string& in_errorText) const
    {
        const std::string::size_type message = in_errorText.find(ERROR_MESSAGE);
        if (std::string::npos == message)
        {
            return in_errorText;
        }
        std::string::size_type at = message + std::strlen(ERROR_MESSAGE);
        std::string::size_type nameEnd = at;
        while ((nameEnd < in_errorText.size()) && IsNameCharacter(in_errorText[nameEnd]))
        {
            ++nameEnd;
        }
        if ((at < nameEnd) && (0 == in_errorText.compare(nameEnd, 2, ": ")))
        {
            at = nameEnd + 2;
        }
        if (0 != in_errorText.compare(at, std::strlen(LINE), LINE))
        {
            return in_errorText;
        }
        const std::string::size_type numbers = at + std::strlen(LINE);
        std::string::size_type end = numbers;
        Position probe{ 0, 0 };
        if (!ReadNumber(in_errorText, end, probe.m_line) || (end == in_errorText.size()) ||
            (':' != in_errorText[end]))
        {
            return in_errorText;
        }
        ++end;
        Position statement{ 0, 0 };
        if (!ReadNumber(in_errorText, end, probe.m_column) || (0 == probe.m_line) || (0 == probe.m_column) ||
            !MapPosition(probe, statement))
        {
            return in_errorText;
        }
        return in_errorText.substr(0, numbers) + std::to_string(statement.m_line) + ":" +
               std::to_string(statement.m_column) + in_errorText.substr(end);
    }

    Support::ErrorException TQProbeText::MoveToStatement(const Support::ErrorException& in_error) const
    {
        const Support::vireo_wstring key(L"TQVozoroClientError");
        if ((TQ_MESSAGE_COMPONENT != in_error.GetComponentId()) || !in_error.GetMessageKeyOrText().IsEqual(key, true) ||
            (1 != in_error.GetMessageParams().size()))
        {
            return in_error;
        }
        const std::string text = in_error.GetMessageParams()[0].GetAsUTF8();
        const std::string moved = MoveToStatement(text);
        if (moved == text)
        {
            return in_error;
        }
        return Support::ErrorException(
            in_error, Support::LocalizableDiagnostic(TQ_MESSAGE_COMPONENT, key,
                                                     std::vector<Support::vireo_wstring>{
                                                         Support::vireo_wstring::CreateFromUTF8(moved) }));
    }
}
}
