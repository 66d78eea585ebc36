/*
 * Converts character values between encodings and checks the bytes, the terminator, the reported
 * length and the truncation key. Deliver is the common path: it describes a value and a buffer,
 * lets the factory choose a converter, converts and returns the buffer with the guard bytes behind
 * it. Hand-written rows fix the edge cases, and random text is then compared with ICU at each
 * capacity from zero to just past the full size. Other tests look at which converter the factory
 * picks for two encodings, or call the functors directly for their length arithmetic. Byte strings
 * holding zeros are built with an explicit count, as a plain literal would end at the first zero.
 */
#include <sql.h>
#include <sqlext.h>
#include <sys/mman.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../PlatformAbstraction/ConverterTestHelpers.h"
#include "../MetadataTestHelpers.h"
#include "../RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/ErrorException.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"

using namespace Vireo::Support;
using TypedDataTestFakes::RecordingWarningListener;

namespace
{
    using VireoTest::Bytes;
    using VireoTest::IcuConvert;

    // Fills the buffer before a conversion, so a byte that still has this value is taken as not
    // written.
    const unsigned char CHAR_SENTINEL = 0xEE;

    // What one conversion delivered: the buffer (sentinels included), the
    // length stored and the key of the returned result ("" for none).
    struct CharDelivery
    {
        Bytes m_buffer;
        vireo_signed_native m_length = 0;
        std::string m_key;
    };

    // Comparing hex text instead of raw bytes makes a failure readable, zeros and unprintable
    // bytes included. The bytes FF and 0A become "FF 0A".
    std::string HexOfBytes(const Bytes& in_bytes)
    {
        static const char DIGITS[] = "0123456789ABCDEF";
        std::string text;
        // The unsigned type matters: as a signed char, 0xFF would be negative and the shift below
        // would index before the digit table.
        for (unsigned char byte : in_bytes)
        {
            if (!text.empty())
            {
                text += ' ';
            }
            text += DIGITS[byte >> 4];
            text += DIGITS[byte & 0x0F];
        }
        return text;
    }

    // Character values through the real factory, converter and typed data.
    class SqlCharToCFunctorTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // m_cFactory receives the address of m_cUtilities, which is declared ahead of it and is
        // therefore already constructed. Keep that order of the members.
        SqlCharToCFunctorTest() : m_cFactory(&m_cUtilities) {}

        // in_capacity < 0 asks for the length only (no valid buffer).
        CharDelivery Deliver(EncodingType in_source, EncodingType in_target, const Bytes& in_value,
                         int in_capacity, vireo_int16 in_cType = SQL_C_WCHAR)
        {
            // The SQL type is WVARCHAR for narrow sources as well. Only the encoding set next
            // varies, so what Deliver shows depends on the encodings and the C type.
            std::unique_ptr<SqlTypeMetadata> metadata(Create(SQL_WVARCHAR));
            metadata->SetEncoding(in_source);
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
            // The length is in bytes, not characters, and the copy below fills exactly that many.
            value->SetLength(static_cast<vireo_uint32>(in_value.size()));
            if (!in_value.empty())
            {
                std::memcpy(value->GetBuffer(), in_value.data(), in_value.size());
            }
            SqlCData buffer(m_cFactory, in_cType);
            buffer.GetMetadata()->SetEncoding(in_target);
            // Four guard bytes follow the capacity to catch a write past the end. They also give
            // the storage a first element to point at when the capacity is 0.
            Bytes storage((in_capacity < 0 ? 0 : in_capacity) + 4, static_cast<char>(CHAR_SENTINEL));
            // A length-only request claims 64 bytes although the storage has just the four guards.
            // The validity flag set below is what tells the converter not to write.
            buffer.GetMetadata()->SetOctetLength(in_capacity < 0 ? 64 : in_capacity);
            buffer.SetBuffer(&storage[0]);
            buffer.SetBufferValid(in_capacity >= 0);

            // Asked for after both encodings have been set, since the choice of converter depends
            // on them.
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(*value, buffer, &m_listener);
            // A null result means there was nothing to report and becomes the key "". AutoPtr owns
            // the result, so the key is copied out before this function returns.
            AutoPtr<ConversionResult> result(converter->Convert(*value, buffer));
            CharDelivery delivery;
            delivery.m_buffer = storage;
            // The length of the whole converted text, which may exceed what the buffer received.
            delivery.m_length = buffer.GetLength();
            delivery.m_key = result.IsNull() ? "" : result->GetMessageKey().GetAsUTF8();
            return delivery;
        }

        VireoTest::ScopedPlatform m_platform;
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        RecordingWarningListener m_listener;
    };

    Bytes SentinelBytes(size_t in_count) { return Bytes(in_count, static_cast<char>(CHAR_SENTINEL)); }
}

