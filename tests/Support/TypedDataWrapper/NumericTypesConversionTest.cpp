// The text of an exact numeric in narrow and wide buffers: the forms, the
// cut and the refusal, checked against guard bytes, and a seeded round trip
// through the typed-data core's own parser.

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/NumericTypesConversion.h"
#include "Support/Platform.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/TypedDataWrapper/PostCountingListener.h"

using namespace Vireo::Support;

namespace NumericTypesConversionTests
{
    // Not a character of any number text and not a terminator, so a byte that still holds it
    // counts as untouched.
    const unsigned char GUARD = 0xAA;
    // In characters, and longer than any text formed here, so a write past a stated capacity lands
    // on guard bytes inside the buffer.
    const size_t BUFFER_SIZE = 160;

    using PostCountingListener = TypedDataTestFakes::PostCountingListener;

    // NOTHING and CUT both return true, and CUT posts a truncation warning. REFUSED returns false,
    // posts an error, writes nothing and leaves the length at the capacity passed in.
    enum Outcome
    {
        NOTHING,
        CUT,
        REFUSED
    };

    // The result is compared by address in ExpectPosted and the wide tests, which relies on the
    // factories returning the same object for the same arguments.
    const ConversionResult* Expected(Outcome in_outcome)
    {
        switch (in_outcome)
        {
            case CUT:
                return ConversionResult::MAKE_STRING_TRUNCATION();
            case REFUSED:
                return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID);
            default:
                return nullptr;
        }
    }

    // One case of the rules, used by the narrow test and, scaled to wider units, by the wide one.
    struct TextRow
    {
        const char* m_name;
        vireo_uint64 m_magnitude;
        // Digits after the point: magnitude 12345 with scale 2 is 123.45. A negative scale appends
        // zeros, so 12 with -3 is 12000.
        vireo_int32 m_scale;
        bool m_negative;
        // Chooses between "0.5" and ".5" for a value below 1.
        bool m_keepLeadingZero;
        // Writes zero as a bare "0"; when it is off, zero keeps the digits of its scale, as in
        // ".00".
        bool m_truncateZero;
        // In characters, with the terminator included: "123.45" needs 7.
        SQLLEN m_capacity;
        // Asks for the length alone, without a buffer to write to.
        bool m_nullTarget;
        const char* m_text; // what the buffer receives; unused when refused or null
        SQLLEN m_length;    // the whole text's, also when it was cut
        Outcome m_outcome;
    };

    // The sign is passed apart from the magnitude, so a row can also build a negative zero.
    ZUZExactNumericType Value(const TextRow& in_row)
    {
        return ZUZExactNumericType(in_row.m_magnitude, in_row.m_scale,
                                   static_cast<vireo_int16>(in_row.m_negative ? -1 : 1));
    }

    // The cases of the text rules, the cut and the length-only call. A cut
    // keeps what fits of the text, the point included, and reports the
    // whole text's length, as cut character data does.
    const TextRow TEXT_ROWS[] = {
        {"123.45 fits", 12345, 2, false, false, true, 7, false, "123.45", 6, NOTHING},
        {"123.45 loses a digit", 12345, 2, false, false, true, 6, false, "123.4", 6, CUT},
        {"123.45 cut after the point keeps it", 12345, 2, false, false, true, 5, false, "123.", 6, CUT},
        {"123.45 at the integer digits", 12345, 2, false, false, true, 4, false, "123", 6, CUT},
        {"123.45 refused", 12345, 2, false, false, true, 3, false, nullptr, 3, REFUSED},
        {"-123.45 cut", 12345, 2, true, false, true, 7, false, "-123.4", 7, CUT},
        {"-123.45 cut after the point", 12345, 2, true, false, true, 6, false, "-123.", 7, CUT},
        {"-123.45 at the integer digits", 12345, 2, true, false, true, 5, false, "-123", 7, CUT},
        {"1.56 holds its integer digit and the point", 156, 2, false, false, true, 3, false, "1.", 4, CUT},
        {"1.56 refused", 156, 2, false, false, true, 1, false, nullptr, 1, REFUSED},
        {"-123.45 refused", 12345, 2, true, false, true, 4, false, nullptr, 4, REFUSED},
        {"negative capacity refused", 12345, 2, false, false, true, -20, false, nullptr, -20,
         REFUSED},
        {"trailing scale zero kept", 150, 2, false, false, true, 10, false, "1.50", 4, NOTHING},
        {"100.00", 10000, 2, false, false, true, 10, false, "100.00", 6, NOTHING},
        {"negative scale expanded", 12, -3, false, false, true, 6, false, "12000", 5, NOTHING},
        {"negative scale needs every digit", 12, -3, false, false, true, 5, false, nullptr, 5,
         REFUSED},
        {"negative value, negative scale", 12, -3, true, false, true, 7, false, "-12000", 6,
         NOTHING},
        {"scale 0", 987654321, 0, true, false, true, 11, false, "-987654321", 10, NOTHING},
        {".005", 5, 3, false, false, true, 10, false, ".005", 4, NOTHING},
        {"0.005", 5, 3, false, true, true, 10, false, "0.005", 5, NOTHING},
        {"scale 38", 1, 38, false, false, true, 40, false,
         ".00000000000000000000000000000000000001", 39, NOTHING},
        {".5", 5, 1, false, false, true, 10, false, ".5", 2, NOTHING},
        {"0.5", 5, 1, false, true, true, 10, false, "0.5", 3, NOTHING},
        {"0.5 in 3 bytes fits", 5, 1, false, false, true, 3, false, ".5", 2, NOTHING},
        {"-.5 in 3 bytes keeps no digit: 0", 5, 1, true, false, true, 3, false, "0", 3, CUT},
        {"-.55 in 4 bytes keeps a digit", 55, 2, true, false, true, 4, false, "-.5", 4, CUT},
        {"0.5 in 4 bytes", 5, 1, false, false, true, 4, false, ".5", 2, NOTHING},
        {"0.5 in 2 bytes is 0", 5, 1, false, true, true, 2, false, "0", 3, CUT},
        {"0.5 in 1 byte refused", 5, 1, false, true, true, 1, false, nullptr, 1, REFUSED},
        {"-0.5 fits", 5, 1, true, true, true, 5, false, "-0.5", 4, NOTHING},
        {"-0.5 in 4 bytes is cut", 5, 1, true, true, true, 4, false, "-0.", 4, CUT},
        {"-0.5 in 2 bytes keeps no digit: 0", 5, 1, true, true, true, 2, false, "0", 4, CUT},
        {"-0.5 in 1 byte refused", 5, 1, true, true, true, 1, false, nullptr, 1, REFUSED},
        {"0.05 cut keeps a digit", 5, 2, false, true, true, 4, false, "0.0", 4, CUT},
        {"-.055 cut keeps a digit", 55, 3, true, false, true, 5, false, "-.05", 5, CUT},
        {"zero truncated", 0, 2, false, false, true, 10, false, "0", 1, NOTHING},
        {"zero with both flags off", 0, 2, false, false, false, 10, false, ".00", 3, NOTHING},
        {"zero with the leading zero", 0, 2, false, true, false, 10, false, "0.00", 4, NOTHING},
        {"zero scale 0", 0, 0, false, false, false, 10, false, "0", 1, NOTHING},
        {"zero negative scale", 0, -2, false, true, false, 10, false, "0", 1, NOTHING},
        {"negative zero has no sign", 0, 2, true, true, false, 10, false, "0.00", 4, NOTHING},
        {"zero cut after the point", 0, 2, false, true, false, 3, false, "0.", 4, CUT},
        {"zero cut to the point and a zero", 0, 2, false, false, false, 3, false, ".0", 3, CUT},
        {"zero cut to 0", 0, 2, false, true, false, 2, false, "0", 4, CUT},
        {"zero in 2 bytes without flags", 0, 2, false, false, false, 2, false, "0", 3, CUT},
        {"zero refused", 0, 2, false, false, false, 1, false, nullptr, 1, REFUSED},
        {"length of 123.45", 12345, 2, false, false, true, 10, true, nullptr, 6, NOTHING},
        {"length of -0.5", 5, 1, true, true, true, 10, true, nullptr, 4, NOTHING},
        {"length of -.5", 5, 1, true, false, true, 10, true, nullptr, 3, NOTHING},
        {"length of -.5 ignores the cut", 5, 1, true, false, true, 3, true, nullptr, 3, NOTHING},
        {"length of zero", 0, 2, false, false, true, 10, true, nullptr, 1, NOTHING},
        {"length of .00", 0, 2, false, false, false, 10, true, nullptr, 3, NOTHING},
        {"length refused", 12345, 2, false, false, true, 3, true, nullptr, 3, REFUSED},
    };

    struct CharResult
    {
        bool m_returned;
        // Goes in as the capacity and comes back as the length of the whole text without the
        // terminator.
        SQLLEN m_length;
        PostCountingListener m_posts;
        std::vector<unsigned char> m_buffer;
    };

    // The converter is told in_capacity, but the buffer behind it always has BUFFER_SIZE bytes, so
    // an overrun can be seen in the guard bytes.
    CharResult RunChar(const ZUZExactNumericType& in_value, SQLLEN in_capacity, bool in_nullTarget,
                       bool in_keepLeadingZero, bool in_truncateZero)
    {
        CharResult result;
        result.m_buffer.assign(BUFFER_SIZE, GUARD);
        result.m_length = in_capacity;
        // The source length has no influence, as NumericAndDecimalIgnoreSourceLength checks. The
        // last argument asks for a terminator.
        result.m_returned = NumericTypesConversion::ConvertExactNumericToChar(
            &in_value, 68, in_nullTarget ? nullptr : reinterpret_cast<char*>(&result.m_buffer[0]),
            result.m_length, result.m_posts, in_keepLeadingZero, in_truncateZero, true);
        return result;
    }

    void ExpectPosted(const PostCountingListener& in_posts, Outcome in_outcome)
    {
        EXPECT_EQ(Expected(in_outcome), in_posts.m_last);
        // A cut or a refusal must be posted exactly once, not once per lost character.
        EXPECT_EQ((NOTHING == in_outcome) ? 0 : 1, in_posts.m_count);
    }

    TEST(NumericTypesConversionTest, CharTextCutAndRefusal)
    {
        for (const TextRow& row : TEXT_ROWS)
        {
            SCOPED_TRACE(row.m_name);
            const ZUZExactNumericType value = Value(row);
            const CharResult result = RunChar(value, row.m_capacity, row.m_nullTarget,
                                              row.m_keepLeadingZero, row.m_truncateZero);
            EXPECT_EQ(REFUSED != row.m_outcome, result.m_returned);
            EXPECT_EQ(row.m_length, result.m_length);
            ExpectPosted(result.m_posts, row.m_outcome);
            // Stays 0 for a refusal and for a null target, so the loop below then demands that the
            // whole buffer is untouched.
            size_t written = 0;
            if (row.m_text && !row.m_nullTarget)
            {
                // Counts the terminator, so the comparison below covers it as well.
                written = std::strlen(row.m_text) + 1;
                // A check on the table itself: the stated text and its terminator have to fit the
                // stated capacity.
                ASSERT_LE(static_cast<SQLLEN>(written), row.m_capacity);
                EXPECT_EQ(std::string(row.m_text, written),
                          std::string(reinterpret_cast<const char*>(&result.m_buffer[0]), written));
            }
            for (size_t i = written; i < BUFFER_SIZE; ++i)
            {
                ASSERT_EQ(GUARD, result.m_buffer[i]) << "byte " << i;
            }
        }
    }

    TEST(NumericTypesConversionTest, NumericAndDecimalIgnoreSourceLength)
    {
        const ZUZExactNumericType value(static_cast<vireo_uint64>(12345), 2, 1);
        char buffer[8];
        for (SQLLEN sourceLength : {SQLLEN(-5), SQLLEN(0), SQLLEN(68), SQLLEN(1000)})
        {
            // Set again for each source length, because the call replaces the capacity with the
            // text length. 7 is six characters and the terminator.
            SQLLEN length = 7;
            PostCountingListener posts;
            EXPECT_TRUE(NumericTypesConversion::ConvertExactNumericToChar(
                &value, sourceLength, buffer, length, posts, false, true, true));
            EXPECT_STREQ("123.45", buffer);
            EXPECT_EQ(6, length);
        }
    }

    TEST(NumericTypesConversionTest, NullValueIsAnAssertion)
    {
        SQLLEN length = 10;
        PostCountingListener posts;
        char buffer[10];
        try
        {
            NumericTypesConversion::ConvertExactNumericToChar(nullptr, 0, buffer, length, posts,
                                                              false, true, true);
            FAIL() << "no assertion";
        }
        catch (const std::runtime_error& e)
        {
            // The assertion's text names the argument that was null.
            EXPECT_NE(std::string::npos, std::string(e.what()).find("in_value"));
        }
        // The assertion comes instead of a conversion result, so the listener hears nothing.
        EXPECT_EQ(0, posts.m_count);
    }

    // Without a terminator the last byte of the capacity carries text.
    TEST(NumericTypesConversionTest, WithoutTerminatorTheWholeCapacityIsText)
    {
        const ZUZExactNumericType value(static_cast<vireo_uint64>(12345), 2, 1);
        char buffer[8];
        std::memset(buffer, GUARD, sizeof(buffer));
        // Exactly the six characters of the text. With a terminator this capacity would cut it to
        // "123.4".
        SQLLEN length = 6;
        PostCountingListener posts;
        EXPECT_TRUE(NumericTypesConversion::ConvertExactNumericToChar(&value, 0, buffer, length,
                                                                      posts, false, true, false));
        EXPECT_EQ(6, length);
        EXPECT_EQ(0, posts.m_count);
        EXPECT_EQ("123.45", std::string(buffer, 6));
        // The guard is cast because 0xAA stored in a char may be negative and would then not equal
        // 170.
        EXPECT_EQ(static_cast<char>(GUARD), buffer[6]);

        // Two bytes cannot hold the three integer digits, so the call is refused and the length
        // keeps the capacity.
        length = 2;
        EXPECT_FALSE(NumericTypesConversion::ConvertExactNumericToChar(&value, 0, buffer, length,
                                                                       posts, false, true, false));
        EXPECT_EQ(2, length);
    }

    // Wide text ---------------------------------------------------------------

    class NumericTypesConversionWideTest : public testing::Test
    {
    protected:
        // Each wide test brings the platform up and takes it down again, so every initialization
        // is paired with its release.
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }
    };

    // Each character in its own unit: first byte for little-endian, last for
    // big-endian; then a zero unit.
    std::vector<unsigned char> Widened(const std::string& in_text, size_t in_unit, bool in_bigEndian)
    {
        // One unit more than the text, all zero, which supplies both the padding bytes and the
        // terminator.
        std::vector<unsigned char> bytes((in_text.size() + 1) * in_unit, 0);
        for (size_t i = 0; i < in_text.size(); ++i)
        {
            // "1" becomes 31 00 in UTF-16 little-endian and 00 00 00 31 in UTF-32 big-endian. One
            // byte per character is enough because number texts are plain ASCII.
            bytes[i * in_unit + (in_bigEndian ? in_unit - 1 : 0)] =
                static_cast<unsigned char>(in_text[i]);
        }
        return bytes;
    }

    struct WideResult
    {
        bool m_returned;
        // In bytes both on the way in and on the way out, unlike the narrow result.
        SQLLEN m_length;
        PostCountingListener m_posts;
        std::vector<unsigned char> m_buffer;
    };

    WideResult RunWide(const ZUZExactNumericType& in_value, SQLLEN in_capacity, bool in_nullTarget,
                       EncodingType in_encoding, bool in_keepLeadingZero, bool in_truncateZero)
    {
        WideResult result;
        // Room for BUFFER_SIZE characters of the widest unit, four bytes.
        result.m_buffer.assign(4 * BUFFER_SIZE, GUARD);
        result.m_length = in_capacity;
        result.m_returned = NumericTypesConversion::ConvertExactNumericToWChar(
            &in_value, 0, in_nullTarget ? nullptr : &result.m_buffer[0], result.m_length,
            in_encoding, result.m_posts, in_keepLeadingZero, in_truncateZero, true);
        return result;
    }

    // The narrow table through wide buffers: the bytes are the narrow text at
    // capacity / unit characters, widened; lengths are in bytes.
    TEST_F(NumericTypesConversionWideTest, WideTextIsTheNarrowTextWidened)
    {
        // Two encodings cover both unit sizes and both byte orders.
        const struct
        {
            EncodingType m_encoding;
            // Bytes per character. With the spare bytes, a row of capacity 7 runs with 7 * 2 + 1 =
            // 15 bytes in UTF-16 and 7 * 4 + 3 = 31 in UTF-32.
            size_t m_unit;
            bool m_bigEndian;
        } encodings[] = {{ENC_UTF16_LE, 2, false}, {ENC_UTF32_BE, 4, true}};
        for (const auto& encoding : encodings)
        {
            for (const TextRow& row : TEXT_ROWS)
            {
                // A spare byte short of another unit must change nothing.
                const SQLLEN capacity = row.m_capacity * static_cast<SQLLEN>(encoding.m_unit) +
                                        static_cast<SQLLEN>(encoding.m_unit) - 1;
                SCOPED_TRACE(std::string(row.m_name) + " unit " + std::to_string(encoding.m_unit));
                const ZUZExactNumericType value = Value(row);
                // A null wide target still forms the text at its capacity.
                const CharResult narrow = RunChar(value, row.m_capacity, false,
                                                  row.m_keepLeadingZero, row.m_truncateZero);
                const WideResult wide = RunWide(value, capacity, row.m_nullTarget,
                                                encoding.m_encoding, row.m_keepLeadingZero,
                                                row.m_truncateZero);
                // The narrow run is the standard here and not the row, since the two can differ
                // for a null target. For -.5 at capacity 3 the narrow length-only call posts
                // nothing, while the wide call still forms the text and so posts the cut.
                EXPECT_EQ(narrow.m_returned, wide.m_returned);
                EXPECT_EQ(narrow.m_posts.m_last, wide.m_posts.m_last);
                EXPECT_EQ(narrow.m_posts.m_count, wide.m_posts.m_count);
                size_t written = 0;
                if (!narrow.m_returned)
                {
                    // A refusal hands the capacity back exactly as given, spare bytes included.
                    EXPECT_EQ(capacity, wide.m_length);
                }
                else
                {
                    EXPECT_EQ(narrow.m_length * static_cast<SQLLEN>(encoding.m_unit),
                              wide.m_length);
                    if (!row.m_nullTarget)
                    {
                        // What the narrow buffer holds, up to its terminator.
                        const std::string text(reinterpret_cast<const char*>(&narrow.m_buffer[0]));
                        const std::vector<unsigned char> expected =
                            Widened(text, encoding.m_unit, encoding.m_bigEndian);
                        // In bytes, with the terminating unit included; it stays 0 for a refusal
                        // or a null target, so that the guard check starts at the first byte.
                        written = expected.size();
                        EXPECT_EQ(expected, std::vector<unsigned char>(wide.m_buffer.begin(),
                                                                       wide.m_buffer.begin() +
                                                                           written));
                    }
                }
                for (size_t i = written; i < wide.m_buffer.size(); ++i)
                {
                    ASSERT_EQ(GUARD, wide.m_buffer[i]) << "byte " << i;
                }
            }
        }
    }

    TEST_F(NumericTypesConversionWideTest, WideCasesByByte)
    {
        const ZUZExactNumericType value(static_cast<vireo_uint64>(12345), 2, 1);
        WideResult result = RunWide(value, 20, false, ENC_UTF16_LE, false, true);
        // Six characters and a zero unit make 14 bytes; the reported length of 12 leaves the
        // terminator out.
        const unsigned char utf16[] = {0x31, 0, 0x32, 0, 0x33, 0, 0x2E, 0, 0x34, 0, 0x35, 0, 0, 0};
        EXPECT_EQ(std::vector<unsigned char>(utf16, utf16 + sizeof(utf16)),
                  std::vector<unsigned char>(result.m_buffer.begin(),
                                             result.m_buffer.begin() + sizeof(utf16)));
        EXPECT_EQ(12, result.m_length);
        EXPECT_EQ(0, result.m_posts.m_count);

        // Both sizes hold six whole units, five characters and the terminator, so the odd byte of
        // 13 is left unused.
        for (SQLLEN capacity : {SQLLEN(13), SQLLEN(12)})
        {
            result = RunWide(value, capacity, false, ENC_UTF16_LE, false, true);
            EXPECT_EQ(12, result.m_length);
            EXPECT_EQ(Expected(CUT), result.m_posts.m_last);
            // The literal is in pieces because "\0" followed directly by a digit would be read as
            // one longer octal escape.
            EXPECT_EQ(0, std::memcmp("1\0" "2\0" "3\0" ".\0" "4\0" "\0\0", &result.m_buffer[0], 12));
        }

        // Five units hold "123." and the terminator. The length is still the 12 bytes of the whole
        // text.
        result = RunWide(value, 10, false, ENC_UTF16_BE, false, true);
        const unsigned char utf16be[] = {0, 0x31, 0, 0x32, 0, 0x33, 0, 0x2E, 0, 0};
        EXPECT_EQ(std::vector<unsigned char>(utf16be, utf16be + sizeof(utf16be)),
                  std::vector<unsigned char>(result.m_buffer.begin(),
                                             result.m_buffer.begin() + sizeof(utf16be)));
        EXPECT_EQ(12, result.m_length);
        // The first byte past the capacity.
        EXPECT_EQ(GUARD, result.m_buffer[10]);

        const ZUZExactNumericType half(static_cast<vireo_uint64>(5), 1, 1);
        // "0.5" with its leading zero is three units of four bytes, hence 12.
        result = RunWide(half, 40, false, ENC_UTF32_LE, true, true);
        EXPECT_EQ(12, result.m_length);

        // Without a target the call reports the length of the text, and as 20 bytes would hold all
        // of it, no cut is posted.
        result = RunWide(value, 20, true, ENC_UTF16_LE, false, true);
        EXPECT_EQ(12, result.m_length);
        EXPECT_EQ(0, result.m_posts.m_count);

        // Zero and negative capacities leave no room for even one digit. Each is refused with its
        // own value handed back, the far negative one included.
        for (SQLLEN capacity : {SQLLEN(0), SQLLEN(-1), SQLLEN(-40), SQLLEN(INT32_MIN)})
        {
            SCOPED_TRACE(capacity);
            result = RunWide(value, capacity, false, ENC_UTF16_LE, false, true);
            EXPECT_FALSE(result.m_returned);
            EXPECT_EQ(capacity, result.m_length);
            EXPECT_EQ(Expected(REFUSED), result.m_posts.m_last);
            EXPECT_EQ(GUARD, result.m_buffer[0]);
        }
    }

    // A buffer far larger than any text needs no scratch of its size.
    TEST_F(NumericTypesConversionWideTest, HugeCapacityFormsTheWholeText)
    {
        const ZUZExactNumericType value(static_cast<vireo_uint64>(12345), 2, 1);
        // The capacity is only a claim: the real buffer has 4 * BUFFER_SIZE bytes, and the text
        // uses the first 14 of them.
        WideResult result =
            RunWide(value, std::numeric_limits<SQLLEN>::max(), false, ENC_UTF16_LE, false, true);
        EXPECT_TRUE(result.m_returned);
        EXPECT_EQ(12, result.m_length);
        EXPECT_EQ(0, result.m_posts.m_count);
        // The first byte after the 12 bytes of text and the two of the terminator.
        EXPECT_EQ(GUARD, result.m_buffer[14]);
    }

    // The round trip ------------------------------------------------------------

    // A magnitude below 2^126, so at most 38 digits, of one to four words.
    ZUZExactNumericType RandomDecimal(std::mt19937& io_random, vireo_int32 in_scale)
    {
        // Zeroed because only the first count words are drawn, while the lines below touch all
        // four.
        vireo_uint32 words[4] = {};
        const vireo_uint16 count = static_cast<vireo_uint16>(1 + io_random() % 4);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            words[i] = static_cast<vireo_uint32>(io_random());
        }
        // Clears the top two bits of the fourth word. 2^126 is about 8.5 * 10^37 and so stays
        // below 10^38.
        words[3] &= 0x3FFFFFFFU;
        // Small magnitudes exercise the values below 1 and the lone digits.
        if (0 == io_random() % 4)
        {
            // Leaves a magnitude from 0 to 999. The count stays as drawn, so the constructor also
            // gets counted words that are zero.
            words[0] %= 1000;
            words[1] = words[2] = words[3] = 0;
        }
        return ZUZExactNumericType(words, count, in_scale,
                                   static_cast<vireo_int16>((io_random() % 2) ? -1 : 1));
    }

    TEST(NumericTypesConversionTest, TextParsesBackAndEveryCutIsAPrefix)
    {
        // A fixed seed, so a failing round comes back on the next run. The trace name carries the
        // value and its scale.
        std::mt19937 random(20261217);
        for (int round = 0; round < 600; ++round)
        {
            // From -5 to 38, so some values gain zeros at the end and others have all their digits
            // after the point.
            const vireo_int32 scale = static_cast<vireo_int32>(random() % 44) - 5;
            const ZUZExactNumericType value = RandomDecimal(random, scale);
            const bool keepLeadingZero = 0 != random() % 2;
            const std::string name = value.ToString(true) + " scale " + std::to_string(scale) +
                                     (keepLeadingZero ? " keep" : "");
            SCOPED_TRACE(name);

            // Zero is not shortened here, so it keeps the digits of its scale and can be cut like
            // any other text.
            const CharResult full = RunChar(value, BUFFER_SIZE, false, keepLeadingZero, false);
            ASSERT_TRUE(full.m_returned);
            ASSERT_EQ(0, full.m_posts.m_count);
            // Built from the reported length and not up to the first NUL, so the next line can
            // check that the terminator stands exactly there.
            const std::string text(reinterpret_cast<const char*>(&full.m_buffer[0]),
                                   static_cast<size_t>(full.m_length));
            ASSERT_EQ('\0', full.m_buffer[text.size()]);
            const ZUZExactNumericType parsed(text, true);
            // Compares the values as numbers. The sign is compared only for nonzero values,
            // because zero is written without one.
            EXPECT_EQ(0, value.Compare(parsed)) << text;
            if (!value.IsZero())
            {
                EXPECT_EQ(value.GetSign(), parsed.GetSign()) << text;
            }
            // Rules out exponents, plus signs and blanks.
            EXPECT_EQ(std::string::npos, text.find_first_not_of("-.0123456789")) << text;

            // Every capacity from the refusal up to the whole text.
            bool refusedBefore = true;
            // Ends at the first capacity that holds the whole text and its terminator.
            for (SQLLEN capacity = 1; capacity <= full.m_length + 1; ++capacity)
            {
                const CharResult cut = RunChar(value, capacity, false, keepLeadingZero, false);
                if (!cut.m_returned)
                {
                    // Refusals may occur only at the small end: once one capacity has succeeded,
                    // every larger one must succeed too.
                    ASSERT_TRUE(refusedBefore) << "refused at " << capacity << " after a success";
                    ASSERT_EQ(capacity, cut.m_length);
                    continue;
                }
                refusedBefore = false;
                // The length is the whole text's, whatever the buffer holds.
                ASSERT_EQ(full.m_length, cut.m_length) << "capacity " << capacity;
                const std::string piece(reinterpret_cast<const char*>(&cut.m_buffer[0]));
                // Strictly less, as the terminator takes one of the characters.
                ASSERT_LT(static_cast<SQLLEN>(piece.size()), capacity);
                // Nothing may be written after the terminator, even when the capacity leaves room,
                // as for "-.5" in 3 bytes, which gives "0".
                ASSERT_EQ(GUARD, cut.m_buffer[piece.size() + 1]);
                // The lone "0" counts as cut as well, because it replaces a text of at least two
                // characters.
                const bool wasCut = piece.size() < text.size();
                ASSERT_EQ(wasCut ? 1 : 0, cut.m_posts.m_count) << "capacity " << capacity;
                if (!wasCut)
                {
                    ASSERT_EQ(text, piece);
                    continue;
                }
                ASSERT_EQ(Expected(CUT), cut.m_posts.m_last);
                // What a plain cut would leave once one character is kept for the terminator.
                const std::string prefix = text.substr(0, static_cast<size_t>(capacity - 1));
                // "-.5" at capacity 3 would leave "-.", which is not a number, so "0" is expected
                // in its place.
                if (std::string::npos == prefix.find_first_of("0123456789"))
                {
                    // A value below 1 whose first characters are no digit.
                    ASSERT_TRUE(value.IsMagnitudeLessthan1());
                    ASSERT_EQ("0", piece);
                    continue;
                }
                // Every character that fits, and nothing else.
                ASSERT_EQ(prefix, piece);
            }
        }
    }
}
