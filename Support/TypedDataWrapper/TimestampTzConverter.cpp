/*
 * Converts timestamps between text and ZUZTimestamp with ICU, using one date pattern per
 * converter. Reading parses the text into a fresh GMT calendar, takes the instant and splits it
 * into fields on a second GMT calendar that the converter keeps. Writing goes the other way: the
 * fields make an instant, and a formatter for the requested zone prints it. Formatters are built
 * on first use and cached by zone. Both conversion methods are const yet change the cache, and
 * reading also changes the kept calendar, so calls on one converter must not overlap.
 */
#include "Support/TimestampTzConverter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unicode/bytestream.h>
#include <unicode/errorcode.h>
#include <unicode/gregocal.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

#ifndef VIREO_INT16_MAX
// Fallback limits for the range asserts in ConvertStringToUTCTimestamp, used where no included
// header defines them.
#define VIREO_INT16_MAX INT16_MAX
#define VIREO_INT16_MIN INT16_MIN
#endif
#ifndef VIREO_UINT16_MAX
#define VIREO_UINT16_MAX UINT16_MAX
#endif

namespace Vireo
{
namespace Support
{
namespace
{
    const char* const TZ_NAMESPACE = "Vireo::Support";
    const char* const TZ_CLASS = "TimestampTzConverter";

    // Index = zone value; null where the value names no zone.
    const char* const TZ_IDS[] = {
        "GMT-12:00", "GMT-11:00", "GMT-10:00", "GMT-9:30",  "GMT-9:00",  "GMT-8:00",
        "GMT-7:00",  "GMT-6:00",  "GMT-5:00",  "GMT-4:30",  nullptr,     "GMT-3:30",
        "GMT-3:00",  "GMT-2:00",  "GMT-1:00",  "GMT",       "GMT+1:00",  "GMT+2:00",
        "GMT+3:00",  "GMT+3:30",  "GMT+4:00",  "GMT+4:30",  "GMT+5:00",  "GMT+5:30",
        "GMT+5:45",  "GMT+6:00",  "GMT+6:30",  "GMT+7:00",  "GMT+8:00",  "GMT+8:30",
        "GMT+8:45",  "GMT+9:00",  "GMT+9:30",  "GMT+10:00", "GMT+10:30", "GMT+11:00",
        "GMT+12:00", "GMT+12:45", "GMT+13:00", "GMT+14:00"
    };
    // Taken from the array, so the range check in TzEnumToTimeZone follows the table. With 40
    // entries the valid values are 0 to 39, except 10, whose slot is null.
    const int TZ_ID_COUNT = static_cast<int>(sizeof(TZ_IDS) / sizeof(TZ_IDS[0]));

    // ICU keeps milliseconds while ZUZTimestamp.Fraction counts nanoseconds. The 64-bit type makes
    // the products and quotients below 64-bit as well.
    const vireo_int64 TZ_NANOS_PER_MILLI = 1000000;

    // A null string becomes an empty one, so null input takes the same parse path as empty text.
    // ICU copies the characters, so the result does not depend on in_text staying alive.
    icu::UnicodeString ToIcuText(const vireo_wstring& in_text)
    {
        if (in_text.IsNull())
        {
            return icu::UnicodeString();
        }
        return icu::UnicodeString(in_text.GetConstBuffer(), in_text.GetLength());
    }

    // Sorts an ICU status into three cases: plain success returns, a warning is logged and
    // forgotten, a failure is logged and thrown. The logger may be null; that drops the message
    // but not the throw.
    void CheckAndThrow(icu::ErrorCode& io_status, ILogger* in_logger, const char* in_function,
                       const char* in_icuCall)
    {
        if (io_status.isSuccess() && (U_ZERO_ERROR == io_status.get()))
        {
            return;
        }
        if (!io_status.isFailure())
        {
            if (nullptr != in_logger)
            {
                WARNING_LOG(in_logger, TZ_NAMESPACE, TZ_CLASS, in_function,
                            "ICU Function %s returned an warning: %s", in_icuCall,
                            io_status.errorName());
            }
            // Without the reset a warning would stay in the status and be logged again by the next
            // check that shares it.
            io_status.reset();
            return;
        }
        if (nullptr != in_logger)
        {
            ERROR_LOG(in_logger, TZ_NAMESPACE, TZ_CLASS, in_function,
                      "ICU Function %s returned an error: %s", in_icuCall, io_status.errorName());
        }
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"DataConvAlgorithmError"));
    }

