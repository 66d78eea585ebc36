#ifndef VIREO_SQLENGINE_ETHASHMAP_H
#define VIREO_SQLENGINE_ETHASHMAP_H

#include <utility>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/IHashMapEntryMerge.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "Support/AutoPtr.h"
#include "Support/IFile.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETAllocator;
    class ETSortedHashMapMerger;
    class RURExtDataEngineContext;

    // The table of the hash-aggregation store: group key (column 0 of each
    // row) to one entry row, all rows in one aligned row buffer reserved from
    // the memory manager. Buckets are (hash, row offset) pairs with linear
    // probing over a prime count; offset 0 marks an empty bucket.
    //
    // When the buffer can neither take the next entry nor grow, the entries
    // are sorted by (hash, key) and written to the flush file as one run,
    // and the table is emptied. A spilled map is read through the merger,
    // which combines the entries of one key from all runs.
    //
    // Order of flush and reset:
    // - Insert flushes a full table and then only empties the table
    //   (ResetInternal); states in the allocator stay until its owner resets
    //   it.
    // - CreateHashmapMerger frees the row buffer but keeps its reservation
    //   under the token, as the merge budget.
    // - Reset gives a merged map a row buffer back under that reservation.
    //
    // Run record: uint32 L (row length + 4), uint32 hash, the row; native
    // byte order, the file is read back by this process only.
    class ETHashMap
    {
    public:
        virtual ~ETHashMap();

        // The current row's columns; out_allocator is set only by maps that
        // keep states outside the row. Without a current row:
        // "InvalidOperation".
        virtual void GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator);

        // Writes the table's entries as one run; the caller empties it.
        virtual void Flush();

        virtual void CreateHashmapMerger() = 0;

        // Empties the map for another execution.
        virtual void Reset();

        // in_bucket: the entry's bucket, or the empty one where it would go.
        bool Find(const unsigned char* in_key, unsigned in_keyLen, unsigned in_hash, unsigned& out_bucket);
        bool Find(const unsigned char* in_key, unsigned in_keyLen);
        // When found, the entry's columns are mapped into out_payloads.
        bool Find(const unsigned char* in_key, unsigned in_keyLen, std::vector<val_s>& out_payloads);

        // in_values: columns 1 .. of a new entry. An existing key's entry is
        // merged with them. out_payloads ends as views into the stored row.
        void Insert(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                    std::vector<val_s>& out_payloads);

        // The entry of in_key into out_payloads, a new one of in_values when
        // the key is not there; the key is hashed and sought once.
        void FindOrAdd(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                       std::vector<val_s>& out_payloads);

        bool MoveToNextRow();

        // The growth rule: current doubled until it covers current + needed,
        // within in_fraction of the available memory; current when even the
        // target passes that cap.
        vireo_uint64 IncreaseWithinMemLimit(vireo_uint64 in_current, vireo_uint64 in_needed, double in_fraction);
        static vireo_uint64 IncreaseWithinMemLimit(vireo_uint64 in_current, vireo_uint64 in_needed,
                                                   double in_fraction, vireo_uint64 in_available);

        // The state, for diagnostics and checks.
        vireo_uint32 GetBucketCount() const
        {
            return static_cast<vireo_uint32>(m_hashMapVec.size());
        }

        vireo_uint32 GetElementCount() const
        {
            return m_hashMapVecElemCount;
        }

        vireo_uint32 GetRowBufferSize() const
        {
            return m_rowBufSize;
        }

        vireo_uint32 GetReservedRowBufferSize() const
        {
            return m_reservedRowBufSize;
        }

        const std::vector<std::pair<vireo_int64, vireo_int64>>& GetRuns() const
        {
            return m_runs;
        }

        Support::IFile* GetFlushFile() const
        {
            return m_flushFile.Get();
        }

        const void* GetMemoryToken() const
        {
            return m_memoryToken;
        }

        // The merger of a spilled map, once iterated; null otherwise.
        const ETSortedHashMapMerger* GetMerger() const
        {
            return m_merger.Get();
        }

        static constexpr vireo_uint32 INITIAL_BUCKET_COUNT = 8191;
        static constexpr vireo_uint32 INITIAL_ROW_BUFFER_SIZE = 2097152;
        // The least first block: what a map is refused without.
        static constexpr vireo_uint32 LEAST_FIRST_BLOCK = 65536;

        // The first block of a map's memory, the row buffer's or the
        // states': in_most while a quarter of in_available covers it, else
        // that quarter, never below LEAST_FIRST_BLOCK. A few groups then run
        // at the smallest memory limits, a character key taking both blocks
        // and a sort of its groups its own, and from 8 MiB on the blocks are
        // the whole in_most; either grows by the growth rule as rows come,
        // where memory allows.
        static vireo_uint64 FirstBlockSize(vireo_uint64 in_most, vireo_uint64 in_available);

    protected:
        // in_alignment: the largest column alignment of the row format, at
        // least 4. Reserves the first block of a 2 MiB row buffer
        // (FirstBlockSize); refused: "HashAggInsufficientMemory".
        ETHashMap(const RowForm& in_rowForm, unsigned in_alignment, Support::AutoPtr<IHashMapEntryMerge> in_entryMerger,
                  ETAllocator& in_allocator, RURExtDataEngineContext& in_context);

        // The flush file, made on the first flush; it must throw on errors.
        virtual Support::AutoPtr<Support::IFile> CreateFlushFile();

        // Before a flush writes its records: the file position of the run.
        vireo_int64 BeginFlush();
        // After: records the run.
        void EndFlush(vireo_int64 in_start);

        void Write(const void* in_bytes, vireo_uint64 in_size);

        // The row of a sorted (packed) entry.
        unsigned char* RowAt(vireo_uint32 in_index) const
        {
            return m_rowBuf + m_hashMapVec[in_index].second;
        }

        void GetPayloads(unsigned in_bucket, std::vector<val_s>& out_row);
        void GetSortkey(unsigned in_bucket, val_s& out_key);
        void Pack();
        void Sort();
        void ResetInternal(unsigned in_bucketCount);
        void FreeRowBuffer();
        bool IsFlushed() const
        {
            return m_isFlushed;
        }

        void ThrowIfNoCurrentRow();

        std::vector<std::pair<vireo_uint32, vireo_uint32>> m_hashMapVec;
        vireo_uint32 m_hashMapVecElemCount;
        vireo_uint32 m_rowBufSize;
        unsigned char* m_rowBuf;
        vireo_uint32 m_rowBufUsed;
        Support::AutoPtr<Support::IFile> m_flushFile;
        std::vector<std::pair<vireo_int64, vireo_int64>> m_runs;
        bool m_isFlushed;
        vireo_uint32 m_avgEntrySize;
        const RowForm& m_rowForm;
        vireo_int32 m_currItrIndex;
        vireo_uint32 m_alignment;
        Support::AutoPtr<ETSortedHashMapMerger> m_merger;
        Support::AutoPtr<IHashMapEntryMerge> m_entryMerger;
        std::vector<val_s> m_existingEntry;
        std::vector<val_s> m_insertionEntry;
        vireo_uint32 m_numCols;
        ETAllocator& m_allocator;
        RURExtDataEngineContext& m_memoryContext;
        const void* m_memoryToken;
        vireo_uint32 m_reservedRowBufSize;

    private:
        ETHashMap(const ETHashMap&) = delete;
        ETHashMap& operator=(const ETHashMap&) = delete;

        void InsertNew(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                       unsigned in_bucket, unsigned in_hash, std::vector<val_s>& out_payloads);
        void CreateInsertionEntry(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values);
        bool MaintainLoadFactor();
        bool CheckRowBuffSpace(vireo_uint64 in_bytes);
        // Makes the row buffer in_size bytes, keeping its contents; false
        // when memory runs out.
        bool ReallocateRowBuffer(vireo_uint64 in_size);
        // An entry that does not fit the emptied buffer: exactly its
        // shortfall is reserved, beyond the growth cap.
        void ReserveExactly(vireo_uint64 in_bytes);
    };

    // Aligned row and run buffers: rows must sit at addresses aligned to the
    // row format's alignment, also after a reallocation.
    unsigned char* AllocateAlignedBuffer(vireo_uint64 in_size, vireo_uint32 in_alignment);
    void FreeAlignedBuffer(unsigned char* in_buffer, vireo_uint32 in_alignment);

    // Raises "HashAggInsufficientMemory".
    [[noreturn]] void ThrowHashAggInsufficientMemory();
}
}

#endif
