#ifndef VIREO_SQLENGINE_ETHASHMAPFIXEDLENGAGGSTATE_H
#define VIREO_SQLENGINE_ETHASHMAPFIXEDLENGAGGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"

namespace Vireo
{
namespace SQLEngine
{
    // The hash map whose entries hold all their states in the row.
    class ETHashMapFixedLengAggState : public ETHashMap
    {
    public:
        ETHashMapFixedLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                   Support::AutoPtr<IHashMapEntryMerge> in_entryMerger, ETAllocator& in_allocator,
                                   RURExtDataEngineContext& in_context);

        ~ETHashMapFixedLengAggState() override;

        // Frees the row buffer (its reservation stays as the merge budget)
        // and merges the runs.
        void CreateHashmapMerger() override;
    };
}
}

#endif
