#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOTIMECVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOTIMECVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) read as a TIME: "hh:mm:ss" with up to nine
    // fraction digits after a ".", or a timestamp whose date is dropped,
    // blanks around dropped, or the escape "{t '...'}" or "{ts '...'}" (also
    // after blanks). Fraction digits beyond the target's precision that are
    // not zero are cut with a fractional truncation (1). Empty text, a
    // malformed escape, a date alone and anything else that is no time are
    // an invalid character value. The converted length is the time's size,
    // stored before the text is read.
    template <typename S>
    class CharToTimeCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    extern template class CharToTimeCvt<char*>;
    extern template class CharToTimeCvt<wchar_t*>;
}
}

#endif
