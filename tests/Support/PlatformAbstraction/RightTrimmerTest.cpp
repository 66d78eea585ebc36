/*
 * Runs RightTrimmer over byte strings in many encodings and checks both the trimmed bytes and
 * whether they were trimmed in place or copied. The two kinds are told apart by the result
 * pointer: in place, it equals the input pointer. A copied result lies in a buffer that the
 * trimmer reuses, so it has to be read before the next call and while the trimmer exists. The
 * fixture initializes the platform before each test and shuts it down afterwards.
 */
#include <sql.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"
#include "Support/SqlData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace
{
    // The copying trimmers use the platform's whole-buffer converter.
    class RightTrimmerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform::InitializePlatform();
        }

        void TearDown() override
        {
            Platform::UninitializePlatform();
        }

        // Trims with a fresh trimmer and returns an owned string. When out_inPlace is given, it
        // tells whether the result starts at the input's own address; if the trimmer throws, it is
        // left as the caller set it.
        static std::string Trim(EncodingType in_encoding, const std::string& in_bytes,
                                bool* out_inPlace = nullptr)
        {
            std::unique_ptr<RightTrimmer> trimmer(RightTrimmer::CreateRightTrimmer(in_encoding));
            const unsigned char* data = reinterpret_cast<const unsigned char*>(in_bytes.data());
            const RightTrimmer::Result result =
                trimmer->RightTrim(data, static_cast<vireo_uint32>(in_bytes.size()));
            if (out_inPlace)
            {
                *out_inPlace = (data == result.first);
            }
            // The bytes are copied out here because the result may point into the trimmer, which
            // is destroyed on return. The explicit length keeps zero bytes, as in UTF-16 text.
            return std::string(reinterpret_cast<const char*>(result.first), result.second);
        }
    };

    // Whether trailing blanks of the encoding can be seen in its bytes.
    bool IsTrimmedInPlace(int in_encoding)
    {
        // Inclusive ranges of EncodingType values. For example, 20 lies in {20, 20} and gives
        // true, while 21 falls before {29, 31} and gives false, so a copy is expected for it.
        const int singles[][2] = {{0, 16}, {20, 20}, {29, 31}, {33, 36}, {40, 40},
                                  {54, 61}, {68, 70}, {82, 83}, {85, 89}};
        for (const auto& range : singles)
        {
            if ((in_encoding >= range[0]) && (in_encoding <= range[1]))
            {
                return true;
            }
        }
        return false;
    }

    class TestSqlData : public SqlData
    {
    public:
        // The length comes from in_bytes because the base class is constructed before m_bytes.
        TestSqlData(const SqlTypeMetadata* in_metadata, const std::string& in_bytes)
            : SqlData(in_metadata, static_cast<vireo_uint32>(in_bytes.size())), m_bytes(in_bytes)
        {
        }

        void* GetBuffer() override
        {
            return &m_bytes[0];
        }

    private:
        std::string m_bytes;
    };
}

// One row per kind of encoding.
TEST_F(RightTrimmerTest, TrimsTrailingSpacesAndTabsOnly)
{
    const struct
    {
        const char* name;
        EncodingType encoding;
        // Values with zero bytes are built with an explicit length, since a plain literal would
        // end at the first zero. In the stray byte row, 5 bytes shrink to 2: the odd last byte
        // goes, then the two-byte space before it. In the en quad row, the bytes 20 00 form U+2000
        // in big-endian order, not a space, so all 4 bytes stay.
        std::string bytes;
        std::string expected;
        bool inPlace;
    } cases[] = {
        {"latin1", ENC_LATIN1, "ab  \t", "ab", true},
        {"latin1 blanks only", ENC_LATIN1, " \t ", "", true},
        {"utf-8 keeps other blanks", ENC_UTF8, "a\xC2\xA0 \t", "a\xC2\xA0", true},
        {"utf-16le stray byte", ENC_UTF16_LE, std::string("a\0 \0\x20", 5), std::string("a\0", 2), true},
        {"utf-16le tab", ENC_UTF16_LE, std::string("a\0\t\0", 4), std::string("a\0", 2), true},
        {"utf-16le one byte", ENC_UTF16_LE, " ", "", true},
        {"utf-16be space", ENC_UTF16_BE, std::string("\0a\0 \0\t", 6), std::string("\0a", 2), true},
        {"utf-16be en quad", ENC_UTF16_BE, std::string("\0a\x20\0", 4), std::string("\0a\x20\0", 4), true},
        {"utf-32le", ENC_UTF32_LE, std::string("a\0\0\0 \0\0\0 \0\0\0", 12), std::string("a\0\0\0", 4), true},
        {"utf-32be", ENC_UTF32_BE, std::string("\0\0\0a\0\0\0\t", 8), std::string("\0\0\0a", 4), true},
        {"utf-32be U+20000000 is no space", ENC_UTF32_BE, std::string("\0\0\0a\x20\0\0\0", 8),
         std::string("\0\0\0a\x20\0\0\0", 8), true},
        {"ibm037 space", ENC_IBM037, "\xC1\x40\x40\x05", "\xC1", false},
        {"ibm037 0x20 is no space", ENC_IBM037, "\xC1\x20", "\xC1\x20", false},
        {"cp1253", ENC_CP1253, "\xE1  ", "\xE1", false},
        {"shift_jis", ENC_SJIS, "\x88\x9F \t", "\x88\x9F", false},
        {"windows-874", ENC_WINDOWS_874, "\xA1 ", "\xA1", false},
        {"cesu-8", ENC_CESU8, "x  ", "x", false},
        // Re-encoding closes the two-byte mode the value was cut in: the
        // trimmed text is longer than the value.
        {"iso-2022-jp cut value", ENC_ISO_2022_JP, "\x1B$B0!", "\x1B$B0!\x1B(B", false},
        {"iso-2022-jp with blanks", ENC_ISO_2022_JP, "\x1B$B0!\x1B(B  ", "\x1B$B0!\x1B(B", false},
    };
    for (const auto& c : cases)
    {
        bool inPlace = false;
        EXPECT_EQ(c.expected, Trim(c.encoding, c.bytes, &inPlace)) << c.name;
        EXPECT_EQ(c.inPlace, inPlace) << c.name;
    }
}

