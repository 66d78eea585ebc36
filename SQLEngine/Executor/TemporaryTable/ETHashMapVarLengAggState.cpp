/*
 * Keeps aggregation groups whose states have variable length: the row holds a handle and a length,
 * the allocator holds the bytes. The allocator calls IncreaseAllocationLimit when it needs more
 * room; a refusal only sets m_needsFlush, and TriggerFlush later writes the groups out and resets
 * the allocator. Flush turns each row and its states into one self-contained record, because
 * handles mean nothing once the allocator is reset. CreateHashmapMerger then hands the runs to a
 * merger, and GetRow reads from that merger or, if nothing was flushed, from the table in memory.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashMapVarLengAggState.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "RUR/MemoryManager.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMergerVarLengAggState.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace
{
    const double STATE_MEMORY_FRACTION = 0.1;

    // Gives the state token back unless construction got through.
    class ETStateTokenGuard
    {
    public:
        explicit ETStateTokenGuard(const void* in_token) : m_token(in_token)
        {
        }

        // Runs on every way out of the scope; a null token, as Release leaves behind, is not given
        // back.
        ~ETStateTokenGuard()
        {
            if (nullptr != m_token)
            {
                Vireo::RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_token);
            }
        }

        const void* Get() const
        {
            return m_token;
        }

        // Passes ownership to the caller and empties the guard, so that the token is not released
        // twice.
        const void* Release()
        {
            const void* token = m_token;
            m_token = nullptr;
            return token;
        }

    private:
        const void* m_token;
    };
}

namespace Vireo
{
namespace SQLEngine
{
    // Goes over the state columns twice: the total length stands at the front of the record, so
    // the first pass only adds up sizes and the second writes the bytes. Both passes must treat a
    // state without a handle alike, or the length would not match what follows it.
    void WriteVarLengRecord(Support::IFile& io_file, const rowform_s* in_form, const unsigned char* in_row,
                            vireo_uint32 in_hash, const std::vector<unsigned>& in_stateCols,
                            ETAllocator& in_allocator)
    {
        const vireo_uint32 rowLength = static_cast<vireo_uint32>(rowform_leng(in_form, in_row, 0));
        // The 8 covers the hash and the row length; the length field does not count itself. A row
        // of 40 bytes with one state of 10 bytes and one without a value gives 40 + 8 + 14 + 4 =
        // 66, and the record takes 70 bytes in the file.
        vireo_uint64 length = static_cast<vireo_uint64>(rowLength) + 8;
        for (unsigned column : in_stateCols)
        {
            ETHashAggregateFn::VariableLengthState state;
            // Copied out instead of read through a cast pointer, as the column's bytes in the row
            // need not be aligned for the struct.
            std::memcpy(&state, rowform_val(in_form, in_row, column).data, sizeof(state));
            length += 4 + ((0 == state.m_handle) ? 0 : state.m_length);
        }
        // The sum is kept in 64 bits so that it cannot wrap before this check; the cast below
        // relies on it.
        VIREO_ASSERT(length <= std::numeric_limits<vireo_uint32>::max());
        const vireo_uint32 header[3] = { static_cast<vireo_uint32>(length), in_hash, rowLength };
        io_file.Write(header, sizeof(header));
        io_file.Write(in_row, rowLength);
        for (unsigned column : in_stateCols)
        {
            ETHashAggregateFn::VariableLengthState state;
            std::memcpy(&state, rowform_val(in_form, in_row, column).data, sizeof(state));
            if (0 == state.m_handle)
            {
                // No value yet: no block to read, and the reader keeps NULL.
                const vireo_uint32 noValue = std::numeric_limits<vireo_uint32>::max();
                io_file.Write(&noValue, sizeof(noValue));
                continue;
            }
            // The length comes from the row and the block from the allocator; they must agree, or
            // the write would read past the block.
            VIREO_ASSERT(state.m_length <= in_allocator.GetAllocationSize(state.m_handle));
            io_file.Write(&state.m_length, sizeof(state.m_length));
            io_file.Write(in_allocator.GetAllocation(state.m_handle), state.m_length);
        }
    }

    ETHashMapVarLengAggState::ETHashMapVarLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                                       std::vector<unsigned>& in_varLengStateCols,
                                                       Support::AutoPtr<IHashMapEntryMerge> in_entryMerger,
                                                       ETAllocator& in_allocator,
                                                       RURExtDataEngineContext& in_context) :
        ETHashMap(in_rowForm, in_alignment, std::move(in_entryMerger), in_allocator, in_context),
        m_varLengStateCols(in_varLengStateCols),
        m_needsFlush(false),
        m_stateMemoryToken(nullptr),
        m_stateAllocationLimit(0)
    {
        RUR::MemoryManager& memory = *RUR::MemoryManager::GetInstance();
        // If the constructor throws, the destructor of this class does not run, so until the end
        // of the reservation the guard is what gives the token back.
        ETStateTokenGuard token(memory.GetUniqueMemoryToken());
        m_stateAllocationLimit = FirstBlockSize(INITIAL_STATE_MEMORY, memory.AvailableMemory());
        if (!memory.AllocateUnreservedBlock(m_memoryContext, token.Get(), m_stateAllocationLimit))
        {
            ThrowHashAggInsufficientMemory();
        }
        // Only after the block is granted does the token move to the member, which the destructor
        // releases.
        m_stateMemoryToken = token.Release();
        m_allocator.SetAllocationListener(*this, m_stateAllocationLimit);
    }

    ETHashMapVarLengAggState::~ETHashMapVarLengAggState()
    {
        // The first block and every later growth were reserved under this one token.
        RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_stateMemoryToken);
    }

    // Called through the listener interface when the allocator is short by in_missing bytes.
    // Returns the limit now in force: an unchanged value means that no memory was gained. It must
    // not flush here, since the row being updated still uses its states.
    vireo_uint64 ETHashMapVarLengAggState::IncreaseAllocationLimit(vireo_uint64 in_missing)
    {
        const vireo_uint64 newLimit =
            IncreaseWithinMemLimit(m_stateAllocationLimit, in_missing, STATE_MEMORY_FRACTION);
        // At the cap the states would grow without bound: flush as when the
        // reservation is refused.
        if ((newLimit <= m_stateAllocationLimit) ||
            !RUR::MemoryManager::GetInstance()->AllocateUnreservedBlock(m_memoryContext, m_stateMemoryToken,
                                                                         newLimit - m_stateAllocationLimit))
        {
            m_needsFlush = true;
            return m_stateAllocationLimit;
        }
        m_stateAllocationLimit = newLimit;
        return m_stateAllocationLimit;
    }

    void ETHashMapVarLengAggState::TriggerFlush()
    {
        if (!m_needsFlush)
        {
            return;
        }
        VIREO_TRACE(1, "VAR flush ElementCount: %u, buffer size: %llu", static_cast<unsigned>(m_hashMapVecElemCount),
                    static_cast<unsigned long long>(m_stateAllocationLimit));
        // An empty table has nothing to write.
        if (0 < m_hashMapVecElemCount)
        {
            // Read while the table is still filled and handed to ResetInternal after the flush.
            const vireo_uint32 buckets = GetBucketCount();
            Flush();
            ResetInternal(buckets);
        }
        m_needsFlush = false;
        // Must come after Flush, which still reads the state bytes through the handles in the
        // rows. It also runs for an empty table, where it drops the states left behind by a flush
        // that Insert made. The limit keeps its grown size.
        m_allocator.SetAllocationListener(*this, m_stateAllocationLimit);
    }

    void ETHashMapVarLengAggState::Flush()
    {
        const vireo_int64 start = BeginFlush();
        for (vireo_uint32 i = 0; i < m_hashMapVecElemCount; ++i)
        {
            // Row and hash are taken at the same position i, so this loop must follow BeginFlush
            // and precede EndFlush.
            WriteVarLengRecord(*m_flushFile, m_rowForm.Get(), RowAt(i), m_hashMapVec[i].first, m_varLengStateCols,
                               m_allocator);
        }
        EndFlush(start);
        m_needsFlush = false;
    }

    void ETHashMapVarLengAggState::GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator)
    {
        // Once a merger exists the rows come from it, and it names the allocator itself; the
        // states of a row taken from memory lie in the map's own allocator.
        if (IsFlushed() && !m_merger.IsNull())
        {
            m_merger->GetRow(out_row, out_allocator);
            return;
        }
        ThrowIfNoCurrentRow();
        GetPayloads(static_cast<unsigned>(m_currItrIndex), out_row);
        out_allocator = &m_allocator;
    }

    void ETHashMapVarLengAggState::CreateHashmapMerger()
    {
        FreeRowBuffer();
        // Every state in memory has just been written.
        m_allocator.SetAllocationListener(*this, 0);
        // The merger takes a 32-bit limit, so a larger one is cut: 5 GiB becomes 4294967295. The
        // map keeps its token and with it the reservation.
        const vireo_uint32 stateLimit = static_cast<vireo_uint32>(
            std::min<vireo_uint64>(m_stateAllocationLimit, std::numeric_limits<vireo_uint32>::max()));
        m_merger.Reset(new ETSortedHashMapMergerVarLengAggState(m_rowForm, m_alignment, m_avgEntrySize, m_runs,
                                                                *m_entryMerger, *m_flushFile, m_reservedRowBufSize,
                                                                stateLimit, m_varLengStateCols, m_allocator));
    }

    void ETHashMapVarLengAggState::Reset()
    {
        ETHashMap::Reset();
        // The states of the last execution go with its groups.
        m_needsFlush = false;
        // Runs after the base has dropped the groups that refer to these states. The limit reached
        // so far is kept, because its memory is still reserved under the token.
        m_allocator.SetAllocationListener(*this, m_stateAllocationLimit);
    }
}
}
