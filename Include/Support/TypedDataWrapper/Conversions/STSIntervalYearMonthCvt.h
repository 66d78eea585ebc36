#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALYEARMONTHCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALYEARMONTHCVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL YEAR TO MONTH value into the target value type D: its text ("12-03")
    // into CHAR (char*) and WCHAR (wchar_t*); every numeric D refuses it.
    //
    // The padding flag, read only by the text targets, starts clear; the
    // builder sets it.
    template <typename D>
    class STSIntervalYearMonthCvt : public ISqlToSqlConverter
    {
    public:
        STSIntervalYearMonthCvt() : m_isPadding(false)
        {
        }

        // Whether the leading field of the text is zero-filled to the leading
        // precision.
        void SetPadding(bool in_isPadding)
        {
            m_isPadding = in_isPadding;
        }

        // The padding flag as the source answers it; clear without one.
        void SetConversionFlagsSource(IConversionFlagsSource* in_flagsSource)
        {
            m_isPadding = Impl::IsPaddingLeadingField(in_flagsSource);
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, true);
            return Impl::ConvertIntervalSource<ZUZYearMonthInterval, D>(in_source, in_target,
                                                                        m_isPadding);
        }

        // The text in a new array: the leading field ends at byte
        // in_leadingPrecision, the text right before the array's last byte, a
        // NUL; out_strPtr receives its first character. A field the value's
        // class does not bound (a fraction longer than its precision) raises
        // "NumToStrConvFailed".
        AutoArrayPtr<char> ConvertToChar(const ZUZYearMonthInterval* in_source,
                                         vireo_int32 in_leadingPrecision,
                                         char*& out_strPtr) const
        {
            return Impl::IntervalTextArray(*in_source, in_leadingPrecision, 0, m_isPadding,
                                           out_strPtr);
        }

    private:
        bool m_isPadding;
    };
}
}

#endif