TEST_F(RightTrimmerTest, EveryEncodingOutsideTheInPlaceListsIsCopied)
{
    // The input "ab" has no blanks, so only the choice between trimming in place and copying is
    // tested. ENC_MAX is itself a valid value and is included.
    for (int encoding = 0; encoding <= ENC_MAX; ++encoding)
    {
        bool inPlace = false;
        try
        {
            Trim(static_cast<EncodingType>(encoding), "ab", &inPlace);
        }
        catch (const ErrorException&)
        {
            inPlace = false; // only a converting trimmer needs a converter
        }
        // An encoding inside the listed ranges that throws fails here too, because true is
        // expected for it and the handler has set false.
        EXPECT_EQ(IsTrimmedInPlace(encoding), inPlace) << "encoding " << encoding;
    }
}

TEST_F(RightTrimmerTest, NullAndEmptyInput)
{
    for (EncodingType encoding : {ENC_LATIN1, ENC_UTF16_BE, ENC_UTF32_LE, ENC_IBM037})
    {
        std::unique_ptr<RightTrimmer> trimmer(RightTrimmer::CreateRightTrimmer(encoding));
        const RightTrimmer::Result none = trimmer->RightTrim(nullptr, 0);
        EXPECT_EQ(nullptr, none.first);
        EXPECT_EQ(0u, none.second);
        // A valid pointer with length 0, unlike the null pointer above. Only the length of the
        // result is checked, so its pointer may be anything.
        const unsigned char empty[1] = {0};
        EXPECT_EQ(0u, trimmer->RightTrim(empty, 0).second);
    }
}

TEST_F(RightTrimmerTest, CopyingTrimmerReusesItsBuffer)
{
    std::unique_ptr<RightTrimmer> trimmer(RightTrimmer::CreateRightTrimmer(ENC_IBM037));
    const std::string first("\xC1\xC2\xC3\x40");
    const std::string second("\xC4\x40\x40");
    const RightTrimmer::Result a =
        trimmer->RightTrim(reinterpret_cast<const unsigned char*>(first.data()), 4);
    const RightTrimmer::Result b =
        trimmer->RightTrim(reinterpret_cast<const unsigned char*>(second.data()), 3);
    // Both results share one address, so the second call has replaced the 3 bytes that a referred
    // to. From here on only b describes the buffer: its 3 input bytes lose two EBCDIC spaces
    // (0x40) and leave one.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(std::string("\xC4"), std::string(reinterpret_cast<const char*>(b.first), b.second));
}

TEST_F(RightTrimmerTest, SqlDataIsTrimmedUnlessNull)
{
    // The factory and the metadata are handed on as plain pointers, so the declaration order
    // matters: each object is destroyed before the one it was given.
    SqlDataTypeUtilities utilities;
    SqlTypeMetadataFactory metadataFactory(&utilities, ENC_LATIN1, ENC_UTF16_LE);
    std::unique_ptr<SqlTypeMetadata> metadata(
        metadataFactory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
    TestSqlData data(metadata.get(), "ab \t");
    std::unique_ptr<RightTrimmer> trimmer(RightTrimmer::CreateRightTrimmer(ENC_LATIN1));
    const RightTrimmer::Result trimmed = trimmer->RightTrim(data);
    EXPECT_EQ(data.GetBuffer(), static_cast<const void*>(trimmed.first));
    EXPECT_EQ(2u, trimmed.second);
    // GetBuffer still returns a valid address after this, so the null result below has to come
    // from the null flag, not from the buffer.
    data.SetNull(true);
    const RightTrimmer::Result none = trimmer->RightTrim(data);
    EXPECT_EQ(nullptr, none.first);
    EXPECT_EQ(0u, none.second);
}
