#ifndef VIREO_RUR_FLOATINGTYPEHASHER_H
#define VIREO_RUR_FLOATINGTYPEHASHER_H

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "RUR/RURBinaryHasher.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    // Hashes a float or double by the engine's one floating order, in which
    // -0.0 equals 0.0 and every NaN equals every other: those hash alike, any
    // other value as its raw bytes. Values equal only within the tolerance of
    // the engine's floating comparison (=) may hash apart; the callers that
    // need that equality hash only values it finds equal exactly when their
    // bytes are (whole numbers well inside the mantissa).
    template <typename T>
    class FloatingTypeHasher : public RURBinaryHasher
    {
        static_assert(std::is_floating_point<T>::value, "a floating type");

    public:
        // A null buffer gives the seed; any other must hold exactly one T.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override
        {
            VIREO_ASSERT(!in_buffer || (in_length == sizeof(T)));
            if (nullptr == in_buffer)
            {
                return RURBinaryHasher::Hash(in_buffer, in_length);
            }
            T value;
            std::memcpy(&value, in_buffer, sizeof(T));
            value = Canonical(value);
            return RURBinaryHasher::Hash(&value, sizeof(T));
        }

        // The one value of the order's class: 0.0 for -0.0, the quiet NaN for
        // every NaN, else the value itself.
        static T Canonical(T in_value)
        {
            if (std::isnan(in_value))
            {
                return std::numeric_limits<T>::quiet_NaN();
            }
            return (0 == in_value) ? T(0) : in_value;
        }
    };
}
}

#endif
