#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOSINGLEFIELDINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOSINGLEFIELDINTERVALCVT_H

#include <sqlext.h>

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // An integer or BIT value (T its value type) into the field of a YEAR,
    // MONTH, DAY, HOUR or MINUTE interval: the magnitude with the sign as
    // the negative flag. The converted length 8 is stored before the NULL
    // test, so a NULL source leaves it too. A magnitude with more digits than
    // the target's leading precision, or above 999,999,999, is an interval
    // field overflow (1 for a negative value, 0 otherwise), the value
    // untouched.
    template <typename T>
    ConversionResult* ConvertNumToSingleFieldInterval(SqlData& in_source, SqlData& in_target)
    {
        return Impl::ConvertIntegerToInterval<T>(in_source, in_target, false);
    }

    // A number of value type T (the eight integer types, BIT as unsigned
    // char, or ZUZExactNumericType for NUMERIC and DECIMAL) into a
    // single-field interval; TARGET names the target type and plays no part.
    // An exact value keeps its sign in the target also when it is refused,
    // and a lost fraction is a fractional truncation (1 for a value of zero
    // or more, 0 for a negative one) with the cut value stored.
    template <typename T, ZUZType TARGET>
    class NumToSingleFieldIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            if constexpr (std::is_same<T, tagSQL_NUMERIC_STRUCT>::value)
            {
                Impl::ThrowNumericStructIntoInterval(
                    "TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt", __LINE__);
            }
            else if constexpr (std::is_same<T, ZUZExactNumericType>::value)
            {
                Impl::StoreIntervalConvertedLength(in_target, false);
                if (TransferNullFlag(in_source, in_target))
                {
                    return nullptr;
                }
                VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
                return Impl::ConvertExactToInterval(SqlValueObject<ZUZExactNumericType>(in_source),
                                                    in_target, false);
            }
            else
            {
                VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                             in_source.GetMetadata()->GetZUZType() == ZUZ_C_BIT ||
                             in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
                VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
                return ConvertNumToSingleFieldInterval<T>(in_source, in_target);
            }
        }
    };
}
}

#endif
