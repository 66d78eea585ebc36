/*
 * Converts TIME values to narrow or wide text, to TIME and to TIMESTAMP. Each Convert keeps one
 * order: transfer the null flag, fetch the stored struct, validate it, and only then write the
 * target, so an invalid time ends in a datetime field overflow with no value stored. The storing
 * and cutting steps in Impl are also used by the timestamp conversions, so both cut a fraction in
 * the same way. A cut fraction is reported, but the value is stored all the same.
 */
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"

#include <time.h>

#include "Support/DateTimeTypesConversion.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/Vireo.h"
#include "Support/vireo_pow.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The fraction is a whole number of the finest units, so the digits beyond in_precision are
    // its remainder by a power of ten. With nine digits at the most and a precision of 3,
    // 123456789 leaves a rest of 456789 and becomes 123000000, while 123000000 itself passes
    // unchanged with a null result. Cutting never rounds up, so nothing can carry into the
    // seconds. in_precision must not exceed the maximum, or the exponent would be negative.
    ConversionResult* AdjustPrecision(vireo_uint32& io_fraction, vireo_int16 in_precision)
    {
        VIREO_ASSERT(io_fraction <= ZUZ_TIME_MAX_FRACTION);
        const vireo_uint64 rest =
            io_fraction % vireo_pow10(ZUZ_TIME_MAX_FRACTION_PRECISION - in_precision);
        if (0 == rest)
        {
            return nullptr;
        }
        io_fraction -= static_cast<vireo_uint32>(rest);
        return NewFractionalTruncation(CONV_TRUNCATION_ROUNDED_DOWN);
    }

    // The target's fraction cut to the target's precision.
    ConversionResult* AdjustTargetPrecision(SqlData& in_target, vireo_uint32& io_fraction)
    {
        const vireo_int16 targetPrecision = in_target.GetMetadata()->GetPrecision();
        VIREO_ASSERT(targetPrecision <= ZUZ_TS_MAX_FRACTION_PRECISION);
        return AdjustPrecision(io_fraction, targetPrecision);
    }

    // Expects a time its caller has validated. The fields are copied first and the fraction is
    // then cut in the target, so the source keeps all its digits. The result is either null or a
    // fractional truncation, and the time is stored in both cases.
    ConversionResult* StoreTime(const ZUZTime& in_time, SqlData& io_target)
    {
        VIREO_ASSERT(io_target.GetLength() == sizeof(ZUZTime));
        ZUZTime* targetTime = static_cast<ZUZTime*>(io_target.GetBuffer());
        VIREO_ASSERT(targetTime);
        StoreFixedConvertedLength<ZUZTime>(io_target);
        targetTime->Hour = in_time.Hour;
        targetTime->Minute = in_time.Minute;
        targetTime->Second = in_time.Second;
        targetTime->Fraction = in_time.Fraction;
        return AdjustTargetPrecision(io_target, targetTime->Fraction);
    }

    // Serves both a timestamp source and a time that was completed with today's date. As in
    // StoreTime, the cut is made on the target's copy.
    ConversionResult* StoreTimestamp(const ZUZTimestamp& in_timestamp, SqlData& io_target)
    {
        StoreFixedConvertedLength<ZUZTimestamp>(io_target);
        VIREO_ASSERT(io_target.GetLength() == sizeof(ZUZTimestamp));
        ZUZTimestamp* targetTimestamp = static_cast<ZUZTimestamp*>(io_target.GetBuffer());
        VIREO_ASSERT(targetTimestamp);
        *targetTimestamp = in_timestamp;
        return AdjustTargetPrecision(io_target, targetTimestamp->Fraction);
    }
}

namespace
{
    // "hh:mm:ss.fffffffff" at the most.
    const vireo_uint32 TIME_TEXT_ROOM = DateTimeTypesConversion::TIME_TEXT_LENGTH + 1 +
                                        DateTimeTypesConversion::MAX_FRACTION_DIGITS;

    // The stored time of a TIME source, which must be there and whole.
    const ZUZTime& SourceTime(SqlData& in_source)
    {
        VIREO_ASSERT(in_source.GetLength() == sizeof(ZUZTime));
        const ZUZTime* sourceTime = static_cast<const ZUZTime*>(in_source.GetBuffer());
        VIREO_ASSERT(sourceTime);
        return *sourceTime;
    }

