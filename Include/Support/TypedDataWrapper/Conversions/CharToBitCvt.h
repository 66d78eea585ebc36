#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOBITCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOBITCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) into BIT. Blanks around the text are dropped;
    // "0" and "1" are decided at once. Any other number: 0 and 1 store
    // their bit; strictly between 0 and 1 stores 0, strictly between 1 and 2
    // stores 1, each with a fractional truncation (1), the bit below; below
    // 0 is out of range (1), 2 or more out of range (0). Empty text and the
    // special words are out of range (2); unreadable text is an invalid
    // character value. The converted length is 1, stored before the text is
    // read.
    template <typename S>
    class CharToBitCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* CharToBitCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* CharToBitCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
