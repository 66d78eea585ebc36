#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/ISortKeyGetter.h"
#include "Support/SqlData.h"
#include "MetadataTestHelpers.h"

using namespace Vireo::Support;
using TypedDataTestHelpers::AssertionText;

namespace
{
    typedef std::vector<unsigned char> Bytes;

    Bytes Encode(const Bytes& in_key)
    {
        Bytes out(ISortKeyGetter::GetEncodeNullsBufferLength(in_key.data(),
                                                             static_cast<unsigned>(in_key.size())));
        const unsigned written = ISortKeyGetter::EncodeNulls(
            in_key.data(), static_cast<unsigned>(in_key.size()), out.data(),
            static_cast<unsigned>(out.size()));
        EXPECT_EQ(out.size(), written);
        return out;
    }

    Bytes Decode(const Bytes& in_encoded)
    {
        Bytes out(ISortKeyGetter::GetDecodeNullsBufferLength(
            in_encoded.data(), static_cast<unsigned>(in_encoded.size())));
        out.resize(ISortKeyGetter::DecodeNulls(in_encoded.data(),
                                               static_cast<unsigned>(in_encoded.size()),
                                               out.data(), static_cast<unsigned>(out.size())));
        return out;
    }

    std::string KeyOf(const ErrorException& in_e)
    {
        const vireo_wstring& key = in_e.GetMessageKeyOrText();
        return key.GetAsUTF8();
    }

    struct NoGetter : ISortKeyGetter
    {
        void GetSortKey(const void*, unsigned, void*, unsigned) override {}
        unsigned GetSortKeyLength(const void*, unsigned) override { return 0; }
    };
}

TEST(ISortKeyGetter, SpotValuesAndLengths)
{
    EXPECT_EQ((Bytes{ 0x80, 0x80 }), Encode(Bytes{ 0x00 }));
    EXPECT_EQ((Bytes{ 0xFF, 0xC0 }), Encode(Bytes{ 0xFF }));
    EXPECT_EQ((Bytes{ 0x00 }), Decode(Bytes{ 0x80, 0x80 }));
    EXPECT_EQ((Bytes{ 0xFF }), Decode(Bytes{ 0xFF, 0xC0 }));
    EXPECT_EQ(8U, Encode(Bytes(7, 0x5A)).size());
    EXPECT_EQ(10U, Encode(Bytes(8, 0x5A)).size());
    EXPECT_EQ(2U, Encode(Bytes(1, 0x5A)).size());
    const unsigned char any = 0;
    EXPECT_EQ(8U, ISortKeyGetter::GetDecodeNullsBufferLength(&any, 10));
}

TEST(ISortKeyGetter, RandomKeysRoundTripNullFreeAndKeepOrder)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 2000; ++round)
    {
        const size_t length = 1 + random() % 40;
        Bytes a(length), b(length);
        for (size_t i = 0; i < length; ++i)
        {
            // Mostly the extremes, where the bit shuffling goes wrong first.
            const unsigned pick = random() % 4;
            a[i] = static_cast<unsigned char>((0 == pick) ? 0x00 : (1 == pick) ? 0xFF : random());
            b[i] = static_cast<unsigned char>(random());
        }
        SCOPED_TRACE(round);
        const Bytes ea = Encode(a);
        const Bytes eb = Encode(b);
        ASSERT_EQ(a, Decode(ea));
        ASSERT_EQ(b, Decode(eb));
        ASSERT_TRUE(std::all_of(ea.begin(), ea.end(), [](unsigned char c) { return c >= 0x80; }));
        const int plain = std::memcmp(a.data(), b.data(), length);
        const int encoded = std::memcmp(ea.data(), eb.data(), ea.size());
        ASSERT_EQ((plain > 0) - (plain < 0), (encoded > 0) - (encoded < 0));
    }
}

TEST(ISortKeyGetter, NonZeroFillBitsAreInvalidArgument)
{
    const Bytes encoded{ 0x80, 0x81 };
    try
    {
        Decode(encoded);
        FAIL() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidArgument", KeyOf(e));
    }
}

TEST(ISortKeyGetter, LoneLastByteAssertsWithoutWritingPast)
{
    const Bytes encoded = Encode(Bytes(7, 0x11));
    Bytes nine(encoded);
    nine.push_back(0x80);
    const unsigned length = ISortKeyGetter::GetDecodeNullsBufferLength(nine.data(), 9);
    ASSERT_EQ(7U, length);
    Bytes out(length + 4, 0xA5);
    EXPECT_NE(std::string::npos,
              AssertionText([&] {
                  ISortKeyGetter::DecodeNulls(nine.data(), 9, out.data(), length);
              }).find("currNonNullBuff != endNonNullBuff"));
    for (unsigned i = length; i < out.size(); ++i)
    {
        ASSERT_EQ(0xA5, out[i]);
    }
    EXPECT_EQ(Bytes(7, 0x11), Bytes(out.begin(), out.begin() + length));
}

TEST(ISortKeyGetter, PreconditionsAssert)
{
    const unsigned char key[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    unsigned char out[16] = {};
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::EncodeNulls(key, 0, out, 16); })
                  .find("in_length != 0 && in_nonNullSortKeyBufferLength != 0"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::EncodeNulls(key, 8, out, 9); })
                  .find("in_nonNullSortKeyBufferLength >= "
                        "ISortKeyGetter::GetEncodeNullsBufferLength"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::DecodeNulls(out, 10, out, 7); })
                  .find("in_length >= ISortKeyGetter::GetDecodeNullsBufferLength"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { ISortKeyGetter::EncodeNulls(nullptr, 1, out, 2); })
                  .find("in_variableSortKeyBuffer"));
}

TEST(ISortKeyGetter, BaseRetrieveDataIsNotImplemented)
{
    NoGetter getter;
    EXPECT_FALSE(getter.GetSortKeyProperty(SKP_VARIABLE_LENGTH));
    // The base never touches the holder.
    alignas(16) unsigned char storage[sizeof(void*) * 8] = {};
    try
    {
        getter.RetrieveData(nullptr, 0, *reinterpret_cast<SqlData*>(storage), 0, 0);
        FAIL() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("NotImplYet", KeyOf(e));
    }
}
