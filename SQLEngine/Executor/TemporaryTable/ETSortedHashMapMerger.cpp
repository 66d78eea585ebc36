/*
 * Merges the sorted runs of one file into a single stream in (hash, key) order. Start opens
 * readers on the first runs; while more runs remain than can be read at once, InternalMerge
 * appends merged runs to the file and binds the readers anew. MoveToNextRow then drives the last
 * merge and GetRow hands out its entries. Readers and writer share one file position, and
 * m_fileMoved tells the writer that a load has moved it. m_currElement is the reader taken off the
 * heap whose buffer holds the entry being merged, so it advances only after that entry has been
 * used.
 */
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMerger.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace
{
    const char* const HASH_MAP_MERGER_FILE = "Executor/TemporaryTable/ETSortedHashMapMerger";

    const vireo_uint64 MIN_RUN_BUFFER_SIZE = 16384;
    const vireo_uint64 RUN_BUFFER_RECORDS = 50;
    const vireo_uint64 MIN_FAN_IN = 5;

    // The alignment must be a power of two for the mask to work: offset 13 with alignment 8 gives
    // 20 & ~7 = 16, while 16 stays 16.
    vireo_uint32 AlignUpTo(vireo_uint32 in_offset, vireo_uint32 in_alignment)
    {
        return (in_offset + in_alignment - 1) & ~(in_alignment - 1);
    }

    // True when in_left sorts after in_right: the heap keeps the smallest
    // (hash, key) on top, the order runs are written in.
    bool HeapElementComparator(const Vireo::SQLEngine::ETSortedHashMapMerger::HeapElement* in_left,
                               const Vireo::SQLEngine::ETSortedHashMapMerger::HeapElement* in_right)
    {
        if (in_left->GetHash() != in_right->GetHash())
        {
            return in_left->GetHash() > in_right->GetHash();
        }
        const vireo_uint32 leftLength = static_cast<vireo_uint32>(in_left->GetKey().leng);
        const vireo_uint32 rightLength = static_cast<vireo_uint32>(in_right->GetKey().leng);
        // Keys compare as raw bytes over their common length, and a prefix comes first: "ab"
        // before "abc". Equal keys give false both ways, the strict order the heap algorithms
        // require.
        const int order = std::memcmp(in_left->GetKey().data, in_right->GetKey().data,
                                      std::min(leftLength, rightLength));
        return (order > 0) || ((0 == order) && (leftLength > rightLength));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // No buffer is owned yet. With m_bufferPos and m_bufferEnd both 0, the first FetchNextRow
    // takes the buffer as used up and loads.
    ETSortedHashMapMerger::HeapElement::HeapElement(Support::IFile& in_file, vireo_int64 in_start,
                                                    vireo_int64 in_end, ETSortedHashMapMerger& in_merger) :
        m_file(in_file),
        m_offset(in_start),
        m_end(in_end),
        m_currRow(nullptr),
        m_loadLimit(0),
        m_hash(0),
        m_merger(&in_merger),
        m_key{ nullptr, 0 },
        m_bufferSize(0),
        m_buffer(nullptr),
        m_bufferPos(0),
        m_bufferEnd(0)
    {
    }

    ETSortedHashMapMerger::HeapElement::~HeapElement()
    {
        // Needs the merger's alignment, which still exists here: m_heapElements is declared after
        // m_alignment and so is destroyed before it.
        FreeAlignedBuffer(m_buffer, m_merger->m_alignment);
    }

    ETAllocator& ETSortedHashMapMerger::HeapElement::GetAllocator()
    {
        return m_merger->m_allocator;
    }

    void ETSortedHashMapMerger::HeapElement::ThrowCorrupted() const
    {
        ETSortedHashMapMerger::ThrowCorrupted(m_file);
    }

    // A change of size drops the loaded rows, so this is called only when none are waiting. With
    // an unchanged size only m_loadLimit is set, and the positions stay as they were.
    void ETSortedHashMapMerger::HeapElement::ResizeHeapBuffer(vireo_uint32 in_size)
    {
        if ((nullptr == m_buffer) || (in_size != m_bufferSize))
        {
            // Obtained before the old buffer is freed: if this throws, the members still describe
            // the old one.
            unsigned char* buffer = AllocateAlignedBuffer(in_size, m_merger->m_alignment);
            FreeAlignedBuffer(m_buffer, m_merger->m_alignment);
            m_buffer = buffer;
            m_bufferSize = in_size;
            m_bufferPos = 0;
            m_bufferEnd = 0;
            m_currRow = nullptr;
        }
        m_loadLimit = in_size;
    }

    bool ETSortedHashMapMerger::HeapElement::PrepareRecord(vireo_uint32 in_length, unsigned char*& out_hash)
    {
        const vireo_uint32 alignment = m_merger->m_alignment;
        // Before any buffer grows or any byte of the record is read.
        if ((static_cast<vireo_uint64>(m_offset) + 4 + in_length > static_cast<vireo_uint64>(m_end)) ||
            (2 * (static_cast<vireo_uint64>(in_length) + alignment) > std::numeric_limits<vireo_uint32>::max()))
        {
            // m_offset still stands at the length field, so the record takes 4 + in_length bytes
            // of the run. The second bound keeps the doubled size below within 32 bits.
            ThrowCorrupted();
        }
        // With an alignment of 4 or more this covers the worst padding. From m_bufferEnd 13,
        // alignment 8 and length 20, the hash goes to 16 and the 16 bytes of row to 24, ending at
        // 40; the room allows up to 41.
        const vireo_uint64 room = static_cast<vireo_uint64>(in_length) + alignment;
        if (room > static_cast<vireo_uint64>(m_loadLimit) - m_bufferEnd)
        {
            if (0 < m_bufferEnd)
            {
                // Growing now would discard rows not yet fetched. The record stays at m_offset and
                // comes first in the next load, when the buffer is empty and may grow.
                return false;
            }
            // A single record may exceed the reader's share of the budget: length 30000 with
            // alignment 8 gets 2 * 30008 = 60016 bytes.
            ResizeHeapBuffer(static_cast<vireo_uint32>(2 * room));
        }
        out_hash = m_buffer + AlignUpTo(m_bufferEnd, 4);
        return true;
    }

    unsigned char* ETSortedHashMapMerger::HeapElement::RowPlace(unsigned char* in_hash) const
    {
        // Loading and fetching both place the row through this, so they agree on the padding: a
        // hash at 16 with alignment 8 puts the row at 24, not 20.
        return m_buffer + AlignUpTo(static_cast<vireo_uint32>(in_hash - m_buffer) + 4, m_merger->m_alignment);
    }

    void ETSortedHashMapMerger::HeapElement::BeginLoad()
    {
        m_merger->m_fileMoved = true;
        // Needed on each load: other readers and the writer move the shared position, and a record
        // put off by PrepareRecord has already had its length read.
        m_file.Seek(m_offset, Support::IFile::DIRECTION_FROM_START);
        m_bufferEnd = 0;
    }

    vireo_uint32 ETSortedHashMapMerger::HeapElement::ReadRecordLength(vireo_uint32 in_minimum)
    {
        if (m_end - m_offset < 4)
        {
            ThrowCorrupted();
        }
        vireo_uint32 length = 0;
        m_file.ReadFully(&length, sizeof(length));
        // The minimum also keeps the callers' subtractions, such as length - 4, from wrapping.
        if (length < in_minimum)
        {
            ThrowCorrupted();
        }
        return length;
    }

    // A record in the file is its length L, a hash of 4 bytes and a row of L - 4 bytes, without
    // padding; the padding exists only in the buffer. m_offset moves on only when a record is
    // complete.
    void ETSortedHashMapMerger::HeapElement::LoadBuffer()
    {
        BeginLoad();
        const rowform_s* form = m_merger->m_rowForm.Get();
        while (m_offset < m_end)
        {
            const vireo_uint32 length = ReadRecordLength(4);
            unsigned char* hash = nullptr;
            if (!PrepareRecord(length, hash))
            {
                break;
            }
            m_file.ReadFully(hash, 4);
            unsigned char* row = RowPlace(hash);
            const vireo_uint32 rowLength = length - 4;
            m_file.ReadFully(row, rowLength);
            // FetchNextRow steps by the length the row itself states, so a mismatch would make it
            // miss the start of the next row.
            if (rowform_leng(form, row, rowLength) != rowLength)
            {
                ThrowCorrupted();
            }
            m_bufferEnd = static_cast<vireo_uint32>(row - m_buffer) + rowLength;
            m_offset += 4 + static_cast<vireo_int64>(length);
        }
        m_bufferPos = 0;
    }

    // Returns false only at the exact end of the run. A load overwrites the buffer, so values
    // mapped from this reader's earlier rows must no longer be in use.
    bool ETSortedHashMapMerger::HeapElement::FetchNextRow()
    {
        if (m_bufferPos == m_bufferEnd)
        {
            if (m_offset > m_end)
            {
                ThrowCorrupted();
            }
            if (m_offset == m_end)
            {
                return false;
            }
            LoadBuffer();
            // A row is read at m_bufferPos below, so the load must have brought at least one.
            if (m_bufferPos == m_bufferEnd)
            {
                ThrowCorrupted();
            }
        }
        unsigned char* hash = m_buffer + AlignUpTo(m_bufferPos, 4);
        std::memcpy(&m_hash, hash, sizeof(m_hash));
        m_currRow = RowPlace(hash);
        // Column 0 is the key. It points into this reader's buffer, which stays unchanged while
        // the reader waits in the heap.
        m_key = rowform_val(m_merger->m_rowForm.Get(), m_currRow, 0);
        m_bufferPos = static_cast<vireo_uint32>(m_currRow - m_buffer) + GetDataLength();
        return true;
    }

    bool ETSortedHashMapMerger::HeapElement::ResizeHeapBufferAndFetch(vireo_uint32 in_size)
    {
        ResizeHeapBuffer(in_size);
        return FetchNextRow();
    }

    void ETSortedHashMapMerger::HeapElement::GetData(std::vector<val_s>& out_row)
    {
        out_row.resize(rowform_cols(m_merger->m_rowForm.Get()));
        rowform_map(m_merger->m_rowForm.Get(), out_row.data(), m_currRow);
    }

    vireo_uint32 ETSortedHashMapMerger::HeapElement::GetDataLength() const
    {
        return static_cast<vireo_uint32>(rowform_leng(m_merger->m_rowForm.Get(), m_currRow, 0));
    }

    // Keeps the buffer for reuse but forgets its rows. This has to come before ResizeHeapBuffer,
    // which resets the positions only when the size changes.
    void ETSortedHashMapMerger::HeapElement::Bind(vireo_int64 in_start, vireo_int64 in_end)
    {
        m_offset = in_start;
        m_end = in_end;
        m_bufferPos = 0;
        m_bufferEnd = 0;
        m_currRow = nullptr;
        m_hash = 0;
    }

    bool ETSortedHashMapMerger::HeapElement::operator==(const HeapElement& in_other) const
    {
        // The lengths are compared before the bytes, so memcmp reads the same number of bytes from
        // both keys.
        return (m_hash == in_other.m_hash) && (m_key.leng == in_other.m_key.leng) &&
               (0 == std::memcmp(m_key.data, in_other.m_key.data, static_cast<vireo_uint32>(m_key.leng)));
    }

    // Opens no readers: CreateHeapElement is pure virtual and cannot be reached from this
    // constructor, so each variant calls Start from its own.
    ETSortedHashMapMerger::ETSortedHashMapMerger(const RowForm& in_rowForm, unsigned in_alignment,
                                                 unsigned in_avgEntrySize,
                                                 const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs,
                                                 IHashMapEntryMerge& in_entryMerger, Support::IFile& in_file,
                                                 unsigned in_memoryLimit, ETAllocator& in_allocator) :
        m_rowForm(in_rowForm),
        m_file(in_file),
        m_fileMoved(false),
        m_alignment(in_alignment),
        m_entryMerger(in_entryMerger),
        m_currElement(nullptr),
        m_runs(in_runs),
        m_avgEntrySize(in_avgEntrySize),
        m_memoryLimit(in_memoryLimit),
        m_allocator(in_allocator),
        m_bufferSize(0),
        m_intermediatePasses(0)
    {
        // The results of Seek, ReadFully and Write are not tested anywhere here, so failures have
        // to arrive as exceptions.
        VIREO_ASSERT_MSG(Support::IFile::ERRORMODE_EXCEPTIONS == m_file.GetErrorMode(),
                         "hashmap flush file should be opened with ERROR_THROW_EXCEPTION mode");
        m_currEntry.resize(rowform_cols(m_rowForm.Get()));
        m_otherEntry.resize(rowform_cols(m_rowForm.Get()));
    }

    ETSortedHashMapMerger::~ETSortedHashMapMerger()
    {
    }

    void ETSortedHashMapMerger::ThrowCorrupted(Support::IFile& in_file)
    {
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_HASHMAP_FILE_CORRUPTED, -1, -1),
                                    std::vector<Support::vireo_wstring>{ in_file.GetName() }));
    }

    // An empty run gets a reader but no place in the heap. With no runs at all the fan-in is 0 and
    // MoveToNextRow returns false at once.
    void ETSortedHashMapMerger::Start()
    {
        vireo_uint32 fanIn = 0;
        GetRunsLimit(fanIn, m_bufferSize);
        for (vireo_uint32 i = 0; i < fanIn; ++i)
        {
            m_heapElements.push_back(CreateHeapElement(m_runs[i].first, m_runs[i].second, fanIn));
            HeapElement* element = m_heapElements.back().get();
            if (element->ResizeHeapBufferAndFetch(m_bufferSize))
            {
                PushHeap(element);
            }
        }
        m_runs.erase(m_runs.begin(), m_runs.begin() + fanIn);
        if (!m_runs.empty())
        {
            InternalMerge(fanIn);
        }
    }

    // With alignment 8 and an average entry of 1000, a buffer is 50 * 1008 = 50400 bytes. A limit
    // of 200000 holds only 3 of them, so it is raised to 5 * 50400 = 252000. Twelve runs then give
    // a fan-in of 5.
    void ETSortedHashMapMerger::GetRunsLimit(vireo_uint32& out_runs, vireo_uint32& out_bufferSize)
    {
        const vireo_uint64 maximum = std::numeric_limits<vireo_uint32>::max();
        vireo_uint64 bufferSize =
            std::max(MIN_RUN_BUFFER_SIZE, RUN_BUFFER_RECORDS * (static_cast<vireo_uint64>(m_alignment) + m_avgEntrySize));
        vireo_uint64 memoryLimit = m_memoryLimit;
        if (memoryLimit / bufferSize < MIN_FAN_IN)
        {
            memoryLimit = MIN_FAN_IN * bufferSize;
            VIREO_TRACE(3, "memory required to merge hashmap chunks increased to [%d]", static_cast<int>(memoryLimit));
        }
        // A budget past 32 bits would wrap to a fan-in of 0, which never
        // ends merging.
        if ((bufferSize > maximum) || (memoryLimit > maximum))
        {
            ThrowHashAggInsufficientMemory();
        }
        // The raised limit is kept, because SetupHeapForNextMerge divides it again.
        m_memoryLimit = static_cast<vireo_uint32>(memoryLimit);
        const vireo_uint64 readers = memoryLimit / bufferSize;
        const vireo_uint64 runs = m_runs.size();
        out_runs = static_cast<vireo_uint32>(std::min(runs, readers));
        if ((readers >= runs) && (0 < runs))
        {
            // When all runs can be read at once they share the whole budget: 3 runs in 252000
            // bytes get 84000 each.
            bufferSize = memoryLimit / runs;
        }
        out_bufferSize = static_cast<vireo_uint32>(bufferSize);
    }

    // Expects an empty heap, so that no pointer in it is left to a reader dropped by the resize,
    // and at least one run, which holds because InternalMerge has just added one.
    void ETSortedHashMapMerger::SetupHeapForNextMerge(vireo_uint32 in_runs, vireo_uint32 in_elements)
    {
        if (in_runs < in_elements)
        {
            m_heapElements.resize(in_runs);
            m_bufferSize = m_memoryLimit / in_runs;
        }
        for (vireo_uint32 i = 0; i < in_runs; ++i)
        {
            HeapElement* element = m_heapElements[i].get();
            element->Bind(m_runs[i].first, m_runs[i].second);
            element->ResizeHeapBuffer(m_bufferSize);
            if (element->FetchNextRow())
            {
                PushHeap(element);
            }
        }
        m_runs.erase(m_runs.begin(), m_runs.begin() + in_runs);
    }

    // Each pass replaces in_runsLimit runs by one, so the list shrinks and the recursion ends.
    // Twelve runs with a limit of 5 become 8, then 4; these 4 are left in the heap for
    // MoveToNextRow, after two passes.
    void ETSortedHashMapMerger::InternalMerge(vireo_uint64 in_runsLimit)
    {
        m_file.Seek(0, Support::IFile::DIRECTION_FROM_END);
        const vireo_int64 start = m_file.GetPosition();
        m_fileMoved = false;
        while (!m_heap.empty())
        {
            m_currElement = PopHeap();
            // The states merge in place in the element's row, whose size
            // does not change: the row is written as it stands.
            MergeTopHeapElements();
            if (m_fileMoved)
            {
                // Merging may have loaded another reader's buffer, and writing from there would
                // overwrite records. Testing the flag avoids a seek for each entry.
                m_file.Seek(0, Support::IFile::DIRECTION_FROM_END);
                m_fileMoved = false;
            }
            WriteMergedEntry();
            if (m_currElement->FetchNextRow())
            {
                PushHeap(m_currElement);
            }
        }
        m_file.Seek(0, Support::IFile::DIRECTION_FROM_END);
        const vireo_int64 end = m_file.GetPosition();
        m_runs.push_back(std::make_pair(start, end));
        ++m_intermediatePasses;
        // The readers are bound anew below, and some may be dropped. A pointer kept here would
        // make MoveToNextRow advance a reader that is already in the heap and push it twice.
        m_currElement = nullptr;
        const vireo_uint32 limit = static_cast<vireo_uint32>(in_runsLimit);
        if (m_runs.size() > in_runsLimit)
        {
            SetupHeapForNextMerge(limit, limit);
            InternalMerge(in_runsLimit);
        }
        else
        {
            SetupHeapForNextMerge(static_cast<vireo_uint32>(m_runs.size()), limit);
        }
    }

    void ETSortedHashMapMerger::MergeTopHeapElements()
    {
        m_currElement->GetData(m_currEntry);
        while (!m_heap.empty() && (*m_heap.front() == *m_currElement))
        {
            HeapElement* top = PopHeap();
            top->GetData(m_otherEntry);
            ETAllocator& allocator = m_currElement->GetAllocator();
            // The result goes into the current reader's entry and allocator. The other reader may
            // advance only afterwards, since its load can overwrite the bytes m_otherEntry points
            // to.
            m_entryMerger.MergeEntries(allocator, m_currEntry, top->GetAllocator(), m_otherEntry, allocator,
                                       m_currEntry);
            if (top->FetchNextRow())
            {
                PushHeap(top);
            }
        }
    }

    bool ETSortedHashMapMerger::MoveToNextRow()
    {
        // The reader of the previous entry advances only now, so what GetRow returned holds until
        // this call. On the first call there is none, and after the end further calls keep
        // returning false.
        if ((nullptr != m_currElement) && m_currElement->FetchNextRow())
        {
            PushHeap(m_currElement);
        }
        m_currElement = nullptr;
        if (m_heap.empty())
        {
            return false;
        }
        m_currElement = PopHeap();
        MergeTopHeapElements();
        return true;
    }

    void ETSortedHashMapMerger::ThrowIfNoCurrentEntry()
    {
        // There is no entry before the first MoveToNextRow, nor after one that returned false.
        if (nullptr == m_currElement)
        {
            SE_THROW_INVALID_OPR("GetRow", HASH_MAP_MERGER_FILE);
        }
    }

    void ETSortedHashMapMerger::GetRow(std::vector<val_s>& out_row, ETAllocator*&)
    {
        ThrowIfNoCurrentEntry();
        out_row = m_currEntry;
    }

    void ETSortedHashMapMerger::WriteMergedEntry()
    {
        const vireo_uint32 rowLength = m_currElement->GetDataLength();
        // The length counts the hash but not itself: a row of 24 bytes gives 28 and takes 32 bytes
        // in the file, the 4 + L by which LoadBuffer advances.
        const vireo_uint32 header[2] = { rowLength + 4, m_currElement->GetHash() };
        m_file.Write(header, sizeof(header));
        m_file.Write(m_currElement->GetCurrentRow(), rowLength);
    }

    void ETSortedHashMapMerger::PushHeap(HeapElement* in_element)
    {
        m_heap.push_back(in_element);
        std::push_heap(m_heap.begin(), m_heap.end(), HeapElementComparator);
    }

    ETSortedHashMapMerger::HeapElement* ETSortedHashMapMerger::PopHeap()
    {
        // Moves the smallest reader to the back, where it can be removed. The heap must not be
        // empty.
        std::pop_heap(m_heap.begin(), m_heap.end(), HeapElementComparator);
        HeapElement* top = m_heap.back();
        m_heap.pop_back();
        return top;
    }
}
}
