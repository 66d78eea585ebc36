#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An integer or REAL value of type S into a type D that holds every value
    // of S: wider integers, REAL, FLOAT and DOUBLE. Never reports anything:
    // an integer too long for the floating type's mantissa is rounded to the
    // nearest value, ties to even.
    template <typename S, typename D>
    class NumToNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                         in_source.GetMetadata()->IsApproximateNumericType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType() ||
                         in_target.GetMetadata()->IsApproximateNumericType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<D>(in_target);
            WriteSqlValue(in_target, static_cast<D>(ReadSqlValue<S>(in_source)));
            return nullptr;
        }
    };
}
}

#endif
