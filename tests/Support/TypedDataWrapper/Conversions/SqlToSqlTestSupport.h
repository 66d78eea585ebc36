#ifndef VIREO_TESTS_SQLTOSQLTESTSUPPORT_H
#define VIREO_TESTS_SQLTOSQLTESTSUPPORT_H

// One SQL value cast into another by a SQL-to-SQL converter built directly.
// Both holders come from the project's factories; the target starts as a
// sentinel (every value byte SENTINEL, a stale converted length, the NULL
// flag opposite to the source's), so an outcome shows what the converter
// wrote, what it left, and whether it stored its length. Outcomes spell the
// value as text, so the family tests are tables of (converter, source,
// target) -> outcome rows.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/Platform.h"
#include "Support/ICToSqlConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/TypeConversionInfo.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace SqlToSqlTest
{
    using namespace Vireo::Support;

    typedef std::vector<unsigned char> Bytes;

    constexpr unsigned char SENTINEL = 0xA5;
    constexpr vireo_uint32 STALE_CONVERTED_LENGTH = 99;
    // Bytes that a variable-length target holds before the conversion.
    constexpr vireo_uint32 SENTINEL_TEXT_LENGTH = 8;
    // An expected value that a row does not pin (the Part leaves it open).
    const char* const ANY_VALUE = "*";

    // One side of a cast: the type, and the metadata fields a row sets; the
    // others keep the factory's defaults.
    struct Column
    {
        static constexpr vireo_int32 NOT_SET = -1000;

        ZUZType m_type;
        vireo_int32 m_precision = NOT_SET;
        vireo_int32 m_scale = NOT_SET;
        vireo_int32 m_leadingPrecision = NOT_SET;
        EncodingType m_encoding = ENC_INVALID;
        bool m_isAttached = false; // a character or binary value over a caller's buffer
    };

    inline Column Col(ZUZType in_type, vireo_int32 in_precision = Column::NOT_SET,
                      vireo_int32 in_scale = Column::NOT_SET)
    {
        Column column{in_type};
        column.m_precision = in_precision;
        column.m_scale = in_scale;
        return column;
    }

    inline Column Leading(Column in_column, vireo_int32 in_leadingPrecision)
    {
        in_column.m_leadingPrecision = in_leadingPrecision;
        return in_column;
    }

    inline Column Encoded(Column in_column, EncodingType in_encoding)
    {
        in_column.m_encoding = in_encoding;
        return in_column;
    }

    inline Column Attached(Column in_column)
    {
        in_column.m_isAttached = true;
        return in_column;
    }

    // A source value: the bytes of its buffer, or NULL.
    struct Input
    {
        Bytes m_bytes;
        bool m_isNull = false;
    };

    // The bytes of a fixed-size value (a number or a value structure).
    template <typename T>
    Input Of(const T& in_value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a fixed-size value");
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&in_value);
        return Input{Bytes(bytes, bytes + sizeof(T))};
    }

    // An exact numeric from its text: "123.456" has scale 3.
    inline Input Exact(const char* in_text)
    {
        return Of(ZUZExactNumericType(in_text, true));
    }

    // Character or binary data as stored.
    inline Input Text(const std::string& in_bytes)
    {
        return Input{Bytes(in_bytes.begin(), in_bytes.end())};
    }

    // The number of unsigned 32-bit fields of an interval type's value
    // (SECOND's fraction counts); 0 for any other type.
    inline size_t IntervalFieldCount(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_YEAR:
            case ZUZ_SQL_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_MINUTE:
                return 1;
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_SECOND:
                return 2;
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return 3;
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return 4;
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return 5;
            default:
                return 0;
        }
    }

    // An interval value of in_type from its fields in order (the fraction
    // included) and its negative flag, as stored; no field is checked, so
    // values outside the type's ranges can be made.
    inline Input Interval(ZUZType in_type, std::initializer_list<vireo_uint32> in_fields,
                          bool in_isNegative = false)
    {
        const size_t count = IntervalFieldCount(in_type);
        EXPECT_EQ(count, in_fields.size()) << "the fields of an interval";
        // The fields, then the flag and the padding to the next field.
        Bytes bytes((count + 1) * sizeof(vireo_uint32), 0);
        std::memcpy(bytes.data(), in_fields.begin(), in_fields.size() * sizeof(vireo_uint32));
        bytes[count * sizeof(vireo_uint32)] = in_isNegative ? 1 : 0;
        return Input{bytes};
    }

    inline Input NullInput()
    {
        Input input;
        input.m_isNull = true;
        return input;
    }

    // What a conversion left in the target and returned.
    struct Outcome
    {
        // "NULL"; "unchanged" when every value byte still is the sentinel;
        // otherwise the value spelled (numbers as numbers, exact numerics as
        // their text, character and binary data as hexadecimal bytes).
        std::string m_value;
        // "" for a null result, else the message key and, where the result
        // has one, its specifier: "NumericValOutOfRange 0".
        std::string m_result;
        vireo_uint32 m_convertedLength = 0;
    };

    inline bool operator==(const Outcome& in_expected, const Outcome& in_actual)
    {
        return ((ANY_VALUE == in_expected.m_value) || (in_expected.m_value == in_actual.m_value)) &&
               (in_expected.m_result == in_actual.m_result) &&
               (in_expected.m_convertedLength == in_actual.m_convertedLength);
    }

    inline std::ostream& operator<<(std::ostream& io_stream, const Outcome& in_outcome)
    {
        return io_stream << "{value '" << in_outcome.m_value << "', result '"
                         << in_outcome.m_result << "', converted length "
                         << in_outcome.m_convertedLength << "}";
    }

    inline std::string Hex(const unsigned char* in_bytes, size_t in_count)
    {
        std::string text;
        char byte[4];
        for (size_t i = 0; i < in_count; ++i)
        {
            std::snprintf(byte, sizeof(byte), (0 == i) ? "%02X" : " %02X", in_bytes[i]);
            text += byte;
        }
        return text;
    }

    // Text as a row expects it in a character target: Hex("1.5").
    inline std::string Hex(const std::string& in_text)
    {
        return Hex(reinterpret_cast<const unsigned char*>(in_text.data()), in_text.size());
    }

    // "2024-01-31", "-0044-03-15": a date as a row spells it.
    inline std::string SpellDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%s%04d-%02u-%02u", (in_year < 0) ? "-" : "",
                      std::abs(static_cast<int>(in_year)), static_cast<unsigned>(in_month),
                      static_cast<unsigned>(in_day));
        return text;
    }

    // "12:30:00.500000000": a time with all nine fraction digits.
    inline std::string SpellTime(vireo_uint16 in_hour, vireo_uint16 in_minute,
                                 vireo_uint16 in_second, vireo_uint32 in_fraction)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%02u:%02u:%02u.%09u", static_cast<unsigned>(in_hour),
                      static_cast<unsigned>(in_minute), static_cast<unsigned>(in_second),
                      static_cast<unsigned>(in_fraction));
        return text;
    }

    // An interval value spelled as its fields in order, the fraction
    // included, joined by ",", with "-" before a negative one: DAY TO HOUR
    // -2 days 1 hour is "-2,1", SECOND 12 s fraction 345000 is "12,345000".
    inline std::string SpellInterval(const void* in_value, size_t in_fieldCount)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(in_value);
        std::string text = (0 != bytes[in_fieldCount * sizeof(vireo_uint32)]) ? "-" : "";
        for (size_t i = 0; i < in_fieldCount; ++i)
        {
            vireo_uint32 field = 0;
            std::memcpy(&field, bytes + i * sizeof(field), sizeof(field));
            text += ((0 == i) ? "" : ",") + std::to_string(field);
        }
        return text;
    }

    // The value of a holder as a row spells it; types without a spelling of
    // their own are shown as bytes.
    inline std::string Spell(SqlData& in_data)
    {
        const void* value = in_data.GetBuffer();
        char text[64] = "";
        switch (in_data.GetMetadata()->GetZUZType())
        {
            case ZUZ_SQL_BIT:
            case ZUZ_SQL_UTINYINT:
                return std::to_string(*static_cast<const vireo_uint8*>(value));
            case ZUZ_SQL_STINYINT:
                return std::to_string(*static_cast<const vireo_int8*>(value));
            case ZUZ_SQL_SSMALLINT:
                return std::to_string(*static_cast<const vireo_int16*>(value));
            case ZUZ_SQL_USMALLINT:
                return std::to_string(*static_cast<const vireo_uint16*>(value));
            case ZUZ_SQL_SINTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(value));
            case ZUZ_SQL_UINTEGER:
                return std::to_string(*static_cast<const vireo_uint32*>(value));
            case ZUZ_SQL_SBIGINT:
                return std::to_string(*static_cast<const vireo_int64*>(value));
            case ZUZ_SQL_UBIGINT:
                return std::to_string(*static_cast<const vireo_uint64*>(value));
            case ZUZ_SQL_REAL:
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
            {
                const bool isReal = ZUZ_SQL_REAL == in_data.GetMetadata()->GetZUZType();
                float single = 0;
                double number = 0;
                if (isReal)
                {
                    std::memcpy(&single, value, sizeof(single));
                    number = single;
                }
                else
                {
                    std::memcpy(&number, value, sizeof(number));
                }
                if (std::isnan(number))
                {
                    return "nan";
                }
                std::snprintf(text, sizeof(text), isReal ? "%.9g" : "%.17g", number);
                return text;
            }
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
                return static_cast<const ZUZExactNumericType*>(value)->ToString(true);
            case ZUZ_SQL_TYPE_DATE:
            {
                const ZUZDate& date = *static_cast<const ZUZDate*>(value);
                return SpellDate(date.Year, date.Month, date.Day);
            }
            case ZUZ_SQL_TYPE_TIME:
            {
                const ZUZTime& time = *static_cast<const ZUZTime*>(value);
                return SpellTime(time.Hour, time.Minute, time.Second, time.Fraction);
            }
            case ZUZ_SQL_TYPE_TIMESTAMP:
            {
                const ZUZTimestamp& stamp = *static_cast<const ZUZTimestamp*>(value);
                return SpellDate(stamp.Year, stamp.Month, stamp.Day) + " " +
                       SpellTime(stamp.Hour, stamp.Minute, stamp.Second, stamp.Fraction);
            }
            case ZUZ_SQL_GUID:
            {
                const ZUZGuid& guid = *static_cast<const ZUZGuid*>(value);
                if (!guid.IsValid)
                {
                    return "invalid GUID";
                }
                std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%s", static_cast<unsigned>(guid.Data1),
                              static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                              Hex(guid.Data4, sizeof(guid.Data4)).c_str());
                return text;
            }
            default:
                if (in_data.GetMetadata()->IsIntervalType())
                {
                    return SpellInterval(value,
                                         IntervalFieldCount(in_data.GetMetadata()->GetZUZType()));
                }
                return Hex(static_cast<const unsigned char*>(value), in_data.GetLength());
        }
    }

    inline std::string ResultText(const ConversionResult* in_result)
    {
        if (nullptr == in_result)
        {
            return "";
        }
        const std::string key = in_result->GetMessageKey().GetAsUTF8();
        if (("NumericValOutOfRange" == key) || ("IntervalFieldOverflow" == key))
        {
            return key + " " + std::to_string(in_result->GetOverflowSpecifier());
        }
        if ("FractionalTrunc" == key)
        {
            return key + " " + std::to_string(in_result->GetFractionalTruncationSpecifier());
        }
        return key;
    }

    // Whether a result is one of the process-wide shared results, which a
    // converter must copy and never hand out.
    inline bool IsSharedResult(const ConversionResult* in_result)
    {
        typedef const ConversionResult* (*Maker)();
        static const Maker makers[] = {
            ConversionResult::MAKE_LOGIC_ERROR,
            ConversionResult::MAKE_INVALID_DATETIME_FORMAT,
            ConversionResult::MAKE_INVALID_DATETIME_VALUE,
            ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW,
            ConversionResult::MAKE_INVALID_DATA,
            ConversionResult::MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION,
            ConversionResult::MAKE_STRING_TRUNCATION,
            ConversionResult::MAKE_STRING_TRUNCATION_ERR,
            ConversionResult::MAKE_INVALID_LEADING_PRECISION,
            ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION,
            ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST,
            ConversionResult::MAKE_OUT_OF_MEMORY,
            ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED,
            ConversionResult::MAKE_RETRIEVAL_ERROR};
        for (Maker maker : makers)
        {
            if (maker() == in_result)
            {
                return true;
            }
        }
        for (int side = 0; side <= 2; ++side)
        {
            const TypeConversionOverflowSpecifier overflow =
                static_cast<TypeConversionOverflowSpecifier>(side);
            if ((ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(overflow) == in_result) ||
                (ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(overflow) == in_result) ||
                (ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                     static_cast<TypeConversionFractionalTruncationSpecifier>(side)) == in_result))
            {
                return true;
            }
        }
        return false;
    }

    typedef std::unique_ptr<ISqlToSqlConverter> (*MakeConverter)();

    // A fresh converter of class C, owned through the interface.
    template <typename C>
    std::unique_ptr<ISqlToSqlConverter> Make()
    {
        return std::unique_ptr<ISqlToSqlConverter>(new C());
    }

    // One row of a family's table.
    struct CastCase
    {
        const char* m_name;
        MakeConverter m_make;
        Column m_source;
        Input m_input;
        Column m_target;
        Outcome m_expected;
    };

    // A converter given values of two types that its Convert must refuse
    // with an assertion in its own file on the expression.
    struct AssertionCase
    {
        const char* m_name;
        MakeConverter m_make;
        Column m_source;
        Column m_target;
        const char* m_file;
        const char* m_expression;
    };

    // One value holder with its metadata (and, when attached, the caller's
    // buffer it points into).
    struct Holder
    {
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        AutoPtr<SqlData> m_data;
        unsigned char m_callerBuffer[SENTINEL_TEXT_LENGTH];
    };

    // Wide text is written through the platform's string converter.
    class SqlToSqlConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }

        std::unique_ptr<Holder> MakeHolder(const Column& in_column)
        {
            const ZUZType type = in_column.m_type;
            const bool isUnsigned = (ZUZ_SQL_UTINYINT == type) || (ZUZ_SQL_USMALLINT == type) ||
                                    (ZUZ_SQL_UINTEGER == type) || (ZUZ_SQL_UBIGINT == type);
            std::unique_ptr<Holder> holder(new Holder());
            holder->m_metadata =
                Create(TypeConversionInfo::s_instance.GetSqlTypeForZUZType(type), isUnsigned,
                       in_column.m_isAttached ? ZUZ_BUFFER_ATTACHED : ZUZ_BUFFER_OWNED);
            EXPECT_EQ(type, holder->m_metadata->GetZUZType());
            if (Column::NOT_SET != in_column.m_precision)
            {
                holder->m_metadata->SetPrecision(static_cast<vireo_int16>(in_column.m_precision));
            }
            if (Column::NOT_SET != in_column.m_scale)
            {
                holder->m_metadata->SetScale(static_cast<vireo_int16>(in_column.m_scale));
            }
            if (Column::NOT_SET != in_column.m_leadingPrecision)
            {
                holder->m_metadata->SetIntervalPrecision(in_column.m_leadingPrecision);
            }
            if (ENC_INVALID != in_column.m_encoding)
            {
                holder->m_metadata->SetEncoding(in_column.m_encoding);
            }
            holder->m_data = m_dataFactory.CreateNewSqlData(*holder->m_metadata);
            if (in_column.m_isAttached)
            {
                holder->m_data->AttachBuffer(holder->m_callerBuffer, SENTINEL_TEXT_LENGTH);
            }
            return holder;
        }

        // "ZUZ_SQL_SINTEGER" and the like, for a row's trace.
        std::string TypeName(ZUZType in_type) const
        {
            return m_utilities.GetStringForZUZType(in_type).GetAsUTF8();
        }

        // The source's value and NULL flag.
        static void Load(SqlData& io_data, const Input& in_input)
        {
            io_data.SetNull(in_input.m_isNull);
            if (in_input.m_isNull)
            {
                return;
            }
            io_data.SetLength(static_cast<vireo_uint32>(in_input.m_bytes.size()));
            ASSERT_EQ(in_input.m_bytes.size(), io_data.GetLength()) << "the input's size";
            if (!in_input.m_bytes.empty())
            {
                std::memcpy(io_data.GetBuffer(), in_input.m_bytes.data(), in_input.m_bytes.size());
            }
        }

        // The target before a conversion: sentinel bytes, a stale converted
        // length, and the given NULL flag.
        static void Prime(SqlData& io_target, bool in_isNull)
        {
            if (ZUZ_BUFFER_OWNED == io_target.GetMetadata()->GetBufferOwnership())
            {
                io_target.SetLength(SENTINEL_TEXT_LENGTH);
            }
            std::memset(io_target.GetBuffer(), SENTINEL, io_target.GetLength());
            io_target.SetConvertedLength(STALE_CONVERTED_LENGTH);
            io_target.SetNull(in_isNull);
        }

        // What the target holds after a conversion that returned in_result.
        static Outcome Describe(SqlData& in_target, const ConversionResult* in_result)
        {
            Outcome outcome;
            outcome.m_result = ResultText(in_result);
            outcome.m_convertedLength = in_target.GetConvertedLength();
            if (in_target.IsNull())
            {
                outcome.m_value = "NULL";
                return outcome;
            }
            const unsigned char* bytes = static_cast<const unsigned char*>(in_target.GetBuffer());
            bool isSentinel = 0 < in_target.GetLength();
            for (vireo_uint32 i = 0; isSentinel && (i < in_target.GetLength()); ++i)
            {
                isSentinel = SENTINEL == bytes[i];
            }
            outcome.m_value = isSentinel ? "unchanged" : Spell(in_target);
            return outcome;
        }

        // Primes in_target (its NULL flag opposite to the source's) and runs
        // in_converter into it. The result must be a copy the caller owns; it
        // is deleted here. For holders a row builds itself (a capped one, a
        // driver's own type).
        static Outcome ConvertInto(ISqlToSqlConverter& in_converter, SqlData& in_source,
                                   SqlData& io_target)
        {
            Prime(io_target, !in_source.IsNull());
            std::unique_ptr<ConversionResult> result(in_converter.Convert(in_source, io_target));
            EXPECT_FALSE(IsSharedResult(result.get())) << "a shared result was handed out";
            return Describe(io_target, result.get());
        }

        // Runs in_converter on a value loaded into a source of in_source's
        // type, into a primed target of in_target's type.
        Outcome Run(ISqlToSqlConverter& in_converter, const Column& in_source,
                    const Input& in_input, const Column& in_target)
        {
            std::unique_ptr<Holder> source = MakeHolder(in_source);
            std::unique_ptr<Holder> target = MakeHolder(in_target);
            Load(*source->m_data, in_input);
            return ConvertInto(in_converter, *source->m_data, *target->m_data);
        }

        Outcome Run(MakeConverter in_make, const Column& in_source, const Input& in_input,
                    const Column& in_target)
        {
            return Run(*in_make(), in_source, in_input, in_target);
        }

        // Every row of a table, each on a fresh converter.
        template <size_t N>
        void CheckCases(const CastCase (&in_cases)[N])
        {
            for (const CastCase& row : in_cases)
            {
                SCOPED_TRACE(row.m_name);
                EXPECT_EQ(row.m_expected,
                          Run(row.m_make, row.m_source, row.m_input, row.m_target));
            }
        }

        // A converter of in_make given values of the two types fails an
        // assertion of its Convert, in its own file in_file (under
        // TypedDataWrapper/Conversions/), on in_expression, before it
        // touches the target.
        void ExpectConvertAssertion(MakeConverter in_make, const Column& in_source,
                                    const Column& in_target, const char* in_file,
                                    const char* in_expression)
        {
            std::unique_ptr<ISqlToSqlConverter> converter = in_make();
            std::unique_ptr<Holder> source = MakeHolder(in_source);
            std::unique_ptr<Holder> target = MakeHolder(in_target);
            Prime(*target->m_data, true);
            const std::string text = TypedDataTestHelpers::AssertionText(
                [&]() { converter->Convert(*source->m_data, *target->m_data); });
            EXPECT_EQ(0u, text.find("Assertion Failed at Convert:")) << text;
            EXPECT_NE(std::string::npos,
                      text.find(std::string("TypedDataWrapper/Conversions/") + in_file + ":"))
                << text;
            const std::string expression = std::string(": ") + in_expression;
            EXPECT_EQ(text.size() - expression.size(), text.rfind(expression)) << text;
            EXPECT_EQ((Outcome{"NULL", "", STALE_CONVERTED_LENGTH}),
                      Describe(*target->m_data, nullptr));
        }

        // Every row of a table of assertions.
        template <size_t N>
        void ExpectConvertAssertions(const AssertionCase (&in_cases)[N])
        {
            for (const AssertionCase& row : in_cases)
            {
                SCOPED_TRACE(row.m_name);
                ExpectConvertAssertion(row.m_make, row.m_source, row.m_target, row.m_file,
                                       row.m_expression);
            }
        }

        SqlDataFactory m_dataFactory;
    };

    // ---- Text in several encodings, capped targets, application buffers ----

    // UTF-16 text in an encoding, as ICU writes it: the oracle of every
    // encoded text a row reads or expects.
    inline Bytes EncodedBytes(const std::u16string& in_text, EncodingType in_encoding)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(in_encoding), &status);
        std::vector<char> out(in_text.size() * 4 + 4);
        const int32_t length = ucnv_fromUChars(converter, out.data(),
                                               static_cast<int32_t>(out.size()), in_text.data(),
                                               static_cast<int32_t>(in_text.size()), &status);
        ucnv_close(converter);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return Bytes(out.data(), out.data() + (U_SUCCESS(status) ? length : 0));
    }

    // A source value holding encoded text.
    inline Input TextIn(const std::u16string& in_text, EncodingType in_encoding)
    {
        return Input{EncodedBytes(in_text, in_encoding)};
    }

    // Encoded text as a row expects it in a target.
    inline std::string HexIn(const std::u16string& in_text, EncodingType in_encoding)
    {
        const Bytes bytes = EncodedBytes(in_text, in_encoding);
        return Hex(bytes.data(), bytes.size());
    }

    // A character value whose buffer never grows past in_cap bytes. The
    // factory's holders grow or throw, so only this one reaches what a
    // converter does with a target left shorter than it asked for.
    class CappedText : public SqlVarLengthOwnedType
    {
    public:
        CappedText(const SqlTypeMetadata& in_metadata, vireo_uint32 in_cap)
            : SqlVarLengthOwnedType(in_metadata), m_cap(in_cap)
        {
        }

        void SetLength(vireo_uint32 in_length) override
        {
            SqlVarLengthOwnedType::SetLength(std::min(in_length, m_cap));
        }

    private:
        const vireo_uint32 m_cap;
    };

    // Converters that also read an application's buffer (their C-to-SQL
    // form).
    class CToSqlConverterTest : public SqlToSqlConverterTest
    {
    protected:
        CToSqlConverterTest() : m_cFactory(&m_cUtilities) {}

        // Converts the bytes of an application buffer of C type in_cType
        // (or its NULL) into a primed target, its NULL flag opposite.
        Outcome ConvertFromC(ICToSqlConverter& in_converter, vireo_int16 in_cType,
                             const Input& in_input, SqlData& io_target)
        {
            SqlCData source(m_cFactory, in_cType);
            // A zero byte after the value, so that even an empty one has a
            // buffer.
            Bytes bytes = in_input.m_bytes;
            bytes.push_back(0);
            source.SetBuffer(bytes.data());
            source.SetLength(static_cast<vireo_signed_native>(in_input.m_bytes.size()));
            source.SetNull(in_input.m_isNull);
            Prime(io_target, !in_input.m_isNull);
            std::unique_ptr<ConversionResult> result(in_converter.Convert(source, io_target));
            EXPECT_FALSE(IsSharedResult(result.get())) << "a shared result was handed out";
            return Describe(io_target, result.get());
        }

        // A target of in_column's type that never grows past in_cap bytes;
        // its metadata lives with the fixture.
        std::unique_ptr<CappedText> MakeCapped(const Column& in_column, vireo_uint32 in_cap)
        {
            m_cappedMetadata.push_back(MakeHolder(in_column));
            return std::unique_ptr<CappedText>(
                new CappedText(*m_cappedMetadata.back()->m_metadata, in_cap));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        std::vector<std::unique_ptr<Holder>> m_cappedMetadata;
    };

    // Results as rows spell them.
    const char* const INVALID = "InvalidCharValForCast";
    const char* const OOR_0 = "NumericValOutOfRange 0";
    const char* const OOR_1 = "NumericValOutOfRange 1";
    const char* const OOR_2 = "NumericValOutOfRange 2";
    const char* const IFO_0 = "IntervalFieldOverflow 0";
    const char* const IFO_1 = "IntervalFieldOverflow 1";
    const char* const IFO_2 = "IntervalFieldOverflow 2";
    const char* const TRUNC_0 = "FractionalTrunc 0";
    const char* const TRUNC_1 = "FractionalTrunc 1";

    // An interval type with its leading precision and, where given, its
    // fractional-seconds precision.
    inline Column IntervalCol(ZUZType in_type, vireo_int32 in_leadingPrecision,
                              vireo_int32 in_precision = Column::NOT_SET)
    {
        return Leading(Col(in_type, in_precision), in_leadingPrecision);
    }

    // A converter whose builder turned its padding flag on.
    template <typename C>
    std::unique_ptr<ISqlToSqlConverter> MakePadded()
    {
        std::unique_ptr<C> converter(new C());
        converter->SetPadding(true);
        return std::unique_ptr<ISqlToSqlConverter>(converter.release());
    }

    // A flags source whose five answers a test sets; it notes the questions
    // asked, in order, in m_asked ("keep leading zero,truncate zero").
    class FakeConversionFlagsSource : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override
        {
            return Answer("keep leading zero", m_keepLeadingZero);
        }
        bool ShouldNumericToStringTruncateZero() override
        {
            return Answer("truncate zero", m_truncateZero);
        }
        bool IsPaddingIntervalLeadingField() override
        {
            return Answer("pad", m_padIntervalLeadingField);
        }
        bool IsKeepTimestampZeroFraction() override
        {
            return Answer("timestamp zero fraction", m_keepTimestampZeroFraction);
        }
        bool IsKeepTimeZeroFraction() override
        {
            return Answer("time zero fraction", m_keepTimeZeroFraction);
        }

        // Every answer in_answer.
        void AnswerAll(bool in_answer)
        {
            m_keepLeadingZero = in_answer;
            m_truncateZero = in_answer;
            m_padIntervalLeadingField = in_answer;
            m_keepTimestampZeroFraction = in_answer;
            m_keepTimeZeroFraction = in_answer;
        }

        bool m_keepLeadingZero = false;
        bool m_truncateZero = false;
        bool m_padIntervalLeadingField = false;
        bool m_keepTimestampZeroFraction = false;
        bool m_keepTimeZeroFraction = false;
        std::string m_asked;

    private:
        bool Answer(const char* in_question, bool in_answer)
        {
            m_asked += (m_asked.empty() ? "" : ",") + std::string(in_question);
            return in_answer;
        }
    };
}

#endif
