#include <string>
#include <vector>
#include <utility>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "Support/EncodedTextCheck.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"

using namespace Vireo::Support;
using VireoTest::Bytes;
using VireoTest::Hex;
using VireoTest::ToHex;

namespace
{
    // What a check found: the fault and its offset, "-" for none.
    std::string Found(const EncodedTextCheck& in_check)
    {
        switch (in_check.GetFault())
        {
            case EncodedTextCheck::FAULT_NUL:
                return "NUL at " + std::to_string(in_check.GetFaultOffset());
            case EncodedTextCheck::FAULT_ILL_FORMED:
                return "ill-formed at " + std::to_string(in_check.GetFaultOffset());
            default:
                return "-";
        }
    }

    // ICU's strict decoder: the offset of the first byte of the first
    // sequence it cannot take, -1 when it takes the whole text.
    long long IcuFirstInvalid(const Bytes& in_bytes, const char* in_encoding)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(in_encoding, &status);
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        std::vector<UChar> out(2 * in_bytes.size() + 8);
        UChar* target = out.data();
        const char* source = in_bytes.data();
        ucnv_toUnicode(converter, &target, out.data() + out.size(), &source, in_bytes.data() + in_bytes.size(),
                       nullptr, true, &status);
        long long offset = -1;
        if (U_FAILURE(status))
        {
            char invalid[32];
            int8_t length = sizeof(invalid);
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidChars(converter, invalid, &length, &ignored);
            offset = static_cast<long long>(source - in_bytes.data()) - length;
        }
        ucnv_close(converter);
        return offset;
    }

    // The offset of the first NUL code unit, -1 for none.
    long long FirstNul(const Bytes& in_bytes, size_t in_unitWidth)
    {
        for (size_t i = 0; i + in_unitWidth <= in_bytes.size(); i += in_unitWidth)
        {
            if (Bytes(in_unitWidth, '\0') == in_bytes.substr(i, in_unitWidth))
            {
                return static_cast<long long>(i);
            }
        }
        return -1;
    }

    // The oracle: the earlier of ICU's first invalid byte and, when asked,
    // the first NUL.
    std::string Expected(const Bytes& in_bytes, const char* in_icuName, size_t in_unitWidth, bool in_nulIsFault)
    {
        const long long invalid = IcuFirstInvalid(in_bytes, in_icuName);
        const long long nul = in_nulIsFault ? FirstNul(in_bytes, in_unitWidth) : -1;
        if ((-1 != nul) && ((-1 == invalid) || (nul < invalid)))
        {
            return "NUL at " + std::to_string(nul);
        }
        return (-1 == invalid) ? "-" : "ill-formed at " + std::to_string(invalid);
    }

    std::string FedInPieces(const Bytes& in_bytes, EncodingType in_encoding, bool in_nulIsFault,
                            const std::vector<size_t>& in_cuts)
    {
        EncodedTextCheck check(in_encoding, in_nulIsFault);
        size_t from = 0;
        for (size_t cut : in_cuts)
        {
            check.Feed(in_bytes.data() + from, cut - from);
            from = cut;
        }
        check.Feed(in_bytes.data() + from, in_bytes.size() - from);
        check.Finish();
        return Found(check);
    }

    struct EncodingRow
    {
        EncodingType m_encoding;
        const char* m_icuName;
        size_t m_unitWidth;
        std::vector<Bytes> m_pieces; // characters, faults and cut characters
    };

    std::vector<EncodingRow> Encodings()
    {
        return {
            {ENC_UTF8, "UTF-8", 1,
             {Hex("61"), Hex("C3 A9"), Hex("E2 82 AC"), Hex("F0 9F 98 80"), Hex("00"), Hex("FF"), Hex("80"),
              Hex("C0 AF"), Hex("ED A0 80"), Hex("F4 90 80 80"), Hex("E2 82"), Hex("F0 9F")}},
            {ENC_UTF16_LE, "UTF-16LE", 2,
             {Hex("61 00"), Hex("AC 20"), Hex("3D D8 00 DE"), Hex("00 00"), Hex("00 D8"), Hex("00 DC"), Hex("FF DB"),
              Hex("78")}},
            {ENC_UTF16_BE, "UTF-16BE", 2,
             {Hex("00 61"), Hex("D8 3D DE 00"), Hex("00 00"), Hex("D8 00"), Hex("DF FF"), Hex("78")}},
            {ENC_UTF32_LE, "UTF-32LE", 4,
             {Hex("61 00 00 00"), Hex("00 F6 01 00"), Hex("00 00 00 00"), Hex("00 D8 00 00"), Hex("00 00 11 00"),
              Hex("FF FF 10 00"), Hex("61 00")}},
            {ENC_UTF32_BE, "UTF-32BE", 4,
             {Hex("00 00 00 61"), Hex("00 00 00 00"), Hex("00 00 DF FF"), Hex("FF FF FF FF"), Hex("00 00")}},
            {ENC_LATIN1, "ISO-8859-1", 1, {Hex("61"), Hex("FF"), Hex("00")}},
            {ENC_CP1252, "cp1252", 1, {Hex("81"), Hex("80"), Hex("00")}},
            // Code pages: characters of one to three bytes, undefined bytes
            // and pairs, lead bytes without a trail or with a bad one.
            {ENC_SJIS, "SJIS", 1,
             {Hex("61"), Hex("82 A0"), Hex("A6"), Hex("00"), Hex("82"), Hex("80"), Hex("85 40"), Hex("82 20")}},
            {ENC_EUC_JP, "EUC-JP", 1,
             {Hex("61"), Hex("A4 A2"), Hex("8E B1"), Hex("8F B0 A1"), Hex("00"), Hex("A9 A1"), Hex("FF"),
              Hex("8F A2")}},
            // A shift state that lasts across pieces, and escapes cut.
            {ENC_ISO_2022_JP, "ISO_2022,locale=ja,version=0", 1,
             {Hex("1B 24 42"), Hex("30 21"), Hex("1B 28 42"), Hex("61"), Hex("00"), Hex("E9"), Hex("1B 24 5A")}},
            {ENC_ISO_8859_3, "ISO-8859-3", 1, {Hex("61"), Hex("A5"), Hex("00")}},
        };
    }
}

