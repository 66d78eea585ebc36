// The whole-buffer converter: its three routes (copy, first-party, pooled
// ICU) must agree with ICU's own conversion, never write past a buffer, and
// keep the pools' discipline under concurrency.

#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/PlatformAbstraction/ICU/WideStringConverter.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/isolated/WStringTestUtils.h"
#include "siconv.h"
#include "tools.h"

using namespace Vireo::Support;
using namespace VireoTest;

namespace
{
    // Filler for output buffers before a call. A byte that still holds it afterwards was not
    // written, which is how the tests below detect writes past the size given to the converter and
    // calls that must leave the target alone.
    const unsigned char SENTINEL = 0xCC;

    // ICU 72 has no data for the catalogue's "td_" entries.
    bool IcuCanOpen(int in_encoding)
    {
        // The excluded range is 119 to 139 with both ends included: 118 and 140 can be opened.
        // EncodingsICUCannotOpenRaiseTheirName loops over the same numbers and expects each of
        // them to fail, so the two ranges have to change together.
        return (in_encoding < 119) || (139 < in_encoding);
    }

    // GoogleTest builds a new fixture object for every test, so each one starts with a converter
    // whose pools are empty. The tests that compare idle converter counts with 0 or 1 depend on
    // that; a converter shared between tests would carry counts over.
    class WideStringConverterTest : public testing::Test
    {
    protected:
        WideStringConverter m_converter;
    };

    // Decoding -----------------------------------------------------------------

    struct DecodeRow
    {
        const char* m_name;
        EncodingType m_encoding;
        const char* m_hex;    // null for a null buffer
        // The -1 is only this table's mark and is replaced by the byte count before the call.
        // VIREO_NTS is handed on unchanged, so the rows that use it work only while its value
        // differs from -1.
        vireo_int32 m_length; // -1: the whole hex text
        bool m_startsNull;    // the result string before the call
        bool m_isNull;
        std::u16string m_units;
    };

    // Covers the result's null state as well as its text: a null buffer gives a null string even
    // with length 3, while length 0 over a real buffer gives an empty string that is not null,
    // whether the result was null or held text before.
    TEST_F(WideStringConverterTest, DecodesByRoute)
    {
        // Lengths count bytes, not characters. Five bytes of UTF-16LE hold two whole units, so the
        // fifth is dropped without a replacement character, whereas UTF-8 cut off after E2 82
        // yields one U+FFFD for the unfinished character.
        const DecodeRow rows[] = {
            {"null buffer over text", ENC_UTF8, nullptr, 3, false, true, u""},
            {"length 0 over null", ENC_UTF8, "61", 0, true, false, u""},
            {"length 0 over text", ENC_ISO_8859_2, "61", 0, false, false, u""},
            {"UTF-16LE stops at the first zero unit", ENC_UTF16_LE, "61 00 62 00 00 00 63 00",
             VIREO_NTS, true, false, u"ab"},
            {"UTF-16LE odd byte dropped", ENC_UTF16_LE, "61 00 62 00 63", -1, false, false, u"ab"},
            {"UTF-8 lone continuation byte", ENC_UTF8, "61 80 62", -1, true, false, u"a\uFFFDb"},
            {"UTF-8 cut off at the end", ENC_UTF8, "61 E2 82", -1, true, false, u"a\uFFFD"},
            {"UTF-8 NTS", ENC_UTF8, "C3 A9 00 41", VIREO_NTS, false, false, u"\u00E9"},
            {"latin1", ENC_LATIN1, "61 E9 80", -1, true, false, u"a\u00E9\u0080"},
            {"cp1252", ENC_CP1252, "61 80 9F", -1, true, false, u"a\u20AC\u0178"},
            {"ibm-5348 takes the cp1252 routine", ENC_IBM_5348, "80", -1, true, false, u"\u20AC"},
            {"UTF-32BE through ICU", ENC_UTF32_BE, "00 01 F6 00", -1, false, false, u"\U0001F600"},
            {"ISO-8859-2 through ICU", ENC_ISO_8859_2, "61 B1", -1, false, false, u"a\u0105"},
        };
        for (const DecodeRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The bytes stay in a local because the converter receives a bare pointer into them. A
            // row without hex text must pass a real null pointer below, since an empty buffer and
            // a null one give different results.
            const Bytes bytes = (nullptr == row.m_hex) ? Bytes() : Hex(row.m_hex);
            // Starting from "old text" shows that a call replaces the earlier contents; anything
            // appended or left behind would appear in the comparison of units.
            vireo_wstring result = row.m_startsNull ? vireo_wstring() : W(u"old text");
            m_converter.ConvertToWString(
                (nullptr == row.m_hex) ? nullptr : Data(bytes),
                (-1 == row.m_length) ? static_cast<vireo_int32>(bytes.size()) : row.m_length,
                row.m_encoding, result);
            // Null and empty strings both have no units, so the comparison of units alone could
            // not tell them apart.
            EXPECT_EQ(row.m_isNull, result.IsNull());
            EXPECT_EQ(row.m_units, Units(result));
        }
    }

