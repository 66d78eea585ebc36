#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using VireoTest::ExpectAssertion;
using VireoTest::ExpectSupportError;

namespace
{
    const vireo_uint64 ALL_ONES = ~static_cast<vireo_uint64>(0);

    EncodingType Enc(int in_value)
    {
        return static_cast<EncodingType>(in_value);
    }
}

// The catalogue's columns as a whole: a single wrong cell in the tables shows
// up here as a wrong count or a wrong trap row.
TEST(EncodingInfoTest, CatalogueColumnsHaveTheirCounts)
{
    std::map<int, int> encodingsByMaxUnits;
    int asciiCompatible = 0;
    for (int i = 0; i <= ENC_MAX; ++i)
    {
        ++encodingsByMaxUnits[EncodingInfo::GetMaxCodeUnitsInCodePoint(Enc(i))];
        asciiCompatible += Impl::s_isAsciiCompatible[i] ? 1 : 0;
    }
    const std::map<int, int> expected = {{1, 58}, {2, 66}, {3, 8}, {4, 2}, {6, 4}, {8, 3}};
    EXPECT_EQ(expected, encodingsByMaxUnits);
    EXPECT_EQ(59, asciiCompatible);

    // Two units yet ASCII-compatible, and one unit yet not.
    EXPECT_TRUE(Impl::s_isAsciiCompatible[16]);
    EXPECT_TRUE(Impl::s_isAsciiCompatible[89]);
    EXPECT_EQ(2, EncodingInfo::GetMaxCodeUnitsInCodePoint(Enc(16)));
    EXPECT_EQ(2, EncodingInfo::GetMaxCodeUnitsInCodePoint(Enc(89)));
    EXPECT_FALSE(Impl::s_isAsciiCompatible[66]);
    EXPECT_FALSE(Impl::s_isAsciiCompatible[84]);
    EXPECT_FALSE(Impl::s_isAsciiCompatible[ENC_UTF16_LE]);
    EXPECT_TRUE(Impl::s_isAsciiCompatible[ENC_US_ASCII]);
    EXPECT_TRUE(Impl::s_isAsciiCompatible[ENC_CESU8]);
}

TEST(EncodingInfoTest, UnitSizesAndPerCodePointMaxima)
{
    struct Row
    {
        int m_encoding;
        int m_unitBytes;
        int m_maxUnits;
        int m_maxBytes;
    };
    const Row rows[] = {
        {ENC_UTF8, 1, 4, 4},        {ENC_UTF16_LE, 2, 2, 4},    {ENC_UTF16_BE, 2, 2, 4},
        {ENC_UTF32_LE, 4, 1, 4},    {ENC_UTF32_BE, 4, 1, 4},    {ENC_CP1252, 1, 1, 1},
        {ENC_US_ASCII, 1, 1, 1},    {ENC_EUC_JP, 1, 3, 3},      {ENC_SJIS, 1, 2, 2},
        {ENC_ISO_2022_KR, 1, 8, 8}, {ENC_HZ_GB_2312, 1, 4, 4},  {ENC_ISO_2022_JP, 1, 6, 6},
        {ENC_CESU8, 1, 6, 6},       {141, 1, 2, 2},             {-5, 1, 2, 2},
        {ENC_INVALID, 1, 2, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_encoding);
        EXPECT_EQ(row.m_unitBytes, EncodingInfo::GetNumBytesInCodeUnit(Enc(row.m_encoding)));
        EXPECT_EQ(row.m_maxUnits, EncodingInfo::GetMaxCodeUnitsInCodePoint(Enc(row.m_encoding)));
        EXPECT_EQ(row.m_maxBytes, EncodingInfo::GetMaxBytesInCodePoint(Enc(row.m_encoding)));
    }
}

