// The ODBC string converter: output ends on a whole character with a
// terminator and an honest truncation flag, no converter state passes from
// one call to the next, and ODBC lengths are checked.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ICU/ODBCStringConverter.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/isolated/WStringTestUtils.h"

using namespace Vireo::Support;
using namespace VireoTest;

namespace
{
    const char SENTINEL = static_cast<char>(0xCC);

    // The converter takes the driver-manager encoding at construction; the
    // process-wide setting is put back afterwards.
    std::unique_ptr<ODBCStringConverter> MakeConverter(EncodingType in_sqlWcharEncoding)
    {
        struct Restore
        {
            EncodingType m_saved = vireo_wstring::GetDriverManagerEncoding();
            ~Restore()
            {
                vireo_wstring::SetDriverManagerEncoding(m_saved);
            }
        } restore;
        vireo_wstring::SetDriverManagerEncoding(in_sqlWcharEncoding);
        return std::unique_ptr<ODBCStringConverter>(new ODBCStringConverter());
    }

    class ODBCStringConverterTest : public testing::Test
    {
    protected:
        ScopedPlatform m_platform;
    };

    template <typename TCall>
    void ExpectInvalidLength(TCall in_call)
    {
        try
        {
            in_call();
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
            EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
            EXPECT_EQ("InvalidStrOrBuffLen", ToUtf8(e.GetLocalizableDiagnostic().GetMessageKey()));
        }
    }

    struct OutputRow
    {
        EncodingType m_encoding;
        std::u16string m_text;
        bool m_isNull;
        vireo_int32 m_length;
        bool m_inBytes;
        vireo_int32 m_result;
        bool m_isTruncated;
        const char* m_written; // the text and its terminator; "" when nothing is written
    };

    void PrintTo(const OutputRow& in_row, std::ostream* out_stream)
    {
        *out_stream << EncodingInfo::GetEncodingName(in_row.m_encoding) << " "
                    << W(in_row.m_text).GetAsUTF8() << " into " << in_row.m_length
                    << (in_row.m_inBytes ? " bytes" : " characters");
    }

    // a, U+20AC (3 bytes in UTF-8), U+1F600 (a surrogate pair; 4 bytes in
    // every form) and b.
    const std::u16string MIXED = u"a\u20AC\U0001F600b";

