#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALHOURMINUTECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALHOURMINUTECVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZHourMinuteInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL HOUR TO MINUTE value into the target value type D: its text ("3:04")
    // into CHAR (char*) and WCHAR (wchar_t*); every numeric D refuses it.
    template <typename D>
    class STSIntervalHourMinuteCvt : public ISqlToSqlConverter, public Impl::LeadingFieldPadding
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, true);
            return Impl::ConvertIntervalSource<ZUZHourMinuteInterval, D>(in_source, in_target,
                                                                         m_isPadding);
        }

        // The text in a new array: the leading field ends at byte
        // in_leadingPrecision, the text right before the array's last byte, a
        // NUL; out_strPtr receives its first character. A field the value's
        // class does not bound (a fraction longer than its precision) raises
        // "NumToStrConvFailed".
        AutoArrayPtr<char> ConvertToChar(const ZUZHourMinuteInterval* in_source,
                                         vireo_int32 in_leadingPrecision,
                                         char*& out_strPtr) const
        {
            return Impl::IntervalTextArray(*in_source, in_leadingPrecision, 0, m_isPadding,
                                           out_strPtr);
        }
    };
}
}

#endif
