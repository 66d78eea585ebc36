/*
 * Maps byte-string keys to rows kept in one growing buffer, using linear probing over buckets that
 * hold a hash and a row offset. Offset 0 marks an empty bucket, so rows start above it. When the
 * buffer cannot grow, the rows are sorted by hash and key, written to a file as one run, and the
 * table starts again empty. Reading walks the buckets in memory or, once anything was flushed,
 * merges the runs. Reading packs or sorts the buckets, after which no key can be looked up or
 * added until Reset.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "RUR/MemoryManager.h"
#include "RUR/TemporaryTable/FileFactory.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMerger.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "cityhash.h"
#include "vireotrace.h"

namespace
{
    const char* const HASH_MAP_FILE = "Executor/TemporaryTable/ETHashMap";

    const double HASH_MAP_MAX_LOAD = 0.75;
    // The share of the available memory that a grown row buffer may take.
    const double ROW_BUFFER_MEMORY_FRACTION = 0.2;

    bool IsPrimeCount(vireo_uint32 in_value)
    {
        if (in_value < 2)
        {
            return false;
        }
        // Squared in 64 bits, as the product could wrap in 32 for values near the top of the
        // range.
        for (vireo_uint32 d = 2; static_cast<vireo_uint64>(d) * d <= in_value; ++d)
        {
            if (0 == in_value % d)
            {
                return false;
            }
        }
        return true;
    }

    // The largest prime not above in_value; numbers up to 3 as they are.
    vireo_uint32 LargestPrimeAtMost(vireo_uint32 in_value)
    {
        if (in_value <= 3)
        {
            return in_value;
        }
        vireo_uint32 value = in_value;
        while (!IsPrimeCount(value))
        {
            --value;
        }
        return value;
    }

    // Byte order, and the shorter key first when one begins the other: "ab" comes before "abc".
    bool HashMapKeyLess(const Vireo::val_s& in_left, const Vireo::val_s& in_right)
    {
        const vireo_uint32 leftLength = static_cast<vireo_uint32>(in_left.leng);
        const vireo_uint32 rightLength = static_cast<vireo_uint32>(in_right.leng);
        const int order = std::memcmp(in_left.data, in_right.data, std::min(leftLength, rightLength));
        return (order < 0) || ((0 == order) && (leftLength < rightLength));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    unsigned char* AllocateAlignedBuffer(vireo_uint64 in_size, vireo_uint32 in_alignment)
    {
        // Matters where size_t is narrower than 64 bits; the cast below would cut the size.
        if (in_size > std::numeric_limits<size_t>::max())
        {
            throw std::bad_alloc();
        }
        return static_cast<unsigned char*>(
            ::operator new[](static_cast<size_t>(in_size), std::align_val_t(in_alignment)));
    }

    // The alignment must be the one the buffer was allocated with.
    void FreeAlignedBuffer(unsigned char* in_buffer, vireo_uint32 in_alignment)
    {
        if (nullptr != in_buffer)
        {
            ::operator delete[](in_buffer, std::align_val_t(in_alignment));
        }
    }

    void ThrowHashAggInsufficientMemory()
    {
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_HASHAGG_INSUFFICIENT_MEMORY, -1, -1)));
    }

    // Reserves the first row buffer with the memory manager before allocating it. The alignment
    // must be a power of two, since offsets are rounded with a mask.
    ETHashMap::ETHashMap(const RowForm& in_rowForm, unsigned in_alignment,
                         Support::AutoPtr<IHashMapEntryMerge> in_entryMerger, ETAllocator& in_allocator,
                         RURExtDataEngineContext& in_context) :
        m_hashMapVec(INITIAL_BUCKET_COUNT, std::make_pair(0u, 0u)),
        m_hashMapVecElemCount(0),
        m_rowBufSize(0),
        m_rowBuf(nullptr),
        m_rowBufUsed(1),
        m_isFlushed(false),
        m_avgEntrySize(0),
        m_rowForm(in_rowForm),
        m_currItrIndex(-1),
        m_alignment(in_alignment),
        m_entryMerger(std::move(in_entryMerger)),
        m_numCols(rowform_cols(in_rowForm.Get())),
        m_allocator(in_allocator),
        m_memoryContext(in_context),
        m_memoryToken(nullptr),
        m_reservedRowBufSize(0)
    {
        // The run readers place a 4-byte hash before each row within the
        // room of L + alignment, which holds only from an alignment of 4.
        VIREO_ASSERT((4 <= m_alignment) && (0 == (m_alignment & (m_alignment - 1))));
        VIREO_ASSERT(!m_entryMerger.IsNull());
        m_existingEntry.resize(m_numCols);
        m_insertionEntry.resize(m_numCols);
        RUR::MemoryManager& memory = *RUR::MemoryManager::GetInstance();
        m_memoryToken = memory.GetUniqueMemoryToken();
        try
        {
            const vireo_uint32 first =
                static_cast<vireo_uint32>(FirstBlockSize(INITIAL_ROW_BUFFER_SIZE, memory.AvailableMemory()));
            if (!memory.AllocateUnreservedBlock(m_memoryContext, m_memoryToken, first))
            {
                ThrowHashAggInsufficientMemory();
            }
            m_rowBuf = AllocateAlignedBuffer(first, m_alignment);
            m_rowBufSize = first;
            m_reservedRowBufSize = first;
        }
        catch (...)
        {
            // The destructor does not run when a constructor throws, so the token has to be given
            // back here.
            memory.ReleaseMemoryToken(m_memoryToken);
            throw;
        }
    }

    ETHashMap::~ETHashMap()
    {
        RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_memoryToken);
        m_merger.Reset(nullptr);
        FreeRowBuffer();
    }

    Support::AutoPtr<Support::IFile> ETHashMap::CreateFlushFile()
    {
        return RUR::FileFactory::Create(nullptr);
    }

    // On a miss, out_bucket is the empty bucket that ended the probe, which is where the key
    // belongs. With 11 buckets, hash 25 starts at bucket 3 and goes on to 4, 5 and so on, wrapping
    // at the end. The probe ends because MaintainLoadFactor keeps some buckets empty.
    bool ETHashMap::Find(const unsigned char* in_key, unsigned in_keyLen, unsigned in_hash, unsigned& out_bucket)
    {
        const vireo_uint32 count = GetBucketCount();
        unsigned bucket = in_hash % count;
        while (0 != m_hashMapVec[bucket].second)
        {
            // The stored hash rules out most other keys without touching their rows.
            if (m_hashMapVec[bucket].first == in_hash)
            {
                const val_s key = rowform_val(m_rowForm.Get(), m_rowBuf + m_hashMapVec[bucket].second, 0);
                if ((static_cast<vireo_uint32>(key.leng) == in_keyLen) &&
                    (0 == std::memcmp(key.data, in_key, in_keyLen)))
                {
                    VIREO_TRACE(3, "keys same at [%p] with length [%zd]", key.data,
                                static_cast<ssize_t>(in_keyLen));
                    out_bucket = bucket;
                    return true;
                }
            }
            bucket = (bucket + 1) % count;
        }
        out_bucket = bucket;
        return false;
    }

    bool ETHashMap::Find(const unsigned char* in_key, unsigned in_keyLen)
    {
        unsigned bucket = 0;
        return Find(in_key, in_keyLen, CityHash32(reinterpret_cast<const char*>(in_key), in_keyLen), bucket);
    }

    // The payloads point into the row buffer and hold only until it is moved or reused.
    bool ETHashMap::Find(const unsigned char* in_key, unsigned in_keyLen, std::vector<val_s>& out_payloads)
    {
        unsigned bucket = 0;
        if (!Find(in_key, in_keyLen, CityHash32(reinterpret_cast<const char*>(in_key), in_keyLen), bucket))
        {
            return false;
        }
        GetPayloads(bucket, out_payloads);
        return true;
    }

    // Adds the entry, or merges in_values into the states of the row that already has the key.
    void ETHashMap::Insert(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                           std::vector<val_s>& out_payloads)
    {
        const unsigned hash = CityHash32(reinterpret_cast<const char*>(in_key), in_keyLen);
        unsigned bucket = 0;
        if (!Find(in_key, in_keyLen, hash, bucket))
        {
            InsertNew(in_key, in_keyLen, in_values, bucket, hash, out_payloads);
            return;
        }
        GetPayloads(bucket, m_existingEntry);
        CreateInsertionEntry(in_key, in_keyLen, in_values);
        // The existing entry is both source and target, so the result is written over the row's
        // own states.
        m_entryMerger->MergeEntries(m_existingEntry, m_insertionEntry, m_existingEntry);
        // The states merge in place, so the row keeps its size and place.
        GetPayloads(bucket, out_payloads);
    }

    // Unlike Insert, leaves an existing row as it is: in_values only start a new one. The caller
    // updates the states through out_payloads.
    void ETHashMap::FindOrAdd(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                              std::vector<val_s>& out_payloads)
    {
        const unsigned hash = CityHash32(reinterpret_cast<const char*>(in_key), in_keyLen);
        unsigned bucket = 0;
        if (Find(in_key, in_keyLen, hash, bucket))
        {
            GetPayloads(bucket, out_payloads);
            return;
        }
        InsertNew(in_key, in_keyLen, in_values, bucket, hash, out_payloads);
    }

    // Writes a new row for a key that Find has just missed, at the bucket it returned. Flushing or
    // growing the table makes that bucket stale, so it is worked out again after either. The
    // payloads returned hold until a later insertion moves or empties the buffer.
    void ETHashMap::InsertNew(unsigned char* in_key, unsigned in_keyLen, const std::vector<val_s>& in_values,
                              unsigned in_bucket, unsigned in_hash, std::vector<val_s>& out_payloads)
    {
        CreateInsertionEntry(in_key, in_keyLen, in_values);
        const size_t size = rowform_size(m_rowForm.Get(), m_insertionEntry.data());
        // The extra alignment covers the padding in front of the row, whatever the current fill.
        const vireo_uint64 room = static_cast<vireo_uint64>(size) + m_alignment;
        unsigned bucket = in_bucket;
        if (!CheckRowBuffSpace(room))
        {
            // An empty table is never flushed: there is nothing to write.
            if (0 < m_hashMapVecElemCount)
            {
                // Read before Flush, whose sort shrinks the vector to the number of rows.
                const vireo_uint32 buckets = GetBucketCount();
                Flush();
                ResetInternal(buckets);
                // The table is empty now, so the first bucket of the probe is free.
                bucket = in_hash % buckets;
            }
            if (!CheckRowBuffSpace(room))
            {
                // Even an emptied buffer was too small and could not grow by the usual rule, so
                // this one row gets just the room it needs.
                ReserveExactly(room);
            }
        }
        if (MaintainLoadFactor())
        {
            // The key is still absent; the call only finds its free bucket among the new ones.
            Find(in_key, in_keyLen, in_hash, bucket);
        }
        // Rounds up to the alignment. With an alignment of 8, a fill of 1 gives offset 8 and a
        // fill of 21 gives 24. As the fill is never below 1, no row gets offset 0.
        const vireo_uint32 offset = (m_rowBufUsed + m_alignment - 1) & ~(m_alignment - 1);
        VIREO_TRACE(3, "address Unaligned [%p]  aligned [%p] length [%zu]",
                    static_cast<void*>(m_rowBuf + m_rowBufUsed), static_cast<void*>(m_rowBuf + offset), size);
        unsigned char* row = m_rowBuf + offset;
        val_s rowValue = { row, static_cast<vireo_int32>(size) };
        rowform_put(m_rowForm.Get(), m_insertionEntry.data(), &rowValue);
        m_hashMapVec[bucket] = std::make_pair(static_cast<vireo_uint32>(in_hash), offset);
        m_rowBufUsed = offset + static_cast<vireo_uint32>(size);
        ++m_hashMapVecElemCount;
        out_payloads.resize(m_numCols);
        rowform_map(m_rowForm.Get(), out_payloads.data(), row);
        VIREO_TRACE(3, "Size hash map [%d]", static_cast<int>(m_hashMapVecElemCount));
    }

    void ETHashMap::CreateInsertionEntry(unsigned char* in_key, unsigned in_keyLen,
                                         const std::vector<val_s>& in_values)
    {
        // Extra values are ignored, too few are not allowed. The entry borrows the pointers; the
        // bytes are copied only by rowform_put.
        VIREO_ASSERT(in_values.size() + 1 >= m_numCols);
        m_insertionEntry[0].data = in_key;
        m_insertionEntry[0].leng = VIREO_NUMBER_CAST(vireo_int32, in_keyLen);
        for (vireo_uint32 i = 1; i < m_numCols; ++i)
        {
            m_insertionEntry[i] = in_values[i - 1];
        }
    }

    // Makes sure in_bytes more fit, growing the buffer if the memory limit allows. On false the
    // buffer and its reservation are unchanged, and the caller may flush.
    bool ETHashMap::CheckRowBuffSpace(vireo_uint64 in_bytes)
    {
        const vireo_uint64 wanted = static_cast<vireo_uint64>(m_rowBufUsed) + in_bytes;
        if (wanted <= m_rowBufSize)
        {
            return true;
        }
        vireo_uint64 newSize = IncreaseWithinMemLimit(m_rowBufSize, wanted - m_rowBufSize, ROW_BUFFER_MEMORY_FRACTION);
        // Offsets in the buckets are 32-bit.
        newSize = std::min<vireo_uint64>(newSize, std::numeric_limits<vireo_uint32>::max());
        // An unchanged size means that growth was refused; a size below the need comes from the
        // 32-bit cap.
        if ((newSize <= m_rowBufSize) || (newSize < wanted))
        {
            return false;
        }
        RUR::MemoryManager& memory = *RUR::MemoryManager::GetInstance();
        // Only the difference is reserved, as the current size already is. It is given back if the
        // allocation fails.
        if (!memory.AllocateUnreservedBlock(m_memoryContext, m_memoryToken, newSize - m_rowBufSize))
        {
            return false;
        }
        if (!ReallocateRowBuffer(newSize))
        {
            VIREO_TRACE(1, "std::bad_alloc on alloc of %zu", static_cast<size_t>(newSize));
            memory.ReleaseBlock(m_memoryToken, newSize - m_rowBufSize);
            return false;
        }
        VIREO_TRACE(1, "ETHashMap::CheckRowBuffSpace() resized to %zu", static_cast<size_t>(newSize));
        return true;
    }

    // Moves the rows to a new buffer. Offsets in the buckets stay right, but pointers into the old
    // buffer do not. On failure the old buffer is kept.
    bool ETHashMap::ReallocateRowBuffer(vireo_uint64 in_size)
    {
        unsigned char* buffer = nullptr;
        try
        {
            buffer = AllocateAlignedBuffer(in_size, m_alignment);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        if (nullptr != m_rowBuf)
        {
            std::memcpy(buffer, m_rowBuf, static_cast<size_t>(std::min<vireo_uint64>(m_rowBufSize, in_size)));
        }
        FreeAlignedBuffer(m_rowBuf, m_alignment);
        m_rowBuf = buffer;
        m_rowBufSize = static_cast<vireo_uint32>(in_size);
        // Remembered apart from m_rowBufSize, which FreeRowBuffer sets to 0, so that Reset can
        // allocate the same size again.
        m_reservedRowBufSize = m_rowBufSize;
        return true;
    }

    // Grows to exactly the size needed, without the memory fraction, and throws when that fails.
    // It is called only after CheckRowBuffSpace returned false, so the new size is above the
    // current one and the subtraction cannot wrap.
    void ETHashMap::ReserveExactly(vireo_uint64 in_bytes)
    {
        const vireo_uint64 newSize = static_cast<vireo_uint64>(m_rowBufUsed) + in_bytes;
        if (newSize > std::numeric_limits<vireo_uint32>::max())
        {
            ThrowHashAggInsufficientMemory();
        }
        RUR::MemoryManager& memory = *RUR::MemoryManager::GetInstance();
        if (!memory.AllocateUnreservedBlock(m_memoryContext, m_memoryToken, newSize - m_rowBufSize))
        {
            ThrowHashAggInsufficientMemory();
        }
        if (!ReallocateRowBuffer(newSize))
        {
            memory.ReleaseBlock(m_memoryToken, newSize - m_rowBufSize);
            ThrowHashAggInsufficientMemory();
        }
    }

    // A quarter of the available memory, but no more than in_most and no less than
    // LEAST_FIRST_BLOCK. For a most of 1 MB with 2 MB available that is 512 KB, unless the least
    // block is larger.
    vireo_uint64 ETHashMap::FirstBlockSize(vireo_uint64 in_most, vireo_uint64 in_available)
    {
        return std::max<vireo_uint64>(LEAST_FIRST_BLOCK, std::min(in_most, in_available / 4));
    }

    vireo_uint64 ETHashMap::IncreaseWithinMemLimit(vireo_uint64 in_current, vireo_uint64 in_needed,
                                                   double in_fraction)
    {
        return IncreaseWithinMemLimit(in_current, in_needed, in_fraction,
                                      RUR::MemoryManager::GetInstance()->AvailableMemory());
    }

    // Returns a grown size, or in_current when growth is refused. The size doubles until it covers
    // the need, then is cut back by 1.5 if it passes the cap. For 100 in use, 50 needed and a cap
    // of 200 the result is 200; with a cap of 180, 200 is cut to 133 and raised to the target,
    // 150.
    vireo_uint64 ETHashMap::IncreaseWithinMemLimit(vireo_uint64 in_current, vireo_uint64 in_needed,
                                                   double in_fraction, vireo_uint64 in_available)
    {
        const vireo_uint64 target = in_current + in_needed;
        const vireo_uint64 cap = static_cast<vireo_uint64>(static_cast<double>(in_available) * in_fraction);
        // Doubling needs a start above 0, and a target that wrapped is no
        // growth either.
        if ((cap < target) || (0 == in_current) || (target < in_current))
        {
            return in_current;
        }
        vireo_uint64 v = in_current;
        while (v < target)
        {
            v *= 2;
        }
        if (v <= cap)
        {
            return v;
        }
        while (v > cap)
        {
            v = static_cast<vireo_uint64>(static_cast<double>(v) / 1.5);
        }
        return std::max(v, target);
    }

    // Grows the table once it is three quarters full and returns true if the buckets were
    // rearranged. With 11 buckets, 8 rows are still accepted; at 9 the table grows to 19, the
    // largest prime not above 21.
    bool ETHashMap::MaintainLoadFactor()
    {
        const vireo_uint32 oldCount = GetBucketCount();
        if (static_cast<double>(m_hashMapVecElemCount) / oldCount < HASH_MAP_MAX_LOAD)
        {
            return false;
        }
        const vireo_uint32 newCount =
            LargestPrimeAtMost(static_cast<vireo_uint32>(std::min<vireo_uint64>(
                2 * static_cast<vireo_uint64>(oldCount) - 1, std::numeric_limits<vireo_uint32>::max())));
        std::vector<std::pair<vireo_uint32, vireo_uint32>> buckets(newCount, std::make_pair(0u, 0u));
        for (const std::pair<vireo_uint32, vireo_uint32>& old : m_hashMapVec)
        {
            if (0 != old.second)
            {
                // The stored hash is enough to place a row again. Keys are not compared, as those
                // in the table are distinct.
                vireo_uint32 bucket = old.first % newCount;
                while (0 != buckets[bucket].second)
                {
                    bucket = (bucket + 1) % newCount;
                }
                buckets[bucket] = old;
            }
        }
        m_hashMapVec.swap(buckets);
        VIREO_TRACE(1, "HashMap vec bumped up from [%zu] to [%zu], current elements size [%u]",
                    static_cast<size_t>(oldCount), static_cast<size_t>(newCount),
                    static_cast<unsigned>(m_hashMapVecElemCount));
        return true;
    }

    void ETHashMap::GetSortkey(unsigned in_bucket, val_s& out_key)
    {
        out_key = rowform_val(m_rowForm.Get(), m_rowBuf + m_hashMapVec[in_bucket].second, 0);
    }

    void ETHashMap::GetPayloads(unsigned in_bucket, std::vector<val_s>& out_row)
    {
        VIREO_TRACE(3, "get entry offset [%d]", static_cast<int>(m_hashMapVec[in_bucket].second));
        out_row.resize(m_numCols);
        rowform_map(m_rowForm.Get(), out_row.data(), m_rowBuf + m_hashMapVec[in_bucket].second);
    }

    // Moves the occupied buckets to the front, in place: next never passes i, so no unread bucket
    // is overwritten. Copies left behind the first m_hashMapVecElemCount buckets are stale, and
    // probing no longer works.
    void ETHashMap::Pack()
    {
        vireo_uint32 next = 0;
        for (size_t i = 0; (i < m_hashMapVec.size()) && (next < m_hashMapVecElemCount); ++i)
        {
            if (0 != m_hashMapVec[i].second)
            {
                m_hashMapVec[next++] = m_hashMapVec[i];
            }
        }
    }

    // Orders the buckets by hash and then by key; the rows themselves do not move. The hash is
    // sorted by radix in three passes from its low bits up, over 11, 11 and 10 bits.
    void ETHashMap::Sort()
    {
        Pack();
        const vireo_uint32 count = m_hashMapVecElemCount;
        // Drops the stale buckets behind the packed ones, which also shrinks the bucket count.
        m_hashMapVec.resize(count);
        std::vector<std::pair<vireo_uint32, vireo_uint32>> scratch(count);
        const vireo_uint32 shifts[3] = { 0, 11, 22 };
        const vireo_uint32 masks[3] = { 0x7FF, 0x7FF, 0x3FF };
        for (int pass = 0; pass < 3; ++pass)
        {
            // Counts go one place up, so that after summing, counters[d] is where digit d starts.
            // Digits 0, 0 and 2 give starts of 0 for digit 0 and 2 for digit 2.
            std::vector<vireo_uint32> counters(masks[pass] + 2, 0);
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                ++counters[((m_hashMapVec[i].first >> shifts[pass]) & masks[pass]) + 1];
            }
            for (size_t d = 1; d < counters.size(); ++d)
            {
                counters[d] += counters[d - 1];
            }
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                // Equal digits keep their order, without which a pass would undo the passes before
                // it.
                scratch[counters[(m_hashMapVec[i].first >> shifts[pass]) & masks[pass]]++] = m_hashMapVec[i];
            }
            m_hashMapVec.swap(scratch);
        }
        // Keys only within runs of equal hashes.
        for (vireo_uint32 start = 0; start < count;)
        {
            vireo_uint32 end = start + 1;
            while ((end < count) && (m_hashMapVec[end].first == m_hashMapVec[start].first))
            {
                ++end;
            }
            // An insertion sort, which suits the short runs that equal hashes normally make.
            for (vireo_uint32 i = start + 1; i < end; ++i)
            {
                const std::pair<vireo_uint32, vireo_uint32> moving = m_hashMapVec[i];
                val_s movingKey;
                GetSortkey(i, movingKey);
                vireo_uint32 j = i;
                while (j > start)
                {
                    val_s previousKey;
                    GetSortkey(j - 1, previousKey);
                    if (!HashMapKeyLess(movingKey, previousKey))
                    {
                        break;
                    }
                    m_hashMapVec[j] = m_hashMapVec[j - 1];
                    --j;
                }
                m_hashMapVec[j] = moving;
            }
            start = end;
        }
    }

    // Sorts the table and returns the position in the file where the new run starts. The file is
    // made on the first flush, and later runs are appended, so earlier ones stay intact.
    vireo_int64 ETHashMap::BeginFlush()
    {
        if (m_flushFile.IsNull())
        {
            m_flushFile = CreateFlushFile();
            m_flushFile->SetErrorMode(Support::IFile::ERRORMODE_EXCEPTIONS);
        }
        Sort();
        m_flushFile->Seek(0, Support::IFile::DIRECTION_FROM_END);
        return m_flushFile->GetPosition();
    }

    // Records the run as its start and end positions. The average entry size is taken from the
    // first run that has rows and then kept.
    void ETHashMap::EndFlush(vireo_int64 in_start)
    {
        const vireo_int64 end = m_flushFile->GetPosition();
        m_runs.push_back(std::make_pair(in_start, end));
        if ((0 == m_avgEntrySize) && (0 < m_hashMapVecElemCount))
        {
            m_avgEntrySize = static_cast<vireo_uint32>((end - in_start) / m_hashMapVecElemCount);
        }
        m_isFlushed = true;
    }

    void ETHashMap::Write(const void* in_bytes, vireo_uint64 in_size)
    {
        m_flushFile->Write(in_bytes, static_cast<vireo_int64>(in_size));
    }

    // Writes one sorted run. Each row follows a length and its hash, and the length counts the
    // hash and the row but not itself: a 40-byte row has length 44 and takes 48 bytes.
    void ETHashMap::Flush()
    {
        const vireo_int64 start = BeginFlush();
        for (vireo_uint32 i = 0; i < m_hashMapVecElemCount; ++i)
        {
            const unsigned char* row = RowAt(i);
            const vireo_uint32 rowLength = static_cast<vireo_uint32>(rowform_leng(m_rowForm.Get(), row, 0));
            const vireo_uint32 header[2] = { rowLength + 4, m_hashMapVec[i].first };
            Write(header, sizeof(header));
            Write(row, rowLength);
        }
        EndFlush(start);
    }

    bool ETHashMap::MoveToNextRow()
    {
        if (m_isFlushed)
        {
            if (m_merger.IsNull())
            {
                // Rows still in memory become the last run, so that the merger reads everything
                // from runs.
                if (0 < m_hashMapVecElemCount)
                {
                    Flush();
                }
                CreateHashmapMerger();
            }
            return m_merger->MoveToNextRow();
        }
        // At the last row the position stays where it is, so further calls also return false.
        if ((0 == m_hashMapVecElemCount) ||
            (static_cast<vireo_int64>(m_currItrIndex) == static_cast<vireo_int64>(m_hashMapVecElemCount) - 1))
        {
            return false;
        }
        if (m_currItrIndex < 0)
        {
            // From here on the position is an index into the packed buckets, with no empty ones
            // between.
            Pack();
        }
        ++m_currItrIndex;
        VIREO_TRACE(4, "Curr Index [%d], numElems [%d]", static_cast<int>(m_currItrIndex),
                    static_cast<int>(m_hashMapVecElemCount));
        return true;
    }

    void ETHashMap::ThrowIfNoCurrentRow()
    {
        if ((m_currItrIndex < 0) ||
            (static_cast<vireo_int64>(m_currItrIndex) >= static_cast<vireo_int64>(m_hashMapVecElemCount)))
        {
            SE_THROW_INVALID_OPR("GetRow", HASH_MAP_FILE);
        }
    }

    // A merged row comes with its allocator. For a row in memory out_allocator is left as the
    // caller set it.
    void ETHashMap::GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator)
    {
        if (m_isFlushed && !m_merger.IsNull())
        {
            m_merger->GetRow(out_row, out_allocator);
            return;
        }
        ThrowIfNoCurrentRow();
        GetPayloads(static_cast<unsigned>(m_currItrIndex), out_row);
    }

    // Empties the table but keeps the row buffer and its size; old rows are simply overwritten.
    // The fill restarts at 1, not 0, to keep offset 0 for empty buckets.
    void ETHashMap::ResetInternal(unsigned in_bucketCount)
    {
        m_hashMapVecElemCount = 0;
        m_rowBufUsed = 1;
        m_currItrIndex = -1;
        m_hashMapVec.assign(in_bucketCount, std::make_pair(0u, 0u));
    }

    // Frees the memory but not its reservation, which m_reservedRowBufSize still records.
    void ETHashMap::FreeRowBuffer()
    {
        FreeAlignedBuffer(m_rowBuf, m_alignment);
        m_rowBuf = nullptr;
        m_rowBufSize = 0;
    }

    // Makes the map ready to be filled again, whether it was read from memory or merged. The flush
    // file is emptied and kept for later runs.
    void ETHashMap::Reset()
    {
        // A packed or sorted vector is no hash table: start from the size it
        // had, or the initial one after a flush shrank it.
        ResetInternal(std::max<vireo_uint32>(GetBucketCount(), INITIAL_BUCKET_COUNT));
        if (!m_flushFile.IsNull())
        {
            m_flushFile->Clear();
            m_runs.clear();
        }
        m_merger.Reset(nullptr);
        m_isFlushed = false;
        // A merged map gave its row buffer up; its reservation is still held.
        if (nullptr == m_rowBuf)
        {
            if (!ReallocateRowBuffer(m_reservedRowBufSize))
            {
                ThrowHashAggInsufficientMemory();
            }
        }
    }
}
}
