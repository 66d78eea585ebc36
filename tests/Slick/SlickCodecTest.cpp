// The codec end to end: chunks byte for byte against the format, and seeded
// blocks in a row through one encoder and back, within the size bound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "Slick/_slick.h"
#include "SlickTestHelpers.h"

using namespace Vireo;
using namespace SlickTest;

namespace
{
    Column Col(COLTYPE in_type, std::vector<Cell> in_cells)
    {
        return Column{ in_type, std::move(in_cells) };
    }

    Cell Text(const std::string& in_text)
    {
        return in_text;
    }

    // A default-constructed Cell is NULL and differs from a Cell holding an empty string.
    const Cell NUL;

    struct GoldenCase
    {
        const char* name;
        Block block;
        // Bytes in hex, compared as text with what Hex returns, so spacing and letter case must
        // match its output.
        const char* chunk;
    };

    // Each chunk below is worked out by hand from the format's rules.
    std::vector<GoldenCase> GoldenCases()
    {
        // FLT cells need float arguments: a plain 1.0 is a double, as the DBL cases use it.
        const float one = 1.0f;
        const float minusTwoAndAHalf = -2.5f;
        return {
            { "I32 5, NULL, -3", { Col(I32, { Fixed<vireo_int32>(5), NUL, Fixed<vireo_int32>(-3) }) },
              "07 E3 03 01 02 05 07 01 01 11" },
            { "ETC abc, abd, abc, NULL", { Col(ETC, { Text("abc"), Text("abd"), Text("abc"), NUL }) },
              "09 E0 0F 01 08 07 00 01 02 05 05 01 00 61 62 63 64" },
            { "no rows", { Col(I32, {}), Col(ETC, {}) }, "00" },
            { "all NULL beside values",
              { Col(I32, { Fixed<vireo_int32>(5), NUL, Fixed<vireo_int32>(-3) }), Col(ETC, { NUL, NUL, NUL }) },
              "07 E3 03 01 02 05 07 01 01 11 E0 01" },
            { "DBL runs", { Col(DBL, { Fixed(0.1), Fixed(0.5), Fixed(1.0) }) },
              "07 E5 02 07 05 01 06 3F E0 40 04 00 40 14 00" },
            { "DBL zeros", { Col(DBL, { Fixed(0.0), Fixed(-0.0) }) }, "05 E5 02 05 00 00" },
            // 4980.22 x 5 ends in a repeated digit, but the shortened run
            // would read back one unit off in the last place: it stays whole.
            { "DBL kept whole", { Col(DBL, { Fixed(4980.22) }) }, "01 E5 02 01 11 00 40 B3 74 38 51 EB 85 1F" },
            { "dictionary of one value", { Col(ETC, { Text("x"), Text("x"), Text("x") }) },
              "07 E0 0E 07 00 00 01 01 00 00 78" },
            { "prefix only", { Col(ETC, { Text("abc"), Text("abd") }) }, "05 E0 0A 05 05 01 00 61 62 63 64" },
            { "Huffman-coded text", { Col(ETC, { Text(std::string(30, 'a')), Text(std::string(30, 'b')) }) },
              "05 E0 12 05 3D 00 00 10 00 00 06 01 01 00 00 00 C0 FF FF FF 0F" },
            // Equal frequencies: only the heap's tie rules decide which byte
            // values get the longer codes, so these pin both rules.
            { "Huffman ties of five equal counts", { Col(ETC, { Text("aaaaaaaabbbbbbbbccccccccddddddddeeeeeeee") }) },
              "01 E0 1A 51 01 00 00 00 10 00 00 3E 02 02 03 02 03 00 00 AA AA DB B6 6D 55 55 FF FF FF" },
            { "Huffman ties below a larger count", { Col(ETC, { Text("aaaabbbbccccdddddddddddd") }) },
              "01 E0 1A 31 01 00 00 00 10 00 00 1E 02 03 03 01 55 DB F6 FF 00 00" },
            { "one repeated byte", { Col(ETC, { Text(std::string(20, 'a')) }) }, "01 E0 1A 29 01 00 00 00 00 00 00 61" },
            { "I08 extremes", { Col(I08, { Fixed<vireo_int8>(-128), Fixed<vireo_int8>(127) }) },
              "05 E1 02 05 11 01 01 00 7D" },
            { "I16 extremes", { Col(I16, { Fixed<vireo_int16>(-32768), Fixed<vireo_int16>(32767), Fixed<vireo_int16>(0) }) },
              "07 E2 02 07 00 05 11 02 00 00 FD 7F" },
            { "I32 extremes",
              { Col(I32, { Fixed<vireo_int32>(INT32_MIN), Fixed<vireo_int32>(INT32_MAX), Fixed<vireo_int32>(1) }) },
              "07 E3 02 07 01 05 FF 03 FF FF FF FF FE FF FF 3F" },
            { "I64 extremes",
              { Col(I64, { Fixed<vireo_int64>(INT64_MIN), Fixed<vireo_int64>(INT64_MAX), Fixed<vireo_int64>(-1) }) },
              "07 E4 02 07 05 06 BE 0F 00 FF FF FF FF FF FF FF FF FE FF FF FF FF FF FF 3F" },
            { "U08 extremes", { Col(U08, { Fixed<vireo_uint8>(0), Fixed<vireo_uint8>(255) }) }, "05 E6 02 05 00 04 80 7F" },
            { "U16 extremes", { Col(U16, { Fixed<vireo_uint16>(65535), Fixed<vireo_uint16>(1) }) },
              "05 E7 02 05 01 04 0F FF 7F" },
            { "U32 extremes", { Col(U32, { Fixed<vireo_uint32>(UINT32_MAX), Fixed<vireo_uint32>(2) }) },
              "05 E8 02 05 05 05 1E 00 FF FF FF 7F" },
            { "U64 extremes", { Col(U64, { Fixed<vireo_uint64>(UINT64_MAX), Fixed<vireo_uint64>(0) }) },
              "05 E9 02 05 00 07 40 00 FF FF FF FF FF FF FF 7F" },
            { "FLT patterns", { Col(FLT, { Fixed(one), Fixed(minusTwoAndAHalf) }) },
              "05 EA 02 05 3D 02 08 00 00 80 1F 00 00 04 08" },
        };
    }

