/*
 * Converts TIMESTAMP values to narrow or wide text, to DATE, to TIME and to TIMESTAMP. As with
 * times, each Convert transfers the null flag, fetches the struct, validates it and then writes
 * the target. TIME and TIMESTAMP targets are filled by StoreTime and StoreTimestamp, which cut the
 * fraction to the target's precision, whereas text is cut to the source's. What counts as a loss
 * depends on the target: a DATE reports a dropped time of day, but a TIME does not report the
 * dropped date.
 */
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"

#include "Support/DateTimeTypesConversion.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The stored value of a TIMESTAMP source, which must be there and
    // whole.
    const ZUZTimestamp& SourceTimestamp(SqlData& in_source)
    {
        VIREO_ASSERT(in_source.GetLength() == sizeof(ZUZTimestamp));
        const ZUZTimestamp* sourceTs = static_cast<const ZUZTimestamp*>(in_source.GetBuffer());
        VIREO_ASSERT(sourceTs);
        return *sourceTs;
    }

    // "-YYYY-MM-DD hh:mm:ss.fffffffff" at the most.
    const vireo_uint32 TIMESTAMP_TEXT_ROOM = DateTimeTypesConversion::MAX_TIMESTAMP_TEXT_LENGTH + 1;

    // The timestamp's text at in_precision digits of fraction, cut as a
    // time's is.
    ConversionResult* ConvertToChar(const ZUZTimestamp& in_value, vireo_int16 in_precision,
                                    bool in_isKeepTimestampZeroFraction,
                                    char (&out_text)[TIMESTAMP_TEXT_ROOM], vireo_uint32& out_length)
    {
        VIREO_ASSERT(in_precision <= ZUZ_TS_MAX_FRACTION_PRECISION);
        // Decided once and used twice: for the digits written and for whether a cut can be
        // reported.
        const bool isFractionShown = DateTimeTypesConversion::IsFractionShown(
            in_precision, in_value.Fraction, in_isKeepTimestampZeroFraction);
        // A fraction that is not shown is passed on as zero digits.
        out_length = static_cast<vireo_uint32>(DateTimeTypesConversion::WriteTimestamp(
            in_value, isFractionShown ? in_precision : 0, out_text));
        if (!isFractionShown)
        {
            return nullptr;
        }
        // Works on a copy, for the result alone. At a precision of 3, a fraction of 123456789
        // reports a truncation, while 120000000 loses nothing and gives null.
        vireo_uint32 fraction = in_value.Fraction;
        return Impl::AdjustPrecision(fraction, in_precision);
    }
}

    // A character target has no fraction precision to follow, so the source's decides how many
    // digits appear.
    template <typename T>
    ConversionResult* TimestampCvt<T>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        VIREO_ASSERT(in_target.GetMetadata()->IsAnyCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTimestamp& value = SourceTimestamp(in_source);
        if (!value.IsValid())
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        char text[TIMESTAMP_TEXT_ROOM];
        vireo_uint32 length = 0;
        // The truncation is held while the text is written, and returned only afterwards.
        AutoPtr<ConversionResult> result(
            ConvertToChar(value, in_source.GetMetadata()->GetPrecision(),
                          m_isKeepTimestampZeroFraction, text, length));
        Impl::WriteDateTimeTextAs<T>(text, length, in_target);
        return result.Relinquish();
    }

    // Keeps year, month and day and drops the time of day.
    template <>
    ConversionResult* TimestampCvt<ZUZDate>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_DATE);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTimestamp& value = SourceTimestamp(in_source);
        // The timestamp is validated as a whole, not only the fields that are kept.
        if (!value.IsValid())
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        VIREO_ASSERT(in_target.GetLength() == sizeof(ZUZDate));
        ZUZDate* targetDate = static_cast<ZUZDate*>(in_target.GetBuffer());
        VIREO_ASSERT(targetDate);
        StoreFixedConvertedLength<ZUZDate>(in_target);
        targetDate->Year = value.Year;
        targetDate->Month = value.Month;
        targetDate->Day = value.Day;
        // Any part of the time that is not zero counts as lost: midnight converts with a null
        // result, but 00:00:01 gives a fractional truncation. The date is already stored by then
        // and stays valid beside the result.
        if ((0 != value.Hour) || (0 != value.Minute) || (0 != value.Second) ||
            (0 != value.Fraction))
        {
            return NewFractionalTruncation(CONV_TRUNCATION_ROUNDED_DOWN);
        }
        return nullptr;
    }

    // Drops the date without a result of its own; only a fraction finer than the target's
    // precision is reported.
    template <>
    ConversionResult* TimestampCvt<ZUZTime>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIME);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTimestamp& value = SourceTimestamp(in_source);
        if (!value.IsValid())
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        // A ZUZTime is built first so that StoreTime can do the length check, the storing and the
        // cut, just as for a TIME source.
        ZUZTime time;
        time.Hour = value.Hour;
        time.Minute = value.Minute;
        time.Second = value.Second;
        time.Fraction = value.Fraction;
        return Impl::StoreTime(time, in_target);
    }

    // Not a plain copy: a fraction of six digits going into a target of precision 3 loses its last
    // three, and this is reported unless they are zeros.
    template <>
    ConversionResult* TimestampCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        VIREO_ASSERT(in_target.GetMetadata()->GetZUZType() == ZUZ_SQL_TYPE_TIMESTAMP);
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const ZUZTimestamp& value = SourceTimestamp(in_source);
        if (!value.IsValid())
        {
            return Impl::NewDatetimeFieldOverflow();
        }
        return Impl::StoreTimestamp(value, in_target);
    }

    // Only the text forms use the generic Convert and need instantiating; the others are
    // specialized above.
    template class TimestampCvt<char*>;
    template class TimestampCvt<wchar_t*>;
}
}
