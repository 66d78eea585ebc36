#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSECONDCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSECONDCVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZSecondInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL SECOND value into the target value type D. Into the eight
    // integer types the seconds with the interval's sign, by D's range, and
    // a fractional truncation (1, or 0 for a negative interval) when a
    // non-zero fraction was dropped. Into NUMERIC and DECIMAL
    // (ZUZExactNumericType) the exact value at the target's scale. Into CHAR
    // (char*) and WCHAR (wchar_t*) its text, S[.F]: "-7.5".
    template <typename D>
    class STSIntervalSecondCvt : public ISqlToSqlConverter, public Impl::LeadingFieldPadding
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_SECOND == in_source.GetMetadata()->GetZUZType());
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, false);
            return Impl::ConvertIntervalSource<ZUZSecondInterval, D>(in_source, in_target,
                                                                     m_isPadding);
        }

        // The text in a new array: the leading field ends at byte
        // in_leadingPrecision, the text right before the array's last byte, a
        // NUL; out_strPtr receives its first character. A field the value's
        // class does not bound (a fraction longer than its precision) raises
        // "NumToStrConvFailed".
        AutoArrayPtr<char> ConvertToChar(vireo_int32 in_leadingPrecision,
                                         vireo_int16 in_fractionalPrecision,
                                         const ZUZSecondInterval* in_source,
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
