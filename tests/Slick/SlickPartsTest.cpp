// The codec's parts on their own: cells as text, varnum, the bit and length
// vectors, buffer growth and the Huffman coder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>

#include "Slick/_slick.h"
#include "Slick/huff.h"
#include "SlickTestHelpers.h"

using namespace Vireo;
using namespace SlickTest;

namespace
{
    std::string Bytes(const unsigned char* in_begin, const unsigned char* in_end)
    {
        return std::string(reinterpret_cast<const char*>(in_begin), static_cast<size_t>(in_end - in_begin));
    }

    TEST(SlickPartsTest, TypesAndCellsAsText)
    {
        const char* const NAMES[] = { "ETC", "I08", "I16", "I32", "I64", "DBL", "U08", "U16", "U32", "U64", "FLT" };
        for (vireo_uint32 type = 0; type <= COLTYPE_LAST; ++type)
        {
            EXPECT_STREQ(NAMES[type], coltype_name(type));
        }
        EXPECT_STREQ("??", coltype_name(11));

        const double inf = std::numeric_limits<double>::infinity();
        const struct
        {
            vireo_uint32 type;
            Cell cell;
            const char* text;
        } cases[] = {
            { I32, Cell(), "nullptr" },
            { ETC, Cell(), "nullptr" },
            { ETC, std::string(), "\"\"" },
            { ETC, std::string("it's"), "\"it's\"" },
            { ETC, std::string("\x41\x80", 2), "{41 80}" },
            { I08, Fixed<vireo_int8>(-5), "-5" },
            { I16, Fixed<vireo_int16>(-32768), "-32768" },
            { U16, Fixed<vireo_uint16>(65535), "65535" },
            { U32, Fixed<vireo_uint32>(4294967295u), "4294967295" },
            { I64, Fixed<vireo_int64>(INT64_MIN), "-9223372036854775808" },
            { U64, Fixed<vireo_uint64>(UINT64_MAX), "18446744073709551615" },
            { DBL, Fixed(inf), "INF" },
            { DBL, Fixed(-inf), "-INF" },
            { DBL, Fixed(std::numeric_limits<double>::quiet_NaN()), "NAN" },
            { DBL, Fixed(1.5), "1.5" },
            { FLT, Fixed(0.25f), "0.25" },
            { 11, Fixed<vireo_int32>(1), "<INVALID>" },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.text);
            val_s cell = { test.cell ? const_cast<char*>(test.cell->data()) : nullptr,
                           test.cell ? static_cast<vireo_int32>(test.cell->size()) : -1 };
            char* text = avalstr(static_cast<COLTYPE>(test.type), &cell);
            ASSERT_TRUE(text);
            EXPECT_STREQ(test.text, text);
            free(text);
        }
    }

    TEST(SlickPartsTest, VarnumsWriteAndReadBack)
    {
        const struct
        {
            vireo_uint32 value;
            const char* bytes;
        } cases[] = { { 0, "00" }, { 1, "01" }, { 2, "05" }, { 3, "07" }, { 127, "FF" },
                      { 128, "02 01" }, { 300, "04 59" }, { 0xFFFFFFFFu, "1E FE FE FE FF" } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.value);
            unsigned char buffer[VARNUM_MAX_BYTES];
            unsigned char* end = varnum_put(buffer, test.value);
            EXPECT_EQ(test.bytes, Hex(Bytes(buffer, end)));
            vireo_uint32 read = 0;
            EXPECT_EQ(end, varnum_get(buffer, end, &read));
            EXPECT_EQ(test.value, read);
            if (end - buffer > 1)
            {
                // One byte short is a truncated number.
                EXPECT_EQ(nullptr, varnum_get(buffer, end - 1, &read));
            }
        }
    }

    TEST(SlickPartsTest, LengthVectorsSaveAndLoad)
    {
        const struct
        {
            std::vector<vireo_uint32> elements;
            const char* bytes;
        } cases[] = { { { 3, 3, 3 }, "07 07 00" },
                      { { 0, 1, 0 }, "07 00 01 02" },
                      { {}, "00" },
                      { { 0, 0, 0, (1u << 27) - 1 }, "09 00 1B 00 00 00 00 00 00 00 00 00 00 FE FF FF 0F" } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.bytes);
            ULENVEC vec = { 0, 0, nullptr };
            ulenvec_fit(&vec, test.elements.size());
            for (vireo_uint32 element : test.elements)
            {
                ulenvec_put(&vec, element);
            }
            unsigned char buffer[64];
            unsigned char* end = ulenvec_save(&vec, buffer);
            EXPECT_EQ(test.bytes, Hex(Bytes(buffer, end)));
            if (!test.elements.empty())
            {
                ULENVEC back = { 0, 0, nullptr };
                const std::vector<unsigned char> exact(buffer, end);
                EXPECT_EQ(exact.data() + exact.size(), ulenvec_load(&back, exact.data(), exact.size(), true));
                EXPECT_EQ(test.elements, std::vector<vireo_uint32>(back.elem, back.elem + back.count));
                ulenvec_exit(&back);
            }
            ulenvec_exit(&vec);
        }
    }

    TEST(SlickPartsTest, MalformedLengthVectorsFailWithTheirReason)
    {
        const struct
        {
            const char* bytes;
            bool mayGrow;
            const char* trace;
        } cases[] = { { "", true, "Failed to load count" },
                      { "02", true, "Failed to load count" },
                      { "00", true, "Invalid count of 0" },
                      { "13 00 00", false, "More elements (9) to load than space available (8) and reallocation not allowed" },
                      { "07", true, "Failed to load minimum value" },
                      { "07 00", true, "Ran out of data before reading width" },
                      { "07 00 09 FF", true, "ran out of input to read" },
                      { "07 00 21 00 00 00 00 00 00 00 00 00 00 00 00 00", true, "Invalid width 33" } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.bytes);
            const std::string bytes = Unhex(test.bytes);
            const std::vector<unsigned char> exact(bytes.begin(), bytes.end());
            vireo_uint32 storage[8];
            ULENVEC vec = { 8, 0, storage };
            ULENVEC grown = { 0, 0, nullptr };
            const std::string trace = Traced([&] {
                EXPECT_EQ(nullptr, ulenvec_load(test.mayGrow ? &grown : &vec, exact.data(), exact.size(), test.mayGrow));
            });
            EXPECT_NE(std::string::npos, trace.find(test.trace)) << trace;
            ulenvec_exit(&grown);
        }
    }

    TEST(SlickPartsTest, BitVectorsSaveLoadAndCount)
    {
        BITVEC bits = { 0, nullptr };
        bitvec_fit_(&bits, 3);
        ASSERT_EQ(8u, bits.size);
        EXPECT_EQ(std::string(8, '\0'), std::string(reinterpret_cast<char*>(bits.bits), 8));
        unsigned char buffer[16];
        EXPECT_EQ("00", Hex(Bytes(buffer, bitvec_save(&bits, buffer, 20))));
        for (vireo_uint32 bit : { 1u, 9u, 17u, 23u })
        {
            bitvec_set(&bits, bit);
        }
        // Whole bytes are counted: bit 23 counts for 18 bits, not for 16.
        EXPECT_EQ(2u, bitvec_count(&bits, 16));
        EXPECT_EQ(4u, bitvec_count(&bits, 18));
        EXPECT_EQ(4u, bitvec_count(&bits, 64));
        EXPECT_EQ("07 02 02 82", Hex(Bytes(buffer, bitvec_save(&bits, buffer, 24))));

        BITVEC back = { 0, nullptr };
        const std::string saved = Unhex("07 02 02 82");
        std::vector<unsigned char> exact(saved.begin(), saved.end());
        EXPECT_EQ(exact.data() + exact.size(), bitvec_load(&back, exact.data(), exact.size(), 24));
        EXPECT_EQ(4u, bitvec_count(&back, 24));
        // More bytes than remain, or than the rows need, fail.
        EXPECT_EQ(nullptr, bitvec_load(&back, exact.data(), exact.size() - 1, 24));
        EXPECT_EQ(nullptr, bitvec_load(&back, exact.data(), exact.size(), 16));
        EXPECT_EQ(nullptr, bitvec_load(&back, exact.data(), 0, 24));
        bitvec_exit(&bits);
        bitvec_exit(&back);
    }

    TEST(SlickPartsTest, BuffersGrowByPowersOfTwoWithinTheirLimits)
    {
        VALBUF values = { 0, 0, nullptr };
        valbuf_fit(&values, 1);
        EXPECT_EQ(16u, values.size);
        valbuf_fit(&values, 17);
        EXPECT_EQ(32u, values.size);
        free(values.data);

        ULENVEC vec = { 0, 0, nullptr };
        ulenvec_fit(&vec, 1);
        EXPECT_EQ(8u, vec.limit);
        ulenvec_fit(&vec, 9);
        EXPECT_EQ(16u, vec.limit);
        EXPECT_THROW(ulenvec_fit(&vec, 0x40000000u), std::bad_alloc);
        EXPECT_EQ(16u, vec.limit);
        ulenvec_exit(&vec);

        char* block = MALLOC<char>(8);
        EXPECT_NO_THROW(REALLOC(block, 0, false));
        EXPECT_EQ(nullptr, block);
    }

    // ---- Huffman --------------------------------------------------------------

    // Fibonacci frequencies over in_symbols byte values, shuffled: the code
    // needs a length of in_symbols - 1.
    std::string Fibonacci(unsigned in_symbols)
    {
        std::string bytes;
        vireo_uint32 previous = 1;
        vireo_uint32 current = 1;
        for (unsigned s = 0; s < in_symbols; ++s)
        {
            bytes.append(current, static_cast<char>('A' + s));
            const vireo_uint32 next = previous + current;
            previous = current;
            current = next;
        }
        std::shuffle(bytes.begin(), bytes.end(), std::mt19937(in_symbols));
        return bytes;
    }

    // Codes the bytes (huffiness high enough to code whatever can be) into a
    // buffer the bound allows; empty when not coded.
    std::string Coded(const std::string& in_bytes, int in_huffiness)
    {
        std::vector<unsigned char> out(in_bytes.size() * 3 + 300);
        const unsigned char* in = reinterpret_cast<const unsigned char*>(in_bytes.data());
        unsigned char* end = enhuff(out.data(), in, static_cast<vireo_uint32>(in_bytes.size()), in_huffiness);
        if (end == out.data() + in_bytes.size())
        {
            return std::string();
        }
        return Bytes(out.data(), end);
    }

    // Decodes from an exact heap copy; the bytes, or "null" when it fails.
    std::string Decoded(const std::string& in_block, size_t in_length, size_t* out_used = nullptr)
    {
        const std::vector<unsigned char> exact(in_block.begin(), in_block.end());
        std::vector<unsigned char> out(in_length + 1);
        const unsigned char* end = dehuff(out.data(), exact.data(), exact.size(), in_length);
        if (!end)
        {
            return "null";
        }
        if (out_used)
        {
            *out_used = static_cast<size_t>(end - exact.data());
        }
        return std::string(reinterpret_cast<char*>(out.data()), in_length);
    }

    TEST(SlickPartsTest, HuffmanCodesEveryLengthUpToTheMaximumAndDecodesExactly)
    {
        // 2 to 18 symbols give longest codes of 1 to 17 bits: the fast path
        // up to 8, the heap table from 9.
        for (unsigned symbols = 2; symbols <= 18; ++symbols)
        {
            SCOPED_TRACE(symbols);
            const std::string bytes = Fibonacci(symbols);
            const std::string block = Coded(bytes, 1000);
            ASSERT_FALSE(block.empty());
            const unsigned maskBytes = ((0x41 + symbols - 1) >> 3) - (0x41 >> 3) + 1;
            const unsigned char* lengths = reinterpret_cast<const unsigned char*>(block.data()) + 4 + maskBytes;
            EXPECT_EQ(symbols - 1, *std::max_element(lengths, lengths + symbols));
            size_t used = 0;
            EXPECT_EQ(bytes, Decoded(block, bytes.size(), &used));
            EXPECT_EQ(block.size(), used);
            // A block cut short runs out of input.
            const std::string trace = Traced([&] { EXPECT_EQ("null", Decoded(block.substr(0, block.size() - 1), bytes.size())); });
            EXPECT_NE(std::string::npos, trace.find("Ran out of input before extracting all expected output")) << trace;
        }
        // 19 symbols need 18 bits: not coded, however well it would compress.
        EXPECT_EQ("", Coded(Fibonacci(19), 1000));
    }

    TEST(SlickPartsTest, HuffmanSmallCases)
    {
        // One byte value: the mask 0 and the byte, for any output length.
        const std::string repeated = Coded(std::string(20, 'q'), 80);
        EXPECT_EQ("00 00 00 00 71", Hex(repeated));
        for (size_t length : { 0, 1, 20, 1000 })
        {
            size_t used = 0;
            EXPECT_EQ(std::string(length, 'q'), Decoded(repeated, length, &used));
            EXPECT_EQ(5u, used);
        }
        // Frequencies 10 and 30: both length 1, the smaller byte value code 0.
        EXPECT_EQ("00 01 00 00 06 01 01 00 FC FF FF FF", Hex(Coded(std::string(10, 'A') + std::string(30, 'B'), 80)));
        // a, b, c, d four times each: 9 header bytes + 4 code bytes is not
        // below 16 x 80%.
        EXPECT_EQ("", Coded("abcdabcdabcdabcd", 80));
        EXPECT_FALSE(Coded("abcdabcdabcdabcd", 100).empty());
        EXPECT_EQ("", Coded(Fibonacci(5), 0));
    }

    TEST(SlickPartsTest, DamagedHuffmanHeadersFail)
    {
        const struct
        {
            const char* block;
            size_t outLength;
            const char* trace;
        } cases[] = { { "00 00 00", 4, "Couldn't read lengthMaskL1 (only 3 bytes available)" },
                      { "00 00 00 00", 4, "Couldn't read single repeated byte" },
                      { "01 00 00 00 01 01 00", 0, "outlen was 0 w/ non-zero lengthMaskL1?" },
                      { "03 00 00 00 01", 4, "Couldn't read lengthMaskL2" },
                      { "01 00 00 00 00 01", 4, "mask of 0?" },
                      { "01 00 00 00 03", 4, "Not enough input" },
                      { "01 00 00 00 03 01", 4, "Couldn't read codelen" },
                      { "01 00 00 00 03 00 01 00", 4, "codelen of 0?" },
                      { "01 00 00 00 03 12 01 00", 4, "maxlen == 18 > MaxCodeLen == 17!" } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.block);
            const std::string trace = Traced([&] { EXPECT_EQ("null", Decoded(Unhex(test.block), test.outLength)); });
            EXPECT_NE(std::string::npos, trace.find(test.trace)) << trace;
        }
    }
}
