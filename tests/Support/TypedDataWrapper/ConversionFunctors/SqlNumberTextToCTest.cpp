// Exact numbers and integers read as C text straight from the data source's
// text: wherever the converter takes a text, what the application sees must
// be what the value's own conversion gives (the oracle: the text parsed the
// way a result parses it, then Convert), at every capacity.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/NumberConverter.h"
#include "Support/ZUZExactNumericType.h"
#include "SqlToCThroughFactory.h"

namespace SqlNumberTextToCTests
{
    using namespace SqlToCThroughFactoryTest;

    struct TextCase
    {
        const char* m_text;
        // Whether the converter takes the text; a text it declines is
        // converted as a value, so only the taken ones need the oracle.
        bool m_taken;
    };

    class SqlNumberTextToC : public SqlToCThroughFactory
    {
    protected:
        // The value the result would retrieve from the text.
        AutoPtr<SqlData> Parsed(vireo_int16 in_sqlType, const std::string& in_text)
        {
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
                default:
                {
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
            std::memset(m_buffer, CANARY, sizeof(m_buffer));
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, *buffer, &m_listener);
            EXPECT_TRUE(converter->TakesText());
            ConversionResult* taken = nullptr;
            if (!converter->ConvertText(in_text.data(), static_cast<vireo_uint32>(in_text.size()), *buffer, taken))
            {
                EXPECT_EQ(nullptr, taken);
                Delivery untouched;
                untouched.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
                EXPECT_TRUE(untouched.WroteNothing());
                return std::nullopt;
            }
            std::unique_ptr<ConversionResult> result(taken);
            EXPECT_FALSE(buffer->IsNull());
            Delivery delivery;
            delivery.m_posted = Describe(result.get());
            delivery.m_length = static_cast<SQLLEN>(buffer->GetLength());
            delivery.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
            return delivery;
        }

        // Every capacity from none to past the whole text, wide ones in
        // whole and broken code units, and no buffer at all.
        std::vector<Target> Targets(const std::string& in_text)
        {
            std::vector<Target> targets;
            const vireo_int32 longest = static_cast<vireo_int32>(BUFFER_SIZE);
            for (vireo_int32 capacity = 0;
                 capacity <= std::min<vireo_int32>(static_cast<vireo_int32>(in_text.size()) + 2, longest); ++capacity)
            {
                targets.push_back(WithCapacity(CType(SQL_C_CHAR), capacity));
            }
            for (EncodingType encoding : {ENC_UTF16_LE, ENC_UTF32_LE})
            {
                const vireo_int32 unit = (ENC_UTF16_LE == encoding) ? 2 : 4;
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
                Target target = WithCapacity(CType(cType), longest);
                target.m_hasBuffer = false;
                targets.push_back(target);
            }
            return targets;
        }

        void ExpectAsTheValue(vireo_int16 in_sqlType, const std::vector<TextCase>& in_cases)
        {
            for (const TextCase& test : in_cases)
            {
                const std::string text = test.m_text;
                SCOPED_TRACE("text \"" + text + "\"");
                AutoPtr<SqlData> probe = Value(in_sqlType, nullptr, 0);
                for (const Target& target : Targets(text))
                {
                    SCOPED_TRACE("C type " + std::to_string(target.m_cType) + ", capacity " +
                                 std::to_string(target.m_capacity) + (target.m_hasBuffer ? "" : ", no buffer") +
                                 ", encoding " + std::to_string(target.m_encoding));
                    const std::optional<Delivery> fromText = FromText(*probe, text, target);
                    ASSERT_EQ(test.m_taken, fromText.has_value());
                    if (!fromText)
                    {
                        continue;
                    }
                    AutoPtr<SqlData> value = Parsed(in_sqlType, text);
                    const Delivery oracle = SqlToCThroughFactory::Convert(*value, target);
                    EXPECT_EQ(oracle.m_posted, fromText->m_posted);
                    EXPECT_EQ(oracle.m_length, fromText->m_length);
                    EXPECT_EQ(oracle.m_bytes, fromText->m_bytes);
                }
            }
        }
    };

TEST_F(SqlNumberTextToC, ADecimalsPlainTextGivesWhatItsValueGivesAtEveryCapacity)
{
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
    };
    ExpectAsTheValue(SQL_DECIMAL, cases);
    ExpectAsTheValue(SQL_NUMERIC, {{"-123.4500", true}, {"0.5", false}});
}

