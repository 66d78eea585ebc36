#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/ConversionUtilities.h"
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"

namespace TextNumberSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    typedef SqlToSqlConverterTest TextNumberSqlToSqlCvtTest;

    const vireo_uint32 EXACT_SIZE = sizeof(ZUZExactNumericType);

    // Character text read as numbers and bits: blanks, tabs, the special
    // words and their starts, exponents, fractions, range edges and empty
    // text.
    TEST_F(TextNumberSqlToSqlCvtTest, TextIntoNumbers)
    {
        const Column text = Col(ZUZ_SQL_VARCHAR);
        const MakeConverter sinteger = Make<CharToNumCvt<int>>;
        const Column sint = Col(ZUZ_SQL_SINTEGER);
        const MakeConverter utinyint = Make<CharToNumCvt<unsigned char>>;
        const Column utiny = Col(ZUZ_SQL_UTINYINT);
        const MakeConverter sbigint = Make<CharToNumCvt<long long>>;
        const Column sbig = Col(ZUZ_SQL_SBIGINT);
        const CastCase cases[] = {
            {"blanks around", sinteger, text, Text("  42  "), sint, {"42", "", 4}},
            {"blank inside", sinteger, text, Text("4 2"), sint, {"unchanged", INVALID, 4}},
            {"tab before", sinteger, text, Text("\t42"), sint, {"unchanged", INVALID, 4}},
            {"hexadecimal", sinteger, text, Text("0x10"), sint, {"unchanged", INVALID, 4}},
            {"too short for a word", sinteger, text, Text("in"), sint, {"unchanged", INVALID, 4}},
            {"negative, too short", sinteger, text, Text("-in"), sint, {"unchanged", INVALID, 4}},
            {"empty", sinteger, text, Text(""), sint, {"unchanged", INVALID, 4}},
            {"blanks only", sinteger, text, Text("   "), sint, {"unchanged", INVALID, 4}},
            {"exponent", Make<CharToNumCvt<short>>, text, Text("1e3"), Col(ZUZ_SQL_SSMALLINT),
             {"1000", "", 2}},
            {"fraction cut", sinteger, text, Text("2.5"), sint, {"2", "FractionalTrunc 1", 4}},
            {"negative fraction cut", sinteger, text, Text("-2.5"), sint,
             {"-2", "FractionalTrunc 0", 4}},
            {"zero fraction", sinteger, text, Text("2.0"), sint, {"2", "", 4}},
            {"SINTEGER smallest", sinteger, text, Text("-2147483648"), sint, {"-2147483648", "", 4}},
            {"SINTEGER above", sinteger, text, Text("2147483648"), sint,
             {ANY_VALUE, "NumericValOutOfRange 0", 4}},
            {"UTINYINT above", utinyint, text, Text("256"), utiny,
             {ANY_VALUE, "NumericValOutOfRange 0", 1}},
            {"UTINYINT below", utinyint, text, Text("-1"), utiny,
             {ANY_VALUE, "NumericValOutOfRange 1", 1}},
            {"UTINYINT small negative", utinyint, text, Text("-0.5"), utiny,
             {"0", "FractionalTrunc 0", 1}},
            {"UTINYINT largest", utinyint, text, Text("255"), utiny, {"255", "", 1}},
            {"inf", sbigint, text, Text("inf"), sbig, {"unchanged", "NumericValOutOfRange 0", 8}},
            {"INFINITY", sbigint, text, Text("INFINITY"), sbig,
             {"unchanged", "NumericValOutOfRange 0", 8}},
            {"Infinity after blanks", sbigint, text, Text("  Infinity "), sbig,
             {"unchanged", "NumericValOutOfRange 0", 8}},
            {"-inf", sbigint, text, Text("-inf"), sbig, {"unchanged", "NumericValOutOfRange 1", 8}},
            {"nan", sbigint, text, Text("nan"), sbig, {"unchanged", "NumericValOutOfRange 2", 8}},
            {"longer than the word", sbigint, text, Text("INFINITYX"), sbig,
             {"unchanged", INVALID, 8}},
            {"SBIGINT smallest", sbigint, text, Text("-9223372036854775808"), sbig,
             {"-9223372036854775808", "", 8}},
            {"NULL", sinteger, text, NullInput(), sint, {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    TEST_F(TextNumberSqlToSqlCvtTest, TextIntoFloatingNumbers)
    {
        const Column text = Col(ZUZ_SQL_CHAR);
        const MakeConverter real = Make<CharToApproxNumCvt<float>>;
        const Column r = Col(ZUZ_SQL_REAL);
        const MakeConverter dbl = Make<CharToApproxNumCvt<double>>;
        const Column d = Col(ZUZ_SQL_DOUBLE);
        const CastCase cases[] = {
            {"blanks around", real, text, Text(" -2.25  "), r, {"-2.25", "", 4}},
            {"inf", real, text, Text("inf"), r, {"inf", "", 4}},
            {"NAN", real, text, Text("NAN"), r, {"nan", "", 4}},
            {"-Infinity", real, text, Text("-Infinity"), r, {"-inf", "", 4}},
            // Values too small for a normal REAL are +0.0, also negative ones.
            {"below the smallest normal", real, text, Text("1e-40"), r, {"0", "", 4}},
            {"negative below", real, text, Text("-1e-40"), r, {"0", "", 4}},
            {"largest REAL", real, text, Text("3.4028234663852886e38"), r,
             {"3.40282347e+38", "", 4}},
            {"largest REAL's own text", real, text, Text("3.40282347e38"), r,
             {"3.40282347e+38", "", 4}},
            {"rounds to infinity", real, text, Text("3.4028236e38"), r,
             {"unchanged", "NumericValOutOfRange 0", 4}},
            {"below the smallest REAL", real, text, Text("-3.5e38"), r,
             {"unchanged", "NumericValOutOfRange 1", 4}},
            {"empty", real, text, Text(""), r, {"unchanged", INVALID, 4}},
            {"letters", real, text, Text("1.5x"), r, {"unchanged", INVALID, 4}},
            {"largest DOUBLE", dbl, text, Text("1.7976931348623157e308"), d,
             {"1.7976931348623157e+308", "", 8}},
            {"above DOUBLE", dbl, text, Text("1e309"), d, {"unchanged", "NumericValOutOfRange 0", 8}},
            {"below DOUBLE", dbl, text, Text("-1e309"), d,
             {"unchanged", "NumericValOutOfRange 1", 8}},
            {"DOUBLE subnormal", dbl, text, Text("-4e-320"), d, {"0", "", 8}},
            {"FLOAT infinity", dbl, text, Text("  -INF"), Col(ZUZ_SQL_FLOAT), {"-inf", "", 8}},
            {"blanks only", dbl, text, Text("  "), d, {"unchanged", INVALID, 8}},
            {"NULL", real, text, NullInput(), r, {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // The NaN stored is the quiet one of each width.
    TEST_F(TextNumberSqlToSqlCvtTest, NotANumberIsTheQuietNaN)
    {
        std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_VARCHAR));
        Load(*source->m_data, Text("nAn"));
        std::unique_ptr<Holder> real = MakeHolder(Col(ZUZ_SQL_REAL));
        std::unique_ptr<ConversionResult> result(
            CharToApproxNumCvt<float>().Convert(*source->m_data, *real->m_data));
        EXPECT_EQ(nullptr, result.get());
        EXPECT_EQ("00 00 C0 7F", Hex(static_cast<const unsigned char*>(real->m_data->GetBuffer()), 4));
        std::unique_ptr<Holder> dbl = MakeHolder(Col(ZUZ_SQL_DOUBLE));
        result.reset(CharToApproxNumCvt<double>().Convert(*source->m_data, *dbl->m_data));
        EXPECT_EQ(nullptr, result.get());
        EXPECT_EQ("00 00 00 00 00 00 F8 7F",
                  Hex(static_cast<const unsigned char*>(dbl->m_data->GetBuffer()), 8));
    }

    TEST_F(TextNumberSqlToSqlCvtTest, TextIntoExactNumbers)
    {
        const Column text = Col(ZUZ_SQL_VARCHAR);
        const MakeConverter exact = Make<CharToExactNumCvt<char*>>;
        const Column numeric = Col(ZUZ_SQL_NUMERIC, 5, 1);
        const Column decimal = Col(ZUZ_SQL_DECIMAL, 3, 1);
        const CastCase cases[] = {
            {"fits", exact, text, Text(" 1234.5 "), numeric, {"1234.5", "", EXACT_SIZE}},
            {"fraction cut", exact, text, Text("123.45"), numeric,
             {"123.4", "FractionalTrunc 1", EXACT_SIZE}},
            {"negative fraction cut", exact, text, Text("-123.45"), numeric,
             {"-123.4", "FractionalTrunc 0", EXACT_SIZE}},
            {"exponent", exact, text, Text("1e3"), numeric, {"1000.0", "", EXACT_SIZE}},
            {"too many digits for NUMERIC(5,1)", exact, text, Text("12345"), numeric,
             {ANY_VALUE, "NumericValOutOfRange 0", EXACT_SIZE}},
            // DECIMAL is held to its scale, not to its precision.
            {"DECIMAL(3,1) keeps more digits", exact, text, Text("12345.67"), decimal,
             {"12345.6", "FractionalTrunc 1", EXACT_SIZE}},
            {"INFINITY", exact, text, Text("INFINITY"), numeric,
             {"unchanged", "NumericValOutOfRange 0", EXACT_SIZE}},
            {"-INFINITY", exact, text, Text("-INFINITY"), decimal,
             {"unchanged", "NumericValOutOfRange 1", EXACT_SIZE}},
            {"NaN", exact, text, Text("NaN"), numeric,
             {"unchanged", "NumericValOutOfRange 2", EXACT_SIZE}},
            {"more digits than any exact value", exact, text, Text(std::string(135, '7')), numeric,
             {"unchanged", "NumericValOutOfRange 2", EXACT_SIZE}},
            {"syntax", exact, text, Text("1.2.3"), numeric, {"unchanged", INVALID, EXACT_SIZE}},
            {"empty", exact, text, Text(""), decimal, {"unchanged", INVALID, EXACT_SIZE}},
            {"NULL", exact, text, NullInput(), decimal, {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    TEST_F(TextNumberSqlToSqlCvtTest, TextIntoBit)
    {
        const Column text = Col(ZUZ_SQL_LONGVARCHAR);
        const MakeConverter toBit = Make<CharToBitCvt<char*>>;
        const Column bit = Col(ZUZ_SQL_BIT);
        const CastCase cases[] = {
            {"0", toBit, text, Text("0"), bit, {"0", "", 1}},
            {"1", toBit, text, Text("1"), bit, {"1", "", 1}},
            {"1 between blanks", toBit, text, Text(" 1 "), bit, {"1", "", 1}},
            {"1.0", toBit, text, Text("1.0"), bit, {"1", "", 1}},
            {"+1", toBit, text, Text("+1"), bit, {"1", "", 1}},
            {"0.5", toBit, text, Text("0.5"), bit, {"0", "FractionalTrunc 1", 1}},
            {"1.5", toBit, text, Text("1.5"), bit, {"1", "FractionalTrunc 1", 1}},
            {"2", toBit, text, Text("2"), bit, {"unchanged", "NumericValOutOfRange 0", 1}},
            {"-0.1", toBit, text, Text("-0.1"), bit, {"unchanged", "NumericValOutOfRange 1", 1}},
            {"empty", toBit, text, Text(""), bit, {"unchanged", "NumericValOutOfRange 2", 1}},
            {"blanks only", toBit, text, Text("  "), bit,
             {"unchanged", "NumericValOutOfRange 2", 1}},
            {"nan", toBit, text, Text("nan"), bit, {"unchanged", "NumericValOutOfRange 2", 1}},
            {"-INF", toBit, text, Text("-INF"), bit, {"unchanged", "NumericValOutOfRange 2", 1}},
            {"x", toBit, text, Text("x"), bit, {"unchanged", INVALID, 1}},
            {"NULL", toBit, text, NullInput(), bit, {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // Wide text is narrowed to one byte per character first: a character
    // above U+00FF is refused before any parsing; one from U+0080 to U+00FF
    // reaches the parser as its byte.
    TEST_F(TextNumberSqlToSqlCvtTest, WideTextIntoNumbers)
    {
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        const Column utf32 = Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_BE);
        const MakeConverter sinteger = Make<WCharToNumCvt<int>>;
        const Column sint = Col(ZUZ_SQL_SINTEGER);
        Input oddLength = TextIn(u"42", ENC_UTF16_LE);
        oddLength.m_bytes.push_back('7');
        const CastCase cases[] = {
            {"UTF-16LE", sinteger, utf16, TextIn(u" -17 ", ENC_UTF16_LE), sint, {"-17", "", 4}},
            {"a trailing partial unit is dropped", sinteger, utf16, oddLength, sint, {"42", "", 4}},
            {"above U+00FF", sinteger, utf16, TextIn(u"4\u01002", ENC_UTF16_LE), sint,
             {"unchanged", INVALID, 4}},
            {"U+00E9 reaches the parser", sinteger, utf16, TextIn(u"4\u00E9", ENC_UTF16_LE), sint,
             {"unchanged", INVALID, 4}},
            {"empty", sinteger, utf32, TextIn(u"", ENC_UTF32_BE), sint, {"unchanged", INVALID, 4}},
            {"UTF-32BE infinity", Make<WCharToNumCvt<unsigned short>>, utf32,
             TextIn(u"-Inf", ENC_UTF32_BE), Col(ZUZ_SQL_USMALLINT),
             {"unchanged", "NumericValOutOfRange 1", 2}},
            {"REAL", Make<WCharToApproxNumCvt<float>>, utf16, TextIn(u"0.25", ENC_UTF16_LE),
             Col(ZUZ_SQL_REAL), {"0.25", "", 4}},
            {"DOUBLE above U+00FF", Make<WCharToApproxNumCvt<double>>, utf32,
             TextIn(u"1\u20AC", ENC_UTF32_BE), Col(ZUZ_SQL_DOUBLE), {"unchanged", INVALID, 8}},
            {"NUMERIC", Make<CharToExactNumCvt<wchar_t*>>, utf16, TextIn(u"-0.75", ENC_UTF16_LE),
             Col(ZUZ_SQL_NUMERIC, 4, 2), {"-0.75", "", EXACT_SIZE}},
            {"NUMERIC above U+00FF", Make<CharToExactNumCvt<wchar_t*>>, utf16,
             TextIn(u"\u0661", ENC_UTF16_LE), Col(ZUZ_SQL_NUMERIC, 4, 2),
             {"unchanged", INVALID, EXACT_SIZE}},
            {"BIT", Make<CharToBitCvt<wchar_t*>>, utf32, TextIn(u" 1 ", ENC_UTF32_BE),
             Col(ZUZ_SQL_BIT), {"1", "", 1}},
            {"BIT from a partial unit", Make<CharToBitCvt<wchar_t*>>, utf16, Text("1"),
             Col(ZUZ_SQL_BIT), {"unchanged", "NumericValOutOfRange 2", 1}},
            {"BIT above U+00FF", Make<CharToBitCvt<wchar_t*>>, utf16, TextIn(u"\u0131", ENC_UTF16_LE),
             Col(ZUZ_SQL_BIT), {"unchanged", INVALID, 1}},
            {"NULL", Make<WCharToApproxNumCvt<double>>, utf16, NullInput(), Col(ZUZ_SQL_FLOAT),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL into NUMERIC", Make<CharToExactNumCvt<wchar_t*>>, utf16, NullInput(),
             Col(ZUZ_SQL_NUMERIC), {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL into BIT", Make<CharToBitCvt<wchar_t*>>, utf32, NullInput(), Col(ZUZ_SQL_BIT),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL into SINTEGER", sinteger, utf32, NullInput(), sint,
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // The narrowing itself: the code-unit width comes from the encoding, a
    // trailing partial unit is dropped, U+0080 to U+00FF pass as their byte.
    TEST_F(TextNumberSqlToSqlCvtTest, WideTextAsAscii)
    {
        struct Case
        {
            const char* m_name;
            Bytes m_bytes;
            EncodingType m_encoding;
            bool m_isValid;
            std::string m_text;
        };
        Bytes fiveBytes = EncodedBytes(u"ab", ENC_UTF16_BE);
        fiveBytes.push_back(0);
        const Case cases[] = {
            {"UTF-16LE", EncodedBytes(u"x\u00E9\u0080", ENC_UTF16_LE), ENC_UTF16_LE, true,
             "x\xE9\x80"},
            {"UTF-16BE of 5 bytes", fiveBytes, ENC_UTF16_BE, true, "ab"},
            {"UTF-32LE", EncodedBytes(u"\u00FF1", ENC_UTF32_LE), ENC_UTF32_LE, true, "\xFF" "1"},
            {"UTF-32BE above U+00FF", EncodedBytes(u"1\u0100", ENC_UTF32_BE), ENC_UTF32_BE, false,
             ""},
            {"UTF-16LE surrogates", EncodedBytes(u"\U0001F600", ENC_UTF16_LE), ENC_UTF16_LE, false,
             ""},
            {"one-byte encodings are copied", EncodedBytes(u"\u00E9", ENC_UTF8), ENC_UTF8, true,
             "\xC3\xA9"},
            {"UTF-32 shorter than a unit", Bytes(3, '1'), ENC_UTF32_LE, true, ""},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            const Bytes bytes = row.m_bytes.empty() ? Bytes(1, 0) : row.m_bytes;
            const UnicodeStringTypesConversion::NarrowedText text =
                ToAsciiString(bytes.data(), static_cast<vireo_uint32>(row.m_bytes.size()),
                              row.m_encoding);
            ASSERT_EQ(row.m_isValid, text.IsValid());
            if (row.m_isValid)
            {
                EXPECT_EQ(row.m_text, std::string(text.GetText(), text.GetLength()));
                EXPECT_EQ('\0', text.GetText()[text.GetLength()]);
            }
        }
    }
}
