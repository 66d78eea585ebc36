// The library's own converters between UTF-8, UTF-16, UTF-32, latin1 and
// cp1252: allocation-free, never growing their output, substituting invalid
// input instead of failing, with SSE2 runs for the common cases.

#include "siconv.h"

#include <strings.h>

#include "tools.h"
#include "vireotrace.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define SICONV_HAVE_SSE2 1
// Debian's i386 compiler does not assume SSE2; the vector runs ask for it.
#define SICONV_SSE2 __attribute__((target("sse2")))
#else
#define SICONV_HAVE_SSE2 0
#endif

namespace Vireo
{
    const char* const siconv_name[SICONV_TYPE_COUNT] = {
        "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "LATIN1", "CP1252"};

    const char* const siconv_errname[4] = {"", "BAD_INPUT", "INCOMPLETE", "OUTPUT_FULL"};

    namespace
    {
        typedef vireo_uint8 u8;
        typedef vireo_uint16 u16;
        typedef vireo_uint32 u32;

        const u32 REPLACEMENT = 0xFFFD;
        const u8 SBCS_SUB = 0x1A;

        // Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
        // undefined stand for the C1 controls of the same value.
        const u16 ms2u[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

        // U+2010 to U+203A to Windows-1252; 0 where the code page has none.
        const u8 u2010_ms[0x2B] = {
            0,    0,    0,    0x96, 0x97, 0,    0,    0,    0x91, 0x92, 0x82, // 2010-201A
            0,    0x93, 0x94, 0x84, 0,    0x86, 0x87, 0x95, 0,    0,    0,    // 201B-2025
            0x85, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0x89, // 2026-2030
            0,    0,    0,    0,    0,    0,    0,    0,    0x8B, 0x9B}; // 2031-203A

        inline u8 cp1252_from_unicode(u32 in_cp)
        {
            if (in_cp < 0x80 || (in_cp >= 0xA0 && in_cp <= 0xFF))
            {
                return static_cast<u8>(in_cp);
            }
            if (in_cp <= 0x9F)
            {
                // Only the undefined bytes decode to C1 controls.
                return (ms2u[in_cp - 0x80] == in_cp) ? static_cast<u8>(in_cp) : SBCS_SUB;
            }
            if (in_cp >= 0x2010 && in_cp <= 0x203A)
            {
                const u8 b = u2010_ms[in_cp - 0x2010];
                return b ? b : SBCS_SUB;
            }
            switch (in_cp)
            {
                case 0x0152: return 0x8C;
                case 0x0153: return 0x9C;
                case 0x0160: return 0x8A;
                case 0x0161: return 0x9A;
                case 0x0178: return 0x9F;
                case 0x017D: return 0x8E;
                case 0x017E: return 0x9E;
                case 0x0192: return 0x83;
                case 0x02C6: return 0x88;
                case 0x02DC: return 0x98;
                case 0x20AC: return 0x80;
                case 0x2122: return 0x99;
                default: return SBCS_SUB;
            }
        }

        // ---------------------------------------------------------------
        // Decoders: Decode(p, avail, cp) returns the bytes consumed (> 0)
        // with the code point in cp, or 0 when the character is cut off at
        // the end of the input and must wait for more.

        template <SICONV_TYPE S, bool ICU69, bool FINAL>
        struct Decoder;

        // Well-formed UTF-8 with maximal-subpart substitution (ICU 69, WHATWG).
        template <bool FINAL>
        struct Decoder<SICONV_UTF8, true, FINAL>
        {
            static inline u32 Decode(const u8* in_p, u32 in_avail, u32& out_cp)
            {
                const u32 b0 = in_p[0];
                if (b0 < 0x80)
                {
                    out_cp = b0;
                    return 1;
                }
                u32 len;
                u32 lo = 0x80;
                u32 hi = 0xBF;
                if (b0 < 0xC2 || b0 > 0xF4)
                {
                    out_cp = REPLACEMENT;
                    return 1;
                }
                if (b0 < 0xE0)
                {
                    len = 2;
                }
                else if (b0 < 0xF0)
                {
                    len = 3;
                    if (b0 == 0xE0)
                    {
                        lo = 0xA0;
                    }
                    else if (b0 == 0xED)
                    {
                        hi = 0x9F;
                    }
                }
                else
                {
                    len = 4;
                    if (b0 == 0xF0)
                    {
                        lo = 0x90;
                    }
                    else if (b0 == 0xF4)
                    {
                        hi = 0x8F;
                    }
                }
                if (in_avail < 2)
                {
                    return Short(in_avail, out_cp);
                }
                const u32 b1 = in_p[1];
                if (b1 < lo || b1 > hi)
                {
                    out_cp = REPLACEMENT;
                    return 1;
                }
                for (u32 i = 2; i < len; ++i)
                {
                    if (i >= in_avail)
                    {
                        return Short(in_avail, out_cp);
                    }
                    if ((in_p[i] & 0xC0) != 0x80)
                    {
                        out_cp = REPLACEMENT;
                        return i;
                    }
                }
                switch (len)
                {
                    case 2:
                        out_cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
                        break;
                    case 3:
                        out_cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (in_p[2] & 0x3F);
                        break;
                    default:
                        out_cp = ((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) |
                                 ((in_p[2] & 0x3F) << 6) | (in_p[3] & 0x3F);
                        break;
                }
                return len;
            }

            // A valid start of a longer form at the end of the input.
            static inline u32 Short(u32 in_avail, u32& out_cp)
            {
                if (!FINAL)
                {
                    return 0;
                }
                out_cp = REPLACEMENT;
                return in_avail;
            }
        };

        // The older rules: the lead's leading one bits give the length (up to
        // 7); complete forms that are overlong, surrogates or longer than 4
        // bytes become one substitution; 4-byte values up to 0x1FFFFF pass.
        template <bool FINAL>
        struct Decoder<SICONV_UTF8, false, FINAL>
        {
            static inline u32 Decode(const u8* in_p, u32 in_avail, u32& out_cp)
            {
                const u32 b0 = in_p[0];
                if (b0 < 0x80)
                {
                    out_cp = b0;
                    return 1;
                }
                if (b0 < 0xC0 || b0 == 0xFF)
                {
                    out_cp = REPLACEMENT;
                    return 1;
                }
                const u32 len = (b0 < 0xE0) ? 2 : (b0 < 0xF0) ? 3 : (b0 < 0xF8) ? 4
                                : (b0 < 0xFC) ? 5 : (b0 < 0xFE) ? 6 : 7;
                u32 value = b0 & (0x7F >> len);
                for (u32 i = 1; i < len; ++i)
                {
                    if (i >= in_avail)
                    {
                        if (!FINAL)
                        {
                            return 0;
                        }
                        out_cp = REPLACEMENT;
                        return in_avail;
                    }
                    if ((in_p[i] & 0xC0) != 0x80)
                    {
                        out_cp = REPLACEMENT;
                        return i;
                    }
                    value = (value << 6) | (in_p[i] & 0x3F);
                }
                bool bad;
                switch (len)
                {
                    case 2: bad = value < 0x80; break;
                    case 3: bad = value < 0x800 || (value >= 0xD800 && value <= 0xDFFF); break;
                    case 4: bad = value < 0x10000; break;
                    default: bad = true; break;
                }
                out_cp = bad ? REPLACEMENT : value;
                return len;
            }
        };

        inline u32 load16(const u8* in_p, bool in_bigEndian)
        {
            return in_bigEndian ? ((u32(in_p[0]) << 8) | in_p[1]) : (in_p[0] | (u32(in_p[1]) << 8));
        }

        template <bool BE, bool FINAL>
        struct Utf16Decoder
        {
            static inline u32 Decode(const u8* in_p, u32 in_avail, u32& out_cp)
            {
                // A single odd byte waits for more, final or not.
                if (in_avail < 2)
                {
                    return 0;
                }
                const u32 u = load16(in_p, BE);
                if (u < 0xD800 || u > 0xDFFF)
                {
                    out_cp = u;
                    return 2;
                }
                if (u >= 0xDC00)
                {
                    out_cp = REPLACEMENT;
                    return 2;
                }
                if (in_avail < 4)
                {
                    if (!FINAL)
                    {
                        return 0;
                    }
                    out_cp = REPLACEMENT;
                    return 2;
                }
                const u32 u2 = load16(in_p + 2, BE);
                if (u2 < 0xDC00 || u2 > 0xDFFF)
                {
                    out_cp = REPLACEMENT;
                    return 2;
                }
                out_cp = 0x10000 + ((u - 0xD800) << 10) + (u2 - 0xDC00);
                return 4;
            }
        };

        template <bool ICU69, bool FINAL>
        struct Decoder<SICONV_UTF16LE, ICU69, FINAL> : Utf16Decoder<false, FINAL>
        {
        };

        template <bool ICU69, bool FINAL>
        struct Decoder<SICONV_UTF16BE, ICU69, FINAL> : Utf16Decoder<true, FINAL>
        {
        };

        template <bool ICU69, bool FINAL>
        struct Decoder<SICONV_LATIN1, ICU69, FINAL>
        {
            static inline u32 Decode(const u8* in_p, u32, u32& out_cp)
            {
                out_cp = in_p[0];
                return 1;
            }
        };

        template <bool ICU69, bool FINAL>
        struct Decoder<SICONV_CP1252, ICU69, FINAL>
        {
            static inline u32 Decode(const u8* in_p, u32, u32& out_cp)
            {
                const u32 b = in_p[0];
                out_cp = (b - 0x80 < 0x20) ? ms2u[b - 0x80] : b;
                return 1;
            }
        };

        // ---------------------------------------------------------------
        // Encoders: Encode(cp, out, room) returns the bytes written, or 0
        // (writing nothing) when they do not fit in room.

        template <SICONV_TYPE D>
        struct Encoder;

        template <>
        struct Encoder<SICONV_UTF8>
        {
            static inline u32 Encode(u32 in_cp, u8* out_p, u32 in_room)
            {
                if (in_cp < 0x80)
                {
                    if (in_room < 1)
                    {
                        return 0;
                    }
                    out_p[0] = static_cast<u8>(in_cp);
                    return 1;
                }
                if (in_cp < 0x800)
                {
                    if (in_room < 2)
                    {
                        return 0;
                    }
                    out_p[0] = static_cast<u8>(0xC0 | (in_cp >> 6));
                    out_p[1] = static_cast<u8>(0x80 | (in_cp & 0x3F));
                    return 2;
                }
                if (in_cp < 0x10000)
                {
                    if (in_room < 3)
                    {
                        return 0;
                    }
                    out_p[0] = static_cast<u8>(0xE0 | (in_cp >> 12));
                    out_p[1] = static_cast<u8>(0x80 | ((in_cp >> 6) & 0x3F));
                    out_p[2] = static_cast<u8>(0x80 | (in_cp & 0x3F));
                    return 3;
                }
                if (in_room < 4)
                {
                    return 0;
                }
                out_p[0] = static_cast<u8>(0xF0 | ((in_cp >> 18) & 0x07));
                out_p[1] = static_cast<u8>(0x80 | ((in_cp >> 12) & 0x3F));
                out_p[2] = static_cast<u8>(0x80 | ((in_cp >> 6) & 0x3F));
                out_p[3] = static_cast<u8>(0x80 | (in_cp & 0x3F));
                return 4;
            }
        };

        inline void store16(u8* out_p, u32 in_unit, bool in_bigEndian)
        {
            out_p[in_bigEndian ? 1 : 0] = static_cast<u8>(in_unit);
            out_p[in_bigEndian ? 0 : 1] = static_cast<u8>(in_unit >> 8);
        }

        template <bool BE>
        struct Utf16Encoder
        {
            static inline u32 Encode(u32 in_cp, u8* out_p, u32 in_room)
            {
                if (in_cp < 0x10000)
                {
                    if (in_room < 2)
                    {
                        return 0;
                    }
                    store16(out_p, in_cp, BE);
                    return 2;
                }
                if (in_room < 4)
                {
                    return 0;
                }
                // Values beyond U+10FFFF (older UTF-8 rules) keep the 20 bits
                // a pair can carry.
                const u32 v = (in_cp - 0x10000) & 0xFFFFF;
                store16(out_p, 0xD800 | (v >> 10), BE);
                store16(out_p + 2, 0xDC00 | (v & 0x3FF), BE);
                return 4;
            }
        };

        template <>
        struct Encoder<SICONV_UTF16LE> : Utf16Encoder<false>
        {
        };

        template <>
        struct Encoder<SICONV_UTF16BE> : Utf16Encoder<true>
        {
        };

        template <bool BE>
        struct Utf32Encoder
        {
            static inline u32 Encode(u32 in_cp, u8* out_p, u32 in_room)
            {
                if (in_room < 4)
                {
                    return 0;
                }
                for (u32 i = 0; i < 4; ++i)
                {
                    out_p[BE ? 3 - i : i] = static_cast<u8>(in_cp >> (8 * i));
                }
                return 4;
            }
        };

        template <>
        struct Encoder<SICONV_UTF32LE> : Utf32Encoder<false>
        {
        };

        template <>
        struct Encoder<SICONV_UTF32BE> : Utf32Encoder<true>
        {
        };

        template <>
        struct Encoder<SICONV_LATIN1>
        {
            static inline u32 Encode(u32 in_cp, u8* out_p, u32 in_room)
            {
                if (in_room < 1)
                {
                    return 0;
                }
                out_p[0] = (in_cp <= 0xFF) ? static_cast<u8>(in_cp) : SBCS_SUB;
                return 1;
            }
        };

        template <>
        struct Encoder<SICONV_CP1252>
        {
            static inline u32 Encode(u32 in_cp, u8* out_p, u32 in_room)
            {
                if (in_room < 1)
                {
                    return 0;
                }
                out_p[0] = cp1252_from_unicode(in_cp);
                return 1;
            }
        };

        // ---------------------------------------------------------------
        // Vector runs: convert whole 16-byte input blocks of characters that
        // need no scalar rule, and stop at the first one that does. A block
        // is only taken when the full store fits before the output's size;
        // bytes stored past the characters taken are scratch.

        template <SICONV_TYPE T>
        constexpr bool is_utf16()
        {
            return T == SICONV_UTF16LE || T == SICONV_UTF16BE;
        }

        template <SICONV_TYPE T>
        constexpr bool is_utf32()
        {
            return T == SICONV_UTF32LE || T == SICONV_UTF32BE;
        }

        template <SICONV_TYPE T>
        constexpr bool is_byte()
        {
            return T == SICONV_UTF8 || T == SICONV_LATIN1 || T == SICONV_CP1252;
        }

#if SICONV_HAVE_SSE2
        inline u32 ctz(u32 in_mask)
        {
            return static_cast<u32>(__builtin_ctz(in_mask));
        }

        // Input bytes of a byte-wide source that the vector runs cannot take
        // as the code point of the same value, as a 16-bit mask.
        template <SICONV_TYPE S, SICONV_TYPE D>
        SICONV_SSE2 inline u32 byte_block_stops(__m128i in_v)
        {
            if (S == SICONV_UTF8 || D == SICONV_UTF8)
            {
                return static_cast<u32>(_mm_movemask_epi8(in_v)); // not ASCII
            }
            if (S == SICONV_CP1252 || D == SICONV_CP1252)
            {
                // 0x80 to 0x9F differ between latin1 and cp1252.
                const __m128i t = _mm_sub_epi8(in_v, _mm_set1_epi8(static_cast<char>(0x80)));
                const __m128i c1 = _mm_and_si128(_mm_cmplt_epi8(t, _mm_set1_epi8(0x20)),
                                                 _mm_cmpgt_epi8(t, _mm_set1_epi8(-1)));
                return static_cast<u32>(_mm_movemask_epi8(c1));
            }
            return 0; // latin1 to a Unicode target: every byte
        }

        SICONV_SSE2 inline __m128i swap16(__m128i in_v)
        {
            return _mm_or_si128(_mm_slli_epi16(in_v, 8), _mm_srli_epi16(in_v, 8));
        }

        // Byte-wide source to a byte-wide target: a copy.
        template <SICONV_TYPE S, SICONV_TYPE D>
        SICONV_SSE2 void vector_byte_to_byte(const u8* in_p, u32& io_get, u32 in_end, u8* out_p,
                                             u32& io_put, u32 in_size)
        {
            while (in_end - io_get >= 16 && in_size - io_put >= 16)
            {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in_p + io_get));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put), v);
                const u32 stops = byte_block_stops<S, D>(v);
                const u32 n = stops ? ctz(stops) : 16;
                io_get += n;
                io_put += n;
                if (stops)
                {
                    return;
                }
            }
        }