    const OutputRow OUTPUT_ROWS[] = {
        // UTF-16LE: 61 00 | AC 20 | 3D D8 00 DE | 62 00
        {ENC_UTF16_LE, u"abc", false, 3, false, 2, true, "61 00 62 00 00 00"},
        {ENC_UTF16_LE, u"abc", false, 4, false, 3, false, "61 00 62 00 63 00 00 00"},
        {ENC_UTF16_LE, u"abc", false, 8, true, 6, false, "61 00 62 00 63 00 00 00"},
        {ENC_UTF16_LE, MIXED, false, 2, true, 0, true, "00 00"},
        {ENC_UTF16_LE, MIXED, false, 3, true, 0, true, "00 00"},
        {ENC_UTF16_LE, MIXED, false, 4, true, 2, true, "61 00 00 00"},
        {ENC_UTF16_LE, MIXED, false, 6, true, 4, true, "61 00 AC 20 00 00"},
        {ENC_UTF16_LE, MIXED, false, 8, true, 4, true, "61 00 AC 20 00 00"},
        {ENC_UTF16_LE, MIXED, false, 10, true, 8, true, "61 00 AC 20 3D D8 00 DE 00 00"},
        {ENC_UTF16_LE, MIXED, false, 12, true, 10, false, "61 00 AC 20 3D D8 00 DE 62 00 00 00"},
        {ENC_UTF16_LE, MIXED, false, 4, false, 2, true, "61 00 AC 20 00 00"},
        {ENC_UTF16_LE, MIXED, false, 500, false, 5, false, "61 00 AC 20 3D D8 00 DE 62 00 00 00"},
        // UTF-32LE: 61 00 00 00 | AC 20 00 00 | 00 F6 01 00 | 62 00 00 00
        {ENC_UTF32_LE, MIXED, false, 4, true, 0, true, "00 00 00 00"},
        {ENC_UTF32_LE, MIXED, false, 7, true, 0, true, "00 00 00 00"},
        {ENC_UTF32_LE, MIXED, false, 8, true, 4, true, "61 00 00 00 00 00 00 00"},
        {ENC_UTF32_LE, MIXED, false, 16, true, 12, true,
         "61 00 00 00 AC 20 00 00 00 F6 01 00 00 00 00 00"},
        {ENC_UTF32_LE, MIXED, false, 3, false, 2, true, "61 00 00 00 AC 20 00 00 00 00 00 00"},
        {ENC_UTF32_LE, MIXED, false, 5, false, 4, false,
         "61 00 00 00 AC 20 00 00 00 F6 01 00 62 00 00 00 00 00 00 00"},
        // UTF-8 (u = 1, m = 4): 61 | E2 82 AC | F0 9F 98 80 | 62
        {ENC_UTF8, MIXED, false, 1, true, 0, true, "00"},
        {ENC_UTF8, MIXED, false, 2, true, 1, true, "61 00"},
        {ENC_UTF8, MIXED, false, 4, true, 1, true, "61 00"},
        {ENC_UTF8, MIXED, false, 5, true, 4, true, "61 E2 82 AC 00"},
        {ENC_UTF8, MIXED, false, 8, true, 4, true, "61 E2 82 AC 00"},
        {ENC_UTF8, MIXED, false, 9, false, 8, true, "61 E2 82 AC F0 9F 98 80 00"},
        {ENC_UTF8, MIXED, false, 10, true, 9, false, "61 E2 82 AC F0 9F 98 80 62 00"},
        // No room at all, null and empty strings, a lead surrogate that ends
        // the text (held inside the converter, nothing written for it).
        {ENC_UTF16_LE, u"abc", false, 0, true, 0, true, ""},
        {ENC_UTF8, u"abc", false, 0, false, 0, true, ""},
        {ENC_UTF16_LE, u"", true, 10, true, 0, false, "00 00"},
        {ENC_UTF32_LE, u"", true, 3, false, 0, false, "00 00 00 00"},
        {ENC_UTF8, u"", false, 10, true, 0, false, "00"},
        {ENC_UTF16_LE, u"a\xD83D", false, 100, true, 2, false, "61 00 00 00"},
        {ENC_UTF8, u"a\xD83D", false, 100, true, 1, false, "61 00"},
    };

    class ODBCStringConverterOutputTest : public testing::TestWithParam<OutputRow>
    {
    protected:
        ScopedPlatform m_platform;
    };

    TEST_P(ODBCStringConverterOutputTest, EndsOnAWholeCharacter)
    {
        const OutputRow& row = GetParam();
        std::unique_ptr<ODBCStringConverter> converter = MakeConverter(row.m_encoding);
        const vireo_int32 u = EncodingInfo::GetNumBytesInCodeUnit(row.m_encoding);
        const vireo_int32 capacity = row.m_inBytes ? row.m_length : row.m_length * u;

        Bytes buffer(capacity + 16, SENTINEL);
        bool isTruncated = !row.m_isTruncated;
        const vireo_int32 result = converter->ConvertWStringToSQLWCHARString(
            row.m_isNull ? vireo_wstring() : W(row.m_text),
            reinterpret_cast<unsigned char*>(&buffer[0]), row.m_length, row.m_inBytes, isTruncated);
        EXPECT_EQ(row.m_result, result);
        EXPECT_EQ(row.m_isTruncated, isTruncated);
        const Bytes written = Hex(row.m_written);
        EXPECT_EQ(ToHex(written), ToHex(buffer.substr(0, written.size())));
        EXPECT_EQ(std::string(16, SENTINEL), buffer.substr(capacity)) << "written past the buffer";

        // The next call starts from a clean converter, even below the size
        // at which the bulk step runs.
        Bytes next(2 * u + 4, SENTINEL);
        isTruncated = true;
        EXPECT_EQ(1,
                  converter->ConvertWStringToSQLWCHARString(
                      W(u"x"), reinterpret_cast<unsigned char*>(&next[0]), 2, false, isTruncated));
        EXPECT_FALSE(isTruncated);
        Bytes x(2 * u, '\0');
        x[(ENC_UTF16_BE == row.m_encoding) ? 1 : 0] = 'x';
        EXPECT_EQ(ToHex(x), ToHex(next.substr(0, 2 * u)));
    }

