/*
 * Combines two entries aggregate by aggregate: each pair of states goes to that aggregate's state
 * manager, along with the output column for the result. The shorter overload only forwards to the
 * longer one, with the stored allocator in all three roles.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashMapEntryMerger.h"

#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHashMapEntryMerger::ETHashMapEntryMerger(const std::vector<ETHashAggrFnWrapper*>& in_aggregates,
                                               ETAllocator& in_allocator) :
        m_aggregates(in_aggregates), m_allocator(in_allocator)
    {
    }

    ETHashMapEntryMerger::~ETHashMapEntryMerger()
    {
    }

    void ETHashMapEntryMerger::MergeEntries(const std::vector<val_s>& in_left, const std::vector<val_s>& in_right,
                                            std::vector<val_s>& out_entry)
    {
        MergeEntries(m_allocator, in_left, m_allocator, in_right, m_allocator, out_entry);
    }

    void ETHashMapEntryMerger::MergeEntries(ETAllocator& in_leftAllocator, const std::vector<val_s>& in_left,
                                            ETAllocator& in_rightAllocator, const std::vector<val_s>& in_right,
                                            ETAllocator& in_outAllocator, std::vector<val_s>& out_entry)
    {
        VIREO_ASSERT(in_left.size() == in_right.size());
        // out_entry must arrive with its full column count, since it is never resized here.
        VIREO_ASSERT(in_left.size() == out_entry.size());
        // Strictly less, because column 0 is the group key: 2 aggregates need at least 3 columns,
        // and the loop then uses columns 1 and 2.
        VIREO_ASSERT(m_aggregates.size() < in_left.size());
        // Column 0 is skipped, so setting the key of out_entry is left to the caller.
        for (size_t i = 0; i < m_aggregates.size(); ++i)
        {
            m_aggregates[i]->GetStateManager().MergeState(in_leftAllocator, in_left[i + 1].data, in_rightAllocator,
                                                          in_right[i + 1].data, in_outAllocator,
                                                          out_entry[i + 1].data);
        }
    }
}
}
