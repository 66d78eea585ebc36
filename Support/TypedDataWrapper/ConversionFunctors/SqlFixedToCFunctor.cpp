/*
 * Converts fixed-length SQL values to binary by having FixedValueImage build a byte image for the
 * source type and copying it whole into the caller's buffer. A single template body serves the
 * listed source types, and the explicit instantiations at the end make it available to other
 * translation units. io_targetLength carries the capacity in and the image size out.
 */
#include <sqltypes.h>

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlFixedToCFunctor.h"
#include "Support/TypedDataWrapper/FixedValueImage.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // The one body of the fixed-length sources: the whole image or, when the
    // buffer is smaller, nothing.
    template <ZUZType S>
    void SqlFixedToBinaryFunctor<S>::operator()(const void* in_source,
                                                SQLLEN /* in_sourceLength */, void* in_target,
                                                SQLLEN& io_targetLength,
                                                IConversionListener& in_listener) const
    {
        const SQLLEN size = static_cast<SQLLEN>(FixedValueImage<S>::SIZE);
        // Tested before the null check, so a length query also needs a sufficient capacity. A
        // refusal leaves target and length unchanged, and a negative capacity is refused as well.
        if (io_targetLength < size)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        io_targetLength = size;
        if (nullptr != in_target)
        {
            // The source is required only when bytes are produced; a length query does not look at
            // it.
            VIREO_ASSERT(in_source);
            // The image is built in a local array and then copied, so Write never works on the
            // application's buffer, whose alignment is unknown.
            unsigned char image[FixedValueImage<S>::SIZE];
            FixedValueImage<S>::Write(in_source, image);
            memcpy(in_target, image, sizeof(image));
        }
    }

    // The body is defined in this source file, so a further source type needs its own line here,
    // or its users fail to link.
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_NUMERIC>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_DECIMAL>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_STINYINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_UTINYINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_SSMALLINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_USMALLINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_SINTEGER>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_UINTEGER>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_SBIGINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_UBIGINT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_REAL>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_FLOAT>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_DOUBLE>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_TYPE_DATE>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_TYPE_TIME>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_TYPE_TIMESTAMP>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_DAY>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_DAY_TO_HOUR>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_DAY_TO_MINUTE>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_HOUR>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_HOUR_TO_SECOND>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_MINUTE>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_MONTH>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_SECOND>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_YEAR>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>;
    template class SqlFixedToBinaryFunctor<ZUZ_SQL_GUID>;
}
}
