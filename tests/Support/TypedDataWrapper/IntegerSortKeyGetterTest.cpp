/*
 * Checks that integer sort keys compare bytewise in the same order as the integers they come from,
 * and that reading a key returns the integer. KeyOf binds a type to one writer and one reader, so
 * a single typed test covers the whole list of types with random pairs and the two extremes. A
 * separate test pins exact bytes, which show the layout: most significant byte first, with the
 * sign bit flipped for signed types.
 */
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/IntegerSortKeyGetter.h"

using Vireo::Support::IntegerSortKeyGetter;

namespace
{
    // One integer type with its writer and reader.
    template <typename T, void (*Write)(T, unsigned char*, vireo_uint16),
              void (*Read)(T&, const unsigned char*, vireo_uint16)>
    struct KeyOf
    {
        typedef T Value;

        // The 0xAA filler makes a byte the writer leaves out visible, since the smallest and
        // largest values must give only 0x00 or only 0xFF.
        static std::vector<unsigned char> Key(T in_value)
        {
            std::vector<unsigned char> key(sizeof(T), 0xAA);
            Write(in_value, key.data(), static_cast<vireo_uint16>(sizeof(T)));
            return key;
        }

        static T Back(const std::vector<unsigned char>& in_key)
        {
            T value = 0;
            Read(value, in_key.data(), static_cast<vireo_uint16>(sizeof(T)));
            return value;
        }
    };

    typedef IntegerSortKeyGetter G;
    // vireo_uint8 is listed twice, once with the UInt8 functions and once with the Bit functions.
    // The function pointers are template arguments, so the two are distinct types and each gets
    // its own run of the typed test.
    typedef testing::Types<
        KeyOf<vireo_int8, &G::GetSortKeyFromVireoInt8, &G::GetVireoInt8FromSortKey>,
        KeyOf<vireo_uint8, &G::GetSortKeyFromVireoUInt8, &G::GetVireoUInt8FromSortKey>,
        KeyOf<vireo_uint8, &G::GetSortKeyFromVireoBit, &G::GetVireoBitFromSortKey>,
        KeyOf<vireo_int16, &G::GetSortKeyFromVireoInt16, &G::GetVireoInt16FromSortKey>,
        KeyOf<vireo_uint16, &G::GetSortKeyFromVireoUInt16, &G::GetVireoUInt16FromSortKey>,
        KeyOf<vireo_int32, &G::GetSortKeyFromVireoInt32, &G::GetVireoInt32FromSortKey>,
        KeyOf<vireo_uint32, &G::GetSortKeyFromVireoUInt32, &G::GetVireoUInt32FromSortKey>,
        KeyOf<vireo_int64, &G::GetSortKeyFromVireoInt64, &G::GetVireoInt64FromSortKey>,
        KeyOf<vireo_uint64, &G::GetSortKeyFromVireoUInt64, &G::GetVireoUInt64FromSortKey>>
        AllKeys;

    template <typename K>
    class IntegerSortKeyTest : public testing::Test
    {
    };
    TYPED_TEST_SUITE(IntegerSortKeyTest, AllKeys);

    // Of eight equally likely picks, one gives the minimum, one the maximum, one a value next to
    // zero and five arbitrary bits. Two draws are therefore often equal or adjacent to an extreme.
    template <typename T>
    T RandomValue(std::mt19937_64& io_random)
    {
        // Bias toward the edges, where a wrong bias or byte order shows.
        const vireo_uint64 pick = io_random() % 8;
        if (0 == pick)
        {
            return std::numeric_limits<T>::min();
        }
        if (1 == pick)
        {
            return std::numeric_limits<T>::max();
        }
        if (2 == pick)
        {
            // Gives -1, 0 or 1. For an unsigned type the -1 wraps to the largest value, so
            // vireo_uint8 gets 255, 0 or 1.
            return static_cast<T>(io_random() % 3) - static_cast<T>(1);
        }
        return static_cast<T>(io_random());
    }