    // The cache is searched by zone alone and in_pattern is ignored on a hit. This holds because
    // each converter has its own cache and passes the same m_pattern every time. The returned
    // reference points into the cache.
    icu::SimpleDateFormat& GetOrCreate(Timezone in_zone, const icu::UnicodeString& in_pattern,
                                       AutoValueMap<Timezone, icu::SimpleDateFormat>& io_cache,
                                       ILogger* in_logger)
    {
        const auto found = io_cache.find(in_zone);
        if (io_cache.end() != found)
        {
            return *found->second;
        }
        icu::ErrorCode status;
        std::unique_ptr<icu::SimpleDateFormat> format(
            new icu::SimpleDateFormat(in_pattern, status));
        // Compares with U_ZERO_ERROR rather than testing for failure, so warnings reach the log
        // too. The label is built only here: for yyyy-MM-dd it reads
        // "SimpleDateFormat::SimpleDateFormat(yyyy-MM-dd)".
        if (U_ZERO_ERROR != status.get())
        {
            std::string label("SimpleDateFormat::SimpleDateFormat(");
            icu::StringByteSink<std::string> sink(&label);
            in_pattern.toUTF8(sink);
            label += ")";
            CheckAndThrow(status, in_logger, "GetOrCreate", label.c_str());
        }
        // The formatter's own calendar turns Julian before 1582; dates are
        // Gregorian throughout here, or old dates would not read back.
        format->adoptCalendar(CreateEmptyCalendar(in_logger));
        // Must follow adoptCalendar: ICU stores the zone in the formatter's calendar, so a zone
        // set earlier would vanish with the replaced calendar and output would come out in GMT.
        format->adoptTimeZone(TzEnumToTimeZone(in_zone));
        icu::SimpleDateFormat* const result = format.get();
        io_cache.insert(std::make_pair(in_zone, result));
        // Released only after the insert, so a throwing insert still leaves the formatter with an
        // owner.
        format.release();
        return *result;
    }

    // ICU computes fields on demand, so a plain read can fail and needs its own status check. The
    // label tells the log which field it was.
    vireo_int32 GetCalendarField(icu::Calendar& in_calendar, UCalendarDateFields in_field,
                         ILogger* in_logger, const char* in_label)
    {
        icu::ErrorCode status;
        const vireo_int32 value = in_calendar.get(in_field, status);
        CheckAndThrow(status, in_logger, "ConvertStringToUTCTimestamp", in_label);
        return value;
    }

