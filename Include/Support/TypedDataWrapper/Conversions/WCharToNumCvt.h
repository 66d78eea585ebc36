#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTONUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_WCHARTONUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // WCHAR, WVARCHAR or WLONGVARCHAR text into the integer type T: the text
    // brought to one byte per character (a character above U+00FF is an
    // invalid character value), then read as CharToNumCvt reads it.
    template <typename T>
    class WCharToNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType());
            return Impl::ConvertTextToInteger<wchar_t*, T>(in_source, in_target);
        }
    };
}
}

#endif
