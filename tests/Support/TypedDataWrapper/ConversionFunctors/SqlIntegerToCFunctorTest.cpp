#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/Platform.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"

using namespace Vireo::Support;

namespace SqlIntegerToCFunctorTests
{
    const unsigned char GUARD = 0xAA;
    const size_t BUFFER_SIZE = 48;

    // An exact integer of either sign: the oracle's arithmetic, independent
    // of the converters' own comparisons.
    struct Exact
    {
        bool m_negative;
        uint64_t m_magnitude;

        bool operator<(const Exact& in_other) const
        {
            if (m_negative != in_other.m_negative)
            {
                return m_negative;
            }
            return m_negative ? (in_other.m_magnitude < m_magnitude)
                              : (m_magnitude < in_other.m_magnitude);
        }

        bool operator==(const Exact& in_other) const
        {
            return (m_magnitude == in_other.m_magnitude) &&
                   ((m_negative == in_other.m_negative) || (0 == m_magnitude));
        }

        Exact Plus(int in_step) const
        {
            // Only steps of one away from a bound are needed.
            if (in_step > 0)
            {
                return m_negative ? (1 == m_magnitude ? Exact{false, 0} : Exact{true, m_magnitude - 1})
                                  : Exact{false, m_magnitude + 1};
            }
            return (m_negative || 0 == m_magnitude) ? Exact{true, m_magnitude + 1}
                                                    : Exact{false, m_magnitude - 1};
        }

        // Two's complement bytes, host order, of the given size.
        std::vector<unsigned char> Bytes(size_t in_size) const
        {
            const uint64_t bits = m_negative ? (~m_magnitude + 1) : m_magnitude;
            std::vector<unsigned char> bytes(in_size);
            for (size_t i = 0; i < in_size; ++i)
            {
                bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
            }
            return bytes;
        }

        std::string Text() const
        {
            return (m_negative && m_magnitude ? "-" : "") + std::to_string(m_magnitude);
        }
    };

    // The integer types as the data model tables give them: code, size,
    // minimum and maximum.
    struct IntegerType
    {
        ZUZType m_code;
        size_t m_size;
        Exact m_min;
        Exact m_max;
    };

    const IntegerType SQL_INTEGERS[] = {
        {ZUZ_SQL_STINYINT, 1, {true, 128}, {false, 127}},
        {ZUZ_SQL_UTINYINT, 1, {false, 0}, {false, 255}},
        {ZUZ_SQL_SSMALLINT, 2, {true, 32768}, {false, 32767}},
        {ZUZ_SQL_USMALLINT, 2, {false, 0}, {false, 65535}},
        {ZUZ_SQL_SINTEGER, 4, {true, 2147483648u}, {false, 2147483647}},
        {ZUZ_SQL_UINTEGER, 4, {false, 0}, {false, 4294967295u}},
        {ZUZ_SQL_SBIGINT, 8, {true, 9223372036854775808u}, {false, 9223372036854775807u}},
        {ZUZ_SQL_UBIGINT, 8, {false, 0}, {false, 18446744073709551615u}},
    };

    const IntegerType C_INTEGERS[] = {
        {ZUZ_C_STINYINT, 1, {true, 128}, {false, 127}},
        {ZUZ_C_UTINYINT, 1, {false, 0}, {false, 255}},
        {ZUZ_C_TINYINT, 1, {true, 128}, {false, 127}},
        {ZUZ_C_SBIGINT, 8, {true, 9223372036854775808u}, {false, 9223372036854775807u}},
        {ZUZ_C_UBIGINT, 8, {false, 0}, {false, 18446744073709551615u}},
        {ZUZ_C_SSHORT, 2, {true, 32768}, {false, 32767}},
        {ZUZ_C_USHORT, 2, {false, 0}, {false, 65535}},
        {ZUZ_C_SHORT, 2, {true, 32768}, {false, 32767}},
        {ZUZ_C_SLONG, 4, {true, 2147483648u}, {false, 2147483647}},
        {ZUZ_C_ULONG, 4, {false, 0}, {false, 4294967295u}},
        {ZUZ_C_LONG, 4, {true, 2147483648u}, {false, 2147483647}},
    };

