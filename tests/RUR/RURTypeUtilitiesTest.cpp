/*
 * Checks the functions that write binary and character data into an SqlData, whole or in chunks
 * given by an offset and a maximum size, and the conversions between hex text and bytes. The
 * output functions return whether more data follow the chunk. Target makes an SqlData of the
 * wanted type, encoding and buffer ownership, and Bytes reads its content back for comparison. In
 * the random test, Encode supplies both the source and the expected bytes, and the chunks are
 * joined until they have to equal the whole conversion.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/IResult.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // As a maximum size, this asks for everything from the offset to the end.
    const vireo_int32 ALL = IResult::RETRIEVE_ALL_DATA;

    // UTF-16LE, UTF-8 and UTF-32LE bytes of code points, written here
    // independently of the converters under test.
    void AppendUtf16(std::string& io_bytes, char32_t in_cp)
    {
        // Writes one 16-bit unit with the low byte first, as little-endian order requires.
        auto unit = [&](vireo_uint32 in_unit) {
            io_bytes.push_back(static_cast<char>(in_unit & 0xFF));
            io_bytes.push_back(static_cast<char>(in_unit >> 8));
        };
        if (in_cp < 0x10000)
        {
            unit(in_cp);
            return;
        }
        // Code points from U+10000 up need a surrogate pair. The 20 bits left after the
        // subtraction are split into two halves of ten: U+1F600 gives v = 0xF600, whose upper bits
        // 0x3D make 0xD83D and whose lower bits 0x200 make 0xDE00.
        const vireo_uint32 v = in_cp - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    }

    void AppendUtf8(std::string& io_bytes, char32_t in_cp)
    {
        if (in_cp < 0x80)
        {
            io_bytes.push_back(static_cast<char>(in_cp));
        }
        else if (in_cp < 0x800)
        {
            // The lead byte takes the upper five bits and the second byte the lower six. U+00E9
            // gives 0xC0 | 0x03 = 0xC3 and 0x80 | 0x29 = 0xA9, the two bytes that the chunk tests
            // cut apart.
            io_bytes.push_back(static_cast<char>(0xC0 | (in_cp >> 6)));
            io_bytes.push_back(static_cast<char>(0x80 | (in_cp & 0x3F)));
        }
        else if (in_cp < 0x10000)
        {
            // Surrogates fall into this range and aren't filtered out, so callers keep them away;
            // the random test starts its three-byte code points at 0xE000 for this reason.
            io_bytes.push_back(static_cast<char>(0xE0 | (in_cp >> 12)));
            io_bytes.push_back(static_cast<char>(0x80 | ((in_cp >> 6) & 0x3F)));
            io_bytes.push_back(static_cast<char>(0x80 | (in_cp & 0x3F)));
        }
        else
        {
            io_bytes.push_back(static_cast<char>(0xF0 | (in_cp >> 18)));
            io_bytes.push_back(static_cast<char>(0x80 | ((in_cp >> 12) & 0x3F)));
            io_bytes.push_back(static_cast<char>(0x80 | ((in_cp >> 6) & 0x3F)));
            io_bytes.push_back(static_cast<char>(0x80 | (in_cp & 0x3F)));
        }
    }

    void AppendUtf32(std::string& io_bytes, char32_t in_cp)
    {
        // Emits four bytes with the lowest first, so U+00E9 becomes E9 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
        {
            io_bytes.push_back(static_cast<char>((in_cp >> shift) & 0xFF));
        }
    }

    std::string Encode(const std::u32string& in_text, EncodingType in_encoding)
    {
        std::string bytes;
        for (char32_t cp : in_text)
        {
            switch (in_encoding)
            {
                case ENC_UTF8:
                    AppendUtf8(bytes, cp);
                    break;
                case ENC_UTF16_LE:
                    AppendUtf16(bytes, cp);
                    break;
                // Whatever isn't one of the two encodings above is written as UTF-32LE, so a new
                // encoding needs a case of its own here and in UnitSize.
                default:
                    AppendUtf32(bytes, cp);
                    break;
            }
        }
        return bytes;
    }

    vireo_uint32 UnitSize(EncodingType in_encoding)
    {
        // This is the size of a code unit, not of a character: in UTF-8 a code point can take four
        // units of one byte.
        return (ENC_UTF8 == in_encoding) ? 1 : ((ENC_UTF16_LE == in_encoding) ? 2 : 4);
    }

    std::string Bytes(SqlData& in_data)
    {
        // The length is passed explicitly because the data can contain zero bytes, as UTF-16 text
        // made of ASCII letters does.
        return std::string(static_cast<const char*>(in_data.GetBuffer()), in_data.GetLength());
    }

    class TypeUtilitiesTest : public testing::Test
    {
    protected:
        TypeUtilitiesTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override { Platform::InitializePlatform(false, Platform::DRIVER); }

        void TearDown() override
        {
            // Left to the unique_ptr members, the data and metadata would be freed only in the
            // destructor of the fixture, after the platform has been uninitialized.
            m_data.reset();
            m_metadata.reset();
            Platform::UninitializePlatform();
        }

        // A value holder of the SQL type in the given encoding.
        SqlData& Target(vireo_int16 in_sqlType, EncodingType in_encoding = ENC_UTF8,
                        ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            // The old data go before the metadata they were created from. A reference returned by
            // an earlier call is therefore dangling after the next one, so a test has to finish
            // with one target before it asks for another.
            m_data.reset();
            m_metadata.reset(m_metadataFactory.CreateNewSqlTypeMetadata(in_sqlType, false, in_ownership));
            // The encoding is set before the data are created, so that the factory already sees it
            // in the metadata.
            m_metadata->SetEncoding(in_encoding);
            m_data.reset(m_dataFactory.CreateNewSqlData(*m_metadata).Relinquish());
            return *m_data;
        }

        // Members are constructed in the order of their declaration, so the utilities have to
        // stand before the factory that is given their address.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        std::unique_ptr<SqlData> m_data;
    };
}

TEST_F(TypeUtilitiesTest, ByteCopyChunks)
{
    const char value[] = "0123456789";
    struct Row
    {
        const char* m_name;
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        const char* m_bytes;
        bool m_more;
        bool m_attachedMore;
    };
    // The source has 10 bytes, so six are left from offset 4. With a maximum of exactly 6, the
    // copying functions report that nothing follows, while the attached variant still reports
    // more, and its caller learns of the end only from a further call. An offset past the end
    // gives an empty value, neither NULL nor an error.
    const Row rows[] = {
        { "all", 0, ALL, "0123456789", false, false },
        { "exactly the rest", 4, 6, "456789", false, true },
        { "one short of the rest", 4, 5, "45678", true, true },
        { "more than the rest", 4, 50, "456789", false, false },
        { "at the end", 10, ALL, "", false, false },
        { "past the end", 12, 3, "", false, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SqlData& copied = Target(SQL_VARBINARY);
        EXPECT_EQ(row.m_more, RURTypeUtilities::OutputVarBinaryData(value, 10, &copied, row.m_offset,
                                                                    row.m_maxSize));
        EXPECT_FALSE(copied.IsNull());
        EXPECT_EQ(row.m_bytes, Bytes(copied));

        SqlData& narrow = Target(SQL_VARCHAR);
        EXPECT_EQ(row.m_more, RURTypeUtilities::OutputVarCharStringData(std::string(value), &narrow,
                                                                        row.m_offset, row.m_maxSize));
        EXPECT_EQ(row.m_bytes, Bytes(narrow));

        // This variant gets a target with an attached buffer, which OutputVarBinaryData refuses
        // with an assertion, as the next test shows.
        SqlData& attached = Target(SQL_VARBINARY, ENC_UTF8, ZUZ_BUFFER_ATTACHED);
        EXPECT_EQ(row.m_attachedMore, RURTypeUtilities::OutputAttachedVarBinaryData(
                                          value, 10, attached, row.m_offset, row.m_maxSize));
        EXPECT_EQ(row.m_bytes, Bytes(attached));
    }
}

TEST_F(TypeUtilitiesTest, NullSourcesAndBrokenRequests)
{
    SqlData& data = Target(SQL_VARCHAR);
    // A null source makes the target NULL whatever length is passed, here 3, and there is never
    // more to fetch.
    EXPECT_FALSE(RURTypeUtilities::OutputVarBinaryData(nullptr, 3, &data, 0, ALL));
    EXPECT_TRUE(data.IsNull());
    EXPECT_FALSE(RURTypeUtilities::OutputVarCharStringData(static_cast<const std::string*>(nullptr), &data, 0, ALL));
    EXPECT_TRUE(data.IsNull());
    // A value clears the NULL mark again.
    EXPECT_FALSE(RURTypeUtilities::OutputVarCharStringData("ab", 2, &data, 0, ALL));
    EXPECT_FALSE(data.IsNull());
    // A default-constructed vireo_wstring counts as NULL, whereas one built from "" is a real
    // value of length 0.
    EXPECT_FALSE(RURTypeUtilities::OutputWVarCharStringData(vireo_wstring(), &data, 0, ALL));
    EXPECT_TRUE(data.IsNull());
    EXPECT_FALSE(RURTypeUtilities::OutputWVarCharStringData(vireo_wstring(""), &data, 0, ALL));
    EXPECT_FALSE(data.IsNull());
    EXPECT_EQ(0u, data.GetLength());

    // A negative offset and a size of -2 are mistakes of the caller and trip an assertion instead
    // of being clamped. The same goes for an attached buffer and for a target that isn't of a
    // character type.
    EXPECT_NE("no assertion", AssertionText([&] { RURTypeUtilities::OutputVarBinaryData("a", 1, &data, -1, ALL); }));
    EXPECT_NE("no assertion", AssertionText([&] { RURTypeUtilities::OutputVarBinaryData("a", 1, &data, 0, -2); }));
    // This call destroys the object that data refers to, so data must not be used from here on.
    SqlData& attached = Target(SQL_VARBINARY, ENC_UTF8, ZUZ_BUFFER_ATTACHED);
    EXPECT_NE("no assertion", AssertionText([&] { RURTypeUtilities::OutputVarBinaryData("a", 1, &attached, 0, ALL); }));
    SqlData& integer = Target(SQL_INTEGER);
    EXPECT_NE("no assertion", AssertionText([&] {
                  RURTypeUtilities::OutputConvertedStringData("a", 1, ENC_UTF8, &integer, 0, ALL);
              }));
}

TEST_F(TypeUtilitiesTest, ConvertedChunksFromTheText)
{
    const std::string abc = Encode(U"abc", ENC_UTF16_LE);
    const std::string five = Encode(U"vwxyz", ENC_UTF16_LE);
    const std::string split = Encode(U"a\u00e9b", ENC_UTF16_LE);
    struct Row
    {
        const char* m_name;
        const std::string* m_source;
        vireo_int16 m_sqlType;
        EncodingType m_target;
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        std::string m_bytes;
        bool m_more;
    };
    // Offsets and sizes count bytes of the converted text, not of the UTF-16 source. In UTF-8,
    // split is 61 C3 A9 62: offset 2 starts inside the second character and yields A9 62, and a
    // size of 2 from the start yields 61 C3 with more to come. A UTF-16 target ends on a whole
    // unit, so a maximum of 3 gives 2 bytes. The literal "\xA9" "b" is in two pieces because b is
    // a hex digit and would otherwise join the escape.
    const Row rows[] = {
        { "one byte from offset 1", &abc, SQL_VARCHAR, ENC_UTF8, 1, 1, "b", true },
        { "offset at the end", &abc, SQL_VARCHAR, ENC_UTF8, 3, 1, "", false },
        { "whole value", &abc, SQL_VARCHAR, ENC_UTF8, 0, ALL, "abc", false },
        { "rest from offset 1", &abc, SQL_VARCHAR, ENC_UTF8, 1, ALL, "bc", false },
        { "same encoding ends on a unit", &five, SQL_WVARCHAR, ENC_UTF16_LE, 0, 3,
          std::string("v\0", 2), true },
        { "same encoding rest", &five, SQL_WVARCHAR, ENC_UTF16_LE, 8, ALL, std::string("z\0", 2), false },
        { "a split code point comes first", &split, SQL_VARCHAR, ENC_UTF8, 2, ALL, "\xA9" "b", false },
        { "a code point longer than the chunk", &split, SQL_VARCHAR, ENC_UTF8, 1, 1, "\xC3", true },
        { "a chunk cut inside a code point", &split, SQL_VARCHAR, ENC_UTF8, 0, 2, "a\xC3", true },
        { "the rest of the cut code point", &split, SQL_VARCHAR, ENC_UTF8, 2, 1, "\xA9", true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SqlData& data = Target(row.m_sqlType, row.m_target);
        EXPECT_EQ(row.m_more, RURTypeUtilities::OutputConvertedStringData(
                                  row.m_source->data(), static_cast<vireo_uint32>(row.m_source->size()),
                                  ENC_UTF16_LE, &data, row.m_offset, row.m_maxSize));
        EXPECT_EQ(row.m_bytes, Bytes(data));
    }
}

TEST_F(TypeUtilitiesTest, ChunksOfRandomTextJoinIntoTheWholeConversion)
{
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failing round can be reproduced. The distributions may draw differently in another library.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> length(0, 40);
    struct TargetKind
    {
        vireo_int16 m_sqlType;
        EncodingType m_encoding;
    };
    const TargetKind targets[] = { { SQL_VARCHAR, ENC_UTF8 },
                               { SQL_WVARCHAR, ENC_UTF16_LE },
                               { SQL_WVARCHAR, ENC_UTF32_LE } };
    const EncodingType sources[] = { ENC_UTF16_LE, ENC_UTF8, ENC_UTF32_LE };
    for (int round = 0; round < 150; ++round)
    {
        std::u32string text;
        const int count = length(random);
        for (int i = 0; i < count; ++i)
        {
            // ASCII, two-byte, three-byte (no surrogates) and four-byte
            // code points.
            switch (kind(random))
            {
                case 0: text.push_back(std::uniform_int_distribution<char32_t>(0x20, 0x7E)(random)); break;
                case 1: text.push_back(std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(random)); break;
                case 2: text.push_back(std::uniform_int_distribution<char32_t>(0xE000, 0xFFFD)(random)); break;
                default: text.push_back(std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(random)); break;
            }
        }
        // The source encodings take turns, so each serves 50 of the 150 texts, and each text is
        // converted into all three targets.
        const EncodingType sourceEncoding = sources[round % 3];
        const std::string source = Encode(text, sourceEncoding);
        for (const TargetKind& target : targets)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << " into " << target.m_encoding);
            const std::string expected = Encode(text, target.m_encoding);
            SqlData& whole = Target(target.m_sqlType, target.m_encoding);
            EXPECT_FALSE(RURTypeUtilities::OutputConvertedStringData(
                source.data(), static_cast<vireo_uint32>(source.size()), sourceEncoding, &whole, 0, ALL));
            // Ends the test if the conversion in one piece is already wrong, so that a failure
            // further down points to the handling of offsets and sizes.
            ASSERT_EQ(expected, Bytes(whole));

            std::string joined;
            bool more = true;
            // A chunk can rightly be empty, since a maximum of 3 doesn't hold a UTF-32 unit. The
            // limit of expected.size() + 2 calls leaves room for such chunks, yet ends the loop if
            // the function keeps reporting more.
            for (int chunk = 0; more && chunk <= static_cast<int>(expected.size()) + 1; ++chunk)
            {
                const vireo_int32 maxSize = std::uniform_int_distribution<vireo_int32>(1, 12)(random);
                SqlData& part = Target(target.m_sqlType, target.m_encoding);
                // The bytes joined so far give the next offset, so a byte lost or repeated at one
                // seam shows in the final comparison.
                more = RURTypeUtilities::OutputConvertedStringData(
                    source.data(), static_cast<vireo_uint32>(source.size()), sourceEncoding, &part,
                    static_cast<vireo_int32>(joined.size()), maxSize);
                // Asserted because the subtraction below is unsigned and would wrap round if the
                // part were longer than maxSize.
                ASSERT_LE(part.GetLength(), static_cast<vireo_uint32>(maxSize));
                joined += Bytes(part);
                // Only the chunk that reaches the end says so; one before it
                // fills its size but for less than a code unit, whatever
                // code point it cuts.
                EXPECT_EQ(joined.size() < expected.size(), more);
                if (more)
                {
                    // With a unit of one byte, a UTF-8 chunk has to fill its size exactly; UTF-16
                    // may leave one byte unused and UTF-32 up to three.
                    EXPECT_LT(static_cast<vireo_uint32>(maxSize) - part.GetLength(), UnitSize(target.m_encoding));
                }
            }
            EXPECT_FALSE(more);
            EXPECT_EQ(expected, joined);
        }
    }
}

TEST_F(TypeUtilitiesTest, HexText)
{
    // The filling 0x11 shows how far the function writes: four digits make two bytes, so bytes[2]
    // has to keep it.
    unsigned char bytes[4] = { 0x11, 0x11, 0x11, 0x11 };
    RURTypeUtilities::HexStringToBinary("0aFf", 4, bytes);
    EXPECT_EQ(0x0A, bytes[0]);
    EXPECT_EQ(0xFF, bytes[1]);
    EXPECT_EQ(0x11, bytes[2]);

    // The bytes before a bad pair stay written.
    ExpectError([&] { RURTypeUtilities::HexStringToBinary("7b0G", 4, bytes); },
                { "HY000", RUR_ERROR, "RURHexToBinaryConversionInvalidCharacterError", { "G" } });
    // The pair "7b" was converted before "0G" failed, so after an error the output may be partly
    // overwritten. The error names only the bad character, not the pair.
    EXPECT_EQ(0x7B, bytes[0]);
    // These texts consist of valid digits, so only their odd length can cause the error.
    for (const char* odd : { "0", "0aF", "abcde" })
    {
        SCOPED_TRACE(odd);
        ExpectError([&] { RURTypeUtilities::HexStringToBinary(odd, static_cast<vireo_uint32>(std::strlen(odd)), bytes); },
                    { "HY000", RUR_ERROR, "RURHexToBinaryConversionOddLengthError", {} });
    }
    // A length of 0 is even, so this has to pass without an error and without writing.
    RURTypeUtilities::HexStringToBinary("", 0, bytes);

    // The # characters show where writing stops. BinaryToHexString adds no terminating zero: two
    // bytes give "0AFF" and leave "##" in place. The zero that ends the string for EXPECT_STREQ
    // comes from this initializer, so a caller has to provide its own. Digits come out in upper
    // case, 0x3c as "3C".
    char text[7] = "######";
    const unsigned char value[] = { 0x0A, 0xFF, 0x3c };
    RURTypeUtilities::BinaryToHexString(value, 2, text);
    EXPECT_STREQ("0AFF##", text);
    RURTypeUtilities::BinaryToHexString(value, 3, text);
    EXPECT_STREQ("0AFF3C", text);
}
