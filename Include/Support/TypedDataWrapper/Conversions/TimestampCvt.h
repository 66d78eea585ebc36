#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_TIMESTAMPCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_TIMESTAMPCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace Support
{
    // The most fraction digits of a TIMESTAMP.
    constexpr vireo_int16 ZUZ_TS_MAX_FRACTION_PRECISION = 9;

    // A TIMESTAMP into text (T char* or wchar_t*): the date text, a blank
    // and the time text, the fraction shown as TimeCvt shows it under this
    // converter's flag. Into DATE (T ZUZDate) the date is stored, with a
    // fractional truncation (1) when the time part was not zero; into TIME
    // (T ZUZTime) the date is dropped without remark; into TIME and
    // TIMESTAMP the fraction is cut to the target's precision. A stored
    // value outside the calendar or clock is a datetime field overflow, the
    // target left as it was. The flag is off until set. Instanced for
    // char*, wchar_t*, ZUZDate, ZUZTime and ZUZTimestamp.
    template <typename T>
    class TimestampCvt : public ISqlToSqlConverter
    {
    public:
        TimestampCvt() : m_isKeepTimestampZeroFraction(false) {}

        void SetKeepZeroFraction(bool in_isKeepTimestampZeroFraction)
        {
            m_isKeepTimestampZeroFraction = in_isKeepTimestampZeroFraction;
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

    private:
        bool m_isKeepTimestampZeroFraction;
    };

    template <>
    ConversionResult* TimestampCvt<ZUZDate>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* TimestampCvt<ZUZTime>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* TimestampCvt<ZUZTimestamp>::Convert(SqlData& in_source, SqlData& in_target);

    extern template class TimestampCvt<char*>;
    extern template class TimestampCvt<wchar_t*>;
}
}

#endif
