#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMMAXCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTONUMMAXCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An unsigned integer of type S into an integer type D that cannot hold
    // its largest values: a value above D's maximum is out of range (0) and
    // leaves the target's value as it was.
    template <typename S, typename D>
    class NumToNumMaxCvt : public ISqlToSqlConverter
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
