#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_BITCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_BITCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // A BIT value into the target value type D: the eight integer types,
    // float and double take the byte as an unsigned number without a test;
    // the members below (exact numerics, text, wide text, binary) are
    // defined with the class's unit. Whatever byte the BIT holds is read:
    // into text, any non-zero byte is "1".
    template <typename D>
    class BitCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType() ||
                         in_target.GetMetadata()->IsApproximateNumericType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<D>(in_target);
            WriteSqlValue(in_target, static_cast<D>(ReadSqlValue<vireo_uint8>(in_source)));
            return nullptr;
        }
    };

    // NUMERIC and DECIMAL: fitted to the target's scale and precision like
    // any exact value (BIT 1 into DECIMAL(5,2) is 1.00).
    template <>
    ConversionResult* BitCvt<ZUZExactNumericType>::Convert(SqlData& in_source,
                                                           SqlData& in_target);

    // CHAR, VARCHAR and LONGVARCHAR: one digit, no terminator.
    template <>
    ConversionResult* BitCvt<char*>::Convert(SqlData& in_source, SqlData& in_target);

    // WCHAR, WVARCHAR and WLONGVARCHAR: one digit as one code unit of the
    // target's encoding.
    template <>
    ConversionResult* BitCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target);

    // BINARY, VARBINARY and LONGVARBINARY: the byte itself.
    template <>
    ConversionResult* BitCvt<unsigned char*>::Convert(SqlData& in_source, SqlData& in_target);

    // No SQL type holds the ODBC numeric structure: always
    // InvalidOperationException.
    template <>
    ConversionResult* BitCvt<tagSQL_NUMERIC_STRUCT>::Convert(SqlData& in_source,
                                                             SqlData& in_target);
}
}

#endif