// Every text of up to three pieces of each encoding, whole, at every cut into
// two and byte by byte: the check finds what ICU's strict decoder finds,
// and a NUL only when asked.
TEST(EncodedTextCheckTest, FindsWhatAStrictDecoderFindsWhereverTheTextIsCut)
{
    for (const EncodingRow& row : Encodings())
    {
        std::vector<Bytes> texts(1);
        for (int length = 0; length < 3; ++length)
        {
            const size_t shorter = texts.size();
            for (size_t t = 0; t < shorter; ++t)
            {
                for (const Bytes& piece : row.m_pieces)
                {
                    texts.push_back(texts[t] + piece);
                }
            }
        }
        for (const Bytes& text : texts)
        {
            for (bool nulIsFault : {false, true})
            {
                SCOPED_TRACE(std::string(row.m_icuName) + " [" + ToHex(text) + "]" +
                             (nulIsFault ? ", NUL refused" : ""));
                const std::string expected = Expected(text, row.m_icuName, row.m_unitWidth, nulIsFault);
                ASSERT_EQ(expected, Found(EncodedTextCheck::OfWhole(text.data(), text.size(), row.m_encoding,
                                                                    nulIsFault)));
                std::vector<size_t> everyByte;
                for (size_t cut = 1; cut < text.size(); ++cut)
                {
                    ASSERT_EQ(expected, FedInPieces(text, row.m_encoding, nulIsFault, {cut})) << "cut at " << cut;
                    everyByte.push_back(cut);
                }
                ASSERT_EQ(expected, FedInPieces(text, row.m_encoding, nulIsFault, everyByte));
            }
        }
    }
}

// Offsets count from the first piece, past pieces that were whole; once at
// fault the check reads nothing more, and Reset starts a new text.
TEST(EncodedTextCheckTest, OffsetsRunAcrossPiecesAndAFaultStays)
{
    EncodedTextCheck check(ENC_UTF16_LE, false);
    const Bytes whole = Hex("61 00 62 00 63");
    EXPECT_TRUE(check.Feed(whole.data(), whole.size()));
    const Bytes rest = Hex("00 3D D8 61 00");
    EXPECT_FALSE(check.Feed(rest.data(), rest.size()));
    EXPECT_EQ("ill-formed at 6", Found(check));
    const Bytes fine = Hex("61 00");
    EXPECT_FALSE(check.Feed(fine.data(), fine.size()));
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, check.Finish());
    EXPECT_EQ(6U, check.GetFaultOffset());
    check.Reset();
    EXPECT_TRUE(check.Feed(fine.data(), fine.size()));
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, check.Finish());
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, EncodedTextCheck::OfWhole(nullptr, 0, ENC_UTF8, true).GetFault());
}

// A check kept for many texts reads a code page through one decoder: Reset
// drops a character left open by the text before and a stop inside one, a
// reset to another encoding reads that encoding, and a moved check goes on.
TEST(EncodedTextCheckTest, AKeptCheckStartsEveryTextAfresh)
{
    EncodedTextCheck check(ENC_SJIS, false);
    const Bytes lead = Hex("61 82");
    EXPECT_TRUE(check.Feed(lead.data(), lead.size()));
    check.Reset();
    // Taken after the lead above, 41 would be its trail: a pair Shift_JIS
    // leaves undefined.
    const Bytes letter = Hex("41");
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, check.CheckWhole(letter.data(), letter.size(), ENC_SJIS));
    const Bytes broken = Hex("61 62 82 20");
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, check.CheckWhole(broken.data(), broken.size(), ENC_SJIS));
    EXPECT_EQ(2U, check.GetFaultOffset());
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, check.CheckWhole(letter.data(), letter.size(), ENC_SJIS));
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, check.CheckWhole(lead.data(), lead.size(), ENC_SJIS));
    EXPECT_EQ(1U, check.GetFaultOffset());

    const Bytes kana = Hex("A4 A2");
    const Bytes unassigned = Hex("61 A9 A1");
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, check.CheckWhole(kana.data(), kana.size(), ENC_UTF8));
    EXPECT_EQ(ENC_UTF8, check.GetEncoding());
    const Bytes utf8 = Hex("C3 A9");
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, check.CheckWhole(utf8.data(), utf8.size(), ENC_UTF8));
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, check.CheckWhole(kana.data(), kana.size(), ENC_EUC_JP));
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, check.CheckWhole(unassigned.data(), unassigned.size(), ENC_EUC_JP));
    EXPECT_EQ(1U, check.GetFaultOffset());

    EncodedTextCheck moved(std::move(check));
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, moved.CheckWhole(kana.data(), kana.size(), ENC_EUC_JP));
    EncodedTextCheck other(ENC_UTF8, true);
    other = std::move(moved);
    EXPECT_EQ(ENC_EUC_JP, other.GetEncoding());
    EXPECT_EQ(EncodedTextCheck::FAULT_ILL_FORMED, other.CheckWhole(unassigned.data(), unassigned.size(), ENC_EUC_JP));
    EXPECT_EQ(EncodedTextCheck::FAULT_NONE, other.CheckWhole(kana.data(), kana.size(), ENC_EUC_JP));
}