    // The checked decoding gives ConvertToWString's result and says whether
    // every byte was a character, on every route: the copy and the
    // first-party routines by the bytes, ICU by what it had to replace. Its
    // converters go back to their pool substituting as before.
    TEST_F(WideStringConverterTest, CheckedDecodingTellsWhetherBytesWereReplaced)
    {
        // The expected flag cannot be read off the expected text. A lone surrogate is copied
        // unchanged and an odd last byte just disappears, yet both must report false though no
        // replacement character appears. ED A0 80 gives three U+FFFD, one for each byte, because
        // A0 cannot follow ED in UTF-8.
        const struct
        {
            const char* m_name;
            EncodingType m_encoding;
            const char* m_hex;
            bool m_isText;
            std::u16string m_units;
        } rows[] = {
            {"UTF-8, two- and four-byte characters", ENC_UTF8, "C3 A9 F0 9F 98 80", true,
             u"\u00E9\U0001F600"},
            {"UTF-8, a byte that starts nothing", ENC_UTF8, "61 FF 62", false, u"a\uFFFDb"},
            {"UTF-8, a character cut at the end", ENC_UTF8, "61 E2 82", false, u"a\uFFFD"},
            {"UTF-8, a surrogate's form", ENC_UTF8, "ED A0 80", false, u"\uFFFD\uFFFD\uFFFD"},
            {"UTF-16LE copy, a pair", ENC_UTF16_LE, "3D D8 00 DE", true, u"\U0001F600"},
            {"UTF-16LE copy keeps a lone surrogate", ENC_UTF16_LE, "61 00 00 D8", false,
             u"a\xD800"},
            {"UTF-16LE copy, an odd last byte", ENC_UTF16_LE, "61 00 62", false, u"a"},
            {"UTF-32LE, beyond U+10FFFF", ENC_UTF32_LE, "61 00 00 00 00 00 11 00", false,
             u"a\uFFFD"},
            {"latin1, every byte", ENC_LATIN1, "80 FF", true, u"\u0080\u00FF"},
            {"cp1252, the bytes it leaves to C1", ENC_CP1252, "81 80", true, u"\u0081\u20AC"},
            {"US-ASCII through ICU, a 7-bit text", ENC_US_ASCII, "61 7F", true, u"a\x7F"},
            {"US-ASCII through ICU, a byte above 7F", ENC_US_ASCII, "61 E9", false, u"a\uFFFD"},
            {"ISO-8859-3 through ICU, a byte it leaves undefined", ENC_ISO_8859_3, "61 A5", false,
             u"a\uFFFD"},
            {"Shift_JIS through ICU", ENC_SJIS, "82 A0", true, u"\u3042"},
            {"Shift_JIS through ICU, a lead byte at the end", ENC_SJIS, "61 82", false,
             u"a\x1A"},
            {"EUC-JP through ICU", ENC_EUC_JP, "A4 A2 61", true, u"\u3042a"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Bytes bytes = Hex(row.m_hex);
            const vireo_int32 length = static_cast<vireo_int32>(bytes.size());
            // The unchecked result is the reference. It starts from a null string and the checked
            // one from old text, so their equality also shows that the previous contents play no
            // part.
            vireo_wstring plain;
            m_converter.ConvertToWString(Data(bytes), length, row.m_encoding, plain);
            vireo_wstring checked = W(u"old text");
            EXPECT_EQ(row.m_isText,
                      m_converter.ConvertToWStringChecked(Data(bytes), length, row.m_encoding,
                                                          checked));
            EXPECT_EQ(Units(plain), Units(checked));
            // Replacement characters differ by code page; the table names
            // what ICU gives so that a change shows.
            EXPECT_EQ(row.m_units, Units(checked));
            // A pooled converter substitutes again, and the flag of a
            // later check starts afresh.
            vireo_wstring again;
            // For the ICU rows this call borrows the converter that the checked call has just
            // returned, since pools hand out the last one returned. Had the check left it in a
            // state that stops at bad bytes or drops them, this text would differ from the first.
            m_converter.ConvertToWString(Data(bytes), length, row.m_encoding, again);
            EXPECT_EQ(Units(plain), Units(again));
        }
        vireo_wstring result = W(u"old text");
        // No bytes means nothing had to be replaced, so a null buffer counts as text even with a
        // length of 3, and the result becomes null just as in the unchecked call.
        EXPECT_TRUE(m_converter.ConvertToWStringChecked(nullptr, 3, ENC_UTF8, result));
        EXPECT_TRUE(result.IsNull());
        // The FF at the end is invalid in UTF-8 and acts as a tripwire: both calls below return
        // true only if they stop before it, one at the zero byte and the other after three bytes.
        const Bytes text = Hex("C3 A9 00 FF");
        EXPECT_TRUE(m_converter.ConvertToWStringChecked(Data(text), VIREO_NTS, ENC_UTF8, result))
            << "a text given with VIREO_NTS ends at its zero byte";
        EXPECT_EQ(u"\u00E9", Units(result));
        EXPECT_TRUE(m_converter.ConvertToWStringChecked(Data(text), 3, ENC_UTF8, result))
            << "a zero byte is a character";
        // The zero is appended as a single character because a string built from a literal with a
        // zero inside would end there and lose it.
        EXPECT_EQ(std::u16string(u"\u00E9") + u'\0', Units(result));
    }

    // Source and destination are the same string here, so the conversion must not release or
    // overwrite the old buffer before it has read it. UTF-16LE takes the copy route, where the
    // source bytes are exactly the string's own storage.
    TEST_F(WideStringConverterTest, DecodingItsOwnBufferIsSafe)
    {
        vireo_wstring text = W(u"self");
        // Pointer and length are both taken from the string before the call changes it: four
        // units, hence 8 bytes.
        m_converter.ConvertToWString(reinterpret_cast<const unsigned char*>(text.GetConstBuffer()),
                                     text.GetLengthInBytes(), ENC_UTF16_LE, text);
        EXPECT_EQ(u"self", Units(text));
    }

    // Encoding -----------------------------------------------------------------

    struct EncodeRow
    {
        const char* m_name;
        EncodingType m_encoding;
        std::u16string m_units;
        vireo_int32 m_bufferLength;
        // The value has two meanings when the text is cut. The UTF-16LE copy returns what it
        // wrote, 6 for "abcde" in 7 bytes, though the whole text needs 10. The ICU route returns
        // the size the whole text needs, 6 for a buffer of 5, so the result can exceed the buffer.
        vireo_int32 m_result;
        bool m_isTruncated;
        const char* m_written; // the first min(result, buffer) bytes
    };

    // The route depends on the buffer as well as the encoding: a first-party routine runs only if
    // its upper bound fits, otherwise ICU does the work. Callers must see the same bytes either
    // way, which the paired rows check.
    TEST_F(WideStringConverterTest, EncodesByRouteWithinTheBuffer)
    {
        // Three code units of UTF-8 have a bound of 3 * 3 = 9 bytes, so a buffer of 9 takes the
        // first-party routine and one of 6 goes to ICU, though 1 + 2 + 3 = 6 bytes are enough. ICU
        // may stop inside a character: with 5 bytes the euro sign keeps only E2 82.
        const EncodeRow rows[] = {
            {"UTF-16LE copy cut to whole units", ENC_UTF16_LE, u"abcde", 7, 6, true,
             "61 00 62 00 63 00"},
            {"UTF-16LE copy that fits", ENC_UTF16_LE, u"ab", 8, 4, false, "61 00 62 00"},
            {"ICU exact fill", ENC_UTF16_BE, u"abc", 6, 6, false, "00 61 00 62 00 63"},
            {"ICU one byte short", ENC_UTF16_BE, u"abc", 5, 6, true, "00 61 00 62 00"},
            {"ICU-only code page", ENC_ISO_8859_2, u"\u0105b", 2, 2, false, "B1 62"},
            {"ICU-only code page short", ENC_ISO_8859_2, u"\u0105b", 1, 2, true, "B1"},
            {"UTF-8 first-party (bound fits)", ENC_UTF8, u"a\u00E9\u20AC", 9, 6, false,
             "61 C3 A9 E2 82 AC"},
            {"UTF-8 bound too big: ICU, same bytes", ENC_UTF8, u"a\u00E9\u20AC", 6, 6, false,
             "61 C3 A9 E2 82 AC"},
            {"UTF-8 ICU ends inside a character", ENC_UTF8, u"a\u00E9\u20AC", 5, 6, true,
             "61 C3 A9 E2 82"},
            {"latin1 substitutes", ENC_LATIN1, u"a\u20AC", 2, 2, false, "61 1A"},
            {"latin1 short goes to ICU", ENC_LATIN1, u"a\u20AC", 1, 2, true, "61"},
            {"cp1252", ENC_CP1252, u"\u20AC\u0178", 2, 2, false, "80 9F"},
            {"ibm-5348 takes the cp1252 routine", ENC_IBM_5348, u"\u20AC", 1, 1, false, "80"},
            {"UTF-32BE", ENC_UTF32_BE, u"\U0001F600", 4, 4, false, "00 01 F6 00"},
            {"empty text", ENC_UTF8, u"", 0, 0, false, ""},
        };
        for (const EncodeRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Eight guard bytes follow the part the converter is told about. They also keep the
            // vector from being empty in the row with buffer length 0, so that data() gives a
            // usable pointer.
            std::vector<unsigned char> buffer(row.m_bufferLength + 8, SENTINEL);
            // Starts as the opposite of the expected value, so a call that forgets to set the flag
            // fails in every row.
            bool isTruncated = !row.m_isTruncated;
            const vireo_int32 result = m_converter.ConvertFromWString(
                W(row.m_units), buffer.data(), row.m_bufferLength, row.m_encoding, isTruncated);
            EXPECT_EQ(row.m_result, result);
            EXPECT_EQ(row.m_isTruncated, isTruncated);
            // A truncated ICU conversion returns more than the buffer holds, so the result alone
            // must not be used as the number of bytes to read.
            const vireo_int32 shown = std::min(result, row.m_bufferLength);
            EXPECT_EQ(row.m_written, ToHex(Bytes(buffer.begin(), buffer.begin() + shown)));
            // The check starts at the buffer's stated end, not at the result, so bytes between the
            // two are left unconstrained.
            for (size_t i = row.m_bufferLength; i < buffer.size(); ++i)
            {
                ASSERT_EQ(SENTINEL, buffer[i]) << "written past the buffer at " << i;
            }
        }
    }

    // A null source returns early on each of the three calls: length 0, and the truncation flag is
    // cleared rather than left at the true it started with.
    TEST_F(WideStringConverterTest, NullSourceNeedsNothing)
    {
        unsigned char buffer[4];
        bool isTruncated = true;
        EXPECT_EQ(
            0, m_converter.ConvertFromWString(vireo_wstring(), buffer, 4, ENC_SJIS, isTruncated));
        EXPECT_FALSE(isTruncated);
        EXPECT_EQ(0, m_converter.GetLengthAsEncoding(vireo_wstring(), ENC_SJIS));
        EXPECT_EQ(0, m_converter.GetUpperBoundLengthAsEncoding(vireo_wstring(), ENC_UTF8));
        // Shift_JIS has no first-party routine, so a real conversion would have left one converter
        // idle. Zero shows that the calls above returned without borrowing any.
        EXPECT_EQ(0u, m_converter.GetIdleConverterCount(ENC_SJIS));
    }

    // Sizes ------------------------------------------------------------------

    TEST_F(WideStringConverterTest, FirstPartyBoundsAreConstantFactors)
    {
        // The emoji is a surrogate pair, so five units are only four characters. This separates
        // the bounds, which count units, from the exact sizes, which count what is really encoded.
        const vireo_wstring text = W(u"a\u00E9\u20AC\U0001F600"); // 5 code units
        const struct
        {
            EncodingType m_encoding;
            // Units times a fixed factor: 3 for UTF-8 gives 15, 2 for UTF-16 gives 10, 4 for
            // UTF-32 gives 20, and 1 for the single-byte code pages gives 5. The text is not
            // inspected, so the bound may be too high but never too low.
            vireo_int32 m_upperBound;
            // UTF-8 needs 1 + 2 + 3 + 4 = 10 bytes and UTF-32 needs 4 * 4 = 16. In a single-byte
            // code page the surrogate pair becomes one substitute byte, hence 4 and not 5.
            vireo_int32 m_exact;
        } rows[] = {
            {ENC_UTF8, 15, 10},     {ENC_UTF16_LE, 10, 10}, {ENC_UTF16_BE, 10, 10},
            {ENC_UTF32_LE, 20, 16}, {ENC_UTF32_BE, 20, 16}, {ENC_LATIN1, 5, 4},
            {ENC_CP1252, 5, 4},     {ENC_IBM_5348, 5, 4},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(EncodingInfo::GetEncodingName(row.m_encoding));
            EXPECT_EQ(row.m_upperBound,
                      m_converter.GetUpperBoundLengthAsEncoding(text, row.m_encoding));
            EXPECT_EQ(row.m_exact, m_converter.GetLengthAsEncoding(text, row.m_encoding));
        }
    }

    // Every catalogue encoding ICU can open: exact lengths and bytes are ICU's,
    // the bound is never below them, and a buffer of the exact length (where
    // the first-party bound does not fit) gives the same bytes.
    TEST_F(WideStringConverterTest, EveryEncodingMatchesICU)
    {
        // Many code pages lack some of these characters. That is intended: the substitutes and the
        // sizes they lead to have to match ICU's as well.
        const std::u16string texts[] = {u"Plain ASCII 123", u"caf\u00E9 na\u00EFve \u20AC5",
                                        u"\u0391\u03B8\u03AE\u03BD\u03B1", u"\u65E5\u672C\u8A9E",
                                        u"x\U0001F600y"};
        for (int e = 0; e <= ENC_MAX; ++e)
        {
            if (!IcuCanOpen(e))
            {
                continue;
            }
            const EncodingType encoding = static_cast<EncodingType>(e);
            for (const std::u16string& units : texts)
            {
                SCOPED_TRACE(std::string(EncodingInfo::GetEncodingName(encoding)) + " / " +
                             W(units).GetAsUTF8());
                const vireo_wstring text = W(units);
                const Bytes expected = IcuEncode(units, ICUUtils::GetEncoding(encoding));
                const vireo_int32 exact = m_converter.GetLengthAsEncoding(text, encoding);
                EXPECT_EQ(static_cast<vireo_int32>(expected.size()), exact);
                const vireo_int32 bound = m_converter.GetUpperBoundLengthAsEncoding(text, encoding);
                EXPECT_LE(exact, bound);
                // The two sizes reach different routes where they differ. In UTF-8 the first text
                // has 15 units, so 15 bytes is below the bound of 45 and goes to ICU, while 45
                // bytes lets the first-party routine run.
                for (vireo_int32 size : {exact, bound})
                {
                    std::vector<unsigned char> buffer(size + 1);
                    bool isTruncated = true;
                    const vireo_int32 written = m_converter.ConvertFromWString(
                        text, buffer.data(), size, encoding, isTruncated);
                    EXPECT_FALSE(isTruncated);
                    EXPECT_EQ(ToHex(expected),
                              ToHex(Bytes(buffer.begin(), buffer.begin() + written)));
                }
                vireo_wstring decoded;
                m_converter.ConvertToWString(
                    Data(expected), static_cast<vireo_int32>(expected.size()), encoding, decoded);
                // The decoded text is compared with ICU's decoding of the same bytes and not with
                // the original units, because a character replaced while encoding cannot come
                // back. The comparison is made on the raw bytes of the UTF-16 text.
                const Bytes redecoded = IcuDecode(expected, ICUUtils::GetEncoding(encoding));
                EXPECT_EQ(ToHex(redecoded),
                          ToHex(Bytes(reinterpret_cast<const char*>(decoded.GetConstBuffer()),
                                      decoded.GetLengthInBytes())));
            }
        }
    }

    // Cross-route equivalence: for every pair of the first-party encodings,
    // decoding then encoding through the converter, and the library's own
    // routine where one exists, give the bytes of ICU's direct conversion.
    TEST_F(WideStringConverterTest, FirstPartyRoutesAgreeWithICU)
    {
        const std::u16string corpus[] = {u"ASCII only, with digits 0123 and ~!",
                                         u"Accented: \u00E9\u00E8\u00FC\u00F1\u00E7",
                                         u"Greek \u0391\u03B2\u03B3",
                                         u"CJK \u4E2D\u6587\u65E5\u672C",
                                         u"Emoji \U0001F600\U0001F680",
                                         u"cp1252 only: \u20AC\u2018\u2019\u0152\u017D",
                                         u""};
        // Ill-formed UTF-8: a lone continuation byte, a truncated sequence (in
        // the middle and at the end), an overlong form and an encoded surrogate.
        const Bytes badUtf8[] = {Hex("61 80 62"),    Hex("61 E2 82 62"), Hex("61 F0 9F 98"),
                                 Hex("C0 AF 41"),    Hex("E0 80 AF"),    Hex("ED A0 80 62"),
                                 Hex("F4 90 80 80"), Hex("FE FF")};
        // Unpaired surrogates in UTF-16 sources.
        const std::u16string badUtf16[] = {{u'a', 0xD83D, u'b'}, {0xDE00, u'c'}, {u'z', 0xD83D}};
        // In a single-byte code page each byte decodes on its own, so this one input of 256 bytes
        // covers the whole table.
        Bytes allBytes;
        for (int b = 0; b < 256; ++b)
        {
            allBytes.push_back(static_cast<char>(b));
        }

        for (int s = 0; s < Vireo::SICONV_TYPE_COUNT; ++s)
        {
            // The loop number is used both as an EncodingType and, further down, as a SICONV_TYPE.
            // The two enumerations must therefore number their first SICONV_TYPE_COUNT entries
            // alike, or the routine tested would belong to another pair of encodings than the
            // names given to ICU.
            const EncodingType source = static_cast<EncodingType>(s);
            const char* sourceName = ICUUtils::GetEncoding(source);
            std::vector<Bytes> inputs;
            if ((ENC_LATIN1 == source) || (ENC_CP1252 == source))
            {
                inputs.push_back(allBytes);
            }
            for (const std::u16string& text : corpus)
            {
                // The text is first encoded into the source encoding, so characters missing there
                // are already substitutes in the input. The comparisons below concern only what
                // happens to these bytes.
                inputs.push_back(IcuEncode(text, sourceName));
            }
            if (ENC_UTF8 == source)
            {
                inputs.insert(inputs.end(), std::begin(badUtf8), std::end(badUtf8));
            }
            // Unpaired surrogates: UTF-16LE text is copied as it is into a
            // wide string (which may hold them), so the one pair that never
            // converts, UTF-16LE to UTF-16LE, keeps them.
            if ((ENC_UTF16_LE == source) || (ENC_UTF16_BE == source))
            {
                for (const std::u16string& text : badUtf16)
                {
                    // The units are read as they lie in memory, which is UTF-16LE only on a
                    // little-endian machine: D83D appears as 3D D8, and the swap below turns it
                    // into D8 3D for UTF-16BE.
                    Bytes le(reinterpret_cast<const char*>(text.data()), 2 * text.size());
                    if (ENC_UTF16_BE == source)
                    {
                        for (size_t i = 0; i < le.size(); i += 2)
                        {
                            std::swap(le[i], le[i + 1]);
                        }
                    }
                    inputs.push_back(le);
                }
            }

            for (int t = 0; t < Vireo::SICONV_TYPE_COUNT; ++t)
            {
                const EncodingType target = static_cast<EncodingType>(t);
                const char* targetName = ICUUtils::GetEncoding(target);
                // There is not a routine for each pair; a null pointer means that only the
                // converter is checked for this one.
                const Vireo::SICONV_PROC proc = Vireo::siconv_proc(
                    static_cast<Vireo::SICONV_TYPE>(s), static_cast<Vireo::SICONV_TYPE>(t));
                for (const Bytes& input : inputs)
                {
                    SCOPED_TRACE(std::string(sourceName) + " -> " + targetName + ": " +
                                 ToHex(input));
                    // With UTF-16LE on both sides the converter merely copies twice, so the input
                    // itself is the expected output. ICU would replace an unpaired surrogate here.
                    const bool isCopy = (ENC_UTF16_LE == source) && (ENC_UTF16_LE == target);
                    const Bytes expected =
                        isCopy ? input : IcuConvert(sourceName, targetName, input);

                    vireo_wstring text;
                    // The converter goes through a wide string in two steps, while the expected
                    // bytes come from one direct conversion. An unpaired surrogate from UTF-16LE
                    // survives this first step, so the encoding step has to replace it.
                    m_converter.ConvertToWString(
                        Data(input), static_cast<vireo_int32>(input.size()), source, text);
                    // The bound, not the exact size, is needed here. A smaller buffer would send
                    // UTF-8, latin1 or cp1252 to ICU, which would leave the first-party routines
                    // untested and break the check for empty pools at the end.
                    const vireo_int32 size =
                        m_converter.GetUpperBoundLengthAsEncoding(text, target);
                    // The empty corpus text gives a size of 0. The extra byte keeps the vector
                    // non-empty, so data() points at real storage.
                    std::vector<unsigned char> buffer(size + 1);
                    bool isTruncated = true;
                    const vireo_int32 written = m_converter.ConvertFromWString(
                        text, buffer.data(), size, target, isTruncated);
                    EXPECT_FALSE(isTruncated);
                    EXPECT_EQ(ToHex(expected),
                              ToHex(Bytes(buffer.begin(), buffer.begin() + written)));

                    if (nullptr != proc)
                    {
                        // One input byte can grow to at most four, as when a latin1 byte becomes a
                        // UTF-32 character. The 8 further bytes keep the buffer non-empty for
                        // empty input.
                        std::vector<char> out(input.size() * 4 + 8);
                        Vireo::BUF in = Vireo::BUF_INIT;
                        in.data = const_cast<char*>(input.data());
                        // The whole input is already present, so the filled count equals the size.
                        // The destination starts with nothing filled, and its put count after the
                        // call is the number of bytes produced.
                        in.size = in.put = static_cast<vireo_uint32>(input.size());
                        in.flag = Vireo::_BUF_MAPPED;
                        Vireo::BUF dest = Vireo::BUF_INIT;
                        dest.data = out.data();
                        dest.size = static_cast<vireo_uint32>(out.size());
                        dest.flag = Vireo::_BUF_MAPPED;
                        // The return value must be 0 even for ill-formed input: bad bytes are
                        // replaced in the output, not reported as an error.
                        EXPECT_EQ(0, proc(&in, &dest, Vireo::SICONV_FINAL | Vireo::SICONV_ICU69));
                        EXPECT_EQ(ToHex(expected), ToHex(Bytes(out.data(), dest.put)))
                            << "first-party routine";
                    }
                }
            }
        }
        // The first-party encodings never needed a pooled converter to decode.
        for (EncodingType e : {ENC_UTF8, ENC_LATIN1, ENC_CP1252})
        {
            // Zero also covers encoding, since the loops above only offered buffers as large as
            // the bound to these targets. One ICU conversion would have left an idle converter
            // behind.
            EXPECT_EQ(0u, m_converter.GetIdleConverterCount(e)) << e;
        }
    }

    // Failures ---------------------------------------------------------------

    TEST_F(WideStringConverterTest, EncodingsICUCannotOpenRaiseTheirName)
    {
        const Bytes bytes = Hex("61 62");
        unsigned char buffer[8];
        // These are exactly the numbers IcuCanOpen rejects, so together with
        // EveryEncodingMatchesICU each catalogue entry is tested one way or the other.
        for (int e = 119; e <= 139; ++e)
        {
            const EncodingType encoding = static_cast<EncodingType>(e);
            // The error carries the encoding's name as its single parameter, which is why the name
            // is wrapped in a list.
            const std::vector<std::string> name{EncodingInfo::GetEncodingName(encoding)};
            SCOPED_TRACE(name[0]);
            vireo_wstring kept = W(u"kept");
            ExpectSupportError([&]()
                               { m_converter.ConvertToWString(Data(bytes), 2, encoding, kept); },
                               "ICUCreateUConverterErr", name);
            // The exception must arrive before the result is touched, so a caller that catches it
            // still has its old text.
            EXPECT_EQ(u"kept", Units(kept));
            bool isTruncated = false;
            ExpectSupportError(
                [&]()
                { m_converter.ConvertFromWString(W(u"ab"), buffer, 8, encoding, isTruncated); },
                "ICUCreateUConverterErr", name);
            // Asking for a bound needs a converter too when the encoding has no constant factor,
            // so it fails with the same error as a conversion.
            ExpectSupportError([&]()
                               { m_converter.GetUpperBoundLengthAsEncoding(W(u"ab"), encoding); },
                               "ICUCreateUConverterErr", name);
            // A failed opening must leave nothing behind, or a later borrower could be handed an
            // entry that is no converter.
            EXPECT_EQ(0u, m_converter.GetIdleConverterCount(encoding));
        }
    }

    // Each call breaks one precondition and keeps the others valid, so only the named assertion
    // can fire. The strings are the text of the asserted conditions, so renaming a parameter in
    // the converter means changing them here.
    TEST_F(WideStringConverterTest, BadArgumentsAreAssertions)
    {
        const Bytes bytes = Hex("61 62");
        unsigned char buffer[4];
        bool isTruncated = false;
        ExpectAssertion(
            [&]()
            {
                vireo_wstring s;
                m_converter.ConvertToWString(Data(bytes), -2, ENC_UTF8, s);
            },
            "in_lengthInBytes >= 0");
        ExpectAssertion(
            [&]()
            {
                vireo_wstring s;
                // 141 has to lie above ENC_MAX; if the catalogue grows past it, this case needs a
                // larger number.
                m_converter.ConvertToWString(Data(bytes), 2, static_cast<EncodingType>(141), s);
            },
            "ENC_MAX >= in_encType");
        ExpectAssertion([&]() { m_converter.GetLengthAsEncoding(W(u"a"), ENC_INVALID); },
                        "0 <= in_encType");
        ExpectAssertion(
            [&]() { m_converter.ConvertFromWString(W(u"a"), buffer, -1, ENC_UTF8, isTruncated); },
            "in_bufferLength >= 0");
        ExpectAssertion(
            [&]() { m_converter.ConvertFromWString(W(u"a"), nullptr, 4, ENC_UTF8, isTruncated); },
            "in_buffer");
    }

    // ASCII forms ----------------------------------------------------------------

    TEST_F(WideStringConverterTest, ToASCIIKeepsTheCharacterByte)
    {
        // The low byte of each character is written even when the character does not fit: U+20AC
        // leaves AC and returns false, while U+00E9 fits in one byte and returns true. The target
        // needs one byte more than there are characters; if it is smaller, nothing is written at
        // all.
        const struct
        {
            EncodingType m_encoding;
            const char* m_source;
            // Because -1 is taken as a mark, the row for a negative length uses -5. Such a call
            // returns true and leaves the target alone.
            vireo_int32 m_length; // -1: the whole source
            vireo_int32 m_targetSize;
            bool m_result;
            const char* m_target; // the target's first bytes afterwards
        } rows[] = {
            {ENC_UTF16_LE, "E9 00", -1, 2, true, "E9 00"},
            {ENC_UTF16_LE, "AC 20", -1, 2, false, "AC 00"},
            {ENC_UTF16_BE, "00 41 00 42", -1, 3, true, "41 42 00"},
            {ENC_UTF32_BE, "00 00 00 41", -1, 2, true, "41 00"},
            {ENC_UTF32_LE, "41 00 01 00", -1, 2, false, "41 00"},
            {ENC_UTF8, "41 42", -1, 3, true, "41 42 00"},
            {ENC_UTF16_LE, "41 00 42 00", -1, 2, false, "CC CC"}, // no room for the terminator
            {ENC_UTF16_LE, "41 00", -1, 0, false, ""},
            {ENC_UTF16_LE, "41 00", -1, 1, false, "CC"},
            {ENC_UTF16_LE, "41 00", -5, 4, true, "CC CC CC CC"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_source);
            const Bytes source = Hex(row.m_source);
            Bytes target(8, static_cast<char>(SENTINEL));
            EXPECT_EQ(
                row.m_result,
                m_converter.ConvertToASCIIString(
                    source.data(),
                    (-1 == row.m_length) ? static_cast<vireo_int32>(source.size()) : row.m_length,
                    row.m_encoding, &target[0], row.m_targetSize));
            const Bytes expected = Hex(row.m_target);
            EXPECT_EQ(ToHex(expected), ToHex(target.substr(0, expected.size())));
            // Everything after the target's stated size must still be filler. With a size of 2
            // that is the last 6 of the 8 bytes; with a size of 0 it is the whole buffer.
            EXPECT_EQ(std::string(8 - std::max<size_t>(expected.size(), row.m_targetSize),
                                  static_cast<char>(SENTINEL)),
                      target.substr(std::max<size_t>(expected.size(), row.m_targetSize)));
        }
    }

    TEST_F(WideStringConverterTest, FromASCIIPlacesEachByteInItsUnit)
    {
        // The space needed is (characters + terminator) * unit size, so "ab" in UTF-16BE with a
        // terminator takes 3 * 2 = 6 bytes. With only 5 the call fails and leaves the buffer
        // zeroed, unlike ConvertToASCIIString, which leaves its target untouched. A negative
        // length returns true and writes nothing.
        const struct
        {
            const char* m_text;
            vireo_int32 m_length;
            EncodingType m_encoding;
            vireo_int32 m_bufferLength;
            bool m_addTerminator;
            bool m_result;
            const char* m_buffer; // the whole buffer afterwards
        } rows[] = {
            {"ab", 2, ENC_UTF16_BE, 6, true, true, "00 61 00 62 00 00"},
            {"ab", 2, ENC_UTF16_BE, 5, true, false, "00 00 00 00 00"},
            {"ab", 2, ENC_UTF16_LE, 4, false, true, "61 00 62 00"},
            {"a", 1, ENC_UTF32_BE, 8, true, true, "00 00 00 61 00 00 00 00"},
            {"a", 1, ENC_UTF32_LE, 5, false, true, "61 00 00 00 CC"},
            {"ab", 2, ENC_LATIN1, 3, true, true, "61 62 00"},
            {"\xE9", 1, ENC_UTF16_LE, 2, false, true, "E9 00"}, // no 7-bit check
            {"ab", -1, ENC_UTF16_LE, 4, true, true, "CC CC CC CC"},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_buffer);
            Bytes buffer(row.m_bufferLength, static_cast<char>(SENTINEL));
            EXPECT_EQ(row.m_result, m_converter.ConvertFromASCIIString(
                                        row.m_text, row.m_length, &buffer[0], row.m_bufferLength,
                                        row.m_encoding, row.m_addTerminator));
            EXPECT_EQ(row.m_buffer, ToHex(buffer));
        }
    }

