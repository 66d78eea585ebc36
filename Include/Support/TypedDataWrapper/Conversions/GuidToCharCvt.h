#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_GUIDTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_GUIDTOCHARCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // A GUID into a character type (T char*) or a wide-character type (T
    // wchar_t*, one code unit of the target's encoding per character) as
    // its 36-character upper-case text, 8-4-4-4-12 digits without braces or
    // terminator; the converted length is the text's bytes. A target left
    // shorter than the text is out of range (2), nothing written.
    template <typename T>
    class GuidToCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };

    template <>
    ConversionResult* GuidToCharCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* GuidToCharCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
