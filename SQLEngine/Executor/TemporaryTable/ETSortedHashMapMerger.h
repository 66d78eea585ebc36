#ifndef VIREO_SQLENGINE_ETSORTEDHASHMAPMERGER_H
#define VIREO_SQLENGINE_ETSORTEDHASHMAPMERGER_H

#include <memory>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/IHashMapEntryMerge.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "Support/IFile.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETAllocator;

    // Merges the sorted runs of a spilled hash map: one buffered reader per
    // run in a min-heap on (hash, key), entries of one key combined through
    // the entry merger. More runs than the budget reads at once are merged
    // in batches of the fan-in into new runs at the end of the same file;
    // the last pass streams to the caller.
    //
    // Every record read back is checked before its bytes are used: a record
    // that does not fit its run or its own length raises
    // "HashmapFileCorrupted" with the file's name.
    class ETSortedHashMapMerger
    {
    public:
        // The reader of one run.
        class HeapElement
        {
        public:
            HeapElement(Support::IFile& in_file, vireo_int64 in_start, vireo_int64 in_end,
                        ETSortedHashMapMerger& in_merger);

            virtual ~HeapElement();

            // The allocator of the current row's states.
            virtual ETAllocator& GetAllocator();

            // Loads records from m_offset up to the load limit.
            virtual void LoadBuffer();

            void ResizeHeapBuffer(vireo_uint32 in_size);

            // To the next entry of the run; false when the run is done.
            bool FetchNextRow();

            bool ResizeHeapBufferAndFetch(vireo_uint32 in_size);

            // Maps the current row.
            void GetData(std::vector<val_s>& out_row);

            vireo_uint32 GetDataLength() const;

            // Reads the run (in_start, in_end) from its beginning.
            void Bind(vireo_int64 in_start, vireo_int64 in_end);

            bool operator==(const HeapElement& in_other) const;

            unsigned char* GetCurrentRow() const
            {
                return m_currRow;
            }

            vireo_uint32 GetHash() const
            {
                return m_hash;
            }

            const val_s& GetKey() const
            {
                return m_key;
            }

        protected:
            // Marks the file moved and seeks to the next record.
            void BeginLoad();

            // Reads a record's L, which must be at least in_minimum.
            vireo_uint32 ReadRecordLength(vireo_uint32 in_minimum);

            // Checks a record length L read at m_offset, then makes room for
            // it; false when the record waits for the next load. Returns in
            // out_hash the 4-aligned place of the record in the buffer.
            bool PrepareRecord(vireo_uint32 in_length, unsigned char*& out_hash);

            // The row's place after its hash.
            unsigned char* RowPlace(unsigned char* in_hash) const;

            [[noreturn]] void ThrowCorrupted() const;

            Support::IFile& m_file;
            vireo_int64 m_offset;
            vireo_int64 m_end;
            unsigned char* m_currRow;
            vireo_uint32 m_loadLimit;
            vireo_uint32 m_hash;
            ETSortedHashMapMerger* m_merger;
            val_s m_key;
            vireo_uint32 m_bufferSize;
            unsigned char* m_buffer;
            vireo_uint32 m_bufferPos;
            vireo_uint32 m_bufferEnd;

        private:
            HeapElement(const HeapElement&) = delete;
            HeapElement& operator=(const HeapElement&) = delete;
        };

        virtual ~ETSortedHashMapMerger();

        bool MoveToNextRow();

        // The current merged entry; without one "InvalidOperation".
        virtual void GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator);

        // Appends the current entry to the file.
        virtual void WriteMergedEntry();

        const RowForm& GetRowForm() const
        {
            return m_rowForm;
        }

        vireo_uint32 GetAlignment() const
        {
            return m_alignment;
        }

        // The budget of the run buffers, after GetRunsLimit.
        vireo_uint32 GetMemoryLimit() const
        {
            return m_memoryLimit;
        }

        // Merge passes written before the last one.
        vireo_uint32 GetIntermediatePassCount() const
        {
            return m_intermediatePasses;
        }

        // Raises "HashmapFileCorrupted" with the name of in_file.
        [[noreturn]] static void ThrowCorrupted(Support::IFile& in_file);

    protected:
        ETSortedHashMapMerger(const RowForm& in_rowForm, unsigned in_alignment, unsigned in_avgEntrySize,
                              const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs,
                              IHashMapEntryMerge& in_entryMerger, Support::IFile& in_file, unsigned in_memoryLimit,
                              ETAllocator& in_allocator);

        // A reader over one run, for a fan-in of in_fanIn.
        virtual std::unique_ptr<HeapElement> CreateHeapElement(vireo_int64 in_start, vireo_int64 in_end,
                                                               vireo_uint32 in_fanIn) = 0;

        // The construction of a variant: the first heap, then every pass but
        // the last.
        void Start();

        void GetRunsLimit(vireo_uint32& out_runs, vireo_uint32& out_bufferSize);
        void SetupHeapForNextMerge(vireo_uint32 in_runs, vireo_uint32 in_elements);
        void InternalMerge(vireo_uint64 in_runsLimit);
        void MergeTopHeapElements();
        void PushHeap(HeapElement* in_element);
        HeapElement* PopHeap();
        void ThrowIfNoCurrentEntry();

        const RowForm& m_rowForm;
        Support::IFile& m_file;
        bool m_fileMoved;
        vireo_uint32 m_alignment;
        IHashMapEntryMerge& m_entryMerger;
        HeapElement* m_currElement;
        std::vector<val_s> m_currEntry;
        std::vector<std::pair<vireo_int64, vireo_int64>> m_runs;
        std::vector<HeapElement*> m_heap;
        std::vector<std::unique_ptr<HeapElement>> m_heapElements;
        vireo_uint32 m_avgEntrySize;
        vireo_uint32 m_memoryLimit;
        std::vector<val_s> m_otherEntry;
        ETAllocator& m_allocator;
        vireo_uint32 m_bufferSize;
        vireo_uint32 m_intermediatePasses;

        friend class HeapElement;

    private:
        ETSortedHashMapMerger(const ETSortedHashMapMerger&) = delete;
        ETSortedHashMapMerger& operator=(const ETSortedHashMapMerger&) = delete;
    };
}
}

#endif
