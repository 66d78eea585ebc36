// Today's date must stay right after January 2038 on the 32-bit build as
// well; no time_t crosses an interface of this unit, so it may use the 64-bit
// one.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#ifndef _TIME_BITS
// Both macros must stand above the first include, because the C library reads them when its
// headers are first pulled in. In glibc, _TIME_BITS 64 is accepted only together with
// _FILE_OFFSET_BITS 64, so the two belong together.
#define _TIME_BITS 64
#endif

#include "Support/TypedDataWrapper/ConversionFunctors/CDateTimeToSqlFunctor.h"

#include <sqltypes.h>

#include <cstring>
#include <ctime>

#include "Support/ConversionResult.h"
#include "Support/DateTimeTypesConversion.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_pow.h"

// A value of _TIME_BITS set on the command line wins over the one above, and a platform may ignore
// the macro; in either case a 32-bit time_t stops the build here instead of giving wrong dates at
// run time.
static_assert(8 == sizeof(time_t), "the local date must not wrap in 2038");

namespace Vireo
{
namespace Support
{
namespace
{
    // The most fraction digits a timestamp carries.
    const vireo_int32 MAX_FRACTION_PRECISION = DateTimeTypesConversion::MAX_FRACTION_DIGITS;

    // The size of the application's DATE and TIME structures, which a TIME
    // value reports as its length.
    const vireo_int32 DATE_TIME_STRUCT_SIZE = 6;

