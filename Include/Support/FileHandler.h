#ifndef VIREO_SUPPORT_FILEHANDLER_H
#define VIREO_SUPPORT_FILEHANDLER_H

#include <cstdarg>
#include <memory>
#include <string>

#include "Support/CriticalSection.h"
#include "Support/FileOpenMode.h"
#include "Support/ThreadSafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class TextFile;

    // One log file: opened lazily for appending, written a line at a time
    // under its own lock, and rotated at the size limit. Older files are
    // named base.1.ext (the most recent) up to base.(count - 1).ext.
    class FileHandler : public ThreadSafeSharedObject
    {
    public:
        // A size limit of 0 never rotates; a file count of 0 throws
        // InvalidArgumentException. Opens nothing.
        FileHandler(const vireo_wstring& in_filePath, unsigned int in_maxFileSize,
                    unsigned int in_maxFileCount);

        virtual ~FileHandler();

        // The next write opens the new path.
        void SetFilepath(const vireo_wstring& in_filePath);

        // Opens the file for appending when it is not open yet (a failure is
        // traced); whether it is open.
        bool CanWrite();

        // Writes the formatted line, a newline and a flush, then rotates when
        // the file reached the size limit. False when the file cannot be
        // opened (that throws instead with in_throwOnError); write errors
        // throw.
        bool WriteFormattedLine(const char* in_format, va_list in_args, bool in_throwOnError);

        bool IsOpen();

        // A size in bytes: "100", "10M", "10 mb", "1.5K", "3G" (K, M and G
        // 1024-based, a "B" after them or alone), up to 4294967295; 0 means
        // no rotation. False, out_size unchanged, for anything unreadable,
        // negative or larger: never capped.
        static bool ReadMaxFileSize(const std::string& in_text, unsigned int& out_size);

        // A whole count of files from 1 to 4294967295, else false.
        static bool ReadMaxFileCount(const std::string& in_text, unsigned int& out_count);

        // The two as above, in_default for anything they refuse: for the
        // loggers, whose settings' refusal is reported where they are read.
        static unsigned int ConvertStringToMaxFileSize(const std::string& in_text,
                                                       unsigned int in_default);
        static unsigned int ConvertStringToMaxFileCount(const std::string& in_text,
                                                        unsigned int in_default);

    protected:
        bool OpenFile(FileOpenMode in_mode, bool in_throwOnError);

        void CloseFile();

        // Called with the lock held and the file open. Always ends with a
        // fresh current file: a failed step is traced and the rest goes on.
        void RotateLogFiles();

        // The highest index of the older files in in_directory.
        unsigned int FindOldestExistingFile(const vireo_wstring& in_directory);

    private:
        FileHandler(const FileHandler&) = delete;
        FileHandler& operator=(const FileHandler&) = delete;

        // Renames the chain up by one, dropping the oldest when it is full.
        void MoveOlderFilesUp();

        bool m_openCalled;
        unsigned int m_maxFileSize;
        unsigned int m_maxFileCount;
        vireo_int64 m_rotationIndex; // -1 until the directory was scanned
        CriticalSection m_lock;
        vireo_wstring m_filePath;
        std::unique_ptr<TextFile> m_textFile;
    };
}
}

#endif
