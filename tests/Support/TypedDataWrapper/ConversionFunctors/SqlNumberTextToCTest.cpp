// Values converted straight from the data source's text: exact numbers and
// integers as C text at every capacity, and the integer, floating, date and
// timestamp types into their C types. Wherever the converter takes a text,
// what the application sees must be what the value's own conversion gives,
// and a text the value's reading refuses must be refused with the same error
// (the oracle: the text parsed the way a result parses it, then Convert).

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTimestamp.h"
#include "SqlToCThroughFactory.h"

namespace SqlNumberTextToCTests
{
    using namespace SqlToCThroughFactoryTest;

    struct TextCase
    {
        // Not owned: a text built at run time has to outlive the case. The length is taken up to
        // the first zero byte when the case is run.
        const char* m_text;
        // Whether the converter takes the text (or refuses it as the
        // value's reading does); a text it declines is converted as a value,
        // so only the taken ones need the oracle.
        bool m_taken;
    };

    // The error a call throws, as its type, key and parameters; "" for none.
    std::string Thrown(const std::function<void()>& in_call)
    {
        // Only ErrorException is turned into text. Another exception passes through and fails the
        // test.
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            // The catch is by reference, so typeid gives the type actually thrown. Its name
            // differs between compilers, which does not matter because two results of the same
            // program are compared.
            std::string thrown = std::string(typeid(e).name()) + " " + e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF8);
            // With the parameters included, two errors with the same key that complain about
            // different values or types count as different.
            for (const vireo_wstring& parameter : e.GetMessageParams())
            {
                thrown += " | " + parameter.GetAsAnsiString(ENC_UTF8);
            }
            return thrown;
        }
        // Cannot be confused with an error, whose text holds at least a type name and a space.
        return "";
    }

    // Gives the tests two routes from one text to the application's buffer: FromText hands it to
    // the converter, while Parsed makes a value of it that is then converted. ExpectAsTheValue
    // runs both and compares what they leave behind.
    class SqlNumberTextToC : public SqlToCThroughFactory
    {
    protected:
        // The value the result would retrieve from the text.
        AutoPtr<SqlData> Parsed(vireo_int16 in_sqlType, const std::string& in_text)
        {
            // The parsers get a pointer and a length. A reading that refuses the text throws out
            // of this method, and ExpectAsTheValue catches that as the expected error.
            const char* text = in_text.data();
            const vireo_uint32 length = static_cast<vireo_uint32>(in_text.size());
            switch (in_sqlType)
            {
                case SQL_TINYINT:
                    return ValueOf(in_sqlType, NumberConverter::Int_And_Float_Impl<vireo_int8>::ConvertStringToType(
                                                   text, length, true));
                case SQL_SMALLINT:
                    return ValueOf(in_sqlType, NumberConverter::Int_And_Float_Impl<vireo_int16>::ConvertStringToType(
                                                   text, length, true));
                case SQL_INTEGER:
                    return ValueOf(in_sqlType, NumberConverter::Int_And_Float_Impl<vireo_int32>::ConvertStringToType(
                                                   text, length, true));
                case SQL_BIGINT:
                    return ValueOf(in_sqlType, NumberConverter::Int_And_Float_Impl<vireo_int64>::ConvertStringToType(
                                                   text, length, true));
                case SQL_REAL:
                    return ValueOf(in_sqlType, NumberConverter::Float_only_Impl<float>::ConvertStringToFloatingPoint(
                                                   text, length, true));
                case SQL_DOUBLE:
                    return ValueOf(in_sqlType, NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
                                                   text, length, true));
                case SQL_TYPE_DATE:
                {
                    // A date is read in place: an empty value is made first and its own buffer is
                    // then set from the text. Timestamps and exact numbers are handled the same
                    // way.
                    AutoPtr<SqlData> value = Value(in_sqlType, nullptr, 0);
                    static_cast<ZUZDate*>(value->GetBuffer())->Set(text, length, true);
                    return value;
                }
                case SQL_TYPE_TIMESTAMP:
                {
                    AutoPtr<SqlData> value = Value(in_sqlType, nullptr, 0);
                    static_cast<ZUZTimestamp*>(value->GetBuffer())->Set(text, length, true);
                    return value;
                }
                // The first character is enough to tell the four texts apart: '1' and 't' give 1,
                // '0' and 'f' give 0.
                case SQL_BIT:
                    // Only the texts taken come here: true, false, 1 and 0.
                    return ValueOf(in_sqlType, static_cast<vireo_uint8>((('1' == text[0]) || ('t' == text[0])) ? 1 : 0));
                default:
                {
                    // Reached by the decimal and numeric types, whose buffer holds a
                    // ZUZExactNumericType.
                    AutoPtr<SqlData> value = Value(in_sqlType, nullptr, 0);
                    static_cast<ZUZExactNumericType*>(value->GetBuffer())->Set(text, length, true);
                    return value;
                }
            }
        }

        // The text converted through ConvertText; nothing when declined, in
        // which case the buffer must be untouched.
        std::optional<Delivery> FromText(SqlData& io_value, const std::string& in_text, const Target& in_target)
        {
            std::unique_ptr<SqlCData> buffer = Buffer(in_target);
            // Filled right before the conversion, so bytes left by an earlier target cannot pass
            // for output and bytes that were not written stay recognisable.
            std::memset(m_buffer, CANARY, sizeof(m_buffer));
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, *buffer, &m_listener);
            // TakesText speaks for the pair of types, ConvertText for the single text: a converter
            // that takes texts may still decline this one.
            EXPECT_TRUE(converter->TakesText());
            // Starts as null so that the check below can tell that a declining converter set no
            // result.
            ConversionResult* taken = nullptr;
            if (!converter->ConvertText(in_text.data(), static_cast<vireo_uint32>(in_text.size()), *buffer, taken))
            {
                EXPECT_EQ(nullptr, taken);
                // The whole buffer is examined, not just the stated capacity, so a decline that
                // had already written a few bytes is caught.
                Delivery untouched;
                untouched.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
                EXPECT_TRUE(untouched.WroteNothing());
                return std::nullopt;
            }
            // The result is handed over to the caller, and the unique_ptr releases it. It may be
            // null, so it goes to Describe as a pointer.
            std::unique_ptr<ConversionResult> result(taken);
            // The value path is not involved here, so the text conversion itself has to leave the
            // target marked as not null.
            EXPECT_FALSE(buffer->IsNull());
            Delivery delivery;
            delivery.m_posted = Describe(result.get());
            delivery.m_length = static_cast<SQLLEN>(buffer->GetLength());
            // Copies the whole buffer, so a byte written past the text or past the capacity shows
            // up as a difference from the oracle.
            delivery.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
            return delivery;
        }

        // Every capacity from none to past the whole text, wide ones in
        // whole and broken code units, and no buffer at all.
        std::vector<Target> Targets(const std::string& in_text)
        {
            std::vector<Target> targets;
            const vireo_int32 longest = static_cast<vireo_int32>(BUFFER_SIZE);
            // A text of n characters needs n + 1 octets with its terminator, so n + 2 is the first
            // capacity with room to spare. For "-1" the loop runs from 0 to 4. The bound of
            // BUFFER_SIZE keeps a target from claiming more than the shared buffer holds.
            for (vireo_int32 capacity = 0;
                 capacity <= std::min<vireo_int32>(static_cast<vireo_int32>(in_text.size()) + 2, longest); ++capacity)
            {
                targets.push_back(WithCapacity(CType(SQL_C_CHAR), capacity));
            }
            for (EncodingType encoding : {ENC_UTF16_LE, ENC_UTF32_LE})
            {
                const vireo_int32 unit = (ENC_UTF16_LE == encoding) ? 2 : 4;
                // Steps by single octets and not by units, so capacities that end inside a code
                // unit occur too. "-1" runs from 0 to 8 in UTF-16 and from 0 to 16 in UTF-32.
                for (vireo_int32 capacity = 0;
                     capacity <= std::min<vireo_int32>((static_cast<vireo_int32>(in_text.size()) + 2) * unit, longest);
                     ++capacity)
                {
                    Target target = WithCapacity(CType(SQL_C_WCHAR), capacity);
                    target.m_encoding = encoding;
                    targets.push_back(target);
                }
            }
            for (vireo_int16 cType : {static_cast<vireo_int16>(SQL_C_CHAR), static_cast<vireo_int16>(SQL_C_WCHAR)})
            {
                // The full capacity is stated although there is no buffer, so the missing buffer
                // is the only thing that keeps the text from being delivered.
                Target target = WithCapacity(CType(cType), longest);
                target.m_hasBuffer = false;
                targets.push_back(target);
            }
            return targets;
        }

        // Every capacity of C text, or else one buffer and none of each of
        // in_cTypes.
        void ExpectAsTheValue(vireo_int16 in_sqlType, const std::vector<TextCase>& in_cases,
                              const std::vector<vireo_int16>& in_cTypes = {})
        {
            for (const TextCase& test : in_cases)
            {
                const std::string text = test.m_text;
                SCOPED_TRACE("text \"" + text + "\"");
                // Made without content, because it only selects the converter. The value that the
                // oracle converts comes from Parsed.
                AutoPtr<SqlData> probe = Value(in_sqlType, nullptr, 0);
                std::vector<Target> targets;
                for (vireo_int16 cType : in_cTypes)
                {
                    targets.push_back(CType(cType));
                    // The same C type a second time, which then loses its buffer.
                    targets.push_back(CType(cType));
                    targets.back().m_hasBuffer = false;
                }
                if (in_cTypes.empty())
                {
                    targets = Targets(text);
                }
                for (const Target& target : targets)
                {
                    SCOPED_TRACE("C type " + std::to_string(target.m_cType) + ", capacity " +
                                 std::to_string(target.m_capacity) + (target.m_hasBuffer ? "" : ", no buffer") +
                                 ", encoding " + std::to_string(target.m_encoding));
                    std::optional<Delivery> fromText;
                    // When the call throws, the assignment does not happen: fromText stays empty
                    // and refusal holds the error. Both stay empty only when the text was
                    // declined.
                    const std::string refusal = Thrown([&]() { fromText = FromText(*probe, text, target); });
                    // A refusal counts as taken, since the converter dealt with the text itself.
                    // Being an ASSERT, a mismatch ends the method, and the remaining targets and
                    // texts are not run.
                    ASSERT_EQ(test.m_taken, fromText.has_value() || !refusal.empty());
                    if (!test.m_taken)
                    {
                        continue;
                    }
                    AutoPtr<SqlData> value;
                    // Covers both directions. If both readings succeed, two empty strings are
                    // compared; if only one of them throws, the strings differ. "2147483648" as
                    // SQL_INTEGER has to fail with the same type, key and parameters on both
                    // routes.
                    ASSERT_EQ(Thrown([&]() { value = Parsed(in_sqlType, text); }), refusal);
                    // Both routes refused the text with the same error, so there is no value to
                    // convert and no delivery to compare.
                    if (!fromText)
                    {
                        continue;
                    }
                    // The delivery from the text holds its own copy of the bytes, so running the
                    // oracle afterwards cannot change what is compared.
                    const Delivery oracle = SqlToCThroughFactory::Convert(*value, target);
                    EXPECT_EQ(oracle.m_posted, fromText->m_posted);
                    EXPECT_EQ(oracle.m_length, fromText->m_length);
                    // Equal over the whole buffer, canary bytes included, so the two routes must
                    // also leave the same bytes alone.
                    EXPECT_EQ(oracle.m_bytes, fromText->m_bytes);
                }
            }
        }
    };