    // memcmp promises only the sign of its result, not its size, so it is reduced to -1, 0 or 1
    // before it is compared with byValue.
    int KeyOrderSign(int in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }
}

// memcmp compares bytes as unsigned from first to last, which is the order the keys must have.
// Equal values must give equal keys as well, because byValue is then 0. The fixed seed makes a
// failing pair come up again on the next run.
TYPED_TEST(IntegerSortKeyTest, KeysOrderAsTheValuesAndReadBack)
{
    typedef typename TypeParam::Value T;
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 4000; ++i)
    {
        const T a = RandomValue<T>(random);
        const T b = RandomValue<T>(random);
        const std::vector<unsigned char> keyA = TypeParam::Key(a);
        const std::vector<unsigned char> keyB = TypeParam::Key(b);
        const int byValue = (a < b) ? -1 : ((b < a) ? 1 : 0);
        ASSERT_EQ(byValue, KeyOrderSign(std::memcmp(keyA.data(), keyB.data(), sizeof(T))))
            << std::to_string(a) << " vs " << std::to_string(b);
        ASSERT_EQ(a, TypeParam::Back(keyA));
    }
    // The smallest value is all zero bits, the largest all one bits.
    EXPECT_EQ(std::vector<unsigned char>(sizeof(T), 0x00),
              TypeParam::Key(std::numeric_limits<T>::min()));
    EXPECT_EQ(std::vector<unsigned char>(sizeof(T), 0xFF),
              TypeParam::Key(std::numeric_limits<T>::max()));
}

// Flipping the sign bit moves the negative values below the others: as vireo_int8, -1 is 0xFF and
// becomes 0x7F, while 0 becomes 0x80. As vireo_int16, 1 is 0x0001 and becomes 0x80 0x01. Unsigned
// values keep their bits, so 0x1234 is stored as 0x12 0x34 whatever the byte order of the machine.
TEST(IntegerSortKeyBytes, KnownKeys)
{
    typedef std::vector<unsigned char> Bytes;
    typedef KeyOf<vireo_int8, &G::GetSortKeyFromVireoInt8, &G::GetVireoInt8FromSortKey> I8;
    typedef KeyOf<vireo_int16, &G::GetSortKeyFromVireoInt16, &G::GetVireoInt16FromSortKey> I16;
    typedef KeyOf<vireo_int32, &G::GetSortKeyFromVireoInt32, &G::GetVireoInt32FromSortKey> I32;
    typedef KeyOf<vireo_int64, &G::GetSortKeyFromVireoInt64, &G::GetVireoInt64FromSortKey> I64;
    typedef KeyOf<vireo_uint16, &G::GetSortKeyFromVireoUInt16, &G::GetVireoUInt16FromSortKey> U16;
    typedef KeyOf<vireo_uint64, &G::GetSortKeyFromVireoUInt64, &G::GetVireoUInt64FromSortKey> U64;

    EXPECT_EQ(Bytes({ 0x00 }), I8::Key(-128));
    EXPECT_EQ(Bytes({ 0x7F }), I8::Key(-1));
    EXPECT_EQ(Bytes({ 0x80 }), I8::Key(0));
    EXPECT_EQ(Bytes({ 0xFF }), I8::Key(127));
    EXPECT_EQ(Bytes({ 0x7F, 0xFF }), I16::Key(-1));
    EXPECT_EQ(Bytes({ 0x80, 0x01 }), I16::Key(1));
    EXPECT_EQ(Bytes({ 0x7F, 0xFF, 0xFF, 0xFF }), I32::Key(-1));
    EXPECT_EQ(Bytes({ 0x80, 0, 0, 0 }), I32::Key(0));
    EXPECT_EQ(Bytes({ 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), I64::Key(-1));
    EXPECT_EQ(Bytes({ 0x80, 0, 0, 0, 0, 0, 0, 0 }), I64::Key(0));
    EXPECT_EQ(Bytes({ 0x12, 0x34 }), U16::Key(0x1234));
    EXPECT_EQ(Bytes({ 0, 0, 0, 0, 0, 0, 0, 0x01 }), U64::Key(1));
}
