#ifndef VIREO_SUPPORT_TEXTFILE_H
#define VIREO_SUPPORT_TEXTFILE_H

#include <cstdarg>
#include <cstddef>
#include <string>

#include "Support/BinaryFile.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // A file of text lines over a binary file.
    class TextFile : public IFile
    {
    public:
        // As the binary file's constructor from a name and a mode.
        TextFile(const vireo_wstring& in_filename, FileOpenMode in_mode, ILogger* in_log,
                 bool in_throwOnFailure, bool in_ownerOnly);

        // Wraps a stream already open; the caller keeps it.
        TextFile(const vireo_wstring& in_filename, FILE* in_handle, ILogger* in_log);

        // Releases a held lock, then closes.
        virtual ~TextFile();

        // Writes the text; a short write raises "TextFileShortWrite".
        void WriteString(const char* in_text, size_t in_length);
        void WriteString(const std::string& in_text);
        void WriteString(const char* in_text);
        // Converted to the application's narrow encoding first.
        void WriteString(const vireo_wstring& in_text);

        // Writes a newline; the forms with a text write it first.
        void WriteLine();
        void WriteLine(const char* in_text, size_t in_length);
        void WriteLine(const std::string& in_text);
        void WriteLine(const char* in_text);
        void WriteLine(const vireo_wstring& in_text);

        // Formats into the file and gives the count written; a failure raises
        // "VFPrintFError" naming the file and the system's reason. No
        // variadic overload: on i386 a lone char* argument would pick this one.
        int WriteFormattedString(const char* in_format, va_list in_args);
        int WriteFormattedString(const std::string& in_format, va_list in_args);

        // An advisory lock over the whole file, shared with other processes
        // (exclusive when opened for writing, shared otherwise); waits for
        // it. Locking twice raises "IOErrorWContext".
        void LockFile();

        // Flushes a written file, then releases the lock; raises
        // "IOErrorWContext" when not locked.
        void UnlockFile();

        // Releases a held lock; never raises (a failure is fatal).
        void EnsureFileUnlocked();

        // The next line without its newline (a carriage return before it
        // stays); false at the end of the file with nothing read. A read
        // error raises "IOErrorWContext".
        bool ReadLine(std::string& out_line);

        // The size in bytes, in full (no 32-bit wrap).
        vireo_uint64 GetSize();

        void TruncateAtCurrent();

        void SuppressRoutineLogging();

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

    private:
        TextFile(const TextFile&) = delete;
        TextFile& operator=(const TextFile&) = delete;

        void DoUnlockFile();

        BinaryFile m_file;
        bool m_isLocked;
        bool m_isWriting;
    };
}
}

#endif