TEST_F(SqlNumberTextToC, ADecimalsPlainTextGivesWhatItsValueGivesAtEveryCapacity)
{
    // The taken texts share one form: an optional minus, a first digit that is not zero, and
    // digits on both sides of a point if there is one. Trailing zeros do not matter, as "123.4500"
    // shows. Some literals with a hex escape are split in two, as in "\xB8" "9", because the
    // escape would otherwise swallow the digits after it.
    const std::vector<TextCase> cases = {
        {"1", true},
        {"-1", true},
        {"123.4500", true},
        {"-123.4500", true},
        {"-1000000000.0031", true},
        {"10.05", true},
        {"1500", true},
        {"-9.9", true},
        {"99999999999999.9999", true},
        {"12345678901234567890123456789012345678.5", true},
        // Forms the value's conversion rewrites, or that the settings shape.
        {"0", false},
        {"0.0000", false},
        {"-0", false},
        {"0.5", false},
        {"-0.0031", false},
        {".5", false},
        {"+1.5", false},
        {"007.50", false},
        {"-01", false},
        {"1.", false},
        {"1e3", false},
        {"1.5E-2", false},
        // Text the parse refuses or reads in part.
        {"", false},
        {"-", false},
        {" 1", false},
        {"1 ", false},
        {"12a", false},
        {"1.2.3", false},
        {"--1", false},
        // Nine to sixteen digits and a point are read as two words: the
        // point, a second point, the bytes beside the digits and digits with
        // the top bit set, in either word and where they overlap.
        {"12345678", true},
        {"-12345678", true},
        {"123456789", true},
        {"1234567.8", true},
        {"12345678.9", true},
        {"-1234567812345678", true},
        {"123456781234567.8", true},
        {"1234567.12345678", true},
        {"1.23456789", true},
        {"123456780", true},
        {"-1234567.0031", true},
        {"1234567890123456789012345.1234567890123", true},
        {"1234.5678.123", false},
        {"1.2.345678", false},
        {"12345678.1.3", false},
        {"1234567:9", false},
        {"1234567/8", false},
        {"12345678/", false},
        {"1234567\xB8" "9", false},
        {"123456789012.3\xB4", false},
        {"\xB1" "234567.89", false},
        {"12345678.", false},
        {"-.12345678", false},
        {"-0.12345678", false},
        {".123456789", false},
        {"1234567.:", false},
    };
    ExpectAsTheValue(SQL_DECIMAL, cases);
    // One taken and one declined text are enough to show that SQL_NUMERIC is treated like
    // SQL_DECIMAL; the full table runs only for the latter.
    ExpectAsTheValue(SQL_NUMERIC, {{"-123.4500", true}, {"0.5", false}});
}

