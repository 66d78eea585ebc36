#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOTIMESTAMPCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOTIMESTAMPCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) read as a TIMESTAMP: a date, a date and a time
    // after one blank, or a time alone on today's local date, blanks around
    // dropped, or the escape "{ts '...'}" when the text itself begins with
    // "{" and is 26 characters or more. The parsed value is stored first,
    // also when it is refused; fraction digits beyond the target's precision
    // that are not zero are cut with a fractional truncation (1). Empty text
    // and a malformed escape are out of range (2); anything else that is no
    // timestamp is an invalid character value. The converted length is the
    // timestamp's size, stored before the text is read.
    template <typename S>
    class CharToTimestampCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    extern template class CharToTimestampCvt<char*>;
    extern template class CharToTimestampCvt<wchar_t*>;
}
}

#endif