    INSTANTIATE_TEST_SUITE_P(Truncation, ODBCStringConverterOutputTest,
                             testing::ValuesIn(OUTPUT_ROWS));

    TEST_F(ODBCStringConverterTest, NulTerminatedOutputLengthMeasuresTheBuffer)
    {
        std::unique_ptr<ODBCStringConverter> converter = MakeConverter(ENC_UTF16_LE);
        // Four characters and a terminator already there: room for 8 bytes.
        Bytes buffer = Hex("7A 00 7A 00 7A 00 7A 00 00 00 CC CC");
        bool isTruncated = false;
        EXPECT_EQ(6, converter->ConvertWStringToSQLWCHARString(
                         W(u"abcdef"), reinterpret_cast<unsigned char*>(&buffer[0]), VIREO_NTS,
                         true, isTruncated));
        EXPECT_TRUE(isTruncated);
        EXPECT_EQ("61 00 62 00 63 00 00 00 00 00 CC CC", ToHex(buffer));
    }

    TEST_F(ODBCStringConverterTest, LengthsAsSQLWCHAR)
    {
        const struct
        {
            EncodingType m_encoding;
            std::u16string m_text;
            bool m_isNull;
            bool m_inBytes;
            vireo_int32 m_length;
        } rows[] = {
            {ENC_UTF16_LE, u"\U0001F600", false, false, 2},
            {ENC_UTF16_LE, u"\U0001F600", false, true, 4},
            {ENC_UTF32_LE, u"\U0001F600", false, false, 1},
            {ENC_UTF32_LE, u"\U0001F600", false, true, 4},
            {ENC_UTF8, u"a\u20AC", false, false, 4},
            {ENC_UTF16_LE, u"", false, false, 0},
            {ENC_UTF16_LE, u"", true, true, 0},
        };
        for (const auto& row : rows)
        {
            std::unique_ptr<ODBCStringConverter> converter = MakeConverter(row.m_encoding);
            EXPECT_EQ(row.m_length,
                      converter->GetLengthAsSQLWCHARString(
                          row.m_isNull ? vireo_wstring() : W(row.m_text), row.m_inBytes))
                << EncodingInfo::GetEncodingName(row.m_encoding);
            // The pre-flight leaves nothing behind for the next output.
            unsigned char buffer[32];
            bool isTruncated = true;
            converter->ConvertWStringToSQLWCHARString(W(u"x"), buffer, 2, false, isTruncated);
            EXPECT_EQ('x', buffer[0]);
        }
    }

    TEST_F(ODBCStringConverterTest, SQLCHARMaxBufferLengths)
    {
        const unsigned char text[] = "0123456789";
        const struct
        {
            EncodingType m_encoding;
            vireo_int32 m_length;
            bool m_inBytes;
            bool m_addTerminator;
            vireo_int64 m_result;
        } rows[] = {
            {ENC_UTF16_LE, 10, true, true, 44},
            {ENC_UTF16_LE, 10, false, true, 22},
            {ENC_UTF16_LE, VIREO_NTS, true, false, 40},
            {ENC_UTF32_LE, 10, false, false, 10},
            {ENC_UTF8, 10, true, true, 44},
            {ENC_UTF16_LE, 0, true, true, 4},
        };
        for (const auto& row : rows)
        {
            std::unique_ptr<ODBCStringConverter> converter = MakeConverter(row.m_encoding);
            EXPECT_EQ(row.m_result, converter->GetSQLCHARToSQLWCHARMaxBufferLength(
                                        text, row.m_length, row.m_inBytes, row.m_addTerminator));
        }
    }

