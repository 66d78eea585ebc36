#include "Support/TypedDataWrapper/ConversionFunctors/SqlVariableToCFunctor.h"

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    void SqlVariableToBinaryFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                                void* in_target, SQLLEN& io_targetLength,
                                                IConversionListener& in_listener) const
    {
        // A bad declared length must never become a copy count.
        const SQLLEN capacity = (io_targetLength < 0) ? 0 : io_targetLength;
        const bool markedTruncated = m_isNegativeLengthTruncation && (in_sourceLength < 0) &&
                                     !IsSqlToCLengthCode(in_sourceLength);
        const SQLLEN length = (0 <= in_sourceLength) ? in_sourceLength
                              : markedTruncated      ? -in_sourceLength
                                                     : 0;
        io_targetLength = length;
        if (nullptr == in_target)
        {
            return;
        }
        if (capacity < length)
        {
            if (0 < capacity)
            {
                VIREO_ASSERT(in_source);
                vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), in_source,
                             static_cast<vireo_size_t>(capacity));
            }
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
            return;
        }
        if (0 < length)
        {
            VIREO_ASSERT(in_source);
            vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), in_source,
                         static_cast<vireo_size_t>(length));
        }
        if (markedTruncated)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION());
        }
    }
}
}
