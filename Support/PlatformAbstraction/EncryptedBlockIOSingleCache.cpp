#include "Support/EncryptedBlockIOSingleCache.h"

#include <cstring>

#include "Support/IBlockEncryption.h"
#include "Support/IFile.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const DO_WRITE_BLOCK = "EncryptedBlockIOSingleCache::DoWriteBlock";
        const char* const DO_READ_BLOCK = "EncryptedBlockIOSingleCache::DoReadBlock";
        const char* const NEGATIVE_INDEX = "Invalid negative block index";
    } // namespace

    const long long EncryptedBlockIOSingleCache::BLOCK_SIZE;

    EncryptedBlockIOSingleCache::SingleBufferCache::SingleBufferCache(long long in_blockSize) :
        m_blockSize(in_blockSize),
        m_blockIndex(-1),
        m_modified(false)
    {
        VIREO_ASSERT(0 <= m_blockSize);
        m_block.Reset(new unsigned char[m_blockSize], static_cast<unsigned int>(m_blockSize));
    }

    EncryptedBlockIOSingleCache::EncryptedBlockIOSingleCache(IFile& in_file,
                                                             IBlockEncryption& in_encryption) :
        m_file(in_file),
        m_encryption(in_encryption),
        m_cache(BLOCK_SIZE),
        m_encryptedBlock(static_cast<unsigned int>(BLOCK_SIZE))
    {
        VIREO_ASSERT(0 == (BLOCK_SIZE % m_encryption.ComputeEncryptedSize(1)));
    }

    EncryptedBlockIOSingleCache::~EncryptedBlockIOSingleCache()
    {
    }

    long long EncryptedBlockIOSingleCache::GetBlockSize()
    {
        return BLOCK_SIZE;
    }

    void EncryptedBlockIOSingleCache::DoWriteBlock(long long in_blockIndex, const void* in_data)
    {
        const long long offset = in_blockIndex * BLOCK_SIZE;
        const unsigned long long encrypted =
            m_encryption.EncryptBlock(offset, in_data, BLOCK_SIZE, m_encryptedBlock.Get(),
                                      BLOCK_SIZE);
        if (static_cast<unsigned long long>(BLOCK_SIZE) != encrypted)
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_WRITE_BLOCK, "Unexpected encrypted size");
        }
        if (offset != m_file.Seek(offset, IFile::DIRECTION_FROM_START))
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_WRITE_BLOCK, "Disk seek error");
        }
        const Span<const unsigned char> block(m_encryptedBlock.Get(), BLOCK_SIZE);
        if (BLOCK_SIZE != m_file.Write(block))
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_WRITE_BLOCK, "Disk write error");
        }
    }

    void EncryptedBlockIOSingleCache::DoReadBlock(long long in_blockIndex, void* out_data)
    {
        const long long offset = in_blockIndex * BLOCK_SIZE;
        if (offset != m_file.Seek(offset, IFile::DIRECTION_FROM_START))
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_READ_BLOCK, "Disk seek error");
        }
        const Span<unsigned char> block(m_encryptedBlock.Get(), BLOCK_SIZE);
        if (BLOCK_SIZE != m_file.Read(block))
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_READ_BLOCK, "Disk read error");
        }
        const unsigned long long decrypted =
            m_encryption.DecryptBlock(offset, m_encryptedBlock.Get(), BLOCK_SIZE, out_data,
                                      BLOCK_SIZE);
        if (static_cast<unsigned long long>(BLOCK_SIZE) != decrypted)
        {
            IBlockEncryption::ThrowSwapEncryptError(DO_READ_BLOCK, "Unexpected decrypted size");
        }
    }

    void EncryptedBlockIOSingleCache::WriteBackCache()
    {
        if (m_cache.IsModified())
        {
            VIREO_ASSERT(0 <= m_cache.GetBlockIndex() && (NULL != m_cache.Get()));
            DoWriteBlock(m_cache.GetBlockIndex(), m_cache.Get());
            m_cache.Set(m_cache.GetBlockIndex(), false);
        }
    }

    void EncryptedBlockIOSingleCache::WriteBlock(long long in_blockIndex, const void* in_data,
                                                 bool in_cache)
    {
        if (in_blockIndex < 0)
        {
            IBlockEncryption::ThrowSwapEncryptError("EncryptedBlockIOSingleCache::WriteBlock",
                                                    NEGATIVE_INDEX);
        }
        if (in_blockIndex == m_cache.GetBlockIndex())
        {
            memcpy(m_cache.Get(), in_data, BLOCK_SIZE);
            m_cache.Set(in_blockIndex, true);
        }
        else if (in_cache)
        {
            WriteBackCache();
            memcpy(m_cache.Get(), in_data, BLOCK_SIZE);
            m_cache.Set(in_blockIndex, true);
        }
        else
        {
            DoWriteBlock(in_blockIndex, in_data);
        }
    }

    void EncryptedBlockIOSingleCache::UpdateBlock(long long in_blockIndex, const void* in_data,
                                                  long long in_offset, long long in_size)
    {
        const char* const operation = "EncryptedBlockIOSingleCache::UpdateBlock";
        if (in_blockIndex < 0)
        {
            IBlockEncryption::ThrowSwapEncryptError(operation, NEGATIVE_INDEX);
        }
        if ((in_offset < 0) || (in_size < 0) || (BLOCK_SIZE - in_offset < in_size))
        {
            IBlockEncryption::ThrowSwapEncryptError(
                operation, "Invalid offset or size or trying to update past a block boundaries");
        }
        if (in_blockIndex != m_cache.GetBlockIndex())
        {
            WriteBackCache();
            // Until the read succeeds the buffer may hold part of either block.
            m_cache.Forget();
            DoReadBlock(in_blockIndex, m_cache.Get());
            m_cache.Set(in_blockIndex, true);
        }
        vireo_memcpy(m_cache.Get() + in_offset, static_cast<size_t>(BLOCK_SIZE - in_offset),
                     in_data, static_cast<size_t>(in_size));
        m_cache.Set(in_blockIndex, true);
    }

    void EncryptedBlockIOSingleCache::ReadBlock(long long in_blockIndex, void* out_data)
    {
        if (in_blockIndex < 0)
        {
            IBlockEncryption::ThrowSwapEncryptError("EncryptedBlockIOSingleCache::ReadBlock",
                                                    NEGATIVE_INDEX);
        }
        if (in_blockIndex == m_cache.GetBlockIndex())
        {
            memcpy(out_data, m_cache.Get(), BLOCK_SIZE);
        }
        else
        {
            DoReadBlock(in_blockIndex, out_data);
        }
    }

    void EncryptedBlockIOSingleCache::Flush()
    {
        WriteBackCache();
        m_file.Flush();
    }

    void EncryptedBlockIOSingleCache::Clear()
    {
        if (0 <= m_cache.GetBlockIndex())
        {
            m_cache.Forget();
        }
        VIREO_ASSERT((0 > m_cache.GetBlockIndex()) && !m_cache.IsModified());
        m_file.Clear();
    }
} // namespace Support
} // namespace Vireo