    typedef void (*FunctorCall)(const void*, SQLLEN, void*, SQLLEN&, IConversionListener&);

    template <ZUZType S, ZUZType C>
    void CallFunctor(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        SqlToCFunctor<S, C> functor;
        functor(in_source, in_sourceLength, in_target, io_targetLength, in_listener);
    }

    struct Pair
    {
        ZUZType m_sql;
        ZUZType m_c;
        FunctorCall m_call;
    };

#define VIREO_TEST_PAIR(S, C) {S, C, &CallFunctor<S, C>},
#define VIREO_TEST_C_INTEGER_ROW(S, UNUSED) VIREO_C_INTEGER_TYPES(VIREO_TEST_PAIR, S)
    const Pair INTEGER_PAIRS[] = {VIREO_SQL_INTEGER_TYPES(VIREO_TEST_C_INTEGER_ROW, )};
#undef VIREO_TEST_C_INTEGER_ROW
#undef VIREO_TEST_PAIR

    const IntegerType& Find(const IntegerType* in_begin, const IntegerType* in_end, ZUZType in_code)
    {
        for (const IntegerType* type = in_begin; type != in_end; ++type)
        {
            if (type->m_code == in_code)
            {
                return *type;
            }
        }
        throw std::logic_error("unknown type");
    }

    // What one conversion did.
    struct Outcome
    {
        std::unique_ptr<ConversionResult> m_result;
        SQLLEN m_length;
        unsigned char m_buffer[BUFFER_SIZE];
    };

    Outcome RunPair(FunctorCall in_call, const std::vector<unsigned char>& in_source, SQLLEN in_capacity,
                bool in_withTarget = true)
    {
        Outcome outcome;
        std::memset(outcome.m_buffer, GUARD, sizeof(outcome.m_buffer));
        outcome.m_length = in_capacity;
        SingleRowConversionListener listener;
        in_call(in_source.data(), -1, in_withTarget ? outcome.m_buffer : nullptr,
                outcome.m_length, listener);
        outcome.m_result.reset(listener.TakeResult());
        return outcome;
    }