    TEST(SlickCodecTest, ChunksAreByteExactAndReadBack)
    {
        deslick_s* decoder = nullptr;
        for (const GoldenCase& golden : GoldenCases())
        {
            SCOPED_TRACE(golden.name);
            // EXPECT rather than ASSERT, so a difference in the bytes does not keep the decoder
            // from being tested below.
            EXPECT_EQ(golden.chunk, Hex(SaveNew(golden.block)));
            const std::vector<COLTYPE> types = TypesOf(golden.block);
            decoder = deslick_create(static_cast<vireo_uint32>(types.size()), types.data(), 0);
            // A null decoder must end the test here, before Load is called with it.
            ASSERT_TRUE(decoder);
            // The decoder gets the bytes written by hand, not the encoder's output. An error made
            // alike in both directions would therefore still be noticed.
            ASSERT_EQ(0, Load(decoder, Unhex(golden.chunk)));
            // Both ways of reading the loaded chunk must give the same cells.
            for (bool byMap : { false, true })
            {
                ExpectSameBlock(Expected(golden.block), Read(decoder, types, byMap));
            }
            deslick_destroy(decoder);
        }
    }

    // ---- Seeded blocks through one encoder ------------------------------------

    const COLTYPE ALL_TYPES[] = { I08, I16, I32, I64, DBL, U08, U16, U32, U64, FLT, ETC, ETC, ETC };
    // RoundTrip gives one of these to each of its three ETC columns; the size bound test runs once
    // for each.
    const int HUFFINESS[] = { 0, 80, 250 };
    // Index of the first ETC column in ALL_TYPES, after the ten fixed-width types at 0 to 9.
    // Adding a type there moves it.
    const size_t FIRST_TEXT = 10;

    // Shapes only the ETC cells of a block; the fixed-width columns are filled the same way in
    // each mode.
    enum TextMode
    {
        DISTINCT,
        DUPLICATES,
        PREFIXED,
        LONG_DUPLICATES,
        EMPTY_AND_NULL,
        ALL_NULL,
        ONE_VALUE
    };

