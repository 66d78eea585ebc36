#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_IDENTFIXEDLENCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_IDENTFIXEDLENCVT_H

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"

namespace Vireo
{
namespace Support
{
    // A fixed-size value copied into a target of the same type: the integers,
    // BIT, REAL, FLOAT and DOUBLE (which share the double copy), DATE and
    // GUID. The types are not asserted: the copy is right for any pair with
    // the value type T.
    template <typename T>
    class IdentFixedLenCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            if constexpr (std::is_arithmetic<T>::value)
            {
                WriteSqlValue(in_target, ReadSqlValue<T>(in_source));
            }
            else
            {
                SqlValueObject<T>(in_target) = SqlValueObject<T>(in_source);
            }
            StoreFixedConvertedLength<T>(in_target);
            return nullptr;
        }
    };
}
}

#endif
