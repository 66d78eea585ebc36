#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTOAPPROXNUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTOAPPROXNUMCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // WCHAR, WVARCHAR or WLONGVARCHAR text into REAL (T float) or FLOAT or
    // DOUBLE (T double): the text brought to one byte per character (a
    // character above U+00FF is an invalid character value), then read by
    // StringToApproxNum. Instanced for float and double.
    template <typename T>
    class WCharToApproxNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    extern template class WCharToApproxNumCvt<float>;
    extern template class WCharToApproxNumCvt<double>;
}
}

#endif
