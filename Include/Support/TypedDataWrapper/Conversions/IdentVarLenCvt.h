#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_IDENTVARLENCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_IDENTVARLENCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // Binary into binary, and character data between types of one
    // encoding: the bytes as they are, the target sized to them whatever
    // its declared length.
    class IdentVarLenCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };
}
}

#endif
