#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

namespace TextBinarySqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    class TextBinarySqlToSqlCvtTest : public CToSqlConverterTest
    {
    protected:
        // A character column in an encoding: wide types for UTF-16 and
        // UTF-32, narrow ones for the others.
        static Column TextColumn(EncodingType in_encoding)
        {
            const bool isWide = (ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding) ||
                                (ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding);
            return Encoded(Col(isWide ? ZUZ_SQL_WVARCHAR : ZUZ_SQL_VARCHAR), in_encoding);
        }
    };

    const char* const TRUNCATED = "StrRightTrunc";

    // Text between every two encodings, with ICU writing the expected bytes.
    // One narrow and one wide converter serve all the pairs, each pair on
    // the converter the last one left behind.
    TEST_F(TextBinarySqlToSqlCvtTest, TextBetweenEncodings)
    {
        const EncodingType encodings[] = {ENC_UTF8,     ENC_LATIN1,   ENC_UTF16_LE,
                                          ENC_UTF16_BE, ENC_UTF32_LE, ENC_UTF32_BE};
        CharToCharCvt<unsigned char*> narrow;
        WCharToWCharCvt<wchar_t*> wide;
        for (const EncodingType from : encodings)
        {
            for (const EncodingType to : encodings)
            {
                if (from == to)
                {
                    continue;
                }
                // Latin-1 holds no character beyond U+00FF.
                const std::u16string text = ((ENC_LATIN1 == from) || (ENC_LATIN1 == to))
                                                ? u"caf\u00E9"
                                                : u"\u00E9t\U0001F600";
                SCOPED_TRACE(std::to_string(from) + " into " + std::to_string(to));
                const Column source = TextColumn(from);
                ISqlToSqlConverter& converter =
                    (ZUZ_SQL_VARCHAR == source.m_type) ? static_cast<ISqlToSqlConverter&>(narrow)
                                                       : wide;
                const Bytes expected = EncodedBytes(text, to);
                EXPECT_EQ((Outcome{HexIn(text, to), "", static_cast<vireo_uint32>(expected.size())}),
                          Run(converter, source, TextIn(text, from), TextColumn(to)));
            }
        }
    }

    // Each value starts afresh: a source cut inside a character leaves
    // nothing behind for the next one.
    TEST_F(TextBinarySqlToSqlCvtTest, TranscodingForgetsTheLastValue)
    {
        CharToCharCvt<unsigned char*> converter;
        const Column source = TextColumn(ENC_UTF8);
        const Column target = TextColumn(ENC_UTF16_LE);
        const Outcome cut = Run(converter, source, Text("a\xE2\x82"), target);
        EXPECT_EQ("", cut.m_result);
        EXPECT_EQ((Outcome{"62 00", "", 2}), Run(converter, source, Text("b"), target));
        EXPECT_EQ((Outcome{"", "", 0}), Run(converter, source, Text(""), target));
    }

    // The room a target is given first, in 64 bits and capped; and what a
    // target left shorter receives.
    TEST_F(TextBinarySqlToSqlCvtTest, TranscodingRoomAndCut)
    {
        EXPECT_EQ(4u, Impl::TranscodingCapacity(1, ENC_LATIN1, ENC_UTF16_LE));
        EXPECT_EQ(12u, Impl::TranscodingCapacity(6, ENC_UTF16_LE, ENC_UTF8));
        EXPECT_EQ(8u, Impl::TranscodingCapacity(9, ENC_UTF32_BE, ENC_UTF16_BE));
        EXPECT_EQ(UINT32_MAX, Impl::TranscodingCapacity(0x80000000u, ENC_UTF8, ENC_UTF16_LE));
        EXPECT_EQ(UINT32_MAX, Impl::TranscodingCapacity(UINT32_MAX, ENC_LATIN1, ENC_UTF32_LE));

        std::unique_ptr<CappedText> target = MakeCapped(TextColumn(ENC_UTF8), 3);
        std::unique_ptr<Holder> source = MakeHolder(TextColumn(ENC_LATIN1));
        Load(*source->m_data, TextIn(u"\u00E9\u00E9", ENC_LATIN1));
        const Outcome cut =
            ConvertInto(*Make<CharToCharCvt<unsigned char*>>(), *source->m_data, *target);
        EXPECT_EQ(TRUNCATED, cut.m_result);
        EXPECT_EQ(target->GetLength(), cut.m_convertedLength);
        EXPECT_EQ(0u, HexIn(u"\u00E9\u00E9", ENC_UTF8).find(cut.m_value));
    }

    TEST_F(TextBinarySqlToSqlCvtTest, CopiesAndHexadecimal)
    {
        const Column varbinary = Col(ZUZ_SQL_VARBINARY);
        const MakeConverter toHex = Make<BinaryCvt<char*>>;
        const MakeConverter toWideHex = Make<BinaryCvt<wchar_t*>>;
        const MakeConverter fromHex = Make<VarLenToBinCvt<char*>>;
        const MakeConverter fromWideHex = Make<VarLenToBinCvt<wchar_t*>>;
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        const CastCase cases[] = {
            // One encoding: the bytes, whatever the declared length.
            {"VARCHAR into VARCHAR(2)", Make<IdentVarLenCvt>, Col(ZUZ_SQL_VARCHAR),
             Text("\xC3\xA9t\xC3\xA9"), Col(ZUZ_SQL_VARCHAR, 2), {"C3 A9 74 C3 A9", "", 5}},
            {"BINARY into VARBINARY", Make<IdentVarLenCvt>, Col(ZUZ_SQL_BINARY), Text(std::string("\x01\x00", 2)),
             varbinary, {"01 00", "", 2}},
            {"binary as text", toHex, varbinary, Text("\x01\xAB"), Col(ZUZ_SQL_CHAR),
             {Hex("01AB"), "", 4}},
            {"binary as UTF-16LE", toWideHex, varbinary, Text("\x01\xAB"), utf16,
             {"30 00 31 00 41 00 42 00", "", 8}},
            {"binary as UTF-32BE", toWideHex, Col(ZUZ_SQL_LONGVARBINARY), Text("\xFF"),
             Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_BE), {"00 00 00 46 00 00 00 46", "", 8}},
            {"empty binary", toHex, varbinary, Text(""), Col(ZUZ_SQL_VARCHAR), {"", "", 0}},
            {"text as binary", fromHex, Col(ZUZ_SQL_VARCHAR), Text("0aFf"), varbinary,
             {"0A FF", "", 2}},
            {"empty text", fromHex, Col(ZUZ_SQL_CHAR), Text(""), Col(ZUZ_SQL_BINARY), {"", "", 0}},
            {"no digit", fromHex, Col(ZUZ_SQL_VARCHAR), Text("AZ"), varbinary, {ANY_VALUE, INVALID, 1}},
            {"prefix", fromHex, Col(ZUZ_SQL_VARCHAR), Text("0x10"), varbinary,
             {ANY_VALUE, INVALID, 2}},
            {"blank", fromHex, Col(ZUZ_SQL_VARCHAR), Text("AB "), varbinary, {ANY_VALUE, INVALID, 1}},
            // Every character counts, the last one of an odd text included.
            {"odd, last no digit", fromHex, Col(ZUZ_SQL_VARCHAR), Text("ABZ"), varbinary,
             {ANY_VALUE, INVALID, 1}},
            {"odd, last a digit", fromHex, Col(ZUZ_SQL_VARCHAR), Text("ABC"), varbinary,
             {ANY_VALUE, INVALID, 1}},
            {"wide text as binary", fromWideHex, utf16, TextIn(u"0aFf", ENC_UTF16_LE), varbinary,
             {"0A FF", "", 2}},
            {"wide text above U+00FF", fromWideHex, utf16, TextIn(u"0\u01000", ENC_UTF16_LE),
             varbinary, {"unchanged", INVALID, 99}},
            {"NULL", toWideHex, varbinary, NullInput(), utf16, {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL text", fromHex, Col(ZUZ_SQL_VARCHAR), NullInput(), varbinary,
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // Targets left shorter than asked receive whole bytes and whole digit
    // pairs only, with string truncation; an invalid digit beyond the room
    // still counts.
    TEST_F(TextBinarySqlToSqlCvtTest, HexadecimalIntoShortTargets)
    {
        std::unique_ptr<Holder> binary = MakeHolder(Col(ZUZ_SQL_VARBINARY));
        Load(*binary->m_data, Text("\x01\x02\x03"));
        std::unique_ptr<CappedText> text = MakeCapped(Col(ZUZ_SQL_VARCHAR), 3);
        EXPECT_EQ((Outcome{Hex("01") + " A5", TRUNCATED, 6}),
                  ConvertInto(*Make<BinaryCvt<char*>>(), *binary->m_data, *text));
        std::unique_ptr<CappedText> wide = MakeCapped(TextColumn(ENC_UTF16_BE), 5);
        EXPECT_EQ((Outcome{"00 30 00 31 A5", TRUNCATED, 12}),
                  ConvertInto(*Make<BinaryCvt<wchar_t*>>(), *binary->m_data, *wide));

        std::unique_ptr<Holder> digits = MakeHolder(Col(ZUZ_SQL_VARCHAR));
        std::unique_ptr<CappedText> bytes = MakeCapped(Col(ZUZ_SQL_VARBINARY), 1);
        Load(*digits->m_data, Text("0102"));
        EXPECT_EQ((Outcome{"01", TRUNCATED, 2}),
                  ConvertInto(*Make<VarLenToBinCvt<char*>>(), *digits->m_data, *bytes));
        Load(*digits->m_data, Text("01ZZ"));
        EXPECT_EQ(INVALID,
                  ConvertInto(*Make<VarLenToBinCvt<char*>>(), *digits->m_data, *bytes).m_result);
    }

    // The lengths of hexadecimal text counted without wrapping, on either
    // build, and never allocated.
    TEST_F(TextBinarySqlToSqlCvtTest, HexadecimalLengthsDoNotWrap)
    {
        EXPECT_EQ(0x100000000ULL, Impl::HexTextLength(0x80000000u, 1));
        EXPECT_EQ(0x100000000ULL, Impl::HexTextLength(0x20000000u, 4));
        EXPECT_EQ(8ULL * UINT32_MAX, Impl::HexTextLength(UINT32_MAX, 4));
        EXPECT_EQ(0xFFFFFFFEULL, Impl::HexTextLength(0x7FFFFFFFu, 1));
    }

    // The images of fixed-size values: every field at its width, and every
    // byte that carries no field zero, whatever the value object held there.
    TEST_F(TextBinarySqlToSqlCvtTest, FixedValuesAsImages)
    {
        // A long magnitude, then a short value in the same object, then
        // stale bytes in every pad.
        ZUZExactNumericType numeric("123456789012345678901234567890123456789", true);
        numeric = vireo_int32(-7);
        Input exact = Of(numeric);
        for (size_t pad : {56, 57, 58, 59, 62, 63, 66, 67})
        {
            exact.m_bytes[pad] = SENTINEL;
        }
        ZUZTime time(12, 34, 56, 789);
        Input packedTime = Of(time);
        packedTime.m_bytes[6] = SENTINEL;
        packedTime.m_bytes[7] = SENTINEL;
        ZUZDaySecondInterval interval;
        interval.m_day = 1;
        interval.m_hour = 2;
        interval.m_minute = 3;
        interval.m_second = 4;
        interval.m_fraction = 5;
        interval.m_isNegative = true;
        Input daySecond = Of(interval);
        daySecond.m_bytes[21] = SENTINEL;
        daySecond.m_bytes[23] = SENTINEL;
        const Column binary = Col(ZUZ_SQL_BINARY, 2);
        const std::string zeroWords = " 00 00 00 00";
        std::string numericImage = "00 00 00 00 07 00 00 00";
        for (int word = 1; word < 14; ++word)
        {
            numericImage += zeroWords;
        }
        numericImage += " 01 00 00 00 FF 00 00 00";
        const CastCase cases[] = {
            {"SINTEGER", Make<FixedToBinaryCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(1), binary,
             {"01 00 00 00", "", 4}},
            {"DOUBLE", Make<FixedToBinaryCvt<double>>, Col(ZUZ_SQL_DOUBLE), Of(-2.0),
             Col(ZUZ_SQL_VARBINARY), {"00 00 00 00 00 00 00 C0", "", 8}},
            {"TIME", Make<FixedToBinaryCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_TIME), packedTime, binary,
             {"0C 00 22 00 38 00 15 03 00 00", "", 10}},
            {"NUMERIC", Make<FixedToBinaryCvt<ZUZExactNumericType>>, Col(ZUZ_SQL_NUMERIC), exact,
             Col(ZUZ_SQL_LONGVARBINARY), {numericImage, "", 68}},
            {"INTERVAL DAY TO SECOND", Make<FixedToBinaryCvt<ZUZDaySecondInterval>>,
             Col(ZUZ_SQL_INTERVAL_DAY_TO_SECOND), daySecond, binary,
             {"01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 01 00 00 00", "", 24}},
            {"INTERVAL YEAR", Make<FixedToBinaryCvt<ZUZSingleFieldInterval>>,
             Col(ZUZ_SQL_INTERVAL_YEAR), Of(ZUZSingleFieldInterval(9, false)), binary,
             {"09 00 00 00 00 00 00 00", "", 8}},
            {"NULL", Make<FixedToBinaryCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_TIME), NullInput(), binary,
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // GUIDs written as text and read from it, through both interfaces of
    // the reader: a refused text is out of range (2) from a SQL value and an
    // invalid character value from an application's buffer.
    TEST_F(TextBinarySqlToSqlCvtTest, GuidsAsText)
    {
        const std::string text = "01234567-89AB-CDEF-0123-456789ABCDEF";
        const std::string spelled = "01234567-89AB-CDEF-01 23 45 67 89 AB CD EF";
        const Column guid = Col(ZUZ_SQL_GUID);
        std::unique_ptr<Holder> value = MakeHolder(Col(ZUZ_SQL_VARCHAR));
        Load(*value->m_data, Text(text));
        std::unique_ptr<Holder> stored = MakeHolder(guid);
        ASSERT_EQ(nullptr, CharToGuidCvt<char*>().Convert(*value->m_data, *stored->m_data));
        const Input source{Bytes(static_cast<const unsigned char*>(stored->m_data->GetBuffer()),
                                 static_cast<const unsigned char*>(stored->m_data->GetBuffer()) +
                                     sizeof(ZUZGuid))};
        const std::u16string units(text.begin(), text.end());
        const CastCase written[] = {
            {"VARCHAR", Make<GuidToCharCvt<char*>>, guid, source, Col(ZUZ_SQL_VARCHAR),
             {Hex(text), "", 36}},
            {"WVARCHAR UTF-16LE", Make<GuidToCharCvt<wchar_t*>>, guid, source,
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE), {HexIn(units, ENC_UTF16_LE), "", 72}},
            {"NULL", Make<GuidToCharCvt<wchar_t*>>, guid, NullInput(), Col(ZUZ_SQL_WCHAR),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(written);

        struct Case
        {
            const char* m_name;
            std::string m_text;
            bool m_isGuid;
        };
        std::string lower = text;
        for (char& c : lower)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::string hyphenless = text;
        hyphenless[8] = '0';
        const Case cases[] = {
            {"bare", text, true},
            {"lower case", lower, true},
            {"braces", "{" + text + "}", true},
            {"blanks around", "  " + text + " ", true},
            {"escape", "{guid '" + text + "'}", true},
            {"escape after blanks", " {guid '" + lower + "'} ", true},
            {"escape in capitals", "{GUID '" + text + "'}", false},
            {"escape without its blank", "{guid'" + text + "'}", false},
            {"a digit where a hyphen belongs", hyphenless, false},
            {"35 characters", text.substr(1), false},
            {"empty", "", false},
        };
        const vireo_uint32 size = sizeof(ZUZGuid);
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            const std::u16string wideText(row.m_text.begin(), row.m_text.end());
            const std::string expected = row.m_isGuid ? spelled : ANY_VALUE;
            const Outcome sqlRefusal{expected, row.m_isGuid ? "" : "NumericValOutOfRange 2", size};
            const Outcome cRefusal{expected, row.m_isGuid ? "" : INVALID, size};
            EXPECT_EQ(sqlRefusal,
                      Run(Make<CharToGuidCvt<char*>>, Col(ZUZ_SQL_CHAR), Text(row.m_text), guid));
            EXPECT_EQ(sqlRefusal, Run(Make<CharToGuidCvt<wchar_t*>>,
                                      Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE),
                                      TextIn(wideText, ENC_UTF16_LE), guid));
            std::unique_ptr<Holder> target = MakeHolder(guid);
            CharToGuidCvt<char*> narrow;
            EXPECT_EQ(cRefusal, ConvertFromC(narrow, SQL_C_CHAR, Text(row.m_text), *target->m_data));
            CharToGuidCvt<wchar_t*> wide;
            EXPECT_EQ(cRefusal,
                      ConvertFromC(wide, SQL_C_WCHAR,
                                   TextIn(wideText, vireo_wstring::GetDriverManagerEncoding()),
                                   *target->m_data));
        }

        // A character above U+00FF is an invalid character value from
        // either interface.
        const std::u16string beyond = u"01234567-89AB-CDEF-0123-456789ABCDE\u0100";
        EXPECT_EQ(INVALID, Run(Make<CharToGuidCvt<wchar_t*>>, Col(ZUZ_SQL_WCHAR),
                               TextIn(beyond, ENC_UTF16_LE), guid)
                               .m_result);
        std::unique_ptr<Holder> target = MakeHolder(guid);
        CharToGuidCvt<wchar_t*> wide;
        EXPECT_EQ(INVALID, ConvertFromC(wide, SQL_C_WCHAR,
                                        TextIn(beyond, vireo_wstring::GetDriverManagerEncoding()),
                                        *target->m_data)
                               .m_result);
        // Both bases own the whole object.
        ICToSqlConverter* cForm = new CharToGuidCvt<char*>();
        delete cForm;
    }
}
