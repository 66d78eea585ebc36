#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"

#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    ConversionResult* IdentVarLenCvt::Convert(SqlData& in_source, SqlData& in_target)
    {
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const vireo_uint32 length = in_source.GetLength();
        in_target.SetLength(length);
        in_target.SetConvertedLength(length);
        vireo_memcpy(in_target.GetBuffer(), in_target.GetLength(), in_source.GetBuffer(), length);
        return nullptr;
    }
}
}
