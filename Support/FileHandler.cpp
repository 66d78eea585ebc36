#include "Support/FileHandler.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/FileSystemUtils.h"
#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/TextFile.h"
#include "Support/Vireo.h"
#include "Support/WholeNumberSetting.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const vireo_wstring PERIOD(L".");
        const vireo_wstring CURRENT_DIRECTORY(L".");
        const unsigned int LARGEST_SIZE = 4294967295u;
        const unsigned int LARGEST_COUNT = 4294967295u;
        const char* const WHITE_SPACE = "\t\n\v\f\r ";

        // The index of an older log file named in_entry, 0 when it is none.
        unsigned int GetFileIndex(const vireo_wstring& in_entry, const vireo_wstring& in_base,
                                  const vireo_wstring& in_extension)
        {
            vireo_wstring stem;
            vireo_wstring extension;
            FileSystemUtils::SplitFilenameExt(in_entry, stem, extension);
            const vireo_int32 dot = stem.FindLast(PERIOD, 0);
            if ((dot < 0) || (stem.Substr(0, dot) != in_base) || (extension != in_extension))
            {
                return 0;
            }
            return NumberConverter::ConvertStringToUInt32(stem.Substr(dot + 1).GetAsUTF8(), false);
        }

        vireo_wstring CreateLogFileName(const vireo_wstring& in_directoryAndBase,
                                        vireo_int64 in_index, const vireo_wstring& in_extension)
        {
            if (0 == in_index)
            {
                return in_directoryAndBase + in_extension;
            }
            return in_directoryAndBase + PERIOD + vireo_wstring(std::to_string(in_index)) +
                   in_extension;
        }

        struct FileNameComponents
        {
            vireo_wstring m_base;
            vireo_wstring m_directoryAndBase;
            vireo_wstring m_extension;
            vireo_wstring m_directory;
        };

        FileNameComponents ExtractFileNameComponents(const vireo_wstring& in_path)
        {
            FileNameComponents components;
            vireo_wstring fileName;
            FileSystemUtils::SplitPath(in_path, components.m_directory, fileName);
            FileSystemUtils::SplitFilenameExt(fileName, components.m_base, components.m_extension);
            components.m_directoryAndBase = components.m_directory + components.m_base;
            return components;
        }

        // The 64 form: with a 32-bit off_t a large inode number fails.
        bool FileExists(const vireo_wstring& in_path)
        {
            const std::string path =
                in_path.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
            struct stat64 status;
            return 0 == lstat64(path.c_str(), &status);
        }

        void TrimTrailing(std::string& io_text)
        {
            const size_t last = io_text.find_last_not_of(WHITE_SPACE);
            io_text.erase((std::string::npos == last) ? 0 : last + 1);
        }
    } // namespace

    FileHandler::FileHandler(const vireo_wstring& in_filePath, unsigned int in_maxFileSize,
                             unsigned int in_maxFileCount) :
        m_openCalled(false),
        m_maxFileSize(in_maxFileSize),
        m_maxFileCount(in_maxFileCount),
        m_rotationIndex(-1),
        m_filePath(in_filePath)
    {
        if (0 == in_maxFileCount)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring("FileHandler"));
            params.push_back(vireo_wstring(std::to_string(__LINE__)));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
    }

    FileHandler::~FileHandler()
    {
    }

    void FileHandler::SetFilepath(const vireo_wstring& in_filePath)
    {
        CriticalSectionLock lock(m_lock);
        m_filePath = in_filePath;
        m_openCalled = false;
    }

    bool FileHandler::CanWrite()
    {
        CriticalSectionLock lock(m_lock);
        if (!m_openCalled)
        {
            try
            {
                OpenFile(OPENMODE_APPEND, false);
            }
            catch (...)
            {
                Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            }
        }
        return IsOpen();
    }

    bool FileHandler::WriteFormattedLine(const char* in_format, va_list in_args,
                                         bool in_throwOnError)
    {
        CriticalSectionLock lock(m_lock);
        if (!m_openCalled && !OpenFile(OPENMODE_APPEND, in_throwOnError))
        {
            return false;
        }
        m_textFile->WriteFormattedString(in_format, in_args);
        m_textFile->WriteLine();
        m_textFile->Flush();
        if ((0 != m_maxFileSize) && (m_maxFileSize <= m_textFile->GetSize()))
        {
            RotateLogFiles();
        }
        return true;
    }

    bool FileHandler::IsOpen()
    {
        CriticalSectionLock lock(m_lock);
        return m_openCalled && m_textFile && m_textFile->IsOpen();
    }

    bool FileHandler::OpenFile(FileOpenMode in_mode, bool in_throwOnError)
    {
        VIREO_ASSERT(OPENMODE_READONLY != in_mode);
        m_textFile.reset();
        std::unique_ptr<TextFile> file(
            new TextFile(m_filePath, in_mode, nullptr, in_throwOnError, false));
        file->SetErrorMode(IFile::ERRORMODE_EXCEPTIONS);
        file->SuppressRoutineLogging();
        if (!in_throwOnError && !file->IsOpen())
        {
            return false;
        }
        m_textFile = std::move(file);
        m_openCalled = true;
        return true;
    }

    void FileHandler::CloseFile()
    {
        m_textFile.reset();
        // A current file that cannot be made again is retried on the next
        // line rather than given up.
        m_openCalled = false;
    }

    void FileHandler::RotateLogFiles()
    {
        CloseFile();
        if (1 < m_maxFileCount)
        {
            try
            {
                MoveOlderFilesUp();
            }
            catch (...)
            {
                Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            }
        }
        // Whatever failed above, the next line goes to a fresh current file.
        try
        {
            OpenFile(OPENMODE_WRITE_NEW, false);
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
    }

    void FileHandler::MoveOlderFilesUp()
    {
        const FileNameComponents names = ExtractFileNameComponents(m_filePath);
        const vireo_int64 lastIndex = static_cast<vireo_int64>(m_maxFileCount) - 1;
        if (-1 == m_rotationIndex)
        {
            const vireo_wstring& directory =
                names.m_directory.IsEmpty() ? CURRENT_DIRECTORY : names.m_directory;
            m_rotationIndex = std::min<vireo_int64>(FindOldestExistingFile(directory), lastIndex);
        }
        if (lastIndex == m_rotationIndex)
        {
            FileSystemUtils::RemoveFile(
                CreateLogFileName(names.m_directoryAndBase, lastIndex, names.m_extension));
        }
        else
        {
            ++m_rotationIndex;
        }
        for (vireo_int64 n = m_rotationIndex; 0 < n; --n)
        {
            const vireo_wstring source =
                CreateLogFileName(names.m_directoryAndBase, n - 1, names.m_extension);
            // A missing member of the chain does not stop the others.
            if (FileExists(source))
            {
                FileSystemUtils::RenameFile(
                    source, CreateLogFileName(names.m_directoryAndBase, n, names.m_extension));
            }
        }
    }

    unsigned int FileHandler::FindOldestExistingFile(const vireo_wstring& in_directory)
    {
        VIREO_ASSERT(!in_directory.IsEmpty());
        const FileNameComponents names = ExtractFileNameComponents(m_filePath);
        DIR* directory =
            opendir(in_directory.GetAsAnsiString(vireo_wstring::GetAppCharEncoding()).c_str());
        if (nullptr == directory)
        {
            const int error = errno;
            std::vector<vireo_wstring> params;
            params.push_back(m_filePath);
            params.push_back(vireo_wstring(vireo_strerror(error)));
            VIREO_THROW(ProductException(vireo_wstring(L"GetFileErr"), params));
        }
        unsigned int oldest = 0;
        int error = 0;
        try
        {
            for (;;)
            {
                errno = 0;
                // The 64 form for the same reason as FileExists.
                const dirent64* entry = readdir64(directory);
                if (nullptr == entry)
                {
                    error = errno;
                    break;
                }
                oldest = std::max(oldest, GetFileIndex(vireo_wstring(entry->d_name), names.m_base,
                                                       names.m_extension));
            }
        }
        catch (...)
        {
            closedir(directory);
            throw;
        }
        closedir(directory);
        if (0 != error)
        {
            std::vector<vireo_wstring> params;
            params.push_back(m_filePath);
            params.push_back(vireo_wstring(vireo_strerror(error)));
            VIREO_THROW(ProductException(vireo_wstring(L"GetFileErr"), params));
        }
        return oldest;
    }

    bool FileHandler::ReadMaxFileSize(const std::string& in_text, unsigned int& out_size)
    {
        std::string text(in_text);
        TrimTrailing(text);
        if (!text.empty() && (('b' == text.back()) || ('B' == text.back())))
        {
            text.pop_back();
        }
        if (text.empty())
        {
            return false;
        }
        unsigned int multiplier = 1;
        switch (text.back())
        {
            case 'k':
            case 'K':
                multiplier = 1024u;
                break;
            case 'm':
            case 'M':
                multiplier = 1048576u;
                break;
            case 'g':
            case 'G':
                multiplier = 1073741824u;
                break;
            default:
                break;
        }
        if (1 != multiplier)
        {
            text.pop_back();
            TrimTrailing(text);
            if (text.empty())
            {
                return false;
            }
        }
        bool failed = false;
        const double value = NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
            text.c_str(), static_cast<vireo_uint32>(text.size()), false, &failed);
        // Written so that not-a-number fails it too; a size past the largest
        // would be a limit other than the one asked for.
        const double bytes = value * multiplier;
        if (failed || !(value >= 0) || (bytes > static_cast<double>(LARGEST_SIZE)))
        {
            return false;
        }
        out_size = static_cast<unsigned int>(bytes);
        return true;
    }

    unsigned int FileHandler::ConvertStringToMaxFileSize(const std::string& in_text,
                                                         unsigned int in_default)
    {
        unsigned int size = in_default;
        return ReadMaxFileSize(in_text, size) ? size : in_default;
    }

    bool FileHandler::ReadMaxFileCount(const std::string& in_text, unsigned int& out_count)
    {
        vireo_int64 count = 0;
        if (!WholeNumberSetting::Read(in_text, 1, LARGEST_COUNT, count))
        {
            return false;
        }
        out_count = static_cast<unsigned int>(count);
        return true;
    }

    unsigned int FileHandler::ConvertStringToMaxFileCount(const std::string& in_text,
                                                          unsigned int in_default)
    {
        unsigned int count = in_default;
        return ReadMaxFileCount(in_text, count) ? count : in_default;
    }
} // namespace Support
} // namespace Vireo
