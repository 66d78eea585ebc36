// The encoder's and decoder's interfaces: refusals, accounting, and damaged
// chunks, which must fail the load and never touch memory they do not own.

#include <gtest/gtest.h>

#include <cerrno>

#include "Slick/_slick.h"
#include "SlickTestHelpers.h"

using namespace Vireo;
using namespace SlickTest;

namespace
{
    const COLTYPE I32_AND_ETC[] = { I32, ETC };

    TEST(SlickInterfaceTest, CreationRefusals)
    {
        const COLTYPE bad[] = { I32, static_cast<COLTYPE>(11) };
        const struct
        {
            const char* name;
            vireo_uint32 ncols;
            const COLTYPE* types;
            int version;
            const char* encoderTrace;
            const char* decoderTrace;
        } cases[] = { { "version", 2, I32_AND_ETC, 1, "Unexpected slick version: 1", "version: 1 > 0" },
                      { "type", 2, bad, 0, "Error during enslick_create. COLTYPE out of bounds: 11", "COLTYPE[1]: 11" },
                      { "no columns", 0, I32_AND_ETC, 0, "No columns!", nullptr },
                      { "too many columns", 63161284, I32_AND_ETC, 0, nullptr, "Too many columns: 63161284" } };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            if (test.encoderTrace)
            {
                errno = 0;
                const std::string trace = Traced([&] { EXPECT_EQ(nullptr, enslick_create(test.ncols, test.types, test.version)); });
                EXPECT_EQ(EINVAL, errno);
                EXPECT_NE(std::string::npos, trace.find(test.encoderTrace)) << trace;
            }
            if (test.decoderTrace)
            {
                errno = 0;
                const std::string trace = Traced([&] { EXPECT_EQ(nullptr, deslick_create(test.ncols, test.types, test.version)); });
                EXPECT_EQ(EINVAL, errno);
                EXPECT_NE(std::string::npos, trace.find(test.decoderTrace)) << trace;
            }
        }
    }

    TEST(SlickInterfaceTest, EncoderCountsRowsBytesAndMemory)
    {
        enslick_s* encoder = enslick_create(2, I32_AND_ETC, 0);
        EXPECT_EQ(16u + 2 * 156u, enslick_mem(encoder));
        const vireo_int32 five = 5;
        enslick_putval(encoder, 0, &five, 4);
        enslick_putval(encoder, 0, nullptr, -1);
        enslick_putval(encoder, 1, "abc", 3);
        EXPECT_EQ(-1, enslick_rows(encoder));
        unsigned char chunk[64];
        EXPECT_EQ(-1, enslick_save(encoder, chunk));
        enslick_putval(encoder, 1, "abc", 3);
        EXPECT_EQ(2, enslick_rows(encoder));
        // 4 bytes of the one integer, the text once while duplicates are detected.
        EXPECT_EQ(4u + 3u, enslick_uncompressed_size(encoder));
        // Minimum capacities: 8 bytes of NULL marks, 16 value bytes, 8
        // elements per length vector (one for I32, three for ETC).
        EXPECT_EQ(16u + 2 * 156u + (8 + 16 + 4 * 8) + (8 + 16 + 3 * 4 * 8), enslick_mem(encoder));
        const vireo_int64 saved = enslick_save(encoder, chunk);
        EXPECT_EQ("05 E3 03 01 02 01 09 00 01 E0 0E 05 00 00 07 01 00 00 61 62 63",
                  Hex(std::string(reinterpret_cast<char*>(chunk), static_cast<size_t>(saved))));
        EXPECT_EQ(0, enslick_rows(encoder));
        EXPECT_EQ(1, enslick_save(encoder, chunk));
        EXPECT_EQ(0, chunk[0]);
        enslick_destroy(encoder);
        enslick_destroy(nullptr);
    }

    TEST(SlickInterfaceTest, HuffinessIsSetOnTextColumnsOnly)
    {
        const Block block = { Column{ ETC, { std::string(30, 'a'), std::string(30, 'b') } } };
        const struct
        {
            vireo_uint32 col;
            vireo_uint32 option;
            bool coded;
        } cases[] = { { 0, ENSLICK_OPT_HUFFINESS, false }, { 0, 1, true }, { 1, ENSLICK_OPT_HUFFINESS, true } };
        for (const auto& test : cases)
        {
            const COLTYPE type = ETC;
            enslick_s* encoder = enslick_create(1, &type, 0);
            enslick_set(encoder, test.col, static_cast<ENSLICK_OPT>(test.option), 0);
            const std::string chunk = Save(encoder, block, false);
            EXPECT_EQ(test.coded, 0 != (chunk.at(2) & FLAG_HUFF)) << test.col << " " << test.option;
            enslick_destroy(encoder);
        }
    }

    TEST(SlickInterfaceTest, DecoderWidthsStatsAndMemory)
    {
        const Block block = { Column{ I32, { Fixed<vireo_int32>(1), Cell(), Fixed<vireo_int32>(-7), Fixed<vireo_int32>(9) } },
                              Column{ ETC, { std::string("prefix-a"), Cell(), std::string("prefix-bbb"), std::string("prefix-a") } },
                              Column{ DBL, { Cell(), Cell(), Cell(), Cell() } } };
        const std::vector<COLTYPE> types = TypesOf(block);
        deslick_s* decoder = deslick_create(3, types.data(), 0);
        EXPECT_EQ(36u + 3 * 108u, deslick_mem(decoder));
        const std::string chunk = SaveNew(block);
        EXPECT_EQ(4u, deslick_preload_row_count_from_chunk(chunk.data(), chunk.size()));
        ASSERT_EQ(0, Load(decoder, chunk));
        EXPECT_EQ(4u, deslick_width(decoder, 0));
        EXPECT_EQ(10u, deslick_width(decoder, 1));
        EXPECT_EQ(0u, deslick_width(decoder, 2));
        EXPECT_EQ(12u + 26u, deslick_uncompressed_size(decoder));
        // Mapping makes the prefixed texts whole; a copy after it reads the
        // same bytes, and each handed-out cell counts its length plus one.
        const Block copied = Read(decoder, types, false);
        DESLICK_STATS stats;
        deslick_stats(decoder, &stats);
        EXPECT_EQ(chunk.size(), stats.packed);
        EXPECT_EQ(15u + 29u, stats.unpacked);
        ExpectSameBlock(copied, Read(decoder, types, true));
        ExpectSameBlock(copied, Read(decoder, types, false));
        ExpectSameBlock(block, copied);
        deslick_stats(decoder, &stats);
        EXPECT_EQ(3 * (15u + 29u), stats.unpacked);
        EXPECT_THROW(deslick_width(decoder, 3), std::runtime_error);
        std::vector<val_s> row(3);
        EXPECT_THROW(deslick_get(decoder, 4, row.data()), std::runtime_error);
        deslick_destroy(decoder);
    }

    TEST(SlickInterfaceTest, MalformedChunksFailWithTheirReason)
    {
        const struct
        {
            const char* name;
            COLTYPE type;
            const char* chunk;
            const char* trace;
        } cases[] = {
            { "empty", I32, "", "Failed to load the row count" },
            { "rows and more", I32, "00 00", "Only 1 bytes of data (out of the 2 provided) were used; the input must be corrupted" },
            { "signature", ETC, "07 E3 03 01 02 05 07 01 01 11", "Invalid flag, expected 224, got 227" },
            { "flags 0", I32, "01 E3 00", "Invalid flags (0)" },
            { "every row marked NULL", I32, "01 E3 03 01 01", "Expected at most 1 NULL values (flag == 3 != FLAG_NULLS == 1)" },
            { "reserved row count", I32, "1E FE FE FE FF E3 01", "At most 4294967294 rows are supported" },
            { "2^30 rows", I32, "08 00 00 00 01 E3 01", "At most 1073741823 rows are supported" },
            { "integer width", I32, "01 E3 02 01 43 00 00 00 00 00 00", "Invalid width 33" },
            { "run length", DBL, "01 E5 02 01 13 00 00 00 00 00 00 00 00 00 00", "Invalid width 9" },
            { "references", ETC, "05 E0 07 01 01 05 00 00 01 00 00 61", "Expected 1 refs, got 2" },
            { "widths", ETC, "05 E0 02 03 00 00 61 62", "Expected 2 widths, got 1" },
            { "empty prefix", ETC, "01 E0 0A 00 01 00 00", "Empty prefix" },
            { "prefix and width", ETC, "01 E0 0A 0E FE FE FE FF 01 03 00", "are more than a column holds" },
            { "text cut short", ETC, "01 E0 02 01 07 00 61", "ran out of input to read, needed 3 bytes, had 1" },
            { "section cut short", I32, "01 E3", "Not enough input for signature & flags" },
        };
        for (const auto& test : cases)
        {
            SCOPED_TRACE(test.name);
            deslick_s* decoder = deslick_create(1, &test.type, 0);
            const std::string trace = Traced([&] { EXPECT_EQ(1, Load(decoder, Unhex(test.chunk))); });
            EXPECT_NE(std::string::npos, trace.find(test.trace)) << trace;
            EXPECT_EQ(0u, deslick_rows(decoder));
            deslick_destroy(decoder);
        }
    }

    // Every cut and a bounded set of flipped bytes of valid chunks: each load
    // succeeds or fails cleanly (the sanitizer build catches any stray read
    // or write), and after a failure the decoder takes a good chunk again.
    TEST(SlickInterfaceTest, TruncatedAndFlippedChunksNeverBreakTheDecoder)
    {
        std::vector<Block> blocks = {
            { Column{ I32, { Fixed<vireo_int32>(5), Cell(), Fixed<vireo_int32>(-3) } },
              Column{ ETC, { std::string("abc"), std::string("abd"), Cell() } } },
            { Column{ ETC, { std::string(30, 'a'), std::string(30, 'b'), std::string(30, 'a') } },
              Column{ DBL, { Fixed(0.1), Fixed(-2.5e300), Cell() } } },
            { Column{ U64, { Fixed<vireo_uint64>(UINT64_MAX), Cell(), Fixed<vireo_uint64>(3) } },
              Column{ ETC, { std::string("same-prefix-1"), std::string("same-prefix-22"), std::string("same-prefix-1") } } },
        };
        const unsigned char FLIPS[] = { 0x01, 0x10, 0x80, 0xFF };
        for (const Block& block : blocks)
        {
            const std::vector<COLTYPE> types = TypesOf(block);
            const std::string good = SaveNew(block);
            deslick_s* decoder = deslick_create(static_cast<vireo_uint32>(types.size()), types.data(), 0);
            std::vector<std::string> damaged;
            for (size_t length = 0; length < good.size(); ++length)
            {
                damaged.push_back(good.substr(0, length));
            }
            for (size_t at = 0; at < good.size(); ++at)
            {
                for (unsigned char flip : FLIPS)
                {
                    std::string chunk = good;
                    chunk[at] = static_cast<char>(chunk[at] ^ flip);
                    damaged.push_back(chunk);
                }
            }
            for (const std::string& chunk : damaged)
            {
                const int result = Load(decoder, chunk);
                ASSERT_TRUE((0 == result) || (1 == result)) << Hex(chunk);
                if (0 == result)
                {
                    Read(decoder, types, false);
                    Read(decoder, types, true);
                    continue;
                }
                EXPECT_EQ(0u, deslick_rows(decoder));
                ASSERT_EQ(0, Load(decoder, good)) << Hex(chunk);
                ExpectSameBlock(block, Read(decoder, types, true));
            }
            deslick_destroy(decoder);
        }
    }
}
