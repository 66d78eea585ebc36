#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTODATECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTODATECVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) read as a DATE: "YYYY-MM-DD" (a "-" before the
    // year allowed), alone or with a time after one blank, blanks around
    // dropped, or the escape "{d '...'}" or "{ts '...'}" when the text
    // itself begins with "{". A time part that is not zero stores the date
    // with a fractional truncation (1). Empty text and a malformed escape
    // are out of range (2); anything else that is no date, a time alone
    // included, is an invalid character value. The converted length is the
    // date's size, stored before the text is read.
    template <typename S>
    class CharToDateCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    extern template class CharToDateCvt<char*>;
    extern template class CharToDateCvt<wchar_t*>;
}
}

#endif
