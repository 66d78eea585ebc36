/*
 * Keeps a process-wide budget of bytes and decides who may use how much of it. Memory file blocks
 * are allocated here and charged to the total alone; other requests are only counted, under a
 * token and its query. For those, the total, the token's record and the query's status have to
 * move together. A consumer takes a token, allocates or reserves with it, releases, and returns
 * the token; the query's status is cleaned up last. One lock guards all of this, and reservations
 * that find too little room wait on it until a release or a cancellation wakes them.
 */
#include "RUR/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "RUR/IDriver.h"
#include "RUR/OperationCanceledException.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURException.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr_DefaultDeallocator.h"
#include "Support/ConditionVariable.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"
#include "Support/SwapFile.h"
#include "Support/ThreadSafeLazy.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        using Support::CriticalSectionLock;
        using Support::vireo_wstring;

        // Added to the block size both when a block is charged and when it is refunded, so the two
        // amounts match: a block of 4096 bytes counts as 4112.
        const vireo_uint64 BLOCK_BOOKKEEPING = 16;
        const vireo_uint64 BYTES_PER_MEGABYTE = 1048576;
        // Applies when the driver gives no limit, a limit of 0, or one above
        // LARGEST_MEMORY_LIMIT_MB.
        const vireo_uint64 DEFAULT_MAXIMUM_MEMORY = 1073741824;
        const vireo_uint16 DEFAULT_THRESHOLD_PERCENT = 80;
        // A threshold of this percentage or more makes the low memory threshold equal to the
        // limit.
        const vireo_uint16 FULL_PERCENT = 100;
        const vireo_uint16 STRATEGY_SWAP = 2;

        // Written only while the manager is created.
        std::atomic<vireo_uint16> g_memoryStrategy(STRATEGY_SWAP);

        // Guards the manager's state and the token generator; reservations
        // wait on it. Never destroyed, so work at process exit still finds it.
        const Support::ConditionVariable& ManagerLock()
        {
            static const Support::ConditionVariable* const s_criticalSection =
                new Support::ConditionVariable();
            return *s_criticalSection;
        }

        // Tokens 1, 2, 3 ...; returned ones are handed out first.
        struct UniqueTokenGenerator
        {
            // Returned tokens, used as a stack: the one returned last is handed out first.
            std::vector<const void*> m_tokenPool;
            // The next number that was never handed out. It becomes 0 when the 32-bit range is
            // used up.
            vireo_uint32 m_nextToken = 1;

            // With m_nextToken at 4, the values 1 to 3 pass, and 0 and 4 do not. A token that lies
            // in the pool passes as well, so ReleaseMemoryToken searches the pool separately.
            bool WasHandedOut(uintptr_t in_value) const
            {
                // Once the counter has wrapped, every 32-bit value was.
                return (0 != in_value) && (in_value <= UINT32_MAX) &&
                       ((0 == m_nextToken) || (in_value < m_nextToken));
            }
        };

        UniqueTokenGenerator& TokenGenerator()
        {
            static UniqueTokenGenerator* const s_uniqueTokenGenerator = new UniqueTokenGenerator();
            return *s_uniqueTokenGenerator;
        }


        // The states of a refused request: the memory is not there to be had
        // (the limit, a wait that timed out), HY001 as any allocation of the
        // driver that fails; or a consumer's bookkeeping is wrong.
        const Support::DiagState NO_MEMORY = Support::DIAG_MEM_ALLOC_ERR;
        const Support::DiagState BOOKKEEPING = Support::DIAG_GENERAL_ERROR;

        // Traces the detail at level 1 and throws "RURMemAllocErr" under the
        // state.
        [[noreturn]] void FailAllocation(Support::DiagState in_state, const char* in_function,
                                         int in_line, const char* in_format, ...)
            __attribute__((format(printf, 4, 5)));

        void FailAllocation(Support::DiagState in_state, const char* in_function, int in_line,
                            const char* in_format, ...)
        {
            // The formatted detail goes to the trace only; the exception carries just the state
            // and the message key. The switch guards no other data, so a relaxed load is enough.
            if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
            {
                va_list args;
                va_start(args, in_format);
                ::Vireo::vireo_trace_va(1, in_function, __FILE__, in_line, in_format, args);
                va_end(args);
            }
            VIREO_THROW(RURException(in_state, vireo_wstring(L"RURMemAllocErr"), -1, -1));
        }

        // The line number in the parameters tells which check in this class refused the argument.
        [[noreturn]] void ThrowInvalidArgument(int in_line)
        {
            VIREO_THROW(Support::InvalidArgumentException(
                Support::SupportError(Support::VE_ERR_INVALID_ARG),
                std::vector<vireo_wstring>{ vireo_wstring("MemoryManager"),
                                            vireo_wstring(std::to_string(in_line)) }));
        }

        // The driver's property, or null when the driver has none.
        const Support::AttributeData* DriverProperty(RURDriverPropertyKey in_key)
        {
            // A missing driver and an RURException from the lookup both come back as null, so
            // callers need a single test before they use their default. They read the result but
            // do not delete it.
            IDriver* const driver = RURDriverSingleton::GetRURDriver();
            if (nullptr == driver)
            {
                return nullptr;
            }
            try
            {
                return driver->GetProperty(in_key);
            }
            catch (const RURException&)
            {
                return nullptr;
            }
        }

        // Gives the trace calls the exact type that %llu expects, whatever type vireo_uint64 is on
        // the platform.
        unsigned long long ULL(vireo_uint64 in_value)
        {
            return static_cast<unsigned long long>(in_value);
        }
    }

    // The process-wide manager: created from the driver's properties on first
    // use, replaceable, deleted at process exit.
    class MemoryManagerSingleton
        : public Support::ThreadSafeLazy<MemoryManager, MemoryManagerSingleton,
                                         Support::AutoPtr_DefaultDeallocator<MemoryManager>, void>
    {
    protected:
        MemoryManager* DoCreateInstance() override
        {
            return MemoryManager::CreateFromDriverProperties();
        }
    };

    MemoryManagerSingleton g_singleton;

    // The threshold is worked out from the member m_maximumMemorySize, so that member must be
    // declared before m_lowMemoryThreshold. With a maximum of 1000, 80 percent gives 800, and 100
    // percent or more gives 1000.
    MemoryManager::MemoryManager(vireo_uint32 in_maximumMemorySize,
                                 vireo_uint16 in_thresholdPercent) :
        m_maximumMemorySize(in_maximumMemorySize),
        m_lowMemoryThreshold((in_thresholdPercent < FULL_PERCENT)
                                 ? (m_maximumMemorySize * in_thresholdPercent / FULL_PERCENT)
                                 : m_maximumMemorySize),
        m_allocatedMemorySize(0)
    {
    }

    MemoryManager::~MemoryManager()
    {
    }

    // Besides building the manager, this sets the process-wide strategy and the swap file limit.
    // The strategy is settled first because it decides whether the threshold and the swap limit
    // are read at all. The caller owns the result.
    MemoryManager* MemoryManager::CreateFromDriverProperties()
    {
        const Support::AttributeData* const strategy =
            DriverProperty(RUR_DRIVER_MEMORY_MANAGER_STRATEGY);
        // A missing or invalid strategy leaves the stored one in place, which is STRATEGY_SWAP at
        // the start.
        if ((nullptr != strategy) && IsValidMemoryStrategy(strategy->GetUInt16Value()))
        {
            g_memoryStrategy.store(strategy->GetUInt16Value());
        }
        const bool memoryOnly = (STRATEGY_MEMORY_ONLY == g_memoryStrategy.load());

        vireo_uint64 maximum = DEFAULT_MAXIMUM_MEMORY;
        const Support::AttributeData* const limit =
            DriverProperty(RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT);
        // A value out of range is not clamped but replaced by the default. The result is narrowed
        // to 32 bits below, so LARGEST_MEMORY_LIMIT_MB must stay under 4096: 4096 megabytes are
        // already 2 to the power of 32.
        if ((nullptr != limit) && (0 != limit->GetUIntNativeValue()) &&
            (limit->GetUIntNativeValue() <= LARGEST_MEMORY_LIMIT_MB))
        {
            maximum = limit->GetUIntNativeValue() * BYTES_PER_MEGABYTE;
        }

        // Stays at 100 when only memory is used, so blocks are then granted right up to the limit.
        vireo_uint16 percent = FULL_PERCENT;
        if (!memoryOnly)
        {
            const Support::AttributeData* const threshold =
                DriverProperty(RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT);
            percent = (nullptr != threshold) ? threshold->GetUInt16Value() : DEFAULT_THRESHOLD_PERCENT;
        }

        vireo_uint64 swapLimit = 0;
        const Support::AttributeData* const disk =
            DriverProperty(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT);
        if (!memoryOnly && (nullptr != disk))
        {
            // Widened before the multiplication, so a limit such as 5000 megabytes, or 5242880000
            // bytes, does not wrap at 32 bits.
            swapLimit = static_cast<vireo_uint64>(disk->GetUIntNativeValue()) * BYTES_PER_MEGABYTE;
        }
        // Called in every case, with 0 under the memory-only strategy or when the driver has no
        // disk limit.
        Support::SwapFile::SetSwapFileLimit(swapLimit);

        return new MemoryManager(static_cast<vireo_uint32>(maximum), percent);
    }

    MemoryManager* MemoryManager::GetInstance()
    {
        return g_singleton.GetInstance();
    }

    // Takes ownership of in_manager. The exchange comes before the delete, so GetInstance no
    // longer returns the old manager when it is destroyed. Pointers obtained earlier become
    // invalid, so no thread may still be using them. Passing the current manager again does
    // nothing.
    void MemoryManager::SetInstance(MemoryManager* in_manager)
    {
        MemoryManager* const previous = g_singleton.ExchangeInstance(in_manager);
        if (previous != in_manager)
        {
            delete previous;
        }
    }

    // A range test, so the strategy constants must stay consecutive, with STRATEGY_MEMORY_ONLY
    // lowest and STRATEGY_SWAP_NO_BLOCK_COUNT highest.
    bool MemoryManager::IsValidMemoryStrategy(vireo_uint16 in_strategy)
    {
        return (STRATEGY_MEMORY_ONLY <= in_strategy) && (in_strategy <= STRATEGY_SWAP_NO_BLOCK_COUNT);
    }

    vireo_uint16 MemoryManager::GetMemoryStrategy()
    {
        return g_memoryStrategy.load();
    }

    // The count passes through under STRATEGY_SWAP only; the other strategies get 0.
    vireo_uint64 MemoryManager::ChooseBlockCount(vireo_uint64 in_count)
    {
        return (STRATEGY_SWAP == g_memoryStrategy.load()) ? in_count : 0;
    }

    bool MemoryManager::CanSwap()
    {
        return STRATEGY_MEMORY_ONLY != g_memoryStrategy.load();
    }

    // ---- Under the lock ------------------------------------------------------

    vireo_uint64 MemoryManager::FreeMemory() const
    {
        // Measured against the limit, not the low memory threshold. The comparison keeps the
        // unsigned subtraction from wrapping when nothing is left.
        return (m_allocatedMemorySize < m_maximumMemorySize)
                   ? (m_maximumMemorySize - m_allocatedMemorySize)
                   : 0;
    }

    // The threshold decides whether a request is considered, the limit how large it may be, so a
    // grant can cross the threshold. With a limit of 1000 and a threshold of 800, 201 bytes are
    // granted at 799 allocated, while at 800 even 1 byte is refused.
    bool MemoryManager::IsBlockRequestGranted(vireo_uint64 in_size) const
    {
        return (m_allocatedMemorySize < m_lowMemoryThreshold) && (in_size <= FreeMemory());
    }

    // The caller holds the lock. A token belongs to the query that first used it until its record
    // is released; use under another query ID throws. Callers keep the returned reference while
    // they change counters, and a transfer also keeps an iterator across the insertion, so the map
    // type must leave both valid when it grows.
    MemoryManager::MemoryUsage& MemoryManager::GetOrCreateRecord(const IMemoryContext& in_context,
                                                                 const void* in_reserveToken)
    {
        const void* const queryID = in_context.GetQuerySpecificID();
        if (nullptr == in_reserveToken)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__, "Received NULL reserve token (Query ID %p)",
                           queryID);
        }
        MemoryUsageMap::iterator result = m_memoryUsageMap.find(in_reserveToken);
        if (m_memoryUsageMap.end() == result)
        {
            VIREO_TRACE(2, "Creating record for reserve token %p with query ID %p", in_reserveToken,
                        queryID);
            const MemoryUsage fresh = { queryID, 0, 0 };
            return m_memoryUsageMap.insert(std::make_pair(in_reserveToken, fresh)).first->second;
        }
        VIREO_ASSERT(result->second.queryID);
        if (result->second.queryID != queryID)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__,
                           "Unexpected query ID for reserve token %p: Expected %p, Got %p",
                           in_reserveToken, result->second.queryID, queryID);
        }
        return result->second;
    }

    // The wait budget is stored only when the status is created. A query first seen with 30000
    // keeps 30000 when a later call passes 0, which is what callers do when they expect the status
    // to exist.
    MemoryManager::Status& MemoryManager::GetOrCreateStatus(const void* in_queryID,
                                                            vireo_uint32 in_waitBudget)
    {
        StatusMap::iterator found = m_statusMap.find(in_queryID);
        if (m_statusMap.end() == found)
        {
            found = m_statusMap.insert(std::make_pair(in_queryID, Status(in_waitBudget))).first;
        }
        return found->second;
    }

    // The caller holds the lock. Used and reserved bytes go back together: 300 used and 100
    // reserved take 400 off both the query and the total. An unknown token is ignored, so a token
    // that never allocated can be released too. The query's status stays until
    // CleanupMemoryRecords.
    void MemoryManager::DoReleaseMemoryResources(const void* in_reserveToken)
    {
        MemoryUsageMap::iterator record = m_memoryUsageMap.find(in_reserveToken);
        if (m_memoryUsageMap.end() == record)
        {
            return;
        }
        const vireo_uint64 remMem = record->second.usedMemory + record->second.reservedMemory;
        Status& status = GetOrCreateStatus(record->second.queryID, 0);
        VIREO_ASSERT(status.m_memoryUsage >= remMem);
        VIREO_ASSERT(m_allocatedMemorySize >= remMem);
        status.m_memoryUsage -= remMem;
        m_allocatedMemorySize -= remMem;
        // CleanupMemoryRecords expects this set to be empty, so each token has to leave it here.
        status.Users().erase(in_reserveToken);
        // The erase comes after the last use of the record, since the query ID above is read
        // through it.
        m_memoryUsageMap.erase(record);
        // Waiting reservations are woken only when bytes were really given back.
        if (0 != remMem)
        {
            ManagerLock().NotifyAll();
        }
    }

    // ---- Blocks of memory files and unreserved allocations -------------------

    MemoryFileBlock* MemoryManager::AllocateMemoryFileBlock(vireo_uint32 in_blockSize)
    {
        if (0 == in_blockSize)
        {
            ThrowInvalidArgument(__LINE__);
        }
        // The sum is 64 bits wide, so the largest 32-bit block size does not wrap when the
        // bookkeeping is added.
        const vireo_uint64 request = in_blockSize + BLOCK_BOOKKEEPING;
        CriticalSectionLock lock(ManagerLock());
        // A refusal returns null at once; unlike ReserveBlocks, this path never waits for memory.
        if (!IsBlockRequestGranted(request))
        {
            VIREO_TRACE(1,
                        "Alloc failed. m_allocatedMemorySize=%lluu, m_lowMemoryThreshold=%lluu "
                        "m_maximumMemorySize=%lluu requestSize=%lluu (in_blockSize=%zu)",
                        ULL(m_allocatedMemorySize), ULL(m_lowMemoryThreshold),
                        ULL(m_maximumMemorySize), ULL(request), static_cast<size_t>(in_blockSize));
            return nullptr;
        }
        MemoryFileBlock* block = nullptr;
        try
        {
            block = new MemoryFileBlock(in_blockSize);
        }
        catch (const std::bad_alloc&)
        {
            VIREO_TRACE(1, "std::bad_alloc on alloc of %lluu (in_blockSize=%zu)", ULL(request),
                        static_cast<size_t>(in_blockSize));
            return nullptr;
        }
        // Charged only once the block exists, so the refusals above leave the total as it was. The
        // lock is held since the check, so no other thread can take the same room in between.
        m_allocatedMemorySize += request;
        return block;
    }

    // Null is accepted because the list of a memory file holds null entries for blocks that were
    // never written.
    bool MemoryManager::ReleaseBlock(MemoryFileBlock* in_block)
    {
        if (nullptr == in_block)
        {
            return true;
        }
        // Read before the delete below, and computed as in AllocateMemoryFileBlock so that the
        // refund equals the charge.
        const vireo_uint64 request = in_block->GetSize() + BLOCK_BOOKKEEPING;
        {
            // The inner scope ends the lock before the block is deleted, so other threads do not
            // wait for the heap.
            CriticalSectionLock lock(ManagerLock());
            VIREO_ASSERT(m_allocatedMemorySize >= request);
            m_allocatedMemorySize -= request;
            ManagerLock().NotifyAll();
        }
        delete in_block;
        return true;
    }

    // The answer holds only while the lock is held, so a later allocation can still be refused.
    // in_size is tested as given, without the bookkeeping that a file block adds.
    bool MemoryManager::IsMemoryAvailable(vireo_uint64 in_size)
    {
        if (0 == in_size)
        {
            ThrowInvalidArgument(__LINE__);
        }
        CriticalSectionLock lock(ManagerLock());
        return IsBlockRequestGranted(in_size);
    }

    vireo_uint64 MemoryManager::AvailableMemory()
    {
        CriticalSectionLock lock(ManagerLock());
        // Above the threshold the answer is 0 although bytes remain below the limit. With a limit
        // of 1000 and a threshold of 800, 700 allocated gives 300 and 801 gives 0.
        return (m_allocatedMemorySize > m_lowMemoryThreshold) ? 0 : FreeMemory();
    }

    vireo_uint64 MemoryManager::GetAllocatedMemorySize()
    {
        CriticalSectionLock lock(ManagerLock());
        return m_allocatedMemorySize;
    }

    vireo_uint64 MemoryManager::GetQueryMemoryUsage(const void* in_queryID)
    {
        CriticalSectionLock lock(ManagerLock());
        StatusMap::const_iterator found = m_statusMap.find(in_queryID);
        return (m_statusMap.end() == found) ? 0 : found->second.MemUsage();
    }

    // The two outputs are written only when the token has a record; on false they keep their old
    // values.
    bool MemoryManager::GetTokenMemory(const void* in_reserveToken, vireo_uint64& out_used,
                                       vireo_uint64& out_reserved)
    {
        CriticalSectionLock lock(ManagerLock());
        MemoryUsageMap::const_iterator found = m_memoryUsageMap.find(in_reserveToken);
        if (m_memoryUsageMap.end() == found)
        {
            return false;
        }
        out_used = found->second.usedMemory;
        out_reserved = found->second.reservedMemory;
        return true;
    }

    // Counts the bytes without allocating them. The refusal comes before the record is created, so
    // a refused first request leaves no trace in the maps.
    bool MemoryManager::AllocateUnreservedBlock(const IMemoryContext& in_context,
                                                const void* in_reserveToken, vireo_uint64 in_size)
    {
        CriticalSectionLock lock(ManagerLock());
        if (!IsBlockRequestGranted(in_size))
        {
            return false;
        }
        MemoryUsage& record = GetOrCreateRecord(in_context, in_reserveToken);
        Status& status = GetOrCreateStatus(record.queryID, in_context.GetQueryTimeOut());
        status.Users().insert(in_reserveToken);
        m_allocatedMemorySize += in_size;
        record.usedMemory += in_size;
        status.m_memoryUsage += in_size;
        return true;
    }

    // ---- Whole blocks and reservations ---------------------------------------

    vireo_uint32 MemoryManager::AllocateBlocks(const IMemoryContext& in_context,
                                               const void* in_reserveToken,
                                               vireo_uint32 in_numBlocks, vireo_uint64 in_blockSize,
                                               bool in_fromReserve)
    {
        // The result can be smaller than in_numBlocks, down to 0, so the caller has to look at it.
        // This method does not wait either.
        if (0 == in_numBlocks)
        {
            ThrowInvalidArgument(__LINE__);
        }
        CriticalSectionLock lock(ManagerLock());
        MemoryUsage& record = GetOrCreateRecord(in_context, in_reserveToken);
        // A reservation can be drawn on only while some of it is left. Blocks of size 0 are exempt
        // because they cost nothing.
        if ((0 != in_blockSize) && in_fromReserve && (0 == record.reservedMemory))
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__,
                           "Trying to allocate the reserved space twice or to allocate unreserved "
                           "memory for reserve token %p",
                           in_reserveToken);
        }
        // A product past 64 bits cannot fit the budget: as many blocks as fit.
        const vireo_uint64 fitAtMost =
            (0 == in_blockSize) ? in_numBlocks : (UINT64_MAX / in_blockSize);
        // With blocks of 2 to the power of 62 bytes, fitAtMost is 3, so a request for 10 is
        // computed as 3 blocks and the product does not wrap.
        vireo_uint64 request = std::min<vireo_uint64>(in_numBlocks, fitAtMost) * in_blockSize;
        VIREO_TRACE(1,
                    "The reserve flag was set to %d so %lluu was reserved and %lluu is being "
                    "requested for reserve token %p",
                    in_fromReserve ? 1 : 0, ULL(record.reservedMemory), ULL(request),
                    in_reserveToken);
        // The reservation covers everything, so bytes only change from reserved to used; total and
        // query counted them already. With 1000 reserved, 3 blocks of 300 leave 100 reserved and
        // add 900 used. The last test keeps out a request that was cut down above.
        if (in_fromReserve && (request <= record.reservedMemory) && (fitAtMost >= in_numBlocks))
        {
            record.reservedMemory -= request;
            record.usedMemory += request;
            return in_numBlocks;
        }

        Status& status = GetOrCreateStatus(record.queryID, in_context.GetQueryTimeOut());
        vireo_uint64 base = m_allocatedMemorySize;
        // A reservation that is too small is given back whole and the grant is worked out afresh.
        // With a limit of 1000, 600 allocated of which 100 are reserved, and 4 blocks of 150
        // wanted, base is 500, 3 blocks fit, and the total becomes 950.
        if (in_fromReserve)
        {
            VIREO_ASSERT(base >= record.reservedMemory);
            VIREO_ASSERT(status.m_memoryUsage >= record.reservedMemory);
            base -= record.reservedMemory;
            status.m_memoryUsage -= record.reservedMemory;
            record.reservedMemory = 0;
        }
        // Taken from the limit, so these blocks may go past the low memory threshold that stops
        // unreserved requests.
        const vireo_uint64 free = (base < m_maximumMemorySize) ? (m_maximumMemorySize - base) : 0;
        // The test for 0 avoids a division by zero; blocks without a size are all granted and add
        // no bytes.
        const vireo_uint64 fitting = (0 == in_blockSize) ? in_numBlocks : (free / in_blockSize);
        const vireo_uint32 granted =
            static_cast<vireo_uint32>(std::min<vireo_uint64>(in_numBlocks, fitting));
        request = static_cast<vireo_uint64>(granted) * in_blockSize;
        status.Users().insert(in_reserveToken);
        m_allocatedMemorySize = base + request;
        status.m_memoryUsage += request;
        record.usedMemory += request;
        return granted;
    }

    // The caller holds the lock, and Wait gives it up while it sleeps. On return the lock is held
    // again and in_request bytes are free, so the caller can charge them without another check.
    void MemoryManager::WaitForMemory(const IMemoryContext& in_context, const void* in_reserveToken,
                                      vireo_uint64 in_request)
    {
        const void* const queryID = in_context.GetQuerySpecificID();
        // Copied out, because other threads may change the status map during the wait.
        // ReserveBlocks has created the status before, so the 0 is not stored.
        const vireo_uint32 budget = GetOrCreateStatus(queryID, 0).m_waitBudget;
        // One deadline for the whole call: every wake-up waits only for what
        // is left of it, and the query's budget stays whole for its next
        // reservation.
        typedef std::chrono::steady_clock Clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(budget);
        // Tested again after each wake-up, since the release may have been too small or another
        // thread may have taken the room first.
        while (FreeMemory() < in_request)
        {
            // A cancel flag set before this wait began has woken nobody.
            if (in_context.IsCanceled().load())
            {
                VIREO_THROW(OperationCanceledException(Support::ODBC_ERROR,
                                                       vireo_wstring(L"OperationCanceled")));
            }
            vireo_uint32 waitMilliseconds = 0;
            // A budget of 0 means no deadline: the wait time stays 0 and only a release or a
            // cancellation ends the wait.
            if (0 != budget)
            {
                const Clock::duration left = deadline - Clock::now();
                if (left <= Clock::duration::zero())
                {
                    FailAllocation(NO_MEMORY, __func__, __LINE__,
                                   "Wait timed out for allocation of %lluu bytes to requester %p "
                                   "(query ID %p)",
                                   ULL(in_request), in_reserveToken, queryID);
                }
                // Rounded up: a wait of 0 would mean no limit.
                const vireo_uint64 leftMilliseconds = static_cast<vireo_uint64>(
                    std::chrono::ceil<std::chrono::milliseconds>(left).count());
                waitMilliseconds =
                    static_cast<vireo_uint32>(std::max<vireo_uint64>(1, leftMilliseconds));
            }
            VIREO_TRACE(1,
                        "%lluu bytes requested for requester %p (query ID %p), only %lluu bytes "
                        "available, waiting up to %u milliseconds...",
                        ULL(in_request), in_reserveToken, queryID, ULL(FreeMemory()),
                        waitMilliseconds);
            if (!ManagerLock().Wait(waitMilliseconds))
            {
                FailAllocation(NO_MEMORY, __func__, __LINE__,
                               "Wait timed out for allocation of %lluu bytes to requester %p "
                               "(query ID %p)",
                               ULL(in_request), in_reserveToken, queryID);
            }
            // Looked at before the loop tests for room, so a cancelled request throws even if the
            // same wake-up found enough memory.
            if (in_context.IsCanceled().load())
            {
                VIREO_THROW(OperationCanceledException(Support::ODBC_ERROR,
                                                       vireo_wstring(L"OperationCanceled")));
            }
        }
    }

    // Sets bytes aside for a later AllocateBlocks with in_fromReserve. A request that can never
    // fit fails at once, one that could fit waits, and either way a failure leaves nothing
    // reserved.
    void MemoryManager::ReserveBlocks(const IMemoryContext& in_context, const void* in_reserveToken,
                                      vireo_uint32 in_numBlocks, vireo_uint64 in_blockSize)
    {
        VIREO_ASSERT(in_reserveToken);
        CriticalSectionLock lock(ManagerLock());
        const void* const queryID = in_context.GetQuerySpecificID();
        Status& status = GetOrCreateStatus(queryID, in_context.GetQueryTimeOut());
        const bool overflows = (0 != in_blockSize) && (in_numBlocks > UINT64_MAX / in_blockSize);
        const vireo_uint64 request = overflows ? UINT64_MAX : (in_numBlocks * in_blockSize);
        // A query cannot wait for memory it holds itself. With a limit of 1000 and 700 in use by
        // the query, a request for 400 fails here, while 300 may wait for others. The request is
        // compared with the limit first, so the subtraction cannot wrap.
        if (overflows || (request > m_maximumMemorySize) ||
            (status.MemUsage() > m_maximumMemorySize - request))
        {
            FailAllocation(NO_MEMORY, __func__, __LINE__,
                           "Fulfilling request for %lluu bytes for requester %p (Query ID %p, "
                           "already consuming %lluu bytes), would exceed the memory limit (%lluu "
                           "bytes)",
                           ULL(request), in_reserveToken, queryID, ULL(status.MemUsage()),
                           ULL(m_maximumMemorySize));
        }
        // Charged to the query before the wait, so another reservation of the same query that
        // arrives meanwhile is checked with this one included. The total follows only after the
        // wait.
        status.m_memoryUsage += request;
        try
        {
            WaitForMemory(in_context, in_reserveToken, request);
            // Inside the try block because it throws for a token of another query, and the early
            // charge must then be taken back as well.
            MemoryUsage& record = GetOrCreateRecord(in_context, in_reserveToken);
            GetOrCreateStatus(queryID, 0).Users().insert(in_reserveToken);
            m_allocatedMemorySize += request;
            record.reservedMemory += request;
        }
        catch (...)
        {
            // Looked up again: the wait let other threads change the map.
            GetOrCreateStatus(queryID, 0).m_memoryUsage -= request;
            throw;
        }
    }

    // Adds to the reservation of a token that already has a record and returns the amount, without
    // waiting.
    vireo_uint64 MemoryManager::ReserveMax(const void* in_reserveToken)
    {
        VIREO_ASSERT(in_reserveToken);
        CriticalSectionLock lock(ManagerLock());
        MemoryUsageMap::iterator found = m_memoryUsageMap.find(in_reserveToken);
        if (m_memoryUsageMap.end() == found)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__,
                           "The memory requester %p has not reserved before.",
                           in_reserveToken);
        }
        MemoryUsage& record = found->second;
        StatusMap::iterator status = m_statusMap.find(record.queryID);
        // count comes first so that operator[] cannot insert a status that is missing.
        VIREO_ASSERT(m_statusMap.count(record.queryID) &&
                     m_statusMap[record.queryID].Users().count(in_reserveToken));
        // Takes a third of what is free, so repeated calls shrink: 900 free gives 300, the next
        // call 200. Fewer than 3 free bytes give 0.
        const vireo_uint64 amount = FreeMemory() / 3;
        m_allocatedMemorySize += amount;
        record.reservedMemory += amount;
        status->second.m_memoryUsage += amount;
        return amount;
    }

    // ---- Release and transfer ------------------------------------------------

    void MemoryManager::ReleaseBlock(const void* in_reserveToken, vireo_uint64 in_size)
    {
        // Gives back part of a token's used bytes; its reservation is not touched. The record and
        // the query's user entry stay even when used memory drops to 0, until the token's
        // resources are released.
        CriticalSectionLock lock(ManagerLock());
        MemoryUsageMap::iterator itr = m_memoryUsageMap.find(in_reserveToken);
        VIREO_ASSERT_MSG(m_memoryUsageMap.end() != itr,
                         "No entry in m_memoryUsageMap for reserve token %p", in_reserveToken);
        VIREO_ASSERT(itr->second.usedMemory >= in_size);
        VIREO_TRACE(2, "Record shows %lluu is is used for token %p, and %lluu is being freed.",
                    ULL(itr->second.usedMemory), in_reserveToken, ULL(in_size));
        StatusMap::iterator stat_itr = m_statusMap.find(itr->second.queryID);
        VIREO_ASSERT(m_statusMap.end() != stat_itr);
        const vireo_uint64 remMem = in_size;
        VIREO_ASSERT(stat_itr->second.m_memoryUsage >= remMem);
        VIREO_ASSERT(m_allocatedMemorySize >= remMem);
        // These three counters go down by the same amount, as they went up on allocation. If one
        // were left out, the later release of the whole token would no longer add up.
        itr->second.usedMemory -= remMem;
        stat_itr->second.m_memoryUsage -= remMem;
        m_allocatedMemorySize -= remMem;
        ManagerLock().NotifyAll();
    }

    // Frees what the token holds, while the token itself stays handed out. The work sits in a
    // separate method because ReleaseMemoryToken needs it with the lock already held.
    void MemoryManager::ReleaseMemoryResources(const void* in_reserveToken)
    {
        CriticalSectionLock lock(ManagerLock());
        DoReleaseMemoryResources(in_reserveToken);
    }

    const void* MemoryManager::GetUniqueMemoryToken()
    {
        CriticalSectionLock lock(ManagerLock());
        UniqueTokenGenerator& generator = TokenGenerator();
        const void* token = nullptr;
        // Reuse comes first: with 1, 2 and 3 handed out and 2 returned, the next call gives 2 and
        // the one after it 4.
        if (!generator.m_tokenPool.empty())
        {
            token = generator.m_tokenPool.back();
            generator.m_tokenPool.pop_back();
        }
        else
        {
            // Past 4294967295 the counter wraps to 0. Going on from there would hand out null and
            // then numbers that are still in use.
            VIREO_ASSERT_MSG(0 != generator.m_nextToken,
                             "_ALL_ memory tokens returned. This is impossible unless you have a "
                             "token leak (... or are storing the tokens out-of-process?)");
            const size_t value = generator.m_nextToken;
            // Room for returns is made ahead, so returning a token does not
            // allocate while the pool is small.
            const size_t capacity = generator.m_tokenPool.capacity();
            if (capacity < value)
            {
                generator.m_tokenPool.reserve(std::min(value, 2 * capacity));
            }
            // The number itself becomes the pointer value. It serves as a map key and must never
            // be dereferenced.
            token = reinterpret_cast<const void*>(static_cast<uintptr_t>(generator.m_nextToken));
            ++generator.m_nextToken;
        }
        VIREO_TRACE(2, "Allocating memory token %p", token);
        return token;
    }

    void MemoryManager::ReleaseMemoryToken(const void* in_token)
    {
        VIREO_TRACE(2, "Releasing memory token %p", in_token);
        CriticalSectionLock lock(ManagerLock());
        UniqueTokenGenerator& generator = TokenGenerator();
        VIREO_ABORT_ASSERT(in_token);
        // Not yet handed out, or past the 32-bit range: no such token exists.
        VIREO_ABORT_ASSERT(generator.WasHandedOut(reinterpret_cast<uintptr_t>(in_token)));
        // A token that got into the pool twice would later be handed to two owners, whose memory
        // would land in one record.
        VIREO_ABORT_ASSERT(generator.m_tokenPool.end() == std::find(generator.m_tokenPool.begin(),
                                                                    generator.m_tokenPool.end(),
                                                                    in_token));
        // Must come before the token returns to the pool. Otherwise its next owner would find the
        // old record and fail on the other query ID.
        DoReleaseMemoryResources(in_token);
        generator.m_tokenPool.push_back(in_token);
    }

    // The last step for a query, after its tokens have released their memory. An unknown query is
    // ignored, so a query that never allocated can be cleaned up too.
    void MemoryManager::CleanupMemoryRecords(const void* in_queryID)
    {
        CriticalSectionLock lock(ManagerLock());
        StatusMap::iterator found = m_statusMap.find(in_queryID);
        if (m_statusMap.end() == found)
        {
            return;
        }
        if (!found->second.Users().empty())
        {
            Support::Impl::abort_helper abortScope(__func__, __FILE__, __LINE__,
                                                   "m_statusMap[in_queryID].Users().empty()");
            abortScope.OutputAbortMessage("Status map for query ID %p still contains %zu "
                                          "sub-requesters.",
                                          in_queryID, found->second.Users().size());
        }
        m_statusMap.erase(found);
    }

    // Moves used bytes from one token to another, within a query or between two. The total does
    // not change and nobody is woken, as no memory becomes free. With 500 used by the source and
    // 100 by the target, moving 200 leaves 300 on each.
    void MemoryManager::TransferAllocationBetweenRequesters(const void* in_sourceToken,
                                                            const void* in_targetToken,
                                                            const IMemoryContext& in_targetContext,
                                                            vireo_uint64 in_bytesToTransfer)
    {
        CriticalSectionLock lock(ManagerLock());
        if (in_sourceToken == in_targetToken)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__, "Source & target tokens are equal (%p)",
                           in_sourceToken);
        }
        MemoryUsageMap::iterator source = m_memoryUsageMap.find(in_sourceToken);
        if (m_memoryUsageMap.end() == source)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__, "No record for source token %p.",
                           in_sourceToken);
        }
        // Only used bytes can be moved; what the source has reserved does not count.
        if (source->second.usedMemory < in_bytesToTransfer)
        {
            FailAllocation(BOOKKEEPING, __func__, __LINE__,
                           "Source token %p (Query ID %p) doesn't have enough memory to transfer. "
                           "Required: %lluu Available: %lluu",
                           in_sourceToken, source->second.queryID, ULL(in_bytesToTransfer),
                           ULL(source->second.usedMemory));
        }
        // Creates the target's record if there is none, and throws if the token belongs to another
        // query. That happens before any counter changes, so a refusal moves nothing.
        MemoryUsage& target = GetOrCreateRecord(in_targetContext, in_targetToken);
        Status& sourceStatus = GetOrCreateStatus(source->second.queryID, 0);
        VIREO_ASSERT(sourceStatus.MemUsage() >= in_bytesToTransfer);
        Status& targetStatus =
            GetOrCreateStatus(target.queryID, in_targetContext.GetQueryTimeOut());
        targetStatus.Users().insert(in_targetToken);
        source->second.usedMemory -= in_bytesToTransfer;
        target.usedMemory += in_bytesToTransfer;
        sourceStatus.m_memoryUsage -= in_bytesToTransfer;
        targetStatus.m_memoryUsage += in_bytesToTransfer;
    }

    // The caller sets its cancel flag first and then calls this. All waiting reservations wake up,
    // each looks at its own flag, and those not cancelled go on waiting if there is still too
    // little room. Taking the lock means that a thread between its flag test and its wait cannot
    // miss the signal.
    void MemoryManager::NotifyCancellation()
    {
        CriticalSectionLock lock(ManagerLock());
        ManagerLock().NotifyAll();
    }
}
}