TEST(EncodingInfoTest, MaxBytesAfterConversion)
{
    struct Row
    {
        vireo_uint64 m_bytes;
        int m_source;
        int m_target;
        vireo_uint64 m_expected;
    };
    const vireo_uint64 two61 = static_cast<vireo_uint64>(1) << 61;
    const vireo_uint64 two62 = static_cast<vireo_uint64>(1) << 62;
    const Row rows[] = {
        {10, ENC_UTF16_LE, ENC_UTF8, 20},
        {10, ENC_UTF8, ENC_UTF16_LE, 40},
        {10, ENC_UTF32_LE, ENC_CESU8, 15},
        {3, ENC_UTF16_LE, ENC_UTF32_LE, 6},
        {3, ENC_UTF16_BE, ENC_EUC_JP, 5}, // 4.5 rounds up
        {7, ENC_US_ASCII, ENC_CP1252, 7},
        {7, ENC_US_ASCII, ENC_UTF16_LE, 28},
        {7, ENC_US_ASCII, ENC_ISO_8859_10, 7}, // two units, but ASCII stays one byte
        {7, ENC_US_ASCII, ENC_SJIS, 14},
        {7, ENC_US_ASCII, ENC_KOI8_R, 7},
        {7, ENC_US_ASCII, ENC_HZ_GB_2312, 28},
        {7, 141, 141, 7},           // equal encodings, even outside the catalogue
        {7, ENC_LATIN1, 141, 14},   // outside the catalogue counts as two units
        {two62, ENC_UTF8, ENC_UTF8, two62},
        {two62, ENC_UTF8, ENC_UTF16_LE, ALL_ONES}, // exactly 2^64
        {two61, ENC_UTF8, ENC_UTF16_LE, static_cast<vireo_uint64>(1) << 63},
        {ALL_ONES, ENC_LATIN1, ENC_UTF8, ALL_ONES},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.m_bytes << " bytes " << row.m_source << " -> "
                                        << row.m_target);
        EXPECT_EQ(row.m_expected, EncodingInfo::DoGetMaxBytesAfterConversion(
                                      row.m_bytes, Enc(row.m_source), Enc(row.m_target)));
    }
}

TEST(EncodingInfoTest, MaxBytesAfterConversionClampsTo32Bits)
{
    EXPECT_EQ(40u, EncodingInfo::GetMaxBytesAfterConversion(10, ENC_UTF8, ENC_UTF16_LE));
    EXPECT_EQ(4294967292u,
              EncodingInfo::GetMaxBytesAfterConversion(1073741823u, ENC_UTF8, ENC_UTF16_LE));
    EXPECT_EQ(4294967295u,
              EncodingInfo::GetMaxBytesAfterConversion(1073741824L, ENC_UTF8, ENC_UTF16_LE));
    EXPECT_EQ(4294967295u,
              EncodingInfo::GetMaxBytesAfterConversion(2000000000, ENC_UTF8, ENC_UTF16_LE));
    EXPECT_EQ(4294967295u, EncodingInfo::GetMaxBytesAfterConversion(4294967295u, ENC_LATIN1,
                                                                    ENC_LATIN1));

    for (long negative : {-1L, static_cast<long>(INT_MIN)})
    {
        try
        {
            EncodingInfo::GetMaxBytesAfterConversion(negative, ENC_UTF8, ENC_UTF16_LE);
            ADD_FAILURE() << "a negative count was accepted";
        }
        catch (const ErrorException& e)
        {
            bool named = false;
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                named = named || ("trying to assign a negative number to an unsigned type." ==
                                  param.GetAsUTF8());
            }
            EXPECT_TRUE(named) << e.what();
        }
    }
}

