#include <cstring>
#include <string>

#include "CToSqlIntervalTestSupport.h"
#include "EncodedTextTestSupport.h"
#include "PostCountingListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CCharToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"

namespace CToSqlIntervalTest
{
namespace
{
    class CToSqlCharToBinaryTest : public CToSqlParameterTest
    {
    };

    TEST_F(CToSqlCharToBinaryTest, HexadecimalTextBecomesBytes)
    {
        struct Case
        {
            const char* m_text;
            vireo_int16 m_sqlType;
            vireo_uint64 m_columnSize;
            const char* m_result;
            Bytes m_value; // when the value stands
        };
        const Case cases[] = {
            {"0x0A1B", SQL_VARBINARY, 10, "none", {0x0A, 0x1B}},
            {"0A1B", SQL_VARBINARY, 10, "none", {0x0A, 0x1B}},
            {"0a1b  ", SQL_VARBINARY, 10, "none", {0x0A, 0x1B}},
            {"AB  ", SQL_BINARY, 0, "none", {0xAB}},
            {"1F", SQL_LONGVARBINARY, 1, "none", {0x1F}},
            {"0X1F2e", SQL_VARBINARY, 0, "none", {0x1F, 0x2E}},
            {"", SQL_LONGVARBINARY, 0, "none", {}},
            {"   ", SQL_LONGVARBINARY, 0, "none", {}},
            {"0x ", SQL_LONGVARBINARY, 0, "none", {}},
            // A parameter is never sent cut.
            {"0A1B2C", SQL_VARBINARY, 2, "StrRightTruncErr", {}},
            {"ABCDEF", SQL_BINARY, 2, "StrRightTruncErr", {}},
            // The text is checked whole: an unpaired digit, and a bad digit
            // beyond the room, are bad data.
            {"ABC", SQL_BINARY, 0, "InvalidCharValForCast", {}},
            {"ABZ", SQL_BINARY, 0, "InvalidCharValForCast", {}},
            {"ABCDZZ", SQL_BINARY, 2, "InvalidCharValForCast", {}},
            {"ABCDE", SQL_BINARY, 2, "InvalidCharValForCast", {}},
            {"AZBC", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
            {"0x", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
            {"AG", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
            // A blank before or among the digits is no digit.
            {"AB CD", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
            {"0A 1B", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
            {" 0A1B", SQL_VARBINARY, 0, "InvalidCharValForCast", {}},
        };
        for (const Case& c : cases)
        {
            for (EncodingType encoding :
                 {ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE})
            {
                SCOPED_TRACE(std::string("'") + c.m_text + "' in encoding " +
                             std::to_string(encoding));
                const vireo_int16 cType = (ENC_UTF8 == encoding) ? SQL_C_CHAR : SQL_C_WCHAR;
                const Bytes input = EncodedText(c.m_text, encoding);
                const ParameterOutcome outcome =
                    Convert({cType, 0, 0, encoding}, {c.m_sqlType, 0, 0, 0, c.m_columnSize, ENC_UTF8},
                            &input);
                EXPECT_EQ(c.m_result, outcome.m_result);
                if (std::string("none") == c.m_result)
                {
                    EXPECT_EQ(c.m_value, outcome.m_value);
                    EXPECT_EQ(c.m_value.size(), outcome.m_convertedLength);
                }
            }
            // The check without a target refuses the same texts.
            TypedDataTestFakes::PostCountingListener listener;
            vireo_int32 length = 7;
            StringTypesConversion::ConvertHexaStringToBinary(
                c.m_text, static_cast<vireo_int32>(std::strlen(c.m_text)), nullptr, length, false,
                listener);
            EXPECT_EQ(7, length);
            EXPECT_EQ((std::string("InvalidCharValForCast") == c.m_result)
                          ? ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()
                          : nullptr,
                      listener.m_last)
                << c.m_text;
        }
    }

    // A value with more bytes than its column is refused, and the length the
    // converter reads back never counts a byte that was not written.
    TEST_F(CToSqlCharToBinaryTest, HexadecimalTextLongerThanTheColumnIsRefused)
    {
        const unsigned char MARKER = 0x5A;
        CToSqlFunctor<ZUZ_C_CHAR, ZUZ_SQL_VARBINARY> functor;
        functor.m_maxTargetSize = 2;
        const std::string text = "0A1B2C";
        vireo_int32 length = static_cast<vireo_int32>(
            functor.GetTargetSize(static_cast<vireo_int32>(text.size())));
        ASSERT_EQ(2, length);
        unsigned char target[16];
        std::memset(target, MARKER, sizeof(target));
        TypedDataTestFakes::PostCountingListener listener;
        functor(text.data(), static_cast<vireo_int32>(text.size()), target, length, listener);
        EXPECT_EQ(ConversionResult::MAKE_STRING_TRUNCATION_ERR(), listener.m_last);
        EXPECT_EQ(1, listener.m_count);
        const vireo_uint32 counted = Impl::CToSqlConvertedLength(length);
        EXPECT_EQ(2u, counted);
        for (size_t i = counted; i < sizeof(target); ++i)
        {
            EXPECT_EQ(MARKER, target[i]) << i;
        }
    }

    TEST_F(CToSqlCharToBinaryTest, TheRoomIsHalfTheCharactersCappedByTheColumn)
    {
        // Sized before decoding from the value's own characters, then cut to
        // the bytes decoded.
        const Bytes utf16 = EncodedText("0x0A", ENC_UTF16_LE);
        const ParameterOutcome prefixed = Convert({SQL_C_WCHAR, 0, 0, ENC_UTF16_LE},
                                                  {SQL_BINARY, 0, 0, 0, 0, ENC_UTF8}, &utf16);
        EXPECT_EQ("none", prefixed.m_result);
        EXPECT_EQ(Bytes({0x0A}), prefixed.m_value);

        const Bytes utf32 = EncodedText("ABCD", ENC_UTF32_BE);
        const ParameterOutcome capped = Convert({SQL_C_WCHAR, 0, 0, ENC_UTF32_BE},
                                                {SQL_VARBINARY, 0, 0, 0, 1, ENC_UTF8}, &utf32);
        EXPECT_EQ("StrRightTruncErr", capped.m_result);
    }

    TEST_F(CToSqlCharToBinaryTest, OneConverterSizesEveryValueAnew)
    {
        std::unique_ptr<SqlCData> source = Source({SQL_C_CHAR, 0, 0, ENC_UTF8}, 4);
        AutoPtr<SqlData> target = Target({SQL_VARBINARY, 0, 0, 0, 0, ENC_UTF8});
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        const std::string texts[] = {"0102030405", "FF", "A0B0C0"};
        const Bytes expected[] = {{1, 2, 3, 4, 5}, {0xFF}, {0xA0, 0xB0, 0xC0}};
        for (size_t i = 0; i < 3; ++i)
        {
            Bytes input = BytesOf(texts[i]);
            source->SetBuffer(input.data());
            source->SetLength(static_cast<vireo_signed_native>(input.size()));
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            EXPECT_EQ(nullptr, result.get()) << texts[i];
            const unsigned char* value = static_cast<unsigned char*>(target->GetBuffer());
            EXPECT_EQ(expected[i], Bytes(value, value + target->GetLength()));
        }
    }

    TEST_F(CToSqlCharToBinaryTest, WideTextBeyondLatin1IsRefused)
    {
        const Bytes input = {'A', 0, 'B', 0, 0x00, 0x01, 'C', 0};
        const ParameterOutcome outcome = Convert({SQL_C_WCHAR, 0, 0, ENC_UTF16_LE},
                                                 {SQL_VARBINARY, 0, 0, 0, 0, ENC_UTF8}, &input);
        EXPECT_EQ("InvalidCharValForCast", outcome.m_result);

        // U+0100 among digits, in the other wide cells and encodings.
        const Bytes utf32 = {'A', 0, 0, 0, 0x00, 0x01, 0, 0};
        for (vireo_int16 sqlType : {SQL_BINARY, SQL_LONGVARBINARY})
        {
            EXPECT_EQ("InvalidCharValForCast",
                      Convert({SQL_C_WCHAR, 0, 0, ENC_UTF16_LE}, {sqlType, 0, 0, 0, 0, ENC_UTF8}, &input)
                          .m_result);
            EXPECT_EQ("InvalidCharValForCast",
                      Convert({SQL_C_WCHAR, 0, 0, ENC_UTF32_LE}, {sqlType, 0, 0, 0, 0, ENC_UTF8}, &utf32)
                          .m_result);
        }
    }

    // The target is sized before decoding and the decoder writes inside it:
    // the bytes after what a value reports are never touched.
    TEST_F(CToSqlCharToBinaryTest, NoByteIsWrittenPastTheValue)
    {
        const unsigned char SENTINEL = 0xA5;
        const vireo_uint32 BUFFER = 16;
        struct Case
        {
            const char* m_text;
            EncodingType m_encoding;
            vireo_int16 m_sqlType;
            vireo_uint64 m_columnSize;
        };
        const Case cases[] = {
            {"0A1B2C", ENC_UTF8, SQL_VARBINARY, 2}, {"ABCDEF", ENC_UTF8, SQL_BINARY, 2},
            {"0x0A", ENC_UTF16_LE, SQL_BINARY, 0},  {"AB  ", ENC_UTF16_LE, SQL_LONGVARBINARY, 0},
            {"1F", ENC_UTF32_LE, SQL_BINARY, 0},    {"AB CD", ENC_UTF8, SQL_VARBINARY, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_text);
            const vireo_int16 cType = (ENC_UTF8 == c.m_encoding) ? SQL_C_CHAR : SQL_C_WCHAR;
            Bytes input = EncodedText(c.m_text, c.m_encoding);
            std::unique_ptr<SqlCData> source = Source({cType, 0, 0, c.m_encoding}, 16);
            AutoPtr<SqlData> target = Target({c.m_sqlType, 0, 0, 0, c.m_columnSize, ENC_UTF8});
            target->SetLength(BUFFER);
            unsigned char* buffer = static_cast<unsigned char*>(target->GetBuffer());
            std::memset(buffer, SENTINEL, BUFFER);
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            source->SetBuffer(input.data());
            source->SetLength(static_cast<vireo_signed_native>(input.size()));
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            // Shrinking keeps the buffer where it was.
            ASSERT_EQ(buffer, target->GetBuffer());
            for (vireo_uint32 i = target->GetConvertedLength(); i < BUFFER; ++i)
            {
                EXPECT_EQ(SENTINEL, buffer[i]) << "byte " << i;
            }
        }
    }

    TEST_F(CToSqlCharToBinaryTest, TheDecoderCanReportTheWholeLengthOrOnlyCheck)
    {
        const std::string text = "0A1B2C";
        unsigned char bytes[2] = {0, 0};
        TypedDataTestFakes::PostCountingListener listener;
        vireo_int32 length = 2;
        StringTypesConversion::ConvertHexaStringToBinary(
            text.data(), static_cast<vireo_int32>(text.size()), bytes, length, true, listener);
        EXPECT_EQ(3, length);
        EXPECT_EQ(0x1B, bytes[1]);
        EXPECT_EQ(ConversionResult::MAKE_STRING_TRUNCATION(), listener.m_last);

        length = 7;
        StringTypesConversion::ConvertHexaStringToBinary("0A1Q", 4, nullptr, length, false,
                                                         listener);
        EXPECT_EQ(7, length);
        EXPECT_EQ(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST(), listener.m_last);
        EXPECT_EQ(2, listener.m_count);
    }
}
}
