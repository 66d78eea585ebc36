/*
 * Exercises the AES-256 block cipher through its buffer interface: round trips, the role of the
 * block number, isolation between instances, size arithmetic, error texts and use from several
 * threads. The platform is started once for the whole suite, and each test builds its own cipher
 * within that span. Plain text comes from a deterministic generator and mostly passes through two
 * helpers that check the reported length on the way. The error and thread tests call the cipher
 * directly instead.
 */
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/OpenSslAes256BlockEncryption.h"
#include "Support/Platform.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::Support;
using FileTestHelpers::Describe;

namespace
{
    // The cipher loads its library through the platform.
    class OpenSslAes256BlockEncryptionTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            Platform::InitializePlatform();
        }

        static void TearDownTestSuite()
        {
            Platform::UninitializePlatform();
        }

        // Byte i is (i * 7 + 3) modulo 256, giving 3, 10, 17 and so on. As 7 is odd, the sequence
        // repeats only after 256 bytes, so the sixteen AES blocks inside one period all differ.
        static std::vector<unsigned char> Pattern(size_t in_size)
        {
            std::vector<unsigned char> bytes(in_size);
            for (size_t i = 0; i < in_size; ++i)
            {
                bytes[i] = static_cast<unsigned char>(i * 7 + 3);
            }
            return bytes;
        }

        // The output buffer is exactly as long as the plain text, so this helper suits only
        // multiples of 16 bytes. A wrong length is recorded as a failure and the buffer is still
        // returned.
        static std::vector<unsigned char> Encrypt(IBlockEncryption& io_cipher, long long in_block,
                                                  const std::vector<unsigned char>& in_plain)
        {
            std::vector<unsigned char> output(in_plain.size());
            EXPECT_EQ(in_plain.size(), io_cipher.EncryptBlock(in_block, in_plain.data(),
                                                              in_plain.size(), output.data(),
                                                              output.size()));
            return output;
        }

        static std::vector<unsigned char> Decrypt(IBlockEncryption& io_cipher, long long in_block,
                                                  const std::vector<unsigned char>& in_encrypted)
        {
            std::vector<unsigned char> output(in_encrypted.size());
            EXPECT_EQ(in_encrypted.size(),
                      io_cipher.DecryptBlock(in_block, in_encrypted.data(), in_encrypted.size(),
                                             output.data(), output.size()));
            return output;
        }
    };
}

TEST_F(OpenSslAes256BlockEncryptionTest, BlocksRoundTripUnderTheirOwnNumber)
{
    OpenSslAes256BlockEncryption cipher(nullptr);
    // One AES block on its own, then 256 chained ones.
    for (size_t size : { 16u, 4096u })
    {
        SCOPED_TRACE(size);
        const std::vector<unsigned char> plain = Pattern(size);
        const std::vector<unsigned char> block0 = Encrypt(cipher, 0, plain);
        const std::vector<unsigned char> block1 = Encrypt(cipher, 1, plain);
        EXPECT_NE(plain, block0);
        EXPECT_NE(block0, block1);
        // Repeating block 0 after block 1 shows that a call leaves nothing behind in the cipher
        // that alters the next one.
        EXPECT_EQ(block0, Encrypt(cipher, 0, plain));
        EXPECT_EQ(plain, Decrypt(cipher, 0, block0));
        EXPECT_EQ(plain, Decrypt(cipher, 1, block1));
    }
}

TEST_F(OpenSslAes256BlockEncryptionTest, TheBlockNumberIsALittleEndianInitialisationVector)
{
    // In CBC mode the vector only touches the first 16 bytes of the plain
    // text: decrypting under another number flips them by the XOR of both.
    OpenSslAes256BlockEncryption cipher(nullptr);
    const std::vector<unsigned char> plain = Pattern(64);
    const std::vector<unsigned char> decrypted = Decrypt(cipher, 0x0102, Encrypt(cipher, 0, plain));
    // 0x0102 stored low byte first is 02 01 followed by zeros, and number 0 is all zeros, so this
    // is also their XOR. With the pattern, byte 0 goes from 3 to 3 ^ 2 = 1 and byte 1 from 10 to
    // 10 ^ 1 = 11, while bytes 2 onwards keep their value.
    const unsigned char ivDifference[16] = { 0x02, 0x01 };
    for (size_t i = 0; i < plain.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(plain[i] ^ ((i < 16) ? ivDifference[i] : 0), decrypted[i]);
    }
}

TEST_F(OpenSslAes256BlockEncryptionTest, AnotherInstanceCannotReadItBack)
{
    OpenSslAes256BlockEncryption writer(nullptr);
    OpenSslAes256BlockEncryption reader(nullptr);
    const std::vector<unsigned char> plain = Pattern(4096);
    const std::vector<unsigned char> encrypted = Encrypt(writer, 7, plain);
    // Constructor argument, block number and plain text are equal, so the difference comes from
    // what each instance holds for itself.
    EXPECT_NE(encrypted, Encrypt(reader, 7, plain));
    // The wrong instance still reports full length without an error: with no padding to check,
    // decryption yields other bytes rather than a failure.
    EXPECT_NE(plain, Decrypt(reader, 7, encrypted));
}