TEST(EncodingInfoTest, MaxCodeUnitsAfterConversionSaturates)
{
    EXPECT_EQ(80u, EncodingInfo::DoGetMaxCodeUnitsAfterConversion(10, ENC_ISO_2022_KR));
    EXPECT_EQ(10u, EncodingInfo::DoGetMaxCodeUnitsAfterConversion(10, ENC_UTF32_LE));
    EXPECT_EQ(10u, EncodingInfo::DoGetMaxCodeUnitsAfterConversion(5, Enc(141)));
    EXPECT_EQ(ALL_ONES, EncodingInfo::DoGetMaxCodeUnitsAfterConversion(
                            static_cast<vireo_uint64>(1) << 61, ENC_ISO_2022_KR));
    EXPECT_EQ(ALL_ONES - 3, EncodingInfo::DoGetMaxCodeUnitsAfterConversion(
                                (ALL_ONES >> 2), ENC_UTF8));
}

TEST(EncodingInfoTest, NullTerminatedLengthCountsWholeCodeUnits)
{
    struct Row
    {
        const char* m_name;
        int m_encoding;
        std::vector<unsigned char> m_bytes; // terminator included
        int m_expected;
    };
    const std::vector<Row> rows = {
        {"UTF-8 abc", ENC_UTF8, {'a', 'b', 'c', 0}, 3},
        {"SJIS stops at the zero byte", ENC_SJIS, {0x82, 0xA0, 0, 0x41}, 2},
        {"UTF-16LE ab", ENC_UTF16_LE, {'a', 0, 'b', 0, 0, 0}, 4},
        {"UTF-16LE U+0100 has a zero byte", ENC_UTF16_LE, {0, 1, 'a', 0, 0, 0}, 4},
        {"UTF-16BE ab", ENC_UTF16_BE, {0, 'a', 0, 'b', 0, 0}, 4},
        {"UTF-32LE a", ENC_UTF32_LE, {'a', 0, 0, 0, 0, 0, 0, 0}, 4},
        {"UTF-32BE U+0100", ENC_UTF32_BE, {0, 0, 0, 'a', 0, 0, 1, 0, 0, 0, 0, 0}, 8},
        {"outside the catalogue: bytes", 141, {'a', 'b', 0, 0}, 2},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.m_expected,
                  EncodingInfo::GetNullTerminatedStringLength(row.m_bytes.data(), Enc(row.m_encoding)))
            << row.m_name;
    }

    const unsigned char empty[4] = {0, 0, 0, 0};
    for (int i = 0; i <= ENC_MAX; ++i)
    {
        EXPECT_EQ(0, EncodingInfo::GetNullTerminatedStringLength(empty, Enc(i))) << i;
    }
}

TEST(EncodingInfoTest, CheckEncodingTypeAcceptsOnlyTheCatalogue)
{
    for (int value : {0, static_cast<int>(ENC_US_ASCII), static_cast<int>(ENC_MAX)})
    {
        EXPECT_NO_THROW(EncodingInfo::CheckEncodingType(value)) << value;
    }
    for (int value : {-1, ENC_MAX + 1, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(value);
        ExpectSupportError([value]() { EncodingInfo::CheckEncodingType(value); },
                           "EncodingNotRecog");
    }
}

TEST(EncodingInfoTest, NamesComeFromTheConverterTable)
{
    EXPECT_STREQ("UTF-8", EncodingInfo::GetEncodingName(ENC_UTF8));
    EXPECT_STREQ("ISO_2022,locale=ja,version=1", EncodingInfo::GetEncodingName(ENC_ISO_2022_JP_1));
    EXPECT_STREQ("ibm-5348", EncodingInfo::GetEncodingName(ENC_IBM_5348));
    EXPECT_STREQ("CESU-8", EncodingInfo::GetEncodingName(ENC_MAX));
    ExpectAssertion([]() { EncodingInfo::GetEncodingName(Enc(141)); }, "ENC_MAX >= in_encType");
    ExpectAssertion([]() { EncodingInfo::GetEncodingName(ENC_INVALID); }, "0 <= in_encType");
    EXPECT_EQ(ENC_SJIS, EncodingInfo::GetEncodingEnum("shift-jis"));
}
