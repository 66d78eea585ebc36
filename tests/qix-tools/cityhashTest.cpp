// The 32-bit CityHash against values computed by an independent
// implementation of the published function, across every length path.

#include <gtest/gtest.h>

#include <string>

#include "cityhash.h"

namespace
{
    TEST(cityhashTest, MatchesThePublishedFunction)
    {
        std::string high;
        for (int i = 0; i < 40; ++i)
        {
            high.push_back(static_cast<char>(0x80 + i));
        }
        const struct
        {
            std::string text;
            vireo_uint32 hash;
        } cases[] = {
            { "", 0xDC56D17Au },
            { "a", 0x3C973D4Du },
            { "abc", 0x2F635EC7u },
            { "abcd", 0x98B51E95u },
            { "hello", 0x79969366u },
            { "0123456789ab", 0x062FAC43u },
            { "Vozoro swap file", 0x2273F6C0u },
            { "The quick brown fox jumps", 0x0B6FD2E5u },
            { "The quick brown fox jumps over the lazy dog", 0xA339C810u },
            { std::string(64, 'a'), 0x4F010D0Au },
            { high, 0x50D33B75u },
            // Bytes above 0x7F enter the shortest mix as signed values.
            { "\xFF", 0x1D89FECEu },
            { "\x80\x81\x82\x83", 0xE842EEC7u },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.text.size());
            EXPECT_EQ(test.hash, Vireo::CityHash32(test.text.data(), test.text.size()));
        }
        EXPECT_EQ(0xDC56D17Au, Vireo::CityHash32(nullptr, 0));
    }
}