TEST_F(SqlNumberTextToC, ADecimalOfMoreDigitsThanAValueHoldsIsConvertedAsAValue)
{
    // The limit counts digits on both sides of the point and not the point itself. digits has
    // exactly the maximum, and fewer drops one digit before the point and adds one after it, so
    // both are taken. more and longer have one digit too many, one with a point and one without.
    const std::string digits(ZUZExactNumericType::MAX_NUMERIC_DIGITS, '7');
    const std::string fewer = digits.substr(1) + ".5";
    const std::string more = digits + ".5";
    const std::string longer = "1" + digits;
    // The cases keep pointers into these strings, which live until the test ends.
    ExpectAsTheValue(SQL_DECIMAL, {{digits.c_str(), true}, {fewer.c_str(), true}, {more.c_str(), false},
                                   {longer.c_str(), false}});
}

TEST_F(SqlNumberTextToC, AnIntegersTextGivesWhatItsValueGivesAtEveryCapacity)
{
    struct TypeCases
    {
        vireo_int16 m_sqlType;
        std::vector<const char*> m_texts;
    };
    // Every text is taken: the plain ones copied, the others read as the
    // value, or refused as its reading refuses them.
    const std::vector<TypeCases> types = {
        {SQL_TINYINT, {"0", "7", "-99", "99", "127", "-128", "128"}},
        {SQL_SMALLINT, {"-9999", "1234", "32767"}},
        {SQL_INTEGER,
         {"0", "-1", "123456789", "-987654321", "2147483647", "-2147483648", "2147483648", "-0", "007", "+5", " 5",
          "5 ", "", "-", "1.0", "1e2"}},
        {SQL_BIGINT,
         {"-3999999000000", "999999999999999999", "-999999999999999999", "9223372036854775807",
          "-9223372036854775808", "9223372036854775808"}},
    };
    for (const TypeCases& type : types)
    {
        SCOPED_TRACE("SQL type " + std::to_string(type.m_sqlType));
        std::vector<TextCase> cases;
        for (const char* text : type.m_texts)
        {
            // True also for texts such as "" or "1e2". Whether they are read or refused is settled
            // by comparing with the value's reading, but none may be declined.
            cases.push_back({text, true});
        }
        ExpectAsTheValue(type.m_sqlType, cases);
    }
}