    TEST_F(ODBCStringConverterTest, DecodesSQLWCHARText)
    {
        std::unique_ptr<ODBCStringConverter> converter = MakeConverter(ENC_UTF16_LE);
        const Bytes text = Hex("61 00 62 00 00 00 63 00 64 00 00 00");
        const struct
        {
            const unsigned char* m_buffer;
            vireo_int32 m_length;
            bool m_inBytes;
            bool m_keep;
            bool m_isNull;
            std::u16string m_units;
        } rows[] = {
            {Data(text), 5, false, false, false, u"ab"},
            {Data(text), 5, false, true, false, std::u16string(u"ab\0cd", 5)},
            {Data(text), 10, true, true, false, std::u16string(u"ab\0cd", 5)},
            // A zero unit that ends the length is the terminator, counted by
            // the application; one before the end stays.
            {Data(text), 6, false, true, false, std::u16string(u"ab\0cd", 5)},
            {Data(text), 3, false, true, false, u"ab"},
            {Data(text) + 6, 3, false, true, false, std::u16string(u"cd", 2)},
            {Data(text) + 4, 1, false, true, false, u""},
            {Data(text), VIREO_NTS, false, true, false, u"ab"},
            {Data(text), 0, false, false, false, u""},
            {nullptr, 5, false, false, true, u""},
        };
        for (const auto& row : rows)
        {
            vireo_wstring result = W(u"old");
            converter->ConvertSQLWCHARCharsToWString(row.m_buffer, row.m_length, row.m_inBytes,
                                                     result, row.m_keep);
            EXPECT_EQ(row.m_isNull, result.IsNull());
            EXPECT_EQ(row.m_units, Units(result));
        }

        std::unique_ptr<ODBCStringConverter> utf32 = MakeConverter(ENC_UTF32_LE);
        vireo_wstring result;
        const Bytes wide = Hex("00 F6 01 00 00 00 00 00");
        utf32->ConvertSQLWCHARCharsToWString(Data(wide), VIREO_NTS, false, result, false);
        EXPECT_EQ(u"\U0001F600", Units(result));
    }

    TEST_F(ODBCStringConverterTest, DecodesSQLCHARText)
    {
        std::unique_ptr<ODBCStringConverter> converter = MakeConverter(ENC_UTF16_LE);
        const Bytes text = Hex("61 E9 00 62");
        vireo_wstring result;
        converter->ConvertSQLCHARCharsToWString(Data(text), ENC_LATIN1, 4, false, result);
        EXPECT_EQ(std::u16string(u"a\u00E9\0b", 4), Units(result));
        converter->ConvertSQLCHARCharsToWString(Data(text), ENC_LATIN1, VIREO_NTS, true, result);
        EXPECT_EQ(u"a\u00E9", Units(result));
        // The terminator counted in the length is no character of the text.
        converter->ConvertSQLCHARCharsToWString(Data(text), ENC_LATIN1, 3, false, result);
        EXPECT_EQ(u"a\u00E9", Units(result));
        converter->ConvertSQLCHARCharsToWString(Data(text) + 2, ENC_LATIN1, 1, false, result);
        EXPECT_FALSE(result.IsNull());
        EXPECT_EQ(u"", Units(result));
        converter->ConvertSQLCHARCharsToWString(Data(text), ENC_LATIN1, 0, true, result);
        EXPECT_FALSE(result.IsNull());
        EXPECT_EQ(u"", Units(result));
        converter->ConvertSQLCHARCharsToWString(nullptr, ENC_LATIN1, 4, true, result);
        EXPECT_TRUE(result.IsNull());
        // The form without an encoding reads the application encoding.
        converter->ConvertSQLCHARCharsToWString(Data(Hex("61 62")), 2, true, result);
        EXPECT_EQ(u"ab", Units(result));
    }