TEST_F(OpenSslAes256BlockEncryptionTest, SizesAndLengthErrors)
{
    OpenSslAes256BlockEncryption cipher(nullptr);
    // Sizes round up to the next multiple of 16, so 17 becomes 32. Exact multiples, 0 included,
    // stay as they are because no padding block is added.
    const struct
    {
        unsigned long long m_plain;
        unsigned long long m_encrypted;
    } sizes[] = { { 0, 0 }, { 1, 16 }, { 16, 16 }, { 17, 32 }, { 4096, 4096 } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.m_plain);
        EXPECT_EQ(s.m_encrypted, cipher.ComputeEncryptedSize(s.m_plain));
    }

    unsigned char input[64] = { 0 };
    unsigned char output[64];
    // Lengths are passed separately from the buffers, and the largest one used, 32, fits both. One
    // plain byte needs 16 bytes of output, so 15 is one short. The three decryption cases share
    // one message, which is why each carries a name for the trace.
    const struct
    {
        const char* m_name;
        bool m_encrypt;
        unsigned long long m_inputLength;
        unsigned long long m_outputLength;
        std::string m_expected;
    } cases[] = {
        { "output too short", true, 1, 15,
          "SwapFileEncryptErr(OpenSslAes256BlockEncryption::EncryptBlock|Output buffer too short)" },
        { "empty input", false, 0, 16,
          "SwapFileEncryptErr(OpenSslAes256BlockEncryption::DecryptBlock|Invalid input buffer "
          "length or output buffer too short)" },
        { "partial block", false, 15, 16,
          "SwapFileEncryptErr(OpenSslAes256BlockEncryption::DecryptBlock|Invalid input buffer "
          "length or output buffer too short)" },
        { "output shorter than input", false, 32, 16,
          "SwapFileEncryptErr(OpenSslAes256BlockEncryption::DecryptBlock|Invalid input buffer "
          "length or output buffer too short)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        try
        {
            if (c.m_encrypt)
            {
                cipher.EncryptBlock(0, input, c.m_inputLength, output, c.m_outputLength);
            }
            else
            {
                cipher.DecryptBlock(0, input, c.m_inputLength, output, c.m_outputLength);
            }
            // Reached only when the call returned normally; the failure is recorded and the loop
            // goes on to the next case.
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(c.m_expected, Describe(e));
        }
    }
}

TEST_F(OpenSslAes256BlockEncryptionTest, WithoutPaddingAPartialBlockFailsInTheLibrary)
{
    OpenSslAes256BlockEncryption cipher(nullptr);
    unsigned char input[1] = { 'x' };
    unsigned char output[16];
    try
    {
        // One byte needs 16 bytes of output and gets them, so the cipher's own length check
        // passes. The error then arises in OpenSSL's final step, which refuses an incomplete block
        // when padding is off.
        cipher.EncryptBlock(0, input, sizeof(input), output, sizeof(output));
        ADD_FAILURE() << "encrypted a partial block";
    }
    catch (const ErrorException& e)
    {
        // Fatal on mismatch, because the checks below index both parameters.
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("SwapFileEncryptErr", e.GetMessageKeyOrText().GetAsUTF8());
        // The first parameter is the source text of the failing call, so rewording that call in
        // the cipher changes this expectation too.
        EXPECT_EQ("EVP_EncryptFinal_ex(context.Get(), outputPtr, &operationLength)",
                  e.GetMessageParams()[0].GetAsUTF8());
        // The library's own reason.
        EXPECT_FALSE(e.GetMessageParams()[1].IsEmpty());
    }
}

TEST_F(OpenSslAes256BlockEncryptionTest, OneInstanceServesSeveralThreads)
{
    OpenSslAes256BlockEncryption cipher(nullptr);
    const std::vector<unsigned char> plain = Pattern(4096);
    // One slot per thread, so no two threads write the same element, and the comparison waits
    // until all have been joined.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t)
    {
        // The index is captured by value since the loop goes on changing it; the rest is captured
        // by reference and outlives the threads because they are joined below.
        threads.emplace_back([&, t] {
            // All threads walk through the same block numbers, so equal and different vectors are
            // in use on the one cipher at the same time.
            for (long long block = 0; block < 50; ++block)
            {
                std::vector<unsigned char> encrypted(plain.size());
                std::vector<unsigned char> decrypted(plain.size());
                cipher.EncryptBlock(block, plain.data(), plain.size(), encrypted.data(),
                                    encrypted.size());
                cipher.DecryptBlock(block, encrypted.data(), encrypted.size(), decrypted.data(),
                                    decrypted.size());
                failures[t] += (decrypted != plain) ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(std::vector<int>(failures.size(), 0), failures);
}
