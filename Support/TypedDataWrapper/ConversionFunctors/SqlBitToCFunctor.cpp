/*
 * Writes a bit as one wide digit, reporting the length of one code unit even for a null target.
 */
#include "Support/TypedDataWrapper/ConversionFunctors/SqlBitToCFunctor.h"

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"

namespace Vireo
{
namespace Support
{
    void SqlBitToCWCharFunctor::operator()(const void* in_source, SQLLEN /* in_sourceLength */,
                                           void* in_target, SQLLEN& io_targetLength,
                                           IConversionListener& in_listener) const
    {
        io_targetLength = SqlToCCodeUnitWidth(m_targetEncoding);
        if (nullptr == in_target)
        {
            return;
        }
        // Any byte other than 0 counts as 1.
        const char digit = (0 == *static_cast<const vireo_uint8*>(in_source)) ? '0' : '1';
        // The capacity comes from the member because io_targetLength was overwritten above. A
        // single digit cannot be cut, so a failure posts out of range, not a truncation.
        if (!WidenSqlToCText(&digit, 1, in_target, SqlToCCapacityMagnitude(m_targetLength),
                             m_targetEncoding))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }
    }
}
}
