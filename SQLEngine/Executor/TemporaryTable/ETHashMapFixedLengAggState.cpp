/*
 * Adapts ETHashMap to aggregates whose states lie wholly inside the row, leaving the other work to
 * that base class. Its own part is the choice of the merger that reads the runs back from the
 * flush file, with the same row form, alignment and entry merger as the map.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashMapFixedLengAggState.h"

#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMergerFixedLengAggState.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHashMapFixedLengAggState::ETHashMapFixedLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                                           Support::AutoPtr<IHashMapEntryMerge> in_entryMerger,
                                                           ETAllocator& in_allocator,
                                                           RURExtDataEngineContext& in_context) :
        ETHashMap(in_rowForm, in_alignment, std::move(in_entryMerger), in_allocator, in_context)
    {
    }

    ETHashMapFixedLengAggState::~ETHashMapFixedLengAggState()
    {
    }

    void ETHashMapFixedLengAggState::CreateHashmapMerger()
    {
        // The buffer goes first, before the merger is created with m_reservedRowBufSize as its
        // budget.
        FreeRowBuffer();
        m_merger.Reset(new ETSortedHashMapMergerFixedLengAggState(m_rowForm, m_alignment, m_avgEntrySize, m_runs,
                                                                  *m_entryMerger, *m_flushFile,
                                                                  m_reservedRowBufSize, m_allocator));
    }
}
}
