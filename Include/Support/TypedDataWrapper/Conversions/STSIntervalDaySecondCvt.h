#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYSECONDCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYSECONDCVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZDaySecondInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL DAY TO SECOND value into the target value type D: its text ("1 02:03:04.056")
    // into CHAR (char*) and WCHAR (wchar_t*); every numeric D refuses it.
    // Unlike the other kinds, its wide text gets no terminator after it.
    template <typename D>
    class STSIntervalDaySecondCvt : public ISqlToSqlConverter, public Impl::LeadingFieldPadding
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, true);
            return Impl::ConvertIntervalSource<ZUZDaySecondInterval, D>(in_source, in_target,
                                                                        m_isPadding);
        }

        // The text in a new array: the leading field ends at byte
        // in_leadingPrecision, the text right before the array's last byte, a
        // NUL; out_strPtr receives its first character. A field the value's
        // class does not bound (a fraction longer than its precision) raises
        // "NumToStrConvFailed".
        AutoArrayPtr<char> ConvertToChar(vireo_int32 in_leadingPrecision,
                                         vireo_int16 in_fractionalPrecision,
                                         const ZUZDaySecondInterval* in_source,
                                         char*& out_strPtr) const
        {
            VIREO_ASSERT(in_source);
            return Impl::IntervalTextArray(*in_source, in_leadingPrecision,
                                           in_fractionalPrecision, m_isPadding, out_strPtr);
        }
    };
}
}

#endif
