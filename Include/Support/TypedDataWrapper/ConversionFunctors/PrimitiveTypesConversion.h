#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_PRIMITIVETYPESCONVERSION_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_PRIMITIVETYPESCONVERSION_H

#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

namespace Vireo
{
namespace Support
{
    // The range checks between integer types: every value is compared at its
    // own full width and signedness against the target's bounds, and narrowed
    // only once it is known to fit.
    class PrimitiveTypesConversion
    {
    public:
        // Whether every From value is a To value.
        template <typename From, typename To>
        static constexpr bool CanHoldAll()
        {
            return IsBelowOrEqual(std::numeric_limits<From>::max(), std::numeric_limits<To>::max()) &&
                   !IsBelow(std::numeric_limits<From>::min(), std::numeric_limits<To>::min());
        }

        // One integer into a C integer. The length is the C type's size on
        // every outcome; a value out of the C type's range posts 22003
        // (specifier 0 above, 1 below) and stores nothing. The check is left
        // out where the C type holds every source value.
        template <typename From, typename To>
        static void ConvertInteger(const void* in_source, void* in_target,
                                   SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            io_targetLength = static_cast<SQLLEN>(sizeof(To));
            From value;
            std::memcpy(&value, in_source, sizeof(From));
            if constexpr (IsBelow(std::numeric_limits<To>::max(), std::numeric_limits<From>::max()))
            {
                if (IsBelow(std::numeric_limits<To>::max(), value))
                {
                    in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                    return;
                }
            }
            if constexpr (IsBelow(std::numeric_limits<From>::min(), std::numeric_limits<To>::min()))
            {
                if (IsBelow(value, std::numeric_limits<To>::min()))
                {
                    in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                    return;
                }
            }
            if (nullptr != in_target)
            {
                const To stored = static_cast<To>(value);
                std::memcpy(in_target, &stored, sizeof(To));
            }
        }

        // One integer into a C BIT: only 0 and 1 are stored; anything else
        // posts 22003 (specifier 0 above 1, 1 below 0) and leaves the byte.
        template <typename T>
        static void ConvertIntToBit(T in_value, vireo_uint8& out_bit, IConversionListener& in_listener)
        {
            if (1 < in_value)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            if constexpr (std::is_signed<T>::value)
            {
                if (in_value < 0)
                {
                    in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                    return;
                }
            }
            out_bit = static_cast<vireo_uint8>(in_value);
        }

    private:
        // Exact comparisons of two integers of any types, without the usual
        // conversions that turn a negative value into a large unsigned one.
        template <typename A, typename B>
        static constexpr bool IsBelow(A in_a, B in_b)
        {
            if constexpr (std::is_signed<A>::value == std::is_signed<B>::value)
            {
                return in_a < in_b;
            }
            else if constexpr (std::is_signed<A>::value)
            {
                return (in_a < 0) || (static_cast<std::make_unsigned_t<A>>(in_a) < in_b);
            }
            else
            {
                return (0 <= in_b) && (in_a < static_cast<std::make_unsigned_t<B>>(in_b));
            }
        }

        template <typename A, typename B>
        static constexpr bool IsBelowOrEqual(A in_a, B in_b)
        {
            return !IsBelow(in_b, in_a);
        }
    };
}
}

#endif