    // Both decodings say whether the text they took is text in its
    // encoding; what lies beyond the text's end does not count.
    TEST_F(ODBCStringConverterTest, DecodingTellsWhetherTheTextTakenIsText)
    {
        std::unique_ptr<ODBCStringConverter> utf16 = MakeConverter(ENC_UTF16_LE);
        std::unique_ptr<ODBCStringConverter> utf32 = MakeConverter(ENC_UTF32_LE);
        const struct
        {
            const char* m_name;
            ODBCStringConverter* m_converter;
            EncodingType m_ansiEncoding; // ENC_INVALID: the SQLWCHAR form
            const char* m_hex;
            vireo_int32 m_length;
            bool m_keep;
            bool m_isText;
        } rows[] = {
            {"a pair", utf16.get(), ENC_INVALID, "3D D8 00 DE", 2, false, true},
            {"a lone high surrogate", utf16.get(), ENC_INVALID, "61 00 00 D8", 2, false, false},
            {"a lone surrogate after the zero unit that ends the text", utf16.get(), ENC_INVALID,
             "61 00 00 00 00 DC", 3, false, true},
            {"the same kept whole", utf16.get(), ENC_INVALID, "61 00 00 00 00 DC", 3, true, false},
            {"a UTF-32 surrogate", utf32.get(), ENC_INVALID, "00 D8 00 00", 1, false, false},
            {"UTF-8 bytes", utf16.get(), ENC_UTF8, "61 C3 A9", 3, false, true},
            {"a byte no UTF-8 character starts with", utf16.get(), ENC_UTF8, "61 FF", 2, false,
             false},
            {"the same byte after the terminator", utf16.get(), ENC_UTF8, "61 00 FF", VIREO_NTS,
             false, true},
            {"the same byte in latin1", utf16.get(), ENC_LATIN1, "61 FF", 2, false, true},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Bytes bytes = Hex(row.m_hex);
            vireo_wstring result;
            EXPECT_EQ(row.m_isText,
                      (ENC_INVALID == row.m_ansiEncoding)
                          ? row.m_converter->ConvertSQLWCHARCharsToWString(
                                Data(bytes), row.m_length, false, result, row.m_keep)
                          : row.m_converter->ConvertSQLCHARCharsToWString(
                                Data(bytes), row.m_ansiEncoding, row.m_length, false, result));
        }
        vireo_wstring result;
        EXPECT_TRUE(utf16->ConvertSQLWCHARCharsToWString(nullptr, 2, false, result, false));
        EXPECT_TRUE(utf16->ConvertSQLCHARCharsToWString(nullptr, ENC_UTF8, 2, false, result));
    }

    TEST_F(ODBCStringConverterTest, BadLengthsAndArguments)
    {
        std::unique_ptr<ODBCStringConverter> converter = MakeConverter(ENC_UTF16_LE);
        const Bytes text = Hex("61 00 62 00");
        vireo_wstring result;
        unsigned char buffer[8];
        bool isTruncated = false;

        ExpectSupportError(
            [&]() { converter->ConvertSQLWCHARCharsToWString(Data(text), 3, true, result, false); },
            "StrByteAlignErr");
        ExpectInvalidLength(
            [&]()
            { converter->ConvertSQLWCHARCharsToWString(Data(text), -5, true, result, false); });
        ExpectInvalidLength(
            [&]()
            { converter->ConvertSQLCHARCharsToWString(Data(text), ENC_UTF8, -5, true, result); });
        ExpectInvalidLength(
            [&]() { converter->GetSQLCHARToSQLWCHARMaxBufferLength(Data(text), -5, true, true); });
        ExpectSupportError(
            [&]()
            { converter->ConvertWStringToSQLWCHARString(W(u"ab"), buffer, -5, true, isTruncated); },
            "ICUBadInputLength");
        ExpectSupportError(
            [&]() { converter->GetSQLCHARToSQLWCHARMaxBufferLength(nullptr, 4, true, true); },
            "InvalidNullParam");
    }

    TEST_F(ODBCStringConverterTest, UnopenableEncodingFailsAtConstruction)
    {
        ExpectSupportError([]() { MakeConverter(ENC_TD_EBCDIC); }, "ICUCreateUConverterErr",
                           {"td_ebcdic"});
    }
} // namespace
