#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETLONGVALUESOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETLONGVALUESOURCE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
}

namespace SQLEngine
{
    // Where a row comparator finds the whole of a long value whose row keeps
    // only its first bytes: the table the rows belong to, in whichever of
    // its blocks a sort has put them.
    class ETLongValueSource
    {
    public:
        virtual ~ETLongValueSource() = default;

        // The whole value of in_column in row in_row of in_block, never
        // NULL (the row's first bytes are present). in_slot, 0 or 1, names
        // the side of the comparison: a value stays valid until the next
        // call for the same slot and column.
        virtual const void* GetWholeValue(vireo_uint32& out_length, const RUR::RowBlock& in_block,
                                          vireo_uint64 in_row, vireo_uint16 in_column, vireo_uint32 in_slot) = 0;
    };
}
}

#endif
