#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EncryptedBlockIOSingleCache.h"
#include "Support/ErrorException.h"
#include "Support/IBlockEncryption.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Files/InMemoryFile.h"

using namespace Vireo::Support;
using FileTestHelpers::Describe;
using FileTestHelpers::InMemoryFile;

namespace
{
    const size_t CACHE_BLOCK_SIZE = 4096;

    // XORs every byte with the low byte of the block number plus one, and
    // records each call as "E<number>" or "D<number>".
    class RecordingCipher : public IBlockEncryption
    {
    public:
        unsigned long long ComputeEncryptedSize(unsigned long long in_plainLength) override
        {
            return (in_plainLength + 15) / 16 * 16;
        }

        unsigned long long EncryptBlock(long long in_block, const void* in_input,
                                        unsigned long long in_length, void* out_output,
                                        unsigned long long) override
        {
            return Transform('E', in_block, in_input, in_length, out_output);
        }

        unsigned long long DecryptBlock(long long in_block, const void* in_input,
                                        unsigned long long in_length, void* out_output,
                                        unsigned long long) override
        {
            return Transform('D', in_block, in_input, in_length, out_output);
        }

        std::vector<std::string> m_calls;
        unsigned long long m_shortenBy = 0;

    private:
        unsigned long long Transform(char in_kind, long long in_block, const void* in_input,
                                     unsigned long long in_length, void* out_output)
        {
            m_calls.push_back(in_kind + std::to_string(in_block));
            const unsigned char key = static_cast<unsigned char>(in_block + 1);
            for (unsigned long long i = 0; i < in_length; ++i)
            {
                static_cast<unsigned char*>(out_output)[i] =
                    static_cast<const unsigned char*>(in_input)[i] ^ key;
            }
            return in_length - m_shortenBy;
        }
    };

    class EncryptedBlockIOSingleCacheTest : public testing::Test
    {
    protected:
        EncryptedBlockIOSingleCacheTest() : m_blocks(m_file, m_cipher) {}

        static std::vector<unsigned char> Block(unsigned char in_fill)
        {
            return std::vector<unsigned char>(CACHE_BLOCK_SIZE, in_fill);
        }

        std::vector<unsigned char> ReadBack(long long in_block)
        {
            std::vector<unsigned char> data(CACHE_BLOCK_SIZE);
            m_blocks.ReadBlock(in_block, data.data());
            return data;
        }

        std::string Failure(const std::function<void()>& in_call)
        {
            try
            {
                in_call();
            }
            catch (const ErrorException& e)
            {
                return Describe(e);
            }
            return "no error";
        }

        InMemoryFile m_file;
        RecordingCipher m_cipher;
        EncryptedBlockIOSingleCache m_blocks;
    };
}

TEST_F(EncryptedBlockIOSingleCacheTest, BlockNumbersAreByteOffsets)
{
    EXPECT_EQ(4096, m_blocks.GetBlockSize());
    m_blocks.WriteBlock(2, Block('x').data(), false);
    ASSERT_EQ(3 * CACHE_BLOCK_SIZE, m_file.m_data.size());
    // Encrypted at its offset, with the offset's own key.
    EXPECT_EQ(static_cast<unsigned char>('x' ^ 1), m_file.m_data[2 * CACHE_BLOCK_SIZE]);
    EXPECT_EQ(Block('x'), ReadBack(2));
    EXPECT_EQ((std::vector<std::string>{ "E8192", "D8192" }), m_cipher.m_calls);
}

TEST_F(EncryptedBlockIOSingleCacheTest, SmallUpdatesOfTheCachedBlockCostOneEncryption)
{
    m_blocks.WriteBlock(0, Block(0).data(), true);
    for (int i = 0; i < 10; ++i)
    {
        m_blocks.UpdateBlock(0, "ab", 2 * i, 2);
    }
    EXPECT_TRUE(m_cipher.m_calls.empty());
    EXPECT_TRUE(m_file.m_data.empty());
    m_blocks.Flush();
    EXPECT_EQ((std::vector<std::string>{ "E0" }), m_cipher.m_calls);
    EXPECT_EQ(1, m_file.m_flushes);
    EXPECT_EQ('a', ReadBack(0)[18]);
    // Still cached, now clean: neither read nor written again.
    m_blocks.Flush();
    EXPECT_EQ((std::vector<std::string>{ "E0" }), m_cipher.m_calls);
}

