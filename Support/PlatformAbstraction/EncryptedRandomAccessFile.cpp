/*
 * Presents a plain, byte-addressed file to callers while what reaches the wrapped file goes
 * through an encrypting layer that handles whole blocks only. Write and Read cut a byte range at
 * block boundaries: full blocks go directly between the caller's buffer and the block layer,
 * partial ones are updated in place or pass through one shared scratch block. Size and position
 * are kept here as logical values, since the wrapped file grows by whole blocks and its own
 * position moves with block I/O. Seek, ReOpen and Close flush the block layer before they touch
 * the wrapped file directly.
 */
#include "Support/EncryptedRandomAccessFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Support/BinaryFile.h"
#include "Support/BlockEncryptionFactory.h"
#include "Support/EncryptedBlockIOSingleCache.h"
#include "Support/ErrorException.h"
#include "Support/ProductException.h"
#include "Support/SupportException.h"
#include "Support/SwapFile.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const ERAF_LOG_NAMESPACE = "Vireo::Support";
        const char* const ERAF_LOG_CLASS = "EncryptedRandomAccessFile";

        vireo_wstring DecimalText(vireo_int64 in_value)
        {
            return vireo_wstring(std::to_string(static_cast<long long>(in_value)));
        }
    } // namespace

    EncryptedRandomAccessFile::EncryptedRandomAccessFile(AutoPtr<IFile> in_file,
                                                         ILogger* in_logger) :
        m_file(in_file),
        m_logicalFileSize(0),
        m_logicalPosition(0),
        m_blockSize(0),
        m_logger(in_logger)
    {
        // Without a file from the caller, the data goes to a new SwapFile, so every other method
        // can use m_file without a null check.
        if (m_file.IsNull())
        {
            m_file.Reset(new SwapFile(in_logger));
        }
        m_encryption = BlockEncryptionFactory::CreateDefaultBlockEncryption(in_logger);
        if (m_encryption.IsNull())
        {
            IBlockEncryption::ThrowSwapEncryptError(
                "EncryptedRandomAccessFile::EncryptedRandomAccessFile",
                "No instance of default block encryption returned by factory");
        }
        // The block layer is built on the dereferenced file and encryption, so both pointers must
        // be set by now. Its block size is known only once it exists, which is why the scratch
        // block comes last.
        m_blockIO.Reset(new EncryptedBlockIOSingleCache(*m_file, *m_encryption));
        m_blockSize = m_blockIO->GetBlockSize();
        const unsigned int blockSize = static_cast<unsigned int>(m_blockSize);
        m_partialBlock.Reset(new unsigned char[blockSize](), blockSize);
    }

    EncryptedRandomAccessFile::~EncryptedRandomAccessFile()
    {
    }

    bool EncryptedRandomAccessFile::IsOpen()
    {
        return m_file->IsOpen();
    }

    IFile::ErrorMode EncryptedRandomAccessFile::GetErrorMode() const
    {
        // The error mode is stored in the wrapped file alone, so this object and that file cannot
        // disagree on whether a failure throws or returns -1.
        return m_file->GetErrorMode();
    }

    void EncryptedRandomAccessFile::SetErrorMode(ErrorMode in_mode)
    {
        m_file->SetErrorMode(in_mode);
    }

    const vireo_wstring& EncryptedRandomAccessFile::GetName() const
    {
        return m_file->GetName();
    }

    vireo_int64 EncryptedRandomAccessFile::GetPosition()
    {
        // Asking m_file instead would give wherever the last block transfer or Seek left it.
        return m_logicalPosition;
    }

    void EncryptedRandomAccessFile::Flush()
    {
        m_blockIO->Flush();
    }

    // Call this only from inside a catch handler: the bare throw needs a current exception and
    // ends the program without one. In exception mode it does not return; otherwise it logs, and
    // the caller then returns its own failure value.
    void EncryptedRandomAccessFile::HandleBlockLayerFailure(const char* in_functionName)
    {
        if (ERRORMODE_EXCEPTIONS == GetErrorMode())
        {
            ::Vireo::vireo_trace(1, in_functionName, __FILE__, __LINE__,
                                 "Rethrowing current exception");
            throw;
        }
        ErrorException::LogCurrentException(m_logger, __FILE__, ERAF_LOG_NAMESPACE, ERAF_LOG_CLASS, in_functionName,
                                            __LINE__);
    }

    // Fills the gap left when the position was moved past the end before a write, so that the
    // skipped range reads as zeros. It does nothing when the write starts in a block in use or in
    // the one right after. The logical size stays unchanged here; the write that follows raises
    // it.
    void EncryptedRandomAccessFile::WriteZeroBlocksBefore(vireo_int64 in_blockIndex)
    {
        // Rounds up, so a partly filled last block counts as in use and is not overwritten. With
        // 16-byte blocks and 17 bytes stored, 2 blocks are in use; for a write starting in block
        // 5, blocks 2, 3 and 4 are zeroed.
        const vireo_int64 blocksInUse = (m_logicalFileSize + m_blockSize - 1) / m_blockSize;
        for (vireo_int64 block = blocksInUse; block < in_blockIndex; ++block)
        {
            // The scratch block may still hold data from an earlier Read or Write, so it is
            // cleared before use.
            memset(m_partialBlock.Get(), 0, static_cast<size_t>(m_blockSize));
            m_blockIO->WriteBlock(block, m_partialBlock.Get(), false);
        }
    }

    vireo_int64 EncryptedRandomAccessFile::Write(Span<const unsigned char> in_writeBuffer)
    {
        VIREO_ASSERT(0 <= m_logicalPosition);
        VIREO_ASSERT(0 <= m_logicalFileSize);
        const vireo_int64 size = static_cast<vireo_int64>(in_writeBuffer.size());
        if (!BinaryFile::DoRWParamChecks(*this, m_logger, in_writeBuffer.data(), size, false,
                                         false, ERAF_LOG_NAMESPACE, ERAF_LOG_CLASS))
        {
            return -1;
        }
        // Leaving here keeps an empty write past the end from creating zero blocks, and keeps size
        // - 1 below from going negative.
        if (0 == size)
        {
            return 0;
        }
        const vireo_int64 initialFilePosition = m_logicalPosition;
        const vireo_int64 firstBlockIndex = initialFilePosition / m_blockSize;
        // The index of the last byte written, not the one after it, decides the last block. With
        // 16-byte blocks, 30 bytes at position 20 end at byte 49, so blocks 1 to 3 are touched,
        // with 12, 16 and 2 bytes.
        const vireo_int64 lastBlockIndex = (initialFilePosition + size - 1) / m_blockSize;
        VIREO_ASSERT(firstBlockIndex <= lastBlockIndex);
        const unsigned char* source = in_writeBuffer.data();
        vireo_uint64 bytesLeft = in_writeBuffer.size();
        try
        {
            WriteZeroBlocksBefore(firstBlockIndex);
            for (vireo_int64 block = firstBlockIndex; block <= lastBlockIndex; ++block)
            {
                const vireo_int64 blockFileOffset = block * m_blockSize;
                VIREO_ASSERT(blockFileOffset <= m_logicalPosition);
                const vireo_int64 inBlockOffset = m_logicalPosition - blockFileOffset;
                VIREO_ASSERT((0 <= inBlockOffset) && (inBlockOffset < m_blockSize));
                // The room left in the block is at least 1, as the offset is below the block size,
                // so the unsigned comparison cannot wrap.
                const vireo_int64 bytesToCopy = static_cast<vireo_int64>(
                    std::min<vireo_uint64>(bytesLeft, m_blockSize - inBlockOffset));
                VIREO_ASSERT((0 <= bytesToCopy) && (bytesToCopy <= m_blockSize) &&
                             (static_cast<vireo_uint64>(bytesToCopy) <= in_writeBuffer.size()) &&
                             ((inBlockOffset + bytesToCopy) <= m_blockSize));
                // A full block can only start at offset 0 and replaces everything in it, so
                // neither the old content nor the scratch block is needed.
                if (bytesToCopy == m_blockSize)
                {
                    m_blockIO->WriteBlock(block, source, false);
                }
                else if (blockFileOffset < m_logicalFileSize)
                {
                    // The block already holds file data, so only the given range may change and
                    // the bytes around it must survive.
                    m_blockIO->UpdateBlock(block, source, inBlockOffset, bytesToCopy);
                }
                else
                {
                    // A new block: what the write leaves out of it reads as zeros.
                    memset(m_partialBlock.Get(), 0, static_cast<size_t>(m_blockSize));
                    memcpy(m_partialBlock.Get() + inBlockOffset, source,
                           static_cast<size_t>(bytesToCopy));
                    m_blockIO->WriteBlock(block, m_partialBlock.Get(), true);
                }
                source += bytesToCopy;
                bytesLeft -= static_cast<vireo_uint64>(bytesToCopy);
                // Position and size advance after each block, not at the end. If a later block
                // fails, they still cover what was written before it, and the new-block test above
                // sees the current size on each round.
                m_logicalPosition += bytesToCopy;
                // Overwriting inside the file leaves the size alone; only a write that passes the
                // old end raises it.
                m_logicalFileSize = std::max(m_logicalFileSize, m_logicalPosition);
            }
        }
        catch (...)
        {
            HandleBlockLayerFailure("Write");
            return -1;
        }
        VIREO_ASSERT(0 <= m_logicalPosition);
        VIREO_ASSERT(initialFilePosition <= m_logicalPosition);
        return m_logicalPosition - initialFilePosition;
    }

    vireo_int64 EncryptedRandomAccessFile::Read(Span<unsigned char> in_readBuffer)
    {
        VIREO_ASSERT(0 <= m_logicalPosition);
        VIREO_ASSERT(0 <= m_logicalFileSize);
        const vireo_int64 size = static_cast<vireo_int64>(in_readBuffer.size());
        if (!BinaryFile::DoRWParamChecks(*this, m_logger, in_readBuffer.data(), size, true, false,
                                         ERAF_LOG_NAMESPACE, ERAF_LOG_CLASS))
        {
            return -1;
        }
        // Reading at or past the end is not an error but yields 0 bytes, also after a Seek beyond
        // the end.
        if ((0 == size) || (m_logicalPosition >= m_logicalFileSize))
        {
            return 0;
        }
        const vireo_int64 initialFilePosition = m_logicalPosition;
        // Caps the read at the logical end. The last stored block is padded, and without this
        // limit its padding would be returned as data. With 20 bytes stored and the position at
        // 10, a request for 100 returns 10.
        vireo_int64 bytesAvailable = m_logicalFileSize - m_logicalPosition;
        const vireo_int64 firstBlockIndex = initialFilePosition / m_blockSize;
        const vireo_int64 lastBlockIndex = (initialFilePosition + size - 1) / m_blockSize;
        VIREO_ASSERT(firstBlockIndex <= lastBlockIndex);
        unsigned char* destination = in_readBuffer.data();
        vireo_uint64 bytesLeft = in_readBuffer.size();
        try
        {
            // lastBlockIndex comes from the requested size and may lie past the end of the file;
            // the second condition stops the loop before a block that was never written is read.
            for (vireo_int64 block = firstBlockIndex;
                 (block <= lastBlockIndex) && (0 < bytesAvailable); ++block)
            {
                const vireo_int64 blockFileOffset = block * m_blockSize;
                VIREO_ASSERT(blockFileOffset <= m_logicalPosition);
                const vireo_int64 inBlockOffset = m_logicalPosition - blockFileOffset;
                VIREO_ASSERT((0 <= inBlockOffset) && (inBlockOffset < m_blockSize));
                const vireo_int64 bytesToCopy = static_cast<vireo_int64>(std::min<vireo_uint64>(
                    std::min<vireo_uint64>(bytesLeft, m_blockSize - inBlockOffset),
                    bytesAvailable));
                VIREO_ASSERT((0 <= bytesToCopy) && (bytesToCopy <= m_blockSize) &&
                             (static_cast<vireo_uint64>(bytesToCopy) <= in_readBuffer.size()) &&
                             (bytesToCopy <= bytesAvailable));
                if (bytesToCopy == m_blockSize)
                {
                    m_blockIO->ReadBlock(block, destination);
                }
                else
                {
                    // ReadBlock delivers the whole block, which could overrun the caller's buffer,
                    // so a partial read goes through the scratch block and only the wanted bytes
                    // are copied on.
                    m_blockIO->ReadBlock(block, m_partialBlock.Get());
                    memcpy(destination, m_partialBlock.Get() + inBlockOffset,
                           static_cast<size_t>(bytesToCopy));
                }
                destination += bytesToCopy;
                bytesLeft -= static_cast<vireo_uint64>(bytesToCopy);
                m_logicalPosition += bytesToCopy;
                bytesAvailable -= bytesToCopy;
                VIREO_ASSERT(m_logicalPosition <= m_logicalFileSize);
            }
        }
        catch (...)
        {
            HandleBlockLayerFailure("Read");
            return -1;
        }
        VIREO_ASSERT(0 <= m_logicalPosition && initialFilePosition <= m_logicalPosition);
        return m_logicalPosition - initialFilePosition;
    }

    vireo_int64 EncryptedRandomAccessFile::Seek(vireo_int64 in_position,
                                                SeekDirection in_direction)
    {
        try
        {
            // Done before the wrapped file, which the block layer also uses, is repositioned
            // below. If it fails, the logical position stays as it was.
            m_blockIO->Flush();
        }
        catch (...)
        {
            HandleBlockLayerFailure("Seek");
            return -1;
        }
        // The underlying file only computes the new position.
        const bool fromEnd = DIRECTION_FROM_END == in_direction;
        // First puts the wrapped file at the logical starting point, because its own position and
        // end are not the caller's. For a seek from the end, the second step then goes back from
        // the logical size: offset 10 in a file of 100 bytes gives 90.
        vireo_int64 result = m_file->Seek(fromEnd ? m_logicalFileSize : m_logicalPosition,
                                          DIRECTION_FROM_START);
        if (0 > result)
        {
            return result;
        }
        result = m_file->Seek(in_position, fromEnd ? DIRECTION_BACKWARD : in_direction);
        if (0 > result)
        {
            return result;
        }
        // Set only after both steps succeeded, so a refused seek leaves the position unchanged.
        // The result may exceed the size; the file grows only at the next non-empty write.
        m_logicalPosition = result;
        return result;
    }

    // Grows the file to in_size bytes and leaves the position at the new end. A smaller size is
    // refused, and an equal one succeeds without moving the position.
    vireo_int64 EncryptedRandomAccessFile::Extend(vireo_int64 in_size)
    {
        const bool throws = ERRORMODE_EXCEPTIONS == GetErrorMode();
        if (in_size < 0)
        {
            if (throws)
            {
                VIREO_THROW(ProductException(
                    vireo_wstring(L"BinaryFileNegSize"),
                    { vireo_wstring(ERAF_LOG_NAMESPACE), vireo_wstring(ERAF_LOG_CLASS), vireo_wstring("Extend"),
                      GetName(), DecimalText(in_size) }));
            }
            return -1;
        }
        if (in_size < m_logicalFileSize)
        {
            if (throws)
            {
                VIREO_THROW(ProductException(
                    vireo_wstring(L"BinaryFileExtendTooSmall"),
                    { vireo_wstring("Vireo::Support::EncryptedRandomAccessFile"),
                      DecimalText(in_size), GetName(), DecimalText(m_logicalFileSize) }));
            }
            return -1;
        }
        if (in_size == m_logicalFileSize)
        {
            return in_size;
        }
        try
        {
            // in_size is at least 1 here, being above a size that is never negative. Writing just
            // the last byte is enough, since Write zeroes the blocks in between: from 10 to 40
            // bytes with 16-byte blocks, block 1 is zeroed and block 2 gets the byte at offset 7.
            if ((in_size - 1) != Seek(in_size - 1, DIRECTION_FROM_START))
            {
                return -1;
            }
            const unsigned char zero = 0;
            return (1 == IFile::Write(&zero, 1)) ? in_size : -1;
        }
        catch (...)
        {
            std::vector<LocalizableString> params;
            params.push_back(LocalizableString(vireo_wstring("EncryptedRandomAccessFile::Extend")));
            params.push_back(ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1));
            VIREO_THROW(SupportException(SupportError(VE_ERR_SWAP_ENCRYPT), params));
        }
    }

    bool EncryptedRandomAccessFile::ReOpen(FileOpenMode in_mode)
    {
        try
        {
            // Must come before the reset: if it fails, the size, the position and the open file
            // stay as they were.
            m_blockIO->Flush();
        }
        catch (...)
        {
            HandleBlockLayerFailure("ReOpen");
            return false;
        }
        // Whatever the mode, the file counts as empty afterwards, so earlier content can no longer
        // be read through this object.
        m_logicalFileSize = 0;
        m_logicalPosition = 0;
        return m_file->ReOpen(in_mode);
    }

    void EncryptedRandomAccessFile::Clear()
    {
        // With the size at 0, later writes treat each block as new and do not merge with old
        // content. Nothing is flushed here first.
        m_logicalFileSize = 0;
        m_logicalPosition = 0;
        m_blockIO->Clear();
    }

    void EncryptedRandomAccessFile::Close()
    {
        // Closing twice is harmless, as for the other files.
        if (!m_file->IsOpen())
        {
            return;
        }
        // A block still held by the block layer can reach the file only while that is open, so
        // this precedes the close.
        m_blockIO->Flush();
        m_logicalPosition = 0;
        m_file->Close();
    }
} // namespace Support
} // namespace Vireo