TEST_F(SqlNumberTextToC, ATextReadAsTheValueGivesWhatTheValueGivesInEveryCType)
{
    struct TypeCases
    {
        vireo_int16 m_sqlType;
        std::vector<TextCase> m_cases;
        // Never empty in this test, since an empty list would make ExpectAsTheValue run the
        // capacities of C text instead.
        std::vector<vireo_int16> m_cTypes;
    };
    // Some texts read well and then meet a C type that cannot hold them: 300 is a valid
    // SQL_INTEGER but beyond SQL_C_STINYINT. There the conversion's report has to match the
    // oracle's, not just the bytes. Others, like "2023-02-29", name no real date and test the
    // reading itself.
    const std::vector<TypeCases> types = {
        {SQL_INTEGER,
         {{"42", true}, {"300", true}, {"-5", true}, {"1", true}, {"2147483648", true}, {"x", true}},
         {SQL_C_SLONG, SQL_C_STINYINT, SQL_C_ULONG, SQL_C_SBIGINT, SQL_C_DOUBLE, SQL_C_BIT, SQL_C_NUMERIC}},
        {SQL_BIGINT, {{"-3999999000000", true}, {"1e3", true}}, {SQL_C_SBIGINT, SQL_C_SLONG, SQL_C_DOUBLE}},
        {SQL_DOUBLE,
         {{"1.5", true},
          {"-0.25", true},
          {"3.141592653589793", true},
          {"1e300", true},
          {"1e400", true},
          {"-INFINITY", true},
          {"NaN", true},
          {"1.5x", true},
          {"", true}},
         {SQL_C_DOUBLE, SQL_C_FLOAT, SQL_C_SLONG, SQL_C_BIT, SQL_C_NUMERIC}},
        {SQL_REAL, {{"1.5", true}, {"3.5e39", true}, {"abc", true}}, {SQL_C_FLOAT, SQL_C_DOUBLE}},
        {SQL_TYPE_DATE,
         {{"2024-02-29", true},
          {"2023-02-29", true},
          {"2024-13-01", true},
          {"0000-01-01", true},
          {"-0044-03-15", true},
          {"24-01-01", true},
          {"2024-01-01 ", true}},
         {SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP}},
        // Only the usual form is read: another form of the full reading may
        // keep what the value held before.
        {SQL_TYPE_TIMESTAMP,
         {{"2024-02-29 23:59:59", true},
          {"2024-02-29 23:59:59.123456789", true},
          {"1999-12-31 00:00:00.5", true},
          {"2023-02-29 10:00:00", true},
          {"2024-01-01 24:00:00", true},
          {"2024-01-01", false},
          {"2024-01-01 10:00", false},
          {"2024-01-01 10:00:00.", false},
          {"2024-01-01 10:00:00.1234567890", false},
          {"2024-01-01T10:00:00", false},
          {"10:00:00", false},
          {"garbage", false}},
         {SQL_C_TYPE_TIMESTAMP, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME}},
        // A boolean's four texts alone; the result refuses the others.
        {SQL_BIT,
         {{"1", true},
          {"0", true},
          {"true", true},
          {"false", true},
          {"TRUE", false},
          {"True", false},
          {"true ", false},
          {"maybe", false},
          {"2", false},
          {"", false}},
         {SQL_C_BIT, SQL_C_SLONG, SQL_C_CHAR, SQL_C_WCHAR, SQL_C_DOUBLE, SQL_C_NUMERIC}},
    };
    for (const TypeCases& type : types)
    {
        SCOPED_TRACE("SQL type " + std::to_string(type.m_sqlType));
        // Each C type is run with a buffer and without one, at the default capacity of its target.
        ExpectAsTheValue(type.m_sqlType, type.m_cases, type.m_cTypes);
    }
}

