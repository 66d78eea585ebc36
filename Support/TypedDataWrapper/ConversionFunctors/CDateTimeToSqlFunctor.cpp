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

    template <typename T>
    T ReadStructure(const void* in_source)
    {
        T value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    bool IsValidTimestamp(const SQL_TIMESTAMP_STRUCT& in_value)
    {
        return ZUZTimestamp::Validate(static_cast<vireo_int16>(in_value.year), in_value.month,
                                      in_value.day, in_value.hour, in_value.minute,
                                      in_value.second, in_value.fraction);
    }

    // Whether a fraction in nanoseconds has digits beyond in_precision.
    bool HasFractionBeyond(vireo_uint32 in_fraction, vireo_int16 in_precision)
    {
        const vireo_int32 dropped = MAX_FRACTION_PRECISION - in_precision;
        VIREO_ASSERT_MSG(0 <= dropped, "Invalid precision %d, must be in [0, %d]",
                         static_cast<int>(in_precision), MAX_FRACTION_PRECISION);
        return 0 != (in_fraction % vireo_pow10(dropped));
    }

    // The capacity the converter handed in: the six lowest values are length
    // codes and count as nothing, another negative one by its magnitude.
    vireo_int32 GetCapacity(vireo_int32 in_length)
    {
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
        const vireo_int32 capacity = GetCapacity(io_targetLength);
        const vireo_int32 width =
            in_isWide ? static_cast<vireo_int32>(CToSqlCodeUnitWidth(in_encoding)) : 1;
        io_targetLength = in_length * width;
        if (nullptr == out_target)
        {
            return false;
        }
        if (!in_isWide)
        {
            if (capacity < in_length)
            {
                PostOutOfRange(in_listener);
                return false;
            }
            std::memcpy(out_target, in_text, static_cast<size_t>(in_length));
            return true;
        }
        if (!Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                in_text, in_length, out_target, capacity, in_encoding, false))
        {
            PostOutOfRange(in_listener);
            return false;
        }
        return true;
    }
}

    void CDateTimeToSqlConversion::DateToDate(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              IConversionListener& in_listener)
    {
        const SQL_DATE_STRUCT value = ReadStructure<SQL_DATE_STRUCT>(in_source);
        if (!ZUZDate::Validate(static_cast<vireo_int16>(value.year), value.month, value.day))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZDate));
        ZUZDate& target = *static_cast<ZUZDate*>(out_target);
        target.Year = static_cast<vireo_int16>(value.year);
        target.Month = value.month;
        target.Day = value.day;
    }

    void CDateTimeToSqlConversion::DateToTimestamp(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        const SQL_DATE_STRUCT value = ReadStructure<SQL_DATE_STRUCT>(in_source);
        if (!ZUZDate::Validate(static_cast<vireo_int16>(value.year), value.month, value.day))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
        ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
        target.Year = static_cast<vireo_int16>(value.year);
        target.Month = value.month;
        target.Day = value.day;
        target.Hour = 0;
        target.Minute = 0;
        target.Second = 0;
        target.Fraction = 0;
    }

    void CDateTimeToSqlConversion::TimeToTime(const void* in_source, void* out_target,
                                              vireo_int32& io_targetLength,
                                              IConversionListener& in_listener)
    {
        const SQL_TIME_STRUCT value = ReadStructure<SQL_TIME_STRUCT>(in_source);
        if (!ZUZTime::Validate(value.hour, value.minute, value.second, 0))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        io_targetLength = DATE_TIME_STRUCT_SIZE;
        ZUZTime& target = *static_cast<ZUZTime*>(out_target);
        target.Hour = value.hour;
        target.Minute = value.minute;
        target.Second = value.second;
        target.Fraction = 0;
    }

    void CDateTimeToSqlConversion::TimeToTimestamp(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
        const SQL_TIME_STRUCT value = ReadStructure<SQL_TIME_STRUCT>(in_source);
        if (!ZUZTime::Validate(value.hour, value.minute, value.second, 0))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        const std::time_t now = std::time(nullptr);
        std::tm today;
        localtime_r(&now, &today);
        ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
        target.Year = static_cast<vireo_int16>(today.tm_year + 1900);
        target.Month = static_cast<vireo_uint16>(today.tm_mon + 1);
        target.Day = static_cast<vireo_uint16>(today.tm_mday);
        target.Hour = value.hour;
        target.Minute = value.minute;
        target.Second = value.second;
        target.Fraction = 0;
    }

    void CDateTimeToSqlConversion::TimestampToDate(const void* in_source, void* out_target,
                                                   vireo_int32& io_targetLength,
                                                   IConversionListener& in_listener)
    {
        const SQL_TIMESTAMP_STRUCT value = ReadStructure<SQL_TIMESTAMP_STRUCT>(in_source);
        if (!IsValidTimestamp(value))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        if ((0 != value.hour) || (0 != value.minute) || (0 != value.second) ||
            (0 != value.fraction))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZDate));
        ZUZDate& target = *static_cast<ZUZDate*>(out_target);
        target.Year = static_cast<vireo_int16>(value.year);
        target.Month = value.month;
        target.Day = value.day;
    }

    void CDateTimeToSqlConversion::TimestampToTime(const void* in_source, void* out_target,
                                                   vireo_int16 in_precision,
                                                   IConversionListener& in_listener)
    {
        const SQL_TIMESTAMP_STRUCT value = ReadStructure<SQL_TIMESTAMP_STRUCT>(in_source);
        if (!IsValidTimestamp(value))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        if (HasFractionBeyond(value.fraction, in_precision))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        ZUZTime& target = *static_cast<ZUZTime*>(out_target);
        target.Hour = value.hour;
        target.Minute = value.minute;
        target.Second = value.second;
        target.Fraction = value.fraction;
    }

    void CDateTimeToSqlConversion::TimestampToTimestamp(const void* in_source, void* out_target,
                                                        vireo_int32& io_targetLength,
                                                        vireo_int16 in_precision,
                                                        IConversionListener& in_listener)
    {
        const SQL_TIMESTAMP_STRUCT value = ReadStructure<SQL_TIMESTAMP_STRUCT>(in_source);
        if (!IsValidTimestamp(value))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_DATETIME_FORMAT());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZTimestamp));
        ZUZTimestamp& target = *static_cast<ZUZTimestamp*>(out_target);
        target.Year = static_cast<vireo_int16>(value.year);
        target.Month = value.month;
        target.Day = value.day;
        target.Hour = value.hour;
        target.Minute = value.minute;
        target.Second = value.second;
        target.Fraction = value.fraction;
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
        const SQL_DATE_STRUCT value = ReadStructure<SQL_DATE_STRUCT>(in_source);
        if (!ZUZDate::Validate(static_cast<vireo_int16>(value.year), value.month, value.day))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        char text[DateTimeTypesConversion::DATE_TEXT_LENGTH + 1];
        const vireo_int32 length = DateTimeTypesConversion::WriteDate(
            static_cast<vireo_int16>(value.year), value.month, value.day, text);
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
            PostOutOfRange(in_listener);
            return;
        }
        const SQL_TIME_STRUCT value = ReadStructure<SQL_TIME_STRUCT>(in_source);
        if (!ZUZTime::Validate(value.hour, value.minute, value.second, 0))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        char text[DateTimeTypesConversion::TIME_TEXT_LENGTH];
        const vireo_int32 length =
            DateTimeTypesConversion::WriteTime(value.hour, value.minute, value.second, text);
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
        VIREO_ASSERT_MSG(static_cast<vireo_uint16>(in_precision) <= MAX_FRACTION_PRECISION,
                         "Invalid precision %d, must be in [0, %d]",
                         static_cast<int>(in_precision), MAX_FRACTION_PRECISION);
        const SQL_TIMESTAMP_STRUCT source = ReadStructure<SQL_TIMESTAMP_STRUCT>(in_source);
        if (!IsValidTimestamp(source))
        {
            in_listener.Post(*ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
            return;
        }
        ZUZTimestamp value;
        value.Year = static_cast<vireo_int16>(source.year);
        value.Month = source.month;
        value.Day = source.day;
        value.Hour = source.hour;
        value.Minute = source.minute;
        value.Second = source.second;
        value.Fraction = source.fraction;
        const vireo_int16 precision = static_cast<vireo_int16>(in_precision);
        const bool isFractionShown = DateTimeTypesConversion::IsFractionShown(
            precision, value.Fraction, in_keepZeroFraction);
        char text[DateTimeTypesConversion::MAX_TIMESTAMP_TEXT_LENGTH + 1];
        const vireo_int32 length =
            DateTimeTypesConversion::WriteTimestamp(value, isFractionShown ? precision : 0, text);
        const bool isCut =
            isFractionShown && DateTimeTypesConversion::HasDigitsBeyond(value.Fraction, precision);
        if (!in_isWide)
        {
            // Narrow text compares the capacity as it came, signed.
            if (length > io_targetLength)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                return;
            }
            io_targetLength = length;
            if (nullptr == out_target)
            {
                return;
            }
            std::memcpy(out_target, text, static_cast<size_t>(length));
        }
        else if (!WriteWholeText(text, length, out_target, io_targetLength, in_encoding, true,
                                 in_listener))
        {
            return;
        }
        if (isCut)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }
}
}