    // The struct comes straight from a buffer, so its fields are checked before they are used as
    // text or stored.
    bool IsValidTime(const ZUZTime& in_time)
    {
        return ZUZTime::Validate(in_time.Hour, in_time.Minute, in_time.Second, in_time.Fraction);
    }

    // The time's text at in_precision digits; digits beyond it that are not
    // zero are cut with a fractional truncation (1).
    ConversionResult* ConvertToChar(const ZUZTime& in_time, vireo_int16 in_precision,
                                    bool in_isKeepTimeZeroFraction,
                                    char (&out_text)[TIME_TEXT_ROOM], vireo_uint32& out_length)
    {
        VIREO_ASSERT(in_precision <= ZUZ_TIME_MAX_FRACTION_PRECISION);
        vireo_int32 length = DateTimeTypesConversion::WriteTime(in_time.Hour, in_time.Minute,
                                                                in_time.Second, out_text);
        ConversionResult* result = nullptr;
        // When no fraction is shown, the text ends at the seconds and the result stays null.
        if (DateTimeTypesConversion::IsFractionShown(in_precision, in_time.Fraction,
                                                     in_isKeepTimeZeroFraction))
        {
            length += DateTimeTypesConversion::WriteFraction(in_time.Fraction, in_precision,
                                                            out_text + length,
                                                            TIME_TEXT_ROOM - length);
            // The cut is made on a copy whose value is dropped: only the result is wanted, to tell
            // whether the text lost digits that are not zero.
            vireo_uint32 fraction = in_time.Fraction;
            result = Impl::AdjustPrecision(fraction, in_precision);
        }
        out_length = static_cast<vireo_uint32>(length);
        return result;
    }
}

    // The number of fraction digits follows the source's precision, not anything the text target
    // declares.
    template <typename T>
    ConversionResult* TimeCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME);
        VIREO_ASSERT_TEXT_SIDE(T, in_target);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTime& value = SourceTime(in_source);
        if (!IsValidTime(value))
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        // The text is built in narrow characters for both forms; only WriteDateTimeTextAs depends
        // on T.
        char text[TIME_TEXT_ROOM];
        vireo_uint32 length = 0;
        // Keeps hold of a possible truncation while the text is being written; it is given up to
        // the caller at the end.
        AutoPtr<ConversionResult> result(ConvertToChar(
            value, in_source.GetMetadata()->GetPrecision(), m_isKeepTimeZeroFraction, text,
            length));
        Impl::WriteDateTimeTextAs<T>(text, length, in_target);
        return result.Relinquish();
    }

    // Even between equal types the value is validated and its fraction cut, as the target may have
    // a lower precision than the source.
    template <>
    ConversionResult* TimeCvt<ZUZTime>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTime& value = SourceTime(in_source);
        if (!IsValidTime(value))
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        return Impl::StoreTime(value, in_target);
    }

    // A TIME has no date, so the current one is filled in: the same source gives different
    // timestamps on different days.
    template <>
    ConversionResult* TimeCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTime& value = SourceTime(in_source);
        if (!IsValidTime(value))
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        // Today in the process's local time zone, read at every call; the
        // re-entrant form, as converters run on several threads.
        const time_t now = time(nullptr);
        struct tm today = {};
        localtime_r(&now, &today);
        ZUZTimestamp timestamp;
        // struct tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
        timestamp.Year = static_cast<vireo_int16>(today.tm_year + 1900);
        timestamp.Month = static_cast<vireo_uint16>(today.tm_mon + 1);
        timestamp.Day = static_cast<vireo_uint16>(today.tm_mday);
        timestamp.Hour = value.Hour;
        timestamp.Minute = value.Minute;
        timestamp.Second = value.Second;
        timestamp.Fraction = value.Fraction;
        return Impl::StoreTimestamp(timestamp, in_target);
    }

    // The generic Convert is defined in this source file, so its two text forms must be
    // instantiated here to be linked from elsewhere; the TIME and TIMESTAMP forms are specialized
    // above.
    template class TimeCvt<char*>;
    template class TimeCvt<wchar_t*>;
}
}
