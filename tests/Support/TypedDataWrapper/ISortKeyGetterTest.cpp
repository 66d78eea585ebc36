/*
 * Checks a key encoding that leaves no zero byte in its output: the key's bits are cut into groups
 * of seven, and each group goes out below a set top bit. Encode and Decode size their buffers with
 * the getter's own length functions before they call it, and the tests build on these two helpers.
 * They cover fixed byte patterns, random round trips with order comparison, refused input and the
 * trace output.
 */
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataTestHelpers.h"
#include "Support/ErrorException.h"
#include "Support/ISortKeyGetter.h"
#include "tools.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::AssertionText;

namespace
{
    typedef std::vector<unsigned char> Bytes;

    // The buffer starts as zeros, a value no encoded byte can have, so a byte the encoder skips
    // would show in the comparisons. The returned count must equal the length computed beforehand.
    Bytes Encode(const Bytes& in_key)
    {
        Bytes out(ISortKeyGetter::GetEncodeNullsBufferLength(
                      in_key.data(), static_cast<vireo_uint32>(in_key.size())),
                  0x00);
        const vireo_uint32 written = ISortKeyGetter::EncodeNulls(
            in_key.data(), static_cast<vireo_uint32>(in_key.size()), out.data(),
            static_cast<vireo_uint32>(out.size()));
        EXPECT_EQ(out.size(), written);
        return out;
    }

    Bytes Decode(const Bytes& in_encoded)
    {
        // One sentinel byte past what the decoder may write.
        const vireo_uint32 length = ISortKeyGetter::GetDecodeNullsBufferLength(
            in_encoded.data(), static_cast<vireo_uint32>(in_encoded.size()));
        // The sentinel is checked before resize cuts it off along with any unused tail.
        Bytes out(length + 1, 0xA5);
        const vireo_uint32 written = ISortKeyGetter::DecodeNulls(
            in_encoded.data(), static_cast<vireo_uint32>(in_encoded.size()), out.data(), length);
        EXPECT_EQ(0xA5, out[length]);
        out.resize(written);
        return out;
    }
}

// The encoded length is the bit count divided by 7, rounded up. One byte 0xFF gives 1111111 and a
// lone 1: the first becomes 0xFF, the second 11000000 = 0xC0 with six zero fill bits. Seven bytes
// are 56 bits and fill eight groups exactly, while eight bytes are 64 bits and need ten.
TEST(ISortKeyGetterNulls, KnownForms)
{
    const struct
    {
        const char* m_name;
        Bytes m_key;
        Bytes m_encoded;
    } cases[] = {
        { "0x00", { 0x00 }, { 0x80, 0x80 } },
        { "0xFF", { 0xFF }, { 0xFF, 0xC0 } },
        { "seven bytes", Bytes(7, 0xFF), Bytes(8, 0xFF) },
        { "eight bytes", Bytes(8, 0x00), Bytes(10, 0x80) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_encoded, Encode(c.m_key));
        EXPECT_EQ(c.m_key, Decode(c.m_encoded));
    }
    const unsigned char any = 0;
    // Only one byte backs the stated length of 10, so the length must come from the count: 70 bits
    // hold 8 whole bytes.
    EXPECT_EQ(8U, ISortKeyGetter::GetDecodeNullsBufferLength(&any, 10));
}

// Random keys: no encoded byte below 0x80, order kept for equal lengths,
// and the decoder gives the key back.
TEST(ISortKeyGetterNulls, RoundTripAndOrder)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 500; ++round)
    {
        const std::size_t length = 1 + random() % 40;
        Bytes a(length);
        Bytes b(length);
        for (std::size_t i = 0; i < length; ++i)
        {
            a[i] = static_cast<unsigned char>(random());
            // About three bytes in four are copied from a, so the keys often share a prefix and
            // short ones are often equal. Independent bytes would mostly differ at the first
            // position and test little of the order.
            b[i] = (random() % 4) ? a[i] : static_cast<unsigned char>(random());
        }
        const Bytes encodedA = Encode(a);
        const Bytes encodedB = Encode(b);
        for (unsigned char byte : encodedA)
        {
            ASSERT_LE(0x80, byte);
        }
        ASSERT_EQ(a, Decode(encodedA));
        ASSERT_EQ(a < b, encodedA < encodedB);
        ASSERT_EQ(a == b, encodedA == encodedB);
    }
}

// Nine encoded bytes carry 63 bits, a length no key produces: seven key bytes encode to eight and
// eight to ten. The decoder is told it may write 7 bytes and must stop at that end.
TEST(ISortKeyGetterNulls, RefusesBadInput)
{
    const Bytes nine(9, 0x80);
    unsigned char out[8] = {};
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::DecodeNulls(nine.data(), 9, out, 7); })
                  .find("currNonNullBuff != endNonNullBuff"));

    const unsigned char key = 0;
    unsigned char encoded[2] = {};
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::EncodeNulls(&key, 0, encoded, 2); })
                  .find("in_length != 0 && in_nonNullSortKeyBufferLength != 0"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::EncodeNulls(&key, 1, encoded, 1); })
                  .find("GetEncodeNullsBufferLength"));

    // The second byte holds the last key bit and six fill bits. 0x81 sets the lowest fill bit,
    // which must be zero.
    const unsigned char fillBitSet[2] = { 0x80, 0x81 };
    unsigned char decoded[1] = {};
    try
    {
        ISortKeyGetter::DecodeNulls(fillBitSet, 2, decoded, 1);
        FAIL() << "fill bit accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_EQ("InvalidArgument", e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF8));
    }
}

// The step trace shows each byte as its eight bits; its own process, since
// it switches the process trace on.
TEST(ISortKeyGetterNullsDeathTest, StepTraceShowsBytesAsBits)
{
    // 0xA5 is 10100101: its first seven bits below a set top bit give 11010010, and the left-over
    // 1 is kept as the residue 10000000 of length 1. The "(.|\n)*" part lets other trace lines
    // stand before the second key byte. _exit ends the child without running exit handlers.
    EXPECT_EXIT(
        {
            Vireo::_vireo_trace_check("4");
            Bytes key(2, 0x00);
            key[0] = 0xA5;
            const Bytes encoded = Encode(key);
            Decode(encoded);
            _exit(0);
        },
        testing::ExitedWithCode(0),
        "Curr Byte \\[10100101\\], Residue \\[10000000\\], ResidueLength\\[1\\], "
        "NonNullByte\\[11010010\\](.|\n)*Curr Byte \\[00000000\\]");
}
