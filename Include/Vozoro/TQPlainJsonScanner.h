#ifndef VIREO_VOZORO_TQPLAINJSONSCANNER_H
#define VIREO_VOZORO_TQPLAINJSONSCANNER_H

#include <cstddef>
#include <cstring>

namespace Vireo
{
namespace Vozoro
{
    // A cursor over JSON text in a layout known in advance: literals are
    // matched where they stand and strings without escapes are passed over.
    // Whatever leaves the layout makes a step return false; the caller then
    // reads the text with the JSON reader instead, so that both roads give
    // the same result.
    class TQPlainJsonScanner
    {
    public:
        TQPlainJsonScanner(const char* in_begin, const char* in_end) : m_at(in_begin), m_end(in_end) {}

        // A literal of known length, so that the comparison is inlined.
        template <std::size_t N>
        bool Skip(const char (&in_text)[N])
        {
            if ((static_cast<std::size_t>(m_end - m_at) < N - 1) || (0 != std::memcmp(m_at, in_text, N - 1)))
            {
                return false;
            }
            m_at += N - 1;
            return true;
        }

        // Past the closing quote of a string whose opening quote is behind;
        // false at an escape, a control character or a NUL (which the reader
        // would treat otherwise) and at the end.
        bool SkipPlainText()
        {
            for (; m_at < m_end; ++m_at)
            {
                const unsigned char c = static_cast<unsigned char>(*m_at);
                if ('"' == c)
                {
                    ++m_at;
                    return true;
                }
                if (('\\' == c) || (c < 0x20))
                {
                    return false;
                }
            }
            return false;
        }

        const char* At() const { return m_at; }

        void Advance(std::size_t in_count) { m_at += in_count; }

        std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }

        bool IsAtEnd() const { return m_at == m_end; }

        // The next character is in_char.
        bool IsAt(char in_char) const { return (m_at < m_end) && (in_char == *m_at); }

    private:
        const char* m_at;
        const char* const m_end;
    };
}
}

#endif
