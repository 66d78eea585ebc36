/*
 * Lets a hash map that knows only IHashMapEntryMerge combine aggregate states, with the aggregate
 * list and a default allocator bound at construction.
 */
#ifndef VIREO_SQLENGINE_ETHASHMAPENTRYMERGER_H
#define VIREO_SQLENGINE_ETHASHMAPENTRYMERGER_H

#include "SQLEngine/Executor/TemporaryTable/IHashMapEntryMerge.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETHashAggrFnWrapper;

    // Merges the states of two entries of the hash-aggregation store through
    // the aggregates' state managers: column i + 1 is aggregate i's state.
    class ETHashMapEntryMerger : public IHashMapEntryMerge
    {
    public:
        ETHashMapEntryMerger(const std::vector<ETHashAggrFnWrapper*>& in_aggregates, ETAllocator& in_allocator);

        ~ETHashMapEntryMerger() override;

        void MergeEntries(const std::vector<val_s>& in_left, const std::vector<val_s>& in_right,
                          std::vector<val_s>& out_entry) override;

        // Each entry comes with its own allocator, so inputs and result may keep their states in
        // different ones.
        void MergeEntries(ETAllocator& in_leftAllocator, const std::vector<val_s>& in_left,
                          ETAllocator& in_rightAllocator, const std::vector<val_s>& in_right,
                          ETAllocator& in_outAllocator, std::vector<val_s>& out_entry) override;

    private:
        // Held by reference, like the allocator: both must outlive this object, and a later change
        // to the vector changes which columns are merged.
        const std::vector<ETHashAggrFnWrapper*>& m_aggregates;
        ETAllocator& m_allocator;
    };
}
}

#endif
