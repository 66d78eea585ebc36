#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOSECONDINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOSECONDINTERVALCVT_H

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
    // An integer or BIT value (T its value type) into the seconds of a
    // SECOND interval, with fraction 0; the converted length 12 is stored
    // before the NULL test. Refused like a single field's value.
    template <typename T>
    ConversionResult* ConvertNumToSecondInterval(SqlData& in_source, SqlData& in_target)
    {
        return Impl::ConvertIntegerToInterval<T>(in_source, in_target, true);
    }

    // A number of value type T (the eight integer types, BIT as unsigned
    // char, or ZUZExactNumericType for NUMERIC and DECIMAL) into a SECOND
    // interval. An exact value's fraction keeps the first p digits, p being
    // the target's fractional-seconds precision taken in 0 to 9 (12.345 at p
    // 2 is 12 s and 34); a source scale above p is a fractional truncation
    // (1 for a value of zero or more, 0 for a negative one) even when only
    // zeros were dropped.
    template <typename T>
    class NumToSecondIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            if constexpr (std::is_same<T, tagSQL_NUMERIC_STRUCT>::value)
            {
                Impl::ThrowNumericStructIntoInterval(
                    "TypedDataWrapper/Conversions/NumToSecondIntervalCvt", __LINE__);
            }
            else if constexpr (std::is_same<T, ZUZExactNumericType>::value)
            {
                Impl::StoreIntervalConvertedLength(in_target, true);
                if (TransferNullFlag(in_source, in_target))
                {
                    return nullptr;
                }
                VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
                return Impl::ConvertExactToInterval(SqlValueObject<ZUZExactNumericType>(in_source),
                                                    in_target, true);
            }
            else
            {
                VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                             in_source.GetMetadata()->GetZUZType() == ZUZ_C_BIT ||
                             in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
                VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
                return ConvertNumToSecondInterval<T>(in_source, in_target);
            }
        }
    };
}
}

#endif
