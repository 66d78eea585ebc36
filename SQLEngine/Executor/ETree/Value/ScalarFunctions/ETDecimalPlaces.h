#ifndef VIREO_SQLENGINE_ETDECIMALPLACES_H
#define VIREO_SQLENGINE_ETDECIMALPLACES_H

#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // ROUND and TRUNCATE of integers and floats: the value as a double is
    // scaled by one power of ten, made whole, and scaled back. The power
    // is exact up to 10^22 and never raised to a power of one tenth, so that
    // ROUND(1.0, 11) is 1.0; a value that is whole already at that scale
    // (2^52 or more, an infinite power included) and a value that is not
    // finite are delivered as they are.
    namespace ETDecimalPlaces
    {
        // Half up (ROUND(-2.5, 0) is -2), as neither std::round nor rint do.
        struct RoundHalfUp
        {
            static double Whole(double in_value)
            {
                return std::floor(in_value + 0.5);
            }
        };

        struct TowardZero
        {
            static double Whole(double in_value)
            {
                return std::trunc(in_value);
            }
        };

        template <typename Rule>
        double AtPlaces(double in_value, vireo_int32 in_places)
        {
            const double alreadyWhole = 4503599627370496.0; // 2^52
            if (!std::isfinite(in_value))
            {
                return in_value;
            }
            // |in_places| as a double: the negated smallest int is no int.
            const double power = std::pow(10.0, std::fabs(static_cast<double>(in_places)));
            if (0 <= in_places)
            {
                const double scaled = in_value * power;
                // Also refuses NaN, the product of 0 and an infinite power.
                if (!(std::fabs(scaled) < alreadyWhole))
                {
                    return in_value;
                }
                return Rule::Whole(scaled) / power;
            }
            const double whole = Rule::Whole(in_value / power);
            return std::isinf(power) ? whole : whole * power;
        }

        // An integer has no decimal places; at a negative place count the
        // result must lie in the type or it raises the range error with
        // in_function.
        template <typename Rule, typename T>
        T OfInteger(T in_value, vireo_int32 in_places, const Support::vireo_wstring& in_function)
        {
            if (0 <= in_places)
            {
                return in_value;
            }
            const double result = AtPlaces<Rule>(static_cast<double>(in_value), in_places);
            const double lowest = static_cast<double>(std::numeric_limits<T>::min());
            // 2^(bits) or 2^(bits-1), exactly, also for 64 bits.
            const double beyond = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
            if ((result < lowest) || (result >= beyond))
            {
                ETScalarUtils::ThrowRangeError(in_function);
            }
            return static_cast<T>(result);
        }

        template <typename Rule, typename T>
        T Of(T in_value, vireo_int32 in_places, const Support::vireo_wstring& in_function, std::true_type /* integral */)
        {
            return OfInteger<Rule>(in_value, in_places, in_function);
        }

        // float rounds the double result to the nearest float.
        template <typename Rule, typename T>
        T Of(T in_value, vireo_int32 in_places, const Support::vireo_wstring&, std::false_type /* integral */)
        {
            return static_cast<T>(AtPlaces<Rule>(static_cast<double>(in_value), in_places));
        }
    }
}
}

#endif
