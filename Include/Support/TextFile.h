#ifndef VIREO_SUPPORT_TEXTFILE_H
#define VIREO_SUPPORT_TEXTFILE_H

#include <cstdarg>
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

        virtual ~TextFile();

        // Writes the formatted text.
        void WriteFormattedString(const char* in_format, va_list in_args);

        // Writes a newline.
        void WriteLine();

        // The next line without its newline (a carriage return before it
        // stays); false at the end of the file with nothing read. A read
        // error raises "IOErrorWContext".
        bool ReadLine(std::string& out_line);

        // The size in bytes, in full (no 32-bit wrap).
        vireo_uint64 GetSize();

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

        BinaryFile m_file;
    };
}
}

#endif