    [[noreturn]] void ThrowBadText(const vireo_wstring& in_text)
    {
        std::vector<vireo_wstring> params;
        params.push_back(in_text);
        VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_TIMESTAMP_FORMAT), params));
    }
}

    // Turns a zone value into a new ICU zone that the caller owns; GetOrCreate passes it straight
    // to adoptTimeZone. Value 23, for example, gives GMT+5:30.
    icu::TimeZone* TzEnumToTimeZone(Timezone in_zone)
    {
        const int value = static_cast<int>(in_zone);
        if ((value < 0) || (TZ_ID_COUNT <= value) || (nullptr == TZ_IDS[value]))
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"InvalidTimezone"));
        }
        // Names of this form give constant offsets without daylight saving. ICU answers an unknown
        // name with a zone that acts like GMT, not with null, so a misspelt table entry would go
        // unnoticed.
        icu::TimeZone* const zone =
            icu::TimeZone::createTimeZone(icu::UnicodeString(TZ_IDS[value], -1, US_INV));
        if (nullptr == zone)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return zone;
    }

    // Returns a calendar the caller owns. The unique_ptr holds it until the end because both
    // status checks can throw.
    icu::Calendar* CreateEmptyCalendar(ILogger* in_logger)
    {
        icu::ErrorCode status;
        std::unique_ptr<icu::GregorianCalendar> calendar(
            new icu::GregorianCalendar(*icu::TimeZone::getGMT(), status));
        CheckAndThrow(status, in_logger, "CreateEmptyCalendar", "GregorianCalendar");
        // Gregorian rules for every date, as the date values count them.
        calendar->setGregorianChange(-1.7976931348623157e308, status);
        CheckAndThrow(status, in_logger, "CreateEmptyCalendar", "setGregorianChange");
        // ICU starts a new calendar at the current time. Clearing the fields keeps, say, today's
        // milliseconds out of a result whose pattern has none.
        calendar->set(UCAL_YEAR, 0);
        calendar->set(UCAL_MONTH, 0);
        calendar->set(UCAL_DAY_OF_MONTH, 0);
        calendar->set(UCAL_HOUR_OF_DAY, 0);
        calendar->set(UCAL_MINUTE, 0);
        calendar->set(UCAL_SECOND, 0);
        calendar->set(UCAL_MILLISECOND, 0);
        return calendar.release();
    }

    TimestampTzConverter::TimestampTzConverter(const vireo_wstring& in_pattern,
                                               ILogger* in_logger)
        : m_pattern(in_pattern), m_logger(in_logger), m_splitter(nullptr)
    {
        // A bad pattern fails here rather than on first use.
        GetOrCreate(TZ_GMT, ToIcuText(m_pattern), m_cache, m_logger);
        // Created last: if an earlier step throws, the destructor does not run, and this raw
        // pointer would leak.
        m_splitter = CreateEmptyCalendar(m_logger);
    }

    TimestampTzConverter::~TimestampTzConverter()
    {
        delete m_splitter;
    }

    // The instant is split on a separate GMT calendar because a parsed offset stays in the
    // calendar that received it. With a pattern that reads offsets, 2021-01-01 01:30 at +02:00
    // yields 2020-12-31 23:30.
    ZUZTimestamp TimestampTzConverter::ConvertStringToUTCTimestamp(
        const vireo_wstring& in_text) const
    {
        static const char* const FN = "ConvertStringToUTCTimestamp";
        std::unique_ptr<icu::Calendar> calendar(CreateEmptyCalendar(m_logger));
        icu::ParsePosition position(0);
        const icu::UnicodeString text(ToIcuText(in_text));
        // The constructor already cached this formatter. Parsing reports through the position: the
        // error index stays -1 on success, and an index short of the length means leftover text,
        // as when yyyy-MM-dd stops at 10 of the 11 characters in "2021-03-04Z".
        GetOrCreate(TZ_GMT, ToIcuText(m_pattern), m_cache, m_logger)
            .parse(text, *calendar, position);
        // Unmatched text would otherwise read as a plausible wrong instant.
        if ((0 <= position.getErrorIndex()) || (position.getIndex() != text.length()))
        {
            ThrowBadText(in_text);
        }

        icu::ErrorCode status;
        // The calendar is lenient by default, so 30 February 2021 becomes 2 March rather than an
        // error.
        const UDate instant = calendar->getTime(status);
        CheckAndThrow(status, m_logger, FN, "Calendar::getTime");
        m_splitter->setTime(instant, status);
        CheckAndThrow(status, m_logger, FN, "Calendar::setTime");

        icu::Calendar& split = *m_splitter;
        const vireo_int32 frac =
            GetCalendarField(split, UCAL_MILLISECOND, m_logger, "Calendar::get(UCAL_MILLISECOND)");
        const vireo_int32 second =
            GetCalendarField(split, UCAL_SECOND, m_logger, "Calendar::get(UCAL_SECOND)");
        const vireo_int32 minute =
            GetCalendarField(split, UCAL_MINUTE, m_logger, "Calendar::get(UCAL_MINUTE)");
        const vireo_int32 hour =
            GetCalendarField(split, UCAL_HOUR_OF_DAY, m_logger, "Calendar::get(UCAL_HOUR_OF_DAY)");
        const vireo_int32 day =
            GetCalendarField(split, UCAL_DAY_OF_MONTH, m_logger, "Calendar::get(UCAL_DAY_OF_MONTH)");
        // ICU counts months from 0, so January arrives as 0 and leaves as 1.
        const vireo_int32 month =
            GetCalendarField(split, UCAL_MONTH, m_logger, "Calendar::get(UCAL_MONTH)") + 1;
        vireo_int32 year = GetCalendarField(split, UCAL_YEAR, m_logger, "Calendar::get(UCAL_YEAR)");
        const vireo_int32 era = GetCalendarField(split, UCAL_ERA, m_logger, "Calendar::get(UCAL_ERA)");
        // Era 0 is before Christ, where ICU's years count upwards: 44 BC arrives as 44 and leaves
        // as -44.
        if (0 == era)
        {
            year = -year;
        }

        // The narrowing casts in the return statement rely on these ranges.
        VIREO_ASSERT((year <= VIREO_INT16_MAX) && (year >= VIREO_INT16_MIN));
        VIREO_ASSERT((month <= VIREO_UINT16_MAX) && (month >= 0));
        VIREO_ASSERT((day <= VIREO_UINT16_MAX) && (day >= 0));
        VIREO_ASSERT((hour <= VIREO_UINT16_MAX) && (hour >= 0));
        VIREO_ASSERT((minute <= VIREO_UINT16_MAX) && (minute >= 0));
        VIREO_ASSERT((second <= VIREO_UINT16_MAX) && (second >= 0));
        VIREO_ASSERT(frac >= 0);

        return ZUZTimestamp(static_cast<vireo_int16>(year), static_cast<vireo_uint16>(month),
                            static_cast<vireo_uint16>(day), static_cast<vireo_uint16>(hour),
                            static_cast<vireo_uint16>(minute), static_cast<vireo_uint16>(second),
                            static_cast<vireo_uint32>(frac * TZ_NANOS_PER_MILLI));
    }

    // Takes the fields as UTC and prints them in in_zone: 2021-01-01 00:30 with GMT-5:00 prints as
    // 2020-12-31 19:30.
    vireo_wstring TimestampTzConverter::ConvertTimestampToString(
        const ZUZTimestamp& in_timestamp, Timezone in_zone) const
    {
        VIREO_ASSERT(in_timestamp.Fraction <= VIREO_INT32_MAX);
        std::unique_ptr<icu::Calendar> calendar(CreateEmptyCalendar(m_logger));
        if (in_timestamp.Year < 0)
        {
            // Year -y is y before Christ, as reading returns it.
            calendar->set(UCAL_ERA, 0);
            calendar->set(UCAL_YEAR, -static_cast<vireo_int32>(in_timestamp.Year));
        }
        else
        {
            calendar->set(UCAL_YEAR, in_timestamp.Year);
        }
        calendar->set(UCAL_MONTH, static_cast<vireo_int32>(in_timestamp.Month) - 1);
        calendar->set(UCAL_DAY_OF_MONTH, in_timestamp.Day);
        calendar->set(UCAL_HOUR_OF_DAY, in_timestamp.Hour);
        calendar->set(UCAL_MINUTE, in_timestamp.Minute);
        calendar->set(UCAL_SECOND, in_timestamp.Second);
        // The division truncates: 999999999 ns becomes 999 ms, so it cannot round up into the next
        // second.
        calendar->set(UCAL_MILLISECOND,
                      static_cast<vireo_int32>(in_timestamp.Fraction / TZ_NANOS_PER_MILLI));

        icu::SimpleDateFormat& format = GetOrCreate(in_zone, ToIcuText(m_pattern), m_cache, m_logger);
        icu::ErrorCode status;
        const UDate instant = calendar->getTime(status);
        icu::UnicodeString text;
        format.format(instant, text);
        CheckAndThrow(status, m_logger, "ConvertTimestampToString", "Calendar::getTime");

        vireo_wstring result;
        result.SetImpl(new icu::UnicodeString(text));
        return result;
    }
}
}