TEST_F(SqlNumberTextToC, OtherPairsTakeNoText)
{
    struct Pair
    {
        vireo_int16 m_sqlType;
        vireo_int16 m_cType;
    };
    // The first two pairs share their SQL type with pairs that do take text, which shows that the
    // C type matters as well.
    for (const Pair& pair : {Pair{SQL_DECIMAL, SQL_C_DOUBLE}, Pair{SQL_DECIMAL, SQL_C_NUMERIC},
                             Pair{SQL_TYPE_TIME, SQL_C_TYPE_TIME}, Pair{SQL_TYPE_TIME, SQL_C_CHAR}, Pair{SQL_VARCHAR, SQL_C_CHAR}})
    {
        SCOPED_TRACE(std::to_string(pair.m_sqlType) + " to " + std::to_string(pair.m_cType));
        AutoPtr<SqlData> value = Value(pair.m_sqlType, nullptr, 0);
        std::unique_ptr<SqlCData> buffer = Buffer(WithCapacity(CType(pair.m_cType), 32));
        AutoPtr<ISqlToCConverter> converter = m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener);
        EXPECT_FALSE(converter->TakesText());
        ConversionResult* result = nullptr;
        // ConvertText may be called even when TakesText is false, and it then declines. "1" would
        // be a fine decimal, so the decline comes from the pair and not from the text.
        EXPECT_FALSE(converter->ConvertText("1", 1, *buffer, result));
    }
}
}
