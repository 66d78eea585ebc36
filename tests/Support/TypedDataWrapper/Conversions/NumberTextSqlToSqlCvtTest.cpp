/*
 * Checks conversions between numeric SQL values and their text, narrow and in wide encodings, for
 * integers, approximate numbers and exact decimals. A test loads a number into a holder or passes
 * it as an application value, runs one converter into a target, and compares an Outcome. That
 * Outcome combines the target's content, the diagnostic raised (empty if none) and the converted
 * length in bytes. Integer text is also read back into a number, so both directions are covered.
 * Tables drive most tests, and the approximate converters are shared through a fixture member that
 * can be viewed through either of its two interfaces.
 */
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"

namespace NumberTextSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    // Holds the round-trip routine for integers and one set of approximate converters for the
    // tests below. GoogleTest builds a new fixture for each test, so the converters are shared by
    // the rows of one table but not between tests.
    class NumberTextSqlToSqlCvtTest : public CToSqlConverterTest
    {
    protected:
        // The smallest, the largest and zero of T as CHAR text and as WCHAR
        // text in every wide encoding, then read back: the text is ICU's
        // encoding of the decimal digits, its byte count the converted
        // length, and the value comes back unchanged.
        template <typename T>
        void RoundTrip(ZUZType in_type)
        {
            // The signed and unsigned converters are separate templates. As the choice is made
            // with if constexpr, the branch not taken is discarded, so the signed templates are
            // not instantiated here for an unsigned T, nor the unsigned ones for a signed T.
            MakeConverter toChar = nullptr;
            MakeConverter toWChar = nullptr;
            if constexpr (std::numeric_limits<T>::is_signed)
            {
                toChar = Make<NumToCharCvt<T>>;
                toWChar = Make<NumToWCharCvt<T>>;
            }
            else
            {
                toChar = Make<UNumToCharCvt<T>>;
                toWChar = Make<UNumToWCharCvt<T>>;
            }
            // The VARCHAR entry is the only narrow one, and the loop recognises it by that type.
            // Another narrow type added here would be sent to the wide converter unless the isWide
            // test changes as well.
            const Column texts[] = {Col(ZUZ_SQL_VARCHAR),
                                    Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF8),
                                    Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE),
                                    Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_BE),
                                    Encoded(Col(ZUZ_SQL_WLONGVARCHAR), ENC_UTF32_LE),
                                    Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF32_BE)};
            // For an unsigned T the minimum is already zero, so zero runs twice. For a signed T
            // the minimum gives the longest text, because of its sign.
            for (const T value :
                 {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0)})
            {
                // The char and short types are promoted to int here, so a signed char of -128
                // yields the four characters "-128" and not a single character.
                const std::string digits = std::to_string(value);
                for (const Column& text : texts)
                {
                    SCOPED_TRACE(TypeName(in_type) + " " + digits + " as " + TypeName(text.m_type) +
                                 " encoding " + std::to_string(text.m_encoding));
                    const bool isWide = ZUZ_SQL_VARCHAR != text.m_type;
                    // The narrow column carries no encoding of its own, so its expected bytes are
                    // built as UTF-8, which for digits and a minus sign is one byte per character.
                    const EncodingType encoding = isWide ? text.m_encoding : ENC_UTF8;
                    std::unique_ptr<Holder> number = MakeHolder(Col(in_type));
                    std::unique_ptr<Holder> written = MakeHolder(text);
                    Load(*number->m_data, Of(value));
                    // The outcome is kept in a variable because the expected value below reads the
                    // target's length. Inside a single EXPECT_EQ the order of evaluation is not
                    // fixed, and the length could be read before the conversion had set it.
                    const Outcome outcome =
                        ConvertInto(*(isWide ? toWChar : toChar)(), *number->m_data, *written->m_data);
                    // Digits and the minus sign are ASCII, so widening char by char gives correct
                    // UTF-16 units without a real decoder.
                    const std::u16string units(digits.begin(), digits.end());
                    EXPECT_EQ((Outcome{HexIn(units, encoding), "", written->m_data->GetLength()}),
                              outcome);
                    // The comparison above takes its expected length from the target itself, so
                    // this one ties that length to the real byte count: "-128" must give 4 in
                    // UTF-8, 8 in UTF-16 and 16 in UTF-32.
                    EXPECT_EQ(EncodedBytes(units, encoding).size(), written->m_data->GetLength());

                    // The text just written becomes the source, in a fresh numeric holder. The
                    // length expected after reading back is the size of T, not that of the text.
                    std::unique_ptr<Holder> back = MakeHolder(Col(in_type));
                    EXPECT_EQ((Outcome{digits, "", sizeof(T)}),
                              ConvertInto(*(isWide ? Make<WCharToNumCvt<T>> : Make<CharToNumCvt<T>>)(),
                                          *written->m_data, *back->m_data));
                }
            }
        }

        // The four approximate-to-text converters, by width and precision.
        struct ApproximateConverters
        {
            ApproxNumToCharCvt<float> m_realText;
            ApproxNumToCharCvt<double> m_doubleText;
            ApproxNumToWCharCvt<float> m_realWide;
            ApproxNumToWCharCvt<double> m_doubleWide;

            // Picks a converter as seen from a SQL source. The reference points into this object,
            // so it must not outlive the fixture.
            ISqlToSqlConverter& Sql(bool in_isWide, bool in_isReal)
            {
                // The two arms name unrelated class types, which a conditional expression cannot
                // combine. Casting one arm to the interface lets the other convert to it, and the
                // result refers to the member itself, not to a copy.
                return in_isWide ? (in_isReal ? static_cast<ISqlToSqlConverter&>(m_realWide)
                                              : m_doubleWide)
                                 : (in_isReal ? static_cast<ISqlToSqlConverter&>(m_realText)
                                              : m_doubleText);
            }

            // Gives the same four objects through their other base, for values that come from an
            // application's buffer. A converter obtained here and one from Sql with equal
            // arguments are one object.
            ICToSqlConverter& C(bool in_isWide, bool in_isReal)
            {
                return in_isWide ? (in_isReal ? static_cast<ICToSqlConverter&>(m_realWide)
                                              : m_doubleWide)
                                 : (in_isReal ? static_cast<ICToSqlConverter&>(m_realText)
                                              : m_doubleText);
            }
        } m_converters;
    };

    TEST_F(NumberTextSqlToSqlCvtTest, IntegersRoundTripThroughText)
    {
        // The C++ type must have the size of the SQL type's storage, since RoundTrip loads a T
        // into that column and expects sizeof(T) as the length read back.
        RoundTrip<signed char>(ZUZ_SQL_STINYINT);
        RoundTrip<unsigned char>(ZUZ_SQL_UTINYINT);
        RoundTrip<short>(ZUZ_SQL_SSMALLINT);
        RoundTrip<unsigned short>(ZUZ_SQL_USMALLINT);
        RoundTrip<int>(ZUZ_SQL_SINTEGER);
        RoundTrip<unsigned int>(ZUZ_SQL_UINTEGER);
        RoundTrip<long long>(ZUZ_SQL_SBIGINT);
        RoundTrip<unsigned long long>(ZUZ_SQL_UBIGINT);
    }

    TEST_F(NumberTextSqlToSqlCvtTest, IntegersAsText)
    {
        // Lengths are bytes, not characters: the 11 characters of "-2147483648" count 11 as CHAR
        // and 22 in UTF-16LE. The value 5 must arrive as the digit, 35 in hex, and not as a raw
        // byte of 5. For NULL the converter leaves the converted length alone, so the stale marker
        // is what is expected.
        const CastCase cases[] = {
            {"SINTEGER minimum", Make<NumToCharCvt<int>>, Col(ZUZ_SQL_SINTEGER),
             Of(std::numeric_limits<int>::min()), Col(ZUZ_SQL_CHAR), {Hex("-2147483648"), "", 11}},
            {"SINTEGER minimum, wide", Make<NumToWCharCvt<int>>, Col(ZUZ_SQL_SINTEGER),
             Of(std::numeric_limits<int>::min()), Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE),
             {HexIn(u"-2147483648", ENC_UTF16_LE), "", 22}},
            {"STINYINT 5 into UTF-16LE", Make<NumToWCharCvt<signed char>>, Col(ZUZ_SQL_STINYINT),
             Of<signed char>(5), Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE), {"35 00", "", 2}},
            {"STINYINT 5 into UTF-32BE", Make<NumToWCharCvt<signed char>>, Col(ZUZ_SQL_STINYINT),
             Of<signed char>(5), Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF32_BE),
             {"00 00 00 35", "", 4}},
            // The declared length of the target is never read.
            {"into CHAR(2)", Make<NumToCharCvt<int>>, Col(ZUZ_SQL_SINTEGER), Of(-12345),
             Col(ZUZ_SQL_CHAR, 2), {Hex("-12345"), "", 6}},
            {"UBIGINT into CHAR(1)", Make<UNumToCharCvt<unsigned long long>>,
             Col(ZUZ_SQL_UBIGINT), Of(10ULL), Col(ZUZ_SQL_CHAR, 1), {Hex("10"), "", 2}},
            {"NULL", Make<NumToCharCvt<short>>, Col(ZUZ_SQL_SSMALLINT), NullInput(),
             Col(ZUZ_SQL_VARCHAR), {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL, wide", Make<UNumToWCharCvt<unsigned int>>, Col(ZUZ_SQL_UINTEGER), NullInput(),
             Col(ZUZ_SQL_WVARCHAR), {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // A target that cannot take the digits: out of range (2).
    TEST_F(NumberTextSqlToSqlCvtTest, IntegerTooLongForItsTarget)
    {
        // "-1234" takes five characters, so both targets below are one character short: 4 bytes
        // for narrow text, and 8 bytes for UTF-16LE where 10 are needed.
        std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_SINTEGER));
        Load(*source->m_data, Of(-1234));
        std::unique_ptr<CappedText> narrow = MakeCapped(Col(ZUZ_SQL_VARCHAR), 4);
        // The two forms report the same diagnostic but leave different traces. The narrow one ends
        // with empty text and length 0, while the wide one leaves its target unchanged and reports
        // the 10 bytes it would have needed.
        EXPECT_EQ((Outcome{"", "NumericValOutOfRange 2", 0}),
                  ConvertInto(*Make<NumToCharCvt<int>>(), *source->m_data, *narrow));
        std::unique_ptr<CappedText> wide =
            MakeCapped(Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE), 8);
        EXPECT_EQ((Outcome{"unchanged", "NumericValOutOfRange 2", 10}),
                  ConvertInto(*Make<NumToWCharCvt<int>>(), *source->m_data, *wide));
    }

    // REAL, FLOAT and DOUBLE as text, in the four forms: narrow and wide
    // (UTF-16LE), from a SQL value (no terminator) and from an
    // application's buffer (a terminator outside the converted length).
    TEST_F(NumberTextSqlToSqlCvtTest, ApproximateValuesAsText)
    {
        // The value is kept as a double in REAL rows too and is narrowed to float in the loop, so
        // one table serves both precisions.
        struct Case
        {
            const char* m_name;
            bool m_isReal;
            double m_value;
            std::string m_text;
        };
        const double infinity = std::numeric_limits<double>::infinity();
        // The rows pin when an exponent appears: REAL writes 16777216 in full but 3e9 as "3e+009",
        // while DOUBLE still writes 3e9 in full and turns to an exponent for 1e20. Exponents have
        // at least three digits, REAL shows at most seven significant digits for its largest
        // value, and negative zero loses its sign.
        const Case cases[] = {
            {"REAL 0.1", true, 0.1, "0.1"},
            {"REAL 16777216", true, 16777216, "16777216"},
            {"REAL 3e9 has an exponent", true, 3e9, "3e+009"},
            {"DOUBLE 3e9 has none", false, 3e9, "3000000000"},
            {"REAL largest", true, 3.4028235e38, "3.402823e+038"},
            {"DOUBLE 1e-20", false, 1e-20, "1e-020"},
            {"DOUBLE 12345.678", false, 12345.678, "12345.678"},
            {"REAL -0.0", true, -0.0, "0"},
            {"DOUBLE -123.4567", false, -123.4567, "-123.4567"},
            {"DOUBLE three exponent digits stay", false, -1.5e-100, "-1.5e-100"},
            {"FLOAT 1e20", false, 1e20, "1e+020"},
            {"DOUBLE NaN", false, std::numeric_limits<double>::quiet_NaN(), "NaN"},
            {"REAL infinity", true, infinity, "INFINITY"},
            {"DOUBLE -infinity", false, -infinity, "-INFINITY"},
        };
        const Column narrow = Col(ZUZ_SQL_VARCHAR);
        const Column wide = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            // Narrowing happens before the conversion, so 0.1 becomes the nearest float, and the
            // expected "0.1" shows that the rounding error does not reach the text. The result is
            // ignored in DOUBLE rows.
            const float single = static_cast<float>(row.m_value);
            // The input, the source column and the C type must agree on the width: a float goes
            // with REAL and SQL_C_FLOAT, a double with DOUBLE and SQL_C_DOUBLE.
            const Input value = row.m_isReal ? Of(single) : Of(row.m_value);
            const Column source = Col(row.m_isReal ? ZUZ_SQL_REAL : ZUZ_SQL_DOUBLE);
            const vireo_int16 cType = row.m_isReal ? SQL_C_FLOAT : SQL_C_DOUBLE;
            const std::u16string units(row.m_text.begin(), row.m_text.end());
            const vireo_uint32 length = static_cast<vireo_uint32>(row.m_text.size());
            ISqlToSqlConverter& toText = m_converters.Sql(false, row.m_isReal);
            ISqlToSqlConverter& toWide = m_converters.Sql(true, row.m_isReal);
            ICToSqlConverter& cToText = m_converters.C(false, row.m_isReal);
            ICToSqlConverter& cToWide = m_converters.C(true, row.m_isReal);

            EXPECT_EQ((Outcome{Hex(row.m_text), "", length}), Run(toText, source, value, narrow));
            EXPECT_EQ((Outcome{HexIn(units, ENC_UTF16_LE), "", 2 * length}),
                      Run(toWide, source, value, wide));
            // For "0.1" the application form stores three characters and a zero byte but still
            // reports length 3. The wide form stores a two-byte zero and reports 6.
            std::unique_ptr<Holder> target = MakeHolder(narrow);
            EXPECT_EQ((Outcome{Hex(row.m_text) + " 00", "", length}),
                      ConvertFromC(cToText, cType, value, *target->m_data));
            target = MakeHolder(wide);
            EXPECT_EQ((Outcome{HexIn(units, ENC_UTF16_LE) + " 00 00", "", 2 * length}),
                      ConvertFromC(cToWide, cType, value, *target->m_data));
            // The target still holds the text of the previous conversion, so a null input has to
            // replace that value. The expected length is the stale marker, not the 2 * length
            // reported just before.
            EXPECT_EQ((Outcome{"NULL", "", STALE_CONVERTED_LENGTH}),
                      ConvertFromC(cToWide, cType, NullInput(), *target->m_data));
        }
    }

    // Targets that stay shorter than the text: the digits before the point
    // must fit, or nothing is copied (out of range (2)); an exponent form is
    // never cut (it would be wrong by orders of magnitude), nor is a special
    // text; fraction digits may be cut, with a fractional truncation by
    // sign.
    TEST_F(NumberTextSqlToSqlCvtTest, ApproximateTextInShortTargets)
    {
        struct Case
        {
            const char* m_name;
            bool m_isWide;
            bool m_isApplicationValue;
            bool m_isReal;
            double m_value;
            // The space in the target in bytes, for wide text too: 8 means four UTF-16 units.
            vireo_uint32 m_cap;
            Outcome m_expected;
        };
        // 12345.678 has five digits before the point, so 4 bytes refuse it, while 1.2345678 keeps
        // "1.23". The diagnostic carries 1 for a cut positive value and 0 for a negative one.
        // After a cut, narrow forms report the full text's length (9 for 1.2345678), but wide
        // forms report the bytes kept (8). A refusal reports the full length in both: REAL 1.5e10
        // is "1.5e+010", so 8 or 16. A limit of 9 bytes still gives four wide characters, as half
        // a unit is not written.
        const Case cases[] = {
            {"whole part too long", false, false, false, 12345.678, 4,
             {"unchanged", "NumericValOutOfRange 2", 9}},
            {"fraction cut", false, false, false, 1.2345678, 4, {Hex("1.23"), "FractionalTrunc 1", 9}},
            {"negative fraction cut", false, false, false, -1.2345678, 4,
             {Hex("-1.2"), "FractionalTrunc 0", 10}},
            {"exponent form refused", false, false, true, 1.5e10, 4,
             {"unchanged", "NumericValOutOfRange 2", 8}},
            {"special text refused", false, false, false, std::numeric_limits<double>::infinity(),
             4, {"unchanged", "NumericValOutOfRange 2", 8}},
            // The application form copies one character more in place of
            // its terminator.
            {"application value cut", false, true, false, 1.2345678, 4,
             {Hex("1.23"), "FractionalTrunc 1", 9}},
            {"application whole part too long", false, true, false, 1234.5, 4,
             {"unchanged", "NumericValOutOfRange 2", 6}},
            {"wide fraction cut", true, false, false, 1.2345678, 8,
             {HexIn(u"1.23", ENC_UTF16_LE), "FractionalTrunc 1", 8}},
            {"wide negative fraction cut", true, false, false, -1.2345678, 9,
             {HexIn(u"-1.2", ENC_UTF16_LE), "FractionalTrunc 0", 8}},
            {"wide exponent form refused", true, false, true, 1.5e10, 8,
             {"unchanged", "NumericValOutOfRange 2", 16}},
            {"wide application value cut", true, true, false, 1.2345678, 10,
             {HexIn(u"1.23", ENC_UTF16_LE) + " 00 00", "FractionalTrunc 1", 8}},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            const Column column =
                row.m_isWide ? Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE) : Col(ZUZ_SQL_VARCHAR);
            std::unique_ptr<CappedText> target = MakeCapped(column, row.m_cap);
            const Input value = row.m_isReal ? Of(static_cast<float>(row.m_value)) : Of(row.m_value);
            // An application value goes to the converter directly, with no source holder. The
            // expected outcomes differ too: the four digits of 1234.5 do not pass in 4 narrow
            // bytes, and the wide form keeps two of its 10 bytes for the terminator.
            if (row.m_isApplicationValue)
            {
                EXPECT_EQ(row.m_expected,
                          ConvertFromC(m_converters.C(row.m_isWide, row.m_isReal),
                                       row.m_isReal ? SQL_C_FLOAT : SQL_C_DOUBLE, value, *target));
                continue;
            }
            // Run takes a target column and not a target, so the capped one needs the source to be
            // loaded by hand and passed to ConvertInto.
            std::unique_ptr<Holder> source =
                MakeHolder(Col(row.m_isReal ? ZUZ_SQL_REAL : ZUZ_SQL_DOUBLE));
            Load(*source->m_data, value);
            EXPECT_EQ(row.m_expected, ConvertInto(m_converters.Sql(row.m_isWide, row.m_isReal),
                                                  *source->m_data, *target));
        }
    }

    // Both bases of the approximate converters own the whole object: a
    // conversion and the deletion through the second base, which lies at an
    // offset (AddressSanitizer checks the deletion).
    TEST_F(NumberTextSqlToSqlCvtTest, ApproximateConvertersDeleteThroughEitherBase)
    {
        ApproxNumToWCharCvt<double>* wide = new ApproxNumToWCharCvt<double>();
        ICToSqlConverter* cForm = wide;
        // Establishes that converting the pointer moves the address. If both bases started at the
        // same place, the deletion below would not exercise the adjustment back to the start of
        // the object.
        EXPECT_NE(static_cast<void*>(wide), static_cast<void*>(cForm));
        std::unique_ptr<Holder> target = MakeHolder(Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_LE));
        // Three characters of four bytes give the length 12, and the four zero bytes of the
        // terminator follow outside it.
        EXPECT_EQ((Outcome{HexIn(u"2.5", ENC_UTF32_LE) + " 00 00 00 00", "", 12}),
                  ConvertFromC(*cForm, SQL_C_DOUBLE, Of(2.5), *target->m_data));
        // Deleting through a base relies on that base having a virtual destructor, which finds the
        // whole object. Both wide and cForm are dangling from here on.
        delete cForm;

        ISqlToSqlConverter* sqlForm = new ApproxNumToCharCvt<float>();
        EXPECT_EQ((Outcome{Hex("2.5"), "", 3}),
                  Run(*sqlForm, Col(ZUZ_SQL_REAL), Of(2.5f), Col(ZUZ_SQL_CHAR)));
        delete sqlForm;
        // These two deletions cover the remaining width and precision combinations, so all four
        // converter types are destroyed through one of their bases.
        delete static_cast<ICToSqlConverter*>(new ApproxNumToCharCvt<double>());
        delete static_cast<ISqlToSqlConverter*>(new ApproxNumToWCharCvt<float>());
    }

    // The settings are template arguments so that each combination is a plain function without
    // parameters. Its address then fits the MakeConverter pointers used in the tables, which have
    // no room for constructor arguments.
    template <bool KEEP_LEADING_ZERO, bool TRUNCATE_ZERO>
    std::unique_ptr<ISqlToSqlConverter> MakeExactText()
    {
        return std::unique_ptr<ISqlToSqlConverter>(
            new QIXExactNumToCharCvt(KEEP_LEADING_ZERO, TRUNCATE_ZERO));
    }

    // The wide counterpart, with the settings in the same order, since two adjacent bool arguments
    // would compile just as well if swapped.
    template <bool KEEP_LEADING_ZERO, bool TRUNCATE_ZERO>
    std::unique_ptr<ISqlToSqlConverter> MakeExactWideText()
    {
        return std::unique_ptr<ISqlToSqlConverter>(
            new QIXExactNumToWCharCvt(KEEP_LEADING_ZERO, TRUNCATE_ZERO));
    }

    // NUMERIC and DECIMAL as text under the four combinations of the two
    // settings, each value at its own scale; the stale converted length of
    // the target gives way to the text's byte count.
    TEST_F(NumberTextSqlToSqlCvtTest, ExactValuesAsText)
    {
        struct Case
        {
            const char* m_value;
            // Keep leading zero and truncate zero: (off, off), (on, off),
            // (off, on), (on, on).
            const char* m_texts[4];
        };
        // Truncating zero acts on a value that is zero as a whole: "0.00" becomes "0" even with
        // the leading zero off, while "1.50" keeps its last digit. Dropping the leading zero keeps
        // the sign, so -0.5 becomes "-.5".
        const Case cases[] = {
            {"0.00", {".00", "0.00", "0", "0"}},
            {"0.05", {".05", "0.05", ".05", "0.05"}},
            {"-0.5", {"-.5", "-0.5", "-.5", "-0.5"}},
            {"1.50", {"1.50", "1.50", "1.50", "1.50"}},
            {"123.45", {"123.45", "123.45", "123.45", "123.45"}},
            // A parsed integer keeps its trailing zeros in a negative scale.
            {"-1200", {"-1200", "-1200", "-1200", "-1200"}},
        };
        // The order must match the columns of m_texts. Read as bits, the index has keep leading
        // zero in bit 0 and truncate zero in bit 1, so index 2 is (off, on).
        const MakeConverter makers[4] = {MakeExactText<false, false>, MakeExactText<true, false>,
                                         MakeExactText<false, true>, MakeExactText<true, true>};
        // One column serves all rows although their scales differ. The text follows the value:
        // -0.5 is expected with one fraction digit, not padded to the column's two.
        const Column numeric = Col(ZUZ_SQL_NUMERIC, 10, 2);
        for (const Case& row : cases)
        {
            for (int flags = 0; flags < 4; ++flags)
            {
                SCOPED_TRACE(std::string(row.m_value) + " with settings " + std::to_string(flags));
                const std::string text = row.m_texts[flags];
                EXPECT_EQ((Outcome{Hex(text), "", static_cast<vireo_uint32>(text.size())}),
                          Run(makers[flags], numeric, Exact(row.m_value), Col(ZUZ_SQL_VARCHAR)));
            }
        }
        // Byte counts follow the encoding: "123.45" is 6 characters and 24 bytes in UTF-32LE,
        // "-.125" is 5 characters and 10 bytes in UTF-16BE. With zero truncated, "0.000" shrinks
        // to a single digit of 2 bytes. NULL leaves the stale length in place, unlike the values.
        const CastCase wide[] = {
            {"UTF-32LE", MakeExactWideText<true, false>, Col(ZUZ_SQL_DECIMAL, 5, 2), Exact("123.45"),
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF32_LE), {HexIn(u"123.45", ENC_UTF32_LE), "", 24}},
            {"UTF-16BE without leading zero", MakeExactWideText<false, false>,
             Col(ZUZ_SQL_NUMERIC, 5, 3), Exact("-0.125"), Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_BE),
             {HexIn(u"-.125", ENC_UTF16_BE), "", 10}},
            {"UTF-16LE zero", MakeExactWideText<true, true>, Col(ZUZ_SQL_NUMERIC, 5, 3),
             Exact("0.000"), Encoded(Col(ZUZ_SQL_WLONGVARCHAR), ENC_UTF16_LE), {"30 00", "", 2}},
            {"NULL", MakeExactText<true, true>, Col(ZUZ_SQL_NUMERIC), NullInput(),
             Col(ZUZ_SQL_CHAR), {"NULL", "", STALE_CONVERTED_LENGTH}},
            {"NULL, wide", MakeExactWideText<false, false>, Col(ZUZ_SQL_DECIMAL), NullInput(),
             Col(ZUZ_SQL_WCHAR), {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(wide);
    }
}