TEST_F(SqlNumberTextToC, ADecimalOfMoreDigitsThanAValueHoldsIsConvertedAsAValue)
{
    const std::string digits(ZUZExactNumericType::MAX_NUMERIC_DIGITS, '7');
    const std::string fewer = digits.substr(1) + ".5";
    const std::string more = digits + ".5";
    const std::string longer = "1" + digits;
    ExpectAsTheValue(SQL_DECIMAL, {{digits.c_str(), true}, {fewer.c_str(), true}, {more.c_str(), false},
                                   {longer.c_str(), false}});
}

TEST_F(SqlNumberTextToC, AnIntegersPlainTextGivesWhatItsValueGivesAtEveryCapacity)
{
    struct TypeCases
    {
        vireo_int16 m_sqlType;
        std::vector<TextCase> m_cases;
    };
    const std::vector<TypeCases> types = {
        {SQL_TINYINT, {{"0", true}, {"7", true}, {"-99", true}, {"99", true}, {"127", false}, {"-128", false}}},
        {SQL_SMALLINT, {{"-9999", true}, {"1234", true}, {"32767", false}}},
        {SQL_INTEGER,
         {{"0", true},
          {"-1", true},
          {"123456789", true},
          {"-987654321", true},
          {"2147483647", false},
          {"-2147483648", false},
          {"-0", false},
          {"007", false},
          {"+5", false},
          {" 5", false},
          {"5 ", false},
          {"", false},
          {"-", false},
          {"1.0", false},
          {"1e2", false}}},
        {SQL_BIGINT,
         {{"-3999999000000", true},
          {"999999999999999999", true},
          {"-999999999999999999", true},
          {"9223372036854775807", false},
          {"-9223372036854775808", false}}},
    };
    for (const TypeCases& type : types)
    {
        SCOPED_TRACE("SQL type " + std::to_string(type.m_sqlType));
        ExpectAsTheValue(type.m_sqlType, type.m_cases);
    }
}

TEST_F(SqlNumberTextToC, OtherPairsTakeNoText)
{
    struct Pair
    {
        vireo_int16 m_sqlType;
        vireo_int16 m_cType;
    };
    for (const Pair& pair : {Pair{SQL_DECIMAL, SQL_C_DOUBLE}, Pair{SQL_DECIMAL, SQL_C_NUMERIC},
                             Pair{SQL_INTEGER, SQL_C_SLONG}, Pair{SQL_BIGINT, SQL_C_BIT}, Pair{SQL_DOUBLE, SQL_C_CHAR},
                             Pair{SQL_TYPE_DATE, SQL_C_CHAR}, Pair{SQL_VARCHAR, SQL_C_CHAR}})
    {
        SCOPED_TRACE(std::to_string(pair.m_sqlType) + " to " + std::to_string(pair.m_cType));
        AutoPtr<SqlData> value = Value(pair.m_sqlType, nullptr, 0);
        std::unique_ptr<SqlCData> buffer = Buffer(WithCapacity(CType(pair.m_cType), 32));
        AutoPtr<ISqlToCConverter> converter = m_converters.CreateNewSqlToCConverter(*value, *buffer, &m_listener);
        EXPECT_FALSE(converter->TakesText());
        ConversionResult* result = nullptr;
        EXPECT_FALSE(converter->ConvertText("1", 1, *buffer, result));
    }
}
}
