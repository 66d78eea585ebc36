// Streaming must not change the text: whatever the target sizes and the
// cuts of the source, the targets put together are the whole-buffer
// conversion.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StreamConversionTestUtils.h"

using namespace Vireo::Support;
using namespace StreamTest;

namespace
{
    const char* const CORPUS[] = {
        "plain ASCII text, long enough to cross several targets",
        "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65, \xC3\x85ngstr\xC3\xB6m \xE2\x82\xAC 5",
        "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88 ok",
        "emoji \xF0\x9F\x98\x80\xF0\x9F\x8E\x89 and \xF0\x9F\x87\xAF\xF0\x9F\x87\xB5 flags",
    };

    // Ill-formed UTF-8: a lone continuation byte, a cut sequence, an
    // overlong form and an encoded surrogate.
    const std::string ILL_FORMED_UTF8("x\x80y\xE2\x82z\xC0\xAFw\xED\xA0\x80v");

    struct Pair
    {
        EncodingType source;
        EncodingType target;
        bool useSiconv;
    };

    const Pair PAIRS[] = {
        // The library's own routines.
        {ENC_UTF8, ENC_UTF16_LE, true}, {ENC_UTF8, ENC_UTF16_BE, true},
        {ENC_UTF8, ENC_UTF32_LE, true}, {ENC_UTF8, ENC_UTF32_BE, true},
        {ENC_UTF8, ENC_LATIN1, true}, {ENC_UTF8, ENC_CP1252, true},
        {ENC_UTF16_LE, ENC_UTF8, true}, {ENC_UTF16_LE, ENC_LATIN1, true},
        {ENC_UTF16_LE, ENC_CP1252, true}, {ENC_UTF16_BE, ENC_UTF8, true},
        {ENC_UTF16_BE, ENC_LATIN1, true}, {ENC_UTF16_BE, ENC_CP1252, true},
        {ENC_LATIN1, ENC_UTF8, true}, {ENC_LATIN1, ENC_UTF16_LE, true},
        {ENC_LATIN1, ENC_UTF16_BE, true}, {ENC_LATIN1, ENC_UTF32_LE, true},
        {ENC_LATIN1, ENC_UTF32_BE, true}, {ENC_LATIN1, ENC_CP1252, true},
        {ENC_CP1252, ENC_UTF8, true}, {ENC_CP1252, ENC_UTF16_LE, true},
        {ENC_CP1252, ENC_UTF16_BE, true}, {ENC_CP1252, ENC_LATIN1, true},
        // ICU, into targets without shift states.
        {ENC_UTF8, ENC_SJIS, true}, {ENC_ISO_2022_JP, ENC_UTF16_BE, true},
        {ENC_EUC_JP, ENC_UTF16_BE, true}, {ENC_UTF32_BE, ENC_UTF8, true},
        {ENC_UTF8, ENC_EUC_JP, true}, {ENC_UTF8, ENC_UTF16_LE, false},
        {ENC_UTF16_LE, ENC_UTF8, false}, {ENC_UTF8, ENC_UTF32_BE, false},
    };

    const int TRIALS = 40;
    const int MAX_TARGET = 17;

    // Runs one value through the converter: the source in the given pieces,
    // targets of random sizes. Returns each target's text. in_terminator is
    // the size of the zero unit every target must end with (0 for none).
    std::vector<std::string> Stream(IWStreamConverter& io_converter, const std::string& in_source,
                                    const std::vector<size_t>& in_cuts, int in_terminator,
                                    std::mt19937& io_random)
    {
        std::uniform_int_distribution<int> size(1, MAX_TARGET);
        std::vector<std::string> pieces;
        std::vector<unsigned char> target(MAX_TARGET + 8);
        int targetLength = 0;
        auto newTarget = [&]() {
            targetLength = size(io_random);
            std::fill(target.begin(), target.end(), 0x5A);
            io_converter.SetTarget(target.data(), targetLength);
        };
        auto keep = [&](int in_written) {
            if (in_terminator && (targetLength >= in_terminator))
            {
                EXPECT_EQ(std::string(in_terminator, '\0'),
                          std::string(reinterpret_cast<char*>(target.data()) + in_written,
                                      in_terminator));
            }
            pieces.push_back(std::string(reinterpret_cast<char*>(target.data()), in_written));
        };
        newTarget();
        size_t start = 0;
        int guard = 0;
        for (size_t piece = 0; piece <= in_cuts.size(); ++piece)
        {
            const size_t end = (piece < in_cuts.size()) ? in_cuts[piece] : in_source.size();
            const bool last = (piece == in_cuts.size());
            io_converter.SetSource(Bytes(in_source) + start, static_cast<int>(end - start));
            start = end;
            for (;;)
            {
                if (++guard > 100000)
                {
                    ADD_FAILURE() << "no progress";
                    return pieces;
                }
                const int written = io_converter.Convert(last);
                if (!last && (-1 == written))
                {
                    break; // the target can take more: next source piece
                }
                EXPECT_GE(written, 0);
                EXPECT_LE(written, targetLength);
                keep(written);
                if (last && !io_converter.HasTargetDataLeft())
                {
                    return pieces;
                }
                newTarget();
            }
        }
        return pieces;
    }

    std::vector<size_t> RandomCuts(size_t in_length, std::mt19937& io_random)
    {
        std::uniform_int_distribution<int> count(0, 3);
        std::uniform_int_distribution<size_t> at(0, in_length);
        std::vector<size_t> cuts;
        for (int i = count(io_random); i > 0; --i)
        {
            cuts.push_back(at(io_random));
        }
        std::sort(cuts.begin(), cuts.end());
        return cuts;
    }
}

class StreamChunkingTest : public testing::TestWithParam<Pair>
{
};

INSTANTIATE_TEST_SUITE_P(Pairs, StreamChunkingTest, testing::ValuesIn(PAIRS));

TEST_P(StreamChunkingTest, TargetsConcatenateToTheWholeBufferConversion)
{
    const Pair pair = GetParam();
    std::vector<std::string> sources;
    for (const char* text : CORPUS)
    {
        sources.push_back(Encode(text, pair.source));
    }
    if (ENC_UTF8 == pair.source)
    {
        sources.push_back(ILL_FORMED_UTF8);
    }
    std::mt19937 random(20240307u + pair.source * 256 + pair.target);

    for (const std::string& source : sources)
    {
        const std::string expected = IcuConvert(source, pair.source, pair.target);
        for (bool nul : {false, true})
        {
            auto converter = MakeConverter(pair.source, pair.target, nul, pair.useSiconv);
            for (int trial = 0; trial < TRIALS; ++trial)
            {
                converter->ReInitialize();
                const std::vector<size_t> cuts = RandomCuts(source.size(), random);
                const std::vector<std::string> pieces = Stream(
                    *converter, source, cuts, nul ? EncodingInfo::GetNumBytesInCodeUnit(pair.target) : 0,
                    random);
                std::string joined;
                std::string decodedPieces;
                for (const std::string& piece : pieces)
                {
                    joined += piece;
                    if (nul)
                    {
                        // Each terminated target holds whole characters.
                        decodedPieces += IcuConvert(piece, pair.target, ENC_UTF8);
                    }
                }
                ASSERT_EQ(expected, joined) << "nul " << nul << " trial " << trial << " source "
                                            << testing::PrintToString(source);
                if (nul)
                {
                    EXPECT_EQ(IcuConvert(expected, pair.target, ENC_UTF8), decodedPieces);
                }
            }
        }
    }
}
