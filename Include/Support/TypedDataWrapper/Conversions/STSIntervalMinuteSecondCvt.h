#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALMINUTESECONDCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALMINUTESECONDCVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZMinuteSecondInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL MINUTE TO SECOND value into the target value type D: its text ("0:09.05")
    // into CHAR (char*) and WCHAR (wchar_t*); every numeric D refuses it.
    template <typename D>
    class STSIntervalMinuteSecondCvt : public ISqlToSqlConverter, public Impl::LeadingFieldPadding
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, true);
            return Impl::ConvertIntervalSource<ZUZMinuteSecondInterval, D>(in_source, in_target,
                                                                           m_isPadding);
        }

        // The text in a new array: the leading field ends at byte
        // in_leadingPrecision, the text right before the array's last byte, a
        // NUL; out_strPtr receives its first character. A field the value's
        // class does not bound (a fraction longer than its precision) raises
        // "NumToStrConvFailed".
        AutoArrayPtr<char> ConvertToChar(vireo_int32 in_leadingPrecision,
                                         vireo_int16 in_fractionalPrecision,
                                         const ZUZMinuteSecondInterval* in_source,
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
