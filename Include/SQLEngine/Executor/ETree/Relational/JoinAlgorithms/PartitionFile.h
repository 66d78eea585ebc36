#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_PARTITIONFILE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_PARTITIONFILE_H

#include <list>
#include <map>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator.h"
#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IFile;
}
namespace SQLEngine
{
    class MemBlock;

    // The hash join's one scratch file: every spilled partition is a chain of
    // fixed-size blocks, each holding one memory-block image. A block is
    // [L, 4 bytes][image, L bytes][next offset, 8 bytes][unused up to B], in
    // native (little-endian) byte order. The chains are known only through
    // the in-memory map; blocks freed by a destructive read are reused,
    // oldest first, before the file grows. Shared through a non-atomic count
    // by the join and its data sources, on one thread.
    class PartitionFile : public Support::UnsafeSharedObject
    {
    public:
        typedef std::vector<MemBlock*>::iterator BlockSlot;

        PartitionFile();

        ~PartitionFile() override;

        // B with true, the payload capacity B - 12 with false.
        vireo_uint32 GetBlockSize(bool in_withOverhead) const;

        // Grows B so that a row image of in_size bytes fits; set once, before
        // any write. Returns the payload capacity.
        vireo_uint32 SetBlockSize(vireo_uint32 in_size);

        // 0, 1, 2, ... across both inputs of the join.
        vireo_uint64 GetNextPartitionSerialNum();

        // Appends the block's image to the partition's chain, creating the
        // chain on its first write.
        void WriteBlock(vireo_uint64 in_partitionNum, MemBlock& in_block);

        // Loads the partition's next block; false after its last block, when
        // reading wraps to the first block (or, for the partition marked to
        // remove, the partition is gone).
        bool LoadPartition(vireo_uint64 in_partitionNum, MemBlock& io_block);

        // Loads the whole chain into consecutive blocks from io_position, which
        // advances; throws when the slots run out before the chain does.
        MemBlockIterator LoadPartition(vireo_uint64 in_partitionNum, BlockSlot& io_position, BlockSlot in_end);

        // The next read of this partition to its end frees its blocks.
        void SetPartitionToRemove(vireo_uint64 in_partitionNum);

        void Reset(vireo_uint64 in_partitionNum);

    private:
        PartitionFile(const PartitionFile&) = delete;
        PartitionFile& operator=(const PartitionFile&) = delete;

        struct PartitionIndicator
        {
            vireo_uint64 m_firstBlock;
            vireo_uint64 m_endBlock;
            vireo_uint64 m_readBlock;
        };

        typedef std::map<vireo_uint64, PartitionIndicator> PartitionMap;

        vireo_uint64 GetAvailableFileBlock();

        void DeserializeData(vireo_uint64 in_offset, MemBlock& io_block, vireo_uint64& out_next, bool in_free);

        bool IsMarkedToRemove(vireo_uint64 in_partitionNum) const;

        void RemovePartition(PartitionMap::iterator in_entry);

        Support::AutoPtr<Support::IFile> m_file;
        PartitionMap m_partitionLookupMap;
        vireo_uint64 m_fileEnd;
        std::list<vireo_uint64> m_freeBlocks;
        vireo_uint64 m_nextPartitionSerialNum;
        vireo_uint64 m_partitionToRemove;
        Support::AutoArrayPtr<unsigned char> m_tempMemoryCache;
    };
}
}

#endif
