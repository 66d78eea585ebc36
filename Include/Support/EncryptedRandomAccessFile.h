#ifndef VIREO_SUPPORT_ENCRYPTEDRANDOMACCESSFILE_H
#define VIREO_SUPPORT_ENCRYPTEDRANDOMACCESSFILE_H

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/IBlockEncryption.h"
#include "Support/IEncryptedBlockInputOutput.h"
#include "Support/IFile.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // A random-access file whose bytes live encrypted in another file, in
    // consecutive 4096-byte blocks without header, under a key that exists
    // only in this object. The logical size exists only in memory (it starts
    // at 0, whatever the file holds). Bytes never written read as zeros: a
    // write past the blocks in use first writes encrypted zero blocks for
    // the gap. Behaves like any IFile to its users; not for concurrent use.
    class EncryptedRandomAccessFile : public IFile
    {
    public:
        // Over in_file, or over a new swap file in the current directory
        // when it is empty; the cipher comes from the block-encryption
        // factory.
        EncryptedRandomAccessFile(AutoPtr<IFile> in_file, ILogger* in_logger);

        // A modified cached block is dropped unwritten.
        ~EncryptedRandomAccessFile() override;

        using IFile::Read;
        using IFile::Write;

        bool IsOpen() override;
        void Flush() override;
        ErrorMode GetErrorMode() const override;
        const vireo_wstring& GetName() const override;
        vireo_int64 GetPosition() override;
        vireo_int64 Read(Span<unsigned char> in_readBuffer) override;
        bool ReOpen(FileOpenMode in_mode) override;

        // DIRECTION_FROM_END counts back from the logical end.
        vireo_int64 Seek(vireo_int64 in_position, SeekDirection in_direction) override;
        void SetErrorMode(ErrorMode in_mode) override;
        vireo_int64 Write(Span<const unsigned char> in_writeBuffer) override;
        vireo_int64 Extend(vireo_int64 in_size) override;
        void Clear() override;

        // Writes the cached block; the logical size stays.
        void Close() override;

    private:
        EncryptedRandomAccessFile(const EncryptedRandomAccessFile&) = delete;
        EncryptedRandomAccessFile& operator=(const EncryptedRandomAccessFile&) = delete;

        // Writes encrypted zero blocks from the first block past the logical
        // end up to (not including) in_blockIndex.
        void WriteZeroBlocksBefore(vireo_int64 in_blockIndex);

        // Called inside a catch handler: rethrows in the exception mode,
        // otherwise logs the exception.
        void HandleBlockLayerFailure(const char* in_functionName);

        AutoPtr<IFile> m_file;
        AutoPtr<IBlockEncryption> m_encryption;
        AutoPtr<IEncryptedBlockInputOutput> m_blockIO;
        vireo_int64 m_logicalFileSize;
        vireo_int64 m_logicalPosition;
        vireo_int64 m_blockSize;
        AutoArrayPtr<unsigned char> m_partialBlock;
        ILogger* m_logger;
    };
}
}

#endif