    void ExpectOutOfRange(const Outcome& in_outcome, TypeConversionOverflowSpecifier in_specifier)
    {
        ASSERT_NE(nullptr, in_outcome.m_result);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, in_outcome.m_result->GetConversionState());
        EXPECT_EQ(in_specifier, in_outcome.m_result->GetOverflowSpecifier());
    }

    TEST(SqlIntegerToCIntegerTest, EveryPairStoresWhatFitsAndRefusesTheRestAtFullWidth)
    {
        ASSERT_EQ(88u, sizeof(INTEGER_PAIRS) / sizeof(INTEGER_PAIRS[0]));
        for (const Pair& pair : INTEGER_PAIRS)
        {
            const IntegerType& sql = Find(std::begin(SQL_INTEGERS), std::end(SQL_INTEGERS), pair.m_sql);
            const IntegerType& c = Find(std::begin(C_INTEGERS), std::end(C_INTEGERS), pair.m_c);
            const Exact candidates[] = {sql.m_min,         {true, 1},       {false, 0},
                                        {false, 1},        c.m_min.Plus(-1), c.m_min,
                                        c.m_max,           c.m_max.Plus(1), sql.m_max};
            for (const Exact& value : candidates)
            {
                if ((value < sql.m_min) || (sql.m_max < value))
                {
                    continue; // not a value of the source type
                }
                SCOPED_TRACE(testing::Message() << "SQL " << pair.m_sql << " into C " << pair.m_c
                                                << ", value " << value.Text());
                // The entry length is not consulted.
                const Outcome outcome = RunPair(pair.m_call, value.Bytes(sql.m_size), -3);
                EXPECT_EQ(static_cast<SQLLEN>(c.m_size), outcome.m_length);
                size_t untouchedFrom = 0;
                if (sql.m_max < value || c.m_max < value)
                {
                    ExpectOutOfRange(outcome, CONV_OVERFLOW_TOO_LARGE);
                }
                else if (value < c.m_min)
                {
                    ExpectOutOfRange(outcome, CONV_OVERFLOW_TOO_SMALL);
                }
                else
                {
                    EXPECT_EQ(nullptr, outcome.m_result);
                    const std::vector<unsigned char> expected = value.Bytes(c.m_size);
                    EXPECT_EQ(0, std::memcmp(expected.data(), outcome.m_buffer, c.m_size));
                    untouchedFrom = c.m_size;
                }
                for (size_t i = untouchedFrom; i < BUFFER_SIZE; ++i)
                {
                    ASSERT_EQ(GUARD, outcome.m_buffer[i]) << "byte " << i;
                }
            }
        }
    }

    TEST(SqlIntegerToCIntegerTest, NamedCasesOfTheRanges)
    {
        struct Row
        {
            const char* m_name;
            FunctorCall m_call;
            std::vector<unsigned char> m_source;
            int m_specifier; // -1: stored
        };
        const uint64_t tooWide = 4294967301u; // low 32 bits are 5
        const Row rows[] = {
            {"SBIGINT 4294967301 into ULONG", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_ULONG>,
             Exact{false, tooWide}.Bytes(8), 0},
            {"STINYINT -1 into UTINYINT", &CallFunctor<ZUZ_SQL_STINYINT, ZUZ_C_UTINYINT>,
             Exact{true, 1}.Bytes(1), 1},
            {"UTINYINT 200 into TINYINT", &CallFunctor<ZUZ_SQL_UTINYINT, ZUZ_C_TINYINT>,
             Exact{false, 200}.Bytes(1), 0},
            {"UTINYINT 127 into TINYINT", &CallFunctor<ZUZ_SQL_UTINYINT, ZUZ_C_TINYINT>,
             Exact{false, 127}.Bytes(1), -1},
            {"USMALLINT 32768 into SHORT", &CallFunctor<ZUZ_SQL_USMALLINT, ZUZ_C_SHORT>,
             Exact{false, 32768}.Bytes(2), 0},
            {"UINTEGER 2147483648 into LONG", &CallFunctor<ZUZ_SQL_UINTEGER, ZUZ_C_LONG>,
             Exact{false, 2147483648u}.Bytes(4), 0},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Outcome outcome = RunPair(row.m_call, row.m_source, 0);
            if (row.m_specifier < 0)
            {
                EXPECT_EQ(nullptr, outcome.m_result);
            }
            else
            {
                ExpectOutOfRange(outcome, static_cast<TypeConversionOverflowSpecifier>(row.m_specifier));
                EXPECT_EQ(GUARD, outcome.m_buffer[0]);
            }
        }
    }

    TEST(SqlIntegerToCIntegerTest, ALengthOnlyCallStillChecks)
    {
        const Outcome refused = RunPair(&CallFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_SSHORT>,
                                    Exact{false, 70000}.Bytes(4), 99, false);
        EXPECT_EQ(2, refused.m_length);
        ExpectOutOfRange(refused, CONV_OVERFLOW_TOO_LARGE);
        const Outcome stored = RunPair(&CallFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_SSHORT>,
                                   Exact{false, 7}.Bytes(4), 99, false);
        EXPECT_EQ(2, stored.m_length);
        EXPECT_EQ(nullptr, stored.m_result);
    }

    // ---- Text ----

    struct TextEncoding
    {
        const char* m_name;
        bool m_isWide;
        EncodingType m_encoding;
        size_t m_unit;
        bool m_bigEndian;
    };

    const TextEncoding TEXT_ENCODINGS[] = {
        {"CHAR", false, ENC_UTF8, 1, false},
        {"UTF-16LE", true, ENC_UTF16_LE, 2, false},
        {"UTF-16BE", true, ENC_UTF16_BE, 2, true},
        {"UTF-32LE", true, ENC_UTF32_LE, 4, false},
        {"UTF-32BE", true, ENC_UTF32_BE, 4, true},
    };

    // The text and its terminator as the target's code units.
    std::vector<unsigned char> Widened(const std::string& in_text, const TextEncoding& in_encoding)
    {
        std::vector<unsigned char> bytes((in_text.size() + 1) * in_encoding.m_unit, 0);
        for (size_t i = 0; i < in_text.size(); ++i)
        {
            const size_t at = i * in_encoding.m_unit + (in_encoding.m_bigEndian ? in_encoding.m_unit - 1 : 0);
            bytes[at] = static_cast<unsigned char>(in_text[i]);
        }
        return bytes;
    }

    template <ZUZType S>
    Outcome RunText(const TextEncoding& in_encoding, const std::vector<unsigned char>& in_source,
                    SQLLEN in_capacity, bool in_withTarget)
    {
        Outcome outcome;
        std::memset(outcome.m_buffer, GUARD, sizeof(outcome.m_buffer));
        outcome.m_length = in_capacity;
        SingleRowConversionListener listener;
        void* target = in_withTarget ? outcome.m_buffer : nullptr;
        if (in_encoding.m_isWide)
        {
            SqlToCFunctor<S, ZUZ_C_WCHAR> functor;
            functor.m_targetLength = 1000; // a stale build-time capacity is not used
            functor.m_targetEncoding = in_encoding.m_encoding;
            functor(in_source.data(), 0, target, outcome.m_length, listener);
        }
        else
        {
            SqlToCFunctor<S, ZUZ_C_CHAR> functor;
            functor.m_targetLength = 1000;
            functor(in_source.data(), 0, target, outcome.m_length, listener);
        }
        outcome.m_result.reset(listener.TakeResult());
        return outcome;
    }

    class SqlIntegerToCTextTest : public testing::Test
    {
    protected:
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }
    };

    TEST_F(SqlIntegerToCTextTest, DecimalTextAtEveryCapacityBoundary)
    {
        struct Value
        {
            Outcome (*m_run)(const TextEncoding&, const std::vector<unsigned char>&, SQLLEN, bool);
            Exact m_value;
            size_t m_size;
        };
        const Value values[] = {
            {&RunText<ZUZ_SQL_SINTEGER>, {false, 0}, 4},
            {&RunText<ZUZ_SQL_STINYINT>, {true, 42}, 1},
            {&RunText<ZUZ_SQL_UTINYINT>, {false, 255}, 1},
            {&RunText<ZUZ_SQL_SBIGINT>, {true, 9223372036854775808u}, 8},
            {&RunText<ZUZ_SQL_UBIGINT>, {false, 18446744073709551615u}, 8},
            {&RunText<ZUZ_SQL_SSMALLINT>, {true, 32768}, 2},
        };
        for (const Value& value : values)
        {
            const std::string text = value.m_value.Text();
            const SQLLEN count = static_cast<SQLLEN>(text.size());
            for (const TextEncoding& encoding : TEXT_ENCODINGS)
            {
                const SQLLEN unit = static_cast<SQLLEN>(encoding.m_unit);
                const std::vector<unsigned char> expected = Widened(text, encoding);
                const SQLLEN fits = static_cast<SQLLEN>(expected.size());
                const SQLLEN reported = count * unit;
                for (SQLLEN capacity : {SQLLEN(0), fits - 1, fits, SQLLEN(-1)})
                {
                    const bool withTarget = (-1 != capacity);
                    SCOPED_TRACE(testing::Message() << text << " as " << encoding.m_name
                                                    << ", capacity " << capacity);
                    const Outcome outcome =
                        value.m_run(encoding, value.m_value.Bytes(value.m_size), capacity, withTarget);
                    if (!withTarget)
                    {
                        EXPECT_EQ(reported, outcome.m_length);
                        EXPECT_EQ(nullptr, outcome.m_result);
                        continue;
                    }
                    size_t untouchedFrom = 0;
                    if (capacity == fits)
                    {
                        EXPECT_EQ(nullptr, outcome.m_result);
                        EXPECT_EQ(reported, outcome.m_length);
                        EXPECT_EQ(0, std::memcmp(expected.data(), outcome.m_buffer, expected.size()));
                        untouchedFrom = expected.size();
                    }
                    else
                    {
                        ExpectOutOfRange(outcome, CONV_OVERFLOW_INVALID);
                        if (encoding.m_isWide)
                        {
                            // The whole length, and the capacity zeroed.
                            EXPECT_EQ(reported, outcome.m_length);
                            for (SQLLEN i = 0; i < capacity; ++i)
                            {
                                ASSERT_EQ(0, outcome.m_buffer[i]) << "byte " << i;
                            }
                            untouchedFrom = static_cast<size_t>(capacity);
                        }
                        else
                        {
                            // The capacity, and the buffer as it was.
                            EXPECT_EQ(capacity, outcome.m_length);
                        }
                    }
                    for (size_t i = untouchedFrom; i < BUFFER_SIZE; ++i)
                    {
                        ASSERT_EQ(GUARD, outcome.m_buffer[i]) << "byte " << i;
                    }
                }
            }
        }
    }

    TEST_F(SqlIntegerToCTextTest, TheWideExamplesAndNegativeCapacities)
    {
        const std::vector<unsigned char> source = Exact{false, 123}.Bytes(4);
        const Outcome le = RunText<ZUZ_SQL_SINTEGER>(TEXT_ENCODINGS[1], source, 8, true);
        const unsigned char leBytes[] = {0x31, 0, 0x32, 0, 0x33, 0, 0, 0};
        EXPECT_EQ(6, le.m_length);
        EXPECT_EQ(0, std::memcmp(leBytes, le.m_buffer, sizeof(leBytes)));
        const Outcome be = RunText<ZUZ_SQL_SINTEGER>(TEXT_ENCODINGS[2], source, 8, true);
        const unsigned char beBytes[] = {0, 0x31, 0, 0x32, 0, 0x33, 0, 0};
        EXPECT_EQ(0, std::memcmp(beBytes, be.m_buffer, sizeof(beBytes)));

        // A negative capacity counts as its magnitude, a length code as 0.
        const Outcome magnitude = RunText<ZUZ_SQL_SINTEGER>(TEXT_ENCODINGS[1], source, -8, true);
        EXPECT_EQ(nullptr, magnitude.m_result);
        EXPECT_EQ(0, std::memcmp(leBytes, magnitude.m_buffer, sizeof(leBytes)));
        for (SQLLEN code : {SQLLEN(INT32_MIN), SQLLEN(INT32_MIN + 5)})
        {
            SCOPED_TRACE(code);
            const Outcome refused = RunText<ZUZ_SQL_SINTEGER>(TEXT_ENCODINGS[1], source, code, true);
            ExpectOutOfRange(refused, CONV_OVERFLOW_INVALID);
            EXPECT_EQ(6, refused.m_length);
            EXPECT_EQ(GUARD, refused.m_buffer[0]);
        }
    }

    // ---- BIT, NUMERIC, FLOAT and DOUBLE ----

    TEST(SqlIntegerToCBitTest, OnlyZeroAndOneConvert)
    {
        struct Row
        {
            const char* m_name;
            FunctorCall m_call;
            std::vector<unsigned char> m_source;
            int m_expected; // the byte, or -1/-2 for specifier 0/1
        };
        const Row rows[] = {
            {"STINYINT 1", &CallFunctor<ZUZ_SQL_STINYINT, ZUZ_C_BIT>, Exact{false, 1}.Bytes(1), 1},
            {"STINYINT 0", &CallFunctor<ZUZ_SQL_STINYINT, ZUZ_C_BIT>, Exact{false, 0}.Bytes(1), 0},
            {"SINTEGER 2", &CallFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_BIT>, Exact{false, 2}.Bytes(4), -1},
            {"SINTEGER -1", &CallFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_BIT>, Exact{true, 1}.Bytes(4), -2},
            {"SINTEGER 256", &CallFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_BIT>, Exact{false, 256}.Bytes(4), -1},
            {"SBIGINT 4294967297", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_BIT>,
             Exact{false, 4294967297u}.Bytes(8), -1},
            {"SBIGINT minimum", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_BIT>,
             Exact{true, 9223372036854775808u}.Bytes(8), -2},
            {"UBIGINT maximum", &CallFunctor<ZUZ_SQL_UBIGINT, ZUZ_C_BIT>,
             Exact{false, 18446744073709551615u}.Bytes(8), -1},
            {"USMALLINT 1", &CallFunctor<ZUZ_SQL_USMALLINT, ZUZ_C_BIT>, Exact{false, 1}.Bytes(2), 1},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Outcome outcome = RunPair(row.m_call, row.m_source, -40);
            EXPECT_EQ(1, outcome.m_length);
            if (0 <= row.m_expected)
            {
                EXPECT_EQ(nullptr, outcome.m_result);
                EXPECT_EQ(row.m_expected, outcome.m_buffer[0]);
            }
            else
            {
                ExpectOutOfRange(outcome, -1 == row.m_expected ? CONV_OVERFLOW_TOO_LARGE
                                                               : CONV_OVERFLOW_TOO_SMALL);
                EXPECT_EQ(GUARD, outcome.m_buffer[0]);
            }
            EXPECT_EQ(GUARD, outcome.m_buffer[1]);
        }
    }

    template <ZUZType S>
    Outcome RunNumeric(const Exact& in_value, size_t in_size, vireo_int16 in_precision,
                       vireo_int16 in_scale, bool in_withTarget = true)
    {
        Outcome outcome;
        std::memset(outcome.m_buffer, GUARD, sizeof(outcome.m_buffer));
        outcome.m_length = 0;
        SqlToCFunctor<S, ZUZ_C_NUMERIC> functor;
        functor.m_targetPrecision = in_precision;
        functor.m_targetScale = in_scale;
        SingleRowConversionListener listener;
        const std::vector<unsigned char> source = in_value.Bytes(in_size);
        functor(source.data(), 0, in_withTarget ? outcome.m_buffer : nullptr, outcome.m_length,
                listener);
        outcome.m_result.reset(listener.TakeResult());
        return outcome;
    }

    TEST(SqlIntegerToCNumericTest, TheStructureAndItsOutcomes)
    {
        struct Row
        {
            const char* m_name;
            Outcome m_outcome;
            int m_state; // -1: nothing posted
            int m_specifier;
            std::vector<unsigned char> m_header; // precision, scale, sign
            std::vector<unsigned char> m_val;    // leading bytes; the rest 0
        };
        Row rows[] = {
            {"-123 at (38, 0)", RunNumeric<ZUZ_SQL_SINTEGER>({true, 123}, 4, 38, 0), -1, 0,
             {38, 0, 0}, {0x7B}},
            {"-123 at (38, 2)", RunNumeric<ZUZ_SQL_SINTEGER>({true, 123}, 4, 38, 2), -1, 0,
             {38, 2, 0}, {0x0C, 0x30}},
            {"-123 at (4, 2)", RunNumeric<ZUZ_SQL_SINTEGER>({true, 123}, 4, 4, 2),
             CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_SMALL, {}, {}},
            {"125 at scale -1", RunNumeric<ZUZ_SQL_SINTEGER>({false, 125}, 4, 38, -1),
             CONV_FRACTIONAL_TRUNCATION, CONV_TRUNCATION_ROUNDED_DOWN, {38, 0xFF, 1}, {12}},
            {"-125 at scale -1", RunNumeric<ZUZ_SQL_SINTEGER>({true, 125}, 4, 38, -1),
             CONV_FRACTIONAL_TRUNCATION, CONV_TRUNCATION_ROUNDED_UP, {38, 0xFF, 0}, {12}},
            {"120 at scale -1", RunNumeric<ZUZ_SQL_SINTEGER>({false, 120}, 4, 38, -1), -1, 0,
             {38, 0xFF, 1}, {12}},
            {"UTINYINT 0", RunNumeric<ZUZ_SQL_UTINYINT>({false, 0}, 1, 38, 0), -1, 0, {38, 0, 1}, {0}},
            {"SBIGINT minimum", RunNumeric<ZUZ_SQL_SBIGINT>({true, 9223372036854775808u}, 8, 38, 0),
             -1, 0, {38, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0x80}},
            {"UBIGINT maximum", RunNumeric<ZUZ_SQL_UBIGINT>({false, 18446744073709551615u}, 8, 38, 0),
             -1, 0, {38, 0, 1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
            {"UBIGINT maximum at scale 19",
             RunNumeric<ZUZ_SQL_UBIGINT>({false, 18446744073709551615u}, 8, 38, 19),
             CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_LARGE, {}, {}},
            {"length only, 123 at precision 2",
             RunNumeric<ZUZ_SQL_SINTEGER>({false, 123}, 4, 2, 0, false), CONV_NUMERIC_OUT_OF_RANGE,
             CONV_OVERFLOW_TOO_LARGE, {}, {}},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            EXPECT_EQ(19, row.m_outcome.m_length);
            if (row.m_state < 0)
            {
                EXPECT_EQ(nullptr, row.m_outcome.m_result);
            }
            else
            {
                ASSERT_NE(nullptr, row.m_outcome.m_result);
                EXPECT_EQ(row.m_state, row.m_outcome.m_result->GetConversionState());
                if (CONV_NUMERIC_OUT_OF_RANGE == row.m_state)
                {
                    EXPECT_EQ(row.m_specifier, row.m_outcome.m_result->GetOverflowSpecifier());
                }
                else
                {
                    EXPECT_EQ(row.m_specifier,
                              row.m_outcome.m_result->GetFractionalTruncationSpecifier());
                }
            }
            if (row.m_header.empty())
            {
                continue;
            }
            std::vector<unsigned char> expected = row.m_header;
            expected.insert(expected.end(), row.m_val.begin(), row.m_val.end());
            expected.resize(19, 0);
            EXPECT_EQ(expected, std::vector<unsigned char>(row.m_outcome.m_buffer,
                                                           row.m_outcome.m_buffer + 19));
            EXPECT_EQ(GUARD, row.m_outcome.m_buffer[19]);
        }
    }

    TEST(SqlIntegerToCFloatingTest, RoundToNearestEvenWithoutAPost)
    {
        struct Row
        {
            const char* m_name;
            FunctorCall m_call;
            std::vector<unsigned char> m_source;
            size_t m_size;
            uint64_t m_bits; // the IEEE image
        };
        const Row rows[] = {
            {"SBIGINT 16777217 into FLOAT", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_FLOAT>,
             Exact{false, 16777217}.Bytes(8), 4, 0x4B800000u},
            {"UINTEGER maximum into FLOAT", &CallFunctor<ZUZ_SQL_UINTEGER, ZUZ_C_FLOAT>,
             Exact{false, 4294967295u}.Bytes(4), 4, 0x4F800000u},
            {"UINTEGER maximum into DOUBLE", &CallFunctor<ZUZ_SQL_UINTEGER, ZUZ_C_DOUBLE>,
             Exact{false, 4294967295u}.Bytes(4), 8, 0x41EFFFFFFFE00000u},
            {"UBIGINT maximum into FLOAT", &CallFunctor<ZUZ_SQL_UBIGINT, ZUZ_C_FLOAT>,
             Exact{false, 18446744073709551615u}.Bytes(8), 4, 0x5F800000u},
            {"UBIGINT maximum into DOUBLE", &CallFunctor<ZUZ_SQL_UBIGINT, ZUZ_C_DOUBLE>,
             Exact{false, 18446744073709551615u}.Bytes(8), 8, 0x43F0000000000000u},
            {"SBIGINT 2^53 + 1 into DOUBLE", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_DOUBLE>,
             Exact{false, 9007199254740993u}.Bytes(8), 8, 0x4340000000000000u},
            {"SBIGINT 2^53 + 3 into DOUBLE (ties to even, upwards)",
             &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_DOUBLE>, Exact{false, 9007199254740995u}.Bytes(8),
             8, 0x4340000000000002u},
            {"SBIGINT minimum into DOUBLE", &CallFunctor<ZUZ_SQL_SBIGINT, ZUZ_C_DOUBLE>,
             Exact{true, 9223372036854775808u}.Bytes(8), 8, 0xC3E0000000000000u},
            {"STINYINT -1 into FLOAT", &CallFunctor<ZUZ_SQL_STINYINT, ZUZ_C_FLOAT>,
             Exact{true, 1}.Bytes(1), 4, 0xBF800000u},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Outcome outcome = RunPair(row.m_call, row.m_source, 0);
            EXPECT_EQ(nullptr, outcome.m_result);
            EXPECT_EQ(static_cast<SQLLEN>(row.m_size), outcome.m_length);
            const std::vector<unsigned char> image = Exact{false, row.m_bits}.Bytes(row.m_size);
            EXPECT_EQ(image,
                      std::vector<unsigned char>(outcome.m_buffer, outcome.m_buffer + row.m_size));
            EXPECT_EQ(GUARD, outcome.m_buffer[row.m_size]);

            const Outcome lengthOnly = RunPair(row.m_call, row.m_source, 0, false);
            EXPECT_EQ(static_cast<SQLLEN>(row.m_size), lengthOnly.m_length);
        }
    }

    // ---- Through the converter: the capacity of each call ----

    class SqlIntegerToCConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlIntegerToCConverterTest()
            : m_cFactory(&m_cUtilities), m_sourceMeta(Create(SQL_INTEGER)), m_source(*m_sourceMeta)
        {
            Platform::InitializePlatform();
            std::memset(m_buffer, GUARD, sizeof(m_buffer));
        }

        ~SqlIntegerToCConverterTest() override { Platform::UninitializePlatform(); }

        void SetValue(vireo_int32 in_value)
        {
            std::memcpy(m_source.GetBuffer(), &in_value, sizeof(in_value));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        std::unique_ptr<SqlTypeMetadata> m_sourceMeta;
        SqlFixedLengthType<vireo_int32> m_source;
        unsigned char m_buffer[BUFFER_SIZE];
    };

    TEST_F(SqlIntegerToCConverterTest, ACharConverterFollowsTheDeclaredLengthOfEachCall)
    {
        SqlCData target(m_cFactory, SQL_C_CHAR);
        target.SetBuffer(m_buffer);
        target.GetMetadata()->SetOctetLength(100);
        QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_CHAR>> converter;
        converter.GetFunctor().m_targetLength = 100; // as its builder copied it
        target.GetMetadata()->SetOctetLength(4);

        SetValue(123456);
        std::unique_ptr<ConversionResult> refused(converter.Convert(m_source, target));
        ASSERT_NE(nullptr, refused);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, refused->GetConversionState());
        EXPECT_EQ(CONV_OVERFLOW_INVALID, refused->GetOverflowSpecifier());
        EXPECT_EQ(4, target.GetLength());
        for (size_t i = 0; i < BUFFER_SIZE; ++i)
        {
            ASSERT_EQ(GUARD, m_buffer[i]) << "byte " << i;
        }

        SetValue(12);
        EXPECT_EQ(nullptr, converter.Convert(m_source, target));
        EXPECT_EQ(2, target.GetLength());
        EXPECT_STREQ("12", reinterpret_cast<const char*>(m_buffer));
        EXPECT_EQ(GUARD, m_buffer[3]);
    }

    TEST_F(SqlIntegerToCConverterTest, AWideConverterZeroesOnlyTheCapacityOfEachCall)
    {
        SqlCData target(m_cFactory, SQL_C_WCHAR);
        target.SetBuffer(m_buffer);
        target.GetMetadata()->SetOctetLength(100);
        QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_WCHAR>> converter;
        converter.GetFunctor().m_targetLength = 100;
        converter.GetFunctor().m_targetEncoding = ENC_UTF16_LE;
        target.GetMetadata()->SetOctetLength(4);

        SetValue(123456);
        std::unique_ptr<ConversionResult> refused(converter.Convert(m_source, target));
        ASSERT_NE(nullptr, refused);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, refused->GetConversionState());
        EXPECT_EQ(12, target.GetLength());
        for (size_t i = 0; i < BUFFER_SIZE; ++i)
        {
            ASSERT_EQ(i < 4 ? 0 : GUARD, m_buffer[i]) << "byte " << i;
        }
    }

    TEST_F(SqlIntegerToCConverterTest, AnIntegerTargetTakesItsFixedSize)
    {
        SqlCData target(m_cFactory, SQL_C_SLONG);
        target.SetBuffer(m_buffer);
        QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_SINTEGER, ZUZ_C_SLONG>> converter;
        SetValue(-2);
        EXPECT_EQ(nullptr, converter.Convert(m_source, target));
        EXPECT_EQ(4, target.GetLength());
        const vireo_int32 expected = -2;
        EXPECT_EQ(0, std::memcmp(&expected, m_buffer, 4));
        EXPECT_EQ(GUARD, m_buffer[4]);
    }
}
