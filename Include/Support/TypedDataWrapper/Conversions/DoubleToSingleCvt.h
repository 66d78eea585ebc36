#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_DOUBLETOSINGLECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_DOUBLETOSINGLECVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // A FLOAT or DOUBLE value into REAL, rounded to the nearest single and
    // written before the range test: beyond the largest REAL the result is
    // out of range (0 above, 1 below) and the target holds what the value
    // rounded to, the largest REAL or an infinity of its sign. Values too
    // small for a single become zero or a subnormal, and a NaN stays a NaN,
    // without remark.
    class DoubleToSingleCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };
}
}

#endif
