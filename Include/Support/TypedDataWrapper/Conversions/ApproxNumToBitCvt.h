#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOBITCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOBITCVT_H

#include <sql.h>

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // A REAL (S float) or FLOAT or DOUBLE (S double) value into BIT: 0 and 1
    // as they are; 2 or more out of range (0), below 0 out of range (1), a
    // NaN out of range (2), each leaving the byte as it was; any other value
    // gives its whole part with a fractional truncation (1). The converted
    // length 1 is stored before the tests.
    template <typename S>
    class ApproxNumToBitCvt : public ISqlToSqlConverter
    {
    public:
        ApproxNumToBitCvt() {}

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
            VIREO_ASSERT(ZUZ_SQL_BIT == in_target.GetMetadata()->GetZUZType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<vireo_uint8>(in_target);
            // The same rule as a REAL or DOUBLE fetched into C BIT.
            constexpr ZUZType sourceType =
                std::is_same<float, S>::value ? ZUZ_SQL_REAL : ZUZ_SQL_DOUBLE;
            SQLLEN length = 0;
            SingleRowConversionListener listener;
            SqlApproxNumToCBitFunctor<sourceType>()(in_source.GetBuffer(),
                                                    static_cast<SQLLEN>(sizeof(S)),
                                                    in_target.GetBuffer(), length, listener);
            return listener.TakeResult();
        }
    };
}
}

#endif