    // All cells come from one generator, so a block depends on the seed and on everything drawn
    // before it. The same seed and the same calls give the same blocks, which the hash test relies
    // on; one draw more or less changes all that follow.
    class BlockMaker
    {
    public:
        explicit BlockMaker(unsigned in_seed) : m_random(in_seed)
        {
        }

        Block Make(size_t in_rows, TextMode in_mode)
        {
            Block block;
            // Columns are filled one after the other, each with in_rows cells. With 0 rows the
            // block still has its 13 columns, all empty.
            for (COLTYPE type : ALL_TYPES)
            {
                Column column{ type, {} };
                for (size_t r = 0; r < in_rows; ++r)
                {
                    column.cells.push_back((ETC == type) ? MakeText(in_mode, r) : MakeFixed(type));
                }
                block.push_back(std::move(column));
            }
            return block;
        }

    private:
        vireo_uint64 Bits()
        {
            // The cast has to come before the shift, so that the first draw moves into the upper
            // 32 bits.
            return (static_cast<vireo_uint64>(m_random()) << 32) | m_random();
        }

        bool OneIn(unsigned in_count)
        {
            // True about once in in_count draws; in_count must not be 0.
            return 0 == m_random() % in_count;
        }

        Cell MakeFixed(COLTYPE in_type)
        {
            if (OneIn(8))
            {
                return NUL;
            }
            // After one NULL in eight cells, the rest splits evenly: a third special values, half
            // of the remaining two thirds decimal fractions, the other half raw patterns. Each
            // kind gets about 7 of 24 cells.
            if (DBL == in_type)
            {
                // Values where double handling tends to break: NaN, the infinities, both zeros,
                // the smallest and the largest subnormal, and fractions with no exact binary form.
                static const double SPECIAL[] = { std::numeric_limits<double>::quiet_NaN(),
                                                  std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity(),
                                                  -0.0, 0.0, 5e-324, 2.2250738585072009e-308, 0.1, 1.0,
                                                  -123.45, 1e300, 0.3 };
                if (OneIn(3))
                {
                    return Fixed(SPECIAL[m_random() % (sizeof(SPECIAL) / sizeof(SPECIAL[0]))]);
                }
                if (OneIn(2))
                {
                    // Decimal fractions, which the runs shorten.
                    return Fixed(static_cast<double>(static_cast<int>(m_random() % 200000) - 100000) / 100.0);
                }
                // Any pattern, signalling NaNs included.
                return Fixed(Bits());
            }
            // A quarter of the values have all bits clear or all set, the latter being -1 in
            // signed types and the maximum in unsigned ones. The others are half full-width
            // patterns and half numbers from 0 to 299, which go past one byte.
            const vireo_uint64 bits = OneIn(4) ? (OneIn(2) ? 0 : ~0ull) : (OneIn(2) ? Bits() : Bits() % 300);
            const size_t width = coltype_width(in_type);
            // Copies the first bytes of the value in memory. On a little-endian machine these are
            // the low ones, so 299 in an 8-bit column becomes 43. FLT cells get raw patterns this
            // way too.
            return std::string(reinterpret_cast<const char*>(&bits), width);
        }

        Cell MakeText(TextMode in_mode, size_t in_row)
        {
            switch (in_mode)
            {
            case DISTINCT:
                // The row number in front keeps the texts apart, as only letters follow it. Row 27
                // gives "27" and 0 to 39 times 'b'.
                return std::to_string(in_row) + std::string(m_random() % 40, static_cast<char>('a' + in_row % 26));
            case DUPLICATES:
                return OneIn(10) ? NUL : Cell("value" + std::to_string(m_random() % 5));
            case PREFIXED:
                // Up to 2000 different texts share their first 13 characters. The optional ending
                // brings in bytes above 127.
                return "customer-0000" + std::to_string(m_random() % 1000) + (OneIn(3) ? "-\xC3\xA9" : "");
            case LONG_DUPLICATES:
                // Three lengths and four digits make 12 different texts of 41 to 43 bytes, which
                // differ only near their end.
                return std::string(40 + m_random() % 3, 'L') + std::to_string(m_random() % 4);
            case EMPTY_AND_NULL:
                // Checks that NULL and the empty text stay distinct through the codec.
                return OneIn(2) ? NUL : Cell(std::string());
            case ALL_NULL:
                return NUL;
            case ONE_VALUE:
                return Cell("same value in every row");
            }
            // Reached only with a value outside the enumeration.
            return NUL;
        }

