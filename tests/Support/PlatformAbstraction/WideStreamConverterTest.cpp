#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/PlatformAbstraction/ICU/SiconvStreamConverter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamBlitter.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverter.h"
#include "StreamConversionTestUtils.h"

using namespace Vireo::Support;
using namespace StreamTest;

namespace
{
    enum Kind
    {
        BLITTER,
        SICONV,
        ICU
    };

    Kind KindOf(IWStreamConverter* in_converter)
    {
        if (dynamic_cast<WideStreamBlitter*>(in_converter))
        {
            return BLITTER;
        }
        if (dynamic_cast<SiconvStreamConverter*>(in_converter))
        {
            return SICONV;
        }
        EXPECT_NE(nullptr, dynamic_cast<WideStreamConverter*>(in_converter));
        return ICU;
    }

    const char* const A_E_ACUTE = "a\xC3\xA9";           // a, U+00E9 in UTF-8
    const char* const EURO_UTF8 = "\xE2\x82\xAC";        // U+20AC
    const std::string EURO_UTF16LE("\xAC\x20", 2);

    // Which factory setting makes which converter for a pair.
    struct ChoiceCase
    {
        EncodingType source;
        EncodingType target;
        bool useSiconv;
        Kind expected;
    };

    const ChoiceCase CHOICES[] = {
        {ENC_UTF8, ENC_UTF8, true, BLITTER},
        {ENC_ISO_2022_JP, ENC_ISO_2022_JP, true, BLITTER},
        {ENC_CP1252, ENC_IBM_5348, true, BLITTER},
        {ENC_IBM_5348, ENC_CP1252, false, BLITTER},
        {ENC_US_ASCII, ENC_UTF8, true, BLITTER},
        {ENC_US_ASCII, ENC_LATIN1, true, BLITTER},
        {ENC_US_ASCII, ENC_CESU8, true, BLITTER},
        {ENC_US_ASCII, ENC_UTF16_LE, true, ICU},
        {ENC_US_ASCII, ENC_IBM037, true, ICU},
        {ENC_UTF8, ENC_UTF16_LE, true, SICONV},
        {ENC_UTF8, ENC_UTF32_BE, true, SICONV},
        {ENC_UTF16_BE, ENC_CP1252, true, SICONV},
        {ENC_LATIN1, ENC_UTF32_LE, true, SICONV},
        {ENC_IBM_5348, ENC_UTF8, true, SICONV},
        {ENC_LATIN1, ENC_IBM_5348, true, SICONV},
        {ENC_UTF8, ENC_UTF16_LE, false, ICU},
        {ENC_CP1252, ENC_UTF32_LE, true, ICU},
        {ENC_UTF32_LE, ENC_UTF8, true, ICU},
        {ENC_UTF16_LE, ENC_UTF16_BE, true, ICU},
        {ENC_UTF8, ENC_SJIS, true, ICU},
    };
}

TEST(WideStreamConverterFactoryTest, PicksCopySiconvOrIcuByPair)
{
    for (const ChoiceCase& c : CHOICES)
    {
        auto converter = MakeConverter(c.source, c.target, false, c.useSiconv);
        EXPECT_EQ(c.expected, KindOf(converter.get()))
            << c.source << " -> " << c.target << " siconv " << c.useSiconv;
        EXPECT_TRUE(converter->CanConvert(c.source, c.target));
        EXPECT_FALSE(converter->CanConvert(ENC_ISO_8859_5, c.target));
    }
}

TEST(WideStreamConverterFactoryTest, SetUseSiconvSwitchesTheRoute)
{
    WideStreamConverterFactory factory;
    std::unique_ptr<IWStreamConverter> on(factory.MakeNewWStreamConverter(ENC_UTF8, ENC_LATIN1, true));
    factory.SetUseSiconv(false);
    std::unique_ptr<IWStreamConverter> off(factory.MakeNewWStreamConverter(ENC_UTF8, ENC_LATIN1, true));
    EXPECT_EQ(SICONV, KindOf(on.get()));
    EXPECT_EQ(ICU, KindOf(off.get()));
}

