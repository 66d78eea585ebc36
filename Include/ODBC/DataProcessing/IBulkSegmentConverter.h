#ifndef VIREO_ODBC_IBULKSEGMENTCONVERTER_H
#define VIREO_ODBC_IBULKSEGMENTCONVERTER_H

#include <sql.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    struct AbstractColumnSegment;
    class IBulkConversionListener;
    class ISqlToCBulkConverter;
}

namespace ODBC
{
    // The conversion call of a bulk converter as the wrapper makes it: a
    // whole segment into the target, one pointer-wide length slot per row.
    // A converter that the factory hands out offers it through this
    // interface.
    class IBulkSegmentConverter
    {
    public:
        virtual ~IBulkSegmentConverter();

        virtual vireo_uint32 Convert(const Support::AbstractColumnSegment& in_segment, void* in_target,
                                     SQLLEN in_targetLength, SQLLEN in_targetStride, SQLLEN* io_lengths,
                                     SQLLEN in_lengthStride, Support::IBulkConversionListener& in_listener) = 0;

        // The converter's call, or InvalidOperationException when it has
        // none.
        static vireo_uint32 ConvertSegment(Support::ISqlToCBulkConverter& in_converter,
                                           const Support::AbstractColumnSegment& in_segment, void* in_target,
                                           SQLLEN in_targetLength, SQLLEN in_targetStride, SQLLEN* io_lengths,
                                           SQLLEN in_lengthStride, Support::IBulkConversionListener& in_listener);
    };
}
}

#endif
