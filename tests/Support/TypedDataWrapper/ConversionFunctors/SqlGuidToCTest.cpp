// GUID values into C CHAR, WCHAR and GUID.

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlGuidToCFunctor.h"
#include "Support/ZUZGuid.h"
#include "FunctorOutcome.h"

using namespace Vireo::Support;

namespace GuidCases
{
using namespace FunctorOutcomeTest;

namespace
{
    const char* const TEXT = "12345678-9ABC-DEF0-0123-456789ABCDEF";

    ZUZGuid Sample()
    {
        const unsigned char data4[8] = { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
        return ZUZGuid(0x12345678, 0x9ABC, 0xDEF0, data4);
    }

    enum Target
    {
        TO_CHAR,
        TO_WCHAR
    };

    struct TextCase
    {
        const char* name;
        Target target;
        EncodingType encoding; // of C WCHAR
        const char* icuName;   // the oracle's name of it; null for C CHAR
        SQLLEN capacity;
        bool nullTarget;
        bool written;
        SQLLEN length;
        Outcome outcome;
    };

    const TextCase CASES[] = {
        { "TO_CHAR 37", TO_CHAR, ENC_UTF8, nullptr, 37, false, true, 36, NONE },
        { "TO_CHAR 36", TO_CHAR, ENC_UTF8, nullptr, 36, false, false, 36, OUT_OF_RANGE },
        { "TO_CHAR length only", TO_CHAR, ENC_UTF8, nullptr, 37, true, false, 36, NONE },
        { "TO_CHAR negative", TO_CHAR, ENC_UTF8, nullptr, -40, false, false, -40, OUT_OF_RANGE },
        { "UTF-16LE 74", TO_WCHAR, ENC_UTF16_LE, "UTF-16LE", 74, false, true, 72, NONE },
        { "UTF-16LE 73", TO_WCHAR, ENC_UTF16_LE, "UTF-16LE", 73, false, false, 73, OUT_OF_RANGE },
        { "UTF-16LE -74", TO_WCHAR, ENC_UTF16_LE, "UTF-16LE", -74, false, true, 72, NONE },
        { "UTF-16LE marker", TO_WCHAR, ENC_UTF16_LE, "UTF-16LE", INT_MIN, false, false, INT_MIN,
          OUT_OF_RANGE },
        { "UTF-16BE 74", TO_WCHAR, ENC_UTF16_BE, "UTF-16BE", 74, false, true, 72, NONE },
        { "UTF-32LE 148", TO_WCHAR, ENC_UTF32_LE, "UTF-32LE", 148, false, true, 144, NONE },
        { "UTF-32LE 144", TO_WCHAR, ENC_UTF32_LE, "UTF-32LE", 144, false, false, 144,
          OUT_OF_RANGE },
        { "UTF-8 37", TO_WCHAR, ENC_UTF8, "UTF-8", 37, false, true, 36, NONE },
        { "UTF-8 36", TO_WCHAR, ENC_UTF8, "UTF-8", 36, false, false, 36, OUT_OF_RANGE },
        { "TO_WCHAR length only", TO_WCHAR, ENC_UTF32_BE, "UTF-32BE", 148, true, false, 144, NONE },
    };

    class SqlGuidToCTest : public ::testing::Test
    {
    protected:
        VireoTest::ScopedPlatform m_platform;
    };
}

TEST_F(SqlGuidToCTest, TheTextIsWholeOrNothing)
{
    const ZUZGuid value = Sample();
    for (const TextCase& row : CASES)
    {
        SCOPED_TRACE(row.name);
        GuardedBuffer buffer(160);
        RecordingListener listener;
        SQLLEN length = row.capacity;
        void* target = row.nullTarget ? nullptr : buffer.m_bytes.data();
        if (TO_CHAR == row.target)
        {
            SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_CHAR> functor;
            functor(&value, sizeof(value), target, length, listener);
        }
        else
        {
            SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_WCHAR> functor;
            functor.m_targetEncoding = row.encoding;
            functor(&value, sizeof(value), target, length, listener);
        }
        EXPECT_EQ(row.length, length);
        ExpectOutcome(row.outcome, listener);

        std::string expected;
        if (row.written)
        {
            const std::string text = std::string(TEXT) + std::string(1, '\0');
            expected = row.icuName ? VireoTest::IcuConvert("US-ASCII", row.icuName, text) : text;
        }
        EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(buffer.Prefix(expected.size())));
        EXPECT_TRUE(buffer.GuardedFrom(expected.size()));
    }
}

TEST_F(SqlGuidToCTest, BigEndianUnitsCarryTheCharacterLast)
{
    const ZUZGuid value = Sample();
    GuardedBuffer buffer(80);
    RecordingListener listener;
    SQLLEN length = 74;
    SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_WCHAR> functor;
    functor.m_targetEncoding = ENC_UTF16_BE;
    functor(&value, sizeof(value), buffer.m_bytes.data(), length, listener);
    EXPECT_EQ(VireoTest::Hex("00 31 00 32"), buffer.Prefix(4));
    EXPECT_EQ(VireoTest::Hex("00 2D"), buffer.Prefix(18).substr(16));
}

TEST(SqlGuidToCStructTest, TheStructureIsCopiedWithoutACheck)
{
    const ZUZGuid value = Sample();
    GuardedBuffer buffer(24);
    RecordingListener listener;
    SQLLEN length = 0; // never consulted
    SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_GUID> functor;
    functor(&value, sizeof(value), buffer.m_bytes.data(), length, listener);
    EXPECT_EQ(16, length);
    ExpectOutcome(NONE, listener);
    std::string expected;
    const vireo_uint32 data1 = 0x12345678;
    const vireo_uint16 data2 = 0x9ABC;
    const vireo_uint16 data3 = 0xDEF0;
    expected.append(reinterpret_cast<const char*>(&data1), 4);
    expected.append(reinterpret_cast<const char*>(&data2), 2);
    expected.append(reinterpret_cast<const char*>(&data3), 2);
    expected += VireoTest::Hex("01 23 45 67 89 AB CD EF");
    EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(buffer.Prefix(16)));
    EXPECT_TRUE(buffer.GuardedFrom(16));

    RecordingListener lengthOnly;
    length = 0;
    functor(&value, sizeof(value), nullptr, length, lengthOnly);
    EXPECT_EQ(16, length);
    ExpectOutcome(NONE, lengthOnly);
}
}