// The same behaviour through the library's routines and through ICU.
class StreamRouteTest : public testing::TestWithParam<bool>
{
protected:
    std::unique_ptr<IWStreamConverter> Make(EncodingType in_source, EncodingType in_target,
                                            bool in_nul)
    {
        auto converter = MakeConverter(in_source, in_target, in_nul, GetParam());
        EXPECT_EQ(GetParam() ? SICONV : ICU, KindOf(converter.get()));
        return converter;
    }
};

INSTANTIATE_TEST_SUITE_P(Routes, StreamRouteTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& in_info) {
                             return in_info.param ? "Siconv" : "Icu";
                         });

TEST_P(StreamRouteTest, UnterminatedTargetsOfTwoBytesTakeOneCharacterEach)
{
    auto converter = Make(ENC_UTF8, ENC_UTF16_LE, false);
    const std::string source(A_E_ACUTE);
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[2];
    converter->SetTarget(target, 2);
    EXPECT_EQ(2, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\0", 2));
    EXPECT_TRUE(converter->HasTargetDataLeft());
    converter->SetTarget(target, 2);
    EXPECT_EQ(2, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "\xE9\x00", 2));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST_P(StreamRouteTest, TerminatedTargetsOfFourBytesHoldACharacterAndAZeroUnit)
{
    auto converter = Make(ENC_UTF8, ENC_UTF16_LE, true);
    const std::string source(A_E_ACUTE);
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[4];
    converter->SetTarget(target, 4);
    EXPECT_EQ(2, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\0\0\0", 4));
    EXPECT_TRUE(converter->HasTargetDataLeft());
    converter->SetTarget(target, 4);
    EXPECT_EQ(2, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "\xE9\x00\x00\x00", 4));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST_P(StreamRouteTest, UnterminatedTargetSplitsACharacter)
{
    auto converter = Make(ENC_UTF16_LE, ENC_UTF8, false);
    const std::string source = std::string("a\0", 2) + EURO_UTF16LE;
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[3];
    converter->SetTarget(target, 3);
    EXPECT_EQ(3, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\xE2\x82", 3));
    EXPECT_TRUE(converter->HasTargetDataLeft());
    converter->SetTarget(target, 3);
    EXPECT_EQ(1, converter->Convert(true));
    EXPECT_EQ(0xAC, target[0]);
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST_P(StreamRouteTest, TerminatedTargetMovesACharacterThatDoesNotFitWhole)
{
    auto converter = Make(ENC_UTF16_LE, ENC_UTF8, true);
    converter->SetSource(Bytes(EURO_UTF16LE), Length(EURO_UTF16LE));
    unsigned char target[4];
    memset(target, 0x55, sizeof(target));
    converter->SetTarget(target, 3);
    EXPECT_EQ(0, converter->Convert(true));
    EXPECT_EQ(0, target[0]);
    // Nothing of the character stays behind in the first target.
    EXPECT_EQ(std::string::npos, std::string(reinterpret_cast<char*>(target), 3).find('\xE2'));
    EXPECT_TRUE(converter->HasTargetDataLeft());
    EXPECT_EQ(0, converter->Convert(true)); // a full target takes nothing more
    converter->SetTarget(target, 4);
    EXPECT_EQ(3, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "\xE2\x82\xAC\0", 4));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST_P(StreamRouteTest, SourceSplitInsideACodeUnitIsCarried)
{
    auto converter = Make(ENC_UTF16_LE, ENC_UTF8, false);
    const std::string source = std::string("a\0", 2) + EURO_UTF16LE + std::string("b\0", 2);
    unsigned char target[16];
    converter->SetTarget(target, sizeof(target));
    converter->SetSource(Bytes(source), 3);
    EXPECT_EQ(-1, converter->Convert(false));
    converter->SetSource(Bytes(source) + 3, 3);
    EXPECT_EQ(-1, converter->Convert(false));
    converter->SetSource(Bytes(source) + 6, 0);
    EXPECT_EQ(5, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\xE2\x82\xAC" "b", 5));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST_P(StreamRouteTest, NtsSourceIsMeasuredInTheSourceEncoding)
{
    auto converter = Make(ENC_UTF16_LE, ENC_UTF8, false);
    const std::string source = std::string("a\0", 2) + EURO_UTF16LE + std::string("\0\0b\0", 4);
    EXPECT_EQ(4, converter->SetSource(Bytes(source), VIREO_NTS));
    unsigned char target[8];
    converter->SetTarget(target, sizeof(target));
    EXPECT_EQ(4, converter->Convert(true));
}

TEST_P(StreamRouteTest, ReInitializeDropsWhatTheLastValueLeft)
{
    for (bool nul : {false, true})
    {
        auto converter = Make(ENC_UTF8, ENC_UTF16_LE, nul);
        // Cut into the target's carry and ending inside a character.
        const std::string first = std::string(EURO_UTF8) + EURO_UTF8 + "\xF0\x9F\x98";
        converter->SetSource(Bytes(first), Length(first));
        unsigned char target[8];
        converter->SetTarget(target, nul ? 4 : 3);
        converter->Convert(false);
        EXPECT_TRUE(converter->HasTargetDataLeft());
        converter->ReInitialize();
        EXPECT_FALSE(converter->HasTargetDataLeft());

        const std::string second("xy");
        converter->SetSource(Bytes(second), Length(second));
        converter->SetTarget(target, sizeof(target));
        EXPECT_EQ(4, converter->Convert(true)) << "nul " << nul;
        EXPECT_EQ(0, memcmp(target, "x\0y\0", 4)) << "nul " << nul;
        EXPECT_FALSE(converter->HasTargetDataLeft());
    }
}

TEST_P(StreamRouteTest, FlushSubstitutesAnIncompleteCharacterAtTheEnd)
{
    auto converter = Make(ENC_UTF8, ENC_UTF16_LE, false);
    const std::string source("a\xE2\x82");
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[8];
    converter->SetTarget(target, sizeof(target));
    EXPECT_EQ(-1, converter->Convert(false));
    EXPECT_EQ(4, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\0\xFD\xFF", 4));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

// A measuring pass over scratch targets, as the character converters size
// a value: Convert(false) until -1, then Convert(true) once more.
TEST_P(StreamRouteTest, ScratchMeasuringGivesTheFullLength)
{
    std::string text;
    for (int i = 0; i < 700; ++i)
    {
        text += "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    }
    const std::string expected = IcuConvert(text, ENC_UTF8, ENC_UTF16_LE);
    for (bool nul : {false, true})
    {
        auto converter = Make(ENC_UTF8, ENC_UTF16_LE, nul);
        converter->SetSource(Bytes(text), Length(text));
        std::vector<unsigned char> scratch(1024);
        std::string collected;
        int total = 0;
        for (;;)
        {
            converter->SetTarget(scratch.data(), 1024);
            const int written = converter->Convert(false);
            if (-1 == written)
            {
                break;
            }
            total += written;
            collected.append(reinterpret_cast<char*>(scratch.data()), written);
        }
        const int last = converter->Convert(true);
        total += last;
        collected.append(reinterpret_cast<char*>(scratch.data()), last);
        EXPECT_EQ(static_cast<int>(expected.size()), total) << "nul " << nul;
        EXPECT_EQ(expected, collected) << "nul " << nul;
    }
}

TEST(WideStreamConverterTest, ConvertWithoutFlushReturnsMinusOneForASourceThatFits)
{
    const struct
    {
        EncodingType source;
        EncodingType target;
        bool useSiconv;
    } cases[] = {{ENC_UTF8, ENC_UTF8, true}, {ENC_UTF8, ENC_UTF16_LE, true}, {ENC_UTF8, ENC_UTF16_LE, false}};
    for (const auto& c : cases)
    {
        for (bool nul : {false, true})
        {
            auto converter = MakeConverter(c.source, c.target, nul, c.useSiconv);
            converter->SetSource(reinterpret_cast<const unsigned char*>("ab"), 2);
            unsigned char target[16];
            converter->SetTarget(target, sizeof(target));
            EXPECT_EQ(-1, converter->Convert(false));
            const int expected = (ENC_UTF8 == c.target) ? 2 : 4;
            EXPECT_EQ(expected, converter->Convert(true));
            EXPECT_FALSE(converter->HasTargetDataLeft());
        }
    }
}

TEST(WideStreamConverterTest, TerminatedTargetBelowOneCodeUnitTakesNothing)
{
    const struct
    {
        EncodingType source;
        EncodingType target;
        bool useSiconv;
        int length;
    } cases[] = {{ENC_UTF16_LE, ENC_UTF16_LE, true, 1},
                 {ENC_UTF8, ENC_UTF16_LE, true, 1},
                 {ENC_UTF8, ENC_UTF32_LE, false, 3},
                 {ENC_UTF8, ENC_UTF8, true, 0}};
    for (const auto& c : cases)
    {
        auto converter = MakeConverter(c.source, c.target, true, c.useSiconv);
        converter->SetSource(reinterpret_cast<const unsigned char*>("a\0\0\0"), 2);
        unsigned char target[4] = {0x55, 0x55, 0x55, 0x55};
        converter->SetTarget(target, c.length);
        EXPECT_EQ(0, converter->Convert(true));
        EXPECT_TRUE(converter->HasTargetDataLeft());
        EXPECT_EQ(0x55, target[0]);
    }
}

TEST(WideStreamConverterTest, UsAsciiBlitterCopiesEightBitBytes)
{
    auto converter = MakeConverter(ENC_US_ASCII, ENC_UTF8, false);
    const std::string source("a\xE9\x80");
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[3];
    converter->SetTarget(target, 3);
    EXPECT_EQ(3, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, source.data(), 3));
}

TEST(WideStreamConverterTest, BlitterTerminatedTargetsCarryTheRest)
{
    auto converter = MakeConverter(ENC_UTF16_LE, ENC_UTF16_LE, true);
    const std::string source("a\0b\0c\0", 6);
    converter->SetSource(Bytes(source), Length(source));
    unsigned char target[6];
    converter->SetTarget(target, 6);
    EXPECT_EQ(4, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "a\0b\0\0\0", 6));
    EXPECT_TRUE(converter->HasTargetDataLeft());
    converter->SetTarget(target, 6);
    EXPECT_EQ(2, converter->Convert(true));
    EXPECT_EQ(0, memcmp(target, "c\0\0\0", 4));
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

// A surrogate pair that spans two fillings of the pivot must come out whole.
TEST(WideStreamConverterTest, LongTextThroughIcuMatchesTheWholeBufferConversion)
{
    for (int before : {WideStreamConverter::PIVOT_UNITS - 1, WideStreamConverter::PIVOT_UNITS})
    {
        const std::string text = std::string(before, 'a') + "\xF0\x9F\x98\x80" + std::string(9000, 'b');
        const std::string source = Encode(text, ENC_UTF32_LE);
        for (bool nul : {false, true})
        {
            auto converter = MakeConverter(ENC_UTF32_LE, ENC_UTF8, nul);
            ASSERT_EQ(ICU, KindOf(converter.get()));
            converter->SetSource(Bytes(source), Length(source));
            std::vector<unsigned char> target(text.size() + 1);
            converter->SetTarget(target.data(), static_cast<int>(target.size()));
            const int written = converter->Convert(true);
            EXPECT_EQ(text, std::string(reinterpret_cast<char*>(target.data()), written))
                << "before " << before << " nul " << nul;
            EXPECT_FALSE(converter->HasTargetDataLeft());
        }
    }
}

TEST(WideStreamConverterTest, StatefulTargetStartsEachValueAfterAReset)
{
    const std::string text("\xE6\x97\xA5\xE6\x9C\xAC"); // two kanji
    const std::string expected = Encode(text, ENC_ISO_2022_JP);
    auto converter = MakeConverter(ENC_UTF8, ENC_ISO_2022_JP, false);
    std::vector<unsigned char> target(64);
    for (int value = 0; value < 2; ++value)
    {
        converter->ReInitialize();
        converter->SetSource(Bytes(text), Length(text));
        converter->SetTarget(target.data(), 64);
        // A measuring pass without flush leaves the converter in its
        // two-byte mode; the next value must still open with the escape.
        converter->Convert(false);
        converter->ReInitialize();
        converter->SetSource(Bytes(text), Length(text));
        converter->SetTarget(target.data(), 64);
        const int written = converter->Convert(true);
        EXPECT_EQ(expected, std::string(reinterpret_cast<char*>(target.data()), written));
    }
}

TEST(WideStreamConverterTest, UnopenableEncodingRaisesCreateError)
{
    try
    {
        MakeConverter(ENC_UTF8, ENC_TD_EBCDIC, false);
        FAIL() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(vireo_wstring(L"ICUCreateUConverterErr"), e.GetMessageKeyOrText());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ(vireo_wstring(ICUUtils::GetEncoding(ENC_TD_EBCDIC)), e.GetMessageParams()[0]);
    }
}

// The library's routines never complete or replace a UTF-16 source's odd last
// byte; a flush that met one used to leave it pending, so a caller draining
// the converter until no data was left never stopped.
TEST(WideStreamConverterTest, OddLastByteOfUtf16SourceIsRefusedWhenFlushing)
{
    for (size_t cut : {size_t(3), size_t(4), size_t(5)})
    {
        SCOPED_TRACE(cut);
        auto converter = MakeConverter(ENC_UTF16_LE, ENC_UTF8, false, true);
        const std::string source("a\0b\0c", 5);
        unsigned char target[16];
        converter->SetTarget(target, sizeof(target));
        converter->SetSource(Bytes(source), static_cast<int>(cut));
        EXPECT_EQ(-1, converter->Convert(false));
        converter->SetSource(Bytes(source) + cut, static_cast<int>(source.size() - cut));
        try
        {
            for (int call = 0; (call < 3) && converter->HasTargetDataLeft(); ++call)
            {
                converter->Convert(true);
            }
            FAIL() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(vireo_wstring(L"ICUBadInputErr"), e.GetMessageKeyOrText());
        }
        EXPECT_EQ(0, memcmp(target, "ab", 2));
    }
}

TEST(WideStreamConverterTest, BadWindowsAreRefused)
{
    auto converter = MakeConverter(ENC_UTF8, ENC_UTF16_LE, false);
    EXPECT_THROW(converter->SetSource(nullptr, 2), std::runtime_error);
    EXPECT_THROW(converter->SetSource(reinterpret_cast<const unsigned char*>("a"), -5),
                 std::runtime_error);
    EXPECT_THROW(converter->SetTarget(nullptr, 1), std::runtime_error);
    EXPECT_EQ(0, converter->SetTarget(nullptr, 0));
    EXPECT_THROW(converter->SetSource(reinterpret_cast<const unsigned char*>(~uintptr_t(0) - 2), 8),
                 std::runtime_error);
}

TEST(WideStreamConverterFactoryTest, PlatformOwnsAFactoryWithTheFirstPartyRouteOn)
{
    ASSERT_EQ(nullptr, Platform::s_platform);
    Platform* platform = Platform::InitializePlatform();
    IWStreamConverterFactory* factory = platform->GetWStreamConverterFactory();
    ASSERT_NE(nullptr, factory);
    std::unique_ptr<IWStreamConverter> converter(
        factory->MakeNewWStreamConverter(ENC_UTF8, ENC_UTF16_LE, false));
    EXPECT_EQ(SICONV, KindOf(converter.get()));
    Platform::UninitializePlatform();
}