    // Pools ------------------------------------------------------------------

    TEST(WideStringConverterPoolTest, BorrowsLastInFirstOutAndReturnsOnUnwinding)
    {
        // The pool is declared before the borrowers and so outlives them; each returns its
        // converter to it on destruction.
        WideStringConverter::ConverterPool pool;
        UConverter* returnedLast = nullptr;
        {
            WideStringConverter::AutoPoolConverter first(ENC_ISO_8859_2, &pool);
            {
                // The first converter is still on loan and the pool is empty, so a second one has
                // to be opened.
                WideStringConverter::AutoPoolConverter second(ENC_ISO_8859_2, &pool);
                EXPECT_NE(first.Get(), second.Get());
            }
            // The pointer is noted before the scope ends. The second converter went back when the
            // inner block closed, so this one is returned last and lies on top.
            returnedLast = first.Get();
        }
        EXPECT_EQ(2u, pool.m_converters.size());
        {
            WideStringConverter::AutoPoolConverter again(ENC_ISO_8859_2, &pool);
            EXPECT_EQ(returnedLast, again.Get());
            // A converter on loan is taken out of the pool, not just marked: of the two, one
            // remains.
            EXPECT_EQ(1u, pool.m_converters.size());
        }

        try
        {
            // The pool holds two converters at this point, so two are reused and the third is
            // newly opened. Unwinding runs all three destructors, which explains the count of 3
            // below.
            WideStringConverter::AutoPoolConverter a(ENC_ISO_8859_2, &pool);
            WideStringConverter::AutoPoolConverter b(ENC_ISO_8859_2, &pool);
            WideStringConverter::AutoPoolConverter c(ENC_ISO_8859_2, &pool);
            throw std::runtime_error("unwind");
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(3u, pool.m_converters.size());

        // A fresh pool makes the count below unambiguous. The constructor throws, so the
        // destructor that would return a converter never runs.
        WideStringConverter::ConverterPool unopenable;
        ExpectSupportError(
            [&]() { WideStringConverter::AutoPoolConverter c(ENC_TD_EBCDIC, &unopenable); },
            "ICUCreateUConverterErr", {"td_ebcdic"});
        EXPECT_EQ(0u, unopenable.m_converters.size());
    }

    // Only the ICU route borrows converters; a converter comes back reset, so
    // a truncated conversion does not leak into the next one.
    TEST_F(WideStringConverterTest, OnlyTheICURouteUsesThePools)
    {
        unsigned char buffer[16];
        bool isTruncated = false;
        const vireo_wstring text = W(u"a\u00E9\u20AC");
        // Three units need at most 9 bytes in UTF-8, so a buffer of 16 stays on the first-party
        // route.
        m_converter.ConvertFromWString(text, buffer, 16, ENC_UTF8, isTruncated);
        vireo_wstring decoded;
        m_converter.ConvertToWString(Data(Hex("61 C3 A9")), 3, ENC_UTF8, decoded);
        EXPECT_EQ(0u, m_converter.GetIdleConverterCount(ENC_UTF8));

        // Four bytes are below the bound of 9, so ICU does the work: it reports the 6 bytes needed
        // and cuts the text inside the euro sign, which could leave output pending in the
        // converter.
        EXPECT_EQ(6, m_converter.ConvertFromWString(text, buffer, 4, ENC_UTF8, isTruncated));
        EXPECT_TRUE(isTruncated);
        EXPECT_EQ(1u, m_converter.GetIdleConverterCount(ENC_UTF8));
        // Two bytes are below the bound of 6 for "xy", so the same converter is borrowed again.
        // Any bytes pending from the cut text would come out ahead of 78 79.
        EXPECT_EQ(2, m_converter.ConvertFromWString(W(u"xy"), buffer, 2, ENC_UTF8, isTruncated));
        EXPECT_EQ("78 79", ToHex(Bytes(buffer, buffer + 2)));
        // Still one: the idle converter was reused, not joined by a second.
        EXPECT_EQ(1u, m_converter.GetIdleConverterCount(ENC_UTF8));
    }

    // 16 threads x 10,000 conversions in three ICU-only encodings: every text
    // is right, and no pool holds more converters than there were threads.
    TEST_F(WideStringConverterTest, ConcurrentConversionsShareThePools)
    {
        // Each text uses only characters its encoding has, so it must survive decoding and
        // encoding without loss.
        const struct
        {
            EncodingType m_encoding;
            std::u16string m_units;
        } cases[] = {
            {ENC_ISO_8859_2, u"\u0105\u0107\u0119 Polish"},
            {ENC_SJIS, u"\u65E5\u672C\u8A9E\u3042"},
            {ENC_KOI8_R, u"\u0416\u0436 \u0420\u0443\u0441"},
        };
        std::vector<Bytes> encoded;
        for (const auto& c : cases)
        {
            encoded.push_back(IcuEncode(c.m_units, ICUUtils::GetEncoding(c.m_encoding)));
        }

        const int THREADS = 16;
        const int CONVERSIONS = 10000;
        // The threads only count failures, and a single expectation checks the sum after they have
        // been joined.
        std::atomic<int> failures(0);
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t)
        {
            threads.emplace_back(
                [&, t]()
                {
                    unsigned char buffer[64];
                    for (int i = 0; i < CONVERSIONS; ++i)
                    {
                        // Threads start on different cases and move on at each step: thread 0
                        // takes 0, 1, 2 and thread 1 takes 1, 2, 0. All three pools are thus in
                        // use at once, each by several threads.
                        const size_t which = static_cast<size_t>(t + i) % 3;
                        const Bytes& bytes = encoded[which];
                        vireo_wstring decoded;
                        bool isTruncated = true;
                        vireo_int32 written = -1;
                        // An exception leaving a thread's function would end the whole process.
                        // Once caught, it still counts as a failure, because isTruncated is true
                        // and written is -1 until the encoding call has returned.
                        try
                        {
                            m_converter.ConvertToWString(Data(bytes),
                                                         static_cast<vireo_int32>(bytes.size()),
                                                         cases[which].m_encoding, decoded);
                            written = m_converter.ConvertFromWString(
                                decoded, buffer, sizeof(buffer), cases[which].m_encoding,
                                isTruncated);
                        }
                        catch (...)
                        {
                        }
                        if ((Units(decoded) != cases[which].m_units) || isTruncated ||
                            (Bytes(buffer, buffer + std::max(written, 0)) != bytes))
                        {
                            ++failures;
                        }
                    }
                });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        EXPECT_EQ(0, failures.load());
        for (const auto& c : cases)
        {
            const vireo_size_t idle = m_converter.GetIdleConverterCount(c.m_encoding);
            // At least one converter must have come back. The upper limit follows from the pool
            // opening a new one only when it is empty, with each thread holding no more than one
            // at a time.
            EXPECT_LE(1u, idle);
            EXPECT_GE(static_cast<vireo_size_t>(THREADS), idle);
        }
    }
} // namespace
