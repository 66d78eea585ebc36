#ifndef VIREO_VOZORO_TQPLAINJSONSCANNER_H
#define VIREO_VOZORO_TQPLAINJSONSCANNER_H

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        // would treat otherwise) and at the end. Sixteen bytes a step where
        // the text holds that many, so that a long cell costs a few
        // instructions per block; a block may reach past the string but
        // never past the end.
        bool SkipPlainText() { return PassPlainText<false>(nullptr); }

        // SkipPlainText, the string's text copied to io_to on the way, which
        // is left past it. A block is stored whole: io_to needs room for
        // Left() bytes, and those past the text may be overwritten.
        bool CopyPlainText(char*& io_to) { return PassPlainText<true>(&io_to); }

        const char* At() const { return m_at; }

        void Advance(std::size_t in_count) { m_at += in_count; }

        std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }

        bool IsAtEnd() const { return m_at == m_end; }

        // The next character is in_char.
        bool IsAt(char in_char) const { return (m_at < m_end) && (in_char == *m_at); }

    private:
        // One loop for both, so that the copy stops exactly where the skip
        // does. On locals: a store through a char pointer could alias the
        // members, which would then be reloaded at every step.
        template <bool COPY>
        bool PassPlainText(char** io_to)
        {
            const char* at = m_at;
            const char* const end = m_end;
            char* to = COPY ? *io_to : nullptr;
            bool isClosed = false;
#if defined(__SSE2__)
            const __m128i quote = _mm_set1_epi8('"');
            const __m128i backslash = _mm_set1_epi8('\\');
            const __m128i lastControl = _mm_set1_epi8(0x1F);
            for (; end - at >= 16; at += 16)
            {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
                if (COPY)
                {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
                }
                // Unsigned c <= 0x1F: the minimum is c itself.
                const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block);
                const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote),
                                                                _mm_cmpeq_epi8(block, backslash)),
                                                   control);
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
                if (0 != mask)
                {
                    const unsigned stop = static_cast<unsigned>(__builtin_ctz(mask));
                    at += stop;
                    to += COPY ? stop : 0;
                    isClosed = ('"' == *at);
                    at += isClosed ? 1 : 0;
                    return Leave(at, COPY ? io_to : nullptr, to, isClosed);
                }
                to += COPY ? 16 : 0;
            }
#endif
            for (; at < end; ++at)
            {
                const unsigned char c = static_cast<unsigned char>(*at);
                if ('"' == c)
                {
                    ++at;
                    isClosed = true;
                    break;
                }
                if (('\\' == c) || (c < 0x20))
                {
                    break;
                }
                if (COPY)
                {
                    *to++ = static_cast<char>(c);
                }
            }
            return Leave(at, COPY ? io_to : nullptr, to, isClosed);
        }

        bool Leave(const char* in_at, char** out_to, char* in_to, bool in_isClosed)
        {
            m_at = in_at;
            if (nullptr != out_to)
            {
                *out_to = in_to;
            }
            return in_isClosed;
        }

        const char* m_at;
        const char* const m_end;
    };
}
}

#endif
