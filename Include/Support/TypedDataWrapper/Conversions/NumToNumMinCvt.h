#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMMINCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMMINCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // A signed integer of type S into an unsigned type D at least as wide: a
    // negative value is out of range (1) and leaves the target's value as it
    // was.
    template <typename S, typename D>
    class NumToNumMinCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType());
            return ConvertIntegerInRange<S, D>(in_source, in_target);
        }
    };
}
}

#endif
