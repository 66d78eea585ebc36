#ifndef VIREO_SQLENGINE_IHASHMAPENTRYMERGE_H
#define VIREO_SQLENGINE_IHASHMAPENTRYMERGE_H

#include <vector>

#include "rowform.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETAllocator;

    // Merges two entries of one group key; column 0 is the key, the other
    // columns the entries' states. The result may be one of the inputs.
    class IHashMapEntryMerge
    {
    public:
        virtual ~IHashMapEntryMerge()
        {
        }

        // All three entries' states live in one allocator.
        virtual void MergeEntries(const std::vector<val_s>& in_left, const std::vector<val_s>& in_right,
                                  std::vector<val_s>& out_entry) = 0;

        virtual void MergeEntries(ETAllocator& in_leftAllocator, const std::vector<val_s>& in_left,
                                  ETAllocator& in_rightAllocator, const std::vector<val_s>& in_right,
                                  ETAllocator& in_outAllocator, std::vector<val_s>& out_entry) = 0;

    protected:
        IHashMapEntryMerge()
        {
        }
    };
}
}

#endif