        // Whole 2-byte UTF-8 forms (leads C2 to DF) at even offsets, as a
        // mask with one bit per byte; both rule sets decode them alike.
        SICONV_SSE2 inline u32 utf8_pair_stops(__m128i in_v)
        {
            const __m128i shape = _mm_cmpeq_epi16(_mm_and_si128(in_v, _mm_set1_epi16(static_cast<short>(0xC0E0))),
                                                  _mm_set1_epi16(static_cast<short>(0x80C0)));
            const __m128i notOverlong = _mm_xor_si128(
                _mm_cmpeq_epi16(_mm_and_si128(in_v, _mm_set1_epi16(0x001E)), _mm_setzero_si128()),
                _mm_set1_epi16(-1));
            return ~static_cast<u32>(_mm_movemask_epi8(_mm_and_si128(shape, notOverlong))) & 0xFFFF;
        }

        // Byte-wide source to UTF-16: zero-extension, and for UTF-8 whole
        // runs of 2-byte forms.
        template <SICONV_TYPE S, bool BE>
        SICONV_SSE2 void vector_byte_to_utf16(const u8* in_p, u32& io_get, u32 in_end, u8* out_p,
                                              u32& io_put, u32 in_size)
        {
            const __m128i zero = _mm_setzero_si128();
            while (in_end - io_get >= 16)
            {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in_p + io_get));
                const u32 stops = byte_block_stops<S, SICONV_UTF16LE>(v);
                if (stops & 1)
                {
                    if (S != SICONV_UTF8 || in_size - io_put < 16)
                    {
                        return;
                    }
                    const u32 pairStops = utf8_pair_stops(v);
                    if (pairStops & 3)
                    {
                        return;
                    }
                    __m128i units = _mm_or_si128(
                        _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x1F)), 6),
                        _mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi16(0x3F)));
                    if (BE)
                    {
                        units = swap16(units);
                    }
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put), units);
                    const u32 n = pairStops ? (ctz(pairStops) & ~1u) : 16;
                    io_get += n;
                    io_put += n;
                    if (pairStops)
                    {
                        return;
                    }
                    continue;
                }
                if (in_size - io_put < 32)
                {
                    return;
                }
                const __m128i lo = BE ? _mm_unpacklo_epi8(zero, v) : _mm_unpacklo_epi8(v, zero);
                const __m128i hi = BE ? _mm_unpackhi_epi8(zero, v) : _mm_unpackhi_epi8(v, zero);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put), lo);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put + 16), hi);
                const u32 n = stops ? ctz(stops) : 16;
                io_get += n;
                io_put += 2 * n;
                if (stops)
                {
                    return;
                }
            }
        }

        // Byte-wide source to UTF-32: zero-extension.
        template <SICONV_TYPE S, bool BE>
        SICONV_SSE2 void vector_byte_to_utf32(const u8* in_p, u32& io_get, u32 in_end, u8* out_p,
                                              u32& io_put, u32 in_size)
        {
            const __m128i zero = _mm_setzero_si128();
            while (in_end - io_get >= 16 && in_size - io_put >= 64)
            {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in_p + io_get));
                const u32 stops = byte_block_stops<S, SICONV_UTF32LE>(v);
                const __m128i w[2] = {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
                for (int i = 0; i < 4; ++i)
                {
                    __m128i d = (i & 1) ? _mm_unpackhi_epi16(w[i >> 1], zero)
                                        : _mm_unpacklo_epi16(w[i >> 1], zero);
                    if (BE)
                    {
                        d = _mm_slli_epi32(d, 24);
                    }
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put + 16 * i), d);
                }
                const u32 n = stops ? ctz(stops) : 16;
                io_get += n;
                io_put += 4 * n;
                if (stops)
                {
                    return;
                }
            }
        }

        // UTF-16 source to a byte-wide target: units that become one byte
        // (ASCII, latin1 or cp1252's same-value bytes), and for UTF-8 whole
        // runs of units from 0x80 to 0x7FF.
        template <bool BE, SICONV_TYPE D>
        SICONV_SSE2 void vector_utf16_to_byte(const u8* in_p, u32& io_get, u32 in_end, u8* out_p,
                                              u32& io_put, u32 in_size)
        {
            const __m128i zero = _mm_setzero_si128();
            while (in_end - io_get >= 16)
            {
                __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in_p + io_get));
                if (BE)
                {
                    u = swap16(u);
                }
                __m128i one;
                if (D == SICONV_UTF8)
                {
                    one = _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xFF80))),
                                          zero);
                }
                else
                {
                    one = _mm_cmpeq_epi16(_mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xFF00))),
                                          zero);
                    if (D == SICONV_CP1252)
                    {
                        const __m128i c1 = _mm_cmpeq_epi16(
                            _mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xFFE0))),
                            _mm_set1_epi16(0x80));
                        one = _mm_andnot_si128(c1, one);
                    }
                }
                const u32 stops = ~static_cast<u32>(_mm_movemask_epi8(_mm_packs_epi16(one, zero))) & 0xFF;
                if (stops & 1)
                {
                    if (D != SICONV_UTF8 || in_size - io_put < 16)
                    {
                        return;
                    }
                    // Units 0x80 to 0x7FF: two bytes each.
                    const __m128i two = _mm_andnot_si128(
                        one, _mm_cmpeq_epi16(
                                 _mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xF800))), zero));
                    const u32 twoStops =
                        ~static_cast<u32>(_mm_movemask_epi8(_mm_packs_epi16(two, zero))) & 0xFF;
                    if (twoStops & 1)
                    {
                        return;
                    }
                    const __m128i lead =
                        _mm_or_si128(_mm_srli_epi16(u, 6), _mm_set1_epi16(0xC0));
                    const __m128i trail = _mm_or_si128(
                        _mm_slli_epi16(_mm_and_si128(u, _mm_set1_epi16(0x3F)), 8),
                        _mm_set1_epi16(static_cast<short>(0x8000)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out_p + io_put),
                                     _mm_or_si128(lead, trail));
                    const u32 n = twoStops ? ctz(twoStops) : 8;
                    io_get += 2 * n;
                    io_put += 2 * n;
                    if (twoStops)
                    {
                        return;
                    }
                    continue;
                }
                if (in_size - io_put < 8)
                {
                    return;
                }
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out_p + io_put), _mm_packus_epi16(u, u));
                const u32 n = stops ? ctz(stops) : 8;
                io_get += 2 * n;
                io_put += n;
                if (stops)
                {
                    return;
                }
            }
        }

        template <SICONV_TYPE S, SICONV_TYPE D>
        inline void vector_run(const u8* in_p, u32& io_get, u32 in_end, u8* out_p, u32& io_put,
                               u32 in_size)
        {
            if constexpr (is_byte<S>() && is_byte<D>())
            {
                vector_byte_to_byte<S, D>(in_p, io_get, in_end, out_p, io_put, in_size);
            }
            else if constexpr (is_byte<S>() && is_utf16<D>())
            {
                vector_byte_to_utf16<S, D == SICONV_UTF16BE>(in_p, io_get, in_end, out_p, io_put,
                                                             in_size);
            }
            else if constexpr (is_byte<S>() && is_utf32<D>())
            {
                vector_byte_to_utf32<S, D == SICONV_UTF32BE>(in_p, io_get, in_end, out_p, io_put,
                                                             in_size);
            }
            else if constexpr (is_utf16<S>() && is_byte<D>())
            {
                vector_utf16_to_byte<S == SICONV_UTF16BE, D>(in_p, io_get, in_end, out_p, io_put,
                                                             in_size);
            }
        }