        std::mt19937 m_random;
    };

    // The blocks one encoder saves in a row: enough text blocks of each kind
    // that duplicate detection and Huffman coding back off and come back.
    const struct
    {
        // The order of the steps is part of the test, because the encoder carries what it learned
        // from one block to the next. Small and empty blocks stand between larger ones to show
        // that nothing is left over.
        size_t rows;
        TextMode mode;
    } SEQUENCE[] = { { 40, DISTINCT }, { 40, DUPLICATES }, { 40, DUPLICATES }, { 1, DISTINCT },
                     { 0, DISTINCT }, { 120, DISTINCT }, { 120, DISTINCT }, { 60, PREFIXED },
                     { 60, LONG_DUPLICATES }, { 30, EMPTY_AND_NULL }, { 30, ALL_NULL }, { 50, ONE_VALUE },
                     { 200, DUPLICATES }, { 2, PREFIXED }, { 300, DISTINCT }, { 300, LONG_DUPLICATES },
                     { 64, PREFIXED }, { 17, DUPLICATES } };

    // Saves the sequence and checks each chunk reads back; returns the chunks.
    std::vector<std::string> RoundTrip(unsigned in_seed)
    {
        const vireo_uint32 ncols = sizeof(ALL_TYPES) / sizeof(ALL_TYPES[0]);
        enslick_s* encoder = enslick_create(ncols, ALL_TYPES, 0);
        // One decoder loads all the chunks, so each load must fully replace the block before it.
        deslick_s* decoder = deslick_create(ncols, ALL_TYPES, 0);
        for (size_t h = 0; h < 3; ++h)
        {
            // Columns 10, 11 and 12 get 0, 80 and 250. They receive texts of the same mode, so
            // each block meets all three settings.
            enslick_set(encoder, static_cast<vireo_uint32>(FIRST_TEXT + h), ENSLICK_OPT_HUFFINESS, HUFFINESS[h]);
        }
        const std::vector<COLTYPE> types(ALL_TYPES, ALL_TYPES + ncols);
        BlockMaker maker(in_seed);
        std::vector<std::string> chunks;
        size_t index = 0;
        for (const auto& step : SEQUENCE)
        {
            SCOPED_TRACE("block " + std::to_string(index));
            const Block block = maker.Make(step.rows, step.mode);
            // The last argument changes with every second block and the way of reading below with
            // every third, so any six blocks in a row cover all combinations.
            const std::string chunk = Save(encoder, block, 1 == index % 2);
            chunks.push_back(chunk);
            // The ASSERT macros return without a value and cannot stand in a function that returns
            // the chunks.
            EXPECT_EQ(0, Load(decoder, chunk));
            EXPECT_EQ(step.rows, deslick_rows(decoder));
            ExpectSameBlock(Expected(block), Read(decoder, types, 0 == index % 3));
            ++index;
        }
        enslick_destroy(encoder);
        deslick_destroy(decoder);
        return chunks;
    }

    // Gives all values the same hash, so equal and different texts can only be told apart by
    // comparing them.
    vireo_uint32 EveryValueCollides(const unsigned char*, vireo_uint32)
    {
        return 7;
    }

    TEST(SlickCodecTest, BlocksInARowReadBackAndNeverDependOnTheHash)
    {
        const std::vector<std::string> chunks = RoundTrip(20240611);
        enslick_hash_override = EveryValueCollides;
        const std::vector<std::string> collided = RoundTrip(20240611);
        // Reset before the first ASSERT, which may leave the test: the override is global and
        // would otherwise stay on for later tests.
        enslick_hash_override = nullptr;
        // The loop indexes both lists by the length of the first, so the lengths must match.
        ASSERT_EQ(chunks.size(), collided.size());
        for (size_t i = 0; i < chunks.size(); ++i)
        {
            EXPECT_EQ(chunks[i], collided[i]) << "block " << i;
        }
    }

