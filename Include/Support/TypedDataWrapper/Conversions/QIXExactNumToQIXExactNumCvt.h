#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOQIXEXACTNUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOQIXEXACTNUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // A NUMERIC or DECIMAL value into NUMERIC or DECIMAL, brought to the
    // target's scale and, for NUMERIC, checked against its precision.
    class QIXExactNumToQIXExactNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

        // Fits any exact value into an exact target of in_targetMeta's type,
        // writing io_targetData only (it may be in_sourceData itself):
        // - rescaled to the target's scale: surplus digits are dropped with a
        //   fractional truncation (1 for a rescaled value of zero or more, 0
        //   for a negative one); a magnitude that cannot be held is out of
        //   range by the value's sign (0 at or above zero, 1 below);
        // - a NUMERIC target (not a DECIMAL one) refuses more digits than its
        //   precision, out of range by the source's sign; only that result
        //   is then returned.
        // The source precision is not read. The result is owned by the
        // caller; null when the value fits as it is.
        static ConversionResult* ConvertNumeric(const ZUZExactNumericType* in_sourceData,
                                                vireo_int16 in_sourcePrecision,
                                                ZUZExactNumericType* io_targetData,
                                                const SqlTypeMetadata* in_targetMeta);
    };
}
}

#endif
