#ifndef VIREO_SQLENGINE_ETSTDDEVROOT_H
#define VIREO_SQLENGINE_ETSTDDEVROOT_H

#include <cmath>

#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // A standard deviation from its variance, the same for the hash and the
    // DISTINCT forms: the IEEE root of a double.
    inline void TakeStdDevRoot(double& io_variance, vireo_int16)
    {
        io_variance = std::sqrt(io_variance);
    }

    // An exact variance goes through double (never rounded before), its root
    // comes back with at most 17 significant digits and is rounded to
    // in_scale only when it has more fractional digits: a root of 0 keeps
    // scale 0.
    inline void TakeStdDevRoot(Support::ZUZExactNumericType& io_variance, vireo_int16 in_scale)
    {
        const double root = std::sqrt(io_variance.GetDouble());
        io_variance = root;
        if (in_scale < io_variance.GetScale())
        {
            io_variance.Round(in_scale);
        }
    }
}
}

#endif
