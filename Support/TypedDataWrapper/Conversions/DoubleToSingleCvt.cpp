#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    ConversionResult* DoubleToSingleCvt::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT((ZUZ_SQL_DOUBLE == in_source.GetMetadata()->GetZUZType()) ||
                     (ZUZ_SQL_FLOAT == in_source.GetMetadata()->GetZUZType()));
        VIREO_ASSERT(ZUZ_SQL_REAL == in_target.GetMetadata()->GetZUZType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        StoreFixedConvertedLength<float>(in_target);
        // A double fetched into C FLOAT follows the same rule; its functor
        // rounds without converting a value the single range cannot hold.
        SQLLEN length = 0;
        SingleRowConversionListener listener;
        SqlDoubleToCFloatFunctor()(in_source.GetBuffer(), static_cast<SQLLEN>(sizeof(double)),
                                   in_target.GetBuffer(), length, listener);
        return listener.TakeResult();
    }
}
}
