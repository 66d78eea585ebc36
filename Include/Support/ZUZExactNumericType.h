#ifndef VIREO_SUPPORT_ZUZEXACTNUMERICTYPE_H
#define VIREO_SUPPORT_ZUZEXACTNUMERICTYPE_H

#include <string>

#include "Support/LargeInteger.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The value of SQL NUMERIC and DECIMAL: sign x magnitude x 10^exponent.
    // The representation is not normalised (1.50 and 1.5 differ), and a zero
    // may carry either sign. The value holders copy it bytewise, so it holds
    // no pointers.
    class ZUZExactNumericType
    {
    public:
        // +0 with exponent 0.
        ZUZExactNumericType();

        // The magnitude from little-endian words (at most 14), the exponent
        // -in_scale, the sign -1 when in_signHint is negative and +1
        // otherwise.
        ZUZExactNumericType(const vireo_uint32* in_words, vireo_uint16 in_wordCount,
                            vireo_int32 in_scale, vireo_int16 in_signHint);

        // The plain decimal text: "-" for a negative non-zero value, the
        // digits with a point before the last scale of them, zeros for a
        // positive exponent. With in_keepLeadingZero a value below 1 gets
        // its "0" before the point. A zero is "0", or "0." and one 0 per
        // fraction digit.
        std::string ToString(bool in_keepLeadingZero) const;

    private:
        vireo_int32 m_exponent;
        LargeInteger m_magnitude;
        vireo_int8 m_sign;
        bool m_isInvalid;
    };
}
}

#endif
