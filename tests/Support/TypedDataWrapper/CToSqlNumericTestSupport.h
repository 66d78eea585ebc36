#ifndef VIREO_TESTS_CTOSQLNUMERICTESTSUPPORT_H
#define VIREO_TESTS_CTOSQLNUMERICTESTSUPPORT_H

// Runs one parameter functor on one value and describes what it left: the
// results posted, the target length and the target value as text, so that
// the family tests are tables of (value, expected outcome) rows.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "ConversionFunctors/CharToCTestSupport.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

namespace CToSqlNumericTest
{
    using namespace Vireo::Support;

    // Wide text is written through the platform's string converter.
    class PlatformTest : public testing::Test
    {
    protected:
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }
    };

    // The target length the functor is handed; a member that must leave it
    // alone leaves this value.
    constexpr vireo_int32 INCOMING_LENGTH = 99;
    constexpr unsigned char FILL = 0xAB;
    constexpr vireo_int32 BUFFER_SIZE = 1024;

    struct Outcome
    {
        std::string m_posted; // the results, comma separated; empty when none
        vireo_int32 m_length;
        std::string m_value; // "untouched" when a fixed-size target kept its bytes
    };

    inline std::ostream& operator<<(std::ostream& io_stream, const Outcome& in_outcome)
    {
        return io_stream << "{posted '" << in_outcome.m_posted << "', length "
                         << in_outcome.m_length << ", value '" << in_outcome.m_value << "'}";
    }

    inline bool IsFilled(const unsigned char* in_buffer, size_t in_size)
    {
        for (size_t i = 0; i < in_size; ++i)
        {
            if (FILL != in_buffer[i])
            {
                return false;
            }
        }
        return true;
    }

    // A target buffer prepared as the SQL value holder would hold it: value
    // objects constructed, plain values filled with a marker.
    template <ZUZType S>
    class Target
    {
    public:
        static constexpr CToSqlNumberTarget FAMILY = GetCToSqlNumberTarget(S);

        Target()
        {
            std::memset(m_buffer, FILL, sizeof(m_buffer));
            if constexpr ((CTOSQL_TARGET_NUMERIC == FAMILY) || (CTOSQL_TARGET_DECIMAL == FAMILY))
            {
                new (m_buffer) ZUZExactNumericType();
            }
            else if constexpr (CTOSQL_TARGET_SINGLE_INTERVAL == FAMILY)
            {
                new (m_buffer) ZUZSingleFieldInterval();
            }
            else if constexpr (CTOSQL_TARGET_SECOND_INTERVAL == FAMILY)
            {
                new (m_buffer) ZUZSecondInterval();
            }
            else if constexpr (CTOSQL_TARGET_GUID == FAMILY)
            {
                new (m_buffer) ZUZGuid();
            }
        }

        void* Get() { return m_buffer; }

        // Whether the bytes from in_offset on still hold the marker.
        bool IsUntouchedFrom(vireo_int32 in_offset) const
        {
            return (0 <= in_offset) && (in_offset <= BUFFER_SIZE) &&
                   IsFilled(m_buffer + in_offset, static_cast<size_t>(BUFFER_SIZE - in_offset));
        }

        std::string Describe(vireo_int32 in_length, EncodingType in_encoding) const
        {
            if constexpr (CTOSQL_TARGET_INTEGER == FAMILY)
            {
                typedef typename CToSqlValueRecord<S>::Type T;
                if (IsFilled(m_buffer, sizeof(T)))
                {
                    return "untouched";
                }
                T value;
                std::memcpy(&value, m_buffer, sizeof(value));
                return std::to_string(value);
            }
            else if constexpr (CTOSQL_TARGET_BIT == FAMILY)
            {
                return IsFilled(m_buffer, 1) ? "untouched" : std::to_string(m_buffer[0]);
            }
            else if constexpr (CTOSQL_TARGET_APPROX == FAMILY)
            {
                typedef typename std::conditional<ZUZ_SQL_REAL == S, float, double>::type T;
                if (IsFilled(m_buffer, sizeof(T)))
                {
                    return "untouched";
                }
                T value;
                std::memcpy(&value, m_buffer, sizeof(value));
                char text[64];
                std::snprintf(text, sizeof(text), "%.17g", static_cast<double>(value));
                return text;
            }
            else if constexpr ((CTOSQL_TARGET_NUMERIC == FAMILY) ||
                               (CTOSQL_TARGET_DECIMAL == FAMILY))
            {
                return reinterpret_cast<const ZUZExactNumericType*>(m_buffer)->ToString(true);
            }
            else if constexpr (CTOSQL_TARGET_SINGLE_INTERVAL == FAMILY)
            {
                const ZUZSingleFieldInterval& value =
                    *reinterpret_cast<const ZUZSingleFieldInterval*>(m_buffer);
                return (value.m_isNegative ? "-" : "") + std::to_string(value.m_value);
            }
            else if constexpr (CTOSQL_TARGET_SECOND_INTERVAL == FAMILY)
            {
                const ZUZSecondInterval& value =
                    *reinterpret_cast<const ZUZSecondInterval*>(m_buffer);
                return (value.m_isNegative ? "-" : "") + std::to_string(value.m_second) + "." +
                       std::to_string(value.m_fraction);
            }
            else if constexpr (CTOSQL_TARGET_GUID == FAMILY)
            {
                const ZUZGuid& value = *reinterpret_cast<const ZUZGuid*>(m_buffer);
                return value.IsValid ? value.ToString() : "invalid";
            }
            else if constexpr (CTOSQL_TARGET_TEXT == FAMILY)
            {
                if ((in_length < 0) || (in_length > BUFFER_SIZE))
                {
                    return "bad length";
                }
                return std::string(reinterpret_cast<const char*>(m_buffer),
                                   static_cast<size_t>(in_length));
            }
            else
            {
                // Wide text: one character per code unit, the unit's other
                // bytes checked to be zero.
                const vireo_int32 width = static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding));
                const bool isBigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
                if ((in_length < 0) || (in_length > BUFFER_SIZE) || (0 != in_length % width))
                {
                    return "bad length";
                }
                std::string text;
                for (vireo_int32 i = 0; i < in_length; i += width)
                {
                    const vireo_int32 low = isBigEndian ? (i + width - 1) : i;
                    for (vireo_int32 j = i; j < i + width; ++j)
                    {
                        if ((j != low) && (0 != m_buffer[j]))
                        {
                            return "bad code unit";
                        }
                    }
                    text += static_cast<char>(m_buffer[low]);
                }
                return text;
            }
        }

    private:
        alignas(16) unsigned char m_buffer[BUFFER_SIZE];
    };

    // Calls the functor as the converter does; the text members get the two
    // numeric-text flags.
    template <ZUZType S, typename Functor>
    Outcome Run(const Functor& in_functor, const void* in_source, vireo_int32 in_sourceLength,
                bool in_keepLeadingZero = false, bool in_truncateZero = false)
    {
        EncodingType targetEncoding = ENC_UTF8;
        Target<S> target;
        CharToCTest::SpellingListener listener;
        vireo_int32 length = INCOMING_LENGTH;
        constexpr CToSqlNumberTarget family = GetCToSqlNumberTarget(S);
        if constexpr (CTOSQL_TARGET_WTEXT == family)
        {
            targetEncoding = in_functor.m_encoding;
        }
        if constexpr ((CTOSQL_TARGET_TEXT == family) || (CTOSQL_TARGET_WTEXT == family))
        {
            in_functor.Convert(in_source, in_sourceLength, target.Get(), length, listener,
                               in_keepLeadingZero, in_truncateZero);
            EXPECT_TRUE(target.IsUntouchedFrom(in_functor.m_targetLength))
                << "written past the capacity of " << in_functor.m_targetLength;
        }
        else
        {
            in_functor.Convert(in_source, in_sourceLength, target.Get(), length, listener);
        }
        return Outcome{ listener.m_posted, length, target.Describe(length, targetEncoding) };
    }

    // Leaves a functor's state as it was made; setups that want the
    // numeric-text flags set derive from it and hide these.
    struct NoSetup
    {
        static constexpr bool KEEP_ZERO = false;
        static constexpr bool TRUNCATE_ZERO = false;

        template <typename Functor>
        void operator()(Functor&) const
        {
        }
    };

    // A text target's scale, capacity and encoding, and the numeric-text
    // flags the converter would pass.
    template <int SCALE, int LENGTH, bool KEEP = false, bool TRUNCATE = false,
              EncodingType ENC = ENC_UTF8>
    struct TextSetup : NoSetup
    {
        static constexpr bool KEEP_ZERO = KEEP;
        static constexpr bool TRUNCATE_ZERO = TRUNCATE;

        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_scale = SCALE;
            io_functor.m_targetLength = LENGTH;
            io_functor.m_encoding = ENC;
        }
    };

    // The results as the tables name them.
    const char* const HIGH = "NumericValOutOfRange/0";
    const char* const LOW = "NumericValOutOfRange/1";
    const char* const DIGITS = "NumericValOutOfRange/2";
    const char* const INVALID = "InvalidCharValForCast";
    const char* const TRUNC = "StrRightTrunc";
    const char* const CUT = "StrRightTruncErr";
    const char* const FIELD_HIGH = "IntervalFieldOverflow/0";
    const char* const FIELD_LOW = "IntervalFieldOverflow/1";

    // A table row: what the case runs and what it must give.
    struct Case
    {
        const char* m_name;
        Outcome (*m_run)();
        const char* m_posted;
        vireo_int32 m_length;
        const char* m_value; // null: the value is not to be relied on
    };

    inline void RunTable(const Case* in_cases, size_t in_count)
    {
        for (size_t i = 0; i < in_count; ++i)
        {
            const Case& c = in_cases[i];
            SCOPED_TRACE(c.m_name);
            const Outcome outcome = c.m_run();
            EXPECT_EQ(c.m_posted, outcome.m_posted) << outcome;
            EXPECT_EQ(c.m_length, outcome.m_length) << outcome;
            if (nullptr != c.m_value)
            {
                EXPECT_EQ(c.m_value, outcome.m_value) << outcome;
            }
        }
    }

    template <size_t N>
    void RunTable(const Case (&in_cases)[N])
    {
        RunTable(in_cases, N);
    }
}

#endif
