#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSINGLEFIELDCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSINGLEFIELDCVT_H

#include "Support/AutoArrayPtr.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZSingleFieldInterval.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL YEAR, MONTH, DAY, HOUR or MINUTE value into the target
    // value type D. Into the eight integer types the field with the
    // interval's sign, by D's range (a negative value into an unsigned type
    // is out of range (1), zero too); into NUMERIC and DECIMAL
    // (ZUZExactNumericType) the field at scale 0, refused when it has more
    // digits than the target's precision less its scale. Into CHAR (char*)
    // and WCHAR (wchar_t*) the field as text, "-" before it for a negative
    // value and zero-filled to the leading precision with the padding flag;
    // a field with more digits than the leading precision is an invalid
    // leading precision. No validity test is made.
    template <typename D>
    class STSIntervalSingleFieldCvt : public ISqlToSqlConverter, public Impl::LeadingFieldPadding
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT_INTERVAL_CAST_TARGET(D, false);
            return Impl::ConvertIntervalSource<ZUZSingleFieldInterval, D>(in_source, in_target,
                                                                          m_isPadding);
        }
    };
}
}

#endif