#else
        template <SICONV_TYPE S, SICONV_TYPE D>
        inline void vector_run(const u8*, u32&, u32, u8*, u32&, u32)
        {
        }
#endif

        // ---------------------------------------------------------------
        // The conversion loop shared by every pair.

        template <SICONV_TYPE S, SICONV_TYPE D, bool ICU69, bool FINAL>
        int run(BUF* io_in, BUF* io_out)
        {
            const u8* in = static_cast<const u8*>(static_cast<const void*>(io_in->data));
            u8* out = static_cast<u8*>(static_cast<void*>(io_out->data));
            u32 get = io_in->get;
            u32 end = io_in->put;
            u32 put = io_out->put;
            const u32 size = io_out->size;
            if (S == SICONV_UTF16BE)
            {
                // A trailing odd byte stays unread without changing the result.
                end = get + ((end - get) & ~1u);
            }
            int result = SICONV_OK;
            while (get < end)
            {
                if (end - get >= 16)
                {
                    vector_run<S, D>(in, get, end, out, put, size);
                    if (get == end)
                    {
                        break;
                    }
                }
                u32 cp = 0;
                const u32 used = Decoder<S, ICU69, FINAL>::Decode(in + get, end - get, cp);
                if (used == 0)
                {
                    result = SICONV_INCOMPLETE;
                    break;
                }
                const u32 wrote = Encoder<D>::Encode(cp, out + put, size - put);
                if (wrote == 0)
                {
                    result = SICONV_OUTPUT_FULL;
                    break;
                }
                get += used;
                put += wrote;
            }
            io_in->get = get;
            io_out->put = put;
            return result;
        }

        // The entry that siconv_proc hands out: the flags pick the rules;
        // sources of one byte per character ignore them.
        template <SICONV_TYPE S, SICONV_TYPE D>
        int entry(BUF* io_in, BUF* io_out, int in_flags)
        {
            const bool isFinal = (in_flags & SICONV_FINAL) != 0;
            if constexpr (S == SICONV_UTF8)
            {
                if (in_flags & SICONV_ICU69)
                {
                    return isFinal ? run<S, D, true, true>(io_in, io_out)
                                 : run<S, D, true, false>(io_in, io_out);
                }
                return isFinal ? run<S, D, false, true>(io_in, io_out)
                             : run<S, D, false, false>(io_in, io_out);
            }
            else if constexpr (is_utf16<S>())
            {
                return isFinal ? run<S, D, true, true>(io_in, io_out)
                             : run<S, D, true, false>(io_in, io_out);
            }
            else
            {
                (void)isFinal;
                return run<S, D, true, true>(io_in, io_out);
            }
        }

        const SICONV_PROC proc_map[SICONV_TYPE_COUNT][SICONV_TYPE_COUNT] = {
            {nullptr, entry<SICONV_UTF8, SICONV_UTF16LE>, entry<SICONV_UTF8, SICONV_UTF16BE>,
             entry<SICONV_UTF8, SICONV_UTF32LE>, entry<SICONV_UTF8, SICONV_UTF32BE>,
             entry<SICONV_UTF8, SICONV_LATIN1>, entry<SICONV_UTF8, SICONV_CP1252>},
            {entry<SICONV_UTF16LE, SICONV_UTF8>, nullptr, nullptr, nullptr, nullptr,
             entry<SICONV_UTF16LE, SICONV_LATIN1>, entry<SICONV_UTF16LE, SICONV_CP1252>},
            {entry<SICONV_UTF16BE, SICONV_UTF8>, nullptr, nullptr, nullptr, nullptr,
             entry<SICONV_UTF16BE, SICONV_LATIN1>, entry<SICONV_UTF16BE, SICONV_CP1252>},
            {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
            {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
            {entry<SICONV_LATIN1, SICONV_UTF8>, entry<SICONV_LATIN1, SICONV_UTF16LE>,
             entry<SICONV_LATIN1, SICONV_UTF16BE>, entry<SICONV_LATIN1, SICONV_UTF32LE>,
             entry<SICONV_LATIN1, SICONV_UTF32BE>, nullptr, entry<SICONV_LATIN1, SICONV_CP1252>},
            {entry<SICONV_CP1252, SICONV_UTF8>, entry<SICONV_CP1252, SICONV_UTF16LE>,
             entry<SICONV_CP1252, SICONV_UTF16BE>, nullptr, nullptr,
             entry<SICONV_CP1252, SICONV_LATIN1>, nullptr}};

        // Output bytes per 4 input bytes, at most.
        const u8 size_map[SICONV_TYPE_COUNT][SICONV_TYPE_COUNT] = {
            {4, 8, 8, 16, 16, 4, 4},  {6, 4, 4, 8, 8, 2, 2},    {6, 4, 4, 8, 8, 2, 2},
            {4, 4, 4, 4, 4, 1, 1},    {4, 4, 4, 4, 4, 1, 1},    {12, 8, 8, 16, 16, 4, 4},
            {12, 8, 8, 16, 16, 4, 4}};

        struct Substitution
        {
            u8 length;
            u8 bytes[4];
        };

        const Substitution subs[SICONV_TYPE_COUNT] = {
            {3, {0xEF, 0xBF, 0xBD}},       {2, {0xFD, 0xFF}}, {2, {0xFF, 0xFD}},
            {4, {0xFD, 0xFF, 0x00, 0x00}}, {4, {0x00, 0x00, 0xFF, 0xFD}},
            {1, {SBCS_SUB}},               {1, {SBCS_SUB}}};

        struct NameEntry
        {
            const char* name;
            SICONV_TYPE type;
        };

        const NameEntry names[] = {
            {"utf-8", SICONV_UTF8},       {"utf8", SICONV_UTF8},
            {"utf-16", SICONV_UTF16LE},   {"utf16", SICONV_UTF16LE},
            {"utf-16le", SICONV_UTF16LE}, {"utf16le", SICONV_UTF16LE},
            {"utf-16be", SICONV_UTF16BE}, {"utf16be", SICONV_UTF16BE},
            {"utf-32", SICONV_UTF32LE},   {"utf32", SICONV_UTF32LE},
            {"utf-32le", SICONV_UTF32LE}, {"utf32le", SICONV_UTF32LE},
            {"utf-32be", SICONV_UTF32BE}, {"utf32be", SICONV_UTF32BE},
            {"latin1", SICONV_LATIN1},    {"iso-8859-1", SICONV_LATIN1},
            {"iso8859-1", SICONV_LATIN1}, {"cp1252", SICONV_CP1252},
            {"ms-ansi", SICONV_CP1252},   {"msansi", SICONV_CP1252}};
    }

    template <SICONV_TYPE S, SICONV_TYPE D>
    int siconv_proc_icu69_final(BUF* io_in, BUF* io_out)
    {
        return run<S, D, true, true>(io_in, io_out);
    }

#define VIREO_SICONV_DEFINE_FINAL(S, D)                                                          \
    template int siconv_proc_icu69_final<S, D>(BUF * io_in, BUF * io_out);
    VIREO_SICONV_FINAL_PAIRS(VIREO_SICONV_DEFINE_FINAL)
#undef VIREO_SICONV_DEFINE_FINAL

    SICONV_TYPE str2siconv(const char* in_name)
    {
        if (in_name)
        {
            for (const NameEntry& known : names)
            {
                if (0 == strcasecmp(in_name, known.name))
                {
                    return known.type;
                }
            }
        }
        return static_cast<SICONV_TYPE>(-1);
    }

    SICONV_PROC siconv_proc(SICONV_TYPE in_src, SICONV_TYPE in_dst)
    {
        const unsigned src = static_cast<unsigned>(in_src);
        const unsigned dst = static_cast<unsigned>(in_dst);
        if (src == SICONV_TYPE_COUNT)
        {
            return nullptr;
        }
        if (src < SICONV_TYPE_COUNT)
        {
            if (dst < SICONV_TYPE_COUNT)
            {
                return proc_map[src][dst];
            }
            if (dst == SICONV_TYPE_COUNT)
            {
                return nullptr;
            }
        }
        VIREO_TABORT("Should never get here! src=%d dst=%d", static_cast<int>(in_src),
                     static_cast<int>(in_dst));
    }

    vireo_uint32 siconv_size(SICONV_TYPE in_src, SICONV_TYPE in_dst, vireo_uint32 in_count)
    {
        const unsigned src = static_cast<unsigned>(in_src);
        const unsigned dst = static_cast<unsigned>(in_dst);
        if (src >= SICONV_TYPE_COUNT || dst >= SICONV_TYPE_COUNT)
        {
            return 0xFFFFFFFFu;
        }
        const u32 factor = size_map[src][dst];
        if (in_count > 0xFFFFFFFCu / factor)
        {
            return 0xFFFFFFFFu;
        }
        return (in_count * factor + 3) / 4;
    }

    int siconv_sub(SICONV_TYPE in_dst, BUF* io_out)
    {
        VIREO_TASSERT_AS(static_cast<unsigned>(in_dst) < SICONV_TYPE_COUNT,
                         "(uint)dst < SICONV_TYPE_COUNT");
        const Substitution& sub = subs[in_dst];
        if (io_out->size - io_out->put < sub.length)
        {
            _buf_fit(io_out, sub.length);
        }
        u8* out = static_cast<u8*>(static_cast<void*>(io_out->data)) + io_out->put;
        for (u32 i = 0; i < sub.length; ++i)
        {
            out[i] = sub.bytes[i];
        }
        io_out->put += sub.length;
        return 0;
    }
}
