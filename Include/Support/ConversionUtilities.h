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

    // Writes the leading field of an interval at the end of io_buffer: a NUL
    // at index in_bufferLength - 1 and the decimal digits of in_value just
    // before it; with in_isPadding, zeros before the digits up to
    // in_leadingPrecision digits; with in_isNegative, a "-" before the digits
    // and their zeros. Returns the field's first character; the bytes before
    // it are left as they were. The precision must leave room for the digits
    // and the NUL, and a negative value needs a byte for its sign (both
    // assertions); digits that do not fit raise "NumToStrConvFailed".
    char* GetLeadingIntervalField(vireo_uint32 in_value, bool in_isNegative,
                                  vireo_int32 in_leadingPrecision, char* io_buffer,
                                  vireo_uint16 in_bufferLength, bool in_isPadding);
}
}

#endif
