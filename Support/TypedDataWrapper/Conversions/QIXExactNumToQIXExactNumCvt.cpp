/*
 * Converts an exact numeric to the scale and precision of another. Convert handles the null flag
 * and the converted length; ConvertNumeric then copies the value into the target, rescales it in
 * place and checks its precision. Out of range goes before a truncation, and null means that
 * nothing was lost.
 */
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"

#include <sql.h>

#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    ConversionResult* QIXExactNumToQIXExactNumCvt::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsExactNumericType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        VIREO_ASSERT(in_source.GetBuffer());
        VIREO_ASSERT(in_source.GetMetadata());
        VIREO_ASSERT(in_target.GetBuffer());
        VIREO_ASSERT(in_target.GetMetadata());
        StoreFixedConvertedLength<ZUZExactNumericType>(in_target);
        return ConvertNumeric(&SqlValueObject<ZUZExactNumericType>(in_source),
                              in_source.GetMetadata()->GetPrecision(),
                              &SqlValueObject<ZUZExactNumericType>(in_target),
                              in_target.GetMetadata());
    }

    ConversionResult* QIXExactNumToQIXExactNumCvt::ConvertNumeric(
        const ZUZExactNumericType* in_sourceData, vireo_int16 /* in_sourcePrecision */,
        ZUZExactNumericType* io_targetData, const SqlTypeMetadata* in_targetMeta)
    {
        VIREO_ASSERT(in_sourceData);
        VIREO_ASSERT(io_targetData);
        VIREO_ASSERT(in_targetMeta);
        VIREO_ASSERT(in_targetMeta->IsExactNumericType());

        // Taken from the source before rescaling, since a negative value cut to zero may no longer
        // show its sign.
        const bool isSourceNegative = !in_sourceData->IsPositive();
        *io_targetData = *in_sourceData;
        AutoPtr<ConversionResult> truncation;
        ConversionResult* outOfRange =
            RescaleExactValue(*io_targetData, in_targetMeta->GetScale(), truncation);
        // The target already holds the copied value here, so a caller must go by the result and
        // not by the buffer.
        if (nullptr != outOfRange)
        {
            return outOfRange;
        }
        // A SQL_DECIMAL target is not held to its precision here: 12345 at scale 0 and precision 4
        // is out of range for SQL_NUMERIC but passes for SQL_DECIMAL.
        if ((SQL_DECIMAL != in_targetMeta->GetSqlType()) &&
            (io_targetData->GetPrecision() > in_targetMeta->GetPrecision()))
        {
            return NewOutOfRangeBySign(isSourceNegative);
        }
        return truncation.Relinquish();
    }
}
}
