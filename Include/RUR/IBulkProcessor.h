#ifndef VIREO_RUR_IBULKPROCESSOR_H
#define VIREO_RUR_IBULKPROCESSOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    struct AbstractColumnSegment;
}

namespace RUR
{
    // The receiver of one column's segments during a bulk fetch; the ODBC
    // layer supplies it, the results only hand it on.
    class IBulkProcessor
    {
    public:
        virtual ~IBulkProcessor();

        // The 0-based column whose segments it takes.
        virtual vireo_uint16 GetColumnIndex() const = 0;

        // Takes the next rows of the column; the number of rows it took.
        virtual vireo_uint32 Process(const Support::AbstractColumnSegment& in_segment) = 0;
    };
}
}

#endif
