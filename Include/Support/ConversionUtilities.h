#ifndef VIREO_SUPPORT_CONVERSIONUTILITIES_H
#define VIREO_SUPPORT_CONVERSIONUTILITIES_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class IWarningListener;

    // Small services around the outcome of a conversion.
    class ConversionUtilities
    {
    public:
        // Posts a warning to the listener or throws the error that the
        // outcome describes; the outcome stays the caller's. Both pointers
        // must be set.
        static bool CheckConversionResultUnsafe(IWarningListener* in_warningListener,
                                                const ConversionResult* in_conversionResult,
                                                vireo_int16 in_column, vireo_int32 in_row);

        // The driver's conversion switches, written once by the ODBC driver's
        // start-up and read by the converters without a lock.
        static bool s_keepNumstringLeadingZero;
        static bool s_numstringTruncateZero;
        static bool s_padIntervalLeadingField;
        static bool s_keepZeroTimestampFraction;
        static bool s_keepZeroTimeFraction;
    };
}
}

#endif
