#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_UNUMTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_UNUMTOCHARCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An unsigned integer of type U (UTINYINT, USMALLINT, UINTEGER, UBIGINT)
    // into CHAR, VARCHAR or LONGVARCHAR: its decimal text, without a
    // terminator, whatever the declared length of the target.
    template <typename U>
    class UNumToCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
            VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
            return Impl::ConvertIntegerToChar<UConvertHelper<U>>(in_source, in_target);
        }
    };
}
}

#endif
