#ifndef VIREO_SUPPORT_CONVERSIONUTILITIES_H
#define VIREO_SUPPORT_CONVERSIONUTILITIES_H

#include "Support/ConversionResult.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlData;
    class vireo_wstring;

    // Small services around the outcome of a conversion.
    class ConversionUtilities
    {
    public:
        // Posts a warning to the listener or throws the error that the
        // outcome describes; the outcome stays the caller's. Both pointers
        // must be set.
        static bool CheckConversionResultUnsafe(IWarningListener* in_warningListener,
                                                const ConversionResult* in_conversionResult,
                                                vireo_int32 in_column, vireo_int32 in_row);

        // The same, taking the outcome over: it is deleted also when the
        // check throws.
        static void CheckConversionResult(IWarningListener* in_warningListener,
                                          ConversionResult* in_conversionResult,
                                          vireo_int32 in_column, vireo_int32 in_row)
        {
            VIREO_ASSERT(in_conversionResult);
            try
            {
                CheckConversionResultUnsafe(in_warningListener, in_conversionResult, in_column,
                                            in_row);
            }
            catch (...)
            {
                delete in_conversionResult;
                throw;
            }
            delete in_conversionResult;
        }

        // The driver's conversion switches, written once by the ODBC driver's
        // start-up and read by the converters without a lock.
        static bool s_keepNumstringLeadingZero;
        static bool s_numstringTruncateZero;
        static bool s_padIntervalLeadingField;
        static bool s_keepZeroTimestampFraction;
        static bool s_keepZeroTimeFraction;
    };

    // Stores a wide string as the value of an owned character or wide
    // character SqlData, in the value's encoding; a null string makes the
    // value NULL and nothing else is looked at.
    void ConvertWStringToSqlData(const vireo_wstring& in_string, SqlData& io_data);

    // Skips leading spaces (0x20 only) and then at most one sign, reading
    // only within io_length; false when the sign taken was "-".
    bool LTrimAndGetSign(const char*& io_text, vireo_uint32& io_length);

    // Writes the leading field of an interval at the end of io_buffer: a NUL
    // at index in_bufferLength - 1 and the decimal digits of in_value just
    // before it; with in_isPadding, zeros before the digits up to
    // in_leadingPrecision digits (a negative precision counts as 0); with
    // in_isNegative, a "-" before the digits and their zeros. Returns the
    // field's first character; the bytes before it are left as they were.
    // The precision must leave room for the digits and the NUL, and a
    // negative value needs a byte for its sign (both assertions); digits that
    // do not fit raise "NumToStrConvFailed".
    char* GetLeadingIntervalField(vireo_uint32 in_value, bool in_isNegative,
                                  vireo_int32 in_leadingPrecision, char* io_buffer,
                                  vireo_uint16 in_bufferLength, bool in_isPadding);

    // Writes in_length single-byte characters into a character target of a
    // wide encoding, one code unit each (the target's encoding gives the
    // unit's width), sizing the target to them. The converted length and the
    // length in use count the text only; with in_isTerminated a zero unit
    // follows it in the buffer, outside the value.
    void ToUnicodeString(const char* in_source, vireo_uint32 in_length, SqlData& io_target,
                         bool in_isTerminated);

    // The interval-to-interval cast of a non-NULL value whose source or
    // target has no seconds: the target's fields by the qualifier change,
    // its sign, and its converted length, in every outcome; the result is
    // the interval field overflow of a leading field beyond the target's
    // leading precision (by the sign), else of a dropped non-zero part (2).
    ConversionResult* ConvertInterval(SqlData& in_source, SqlData& io_target);

    // The same for two types with seconds; the fraction is brought from the
    // source's fractional precision to the target's, and cut digits are a
    // fractional truncation by the sign.
    ConversionResult* ConvertIntervalWithSeconds(SqlData& in_source, SqlData& io_target);
}
}

#endif
