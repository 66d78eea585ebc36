/*
 * Keeps the blocks of many partitions in one temporary file, each partition as a chain of equally
 * large file blocks. A file block holds a length, the block image and the offset of the next file
 * block. The end block of a chain is reserved but not yet written, so its offset can be stored in
 * the block before it; reaching it means the chain is finished. Reads and writes share the buffer
 * m_tempMemoryCache, whose length is also the file block size, so the size must be settled before
 * the first write. Freed blocks are kept in m_freeBlocks and reused before the file grows.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"

#include <cstring>
#include <limits>
#include <vector>

#include "RUR/RURExceptionUtilities.h"
#include "RUR/TemporaryTable/FileFactory.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/IFile.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const PARTITION_FILE_FILE = "Executor/ETree/Relational/JoinAlgorithms/PartitionFile";
        const vireo_uint32 INITIAL_BLOCK_SIZE = 8192;
        // The length field and the next-offset field of every block.
        const vireo_uint32 overhead = 12;
        // The block overhead and 8 bytes of slack on top of a row image.
        const vireo_uint32 ROW_IMAGE_SLACK = 20;
        // Two thirds of 2^32: where geometric growth stops.
        const vireo_uint32 GROWTH_CAP = 2863311530u;
        // Stands for no partition being marked, so IsMarkedToRemove never matches this number.
        const vireo_uint64 NO_PARTITION = std::numeric_limits<vireo_uint64>::max();
        const vireo_uint32 LENGTH_FIELD_SIZE = 4;
        const vireo_uint32 NEXT_FIELD_SIZE = 8;
    }

    PartitionFile::PartitionFile() :
        m_file(RUR::FileFactory::Create(nullptr)),
        m_fileEnd(0),
        m_nextPartitionSerialNum(0),
        m_partitionToRemove(NO_PARTITION),
        m_tempMemoryCache(INITIAL_BLOCK_SIZE)
    {
        // Failures arrive as exceptions, which is why the file calls below have no result checks
        // and why WriteBlock can undo its work in a catch block.
        m_file->SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
    }

    PartitionFile::~PartitionFile()
    {
    }

    // For the initial buffer this gives 8192 with the overhead and 8180 without it, the latter
    // being the largest image that fits.
    vireo_uint32 PartitionFile::GetBlockSize(bool in_withOverhead) const
    {
        VIREO_ASSERT(m_tempMemoryCache.GetLength() > overhead);
        return in_withOverhead ? m_tempMemoryCache.GetLength() : (m_tempMemoryCache.GetLength() - overhead);
    }

    // Grows the buffer, never shrinks it, and returns the room for an image. For 20000 bytes the
    // need is 20020, so 8192 grows by halves through 12288 and 18432 to 27648, and 27636 is
    // returned. Call it before any block is written: offsets already given out are spaced by the
    // old size.
    vireo_uint32 PartitionFile::SetBlockSize(vireo_uint32 in_size)
    {
        // Keeps the addition below from wrapping to a small number.
        if (in_size > std::numeric_limits<vireo_uint32>::max() - ROW_IMAGE_SLACK)
        {
            RUR::RURExceptionUtilities::RURThrowMemAllocException();
        }
        const vireo_uint32 need = in_size + ROW_IMAGE_SLACK;
        const vireo_uint32 current = m_tempMemoryCache.GetLength();
        if (need > current)
        {
            // A value below the cap stays under 2^32 after one more factor of 1.5, so the casts to
            // 32 bits hold. A need above the cap gets exactly its own length.
            const vireo_uint32 target = (need < GROWTH_CAP) ? need : GROWTH_CAP;
            double grown = current;
            while (static_cast<vireo_uint32>(grown) < target)
            {
                grown *= 1.5;
            }
            const vireo_uint32 length = (need > grown) ? need : static_cast<vireo_uint32>(grown);
            m_tempMemoryCache.Resize(length, true);
        }
        return GetBlockSize(false);
    }

    vireo_uint64 PartitionFile::GetNextPartitionSerialNum()
    {
        // Numbers start at 0 and are not handed out again by this object.
        return m_nextPartitionSerialNum++;
    }

    vireo_uint64 PartitionFile::GetAvailableFileBlock()
    {
        // Reusing freed blocks first keeps the file from growing while partitions are read and
        // removed.
        if (!m_freeBlocks.empty())
        {
            const vireo_uint64 offset = m_freeBlocks.front();
            m_freeBlocks.pop_front();
            return offset;
        }
        const vireo_uint64 offset = m_fileEnd;
        const vireo_uint64 newEnd = m_fileEnd + GetBlockSize(true);
        // Extending first keeps every later write inside the file's
        // accounted end; a swap limit refuses here, before anything changes.
        m_file->Extend(static_cast<vireo_int64>(newEnd));
        m_fileEnd = newEnd;
        return offset;
    }

    // Writes into the chain's reserved end block and reserves a new one. With 8192-byte blocks in
    // an empty file, the first write of a partition takes offsets 0 and 8192, writes at 0 and
    // stores 8192 as next. The second write goes to 8192 and reserves 16384.
    void PartitionFile::WriteBlock(vireo_uint64 in_partitionNum, MemBlock& in_block)
    {
        // Checked before the image is serialised: Save writes its whole image.
        const vireo_uint32 size = in_block.GetSize();
        VIREO_ASSERT(size <= GetBlockSize(false));
        const PartitionMap::iterator entry = m_partitionLookupMap.find(in_partitionNum);
        const bool isNew = (m_partitionLookupMap.end() == entry);
        // Blocks taken here go back to the front of the free list when the
        // write fails, so that a failure leaves the chains as they were.
        std::vector<vireo_uint64> taken;
        try
        {
            // A new chain needs two blocks, one to write now and one to reserve; an existing chain
            // already has the first.
            if (isNew)
            {
                taken.push_back(GetAvailableFileBlock());
            }
            taken.push_back(GetAvailableFileBlock());
            const vireo_uint64 position = isNew ? taken.front() : entry->second.m_endBlock;
            const vireo_uint64 next = taken.back();
            m_file->Seek(static_cast<vireo_int64>(position), IFile::DIRECTION_FROM_START);
            unsigned char* cache = m_tempMemoryCache.Get();
            const vireo_uint32 length = in_block.Save(cache + LENGTH_FIELD_SIZE);
            VIREO_ASSERT(length == size);
            std::memcpy(cache, &length, LENGTH_FIELD_SIZE);
            // The next offset follows the image directly, not at the end of the block, so a reader
            // finds it through the length. That position may be unaligned, hence memcpy.
            std::memcpy(cache + LENGTH_FIELD_SIZE + length, &next, NEXT_FIELD_SIZE);
            m_file->Write(cache, GetBlockSize(true));
            // The map changes only after the write has succeeded, so a failed write leaves no
            // entry or end block pointing at missing data.
            if (isNew)
            {
                const PartitionIndicator indicator = { position, next, position };
                m_partitionLookupMap.insert(PartitionMap::value_type(in_partitionNum, indicator));
            }
            else
            {
                entry->second.m_endBlock = next;
            }
        }
        catch (...)
        {
            m_freeBlocks.insert(m_freeBlocks.begin(), taken.begin(), taken.end());
            throw;
        }
    }

    // Reads one file block into the shared buffer, loads io_block from it and returns the next
    // offset, which equals the chain's end block after the last one.
    void PartitionFile::DeserializeData(vireo_uint64 in_offset, MemBlock& io_block, vireo_uint64& out_next,
                                        bool in_free)
    {
        m_file->Seek(static_cast<vireo_int64>(in_offset), IFile::DIRECTION_FROM_START);
        unsigned char* cache = m_tempMemoryCache.Get();
        m_file->ReadFully(cache, GetBlockSize(true));
        vireo_uint32 lengthIndicator = 0;
        std::memcpy(&lengthIndicator, cache, LENGTH_FIELD_SIZE);
        VIREO_ASSERT(lengthIndicator <= GetBlockSize(false));
        io_block.Load(cache + LENGTH_FIELD_SIZE, lengthIndicator);
        const vireo_uint32 bytesLoaded = io_block.GetSize();
        VIREO_ASSERT(bytesLoaded == lengthIndicator);
        std::memcpy(&out_next, cache + LENGTH_FIELD_SIZE + lengthIndicator, NEXT_FIELD_SIZE);
        // Freed only after everything has been read, so a failed read does not give the block
        // away.
        if (in_free)
        {
            m_freeBlocks.push_back(in_offset);
        }
    }

    bool PartitionFile::IsMarkedToRemove(vireo_uint64 in_partitionNum) const
    {
        return (NO_PARTITION != m_partitionToRemove) && (m_partitionToRemove == in_partitionNum);
    }

    // Loading has already freed the data blocks one by one, so just the reserved end block is left
    // to return. The iterator is invalid afterwards.
    void PartitionFile::RemovePartition(PartitionMap::iterator in_entry)
    {
        m_freeBlocks.push_back(in_entry->second.m_endBlock);
        m_partitionLookupMap.erase(in_entry);
        m_partitionToRemove = NO_PARTITION;
    }

    // Loads the next block of a partition. True means more blocks follow; false means the block
    // just loaded was the last, and it is still valid. With data at 0 and 8192 and the end at
    // 16384, the first call returns true and the second false.
    bool PartitionFile::LoadPartition(vireo_uint64 in_partitionNum, MemBlock& io_block)
    {
        PartitionMap::iterator entry = m_partitionLookupMap.find(in_partitionNum);
        // A read position on the end block would mean reading a block that was never written.
        if ((m_partitionLookupMap.end() == entry) || (entry->second.m_readBlock == entry->second.m_endBlock))
        {
            SE_THROW_INVALID_ARG(PARTITION_FILE_FILE);
        }
        const bool destructive = IsMarkedToRemove(in_partitionNum);
        PartitionIndicator& indicator = entry->second;
        vireo_uint64 next = 0;
        DeserializeData(indicator.m_readBlock, io_block, next, destructive);
        // Moves on only after a successful read, so a failed one leaves the position unchanged.
        indicator.m_readBlock = next;
        if (next != indicator.m_endBlock)
        {
            return true;
        }
        if (!destructive)
        {
            // Rewinds, so the partition can be read again from its start without a call to Reset.
            indicator.m_readBlock = indicator.m_firstBlock;
            return false;
        }
        RemovePartition(entry);
        return false;
    }

    // Loads a whole chain from its first block, whatever the read position of the other overload.
    // The caller must supply a slot for each block. io_position ends one past the last slot
    // filled, and the returned iterator covers the filled range.
    MemBlockIterator PartitionFile::LoadPartition(vireo_uint64 in_partitionNum, BlockSlot& io_position,
                                                  BlockSlot in_end)
    {
        PartitionMap::iterator entry = m_partitionLookupMap.find(in_partitionNum);
        if (m_partitionLookupMap.end() == entry)
        {
            SE_THROW_INVALID_ARG(PARTITION_FILE_FILE);
        }
        const BlockSlot start = io_position;
        const bool destructive = IsMarkedToRemove(in_partitionNum);
        vireo_uint64 offset = entry->second.m_firstBlock;
        while (offset != entry->second.m_endBlock)
        {
            // Tested after the end of the chain, so three blocks fit exactly into three slots.
            if (io_position == in_end)
            {
                SE_THROW_INVALID_ARG(PARTITION_FILE_FILE);
            }
            vireo_uint64 next = 0;
            DeserializeData(offset, **io_position, next, destructive);
            ++io_position;
            offset = next;
        }
        if (destructive)
        {
            RemovePartition(entry);
        }
        return MemBlockIterator(start, io_position);
    }

    void PartitionFile::SetPartitionToRemove(vireo_uint64 in_partitionNum)
    {
        VIREO_ASSERT(m_partitionLookupMap.find(in_partitionNum) != m_partitionLookupMap.end());
        // There is one mark, so a later call replaces an earlier one. From the next load on,
        // blocks of this partition are freed as they are read.
        m_partitionToRemove = in_partitionNum;
    }

    // Goes back to the first block after a reading that stopped midway; the data and the chain are
    // untouched.
    void PartitionFile::Reset(vireo_uint64 in_partitionNum)
    {
        PartitionMap::iterator entry = m_partitionLookupMap.find(in_partitionNum);
        if (m_partitionLookupMap.end() == entry)
        {
            SE_THROW_INVALID_ARG(PARTITION_FILE_FILE);
        }
        entry->second.m_readBlock = entry->second.m_firstBlock;
    }
}
}