TEST_F(EncryptedBlockIOSingleCacheTest, WholeBlockWritesToOtherBlocksBypassTheCache)
{
    m_blocks.WriteBlock(0, Block('a').data(), true);
    m_blocks.WriteBlock(1, Block('b').data(), false);
    EXPECT_EQ((std::vector<std::string>{ "E4096" }), m_cipher.m_calls);
    // The cached block takes a whole-block write without the file.
    m_blocks.WriteBlock(0, Block('c').data(), false);
    EXPECT_EQ(1u, m_cipher.m_calls.size());
    EXPECT_EQ(Block('c'), ReadBack(0));
    // Caching another block writes the modified one first.
    m_blocks.WriteBlock(3, Block('d').data(), true);
    EXPECT_EQ((std::vector<std::string>{ "E4096", "E0" }), m_cipher.m_calls);
}

TEST_F(EncryptedBlockIOSingleCacheTest, UpdateOfAMissingBlockFailsAndLeavesNothingCached)
{
    m_blocks.WriteBlock(0, Block('a').data(), true);
    EXPECT_EQ("SwapFileEncryptErr(EncryptedBlockIOSingleCache::DoReadBlock|Disk read error)",
              Failure([&] { m_blocks.UpdateBlock(5, "z", 0, 1); }));
    // The modified block was written before the read.
    EXPECT_EQ((std::vector<std::string>{ "E0" }), m_cipher.m_calls);
    m_cipher.m_calls.clear();
    EXPECT_EQ(Block('a'), ReadBack(0));
    m_blocks.Flush();
    EXPECT_EQ((std::vector<std::string>{ "D0" }), m_cipher.m_calls);
}

TEST_F(EncryptedBlockIOSingleCacheTest, ClearDropsAModifiedBlock)
{
    m_blocks.WriteBlock(1, Block('b').data(), false);
    m_blocks.WriteBlock(0, Block('a').data(), true);
    m_blocks.Clear();
    m_blocks.Flush();
    EXPECT_TRUE(m_file.m_data.empty());
    EXPECT_EQ((std::vector<std::string>{ "E4096" }), m_cipher.m_calls);
}

TEST_F(EncryptedBlockIOSingleCacheTest, ArgumentAndDiskErrors)
{
    const std::vector<unsigned char> data = Block('q');
    const std::string negative = "|Invalid negative block index)";
    const std::string bounds =
        "SwapFileEncryptErr(EncryptedBlockIOSingleCache::UpdateBlock|Invalid offset or size or "
        "trying to update past a block boundaries)";
    const struct
    {
        const char* m_name;
        std::function<void()> m_call;
        std::string m_expected;
    } cases[] = {
        { "negative write", [&] { m_blocks.WriteBlock(-1, data.data(), true); },
          "SwapFileEncryptErr(EncryptedBlockIOSingleCache::WriteBlock" + negative },
        { "negative update", [&] { m_blocks.UpdateBlock(-1, data.data(), 0, 1); },
          "SwapFileEncryptErr(EncryptedBlockIOSingleCache::UpdateBlock" + negative },
        { "negative read", [&] { ReadBack(-1); },
          "SwapFileEncryptErr(EncryptedBlockIOSingleCache::ReadBlock" + negative },
        { "negative offset", [&] { m_blocks.UpdateBlock(0, data.data(), -1, 1); }, bounds },
        { "negative size", [&] { m_blocks.UpdateBlock(0, data.data(), 0, -1); }, bounds },
        { "past the block", [&] { m_blocks.UpdateBlock(0, data.data(), 4000, 97); }, bounds },
        { "short write",
          [&] {
              m_file.m_failWrites = true;
              m_blocks.WriteBlock(0, data.data(), false);
          },
          "SwapFileEncryptErr(EncryptedBlockIOSingleCache::DoWriteBlock|Disk write error)" },
        { "short encryption",
          [&] {
              m_file.m_failWrites = false;
              m_cipher.m_shortenBy = 16;
              m_blocks.WriteBlock(0, data.data(), false);
          },
          "SwapFileEncryptErr(EncryptedBlockIOSingleCache::DoWriteBlock|Unexpected encrypted "
          "size)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_expected, Failure(c.m_call));
    }
}