    // Copies the bytes instead of casting the pointer, so in_source needs no particular alignment.
    // T must be a plain structure that may be copied bytewise.
    template <typename T>
    T ReadStructure(const void* in_source)
    {
        T value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    // Whether a fraction in nanoseconds has digits beyond in_precision.
    bool HasFractionBeyond(vireo_uint32 in_fraction, vireo_int16 in_precision)
    {
        // With nine digits at most and a precision of 3, six digits are dropped: 123456789 %
        // 1000000 leaves 456789, so there are digits beyond, while 123000000 leaves 0. At full
        // precision the divisor is 1 and the answer is always false.
        const vireo_int32 dropped = MAX_FRACTION_PRECISION - in_precision;
        VIREO_ASSERT_MSG(0 <= dropped, "Invalid precision %d, must be in [0, %d]",
                         static_cast<int>(in_precision), MAX_FRACTION_PRECISION);
        return 0 != (in_fraction % vireo_pow10(dropped));
    }

    // The capacity the converter handed in: the six lowest values are length
    // codes and count as nothing, another negative one by its magnitude.
    vireo_int32 GetCapacity(vireo_int32 in_length)
    {
        // INT32_MIN + 5 counts as 0, INT32_MIN + 6 as 2147483642 and -20 as 20. Taking the lowest
        // values out first also keeps the negation from overflowing, since INT32_MIN has no
        // positive counterpart.
        return (0 <= in_length)                  ? in_length
               : (in_length <= INT32_MIN + 5) ? 0
                                                : -in_length;
    }

    void PostOutOfRange(IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }

    // Text of in_length characters into the target, whole or not at all:
    // narrow text is copied, wide text widened to code units of in_encoding.
    // A text that does not fit posts "NumericValOutOfRange" (2); the
    // reported length is the length needed either way. True when written.
    bool WriteWholeText(const char* in_text, vireo_int32 in_length, void* out_target,
                        vireo_int32& io_targetLength, EncodingType in_encoding, bool in_isWide,
                        IConversionListener& in_listener)
    {
        // Must be read before io_targetLength is overwritten below: the same variable brings the
        // capacity in and carries the needed length out.
        const vireo_int32 capacity = GetCapacity(io_targetLength);
        const vireo_int32 width =
            in_isWide ? static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding)) : 1;
        // Counted in bytes and without a terminator: ten characters in two-byte units report 20.
        io_targetLength = in_length * width;
        // A null target is a question for the length alone, so nothing is posted although the
        // answer is false.
        if (nullptr == out_target)
        {
            return false;
        }
        if (!in_isWide)
        {
            // A capacity equal to the length is enough, because no terminator is written after the
            // text.
            if (capacity < in_length)
            {
                PostOutOfRange(in_listener);
                return false;
            }
            std::memcpy(out_target, in_text, static_cast<size_t>(in_length));
            return true;
        }
        // The capacity goes in as bytes, not code units. The converter judges the fit itself, and
        // its failure is reported like a short narrow target.
        if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                in_text, in_length, out_target, capacity, in_encoding, false))
        {
            PostOutOfRange(in_listener);
            return false;
        }
        return true;
    }
    // ReadValid picks the overload by the structure it reads. These overloads must stay above that
    // template: the ODBC structures live in the global namespace, so lookup by argument type would
    // not find an overload declared further down in this one.
    bool IsValidStructure(const SQL_DATE_STRUCT& in_value)
    {
        return ZUZDate::Validate(static_cast<vireo_int16>(in_value.year), in_value.month,
                                 in_value.day);
    }

    // A time structure has no fraction.
    bool IsValidStructure(const SQL_TIME_STRUCT& in_value)
    {
        return ZUZTime::Validate(in_value.hour, in_value.minute, in_value.second, 0);
    }

    // Checks the fraction only as part of a valid timestamp. Whether it suits the precision of the
    // column is a separate question, which the conversions ask later.
    bool IsValidStructure(const SQL_TIMESTAMP_STRUCT& in_value)
    {
        return ZUZTimestamp::Validate(static_cast<vireo_int16>(in_value.year), in_value.month,
                                      in_value.day, in_value.hour, in_value.minute,
                                      in_value.second, in_value.fraction);
    }

    // The application's structure when it holds a valid value; otherwise
    // in_invalid is posted and the answer is false.
    template <typename T>
    bool ReadValid(const void* in_source, T& out_value, const ConversionResult& in_invalid,
                   IConversionListener& in_listener)
    {
        // Filled even when the value turns out invalid, so a caller must test the answer before it
        // uses out_value.
        out_value = ReadStructure<T>(in_source);
        const bool isValid = IsValidStructure(out_value);
        if (!isValid)
        {
            // The caller chooses the result: conversions to a structure pass the invalid datetime
            // format, conversions to text the datetime field overflow.
            in_listener.Post(in_invalid);
        }
        return isValid;
    }

    // The date fields of a date or timestamp value.
    template <typename T>
    void StoreDate(SQLSMALLINT in_year, SQLUSMALLINT in_month, SQLUSMALLINT in_day, T& out_target)
    {
        // Serves ZUZDate and ZUZTimestamp alike, which share these field names. Nothing is checked
        // here; the callers store only fields that ReadValid has accepted or that they made
        // themselves.
        out_target.Year = static_cast<vireo_int16>(in_year);
        out_target.Month = in_month;
        out_target.Day = in_day;
    }

    // The time fields of a time or timestamp value.
    template <typename T>
    void StoreTime(SQLUSMALLINT in_hour, SQLUSMALLINT in_minute, SQLUSMALLINT in_second,
                   vireo_uint32 in_fraction, T& out_target)
    {
        // The fraction is stored as given, in nanoseconds, and is not cut to any precision.
        out_target.Hour = in_hour;
        out_target.Minute = in_minute;
        out_target.Second = in_second;
        out_target.Fraction = in_fraction;
    }
}

    // An invalid date leaves both the target and the length as they were. The target is written
    // without a null test, here and in the other conversions to a structure, so it must point to a
    // value of the right type.
    void CDateTimeToSqlConversion::DateToDate(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              IConversionListener& in_listener)
    {
        SQL_DATE_STRUCT value;
        if (ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                     in_listener))
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZDate));
            StoreDate(value.year, value.month, value.day, *static_cast<ZUZDate*>(out_target));
        }
    }

    // The result is midnight of the given day: 2024-02-29 becomes 2024-02-29 00:00:00 with a zero
    // fraction.
    void CDateTimeToSqlConversion::DateToTimestamp(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        SQL_DATE_STRUCT value;
        if (ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                     in_listener))
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
            ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
            StoreDate(value.year, value.month, value.day, target);
            StoreTime(0, 0, 0, 0, target);
        }
    }

    void CDateTimeToSqlConversion::TimeToTime(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              IConversionListener& in_listener)
    {
        SQL_TIME_STRUCT value;
        if (ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                     in_listener))
        {
            // The length of the application's structure is reported here, not sizeof(ZUZTime),
            // although a ZUZTime is what gets written.
            io_targetLength = DATE_TIME_STRUCT_SIZE;
            StoreTime(value.hour, value.minute, value.second, 0, *static_cast<ZUZTime*>(out_target));
        }
    }

    // A time has no date, so the current local date fills that part.
    void CDateTimeToSqlConversion::TimeToTimestamp(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        // Set before the value is checked, so the length changes even when the time is refused;
        // DateToTimestamp sets it only for a valid value.
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
        SQL_TIME_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                      in_listener))
        {
            return;
        }
        // The clock is read anew for each value, so rows converted on either side of midnight get
        // different dates.
        const std::time_t now = std::time(nullptr);
        std::tm today;
        // The _r form fills the caller's own structure; plain localtime would share one static
        // result among all threads.
        localtime_r(&now, &today);
        ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
        // tm_year counts from 1900 and tm_mon from 0: January 2038 arrives as 138 and 0 and is
        // stored as 2038 and 1.
        StoreDate(static_cast<SQLSMALLINT>(today.tm_year + 1900),
                  static_cast<SQLUSMALLINT>(today.tm_mon + 1),
                  static_cast<SQLUSMALLINT>(today.tm_mday), target);
        StoreTime(value.hour, value.minute, value.second, 0, target);
    }

    // Succeeds only for a timestamp at exactly midnight, since a date could not hold the rest. On
    // any refusal the target and the length keep their old contents.
    void CDateTimeToSqlConversion::TimestampToDate(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        SQL_TIMESTAMP_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                           in_listener))
        {
            return;
        }
        // One nanosecond past midnight is enough to refuse the value. The fields are known to be
        // valid by now, so this result always means a lost time part, not a malformed timestamp.
        if ((0 != value.hour) || (0 != value.minute) || (0 != value.second) ||
            (0 != value.fraction))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZDate));
        StoreDate(value.year, value.month, value.day, *static_cast<ZUZDate*>(out_target));
    }

    // The date part is dropped without a result, but fraction digits beyond in_precision refuse
    // the value before anything is stored. There is no length parameter, so reporting a length is
    // left to the caller.
    void CDateTimeToSqlConversion::TimestampToTime(const void* in_source, void* out_target,
                                                   vireo_int16 in_precision,
                                                   IConversionListener& in_listener)
    {
        SQL_TIMESTAMP_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                           in_listener))
        {
            return;
        }
        // With precision 3 a fraction of 120000000 passes, and 120400000 is refused because 400000
        // remains.
        if (HasFractionBeyond(value.fraction, in_precision))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        StoreTime(value.hour, value.minute, value.second, value.fraction,
                  *static_cast<ZUZTime*>(out_target));
    }

    void CDateTimeToSqlConversion::TimestampToTimestamp(const void* in_source, void* out_target,
                                                        vireo_int32& io_targetLength,
                                                        vireo_int16 in_precision,
                                                        IConversionListener& in_listener)
    {
        SQL_TIMESTAMP_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_INVALID_DATETIME_FORMAT(),
                           in_listener))
        {
            return;
        }
        // The length and the target are set before the precision is judged, the reverse of
        // TimestampToTime. The fraction goes over in full, digits beyond the precision included.
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
        ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
        StoreDate(value.year, value.month, value.day, target);
        StoreTime(value.hour, value.minute, value.second, value.fraction, target);
        // The value stays copied; the conversion fails all the same.
        if (HasFractionBeyond(value.fraction, in_precision))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
        }
    }

    void CDateTimeToSqlConversion::DateToText(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              EncodingType in_encoding, bool in_isWide,
                                              IConversionListener& in_listener)
    {
        SQL_DATE_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW(),
                      in_listener))
        {
            return;
        }
        char text[DateTimeTypesConversion::DATE_TEXT_LENGTH + 1];
        const vireo_int32 length = DateTimeTypesConversion::WriteDate(
            static_cast<vireo_int16>(value.year), value.month, value.day, text);
        // The answer can be ignored: by now WriteWholeText has posted any refusal and set the
        // length, and nothing follows that depends on it.
        WriteWholeText(text, length, out_target, io_targetLength, in_encoding, in_isWide,
                       in_listener);
    }

    void CDateTimeToSqlConversion::TimeToText(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              EncodingType in_encoding, bool in_isWide,
                                              IConversionListener& in_listener)
    {
        // Wide text refuses a short column before it looks at the value.
        if (in_isWide && (GetCapacity(io_targetLength) /
                              static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding)) <
                          DateTimeTypesConversion::TIME_TEXT_LENGTH))
        {
            // The length stays as it came in, while a refusal in WriteWholeText reports the length
            // needed. For eight characters in two-byte units, 15 bytes hold 7 units and are
            // refused, 16 pass. A null target does not skip this test.
            PostOutOfRange(in_listener);
            return;
        }
        SQL_TIME_STRUCT value;
        if (!ReadValid(in_source, value, *ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW(),
                      in_listener))
        {
            return;
        }
        // Exactly as long as the text, so WriteTime must not write anything beyond its last
        // character.
        char text[DateTimeTypesConversion::TIME_TEXT_LENGTH];
        const vireo_int32 length =
            DateTimeTypesConversion::WriteTime(value.hour, value.minute, value.second, text);
        // Narrow text meets its capacity test only here, after the value was checked. An invalid
        // time in a short column therefore posts a field overflow for narrow text and an
        // out-of-range result for wide text.
        WriteWholeText(text, length, out_target, io_targetLength, in_encoding, in_isWide,
                       in_listener);
    }

    void CDateTimeToSqlConversion::TimestampToText(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   vireo_int32 in_precision,
                                                   bool in_keepZeroFraction,
                                                   EncodingType in_encoding, bool in_isWide,
                                                   IConversionListener& in_listener)
    {
        // The cast to an unsigned type turns -1 into 65535, so one comparison catches negative
        // precisions as well as those that are too large.
        VIREO_ASSERT_MSG(static_cast<vireo_uint16>(in_precision) <= MAX_FRACTION_PRECISION,
                         "Invalid precision %d, must be in [0, %d]",
                         static_cast<int>(in_precision), MAX_FRACTION_PRECISION);
        SQL_TIMESTAMP_STRUCT source;
        if (!ReadValid(in_source, source, *ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW(),
                           in_listener))
        {
            return;
        }
        // The text writer takes the internal timestamp type, so the checked fields are moved over
        // first.
        ZUZTimestamp value;
        StoreDate(source.year, source.month, source.day, value);
        StoreTime(source.hour, source.minute, source.second, source.fraction, value);
        const vireo_int16 precision = static_cast<vireo_int16>(in_precision);
        // When the fraction is not shown, the text is written with 0 digits. That affects only the
        // text; the loss test below still uses the real precision.
        const bool isFractionShown = DateTimeTypesConversion::IsFractionShown(
            precision, value.Fraction, in_keepZeroFraction);
        char text[DateTimeTypesConversion::MAX_TIMESTAMP_TEXT_LENGTH + 1];
        const vireo_int32 length =
            DateTimeTypesConversion::WriteTimestamp(value, isFractionShown ? precision : 0, text);
        // A parameter never loses fraction digits, shown or not (P 0 shows
        // none). The fit is judged all the same, and its refusal, when there
        // is one, is the last result posted.
        const bool isCut = DateTimeTypesConversion::HasDigitsBeyond(value.Fraction, precision);
        if (isCut)
        {
            // No return here: the fit still has to be judged, and it can post a second result
            // after this one.
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        }
        if (!in_isWide)
        {
            // Narrow text compares the capacity as it came, signed.
            if (length > io_targetLength)
            {
                // Any negative length is refused here, while the wide path takes -30 as 30. The
                // test comes before the null check, so even a request for the length needs enough
                // capacity. The length is left unchanged, and the result differs from the one
                // WriteWholeText posts, which is why narrow text is not passed to it.
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                return;
            }
            // The loss was posted above; target and length stay untouched.
            if (isCut)
            {
                return;
            }
            // Set before the null test, so a null target still learns the length.
            io_targetLength = length;
            if (nullptr == out_target)
            {
                return;
            }
            std::memcpy(out_target, text, static_cast<size_t>(length));
            return;
        }
        if (isCut)
        {
            // WriteWholeText cannot be used for a cut value because it would store the text. Only
            // the fit is judged and the needed length reported; the target is not written.
            const vireo_int32 bytes =
                length * static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding));
            if (GetCapacity(io_targetLength) < bytes)
            {
                PostOutOfRange(in_listener);
            }
            // Assigned after the comparison, which still needed the incoming capacity from the
            // same variable.
            io_targetLength = bytes;
            return;
        }
        WriteWholeText(text, length, out_target, io_targetLength, in_encoding, true, in_listener);
    }
}
}
