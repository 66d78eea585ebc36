#ifndef VIREO_SQLENGINE_ETTYPEDORDERT_H
#define VIREO_SQLENGINE_ETTYPEDORDERT_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
namespace Detail
{
    template <typename T>
    struct IsETComparedInterval : std::false_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZSingleFieldInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZYearMonthInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZDayHourInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZDayMinuteInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZDaySecondInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZHourMinuteInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZHourSecondInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZMinuteSecondInterval> : std::true_type
    {
    };

    template <>
    struct IsETComparedInterval<Support::ZUZSecondInterval> : std::true_type
    {
    };
}

    // How two present values of a comparison value type compare under each
    // of the six operators, each computed on its own: with NaN and the GUID
    // validity flag, <= is not the negation of >. Integers compare in the
    // width and signedness of T, the typed-data classes by their own
    // operators, the left value being the object.
    template <typename T, typename Enable = void>
    struct ETTypedOrderT
    {
        using Value = std::conditional_t<std::is_arithmetic<T>::value, T, const T&>;

        static bool IsEqual(Value in_left, Value in_right)
        {
            return in_left == in_right;
        }

        static bool IsNotEqual(Value in_left, Value in_right)
        {
            return in_left != in_right;
        }

        static bool IsLess(Value in_left, Value in_right)
        {
            return in_left < in_right;
        }

        static bool IsLessOrEqual(Value in_left, Value in_right)
        {
            return in_left <= in_right;
        }

        static bool IsGreater(Value in_left, Value in_right)
        {
            return in_left > in_right;
        }

        static bool IsGreaterOrEqual(Value in_left, Value in_right)
        {
            return in_left >= in_right;
        }
    };

    // REAL and DOUBLE in the engine's one floating order: -inf < every
    // finite value < +inf < NaN, every NaN equal to every other, -0 equal to
    // +0. Equality allows a relative tolerance of one epsilon of the larger
    // magnitude, so it is symmetric and <> is exactly its negation (a filter
    // and its complement split the rows); the orderings are IEEE's between
    // non-NaN values. Everything is computed in T: a float never meets a
    // double.
    template <typename T>
    struct ETTypedOrderT<T, std::enable_if_t<std::is_floating_point<T>::value>>
    {
        static bool IsEqual(T in_left, T in_right)
        {
            const bool leftIsNaN = std::isnan(in_left);
            const bool rightIsNaN = std::isnan(in_right);
            if (leftIsNaN || rightIsNaN)
            {
                return leftIsNaN && rightIsNaN;
            }
            if (std::isinf(in_left) || std::isinf(in_right))
            {
                return in_left == in_right;
            }
            const T difference = std::fabs(in_left - in_right);
            const T larger = std::max(std::fabs(in_left), std::fabs(in_right));
            return difference <= std::numeric_limits<T>::epsilon() * larger;
        }

        static bool IsNotEqual(T in_left, T in_right)
        {
            return !IsEqual(in_left, in_right);
        }

        static bool IsLess(T in_left, T in_right)
        {
            if (std::isnan(in_left))
            {
                return false;
            }
            return std::isnan(in_right) || (in_left < in_right);
        }

        static bool IsLessOrEqual(T in_left, T in_right)
        {
            if (std::isnan(in_right))
            {
                return true;
            }
            return !std::isnan(in_left) && (in_left <= in_right);
        }

        static bool IsGreater(T in_left, T in_right)
        {
            if (std::isnan(in_right))
            {
                return false;
            }
            return std::isnan(in_left) || (in_left > in_right);
        }

        static bool IsGreaterOrEqual(T in_left, T in_right)
        {
            if (std::isnan(in_left))
            {
                return true;
            }
            return !std::isnan(in_right) && (in_left >= in_right);
        }
    };

    // The interval classes keep a negative zero, which their operators put
    // below zero; the engine compares every all-zero interval as zero, so
    // such an operand reaches the class's operator as an unsigned copy. A
    // negative value with any field set, the fraction included, keeps its
    // sign.
    template <typename T>
    struct ETTypedOrderT<T, std::enable_if_t<Detail::IsETComparedInterval<T>::value>>
    {
        static bool IsEqual(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) == Unsigned(in_right);
        }

        static bool IsNotEqual(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) != Unsigned(in_right);
        }

        static bool IsLess(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) < Unsigned(in_right);
        }

        static bool IsLessOrEqual(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) <= Unsigned(in_right);
        }

        static bool IsGreater(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) > Unsigned(in_right);
        }

        static bool IsGreaterOrEqual(const T& in_left, const T& in_right)
        {
            return Unsigned(in_left) >= Unsigned(in_right);
        }

    private:
        // A copy (a few words on the stack), without its sign when it is a
        // negative zero.
        static T Unsigned(const T& in_value)
        {
            T copy(in_value);
            if (copy.m_isNegative)
            {
                copy.m_isNegative = false;
                copy.m_isNegative = !(copy == T());
            }
            return copy;
        }
    };
}
}

#endif
