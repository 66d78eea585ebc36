#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOWCHARCVT_H

#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // A REAL (T float) or FLOAT or DOUBLE (T double) value into WCHAR,
    // WVARCHAR or WLONGVARCHAR: the text of ApproxNumToCharCvt, one code unit
    // of the target's encoding per character, also from an application's
    // float or double buffer. The same refusal (out of range (2)) and cut
    // (fractional truncation by sign) as there; a cut text keeps the whole
    // characters that fit and its converted length is the bytes kept. The
    // application form adds a terminating code unit outside the converted
    // length. Instanced for float and double.
    template <typename T>
    class ApproxNumToWCharCvt : public ISqlToSqlConverter, public ICToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

        ConversionResult* Convert(SqlCData& in_source, SqlData& in_target) override;
    };

    extern template class ApproxNumToWCharCvt<float>;
    extern template class ApproxNumToWCharCvt<double>;
}
}

#endif
