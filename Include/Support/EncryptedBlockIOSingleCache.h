#ifndef VIREO_SUPPORT_ENCRYPTEDBLOCKIOSINGLECACHE_H
#define VIREO_SUPPORT_ENCRYPTEDBLOCKIOSINGLECACHE_H

#include "Support/AutoArrayPtr.h"
#include "Support/IEncryptedBlockInputOutput.h"

namespace Vireo
{
namespace Support
{
    class IBlockEncryption;
    class IFile;

    // Blocks of 4096 bytes, block i at byte offset i x 4096 and encrypted
    // with that offset as its block number, with one plain block kept in
    // memory so that a run of small writes into it costs one encryption.
    // Errors are SupportException VE_ERR_SWAP_ENCRYPT with the operation and
    // a reason. Borrows the file and the cipher.
    class EncryptedBlockIOSingleCache : public IEncryptedBlockInputOutput
    {
    public:
        static const long long BLOCK_SIZE = 4096;

        EncryptedBlockIOSingleCache(IFile& in_file, IBlockEncryption& in_encryption);

        // A modified cached block is not written.
        ~EncryptedBlockIOSingleCache() override;

        long long GetBlockSize() override;

        void WriteBlock(long long in_blockIndex, const void* in_data, bool in_cache) override;

        // A block that is not cached is read from the file first: one the
        // file does not hold fails with "Disk read error", and then nothing
        // is cached.
        void UpdateBlock(long long in_blockIndex, const void* in_data, long long in_offset,
                         long long in_size) override;

        void ReadBlock(long long in_blockIndex, void* out_data) override;

        void Flush() override;

        void Clear() override;

    private:
        EncryptedBlockIOSingleCache(const EncryptedBlockIOSingleCache&) = delete;
        EncryptedBlockIOSingleCache& operator=(const EncryptedBlockIOSingleCache&) = delete;

        // One plain block; when none is cached it is not modified either.
        class SingleBufferCache
        {
        public:
            explicit SingleBufferCache(long long in_blockSize);

            long long GetBlockIndex() const
            {
                return m_blockIndex;
            }

            bool IsModified() const
            {
                return m_modified;
            }

            unsigned char* Get() const
            {
                return m_block.Get();
            }

            void Set(long long in_blockIndex, bool in_modified)
            {
                m_blockIndex = in_blockIndex;
                m_modified = in_modified;
            }

            void Forget()
            {
                Set(-1, false);
            }

        private:
            long long m_blockSize;
            long long m_blockIndex;
            bool m_modified;
            AutoArrayPtr<unsigned char> m_block;
        };

        void DoWriteBlock(long long in_blockIndex, const void* in_data);

        void DoReadBlock(long long in_blockIndex, void* out_data);

        // Writes the cached block when it is modified; it stays cached.
        void WriteBackCache();

        IFile& m_file;
        IBlockEncryption& m_encryption;
        SingleBufferCache m_cache;
        AutoArrayPtr<unsigned char> m_encryptedBlock;
    };
}
}

#endif
