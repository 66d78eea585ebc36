#ifndef VIREO_SUPPORT_SWAPFILE_H
#define VIREO_SUPPORT_SWAPFILE_H

#include "Support/BinaryFile.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // An anonymous scratch file: created under a new name
    // "<directory>/swp<pid>-<counter>.tmp", owner-only, never over an existing
    // file or link, and its name removed at once, so that its storage goes
    // with the stream. Open for reading and writing, empty; it cannot be
    // reopened.
    //
    // Every byte by which a swap file grows is charged to one process-wide
    // budget (SetSwapFileLimit; 0 means no limit), and growth beyond it is
    // refused with "SwapLimitErr" (or -1 in the default error mode) before
    // anything is written. Close, Clear and the destructor give the file's
    // bytes back. Growth goes through Write at the end or Extend; a Seek past
    // the accounted end makes the next Read or Write fail its assertion.
    //
    // Any number of threads may use different swap files; one file is used
    // by one thread at a time.
    class SwapFile : public BinaryFile
    {
    public:
        // In the process's current directory.
        explicit SwapFile(ILogger* in_log);

        SwapFile(const vireo_wstring& in_directory, ILogger* in_log);

        ~SwapFile() override;

        // The budget in bytes, 0 for none. A limit below the bytes in use
        // throws InvalidArgumentException ("InvalidArgument") and keeps the
        // old one.
        static void SetSwapFileLimit(vireo_uint64 in_limit);

        // The budget and the bytes charged to it by all live swap files.
        static vireo_uint64 GetSwapFileLimit();
        static vireo_uint64 GetUsedSwapDiskSize();

        // Charges in_size (> 0) bytes to the budget and to this file; throws
        // "SwapLimitErr" when the budget cannot cover them, nothing charged.
        void ReserveSpace(vireo_int64 in_size);

        // Gives in_size bytes of this file's charge back; the other form
        // gives all of it back.
        void FreeSpace(vireo_int64 in_size);
        void FreeSpace();

        // The bytes this file has charged: its expected size.
        vireo_uint64 GetFileSize() const
        {
            return m_fileSize;
        }

        using BinaryFile::Read;
        using BinaryFile::Write;

        vireo_int64 GetPosition() override;
        // A read that reaches past the accounted end is logged as a warning
        // and needs the budget to cover the excess for its duration.
        vireo_int64 Read(Span<unsigned char> in_readBuffer) override;
        // Always refused: the name is gone.
        bool ReOpen(FileOpenMode in_mode) override;
        vireo_int64 Seek(vireo_int64 in_position, SeekDirection in_direction) override;
        vireo_int64 Write(Span<const unsigned char> in_writeBuffer) override;
        // Grows the file to in_size bytes; the position afterwards, in_size
        // when the file already has that size, or -1.
        vireo_int64 Extend(vireo_int64 in_size) override;
        void Clear() override;
        // The position becomes -1.
        void Close() override;
        void Delete() override;

    private:
        // Reserves in_size bytes for a transfer; false (after logging) when
        // the budget refused and the error mode does not throw.
        bool ReserveForTransfer(vireo_int64 in_size, const char* in_function);

        // Runs a transfer of the base class; a failure (thrown or negative)
        // gives in_reserved back first.
        template <typename Transfer>
        vireo_int64 GivingBackOnFailure(vireo_int64 in_reserved, Transfer in_transfer);

        void CheckPosition() const;

        vireo_uint64 m_fileSize;
        vireo_int64 m_currentPosition;
    };
}
}

#endif
