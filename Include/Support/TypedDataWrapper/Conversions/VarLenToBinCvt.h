#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_VARLENTOBINCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_VARLENTOBINCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Character text (S char*) or wide text (S wchar_t*, brought to one byte
    // per character first) read as hexadecimal digits into BINARY, VARBINARY
    // or LONGVARBINARY: two digits of either case per byte, high nibble
    // first. The target's length and converted length are half the text's
    // length. Every character is examined: one that is no digit, a text of
    // odd length, a "0x" prefix or blanks are an invalid character value,
    // after which the target's bytes mean nothing.
    template <typename S>
    class VarLenToBinCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* VarLenToBinCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* VarLenToBinCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
