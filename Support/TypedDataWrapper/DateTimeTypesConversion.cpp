/*
 * Turns a ZUZTimestamp into text of the form 2024-02-03 04:05:06.123 and widens it to the target
 * encoding. The conversion first checks that every field fits its fixed number of digits, then
 * builds the text in a local char buffer from the date, time and fraction writers, and only then
 * touches the caller's buffer. The writers add no terminating NUL and return the number of
 * characters written, which the next writer uses as its starting point. Problems are posted to the
 * listener.
 */
#include "Support/DateTimeTypesConversion.h"

#include <sys/types.h>

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_pow.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The largest value of each slot width.
        const vireo_int32 MAX_YEAR_IN_TEXT = 9999;
        const vireo_uint32 MAX_TWO_DIGITS = 99;
        const vireo_uint32 MAX_FRACTION = 999999999;

        // Right-aligned digits in a field pre-filled with "0".
        void WriteField(vireo_uint32 in_value, vireo_uint32 in_width, char* out_text)
        {
            // The zeros supply the leading digits: 7 in a field of width 2 comes out as 07. A
            // value with more digits than the width must be kept out beforehand, which
            // FitsTextSlots does for timestamps.
            memset(out_text, '0', in_width);
            NumberConverter::Int_And_Float_Impl<vireo_uint32>::ConvertToString(
                in_value, in_width, out_text, false);
        }
    }

    bool DateTimeTypesConversion::FitsTextSlots(const ZUZTimestamp& in_value)
    {
        // This tests digit counts, not the calendar: month 13 passes, month 100 and year 10000 do
        // not. The unsigned fields need no lower bound.
        return (-MAX_YEAR_IN_TEXT <= in_value.Year) && (in_value.Year <= MAX_YEAR_IN_TEXT) &&
               (in_value.Month <= MAX_TWO_DIGITS) && (in_value.Day <= MAX_TWO_DIGITS) &&
               (in_value.Hour <= MAX_TWO_DIGITS) && (in_value.Minute <= MAX_TWO_DIGITS) &&
               (in_value.Second <= MAX_TWO_DIGITS) && (in_value.Fraction <= MAX_FRACTION);
    }

    vireo_int32 DateTimeTypesConversion::WriteDate(vireo_int16 in_year, vireo_uint16 in_month,
                                                   vireo_uint16 in_day, char* out_text)
    {
        char* position = out_text;
        // The sign takes an extra character in front of the four year digits, so year -44 is
        // written as -0044 and everything after it shifts by one.
        if (in_year < 0)
        {
            *position++ = '-';
        }
        WriteField(static_cast<vireo_uint32>(in_year < 0 ? -in_year : in_year), 4, position);
        position[4] = '-';
        WriteField(in_month, 2, position + 5);
        position[7] = '-';
        WriteField(in_day, 2, position + 8);
        // The difference is 1 for a negative year and 0 otherwise, since position moves only past
        // the sign.
        return static_cast<vireo_int32>(position - out_text) + DATE_TEXT_LENGTH;
    }

    vireo_int32 DateTimeTypesConversion::WriteTime(vireo_uint16 in_hour, vireo_uint16 in_minute,
                                                   vireo_uint16 in_second, char* out_text)
    {
        WriteField(in_hour, 2, out_text);
        out_text[2] = ':';
        WriteField(in_minute, 2, out_text + 3);
        out_text[5] = ':';
        WriteField(in_second, 2, out_text + 6);
        return TIME_TEXT_LENGTH;
    }

    vireo_int32 DateTimeTypesConversion::WriteFraction(vireo_uint32 in_fraction,
                                                       vireo_int32 in_digits, char* out_text,
                                                       vireo_size_t in_room)
    {
        VIREO_ASSERT((0 < in_digits) && (in_digits <= MAX_FRACTION_DIGITS));
        char digits[MAX_FRACTION_DIGITS];
        // All nine digits are written first and the leading in_digits are then copied, so the
        // fraction is cut and not rounded: 129900000 with two digits gives .12.
        WriteField(in_fraction, MAX_FRACTION_DIGITS, digits);
        VIREO_ASSERT(0 < in_room);
        out_text[0] = '.';
        // in_room counts the dot as well, hence one less for the digits.
        vireo_memcpy(out_text + 1, in_room - 1, digits, static_cast<vireo_size_t>(in_digits));
        return in_digits + 1;
    }

    bool DateTimeTypesConversion::HasDigitsBeyond(vireo_uint32 in_fraction, vireo_int32 in_digits)
    {
        // Tells whether cutting at in_digits would drop a nonzero digit. For 123400000, four
        // digits leave a remainder of 0 modulo 100000, while three leave 400000 modulo 1000000.
        return (in_digits < MAX_FRACTION_DIGITS) &&
               (0 != (in_fraction % vireo_pow10(MAX_FRACTION_DIGITS - in_digits)));
    }

    vireo_int32 DateTimeTypesConversion::WriteTimestamp(const ZUZTimestamp& in_value,
                                                        vireo_int32 in_fractionDigits,
                                                        char* out_text)
    {
        vireo_int32 length = WriteDate(in_value.Year, in_value.Month, in_value.Day, out_text);
        out_text[length++] = ' ';
        length += WriteTime(in_value.Hour, in_value.Minute, in_value.Second, out_text + length);
        if (0 < in_fractionDigits)
        {
            // The room left is the buffer size less what is already written, so out_text must hold
            // MAX_TIMESTAMP_TEXT_LENGTH + 1 characters.
            length += WriteFraction(in_value.Fraction, in_fractionDigits, out_text + length,
                                    MAX_TIMESTAMP_TEXT_LENGTH + 1 - length);
        }
        return length;
    }

    void DateTimeTypesConversion::ConvertTimestampToWChar(
        const void* in_source, void* in_target, SQLLEN& io_targetLength,
        IConversionListener& in_listener, vireo_int16 in_precision, bool in_keepZeroFraction,
        EncodingType in_encoding)
    {
        VIREO_ASSERT(in_source);
        // io_targetLength carries the capacity in and the text length out, so the capacity has to
        // be saved before it is overwritten.
        const SQLLEN capacity = io_targetLength;
        const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_source);
        if (!FitsTextSlots(value))
        {
            // On this path neither the target nor io_targetLength is changed.
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }

        // The whole text or nothing: every shown digit is written.
        char text[MAX_TIMESTAMP_TEXT_LENGTH + 1];
        const vireo_int32 digits =
            IsFractionShown(in_precision, value.Fraction, in_keepZeroFraction) ? in_precision : 0;
        // The length is worked out ahead of the writing so that the assertion can guard the local
        // buffer before anything is stored in it.
        const vireo_size_t charLen =
            static_cast<vireo_size_t>(TIMESTAMP_TEXT_LENGTH + ((value.Year < 0) ? 1 : 0)) +
            ((0 < digits) ? 1 + static_cast<vireo_size_t>(digits) : 0);
        VIREO_ASSERT_MSG(charLen < sizeof(text), "charLen == %zd >= sizeof(buffer) == %zu",
                         static_cast<ssize_t>(charLen), sizeof(text));
        const vireo_int32 length = WriteTimestamp(value, digits, text);
        const SQLLEN unit = SqlToCCodeUnitWidth(in_encoding);
        // The full length in target units is reported even when the target is null or too small.
        // With a unit of 2, the 19 characters of a timestamp without fraction give 38.
        io_targetLength = length * unit;
        if (nullptr == in_target)
        {
            return;
        }
        // A false result is posted as out of range, with io_targetLength still holding the full
        // length.
        if (!WidenSqlToCText(text, length, in_target, SqlToCCapacityMagnitude(capacity), in_encoding))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
    }
}
}
