#ifndef VIREO_SUPPORT_INTERVALTOOTHERTYPESCONVERSION_H
#define VIREO_SUPPORT_INTERVALTOOTHERTYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class ZUZExactNumericType;

    // SQL interval values as interval-literal text without keyword and
    // qualifier ("3 04:05:06.250", "-7", "3-06"), narrow or wide, and the
    // small routines that the interval-to-interval and interval-to-number
    // functors share.
    //
    // The text: the leading field as its digits at their real width (with the
    // pad flag, zero-filled up to the leading precision), a "-" before it for
    // a negative value (a zero value keeps it), each later field as its
    // separator and exactly two digits, and for the types with seconds at a
    // fractional precision p > 0 a "." and the fraction as stored in exactly
    // p digits. It is composed aside, so a refused value leaves the target as
    // it was. The capacity is the entry value of io_targetLength, in bytes;
    // lengths never count the terminator, which follows delivered text.
    //
    // A later field of 100 or more, or a fraction with more than p digits,
    // lies outside its class and raises the number converter's
    // "NumToStrConvFailed" with the target untouched.
    //
    // The value classes: ZUZSingleFieldInterval, ZUZYearMonthInterval,
    // ZUZDayHourInterval, ZUZDayMinuteInterval, ZUZHourMinuteInterval (no
    // seconds) and ZUZSecondInterval, ZUZMinuteSecondInterval,
    // ZUZHourSecondInterval, ZUZDaySecondInterval (with seconds).
    class IntervalToOtherTypesConversion
    {
    public:
        // A type without seconds into C CHAR, all or nothing: a capacity of
        // the text and its terminator delivers both; anything less posts
        // "NumericValOutOfRange" (specifier 2). io_targetLength reports the
        // text's length either way.
        template <typename V>
        static void ConvertToChar(const V* in_source, SQLLEN in_sourceLength, char* in_target,
                                  SQLLEN& io_targetLength, vireo_int32 in_leadingPrecision,
                                  IConversionListener& in_listener, bool in_isPadding);

        // A type without seconds into wide text of in_targetEncoding, all or
        // nothing: the text and a zero unit when they fit the capacity,
        // else "NumericValOutOfRange" (specifier 2). io_targetLength reports
        // the text's length in bytes either way.
        template <typename V>
        static void ConvertToWChar(const V* in_source, SQLLEN in_sourceLength, void* in_target,
                                   SQLLEN& io_targetLength, vireo_int32 in_leadingPrecision,
                                   EncodingType in_targetEncoding,
                                   IConversionListener& in_listener, bool in_isPadding);

        // A type with seconds into C CHAR. Only fraction digits may be cut:
        // - the text and its terminator fit: delivered, length len;
        // - the capacity holds at least the text through the seconds and a
        //   terminator: as many characters as fit before the terminator (not
        //   ending on a bare "."), "StrRightTrunc", length len;
        // - less: "NumericValOutOfRange" (specifier 2), nothing written,
        //   io_targetLength left at the capacity.
        // At in_precision 0 there is no fraction to cut. Returns the
        // characters written before the terminator, 0 when none were (also for
        // a null target, which is measured and posted for like a real one). A
        // negative in_precision fails an assertion.
        template <typename V>
        static vireo_uint32 ConvertToChar(const V* in_source, SQLLEN in_sourceLength,
                                          char* in_target, SQLLEN& io_targetLength,
                                          vireo_int32 in_leadingPrecision, vireo_int16 in_precision,
                                          IConversionListener& in_listener, bool in_isPadding);

        // A type with seconds into wide text of in_targetEncoding, under the
        // rules of ConvertToChar in characters: the capacity in characters is
        // io_targetLength / code unit. A delivery (whole or cut) reports the
        // whole text's length in bytes; a refusal leaves io_targetLength at
        // the capacity. A negative capacity or precision fails an assertion.
        template <typename V>
        static void ConvertToWCharHelper(const V* in_source, SQLLEN in_sourceLength,
                                         void* in_target, SQLLEN& io_targetLength,
                                         vireo_int32 in_leadingPrecision, vireo_int16 in_precision,
                                         EncodingType in_targetEncoding,
                                         IConversionListener& in_listener, bool in_isPadding);

        // The magnitude and negative flag of a single-field interval into the
        // C integer T (the eight C integer value types), tested in the order
        // capacity, sign, magnitude:
        // - io_targetLength (the call's capacity, never changed) below
        //   sizeof(T): "NumericValOutOfRange" specifier 2;
        // - a set flag into an unsigned T, or a magnitude beyond the most
        //   negative T: specifier 1 (the flag alone decides, so -0 is refused
        //   too);
        // - a magnitude above the largest T: specifier 0.
        // Otherwise the value, negated when the flag is set, is stored in
        // sizeof(T) bytes unless the target is null, and true is returned.
        // A refused value writes nothing.
        template <typename T>
        static bool ConvertToIntegerHelper(vireo_uint32 in_magnitude, bool in_isNegative,
                                           void* in_target, SQLLEN& io_targetLength,
                                           IConversionListener& in_listener);

        // Whether the digits of an interval's integer part (0 counts one)
        // fit a numeric structure's precision less its scale; when not,
        // posts "NumericValOutOfRange" (specifier 0, or 1 for a negative
        // value).
        static bool FitsNumericIntegerDigits(vireo_uint32 in_integer, bool in_isNegative,
                                             vireo_int16 in_precision, vireo_int16 in_scale,
                                             IConversionListener& in_listener);

        // An exact value into the numeric structure at the C description's
        // precision and scale, composed aside: out of range (specifier 0,
        // or 1 for a negative value) leaves the target as it was and returns
        // false; digits dropped by the scale post "FractionalTrunc" (1, or 0
        // for a negative value) after the delivery. A null target is
        // checked and posted for like a real one.
        static bool ConvertToNumericHelper(const ZUZExactNumericType& in_value, bool in_isNegative,
                                           vireo_int16 in_precision, vireo_int16 in_scale,
                                           void* in_target, IConversionListener& in_listener);

        // The text in a new array of its own layout, as the SQL-to-SQL casts
        // hand it on: bytes 0 to in_leadingPrecision hold the leading field
        // (its last digit at byte in_leadingPrecision, the fill and the sign
        // before it), then each later field as its separator and two digits,
        // then, for in_precision > 0, the point and the fraction, and a NUL as
        // the last byte. out_start receives the first character; the bytes
        // before it are unspecified. A precision that leaves no room for the
        // leading field's digits or sign raises "NumToStrConvFailed" or fails
        // an assertion. A negative in_precision fails an assertion.
        template <typename V>
        static AutoArrayPtr<char> ComposeInArray(const V& in_source,
                                                 vireo_uint16 in_leadingPrecision,
                                                 vireo_int16 in_precision, bool in_isPadding,
                                                 char*& out_start);

        // Posts "FractionalTrunc" with specifier 0 for a negative value and 1
        // otherwise.
        static void PostFractionalTruncationWarning(bool in_isNegative,
                                                    IConversionListener& in_listener);
    };
}
}

#endif
