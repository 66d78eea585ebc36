#ifndef VIREO_SUPPORT_ISQLTOCBULKCONVERTER_H
#define VIREO_SUPPORT_ISQLTOCBULKCONVERTER_H

#include <sqltypes.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    struct AbstractColumnSegment;
    class IBulkConversionListener;

    // Moves a whole column segment of one SQL type into the application's
    // bound buffers of one C type. The owner deletes it through this class.
    class ISqlToCBulkConverter
    {
    public:
        virtual ~ISqlToCBulkConverter() {}

        // Converts the segment's rows into the target elements (the first at
        // in_target, each next one in_targetStride bytes further; a null
        // target asks for lengths only) of in_targetLength bytes each, and
        // writes one length/indicator slot per row (the first at io_lengths,
        // never null, each next one in_lengthStride bytes further). Slots,
        // target length and strides are pointer-wide, as the application
        // binds them. The listener's row counter names the row under which
        // the segment's first row is reported. Answers the rows converted.
        virtual vireo_uint32 Convert(const AbstractColumnSegment& in_segment, void* in_target,
                                     SQLLEN in_targetLength, SQLLEN in_targetStride,
                                     SQLLEN* io_lengths, SQLLEN in_lengthStride,
                                     IBulkConversionListener& in_listener) = 0;

        // Whether the slots already hold the ODBC values (-1 for NULL, -4
        // for no total, else a length); the interface's own answer is no,
        // and the caller then translates them.
        virtual bool UsesODBCConventionsForOutputLengths() const { return false; }
    };
}
}

#endif
