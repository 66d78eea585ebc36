// The fast encoding converters: names, the pair matrix, size bounds,
// substitution, the byte-level rules, and agreement with ICU's converters and
// with themselves when the input arrives in chunks.

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "siconv.h"
#include "tools.h"

using namespace Vireo;

namespace
{
    // Holds raw bytes, zeros included, so the length must come from size(); a C-string reading
    // would stop inside UTF-16 data such as 41 00.
    typedef std::string Bytes;

    // Reads pairs of hex digits and skips the spaces between them: "E2 82" gives two bytes. The
    // digits of a byte must stand together and come in twos, because the loop steps two characters
    // at a time and a lone last digit would carry p beyond the terminating NUL.
    Bytes Hex(const char* in_hex)
    {
        Bytes out;
        for (const char* p = in_hex; *p;)
        {
            if (*p == ' ')
            {
                ++p;
                continue;
            }
            out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
            p += 2;
        }
        return out;
    }

    // The inverse of Hex, with one space between bytes. Tests compare through it so that a
    // mismatch prints as readable hex.
    std::string ToHex(const Bytes& in_bytes)
    {
        std::string out;
        char cell[4];
        for (unsigned char c : in_bytes)
        {
            snprintf(cell, sizeof(cell), out.empty() ? "%02X" : " %02X", c);
            out += cell;
        }
        return out;
    }

    // Length of the guard area behind the output. An overrun of up to this many bytes stays inside
    // the vector, so Convert can report it instead of corrupting the heap.
    const size_t CANARY = 64;

    struct Outcome
    {
        int rc;
        vireo_uint32 get; // input bytes consumed
        Bytes out;
    };

    // Runs one conversion over mapped buffers: the input whole, the output
    // with in_room bytes, followed by canary bytes that must stay untouched.
    template <typename Converter>
    Outcome Convert(Converter in_convert, const Bytes& in_input, vireo_uint32 in_room)
    {
        Bytes input = in_input;
        std::vector<char> output(in_room + CANARY, static_cast<char>(0xCC));
        // The unread input lies between get (0) and put (its size). Empty input is passed as a
        // null pointer with size 0, so a converter must look at the counts before it touches data.
        BUF in = {input.empty() ? nullptr : &input[0], static_cast<vireo_uint32>(input.size()),
                  _BUF_MAPPED, 0, static_cast<vireo_uint32>(input.size())};
        BUF out = {output.data(), in_room, _BUF_MAPPED, 0, 0};
        const int rc = in_convert(&in, &out);
        EXPECT_EQ(input, in_input) << "the input was modified";
        EXPECT_EQ(in_room, out.size);
        EXPECT_LE(out.put, in_room);
        for (size_t i = in_room; i < output.size(); ++i)
        {
            if (output[i] != static_cast<char>(0xCC))
            {
                ADD_FAILURE() << "byte " << i << " written past the output size " << in_room;
                break;
            }
        }
        return Outcome{rc, in.get, Bytes(output.data(), out.put)};
    }

    // A pair without a converter is recorded as a failure and yields rc 99, which no table row
    // expects, so no null pointer is called and the caller's own checks fail as well.
    Outcome RunProc(SICONV_TYPE in_src, SICONV_TYPE in_dst, int in_flags, const Bytes& in_input,
                    vireo_uint32 in_room)
    {
        SICONV_PROC proc = siconv_proc(in_src, in_dst);
        if (!proc)
        {
            ADD_FAILURE() << "no converter " << in_src << " -> " << in_dst;
            return Outcome{99, 0, Bytes()};
        }
        return Convert([&](BUF* io_in, BUF* io_out) { return proc(io_in, io_out, in_flags); },
                   in_input, in_room);
    }

