#ifndef VIREO_SUPPORT_IFILE_H
#define VIREO_SUPPORT_IFILE_H

#include "Support/FileOpenMode.h"
#include "Support/Span.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The random-access file contract. Counts and positions are signed 64-bit.
    // Failures are logged and reported through results, or thrown, as the
    // file's error mode says. Every implementation overrides at least the
    // span forms of Read and Write: the default forms call each other.
    // Not for concurrent use.
    class IFile : public UnsafeSharedObject
    {
    public:
        enum ErrorMode : vireo_int32
        {
            ERRORMODE_NO_EXCEPTIONS = 0,
            ERRORMODE_EXCEPTIONS = 1
        };

        enum SeekDirection : vireo_int32
        {
            DIRECTION_FORWARD = 1,
            DIRECTION_BACKWARD = 2,
            DIRECTION_FROM_START = 3,
            DIRECTION_FROM_END = 4
        };

        // Switches a file to throwing for a scope and restores its mode at
        // the end; an enabler on a file that already throws restores nothing.
        class ExceptionEnabler
        {
        public:
            explicit ExceptionEnabler(IFile& in_file);

            ~ExceptionEnabler();

        private:
            ExceptionEnabler(const ExceptionEnabler&) = delete;
            ExceptionEnabler& operator=(const ExceptionEnabler&) = delete;

            IFile& m_file;
            ErrorMode m_origMode;
        };

        virtual ~IFile();

        virtual bool IsOpen() = 0;

        virtual void Flush() = 0;

        virtual ErrorMode GetErrorMode() const;

        virtual const vireo_wstring& GetName() const = 0;

        // -1 on failure.
        virtual vireo_int64 GetPosition() = 0;

        // The count read; short at the end of the file.
        virtual vireo_int64 Read(void* in_buffer, vireo_int64 in_size);

        // Reads exactly in_size bytes or throws "ReadFullyEOF".
        virtual void ReadFully(void* in_buffer, vireo_int64 in_size);

        virtual vireo_int64 Read(Span<unsigned char> in_readBuffer);

        virtual void ReadFully(Span<unsigned char> in_readBuffer);

        virtual bool ReOpen(FileOpenMode in_mode) = 0;

        // The new position; -1 on failure.
        virtual vireo_int64 Seek(vireo_int64 in_position, SeekDirection in_direction) = 0;

        // Only ERRORMODE_NO_EXCEPTIONS unless the file overrides it.
        virtual void SetErrorMode(ErrorMode in_mode);

        virtual vireo_int64 Write(const void* in_buffer, vireo_int64 in_size);

        virtual vireo_int64 Write(Span<const unsigned char> in_writeBuffer);

        // Grows the file to exactly in_size bytes; -1 on failure.
        virtual vireo_int64 Extend(vireo_int64 in_size) = 0;

        // Empties the file; the position becomes 0.
        virtual void Clear() = 0;

        virtual void Close() = 0;
    };
}
}

#endif
