#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOEXACTNUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOEXACTNUMCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*: CHAR, VARCHAR, LONGVARCHAR) or wide text
    // (S wchar_t*: WCHAR, WVARCHAR, WLONGVARCHAR, brought to one byte per
    // character first) into NUMERIC or DECIMAL. Blanks around the number are
    // dropped. Empty or malformed text is an invalid character value; the
    // special words are out of range ("INFINITY" 0, "-INFINITY" 1, "NaN" 2),
    // and so is a number of more digits than an exact value holds (2). Any
    // other number is fitted to the target's scale and precision as every
    // exact value is. The converted length is the exact value's size,
    // stored before the text is read.
    template <typename S>
    class CharToExactNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* CharToExactNumCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* CharToExactNumCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
