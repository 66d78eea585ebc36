#ifndef VIREO_SQLENGINE_ETHASHMAPVARLENGAGGSTATE_H
#define VIREO_SQLENGINE_ETHASHMAPVARLENGAGGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETAggStateAllocator;

    // The hash map for entries with variable-length states, whose bytes live
    // in the allocator. It bounds the state memory by listening to the
    // allocator, under a token of its own (1 MiB at first, grown within 0.1
    // of the available memory). When the state memory cannot grow, a flush
    // is marked and made by TriggerFlush after the current input row, so
    // that no row's update is split.
    //
    // Order of flush and reset: a flush that Insert makes (row buffer full)
    // only empties the table; the flushed states stay in the allocator until
    // TriggerFlush, CreateHashmapMerger or Reset resets it.
    //
    // Run record: uint32 L (R + 8 + the sum of 4 + n), uint32 hash, uint32
    // R, the row (R bytes), then per state column uint32 n and n state
    // bytes. A state without a value travels as n = 0xFFFFFFFF alone.
    class ETHashMapVarLengAggState : public ETHashMap, public IAllocationListener
    {
    public:
        // in_allocator must be the allocator this map listens to; the first
        // 1 MiB refused: "HashAggInsufficientMemory".
        ETHashMapVarLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                 std::vector<unsigned>& in_varLengStateCols,
                                 Support::AutoPtr<IHashMapEntryMerge> in_entryMerger, ETAllocator& in_allocator,
                                 RURExtDataEngineContext& in_context);

        ~ETHashMapVarLengAggState() override;

        // Also sets out_allocator to the allocator of the row's states.
        void GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator) override;

        void Flush() override;

        void CreateHashmapMerger() override;

        void Reset() override;

        // After each input row: flushes when the state memory ran short.
        void TriggerFlush();

        vireo_uint64 IncreaseAllocationLimit(vireo_uint64 in_missing) override;

        bool NeedsFlush() const
        {
            return m_needsFlush;
        }

        vireo_uint64 GetStateAllocationLimit() const
        {
            return m_stateAllocationLimit;
        }

        const void* GetStateMemoryToken() const
        {
            return m_stateMemoryToken;
        }

        // The states' first memory where the memory available allows it;
        // less where it does not (FirstBlockSize).
        static constexpr vireo_uint32 INITIAL_STATE_MEMORY = 1048576;

    private:
        std::vector<unsigned> m_varLengStateCols;
        bool m_needsFlush;
        const void* m_stateMemoryToken;
        vireo_uint64 m_stateAllocationLimit;
    };

    // The record writer shared by the map and its merger: in_row's states
    // taken from in_allocator.
    void WriteVarLengRecord(Support::IFile& io_file, const rowform_s* in_form, const unsigned char* in_row,
                            vireo_uint32 in_hash, const std::vector<unsigned>& in_stateCols,
                            ETAllocator& in_allocator);
}
}

#endif
