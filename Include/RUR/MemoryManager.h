#ifndef VIREO_RUR_MEMORYMANAGER_H
#define VIREO_RUR_MEMORYMANAGER_H

#include <map>
#include <set>

#include "RUR/IMemoryContext.h"
#include "RUR/MemoryFileBlock.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class MemoryManagerSingleton;

    // The process-wide budget of the memory that swap-capable storage and
    // the SQL engine's working memory use, and the memory strategy that
    // decides whether such storage may go to disk.
    //
    // Requesters hold reserve tokens (GetUniqueMemoryToken); the tokens of
    // one query are grouped by its memory context, so that the query's use
    // is known and bounded. Block requests of memory files and unreserved
    // allocations stop at the low-memory threshold and never wait; whole
    // blocks and reservations are bounded by the maximum only, and a
    // reservation waits for memory to be released, up to its query's
    // time-out, or until the query is cancelled.
    //
    // Refused requests throw RURException "RURMemAllocErr" (the detail goes
    // to the process trace at level 1): under HY001 where the memory is not
    // to be had (a reservation past the limit, a wait that timed out), else
    // the general error (a consumer's bookkeeping); zero sizes throw
    // InvalidArgumentException. Broken bookkeeping by a consumer fails an
    // assertion; releasing a token that is not out, or forgetting a query
    // whose tokens are still out, ends the process.
    //
    // Thread-safe: one process-wide lock guards the whole state, and nothing
    // is called under it but the memory context's getters and the trace.
    class MemoryManager
    {
    public:
        // in_maximumMemorySize bytes may be granted in all; block requests
        // stop at in_thresholdPercent of them (100 or more: at the maximum).
        MemoryManager(vireo_uint32 in_maximumMemorySize, vireo_uint16 in_thresholdPercent);

        // Frees nothing that consumers still hold.
        virtual ~MemoryManager();

        // Grants in_size bytes to a token without reservation; false, with
        // nothing changed, at the threshold or when they do not fit.
        virtual bool AllocateUnreservedBlock(const IMemoryContext& in_context,
                                             const void* in_reserveToken, vireo_uint64 in_size);

        // A zero-filled block charged at its size plus 16 bytes; null at the
        // threshold, when it does not fit or when memory runs out.
        virtual MemoryFileBlock* AllocateMemoryFileBlock(vireo_uint32 in_blockSize);

        // Grants up to in_numBlocks whole blocks, from the token's reservation
        // when it covers them, otherwise afresh (abandoning the reservation
        // when in_fromReserve); the number granted.
        virtual vireo_uint32 AllocateBlocks(const IMemoryContext& in_context,
                                            const void* in_reserveToken, vireo_uint32 in_numBlocks,
                                            vireo_uint64 in_blockSize, bool in_fromReserve);

        // Gives back bytes in use by a token.
        virtual void ReleaseBlock(const void* in_reserveToken, vireo_uint64 in_size);

        // Frees a memory-file block (null does nothing); true.
        virtual bool ReleaseBlock(MemoryFileBlock* in_block);

        // Reserves in_numBlocks x in_blockSize bytes for a token, waiting for
        // released memory when needed. A failure leaves the query's usage as
        // it was.
        virtual void ReserveBlocks(const IMemoryContext& in_context, const void* in_reserveToken,
                                   vireo_uint32 in_numBlocks, vireo_uint64 in_blockSize);

        // Reserves a third of the free memory for a token that has reserved
        // before; the bytes reserved.
        virtual vireo_uint64 ReserveMax(const void* in_reserveToken);

        // Whether a block request of in_size bytes would be granted now.
        virtual bool IsMemoryAvailable(vireo_uint64 in_size);

        virtual vireo_uint16 GetMemoryStrategy();

        // in_count under strategy 2, 0 under 1 and 3.
        virtual vireo_uint64 ChooseBlockCount(vireo_uint64 in_count);

        // False under strategy 1 (memory only).
        virtual bool CanSwap();

        // Wakes every waiting reservation so that it sees its cancel flag.
        virtual void NotifyCancellation();

        // The process-wide manager, created from the driver's properties on
        // the first call.
        static MemoryManager* GetInstance();

        // Installs in_manager (null: the next GetInstance creates one again);
        // the previous manager is deleted.
        static void SetInstance(MemoryManager* in_manager);

        static bool IsValidMemoryStrategy(vireo_uint16 in_strategy);

        // The strategies a setting may name (1 keeps everything in memory, 2
        // and 3 swap), and the largest memory limit: megabytes of a 32-bit
        // byte count.
        static constexpr vireo_uint16 STRATEGY_MEMORY_ONLY = 1;
        static constexpr vireo_uint16 STRATEGY_SWAP_NO_BLOCK_COUNT = 3;
        static constexpr vireo_uint64 LARGEST_MEMORY_LIMIT_MB = 4095;

        // Bytes that may still be granted; 0 past the threshold.
        vireo_uint64 AvailableMemory();

        const void* GetUniqueMemoryToken();

        // Gives back everything the token holds and takes the token back.
        void ReleaseMemoryToken(const void* in_reserveToken);

        // Gives back everything the token holds; the token stays out.
        void ReleaseMemoryResources(const void* in_reserveToken);

        // Forgets a query whose tokens have all been released.
        void CleanupMemoryRecords(const void* in_queryID);

        // Moves bytes in use from one token (and its query) to another; the
        // granted total does not change.
        void TransferAllocationBetweenRequesters(const void* in_sourceToken,
                                                 const void* in_targetToken,
                                                 const IMemoryContext& in_targetContext,
                                                 vireo_uint64 in_bytesToTransfer);

        // The state, for the driver's own checks and diagnostics.
        vireo_uint64 GetMaximumMemorySize() const
        {
            return m_maximumMemorySize;
        }

        vireo_uint64 GetLowMemoryThreshold() const
        {
            return m_lowMemoryThreshold;
        }

        vireo_uint64 GetAllocatedMemorySize();

        // What a query has in use or reserved; 0 for a query without record.
        vireo_uint64 GetQueryMemoryUsage(const void* in_queryID);

        // A token's bytes in use and reserved; false for a token without
        // record.
        bool GetTokenMemory(const void* in_reserveToken, vireo_uint64& out_used,
                            vireo_uint64& out_reserved);

    private:
        // One per reserve token.
        struct MemoryUsage
        {
            const void* queryID;
            vireo_uint64 usedMemory;
            vireo_uint64 reservedMemory;
        };

        // One per query.
        class Status
        {
        public:
            explicit Status(vireo_uint32 in_waitBudget = 0) :
                m_memoryUsage(0),
                m_waitBudget(in_waitBudget)
            {
            }

            vireo_uint64 MemUsage() const
            {
                return m_memoryUsage;
            }

            std::set<const void*>& Users()
            {
                return m_users;
            }

            vireo_uint64 m_memoryUsage;
            // Milliseconds a reservation of the query may wait; 0: no limit.
            vireo_uint32 m_waitBudget;

        private:
            std::set<const void*> m_users;
        };

        typedef std::map<const void*, MemoryUsage> MemoryUsageMap;
        typedef std::map<const void*, Status> StatusMap;

        friend class MemoryManagerSingleton;

        MemoryManager(const MemoryManager&) = delete;
        MemoryManager& operator=(const MemoryManager&) = delete;

        // The manager that the driver's properties describe.
        static MemoryManager* CreateFromDriverProperties();

        // The helpers below run under the lock.
        MemoryUsage& GetOrCreateRecord(const IMemoryContext& in_context,
                                       const void* in_reserveToken);
        // A new status takes in_waitBudget, the query's time-out, whichever
        // request comes first: a query that first allocated still waits no
        // longer than its time-out.
        Status& GetOrCreateStatus(const void* in_queryID, vireo_uint32 in_waitBudget);
        bool IsBlockRequestGranted(vireo_uint64 in_size) const;
        vireo_uint64 FreeMemory() const;
        void WaitForMemory(const IMemoryContext& in_context, const void* in_reserveToken,
                           vireo_uint64 in_request);
        void DoReleaseMemoryResources(const void* in_reserveToken);

        const vireo_uint64 m_maximumMemorySize;
        const vireo_uint64 m_lowMemoryThreshold;
        vireo_uint64 m_allocatedMemorySize;
        MemoryUsageMap m_memoryUsageMap;
        StatusMap m_statusMap;
    };
}
}

#endif
