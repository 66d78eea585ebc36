// "Today" must stay right after January 2038 on the 32-bit build as well; no
// time_t crosses an interface of this unit, so it may use the 64-bit one.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#ifndef _TIME_BITS
// glibc accepts a 64-bit _TIME_BITS only together with a 64-bit _FILE_OFFSET_BITS, so the two are
// set as a pair. Both must come before the first system header, because the headers fix the width
// of time_t when they are read.
#define _TIME_BITS 64
#endif

#include <cstring>
#include <ctime>

#include <sqltypes.h>

#include <cstddef>

#include "Support/ConversionResult.h"
#include "Support/DateTimeTypesConversion.h"
#include "Support/IConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlDateTimeToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_pow.h"
#include "vireotools.h"

// Stops the build if the platform headers did not honour the macros above. With a 32-bit time_t,
// GetLocalDate would get a wrong day or none after the limit.
static_assert(8 == sizeof(time_t), "the local date must not wrap in 2038");

// The structure forms copy sizeof bytes into the caller's buffer and report that size as the
// length, so a packing option that changed these layouts would change what the application
// receives.
static_assert(6 == sizeof(DATE_STRUCT), "ODBC date structure");
static_assert(6 == sizeof(TIME_STRUCT), "ODBC time structure");
static_assert(16 == sizeof(TIMESTAMP_STRUCT), "ODBC timestamp structure");
// Six 16-bit fields fill bytes 0 to 11 and the four-byte fraction fills 12 to 15, so the structure
// has no padding and no indeterminate bytes reach the caller.
static_assert(12 == offsetof(TIMESTAMP_STRUCT, fraction), "ODBC timestamp fraction");
// The sources arrive as untyped pointers and are cast straight to these records. The checks on
// size and fraction offset catch a layout change that the casts would silently accept.
static_assert(6 == sizeof(Vireo::Support::ZUZDate), "date record");
static_assert(12 == sizeof(Vireo::Support::ZUZTime), "time record");
static_assert(8 == offsetof(Vireo::Support::ZUZTime, Fraction), "time record fraction");
static_assert(16 == sizeof(Vireo::Support::ZUZTimestamp), "timestamp record");
static_assert(12 == offsetof(Vireo::Support::ZUZTimestamp, Fraction), "timestamp fraction");

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Short name for the class that supplies the text lengths and the digit writers used by
        // the text forms below.
        typedef DateTimeTypesConversion Text;

        // The bytes that hold "hh:mm:ss" and its terminator: below them a
        // time text is refused, from them on its fraction is cut.
        const SQLLEN TIME_CUT_MINIMUM = Text::TIME_TEXT_LENGTH + 1;

        // The same for "YYYY-MM-DD hh:mm:ss", without a "-" for the year.
        const SQLLEN TIMESTAMP_CUT_MINIMUM = Text::TIMESTAMP_TEXT_LENGTH + 1;

        // The structure forms assign these lengths without first reading the entry value of
        // io_targetLength. A caller must therefore provide room for the whole structure, since no
        // capacity check protects a shorter buffer.
        const SQLLEN DATE_STRUCT_LENGTH = sizeof(DATE_STRUCT);
        const SQLLEN TIME_STRUCT_LENGTH = sizeof(TIME_STRUCT);
        const SQLLEN TIMESTAMP_STRUCT_LENGTH = sizeof(TIMESTAMP_STRUCT);

        // The text forms post this when the buffer cannot take even the shortest permitted text,
        // so a short buffer is reported as a numeric overflow rather than as a string truncation.
        void PostOutOfRange(IConversionListener& in_listener)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }

        // Used by the structure forms when non-zero time parts or fraction digits are dropped.
        // Values are cut and never rounded up, hence the rounded-down variant.
        void PostFractionalTruncation(IConversionListener& in_listener)
        {
            in_listener.Post(
                *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
        }

        // The fraction digits a text keeps in a buffer of in_room units: all of
        // them when the whole text and its terminator fit, else as many as
        // fill the buffer after the whole seconds, a "." and the terminator
        // (none rather than a lone "."). False below in_cutMinimum, the whole
        // seconds and their terminator.
        bool FitFraction(SQLLEN in_room, vireo_int32 in_fullLength, SQLLEN in_cutMinimum,
                         bool in_shown, vireo_int16 in_precision, vireo_int32& out_digits)
        {
            // out_digits is left untouched on this path, so callers must look at the result before
            // using it. A negative room also ends here.
            if (in_room < in_cutMinimum)
            {
                return false;
            }
            // The extra 1 is the "." itself. For a time of precision 6 (full length 15, minimum
            // 9), a room of 12 gives 12 - 10 = 2 digits: "hh:mm:ss.ff" is 11 units plus the
            // terminator.
            const SQLLEN cut = in_room - (in_cutMinimum + 1);
            // The order of the cases matters. The full length must be strictly below the room to
            // leave a unit for the terminator: at precision 6, room 16 keeps all 6 digits and room
            // 15 keeps 5. Room 9 makes cut -1 and room 10 makes it 0, and both give whole seconds
            // only. When the text does not fit, cut is always below the precision, so the
            // narrowing cast loses nothing.
            out_digits = !in_shown                  ? 0
                         : (in_fullLength < in_room) ? in_precision
                         : (cut < 0)                 ? 0
                                                     : static_cast<vireo_int32>(cut);
            return true;
        }

        // The time text for a buffer of in_units code units, its fraction cut
        // to what fits: false when not even hh:mm:ss and its terminator fit.
        // out_truncated tells that the text is shorter than in_fullLength, or
        // that non-zero digits follow the ones it shows.
        bool ComposeTimeText(const ZUZTime& in_value, vireo_int16 in_precision, bool in_shown,
                             vireo_int32 in_fullLength, SQLLEN in_units, char* out_text,
                             vireo_int32& out_length, bool& out_truncated)
        {
            // Room is counted in code units, not bytes, so the narrow and the wide form share this
            // body. The text is always composed as narrow characters, and TimeToWChar widens it
            // afterwards.
            vireo_int32 digits = 0;
            if (!FitFraction(in_units, in_fullLength, TIME_CUT_MINIMUM, in_shown, in_precision,
                             digits))
            {
                return false;
            }
            out_length = Text::WriteTime(in_value.Hour, in_value.Minute, in_value.Second, out_text);
            // WriteFraction is skipped at zero digits, so the text ends after the seconds without
            // a ".".
            if (0 < digits)
            {
                out_length += Text::WriteFraction(in_value.Fraction, digits,
                                                  out_text + out_length,
                                                  Text::MAX_TIMESTAMP_TEXT_LENGTH - out_length);
            }
            // out_length does not count the terminator. TimeToChar copies out_length + 1 bytes and
            // relies on it being here.
            out_text[out_length] = '\0';
            // Two separate losses count. Precision 6 cut to 2 digits makes the text shorter than
            // the full length. Precision 3 with fraction 123456789 fits completely, yet 456789
            // follows the digits shown. When the fraction is not shown at all, neither test holds
            // and nothing is reported.
            out_truncated = (out_length < in_fullLength) ||
                            ((0 < digits) && Text::HasDigitsBeyond(in_value.Fraction, digits));
            return true;
        }

        // The first in_precision digits of the nine-digit fraction, the rest
        // zero; out_cut tells that a removed digit was not zero.
        vireo_uint32 CutFraction(vireo_uint32 in_fraction, vireo_int16 in_precision,
                                 bool& out_cut)
        {
            // in_precision must lie between 0 and MAX_FRACTION_DIGITS, or the exponent is out of
            // range. At precision 3 the unit is 1000000, so 123456789 loses 456789 and becomes
            // 123000000. At precision 9 the unit is 1 and nothing is removed.
            const vireo_uint64 unit = vireo_pow10(Text::MAX_FRACTION_DIGITS - in_precision);
            const vireo_uint32 removed = static_cast<vireo_uint32>(in_fraction % unit);
            // Removing zeros is no loss: 120000000 at precision 3 stays as it is and is not
            // reported.
            out_cut = (0 != removed);
            return in_fraction - removed;
        }

        // The date of the process's local time zone now.
        void GetLocalDate(SQLSMALLINT& out_year, SQLUSMALLINT& out_month, SQLUSMALLINT& out_day)
        {
            // The clock is read on every call, so values converted on either side of local
            // midnight carry different dates.
            const time_t now = time(nullptr);
            struct tm parts;
            // localtime_r fills the caller's own structure. localtime would share a static one
            // between threads, and another conversion could overwrite it before the fields are
            // read.
            const struct tm* brokenDown = localtime_r(&now, &parts);
            VIREO_ASSERT(brokenDown);
            // struct tm counts years from 1900 and months from 0: a tm_year of 124 and a tm_mon of
            // 1 mean February 2024.
            out_year = static_cast<SQLSMALLINT>(parts.tm_year + 1900);
            out_month = static_cast<SQLUSMALLINT>(parts.tm_mon + 1);
            out_day = static_cast<SQLUSMALLINT>(parts.tm_mday);
        }

        void WriteTimestampStruct(const TIMESTAMP_STRUCT& in_value, void* out_target)
        {
            // A null target is a request for the length alone. The callers set io_targetLength
            // themselves, so there is nothing left to do here.
            if (nullptr != out_target)
            {
                // Copying bytes places no alignment demand on the application's buffer, which an
                // assignment through a cast pointer would.
                memcpy(out_target, &in_value, sizeof(in_value));
            }
        }

        // ---- Text forms: each has its own failure rules, on purpose ----

        // All or nothing.
        void DateToChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                        IConversionListener& in_listener)
        {
            VIREO_ASSERT(in_source);
            const ZUZDate& value = *static_cast<const ZUZDate*>(in_source);
            // Checked before anything is written: an invalid date leaves both the target and
            // io_targetLength as they were on entry.
            if (!ZUZDate::Validate(value.Year, value.Month, value.Day))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            // io_targetLength brings the capacity in and takes the text length out, so the
            // capacity has to be saved before the assignment below overwrites it.
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            char text[Text::DATE_TEXT_LENGTH + 2];
            const vireo_int32 length = Text::WriteDate(value.Year, value.Month, value.Day, text);
            // Set ahead of the null and capacity checks, so a length query and a refusal both tell
            // the caller how long the text is, without its terminator.
            io_targetLength = length;
            if (nullptr == in_target)
            {
                return;
            }
            // Equality is refused too, because the terminator needs a byte of its own: a
            // 10-character date needs a capacity of 11. The target is not touched on refusal.
            if (capacity <= length)
            {
                PostOutOfRange(in_listener);
                return;
            }
            text[length] = '\0';
            vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), text,
                         static_cast<vireo_size_t>(length) + 1);
        }

        // All or nothing; a refusal zero-fills the capacity.
        void DateToWChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                         IConversionListener& in_listener, EncodingType in_encoding)
        {
            VIREO_ASSERT(in_source);
            const ZUZDate& value = *static_cast<const ZUZDate*>(in_source);
            if (!ZUZDate::Validate(value.Year, value.Month, value.Day))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            char text[Text::DATE_TEXT_LENGTH + 2];
            const vireo_int32 length = Text::WriteDate(value.Year, value.Month, value.Day, text);
            // The length is reported in bytes, not characters: 10 characters in a two-byte
            // encoding give 20. The terminator is not counted.
            io_targetLength = length * SqlToCCodeUnitWidth(in_encoding);
            if (nullptr == in_target)
            {
                return;
            }
            // The capacity goes in as bytes and the text length as characters. The length is
            // passed explicitly, so no terminator is placed in text first. On failure
            // io_targetLength already holds the full byte length.
            if (!WidenSqlToCText(text, length, in_target, capacity, in_encoding))
            {
                PostOutOfRange(in_listener);
            }
        }

        // The fraction is cut to fit; a refusal reports the full length.
        void TimeToChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                        IConversionListener& in_listener, vireo_int16 in_precision,
                        bool in_keepZeroFraction)
        {
            VIREO_ASSERT(in_source);
            const ZUZTime& value = *static_cast<const ZUZTime*>(in_source);
            // The fraction takes part in this check, unlike in TimeToTime, because its digits may
            // become part of the text.
            if (!ZUZTime::Validate(value.Hour, value.Minute, value.Second, value.Fraction))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            const bool shown =
                Text::IsFractionShown(in_precision, value.Fraction, in_keepZeroFraction);
            // The 1 is for the ".": precision 6 gives 8 + 1 + 6 = 15 when the fraction is shown,
            // and 8 when it is not.
            const vireo_int32 fullLength = Text::TIME_TEXT_LENGTH + (shown ? 1 + in_precision : 0);
            io_targetLength = fullLength;
            // A null target returns before the capacity is looked at, so a length query succeeds
            // whatever capacity came in.
            if (nullptr == in_target)
            {
                return;
            }
            char text[Text::MAX_TIMESTAMP_TEXT_LENGTH + 1];
            vireo_int32 length = 0;
            bool truncated = false;
            if (!ComposeTimeText(value, in_precision, shown, fullLength, capacity, text, length,
                                 truncated))
            {
                PostOutOfRange(in_listener);
                return;
            }
            vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), text,
                         static_cast<vireo_size_t>(length) + 1);
            // Posted after the copy: the caller receives a terminated, shortened text together
            // with the warning, while io_targetLength keeps the full length so that a larger
            // buffer can be supplied.
            if (truncated)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            }
        }

        // As TimeToChar in code units, but a refusal keeps the entry length.
        void TimeToWChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                         IConversionListener& in_listener, vireo_int16 in_precision,
                         bool in_keepZeroFraction, EncodingType in_encoding)
        {
            VIREO_ASSERT(in_source);
            const ZUZTime& value = *static_cast<const ZUZTime*>(in_source);
            if (!ZUZTime::Validate(value.Hour, value.Minute, value.Second, value.Fraction))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            const SQLLEN unit = SqlToCCodeUnitWidth(in_encoding);
            const bool shown =
                Text::IsFractionShown(in_precision, value.Fraction, in_keepZeroFraction);
            const vireo_int32 fullLength = Text::TIME_TEXT_LENGTH + (shown ? 1 + in_precision : 0);
            // The length is assigned separately on the query path and on the success path. One
            // shared assignment placed before ComposeTimeText would change what a refusal leaves
            // in io_targetLength.
            if (nullptr == in_target)
            {
                io_targetLength = fullLength * unit;
                return;
            }
            char text[Text::MAX_TIMESTAMP_TEXT_LENGTH + 1];
            vireo_int32 length = 0;
            bool truncated = false;
            // The division turns bytes into whole code units and drops a remainder: 19 bytes at
            // two bytes per unit are 9 units, just enough for "hh:mm:ss" and its terminator.
            if (!ComposeTimeText(value, in_precision, shown, fullLength, capacity / unit, text,
                                 length, truncated))
            {
                PostOutOfRange(in_listener);
                return;
            }
            // From here on the full length is reported even if the text was cut, and it stays set
            // should the widening below fail.
            io_targetLength = fullLength * unit;
            // The two outcomes exclude each other, so at most one diagnostic is posted. A
            // truncation is reported only once the shortened text has been delivered.
            if (!WidenSqlToCText(text, length, in_target, capacity, in_encoding))
            {
                PostOutOfRange(in_listener);
            }
            else if (truncated)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            }
        }

        // The fraction is cut to fit; the capacity is compared as it comes,
        // so a negative one is too small.
        void TimestampToChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener, vireo_int16 in_precision,
                             bool in_keepZeroFraction)
        {
            VIREO_ASSERT(in_source);
            const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_source);
            // A different test from the Validate calls of the date and time forms: it asks whether
            // the fields fit their places in the text.
            if (!Text::FitsTextSlots(value))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            const SQLLEN capacity = io_targetLength;
            // A negative year needs one more character for its "-". The same amount is added to
            // the full length and to the cut minimum, and FitFraction depends on the two staying
            // in step.
            const vireo_int32 sign = (value.Year < 0) ? 1 : 0;
            const bool shown =
                Text::IsFractionShown(in_precision, value.Fraction, in_keepZeroFraction);
            const vireo_int32 fullLength =
                Text::TIMESTAMP_TEXT_LENGTH + sign + (shown ? 1 + in_precision : 0);
            io_targetLength = fullLength;
            vireo_int32 digits = 0;
            // With a negative year and precision 3 the full length is 19 + 1 + 4 = 24 and the
            // minimum 21. A capacity of 24 leaves no place for the terminator after all three
            // digits, so 24 - 22 = 2 are kept.
            if (!FitFraction(capacity, fullLength, TIMESTAMP_CUT_MINIMUM + sign, shown,
                             in_precision, digits))
            {
                PostOutOfRange(in_listener);
                return;
            }
            // Tested after the capacity, the reverse of TimeToChar: a length query with too small
            // a capacity still sets the length but also posts the out-of-range diagnostic.
            if (nullptr == in_target)
            {
                return;
            }
            char text[Text::MAX_TIMESTAMP_TEXT_LENGTH + 1];
            const vireo_int32 length = Text::WriteTimestamp(value, digits, text);
            text[length] = '\0';
            vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), text,
                         static_cast<vireo_size_t>(length) + 1);
            // Only a cut for the buffer is reported; digits beyond the
            // column's precision are dropped silently.
            if (length < fullLength)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            }
        }

        // ---- Structures ----

        void DateToTimestamp(const void* in_source, void* in_target, SQLLEN& io_targetLength)
        {
            VIREO_ASSERT(in_source);
            const ZUZDate& value = *static_cast<const ZUZDate*>(in_source);
            io_targetLength = TIMESTAMP_STRUCT_LENGTH;
            // The zero initialisation supplies the time of day: hour, minute, second and fraction
            // stay 0, which is midnight. The date fields are copied without validation, and this
            // form has nothing to post.
            TIMESTAMP_STRUCT target = {};
            target.year = value.Year;
            target.month = value.Month;
            target.day = value.Day;
            WriteTimestampStruct(target, in_target);
        }

        void TimeToTime(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                        IConversionListener& in_listener)
        {
            VIREO_ASSERT(in_source);
            const ZUZTime& value = *static_cast<const ZUZTime*>(in_source);
            // The fraction is dropped, not checked.
            if (!ZUZTime::Validate(value.Hour, value.Minute, value.Second, 0))
            {
                in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
                return;
            }
            // Set only after validation, so a refused time leaves the entry length in place.
            io_targetLength = TIME_STRUCT_LENGTH;
            if (nullptr != in_target)
            {
                const TIME_STRUCT target = { value.Hour, value.Minute, value.Second };
                memcpy(in_target, &target, sizeof(target));
            }
            // Outside the null check, so a length query also warns that the fraction would be
            // lost.
            if (0 != value.Fraction)
            {
                PostFractionalTruncation(in_listener);
            }
        }

        // The buffer's precision cuts the fraction; the date is today's.
        void TimeToTimestamp(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener, vireo_int16 in_cPrecision)
        {
            VIREO_ASSERT(in_source);
            const ZUZTime& value = *static_cast<const ZUZTime*>(in_source);
            io_targetLength = TIMESTAMP_STRUCT_LENGTH;
            bool cut = false;
            // Computed before the null check because the warning at the end needs the result even
            // when no structure is written.
            const vireo_uint32 fraction = CutFraction(value.Fraction, in_cPrecision, cut);
            if (nullptr != in_target)
            {
                TIMESTAMP_STRUCT target = {};
                // The clock and the time zone are consulted only when there is a structure to
                // fill.
                GetLocalDate(target.year, target.month, target.day);
                target.hour = value.Hour;
                target.minute = value.Minute;
                target.second = value.Second;
                target.fraction = fraction;
                WriteTimestampStruct(target, in_target);
            }
            if (cut)
            {
                PostFractionalTruncation(in_listener);
            }
        }

        void TimestampToDate(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener)
        {
            VIREO_ASSERT(in_source);
            const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_source);
            io_targetLength = DATE_STRUCT_LENGTH;
            if (nullptr != in_target)
            {
                // The fields are copied as they stand, with no validation in this form.
                const DATE_STRUCT target = { value.Year, value.Month, value.Day };
                memcpy(in_target, &target, sizeof(target));
            }
            // The whole time of day is lost, so any non-zero part counts: 2024-05-01 00:00:00
            // converts silently, while 00:00:01 on the same day posts the truncation.
            if ((0 != value.Hour) || (0 != value.Minute) || (0 != value.Second) ||
                (0 != value.Fraction))
            {
                PostFractionalTruncation(in_listener);
            }
        }

        void TimestampToTime(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener)
        {
            VIREO_ASSERT(in_source);
            const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_source);
            io_targetLength = TIME_STRUCT_LENGTH;
            if (nullptr != in_target)
            {
                const TIME_STRUCT target = { value.Hour, value.Minute, value.Second };
                memcpy(in_target, &target, sizeof(target));
            }
            // Only the fraction is reported. The date is dropped without a diagnostic, whatever it
            // is.
            if (0 != value.Fraction)
            {
                PostFractionalTruncation(in_listener);
            }
        }

        // The column's precision cuts the fraction, whatever the buffer's.
        void TimestampToTimestamp(const void* in_source, void* in_target,
                                  SQLLEN& io_targetLength, IConversionListener& in_listener,
                                  vireo_int16 in_sqlPrecision)
        {
            VIREO_ASSERT(in_source);
            const ZUZTimestamp& value = *static_cast<const ZUZTimestamp*>(in_source);
            io_targetLength = TIMESTAMP_STRUCT_LENGTH;
            bool cut = false;
            // The fraction starts at 0 and is filled in by the next statement, because CutFraction
            // also has to report whether digits were lost.
            TIMESTAMP_STRUCT target = { value.Year,   value.Month,  value.Day, value.Hour,
                                        value.Minute, value.Second, 0 };
            target.fraction = CutFraction(value.Fraction, in_sqlPrecision, cut);
            WriteTimestampStruct(target, in_target);
            if (cut)
            {
                PostFractionalTruncation(in_listener);
            }
        }
    }

    // ---- The functors: each runs the body of its form ----

    void SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        // The source length is ignored here and in the functors below: the record behind in_source
        // has a fixed size.
        DateToChar(in_source, in_target, io_targetLength, in_listener);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_WCHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        // m_targetEncoding sets the width of a code unit, and through it the byte length that is
        // reported.
        DateToWChar(in_source, in_target, io_targetLength, in_listener, m_targetEncoding);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_TIMESTAMP>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& /* in_listener */)
    {
        DateToTimestamp(in_source, in_target, io_targetLength);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        // The column's precision sets the number of fraction digits, and m_keepZeroFraction goes
        // into the decision whether the fraction is shown.
        TimeToChar(in_source, in_target, io_targetLength, in_listener, m_sourcePrecision,
                   m_keepZeroFraction);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_WCHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        TimeToWChar(in_source, in_target, io_targetLength, in_listener, m_sourcePrecision,
                    m_keepZeroFraction, m_targetEncoding);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIME>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        TimeToTime(in_source, in_target, io_targetLength, in_listener);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_TYPE_TIMESTAMP>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        // Passes the precision of the target, whereas the timestamp-to-timestamp functor passes
        // that of the source. Swapping them would change which digits are cut and when a
        // truncation is posted.
        TimeToTimestamp(in_source, in_target, io_targetLength, in_listener, m_targetPrecision);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_CHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        TimestampToChar(in_source, in_target, io_targetLength, in_listener, m_sourcePrecision,
                        m_keepZeroFraction);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_WCHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        // The one functor here that does not use a body from the unnamed namespace. A change to
        // the cutting or refusal rules of TimestampToChar does not reach it and must be considered
        // separately in DateTimeTypesConversion.
        DateTimeTypesConversion::ConvertTimestampToWChar(in_source, in_target, io_targetLength,
                                                         in_listener, m_sourcePrecision,
                                                         m_keepZeroFraction, m_targetEncoding);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_DATE>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        TimestampToDate(in_source, in_target, io_targetLength, in_listener);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIME>::Convert(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener)
    {
        TimestampToTime(in_source, in_target, io_targetLength, in_listener);
    }

    void SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_TYPE_TIMESTAMP>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        // m_sourcePrecision is the column's: at precision 3 a stored fraction of 123456789 is
        // delivered as 123000000 with a truncation warning.
        TimestampToTimestamp(in_source, in_target, io_targetLength, in_listener,
                             m_sourcePrecision);
    }
}
}
