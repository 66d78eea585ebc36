#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOBITCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOBITCVT_H

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // An exact value (a ZUZExactNumericType, or an ODBC numeric structure
    // read with in_scale; the exact numeric ignores in_scale) fitted into a
    // BIT byte: 0 and 1 as they are; below 0 out of range (1) and 2 or more
    // out of range (0), the byte untouched; between 0 and 1 the byte 0 and
    // between 1 and 2 the byte 1, each with a fractional truncation (1): the
    // bit lies below the value. The result is owned by the caller.
    template <typename T>
    ConversionResult* NumToBitHelper(const T& in_value, vireo_int16 in_scale,
                                     vireo_uint8& io_target);

    template <>
    ConversionResult* NumToBitHelper(const ZUZExactNumericType& in_value, vireo_int16 in_scale,
                                     vireo_uint8& io_target);

    template <>
    ConversionResult* NumToBitHelper(const tagSQL_NUMERIC_STRUCT& in_value, vireo_int16 in_scale,
                                     vireo_uint8& io_target);

    // An integer (S one of the eight integer value types) or a NUMERIC or
    // DECIMAL value (S ZUZExactNumericType) into BIT. An integer above 1 is
    // out of range (0), a negative one out of range (1); either leaves the
    // byte as it was. The converted length 1 is stored before the tests.
    template <typename S>
    class NumToBitCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                         in_source.GetMetadata()->IsExactNumericType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<vireo_uint8>(in_target);
            if constexpr (std::is_same<ZUZExactNumericType, S>::value)
            {
                return NumToBitHelper(SqlValueObject<ZUZExactNumericType>(in_source),
                                      in_source.GetMetadata()->GetScale(),
                                      SqlValueObject<vireo_uint8>(in_target));
            }
            else
            {
                const S value = ReadSqlValue<S>(in_source);
                if (value > 1)
                {
                    return NewOutOfRange(CONV_OVERFLOW_TOO_LARGE);
                }
                if constexpr (std::is_signed<S>::value)
                {
                    if (value < 0)
                    {
                        return NewOutOfRange(CONV_OVERFLOW_TOO_SMALL);
                    }
                }
                WriteSqlValue(in_target, static_cast<vireo_uint8>(value));
                return nullptr;
            }
        }
    };
}
}

#endif