    // The NULL and dictionary flags of a one-column chunk of fewer than 64 rows.
    unsigned TextFlags(const std::string& in_chunk)
    {
        // at() throws on a chunk too short to have this byte. Other bits are masked off, so the
        // expected flags do not depend on them.
        return static_cast<unsigned char>(in_chunk.at(2)) & (FLAG_NULLS | FLAG_NONNULLS | FLAG_DICT);
    }

    // The column holds no NULLs, which is why the tests expect FLAG_NONNULLS without FLAG_NULLS.
    Block Texts(const std::vector<std::string>& in_texts)
    {
        Column column{ ETC, {} };
        for (const std::string& text : in_texts)
        {
            column.cells.push_back(text);
        }
        return { column };
    }

    TEST(SlickCodecTest, DuplicateDetectionSitsOutBlocksAfterItDidNotPay)
    {
        const COLTYPE type = ETC;
        enslick_s* encoder = enslick_create(1, &type, 0);
        const Block distinct = Texts({ "one", "two", "three" });
        const Block repeated = Texts({ "cat", "dog", "cat", "cat", "dog", "cat" });
        const unsigned plain = FLAG_NONNULLS;
        const unsigned dict = FLAG_NONNULLS | FLAG_DICT;
        // Detection active in the first block finds nothing, sits out one
        // block, pays in the third; two failures after that sit out three.
        const struct
        {
            // Counted from 0: block 0 fails, 1 sits out, 2 pays. Block 3 fails, 4 sits out, 5
            // fails again, 6 to 8 sit out and 9 pays. Distinct texts come out plain whether
            // detection runs or not, so only the repeated blocks 1, 6, 7 and 8 prove the pauses.
            const Block* block;
            unsigned flags;
        } steps[] = { { &distinct, plain }, { &repeated, plain }, { &repeated, dict }, { &distinct, plain },
                      { &distinct, plain }, { &distinct, plain }, { &repeated, plain }, { &repeated, plain },
                      { &repeated, plain }, { &repeated, dict } };
        int index = 0;
        for (const auto& step : steps)
        {
            EXPECT_EQ(step.flags, TextFlags(Save(encoder, *step.block, false))) << "block " << index++;
        }
        enslick_destroy(encoder);
    }

    // Distinct texts of lengths 1 and 1000 leave the width vector packed at
    // 10 bits a value in the blocks that follow; every one of them must stay
    // inside the bound, whatever the huffiness.
    TEST(SlickCodecTest, SizeBoundHoldsAfterBlocksOfDistinctTexts)
    {
        const COLTYPE type = ETC;
        for (int huffiness : HUFFINESS)
        {
            SCOPED_TRACE(huffiness);
            // A new encoder for each huffiness, so that nothing learned under one setting reaches
            // the next.
            enslick_s* encoder = enslick_create(1, &type, 0);
            deslick_s* decoder = deslick_create(1, &type, 0);
            enslick_set(encoder, 0, ENSLICK_OPT_HUFFINESS, huffiness);
            // The blocks share one encoder, because it is the widths kept from an earlier block
            // that the later ones are packed with.
            for (int block = 0; block < 4; ++block)
            {
                std::vector<std::string> texts;
                for (int r = 0; r < 1024; ++r)
                {
                    std::string text = (r % 2) ? std::string(1000, static_cast<char>('a' + r % 7)) : std::string(1, 'z');
                    // The number in front makes the texts distinct within a block and across
                    // blocks, as r stays below 10000. Row 5 of block 3 is "30005" and 1000 times
                    // 'f'. The longest text has 1005 bytes, which still fits 10 bits.
                    texts.push_back(std::to_string(block * 10000 + r) + text);
                }
                const Block rows = Texts(texts);
                const std::string chunk = Save(encoder, rows, false);
                // Ends the test if the chunk does not load, since reading the cells would then
                // tell nothing.
                ASSERT_EQ(0, Load(decoder, chunk));
                ExpectSameBlock(rows, Read(decoder, { ETC }, true));
            }
            enslick_destroy(encoder);
            deslick_destroy(decoder);
        }
    }
}