    // Indexed by SICONV_TYPE, so the order must follow the enumeration. The LE and BE names
    // matter: ICU's plain "UTF-16" and "UTF-32" write a byte order mark, which the converters
    // under test do not.
    const char* const ICU_NAMES[SICONV_TYPE_COUNT] = {
        "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "ISO-8859-1", "windows-1252"};

    // ICU's own substitution callback drops unmappable default-ignorable
    // characters; the converters under test write 0x1A for them like for any
    // other, so the oracle substitutes every one.
    void U_CALLCONV SubstituteAll(const void*, UConverterFromUnicodeArgs* io_args, const UChar*,
                                  int32_t, UChar32, UConverterCallbackReason in_reason,
                                  UErrorCode* io_err)
    {
        // Reasons up to UCNV_IRREGULAR report a character that cannot be converted. The later ones
        // announce a reset, close or clone of the converter and must not produce output.
        if (in_reason <= UCNV_IRREGULAR)
        {
            *io_err = U_ZERO_ERROR;
            // ICU functions return at once when handed a failed error code, so the code has to be
            // cleared before this call or nothing would be written.
            ucnv_cbFromUWriteSub(io_args, 0, io_err);
        }
    }

    Bytes IcuConvert(SICONV_TYPE in_src, SICONV_TYPE in_dst, const Bytes& in_input)
    {
        // One error code runs through the calls: after a failure the later ICU calls do nothing,
        // so a single check after the conversion is enough.
        UErrorCode err = U_ZERO_ERROR;
        UConverter* from = ucnv_open(ICU_NAMES[in_src], &err);
        UConverter* to = ucnv_open(ICU_NAMES[in_dst], &err);
        ucnv_setFromUCallBack(to, SubstituteAll, nullptr, nullptr, nullptr, &err);
        // Four output bytes for each input byte cover the widest growth, a single byte becoming
        // one UTF-32 unit; the 16 extra keep the buffer from having no room for empty input.
        std::vector<char> out(in_input.size() * 4 + 16);
        char* target = out.data();
        const char* source = in_input.data();
        // Without a pivot buffer from the caller, ICU uses its own and requires flush, the second
        // true. Flush also declares the input complete, so a sequence cut off at the end is
        // substituted and not held back. The call moves target to the end of the output, which
        // gives the returned string its length.
        ucnv_convertEx(to, from, &target, out.data() + out.size(), &source,
                       in_input.data() + in_input.size(), nullptr, nullptr, nullptr, nullptr,
                       true, true, &err);
        EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
        ucnv_close(from);
        ucnv_close(to);
        return Bytes(out.data(), target);
    }

    // The Windows-1252 code page as the WHATWG Encoding Standard indexes it
    // (bytes 0x80 to 0x9F; the others stand for themselves).
    const vireo_uint16 WHATWG_1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

    // Byte 0x80 gives 0x20AC from the table and 0x81 gives 0x0081; 0x41 and 0xE9 are outside it
    // and give themselves.
    vireo_uint32 Whatwg1252(unsigned in_byte)
    {
        return (in_byte >= 0x80 && in_byte <= 0x9F) ? WHATWG_1252[in_byte - 0x80] : in_byte;
    }

    // Writes the low byte first: 0x20AC becomes AC 20. Values must fit 16 bits, as higher bits
    // would be lost; a character above 0xFFFF would have to come as two surrogates.
    Bytes Utf16le(const std::vector<vireo_uint32>& in_units)
    {
        Bytes out;
        for (vireo_uint32 u : in_units)
        {
            out.push_back(static_cast<char>(u & 0xFF));
            out.push_back(static_cast<char>(u >> 8));
        }
        return out;
    }

    struct Pair
    {
        SICONV_TYPE src;
        SICONV_TYPE dst;
        int (*final)(BUF*, BUF*);
    };

// Turns one entry of the pair list into a table row with the matching template instance, so a pair
// added to that list is covered by both random tests without a change here.
#define SICONV_TEST_PAIR(S, D) {S, D, &siconv_proc_icu69_final<S, D>},
    const Pair PAIRS[] = {VIREO_SICONV_FINAL_PAIRS(SICONV_TEST_PAIR)};
#undef SICONV_TEST_PAIR

    // Test input in a source encoding: ASCII runs of 15, 16, 17 and 33
    // characters (one byte around a 16-byte vector block) between runs of
    // wider characters and random bytes.
    Bytes RandomInput(SICONV_TYPE in_src, std::mt19937& io_rng, size_t in_segments)
    {
        static const size_t ASCII_RUNS[] = {15, 16, 17, 33};
        static const vireo_uint32 RANGES[][2] = {
            {0x80, 0xFF}, {0x100, 0x7FF}, {0x800, 0xFFFF}, {0x10000, 0x10FFFF}};
        Bytes out;
        auto pick = [&](vireo_uint32 lo, vireo_uint32 hi) {
            return std::uniform_int_distribution<vireo_uint32>(lo, hi)(io_rng);
        };
        auto append = [&](vireo_uint32 cp) {
            if (in_src == SICONV_UTF8)
            {
                char buf[4];
                int32_t n = 0;
                U8_APPEND_UNSAFE(buf, n, cp);
                out.append(buf, n);
            }
            else if (in_src == SICONV_UTF16LE || in_src == SICONV_UTF16BE)
            {
                UChar buf[2];
                int32_t n = 0;
                U16_APPEND_UNSAFE(buf, n, cp);
                for (int32_t i = 0; i < n; ++i)
                {
                    const char lo = static_cast<char>(buf[i] & 0xFF);
                    const char hi = static_cast<char>(buf[i] >> 8);
                    out.push_back(in_src == SICONV_UTF16LE ? lo : hi);
                    out.push_back(in_src == SICONV_UTF16LE ? hi : lo);
                }
            }
            else
            {
                // Single-byte sources keep just the low byte of the code point, so 0x20AC becomes
                // AC; the wide ranges serve here as a supply of arbitrary bytes.
                out.push_back(static_cast<char>(cp & 0xFF));
            }
        };
        for (size_t s = 0; s < in_segments; ++s)
        {
            const size_t ascii = ASCII_RUNS[pick(0, 3)];
            for (size_t i = 0; i < ascii; ++i)
            {
                append(pick(0x20, 0x7E));
            }
            // Kinds 0 to 3 choose a range of characters; 4 and 5, about a third of the segments,
            // choose raw bytes.
            const vireo_uint32 kind = pick(0, 5);
            if (kind < 4)
            {
                // Without surrogates, which a well-formed encoder never writes.
                const vireo_uint32 count = pick(1, 20);
                for (vireo_uint32 i = 0; i < count; ++i)
                {
                    vireo_uint32 cp = pick(RANGES[kind][0], RANGES[kind][1]);
                    append((cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp);
                }
            }
            else
            {
                // Raw bytes are often ill-formed. In UTF-16 an odd number of them also shifts
                // everything behind by half a unit, and can leave the whole input with an odd
                // length.
                const vireo_uint32 count = pick(1, 4);
                for (vireo_uint32 i = 0; i < count; ++i)
                {
                    out.push_back(static_cast<char>(pick(0, 255)));
                }
            }
        }
        return out;
    }
}

// Names match without regard to case. A bare "utf-16" or "utf-32" means little-endian, and the
// hyphen is optional only in some names: "iso8859-1" is known but "latin-1" is not. An unknown
// name gives -1.
TEST(SiconvTest, NamesErrorNamesAndTypes)
{
    const struct
    {
        const char* name;
        int type;
    } cases[] = {{"utf-8", 0},     {"UTF8", 0},      {"Utf-16", 1},      {"utf16le", 1},
                 {"UTF-16LE", 1},  {"UTF16BE", 2},   {"utf-16be", 2},    {"utf-32", 3},
                 {"UTF32LE", 3},   {"utf-32BE", 4},  {"latin1", 5},      {"ISO-8859-1", 5},
                 {"iso8859-1", 5}, {"CP1252", 6},    {"MS-ANSI", 6},     {"msansi", 6},
                 {"ascii", -1},    {"utf-7", -1},    {"", -1},           {"latin-1", -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.type, static_cast<int>(str2siconv(c.name))) << c.name;
    }
    EXPECT_STREQ("", siconv_errname[-SICONV_OK]);
    EXPECT_STREQ("BAD_INPUT", siconv_errname[-SICONV_BAD_INPUT]);
    EXPECT_STREQ("INCOMPLETE", siconv_errname[-SICONV_INCOMPLETE]);
    EXPECT_STREQ("OUTPUT_FULL", siconv_errname[-SICONV_OUTPUT_FULL]);
    EXPECT_STREQ("UTF-16BE", siconv_name[SICONV_UTF16BE]);
    EXPECT_STREQ("CP1252", siconv_name[SICONV_CP1252]);
}

// Each row has seven digits for the real types and one for SICONV_TYPE_COUNT, the value 7. Rows 3
// and 4 are all zero because UTF-32 is a target only, and the zero diagonal says that no type
// converts to itself. Row 7 and column 7 must give null and not abort.
TEST(SiconvTest, ProcExistsExactlyForTheSupportedPairs)
{
    // Rows: source 0 to 7; columns: target 0 to 7.
    const char* const matrix[8] = {"0111111" "0", "1000011" "0", "1000011" "0", "0000000" "0",
                                   "0000000" "0", "1111101" "0", "1110010" "0", "0000000" "0"};
    for (int s = 0; s < 8; ++s)
    {
        for (int d = 0; d < 8; ++d)
        {
            EXPECT_EQ(matrix[s][d] == '1',
                      siconv_proc(static_cast<SICONV_TYPE>(s), static_cast<SICONV_TYPE>(d)) != nullptr)
                << s << " -> " << d;
        }
    }
    // With SICONV_TYPE_COUNT as source, null comes back even for target 99, while a real source
    // with target 9 aborts in the next test.
    EXPECT_EQ(nullptr, siconv_proc(SICONV_TYPE_COUNT, static_cast<SICONV_TYPE>(99)));
}

TEST(SiconvDeathTest, OutOfRangeTypesAbort)
{
    EXPECT_DEATH(siconv_proc(static_cast<SICONV_TYPE>(8), SICONV_UTF8),
                 "TABORT called at .*Should never get here! src=8 dst=0");
    EXPECT_DEATH(siconv_proc(SICONV_LATIN1, static_cast<SICONV_TYPE>(9)),
                 "Should never get here! src=5 dst=9");
    // siconv_sub draws the line one lower than siconv_proc: SICONV_TYPE_COUNT itself is already
    // fatal here. The parentheses in the pattern are escaped because it is a regular expression.
    EXPECT_DEATH(
        {
            BUF out = BUF_INIT;
            siconv_sub(SICONV_TYPE_COUNT, &out);
        },
        "Assertion failed: \\(uint\\)dst < SICONV_TYPE_COUNT");
}

// The bound is the count times the worst growth of the pair, rounded up: 3 bytes of UTF-16 to
// UTF-8 give 4.5, so 5. Results above 0x3FFFFFFF are reported as 0xFFFFFFFF: 0x15555555 times 3 is
// exactly 0x3FFFFFFF and passes, while a count one higher gives 0x40000002 and does not.
// SICONV_TYPE_COUNT on either side also gives 0xFFFFFFFF, yet pairs without a converter, such as 3
// to 5, still have a bound.
TEST(SiconvTest, SizeBounds)
{
    const struct
    {
        int src;
        int dst;
        vireo_uint32 count;
        vireo_uint32 size;
    } cases[] = {
        {0, 1, 10, 20},           {0, 2, 10, 20},          {1, 0, 3, 5},
        {2, 0, 4, 6},             {5, 0, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {5, 0, 0x15555555u, 0x3FFFFFFFu}, {5, 0, 0x15555556u, 0xFFFFFFFFu},
        {0, 3, 0x0FFFFFFFu, 0x3FFFFFFCu}, {0, 3, 0x10000000u, 0xFFFFFFFFu},
        {3, 5, 0xFFFFFFFCu, 0x3FFFFFFFu}, {6, 4, 7, 28},           {1, 5, 7, 4},
        {0, 0, 5, 5},             {7, 0, 1, 0xFFFFFFFFu},  {0, 7, 1, 0xFFFFFFFFu},
        {0, 1, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.size, siconv_size(static_cast<SICONV_TYPE>(c.src), static_cast<SICONV_TYPE>(c.dst),
                                      c.count))
            << c.src << " -> " << c.dst << " of " << c.count;
    }
}

// Starts from a fresh BUF_INIT buffer, so the first call has to obtain room and the second has to
// append behind what is there. The Unicode types write U+FFFD in their own encoding, the
// single-byte ones 0x1A.
TEST(SiconvTest, SubstitutionAppendsAndGrows)
{
    const char* const subs[SICONV_TYPE_COUNT] = {"EF BF BD", "FD FF", "FF FD", "FD FF 00 00",
                                                 "00 00 FF FD", "1A", "1A"};
    for (int t = 0; t < SICONV_TYPE_COUNT; ++t)
    {
        BUF out = BUF_INIT;
        EXPECT_EQ(0, siconv_sub(static_cast<SICONV_TYPE>(t), &out));
        EXPECT_EQ(0, siconv_sub(static_cast<SICONV_TYPE>(t), &out));
        const Bytes one = Hex(subs[t]);
        EXPECT_EQ(ToHex(one + one), ToHex(Bytes(out.data + out.get, out.put - out.get))) << t;
        buf_exit(&out);
    }
}

TEST(SiconvTest, ByteRules)
{
    // The two flags are independent: SICONV_ICU69 selects how ill-formed UTF-8 is divided into
    // substitutions, SICONV_FINAL says that no more input follows. Without the latter, a sequence
    // cut off at the end is left unread with result -2.
    const int OLD = 0;
    const int OLD_FINAL = SICONV_FINAL;
    const int ICU = SICONV_ICU69;
    const int ICU_FINAL = SICONV_ICU69 | SICONV_FINAL;
    // The older rules take F8 and FC as leads of longer sequences, so "F8 88" is incomplete and
    // "FC 84 80 80 80 80" costs one substitution. The ICU 69 rules know no such leads and
    // substitute F8 and 88 one by one. Likewise ED A0 80, an encoded surrogate, gives one
    // substitution by the older rules and three by the others.
    const struct
    {
        int src;
        int dst;
        int flags;
        const char* input;
        // Output bytes on offer. A character is written whole or not at all: with room 3, "41 42"
        // to UTF-16 gives 41 00 and -3, and the spare byte stays unused.
        vireo_uint32 room;
        // 0 is OK, -2 incomplete and -3 output full; ill-formed input is substituted and still
        // ends with 0. An odd last byte in UTF-16LE gives -2 even on a final call, in UTF-16BE it
        // gives 0 with the byte left unread.
        int rc;
        // Where a caller has to resume. For "41 80" from CP1252 to UTF-8 with room 2, 41 fits but
        // 80 needs the three bytes E2 82 AC, so get stays at 1.
        vireo_uint32 get;
        const char* output;
    } cases[] = {
        // UTF-8 cut off at the end: wait unless final, then one substitution.
        {0, 1, OLD, "41 E2 82", 64, -2, 1, "41 00"},
        {0, 1, ICU, "41 E2 82", 64, -2, 1, "41 00"},
        {0, 1, OLD_FINAL, "E2 82", 64, 0, 2, "FD FF"},
        {0, 1, ICU_FINAL, "E2 82", 64, 0, 2, "FD FF"},
        {0, 1, OLD, "F8 88", 64, -2, 0, ""},
        {0, 1, ICU, "F8 88", 64, 0, 2, "FD FF FD FF"},
        // Ill-formed UTF-8, ICU 69 rules: maximal subparts.
        {0, 1, ICU_FINAL, "E2 82 41", 64, 0, 3, "FD FF 41 00"},
        {0, 1, ICU_FINAL, "ED A0 80", 64, 0, 3, "FD FF FD FF FD FF"},
        {0, 1, ICU_FINAL, "F4 90 80 80", 64, 0, 4, "FD FF FD FF FD FF FD FF"},
        {0, 1, ICU_FINAL, "C0 AF", 64, 0, 2, "FD FF FD FF"},
        {0, 1, ICU_FINAL, "F0 9F 98 41", 64, 0, 4, "FD FF 41 00"},
        {0, 5, ICU_FINAL, "ED A0 80 E9", 64, 0, 4, "1A 1A 1A 1A"},
        // The same bytes by the older rules.
        {0, 1, OLD_FINAL, "ED A0 80", 64, 0, 3, "FD FF"},
        {0, 1, OLD_FINAL, "C0 AF", 64, 0, 2, "FD FF"},
        {0, 3, OLD_FINAL, "F4 90 80 80", 64, 0, 4, "00 00 11 00"},
        {0, 4, OLD_FINAL, "F7 BF BF BF", 64, 0, 4, "00 1F FF FF"},
        {0, 1, OLD_FINAL, "E2 82 41", 64, 0, 3, "FD FF 41 00"},
        {0, 1, OLD_FINAL, "F0 8F BF BF E0 9F BF", 64, 0, 7, "FD FF FD FF"},
        {0, 1, OLD_FINAL, "F7 BF BF BF", 64, 0, 4, "BF DB FF DF"},
        {0, 1, OLD_FINAL, "FC 84 80 80 80 80 42", 64, 0, 7, "FD FF 42 00"},
        {0, 1, OLD_FINAL, "80 FF 41", 64, 0, 3, "FD FF FD FF 41 00"},
        // Well-formed UTF-8 into every target.
        {0, 2, ICU_FINAL, "F0 9F 98 80", 64, 0, 4, "D8 3D DE 00"},
        {0, 3, ICU_FINAL, "F0 9F 98 80", 64, 0, 4, "00 F6 01 00"},
        {0, 4, ICU_FINAL, "C3 A9", 64, 0, 2, "00 00 00 E9"},
        {0, 5, ICU_FINAL, "C3 A9 E2 82 AC", 64, 0, 5, "E9 1A"},
        {0, 6, ICU_FINAL, "C3 A9 E2 82 AC", 64, 0, 5, "E9 80"},
        // UTF-16: odd final byte, surrogates.
        {1, 0, OLD_FINAL, "41 00 42", 64, -2, 2, "41"},
        {1, 0, OLD, "41 00 42", 64, -2, 2, "41"},
        {2, 0, OLD_FINAL, "00 41 00", 64, 0, 2, "41"},
        {2, 0, OLD, "00 41 00", 64, 0, 2, "41"},
        {1, 0, OLD, "3D D8", 64, -2, 0, ""},
        {1, 0, OLD_FINAL, "3D D8", 64, 0, 2, "EF BF BD"},
        {1, 5, OLD_FINAL, "3D D8", 64, 0, 2, "1A"},
        {1, 0, OLD, "3D D8 41", 64, -2, 0, ""},
        {1, 0, OLD_FINAL, "3D D8 41", 64, -2, 2, "EF BF BD"},
        {2, 0, OLD, "D8 3D", 64, -2, 0, ""},
        {2, 0, OLD_FINAL, "D8 3D 41", 64, 0, 2, "EF BF BD"},
        {1, 0, OLD_FINAL, "00 DC 41 00", 64, 0, 4, "EF BF BD 41"},
        {1, 0, OLD_FINAL, "3D D8 41 00", 64, 0, 4, "EF BF BD 41"},
        {1, 0, OLD_FINAL, "3D D8 00 DE", 64, 0, 4, "F0 9F 98 80"},
        {2, 6, OLD_FINAL, "20 AC 00 E9 01 52", 64, 0, 6, "80 E9 8C"},
        // cp1252 and latin1.
        {6, 0, OLD, "80", 64, 0, 1, "E2 82 AC"},
        {1, 6, OLD, "AC 20", 64, 0, 2, "80"},
        {1, 5, OLD, "AC 20", 64, 0, 2, "1A"},
        {5, 6, OLD, "81 80 8D 9F A0", 64, 0, 5, "81 1A 8D 1A A0"},
        {6, 5, OLD, "80 9D 9F FF", 64, 0, 4, "1A 9D 1A FF"},
        {5, 3, OLD, "FF", 64, 0, 1, "FF 00 00 00"},
        // Output full: get at the first character that did not fit.
        {6, 0, OLD, "41 80", 2, -3, 1, "41"},
        {0, 1, OLD, "41 42", 3, -3, 1, "41 00"},
        {1, 0, OLD, "3D D8 00 DE", 3, -3, 0, ""},
        {5, 1, OLD, "41", 0, -3, 0, ""},
        {0, 1, OLD, "", 0, 0, 0, ""},
        // Blocks of 16 bytes and more, where the vector runs stop at the
        // first character that needs the scalar rules.
        {0, 1, ICU_FINAL, "C3 A9 C3 A9 C3 A9 C1 81 C3 A9 C3 A9 C3 A9 C3 A9 C3 A9", 64, 0, 18,
         "E9 00 E9 00 E9 00 FD FF FD FF E9 00 E9 00 E9 00 E9 00 E9 00"},
        {0, 2, OLD_FINAL, "C3 A9 C3 A9 C3 A9 C1 81 C3 A9 C3 A9 C3 A9 C3 A9 C3 A9", 64, 0, 18,
         "00 E9 00 E9 00 E9 FF FD 00 E9 00 E9 00 E9 00 E9 00 E9"},
        {0, 1, ICU_FINAL, "DF BF DF BF DF BF DF BF DF BF DF BF DF BF DF 41 42", 64, 0, 17,
         "FF 07 FF 07 FF 07 FF 07 FF 07 FF 07 FF 07 FD FF 41 00 42 00"},
        {1, 0, OLD_FINAL, "FF 07 FF 07 FF 07 FF 07 FF 07 FF 07 FF 07 FF 07 00 08 80 00", 64, 0, 20,
         "DF BF DF BF DF BF DF BF DF BF DF BF DF BF DF BF E0 A0 80 C2 80"},
        {2, 6, OLD_FINAL, "00 41 00 E9 00 FF 00 A0 00 41 00 42 00 43 00 44 00 80 00 81 00 9F", 64,
         0, 22, "41 E9 FF A0 41 42 43 44 1A 81 1A"},
        {1, 5, OLD_FINAL, "41 00 E9 00 FF 00 A0 00 41 00 42 00 43 00 44 00 00 01 80 00", 64, 0,
         20, "41 E9 FF A0 41 42 43 44 1A 80"},
        {5, 6, OLD, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 9F 50", 64, 0, 17,
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 1A 50"},
        {6, 1, OLD, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 9F", 64, 0, 17,
         "41 00 42 00 43 00 44 00 45 00 46 00 47 00 48 00 49 00 4A 00 4B 00 4C 00 4D 00 4E 00 "
         "4F 00 50 00 78 01"},
        {5, 4, OLD, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F FF", 64, 0, 16,
         "00 00 00 41 00 00 00 42 00 00 00 43 00 00 00 44 00 00 00 45 00 00 00 46 00 00 00 47 "
         "00 00 00 48 00 00 00 49 00 00 00 4A 00 00 00 4B 00 00 00 4C 00 00 00 4D 00 00 00 4E "
         "00 00 00 4F 00 00 00 FF"},
        {0, 1, OLD, "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51", 32, -3, 16,
         "41 00 42 00 43 00 44 00 45 00 46 00 47 00 48 00 49 00 4A 00 4B 00 4C 00 4D 00 4E 00 "
         "4F 00 50 00"},
    };
    for (const auto& c : cases)
    {
        const Outcome got = RunProc(static_cast<SICONV_TYPE>(c.src), static_cast<SICONV_TYPE>(c.dst),
                                    c.flags, Hex(c.input), c.room);
        const std::string where = std::to_string(c.src) + " -> " + std::to_string(c.dst) +
                                  " flags " + std::to_string(c.flags) + " of " + c.input;
        EXPECT_EQ(c.rc, got.rc) << where;
        EXPECT_EQ(c.get, got.get) << where;
        EXPECT_EQ(ToHex(Hex(c.output)), ToHex(got.out)) << where;
    }
}

TEST(SiconvTest, SingleByteEncodingsFollowTheWhatwgTables)
{
    Bytes all;
    for (int b = 0; b < 256; ++b)
    {
        all.push_back(static_cast<char>(b));
    }
    std::vector<vireo_uint32> cp1252Units;
    std::vector<vireo_uint32> latin1Units;
    for (unsigned b = 0; b < 256; ++b)
    {
        cp1252Units.push_back(Whatwg1252(b));
        latin1Units.push_back(b);
    }
    EXPECT_EQ(Utf16le(cp1252Units), RunProc(SICONV_CP1252, SICONV_UTF16LE, 0, all, 512).out);
    EXPECT_EQ(Utf16le(latin1Units), RunProc(SICONV_LATIN1, SICONV_UTF16LE, 0, all, 512).out);
    // The way back has exactly one byte of room per unit. It can restore all 256 bytes because no
    // two of them share a code point in either encoding.
    EXPECT_EQ(all, RunProc(SICONV_UTF16LE, SICONV_CP1252, 0, Utf16le(cp1252Units), 256).out);
    EXPECT_EQ(all, RunProc(SICONV_UTF16LE, SICONV_LATIN1, 0, Utf16le(latin1Units), 256).out);

    // Every other BMP character becomes 0x1A in both.
    std::vector<vireo_uint32> bmp;
    Bytes cp1252Expected;
    Bytes latin1Expected;
    for (vireo_uint32 u = 0; u < 0x10000; ++u)
    {
        if (u >= 0xD800 && u <= 0xDFFF)
        {
            // Surrogates convert in pairs and would break the match of one output byte per unit,
            // so they are left out and 63488 units remain.
            continue;
        }
        bmp.push_back(u);
        // The reverse mapping is found by searching the forward table, which keeps it independent
        // of the converter. U+20AC finds byte 0x80; U+0080 finds none and stays 0x1A.
        char mapped = 0x1A;
        for (unsigned b = 0; b < 256; ++b)
        {
            if (Whatwg1252(b) == u)
            {
                mapped = static_cast<char>(b);
            }
        }
        cp1252Expected.push_back(mapped);
        latin1Expected.push_back(u <= 0xFF ? static_cast<char>(u) : 0x1A);
    }
    const Bytes bmpInput = Utf16le(bmp);
    const vireo_uint32 room = static_cast<vireo_uint32>(bmp.size());
    EXPECT_EQ(cp1252Expected, RunProc(SICONV_UTF16LE, SICONV_CP1252, 0, bmpInput, room).out);
    EXPECT_EQ(latin1Expected, RunProc(SICONV_UTF16LE, SICONV_LATIN1, 0, bmpInput, room).out);

    // Between themselves: a byte survives when both read it alike.
    Bytes toCp1252;
    Bytes toLatin1;
    for (unsigned b = 0; b < 256; ++b)
    {
        // Latin-1 byte 0x80 is U+0080, which CP1252 lacks, so it becomes 0x1A; 0x81 means the same
        // in both and stays. In the other direction 0x80 is U+20AC, beyond Latin-1.
        toCp1252.push_back(Whatwg1252(b) == b ? static_cast<char>(b) : 0x1A);
        toLatin1.push_back(Whatwg1252(b) <= 0xFF ? static_cast<char>(b) : 0x1A);
    }
    EXPECT_EQ(ToHex(toCp1252), ToHex(RunProc(SICONV_LATIN1, SICONV_CP1252, 0, all, 256).out));
    EXPECT_EQ(ToHex(toLatin1), ToHex(RunProc(SICONV_CP1252, SICONV_LATIN1, 0, all, 256).out));
}

// Every converter of the final family, and siconv_proc with the same flags,
// agree with ICU on random input, within the size bound and without writing
// past it.
TEST(SiconvTest, FinalFamilyMatchesIcu)
{
    std::mt19937 rng(20240611);
    for (const Pair& pair : PAIRS)
    {
        for (int round = 0; round < 60; ++round)
        {
            Bytes input = RandomInput(pair.src, rng, 1 + round % 12);
            if ((pair.src == SICONV_UTF16LE || pair.src == SICONV_UTF16BE) && input.size() % 2)
            {
                input.pop_back(); // an odd tail is the converter's own rule, tested above
            }
            // The room is exactly the bound of siconv_size. A bound that is too small shows as -3,
            // and a converter that relies on more room trips over the canary bytes.
            const vireo_uint32 room =
                siconv_size(pair.src, pair.dst, static_cast<vireo_uint32>(input.size()));
            const Bytes expected = IcuConvert(pair.src, pair.dst, input);
            const std::string where = std::string(siconv_name[pair.src]) + " -> " +
                                      siconv_name[pair.dst] + " of " + ToHex(input);

            const Outcome fixed = Convert(pair.final, input, room);
            EXPECT_EQ(0, fixed.rc) << where;
            EXPECT_EQ(input.size(), fixed.get) << where;
            ASSERT_EQ(ToHex(expected), ToHex(fixed.out)) << where;

            const Outcome flagged =
                RunProc(pair.src, pair.dst, SICONV_FINAL | SICONV_ICU69, input, room);
            EXPECT_EQ(0, flagged.rc) << where;
            ASSERT_EQ(ToHex(expected), ToHex(flagged.out)) << where;
        }
    }
}

// Input handed over in chunks, carried over after -2 and drained after -3,
// converts to the same bytes and ends with the same result as in one call.
TEST(SiconvTest, ChunkedConversionEqualsOneShot)
{
    std::mt19937 rng(77);
    auto pick = [&](vireo_uint32 lo, vireo_uint32 hi) {
        return std::uniform_int_distribution<vireo_uint32>(lo, hi)(rng);
    };
    for (const Pair& pair : PAIRS)
    {
        for (int rules : {0, static_cast<int>(SICONV_ICU69)})
        {
            for (int round = 0; round < 40; ++round)
            {
                const Bytes input = RandomInput(pair.src, rng, 1 + round % 6);
                const std::string where = std::string(siconv_name[pair.src]) + " -> " +
                                          siconv_name[pair.dst] + " rules " +
                                          std::to_string(rules) + " of " + ToHex(input);
                const vireo_uint32 bound =
                    siconv_size(pair.src, pair.dst, static_cast<vireo_uint32>(input.size()));
                const Outcome whole =
                    RunProc(pair.src, pair.dst, rules | SICONV_FINAL, input, bound);

                // Bytes fed but not yet consumed; an unfinished sequence waits here for the next
                // chunk.
                Bytes pending;
                Bytes out;
                size_t fed = 0;
                int rc = 0;
                int calls = 0;
                for (;;)
                {
                    const size_t chunk = std::min<size_t>(pick(0, 40), input.size() - fed);
                    pending += input.substr(fed, chunk);
                    fed += chunk;
                    // The final flag may be given only when nothing is left to feed; earlier it
                    // would turn a sequence that merely spans two chunks into a substitution.
                    const bool last = fed == input.size();
                    vireo_uint32 room = pick(0, 48);
                    for (;;)
                    {
                        // Stops a converter that keeps reporting full output without getting
                        // anywhere, which would otherwise loop forever.
                        ASSERT_LT(++calls, 100000) << where;
                        const Outcome step = RunProc(pair.src, pair.dst,
                                                     rules | (last ? SICONV_FINAL : 0), pending, room);
                        out += step.out;
                        // get counts from the start of pending, so the consumed bytes are dropped
                        // before the next call and what remains starts at the first unread
                        // character.
                        pending.erase(0, step.get);
                        rc = step.rc;
                        if (rc != SICONV_OUTPUT_FULL)
                        {
                            break;
                        }
                        // Drained; a character wider than the room needs more.
                        room = step.out.empty() ? 64 : pick(0, 48);
                    }
                    if (last)
                    {
                        break;
                    }
                    if (rc == SICONV_OK)
                    {
                        // UTF-16BE reports OK with an odd byte left over, so pending may keep that
                        // byte; the other sources must have consumed everything when they report
                        // OK.
                        EXPECT_TRUE(pending.empty() || pair.src == SICONV_UTF16BE) << where;
                    }
                    else
                    {
                        ASSERT_EQ(SICONV_INCOMPLETE, rc) << where;
                    }
                }
                EXPECT_EQ(whole.rc, rc) << where;
                // Both ways must leave the same number of bytes unread, for example the odd last
                // byte of a UTF-16 input.
                EXPECT_EQ(input.size() - whole.get, pending.size()) << where;
                ASSERT_EQ(ToHex(whole.out), ToHex(out)) << where;
            }
        }
    }
}
