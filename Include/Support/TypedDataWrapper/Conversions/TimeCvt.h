#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_TIMECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_TIMECVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace Support
{
    // The most fraction digits of a TIME and the largest fraction, in
    // nanoseconds.
    constexpr vireo_int16 ZUZ_TIME_MAX_FRACTION_PRECISION = 9;
    constexpr vireo_uint32 ZUZ_TIME_MAX_FRACTION = 999999999;

namespace Impl
{
    // Cuts a nanosecond fraction to in_precision digits (0 to 9), never
    // rounding: the dropped digits become zero, with a fractional
    // truncation (1) owned by the caller when one of them was not.
    ConversionResult* AdjustPrecision(vireo_uint32& io_fraction, vireo_int16 in_precision);

    // A time of day, or a whole timestamp, stored in a TIME or TIMESTAMP
    // target with its converted length, the fraction cut to the target's
    // precision (at most 9).
    ConversionResult* StoreTime(const ZUZTime& in_time, SqlData& io_target);
    ConversionResult* StoreTimestamp(const ZUZTimestamp& in_timestamp, SqlData& io_target);
}

    // A TIME into text (T char* or wchar_t*): "hh:mm:ss", then "." and as
    // many fraction digits as the source's precision when that is not 0 and
    // the fraction is not 0 or the keep-zero-fraction flag is set; digits
    // beyond the precision are cut with a fractional truncation (1). Into
    // TIME (T ZUZTime) or TIMESTAMP (T ZUZTimestamp, on today's local date,
    // read at every call) the fraction is cut to the target's precision
    // alike. A stored time outside the clock is a datetime field overflow,
    // the target left as it was. The flag is off until set (the builder
    // sets it for the text targets from the connection). Instanced for
    // char*, wchar_t*, ZUZTime and ZUZTimestamp.
    template <typename T>
    class TimeCvt : public ISqlToSqlConverter
    {
    public:
        TimeCvt() : m_isKeepTimeZeroFraction(false) {}

        void SetKeepZeroFraction(bool in_isKeepTimeZeroFraction)
        {
            m_isKeepTimeZeroFraction = in_isKeepTimeZeroFraction;
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

    private:
        bool m_isKeepTimeZeroFraction;
    };

    template <>
    ConversionResult* TimeCvt<ZUZTime>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* TimeCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target);

    extern template class TimeCvt<char*>;
    extern template class TimeCvt<wchar_t*>;
}
}

#endif
