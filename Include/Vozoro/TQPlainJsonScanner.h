#ifndef VIREO_VOZORO_TQPLAINJSONSCANNER_H
#define VIREO_VOZORO_TQPLAINJSONSCANNER_H

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Support/VireoTypes.h"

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

        // The cells of a row array of the service's layout, from past its
        // '[' to past the "]}" that closes the row: each {} (NULL) or an
        // object of the text member alone, "varCharValue" (in IS_UPPER
        // "VarCharValue"), whose string has no escapes. False where the text
        // leaves the layout; io_cells (Text, which passes the string from
        // where it starts, and Null) then holds what was read so far. Inline
        // where a page or a line is read row after row.
        template <bool IS_UPPER, typename CELLS>
        [[gnu::always_inline]] bool ReadRowCells(CELLS& io_cells)
        {
            if (Skip("]}"))
            {
                return true;
            }
            for (;;)
            {
                if (Skip("{}"))
                {
                    io_cells.Null();
                }
                else
                {
                    if (!(IS_UPPER ? Skip("{\"VarCharValue\":\"") : Skip("{\"varCharValue\":\"")))
                    {
                        return false;
                    }
                    // Text cells in a row are read as one run, the text
                    // between two of them matched at once.
                    do
                    {
                        if (!io_cells.Text(*this))
                        {
                            return false;
                        }
                    } while (IS_UPPER ? Skip("},{\"VarCharValue\":\"") : Skip("},{\"varCharValue\":\""));
                    if (!Skip("}"))
                    {
                        return false;
                    }
                }
                if (!Skip(","))
                {
                    return Skip("]}");
                }
            }
        }

        // Where ReadRowCells puts the cells when they are read where they
        // lie: text and length, a null text for NULL.
        template <typename CELL>
        class CellsInPlace
        {
        public:
            explicit CellsInPlace(std::vector<CELL>& io_cells) : m_cells(io_cells) {}

            [[gnu::always_inline]] bool Text(TQPlainJsonScanner& io_text)
            {
                const char* text = io_text.At();
                if (!io_text.SkipPlainText())
                {
                    return false;
                }
                m_cells.emplace_back(text, static_cast<vireo_uint32>(io_text.At() - 1 - text));
                return true;
            }

            void Null() { m_cells.emplace_back(nullptr, 0); }

        private:
            std::vector<CELL>& m_cells;
        };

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
