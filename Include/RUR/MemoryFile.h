#ifndef VIREO_RUR_MEMORYFILE_H
#define VIREO_RUR_MEMORYFILE_H

#include <vector>

#include "RUR/MemoryFileBlock.h"
#include "Support/IFile.h"

namespace Vireo
{
namespace RUR
{
    // A random-access file kept in memory, in equal blocks that the memory
    // manager grants and charges; it stands in for a swap file when storage
    // must stay in memory. Blocks are taken only for the parts that are
    // written: seeking or extending past the end lengthens the file without
    // them, and reading such a hole finds no data. A file that cannot get a
    // block reports "RURMemAllocErr" instead of growing past the budget.
    //
    // Failures are reported as the error mode says: thrown in
    // ERRORMODE_EXCEPTIONS, otherwise -1 (or the bytes moved so far when a
    // later block is missing). A seek that fails leaves the position as it
    // was. Not for concurrent use.
    class MemoryFile : public Support::IFile
    {
    public:
        // A block size of 0 fails the assertion "0 < in_blockSize".
        explicit MemoryFile(vireo_uint32 in_blockSize);

        // Gives every block back to the memory manager.
        ~MemoryFile() override;

        using Support::IFile::Read;
        using Support::IFile::Write;

        // Always open.
        bool IsOpen() override;
        void Flush() override;
        ErrorMode GetErrorMode() const override;
        // "MemoryFile" for every memory file.
        const Support::vireo_wstring& GetName() const override;
        vireo_int64 GetPosition() override;
        vireo_int64 Read(Support::Span<unsigned char> in_readBuffer) override;
        // The truncating modes (OPENMODE_WRITE_NEW, OPENMODE_READWRITE_NEW)
        // empty the file; the others keep it. Always true.
        bool ReOpen(Support::FileOpenMode in_mode) override;
        vireo_int64 Seek(vireo_int64 in_offset, SeekDirection in_direction) override;
        // Values other than 0 and 1 throw InvalidArgumentException.
        void SetErrorMode(ErrorMode in_mode) override;
        vireo_int64 Write(Support::Span<const unsigned char> in_writeBuffer) override;
        // Lengthens the file without taking blocks; the new length.
        vireo_int64 Extend(vireo_int64 in_length) override;
        // Gives every block back; position and length become 0.
        void Clear() override;
        void Close() override;

        // The logical length.
        vireo_int64 GetLength() const
        {
            return m_fileLength;
        }

        // The block list: one entry per block-sized part, null where nothing
        // was written.
        const std::vector<MemoryFileBlock*>& GetBlocks() const
        {
            return m_blocks;
        }

    private:
        MemoryFile(const MemoryFile&) = delete;
        MemoryFile& operator=(const MemoryFile&) = delete;

        // The block at in_index, requested from the manager when missing;
        // null when the manager refuses.
        MemoryFileBlock* GetOrAllocateBlock(size_t in_index);

        // The new position of a seek, or false when it would be negative or
        // overflow.
        bool ComputeSeek(vireo_int64 in_offset, SeekDirection in_direction,
                         vireo_int64& out_position) const;

        std::vector<MemoryFileBlock*> m_blocks;
        vireo_int64 m_filePosition;
        vireo_int64 m_fileLength;
        const vireo_uint32 m_blockSize;
        ErrorMode m_errorMode;
    };
}
}

#endif
