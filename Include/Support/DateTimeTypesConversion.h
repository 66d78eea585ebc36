#ifndef VIREO_SUPPORT_DATETIMETYPESCONVERSION_H
#define VIREO_SUPPORT_DATETIMETYPESCONVERSION_H

#include <sqltypes.h>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IConversionListener;
    class ZUZTimestamp;

    // The fixed ASCII layouts of date-time values as application text, and
    // the pieces the text forms of the SQL-to-C functors assemble them from.
    // Nothing here depends on the locale; no routine allocates.
    class DateTimeTypesConversion
    {
    public:
        // "YYYY-MM-DD"; one more with the "-" of a negative year.
        static constexpr vireo_int32 DATE_TEXT_LENGTH = 10;

        // "hh:mm:ss".
        static constexpr vireo_int32 TIME_TEXT_LENGTH = 8;

        // "YYYY-MM-DD hh:mm:ss"; one more with a negative year.
        static constexpr vireo_int32 TIMESTAMP_TEXT_LENGTH = 19;

        // The most fraction digits a text carries: nanoseconds.
        static constexpr vireo_int16 MAX_FRACTION_DIGITS = 9;

        // The longest timestamp text: a negative year, "." and nine digits.
        static constexpr vireo_int32 MAX_TIMESTAMP_TEXT_LENGTH =
            TIMESTAMP_TEXT_LENGTH + 1 + 1 + MAX_FRACTION_DIGITS;

        // Whether a text shows the fraction: a positive precision, and a
        // fraction that is not zero or the flag to keep a zero one.
        static bool IsFractionShown(vireo_int16 in_precision, vireo_uint32 in_fraction,
                                    bool in_keepZeroFraction)
        {
            return (0 < in_precision) && ((0 != in_fraction) || in_keepZeroFraction);
        }

        // Whether every field of the timestamp fits its slot of the text: a
        // year of at most four digits, two-digit month, day, hour, minute and
        // second, and a fraction of at most nine digits. The value itself is
        // not validated (2023-02-29 fits).
        static bool FitsTextSlots(const ZUZTimestamp& in_value);

        // Writes "[-]YYYY-MM-DD" at out_text (no NUL) and returns its length.
        // The year must lie within -9999 to 9999 and the month and day below
        // 100.
        static vireo_int32 WriteDate(vireo_int16 in_year, vireo_uint16 in_month,
                                     vireo_uint16 in_day, char* out_text);

        // Writes "hh:mm:ss" at out_text (no NUL); each field below 100.
        static vireo_int32 WriteTime(vireo_uint16 in_hour, vireo_uint16 in_minute,
                                     vireo_uint16 in_second, char* out_text);

        // Writes "." and the first in_digits digits (1 to 9) of the fraction
        // written as nine digits: cut, never rounded. out_text must hold
        // in_room bytes, at least in_digits + 1. Returns in_digits + 1.
        static vireo_int32 WriteFraction(vireo_uint32 in_fraction, vireo_int32 in_digits,
                                         char* out_text, vireo_size_t in_room);

        // Whether any of the digits after the first in_digits of the
        // nine-digit fraction is not zero.
        static bool HasDigitsBeyond(vireo_uint32 in_fraction, vireo_int32 in_digits);

        // "[-]YYYY-MM-DD hh:mm:ss", then "." and the first in_fractionDigits
        // digits of the fraction when that is above 0; no NUL. Returns the
        // length. The fields must fit their slots (FitsTextSlots) and
        // out_text must hold MAX_TIMESTAMP_TEXT_LENGTH + 1 bytes.
        static vireo_int32 WriteTimestamp(const ZUZTimestamp& in_value,
                                          vireo_int32 in_fractionDigits, char* out_text);

        // A TIMESTAMP value into wide text, all or nothing:
        // - a field too wide for its slot posts "DatetimeFieldOverflow";
        //   nothing is written and io_targetLength keeps its entry value;
        // - otherwise io_targetLength becomes the text length times the code
        //   unit of in_encoding; a null target stops there;
        // - a capacity (the entry value of io_targetLength, read as a
        //   magnitude) below the text and its terminator zero-fills the whole
        //   capacity and posts "NumericValOutOfRange" with specifier 2.
        static void ConvertTimestampToWChar(const void* in_source, void* in_target,
                                            SQLLEN& io_targetLength,
                                            IConversionListener& in_listener,
                                            vireo_int16 in_precision, bool in_keepZeroFraction,
                                            EncodingType in_encoding);
    };
}
}

#endif