TEST_F(SqlCharToCFunctorTest, GoldenEncodingTable)
{
    struct Case
    {
        const char* m_name;
        EncodingType m_source;
        EncodingType m_target;
        Bytes m_value;
        int m_capacity;
        Bytes m_buffer; // the capacity's bytes; the 4 sentinels after them are checked too
        vireo_signed_native m_length;
        const char* m_key;
    };
    const std::string abc = "abc";
    // One unit is kept for the terminator and the rest is filled with whole characters. "abc" into
    // 7 bytes of UTF-16 leaves 5, of which "ab" takes 4; with the terminator 6 bytes are written
    // and the seventh stays a sentinel. The four-byte character needs two units, so at capacity 6
    // just the "a" before it is delivered. Identity copies look at units and not at characters, so
    // C3 A9 is cut after C3. A replaced character, such as the euro in latin1, posts nothing.
    const Case cases[] = {
        {"abc into UTF-16LE, room", ENC_UTF8, ENC_UTF16_LE, abc, 8,
         Bytes("a\0b\0c\0\0\0", 8), 6, ""},
        {"abc into UTF-16LE, one byte short", ENC_UTF8, ENC_UTF16_LE, abc, 7,
         Bytes("a\0b\0\0\0", 6) + SentinelBytes(1), 6, "StrRightTrunc"},
        {"abc into UTF-16LE, below a unit", ENC_UTF8, ENC_UTF16_LE, abc, 1, SentinelBytes(1), 6,
         "StrRightTrunc"},
        {"abc into UTF-16LE, no buffer", ENC_UTF8, ENC_UTF16_LE, abc, -1, "", 6, ""},
        {"abc into UTF-32LE, exact fit", ENC_UTF8, ENC_UTF32_LE, abc, 16,
         Bytes("a\0\0\0b\0\0\0c\0\0\0\0\0\0\0", 16), 12, ""},
        {"abc into UTF-32LE, cut", ENC_UTF8, ENC_UTF32_LE, abc, 15,
         Bytes("a\0\0\0b\0\0\0\0\0\0\0", 12) + SentinelBytes(3), 12, "StrRightTrunc"},
        {"four-byte character is not split", ENC_UTF8, ENC_UTF16_LE, "a\xF0\x9F\x98\x80", 6,
         Bytes("a\0\0\0", 4) + SentinelBytes(2), 6, "StrRightTrunc"},
        {"four-byte character into UTF-32LE", ENC_UTF8, ENC_UTF32_LE, "\xF0\x9F\x98\x80", 8,
         Bytes("\x00\xF6\x01\x00\0\0\0\0", 8), 4, ""},
        {"0xFF becomes U+FFFD", ENC_UTF8, ENC_UTF16_LE, "\xFF", 4, Bytes("\xFD\xFF\0\0", 4), 2,
         ""},
        {"euro into latin1", ENC_UTF8, ENC_LATIN1, "\xE2\x82\xAC", 2, Bytes("\x1A\0", 2), 1, ""},
        {"euro into cp1252", ENC_UTF8, ENC_CP1252, "\xE2\x82\xAC", 2, Bytes("\x80\0", 2), 1, ""},
        {"euro into ibm-5348", ENC_UTF8, ENC_IBM_5348, "\xE2\x82\xAC", 2, Bytes("\x80\0", 2), 1,
         ""},
        {"ibm-5348 euro into UTF-16LE", ENC_IBM_5348, ENC_UTF16_LE, "\x80", 4,
         Bytes("\xAC\x20\0\0", 4), 2, ""},
        {"empty into capacity 0", ENC_UTF8, ENC_UTF16_LE, "", 0, "", 0, "StrRightTrunc"},
        {"empty into one unit", ENC_UTF8, ENC_UTF16_LE, "", 2, Bytes("\0\0", 2), 0, ""},
        {"empty into capacity 0, general", ENC_UTF16_LE, ENC_UTF16_BE, "", 0, "", 0,
         "StrRightTrunc"},
        {"general UTF-16LE into UTF-16BE", ENC_UTF16_LE, ENC_UTF16_BE, Bytes("a\0b\0", 4), 4,
         Bytes("\0a\0\0", 4), 4, "StrRightTrunc"},
        {"general below a unit", ENC_UTF16_LE, ENC_UTF16_BE, Bytes("a\0", 2), 1, SentinelBytes(1), 2,
         "StrRightTrunc"},
        {"identity cuts inside a character", ENC_UTF8, ENC_UTF8, "\xC3\xA9", 2,
         Bytes("\xC3\0", 2), 2, "StrRightTrunc"},
        {"identity of width 2", ENC_UTF16_LE, ENC_UTF16_LE, Bytes("a\0b\0c\0", 6), 5,
         Bytes("a\0\0\0", 4) + SentinelBytes(1), 6, "StrRightTrunc"},
        {"identity below a unit", ENC_UTF32_LE, ENC_UTF32_LE, Bytes("a\0\0\0", 4), 3,
         SentinelBytes(3), 4, "StrRightTrunc"},
        {"identity exact fit", ENC_CP1252, ENC_IBM_5348, "\x80", 2, Bytes("\x80\0", 2), 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const CharDelivery delivery = Deliver(c.m_source, c.m_target, c.m_value, c.m_capacity);
        // A length-only row has no capacity bytes, so just the four guards are compared.
        const int capacity = (c.m_capacity < 0) ? 0 : c.m_capacity;
        EXPECT_EQ(HexOfBytes(c.m_buffer + SentinelBytes(4)), HexOfBytes(delivery.m_buffer.substr(0, capacity + 4)));
        EXPECT_EQ(c.m_length, delivery.m_length);
        EXPECT_EQ(c.m_key, delivery.m_key);
    }
}

TEST_F(SqlCharToCFunctorTest, LongTextIsCountedExactly)
{
    // Surrogate pairs do not fill the counting area to its last unit, so
    // every piece of the rest must count what it really held.
    Bytes value;
    // 600 times U+1F600, a surrogate pair of four bytes, makes 2400 bytes in either byte order of
    // UTF-16.
    for (int i = 0; i < 600; ++i)
    {
        value += Bytes("\x3D\xD8\x00\xDE", 4);
    }
    EXPECT_EQ(2400, Deliver(ENC_UTF16_LE, ENC_UTF16_BE, value, -1).m_length);
    // Nine bytes leave 7 beside the terminator. One pair takes 4 and a second does not fit, so 6
    // bytes are written, while the length still counts all 600 characters.
    const CharDelivery cut = Deliver(ENC_UTF16_LE, ENC_UTF16_BE, value, 9);
    EXPECT_EQ(2400, cut.m_length);
    EXPECT_EQ("StrRightTrunc", cut.m_key);
    EXPECT_EQ(HexOfBytes(Bytes("\xD8\x3D\xDE\x00\0\0", 6)), HexOfBytes(cut.m_buffer.substr(0, 6)));
    // 1200 characters of four UTF-8 bytes each make 4800. SelectionByTheTwoEncodings shows this
    // pair going to an optimized converter, while the calls above take the general one.
    EXPECT_EQ(4800, Deliver(ENC_UTF16_LE, ENC_UTF8, value + value, -1).m_length);
}

TEST_F(SqlCharToCFunctorTest, CDefaultTakesTheCellOfTheDefaultCType)
{
    // A wide value's default is C WCHAR: the character cell serves it, and
    // the buffer keeps its own description.
    const CharDelivery delivery = Deliver(ENC_UTF8, ENC_UTF16_LE, "ab", 6, SQL_C_DEFAULT);
    // Six bytes are an exact fit for two UTF-16 units and the terminator.
    EXPECT_EQ(HexOfBytes(Bytes("a\0b\0\0\0", 6)), HexOfBytes(delivery.m_buffer.substr(0, 6)));
    EXPECT_EQ(4, delivery.m_length);
}

TEST_F(SqlCharToCFunctorTest, AnOddUtf16SourceFailsTheAssertion)
{
    // A request for the length alone, a tiny buffer and a roomy one: the half unit at the end of
    // the five bytes has to be noticed in each.
    for (int capacity : {-1, 2, 64})
    {
        SCOPED_TRACE(capacity);
        // Stays empty if nothing is thrown, and then both searches below fail, so a missing
        // exception needs no check of its own.
        std::string text;
        try
        {
            Deliver(ENC_UTF16_LE, ENC_UTF8, Bytes("a\0b\0c", 5), capacity, SQL_C_CHAR);
        }
        catch (const std::runtime_error& e)
        {
            text = e.what();
        }
        EXPECT_NE(std::string::npos, text.find("DoSiconvConvert"));
        EXPECT_NE(std::string::npos,
                  text.find("Vireo::siconv_proc_icu69_final() returned unexpected result -2"));
    }
}

TEST(SqlCharToCBadInputTest, RejectedBytesAreNamedWithTheSourceEncoding)
{
    // m_rest is the input from the rejected byte onward, and m_bytes the part the message shows.
    // The first row passes three bytes and expects the first two, FF80; a single remaining byte is
    // shown alone.
    struct Case
    {
        EncodingType m_source;
        Bytes m_rest;
        const char* m_name;
        const char* m_bytes;
    };
    const Case cases[] = {{ENC_CP1252, "\xFF\x80z", "cp1252", "FF80"},
                          {ENC_IBM_5348, "\xFF\x80", "ibm-5348", "FF80"},
                          {ENC_UTF16_LE, "\x0A", "UTF-16LE", "0A"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        try
        {
            Impl::ThrowSqlToCBadInput(c.m_source,
                                      reinterpret_cast<const unsigned char*>(c.m_rest.data()),
                                      c.m_rest.size());
            // Reached only if the call returns normally, which must fail the test because the
            // checks sit in the handler.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
            EXPECT_EQ("ICUBadInputErr", e.GetMessageKeyOrText().GetAsUTF8());
            // Fatal on a mismatch, unlike the checks around it, because the next lines index both
            // parameters.
            ASSERT_EQ(2u, e.GetMessageParams().size());
            EXPECT_EQ(c.m_name, e.GetMessageParams()[0].GetAsUTF8());
            EXPECT_EQ(c.m_bytes, e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}

namespace
{
    // Whether a character of the converted text may end before byte i.
    bool IsCharacterBoundary(const Bytes& in_text, size_t in_i, EncodingType in_target)
    {
        // The end of the text is a boundary in every encoding. It has to be handled first, as
        // there is no byte at in_i to look at below.
        if (in_i == in_text.size())
        {
            return true;
        }
        switch (in_target)
        {
            case ENC_UTF8:
                // UTF-8 continuation bytes have the form 10xxxxxx. A cut before one of them would
                // split a character.
                return 0x80 != (static_cast<unsigned char>(in_text[in_i]) & 0xC0);
            case ENC_UTF16_LE:
            {
                // An odd offset lies inside a two-byte unit.
                if (0 != in_i % 2)
                {
                    return false;
                }
                // The high byte comes second in little-endian order. DC to DF marks the second
                // half of a surrogate pair, so a cut before it would separate the pair.
                const unsigned unit = static_cast<unsigned char>(in_text[in_i + 1]);
                return (unit < 0xDC) || (unit > 0xDF);
            }
            case ENC_UTF16_BE:
            {
                if (0 != in_i % 2)
                {
                    return false;
                }
                // In big-endian order the high byte is the first one of the unit.
                const unsigned unit = static_cast<unsigned char>(in_text[in_i]);
                return (unit < 0xDC) || (unit > 0xDF);
            }
            default:
                // The remaining target in these tests is UTF-32, where each character takes four
                // bytes.
                return 0 == in_i % 4;
        }
    }

    // Random text of code points from every UTF-8 length, a few bytes of it
    // garbled when asked.
    Bytes RandomUtf8Text(std::mt19937& io_random, bool in_malformed)
    {
        // The ranges cover one, two, three, three and four bytes of UTF-8. The gap from D800 to
        // DFFF leaves out the surrogates, which are not characters. A range is drawn first and a
        // code point within it second, so long characters turn up about as often as short ones.
        const vireo_uint32 ranges[][2] = {
            {0x20, 0x7E}, {0xA0, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}};
        Bytes text;
        // Zero is possible, so empty text is among the cases.
        const int count = std::uniform_int_distribution<int>(0, 40)(io_random);
        for (int i = 0; i < count; ++i)
        {
            const auto& range = ranges[std::uniform_int_distribution<int>(0, 4)(io_random)];
            const vireo_uint32 cp =
                std::uniform_int_distribution<vireo_uint32>(range[0], range[1])(io_random);
            if (cp < 0x80)
            {
                text += static_cast<char>(cp);
            }
            else if (cp < 0x800)
            {
                text += static_cast<char>(0xC0 | (cp >> 6));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            }
            else if (cp < 0x10000)
            {
                // The top four bits go into the lead byte and six into each byte after it: U+20AC
                // becomes E2 82 AC.
                text += static_cast<char>(0xE0 | (cp >> 12));
                text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            }
            else
            {
                // Three bits in the lead byte and three times six after it: U+1F600 becomes F0 9F
                // 98 80.
                text += static_cast<char>(0xF0 | (cp >> 18));
                text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        // The check for empty text is needed because size() - 1 below would wrap around to a huge
        // index.
        if (in_malformed && !text.empty())
        {
            // Bytes that cannot occur in UTF-8 (FF, C0), a lone continuation byte (80) and lead
            // bytes whose continuation is likely to be missing (ED, F4, E2).
            const char garbage[] = {'\xFF', '\x80', '\xC0', '\xED', '\xF4', '\xE2'};
            for (int i = std::uniform_int_distribution<int>(1, 3)(io_random); i > 0; --i)
            {
                const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(io_random);
                // Overwrites instead of inserting, so the text keeps its length. The same position
                // may be hit twice.
                text[at] = garbage[std::uniform_int_distribution<int>(0, 5)(io_random)];
            }
        }
        return text;
    }
}

TEST_F(SqlCharToCFunctorTest, RandomTextAgreesWithIcuAtEveryCapacity)
{
    struct Pair
    {
        EncodingType m_source;
        EncodingType m_target;
        const char* m_icuSource;
        const char* m_icuTarget;
        // Bytes in one unit of the target, which is also the size of the terminator.
        int m_width;
    };
    const Pair pairs[] = {
        {ENC_UTF8, ENC_UTF16_LE, "UTF-8", "UTF-16LE", 2},
        {ENC_UTF8, ENC_UTF32_LE, "UTF-8", "UTF-32LE", 4},
        {ENC_UTF16_LE, ENC_UTF8, "UTF-16LE", "UTF-8", 1},
        {ENC_UTF16_LE, ENC_UTF16_BE, "UTF-16LE", "UTF-16BE", 2}, // the general functor
    };
    // A fixed seed makes the engine give the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937 random(20261217);
    for (const Pair& pair : pairs)
    {
        for (int round = 0; round < 24; ++round)
        {
            // Rounds 0, 3, 6 and so on use well-formed text, the other two thirds may be garbled.
            Bytes value = RandomUtf8Text(random, 0 != round % 3);
            if (ENC_UTF16_LE == pair.m_source)
            {
                // ICU has already replaced the garbled UTF-8 by the time the value is UTF-16.
                // Malformed UTF-16 therefore has to be made separately, below.
                value = IcuConvert("UTF-8", "UTF-16LE", value);
                if ((0 == round % 4) && (value.size() >= 2))
                {
                    // The last byte is the high byte of the last unit, so the text now ends in a
                    // unit between D800 and D8FF with no partner behind it.
                    value[value.size() - 1] = '\xD8'; // an unpaired high surrogate
                }
            }
            // ICU's conversion of the complete value is the reference. What a smaller buffer
            // should hold is derived from it by cutting.
            const Bytes whole = IcuConvert(pair.m_icuSource, pair.m_icuTarget, value);
            SCOPED_TRACE(std::string(pair.m_icuSource) + " -> " + pair.m_icuTarget + ": " + HexOfBytes(value));
            // The range takes in the capacities below one unit, a cut at each byte, and the exact
            // fit, which is the text plus one terminator of at most four bytes.
            for (int capacity = 0; capacity <= static_cast<int>(whole.size()) + 4; ++capacity)
            {
                SCOPED_TRACE(capacity);
                size_t fits = 0;
                if (capacity >= pair.m_width)
                {
                    // Room beside the terminator, limited to the text itself. Six bytes of UTF-16
                    // at capacity 7 give 5 here, and the loop below steps back to 4, or to 2 if a
                    // surrogate pair would be split.
                    fits = std::min(whole.size(), static_cast<size_t>(capacity - pair.m_width));
                    while (!IsCharacterBoundary(whole, fits, pair.m_target))
                    {
                        --fits;
                    }
                }
                const CharDelivery delivery = Deliver(pair.m_source, pair.m_target, value, capacity);
                EXPECT_EQ(static_cast<vireo_signed_native>(whole.size()), delivery.m_length);
                // Below one unit the text counts as cut even when it is empty, because its
                // terminator does not fit.
                const bool cut = (capacity < pair.m_width) || (fits < whole.size());
                EXPECT_EQ(cut ? "StrRightTrunc" : "", delivery.m_key);
                if (capacity >= pair.m_width)
                {
                    // Compares the text and its terminator but not the rest of the capacity, which
                    // may hold leftovers.
                    EXPECT_EQ(HexOfBytes(whole.substr(0, fits) + Bytes(pair.m_width, '\0')),
                              HexOfBytes(delivery.m_buffer.substr(0, fits + pair.m_width)));
                }
                // The fast converters may use the whole capacity as scratch,
                // but never a byte beyond it, and nothing below one unit.
                const size_t untouched = (capacity >= pair.m_width) ? capacity : 0;
                // At capacity 1 with two-byte units, all five bytes must still be sentinels. At
                // capacity 8 just the four guards are checked.
                EXPECT_EQ(HexOfBytes(SentinelBytes(capacity + 4 - untouched)),
                          HexOfBytes(delivery.m_buffer.substr(untouched)));
            }
            // Without a buffer the full length is still counted, but nothing is cut, so no key is
            // expected.
            const CharDelivery lengthOnly = Deliver(pair.m_source, pair.m_target, value, -1);
            EXPECT_EQ(static_cast<vireo_signed_native>(whole.size()), lengthOnly.m_length);
            EXPECT_EQ("", lengthOnly.m_key);
        }
    }
}

namespace
{
    // The identity kinds are told apart by the width of the unit they copy.
    enum CharConverterKind
    {
        IDENTITY_1,
        IDENTITY_2,
        IDENTITY_4,
        OPTIMIZED,
        GENERAL
    };

    // Finds the kind from the converter's dynamic type. The optimized converters are a family of
    // templates over encoding pairs and are not tested for one by one.
    CharConverterKind CharConverterKindOf(ISqlToCConverter* in_converter)
    {
        if (nullptr != dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<1>>*>(in_converter))
        {
            return IDENTITY_1;
        }
        if (nullptr != dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<2>>*>(in_converter))
        {
            return IDENTITY_2;
        }
        if (nullptr != dynamic_cast<QixSqlToCConverter<CharToCharIdentEncCvtFunctor<4>>*>(in_converter))
        {
            return IDENTITY_4;
        }
        if (nullptr != dynamic_cast<QixSqlToCConverter<CharToFromWCharCvtFunctor>*>(in_converter))
        {
            return GENERAL;
        }
        // The answer for whatever matched none of the casts above, including a null pointer. A new
        // kind of converter would be reported as OPTIMIZED until it gets its own test here.
        return OPTIMIZED;
    }

    // Counts whether anybody asks.
    class SelectionAskedFlags : public IConversionFlagsSource
    {
    public:
        // The assignment is also the return value, so one expression records the question and
        // answers true. The other overrides do the same.
        bool ShouldNumericToStringKeepLeadingZero() override { return m_asked = true; }
        bool ShouldNumericToStringTruncateZero() override { return m_asked = true; }
        bool IsPaddingIntervalLeadingField() override { return m_asked = true; }
        bool IsKeepTimestampZeroFraction() override { return m_asked = true; }
        bool IsKeepTimeZeroFraction() override { return m_asked = true; }
        bool m_asked = false;
    };

    // Marks the optimized pair it was asked for.
    struct OptimizedPairRecorder
    {
        template <EncodingType S, EncodingType T>
        int operator()(int in_offset) const
        {
            // Packs the pair and the forwarded argument into one number. With offset 7, encodings
            // numbered 2 and 5 give 7 + 2000 + 5 = 2012, so a call made with the wrong pair, or a
            // lost argument, shows up in the result.
            return in_offset + S * 1000 + T;
        }
    };
}

TEST_F(SqlCharToCFunctorTest, SelectionByTheTwoEncodings)
{
    struct Case
    {
        EncodingType m_source;
        // A plain int, because some rows use encoding numbers without a named constant. It is cast
        // when the buffer is described.
        int m_target;
        CharConverterKind m_kind;
    };
    // Encodings need not be equal to count as identity: cp1252 and ibm-5348 are copied as they are
    // in both directions, and so is US-ASCII into several one-byte targets. The general functor
    // takes the pairs that are neither identical nor optimized, such as UTF-16LE into UTF-16BE.
    const Case cases[] = {
        {ENC_CP1252, ENC_IBM_5348, IDENTITY_1},   {ENC_IBM_5348, ENC_CP1252, IDENTITY_1},
        {ENC_US_ASCII, ENC_UTF8, IDENTITY_1},     {ENC_US_ASCII, ENC_LATIN1, IDENTITY_1},
        {ENC_US_ASCII, 140, IDENTITY_1},          {ENC_US_ASCII, 84, GENERAL},
        {ENC_US_ASCII, ENC_UTF16_LE, GENERAL},    {ENC_US_ASCII, 141, GENERAL},
        {ENC_US_ASCII, 200, GENERAL},             {ENC_UTF16_LE, ENC_UTF16_LE, IDENTITY_2},
        {ENC_UTF16_BE, ENC_UTF16_BE, IDENTITY_2}, {ENC_UTF32_BE, ENC_UTF32_BE, IDENTITY_4},
        {ENC_UTF16_LE, ENC_UTF16_BE, GENERAL},    {ENC_UTF8, ENC_UTF16_LE, OPTIMIZED},
        {ENC_UTF16_LE, ENC_UTF8, OPTIMIZED},      {ENC_CP1252, ENC_UTF32_LE, GENERAL},
        {ENC_LATIN1, ENC_UTF32_LE, OPTIMIZED},    {ENC_UTF32_LE, ENC_UTF8, GENERAL},
        {ENC_CP1252, ENC_IBM_5348, IDENTITY_1},   {ENC_LATIN1, ENC_LATIN1, IDENTITY_1},
    };
    SelectionAskedFlags flags;
    // Has to happen before the converters are created, or the check of m_asked after the loop
    // would prove nothing.
    m_converters.AssociateConversionFlagsSource(flags);
    for (const Case& c : cases)
    {
        for (vireo_int16 cType : {SQL_C_CHAR, SQL_C_WCHAR})
        {
            // Together with the C types this gives four combinations per row with one expected
            // kind, so the selection may not depend on the character types.
            for (vireo_int16 sqlType : {SQL_CHAR, SQL_WLONGVARCHAR})
            {
                SCOPED_TRACE(std::to_string(c.m_source) + " -> " + std::to_string(c.m_target));
                std::unique_ptr<SqlTypeMetadata> metadata(Create(sqlType));
                metadata->SetEncoding(c.m_source);
                AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
                SqlCData buffer(m_cFactory, cType);
                buffer.GetMetadata()->SetEncoding(static_cast<EncodingType>(c.m_target));
                AutoPtr<ISqlToCConverter> converter =
                    m_converters.CreateNewSqlToCConverter(*value, buffer, &m_listener);
                EXPECT_EQ(c.m_kind, CharConverterKindOf(converter.Get()));
            }
        }
    }
    // Choosing a character converter must not consult the conversion flags. Nothing is converted
    // here, so this speaks for the selection alone.
    EXPECT_FALSE(flags.m_asked);

    // Exactly the 30 pairs reach the creator, each as itself.
    const int sources[] = {ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE, ENC_LATIN1, ENC_CP1252, ENC_IBM_5348};
    // Parallel to sources: entry i lists the target numbers that have an optimized converter from
    // sources[i]. The counts 7, 4, 4, 7, 4 and 4 add up to 30.
    const std::vector<std::vector<int>> targets = {{1, 2, 3, 4, 5, 6, 96}, {0, 5, 6, 96},
                                                   {0, 5, 6, 96}, {0, 1, 2, 3, 4, 6, 96},
                                                   {0, 1, 2, 5}, {0, 1, 2, 5}};
    int optimized = 0;
    // Walks through all combinations of encoding numbers, so a pair that is optimized but not
    // listed is found as well as a missing one.
    for (int s = 0; s <= ENC_MAX; ++s)
    {
        for (int t = 0; t <= ENC_MAX; ++t)
        {
            // -1 is the answer for a pair without an optimized converter, and 7 is handed on to
            // the recorder.
            const int answer = AttemptToInvokeFunctorForOptimizedConverterPair(
                static_cast<EncodingType>(s), static_cast<EncodingType>(t), -1, OptimizedPairRecorder(), 7);
            bool listed = false;
            for (size_t i = 0; i < 6; ++i)
            {
                for (int target : targets[i])
                {
                    listed = listed || ((sources[i] == s) && (target == t));
                }
            }
            EXPECT_EQ(listed ? 7 + s * 1000 + t : -1, answer) << s << " -> " << t;
            optimized += listed ? 1 : 0;
        }
    }
    // The counter follows the table, not the answers. It would fall short if an entry were doubled
    // or lay above ENC_MAX and so was not visited.
    EXPECT_EQ(30, optimized);
}

TEST_F(SqlCharToCFunctorTest, TheOptimizedConstructorChecksItsPair)
{
    std::unique_ptr<SqlTypeMetadata> metadata(Create(SQL_VARCHAR));
    metadata->SetEncoding(ENC_UTF8);
    SqlCData buffer(m_cFactory, SQL_C_WCHAR);
    buffer.GetMetadata()->SetEncoding(ENC_UTF16_LE);
    // The matching pair must construct without an assertion, or the failures expected below would
    // say nothing about the mismatch.
    OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_UTF16_LE> fits(*metadata, *buffer.GetMetadata());
    (void)fits;
    // The target agrees with the metadata here, so the source check is the one that can fail.
    const std::string sourceText = TypedDataTestHelpers::AssertionText([&] {
        OptimizedSqlToCEncodingConverter<ENC_LATIN1, ENC_UTF16_LE>(*metadata, *buffer.GetMetadata());
    });
    EXPECT_NE(std::string::npos, sourceText.find("OptimizedSqlToCEncodingConverter"));
    EXPECT_NE(std::string::npos, sourceText.find("in_sqlMetadata.GetEncoding() == SourceEnc"));
    // Now the source agrees and the target does not. The text of the failed condition shows which
    // of the two checks fired.
    const std::string targetText = TypedDataTestHelpers::AssertionText([&] {
        OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_UTF32_LE>(*metadata, *buffer.GetMetadata());
    });
    EXPECT_NE(std::string::npos, targetText.find("in_cMetadata.GetEncoding() == TargetEnc"));
}

// Checks how many source bytes are asked for to fill a target of a given size in bytes. Too little
// room gives 0, and a result that does not fit in 31 bits gives -1.
TEST(SqlCharToCRetrievalLengthTest, SourceBytesThatFillATarget)
{
    typedef OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_UTF16_LE> Utf8ToUtf16;
    typedef OptimizedSqlToCEncodingConverter<ENC_LATIN1, ENC_UTF8> Latin1ToUtf8;
    typedef OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_LATIN1> Utf8ToLatin1;
    typedef OptimizedSqlToCEncodingConverter<ENC_LATIN1, ENC_UTF32_LE> Latin1ToUtf32;
    // 10 bytes are 5 UTF-16 units, and at up to four UTF-8 bytes for each that makes 20. Two bytes
    // hold the terminator alone, hence 0.
    EXPECT_EQ(20, Utf8ToUtf16::GetRetrievalLength(10));
    EXPECT_EQ(0, Utf8ToUtf16::GetRetrievalLength(2));
    EXPECT_EQ(100, Latin1ToUtf8::GetRetrievalLength(100));
    EXPECT_EQ(0, Latin1ToUtf8::GetRetrievalLength(1));
    // Eleven bytes hold two whole UTF-32 units, each filled by one latin1 byte.
    EXPECT_EQ(2, Latin1ToUtf32::GetRetrievalLength(11));
    // The largest argument whose fourfold still fits: 536870911 * 4 is 2147483644. One more would
    // reach 2147483648, so the next line expects -1.
    EXPECT_EQ(0x7FFFFFFF / 4 * 4, Utf8ToLatin1::GetRetrievalLength(0x7FFFFFFF / 4));
    EXPECT_EQ(-1, Utf8ToLatin1::GetRetrievalLength(0x7FFFFFFF / 4 + 1));
    EXPECT_EQ(-1, Utf8ToLatin1::GetRetrievalLength(0x7FFFFFFF));
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<2>::GetRetrievalLength(1));
    // Identity needs one source byte per target byte, less the terminator: 10 - 2 = 8.
    EXPECT_EQ(8, CharToCharIdentEncCvtFunctor<2>::GetRetrievalLength(10));
    EXPECT_EQ(0, CharToCharIdentEncCvtFunctor<4>::GetRetrievalLength(3));

    // The general functor takes its encodings from fields, not from template arguments, so the
    // same object is given a second pair further down.
    CharToFromWCharCvtFunctor general;
    general.m_sourceEncoding = ENC_UTF16_LE;
    general.m_targetEncoding = ENC_UTF8; // four units a character
    // Three bytes cannot hold one UTF-8 character of the longest form, so nothing is requested.
    EXPECT_EQ(0, general.GetRetrievalLength(3));
    EXPECT_EQ(12, general.GetRetrievalLength(10)); // (10 - 4) / 2 * 4
    // A negative capacity gives -1, not the 0 of a buffer that is merely too small.
    EXPECT_EQ(-1, general.GetRetrievalLength(-1));
    general.m_sourceEncoding = ENC_CP1252;
    general.m_targetEncoding = ENC_UTF32_LE; // one unit of four bytes
    EXPECT_EQ(36, general.GetRetrievalLength(10)); // (10 - 1) * 1 * 4
    // (2147483647 - 1) * 4 is far beyond 31 bits.
    EXPECT_EQ(-1, general.GetRetrievalLength(0x7FFFFFFF));
}

TEST(SqlCharToCWholeLengthTest, ALengthBeyond31BitsIsNoTotal)
{
    // In a 32-bit process, half a gigabyte in one piece may not be available, so the test is
    // skipped there.
    if (sizeof(void*) < 8)
    {
        GTEST_SKIP() << "needs half a gigabyte of address space";
    }
    // Each latin1 byte becomes four bytes of UTF-32, and 536870912 * 4 is 2147483648, one more
    // than a signed 32-bit number can hold.
    const size_t size = 536870912;
    // An anonymous mapping reads as zeros, which are valid latin1 characters, so the source needs
    // no filling. Read access is enough, as the functor just reads it.
    void* pages = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(MAP_FAILED, pages);
    OptimizedSqlToCEncodingConverter<ENC_LATIN1, ENC_UTF32_LE> functor;
    SingleRowConversionListener listener;
    // Starts at an ordinary value that the functor has to replace. The expected result is negative
    // and cannot be mistaken for it.
    SQLLEN length = 64;
    // The null target asks for the length alone, so no two-gigabyte buffer is needed.
    functor(pages, static_cast<SQLLEN>(size), nullptr, length, listener);
    // Released before the check, since the functor no longer needs the pages and the result is
    // already in length.
    munmap(pages, size);
    // The bit pattern is read as a signed 32-bit number and then widened, which gives -2147483643.
    // The cast to 32 bits has to come first: widened directly, the same pattern would be a
    // positive number in a 64-bit SQLLEN.
    EXPECT_EQ(static_cast<SQLLEN>(static_cast<vireo_int32>(0x80000005u)), length);
}
