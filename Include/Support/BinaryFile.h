#ifndef VIREO_SUPPORT_BINARYFILE_H
#define VIREO_SUPPORT_BINARYFILE_H

#include <cstdio>
#include <utility>

#include "Support/IFile.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // The file over one stdio stream. Opened with open(2), so that flags and
    // permission bits are exact, then wrapped with fdopen; descriptors are
    // close-on-exec. A stream adopted from elsewhere is never closed here.
    // Failures are logged to the logger (may be null) and returned, or
    // thrown, as the error mode says. Not for concurrent use.
    class BinaryFile : public IFile
    {
    public:
        enum WriteState : vireo_int32
        {
            WRITE_STATE_NO = 0,     // read-only: Flush does nothing
            WRITE_STATE_YES = 1,
            WRITE_STATE_UNKNOWN = 2 // a handed-in stream; the first EBADF says no
        };

        // Opens in_filename. Write modes create a missing parent directory
        // (one level). Files are created with 0600 when in_ownerOnly, else
        // 0666, less the umask; swap files always with 0600, only when the
        // name is free (no file or link there is truncated or followed), and
        // their name is removed at once. A failure to open throws with
        // in_throwOnFailure, else leaves the file closed.
        BinaryFile(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                   bool in_throwOnFailure, bool in_ownerOnly);

        // Adopts a stream that its owner keeps.
        BinaryFile(const vireo_wstring& in_filename, FILE* in_handle, ILogger* in_log);

        // Takes a stream whose name is already removed (swap files).
        BinaryFile(const std::pair<vireo_wstring, FILE*>& in_fileNameAndHandle, ILogger* in_log);

        // Closes; never removes the name.
        virtual ~BinaryFile();

        // Opens as the first constructor does and hands the stream to the
        // caller, who closes it with fclose; null when opening failed without
        // throwing.
        static FILE* Open(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                          bool in_throwOnFailure, bool in_ownerOnly);

        static WriteState IsOpenedForWrite(FileOpenMode in_mode);

        // The checks before a read or write, shared with other file classes:
        // false when the call must not go ahead (a size of 0 goes ahead).
        static bool DoRWParamChecks(IFile& in_file, ILogger* in_log, const void* in_buffer,
                                    vireo_int64 in_size, bool in_isRead,
                                    bool in_suppressRoutineLogging, const char* in_namespace,
                                    const char* in_className);

        using IFile::Read;
        using IFile::Write;

        bool IsOpen() override;
        void Flush() override;
        ErrorMode GetErrorMode() const override;
        const vireo_wstring& GetName() const override;
        vireo_int64 GetPosition() override;
        vireo_int64 Read(Span<unsigned char> in_readBuffer) override;
        bool ReOpen(FileOpenMode in_mode) override;
        vireo_int64 Seek(vireo_int64 in_position, SeekDirection in_direction) override;
        void SetErrorMode(ErrorMode in_mode) override;
        vireo_int64 Write(Span<const unsigned char> in_writeBuffer) override;
        vireo_int64 Extend(vireo_int64 in_size) override;
        void Clear() override;
        void Close() override;

        // Removes the name (unless already gone), then closes.
        virtual void Delete();

        // Silences the per-call trace and log lines of Read and Write for the
        // rest of the object's life; failures are still logged.
        void SuppressRoutineLogging();

        // The stream's descriptor; the file must be open.
        int GetFD() const;

        ILogger* GetLogger() const
        {
            return m_log;
        }

        // The stdio stream; null when closed.
        FILE* GetStream() const
        {
            return m_file;
        }

        // Seeks to the end; false when that failed.
        bool PositionAtEndOfFile();

        // Cuts the file at the current position, which stays; failures throw.
        void TruncateAtCurrent();

        // The size on disk, bytes still buffered in the stream not counted.
        // Throws "BinaryFileGetSizeError" in either error mode.
        vireo_uint64 GetSize();

    protected:
        bool DoRWParamChecks(const void* in_buffer, vireo_int64 in_size, bool in_isRead,
                             const char* in_namespace, const char* in_className);

        bool DoTruncate(vireo_int64 in_size, const char* in_callingMethod, ErrorMode in_errorMode);

    private:
        BinaryFile(const BinaryFile&) = delete;
        BinaryFile& operator=(const BinaryFile&) = delete;

        void OpenFile(FileOpenMode in_mode, bool in_throwOnFailure, bool in_ownerOnly);

        // Reports a closed file as the mode says; always false.
        bool ReportNotOpen(const char* in_function);

        WriteState m_writeState;
        vireo_wstring m_fileName;
        bool m_ownsHandle;
        FILE* m_file;
        ILogger* m_log;
        ErrorMode m_errorMode;
        bool m_shouldDeleteOnClose;
        bool m_suppressRoutineLogging;
    };
}
}

#endif
