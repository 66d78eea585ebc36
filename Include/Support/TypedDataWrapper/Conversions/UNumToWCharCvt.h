/*
 * Turns an unsigned SQL integer into wide text: Convert asserts the kinds of both sides, then
 * passes them to the shared integer-to-wide-text routine and returns its result as is, keeping no
 * state of its own.
 */
#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_UNUMTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_UNUMTOWCHARCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An unsigned integer of type U (UTINYINT, USMALLINT, UINTEGER, UBIGINT)
    // into WCHAR, WVARCHAR or WLONGVARCHAR.
    template <typename U>
    class UNumToWCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            // Neither assertion involves U, so whoever picks the instance must match U to the
            // source's width and signedness.
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
            VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
            return Impl::ConvertIntegerToWChar<UConvertHelper<U>>(in_source, in_target);
        }
    };
}
}

#endif
