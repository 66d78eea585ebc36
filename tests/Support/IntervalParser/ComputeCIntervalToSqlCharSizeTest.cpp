/*
 * Checks the character sizes computed for the C interval types, partly while compiling and partly
 * at run time. A detection trait first establishes which type codes have a size at all, so a code
 * added or lost breaks the build. The run-time table then calls the function of each type through
 * a common pointer type with varying precisions.
 */
#include "Support/ComputeCIntervalToSqlCharSize.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using namespace Vireo::Support;

namespace
{
    // Whether ComputeCIntervalToSqlCharSize has a member for a type code.
    template <int T, typename = void>
    struct HasCharSize : std::false_type
    {
    };

    // The call sits in an unevaluated decltype. For a code without a size the substitution fails,
    // this specialisation drops out and the false primary template is chosen.
    template <int T>
    struct HasCharSize<T, std::void_t<decltype(ComputeCIntervalToSqlCharSize<static_cast<ZUZType>(T)>(0, 0))>>
        : std::true_type
    {
    };

    // The argument serves only to deduce Codes; make_integer_sequence<int, 81> probes the codes 0
    // to 80.
    template <int... Codes>
    constexpr int CountWithCharSize(std::integer_sequence<int, Codes...>)
    {
        // The leading 0 keeps the fold valid for an empty pack.
        return (0 + ... + (HasCharSize<Codes>::value ? 1 : 0));
    }

    // Exactly the thirteen C interval codes, 21 to 33.
    static_assert(!HasCharSize<20>::value && HasCharSize<21>::value && HasCharSize<33>::value &&
                  !HasCharSize<34>::value && !HasCharSize<65>::value);
    static_assert(13 == CountWithCharSize(std::make_integer_sequence<int, 81>()));

    TEST(ComputeCIntervalToSqlCharSizeTest, SizesOfEveryIntervalType)
    {
        typedef vireo_uint32 (*SizeFunction)(vireo_int32, vireo_int16);
        const struct
        {
            ZUZType m_type;
            SizeFunction m_size;
            // Fields with seconds grow by a point and the fraction digits: DAY TO SECOND goes from
            // 13 to 13 + 1 + 6 = 20. The others ignore the fractional precision, so both columns
            // agree.
            vireo_uint32 m_withoutFraction; // L = 2, F = 0
            vireo_uint32 m_withFraction;    // L = 2, F = 6
        } cases[] = {
            { ZUZ_C_INTERVAL_DAY, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY>, 4, 4 },
            { ZUZ_C_INTERVAL_DAY_TO_HOUR, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_HOUR>, 7, 7 },
            { ZUZ_C_INTERVAL_DAY_TO_MINUTE, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_MINUTE>, 10, 10 },
            { ZUZ_C_INTERVAL_DAY_TO_SECOND, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_SECOND>, 13, 20 },
            { ZUZ_C_INTERVAL_HOUR, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_HOUR>, 4, 4 },
            { ZUZ_C_INTERVAL_HOUR_TO_MINUTE, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_HOUR_TO_MINUTE>, 7, 7 },
            { ZUZ_C_INTERVAL_HOUR_TO_SECOND, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_HOUR_TO_SECOND>, 10, 17 },
            { ZUZ_C_INTERVAL_MINUTE, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_MINUTE>, 4, 4 },
            { ZUZ_C_INTERVAL_MINUTE_TO_SECOND, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_MINUTE_TO_SECOND>, 7, 14 },
            { ZUZ_C_INTERVAL_MONTH, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_MONTH>, 4, 4 },
            { ZUZ_C_INTERVAL_SECOND, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_SECOND>, 4, 11 },
            { ZUZ_C_INTERVAL_YEAR, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_YEAR>, 4, 4 },
            { ZUZ_C_INTERVAL_YEAR_TO_MONTH, &ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_YEAR_TO_MONTH>, 7, 7 },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.m_withoutFraction, c.m_size(2, 0)) << c.m_type;
            EXPECT_EQ(c.m_withFraction, c.m_size(2, 6)) << c.m_type;
            // The leading precision adds one byte per digit, whatever the type.
            EXPECT_EQ(c.m_withFraction + 7, c.m_size(9, 6)) << c.m_type;
        }
    }

    TEST(ComputeCIntervalToSqlCharSizeTest, WorkedExamples)
    {
        // A static_assert also proves that the function can run in a constant expression.
        static_assert(13 == ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_SECOND>(2, 0));
        EXPECT_EQ(20u, ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_SECOND>(2, 6));
        // Three fraction digits add four characters to the 4 of a plain SECOND: 4 + 1 + 3 = 8.
        EXPECT_EQ(8u, ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_SECOND>(2, 3));
        EXPECT_EQ(4u, ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_SECOND>(2, 0));
        // Seven more leading digits than in the table give 7 + 7 = 14; the fractional 6 has no
        // effect.
        EXPECT_EQ(14u, ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_YEAR_TO_MONTH>(9, 6));
    }
}
